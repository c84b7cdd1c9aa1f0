// Fuzz target: a line of the batch tool, read straight from its text and through the JSON
// library's tree on the same bytes. Whatever the direct reader reads must be the tree's project,
// its syntax errors the library's to the letter, and where it gives up, parsing must end as the
// tree does, with its project or a reason (support/direct_read_agreement.h).
//
// Input: the first byte picks what the line is read as (fuzz_support.h: "0" a single
// calculation, "1" a line of --all-cases); the remaining bytes are the line.
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "project/document.h"
#include "support/direct_read_agreement.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using cranebase::project::TDocumentKind;
  if (size == 0)
    return 0;
  constexpr TDocumentKind kKinds[] = {TDocumentKind::dkCalculation, TDocumentKind::dkAllCases};
  const TDocumentKind kind = kKinds[cranebase::fuzz::Select(data[0], 2)];
  const std::string_view line(reinterpret_cast<const char*>(data) + 1, size - 1);

  const std::optional<std::string> disagreement =
      cranebase::testing_support::DisagreementWithTree(line, kind);
  if (disagreement)
    std::fprintf(stderr, "%s\n", disagreement->c_str());
  FUZZ_CHECK(!disagreement);
  return 0;
}
