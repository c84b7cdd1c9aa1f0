#include "project/document.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <utility>

#include "core/shapes.h"
#include "core/utf8.h"

namespace cranebase::project {

namespace {

// A document may list its cases in any order; they are checked and answered in the table's.
void SortInTableOrder(std::vector<TCaseFields>& cases) {
  std::stable_sort(cases.begin(), cases.end(), [](const TCaseFields& a, const TCaseFields& b) {
    return a.LoadCase < b.LoadCase;
  });
}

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

// Why a document cannot be read, naming the key; nothing where a step finds nothing wrong. A
// batch of lines may hold thousands of refused ones, and a reason passed back costs a fraction of
// an exception unwinding through the readers.
using TRefusal = std::optional<std::string>;

// What a reason for a text that is not JSON starts with; the JSON library's own reason follows.
const std::string kNotJson = "not valid JSON: ";

TRefusal StringOf(const Json& value, const std::string& what, const std::string*& text) {
  if (!value.is_string())
    return what + " must be a string";
  text = &value.get_ref<const std::string&>();
  return std::nullopt;
}

TRefusal ReadShape(const Json& document, TFoundationShape& shape) {
  const auto found = document.find("shape");
  if (found == document.end())
    return "missing \"shape\"";
  const std::string* key = nullptr;
  if (TRefusal refusal = StringOf(*found, "\"shape\"", key))
    return refusal;
  if (const std::optional<TFoundationShape> known = ShapeByKey(*key)) {
    shape = *known;
    return std::nullopt;
  }
  std::vector<std::string> names;
  for (const TShapeInfo& each : Shapes())
    names.emplace_back(each.Key);
  return "unknown shape " + Shown(*found) + " (one of " + KnownNames(names) + ")";
}

std::vector<std::string> LoadCaseKeys() {
  std::vector<std::string> names;
  for (int i = 0; i < kLoadCaseCount; ++i)
    names.emplace_back(LoadCaseKey(static_cast<TLoadCase>(i)));
  return names;
}

TRefusal ReadLoadCase(const Json& document, TLoadCase& loadCase) {
  const auto found = document.find("case");
  if (found == document.end())
    return "missing \"case\"";
  const std::string* key = nullptr;
  if (TRefusal refusal = StringOf(*found, "\"case\"", key))
    return refusal;
  if (const std::optional<TLoadCase> known = LoadCaseByKey(*key)) {
    loadCase = *known;
    return std::nullopt;
  }
  return "unknown case " + Shown(*found) + " (one of " + KnownNames(LoadCaseKeys()) + ")";
}

// Puts the texts of a "fields" object into `texts`; `where` names the case for a case's own
// texts.
template <class Texts>
TRefusal ReadFieldTexts(const Json& fields, const std::string& where, Texts& texts) {
  const auto of = [&where] { return where.empty() ? std::string() : " of " + where; };
  if (!fields.is_object())
    return (where.empty() ? "\"fields\"" : where) + " must be an object";
  for (const auto& [key, value] : fields.get_ref<const Json::object_t&>()) {
    const std::optional<TFieldIndex> field = FieldByKey(key);
    if (!field)
      return "unknown field \"" + key + "\"" + of() + " (expected " +
             (where.empty() ? FieldKeyList() : CaseLoadKeyList()) + ")";
    // A case is a state of the crane: only its loads change. The foundation and [PB] are one for
    // all cases, and a case that gave its own would be checked on another foundation than the
    // sheet shows.
    if (!where.empty() && !IsCaseLoadField(*field))
      return "field \"" + key + "\"" + of() + " is not a load: a case gives only " +
             CaseLoadKeyList() + "; \"" + key + "\" belongs in \"fields\"";
    if (!value.is_string())
      return "field \"" + key + "\"" + of() + " must be a string: the text as typed";
    texts[*field] = value.template get_ref<const std::string&>();
  }
  return std::nullopt;
}

TRefusal ReadCases(const Json& cases, std::vector<TCaseFields>& read) {
  if (!cases.is_object())
    return "\"cases\" must be an object of load cases";
  for (const auto& [key, value] : cases.items()) {
    const std::optional<TLoadCase> loadCase = LoadCaseByKey(key);
    if (!loadCase) {
      return "unknown case \"" + key + "\" in \"cases\" (one of " + KnownNames(LoadCaseKeys()) +
             ")";
    }
    TCaseFields own{*loadCase, {}};
    if (TRefusal refusal = ReadFieldTexts(value, "case \"" + key + "\"", own.Own))
      return refusal;
    read.push_back(std::move(own));
  }
  SortInTableOrder(read);
  return std::nullopt;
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

// The particular a key of "project" names; nothing for another key.
const TInfoKey* InfoKeyNamed(std::string_view name) {
  const auto known = std::find_if(kInfoKeys.begin(), kInfoKeys.end(),
                                  [name](const TInfoKey& infoKey) { return name == infoKey.Key; });
  return known == kInfoKeys.end() ? nullptr : &*known;
}

TRefusal ReadInfo(const Json& info, TProjectInfo& read) {
  if (!info.is_object())
    return "\"project\" must be an object";
  for (const auto& [key, value] : info.items()) {
    const TInfoKey* known = InfoKeyNamed(key);
    if (!known) {
      std::string expected;
      for (const TInfoKey& infoKey : kInfoKeys)
        expected += (expected.empty() ? "" : ", ") + Quoted(infoKey.Key);
      return "unknown key \"" + key + "\" in \"project\" (expected " + expected + ")";
    }
    const std::string* text = nullptr;
    if (TRefusal refusal = StringOf(value, "\"project\": \"" + key + "\"", text))
      return refusal;
    read.*(known->Text) = *text;
  }
  return std::nullopt;
}

// The keys a document may hold, in the order a reason lists them; a kind allows the first few.
constexpr std::array<const char*, 5> kDocumentKeys = {"shape", "case", "fields", "cases",
                                                      "project"};

std::size_t AllowedKeyCount(TDocumentKind kind) {
  switch (kind) {
    case TDocumentKind::dkCalculation:
      return 3;
    case TDocumentKind::dkAllCases:
      return 4;
    case TDocumentKind::dkProject:
      break;
  }
  return 5;
}

// Reads a document from the JSON reader's events, without building its tree: a batch of small
// lines spends most of its reading time building and freeing trees. It gives up at the first
// thing that is not plainly valid (a key given twice, a value of a kind it does not take, an
// unknown name, broken JSON), and the tree is then read for the reason; so whatever it reads is
// what ReadProject reads.
class TDirectReader {
 public:
  using TNumberInteger = Json::number_integer_t;
  using TNumberUnsigned = Json::number_unsigned_t;
  using TNumberFloat = Json::number_float_t;

  // Reads into `project`, which it leaves half-filled where it gives up.
  TDirectReader(TDocumentKind kind, TProject& project) : kind_(kind), project_(project) {}

  // Completes the document once the whole text has been read without giving up; false where
  // something it must hold is missing.
  bool Finish() {
    if (place_ != TPlace::plAfter || !shape_ || (kind_ == TDocumentKind::dkCalculation && !case_))
      return false;
    project_.Shape = *shape_;
    if (kind_ == TDocumentKind::dkCalculation)
      project_.LoadCase = *case_;
    if (project_.Cases)
      SortInTableOrder(*project_.Cases);
    return true;
  }

  // The JSON library calls a reader by these names.
  // NOLINTBEGIN(readability-identifier-naming)
  bool start_object(std::size_t /*elements*/) {
    const TSlot slot = TakeSlot();
    if (place_ == TPlace::plBefore && slot == TSlot::slNone)
      place_ = TPlace::plTop;
    else if (place_ == TPlace::plTop && slot == TSlot::slFields)
      place_ = TPlace::plFields;
    else if (place_ == TPlace::plTop && slot == TSlot::slCases)
      place_ = TPlace::plCases, project_.Cases.emplace();
    else if (place_ == TPlace::plTop && slot == TSlot::slInfo)
      place_ = TPlace::plInfo;
    else if (place_ == TPlace::plCases && slot == TSlot::slCase)
      place_ = TPlace::plCaseFields;
    else
      return false;
    seen_ = 0;
    return true;
  }

  bool end_object() {
    switch (place_) {
      case TPlace::plTop:
        place_ = TPlace::plAfter;
        return true;
      case TPlace::plFields:
      case TPlace::plCases:
      case TPlace::plInfo:
        place_ = TPlace::plTop;
        seen_ = seenTop_;
        return true;
      case TPlace::plCaseFields:
        place_ = TPlace::plCases;
        seen_ = seenCases_;
        return true;
      case TPlace::plBefore:
      case TPlace::plAfter:
        break;
    }
    return false;
  }

  // A key and a text come as the library's own string, or as a view into the text from the
  // scanner, which then copies nothing for a key and only the text it keeps.
  bool key(std::string_view name) {
    std::size_t index = 0;
    switch (place_) {
      case TPlace::plTop: {
        constexpr std::array<TSlot, 5> kSlots = {TSlot::slShape, TSlot::slCaseName, TSlot::slFields,
                                                 TSlot::slCases, TSlot::slInfo};
        const std::size_t allowed = AllowedKeyCount(kind_);
        index = static_cast<std::size_t>(
            std::find(kDocumentKeys.begin(), kDocumentKeys.begin() + allowed, name) -
            kDocumentKeys.begin());
        if (index == allowed)
          return false;
        slot_ = kSlots[index];
        break;
      }
      case TPlace::plFields:
      case TPlace::plCaseFields: {
        const std::optional<TFieldIndex> field = FieldByKey(name);
        if (!field || (place_ == TPlace::plCaseFields && !IsCaseLoadField(*field)))
          return false;
        field_ = *field;
        index = static_cast<std::size_t>(*field);
        slot_ = TSlot::slFieldText;
        break;
      }
      case TPlace::plCases: {
        const std::optional<TLoadCase> loadCase = LoadCaseByKey(name);
        if (!loadCase)
          return false;
        project_.Cases->push_back({*loadCase, {}});
        index = static_cast<std::size_t>(*loadCase);
        slot_ = TSlot::slCase;
        break;
      }
      case TPlace::plInfo: {
        info_ = InfoKeyNamed(name);
        if (!info_)
          return false;
        index = static_cast<std::size_t>(info_ - kInfoKeys.data());
        slot_ = TSlot::slInfoText;
        break;
      }
      case TPlace::plBefore:
      case TPlace::plAfter:
        return false;
    }
    // The tree keeps the last of a key given twice; leave that to it.
    const unsigned bit = 1u << index;
    if ((seen_ & bit) != 0)
      return false;
    seen_ |= bit;
    if (place_ == TPlace::plTop)
      seenTop_ = seen_;
    else if (place_ == TPlace::plCases)
      seenCases_ = seen_;
    return true;
  }

  template <class TText>
  bool string(TText&& text) {
    switch (TakeSlot()) {
      case TSlot::slShape:
        shape_ = ShapeByKey(text);
        return shape_.has_value();
      case TSlot::slCaseName:
        // Only a single calculation reads its case; the others take any text there.
        if (kind_ != TDocumentKind::dkCalculation)
          return true;
        case_ = LoadCaseByKey(text);
        return case_.has_value();
      case TSlot::slFieldText:
        if (place_ == TPlace::plFields)
          project_.Fields[field_] = std::forward<TText>(text);
        else
          project_.Cases->back().Own[field_] = std::forward<TText>(text);
        return true;
      case TSlot::slInfoText:
        project_.Info.*(info_->Text) = std::forward<TText>(text);
        return true;
      case TSlot::slNone:
      case TSlot::slFields:
      case TSlot::slCases:
      case TSlot::slCase:
      case TSlot::slInfo:
        break;
    }
    return false;
  }

  // Values of other kinds are never plainly valid here.
  bool null() { return false; }
  bool boolean(bool /*value*/) { return false; }
  bool number_integer(TNumberInteger /*value*/) { return false; }
  bool number_unsigned(TNumberUnsigned /*value*/) { return false; }
  bool number_float(TNumberFloat /*value*/, const std::string& /*text*/) { return false; }
  bool binary(Json::binary_t& /*value*/) { return false; }
  bool start_array(std::size_t /*elements*/) { return false; }
  bool end_array() { return false; }
  // The library says why, exactly as its parse would throw it.
  bool parse_error(std::size_t /*position*/, const std::string& /*token*/,
                   const nlohmann::detail::exception& error) {
    syntaxError_ = error.what();
    return false;
  }
  // NOLINTEND(readability-identifier-naming)

  // The library's reason where the text is not JSON; empty where it has not said so.
  std::string& SyntaxError() { return syntaxError_; }

 private:
  // Where in the document the reader is.
  enum class TPlace {
    plBefore,      // nothing read yet
    plTop,         // in the document's object
    plFields,      // in "fields"
    plCases,       // in "cases"
    plCaseFields,  // in one case of "cases"
    plInfo,        // in "project"
    plAfter,       // the document's object has ended
  };
  // What the value after the last key is.
  enum class TSlot {
    slNone,       // no key waits for its value
    slShape,      // "shape"
    slCaseName,   // "case"
    slFields,     // "fields"
    slCases,      // "cases"
    slCase,       // one case of "cases"
    slInfo,       // "project"
    slFieldText,  // a field's text
    slInfoText,   // one of the project's particulars
  };

  TSlot TakeSlot() { return std::exchange(slot_, TSlot::slNone); }

  TDocumentKind kind_;
  TPlace place_ = TPlace::plBefore;
  TSlot slot_ = TSlot::slNone;
  TFieldIndex field_{};
  const TInfoKey* info_ = nullptr;
  // The keys met so far in the current object, in the document's object and in "cases", one bit
  // each by index.
  unsigned seen_ = 0;
  unsigned seenTop_ = 0;
  unsigned seenCases_ = 0;
  std::optional<TFoundationShape> shape_;
  std::optional<TLoadCase> case_;
  TProject& project_;
  std::string syntaxError_;
};

// The form nearly every document takes, read without the JSON library's lexer, which spends
// more on a short line than the reader does: objects whose keys and values are strings without
// escapes, in valid UTF-8, with blanks between. Everything in that form means to the library what
// it means here; anything beyond it (an escape, a number, a literal, an array, a control
// character, a byte order mark, broken UTF-8, broken JSON) is left to the library.
class TCommonFormScanner {
 public:
  explicit TCommonFormScanner(std::string_view text) : text_(text) {}

  // True when the whole text is in the form and the reader took every part of it.
  bool Scan(TDirectReader& reader) {
    if (!Value(reader))
      return false;
    SkipBlanks();
    return position_ == text_.size();
  }

  // The reader refused a part of the text, all of it in the form up to there: the library would
  // meet the same and be refused at the same place.
  bool Refused() const { return refused_; }

 private:
  bool Value(TDirectReader& reader) {
    SkipBlanks();
    if (Peek() == '"')
      return ScanString() && Taken(reader.string(token_));
    if (Peek() != '{')
      return false;
    ++position_;
    if (!Taken(reader.start_object(0)))
      return false;
    SkipBlanks();
    if (Peek() != '}') {
      for (;;) {
        SkipBlanks();
        if (Peek() != '"' || !ScanString() || !Taken(reader.key(token_)))
          return false;
        SkipBlanks();
        if (Peek() != ':')
          return false;
        ++position_;
        if (!Value(reader))
          return false;
        SkipBlanks();
        if (Peek() != ',')
          break;
        ++position_;
      }
      if (Peek() != '}')
        return false;
    }
    ++position_;
    return Taken(reader.end_object());
  }

  bool Taken(bool accepted) {
    refused_ = refused_ || !accepted;
    return accepted;
  }

  // The string that starts at the quote under the position, as a view into token_.
  bool ScanString() {
    const std::size_t start = ++position_;
    while (position_ < text_.size()) {
      const auto c = static_cast<unsigned char>(text_[position_]);
      if (c == '"') {
        token_ = text_.substr(start, position_ - start);
        ++position_;
        return true;
      }
      if (c < 0x20 || c == '\\')
        return false;
      const std::size_t length = c < 0x80 ? 1 : DecodeUtf8(text_, position_).Length;
      if (length == 0)
        return false;
      position_ += length;
    }
    return false;
  }

  char Peek() const { return position_ < text_.size() ? text_[position_] : '\0'; }

  void SkipBlanks() {
    while (position_ < text_.size() && (text_[position_] == ' ' || text_[position_] == '\t' ||
                                        text_[position_] == '\n' || text_[position_] == '\r'))
      ++position_;
  }

  std::string_view text_;
  std::size_t position_ = 0;
  std::string_view token_;
  bool refused_ = false;
};

}  // namespace

const char* LoadCaseKey(TLoadCase loadCase) {
  return LoadCaseInfo(loadCase).Key;
}

std::optional<TProject> ReadProject(const Json& document, TDocumentKind kind, std::string& reason) {
  const auto refuse = [&reason](std::string why) {
    reason = std::move(why);
    return std::nullopt;
  };
  if (!document.is_object())
    return refuse("not a JSON object");
  const std::size_t allowed = AllowedKeyCount(kind);
  for (const auto& [key, value] : document.get_ref<const Json::object_t&>()) {
    if (std::find(kDocumentKeys.begin(), kDocumentKeys.begin() + allowed, key) ==
        kDocumentKeys.begin() + allowed) {
      std::string expected;
      for (std::size_t i = 0; i < allowed; ++i)
        expected += (expected.empty() ? "" : ", ") + Quoted(kDocumentKeys[i]);
      return refuse("unknown key \"" + key + "\" (expected " + expected + ")");
    }
  }

  TProject project;
  TRefusal refusal = ReadShape(document, project.Shape);
  // Every case is run, or those listed, so whatever "case" holds plays no part beyond a single
  // calculation.
  if (!refusal && kind == TDocumentKind::dkCalculation)
    refusal = ReadLoadCase(document, project.LoadCase);
  if (const auto fields = document.find("fields"); !refusal && fields != document.end())
    refusal = ReadFieldTexts(*fields, "", project.Fields);
  if (const auto cases = document.find("cases"); !refusal && cases != document.end())
    refusal = ReadCases(*cases, project.Cases.emplace());
  if (const auto info = document.find("project"); !refusal && info != document.end())
    refusal = ReadInfo(*info, project.Info);
  if (refusal)
    return refuse(std::move(*refusal));
  return project;
}

TProject ReadProject(const Json& document, TDocumentKind kind) {
  std::string reason;
  std::optional<TProject> project = ReadProject(document, kind, reason);
  if (!project)
    throw EDocumentError(reason);
  return std::move(*project);
}

TDirectRead ReadProjectDirectly(std::string_view text, TDocumentKind kind) {
  TDirectRead read;
  {
    TDirectReader reader(kind, read.Project.emplace());
    TCommonFormScanner scanner(text);
    const bool scanned = scanner.Scan(reader);
    if (scanned || scanner.Refused()) {
      // Refused in the common form, the library would be refused at the same place: only the
      // tree can say why.
      if (!scanned || !reader.Finish())
        read.Project.reset();
      return read;
    }
  }
  // Beyond the common form: the library reads it from the start.
  TDirectReader libraryReader(kind, read.Project.emplace());
  const bool parsed = Json::sax_parse(text, &libraryReader);
  if (!parsed)
    read.SyntaxError = std::move(libraryReader.SyntaxError());
  if (!parsed || !libraryReader.Finish())
    read.Project.reset();
  return read;
}

std::optional<TProject> ParseProject(std::string_view text, TDocumentKind kind,
                                     std::string& reason) {
  TDirectRead direct = ReadProjectDirectly(text, kind);
  if (direct.Project)
    return std::move(direct.Project);
  if (!direct.SyntaxError.empty()) {
    reason = kNotJson + direct.SyntaxError;
    return std::nullopt;
  }
  Json document;
  try {
    document = Json::parse(text);
  } catch (const Json::exception& error) {
    // Not only syntax: a number beyond the double range ("1e400") is the library's out_of_range.
    reason = kNotJson + error.what();
    return std::nullopt;
  }
  return ReadProject(document, kind, reason);
}

TProject ParseProject(std::string_view text, TDocumentKind kind) {
  std::string reason;
  std::optional<TProject> project = ParseProject(text, kind, reason);
  if (project)
    return std::move(*project);
  // The library's own text already says where: "parse error at line 3, column 5: …"; its
  // "[json.exception.parse_error.101] " prefix says nothing to a user.
  if (const std::size_t end = reason.find("] ");
      reason.starts_with(kNotJson + "[json.exception.") && end != reason.npos)
    reason.erase(kNotJson.size(), end + 2 - kNotJson.size());
  throw EDocumentError(reason);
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
