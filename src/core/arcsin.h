// The principal arcsine, correctly rounded to the extended format, computed in integers so that
// the hardware and the software extended type give the same bits on every platform.
#pragma once

#include "core/extended.h"

namespace cranebase {

// asin of an extended value with |x| <= 1, rounded to nearest (ties to even, which a
// transcendental value never meets). Anything else gives the x87 "real indefinite" NaN.
TExtendedBits ArcSinBits(TExtendedBits x);

// How many arcsines since the start of the process needed more than the first, 128-bit
// evaluation to be sure of their rounding; for the tests.
long ArcSinSlowPathCount();

}  // namespace cranebase
