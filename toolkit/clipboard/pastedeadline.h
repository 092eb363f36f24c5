// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#pragma once

#include <algorithm>
#include <chrono>

// The moment by which a paste is done, set once when the user asks for it:
// every wait of the paste (for the window system, for the owner's text, for
// an earlier transfer to end) draws from it, so that however the owners
// behave, a paste holds the window no longer than Qt waits for one owner.
class PasteDeadline
{
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::seconds span{5};

    [[nodiscard]] static PasteDeadline FromNow() { return PasteDeadline(Clock::now() + span); }

    // The earlier of this deadline and `part` from now: for a step that may
    // take only a part of the paste's time.
    [[nodiscard]] PasteDeadline Within(std::chrono::milliseconds part) const
    {
        return PasteDeadline(std::min(end, Clock::now() + part));
    }

    [[nodiscard]] bool Passed() const { return Clock::now() >= end; }

    // What is left, in whole milliseconds rounded up (a wait of 0 ms would
    // spin until the last one ends), none once it has passed.
    [[nodiscard]] int MillisecondsLeft() const
    {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now()).count();
        return left > 0 ? static_cast<int>(left) : 0;
    }

private:
    explicit PasteDeadline(Clock::time_point end) : end(end) {}

    Clock::time_point end;
};
