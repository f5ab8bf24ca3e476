// Counts heap allocations made by the whole benchmark program, so a
// benchmark can report allocations per frame.
#pragma once

#include <cstdint>

namespace bench {

uint64_t allocations();

}  // namespace bench
