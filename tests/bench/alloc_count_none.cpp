// Sanitized builds keep their own operator new: no count.
#include "alloc_count.h"

namespace bench {

uint64_t allocations() { return 0; }

}  // namespace bench
