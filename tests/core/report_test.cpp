#include "core/report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/arithmetic.h"
#include "support/case_name.h"

namespace cranebase {
namespace {

using testing_support::PrintTo;

using Lines = std::vector<std::string>;

const std::string kBothPassed = "结论：稳定性校核通过  地面压应力校核通过";

struct FormatCase {
  std::string Name;
  double Value;
  std::string Length;    // FormatLength
  std::string Pressure;  // FormatPressure
};

class FormatTest : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatTest, TruncatesTowardZero) {
  EXPECT_EQ(FormatLength(GetParam().Value), GetParam().Length);
  EXPECT_EQ(FormatPressure(GetParam().Value), GetParam().Pressure);
}

INSTANTIATE_TEST_SUITE_P(
    Values, FormatTest,
    testing::Values(
        // The double nearest 0.6 lies below 0.6 and 1000 times it is formed exactly.
        FormatCase{"0.6 loses its last thousandth", 0.6, "0.599", "0"},
        FormatCase{"0.3 loses its last thousandth", 0.3, "0.299", "0"},
        FormatCase{"0.7 loses its last thousandth", 0.7, "0.699", "0"},
        FormatCase{"0.1 stays", 0.1, "0.1", "0"}, FormatCase{"0.5 stays", 0.5, "0.5", "0"},
        FormatCase{"2.5 stays", 2.5, "2.5", "2"},
        FormatCase{"below a thousandth", 0.0009, "0", "0"},
        FormatCase{"pressure cut", 150.7, "150.699", "150"},
        FormatCase{"just below a whole", 63.99999, "63.999", "63"},
        FormatCase{"negative toward zero", -12.7, "-12.699", "-12"},
        FormatCase{"four decimals", 1.23456, "1.234", "1"},
        FormatCase{"two thirds", 25.0 / 6, "4.166", "4"}),
    testing_support::ByCaseName());

TEST(FormatTest, TruncationBeyondInt64IsInvalid) {
  EXPECT_THROW(FormatLength(9.3e15), EArithmeticFault);
  EXPECT_NO_THROW(FormatLength(9.2e15));
  EXPECT_THROW(FormatPressure(9.3e18), EArithmeticFault);
  EXPECT_EQ(FormatPressure(9.2e18), "9.2E18");
}

struct SingleCase {
  std::string Name;
  std::string Caption;
  double E, C, Q, Allowable;
  Lines Expected;
};

class SingleDirectionReportTest : public testing::TestWithParam<SingleCase> {};

TEST_P(SingleDirectionReportTest, WritesFourLines) {
  const SingleCase& c = GetParam();
  TStringReportLines lines;
  lines.Add("previous report");
  WriteSingleDirectionReport(lines, c.Caption, c.E, c.C, c.Q, c.Allowable);
  EXPECT_EQ(lines.Lines, c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SingleDirectionReportTest,
    testing::Values(SingleCase{"both passed",
                               "基本稳定性",
                               1.23456,
                               2.5,
                               150.7,
                               200,
                               {"基本稳定性", "e=1.234 m", "c=2.5 m   q=150 kPa", kBothPassed}},
                    SingleCase{"negative offset fails stability",
                               "基本稳定性",
                               1.23456,
                               -0.3,
                               150.7,
                               200,
                               {"基本稳定性", "e=1.234 m", "c<0   q=150 kPa",
                                "结论：稳定性校核未通过  地面压应力校核通过"}},
                    // The form of the line is strict (c > 0), the verdict is not (c >= 0).
                    SingleCase{"zero offset written as c<0 but stable",
                               "基本稳定性",
                               1.23456,
                               0,
                               150.7,
                               200,
                               {"基本稳定性", "e=1.234 m", "c<0   q=150 kPa", kBothPassed}},
                    SingleCase{"offset below a thousandth",
                               "基本稳定性",
                               1.23456,
                               0.0004,
                               150.7,
                               200,
                               {"基本稳定性", "e=1.234 m", "c=0 m   q=150 kPa", kBothPassed}},
                    SingleCase{"pressure equal to allowable fails",
                               "基本稳定性",
                               1.23456,
                               2.5,
                               200,
                               200,
                               {"基本稳定性", "e=1.234 m", "c=2.5 m   q=200 kPa",
                                "结论：稳定性校核通过  地面压应力校核未通过"}},
                    SingleCase{"pressure above allowable by less than a kPa",
                               "基本稳定性",
                               1.23456,
                               2.5,
                               200.4,
                               200,
                               {"基本稳定性", "e=1.234 m", "c=2.5 m   q=200 kPa",
                                "结论：稳定性校核通过  地面压应力校核未通过"}},
                    SingleCase{"pressure just below allowable",
                               "基本稳定性",
                               1.23456,
                               2.5,
                               199.99,
                               200,
                               {"基本稳定性", "e=1.234 m", "c=2.5 m   q=199 kPa", kBothPassed}},
                    SingleCase{"tiny eccentricity",
                               "基本稳定性",
                               0.0009,
                               2.5,
                               150.7,
                               200,
                               {"基本稳定性", "e=0 m", "c=2.5 m   q=150 kPa", kBothPassed}},
                    SingleCase{"eccentricity 0.6",
                               "基本稳定性",
                               0.6,
                               2.5,
                               150.7,
                               200,
                               {"基本稳定性", "e=0.599 m", "c=2.5 m   q=150 kPa", kBothPassed}},
                    SingleCase{"empty caption still a line",
                               "",
                               1.23456,
                               2.5,
                               150.7,
                               200,
                               {"", "e=1.234 m", "c=2.5 m   q=150 kPa", kBothPassed}}),
    testing_support::ByCaseName());

struct TwoCase {
  std::string Name;
  double C0, Q0;
  Lines Expected;
};

class TwoDirectionReportTest : public testing::TestWithParam<TwoCase> {};

TEST_P(TwoDirectionReportTest, WritesFiveLines) {
  const TwoCase& c = GetParam();
  TStringReportLines lines;
  WriteTwoDirectionReport(lines, "动态稳定性", 0.5, c.C0, c.Q0, 25.0 / 6, 73.94, 100);
  EXPECT_EQ(lines.Lines, c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, TwoDirectionReportTest,
    testing::Values(TwoCase{"both directions in contact",
                            25.0 / 6,
                            64,
                            {"动态稳定性", "e=0.5 m", "0 度角：c=4.166 m   q=64 kPa",
                             "45度角：c=4.166 m   q=73 kPa", kBothPassed}},
                    // One direction suffices for each failure.
                    TwoCase{"zero line past the centre at 0 degrees",
                            -1,
                            266.7,
                            {"动态稳定性", "e=0.5 m", "0 度角：c<0    q=266 kPa",
                             "45度角：c=4.166 m   q=73 kPa",
                             "结论：稳定性校核未通过  地面压应力校核未通过"}},
                    TwoCase{"zero offset at 0 degrees stays stable",
                            0,
                            64,
                            {"动态稳定性", "e=0.5 m", "0 度角：c<0    q=64 kPa",
                             "45度角：c=4.166 m   q=73 kPa", kBothPassed}}),
    testing_support::ByCaseName());

TEST(TwoDirectionReportTest, DiagonalAloneCanFailBothVerdicts) {
  TStringReportLines lines;
  WriteTwoDirectionReport(lines, "基本稳定性", 0.5, 3, 50, -0.2, 120, 100);
  EXPECT_EQ(lines.Lines,
            (Lines{"基本稳定性", "e=0.5 m", "0 度角：c=3 m   q=50 kPa", "45度角：c<0    q=120 kPa",
                   "结论：稳定性校核未通过  地面压应力校核未通过"}));
}

TEST(ReportFaultTest, FaultWhileWritingLeavesTheLinesAlreadyAdded) {
  TStringReportLines lines;
  lines.Add("previous report");
  // c of about 1e16 m: 1000·c is beyond the 64-bit range.
  EXPECT_THROW(WriteSingleDirectionReport(lines, "基本稳定性", 0.5, 1e16, 10, 100),
               EArithmeticFault);
  EXPECT_EQ(lines.Lines, (Lines{"基本稳定性", "e=0.5 m"}));

  EXPECT_THROW(WriteTwoDirectionReport(lines, "暴风侵袭", 1e16, 1, 1, 1, 1, 100), EArithmeticFault);
  EXPECT_EQ(lines.Lines, (Lines{"暴风侵袭"}));
}

}  // namespace
}  // namespace cranebase
