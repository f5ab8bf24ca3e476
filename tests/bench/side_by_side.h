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

// Runs `a` and `b` once a round, taking turns at going first, and then
// `roundDone`.
inline void alternate(int rounds, const std::function<void()>& a, const std::function<void()>& b,
                      const std::function<void()>& roundDone) {
    for (int i = 0; i < rounds; ++i) {
        if (i % 2 == 0) {
            a();
            b();
        } else {
            b();
            a();
        }
        roundDone();
    }
}

// The median, lowest and highest of `rounds`.
inline Ratio spreadOf(std::vector<double> rounds) {
    Ratio r;
    r.rounds = rounds;
    if (rounds.empty()) return r;
    std::sort(rounds.begin(), rounds.end());
    const size_t n = rounds.size();
    r.median = n % 2 ? rounds[n / 2] : (rounds[n / 2 - 1] + rounds[n / 2]) / 2;
    r.lowest = rounds.front();
    r.highest = rounds.back();
    return r;
}

// `a` and `b` each measure their side once (seconds, bytes, ...); a side
// that fails returns a negative value and the round is left out.
inline Ratio sideBySide(int rounds, const std::function<double()>& a, const std::function<double()>& b) {
    std::vector<double> ratios;
    double x = 0, y = 0;
    auto measureA = [&] { x = a(); };
    auto measureB = [&] { y = b(); };
    auto keep = [&] {
        if (x >= 0 && y > 0) ratios.push_back(x / y);
    };
    alternate(rounds, measureA, measureB, keep);
    return spreadOf(ratios);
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
