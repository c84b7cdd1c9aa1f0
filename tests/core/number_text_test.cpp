#include "core/number_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include <cmath>
#include <optional>
#include <string>

#include "support/case_name.h"

namespace cranebase {
namespace {

using testing_support::PrintTo;

struct ParseCase {
  std::string Name;
  std::string Text;
  std::optional<long double> Value;  // nullopt: rejected
};

class ParseNumberTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseNumberTest, AcceptsExactlyTheNumberForm) {
  const ParseCase& c = GetParam();
  const std::optional<Ext> value = ParseNumber(c.Text, ".");
  ASSERT_EQ(value.has_value(), c.Value.has_value()) << "text: [" << c.Text << "]";
  if (value) {
    EXPECT_EQ(*value, *c.Value);
  }
}

INSTANTIATE_TEST_SUITE_P(
    FullStop, ParseNumberTest,
    testing::Values(
        ParseCase{"blanks around", " 12.5 ", 12.5L}, ParseCase{"plus sign", "+3", 3.0L},
        ParseCase{"negative", "-0.5", -0.5L}, ParseCase{"leading separator", ".5", 0.5L},
        ParseCase{"trailing separator", "5.", 5.0L}, ParseCase{"separator alone", ".", 0.0L},
        ParseCase{"minus separator", "-.", 0.0L}, ParseCase{"exponent", "1e3", 1000.0L},
        ParseCase{"capital exponent with sign", "2.5E-2", 0.025},
        ParseCase{"exponent without digits", "5e", 5.0L},
        ParseCase{"exponent sign without digits", "5e+", 5.0L},
        ParseCase{"exponent reaching 500", "1e0500", 1e500L},
        ParseCase{"many blanks", "     7     ", 7.0L}, ParseCase{"leading zeros", "000.600", 0.6},
        ParseCase{"tiny value becomes zero", "1e-4999", 0.0L},
        ParseCase{"value of the double range edge", "1.7976931348623157e308",
                  1.7976931348623157e308},
        ParseCase{"empty", "", std::nullopt}, ParseCase{"blanks only", "   ", std::nullopt},
        ParseCase{"plus alone", "+", std::nullopt}, ParseCase{"minus alone", "-", std::nullopt},
        ParseCase{"blank after sign", "- 5", std::nullopt},
        ParseCase{"thousands separator", "1,000", std::nullopt},
        ParseCase{"second separator", "1.2.3", std::nullopt},
        ParseCase{"blank inside", "1 000", std::nullopt},
        ParseCase{"exponent without mantissa", "e5", std::nullopt},
        ParseCase{"digit left after exponent 500", "1e5000", std::nullopt},
        ParseCase{"extended overflow", "1e4999", std::nullopt},
        ParseCase{"hexadecimal", "0x10", std::nullopt},
        ParseCase{"full-width digits", "１２", std::nullopt},
        ParseCase{"trailing tab", "5\t", std::nullopt},
        ParseCase{"leading tab", "\t5", std::nullopt}, ParseCase{"two signs", "+-5", std::nullopt},
        ParseCase{"sign then separator only then exponent", "-.e5", 0.0L},
        ParseCase{"dangling minus after exponent sign", "5e-+", std::nullopt},
        ParseCase{"nan word", "nan", std::nullopt}, ParseCase{"inf word", "inf", std::nullopt},
        ParseCase{"embedded NUL", std::string("5\0", 2), std::nullopt}),
    testing_support::ByCaseName());

TEST(ParseNumberTest, NegativeZeroKeepsItsSign) {
  EXPECT_TRUE(std::signbit(*ParseNumber("-0", ".")));
  EXPECT_TRUE(std::signbit(*ParseNumber("-.", ".")));
}

TEST(ParseNumberTest, MantissaOfThousandsOfDigitsIsRejectedOnlyWhenItOverflows) {
  EXPECT_EQ(*ParseNumber("1" + std::string(1000, '0') + "e-1000", "."), 1.0L);
  // The mantissa is read as one integer: 5000 digits overflow the extended range, even though
  // the separator would bring the value back to 1.
  EXPECT_FALSE(ParseNumber("1." + std::string(5000, '0'), "."));
  EXPECT_FALSE(ParseNumber(std::string(5000, '9'), "."));
}

TEST(ParseNumberTest, ValuesAreTheNearestDoubles) {
  for (const char* text : {"0.6", "0.3", "0.7", "1.4142135623730951", "123456.789", "2.5e-2"}) {
    EXPECT_EQ(static_cast<double>(*ParseNumber(text, ".")), std::strtod(text, nullptr)) << text;
  }
}

// Subnormals, the bounds of the normal range, halfway cases and random texts over the whole
// double range: the value is always the double that a correctly rounding conversion gives.
TEST(ParseNumberTest, ValuesAreTheNearestDoublesOverTheWholeRange) {
  std::vector<std::string> texts = {"4.9406564584124654e-324",
                                    "2.4703282292062327e-324",
                                    "2.4703282292062328e-324",
                                    "2.2250738585072011e-308",
                                    "2.2250738585072014e-308",
                                    "1.7976931348623158e308",
                                    "9007199254740993",
                                    "0.1e-320",
                                    "123456789012345678901234567890e-330"};
  std::mt19937_64 random(3);
  for (int i = 0; i < 100000; ++i) {
    std::string digits = std::to_string(random() % 1000000000000000000ull);
    const std::size_t point = random() % (digits.size() + 1);
    digits.insert(point, ".");
    const int exponent = static_cast<int>(random() % 660) - 345;
    texts.push_back(digits + "e" + std::to_string(exponent));
  }
  for (const std::string& text : texts) {
    const double nearest = std::strtod(text.c_str(), nullptr);
    if (std::isinf(nearest))
      continue;
    const std::optional<Ext> value = ParseNumber(text, ".");
    ASSERT_TRUE(value.has_value()) << text;
    ASSERT_EQ(static_cast<double>(*value), nearest) << text;
    ASSERT_EQ(*value, static_cast<Ext>(nearest)) << text;
  }
}

TEST(ParseNumberTest, DecimalSeparatorIsTheConfiguredCharacter) {
  EXPECT_EQ(*ParseNumber("12,5", ","), 12.5L);
  EXPECT_FALSE(ParseNumber("12.5", ","));
  EXPECT_EQ(*ParseNumber(",", ","), 0.0L);
  EXPECT_EQ(*ParseNumber("1٫5", "٫"), 1.5L);  // Arabic decimal separator, two bytes in UTF-8
}

TEST(DecimalSeparatorTest, RefusesSeparatorsThatWouldMakeNumbersAmbiguous) {
  for (const char* bad : {"", "0", "7", " ", "+", "-", "e", "E", "..", "\xff", "\xc3"}) {
    EXPECT_FALSE(IsUsableDecimalSeparator(bad)) << bad;
  }
  for (const char* good : {".", ",", "٫", "·"}) {
    EXPECT_TRUE(IsUsableDecimalSeparator(good)) << good;
  }
}

TEST(DecimalSeparatorTest, TheSeparatorPassedInReadsAndWrites) {
  EXPECT_EQ(*ParseNumber("2,5", ","), 2.5L);
  EXPECT_FALSE(ParseNumber("2.5", ","));
  EXPECT_EQ(NumberToText(2.5L, ","), "2,5");
  EXPECT_EQ(RoundedNumberText(2.345, 2, ","), "2,35");
  EXPECT_EQ(DecimalFractionText(2500, 3, ","), "2,5");
  // Without one, the full stop.
  EXPECT_EQ(*ParseNumber("2.5"), 2.5L);
  EXPECT_FALSE(ParseNumber("2,5"));
  EXPECT_EQ(NumberToText(2.5L), "2.5");
}

TEST(DecimalSeparatorTest, ReadsTheUserLocale) {
  // The C locale defines the full stop; a locale that is not installed falls back to it.
  setenv("LC_ALL", "C", 1);
  EXPECT_EQ(SystemDecimalSeparator(), ".");
  setenv("LC_ALL", "xx_NOWHERE.UTF-8", 1);
  EXPECT_EQ(SystemDecimalSeparator(), ".");
  unsetenv("LC_ALL");
}

struct TextCase {
  std::string Name;
  long double Value;
  std::string Text;
};

class NumberToTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(NumberToTextTest, WritesFifteenSignificantDigits) {
  EXPECT_EQ(NumberToText(GetParam().Value, "."), GetParam().Text);
}

INSTANTIATE_TEST_SUITE_P(
    GeneralFormat, NumberToTextTest,
    testing::Values(
        TextCase{"decimals", 1.234L, "1.234"}, TextCase{"whole", 64, "64"},
        TextCase{"small fixed", 0.025L, "0.025"}, TextCase{"smallest fixed", 0.0001L, "0.0001"},
        TextCase{"first scientific below", 0.00001L, "1E-5"},
        TextCase{"largest fixed", 1e15L - 1, "999999999999999"},
        TextCase{"first scientific above", 1e15L, "1E15"},
        TextCase{"cut to fifteen digits", 1.5e15L + 2, "1.5E15"}, TextCase{"negative", -12, "-12"},
        TextCase{"zero", 0, "0"}, TextCase{"negative zero", -0.0L, "0"},
        TextCase{"rounding up carries", 9.9999999999999999L, "10"},
        TextCase{"rounding carries into the exponent", 999999999999999.9L, "1E15"},
        // An exact tie at the 16th digit rounds up, not to even.
        TextCase{"sixteenth digit five rounds up", 1234567890123445.0L, "1.23456789012345E15"},
        TextCase{"sixteenth digit four stays", 1234567890123444.0L, "1.23456789012344E15"},
        TextCase{"scientific with decimals", 1.25e-7L, "1.25E-7"},
        TextCase{"large scientific", -2.5e300L, "-2.5E300"}, TextCase{"tiny", 1e-4000L, "1E-4000"},
        TextCase{"thousandths as the report forms them", 599.0L / 1000, "0.599"},
        TextCase{"whole with zeros", 1200, "1200"}),
    testing_support::ByCaseName());

TEST(NumberToTextTest, WritesTheConfiguredSeparator) {
  EXPECT_EQ(NumberToText(0.025L, ","), "0,025");
  EXPECT_EQ(NumberToText(1.25e-7L, ","), "1,25E-7");
}

// The report's truncated values are written straight from their digits; that must be exactly
// what the general conversion writes for t/1000 and t, at the edges of the fast path and between.
TEST(DecimalFractionTextTest, WritesWhatTheGeneralConversionWrites) {
  std::vector<std::int64_t> values = {0,
                                      1,
                                      -1,
                                      5,
                                      -5,
                                      10,
                                      599,
                                      -600,
                                      1000,
                                      1001,
                                      999999,
                                      123456789012345,
                                      -123456789012345,
                                      999999999999999,
                                      -999999999999999,
                                      1000000000000000,
                                      -1000000000000000,
                                      1234567890123456789,
                                      std::numeric_limits<std::int64_t>::max(),
                                      std::numeric_limits<std::int64_t>::min()};
  std::mt19937_64 engine(20261217);
  for (int i = 0; i < 20000; ++i) {
    const int digits = static_cast<int>(engine() % 19);
    std::int64_t t = static_cast<std::int64_t>(engine() >> 1);
    for (int d = 0; d < 18 - digits; ++d)
      t /= 10;
    values.push_back(engine() % 2 == 0 ? t : -t);
  }
  for (const std::string separator : {".", ","}) {
    for (const std::int64_t t : values) {
      Ext scale = 1;
      for (int decimals = 0; decimals <= 3; ++decimals, scale *= 10) {
        EXPECT_EQ(DecimalFractionText(t, decimals, separator),
                  NumberToText(static_cast<Ext>(t) / scale, separator))
            << t << " with " << decimals << " decimals";
      }
    }
  }
}

// Values rounded for people (lengths to 1 mm, pressures to 0.01 kPa, ratios to 0.001) are written
// from their rounded digits; the text is that of the general conversion of the rounded double.
TEST(RoundedNumberTextTest, WritesWhatTheGeneralConversionWritesOfTheRoundedValue) {
  std::mt19937_64 engine(20261217);
  std::uniform_real_distribution<double> mantissa(-10, 10);
  for (int i = 0; i < 50000; ++i) {
    const double x = std::ldexp(mantissa(engine), static_cast<int>(engine() % 60) - 20);
    for (int decimals = 0; decimals <= 3; ++decimals) {
      const double scale = std::pow(10.0, decimals);
      const double scaled = std::round(x * scale);
      const std::string general =
          std::fabs(scaled) >= 1e15 ? NumberToText(x) : NumberToText(scaled / scale);
      ASSERT_EQ(RoundedNumberText(x, decimals), general) << x << " to " << decimals;
    }
  }
}

}  // namespace
}  // namespace cranebase
