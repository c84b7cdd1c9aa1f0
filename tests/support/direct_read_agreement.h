// Whether the direct reader of a document agrees with the JSON library's tree on the same bytes:
// the one definition that the direct reader's unit test and its fuzz targets hold it to.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "project/document.h"

namespace cranebase::testing_support {

// What the tree path makes of a text: the project, the library's exception for a text that is not
// JSON (its what(), tag and all), or why the document is refused.
struct TTreeRead {
  std::optional<project::TProject> Project;
  std::string SyntaxError;
  std::optional<project::TDocumentRefusal> Refusal;
};

inline TTreeRead ReadThroughTree(std::string_view text, project::TDocumentKind kind) {
  using project::Json;
  TTreeRead read;
  Json document;
  try {
    document = Json::parse(text);
  } catch (const Json::exception& error) {
    read.SyntaxError = error.what();
    return read;
  }
  project::TDocumentRefusal refusal;
  read.Project = project::ReadProject(document, kind, refusal);
  if (!read.Project)
    read.Refusal = refusal;
  return read;
}

// Where the library's message places a syntax error: "at line L, column C", its first such
// place (the text it quotes after it may hold anything).
struct TLibraryPlace {
  std::size_t Line = 0;
  std::size_t Column = 0;
};

inline std::optional<TLibraryPlace> LibraryPlace(std::string_view what) {
  const auto number = [&what](std::size_t& at, std::size_t& value) {
    const std::size_t start = at;
    for (value = 0; at < what.size() && what[at] >= '0' && what[at] <= '9'; ++at)
      value = 10 * value + static_cast<std::size_t>(what[at] - '0');
    return at > start;
  };
  constexpr std::string_view kLine = "at line ";
  constexpr std::string_view kColumn = ", column ";
  std::size_t at = what.find(kLine);
  TLibraryPlace place;
  if (at == what.npos || !number(at += kLine.size(), place.Line) ||
      what.substr(at, kColumn.size()) != kColumn || !number(at += kColumn.size(), place.Column))
    return std::nullopt;
  return place;
}

// Where a refusal of a text that is not JSON differs from the library's exception (its what()),
// how; nothing where it says what the exception says, without its "[json.exception.…] " tag,
// at the same line and column, and calls a number beyond the double range one.
inline std::optional<std::string> DisagreementWithLibrary(const project::TDocumentRefusal& refusal,
                                                          std::string_view libraryWhat) {
  const std::string what(libraryWhat);
  if (refusal.Kind != project::TRefusalKind::rkNotJson)
    return "not a syntax error: " + project::EnglishReason(refusal) + "; the library: " + what;
  if (!what.starts_with("[json.exception.") || !what.ends_with("] " + refusal.LibraryReason))
    return "syntax error \"" + refusal.LibraryReason + "\", the library's \"" + what + "\"";
  const bool tooLarge = what.starts_with("[json.exception.out_of_range.406]");
  if (tooLarge != (refusal.Fault == project::TSyntaxFault::sfNumberTooLarge))
    return "a number too large or not, against the library's \"" + what + "\"";
  const std::optional<TLibraryPlace> place = LibraryPlace(what);
  if (place && place->Line != refusal.Line)
    return "line " + std::to_string(refusal.Line) + ", the library's \"" + what + "\"";
  // After a number that ends a line the library has put the newline back and says column 0.
  if (place && (place->Column != 0 || refusal.Column == 0) && place->Column != refusal.Column)
    return "column " + std::to_string(refusal.Column) + ", the library's \"" + what + "\"";
  return std::nullopt;
}

// Where the readers disagree on a text, how; nothing where they agree. They agree when:
// - a project read directly is the tree's project;
// - a syntax error met directly is the library's, to the letter, at its line and column;
// - the direct read does not give both;
// - ParseProject, which every front end calls and which takes the tree's path wherever the direct
//   read gives up, ends as the tree does: its project, the library's syntax error, or the tree's
//   refusal, as the same record.
inline std::optional<std::string> DisagreementWithTree(std::string_view text,
                                                       project::TDocumentKind kind) {
  using namespace project;
  const TDirectRead direct = ReadProjectDirectly(text, kind);
  const TTreeRead tree = ReadThroughTree(text, kind);
  const std::string treeSays =
      tree.SyntaxError + (tree.Refusal ? EnglishReason(*tree.Refusal) : std::string());
  if (direct.Project && direct.SyntaxError)
    return "read directly, and a syntax error too: " + EnglishReason(*direct.SyntaxError);
  if (direct.Project && !tree.Project)
    return "read directly, but the tree says: " + treeSays;
  if (direct.Project && !(*direct.Project == *tree.Project))
    return std::string("read differently");
  if (direct.SyntaxError) {
    if (std::optional<std::string> disagreement =
            DisagreementWithLibrary(*direct.SyntaxError, tree.SyntaxError))
      return "read directly: " + *disagreement;
  }

  TDocumentRefusal refusal;
  const std::optional<TProject> parsed = ParseProject(text, kind, refusal);
  if (parsed && !tree.Project)
    return "parsed, but the tree says: " + treeSays;
  if (parsed && !(*parsed == *tree.Project))
    return std::string("parsed differently");
  if (parsed)
    return std::nullopt;
  if (tree.Project)
    return "the tree reads it, but parsing says: " + EnglishReason(refusal);
  if (refusal.Document != kind)
    return std::string("refused as another kind of document");
  if (tree.Refusal && !(refusal == *tree.Refusal))
    return "parsing says \"" + EnglishReason(refusal) + "\", the tree \"" + treeSays + "\"";
  if (!tree.Refusal) {
    if (std::optional<std::string> disagreement =
            DisagreementWithLibrary(refusal, tree.SyntaxError))
      return "parsed: " + *disagreement;
  }
  return std::nullopt;
}

}  // namespace cranebase::testing_support
