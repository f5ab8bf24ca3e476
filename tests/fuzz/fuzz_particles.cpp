// Fuzzes the particle-description parser and a system built from what it
// accepts: any bytes must parse or be refused, never crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/particles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto description = engine::ParticleDescription::parse(text, &error);
    if (description) {
        engine::ParticleSystem system("fuzz.plist", std::move(description));
        // A few frames reach emission, ageing and removal; more only slow the run.
        for (int i = 0; i < 4; ++i) system.update(1 / 60.0f);
    }
    return 0;
}
