// A ratio whose two sides are measured side by side in one run: each round
// measures both, taking turns at going first, and the figure is the median
// of the rounds' ratios, with the lowest and highest beside it.
//
//   bench::reportRatio(state, "ratio", bench::sideBySide(5, measureGame, measureBare));
#pragma once

#include <algorithm>
#include <functional>
#include <vector>

#include <benchmark/benchmark.h>

namespace bench {

struct Ratio {
    double median = 0, lowest = 0, highest = 0;
    std::vector<double> rounds;
};

// `a` and `b` each measure their side once (seconds, bytes, ...); a side
// that fails returns a negative value and the round is left out.
inline Ratio sideBySide(int rounds, const std::function<double()>& a, const std::function<double()>& b) {
    Ratio r;
    for (int i = 0; i < rounds; ++i) {
        double x = 0, y = 0;
        if (i % 2 == 0) {
            x = a();
            y = b();
        } else {
            y = b();
            x = a();
        }
        if (x >= 0 && y > 0) r.rounds.push_back(x / y);
    }
    if (r.rounds.empty()) return r;
    std::vector<double> sorted = r.rounds;
    std::sort(sorted.begin(), sorted.end());
    const size_t n = sorted.size();
    r.median = n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
    r.lowest = sorted.front();
    r.highest = sorted.back();
    return r;
}

// Counters NAME (the median), NAME_lo and NAME_hi.
inline void reportRatio(benchmark::State& state, const std::string& name, const Ratio& r) {
    if (r.rounds.empty()) {
        state.SkipWithError("no round measured both sides");
        return;
    }
    state.counters[name] = r.median;
    state.counters[name + "_lo"] = r.lowest;
    state.counters[name + "_hi"] = r.highest;
}

}  // namespace bench
