#include "answer/answer_json.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "compute/check_list.h"
#include "core/utf8.h"
#include "project/document.h"

namespace cranebase::answer {

namespace {

using Json = nlohmann::ordered_json;

// Escapes as the library does without ensure_ascii; false (and nothing appended) where the text
// is not valid UTF-8.
bool AppendValidJsonString(std::string& out, std::string_view text) {
  const std::size_t start = out.size();
  out += '"';
  std::size_t plain = 0;  // the start of the bytes not yet copied
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) {
      const std::size_t length = DecodeUtf8(text, i).Length;
      if (length == 0) {
        out.resize(start);
        return false;
      }
      i += length;
      continue;
    }
    if (c >= 0x20 && c != '"' && c != '\\') {
      ++i;
      continue;
    }
    out.append(text, plain, i - plain);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\r':
        out += "\\r";
        break;
      default: {
        constexpr char kHex[] = "0123456789abcdef";
        out += "\\u00";
        out += kHex[c >> 4];
        out += kHex[c & 0xF];
      }
    }
    plain = ++i;
  }
  out.append(text, plain, text.size() - plain);
  out += '"';
  return true;
}

void AppendKey(std::string& out, std::string_view key) {
  AppendJsonString(out, key);
  out += ':';
}

// One set's values of a case as the answer's object: the combined loads first in the design's
// set, then the values of its checks, direction by direction as the report lines give them, each
// at full precision (null where the check could not compute it; a value that does not apply to
// the case is left out); with the set's verdicts where it gives them.
void AppendSetObject(std::string& out, const TCaseRow& row, TCheckSet set) {
  const TCheckSetInfo& info = CheckSetInfo(set);
  AppendKey(out, info.AnswerKey);
  out += '{';
  bool first = true;
  const auto key = [&out, &first](std::string_view name) {
    if (!first)
      out += ',';
    first = false;
    AppendKey(out, name);
  };
  if (set == TCheckSet::csDesign) {
    for (const TShownValue& load : row.Loads) {
      if (!load.Shows(siAnswer))
        continue;
      key(load.Key);
      AppendJsonNumber(out, *load.Value);
    }
  }
  for (const TValueColumn& column :
       SetColumns(row.Shape, set, siAnswer, TValueOrder::voByDirection)) {
    const TShownValue* shown = FindValue(row, column);
    if (shown == nullptr)
      continue;
    key(column.Key);
    if (column.Result->TextInAnswer)
      AppendJsonString(out, shown->Text);
    else if (shown->Value)
      AppendJsonNumber(out, *shown->Value);
    else
      out += "null";
  }
  if (info.AnswerVerdicts || HasUnstatedVerdicts(row, set)) {
    if (set == TCheckSet::csCode && !row.CodeFault.empty()) {
      key("fault");
      AppendJsonString(out, row.CodeFault);
    }
    // What the checker is told beside the verdicts (a base above the ground, a typed Fg off the
    // computed Gk): a list, empty where there is nothing to say.
    if (set == TCheckSet::csCode && row.CodeResult) {
      key("warnings");
      out += '[';
      for (std::size_t i = 0; i < row.CodeResult->Warnings.size(); ++i) {
        out += i == 0 ? "" : ",";
        AppendJsonString(out, row.CodeResult->Warnings[i]);
      }
      out += ']';
    }
    key("verdicts");
    out += '{';
    bool firstVerdict = true;
    for (const TCheckRow& check : row.Checks) {
      if (check.Entry->Set != set || (!check.Passed && !check.Entry->NullVerdictAnswered))
        continue;
      out += firstVerdict ? "" : ",";
      firstVerdict = false;
      AppendKey(out, check.Entry->Key);
      out += !check.Passed ? "null" : *check.Passed ? "true" : "false";
    }
    out += R"(},"passed":)";
    out += SetPassed(row, set) ? "true" : "false";
  }
  out += '}';
}

// Whether a set has something to say of a case: the design's of a reported case, or where a check
// that the report does not state gave its verdict; the current codes' wherever they ran.
bool SetAnswers(const TCaseRow& row, TCheckSet set) {
  if (set == TCheckSet::csDesign)
    return row.Reported() || HasUnstatedVerdicts(row, set);
  if (set == TCheckSet::csCode)
    return row.CodeResult.has_value() || !row.CodeFault.empty();
  return SetGaveResults(row, set);
}

