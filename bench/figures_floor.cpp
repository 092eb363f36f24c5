// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
// The floor of sarvelo-figures' benchmark: reads the input file in the
// command's blocks and writes the command's output (mapped from the file the
// command wrote before) to standard output in the command's blocks, the
// reads and the writes interleaved as the command interleaves them; nothing
// is computed.
//     figures_floor INPUT OUTPUT-TO-COPY
#include "buffering.h"

#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: figures_floor INPUT OUTPUT-TO-COPY\n", stderr);
        return 2;
    }
    const int input = ::open(argv[1], O_RDONLY | O_CLOEXEC);
    const int copied = ::open(argv[2], O_RDONLY | O_CLOEXEC);
    struct stat inputStat {
    };
    struct stat copiedStat {
    };
    if (input < 0 || copied < 0 || ::fstat(input, &inputStat) != 0 ||
        ::fstat(copied, &copiedStat) != 0) {
        std::perror("figures_floor");
        return 1;
    }
    const auto outputSize = static_cast<std::size_t>(copiedStat.st_size);
    const char* output = outputSize == 0
                             ? nullptr
                             : static_cast<const char*>(
                                   ::mmap(nullptr, outputSize, PROT_READ, MAP_PRIVATE, copied, 0));
    ::posix_fadvise(input, 0, 0, POSIX_FADV_SEQUENTIAL);
    // As much output for each block read as the whole run gives.
    const double ratio = inputStat.st_size > 0 ? static_cast<double>(outputSize) /
                                                     static_cast<double>(inputStat.st_size)
                                               : 0.0;
    std::vector<char> block(ReadBufferSize);
    std::size_t read = 0;
    std::size_t written = 0;
    const auto writeUpTo = [&](std::size_t end) {
        while (written + WriteBufferSize <= end || (end == outputSize && written < end)) {
            const std::size_t size = std::min(WriteBufferSize, end - written);
            const ssize_t done = ::write(STDOUT_FILENO, output + written, size);
            if (done <= 0) {
                std::perror("figures_floor");
                return false;
            }
            written += static_cast<std::size_t>(done);
        }
        return true;
    };
    for (;;) {
        const ssize_t got = ::read(input, block.data(), block.size());
        if (got < 0) {
            std::perror("figures_floor");
            return 1;
        }
        if (got == 0)
            break;
        read += static_cast<std::size_t>(got);
        if (!writeUpTo(
                std::min(outputSize, static_cast<std::size_t>(static_cast<double>(read) * ratio))))
            return 1;
    }
    return writeUpTo(outputSize) ? 0 : 1;
}
