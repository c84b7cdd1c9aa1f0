// The project document: one foundation, the load cases to check with their own loads, and the
// project's particulars for the sheet's header. The batch tool reads each input line as one
// (without the particulars), and reads and the window's all-cases dialog opens and saves it as a
// file, so that a project typed in one runs unchanged through the other.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "compute/all_cases.h"

namespace cranebase::project {

using Json = nlohmann::ordered_json;

// What the sheet's header says of the project; an empty text was not given.
using TProjectInfo = TProjectParticulars;

// The texts that one load case gives itself.
struct TCaseFields {
  TLoadCase LoadCase = TLoadCase::lcBasicStability;
  TOwnFieldTexts Own;

  bool operator==(const TCaseFields&) const = default;
};

struct TProject {
  TFoundationShape Shape = TFoundationShape::shpSquare;
  // The one load case of a single calculation ("case").
  TLoadCase LoadCase = TLoadCase::lcBasicStability;
  // The foundation's texts, shared by every case that does not give its own ("fields").
  TFieldTexts Fields;
  // The load cases to check, in the table's order ("cases"); none: all five on the shared texts.
  std::optional<std::vector<TCaseFields>> Cases;
  TProjectInfo Info;

  bool operator==(const TProject&) const = default;
};

// What a document is read as.
enum class TDocumentKind {
  dkCalculation,  // one line of single calculations: "shape", "case", "fields"
  dkAllCases,     // one line of --all-cases: "shape", "fields", "cases"; "case" is ignored
  dkProject,      // a project file: as dkAllCases, and "project"
};

// A document that cannot be read as a calculation; the text says why, naming the key.
class EDocumentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads a parsed document of the kind; nothing where it cannot be read, and the reason, naming
// the key, in `reason`.
std::optional<TProject> ReadProject(const Json& document, TDocumentKind kind, std::string& reason);

// As above, the reason thrown as EDocumentError.
TProject ReadProject(const Json& document, TDocumentKind kind);

// What reading a document straight from its text came to.
struct TDirectRead {
  // The document, where the text is a plainly valid one; what ReadProject reads from it.
  std::optional<TProject> Project;
  // Where the text is not JSON: the JSON library's reason, as its parse error states it.
  std::string SyntaxError;
};

// Reads a plainly valid document straight from its text, faster than parsing it first. Where the
// text is not one (broken, a key given twice, anything to refuse) it reads nothing, and
// ParseProject or ReadProject then say why; a syntax error it has met already.
TDirectRead ReadProjectDirectly(std::string_view text, TDocumentKind kind);

// Parses and reads a whole document; nothing where it cannot be read, and the reason in
// `reason`: for a text that is not JSON "not valid JSON: " and the JSON library's own message,
// which names the line and column of a syntax error.
std::optional<TProject> ParseProject(std::string_view text, TDocumentKind kind,
                                     std::string& reason);

// As above, the reason thrown as EDocumentError, without the library's "[json.exception.…] "
// tag, which says nothing to a user.
TProject ParseProject(std::string_view text, TDocumentKind kind);

// The project as a document (dkProject), formatted for people to read.
std::string WriteProject(const TProject& project);

// The cases to run: the chosen cases with their merged texts, or all five on the shared texts.
std::vector<TCaseRequest> CaseRequests(const TProject& project);

// The load case's key, "basic" … "installation".
const char* LoadCaseKey(TLoadCase loadCase);

}  // namespace cranebase::project
