// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
// One refresh of the cross after an edit of the first name, as the window runs
// it, for names of growing length, a full field among them. Reports time per
// character.
#include "crossfigures.h"
#include "lettertable.h"
#include "tdefaults.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{

// Letters, Slovak letters with diacritics, a combining mark, blanks, digits and
// an emoji, repeated to the requested length.
std::u32string mixedName(std::size_t length)
{
    const std::u32string pattern = U"Anna-Mária Ľubica e\u0301 7x\U0001F600 Novak";
    std::u32string name;
    name.reserve(length);
    while (name.size() < length)
        name += pattern.substr(0, length - name.size());
    return name;
}

void BM_Refresh(benchmark::State& state)
{
    BuildLetterTable();
    const std::u32string name = mixedName(static_cast<std::size_t>(state.range(0)));
    TNameState firstName;
    TNameState surname;
    (void)EvaluateName(surname, U"Novak");
    for (auto _ : state) { // NOLINT(clang-analyzer-deadcode.DeadStores): the library's loop idiom
        if (EvaluateName(firstName, name)) {
            TCrossRefresh refresh =
                PublishCross(TNameSide::FirstName, ComputeCross(firstName, surname));
            benchmark::DoNotOptimize(refresh);
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["time_per_char"] = benchmark::Counter(
        static_cast<double>(state.range(0)),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(BM_Refresh)->Arg(10)->Arg(1000)->Arg(FieldLengthLimit)->Arg(1000000);

BENCHMARK_MAIN();
