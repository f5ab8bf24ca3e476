// What the game sounded like: SDL's disk audio driver writes the mixed
// output to a file, raw as the mixer opened the device (44100 Hz, signed
// 16-bit, two channels), at the pace of the wall clock.
//
//   RunResult r = runProgram(GAME_BINARY, "--headless --realtime ...", dir,
//                            "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + out.string());
//   for (const e2e::Burst& b : e2e::bursts(e2e::slurp(out))) ...
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace e2e {

constexpr int kOutputRate = 44100;

// A stretch of loud samples with less than `kQuiet` s of quiet inside it.
struct Burst {
    double at;  // seconds from the device's start
    int peak;   // the largest sample, 0..32768
};

constexpr double kQuiet = 0.03;

// The bursts of samples louder than `threshold` in a raw output file.
inline std::vector<Burst> bursts(const std::string& raw, int threshold = 2000) {
    std::vector<Burst> out;
    const size_t frames = raw.size() / 4;
    const size_t quiet = size_t(kQuiet * kOutputRate);
    size_t lastLoud = 0;
    bool any = false;
    for (size_t f = 0; f < frames; ++f) {
        int16_t lr[2];
        std::memcpy(lr, raw.data() + f * 4, 4);
        const int level = std::max(std::abs(int(lr[0])), std::abs(int(lr[1])));
        if (level <= threshold) continue;
        if (!any || f - lastLoud > quiet) out.push_back({double(f) / kOutputRate, 0});
        out.back().peak = std::max(out.back().peak, level);
        lastLoud = f;
        any = true;
    }
    return out;
}

// The time, in steps of 10 ms, that the output is louder than `threshold`
// from `from` seconds on.
inline double loudSeconds(const std::string& raw, double from, int threshold = 2000) {
    constexpr size_t kStep = kOutputRate / 100;
    const size_t frames = raw.size() / 4;
    double loud = 0;
    for (size_t start = size_t(std::max(0.0, from) * kOutputRate); start < frames; start += kStep) {
        for (size_t f = start; f < std::min(frames, start + kStep); ++f) {
            int16_t lr[2];
            std::memcpy(lr, raw.data() + f * 4, 4);
            if (std::max(std::abs(int(lr[0])), std::abs(int(lr[1]))) > threshold) {
                loud += 0.01;
                break;
            }
        }
    }
    return loud;
}

}  // namespace e2e