// "outcome" and what belongs to it, without the braces: shared by a single answer and the
// entries of an all-cases answer.
void AppendCaseMembers(std::string& out, const TCaseRow& row) {
  const TCaseResult& result = row.Result;
  switch (result.Outcome) {
    case TCaseOutcome::ocMessage:
    case TCaseOutcome::ocFault:
      out += result.Outcome == TCaseOutcome::ocMessage ? R"("outcome":"message","message":)"
                                                       : R"("outcome":"fault","message":)";
      AppendJsonString(out, result.Message);
      break;
    case TCaseOutcome::ocReport:
      out += R"("outcome":"report","lines":[)";
      for (std::size_t i = 0; i < result.Lines.size(); ++i) {
        if (i > 0)
          out += ',';
        AppendJsonString(out, result.Lines[i]);
      }
      out += ']';
      break;
    case TCaseOutcome::ocChecked:
      // The type's own checks stand for the report: their set's object follows.
      out += R"("outcome":"checked")";
      break;
  }
  for (const TCheckSet set : CheckSetsOf(row.Shape, row.Code.has_value())) {
    if (!SetAnswers(row, set))
      continue;
    out += ',';
    AppendSetObject(out, row, set);
  }
}

void AppendOptionalCaseName(std::string& out, const std::optional<TLoadCase>& loadCase) {
  if (loadCase)
    AppendJsonString(out, project::LoadCaseKey(*loadCase));
  else
    out += "null";
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view text) {
  // Broken UTF-8 only reaches an answer where a reason quotes the bytes of a line the JSON
  // reader refused; the library's own replacement is the rule there.
  if (!AppendValidJsonString(out, text))
    out += Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
}

void AppendJsonNumber(std::string& out, double value) {
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  // The library's own shortest round-trip digits and layout, as its dump writes a double.
  char buffer[64];
  const char* end = nlohmann::detail::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, static_cast<std::size_t>(end - buffer));
}

void AppendCaseAnswer(std::string& out, const TCaseRow& row) {
  out += '{';
  AppendCaseMembers(out, row);
  out += "}\n";
}

void AppendAllCasesAnswer(std::string& out, const TAllCasesResult& all, bool withFields) {
  out += R"({"outcome":"cases","cases":[)";
  for (std::size_t i = 0; i < all.Cases.size(); ++i) {
    const TCaseRow& row = all.Cases[i];
    const TLoadCase loadCase = row.Result.LoadCase;
    out += i > 0 ? R"(,{"case":)" : R"({"case":)";
    AppendJsonString(out, project::LoadCaseKey(loadCase));
    out += R"(,"caption":)";
    AppendJsonString(out, LoadCaseInfo(loadCase).Caption);
    out += ',';
    AppendCaseMembers(out, row);
    if (withFields) {
      out += R"(,"fields":{)";
      bool first = true;
      for (const TFieldDescription& field : Fields()) {
        if (!first)
          out += ',';
        first = false;
        AppendKey(out, field.Key);
        AppendJsonString(out, row.Result.Texts[field.Field]);
      }
      out += '}';
    }
    out += '}';
  }
  const char* verdict = "incomplete";
  if (all.Verdict == TOverallVerdict::ovPassed)
    verdict = "passed";
  else if (all.Verdict == TOverallVerdict::ovFailed)
    verdict = "failed";
  out += R"(],"governing":{)";
  for (std::size_t i = 0; i < all.Governing.size(); ++i) {
    if (i > 0)
      out += ',';
    AppendKey(out, all.Governing[i].Entry->Key);
    AppendOptionalCaseName(out, all.Governing[i].LoadCase);
  }
  out += '}';
  // Checks taken per state of the crane (the pile cap's) name the governing case's state too.
  bool statesNamed = false;
  for (const TGoverningCase& governing : all.Governing) {
    if (!CheckSetInfo(governing.Entry->Set).NamesState)
      continue;
    out += statesNamed ? "," : R"(,"governing_states":{)";
    statesNamed = true;
    AppendKey(out, governing.Entry->Key);
    if (!governing.LoadCase)
      out += "null";
    else if (CraneStateOf(*governing.LoadCase) == TCraneState::csWorking)
      out += R"("working")";
    else
      out += R"("non_working")";
  }
  if (statesNamed)
    out += '}';
  out += R"(,"verdict":")";
  out += verdict;
  out += "\"}\n";
}

void AppendErrorAnswer(std::string& out, std::string_view message) {
  out += R"({"outcome":"error","message":)";
  AppendJsonString(out, message);
  out += "}\n";
}

}  // namespace cranebase::answer
