// Fuzzes the script parser: any bytes give a script or an error naming a
// line, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto script = scripts::parseScript(text, "fuzz.script", &error);
    if (!script && error.rfind("fuzz.script:", 0) != 0) __builtin_trap();
    return 0;
}
