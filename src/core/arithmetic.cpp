#include "core/arithmetic.h"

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
  return CheckedDiv(a, b);
}

Ext Sqrt(Ext a) {
  return CheckedSqrt(a);
}

Ext ArcSin(Ext a) {
  return CheckedArcSin(a);
}

double StoreDouble(Ext value) {
  return CheckedStoreDouble(value);
}

std::int64_t TruncInt64(Ext value) {
  return CheckedTruncInt64(value);
}

}  // namespace cranebase
