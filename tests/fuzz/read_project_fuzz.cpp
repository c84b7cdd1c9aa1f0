// Fuzz target: a project document, as the window opens it and the batch tool reads it with
// --project, read straight from its text and through the JSON library's tree on the same bytes,
// which must agree (support/direct_read_agreement.h). A project that reads is saved as the window
// saves it, and must read back as itself and save to the same text again.
//
// Input: the whole document.
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "project/document.h"
#include "support/direct_read_agreement.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace cranebase::project;
  const std::string_view document(reinterpret_cast<const char*>(data), size);

  const std::optional<std::string> disagreement =
      cranebase::testing_support::DisagreementWithTree(document, TDocumentKind::dkProject);
  if (disagreement)
    std::fprintf(stderr, "%s\n", disagreement->c_str());
  FUZZ_CHECK(!disagreement);

  TDocumentRefusal refusal;
  const std::optional<TProject> project = ParseProject(document, TDocumentKind::dkProject, refusal);
  if (!project)
    return 0;
  const std::string saved = WriteProject(*project);
  FUZZ_CHECK(cranebase::fuzz::IsValidUtf8(saved));
  const std::optional<TProject> reopened = ParseProject(saved, TDocumentKind::dkProject, refusal);
  FUZZ_CHECK(reopened && *reopened == *project);
  FUZZ_CHECK(WriteProject(*reopened) == saved);
  return 0;
}
