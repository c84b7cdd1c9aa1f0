// Checked extended-precision arithmetic of the calculation core.
//
// Every expression is evaluated in the x87 80-bit extended format and rounded to double only where
// a value is stored under a name (StoreDouble). The operations that can go wrong on real input are
// tested before they run, so a fault ends the calculation at exactly that operation with exactly
// one of three texts, whatever the processor's trap settings are.
#pragma once

#include <cfloat>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace cranebase {

static_assert(LDBL_MANT_DIG == 64, "the calculation core needs the 80-bit extended format");

using Ext = long double;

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
inline constexpr Ext kPi = 3.141592653589793238462643383279502884L;

}  // namespace cranebase
