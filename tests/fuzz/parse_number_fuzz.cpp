// Fuzz target: ParseNumber on arbitrary field texts, and NumberToText on every value it accepts.
//
// Input: the first byte picks the decimal separator (fuzz_support.h: "0" the full stop, "1" the
// comma, "2" U+066B); the remaining bytes are the field text.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/number_text.h"
#include "fuzz/fuzz_support.h"

namespace {

using cranebase::Ext;

// The field text as the rules of a field text describe it, read independently of the parser:
// blanks, optional sign, mantissa (digits, optional separator and digits; a lone separator is
// enough), optional exponent whose digits are taken while it is below 500, blanks, end.
struct TTextForm {
  bool WellFormed = false;
  bool Negative = false;
  // The mantissa digits from the first non-zero one on; empty for a zero mantissa.
  std::string Significant;
  // The value is Significant · 10^Scale.
  long Scale = 0;
  // Decimal exponent of the leading significant digit: the value lies in [10^Lead, 10^(Lead+1)).
  long Lead = 0;
};

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Where the run of digits that starts at pos ends.
std::size_t DigitsEnd(std::string_view text, std::size_t pos) {
  while (pos < text.size() && IsDigit(text[pos]))
    ++pos;
  return pos;
}

TTextForm ReadForm(std::string_view text, std::string_view separator) {
  TTextForm form;
  std::size_t pos = text.find_first_not_of(' ');
  if (pos == std::string_view::npos)
    return form;
  if (text[pos] == '+' || text[pos] == '-') {
    form.Negative = text[pos] == '-';
    ++pos;
  }
  // Each run of digits is found first and copied at once: the fuzzer's longest inputs are runs of
  // thousands of digits, and a character-by-character copy would cost more than the parse.
  const std::size_t integerEnd = DigitsEnd(text, pos);
  std::string mantissa(text.substr(pos, integerEnd - pos));
  pos = integerEnd;
  long fractionDigits = 0;
  const bool separated = text.substr(pos).starts_with(separator);
  if (separated) {
    pos += separator.size();
    const std::size_t fractionEnd = DigitsEnd(text, pos);
    mantissa.append(text.substr(pos, fractionEnd - pos));
    fractionDigits = static_cast<long>(fractionEnd - pos);
    pos = fractionEnd;
  }
  if (mantissa.empty() && !separated)
    return form;

  long exponent = 0;
  if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
    ++pos;
    bool exponentNegative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
      exponentNegative = text[pos] == '-';
      ++pos;
    }
    for (; pos < text.size() && IsDigit(text[pos]) && exponent < 500; ++pos)
      exponent = 10 * exponent + (text[pos] - '0');
    if (exponentNegative)
      exponent = -exponent;
  }
  pos = std::min(text.find_first_not_of(' ', pos), text.size());
  if (pos != text.size())
    return form;

  form.WellFormed = true;
  const std::size_t first = mantissa.find_first_not_of('0');
  if (first != std::string::npos) {
    form.Significant = mantissa.substr(first);
    form.Scale = exponent - fractionDigits;
    form.Lead = static_cast<long>(form.Significant.size()) - 1 + form.Scale;
  }
  return form;
}

// Short mantissas with small powers of ten: the product or quotient of two exact doubles is the
// correctly rounded value, an oracle that needs no decimal conversion.
std::optional<double> ExactlyRoundedShortValue(const TTextForm& form) {
  constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                     1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                     1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  if (form.Significant.empty() || form.Significant.size() > 15 || form.Scale < -22 ||
      form.Scale > 22)
    return std::nullopt;
  const double n = static_cast<double>(std::stoull(form.Significant));
  return form.Scale >= 0 ? n * kPowersOfTen[form.Scale] : n / kPowersOfTen[-form.Scale];
}

// A report number: optional minus, digits with at most one separator, optional "E" exponent.
void CheckReportNumber(const std::string& text, std::string_view separator) {
  FUZZ_CHECK(!text.empty());
  FUZZ_CHECK(cranebase::fuzz::IsValidUtf8(text));
  std::size_t pos = text[0] == '-' ? 1 : 0;
  int significantDigits = 0;
  bool leadingZeros = true;
  bool separated = false;
  while (pos < text.size() && text[pos] != 'E') {
    if (IsDigit(text[pos])) {
      leadingZeros = leadingZeros && text[pos] == '0';
      significantDigits += leadingZeros ? 0 : 1;
      ++pos;
    } else {
      FUZZ_CHECK(!separated && text.substr(pos).starts_with(separator));
      separated = true;
      pos += separator.size();
    }
  }
  FUZZ_CHECK(significantDigits <= 15);
  if (pos < text.size()) {
    ++pos;
    if (pos < text.size() && text[pos] == '-')
      ++pos;
    FUZZ_CHECK(pos < text.size());
    for (; pos < text.size(); ++pos)
      FUZZ_CHECK(IsDigit(text[pos]));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0)
    return 0;
  const std::string_view separator = cranebase::fuzz::PickSeparator(data[0]);
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);

  const std::optional<Ext> value = cranebase::ParseNumber(text, separator);
  const TTextForm form = ReadForm(text, separator);
  if (!form.WellFormed) {
    FUZZ_CHECK(!value);
    return 0;
  }
  if (form.Significant.empty()) {
    FUZZ_CHECK(value && *value == 0);
  } else {
    // The extended range ends near 1.19e4932: texts clearly beyond it, by their value or by
    // their mantissa read as one integer, are rejected; texts clearly within it are accepted.
    const auto digits = static_cast<long>(form.Significant.size());
    if (form.Lead >= 4933 || digits >= 4934) {
      FUZZ_CHECK(!value);
    } else if (form.Lead <= 4931 && digits <= 4932) {
      FUZZ_CHECK(value);
    }
  }
  if (!value)
    return 0;

  FUZZ_CHECK(std::isfinite(*value));
  FUZZ_CHECK(std::signbit(*value) == form.Negative);
  const Ext magnitude = std::fabs(*value);
  // Within the double range the value is a double: it is stored as one anyway.
  if (magnitude <= DBL_MAX)
    FUZZ_CHECK(magnitude == static_cast<Ext>(static_cast<double>(magnitude)));
  // From the normal doubles up the value lies in the decade that its digits give.
  if (!form.Significant.empty() && form.Lead >= -300) {
    FUZZ_CHECK(magnitude >= std::pow(10.0L, form.Lead) * (1 - 1e-15L));
    FUZZ_CHECK(magnitude <= std::pow(10.0L, form.Lead + 1) * (1 + 1e-15L));
  }
  if (const std::optional<double> exact = ExactlyRoundedShortValue(form))
    FUZZ_CHECK(magnitude == *exact);

  // The report writes 15 significant digits; they read back to within half a unit of the 15th.
  const std::string written = cranebase::NumberToText(*value, separator);
  CheckReportNumber(written, separator);
  const std::optional<Ext> readBack = cranebase::ParseNumber(written, separator);
  FUZZ_CHECK(readBack);
  FUZZ_CHECK(std::fabs(*readBack - *value) <= magnitude * 1e-14L + DBL_TRUE_MIN);
  if (magnitude >= 1e-3L && magnitude <= 1e14L)
    FUZZ_CHECK(written.find('E') == std::string::npos);
  if (magnitude >= 1e16L || (magnitude != 0 && magnitude < 1e-5L))
    FUZZ_CHECK(written.find('E') != std::string::npos);
  return 0;
}
