#include "core/report.h"

#include "core/number_text.h"

namespace cranebase {

namespace {

const char* const kStabilityPassed = "结论：稳定性校核通过";
const char* const kStabilityFailed = "结论：稳定性校核未通过";
const char* const kPressurePassed = "  地面压应力校核通过";
const char* const kPressureFailed = "  地面压应力校核未通过";

std::string ELine(double e, std::string_view separator) {
  return "e=" + FormatLength(e, separator) + " m";
}

// The length is formed before the pressure, so that of two values the report's truncation refuses
// the first one faults.
std::string OffsetLine(const std::string& prefix, const std::string& negativeGap, double c,
                       double q, std::string_view separator) {
  if (OffsetIsLength(c)) {
    std::string length = OffsetText(c, separator);
    return prefix + "c=" + length + " m" + "   q=" + FormatPressure(q, separator) + " kPa";
  }
  return prefix + "c" + OffsetText(c, separator) + negativeGap +
         "q=" + FormatPressure(q, separator) + " kPa";
}

std::string Conclusion(bool stable, bool pressurePassed) {
  return std::string(stable ? kStabilityPassed : kStabilityFailed) +
         (pressurePassed ? kPressurePassed : kPressureFailed);
}

}  // namespace

std::string FormatLength(double x, std::string_view separator) {
  const Ext thousandths = static_cast<Ext>(1000) * x;
  return DecimalFractionText(TruncInt64(thousandths), 3, separator);
}

std::string FormatPressure(double q, std::string_view separator) {
  return DecimalFractionText(TruncInt64(q), 0, separator);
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

std::string OffsetText(double c, std::string_view separator) {
  return OffsetIsLength(c) ? FormatLength(c, separator) : "<0";
}

void WriteSingleDirectionReport(TReportLines& lines, const std::string& caption, double e, double c,
                                double q, double allowable) {
  lines.Clear();
  lines.Add(caption);
  const std::string_view separator = lines.DecimalSeparator();
  lines.Add(ELine(e, separator));
  lines.Add(OffsetLine("", "   ", c, q, separator));
  lines.Add(Conclusion(StabilityPassed(c), PressurePassed(q, allowable)));
}

void WriteTwoDirectionReport(TReportLines& lines, const std::string& caption, double e, double c0,
                             double q0, double c45, double q45, double allowable) {
  lines.Clear();
  lines.Add(caption);
  const std::string_view separator = lines.DecimalSeparator();
  lines.Add(ELine(e, separator));
  lines.Add(OffsetLine("0 度角：", "    ", c0, q0, separator));
  lines.Add(OffsetLine("45度角：", "    ", c45, q45, separator));
  lines.Add(Conclusion(StabilityPassed(c0) && StabilityPassed(c45),
                       PressurePassed(q0, allowable) && PressurePassed(q45, allowable)));
}

}  // namespace cranebase
