// UTF-8 as the texts of this program are held: what typed fields, reports and answers are made of.
#pragma once

#include <cstddef>
#include <string_view>

namespace cranebase {

// One character of a UTF-8 text.
struct TUtf8Char {
  char32_t Code = 0;
  // Bytes it takes; 0 where the bytes are not a well-formed sequence (RFC 3629: no overlong
  // forms, no surrogates, nothing above U+10FFFF, not cut short by the end of the text).
  std::size_t Length = 0;
};

// The character that starts at text[i] (i < text.size()). Inline: every byte of every answer the
// batch tool writes passes through it.
inline TUtf8Char DecodeUtf8(std::string_view text, std::size_t i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  if (lead < 0x80)
    return {lead, 1};
  std::size_t length;
  char32_t minimum;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    minimum = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    minimum = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    minimum = 0x10000;
  } else {
    return {};
  }
  if (length > text.size() - i)
    return {};
  char32_t code = lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[i + k]);
    if ((next & 0xC0) != 0x80)
      return {};
    code = (code << 6) | (next & 0x3F);
  }
  if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
    return {};
  return {code, length};
}

}  // namespace cranebase
