// Reads extended encodings, one per line as "SSSS MMMMMMMMMMMMMMMM" (sign and biased exponent,
// significand, in hexadecimal), and writes the encoding of their arcsine the same way; at the end
// it tells on standard error how many needed the slower, wider evaluation.
// For tools/check_arcsin.py, which holds the answers against mpmath.
#include <cstdio>

#include "core/arcsin.h"

int main() {
  unsigned signExponent;
  unsigned long long significand;
  long count = 0;
  while (std::scanf("%x %llx", &signExponent, &significand) == 2) {
    const cranebase::TExtendedBits result = cranebase::ArcSinBits(
        {static_cast<std::uint16_t>(signExponent), static_cast<std::uint64_t>(significand)});
    std::printf("%04x %016llx\n", result.SignExponent,
                static_cast<unsigned long long>(result.Significand));
    ++count;
  }
  std::fprintf(stderr, "cranebase-arcsin: %ld arguments, %ld through the wider evaluation\n", count,
               cranebase::ArcSinSlowPathCount());
  return 0;
}
