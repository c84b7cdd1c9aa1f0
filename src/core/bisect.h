// The halving search that every check uses where the base lifts off.
#pragma once

#include <cmath>

#include "core/arithmetic.h"

namespace cranebase {

// Absolute tolerance of the search, in metres: the extended value nearest 1e-5.
inline constexpr Ext kBisectTolerance = CRANEBASE_EXT_CONSTANT(1e-5L, 0x3FEE, 0xA7C5AC471B478423u);

// Halves [lower, upper] until the ends are closer than kBisectTolerance and returns the last
// midpoint. f(lower) is compared with f(mid) in every pass; a product that is zero or positive
// moves the lower end, so an exact zero at a midpoint is passed over rather than returned, and
// without a sign change the search ends just short of the upper end.
//
// Bound: beyond about 2^36 m neighbouring doubles lie further apart than the tolerance. Once the
// ends are neighbours the rounded midpoint equals one of them; if that is the end that moves, no
// pass can change anything again, so the search ends there with that midpoint. Every search that
// ends by the tolerance is left exactly as it is.
//
// f takes and returns double and may throw EArithmeticFault, which ends the search at once.
template <class Function>
double BisectRoot(Function&& f, double lower, double upper) {
  for (;;) {
    const double mid = StoreDouble((static_cast<Ext>(lower) + upper) / 2);
    const double fm = f(mid);
    const double fl = f(lower);
    const double previousLower = lower;
    const double previousUpper = upper;
    if (static_cast<Ext>(fm) * fl >= 0) {
      lower = mid;
    } else {
      upper = mid;
    }
    if (!(Abs(static_cast<Ext>(lower) - upper) >= kBisectTolerance)) {
      return mid;
    }
    if (lower == previousLower && upper == previousUpper) {
      return mid;
    }
  }
}

}  // namespace cranebase
