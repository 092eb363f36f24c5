// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>

// The command reads its input and writes its output in blocks of these sizes;
// the benchmark's floor reads and writes with the same.
inline constexpr std::size_t ReadBufferSize = std::size_t{1} << 20U;
inline constexpr std::size_t WriteBufferSize = std::size_t{1} << 20U;

// Gives `bytes` room for `size` bytes, at least twice what it had, keeping
// its first `kept`. The new bytes are left as they are, so that they cost
// nothing until they are written.
inline void GrowKeeping(std::unique_ptr<char[]>& bytes, std::size_t& capacity, std::size_t size,
                        std::size_t kept)
{
    if (size <= capacity)
        return;
    capacity = std::max(size, 2 * capacity);
    auto larger = std::make_unique_for_overwrite<char[]>(capacity);
    if (kept > 0)
        std::memcpy(larger.get(), bytes.get(), kept);
    bytes = std::move(larger);
}
