#include "core/report.h"

#include "core/number_text.h"

namespace cranebase {

namespace {

const char* const kStabilityPassed = "结论：稳定性校核通过";
const char* const kStabilityFailed = "结论：稳定性校核未通过";
const char* const kPressurePassed = "  地面压应力校核通过";
const char* const kPressureFailed = "  地面压应力校核未通过";

std::string ELine(double e) {
  return "e=" + FormatLength(e) + " m";
}

// The length is formed before the pressure, so that of two values the report's truncation refuses
// the first one faults.
std::string OffsetLine(const std::string& prefix, const std::string& negativeGap, double c,
                       double q) {
  if (OffsetIsLength(c)) {
    std::string length = OffsetText(c);
    return prefix + "c=" + length + " m" + "   q=" + FormatPressure(q) + " kPa";
  }
  return prefix + "c" + OffsetText(c) + negativeGap + "q=" + FormatPressure(q) + " kPa";
}

std::string Conclusion(bool stable, bool pressurePassed) {
  return std::string(stable ? kStabilityPassed : kStabilityFailed) +
         (pressurePassed ? kPressurePassed : kPressureFailed);
}

}  // namespace

std::string FormatLength(double x) {
  const Ext thousandths = static_cast<Ext>(1000) * x;
  return DecimalFractionText(TruncInt64(thousandths), 3);
}

std::string FormatPressure(double q) {
  return DecimalFractionText(TruncInt64(q), 0);
}

bool StabilityPassed(double c) {
  return c >= 0;
}

bool PressurePassed(double q, double allowable) {
  return q < allowable;
}

bool OffsetIsLength(double c) {
  return c > 0;
}

std::string OffsetText(double c) {
  return OffsetIsLength(c) ? FormatLength(c) : "<0";
}

void WriteSingleDirectionReport(TReportLines& lines, const std::string& caption, double e, double c,
                                double q, double allowable) {
  lines.Clear();
  lines.Add(caption);
  lines.Add(ELine(e));
  lines.Add(OffsetLine("", "   ", c, q));
  lines.Add(Conclusion(StabilityPassed(c), PressurePassed(q, allowable)));
}

void WriteTwoDirectionReport(TReportLines& lines, const std::string& caption, double e, double c0,
                             double q0, double c45, double q45, double allowable) {
  lines.Clear();
  lines.Add(caption);
  lines.Add(ELine(e));
  lines.Add(OffsetLine("0 度角：", "    ", c0, q0));
  lines.Add(OffsetLine("45度角：", "    ", c45, q45));
  lines.Add(Conclusion(StabilityPassed(c0) && StabilityPassed(c45),
                       PressurePassed(q0, allowable) && PressurePassed(q45, allowable)));
}

}  // namespace cranebase
