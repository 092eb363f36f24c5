// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#pragma once

#include <cstddef>

// The command reads its input and writes its output in blocks of these sizes;
// the benchmark's floor reads and writes with the same.
inline constexpr std::size_t ReadBufferSize = std::size_t{1} << 20U;
inline constexpr std::size_t WriteBufferSize = std::size_t{1} << 20U;
