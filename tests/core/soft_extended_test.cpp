// The software extended type held against the x87 hardware, bit for bit and fault for fault, on
// random and edge operands: ten million per operation in the normal build.
#include "core/soft_extended.h"

#include "core/arithmetic.h"
#include "core/extended.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <string>

namespace cranebase {
namespace {

using testing_support::PrintTo;

static_assert(LDBL_MANT_DIG == 64, "the comparison needs the hardware format");

#if defined(__SANITIZE_ADDRESS__)
// The sanitized build runs every operation twenty times slower; it checks the code paths, the
// normal build the numbers.
constexpr long kOperandsPerOperation = 100'000;
#else
constexpr long kOperandsPerOperation = 10'000'000;
#endif

using TSoft = TSoftExtended;

TSoft ToSoft(long double value) {
  return FromExtendedBits<TSoft>(BitsOf(value));
}

bool IsNanBits(TExtendedBits bits) {
  return (bits.SignExponent & 0x7FFF) == 0x7FFF && (bits.Significand << 1) != 0;
}

// Equal encodings, or both NaN: the core never keeps a NaN (StoreDouble faults on it), so its
// payload and sign are not compared.
bool SameValue(long double native, TSoft soft) {
  const TExtendedBits a = BitsOf(native);
  const TExtendedBits b = BitsOf(soft);
  if (IsNanBits(a) || IsNanBits(b))
    return IsNanBits(a) && IsNanBits(b);
  return a.SignExponent == b.SignExponent && a.Significand == b.Significand;
}

bool SameDouble(double a, double b) {
  if (std::isnan(a) || std::isnan(b))
    return std::isnan(a) && std::isnan(b);
  std::uint64_t x;
  std::uint64_t y;
  std::memcpy(&x, &a, sizeof x);
  std::memcpy(&y, &b, sizeof y);
  return x == y;
}

std::string Describe(long double value) {
  const TExtendedBits bits = BitsOf(value);
  char text[80];
  std::snprintf(text, sizeof text, "%.21Lg [%04x %016llx]", value, bits.SignExponent,
                static_cast<unsigned long long>(bits.Significand));
  return text;
}

// Canonical x87 encodings, weighted toward what rounding gets wrong: neighbouring exponents
// (cancellation, ties), sparse significands (exact halves), the subnormal and overflow ends and
// the special values.
class TOperands {
 public:
  explicit TOperands(std::uint64_t seed) : random_(seed) {}

  long double Any() { return Make(RandomExponent(), RandomSignificand()); }

  // An operand whose exponent lies near `biased` (clamped to the finite range): within
  // `spread`, or by default mostly within 3 and sometimes within 140.
  long double Near(int biased, int spread = 0) {
    if (spread == 0)
      spread = Pick(4) == 0 ? 140 : 3;
    int e = biased + static_cast<int>(Pick(2 * spread + 1)) - spread;
    e = e < 0 ? 0 : (e > 0x7FFE ? 0x7FFE : e);
    return Make(e, RandomSignificand());
  }

  std::uint64_t Pick(std::uint64_t count) { return random_() % count; }
  std::uint64_t Bits() { return random_(); }

  static int Exponent(long double value) { return BitsOf(value).SignExponent & 0x7FFF; }

 private:
  int RandomExponent() {
    switch (Pick(8)) {
      case 0:
        return 0;  // subnormal or zero
      case 1:
        return 0x7FFF;  // infinity or NaN
      case 2:
        return static_cast<int>(1 + Pick(80));  // just above the subnormals
      case 3:
        return static_cast<int>(0x7FFE - Pick(80));  // just below overflow
      case 4:
        return static_cast<int>(16383 - 40 + Pick(100));  // everyday magnitudes
      default:
        return static_cast<int>(Pick(0x7FFF));
    }
  }

  std::uint64_t RandomSignificand() {
    switch (Pick(6)) {
      case 0: {  // a few bits only: exact ties and exact results
        std::uint64_t value = 0;
        const int bits = static_cast<int>(1 + Pick(4));
        for (int i = 0; i < bits; ++i)
          value |= std::uint64_t{1} << Pick(64);
        return value;
      }
      case 1:
        return ~std::uint64_t{0} << Pick(64);  // runs of ones: carries
      case 2:
        return std::uint64_t{1} << 63;  // a power of two
      default:
        return random_();
    }
  }

