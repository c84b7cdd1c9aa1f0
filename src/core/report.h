// The short report that a check writes into the result area.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/arithmetic.h"
#include "core/number_text.h"

namespace cranebase {

// The result area's ordered lines. A report clears them and adds its lines one by one, so a fault
// while a line is formed leaves the lines added before it.
class TReportLines {
 public:
  virtual ~TReportLines() = default;
  virtual void Clear() = 0;
  virtual void Add(const std::string& line) = 0;
  // The separator the report writes its numbers with: the one its fields were read with.
  virtual std::string_view DecimalSeparator() const { return kFullStop; }
};

// Report lines kept in memory, for the batch tool and the tests.
class TStringReportLines : public TReportLines {
 public:
  void Clear() override { Lines.clear(); }
  void Add(const std::string& line) override { Lines.push_back(line); }
  std::vector<std::string> Lines;
};

// x truncated toward zero to thousandths: 1000·x is exact for a double, so the double nearest 0.6,
// which lies below 0.6, prints as 0.599.
std::string FormatLength(double x, std::string_view separator = kFullStop);

// q truncated toward zero to whole kPa.
std::string FormatPressure(double q, std::string_view separator = kFullStop);

// The stability verdict: the zero-pressure line has not passed the centre. c = 0 still passes.
bool StabilityPassed(double c);

// The ground-pressure verdict: the peak stays strictly below the allowable pressure [PB].
bool PressurePassed(double q, double allowable);

// Whether the report writes c as a length: only where the pressed area covers the centre,
// c > 0. A c of exactly 0 is written "c<0" although it passes stability.
bool OffsetIsLength(double c);

// c as the report and the tables write it: its length truncated to thousandths, or "<0".
std::string OffsetText(double c, std::string_view separator = kFullStop);

// Caption, e line, c/q line, conclusion.
void WriteSingleDirectionReport(TReportLines& lines, const std::string& caption, double e, double c,
                                double q, double allowable);

// Caption, e line, 0° line, 45° line, conclusion.
void WriteTwoDirectionReport(TReportLines& lines, const std::string& caption, double e, double c0,
                             double q0, double c45, double q45, double allowable);

}  // namespace cranebase
