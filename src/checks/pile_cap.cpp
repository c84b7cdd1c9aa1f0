/*
 * Validates, calculates and connects to the program a square cap on four piles. Texts from "piles"
 * and "code" are read into one TPileCapInput; each load case then overlays its sizes and loads on
 * a copy, is validated for its crane state and is calculated. The calculation takes pile
 * reactions, capacities and detailing first, then feeds them to the pile checks and the cap's
 * bending, punching and shear checks. Results are held twice, as formulas in the Steps members and
 * as plain numbers taken from them. The calculation does not repeat the range checks, so
 * validation has to come first.
 */
#include "checks/pile_cap.h"

#include <any>
#include <array>
#include <cstddef>
#include <deque>
#include <span>
#include <string>
#include <utility>

#include "checks/foundation_type.h"
#include "core/arithmetic.h"

namespace cranebase {

namespace {

using enum TPileCapKey;

// N/mm² to kPa.
constexpr int kKiloPascalPerMegaPascal = 1000;
// m² to mm².
constexpr int kSquareMillimetresPerSquareMetre = 1000000;
// kN/m³: reinforced concrete, and below the water table less the water's 10 kN/m³.
constexpr int kConcreteWeight = 25;
constexpr int kBuoyantConcreteWeight = 15;
// Four piles: n of 5.1.1.
constexpr int kPileCount = 4;
// The round pile as the square of 0.8d (the note of JGJ 94-2008 5.9.7): half its side over d.
constexpr double kHalfSquarePile = 0.4;

// clang-format off
constexpr std::array<TPileCapKeyInfo, 25> kPileCapKeys = {{
    {pkB, "b", "b", "承台边长", "m"},
    {pkH, "h", "h", "承台厚度", "m"},
    {pkM, "M", "M", "倾覆力矩", "kN·m"},
    {pkFH, "FH", "FH", "水平荷载", "kN"},
    {pkF1, "F1", "F1", "塔机自重", "kN"},
    {pkF2, "F2", "F2", "最大起重荷载", "kN"},
    {pkSpacing, "spacing", "s", "桩中心距", "m"},
    {pkDiameter, "diameter", "d", "桩径", "m"},
    {pkLength, "length", "l", "桩有效长度", "m"},
    {pkLayers, "layers", "", "桩侧土层", ""},
    {pkThickness, "thickness", "li", "土层厚度", "m"},
    {pkQsik, "qsik", "qsik", "极限侧阻力标准值", "kPa"},
    {pkLambda, "lambda", "λi", "抗拔系数", ""},
    {pkQpk, "qpk", "qpk", "极限端阻力标准值", "kPa"},
    {pkPileConcrete, "concrete", "", "桩身混凝土强度等级", ""},
    {pkPsiC, "psi_c", "ψc", "成桩工艺系数", ""},
    {pkWater, "water", "", "地下水位至承台底面距离", "m"},
    {pkRha, "rha", "Rha", "单桩水平承载力特征值", "kN"},
    {pkMast, "mast", "at", "塔身截面边长", "m"},
    {pkCapConcrete, "concrete", "", "承台混凝土强度等级", ""},
    {pkSteel, "steel", "", "钢筋牌号", ""},
    {pkBarDistance, "as", "as", "钢筋合力点至承台底面距离", "m"},
    {pkBasicFactor, "basic_factor", "γ0", "基本组合分项系数", ""},
    {pkDepth, "depth", "", "承台底面埋置深度", "m"},
    {pkGammaM, "gamma_m", "γm", "承台上土的重度", "kN/m³"},
}};
// clang-format on

constexpr bool InEnumOrder() {
  for (std::size_t i = 0; i < kPileCapKeys.size(); ++i) {
    if (static_cast<std::size_t>(kPileCapKeys[i].Key) != i)
      return false;
  }
  return true;
}
// Lookups cast the key to an index, so a row out of place would attach one key's name and unit to
// another. Rows must be added where the enumerator stands. A row left out at the end of the 25
// would be value-initialised with key 0 and fail this check at index 24.
static_assert(InEnumOrder(), "the pile cap's key table is indexed by TPileCapKey");

// Where a value sits: a key of its own, of a state's loads, or of one layer.
struct TValuePlace {
  TPileCapKey Key;
  // Set for the four loads, whose keys exist once per crane state; empty for the other keys.
  std::optional<TCraneState> State;
  // Counted from 1 at the top, as the messages print it, not the vector's index.
  std::optional<int> Layer;
};

// Builds both wordings from the same place, so the English and Chinese texts name the same key,
// state and layer. The two qualifiers go on opposite ends: English appends "of layer 2 of
// "layers"" after the name, Chinese prepends its counterpart. The place is also returned in
// separate fields, which lets RangeRefusal choose the prefix without parsing the text.
TPileCapInputError Error(const TValuePlace& place, const std::string& english,
                         const std::string& chinese) {
  const TPileCapKeyInfo& info = PileCapKey(place.Key);
  std::string englishName = "\"" + std::string(info.Name) + "\"";
  std::string chineseName = info.Name;
  if (place.State) {
    englishName += *place.State == TCraneState::csWorking ? " of the working state"
                                                          : " of the non-working state";
    chineseName = std::string(CraneStateCaption(*place.State)) + " " + chineseName;
  }
  if (place.Layer) {
    englishName += " of layer " + std::to_string(*place.Layer) + " of \"layers\"";
    chineseName = "layers 第 " + std::to_string(*place.Layer) + " 层 " + chineseName;
  }
  return {place.Key, place.State, place.Layer, englishName + " " + english,
          "桩基础参数 " + chineseName + "（" + info.Chinese + "）" + chinese};
}

// A range with its wording in both languages, and the value it refuses.
TPileCapInputError RangeError(const TValuePlace& place, double value, const std::string& english,
                              const std::string& chinese, std::string_view separator) {
  // The refused number is written back with the caller's decimal separator, so the message shows
  // it in the notation the user typed.
  const std::string text = NumberToText(value, separator);
  return Error(place, "must be " + english + ", not \"" + text + "\"",
               chinese + "，而不是“" + text + "”");
}

// A length as the texts write it: "2.1 m".
std::string Metres(Ext value, std::string_view separator) {
  return NumberToText(StoreDouble(value), separator) + " m";
}

// Tests for the accepted range and refuses the rest, rather than testing for value <= 0. A NaN
// compares false with everything and so ends up refused as well. NotNegative and Fraction are
// written the same way round for the same reason.
std::optional<TPileCapInputError> Positive(const TValuePlace& place, double value,
                                           std::string_view separator) {
  if (value > 0)
    return std::nullopt;
  return RangeError(place, value, "greater than 0", "应大于 0", separator);
}

std::optional<TPileCapInputError> NotNegative(const TValuePlace& place, double value,
                                              std::string_view separator) {
  if (value >= 0)
    return std::nullopt;
  return RangeError(place, value, "0 or more", "不应小于 0", separator);
}

// Open at 0 and closed at 1: an uplift coefficient of 1 passes, while 0, which would cancel the
// layer's term in the uplift sum, is refused.
std::optional<TPileCapInputError> Fraction(const TValuePlace& place, double value,
                                           std::string_view separator) {
  if (value > 0 && value <= 1)
    return std::nullopt;
  return RangeError(place, value, "greater than 0 and at most 1", "应大于 0 且不大于 1", separator);
}

// One state's loads: the crane always weighs something; the lifting load, the moment and the
// horizontal load may be nothing, never less (the moment's sign only turns its direction, which
// the slewing crane takes round anyway, so it is given as a size).
std::optional<TPileCapInputError> LoadsError(const TCraneLoads& loads, TCraneState state,
                                             std::string_view separator) {
  // The first failing load is the one reported, in the order M, FH, F1, F2. F2 is held to its
  // range out of service too, although PileReactions leaves it out of Fk in that state.
  if (auto error = NotNegative({pkM, state, {}}, loads.M, separator))
    return error;
  if (auto error = NotNegative({pkFH, state, {}}, loads.FH, separator))
    return error;
  if (auto error = Positive({pkF1, state, {}}, loads.F1, separator))
    return error;
  return NotNegative({pkF2, state, {}}, loads.F2, separator);
}

}  // namespace

const TPileCapKeyInfo& PileCapKey(TPileCapKey key) {
  // Indexing by the enumerator relies on the order asserted above. The bounds check of at() turns
  // a value outside the table into std::out_of_range instead of a read past its end.
  return kPileCapKeys.at(static_cast<std::size_t>(key));
}

namespace {

// The validation of ValidatePileCapInput, with the loads of the states given.
std::optional<TPileCapInputError> Validate(const TPileCapInput& input,
                                           std::span<const TCraneState> states,
                                           std::string_view separator) {
  // Slack for comparisons between derived lengths. Decimal inputs such as 0.8 have no exact binary
  // form, so 3d and s = 2.4 may differ in their last digits although the user typed matching
  // values.
  const double tolerance = kPileCapLengthTolerance;
  // Each number in its own range, in the order of the keys.
  for (const auto& [key, value] :
       std::array<std::pair<TPileCapKey, double>, 2>{{{pkB, input.SizeB}, {pkH, input.SizeH}}}) {
    if (auto error = Positive({key, {}, {}}, value, separator))
      return error;
  }
  // Just the states passed in are looked at. A single case fills the loads of its own state, and
  // the other state's loads must not be able to refuse it.
  for (const TCraneState state : states) {
    const TCraneLoads& loads = state == TCraneState::csWorking ? input.Working : input.NonWorking;
    if (auto error = LoadsError(loads, state, separator))
      return error;
  }
  for (const auto& [key, value] : std::array<std::pair<TPileCapKey, double>, 3>{
           {{pkSpacing, input.Spacing}, {pkDiameter, input.Diameter}, {pkLength, input.Length}}}) {
    if (auto error = Positive({key, {}, {}}, value, separator))
      return error;
  }
  // Checked before the sum below: with no layers the sum would be 0, and the user would be told
  // that the pile length is wrong instead of that the soil is missing.
  if (input.Layers.empty()) {
    return Error({pkLayers, {}, {}}, "must hold at least one layer of soil along the pile",
                 "至少应有一层土");
  }
  Ext layerSum = 0;
  for (std::size_t i = 0; i < input.Layers.size(); ++i) {
    const TPileLayer& layer = input.Layers[i];
    const int number = static_cast<int>(i) + 1;
    if (auto error = Positive({pkThickness, {}, number}, layer.Thickness, separator))
      return error;
    if (auto error = Positive({pkQsik, {}, number}, layer.Qsik, separator))
      return error;
    if (auto error = Fraction({pkLambda, {}, number}, layer.Lambda, separator))
      return error;
    // Added up as the layers pass their own checks and compared with the pile length at the end,
    // once that comparison can rest on positive thicknesses.
    layerSum += layer.Thickness;
  }
  if (auto error = Positive({pkQpk, {}, {}}, input.Qpk, separator))
    return error;
  if (auto error = Fraction({pkPsiC, {}, {}}, input.PsiC, separator))
    return error;
  // An absent water level is a valid input meaning that the whole pile is dry, so the range
  // applies to a given value. Zero is allowed and puts the water at the cap's underside.
  if (input.Water) {
    if (auto error = NotNegative({pkWater, {}, {}}, *input.Water, separator))
      return error;
  }
  if (input.Rha) {
    if (auto error = Positive({pkRha, {}, {}}, *input.Rha, separator))
      return error;
  }
  if (auto error = Positive({pkMast, {}, {}}, input.Mast, separator))
    return error;
  // Both ends are strict because h0 = h − as must stay positive: it is the divisor of the punching
  // and shear ratios later on. With h = 1.3 and as = 0.12, h0 is 1.18. The limit depends on h,
  // which has already passed its own check. The negated form refuses NaN too.
  if (!(input.BarDistance > 0 && input.BarDistance < input.SizeH)) {
    const std::string limit = Metres(input.SizeH, separator);
    return RangeError({pkBarDistance, {}, {}}, input.BarDistance,
                      "greater than 0 and less than the thickness h = " + limit,
                      "应大于 0 且小于承台厚度 h = " + limit, separator);
  }
  // The factor multiplies standard loads into design loads, so a value below 1 would reduce them.
  // Exactly 1 is accepted.
  if (!(input.BasicFactor >= 1)) {
    return RangeError({pkBasicFactor, {}, {}}, input.BasicFactor, "1 or more", "不应小于 1",
                      separator);
  }
  if (input.Depth) {
    if (auto error = NotNegative({pkDepth, {}, {}}, *input.Depth, separator))
      return error;
  }
  // Checked even where no depth is given and the soil weight is not calculated, so a bad value is
  // refused regardless of whether it would be used.
  if (auto error = Positive({pkGammaM, {}, {}}, input.GammaM, separator))
    return error;

  // The geometry. Bored piles that displace no soil stand at least 3d apart (JGJ 94-2008 3.3.3).
  const Ext d = input.Diameter;
  const Ext s = input.Spacing;
  const Ext b = input.SizeB;
  // For d = 0.8 the limit is 2.4 m: s = 2.4 passes and s = 2.3 is refused. The tolerance sits on
  // the permissive side, so a rounding difference at the limit does not refuse a cap. The geometry
  // tests come after the single ranges, which guarantees positive lengths here.
  if (s - 3 * d < -tolerance) {
    const std::string limit = Metres(3 * d, separator);
    return RangeError({pkSpacing, {}, {}}, input.Spacing,
                      "at least 3d = " + limit + " (JGJ 94-2008 3.3.3)",
                      "不应小于 3d = " + limit + "（JGJ 94-2008 第 3.3.3 条）", separator);
  }
  // A pile's centre at least d from the cap's edge and its outer edge at least 150 mm (4.2.1).
  const Ext edge = (b - s) / 2;
  // With b = 5, s = 3 and d = 0.8 the centre lies 1.0 m from the edge and passes; b = 4.4 leaves
  // 0.7 m and is refused. The error is put on b, although a smaller s would satisfy the rule as
  // well.
  if (edge - d < -tolerance) {
    const std::string limit = Metres(d, separator);
    const std::string now = Metres(edge, separator);
    return RangeError({pkB, {}, {}}, input.SizeB,
                      "wide enough for each pile's centre to lie at least d = " + limit +
                          " inside the cap's edge ((b − s)/2 = " + now + "; JGJ 94-2008 4.2.1)",
                      "应使桩中心至承台边缘的距离不小于桩径 d = " + limit + "（(b − s)/2 = " + now +
                          "，JGJ 94-2008 第 4.2.1 条）",
                      separator);
  }
  const Ext clearance = edge - d / 2;
  // Since the centre is already at least d from the edge, the clearance is at least d/2, so this
  // second rule decides for piles thinner than 0.3 m. With d = 0.2 and the centre 0.2 m in, the
  // clearance is 0.1 m and is refused.
  if (clearance - Ext(0.15) < -tolerance) {
    const std::string now = Metres(clearance, separator);
    return RangeError({pkB, {}, {}}, input.SizeB,
                      "wide enough for each pile's outer edge to lie at least 0.15 m inside the "
                      "cap's edge ((b − s − d)/2 = " +
                          now + "; JGJ 94-2008 4.2.1)",
                      "应使桩外边缘至承台边缘的距离不小于 0.15 m（(b − s − d)/2 = " + now +
                          "，JGJ 94-2008 第 4.2.1 条）",
                      separator);
  }
  // The mast stands between the piles: at/2 < s/2 − d/2, so that no pile lies under it and the
  // punching cone and the bending sections lie between the mast and the piles.
  if (!(s - d - input.Mast > tolerance)) {
    // This limit is strict, unlike the ones above: the tolerance works against the input, so a
    // mast equal to s − d is refused. With s = 3 and d = 0.8 the mast must stay under 2.2 m. The
    // rule also keeps a0 = (s − at)/2 − 0.4d greater than 0.1d, hence positive in the punching and
    // shear checks.
    const std::string limit = Metres(s - d, separator);
    return RangeError({pkMast, {}, {}}, input.Mast,
                      "less than s − d = " + limit + ", the mast inside the piles' inner edges",
                      "应小于 s − d = " + limit + "（塔身位于各桩内边缘以内）", separator);
  }
  // The skin friction sums run over the layers while the pile's own weight uses the length, so the
  // two must describe the same pile. A difference in either direction is refused, and the message
  // quotes the sum, for example 15 m for layers of 10 m and 5 m.
  if (Abs(layerSum - input.Length) > tolerance) {
    const std::string sum = Metres(layerSum, separator);
    return RangeError({pkLength, {}, {}}, input.Length,
                      "the sum of the layers' thicknesses Σli = " + sum,
                      "应等于各土层厚度之和 Σli = " + sum, separator);
  }
  return std::nullopt;
}

}  // namespace

// For an input that carries the loads of both states. The working state is examined first, so its
// errors are reported before those of the non-working one.
std::optional<TPileCapInputError> ValidatePileCapInput(const TPileCapInput& input,
                                                       std::string_view separator) {
  constexpr std::array<TCraneState, 2> kBothStates = {TCraneState::csWorking,
                                                      TCraneState::csOutOfService};
  return Validate(input, kBothStates, separator);
}

std::optional<TPileCapInputError> ValidatePileCapState(const TPileCapInput& input,
                                                       TCraneState state,
                                                       std::string_view separator) {
  // The span views the parameter itself, which lives until Validate returns; it must not be kept
  // beyond this call.
  return Validate(input, std::span<const TCraneState>(&state, 1), separator);
}

namespace {

using enum TQuantityKind;
using enum TShownAs;

// The symbols as JGJ 94-2008 prints them.
constexpr TSymbol kB{"b", ""};
constexpr TSymbol kH{"h", ""};
constexpr TSymbol kS{"s", ""};
constexpr TSymbol kD{"d", ""};
constexpr TSymbol kL{"l", ""};
constexpr TSymbol kAt{"a", "t"};
constexpr TSymbol kAs{"a", "s"};
constexpr TSymbol kFt{"f", "t"};
constexpr TSymbol kBasicFactor{"γ", "0"};
constexpr TSymbol kLambdaUsed{"λ", ""};

constexpr TName kFkName{{"F", "k"}, qkForce, "Fk"};
constexpr TName kGkName{{"G", "k"}, qkForce, "Gk"};
constexpr TName kMkName{{"M", "k"}, qkMoment, "Mk"};
constexpr TName kNkName{{"N", "k"}, qkForce, "Nk", "JGJ 94-2008 5.1.1"};
constexpr TName kNkMaxName{{"N", "k,max"}, qkForce, "Nk_max", "JGJ 94-2008 5.1.1"};
constexpr TName kNkMinName{{"N", "k,min"}, qkForce, "Nk_min", "JGJ 94-2008 5.1.1"};
constexpr TName kH0Name{{"h", "0"}, qkLength};
// Where a name is written by its formula: its kind gives the result's unit.
constexpr TName kForceShown{{}, qkForce};
constexpr TName kLengthShown{{}, qkLength};

TExpression Length(TSymbol symbol, double value) {
  return TExpression::Input(symbol, value, qkLength);
}

TExpression Force(TSymbol symbol, double value) {
  return TExpression::Input(symbol, value, qkForce);
}

TExpression Number(std::string_view text, Ext value) {
  return TExpression::Constant(text, value);
}

// n of 5.1.1, written by its symbol in the formula.
TExpression PileCount() {
  return TExpression::Constant({"n", ""}, "4", kPileCount);
}

// The basic combination's factor on the standard one.
TExpression BasicFactor(const TPileCapInput& input) {
  return TExpression::Input(kBasicFactor, input.BasicFactor, qkRatio);
}

// The inputs of the layers, numbered from the top: li, qsik and λi of layer i.
struct TLayerTerms {
  // Kept apart rather than multiplied together, because PileCapacity needs the product of two of
  // them for compression and of three for uplift.
  TExpression Thickness, Qsik, Lambda;
};

// The subscripts of layer i (from 1): of li and λi, and of qsik. A symbol holds views of its
// texts, which must outlive every expression that writes it: they are made once per layer number
// and kept, in a deque that never moves them.
struct TLayerSubscripts {
  std::string Number;  // "2"
  std::string Qsik;    // "s2k"
};

// Returns a reference that stays valid for the life of the program, since entries are added at the
// end and not removed. The short texts may be stored inside the string objects themselves, so
// moving those objects would break the views held by symbols.
const TLayerSubscripts& LayerSubscripts(std::size_t index) {
  static std::deque<TLayerSubscripts> made;
  // Fills up to the requested index, so a first call with index 1 makes "1"/"s1k" and "2"/"s2k".
  // Later calls for these layers reuse them.
  while (made.size() <= index) {
    const std::string number = std::to_string(made.size() + 1);
    made.push_back({number, "s" + number + "k"});
  }
  return made[index];
}

std::vector<TLayerTerms> LayerTerms(const TPileCapInput& input) {
  std::vector<TLayerTerms> terms;
  for (std::size_t i = 0; i < input.Layers.size(); ++i) {
    const TPileLayer& layer = input.Layers[i];
    const TLayerSubscripts& subscripts = LayerSubscripts(i);
    // The symbols take views of the kept subscripts. Passing a temporary string here instead would
    // leave the expression pointing at freed text when the formula is written.
    terms.push_back({Length({"l", subscripts.Number}, layer.Thickness),
                     TExpression::Input({"q", subscripts.Qsik}, layer.Qsik, qkPressure),
                     TExpression::Input({"λ", subscripts.Number}, layer.Lambda, qkRatio)});
  }
  return terms;
}

// A ratio held within its bounds before it enters its factor (JGJ 94-2008 5.9.7, 5.9.8, 5.9.10),
// saying whether it was held.
TExpression Bounded(const TExpression& ratio, double least, std::string_view leastText,
                    double greatest, std::string_view greatestText, TRatioClip& clip) {
  // Decided on the ratio before clipping, because the clipped value no longer tells whether it was
  // moved. A ratio exactly on a bound counts as within: for bounds 0.25 and 1, 0.25 is within, 0.2
  // is raised and 1.3 is lowered.
  clip = ratio.Value() < least      ? TRatioClip::rcRaised
         : ratio.Value() > greatest ? TRatioClip::rcLowered
                                    : TRatioClip::rcWithin;
  return Clip(ratio, Number(leastText, least), Number(greatestText, greatest),
              TBoundsShown::bsStatedApart);
}

}  // namespace

// Reduces one state's loads to the forces on the piles, using standard values without the basic
// factor. The total vertical load is shared equally, and the moment is taken along the cap's
// diagonal, where the far and near corner piles carry its couple. RunPileCapState reuses the
// expressions in Steps, so later formulas refer to the same values.
TPileReactions PileReactions(const TPileCapInput& input, TCraneState state) {
  const TCraneLoads& loads = state == TCraneState::csWorking ? input.Working : input.NonWorking;
  TPileReactions result;
  TPileReactions::TSteps& steps = result.Steps;
  result.State = state;
  const TExpression f1 = Force({"F", "1"}, loads.F1);
  // The lifting load F2 joins F1 in the working state alone; out of service Fk is just F1,
  // whatever F2 holds.
  steps.Fk = TExpression::Stored(
      kFkName, state == TCraneState::csWorking ? f1 + Force({"F", "2"}, loads.F2) : f1);
  result.Fk = steps.Fk.Value();
  result.FH = loads.FH;
  const TExpression b = Length(kB, input.SizeB);
  const TExpression h = Length(kH, input.SizeH);
  // Concrete at 25 kN/m³ over the square plan: b = 5 and h = 1.3 give 25·25·1.3 = 812.5 kN.
  steps.CapWeight = TExpression::Stored(
      kForceShown, TExpression::Constant({"γ", "c"}, "25", kConcreteWeight) * Square(b) * h,
      saDefinition);
  result.CapWeight = steps.CapWeight.Value();
  TExpression weight = steps.CapWeight;
  // The soil on the cap only where the cap lies deeper than it is thick.
  if (input.Depth && *input.Depth > input.SizeH) {
    // The soil fills the height D − h above the cap. With D = 2, h = 1.3, b = 5 and γm = 18 it
    // adds 18·0.7·25 = 315 kN. Without a depth, or with D no greater than h, the formula is left
    // empty, and the test also keeps this weight from turning negative.
    steps.SoilWeight =
        TExpression::Stored(kForceShown,
                            TExpression::Input({"γ", "m"}, input.GammaM, qkUnitWeight) *
                                (Length({"D", ""}, *input.Depth) - h) * Square(b),
                            saDefinition);
    result.SoilWeight = steps.SoilWeight.Value();
    weight = weight + steps.SoilWeight;
  }
  steps.Gk = TExpression::Stored(kGkName, weight);
  result.Gk = steps.Gk.Value();
  // The horizontal load acts at the cap's top, so its lever down to the pile heads is the
  // thickness h: M = 1500, FH = 80 and h = 1.3 give 1500 + 104 = 1604 kN·m.
  steps.Mk = TExpression::Stored(
      kMkName, TExpression::Input({"M", ""}, loads.M, qkMoment) + Force({"F", "H"}, loads.FH) * h);
  result.Mk = steps.Mk.Value();
  // Distance between opposite corner piles of the square, 4.243 m for s = 3. About the other
  // diagonal two piles lie on the axis and take nothing, so the moment is a couple of two forces
  // this far apart.
  steps.DiagonalDistance = TExpression::Stored(
      {{"L", ""}, qkLength}, SquareRoot(Number("2", 2)) * Length(kS, input.Spacing));
  result.DiagonalDistance = steps.DiagonalDistance.Value();
  steps.Nk = TExpression::Stored(kNkName, (steps.Fk + steps.Gk) / PileCount());
  result.Nk = steps.Nk.Value();
  // The couple's force, added to one corner and taken from the opposite one. With Fk + Gk = 1400,
  // Mk = 1697 and L = 4.243, Nk is 350 and the share about 400, which gives Nk,max = 750 and
  // Nk,min = −50, a pulled pile.
  const TExpression share = steps.Mk / steps.DiagonalDistance;
  steps.NkMax = TExpression::Stored(kNkMaxName, steps.Nk + share);
  steps.NkMin = TExpression::Stored(kNkMinName, steps.Nk - share);
  result.NkMax = steps.NkMax.Value();
  result.NkMin = steps.NkMin.Value();
  // A pile at exactly 0 counts as pressed. RunPileCapState takes this comparison as the switch for
  // its uplift check and tension steel, so both follow the same decision.
  steps.Pressed = TComparison(steps.NkMin, TRelation::reAtLeast, Number("0", 0));
  return result;
}

// Works out what one pile can carry from its geometry, soil and concrete. No load enters, so the
// result is the same for both crane states. Compression and uplift need separate sums over the
// layers, because the uplift coefficient belongs to the individual layer and cannot be applied to
// the finished sum.
TPileCapacity PileCapacity(const TPileCapInput& input) {
  TPileCapacity result;
  TPileCapacity::TSteps& steps = result.Steps;
  const TExpression d = Length(kD, input.Diameter);
  const TExpression pi = Number("π", kPi);
  steps.Perimeter = TExpression::Stored({{"u", ""}, qkLength}, pi * d);
  result.Perimeter = steps.Perimeter.Value();
  steps.Area = TExpression::Stored({{"A", "p"}, qkArea}, pi * d * d / 4);
  result.Area = steps.Area.Value();
  TExpression skin;
  TExpression uplift;
  for (const TLayerTerms& layer : LayerTerms(input)) {
    const TExpression skinTerm = layer.Qsik * layer.Thickness;
    const TExpression upliftTerm = layer.Lambda * layer.Qsik * layer.Thickness;
    // An empty expression marks the first layer, so the written formula begins with a real term
    // instead of "0 +". Layers of 10 m at 50 kPa and 5 m at 80 kPa give 500 + 400 = 900 kN/m; with
    // λ of 0.7 and 0.8 the uplift sum is 350 + 320 = 670 kN/m.
    skin = skin.Empty() ? skinTerm : skin + skinTerm;
    uplift = uplift.Empty() ? upliftTerm : uplift + upliftTerm;
  }
  // Validation holds at least one layer; without one the sums are nothing.
  if (skin.Empty()) {
    skin = Number("0", 0);
    uplift = skin;
  }
  steps.SkinSum = TExpression::Stored({{"Σqsik·li", ""}, qkLineLoad}, skin);
  result.SkinSum = steps.SkinSum.Value();
  // Perimeter times the friction sum: for d = 0.8, u is 2.513 m, so a sum of 900 kN/m gives about
  // 2262 kN of skin resistance.
  const TExpression qsk =
      TExpression::Stored(kForceShown, steps.Perimeter * steps.SkinSum, saDefinition);
  result.Qsk = qsk.Value();
  const TExpression qpk = TExpression::Stored(
      kForceShown, TExpression::Input({"q", "pk"}, input.Qpk, qkPressure) * steps.Area,
      saDefinition);
  result.Qpk = qpk.Value();
  steps.Quk = TExpression::Stored({{"Q", "uk"}, qkForce, "Quk", "JGJ 94-2008 5.3.5"}, qsk + qpk);
  result.Quk = steps.Quk.Value();
  // K = 2 of 5.2.2.
  steps.Ra = TExpression::Stored({{"R", "a"}, qkForce, "Ra", "JGJ 94-2008 5.2.2"},
                                 steps.Quk / TExpression::Constant({"K", ""}, "2", 2));
  result.Ra = steps.Ra.Value();
  steps.UpliftSum = TExpression::Stored({{"Σλi·qsik·li", ""}, qkLineLoad}, uplift, saDefinition);
  result.UpliftSum = steps.UpliftSum.Value();
  // u·Σλi·qsik·li, the sum's product with u being the same either way round.
  steps.Tuk = TExpression::Stored({{"T", "uk"}, qkForce, "Tuk", "JGJ 94-2008 5.4.6"},
                                  steps.UpliftSum * steps.Perimeter);
  result.Tuk = steps.Tuk.Value();
  // The water table below the pile's foot leaves all of it dry, at the cap's underside none.
  const double water = input.Water.value_or(input.Length);
  const TExpression length = Length(kL, input.Length);
  // The water level is cut off at the pile's foot so that the buoyant length cannot go below zero.
  // For a 15 m pile, water 2 m down leaves 2 m dry and 13 m buoyant; water at 20 m, or none given,
  // leaves 15 m dry and 0 buoyant.
  steps.DryLength = Length({"l", "干"}, water < input.Length ? water : input.Length);
  result.DryLength = steps.DryLength.Value();
  steps.BuoyantLength = TExpression::Stored({{"l", "浮"}, qkLength}, length - steps.DryLength);
  result.BuoyantLength = steps.BuoyantLength.Value();
  // The two stretches weigh differently: with an area of 0.5027 m², 2 m dry and 13 m buoyant give
  // 0.5027·(25·2 + 15·13) = 123 kN.
  steps.Gp = TExpression::Stored(
      {{"G", "p"}, qkForce, "Gp"},
      steps.Area * (Number("25", kConcreteWeight) * steps.DryLength +
                    Number("15", kBuoyantConcreteWeight) * steps.BuoyantLength));
  result.Gp = steps.Gp.Value();
  // Half of the ultimate uplift friction plus the pile's whole weight. The division applies to Tuk
  // alone: Tuk = 1684 and Gp = 123 give 842 + 123 = 965 kN.
  steps.UpliftResistance =
      TExpression::Stored({{}, qkForce, "uplift_resistance", "JGJ 94-2008 5.4.5"},
                          steps.Tuk / 2 + steps.Gp, saDefinition);
  result.UpliftResistance = steps.UpliftResistance.Value();
  result.Fc = input.PileConcrete.Fc;
  // fc in N/mm² = 1000 kPa against Aps in m²: the factor is not written.
  steps.BodyResistance =
      TExpression::Stored({{}, qkForce, "body_resistance", "JGJ 94-2008 5.8.2"},
                          Convert(TExpression::Input({"ψ", "c"}, input.PsiC, qkRatio) *
                                      TExpression::Input({"f", "c"}, result.Fc, qkStrength),
                                  kKiloPascalPerMegaPascal) *
                              TExpression::Quantity({{"A", "ps"}, qkArea}, result.Area),
                          saDefinition);
  result.BodyResistance = steps.BodyResistance.Value();
  return result;
}

// Sets out the layout distances beside their minimums for showing. The same distances are limits
// in Validate, so an input that passed there is expected to hold here too; the flags make the
// outcome visible in the result.
TPileCapDetailing PileCapDetailing(const TPileCapInput& input) {
  TPileCapDetailing result;
  TPileCapDetailing::TSteps& steps = result.Steps;
  const TExpression d = Length(kD, input.Diameter);
  const TExpression b = Length(kB, input.SizeB);
  steps.Spacing = Length(kS, input.Spacing);
  result.Spacing = input.Spacing;
  steps.SpacingMin = TExpression::Stored(kLengthShown, 3 * d, saDefinition);
  result.SpacingMin = steps.SpacingMin.Value();
  steps.EdgeDistance = TExpression::Stored(kLengthShown, (b - steps.Spacing) / 2, saDefinition);
  result.EdgeDistance = steps.EdgeDistance.Value();
  steps.EdgeDistanceMin = d;
  result.EdgeDistanceMin = input.Diameter;
  steps.EdgeClearance =
      TExpression::Stored(kLengthShown, (b - steps.Spacing - d) / 2, saDefinition);
  result.EdgeClearance = steps.EdgeClearance.Value();
  steps.EdgeClearanceMin = Number("0.15", result.EdgeClearanceMin);
  const double tolerance = kPileCapLengthTolerance;
  // The tolerance is the one Validate uses. A bare >= could report s = 2.4 against 3·0.8 as
  // failing from rounding alone, after the validation had accepted it.
  result.SpacingHolds = result.Spacing - result.SpacingMin >= -tolerance;
  result.EdgeDistanceHolds = result.EdgeDistance - result.EdgeDistanceMin >= -tolerance;
  result.EdgeClearanceHolds = result.EdgeClearance - result.EdgeClearanceMin >= -tolerance;
  // 4.2.4: large piles (d ≥ 800 mm) 100 mm into the cap, middle-sized ones 50 mm.
  result.Embedment = d.Exact() >= Ext(0.8) ? 0.1 : 0.05;
  return result;
}

// Runs the whole calculation for one state on an input that has already been validated. The order
// matters: reactions and capacities feed the pile checks, the bending block yields h0, the corner
// pile's net force and the governing direction, and punching and shear take these over. The
// verdicts are copied at the end, once the checks have set them.
TPileCapResult RunPileCapState(const TPileCapInput& input, TCraneState state) {
  TPileCapResult result;
  result.State = state;
  result.Reactions = PileReactions(input, state);
  result.Capacity = PileCapacity(input);
  result.Detailing = PileCapDetailing(input);
  const TPileReactions& reactions = result.Reactions;
  const TPileReactions::TSteps& loads = reactions.Steps;
  const TPileCapacity& capacity = result.Capacity;
  const TExpression factor = BasicFactor(input);

  TPileBearingCheck& bearing = result.Bearing;
  bearing.Nk = reactions.Nk;
  bearing.Ra = capacity.Ra;
  bearing.NkMax = reactions.NkMax;
  // Written as the fraction 6/5 because 1.2 has no exact binary form. With Ra = 1000 kN the most
  // loaded pile may reach 1200 kN, while the average pile is held to 1000.
  bearing.Steps.Limit =
      TExpression::Stored({{}, qkForce, "Ra_max", "JGJ 94-2008 5.2.1"},
                          TExpression::Fraction("1.2", 6, 5) * capacity.Steps.Ra, saDefinition);
  bearing.Limit = bearing.Steps.Limit.Value();
  bearing.Steps.Check =
      TComparison(loads.Nk, TRelation::reAtMost, capacity.Steps.Ra, "JGJ 94-2008 5.2.1");
  bearing.Steps.MaxCheck =
      TComparison(loads.NkMax, TRelation::reAtMost, bearing.Steps.Limit, "JGJ 94-2008 5.2.1");
  bearing.Holds = bearing.Steps.Check.Holds();
  bearing.MaxHolds = bearing.Steps.MaxCheck.Holds();

  // One decision shared by the uplift check, the pile's tension steel and the uplift verdict, so
  // these cannot disagree on whether a pile is pulled.
  const TPileTension tension =
      loads.Pressed.Holds() ? TPileTension::ptNone : TPileTension::ptTension;
  // |Nk,min|: the pull on the far corner pile, where it is pulled.
  const TExpression pull = TExpression::Kept(kForceShown, Abs(loads.NkMin), saDefinitionThenValue);
  TPileUpliftCheck& uplift = result.Uplift;
  uplift.Tension = tension;
  uplift.Resistance = capacity.UpliftResistance;
  // For pressed piles the comparison, the pull and the flag stay as they were default-made.
  // Tension therefore has to be read before Holds, and the verdict block below does the same.
  if (tension == TPileTension::ptTension) {
    uplift.Steps.Check = TComparison(pull, TRelation::reAtMost, capacity.Steps.UpliftResistance,
                                     "JGJ 94-2008 5.4.5");
    uplift.Nk = pull.Value();
    uplift.Holds = uplift.Steps.Check.Holds();
  }

  TPileBodyCheck& body = result.Body;
  // The pile's concrete is checked against the design force, the factor times the full Nk,max
  // including the cap and its soil. The cap's own checks below use net forces instead.
  body.Steps.N = TExpression::Stored({{"N", ""}, qkForce, "N_body"}, factor * loads.NkMax);
  body.N = body.Steps.N.Value();
  body.PsiC = input.PsiC;
  body.Resistance = capacity.BodyResistance;
  body.Steps.Check = TComparison(body.Steps.N, TRelation::reAtMost, capacity.Steps.BodyResistance,
                                 "JGJ 94-2008 5.8.2");
  body.Holds = body.Steps.Check.Holds();
  body.Tension = tension;
  body.Fy = input.Steel.Fy;
  constexpr TName kAsTensionName{{"A", "s"}, qkSteelArea, "As_tension", "JGJ 94-2008 5.8.7"};
  if (tension == TPileTension::ptTension) {
    const TExpression pullN = TExpression::Stored(kForceShown, factor * pull, saDefinition);
    // Kept for the result and used in the steel formula that follows. A pull of 200 kN with a
    // factor of 1.35 is 270 kN; over 360 N/mm² that needs 270·1000/360 = 750 mm².
    body.TensionN = pullN.Value();
    // kN over N/mm² = 1000 N over N/mm²: 1000 mm² per kN/(N/mm²), not written.
    body.Steps.AsTension = TExpression::Stored(
        kAsTensionName, Convert(pullN, 1000) / TExpression::Input({"f", "y"}, body.Fy, qkStrength));
  } else {
    // Pressed piles need no steel for tension, but the expression is still set to 0, because its
    // value is read right after this branch for both cases.
    body.Steps.AsTension = TExpression::Stored(kAsTensionName, Number("0", 0));
  }
  body.AsTension = body.Steps.AsTension.Value();

  TPileHorizontalCheck& horizontal = result.Horizontal;
  // The horizontal load is split evenly and worked out even without a given capacity, so the force
  // per pile can be shown where the check itself is not done.
  horizontal.Steps.Hik = TExpression::Stored({{"H", "ik"}, qkForce, "Hik", "JGJ 94-2008 5.1.1"},
                                             Force({"F", "H"}, reactions.FH) / PileCount());
  horizontal.Hik = horizontal.Steps.Hik.Value();
  // Rha comes from the user and is not derived from the soil. Without it the outcome keeps its
  // default and the verdict below stays unset, which keeps "not done" distinct from "failed".
  if (input.Rha) {
    horizontal.Outcome = THorizontalCheck::hcDone;
    horizontal.Rha = *input.Rha;
    horizontal.Steps.Rha = Force({"R", "ha"}, *input.Rha);
    horizontal.Steps.Check = TComparison(horizontal.Steps.Hik, TRelation::reAtMost,
                                         horizontal.Steps.Rha, "JGJ 94-2008 5.7.1");
    horizontal.Holds = horizontal.Steps.Check.Holds();
  }

  // The cap: net design reactions, without the cap and the soil on it.
  const TExpression b = Length(kB, input.SizeB);
  const TExpression s = Length(kS, input.Spacing);
  const TExpression at = Length(kAt, input.Mast);
  const TExpression d = Length(kD, input.Diameter);
  // Effective depth shared by bending, both punching checks and shear. Validation keeps as below
  // h, so it is positive and may be divided by.
  const TExpression h0 =
      TExpression::Stored(kH0Name, Length(kH, input.SizeH) - Length(kAs, input.BarDistance));
  // ft in N/mm² = 1000 kPa against lengths in m: the numbers write it in kPa.
  const TExpression ftInput = TExpression::Input(kFt, input.CapConcrete.Ft, qkStrength);
  const TExpression ft = Convert(ftInput, kKiloPascalPerMegaPascal);
  // The mast face to the inner edge of a pile taken as its 0.8d square.
  const TExpression spanToPile =
      TExpression::Stored({{"a", "0"}, qkLength, "a0", "JGJ 94-2008 5.9.7"},
                          (s - at) / 2 - Number("0.4", static_cast<Ext>(kHalfSquarePile)) * d);

  TCapBendingCheck& bending = result.Bending;
  TCapBendingCheck::TSteps& bend = bending.Steps;
  bend.H0 = h0;
  bending.H0 = h0.Value();
  // From the mast's face to the pile's centre: s = 3 and at = 1.6 give 0.7 m. It differs from a0
  // above, which stops at the inner edge of the equivalent square, 0.38 m for d = 0.8.
  bend.Lever = TExpression::Stored({{"y", "i"}, qkLength}, (s - at) / 2);
  bending.Lever = bend.Lever.Value();
  // Starts from Fk, not Fk + Gk: the cap's weight and the soil rest on the cap itself and do not
  // bend it between mast and piles. Fk = 600 with a factor of 1.35 gives 202.5 kN per pile.
  bend.NetPile = TExpression::Stored({{"N", ""}, qkForce}, factor * loads.Fk / PileCount());
  bending.NetPile = bend.NetPile.Value();
  const TExpression designMoment = factor * loads.Mk;
  // The net pile force plus the design moment's share over the diagonal. For Mk = 1604 that is
  // 202.5 + 2165.4/4.243, about 713 kN. The corner punching check uses the same force.
  const TExpression netCorner = bend.NetPile + designMoment / loads.DiagonalDistance;
  bend.NetCorner = TExpression::Stored({{"N", "l"}, qkForce, "Nl", "JGJ 94-2008 5.9.8"}, netCorner);
  bending.NetCorner = bend.NetCorner.Value();
  // Along a side Σx² = 4·(s/2)² = s², so each of the side's piles takes γ·Mk·(s/2)/s².
  bend.SidePair =
      TExpression::Stored(kForceShown, 2 * bend.NetPile + designMoment / s, saDefinition);
  bending.SidePair = bend.SidePair.Value();
  // Two piles on one side when the moment acts along the diagonal: the corner pile with its full
  // share and a neighbour that lies on the axis and has just the average force. In the running
  // example this is 713 + 202.5, about 915 kN, against 405 + 721.8, about 1127 kN, for the side
  // direction.
  bend.DiagonalPair = TExpression::Stored(
      kForceShown, TExpression::Stored(kForceShown, netCorner, saDefinition) + bend.NetPile,
      saDefinition);
  bending.DiagonalPair = bend.DiagonalPair.Value();
  bend.MomentSide = TExpression::Stored({{"M", "沿边"}, qkMoment, "M_side", "JGJ 94-2008 5.9.2"},
                                        bend.SidePair * bend.Lever);
  bending.MomentSide = bend.MomentSide.Value();
  bend.MomentDiagonal = TExpression::Stored(
      {{"M", "对角"}, qkMoment, "M_diagonal", "JGJ 94-2008 5.9.2"}, bend.DiagonalPair * bend.Lever);
  bending.MomentDiagonal = bend.MomentDiagonal.Value();
  // The strict comparison gives a tie to the side direction, as happens with no moment, where both
  // pairs carry 2N. In the running example the moments are about 789 and 641 kN·m, so the side
  // governs.
  bending.Governing = bending.MomentDiagonal > bending.MomentSide ? TCapBendingDirection::bdDiagonal
                                                                  : TCapBendingDirection::bdSide;
  const bool sideGoverns = bending.Governing == TCapBendingDirection::bdSide;
  bend.Moment = TExpression::Kept(
      {{"M", ""}, qkMoment}, Max(bend.MomentSide, bend.MomentDiagonal, TBoundsShown::bsWritten),
      saSymbol);
  bending.Moment = sideGoverns ? bending.MomentSide : bending.MomentDiagonal;
  // Designed over the full width b with the governing moment. Its Sufficient flag decides whether
  // steel can be chosen at all.
  bending.Section =
      DesignSection(bending.Moment, input.SizeB, bending.H0, input.CapConcrete, input.Steel);
  // 0.15 % of b·h m², written as the ratio and evaluated in mm².
  bend.AsMin = TExpression::Stored(
      {{"A", "s,min"}, qkSteelArea, "As_min", "JGJ 94-2008 4.2.3"},
      TExpression::Constant(kMinimumSteelRatio, 1500) * b * Length(kH, input.SizeH));
  // The constant's value is 0.0015 times the 1000000 mm² in a square metre, hence 1500 with b and
  // h in metres: b = 5 and h = 1.3 need at least 9750 mm². The full thickness h enters here, not
  // h0.
  bending.AsMin = bend.AsMin.Value();
  bending.BarLetter = input.Steel.Letter;
  // Where the section is not sufficient, no steel area and no bars are set, and the bending check
  // fails through Holds below.
  if (bending.Section.Sufficient) {
    // The section's own formula is used if it has one; otherwise its number is wrapped under the
    // same name, so that the maximum below always has an operand to write.
    const TExpression asCalc = bending.Section.Steps.AsCalc.Empty()
                                   ? TExpression::Quantity(kAsCalcName, bending.Section.AsCalc)
                                   : bending.Section.Steps.AsCalc;
    bend.As = TExpression::Stored({{"A", "s"}, qkSteelArea, "As"},
                                  Max(asCalc, bend.AsMin, TBoundsShown::bsWritten));
    bending.As = bend.As.Value();
    // Bars are proposed per metre of width, so the area for the whole cap is divided by b: 9750
    // mm² over 5 m is 1950 mm²/m.
    const TExpression required = TExpression::Stored({{}, qkSteelPerMetre}, bend.As / b);
    bending.Bars = ProposeBars(required.Value());
  }
  // An adequate section is not enough: ProposeBars may return nothing, and steel that cannot be
  // laid out counts as a failed check.
  bending.Holds = bending.Section.Sufficient && bending.Bars.has_value();

  // Taken from the full thickness h and shared by both punching checks. Shear has a height factor
  // of its own, worked out from h0.
  const double betaHp = PunchingHeightFactor(input.SizeH);
  const TExpression betaHpExpression =
      TExpression::Quantity({{"β", "hp"}, qkRatio, "beta_hp", "JGJ 94-2008 5.9.7"}, betaHp);

  TMastPunchingCheck& mast = result.PunchingMast;
  TMastPunchingCheck::TSteps& cone = mast.Steps;
  mast.H0 = bending.H0;
  cone.A0 = spanToPile;
  mast.A0 = cone.A0.Value();
  cone.Lambda =
      TExpression::Stored({{"λ", ""}, qkRatio, "lambda", "JGJ 94-2008 5.9.7"}, cone.A0 / h0);
  mast.Lambda = cone.Lambda.Value();
  // Limits λ for the factor β0. In the example 0.38/1.18 = 0.322 is within, and β0 is 0.84/0.522 =
  // 1.61. At the bounds β0 would be 1.87 for 0.25 and 0.7 for 1.
  cone.LambdaUsed = Bounded(cone.Lambda, 0.25, "0.25", 1.0, "1.0", mast.Clip);
  mast.LambdaUsed = cone.LambdaUsed.Value();
  // Held at h0, a0 keeps its name in the formula.
  cone.A0Used = mast.Clip == TRatioClip::rcLowered
                    ? TExpression::Kept({{"a", "0"}, qkLength}, h0, saSymbol)
                    : cone.A0;
  // A lowered ratio means that a0 exceeds h0, and the cone is then taken with h0 as its width. A
  // raised ratio changes λ alone: a0 keeps its true, smaller length in the resistance.
  mast.A0Used = cone.A0Used.Value();
  cone.Beta0 =
      TExpression::Stored({{"β", "0"}, qkRatio, "beta_0", "JGJ 94-2008 5.9.7"},
                          Number("0.84", Ext(0.84)) / (cone.LambdaUsed + Number("0.2", Ext(0.2))));
  mast.Beta0 = cone.Beta0.Value();
  cone.BetaHp = betaHpExpression;
  mast.BetaHp = betaHp;
  cone.Ft = ftInput;
  mast.Ft = input.CapConcrete.Ft;
  // The crane's whole factored vertical load. No pile reaction is deducted, because validation
  // keeps the piles clear of the mast.
  cone.Fl =
      TExpression::Stored({{"F", "l"}, qkForce, "Fl", "JGJ 94-2008 5.9.7"}, factor * loads.Fk);
  mast.Fl = cone.Fl.Value();
  // 2[β0x(bc + a0y) + β0y(hc + a0x)] with both directions alike: 4·β0·(at + a0).
  cone.Resistance = TExpression::Stored({{}, qkForce, "Fl_resistance", "JGJ 94-2008 5.9.7"},
                                        4 * cone.Beta0 * (at + cone.A0Used) * cone.BetaHp * ft * h0,
                                        saDefinition);
  mast.Resistance = cone.Resistance.Value();
  cone.Check = TComparison(cone.Fl, TRelation::reAtMost, cone.Resistance, "JGJ 94-2008 5.9.7");
  mast.Holds = cone.Check.Holds();

  TCornerPunchingCheck& corner = result.PunchingCorner;
  TCornerPunchingCheck::TSteps& cornerSteps = corner.Steps;
  // From the cap's edge to the inner edge of the equivalent square pile, so 0.4d is added here
  // while it is subtracted for a0: b = 5, s = 3 and d = 0.8 give 1 + 0.32 = 1.32 m.
  cornerSteps.C1 =
      TExpression::Stored({{"c", "1"}, qkLength, "c1", "JGJ 94-2008 5.9.8"},
                          (b - s) / 2 + Number("0.4", static_cast<Ext>(kHalfSquarePile)) * d);
  corner.C1 = cornerSteps.C1.Value();
  // The punching distance is capped at h0 before the ratio is formed. So λ1 cannot exceed 1, and
  // the clip below takes effect at its lower bound, for distances shorter than h0/4.
  cornerSteps.A1 = TExpression::Kept({{"a", "1"}, qkLength, "a1", "JGJ 94-2008 5.9.8"},
                                     Min(spanToPile, h0, TBoundsShown::bsWritten), saSymbol);
  corner.A1 = cornerSteps.A1.Value();
  cornerSteps.Lambda1 = TExpression::Stored({{"λ", "1"}, qkRatio, "lambda_1", "JGJ 94-2008 5.9.8"},
                                            cornerSteps.A1 / h0);
  corner.Lambda1 = cornerSteps.Lambda1.Value();
  cornerSteps.Lambda1Used = Bounded(cornerSteps.Lambda1, 0.25, "0.25", 1.0, "1.0", corner.Clip);
  corner.Lambda1Used = cornerSteps.Lambda1Used.Value();
  cornerSteps.Beta1 = TExpression::Stored(
      {{"β", "1"}, qkRatio, "beta_1", "JGJ 94-2008 5.9.8"},
      Number("0.56", Ext(0.56)) / (cornerSteps.Lambda1Used + Number("0.2", Ext(0.2))));
  corner.Beta1 = cornerSteps.Beta1.Value();
  corner.BetaHp = betaHp;
  corner.Nl = bending.NetCorner;
  // β1x(c2 + a1y/2) + β1y(c1 + a1x/2) with both directions alike: 2·β1·(c1 + a1/2).
  cornerSteps.Resistance = TExpression::Stored(
      {{}, qkForce, "Nl_resistance", "JGJ 94-2008 5.9.8"},
      2 * cornerSteps.Beta1 * (cornerSteps.C1 + cornerSteps.A1 / 2) * betaHpExpression * ft * h0,
      saDefinition);
  corner.Resistance = cornerSteps.Resistance.Value();
  cornerSteps.Check =
      TComparison(bend.NetCorner, TRelation::reAtMost, cornerSteps.Resistance, "JGJ 94-2008 5.9.8");
  corner.Holds = cornerSteps.Check.Holds();

  TCapShearCheck& shear = result.Shear;
  TCapShearCheck::TSteps& cut = shear.Steps;
  // The uncapped distance, unlike a1 above: shear accepts a ratio of up to 3, so cutting it at h0
  // would make the resistance larger than the formula gives.
  shear.Ax = spanToPile.Value();
  cut.Lambda = TExpression::Stored({{"λ", ""}, qkRatio, "lambda_shear", "JGJ 94-2008 5.9.10"},
                                   TExpression::Quantity({{"a", "x"}, qkLength}, shear.Ax) / h0);
  shear.Lambda = cut.Lambda.Value();
  // The upper bound is 3 here where punching has 1. The factor α therefore runs from 1.75/1.25 =
  // 1.4 down to 1.75/4 = 0.4375; the example's λ of 0.322 gives 1.32.
  cut.LambdaUsed = Bounded(cut.Lambda, 0.25, "0.25", 3.0, "3", shear.Clip);
  shear.LambdaUsed = cut.LambdaUsed.Value();
  cut.Alpha = TExpression::Stored({{"α", ""}, qkRatio, "alpha", "JGJ 94-2008 5.9.10"},
                                  Number("1.75", Ext(1.75)) / (cut.LambdaUsed + 1));
  shear.Alpha = cut.Alpha.Value();
  // h0 in mm as βhs takes it, held where the code's table ends.
  const TExpression millimetres = TExpression::Stored({{"h", "0"}, qkLength}, Convert(h0, 1000));
  cut.H0Millimetres = Bounded(millimetres, 800, "800", 2000, "2000", shear.H0Clip);
  shear.H0Millimetres = cut.H0Millimetres.Value();
  // The fourth root of 800 over h0: 1180 mm gives 0.907. The bounds above make it exactly 1 for
  // depths up to 800 mm, and let it fall no lower than about 0.795, reached at 2000 mm.
  cut.BetaHs = TExpression::Stored({{"β", "hs"}, qkRatio, "beta_hs", "JGJ 94-2008 5.9.10"},
                                   FourthRoot(Number("800", 800) / cut.H0Millimetres));
  shear.BetaHs = cut.BetaHs.Value();
  shear.B0 = input.SizeB;
  // The shear force is the pile pair of the direction that governed bending, so this line depends
  // on the bending block having run.
  cut.V = TExpression::Stored({{"V", ""}, qkForce, "V", "JGJ 94-2008 5.9.10"},
                              sideGoverns ? bend.SidePair : bend.DiagonalPair);
  shear.V = cut.V.Value();
  cut.Resistance = TExpression::Stored(
      {{}, qkForce, "V_resistance", "JGJ 94-2008 5.9.10"},
      cut.BetaHs * cut.Alpha * ft * Length({"b", "0"}, shear.B0) * h0, saDefinition);
  shear.Resistance = cut.Resistance.Value();
  cut.Check = TComparison(cut.V, TRelation::reAtMost, cut.Resistance, "JGJ 94-2008 5.9.10");
  shear.Holds = cut.Check.Holds();

  TPileCapVerdicts& verdicts = result.Verdicts;
  verdicts.Bearing = bearing.Holds;
  verdicts.BearingMax = bearing.MaxHolds;
  // A verdict is set here just for a check that was carried out. Leaving it unset for pressed
  // piles, and likewise for an absent Rha, keeps a check that does not apply from counting as
  // failed.
  if (tension == TPileTension::ptTension)
    verdicts.Uplift = uplift.Holds;
  verdicts.Body = body.Holds;
  if (horizontal.Outcome == THorizontalCheck::hcDone)
    verdicts.Horizontal = horizontal.Holds;
  verdicts.Bending = bending.Holds;
  verdicts.PunchingMast = mast.Holds;
  verdicts.PunchingCorner = corner.Holds;
  verdicts.Shear = shear.Holds;
  return result;
}

}  // namespace cranebase

