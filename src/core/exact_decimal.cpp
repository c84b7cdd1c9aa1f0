#include "core/exact_decimal.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "core/soft_extended.h"

namespace cranebase {

namespace {

using TLimb = std::uint64_t;
using TWide = unsigned __int128;

// A natural number in base 2^64, least significant limb first, without leading zero limbs (zero
// is empty). Whole machine words keep the loops short: a text of thousands of digits or an
// exponent in the thousands costs a few thousand limb operations, not hundreds of thousands, and
// a fuzzing build, which instruments every loop, stays fast.
using TNatural = std::vector<TLimb>;

void Trim(TNatural& number) {
  while (!number.empty() && number.back() == 0)
    number.pop_back();
}

long BitLength(const TNatural& number) {
  if (number.empty())
    return 0;
  return 64 * static_cast<long>(number.size()) - __builtin_clzll(number.back());
}

// number = number * factor + addend.
void MultiplyAdd(TNatural& number, TLimb factor, TLimb addend) {
  TLimb carry = addend;
  for (TLimb& limb : number) {
    const TWide product = static_cast<TWide>(limb) * factor + carry;
    limb = static_cast<TLimb>(product);
    carry = static_cast<TLimb>(product >> 64);
  }
  if (carry != 0)
    number.push_back(carry);
}

TNatural Multiply(const TNatural& a, const TNatural& b) {
  if (a.empty() || b.empty())
    return {};
  TNatural product(a.size() + b.size(), 0);
  for (std::size_t i = 0; i < a.size(); ++i) {
    TLimb carry = 0;
    for (std::size_t j = 0; j < b.size(); ++j) {
      // At most (2^64 - 1)^2 + 2 (2^64 - 1) = 2^128 - 1: no overflow.
      const TWide sum = static_cast<TWide>(a[i]) * b[j] + product[i + j] + carry;
      product[i + j] = static_cast<TLimb>(sum);
      carry = static_cast<TLimb>(sum >> 64);
    }
    product[i + b.size()] = carry;
  }
  Trim(product);
  return product;
}

// 5^power, multiplied up 5^27 (the largest power of five in a limb) at a time: for the powers of a
// few limbs.
TNatural SmallPowerOfFive(unsigned power) {
  constexpr TLimb kFiveTo27 = 7450580596923828125u;
  TNatural result{1};
  result.reserve(power / 27 + 2);
  for (; power >= 27; power -= 27)
    MultiplyAdd(result, kFiveTo27, 0);
  TLimb rest = 1;
  for (; power > 0; --power)
    rest *= 5;
  MultiplyAdd(result, rest, 0);
  return result;
}

// The powers 5^(128 j) up to 5^10240, computed once. An exponent near the ends of the extended
// range needs a power of five of some twelve thousand bits; taken from here, it costs one product
// of a few limbs by the stored power instead of hundreds of products over a growing number.
constexpr unsigned kFiveStep = 128;
constexpr std::size_t kFiveStepCount = 81;

const std::vector<TNatural>& FiveSteps() {
  static const std::vector<TNatural> kSteps = [] {
    const TNatural step = SmallPowerOfFive(kFiveStep);
    std::vector<TNatural> made{TNatural{1}};
    while (made.size() < kFiveStepCount)
      made.push_back(Multiply(made.back(), step));
    return made;
  }();
  return kSteps;
}

// 5^power. With 10^k = 5^k * 2^k, every power of ten is a power of five and a shift of the binary
// exponent, and the power of five has 30 % fewer bits.
TNatural PowerOfFive(unsigned long power) {
  const std::vector<TNatural>& steps = FiveSteps();
  const unsigned long largest = kFiveStep * (kFiveStepCount - 1);
  TNatural result = SmallPowerOfFive(static_cast<unsigned>(power % kFiveStep));
  for (; power >= largest; power -= largest)
    result = Multiply(result, steps.back());
  return power < kFiveStep ? result : Multiply(result, steps[power / kFiveStep]);
}

TNatural ShiftLeft(const TNatural& number, unsigned long shift) {
  if (number.empty())
    return {};
  const std::size_t limbs = shift / 64;
  const unsigned bits = static_cast<unsigned>(shift % 64);
  TNatural result(limbs + number.size() + 1, 0);
  for (std::size_t i = 0; i < number.size(); ++i) {
    result[limbs + i] |= number[i] << bits;
    if (bits != 0)
      result[limbs + i + 1] = number[i] >> (64 - bits);
  }
  Trim(result);
  return result;
}

// number >> shift; `inexact` is set where a bit shifted out is 1.
TNatural ShiftRight(const TNatural& number, unsigned long shift, bool& inexact) {
  const std::size_t limbs = shift / 64;
  const unsigned bits = static_cast<unsigned>(shift % 64);
  if (limbs >= number.size()) {
    inexact = inexact || !number.empty();
    return {};
  }
  for (std::size_t i = 0; i < limbs; ++i)
    inexact = inexact || number[i] != 0;
  if (bits != 0 && (number[limbs] & ((TLimb{1} << bits) - 1)) != 0)
    inexact = true;
  TNatural result(number.size() - limbs, 0);
  for (std::size_t i = 0; i < result.size(); ++i) {
    result[i] = number[limbs + i] >> bits;
    if (bits != 0 && limbs + i + 1 < number.size())
      result[i] |= number[limbs + i + 1] << (64 - bits);
  }
  Trim(result);
  return result;
}

// floor(numerator / divisor) for a divisor above zero; `inexact` is set where a remainder is left.
// Long division with a quotient limb estimated from the leading limbs (Knuth's algorithm D), so
// that the cost is one pass over the divisor per quotient limb.
TNatural Divide(const TNatural& numerator, const TNatural& divisor, bool& inexact) {
  const std::size_t n = divisor.size();
  if (numerator.size() < n) {
    inexact = inexact || !numerator.empty();
    return {};
  }
  if (n == 1) {
    const TLimb d = divisor[0];
    TNatural quotient(numerator.size(), 0);
    TLimb remainder = 0;
    for (std::size_t i = numerator.size(); i-- > 0;) {
      const TWide current = (static_cast<TWide>(remainder) << 64) | numerator[i];
      quotient[i] = static_cast<TLimb>(current / d);
      remainder = static_cast<TLimb>(current % d);
    }
    inexact = inexact || remainder != 0;
    Trim(quotient);
    return quotient;
  }
  // Normalised so that the divisor's top limb has its top bit set; the estimate is then at most
  // two above the true quotient limb.
  const unsigned normalisation = static_cast<unsigned>(__builtin_clzll(divisor.back()));
  const TNatural v = ShiftLeft(divisor, normalisation);
  TNatural u = ShiftLeft(numerator, normalisation);
  u.resize(numerator.size() + 1, 0);
  const std::size_t m = numerator.size() - n;
  TNatural quotient(m + 1, 0);
  constexpr TWide kBase = static_cast<TWide>(1) << 64;
  for (std::size_t j = m + 1; j-- > 0;) {
    const TWide top = (static_cast<TWide>(u[j + n]) << 64) | u[j + n - 1];
    TWide estimate = top / v[n - 1];
    TWide rest = top % v[n - 1];
    while (estimate >= kBase || estimate * v[n - 2] > ((rest << 64) | u[j + n - 2])) {
      --estimate;
      rest += v[n - 1];
      if (rest >= kBase)
        break;
    }
    // u[j .. j+n] -= estimate * v; the estimate is at most 2^64, so each product fits.
    TLimb carry = 0;
    TLimb borrow = 0;
    for (std::size_t i = 0; i < n; ++i) {
      const TWide product = estimate * v[i] + carry;
      carry = static_cast<TLimb>(product >> 64);
      const TLimb low = static_cast<TLimb>(product);
      const TLimb before = u[i + j];
      u[i + j] = before - low - borrow;
      borrow = (before < low || before - low < borrow) ? 1 : 0;
    }
    const TLimb before = u[j + n];
    u[j + n] = before - carry - borrow;
    if (before < carry || before - carry < borrow) {
      // One too many: add the divisor back once.
      --estimate;
      TLimb sumCarry = 0;
      for (std::size_t i = 0; i < n; ++i) {
        const TWide sum = static_cast<TWide>(u[i + j]) + v[i] + sumCarry;
        u[i + j] = static_cast<TLimb>(sum);
        sumCarry = static_cast<TLimb>(sum >> 64);
      }
      u[j + n] += sumCarry;
    }
    quotient[j] = static_cast<TLimb>(estimate);
  }
  for (std::size_t i = 0; i < n; ++i)
    inexact = inexact || u[i] != 0;
  Trim(quotient);
  return quotient;
}

// The decimal digits of a natural number above zero. Divided by 10^9 on 32-bit halves of the
// limbs: each step is then a 64-bit division by a constant, which compilers turn into a
// multiplication, where a 128-bit division is a call into the runtime library.
std::string DecimalText(const TNatural& number) {
  constexpr std::uint64_t kChunk = 1000000000;  // 10^9
  std::vector<std::uint32_t> halves;
  halves.reserve(2 * number.size());
  for (const TLimb limb : number) {
    halves.push_back(static_cast<std::uint32_t>(limb));
    halves.push_back(static_cast<std::uint32_t>(limb >> 32));
  }
  while (!halves.empty() && halves.back() == 0)
    halves.pop_back();
  // Nine digits to each chunk, written from the last: the text is filled from its end.
  std::string text(9 * (halves.size() * 32 / 29 + 1), '0');
  std::size_t end = text.size();
  while (!halves.empty()) {
    std::uint64_t remainder = 0;
    for (std::size_t i = halves.size(); i-- > 0;) {
      const std::uint64_t current = (remainder << 32) | halves[i];
      halves[i] = static_cast<std::uint32_t>(current / kChunk);
      remainder = current % kChunk;
    }
    while (!halves.empty() && halves.back() == 0)
      halves.pop_back();
    auto chunk = static_cast<std::uint32_t>(remainder);
    for (std::size_t k = 0; k < 9; ++k, chunk /= 10)
      text[--end] = static_cast<char>('0' + chunk % 10);
  }
  return text.substr(text.find_first_not_of('0', end));
}

// floor(x / y) for y > 0, rounding toward minus infinity also for a negative x.
long FloorDivide(long x, long y) {
  return x / y - (x % y < 0 ? 1 : 0);
}

// floor(numerator * 2^twos / divisor), an empty divisor standing for 1; `inexact` is set where a
// fraction is dropped.
TNatural ScaledQuotient(TNatural numerator, const TNatural& divisor, long twos, bool& inexact) {
  if (twos > 0)
    numerator = ShiftLeft(numerator, static_cast<unsigned long>(twos));
  else if (twos < 0)
    numerator = ShiftRight(numerator, static_cast<unsigned long>(-twos), inexact);
  // floor(floor(a / 2^k) / d) = floor(a / (2^k d)), and it leaves a remainder where either does.
  return divisor.empty() ? numerator : Divide(numerator, divisor, inexact);
}

// numerator * 5^fives as a numerator and a divisor: the power multiplies the one or divides as
// the other.
void ScaleByPowerOfFive(TNatural& numerator, TNatural& divisor, long fives) {
  if (fives >= 0)
    numerator = Multiply(numerator, PowerOfFive(static_cast<unsigned long>(fives)));
  else
    divisor = PowerOfFive(static_cast<unsigned long>(-fives));
}

// The integer that decimal digits spell, nineteen at a time.
TNatural DigitsValue(std::string_view digits) {
  TNatural value;
  constexpr std::size_t kChunkDigits = 19;
  for (std::size_t at = 0; at < digits.size();) {
    const std::size_t take = at == 0 ? (digits.size() - 1) % kChunkDigits + 1 : kChunkDigits;
    TLimb chunk = 0;
    TLimb power = 1;
    for (std::size_t i = 0; i < take; ++i, ++at) {
      chunk = 10 * chunk + static_cast<TLimb>(digits[at] - '0');
      power *= 10;
    }
    MultiplyAdd(value, power, chunk);
  }
  return value;
}

// Where a value lies against the number it is read through.
enum class TSide {
  sdAt,         // the value is the number
  sdJustAbove,  // the value is above the number, by less than any difference that matters
  sdJustBelow,  // the value is below the number, by as little
};

// The extended value nearest to numerator * 10^exponent, or to a value just beside it.
TExtendedBits NearestExtended(TNatural numerator, const TNatural& fives, long exponent,
                              TSide side) {
  // 10^exponent = 5^exponent * 2^exponent: `fives` multiplies for a positive exponent and divides
  // for a negative one. Scaled so that the quotient has 66 or 67 bits: the 64 kept, the rounding
  // bit and one more, with the remainder deciding the sticky bit.
  TNatural divisor;
  if (exponent >= 0)
    numerator = Multiply(numerator, fives);
  else
    divisor = fives;
  const long shift = 66 - (BitLength(numerator) - (divisor.empty() ? 1 : BitLength(divisor)));
  bool inexact = false;
  const TNatural scaled = ScaledQuotient(std::move(numerator), divisor, shift, inexact);
  TWide quotient = 0;
  for (std::size_t i = scaled.size(); i-- > 0;)
    quotient = (quotient << 64) | scaled[i];
  // Just below an exact quotient lies the integer below it with a remainder.
  if (side == TSide::sdJustBelow && !inexact)
    --quotient;
  const bool sticky = inexact || side != TSide::sdAt;
  // The soft type's rounding serves both types: it is the format's, not the hardware's.
  return BitsOf(RoundToSoftExtended(
      false, quotient, static_cast<int>(std::clamp(exponent - shift, -100000L, 100000L)), sticky));
}

}  // namespace

TDecimalDigits RoundedDecimalDigits(TExtendedBits value, int count) {
  const int biased = value.SignExponent & 0x7FFF;
  // |value| = significand * 2^exponent exactly.
  const long exponent = (biased == 0 ? 1 : biased) - 16383 - 63;
  // floor(log2 |value|), and from it floor(log10 |value|) or one less: the constants lie just
  // below and just above log10(2), and their error over the whole range stays below 0.2.
  const long binaryLead = 63 - __builtin_clzll(value.Significand) + exponent;
  const long lead = FloorDivide(binaryLead * (binaryLead >= 0 ? 30102 : 30103), 100000);
  // The leading digits as the integer floor(|value| / 10^scale), which has at most count + 3
  // digits: all that rounding to `count` digits looks at, the rest of the value only as "zero or
  // not". Computing the whole exact expansion instead costs thousands of digits at either end of
  // the range. A value whose whole expansion is shorter (significand * 5^-exponent, or the
  // integer itself) gives it whole, and the quotient needs neither a shift nor a division.
  const long scale = std::max(lead - count - 1, std::min(exponent, 0L));
  TNatural numerator{value.Significand};
  TNatural divisor;
  ScaleByPowerOfFive(numerator, divisor, -scale);
  bool inexact = false;
  std::string leading =
      DecimalText(ScaledQuotient(std::move(numerator), divisor, exponent - scale, inexact));
  TDecimalDigits result;
  result.Exponent = static_cast<int>(static_cast<long>(leading.size()) - 1 + scale);
  const std::size_t wanted = static_cast<std::size_t>(count);
  if (leading.size() <= wanted)
    leading.append(wanted + 1 - leading.size(), '0');
  result.Digits = leading.substr(0, wanted);
  const char next = leading[wanted];
  const bool beyond = inexact || leading.find_first_not_of('0', wanted + 1) != std::string::npos;
  const bool odd = ((result.Digits.back() - '0') & 1) != 0;
  if (next > '5' || (next == '5' && (beyond || odd))) {
    std::size_t i = wanted;
    while (i > 0 && result.Digits[i - 1] == '9')
      result.Digits[--i] = '0';
    if (i > 0) {
      ++result.Digits[i - 1];
    } else {
      result.Digits = "1" + result.Digits.substr(0, wanted - 1);
      ++result.Exponent;
    }
  }
  return result;
}

TExtendedBits ExtendedFromDecimal(std::string_view digits, long exponent) {
  const std::size_t first = digits.find_first_not_of('0');
  if (first == std::string_view::npos)
    return {0, 0};
  // Trailing zeros are a power of ten, and cost nothing there.
  const std::size_t last = digits.find_last_not_of('0');
  exponent += static_cast<long>(digits.size() - 1 - last);
  digits = digits.substr(first, last + 1 - first);
  const auto length = static_cast<long>(digits.size());
  // The value lies in [10^(length + exponent - 1), 10^(length + exponent)). From 10^4933 on it is
  // beyond the largest extended value (1.19e4932), below 10^-4952 under half the smallest
  // subnormal (3.6e-4951): no arithmetic needed, however far out the exponent is.
  constexpr int kBeyondRange = 100000;
  if (exponent >= 4934 - length)
    return BitsOf(RoundToSoftExtended(false, 1, kBeyondRange, false));
  if (exponent <= -4952 - length)
    return BitsOf(RoundToSoftExtended(false, 1, -kBeyondRange, false));

  // Of a long text the first 38 digits tell the value to within one unit of the 38th, a part in
  // 10^37: it lies strictly between those digits and the number one unit of the 38th above them.
  // Where both round to the same extended value, so does everything between, and the thousands of
  // digits after them need not be read; only a value within that part of a rounding boundary
  // takes the full reading below.
  constexpr std::size_t kLeadingDigits = 38;
  if (digits.size() > kLeadingDigits) {
    const long rest = length - static_cast<long>(kLeadingDigits);
    const TNatural fives = PowerOfFive(static_cast<unsigned long>(std::labs(exponent + rest)));
    TNatural low = DigitsValue(digits.substr(0, kLeadingDigits));
    TNatural high = low;
    MultiplyAdd(high, 1, 1);
    const TExtendedBits above = NearestExtended(low, fives, exponent + rest, TSide::sdJustAbove);
    const TExtendedBits below = NearestExtended(high, fives, exponent + rest, TSide::sdJustBelow);
    if (above.SignExponent == below.SignExponent && above.Significand == below.Significand)
      return above;
  }
  return NearestExtended(DigitsValue(digits),
                         PowerOfFive(static_cast<unsigned long>(std::labs(exponent))), exponent,
                         TSide::sdAt);
}

}  // namespace cranebase