  long double Make(int biased, std::uint64_t significand) {
    const std::uint16_t sign = Pick(2) == 0 ? 0 : 0x8000;
    if (biased == 0x7FFF) {
      // Infinity or a quiet NaN.
      significand =
          Pick(2) == 0 ? std::uint64_t{1} << 63 : (std::uint64_t{3} << 62) | (significand >> 2);
    } else if (biased == 0) {
      significand &= ~(std::uint64_t{1} << 63);
      if (Pick(4) == 0)
        significand = 0;
    } else {
      significand |= std::uint64_t{1} << 63;
    }
    return FromExtendedBits<long double>({static_cast<std::uint16_t>(sign | biased), significand});
  }

  std::mt19937_64 random_;
};

// The outcome of a checked operation: its value's encoding, or the fault it raised.
template <class T>
struct TOutcome {
  std::optional<TFaultKind> Fault;
  T Value{};
};

template <class T, class Operation>
TOutcome<T> Outcome(Operation&& operation) {
  TOutcome<T> outcome;
  try {
    outcome.Value = operation();
  } catch (const EArithmeticFault& fault) {
    outcome.Fault = fault.Kind();
  }
  return outcome;
}

template <class TA, class TB>
bool SameOutcome(const TOutcome<TA>& a, const TOutcome<TB>& b) {
  if (a.Fault || b.Fault)
    return a.Fault == b.Fault;
  if constexpr (std::is_same_v<TA, double>)
    return SameDouble(a.Value, b.Value);
  else if constexpr (std::is_same_v<TA, std::int64_t>)
    return a.Value == b.Value;
  else
    return SameValue(a.Value, b.Value);
}

// One binary operation on both types for kOperandsPerOperation operand pairs; the second operand
// takes its exponent near the first's, near a complementary exponent (products and quotients at
// the ends of the range) or anywhere.
struct BinaryCase {
  std::string Name;
  std::function<long double(long double, long double)> Native;
  std::function<TSoft(TSoft, TSoft)> Soft;
  std::function<int(int)> PartnerExponent;
};

class SoftBinaryTest : public testing::TestWithParam<BinaryCase> {};

TEST_P(SoftBinaryTest, MatchesTheHardwareBitForBit) {
  const BinaryCase& c = GetParam();
  TOperands operands(std::hash<std::string>{}(c.Name));
  long mismatches = 0;
  for (long i = 0; i < kOperandsPerOperation; ++i) {
    const long double a = operands.Any();
    long double b;
    switch (operands.Pick(3)) {
      case 0:
        b = operands.Near(TOperands::Exponent(a));
        break;
      case 1:
        b = operands.Near(c.PartnerExponent(TOperands::Exponent(a)));
        break;
      default:
        b = operands.Any();
    }
    const long double native = c.Native(a, b);
    const TSoft soft = c.Soft(ToSoft(a), ToSoft(b));
    if (!SameValue(native, soft) && ++mismatches <= 5) {
      ADD_FAILURE() << Describe(a) << " and " << Describe(b) << ": hardware " << Describe(native)
                    << ", software " << Describe(FromExtendedBits<long double>(BitsOf(soft)));
    }
  }
  EXPECT_EQ(mismatches, 0);
}

// Exponents whose sum or difference lands at the subnormal or the overflow end.
int ProductPartner(int biased) {
  return (biased > 16383 ? 0 : 32766) - biased + 16383;
}
int QuotientPartner(int biased) {
  return biased > 16383 ? biased - 32766 + 16383 : biased + 16383;
}

INSTANTIATE_TEST_SUITE_P(
    Operations, SoftBinaryTest,
    testing::Values(BinaryCase{"sum", [](long double a, long double b) { return a + b; },
                               [](TSoft a, TSoft b) { return a + b; }, [](int e) { return e; }},
                    BinaryCase{"difference", [](long double a, long double b) { return a - b; },
                               [](TSoft a, TSoft b) { return a - b; }, [](int e) { return e; }},
                    BinaryCase{"product", [](long double a, long double b) { return a * b; },
                               [](TSoft a, TSoft b) { return a * b; }, ProductPartner},
                    BinaryCase{"quotient", [](long double a, long double b) { return a / b; },
                               [](TSoft a, TSoft b) { return a / b; }, QuotientPartner}),
    testing_support::ByCaseName());

TEST(SoftComparisonTest, OrdersAsTheHardware) {
  TOperands operands(11);
  long mismatches = 0;
  for (long i = 0; i < kOperandsPerOperation; ++i) {
    const long double a = operands.Any();
    const long double b = operands.Pick(4) == 0   ? a
                          : operands.Pick(2) == 0 ? -a
                                                  : operands.Near(TOperands::Exponent(a));
    const TSoft x = ToSoft(a);
    const TSoft y = ToSoft(b);
    const bool same = (a < b) == (x < y) && (a <= b) == (x <= y) && (a == b) == (x == y) &&
                      (a != b) == (x != y) && (a > b) == (x > y) && (a >= b) == (x >= y);
    if (!same && ++mismatches <= 5)
      ADD_FAILURE() << Describe(a) << " against " << Describe(b);
  }
  EXPECT_EQ(mismatches, 0);
}

// The checked operations of the core: the same value or the same fault.
TEST(SoftCheckedTest, DivisionFaultsAsTheHardware) {
  TOperands operands(21);
  long mismatches = 0;
  for (long i = 0; i < kOperandsPerOperation; ++i) {
    const long double a = operands.Any();
    const long double b =
        operands.Pick(32) == 0 ? (operands.Pick(2) == 0 ? 0.0L : -0.0L) : operands.Any();
    const auto native = Outcome<long double>([&] { return CheckedDiv(a, b); });
    const auto soft = Outcome<TSoft>([&] { return CheckedDiv(ToSoft(a), ToSoft(b)); });
    if (!SameOutcome(native, soft) && ++mismatches <= 5)
      ADD_FAILURE() << Describe(a) << " / " << Describe(b);
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(SoftCheckedTest, SquareRootMatchesTheHardware) {
  TOperands operands(31);
  long mismatches = 0;
  for (long i = 0; i < kOperandsPerOperation; ++i) {
    // A fault costs a thrown exception: one radicand in sixteen may be negative.
    const long double a = operands.Pick(16) == 0 ? operands.Any() : std::fabs(operands.Any());
    const auto native = Outcome<long double>([&] { return CheckedSqrt(a); });
    const auto soft = Outcome<TSoft>([&] { return CheckedSqrt(ToSoft(a)); });
    if (!SameOutcome(native, soft) && ++mismatches <= 5)
      ADD_FAILURE() << "sqrt " << Describe(a);
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(SoftCheckedTest, StoringAsDoubleRoundsOnceAsTheHardware) {
  TOperands operands(41);
  long mismatches = 0;
  for (long i = 0; i < kOperandsPerOperation; ++i) {
    // Mostly near the double's own range ends, where a second rounding would show; fewer at the
    // overflow end, where a fault costs a thrown exception.
    const long double a =
        operands.Pick(16) == 0
            ? operands.Any()
            : operands.Near(operands.Pick(8) == 0 ? 16383 + 1023 : 16383 - 1022 - 52, 3);
    const auto native = Outcome<double>([&] { return CheckedStoreDouble(a); });
    const auto soft = Outcome<double>([&] { return CheckedStoreDouble(ToSoft(a)); });
    if (!SameOutcome(native, soft) && ++mismatches <= 5)
      ADD_FAILURE() << "store " << Describe(a);
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(SoftCheckedTest, TruncationToInt64FaultsAsTheHardware) {
  TOperands operands(51);
  long mismatches = 0;
  for (long i = 0; i < kOperandsPerOperation; ++i) {
    // Mostly magnitudes up to and around 2^63.
    const long double a = operands.Pick(32) == 0
                              ? operands.Any()
                              : operands.Near(16383 + static_cast<int>(operands.Pick(66)) - 2, 1);
    const auto native = Outcome<std::int64_t>([&] { return CheckedTruncInt64(a); });
    const auto soft = Outcome<std::int64_t>([&] { return CheckedTruncInt64(ToSoft(a)); });
    const bool sameTrunc = SameValue(std::trunc(a), Trunc(ToSoft(a)));
    if ((!SameOutcome(native, soft) || !sameTrunc) && ++mismatches <= 5)
      ADD_FAILURE() << "trunc " << Describe(a);
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(SoftConversionTest, DoublesAndIntegersConvertAsTheHardware) {
  TOperands operands(61);
  long mismatches = 0;
  for (long i = 0; i < kOperandsPerOperation; ++i) {
    std::uint64_t bits = operands.Bits();
    if (operands.Pick(4) == 0)
      bits &= 0x800FFFFFFFFFFFFFu;  // subnormal doubles
    double d;
    std::memcpy(&d, &bits, sizeof d);
    std::int64_t n = static_cast<std::int64_t>(operands.Bits() >> operands.Pick(64));
    if (operands.Pick(2) == 0)
      n = -n;
    if (operands.Pick(1000) == 0)
      n = std::numeric_limits<std::int64_t>::min();
    const bool same =
        SameValue(static_cast<long double>(d), TSoft(d)) &&
        SameValue(static_cast<long double>(n), TSoft(n)) &&
        SameValue(static_cast<long double>(static_cast<int>(n)), TSoft(static_cast<int>(n)));
    if (!same && ++mismatches <= 5)
      ADD_FAILURE() << "double " << d << ", integer " << n;
  }
  EXPECT_EQ(mismatches, 0);
}

// A few fixed cases the random ones could only hit by luck, with what the hardware gives.
struct EdgeCase {
  std::string Name;
  long double A;
  long double B;
};

class SoftEdgeTest : public testing::TestWithParam<EdgeCase> {};

TEST_P(SoftEdgeTest, EveryOperationMatchesTheHardware) {
  const EdgeCase& c = GetParam();
  const TSoft a = ToSoft(c.A);
  const TSoft b = ToSoft(c.B);
  EXPECT_TRUE(SameValue(c.A + c.B, a + b)) << Describe(c.A + c.B);
  EXPECT_TRUE(SameValue(c.A - c.B, a - b)) << Describe(c.A - c.B);
  EXPECT_TRUE(SameValue(c.A * c.B, a * b)) << Describe(c.A * c.B);
  EXPECT_TRUE(SameValue(c.A / c.B, a / b)) << Describe(c.A / c.B);
  EXPECT_TRUE(SameValue(std::sqrt(c.A), RawSqrt(a))) << Describe(std::sqrt(c.A));
  EXPECT_TRUE(SameDouble(static_cast<double>(c.A), ToDouble(a)));
}

INSTANTIATE_TEST_SUITE_P(
    Values, SoftEdgeTest,
    testing::Values(EdgeCase{"smallest subnormals", LDBL_TRUE_MIN, LDBL_TRUE_MIN},
                    EdgeCase{"subnormal becoming normal", LDBL_MIN - LDBL_TRUE_MIN, LDBL_TRUE_MIN},
                    EdgeCase{"largest values", LDBL_MAX, LDBL_MAX},
                    EdgeCase{"largest and smallest", LDBL_MAX, LDBL_TRUE_MIN},
                    EdgeCase{"tie to even upwards", 1.0L, 3 * LDBL_EPSILON / 2},
                    EdgeCase{"tie to even downwards", 1.0L, LDBL_EPSILON / 2},
                    EdgeCase{"signed zeros", -0.0L, 0.0L}, EdgeCase{"negative zeros", -0.0L, -0.0L},
                    EdgeCase{"infinities", INFINITY, -INFINITY},
                    EdgeCase{"double overflow boundary",
                             static_cast<long double>(DBL_MAX) * (1 + 0x1p-54L), 1},
                    EdgeCase{"double subnormal tie", 0x1.8p-1074L, 3}),
    testing_support::ByCaseName());

// The constants the core spells as encodings for the software type.
TEST(SoftConstantTest, PiIsTheHardwareLiteral) {
  EXPECT_TRUE(SameValue(3.141592653589793238462643383279502884L,
                        TSoft::FromBits(0x4000, 0xC90FDAA22168C235u)));
  EXPECT_EQ(BitsOf(kPi).Significand, 0xC90FDAA22168C235u);
}

}  // namespace
}  // namespace cranebase