// ---------------------------------------------------------------------------------------------
// The pile cap as a foundation type: its own input, read from the texts of "piles" and of the
// "code" keys it takes, and a load case of it run in the case's state.

namespace cranebase {

namespace {

// A key of "piles" or of "code" as the document declares it, named as the validation names it.
constexpr TOwnKeyInfo Declared(TPileCapKey key, bool required, const char* defaultText,
                               const char* description) {
  // Takes name, caption and unit from the key table, so the document reader and the validation
  // messages use the same wording. Being constexpr, it reads the table directly by index, which
  // the order assertion above makes valid.
  const TPileCapKeyInfo& info = kPileCapKeys[static_cast<std::size_t>(key)];
  return {info.Name, TOwnKeyKind::okText, info.Chinese, info.Unit,
          required,  defaultText,         description};
}

// Each layer needs all three of its values.
constexpr std::array<TOwnKeyInfo, 3> kLayerKeys = {{
    Declared(pkThickness, true, nullptr, "thickness li, from the cap downward"),
    Declared(pkQsik, true, nullptr, "ultimate skin friction (table 5.3.5-1)"),
    Declared(pkLambda, true, nullptr, "uplift coefficient, 0 < lambda <= 1"),
}};

// The position of "layers" matters: ReadLayers takes its description from index 3. A key inserted
// before it would put another key's description into the message about missing layers.
constexpr std::array<TOwnKeyInfo, 9> kPileKeys = {{
    Declared(pkSpacing, true, nullptr, "centre distance s, piles at (+-s/2, +-s/2)"),
    Declared(pkDiameter, true, nullptr, "pile diameter d"),
    Declared(pkLength, true, nullptr, "length below the cap: the layers' sum"),
    {.Name = "layers",
     .Kind = TOwnKeyKind::okList,
     .Chinese = "桩侧土层",
     .Required = true,
     .Description = "soil layers from the top, a list of:",
     .Items = kLayerKeys,
     .ItemName = "layer",
     .ItemChinese = "土层"},
    Declared(pkQpk, true, nullptr, "ultimate end bearing"),
    Declared(pkPileConcrete, false, kDefaultPileConcreteKey, "pile concrete grade, C20 ... C50"),
    Declared(pkPsiC, false, "0.75", "psi_c of JGJ 94-2008 5.8.2 (0.7 ... 0.8)"),
    Declared(pkWater, false, nullptr, "water table below the cap's underside"),
    Declared(pkRha, false, nullptr, "one pile's horizontal capacity Rha"),
}};

// Also the list of what "code" may hold for a pile cap: ReadPileCap refuses a key that is not
// here. Grades need a default, because the grade readers dereference the text without testing for
// its absence.
constexpr std::array<TOwnKeyInfo, 7> kCapCodeKeys = {{
    Declared(pkMast, true, nullptr, "mast section's side"),
    Declared(pkCapConcrete, false, kDefaultConcreteKey, "cap concrete grade, C20 ... C50"),
    Declared(pkSteel, false, kDefaultSteelKey, "cap's bars and the bars of a pulled pile"),
    Declared(pkBarDistance, false, "0.12", "bottom face to the bottom bars' centre"),
    Declared(pkBasicFactor, false, "1.35", "basic over standard combination"),
    Declared(pkDepth, false, nullptr, "cap's underside below ground (soil on it)"),
    Declared(pkGammaM, false, "18", "soil on the cap"),
}};

std::string Quote(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

// Where a text stands: in "piles", in one layer of it, or in "code".
struct TTextPlace {
  // Printed in quotes at the head of the English message; the Chinese one does without it.
  const char* Object;  // "piles", "code"
  TPileCapKey Key;
  std::optional<int> Layer;  // from 1 at the top
};

// The counterpart of Error for problems found while reading. It names the object the text stands
// in, and no crane state, because loads are not read from these texts.
TOwnInputError TextError(const TTextPlace& place, const std::string& english,
                         const std::string& chinese) {
  const TPileCapKeyInfo& info = PileCapKey(place.Key);
  std::string englishName = Quote(info.Name);
  std::string chineseName = info.Name;
  if (place.Layer) {
    englishName += " of layer " + std::to_string(*place.Layer) + " of \"layers\"";
    chineseName = "layers 第 " + std::to_string(*place.Layer) + " 层 " + chineseName;
  }
  return {info.Name, Quote(place.Object) + ": " + englishName + " " + english,
          "桩基础参数 " + chineseName + "（" + info.Chinese + "）" + chinese};
}

// Reads the texts of one object by its declared keys into the input.
class TTextReader {
 public:
  // Keeps the pointer, the span and the views without copying, so the texts and the key table must
  // outlive the reader. The texts may be null where the object was not given; the defaults then
  // apply.
  TTextReader(const char* object, std::span<const TOwnKeyInfo> keys, const TOwnTexts* texts,
              std::string_view separator)
      : object_(object), keys_(keys), texts_(texts), separator_(separator) {}

  // The key's text as given, else its default; none for neither.
  std::optional<std::string> Text(TPileCapKey key, bool& given) const {
    // The flag tells a typed text from a default. Number needs the difference to choose the
    // decimal separator, since both come back as plain strings.
    const char* name = PileCapKey(key).Name;
    const std::string* text = texts_ != nullptr ? texts_->Text(name) : nullptr;
    given = text != nullptr;
    if (text != nullptr)
      return *text;
    if (const TOwnKeyInfo* declared = OwnKey(keys_, name); declared && declared->Default)
      return std::string(declared->Default);
    return std::nullopt;
  }

  // A number: the key's text, else its default (written with the full stop); none where neither
  // is there, and an error where the key is needed or the text is no number.
  std::optional<TOwnInputError> Number(TPileCapKey key, std::optional<double>& value) const {
    bool given = false;
    const std::optional<std::string> text = Text(key, given);
    // An absent optional key is no error: Missing returns nothing and the value stays as the
    // caller passed it, which for the water level, Rha and the depth means empty.
    if (!text)
      return Missing(key);
    // Defaults such as "0.75" are written with a full stop in the tables above. Parsing them with
    // a user's comma setting would misread them, so the separator applies to given text alone.
    value = ParseStoredNumber(*text, given ? separator_ : kFullStop);
    if (!value)
      return TextError({object_, key, {}}, "is not a number: " + Quote(*text),
                       "不是数值：“" + *text + "”");
    return std::nullopt;
  }

  // For members that are plain numbers. The text is read into an optional first, so the member
  // keeps its present value on an error or where an optional key is absent.
  std::optional<TOwnInputError> Number(TPileCapKey key, double& value) const {
    std::optional<double> read;
    if (auto error = Number(key, read))
      return error;
    if (read)
      value = *read;
    return std::nullopt;
  }

  std::optional<TOwnInputError> Concrete(TPileCapKey key, TConcreteGrade& grade) const {
    bool given = false;
    // Dereferenced without a test, so this may be called just for keys that have a default in the
    // declared table; the pile's and the cap's concrete both do. Steel relies on the same.
    const std::string text = *Text(key, given);
    if (const TConcreteGrade* known = ConcreteGradeByKey(text)) {
      grade = *known;
      return std::nullopt;
    }
    // The message lists the accepted keys from the grade table itself, so it stays right when a
    // grade is added.
    std::string list;
    for (const TConcreteGrade& each : kConcreteGrades)
      list += (list.empty() ? "" : ", ") + std::string(each.Key);
    return TextError({object_, key, {}}, "must be one of " + list + ", not " + Quote(text),
                     "应为 " + list + " 之一，而不是“" + text + "”");
  }

  std::optional<TOwnInputError> Steel(TPileCapKey key, TSteelGrade& grade) const {
    bool given = false;
    const std::string text = *Text(key, given);
    if (const TSteelGrade* known = SteelGradeByKey(text)) {
      grade = *known;
      return std::nullopt;
    }
    std::string list;
    for (const TSteelGrade& each : kSteelGrades)
      list += (list.empty() ? "" : ", ") + std::string(each.Key);
    return TextError({object_, key, {}}, "must be one of " + list + ", not " + Quote(text),
                     "应为 " + list + " 之一，而不是“" + text + "”");
  }

  // Where a key is needed and neither given nor defaulted; none where it may be left out.
  std::optional<TOwnInputError> Missing(TPileCapKey key) const {
    const TOwnKeyInfo* declared = OwnKey(keys_, PileCapKey(key).Name);
    // An undeclared key is treated like an optional one and gives no error. A declared one is
    // reported with its description, which tells the user what to enter.
    if (declared == nullptr || !declared->Required)
      return std::nullopt;
    return TextError({object_, key, {}}, "is missing: " + std::string(declared->Description),
                     "未填写");
  }

 private:
  const char* object_;
  std::span<const TOwnKeyInfo> keys_;
  const TOwnTexts* texts_;
  std::string_view separator_;
};

// The layers of "piles", each with its three numbers (the document reader has held every layer
// to all three keys).
std::optional<TOwnInputError> ReadLayers(const TOwnTexts& piles, std::string_view separator,
                                         std::vector<TPileLayer>& layers) {
  // A missing list is reported here. An empty one passes with no layers added and is left to
  // Validate, which asks for at least one.
  const TOwnList* list = piles.List("layers");
  if (list == nullptr)
    return TextError(
        {"piles", pkLayers, {}},
        "is missing: " + std::string(kPileKeys[3].Description) + " " + OwnKeyList(kLayerKeys),
        "未填写");
  for (std::size_t i = 0; i < list->Items.size(); ++i) {
    TPileLayer layer;
    const int number = static_cast<int>(i) + 1;
    for (const auto& [key, value] : {std::pair<TPileCapKey, double*>{pkThickness, &layer.Thickness},
                                     {pkQsik, &layer.Qsik},
                                     {pkLambda, &layer.Lambda}}) {
      const std::string* text = ItemText(list->Items[i], PileCapKey(key).Name);
      // Tested even though the document reader should have ensured it, because the text is
      // dereferenced just below. The message names the layer by its number from the top.
      if (text == nullptr) {
        return TextError({"piles", key, number},
                         "is missing: " + OwnKeyList(kLayerKeys) + " are needed in every layer",
                         "未填写");
      }
      // Layer values have no defaults, so the text is the user's own and is parsed with the user's
      // separator.
      const std::optional<double> read = ParseStoredNumber(*text, separator);
      if (!read) {
        return TextError({"piles", key, number}, "is not a number: " + Quote(*text),
                         "不是数值：“" + *text + "”");
      }
      *value = *read;
    }
    layers.push_back(layer);
  }
  return std::nullopt;
}

// The loads of a case, in its state.
void TakeCase(TPileCapInput& input, const TFoundationInput& caseInput) {
  // The sizes come from the case, not from "piles" or "code", and overwrite what the input held.
  // The same stored input can thus serve cases of different sizes.
  input.SizeB = caseInput.SizeB;
  input.SizeH = caseInput.SizeH;
  const TCraneLoads loads = {.M = caseInput.Moment,
                             .FH = caseInput.HorizontalLoad,
                             .F1 = caseInput.SelfWeight,
                             .F2 = caseInput.MaxLiftLoad};
  // Fills one state and leaves the other as it was. Callers must validate and run the state of
  // this very case.
  if (CraneStateOf(caseInput.LoadCase) == TCraneState::csWorking)
    input.Working = loads;
  else
    input.NonWorking = loads;
}

// Whether a key is one of "code"'s rather than a field or one of "piles".
bool IsCodeKey(TPileCapKey key) {
  // The name "concrete" occurs in both objects, for the pile and for the cap, so the lookup by
  // name would also find the pile's key; the second condition takes it out.
  return OwnKey(kCapCodeKeys, PileCapKey(key).Name) != nullptr && key != pkPileConcrete;
}

// A range that ValidatePileCapState refused, placed in its object, and for a load in its case.
TOwnInputError RangeRefusal(const TPileCapInputError& error, const TFoundationInput& caseInput) {
  const TPileCapKeyInfo& info = PileCapKey(error.Key);
  std::string english = error.English;
  std::string chinese = error.Chinese;
  // The prefix tells the user where to look. A load is traced to its case, a cap value to "code",
  // and the rest to "piles"; b and h stay without a prefix, being fields of the form and not keys
  // of either object.
  if (error.State) {
    const TLoadCaseInfo& loadCase = LoadCaseInfo(caseInput.LoadCase);
    english = "case " + Quote(loadCase.Key) + ": " + english;
    chinese = std::string(loadCase.Caption) + "：" + chinese;
  } else if (IsCodeKey(error.Key)) {
    english = "\"code\": " + english;
  } else if (error.Key != pkB && error.Key != pkH) {
    english = "\"piles\": " + english;
  }
  return {info.Name, std::move(english), std::move(chinese)};
}

std::variant<std::any, TOwnInputError> ReadPileCap(const TOwnInputTexts& texts,
                                                   std::string_view separator) {
  // Without the object there is nothing to calculate, so the message lists the keys it takes
  // instead of reporting them missing one at a time.
  if (texts.Object == nullptr) {
    return TOwnInputError{
        "piles",
        "\"piles\" is missing: a pile cap needs its piles, an object of " + OwnKeyList(kPileKeys),
        "未填写桩基础参数 \"piles\""};
  }
  TPileCapInput input;
  const TTextReader piles("piles", kPileKeys, texts.Object, separator);
  // Reading stops at the first error, so the order of these calls is the order in which a user
  // meets the messages. The same holds for the code values further down.
  for (const auto& [key, value] : {std::pair<TPileCapKey, double*>{pkSpacing, &input.Spacing},
                                   {pkDiameter, &input.Diameter},
                                   {pkLength, &input.Length}}) {
    if (auto error = piles.Number(key, *value))
      return *error;
  }
  if (auto error = ReadLayers(*texts.Object, separator, input.Layers))
    return *error;
  if (auto error = piles.Number(pkQpk, input.Qpk))
    return *error;
  if (auto error = piles.Concrete(pkPileConcrete, input.PileConcrete))
    return *error;
  if (auto error = piles.Number(pkPsiC, input.PsiC))
    return *error;
  if (auto error = piles.Number(pkWater, input.Water))
    return *error;
  if (auto error = piles.Number(pkRha, input.Rha))
    return *error;

  // "code" holds the cap's values; a key of the raft's current codes would be taken for one that
  // counts, and is refused rather than passed over.
  if (texts.Code != nullptr) {
    // Looks through the texts the user gave, not the declared keys. A misspelt key would otherwise
    // be dropped silently and its default used in its place.
    for (const TOwnText& given : texts.Code->Texts) {
      if (OwnKey(kCapCodeKeys, given.Key) == nullptr) {
        return TOwnInputError{
            given.Key,
            "\"code\": " + Quote(given.Key) + " is not read for a pile cap, which takes " +
                OwnKeyList(kCapCodeKeys) + " there",
            "现行规范验算参数 " + given.Key + " 不用于桩基础（桩基础在 \"code\" 中只取 " +
                OwnKeyList(kCapCodeKeys) + "）"};
      }
    }
  }
  const TTextReader code("code", kCapCodeKeys, texts.Code, separator);
  if (auto error = code.Number(pkMast, input.Mast))
    return *error;
  if (auto error = code.Concrete(pkCapConcrete, input.CapConcrete))
    return *error;
  if (auto error = code.Steel(pkSteel, input.Steel))
    return *error;
  for (const auto& [key, value] :
       {std::pair<TPileCapKey, double*>{pkBarDistance, &input.BarDistance},
        {pkBasicFactor, &input.BasicFactor}}) {
    if (auto error = code.Number(key, *value))
      return *error;
  }
  if (auto error = code.Number(pkDepth, input.Depth))
    return *error;
  if (auto error = code.Number(pkGammaM, input.GammaM))
    return *error;

  // Every case on its own sizes and loads: the first refusal names its key and, for a load, its
  // case.
  for (const TFoundationInput& caseInput : texts.Cases) {
    // A fresh copy for each case, so that one case's sizes and loads do not leak into the next or
    // into the input that is returned.
    TPileCapInput checked = input;
    TakeCase(checked, caseInput);
    try {
      if (const auto error =
              ValidatePileCapState(checked, CraneStateOf(caseInput.LoadCase), separator))
        return RangeRefusal(*error, caseInput);
    } catch (const EArithmeticFault&) {
      // Sizes beyond the double range where the limits are worked out (3d, (b − s)/2): the
      // case's calculation meets the same fault and ends with it, as the other types' do.
    }
  }
  // Holds the piles and code values; the sizes and loads are put in again by RunPileCap for the
  // case it runs.
  return std::any(std::move(input));
}

// Runs one case on the input that ReadPileCap stored. The outcome is either a TPileCapCase with an
// empty message or an empty result with the reason. An arithmetic fault is not caught here and
// passes on to the caller.
TOwnRun RunPileCap(const std::any& input, const TFoundationInput& caseInput,
                   std::string_view separator) {
  // The pointer form of any_cast gives null for an empty or differently typed value instead of
  // throwing, so an absent input becomes a message.
  const auto* read = std::any_cast<TPileCapInput>(&input);
  if (read == nullptr)
    return {{}, "未给出桩基础参数 \"piles\"，桩基础无法计算"};
  // The stored input is copied, since TakeCase writes to it; the shared one stays unchanged for
  // the other cases. The copy travels with the result, so the input tables show the values that
  // were used.
  TPileCapCase result{*read, {}};
  TakeCase(result.Input, caseInput);
  const TCraneState state = CraneStateOf(caseInput.LoadCase);
  // Validated again although reading did so: the case passed here may have other sizes or loads
  // than those checked then, and the calculation relies on the ranges.
  if (const auto error = ValidatePileCapState(result.Input, state, separator))
    return {{}, error->Chinese};
  result.Result = RunPileCapState(result.Input, state);
  return {std::any(std::move(result)), {}};
}

// Gives two tables, the single values and the layers, from the input stored with the result. A
// value of another type gives no tables. Optional values that were left out still get a row with a
// word in place of the number, except the depth.
std::vector<TInputTable> PileCapInputTables(const std::any& result, std::string_view separator) {
  const auto* run = std::any_cast<TPileCapCase>(&result);
  if (run == nullptr)
    return {};
  const TPileCapInput& input = run->Input;
  const auto number = [separator](double value) { return NumberToText(value, separator); };
  const auto row = [](TPileCapKey key, std::string value) {
    const TPileCapKeyInfo& info = PileCapKey(key);
    return std::vector<std::string>{info.Chinese, info.Symbol, std::move(value), info.Unit};
  };
  TInputTable inputs;
  inputs.Rows = {
      row(pkSpacing, number(input.Spacing)),
      row(pkDiameter, number(input.Diameter)),
      row(pkLength, number(input.Length)),
      row(pkQpk, number(input.Qpk)),
      row(pkPileConcrete, input.PileConcrete.Key),
      row(pkPsiC, number(input.PsiC)),
      row(pkWater, input.Water ? number(*input.Water) : "无"),
      row(pkRha, input.Rha ? number(*input.Rha) : "未给出"),
      row(pkMast, number(input.Mast)),
      row(pkCapConcrete, input.CapConcrete.Key),
      row(pkSteel, input.Steel.Key),
      row(pkBarDistance, number(input.BarDistance)),
      row(pkBasicFactor, number(input.BasicFactor)),
  };
  // The soil's weight is listed together with the depth, since without a depth it does not enter
  // the calculation and showing its default would suggest otherwise.
  if (input.Depth) {
    inputs.Rows.push_back(row(pkDepth, number(*input.Depth)));
    inputs.Rows.push_back(row(pkGammaM, number(input.GammaM)));
  }
  TInputTable layers;
  layers.Title = "桩侧土层（自承台底面向下）：";
  layers.Head = {"土层", "厚度 li (m)", "qsik (kPa)", "抗拔系数 λi"};
  for (std::size_t i = 0; i < input.Layers.size(); ++i) {
    const TPileLayer& layer = input.Layers[i];
    layers.Rows.push_back(
        {std::to_string(i + 1), number(layer.Thickness), number(layer.Qsik), number(layer.Lambda)});
  }
  return {std::move(inputs), std::move(layers)};
}

// The maker's loads of a state act together at the cap's top, the horizontal load in every state
// (Mk = M + FH·h, JGJ/T 187-2019); out of service no load hangs on the hook. The ground's [PB] and
// a weight Fg are not read: the piles carry the cap, whose weight is computed.
bool PileCapReadsField(TFieldIndex field, TLoadCase loadCase) {
  // Answers for both crane states from one switch, and the lifting load is the one field whose
  // answer depends on the case, matching Fk in PileReactions. The fields not read are spelled out
  // instead of left to a default, so a compiler that warns about unhandled enumerators points here
  // when one is added.
  switch (field) {
    case fiSizeB:
    case fiSizeH:
    case fiMoment:
    case fiHorizontalLoad:
    case fiSelfWeight:
      return true;
    case fiMaxLiftLoad:
      return CraneStateOf(loadCase) == TCraneState::csWorking;
    case fiSizeA:
    case fiSizeF:
    case fiAllowablePressure:
    case fiFoundationWeight:
      break;
  }
  return false;
}

// The general size fields appear under the cap's own symbols and captions, with the matching input
// error texts. The symbols agree with those of pkB and pkH in the key table.
constexpr TFieldRenaming kPileCapNames[] = {
    {fiSizeB, {"b", "承台边长", "承台边长b输入错误，请重新输入"}},
    {fiSizeH, {"h", "承台厚度", "承台厚度h输入错误，请重新输入"}}};

// Connects the generic handling of own inputs to the functions above. Run and InputTables receive
// a std::any and expect the types that Read and Run put there, so the three must be changed
// together.
constexpr TOwnInputInfo kPileCapInput = {
    .Key = "piles",
    .Chinese = "桩基础参数",
    .Description = "the piles (without rha the horizontal check is listed as not done)",
    .Keys = kPileKeys,
    .CodeKeys = kCapCodeKeys,
    .Read = ReadPileCap,
    .Run = RunPileCap,
    .InputTables = PileCapInputTables,
};

}  // namespace

// The entry through which the program reaches this type. constinit demands initialisation at
// compile time, so other static objects can refer to it without depending on the order of
// start-up.
constinit const TFoundationType kPileCapType = {
    .Shape = TFoundationShape::shpPileCap,
    .Key = "pile_cap",
    .Caption = "桩基础",
    // The window shows the square's picture until the pile cap has a page of its own.
    .Picture = "fangxing.bmp",
    .Description = "square cap b x b, h thick, on four bored piles (JGJ 94-2008)",
    .SizeFields = FieldBits({fiSizeB, fiSizeH}),
    .Renamings = kPileCapNames,
    .ReadsField = PileCapReadsField,
    // No direction of the design's: its tables keep one, which stays empty.
    .DirectionTable = {{kNoDirection, kNoDirection}},
    .DirectionCount = 1,
    .CheckSets = SetBit(TCheckSet::csPiles),
    .OwnInput = &kPileCapInput,
};

}  // namespace cranebase
