// Answering a line or a project document with its options, for any front end: the batch tool on
// standard input, a test, or a page in a browser. The answer is JSON (one line) or readable text,
// as the batch tool writes it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "compute/all_cases.h"
#include "core/number_text.h"
#include "project/document.h"

namespace cranebase::answer {

enum class TAnswerFormat {
  afJson,  // one JSON object per answer, on one line
  afText,  // what the window would show, a blank line after each answer
};

struct TAnswerOptions {
  // Every load case of each foundation (or those of its "cases"), not the one of its "case".
  bool AllCases = false;
  TAnswerFormat Format = TAnswerFormat::afJson;
  // Field texts are read, and numbers written, with it.
  std::string DecimalSeparator = std::string(kFullStop);
};

// One document's calculation: a single case, or the chosen cases of one foundation. The answer
// and the files that document it are written from it.
struct TCalculated {
  // Built in place where it is returned (std::optional's in_place), which every compiler we
  // check with accepts of a constructor, not all of an aggregate's parenthesised members.
  TCalculated(project::TProject&& request, std::variant<TCaseRow, TAllCasesResult>&& results)
      : Request(std::move(request)), Results(std::move(results)) {}

  project::TProject Request;
  std::variant<TCaseRow, TAllCasesResult> Results;
};

// Calculates a request that has been read; none, and why in `reason` naming the key, where the
// current codes' values it gives ("code") cannot be used.
std::optional<TCalculated> Calculate(project::TProject&& request, const TAnswerOptions& options,
                                     std::string& reason);

// Appends the answer to a calculation, in the chosen format.
void AppendAnswer(std::string& out, const TCalculated& calculated, const TAnswerOptions& options);

// Appends an answer that says why nothing was calculated, in the chosen format.
void AppendError(std::string& out, std::string_view message, const TAnswerOptions& options);

// Reads one input line and appends its answer: the calculation, or an error that names the line
// number and the reason. Returns the calculation where the line held one.
std::optional<TCalculated> AnswerLine(std::string& out, std::string_view line, long lineNumber,
                                      const TAnswerOptions& options);

// Reads a whole project document and appends its answer, as one all-cases line; a document that
// cannot be read is answered with an error that starts with `name`. Returns the calculation where
// the document held one.
std::optional<TCalculated> AnswerDocument(std::string& out, std::string_view text,
                                          std::string_view name, const TAnswerOptions& options);

}  // namespace cranebase::answer
