// Checked extended-precision arithmetic of the calculation core.
//
// Every expression is evaluated in the x87 80-bit extended format (Ext: the hardware's or the
// software one, see extended.h) and rounded to double only where a value is stored under a name
// (StoreDouble). The operations that can go wrong on real input are
// tested before they run, so a fault ends the calculation at exactly that operation with exactly
// one of three texts, whatever the processor's trap settings are.
#pragma once

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/arcsin.h"
#include "core/extended.h"

namespace cranebase {

// Which of the three arithmetic faults ended a calculation.
enum class TFaultKind {
  fkDivisionByZero,    // a finite non-zero value divided by zero
  fkInvalidOperation,  // 0/0, square root of a negative, arcsine outside [-1, 1], int64 truncation
                       // out of range
  fkOverflow,          // a value stored as a double beyond the double range
};

// The one error that travels as an exception: it ends the calculation where it arises and reaches
// the front end unchanged.
class EArithmeticFault : public std::runtime_error {
 public:
  explicit EArithmeticFault(TFaultKind kind);
  TFaultKind Kind() const { return kind_; }

 private:
  TFaultKind kind_;
};

// The fault's own text (without the full stop that the error box appends).
const char* FaultText(TFaultKind kind);

// A fault's text as the error box shows it, in the window, the batch tool and the sheet alike: a
// full stop is appended when the last character sorts after the full stop, so that a text which
// already ends in punctuation or a blank is left as it is.
std::string ShownFaultText(std::string_view text);

// The checked operations for either extended type, so that the tests can hold the software type
// against the hardware fault for fault; the core calls them through the Ext functions below.
template <class T>
T CheckedDiv(T a, T b) {
  if (b == 0) {
    throw EArithmeticFault(a == 0 || IsNan(a) ? TFaultKind::fkInvalidOperation
                                              : TFaultKind::fkDivisionByZero);
  }
  return a / b;
}

template <class T>
T CheckedSqrt(T a) {
  if (a < 0 || IsNan(a)) {
    throw EArithmeticFault(TFaultKind::fkInvalidOperation);
  }
  return RawSqrt(a);
}

template <class T>
T CheckedArcSin(T a) {
  if (!(a >= -1 && a <= 1)) {
    throw EArithmeticFault(TFaultKind::fkInvalidOperation);
  }
  return FromExtendedBits<T>(ArcSinBits(BitsOf(a)));
}

template <class T>
double CheckedStoreDouble(T value) {
  // Operands are finite doubles and expressions are a few operations deep, so a NaN cannot arise
  // unchecked; should one ever do, it is reported rather than stored.
  if (IsNan(value)) {
    throw EArithmeticFault(TFaultKind::fkInvalidOperation);
  }
  const double stored = ToDouble(value);
  if (std::isinf(stored)) {
    throw EArithmeticFault(TFaultKind::fkOverflow);
  }
  return stored;
}

template <class T>
std::int64_t CheckedTruncInt64(T value) {
  const T whole = Trunc(value);
  // -2^63 is the lowest value inside the signed range; 2^63 is the first outside it.
  const T lowest = static_cast<T>(std::numeric_limits<std::int64_t>::min());
  if (!(whole >= lowest && whole < -lowest)) {
    throw EArithmeticFault(TFaultKind::fkInvalidOperation);
  }
  return ToInt64(whole);
}

// a / b, faulting on a zero divisor: 0/0 is invalid, anything else over zero divides by zero.
Ext Div(Ext a, Ext b);

// Square root; a negative radicand is invalid.
Ext Sqrt(Ext a);

// Principal arcsine; an argument outside [-1, 1] is invalid.
Ext ArcSin(Ext a);

// Rounds to double where a value is stored under a name; beyond the double range it overflows.
double StoreDouble(Ext value);

// Truncation toward zero to a signed 64-bit integer; outside that range it is invalid.
std::int64_t TruncInt64(Ext value);

// Integer power by repeated multiplication, so that negative bases are defined.
inline Ext Cube(Ext x) {
  return x * x * x;
}
inline Ext Fourth(Ext x) {
  return x * x * x * x;
}

// pi to full extended precision.
inline constexpr Ext kPi =
    CRANEBASE_EXT_CONSTANT(3.141592653589793238462643383279502884L, 0x4000, 0xC90FDAA22168C235u);

}  // namespace cranebase
