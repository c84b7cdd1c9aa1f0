#include "answer/answer.h"

#include "answer/answer_json.h"
#include "answer/text_output.h"
#include "compute/own_input.h"

namespace cranebase::answer {

namespace {

bool IsText(const TAnswerOptions& options) {
  return options.Format == TAnswerFormat::afText;
}

project::TDocumentKind LineKind(const TAnswerOptions& options) {
  return options.AllCases ? project::TDocumentKind::dkAllCases
                          : project::TDocumentKind::dkCalculation;
}

}  // namespace

std::optional<TCalculated> Calculate(project::TProject&& request, const TAnswerOptions& options,
                                     std::string& reason) {
  const project::TProject& read = request;
  const std::string_view separator = options.DecimalSeparator;
  const std::vector<TCaseRequest> cases =
      options.AllCases ? project::CaseRequests(read)
                       : std::vector<TCaseRequest>{{read.LoadCase, read.Fields}};
  std::optional<TCodeInput> code;
  std::any own;
  if (HasOwnInput(read.Shape)) {
    // A type of its own reads "code" itself; its input read whole before any case runs.
    std::variant<std::any, TOwnInputError> input =
        ReadOwnInput(read.Shape, read.Own ? &*read.Own : nullptr, read.Code, cases, separator);
    if (const auto* error = std::get_if<TOwnInputError>(&input)) {
      reason = error->English;
      return std::nullopt;
    }
    own = std::get<std::any>(std::move(input));
  } else if (read.Code) {
    std::variant<TCodeInput, TCodeInputError> input =
        ReadCodeInput(*read.Code, read.Shape, read.Fields, separator);
    if (const auto* error = std::get_if<TCodeInputError>(&input)) {
      reason = error->English;
      return std::nullopt;
    }
    code = std::get<TCodeInput>(std::move(input));
  }
  using TResults = decltype(TCalculated::Results);
  // Built where it is returned: a batch moves neither the request nor its results again.
  return std::optional<TCalculated>(
      std::in_place, std::move(request),
      options.AllCases
          ? TResults(RunCases(read.Shape, cases, separator, code, own))
          : TResults(RunCaseRow(read.Fields, read.Shape, read.LoadCase, separator, code, own)));
}

void AppendAnswer(std::string& out, const TCalculated& calculated, const TAnswerOptions& options) {
  if (const auto* all = std::get_if<TAllCasesResult>(&calculated.Results)) {
    const bool ownLoads = calculated.Request.Cases.has_value();
    if (IsText(options))
      out += AllCasesTable(*all, ownLoads) + "\n";
    else
      AppendAllCasesAnswer(out, *all, ownLoads);
    return;
  }
  const auto& row = std::get<TCaseRow>(calculated.Results);
  if (IsText(options))
    out += CaseText(row) + "\n";
  else
    AppendCaseAnswer(out, row);
}

void AppendError(std::string& out, std::string_view message, const TAnswerOptions& options) {
  if (IsText(options))
    out += ValidUtf8("error: " + std::string(message)) + "\n\n";
  else
    AppendErrorAnswer(out, message);
}

std::optional<TCalculated> AnswerLine(std::string& out, std::string_view line, long lineNumber,
                                      const TAnswerOptions& options) {
  project::TDocumentRefusal refusal;
  std::optional<project::TProject> request =
      project::ParseProject(line, LineKind(options), refusal);
  std::string reason;
  // One object from the calculation to the caller, never moved on the way.
  std::optional<TCalculated> calculated =
      request ? Calculate(std::move(*request), options, reason) : std::nullopt;
  if (!request)
    AppendError(out, "line " + std::to_string(lineNumber) + ": " + project::EnglishReason(refusal),
                options);
  else if (!calculated)
    AppendError(out, "line " + std::to_string(lineNumber) + ": " + reason, options);
  else
    AppendAnswer(out, *calculated, options);
  return calculated;
}

std::optional<TCalculated> AnswerDocument(std::string& out, std::string_view text,
                                          std::string_view name, const TAnswerOptions& options) {
  TAnswerOptions allCases = options;
  allCases.AllCases = true;
  project::TDocumentRefusal refusal;
  std::optional<project::TProject> request =
      project::ParseProject(text, project::TDocumentKind::dkProject, refusal);
  std::string reason;
  std::optional<TCalculated> calculated =
      request ? Calculate(std::move(*request), allCases, reason) : std::nullopt;
  if (!request)
    AppendError(out, std::string(name) + ": " + project::EnglishReason(refusal), allCases);
  else if (!calculated)
    AppendError(out, std::string(name) + ": " + reason, allCases);
  else
    AppendAnswer(out, *calculated, allCases);
  return calculated;
}

}  // namespace cranebase::answer
