#include "cli/answer_json.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "core/utf8.h"
#include "project/document.h"

namespace cranebase::cli {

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

// "outcome" and what belongs to it, without the braces: shared by a single answer and the
// entries of an all-cases answer.
void AppendCaseMembers(std::string& out, const TCaseResult& result) {
  switch (result.Outcome) {
    case TCaseOutcome::ocMessage:
    case TCaseOutcome::ocFault:
      out += result.Outcome == TCaseOutcome::ocMessage ? R"("outcome":"message","message":)"
                                                       : R"("outcome":"fault","message":)";
      AppendJsonString(out, result.Message);
      return;
    case TCaseOutcome::ocReport:
      break;
  }
  out += R"("outcome":"report","lines":[)";
  for (std::size_t i = 0; i < result.Lines.size(); ++i) {
    if (i > 0)
      out += ',';
    AppendJsonString(out, result.Lines[i]);
  }
  const TCheckResult& check = *result.Values;
  const auto value = [&out](const char* key, double number) {
    out += ',';
    AppendKey(out, key);
    AppendJsonNumber(out, number);
  };
  out += R"(],"values":{"Fv":)";
  AppendJsonNumber(out, check.Loads.VerticalLoad);
  value("e", check.Loads.Eccentricity);
  if (check.HasDiagonal) {
    value("c0", check.C);
    value("q0", check.Q);
    value("c45", check.C45);
    value("q45", check.Q45);
  } else {
    value("c", check.C);
    value("q", check.Q);
  }
  out += '}';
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

void AppendCaseAnswer(std::string& out, const TCaseResult& result) {
  out += '{';
  AppendCaseMembers(out, result);
  out += "}\n";
}

void AppendAllCasesAnswer(std::string& out, const TAllCasesResult& all, bool withFields) {
  out += R"({"outcome":"cases","cases":[)";
  for (std::size_t i = 0; i < all.Cases.size(); ++i) {
    const TCaseResult& result = all.Cases[i];
    out += i > 0 ? R"(,{"case":)" : R"({"case":)";
    AppendJsonString(out, project::LoadCaseKey(result.LoadCase));
    out += R"(,"caption":)";
    AppendJsonString(out, LoadCaseInfo(result.LoadCase).Caption);
    out += ',';
    AppendCaseMembers(out, result);
    if (withFields) {
      out += R"(,"fields":{)";
      bool first = true;
      for (const TFieldDescription& field : Fields()) {
        if (!first)
          out += ',';
        first = false;
        AppendKey(out, field.Key);
        AppendJsonString(out, result.Texts[field.Field]);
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
  out += R"(],"governing":{"stability":)";
  AppendOptionalCaseName(out, all.GoverningStability);
  out += R"(,"pressure":)";
  AppendOptionalCaseName(out, all.GoverningPressure);
  out += R"(},"verdict":")";
  out += verdict;
  out += "\"}\n";
}

void AppendErrorAnswer(std::string& out, std::string_view message) {
  out += R"({"outcome":"error","message":)";
  AppendJsonString(out, message);
  out += "}\n";
}

}  // namespace cranebase::cli
