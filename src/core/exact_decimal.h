// Exact conversions between extended values and decimal digits, in integers, so that the hardware
// and the software extended type print and read numbers alike on every platform.
#pragma once

#include <string>
#include <string_view>

#include "core/extended.h"

namespace cranebase {

// The significant decimal digits of a finite non-zero extended value's magnitude, rounded to
// `count` digits to nearest with ties to even (as glibc's printf rounds), and the decimal
// exponent of the first: |value| ~ 0.d1d2... * 10^(exponent + 1).
struct TDecimalDigits {
  std::string Digits;
  int Exponent = 0;
};
TDecimalDigits RoundedDecimalDigits(TExtendedBits value, int count);

// The extended value nearest to the decimal digits (leading zeros allowed, at least one digit)
// times 10^exponent, infinite beyond the range, as the encoding of a positive value.
TExtendedBits ExtendedFromDecimal(std::string_view digits, long exponent);

}  // namespace cranebase
