// What the fuzz targets share: the check that stops a run, UTF-8 validation and the choices made
// from an input byte (a decimal separator, a kind of document).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

// Stops the run with the broken condition named. abort() rather than an exception, so that the
// fuzzer records the input as a crash and the replay test fails on it, with or without sanitizers.
#define FUZZ_CHECK(condition)                                                            \
  do {                                                                                   \
    if (!(condition)) {                                                                  \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                      \
    }                                                                                    \
  } while (0)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace cranebase::fuzz {

// Separators that regional settings use and that the core accepts: the full stop, the comma and
// the Arabic decimal separator U+066B, a two-byte UTF-8 character.
inline constexpr std::string_view kSeparators[] = {".", ",", "\xD9\xAB"};
inline constexpr std::size_t kSeparatorCount = sizeof kSeparators / sizeof kSeparators[0];

// Selector bytes count from '0', so that hand-written inputs can start with "0", "1", "2"; every
// other byte selects something too.
inline std::size_t Select(std::uint8_t byte, std::size_t count) {
  return static_cast<std::uint8_t>(byte - '0') % count;
}

inline std::string_view PickSeparator(std::uint8_t byte) {
  return kSeparators[Select(byte, kSeparatorCount)];
}

// Strict UTF-8: no overlong forms, no surrogates, nothing beyond U+10FFFF.
inline bool IsValidUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length;
    unsigned char secondLow = 0x80;
    unsigned char secondHigh = 0xBF;
    if (lead < 0x80) {
      length = 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0)
        secondLow = 0xA0;  // overlong below U+0800
      if (lead == 0xED)
        secondHigh = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0)
        secondLow = 0x90;  // overlong below U+10000
      if (lead == 0xF4)
        secondHigh = 0x8F;  // beyond U+10FFFF
    } else {
      return false;
    }
    if (text.size() - i < length)
      return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      const unsigned char low = k == 1 ? secondLow : 0x80;
      const unsigned char high = k == 1 ? secondHigh : 0xBF;
      if (next < low || next > high)
        return false;
    }
    i += length;
  }
  return true;
}

}  // namespace cranebase::fuzz
