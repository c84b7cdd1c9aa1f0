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

// The character that starts at text[i] (i < text.size()).
TUtf8Char DecodeUtf8(std::string_view text, std::size_t i);

}  // namespace cranebase
