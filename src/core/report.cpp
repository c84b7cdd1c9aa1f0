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

// The "c=" form only for a strictly positive offset; c = 0 is written as "c<0" although it still
// passes the stability verdict, which is not strict.
std::string OffsetLine(const std::string& prefix, const std::string& negativeGap, double c,
                       double q) {
  if (c > 0) {
    std::string length = FormatLength(c);
    return prefix + "c=" + length + " m" + "   q=" + FormatPressure(q) + " kPa";
  }
  return prefix + "c<0" + negativeGap + "q=" + FormatPressure(q) + " kPa";
}

std::string Conclusion(bool stable, bool pressureExceeded) {
  return std::string(stable ? kStabilityPassed : kStabilityFailed) +
         (pressureExceeded ? kPressureFailed : kPressurePassed);
}

}  // namespace

std::string FormatLength(double x) {
  const Ext thousandths = static_cast<Ext>(1000) * x;
  return NumberToText(static_cast<Ext>(TruncInt64(thousandths)) / 1000);
}

std::string FormatPressure(double q) {
  return NumberToText(static_cast<Ext>(TruncInt64(q)));
}

void WriteSingleDirectionReport(TReportLines& lines, const std::string& caption, double e, double c,
                                double q, double allowable) {
  lines.Clear();
  lines.Add(caption);
  lines.Add(ELine(e));
  lines.Add(OffsetLine("", "   ", c, q));
  lines.Add(Conclusion(c >= 0, q >= allowable));
}

void WriteTwoDirectionReport(TReportLines& lines, const std::string& caption, double e, double c0,
                             double q0, double c45, double q45, double allowable) {
  lines.Clear();
  lines.Add(caption);
  lines.Add(ELine(e));
  lines.Add(OffsetLine("0 度角：", "    ", c0, q0));
  lines.Add(OffsetLine("45度角：", "    ", c45, q45));
  lines.Add(Conclusion(c0 >= 0 && c45 >= 0, q0 >= allowable || q45 >= allowable));
}

}  // namespace cranebase
