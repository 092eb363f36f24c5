// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#include "platform.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/uio.h>
#include <unistd.h>

namespace
{

// Owns its descriptor and closes it at the end, except for standard input, which it only borrows.
class TFileSource : public TByteSource
{
public:
    explicit TFileSource(int descriptor) : descriptor(descriptor) {}
    ~TFileSource() override
    {
        if (descriptor != STDIN_FILENO)
            ::close(descriptor);
    }
    // A copy would close the same descriptor a second time.
    TFileSource(const TFileSource&) = delete;
    TFileSource& operator=(const TFileSource&) = delete;

    // May give fewer bytes than asked for, as a pipe often does; zero means the end of the input.
    std::size_t Read(char* buffer, std::size_t size) override
    {
        for (;;) {
            const ssize_t got = ::read(descriptor, buffer, size);
            if (got >= 0)
                return static_cast<std::size_t>(got);
            // A signal that arrives before any data isn't a failure: the read is tried again.
            if (errno != EINTR)
                throw TReadError{std::strerror(errno)};
        }
    }

private:
    int descriptor;
};

// A write may take only part of the bytes: if 4 of 10 go out, the loop goes on with the other 6.
// When it throws, some may already be written.
void WriteAll(int descriptor, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            // EPIPE can be seen here only because PrepareProcess ignores SIGPIPE, whose default
            // action would end the process first.
            throw TWriteError{std::strerror(errno), errno == EPIPE};
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

class TStandardOutput : public TOutputSink
{
public:
    void Write(std::string_view utf8) override { WriteAll(STDOUT_FILENO, utf8); }

    void WritePieces(std::span<const std::string_view> pieces) override
    {
        // Kept between calls so that its memory is reused.
        vectors.clear();
        // iovec has no const pointer, but writev only reads the bytes, so the cast changes nothing
        // in them.
        for (const std::string_view piece : pieces)
            vectors.push_back({const_cast<char*>(piece.data()), piece.size()});
        std::size_t next = 0;
        while (next < vectors.size()) {
            // The system refuses more than IOV_MAX pieces in one call; the rest go in later
            // rounds.
            const int count =
                static_cast<int>(std::min<std::size_t>(vectors.size() - next, IOV_MAX));
            const ssize_t written = ::writev(STDOUT_FILENO, vectors.data() + next, count);
            if (written < 0) {
                if (errno == EINTR)
                    continue;
                throw TWriteError{std::strerror(errno), errno == EPIPE};
            }
            // Past what is written, perhaps into the middle of a piece.
            auto left = static_cast<std::size_t>(written);
            // With pieces of 5, 3 and 4 bytes and 6 written, the first is passed and 1 is left, so
            // the second goes on from its second byte with 2 to go. Empty pieces are passed too,
            // as zero is enough for them.
            while (next < vectors.size() && left >= vectors[next].iov_len)
                left -= vectors[next++].iov_len;
            if (left > 0) {
                vectors[next].iov_base = static_cast<char*>(vectors[next].iov_base) + left;
                vectors[next].iov_len -= left;
            }
        }
    }

private:
    std::vector<iovec> vectors;
};

} // namespace

void PrepareProcess()
{
    // A reader that goes away ends the output quietly, by the write's error.
    std::signal(SIGPIPE, SIG_IGN);
}

std::vector<std::string> CommandLineArguments(int argc, char** argv)
{
    // Skips the program's name and copies the bytes unchanged.
    return {argv + 1, argv + argc};
}

std::unique_ptr<TByteSource> OpenInput(const std::string& path)
{
    if (path == "-")
        return std::make_unique<TFileSource>(STDIN_FILENO);
    // O_CLOEXEC keeps the file from being inherited by a program this process might start.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        throw TReadError{std::strerror(errno)};
    ::posix_fadvise(descriptor, 0, 0, POSIX_FADV_SEQUENTIAL);
    return std::make_unique<TFileSource>(descriptor);
}

std::unique_ptr<TOutputSink> StandardOutput()
{
    return std::make_unique<TStandardOutput>();
}

void WriteStandardError(std::string_view utf8)
{
    // A failure to report an error must not replace the exit code with an uncaught exception.
    try {
        WriteAll(STDERR_FILENO, utf8);
    } catch (const TWriteError&) {
        // Nowhere left to say it.
    }
}
