/*
 * Turns the texts entered for the current codes' checks into one checked set of numbers, grades
 * and options, or into the first error met, worded in English and Chinese. A single table drives
 * the work: it gives the key names, labels, kinds, defaults and error wording, and it is indexed
 * by key, so its rows must follow the enum. ReadCodeInput parses the texts in table order, settles
 * the factors that depend on the soil, tests ranges against the foundation's sizes, and only then
 * fills the rest of the result. The later steps read parsed values without testing for them, so
 * they rely on the earlier ones having returned on a missing or unreadable value.
 */
#include "compute/code_input.h"

#include "checks/foundation_type.h"

#include "core/arithmetic.h"
#include "core/number_text.h"

namespace cranebase {

namespace {

using enum TCodeValueKind;

// clang-format off
constexpr std::array<TCodeKeyInfo, kCodeKeyCount> kCodeKeys = {{
    {ckFak, "fak", "fak", "地基承载力特征值", "kPa", cvNumber, true, nullptr,
     "characteristic bearing capacity of the soil"},
    {ckSoil, "soil", "", "土的类别", "", cvSoil, true, nullptr,
     "soil class of table 5.2.4 (below)"},
    {ckEtaB, "eta_b", "ηb", "宽度修正系数", "", cvNumber, false, nullptr,
     "width factor, with \"soil\": \"custom\" only"},
    {ckEtaD, "eta_d", "ηd", "埋深修正系数", "", cvNumber, false, nullptr,
     "depth factor, with \"soil\": \"custom\" only"},
    {ckGamma, "gamma", "γ", "基底以下土的重度", "kN/m³", cvNumber, false, "18",
     "soil under the base, buoyant below water"},
    {ckGammaM, "gamma_m", "γm", "基底以上土的加权平均重度", "kN/m³", cvNumber, false, "18",
     "mean above the base, buoyant below water"},
    {ckDepth, "depth", "d", "基础埋置深度", "m", cvNumber, true, nullptr,
     "embedment, from the lower ground or the pit"},
    {ckConcrete, "concrete", "", "混凝土强度等级", "", cvConcrete, false, "C35",
     "concrete grade, C20 ... C50"},
    {ckSteel, "steel", "", "钢筋牌号", "", cvSteel, false, "HRB400",
     "HPB300, HRB335, HRB400 or HRB500"},
    {ckMast, "mast", "at", "塔身截面边长", "m", cvNumber, false, nullptr,
     "mast section's side: punching, bars (square)"},
    {ckBarDistance, "as", "as", "钢筋合力点至底面距离", "m", cvNumber, false, "0.05",
     "bottom face to the bottom bars' centre"},
    {ckDivisor, "k", "k", "偏心距限值系数", "", cvNumber, false, "4",
     "eccentricity limit e <= b/k"},
    {ckBasicFactor, "basic_factor", "", "基本组合分项系数", "", cvNumber, false, "1.35",
     "basic over standard combination (3.0.6)"},
    {ckGammaC, "gamma_c", "γc", "钢筋混凝土重度", "kN/m³", cvNumber, false, "25",
     "reinforced concrete of the base"},
    {ckWater, "water", "dw", "地下水位埋深", "m", cvNumber, false, nullptr,
     "water table below the ground: uplift"},
    {ckCombination, "combination", "", "荷载基本组合", "", cvCombination, false, nullptr,
     "\"gb55001\": 1.3 on Gk and F1, 1.5 on F2, M, FH"},
    {ckCover, "cover", "c", "钢筋保护层厚度", "mm", cvNumber, false, "40",
     "cover of the bars, at least 40 (8.2.1)"},
    {ckOverturning, "overturning_k", "[K]", "抗倾覆安全系数限值", "", cvNumber, false, "2",
     "least K = (edge distance)/ek"},
    {ckFriction, "mu", "μ", "基底摩擦系数", "", cvNumber, false, "0.3",
     "friction between base and ground: sliding"},
    {ckWeakDepth, "weak_depth", "z", "软弱下卧层顶面至基底距离", "m", cvNumber, false, nullptr,
     "weak underlying layer below the underside"},
    {ckWeakFak, "weak_fak", "fak,z", "软弱下卧层地基承载力特征值", "kPa", cvNumber, false,
     nullptr, "fak of the weak underlying layer"},
    {ckModulusRatio, "es_ratio", "Es1/Es2", "上下层土压缩模量比", "", cvNumber, false, nullptr,
     "Es1/Es2 above and of the weak layer"},
}};
// clang-format on

constexpr bool InEnumOrder() {
  // Runs at compile time. Row i must hold the key whose value is i, so swapping two rows or adding
  // a key in the middle of the enum alone stops the build instead of pairing a key with another
  // key's label and default.
  for (int i = 0; i < kCodeKeyCount; ++i) {
    if (static_cast<int>(kCodeKeys[i].Key) != i)
      return false;
  }
  return true;
}
static_assert(InEnumOrder(), "the code key table is indexed by TCodeKey");

// The one combination rule that "combination" names.
constexpr const char* kGb55001Key = "gb55001";

// mm, GB 50007-2011 8.2.1.
constexpr double kLeastCoverMillimetres = 40;

std::string Quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

// Builds the error for one key, with the caller's words following the key's name. For ckFak the
// English begins "code": "fak", the first Chinese text names the input key, and the last one shows
// the label 地基承载力特征值 fak instead. The callers' phrases must therefore read on from a name and
// carry no subject of their own.
TCodeInputError Error(TCodeKey key, const std::string& english, const std::string& chinese) {
  const TCodeKeyInfo& info = CodeKey(key);
  // After a symbol, a blank parts it from the Chinese that follows.
  const std::string label = CodeKeyLabel(info);
  return {key, "\"code\": " + Quoted(info.Name) + " " + english,
          std::string("现行规范验算参数 ") + info.Name + "（" + info.Chinese + "）" + chinese,
          "现行规范验算参数 " + label + (*info.Symbol != '\0' ? " " : "") + chinese};
}

// The ranges that make sense; their wording for both languages.
struct TRange {
  // The outcome of the test, worked out when the table of ranges is built; the two wordings
  // complete "must be ..." and its Chinese counterpart.
  bool Holds;
  std::string English;
  std::string Chinese;
};

}  // namespace

const std::array<TCodeKeyInfo, kCodeKeyCount>& CodeKeys() {
  return kCodeKeys;
}

// Indexes by the enum's value, which the static_assert makes right. A value outside the table
// throws std::out_of_range, because at() checks the index.
const TCodeKeyInfo& CodeKey(TCodeKey key) {
  return kCodeKeys.at(static_cast<std::size_t>(key));
}

std::string CodeKeyLabel(const TCodeKeyInfo& info) {
  std::string label = info.Chinese;
  // Keys without a symbol hold an empty string, not null, so reading the first character is enough
  // to tell them apart.
  if (*info.Symbol != '\0')
    label += std::string(" ") + info.Symbol;
  return label;
}

// Compares the whole name and its case: "fak" is found, "Fak" gives nullopt.
std::optional<TCodeKey> CodeKeyByName(std::string_view name) {
  for (const TCodeKeyInfo& info : kCodeKeys) {
    if (name == info.Name)
      return info.Key;
  }
  return std::nullopt;
}

// Lists the names in table order, parted by a comma and a blank: "fak, soil, eta_b, ...".
std::string CodeKeyList() {
  std::string list;
  for (const TCodeKeyInfo& info : kCodeKeys)
    list += (list.empty() ? "" : ", ") + std::string(info.Name);
  return list;
}

// Returns at the first error, so the order of the steps decides which message the user sees when
// several values are wrong. The separator applies to the user's own texts and to the sizes quoted
// in messages.
std::variant<TCodeInput, TCodeInputError> ReadCodeInput(const TCodeTexts& texts,
                                                        TFoundationShape shape,
                                                        const TFieldTexts& foundation,
                                                        std::string_view separator) {
  TCodeInput input;
  // A size that can't be parsed is no error here. It stays empty, and the bounds that need it drop
  // out of the tests below.
  const std::optional<double> b = ParseStoredNumber(foundation[fiSizeB], separator);
  const std::optional<double> h = ParseStoredNumber(foundation[fiSizeH], separator);
  const std::optional<double> a = ParseStoredNumber(foundation[fiSizeA], separator);

  // The soil first: whether ηb and ηd may be given depends on it.
  const TSoilClass* soil = nullptr;
  // One slot per key, filled for the keys of kind cvNumber alone. An empty slot means the key was
  // neither given nor has a default.
  std::array<std::optional<double>, kCodeKeyCount> numbers;
  for (const TCodeKeyInfo& info : kCodeKeys) {
    const std::optional<std::string>& given = texts[info.Key];
    // The pointer borrows from texts or from the table, both of which outlive the loop, so nothing
    // is copied.
    const char* text = given ? given->c_str() : info.Default;
    // Null means neither a text nor a default. A required key ends the reading here, which is why
    // soil and the numbers of fak and depth can be used below without a test.
    if (text == nullptr) {
      if (info.Required)
        return Error(info.Key, "is missing: " + std::string(info.Description), "未填写");
      continue;
    }
    switch (info.Kind) {
      case cvNumber: {
        // A default is the program's own text, written with the full stop.
        const std::optional<double> stored = ParseStoredNumber(text, given ? separator : kFullStop);
        if (!stored)
          return Error(info.Key, "is not a number: " + Quoted(text),
                       std::string("不是数值：“") + text + "”");
        numbers[info.Key] = stored;
        break;
      }
      case cvSoil: {
        soil = SoilClassByKey(text);
        if (soil == nullptr) {
          std::string known;
          for (const TSoilClass& each : kSoilClasses)
            known += (known.empty() ? "" : ", ") + Quoted(each.Key);
          return Error(info.Key, "is not a soil class: " + Quoted(text) + " (one of " + known + ")",
                       std::string("不是已知的土类：“") + text + "”");
        }
        break;
      }
      case cvConcrete: {
        const TConcreteGrade* grade = ConcreteGradeByKey(text);
        if (grade == nullptr) {
          std::string known;
          for (const TConcreteGrade& each : kConcreteGrades)
            known += (known.empty() ? "" : ", ") + std::string(each.Key);
          return Error(info.Key, "must be one of " + known + ", not " + Quoted(text),
                       std::string("应为 ") + known + " 之一，而不是“" + text + "”");
        }
        input.Concrete = *grade;
        break;
      }
      case cvSteel: {
        const TSteelGrade* grade = SteelGradeByKey(text);
        if (grade == nullptr) {
          std::string known;
          for (const TSteelGrade& each : kSteelGrades)
            known += (known.empty() ? "" : ", ") + std::string(each.Key);
          return Error(info.Key, "must be one of " + known + ", not " + Quoted(text),
                       std::string("应为 ") + known + " 之一，而不是“" + text + "”");
        }
        input.Steel = *grade;
        break;
      }
      case cvCombination: {
        // The string_view makes this compare the characters; two const char* would compare
        // addresses.
        if (std::string_view(text) != kGb55001Key) {
          return Error(info.Key,
                       "must be " + Quoted(kGb55001Key) + " or not given, not " + Quoted(text),
                       std::string("应为“") + kGb55001Key + "”或不填，而不是“" + text + "”");
        }
        input.Structural.Combination = TCombinationRule::crGb55001;
        break;
      }
    }
  }

  // ηb and ηd come from the soil's row, or with "custom" from the input alone.
  for (const TCodeKey key : {ckEtaB, ckEtaD}) {
    // By now soil can't be null, since the key is required and an unknown class has already
    // returned. A factor that isn't a number has returned too, so with a listed soil class
    // "eta_b": "x" is reported as not a number, not as out of place.
    if (soil->FactorsFromInput && !numbers[key]) {
      return Error(key,
                   "is missing: \"soil\": \"custom\" takes its factors from \"eta_b\" and "
                   "\"eta_d\"",
                   "未填写（自定义土类须给出 ηb、ηd）");
    }
    if (!soil->FactorsFromInput && texts[key]) {
      return Error(key,
                   "is given only with \"soil\": \"custom\"; the soil class " + Quoted(soil->Key) +
                       " has its own",
                   "仅在自定义土类时填写");
    }
  }
  input.EtaB = soil->FactorsFromInput ? *numbers[ckEtaB] : soil->EtaB;
  input.EtaD = soil->FactorsFromInput ? *numbers[ckEtaD] : soil->EtaD;

  // Dereferences without a test, so it is only for keys that are required, have a default or were
  // tested just before.
  const auto number = [&](TCodeKey key) { return *numbers[key]; };
  const std::string sizeB = b ? NumberToText(*b, separator) : "";
  const std::string sizeH = h ? NumberToText(*h, separator) : "";
  // For optional keys: a value that wasn't given passes, and the short circuit keeps number() from
  // reading an empty slot.
  const auto positive = [&](TCodeKey key) { return !numbers[key] || number(key) > 0; };
  // GB 50007-2011 8.2.1 asks 40 mm with blinding; a cover of half the height leaves no section.
  const bool coverHolds =
      number(ckCover) >= kLeastCoverMillimetres && (!h || number(ckCover) / 1000 < *h / 2);
  // The count must match the rows. With a larger count the spare elements would be zeroed, with
  // Holds false and the first key, and every input would be refused as a wrong fak.
  const std::array<std::pair<TCodeKey, TRange>, 17> ranges = {{
      {ckFak, {number(ckFak) > 0, "greater than 0", "应大于 0"}},
      {ckDepth, {number(ckDepth) >= 0, "0 or more", "不应小于 0"}},
      {ckGamma, {number(ckGamma) > 0, "greater than 0", "应大于 0"}},
      {ckGammaM, {number(ckGammaM) > 0, "greater than 0", "应大于 0"}},
      {ckEtaB, {!numbers[ckEtaB] || number(ckEtaB) >= 0, "0 or more", "不应小于 0"}},
      {ckEtaD, {!numbers[ckEtaD] || number(ckEtaD) >= 0, "0 or more", "不应小于 0"}},
      {ckDivisor, {number(ckDivisor) > 0, "greater than 0", "应大于 0"}},
      {ckBasicFactor, {number(ckBasicFactor) >= 1, "1 or more", "不应小于 1"}},
      {ckBarDistance,
       {number(ckBarDistance) > 0 && (!h || number(ckBarDistance) < *h),
        "greater than 0 and less than the height h" + (h ? " = " + sizeH + " m" : std::string()),
        "应大于 0 且小于基础高度 h" + (h ? " = " + sizeH + " m" : std::string())}},
      {ckGammaC, {number(ckGammaC) > 0, "greater than 0", "应大于 0"}},
      {ckWater, {!numbers[ckWater] || number(ckWater) >= 0, "0 or more", "不应小于 0"}},
      {ckCover,
       {coverHolds,
        "40 or more (GB 50007-2011 8.2.1) and less than half the height h" +
            (h ? " = " + sizeH + " m" : std::string()),
        "不应小于 40（GB 50007-2011 8.2.1）且应小于基础高度 h" +
            (h ? " = " + sizeH + " m" : std::string()) + " 的一半"}},
      {ckOverturning, {number(ckOverturning) > 0, "greater than 0", "应大于 0"}},
      {ckFriction, {number(ckFriction) > 0, "greater than 0", "应大于 0"}},
      {ckWeakDepth, {positive(ckWeakDepth), "greater than 0", "应大于 0"}},
      {ckWeakFak, {positive(ckWeakFak), "greater than 0", "应大于 0"}},
      {ckModulusRatio, {positive(ckModulusRatio), "greater than 0", "应大于 0"}},
  }};
  for (const auto& [key, range] : ranges) {
    if (!range.Holds) {
      // Default can't be null here: a key without text and default passes its range. A default can
      // itself fail, and is then quoted: with h = 0.08 m the cover of 40 mm isn't below half the
      // height, as 0.04 < 0.04 is false.
      const std::string text = texts[key] ? *texts[key] : CodeKey(key).Default;
      return Error(key, "must be " + range.English + ", not " + Quoted(text),
                   range.Chinese + "，而不是“" + text + "”");
    }
  }
  // Has no default, so Mast is set only when a side was given and fits. Without a readable b only
  // the lower bound is tested.
  if (numbers[ckMast]) {
    const double mast = number(ckMast);
    if (!(mast > 0) || (b && !(mast < *b))) {
      const std::string limit = b ? " = " + sizeB + " m" : "";
      return Error(ckMast,
                   "must be greater than 0 and less than the side b" + limit + ", not " +
                       Quoted(*texts[ckMast]),
                   "应大于 0 且小于基础边长 b" + limit + "，而不是“" + *texts[ckMast] + "”");
    }
    input.Mast = mast;
  }
  // Not every foundation type need have such a test, so the pointer is checked first. It runs
  // after the ranges, and its refusal is reported under ckFak for want of a key of its own.
  if (const auto refuse = FoundationType(shape).Code.RefuseSizes) {
    if (std::optional<TSizeRefusal> refusal = refuse(foundation, b, a)) {
      // Copied before the move below, because both Chinese fields of the error carry the same
      // text.
      std::string chinese = refusal->Chinese;
      return TCodeInputError{ckFak, std::move(refusal->English), std::move(refusal->Chinese),
                             std::move(chinese)};
    }
  }
  input.Fak = number(ckFak);
  input.Gamma = number(ckGamma);
  input.GammaM = number(ckGammaM);
  input.Depth = number(ckDepth);
  input.BarDistance = number(ckBarDistance);
  input.EccentricityDivisor = number(ckDivisor);
  input.BasicFactor = number(ckBasicFactor);
  TStructuralInput& structural = input.Structural;
  structural.ConcreteGamma = number(ckGammaC);
  structural.WaterDepth = numbers[ckWater];
  // Cover is entered in mm and kept in m, 40 becoming 0.04, whereas the bar distance is entered in
  // m already.
  structural.Cover = number(ckCover) / 1000;
  structural.OverturningLimit = number(ckOverturning);
  structural.Friction = number(ckFriction);
  // A weak layer is the three values of the soil report together, or none.
  const int weakGiven = (numbers[ckWeakDepth] ? 1 : 0) + (numbers[ckWeakFak] ? 1 : 0) +
                        (numbers[ckModulusRatio] ? 1 : 0);
  if (weakGiven > 0) {
    // Names the first of the three that is absent: with weak_depth and es_ratio given, the error
    // is about weak_fak.
    for (const TCodeKey key : {ckWeakDepth, ckWeakFak, ckModulusRatio}) {
      if (!numbers[key]) {
        return Error(key,
                     "is missing: a weak layer takes \"weak_depth\", \"weak_fak\" and "
                     "\"es_ratio\" together",
                     "未填写（软弱下卧层须同时给出 weak_depth、weak_fak、es_ratio）");
      }
    }
    TWeakLayer layer;
    layer.Z = number(ckWeakDepth);
    layer.Fak = number(ckWeakFak);
    // The table reads the ratio alone.
    layer.Es1 = number(ckModulusRatio);
    // With Es2 at 1, Es1/Es2 gives back the ratio entered: 3 is stored as 3 and 1. Neither number
    // is a real modulus.
    layer.Es2 = 1;
    structural.WeakLayer = layer;
  }
  return input;
}

}  // namespace cranebase
