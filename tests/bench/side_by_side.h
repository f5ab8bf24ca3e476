// A ratio whose two sides are measured side by side in one run: each round
// measures both, taking turns at going first, and the figure is the median
// of the rounds' ratios, with the lowest and highest beside it, and the
// lowest of one side over the lowest of the other (what noise adds to a
// round, it adds on top: the lowest are the least disturbed).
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
    double ofMinima = 0;  // lowest `a` over lowest `b` (sideBySide only)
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
    double x = 0, y = 0, lowestX = 0, lowestY = 0;
    auto measureA = [&] { x = a(); };
    auto measureB = [&] { y = b(); };
    auto keep = [&] {
        if (x < 0 || y <= 0) return;
        ratios.push_back(x / y);
        lowestX = ratios.size() == 1 ? x : std::min(lowestX, x);
        lowestY = ratios.size() == 1 ? y : std::min(lowestY, y);
    };
    alternate(rounds, measureA, measureB, keep);
    Ratio r = spreadOf(ratios);
    if (lowestY > 0) r.ofMinima = lowestX / lowestY;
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
    if (r.ofMinima > 0) state.counters[name + "_min"] = r.ofMinima;
}

}  // namespace bench
