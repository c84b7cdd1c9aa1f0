#include "core/arithmetic.h"

#include <cmath>

namespace cranebase {

const char* FaultText(TFaultKind kind) {
  switch (kind) {
    case TFaultKind::fkDivisionByZero:
      return "Floating point division by zero";
    case TFaultKind::fkInvalidOperation:
      return "Invalid floating point operation";
    case TFaultKind::fkOverflow:
      return "Floating point overflow";
  }
  return "Invalid floating point operation";
}

std::string ShownFaultText(std::string_view text) {
  std::string shown(text);
  // Any byte of a multi-byte UTF-8 character is above 0x7F, so a text ending in one ends in a
  // character that sorts after the full stop, as it would compared as a whole.
  if (!shown.empty() && static_cast<unsigned char>(shown.back()) > '.')
    shown += '.';
  return shown;
}

EArithmeticFault::EArithmeticFault(TFaultKind kind)
    : std::runtime_error(FaultText(kind)), kind_(kind) {}

Ext Div(Ext a, Ext b) {
  if (b == 0) {
    throw EArithmeticFault(a == 0 || std::isnan(a) ? TFaultKind::fkInvalidOperation
                                                   : TFaultKind::fkDivisionByZero);
  }
  return a / b;
}

Ext Sqrt(Ext a) {
  if (a < 0 || std::isnan(a)) {
    throw EArithmeticFault(TFaultKind::fkInvalidOperation);
  }
  return std::sqrt(a);
}

Ext ArcSin(Ext a) {
  if (!(a >= -1 && a <= 1)) {
    throw EArithmeticFault(TFaultKind::fkInvalidOperation);
  }
  return std::asin(a);
}

double StoreDouble(Ext value) {
  // Operands are finite doubles and expressions are a few operations deep, so a NaN cannot arise
  // unchecked; should one ever do, it is reported rather than stored.
  if (std::isnan(value)) {
    throw EArithmeticFault(TFaultKind::fkInvalidOperation);
  }
  const double stored = static_cast<double>(value);
  if (std::isinf(stored)) {
    throw EArithmeticFault(TFaultKind::fkOverflow);
  }
  return stored;
}

std::int64_t TruncInt64(Ext value) {
  const Ext whole = std::trunc(value);
  // -2^63 is the lowest value inside the signed range; 2^63 is the first outside it.
  constexpr Ext kLimit = 9223372036854775808.0L;
  if (!(whole >= -kLimit && whole < kLimit)) {
    throw EArithmeticFault(TFaultKind::fkInvalidOperation);
  }
  return static_cast<std::int64_t>(whole);
}

}  // namespace cranebase
