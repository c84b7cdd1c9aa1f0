#include "core/exact_decimal.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/soft_extended.h"

namespace cranebase {

namespace {

constexpr std::uint32_t kDecimalBase = 1000000000;  // one limb holds nine decimal digits

// A natural number in base 10^9, least significant limb first.
using TDecimalNumber = std::vector<std::uint32_t>;

void MultiplySmall(TDecimalNumber& number, std::uint32_t factor) {
  std::uint64_t carry = 0;
  for (std::uint32_t& limb : number) {
    const std::uint64_t product = static_cast<std::uint64_t>(limb) * factor + carry;
    limb = static_cast<std::uint32_t>(product % kDecimalBase);
    carry = product / kDecimalBase;
  }
  while (carry != 0) {
    number.push_back(static_cast<std::uint32_t>(carry % kDecimalBase));
    carry /= kDecimalBase;
  }
}

std::string DecimalText(const TDecimalNumber& number) {
  std::string text = std::to_string(number.back());
  for (std::size_t i = number.size() - 1; i-- > 0;) {
    const std::string limb = std::to_string(number[i]);
    text.append(9 - limb.size(), '0');
    text += limb;
  }
  return text;
}

// A natural number in base 2^32, least significant limb first, without leading zero limbs.
using TBinaryNumber = std::vector<std::uint32_t>;

void Trim(TBinaryNumber& number) {
  while (!number.empty() && number.back() == 0)
    number.pop_back();
}

void MultiplyAdd(TBinaryNumber& number, std::uint32_t factor, std::uint32_t addend) {
  std::uint64_t carry = addend;
  for (std::uint32_t& limb : number) {
    const std::uint64_t product = static_cast<std::uint64_t>(limb) * factor + carry;
    limb = static_cast<std::uint32_t>(product);
    carry = product >> 32;
  }
  if (carry != 0)
    number.push_back(static_cast<std::uint32_t>(carry));
}

void MultiplyByPowerOfTen(TBinaryNumber& number, long power) {
  for (; power >= 9; power -= 9)
    MultiplyAdd(number, kDecimalBase, 0);
  std::uint32_t rest = 1;
  for (; power > 0; --power)
    rest *= 10;
  MultiplyAdd(number, rest, 0);
}

long BitLength(const TBinaryNumber& number) {
  if (number.empty())
    return 0;
  return 32 * static_cast<long>(number.size() - 1) + 32 - __builtin_clz(number.back());
}

TBinaryNumber ShiftLeft(const TBinaryNumber& number, long shift) {
  TBinaryNumber result(static_cast<std::size_t>(shift / 32), 0);
  const int bits = static_cast<int>(shift % 32);
  std::uint32_t carry = 0;
  for (std::uint32_t limb : number) {
    result.push_back(bits == 0 ? limb : (limb << bits) | carry);
    carry = bits == 0 ? 0 : limb >> (32 - bits);
  }
  result.push_back(carry);
  Trim(result);
  return result;
}

int Compare(const TBinaryNumber& a, const TBinaryNumber& b) {
  if (a.size() != b.size())
    return a.size() < b.size() ? -1 : 1;
  for (std::size_t i = a.size(); i-- > 0;) {
    if (a[i] != b[i])
      return a[i] < b[i] ? -1 : 1;
  }
  return 0;
}

// a -= b, for a >= b.
void Subtract(TBinaryNumber& a, const TBinaryNumber& b) {
  std::int64_t borrow = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    std::int64_t difference = static_cast<std::int64_t>(a[i]) - borrow -
                              (i < b.size() ? static_cast<std::int64_t>(b[i]) : 0);
    borrow = difference < 0 ? 1 : 0;
    if (difference < 0)
      difference += std::int64_t{1} << 32;
    a[i] = static_cast<std::uint32_t>(difference);
  }
  Trim(a);
}

}  // namespace

TDecimalDigits RoundedDecimalDigits(TExtendedBits value, int count) {
  const int biased = value.SignExponent & 0x7FFF;
  // |value| = significand * 2^exponent exactly.
  const int exponent = (biased == 0 ? 1 : biased) - 16383 - 63;
  TDecimalNumber number;
  for (std::uint64_t rest = value.Significand; rest != 0; rest /= kDecimalBase)
    number.push_back(static_cast<std::uint32_t>(rest % kDecimalBase));
  int decimalShift = 0;
  if (exponent >= 0) {
    int power = exponent;
    for (; power >= 29; power -= 29)
      MultiplySmall(number, std::uint32_t{1} << 29);
    MultiplySmall(number, std::uint32_t{1} << power);
  } else {
    // significand * 2^-k = significand * 5^k * 10^-k: an integer and a decimal shift.
    int power = -exponent;
    decimalShift = exponent;
    for (; power >= 13; power -= 13)
      MultiplySmall(number, 1220703125);  // 5^13
    std::uint32_t rest = 1;
    for (; power > 0; --power)
      rest *= 5;
    MultiplySmall(number, rest);
  }
  const std::string all = DecimalText(number);
  TDecimalDigits result;
  result.Exponent = static_cast<int>(all.size()) - 1 + decimalShift;
  const std::size_t wanted = static_cast<std::size_t>(count);
  if (all.size() <= wanted) {
    result.Digits = all + std::string(wanted - all.size(), '0');
    return result;
  }
  result.Digits = all.substr(0, wanted);
  const char next = all[wanted];
  const bool beyond = all.find_first_not_of('0', wanted + 1) != std::string::npos;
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
  TBinaryNumber numerator;
  std::size_t start = digits.find_first_not_of('0');
  if (start == std::string_view::npos)
    return {0, 0};
  for (std::size_t i = start; i < digits.size(); ++i)
    MultiplyAdd(numerator, 10, static_cast<std::uint32_t>(digits[i] - '0'));
  TBinaryNumber denominator{1};
  if (exponent >= 0)
    MultiplyByPowerOfTen(numerator, exponent);
  else
    MultiplyByPowerOfTen(denominator, -exponent);
  // Scale so that the quotient has 66 or 67 bits: the 64 kept, the rounding bit and one more,
  // with the remainder deciding the sticky bit.
  const long shift = 66 - (BitLength(numerator) - BitLength(denominator));
  if (shift >= 0)
    numerator = ShiftLeft(numerator, shift);
  else
    denominator = ShiftLeft(denominator, -shift);
  unsigned __int128 quotient = 0;
  for (int bit = 67; bit >= 0; --bit) {
    const TBinaryNumber part = ShiftLeft(denominator, bit);
    quotient <<= 1;
    if (Compare(numerator, part) >= 0) {
      Subtract(numerator, part);
      quotient |= 1;
    }
  }
  // The soft type's rounding serves both types: it is the format's, not the hardware's.
  const TSoftExtended rounded = RoundToSoftExtended(
      false, quotient, static_cast<int>(-std::clamp(shift, -100000L, 100000L)), !numerator.empty());
  return {rounded.SignExponent(), rounded.Significand()};
}

}  // namespace cranebase
