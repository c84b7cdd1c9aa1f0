#include "project/document.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace cranebase::project {

namespace {

constexpr std::array<TFoundationShape, 4> kShapes = {
    TFoundationShape::shpSquare, TFoundationShape::shpCircular, TFoundationShape::shpCross,
    TFoundationShape::shpBallast};

std::string Quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

// A value as the reason quotes it; broken UTF-8 is replaced, so that the reason stays valid.
std::string Shown(const Json& value) {
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// "\"a\", \"b\"" of the names in alphabetical order.
std::string KnownNames(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  std::string known;
  for (const std::string& name : names)
    known += (known.empty() ? "" : ", ") + Quoted(name);
  return known;
}

const std::string& StringOf(const Json& value, const std::string& what) {
  if (!value.is_string())
    throw EDocumentError(what + " must be a string");
  return value.get_ref<const std::string&>();
}

TFoundationShape ReadShape(const Json& document) {
  const auto found = document.find("shape");
  if (found == document.end())
    throw EDocumentError("missing \"shape\"");
  const std::string& key = StringOf(*found, "\"shape\"");
  if (const std::optional<TFoundationShape> shape = ShapeByKey(key))
    return *shape;
  std::vector<std::string> names;
  for (const TFoundationShape shape : kShapes)
    names.emplace_back(ShapeKey(shape));
  throw EDocumentError("unknown shape " + Shown(*found) + " (one of " + KnownNames(names) + ")");
}

std::vector<std::string> LoadCaseKeys() {
  std::vector<std::string> names;
  for (int i = 0; i < kLoadCaseCount; ++i)
    names.emplace_back(LoadCaseKey(static_cast<TLoadCase>(i)));
  return names;
}

TLoadCase ReadLoadCase(const Json& document) {
  const auto found = document.find("case");
  if (found == document.end())
    throw EDocumentError("missing \"case\"");
  const std::string& key = StringOf(*found, "\"case\"");
  if (const std::optional<TLoadCase> loadCase = LoadCaseByKey(key))
    return *loadCase;
  throw EDocumentError("unknown case " + Shown(*found) + " (one of " + KnownNames(LoadCaseKeys()) +
                       ")");
}

// Puts the texts of a "fields" object into `texts`; `where` names the case for a case's own
// texts.
template <class Texts>
void ReadFieldTexts(const Json& fields, const std::string& where, Texts& texts) {
  const auto of = [&where] { return where.empty() ? std::string() : " of " + where; };
  if (!fields.is_object())
    throw EDocumentError((where.empty() ? "\"fields\"" : where) + " must be an object");
  for (const auto& [key, value] : fields.get_ref<const Json::object_t&>()) {
    const std::optional<TFieldIndex> field = FieldByKey(key);
    if (!field) {
      throw EDocumentError("unknown field \"" + key + "\"" + of() + " (expected " + FieldKeyList() +
                           ")");
    }
    if (!value.is_string()) {
      throw EDocumentError("field \"" + key + "\"" + of() + " must be a string: the text as typed");
    }
    texts[*field] = value.template get_ref<const std::string&>();
  }
}

std::vector<TCaseFields> ReadCases(const Json& cases) {
  if (!cases.is_object())
    throw EDocumentError("\"cases\" must be an object of load cases");
  std::vector<TCaseFields> read;
  for (const auto& [key, value] : cases.items()) {
    const std::optional<TLoadCase> loadCase = LoadCaseByKey(key);
    if (!loadCase) {
      throw EDocumentError("unknown case \"" + key + "\" in \"cases\" (one of " +
                           KnownNames(LoadCaseKeys()) + ")");
    }
    TCaseFields own{*loadCase, {}};
    ReadFieldTexts(value, "case \"" + key + "\"", own.Own);
    read.push_back(std::move(own));
  }
  std::stable_sort(read.begin(), read.end(), [](const TCaseFields& a, const TCaseFields& b) {
    return a.LoadCase < b.LoadCase;
  });
  return read;
}

struct TInfoKey {
  const char* Key;
  std::string TProjectInfo::*Text;
};

constexpr std::array<TInfoKey, 5> kInfoKeys = {{{"name", &TProjectInfo::Name},
                                                {"crane", &TProjectInfo::Crane},
                                                {"designer", &TProjectInfo::Designer},
                                                {"checker", &TProjectInfo::Checker},
                                                {"date", &TProjectInfo::Date}}};

TProjectInfo ReadInfo(const Json& info) {
  if (!info.is_object())
    throw EDocumentError("\"project\" must be an object");
  TProjectInfo read;
  for (const auto& [key, value] : info.items()) {
    const std::string& name = key;
    const auto known = std::find_if(kInfoKeys.begin(), kInfoKeys.end(),
                                    [&](const TInfoKey& infoKey) { return name == infoKey.Key; });
    if (known == kInfoKeys.end()) {
      throw EDocumentError("unknown key \"" + key +
                           "\" in \"project\" (expected \"name\", \"crane\", \"designer\", "
                           "\"checker\", \"date\")");
    }
    read.*(known->Text) = StringOf(value, "\"project\": \"" + key + "\"");
  }
  return read;
}

}  // namespace

const char* LoadCaseKey(TLoadCase loadCase) {
  return LoadCaseInfo(loadCase).Key;
}

TProject ReadProject(const Json& document, TDocumentKind kind) {
  if (!document.is_object())
    throw EDocumentError("not a JSON object");
  // The keys a kind may hold, in the order a reason lists them.
  constexpr std::array<const char*, 5> kKeys = {"shape", "case", "fields", "cases", "project"};
  const std::size_t allowed = kind == TDocumentKind::dkCalculation ? 3
                              : kind == TDocumentKind::dkAllCases  ? 4
                                                                   : 5;
  for (const auto& [key, value] : document.get_ref<const Json::object_t&>()) {
    if (std::find(kKeys.begin(), kKeys.begin() + allowed, key) == kKeys.begin() + allowed) {
      std::string expected;
      for (std::size_t i = 0; i < allowed; ++i)
        expected += (expected.empty() ? "" : ", ") + Quoted(kKeys[i]);
      throw EDocumentError("unknown key \"" + key + "\" (expected " + expected + ")");
    }
  }

  TProject project;
  project.Shape = ReadShape(document);
  // Every case is run, or those listed, so whatever "case" holds plays no part beyond a single
  // calculation.
  if (kind == TDocumentKind::dkCalculation)
    project.LoadCase = ReadLoadCase(document);
  if (const auto fields = document.find("fields"); fields != document.end())
    ReadFieldTexts(*fields, "", project.Fields);
  if (const auto cases = document.find("cases"); cases != document.end())
    project.Cases = ReadCases(*cases);
  if (const auto info = document.find("project"); info != document.end())
    project.Info = ReadInfo(*info);
  return project;
}

TProject ParseProject(std::string_view text, TDocumentKind kind) {
  Json document;
  try {
    document = Json::parse(text);
  } catch (const Json::parse_error& error) {
    // The library's own text already says where: "parse error at line 3, column 5: …"; its
    // "[json.exception.parse_error.101] " prefix says nothing to a user.
    std::string reason = error.what();
    if (const std::size_t start = reason.find("parse error"); start != std::string::npos)
      reason.erase(0, start);
    throw EDocumentError("not valid JSON: " + reason);
  }
  return ReadProject(document, kind);
}

std::string WriteProject(const TProject& project) {
  Json document;
  document["shape"] = ShapeKey(project.Shape);
  Json fields = Json::object();
  for (const TFieldDescription& field : Fields()) {
    if (!project.Fields[field.Field].empty())
      fields[field.Key] = project.Fields[field.Field];
  }
  document["fields"] = fields;
  if (project.Cases) {
    Json cases = Json::object();
    for (const TCaseFields& loadCase : *project.Cases) {
      Json own = Json::object();
      for (const TFieldDescription& field : Fields()) {
        if (loadCase.Own[field.Field])
          own[field.Key] = *loadCase.Own[field.Field];
      }
      cases[LoadCaseKey(loadCase.LoadCase)] = own;
    }
    document["cases"] = cases;
  }
  Json info = Json::object();
  for (const TInfoKey& key : kInfoKeys) {
    if (!(project.Info.*(key.Text)).empty())
      info[key.Key] = project.Info.*(key.Text);
  }
  if (!info.empty())
    document["project"] = info;
  return document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

std::vector<TCaseRequest> CaseRequests(const TProject& project) {
  std::vector<TCaseRequest> requests;
  if (!project.Cases) {
    for (int i = 0; i < kLoadCaseCount; ++i)
      requests.push_back({static_cast<TLoadCase>(i), project.Fields});
    return requests;
  }
  for (const TCaseFields& loadCase : *project.Cases)
    requests.push_back({loadCase.LoadCase, MergeFieldTexts(project.Fields, loadCase.Own)});
  return requests;
}

}  // namespace cranebase::project
