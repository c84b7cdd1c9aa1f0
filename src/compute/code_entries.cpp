/*
 * Turns a case's finished code calculation into the checks of the csCode set. For a check, a Run
 * function reads what the row's CodeResult holds and writes values, a verdict and sometimes a
 * reason into the check's row; its Derive function then words the same results as steps for the
 * sheet, at times reusing the reason that Run left, so Run has to come first. Small helpers find
 * the part of the result a check needs and give null where it is absent, on which the functions
 * return early. Values shown in both places come from shared builders, which keeps the tables and
 * the sheet alike. CodeEntries, at the end, ties these functions to keys, captions and the places
 * where results show.
 */
#include "compute/code_entries.h"

#include <string>

#include "checks/code_result.h"
#include "core/number_text.h"

namespace cranebase {

namespace {

// The slab's punching, shear and bars: only for the types whose slab is checked.
bool SlabIsChecked(const TFoundationType& type) {
  return type.Code.SlabChecks;
}

// Where the checks of the mode ran for the case.
const TCodeResult* ResultOf(const TCaseRow& row) {
  // A borrowed pointer, not a copy: it holds while the row keeps its CodeResult. Null is what
  // makes the functions below leave a check without values, verdict or steps.
  return row.CodeResult ? &*row.CodeResult : nullptr;
}

// A statement of a fact, without formula.
TDerivationStep Statement(TRichText text) {
  // Only Text is filled. Formula, numbers, result and verdict stay as a new step has them, so a
  // remark made here does not read as a judged check.
  TDerivationStep step;
  step.Text = std::move(text);
  return step;
}

// "工作状态（基本稳定性）": the crane's state as JGJ/T 187-2019 names it, with the GB/T 13752-92
// case it comes from.
std::string StateName(const TCaseRow& row) {
  // The state's caption comes first and the load case's own caption follows in full-width
  // brackets, so a reader can trace the code's state back to the case that was calculated.
  const TLoadCaseInfo& loadCase = LoadCaseInfo(row.Result.LoadCase);
  return std::string(CraneStateCaption(loadCase.State)) + "（" + loadCase.Caption + "）";
}

// The standard loads of the case, as the first line of the mode's steps.
TRichText LoadsText(const TCaseRow& row, const TCodeLoads& loads) {
  const std::string_view separator = row.DecimalSeparator;
  const TCodeLoads::TSteps& steps = loads.Steps;
  // The text is joined as rich text rather than a plain string because the definitions bring
  // symbols with subscripts, which a plain string would flatten.
  TRichText text(StateName(row) + "，标准组合（不计起重量分项系数，各工况均计入水平载荷）：");
  text += steps.Fk.Definition(separator);
  text += "，";
  text += steps.Mk.Definition(separator);
  text += "，";
  text += steps.FVk.Definition(separator);
  return text;
}

// --- the standard loads and the base's weight (JGJ/T 187-2019 5.2, GB 50007-2011 5.2.2) --------

void RunLoads(const TCaseRow& row, TCheckRow& check) {
  const TCodeResult* result = ResultOf(row);
  if (result == nullptr)
    return;
  const TCodeLoads::TSteps& steps = result->Loads.Steps;
  // The total comes before its three parts, the order in which the entry in CodeEntries lists
  // them. No verdict is set: a weight is a given of the case, not something that can pass or fail.
  AddValue(row, check, steps.Gk);
  AddValue(row, check, steps.GkConcrete);
  AddValue(row, check, steps.GkSoil);
  AddValue(row, check, steps.GkWater);
}

// Builds two steps that are there for each calculated case, the loads and the weight, then up to
// two remarks: a base standing above the ground, and an entered base weight that differs from the
// computed one.
std::vector<TDerivationStep> DeriveLoads(const TCaseRow& row, const TCheckRow& /*check*/) {
  const TCodeResult* result = ResultOf(row);
  if (result == nullptr)
    return {};
  const std::string_view separator = row.DecimalSeparator;
  const TCodeLoads& loads = result->Loads;
  const TCodeLoads::TSteps& steps = loads.Steps;
  std::vector<TDerivationStep> derivation;
  derivation.push_back(Statement(LoadsText(row, loads)));
  // The step starts as the plain step of Gk; its Numbers are then widened below so that the volume
  // and the three parts stand before the sum they lead to.
  TDerivationStep weight = QuantityStep(
      "基础及其上土的自重标准值（按基础体积计算；基础顶面低于地面时计入其上覆土，"
      "地下水位高于基底时扣除水的浮力）：",
      steps.Gk, separator);
  // A part that does not arise reads as the zero it is, with why, not as "0 = 0 = 0".
  const auto part = [separator](const TExpression& expression, const char* none) {
    return expression.Value() == 0 ? expression.Result(separator) + none
                                   : expression.Substitution(separator);
  };
  // The right-hand side reads the old weight.Numbers before the assignment replaces it. Gk's own
  // numbers therefore end the line, after volume, concrete, soil and water. Splitting this into an
  // earlier assignment would lose them.
  weight.Numbers =
      steps.Volume.Substitution(separator) + "；" + steps.GkConcrete.Substitution(separator) +
      "；" + part(steps.GkSoil, "（基础顶面不低于地面，其上无覆土）") + "；" +
      part(steps.GkWater, "（未给出地下水位或水位低于基底，不计浮力）") + "；" + weight.Numbers;
  // The expressions written into Numbers by hand are also handed over as expressions, so that the
  // step carries the quantities its text mentions and not just their wording.
  weight.Expressions.insert(weight.Expressions.end(),
                            {steps.Volume, steps.GkConcrete, steps.GkSoil, steps.GkWater});
  derivation.push_back(std::move(weight));
  const TStructuralResult* structural = result->Structural.get();
  // The structural part can be absent while the loads are there, hence the null test before the
  // embedment is read. The remark carries no verdict, since it goes through Statement.
  if (structural != nullptr && structural->Embedment.AboveGround) {
    derivation.push_back(Statement("注意：基础顶面高出地面 " +
                                   structural->Embedment.ExposedStep.Substitution(separator) +
                                   "，JGJ/T 187-2019 5.1.3 规定基础不宜高出地面"));
  }
  // Two weights are in use when this holds: the checks here take the computed Gk, the older
  // standard's stability check keeps the entered Fg. The remark gives both figures, so that the
  // reader does not take the difference for a slip. The 5 % is fixed wording; FgDiffers arrives
  // already decided, so a change of its threshold must be carried into this sentence.
  if (loads.FgDiffers) {
    TRichText remark("注意：设计输入的基础自重 ");
    remark +=
        TExpression::Quantity({{"F", "g"}, TQuantityKind::qkForce}, loads.Fg).Result(separator);
    remark += " 与按体积计算的 " + steps.Gk.Result(separator) + " 相差超过 5%；现行规范验算取 ";
    remark += steps.Gk.Label(separator);
    remark += "，附录中 GB/T 13752-92 的稳定性校核仍按输入的 ";
    remark += TExpression::Variable({"F", "g"}).Formula(separator);
    remark += " 计算";
    derivation.push_back(Statement(std::move(remark)));
  }
  return derivation;
}

// --- bearing capacity and average pressure (GB 50007-2011 5.2.4, 5.2.1, 5.2.2) -----------------

void RunBearing(const TCaseRow& row, TCheckRow& check) {
  const TCodeResult* result = ResultOf(row);
  if (result == nullptr)
    return;
  AddValue(row, check, result->Bearing.Steps.Fa);
  AddValue(row, check, result->Average.Steps.Pk);
  // One verdict covers both values: fa is the limit and pk the pressure measured against it, so fa
  // by itself has nothing to pass.
  check.Passed = result->Average.Holds;
}

std::vector<TDerivationStep> DeriveBearing(const TCaseRow& row, const TCheckRow& /*check*/) {
  const TCodeResult* result = ResultOf(row);
  if (result == nullptr)
    return {};
  const std::string_view separator = row.DecimalSeparator;
  // Only the result was tested above. This relies on a row that has a CodeResult also having the
  // Code input it was calculated from; the reinforcement and concrete functions rely on the same.
  const TCodeInput& code = *row.Code;
  const TBearingCapacity& fa = result->Bearing;
  const TAveragePressureCheck& average = result->Average;
  std::vector<TDerivationStep> steps;
  TRichText width = std::string(fa.WidthName) + " ";
  width += fa.Steps.Width.Result(separator);
  // The bounds of b′ as its clip holds them, and the depth's as its max does.
  const std::vector<TExpression> clip = fa.Steps.WidthUsed.Operands().front().Operands();
  // The unit is taken from the quantity's kind and put after the bare formula of a bound, so a
  // limit reads as a number with its unit inside the sentence.
  const std::string unit = QuantityFormat(fa.Steps.WidthUsed.QuantityKind()).Unit;
  const auto bound = [&](const TExpression& limit) {
    return limit.Formula(separator).Plain() + " " + unit;
  };
  TRichText used = fa.Steps.WidthUsed.Label(separator) + " 取" + width;
  // clip[1] is the lower and clip[2] the upper bound. This rests on how WidthUsed is built: its
  // first operand must be the clip, with the bounds at those places. Were the bounds 3 m and 6 m,
  // a width of 2.5 m would be noted as counted as 3 m and one of 8 m as 6 m, while 4.5 m adds no
  // remark. The comparisons are strict, so a width right on a bound adds none either.
  if (fa.Steps.Width.Exact() < clip[1].Exact())
    used += "，小于 " + bound(clip[1]) + " 按 " + bound(clip[1]) + " 计";
  else if (fa.Steps.Width.Exact() > clip[2].Exact())
    used += "，大于 " + bound(clip[2]) + " 按 " + bound(clip[2]) + " 计";

  used += "；d 为基础埋置深度";
  // The second condition keeps the remark away from a depth of exactly 0.5 m, where the excess is
  // 0 by itself and "< 0" would be untrue. At a depth of 0.3 m the raw excess is 0.3 − 0.5 = −0.2
  // m, so the remark appears.
  if (fa.DepthExcess <= 0 && code.Depth < 0.5)
    used += "，" + fa.Steps.DepthExcess.Formula(separator) + " < 0 按 0 计";
  steps.push_back(
      QuantityStep("修正后的地基承载力特征值（" + std::string(fa.Steps.Fa.Clause()) + "）：" + used,
                   fa.Steps.Fa, separator));
  steps.push_back(
      CheckStep("基础底面平均压力（" + std::string(average.Steps.Check.Clause()) + "）：",
                average.Steps.Check, separator));
  return steps;
}

// Gives the key by which the case that governs this check is found: the share of the capacity in
// use. With pk = 120 kPa and fa = 180 kPa it is 120/180 ≈ 0.67.
std::optional<TGoverningKey> BearingGoverns(const TCaseRow& row) {
  const TCodeResult* result = ResultOf(row);
  // Written as a negated "greater than" so that a capacity of zero, a negative one and a NaN are
  // all turned away before the division.
  if (result == nullptr || !(result->Bearing.Fa > 0))
    return std::nullopt;
  return TGoverningKey{0, result->Average.Pk / result->Bearing.Fa};
}

// --- peak pressure in the worst direction (GB 50007-2011 5.2.1) ---------------------------------

std::string DirectionName(TFoundationShape shape, double degrees) {
  // Types whose directions are all alike get no name, since none of their directions stands out.
  // For the others just 0° and 45° have one; an angle between them, such as 30°, gives an empty
  // string, which the callers append without harm to the text.
  const TCodeGeometry& geometry = FoundationType(shape).Code;
  if (geometry.DirectionsAlike)
    return "";
  // The angles are compared exactly, so a name is given to the very ends of the range and not to a
  // direction that merely rounds to one of them on the sheet.
  if (degrees == 0)
    return geometry.AlongZero;
  if (degrees == 45)
    return geometry.AlongRangeEnd;
  return "";
}

void RunPeak(const TCaseRow& row, TCheckRow& check) {
  const TCodeResult* result = ResultOf(row);
  if (result == nullptr)
    return;
  const TPeakPressureCheck& peak = result->Peak;
  // Pressure values exist only if the ground can carry the resultant, so this outcome decides
  // between real numbers and placeholders.
  const bool carried = peak.Outcome == TPressureOutcome::poCarried;
  if (carried) {
    AddValue(row, check, peak.Steps.Pkmax);
    AddValue(row, check, peak.Steps.Direction);
    AddValue(row, check, peak.Steps.ContactRatio);
  } else {
    // The three keys are those the entry bearing_max lists in CodeEntries. Each gets a dash and no
    // number, so a table cell shows that there is no value, where a missing value would leave it
    // unexplained. A key renamed in the entry must be renamed here too.
    for (const char* key : {"pkmax", "pkmax_direction", "contact_ratio"})
      AddValue(row, check, key, kWholeCase, std::nullopt, "—");
  }
  check.Passed = peak.Holds;
  // DerivePeak puts this reason in the place of the step's result, so it has to be set for the
  // same outcome that DerivePeak tests.
  if (!carried)
    check.Reason = "合力作用点超出基础受压所能达到的范围，地基不能承受，pkmax 无值";
}

std::vector<TDerivationStep> DerivePeak(const TCaseRow& row, const TCheckRow& check) {
  const TCodeResult* result = ResultOf(row);
  if (result == nullptr)
    return {};
  const std::string_view separator = row.DecimalSeparator;
  const TPeakPressureCheck& peak = result->Peak;
  const std::string clause(peak.Steps.Check.Clause());
  // With no peak to compare, the comparison's own result would say nothing useful. The reason left
  // by RunPeak replaces it and the step is marked as failed outright.
  if (peak.Outcome != TPressureOutcome::poCarried) {
    TDerivationStep step =
        CheckStep("基础底面边缘最大压力（" + clause + "）：", peak.Steps.Check, separator);
    step.Result = check.Reason;
    step.Passed = false;
    return {std::move(step)};
  }
  TRichText alongZero;
  // The peak with the moment along 0° is added for comparison with the worst direction. It is left
  // out for types whose directions are alike, where it would say the same again, and where no such
  // value was computed.
  if (!FoundationType(row.Shape).Code.DirectionsAlike && !peak.Steps.PkmaxAlongZero.Empty()) {
    alongZero = "；0°" + DirectionName(row.Shape, 0) + "方向 " +
                peak.Steps.PkmaxAlongZero.Result(separator);
  }
  TDerivationStep step = CheckStep(
      "基础底面边缘最大压力（" + clause + "；压力按直线分布、不计拉力，取最不利弯矩方向）：",
      peak.Steps.Check, separator);
  step.Expressions.insert(step.Expressions.end(), {peak.Steps.Direction, peak.Steps.ContactRatio});
  // The angle is printed from the expression, rounded as such values are, while its name is looked
  // up by the unrounded peak.Direction, because DirectionName matches exact angles.
  step.Numbers = "最不利方向 " + peak.Steps.Direction.ValueText(separator) + "°" +
                 DirectionName(row.Shape, peak.Direction) + "，受压面积比 " +
                 peak.Steps.ContactRatio.ValueText(separator) + alongZero;
  return {std::move(step)};
}

// Ranks the cases for the peak check in two levels. A carried load gives {0, pkmax/limit}, for
// example {0, 0.8} for 160 kPa against 200 kPa; a load that cannot be carried gives {1, ek}. The
// first number outranks the second, so such a case leads whatever the ratios of the others are,
// and among several the larger eccentricity decides.
std::optional<TGoverningKey> PeakGoverns(const TCaseRow& row) {
  const TCodeResult* result = ResultOf(row);
  if (result == nullptr)
    return std::nullopt;
  const TPeakPressureCheck& peak = result->Peak;
  // Ground that cannot carry the load at all is worse than any peak.
  if (peak.Outcome != TPressureOutcome::poCarried)
    return TGoverningKey{1, result->Loads.Ek};
  // Without a positive limit the ratio has no meaning, so the case takes no part in the choice of
  // the governing one.
  if (!(peak.Limit > 0))
    return std::nullopt;
  return TGoverningKey{0, peak.Pkmax / peak.Limit};
}

// --- eccentricity -----------------------------------------------------------------------------

void RunEccentricity(const TCaseRow& row, TCheckRow& check) {
  const TCodeResult* result = ResultOf(row);
  if (result == nullptr)
    return;
  const TEccentricityCheck& e = result->Eccentricity;
  AddValue(row, check, e.Steps.Ek);
  AddValue(row, check, e.Steps.Limit);
  // The verdict was reached in the calculation and is copied here, not derived anew from the two
  // values, which may be rounded where they are shown.
  check.Passed = e.Holds;
}

std::vector<TDerivationStep> DeriveEccentricity(const TCaseRow& row, const TCheckRow& /*check*/) {
  const TCodeResult* result = ResultOf(row);
  if (result == nullptr)
    return {};
  const std::string_view separator = row.DecimalSeparator;
  const TEccentricityCheck& e = result->Eccentricity;
  TDerivationStep step = CheckStep("偏心距：", e.Steps.Check, separator);
  // The contact ratio belongs to the pressure solution and has a value only where the ground
  // carries the load, hence the test on the peak check's outcome inside the eccentricity step.
  if (result->Peak.Outcome == TPressureOutcome::poCarried)
    step.Result +=
        "（最不利方向受压面积比 " + result->Peak.Steps.ContactRatio.ValueText(separator) + "）";
  return {std::move(step)};
}

// --- concrete grade and slab height (JGJ/T 187-2019 5.2) -----------------------------------------

void RunConcrete(const TCaseRow& row, TCheckRow& check) {
  const TCodeResult* result = ResultOf(row);
  if (result == nullptr)
    return;
  const TDetailingCheck& detailing = result->Detailing;
  // The verdict rests on the concrete grade alone. A thin slab adds a reason below without
  // touching it, so a check may pass and still carry a reason.
  check.Passed = detailing.ConcreteHolds;
  // A recommendation, not a requirement: said on the sheet, no verdict.
  if (detailing.ThinSlab) {
    check.Reason = "基础高度 h = " + NumberToText(row.Result.Input->SizeH, row.DecimalSeparator) +
                   " m 小于 1.2 m（JGJ/T 187-2019 5.2.1：宜不小于 1.2 m）";
  }
}

std::vector<TDerivationStep> DeriveConcrete(const TCaseRow& row, const TCheckRow& check) {
  const TCodeResult* result = ResultOf(row);
  if (result == nullptr)
    return {};
  const TDetailingCheck& detailing = result->Detailing;
  std::vector<TDerivationStep> steps;
  // The members are given by position: text, formula, numbers, result, verdict. The sign after the
  // grade follows ConcreteHolds and not a reading of the grade's name, so the wording and the
  // verdict cannot disagree.
  steps.push_back(
      {"混凝土强度等级（JGJ/T 187-2019 5.2.2：不应低于C30）：", "", "",
       std::string(row.Code->Concrete.Key) + (detailing.ConcreteHolds ? " ≥ C30" : " < C30"),
       detailing.ConcreteHolds});
  // ThinSlab is the same condition under which RunConcrete wrote the reason. If the two conditions
  // drift apart, this remark would end after its first word.
  if (detailing.ThinSlab)
    steps.push_back(Statement("注意：" + check.Reason));
  return steps;
}

// --- the slab's design under the mast, every shape (GB 50007-2011 8.2.8, 8.2.9, 8.2.11) --------

using enum TQuantityKind;

// Where the slab was designed for the case.
const TStructuralResult* StructuralOf(const TCaseRow& row) {
  // The result keeps ownership of the structural part; the pointer is lent for reading. Null
  // covers both a case without the calculation and one whose structural checks were not made.
  const TCodeResult* result = ResultOf(row);
  return result != nullptr ? result->Structural.get() : nullptr;
}

// The gate for whatever needs a designed slab. It gives null for three different causes: no
// calculation, no structural part, or a slab whose design did not come through. A caller that has
// to tell them apart goes back to the result, as RunPunching does with its verdicts and NotMade.
const TSlabDesign* SlabOf(const TCaseRow& row) {
  const TStructuralResult* structural = StructuralOf(row);
  if (structural == nullptr || structural->Slab.Outcome != TSlabOutcome::soDesigned)
    return nullptr;
  return &structural->Slab;
}

// Why the structural checks were not made, where they were not.
std::string NotMade(const TCaseRow& row, const TCodeResult& result) {
  switch (result.Structure) {
    case TStructuralChecks::scNoMast:
      return "未给出塔身截面边长 mast，冲切及配筋未验算";
    case TStructuralChecks::scNoPressure:
      // One state stands for two causes, told apart by the slab's outcome: no effective depth is
      // left after the cover and the bars, or the ground cannot carry the basic combination. The
      // structural pointer is tested first, as it may be null here.
      if (result.Structural && result.Structural->Slab.Outcome == TSlabOutcome::soNoDepth)
        return "保护层与最小钢筋之后已无有效高度，冲切及配筋无从验算";
      return "基本组合下地基不能承受荷载，冲切及配筋无从验算";
    case TStructuralChecks::scDone:
    // Nothing needs explaining in these two states, so they fall to the empty string. There is no
    // default label, which lets a compiler warn when a new state is added to the enum.
    case TStructuralChecks::scNotForType:
      break;
  }
  (void)row;
  return {};
}

// A value the slab's design computed, under its name.
TExpression Value(TSymbol symbol, TQuantityKind kind, std::string_view key, double value,
                  std::string_view clause = {}) {
  // Wraps a bare number as a named quantity. Results that go into a row get the key their entry
  // lists; an empty key marks a quantity written on the sheet alone, such as the steel area
  // provided.
  return TExpression::Quantity({symbol, kind, key, clause}, value);
}

// The basic combination, as the steps name it: the factor named as what it is.
TRichText CombinationText(const TCaseRow& row, const TBasicCombination& combination) {
  const std::string_view separator = row.DecimalSeparator;
  // This rule has two factors, one for permanent and one for variable loads, and the text says
  // which loads take which. The other rule has a single factor on the whole standard combination,
  // kept in GammaG, so GammaQ is not mentioned there.
  if (combination.Rule == TCombinationRule::crGb55001) {
    return "基本组合按 GB 55001-2021：永久作用分项系数 γG = " +
           NumberToText(combination.GammaG, separator) +
           "（Gk、F1），可变作用分项系数 γQ = " + NumberToText(combination.GammaQ, separator) +
           "（F2、M、FH）";
  }
  return "基本组合取标准组合乘以分项系数 " + NumberToText(combination.GammaG, separator) +
         "（GB 50007-2011 3.0.6，由永久作用控制）";
}

// "（最不利方向 30.0°）" where the governing direction is not along a side or the checked arm.
std::string DirectionText(const TCaseRow& row, const TDirectionalPressure& governing) {
  // At 0° the moment acts along the direction the check is drawn for, and with all directions
  // alike an angle tells nothing; in both cases the heading stays without a bracket.
  if (FoundationType(row.Shape).Code.DirectionsAlike || governing.LoadDegrees == 0)
    return "";
  return "（弯矩作用于最不利方向 " +
         QuantityText(governing.LoadDegrees, qkAngle, row.DecimalSeparator) + "°）";
}

// What the punching and the shear functions show, gathered once so that the row and the sheet draw
// on the same expressions. Check is the comparison that applies to the slab: punching where the
// cone fits inside the base, shear at the mast face where it does not. Direction stays empty when
// there is no angle worth showing, and users test it with Empty().
struct TPunchingValues {
  TExpression H0, BetaHp, Ft, Am, Al, PjMax, Fl, FlResistance, BetaHs, A0, Vs, VsResistance,
      Direction;
  TComparison Check;
};

TPunchingValues PunchingValues(const TCaseRow& row, const TSlabDesign& slab) {
  const TPunchingDesign& p = slab.Punching;
  const TPunchingDesign::TSteps& steps = p.Steps;
  // Filled by position, so this list has to follow the order of the members. They are nearly all
  // of one type, so two swapped entries would still compile and show values under the wrong name.
  TPunchingValues v{steps.H0,     steps.BetaHp, steps.Ft, steps.Am,
                    steps.Al,     steps.PjMax,  steps.Fl, steps.FlResistance,
                    steps.BetaHs, steps.A0,     steps.Vs, steps.VsResistance,
                    {},           steps.Check};
  if (p.Governing.LoadDegrees != 0 && !FoundationType(row.Shape).Code.DirectionsAlike)
    v.Direction = Value({"θ", ""}, qkAngle, "punching_direction", p.Governing.LoadDegrees);
  return v;
}

void RunPunching(const TCaseRow& row, TCheckRow& check) {
  const TCodeResult* result = ResultOf(row);
  if (result == nullptr)
    return;
  const TSlabDesign* slab = SlabOf(row);
  if (slab == nullptr) {
    // Without a slab design there can still be a verdict, for a case whose check could not be
    // carried out; it then comes with the reason from NotMade. Where there is no verdict either,
    // the check stays open and the case is not judged by it.
    if (result->Verdicts.Punching) {
      check.Passed = *result->Verdicts.Punching;
      check.Reason = NotMade(row, *result);
    }
    return;
  }
  const TPunchingValues v = PunchingValues(row, *slab);
  AddValue(row, check, v.H0);
  AddValue(row, check, v.BetaHp);
  // A cone that reaches beyond the base leaves no area to punch. The depth and its factor are
  // still shown, but the verdict is left to RunShear, which works on just the opposite condition,
  // so a designed slab is judged by one of the two and not by both.
  if (slab->Punching.ConeOutside)
    return;
  AddValue(row, check, v.PjMax);
  AddValue(row, check, v.Fl);
  AddValue(row, check, v.FlResistance);
  if (!v.Direction.Empty())
    AddValue(row, check, v.Direction);
  check.Passed = v.Check.Holds();
}

// Gives two steps: first the basic combination with the net pressure, which the later sums start
// from, then the punching comparison itself. Where the shear check takes over it gives none, in
// line with RunPunching.
std::vector<TDerivationStep> DerivePunching(const TCaseRow& row, const TCheckRow& /*check*/) {
  const TSlabDesign* slab = SlabOf(row);
  if (slab == nullptr || slab->Punching.ConeOutside)
    return {};
  const std::string_view separator = row.DecimalSeparator;
  const TPunchingDesign& p = slab->Punching;
  const TPunchingValues v = PunchingValues(row, *slab);
  std::vector<TDerivationStep> steps;
  steps.push_back(Statement(CombinationText(row, slab->Combination) +
                            "；净反力 pj = p − γG·Gk/A，基底脱开处 p 取 0"));
  TDerivationStep step = CheckStep(
      "受冲切承载力（" + std::string(v.Check.Clause()) + "，塔身边冲切锥体；Al 为锥体底边以外、" +
          "自中心经锥体底面两角的 90° 楔形范围内的基底面积，Fl 为 pj 在 Al 上的精确积分）" +
          DirectionText(row, p.Governing) + "：",
      v.Check, separator);
  TRichText am = p.Steps.Am.Definition(separator);
  // Where the cone's base is wider than the base at its side, 8.2.8 takes the base's width.
  if (p.AbCut < p.Ab)
    am += "（ab 大于基础在锥体底边处的宽度 " + QuantityText(p.Width, qkLength, separator) +
          " m，按该宽度计）";
  // Follows the order of the calculation: geometry and factors, then the loaded area with its
  // pressure, then the resistance with its numbers put in. This replaces what CheckStep had
  // written.
  step.Numbers = v.H0.Result(separator) + "，" + p.Steps.Ab.Definition(separator) + "，" + am +
                 "，" + v.BetaHp.Result(separator) + "，" + v.Ft.Result(separator) + "；" +
                 v.Al.Result(separator) + "，" + v.PjMax.Result(separator) + "；" +
                 v.FlResistance.Substitution(separator);
  step.Expressions.insert(step.Expressions.end(),
                          {v.H0, p.Steps.Ab, v.Am, v.BetaHp, v.Al, v.PjMax});
  if (!v.Direction.Empty())
    step.Expressions.push_back(v.Direction);
  steps.push_back(std::move(step));
  return steps;
}

void RunShear(const TCaseRow& row, TCheckRow& check) {
  const TSlabDesign* slab = SlabOf(row);
  // The counterpart of the test in RunPunching: shear at the mast face is judged only where the
  // punching cone reaches the edge of the base.
  if (slab == nullptr || !slab->Punching.ConeOutside)
    return;
  const TPunchingValues v = PunchingValues(row, *slab);
  AddValue(row, check, v.BetaHs);
  AddValue(row, check, v.Vs);
  AddValue(row, check, v.VsResistance);
  check.Passed = v.Check.Holds();
}

std::vector<TDerivationStep> DeriveShear(const TCaseRow& row, const TCheckRow& /*check*/) {
  const TSlabDesign* slab = SlabOf(row);
  if (slab == nullptr || !slab->Punching.ConeOutside)
    return {};
  const std::string_view separator = row.DecimalSeparator;
  const TPunchingDesign& p = slab->Punching;
  const TPunchingValues v = PunchingValues(row, *slab);
  TDerivationStep step = CheckStep("冲切锥体底边达到基础边缘（" + p.Steps.Ab.Definition(separator) +
                                       "），按 " + std::string(v.Check.Clause()) +
                                       " 验算塔身边受剪" + DirectionText(row, p.Governing) + "：",
                                   v.Check, separator);
  // The combination is written inside the numbers here because this derivation is a single step,
  // whereas DerivePunching gives it a step of its own.
  step.Numbers = CombinationText(row, slab->Combination) + "；" + v.H0.Result(separator) + "，" +
                 v.BetaHs.Result(separator) + "，" + v.A0.Definition(separator) +
                 "；Vs 为塔身边以外 pj 的精确积分；" + v.VsResistance.Substitution(separator);
  step.Expressions.insert(step.Expressions.end(), {v.H0, v.BetaHs});
  return {std::move(step)};
}

// --- bending and reinforcement (GB 50007-2011 8.2.11, GB 50010-2010 6.2.10, 8.5.3) -------------

struct TBendingValues {
  // Mi, AsCalc, AsMin and As belong to the bottom mat, MiTop and AsTop to the top one. Bottom and
  // Top compare the steel asked with the steel the chosen bars give.
  TExpression Mi, AsCalc, AsMin, As, MiTop, AsTop, Direction;
  TComparison Bottom, Top;
};

TBendingValues BendingValues(const TSlabDesign& slab) {
  TBendingValues v;
  const TBarDesign& bottom = slab.Bottom.Bars;
  const TBarDesign& top = slab.Top.Bars;
  v.Mi = Value({"M", "I"}, qkMoment, "MI", slab.Bottom.Moment.Moment, "GB 50007-2011 8.2.11");
  v.AsCalc =
      Value({"A", "s,calc"}, qkSteelArea, "As_calc", bottom.Section.AsCalc, "GB 50010-2010 6.2.10");
  v.AsMin = Value({"A", "s,min"}, qkSteelArea, "As_min", bottom.AsMin, "GB 50007-2011 8.2.1");
  // As: the area asked, max(As,calc, As,min), against the area the bars give.
  v.As = Value({"A", "s"}, qkSteelArea, "As", bottom.AsRequired);
  // The area asked stands on the left, so the check holds while it does not exceed what is
  // provided: 3200 mm² asked against 3350 mm² provided holds, 3400 mm² would not.
  v.Bottom = TComparison(v.As, TRelation::reAtMost,
                         Value({"A", "s,prov"}, qkSteelArea, "", bottom.AsProvided));
  v.MiTop = Value({"M", "I,top"}, qkMoment, "MI_top", slab.Top.Moment.Moment);
  v.AsTop = Value({"A", "s,top"}, qkSteelArea, "As_top", top.AsRequired);
  v.Top = TComparison(v.AsTop, TRelation::reAtMost,
                      Value({"A", "s,top,prov"}, qkSteelArea, "", top.AsProvided));
  if (slab.Bottom.Moment.Governing.LoadDegrees != 0)
    v.Direction =
        Value({"θ", ""}, qkAngle, "bending_direction", slab.Bottom.Moment.Governing.LoadDegrees);
  return v;
}

// Why a mat has no bars, where it has none.
std::string NoBars(const TBarDesign& bars) {
  // The two failed outcomes of the search name their own cause. The finished ones fall through to
  // the last line, where a mat that holds gives an empty string; callers take that as "nothing to
  // report".
  switch (bars.Iteration) {
    case TDepthIteration::diSectionTooSmall:
      return kSectionTooSmall;
    case TDepthIteration::diNoLayout:
      return "表中直径与间距均不足以配置所需钢筋";
    case TDepthIteration::diConverged:
    case TDepthIteration::diAlternated:
      break;
  }
  return bars.Holds ? "" : "配筋不足";
}

void RunReinforcement(const TCaseRow& row, TCheckRow& check) {
  const TCodeResult* result = ResultOf(row);
  if (result == nullptr)
    return;
  const TSlabDesign* slab = SlabOf(row);
  // Handled as in RunPunching: a verdict without a design is passed on with its reason, and
  // without a verdict the check stays open.
  if (slab == nullptr) {
    if (result->Verdicts.Reinforcement) {
      check.Passed = *result->Verdicts.Reinforcement;
      check.Reason = NotMade(row, *result);
    }
    return;
  }
  const TCodeInput& code = *row.Code;
  const TBendingValues v = BendingValues(*slab);
  AddValue(row, check, v.Mi);
  AddValue(row, check, v.AsCalc);
  AddValue(row, check, v.AsMin);
  AddValue(row, check, v.As);
  // A bar layout is text and not a quantity, so the number is left out and the mark is given in
  // its place. The same goes for the top mat below.
  AddValue(row, check, "bars", kWholeCase, std::nullopt, BarsMark(code.Steel, slab->Bottom.Bars));
  AddValue(row, check, v.MiTop);
  AddValue(row, check, v.AsTop);
  AddValue(row, check, "bars_top", kWholeCase, std::nullopt, BarsMark(code.Steel, slab->Top.Bars));
  if (!v.Direction.Empty())
    AddValue(row, check, v.Direction);
  // Both mats have to hold for the check to pass.
  check.Passed = slab->Bottom.Holds && slab->Top.Holds;
  // One reason is shown, and the bottom mat's comes first; the top mat's appears only when the
  // bottom has none.
  const std::string why = NoBars(slab->Bottom.Bars);
  check.Reason = why.empty() ? NoBars(slab->Top.Bars) : why;
}

// Gives three steps in the order of the design: the moment at the mast face, the bottom bars it
// asks for, then the top bars with what decided them.
std::vector<TDerivationStep> DeriveReinforcement(const TCaseRow& row, const TCheckRow& /*check*/) {
  const TSlabDesign* slab = SlabOf(row);
  if (slab == nullptr)
    return {};
  const std::string_view separator = row.DecimalSeparator;
  const TCodeInput& code = *row.Code;
  const TBendingValues v = BendingValues(*slab);
  const TBendingMoment& moment = slab->Bottom.Moment;
  const TBarDesign& bottom = slab->Bottom.Bars;
  const TBarDesign& top = slab->Top.Bars;
  std::vector<TDerivationStep> derivation;

  TDerivationStep mi = QuantityStep("塔身边截面弯矩（" + std::string(v.Mi.Clause()) +
                                        "，按 pj 在塔身边以外部分的精确积分）" +
                                        DirectionText(row, moment.Governing) + "：",
                                    v.Mi, separator);
  // The basic combination's pressure at the pressed edge and under the mast face, as the
  // section's drawing shows them: values of the pressure's solution, not of a formula.
  TRichText numbers = Value({"l", ""}, qkLength, "", moment.Width).Result(separator);
  numbers.Append("（截面宽），");
  numbers += moment.A1Step.Substitution(separator);
  numbers.Append("，塔身边以外面积 ");
  numbers += Value({"A", ""}, qkArea, "", moment.Area).Result(separator);
  numbers.Append("；基本组合基底压力 ");
  numbers += Value({"p", "max"}, qkPressure, "", moment.Governing.Peak).Result(separator);
  numbers.Append("，塔身边处 ");
  // The governing pressure is evaluated at the depth A1, where the section at the mast face lies.
  // With the peak at the edge this gives the two ends of the pressure drawn over the cantilever.
  numbers += Value({"p", ""}, qkPressure, "", PressureAtDepth(moment.Governing, moment.A1))
                 .Result(separator);
  mi.Numbers = std::move(numbers);
  // The moment is the exact integral of the net pressure over the part beyond the mast face.
  TRichText integral;
  // The formula is put together by hand since MI is stored as a finished value with no formula
  // behind it. The lever arm is the distance from the mast face: at x = 2.0 m with at = 1.6 m it
  // is 2.0 − 0.8 = 1.2 m.
  integral.Append("M").AppendSubscript("I").Append(" = ∫p").AppendSubscript("j");
  integral.Append("·(x − a").AppendSubscript("t").Append("/2) dA");
  mi.Formula = std::move(integral);
  if (!v.Direction.Empty())
    mi.Expressions.push_back(v.Direction);
  derivation.push_back(std::move(mi));

  TDerivationStep bars = CheckStep("底部钢筋（" + std::string(v.AsCalc.Clause()) + "；最小配筋率 " +
                                       kMinimumSteelRatio + "，" + std::string(v.AsMin.Clause()) +
                                       "；h0 取底部钢筋网上层，与钢筋直径一并求得）：",
                                   v.Bottom, separator);
  // αs and ξ of the section at the h0 of the bars proposed, then the area they ask.
  const TRichText asCalc = bottom.Section.Steps.AsCalc.Empty()
                               ? v.AsCalc.Result(separator)
                               : bottom.Section.Steps.AsCalc.Definition(separator);
  // The cover is kept in metres and written in millimetres, so 0.05 becomes 50 mm.
  bars.Numbers = "保护层 c = " + NumberToText(slab->Cover * 1000, separator) + " mm，" +
                 (bottom.H0Step.Empty() ? TRichText() : bottom.H0Step.Substitution(separator)) +
                 "；" + SectionSteps(bottom.Section, separator) + "；" + asCalc + "，" +
                 v.AsMin.Result(separator);
  bars.Expressions.insert(bars.Expressions.end(), {v.AsCalc, v.AsMin, v.As});
  const std::string bottomMat = MatText(code.Steel, bottom, false);
  // With a layout, the mat's text goes in front of the comparison's result, which is read before
  // the assignment replaces it. Without one there is no sensible comparison to show, so the reason
  // stands alone.
  bars.Result =
      bottomMat.empty() ? TRichText(NoBars(bottom)) : TRichText(bottomMat + "，") + bars.Result;
  // Replaces the comparison's verdict by that of the design, the same one RunReinforcement uses,
  // so that the sheet and the table cannot differ.
  bars.Passed = slab->Bottom.Holds;
  derivation.push_back(std::move(bars));

  std::string topWhy;
  // Names which of three demands fixed the top steel: the hogging moment, the least ratio or the
  // detailing minimum. A reader needs this because the area can be greater than the moment alone
  // would ask.
  switch (slab->Top.Governing) {
    case TTopGoverning::tgMoment:
      topWhy = "按 MI,top 计算";
      break;
    case TTopGoverning::tgLeastRatio:
      topWhy = "按 GB 50010-2010 8.5.3 大体积构件最小配筋（hcr = 1.05√(M/(ρmin·fy·b))）";
      break;
    case TTopGoverning::tgDetailing:
      topWhy = "按构造配置顶部钢筋网（C12@200 双向）";
      break;
  }
  TDerivationStep topStep = CheckStep(
      std::string(slab->Top.Hogging ? "基底脱开一侧自重使悬臂受负弯矩，" : "悬臂不受负弯矩，") +
          "顶部钢筋" + topWhy + "：",
      v.Top, separator);
  topStep.Numbers = v.MiTop.Result(separator);
  // Without hogging there is no moment at the top to design for, so the section's steps are left
  // out and just the value of the moment is shown.
  if (slab->Top.Hogging)
    topStep.Numbers += "；" + SectionSteps(top.Section, separator);
  topStep.Expressions.insert(topStep.Expressions.end(), {v.MiTop, v.AsTop});
  const std::string topMat = MatText(code.Steel, top, true);
  topStep.Result =
      topMat.empty() ? TRichText(NoBars(top)) : TRichText(topMat + "，") + topStep.Result;
  topStep.Passed = slab->Top.Holds;
  derivation.push_back(std::move(topStep));
  return derivation;
}

// --- shear of the cross's arms (GB 50010-2010 6.3.3, 6.3.4) --------------------------------------

bool ArmsAreSheared(const TFoundationType& type) {
  // A type has arms when it supplies an arm width; the pointer is tested for being there and its
  // value plays no part. This decides whether the entry applies to the type at all.
  return type.Code.ArmWidth != nullptr;
}

void RunArmShear(const TCaseRow& row, TCheckRow& check) {
  const TSlabDesign* slab = SlabOf(row);
  if (slab == nullptr || !slab->ArmShear)
    return;
  const TArmShearDesign& s = *slab->ArmShear;
  // The section at h0 from the mast lies beyond the arm's end, so there is nothing to shear and
  // the check passes. The reason explains a pass here, not a failure, and DeriveArmShear prints it
  // as the whole step.
  if (s.Outcome == TArmShearOutcome::asNoSection) {
    check.Passed = true;
    check.Reason = "距塔身边 h0 处的截面已在臂端以外，无需验算";
    return;
  }
  AddValue(row, check, Value({"V", "arm"}, qkForce, "V_arm", s.V));
  AddValue(row, check, s.ResistanceStep);
  // The stirrup area is a result only where stirrups were designed. An arm whose concrete is
  // enough, or whose section is too small, shows just the force and the resistance.
  if (s.Outcome == TArmShearOutcome::asStirrups)
    AddValue(row, check, Value({"A", "sv/s"}, qkSteelPerMetre, "Asv_s", s.Asv));
  check.Passed = s.Holds;
  if (s.Outcome == TArmShearOutcome::asSectionTooSmall)
    check.Reason = "V > 0.25βc·fc·a·h0（GB 50010-2010 6.3.1），截面尺寸不足";
}

std::vector<TDerivationStep> DeriveArmShear(const TCaseRow& row, const TCheckRow& check) {
  const TSlabDesign* slab = SlabOf(row);
  if (slab == nullptr || !slab->ArmShear)
    return {};
  const std::string_view separator = row.DecimalSeparator;
  const TArmShearDesign& s = *slab->ArmShear;
  if (s.Outcome == TArmShearOutcome::asNoSection)
    return {Statement("十字形基础臂的受剪：" + check.Reason)};
  // Built with the same name, key and number as in RunArmShear, so the force on the sheet is the
  // one in the row.
  const TExpression v = Value({"V", "arm"}, qkForce, "V_arm", s.V);
  const TComparison concrete(v, TRelation::reAtMost, s.ResistanceStep, "GB 50010-2010 6.3.3");
  TDerivationStep step =
      CheckStep("十字形基础臂的受剪（距塔身边 h0 处截面，" + std::string(concrete.Clause()) + "）" +
                    DirectionText(row, s.Governing) + "：",
                concrete, separator);
  step.Numbers =
      "V 为距塔身边 h0 处截面以外臂上 pj 的精确积分；" + s.ResistanceStep.Substitution(separator);
  // The comparison above sets V against the concrete alone and so can read as failed, say 900 kN
  // against 700 kN. Stirrups make up the difference, so their derivation and area are added and
  // the verdict is set to passed.
  if (s.Outcome == TArmShearOutcome::asStirrups) {
    const TExpression asv = Value({"A", "sv/s"}, qkSteelPerMetre, "Asv_s", s.Asv);
    step.Numbers = step.Numbers + "；" + s.AsvCalcStep.Substitution(separator) + "，" +
                   s.AsvMinStep.Substitution(separator);
    step.Result = step.Result + "；按 GB 50010-2010 6.3.4 配置箍筋：" + asv.Result(separator);
    step.Expressions.push_back(asv);
    step.Passed = true;
  } else if (s.Outcome == TArmShearOutcome::asSectionTooSmall) {
    // More stirrups cannot help a section that is too small, so the reason from RunArmShear
    // follows the comparison and the step is marked as failed.
    step.Result = step.Result + "；" + check.Reason;
    step.Passed = false;
  }
  return {std::move(step)};
}

// --- overturning, sliding, a weak underlying layer (GB 50007-2011 5.2.7)
// ----------------------------

// K = l/ek as the sheet writes it, l the distance from the centre to the edge the base would
// turn about; in the operation order of CheckOverturning, so that the two agree bit for bit.
TComparison OverturningComparison(const TOverturningCheck& o) {
  // Divides by ek, so it may be called only for the outcome otChecked; both callers test that
  // first. For l = 3.0 m and ek = 0.75 m it gives K = 4.0. The key must stay the one the
  // overturning entry lists.
  const TExpression k =
      TExpression::Stored({{"K", ""}, qkRatio, "K_overturning"},
                          TExpression::Quantity({{"l", ""}, qkLength}, o.EdgeDistance) /
                              TExpression::Quantity({{"e", "k"}, qkLength}, o.Ek));
  return TComparison(k, TRelation::reAtLeast, TExpression::Input({"[K]", ""}, o.Limit, qkRatio));
}

void RunOverturning(const TCaseRow& row, TCheckRow& check) {
  const TStructuralResult* structural = StructuralOf(row);
  if (structural == nullptr)
    return;
  const TOverturningCheck& o = structural->Overturning;
  if (o.Outcome == TOverturningOutcome::otChecked)
    AddValue(row, check, OverturningComparison(o).Left());
  // Set for each outcome, also where no K exists, so a case without overturning moment still gets
  // a verdict though it shows no value.
  check.Passed = o.Holds;
  if (o.Outcome == TOverturningOutcome::otNoVerticalLoad)
    check.Reason = "竖向荷载 Fk + Gk ≤ 0，无抗倾覆力";
}

std::vector<TDerivationStep> DeriveOverturning(const TCaseRow& row, const TCheckRow& check) {
  const TStructuralResult* structural = StructuralOf(row);
  if (structural == nullptr)
    return {};
  const std::string_view separator = row.DecimalSeparator;
  const TOverturningCheck& o = structural->Overturning;
  // Two outcomes have no K. The one without vertical load left a reason in RunOverturning; an
  // empty reason is taken to mean ek = 0. An outcome added later needs a reason of its own, or it
  // would be worded as satisfied here.
  if (o.Outcome != TOverturningOutcome::otChecked) {
    return {Statement("抗倾覆：" + (check.Reason.empty() ? std::string("ek = 0，无倾覆力矩，满足")
                                                         : check.Reason))};
  }
  const TComparison comparison = OverturningComparison(o);
  // The wording depends on the governing direction: at 0° the base turns about an edge, otherwise
  // about the line joining the outer corners of two neighbouring arms.
  TDerivationStep step = CheckStep(
      "抗倾覆（K 为抗倾覆力矩 (Fk + Gk)·l 与倾覆力矩 (Fk + Gk)·ek 之比，l 为基础中心至倾覆时" +
          std::string(o.Direction == 0 ? "转动边缘的距离"
                                       : "转动边（两臂之间 45° 方向，两臂端外角连线）的距离") +
          "）：",
      comparison, separator);
  step.Numbers = comparison.Left().Substitution(separator);
  return {std::move(step)};
}

// Ks = μ·Nk/Fvk with Nk = Fk + Gk, in the operation order of CheckSliding.
TComparison SlidingComparison(const TSlidingCheck& s) {
  // The product μ·Nk is formed first and then divided by Fvk. Another order could differ in the
  // last bit and turn a ratio lying right on the limit. With μ = 0.3, Nk = 1000 kN and Fvk = 100
  // kN it gives 300/100 = 3.0. Fvk must not be zero, which the callers ensure by testing for
  // slChecked.
  const TExpression resistance =
      TExpression::Stored({{}, qkForce},
                          TExpression::Input({"μ", ""}, s.Mu, qkRatio) *
                              TExpression::Quantity({{"N", "k"}, qkForce}, s.Nk),
                          TShownAs::saDefinition);
  const TExpression k =
      TExpression::Stored({{"K", "s"}, qkRatio, "sliding_ratio"},
                          resistance / TExpression::Quantity({{"F", "vk"}, qkForce}, s.FVk));
  return TComparison(k, TRelation::reAtLeast, TExpression::Input({"[K", "s]"}, s.Limit, qkRatio));
}

void RunSliding(const TCaseRow& row, TCheckRow& check) {
  const TStructuralResult* structural = StructuralOf(row);
  if (structural == nullptr)
    return;
  const TSlidingCheck& s = structural->Sliding;
  if (s.Outcome == TSlidingOutcome::slChecked)
    AddValue(row, check, SlidingComparison(s).Left());
  // As for overturning, the verdict is passed on for all outcomes, while a ratio is added only
  // where one was formed.
  check.Passed = s.Holds;
  if (s.Outcome == TSlidingOutcome::slNoVerticalLoad)
    check.Reason = "竖向荷载 Fk + Gk ≤ 0，无抗滑力";
}

std::vector<TDerivationStep> DeriveSliding(const TCaseRow& row, const TCheckRow& check) {
  const TStructuralResult* structural = StructuralOf(row);
  if (structural == nullptr)
    return {};
  const std::string_view separator = row.DecimalSeparator;
  const TSlidingCheck& s = structural->Sliding;
  // The same convention as in DeriveOverturning: an empty reason stands for a case without
  // horizontal load, so a new outcome must bring its own reason.
  if (s.Outcome != TSlidingOutcome::slChecked) {
    return {Statement("抗滑移：" + (check.Reason.empty() ? std::string("Fvk = 0，无水平荷载，满足")
                                                         : check.Reason))};
  }
  const TComparison comparison = SlidingComparison(s);
  TDerivationStep step =
      CheckStep("抗滑移（Nk = Fk + Gk，基底摩擦系数 μ = " + NumberToText(s.Mu, separator) + "）：",
                comparison, separator);
  step.Numbers = comparison.Left().Substitution(separator);
  return {std::move(step)};
}

// Both weak layer functions ask this before they dereference the structural part and its optional
// check. A case for which no such layer was given therefore has neither values nor a verdict, and
// does not fail.
bool WeakLayerGiven(const TCaseRow& row) {
  const TStructuralResult* structural = StructuralOf(row);
  return structural != nullptr && structural->WeakLayer.has_value();
}

void RunWeakLayer(const TCaseRow& row, TCheckRow& check) {
  if (!WeakLayerGiven(row))
    return;
  const TWeakLayerCheck& w = *StructuralOf(row)->WeakLayer;
  AddValue(row, check, w.Steps.Pz);
  AddValue(row, check, w.Steps.Pcz);
  AddValue(row, check, w.Steps.Faz);
  check.Passed = w.Holds;
}

// How θ was read from table 5.2.7.
std::string SpreadAngleRule(const TWeakLayerCheck& w) {
  // The modulus ratio is asked first and settles the matter alone: at Es1/Es2 = 2 no spreading is
  // counted, whatever z/b is. Next comes a layer too close to the base. Past these two, the angle
  // is read from the table.
  if (w.ModulusRule == TSpreadModulusRule::smBelowTable)
    return "Es1/Es2 < 3，不计扩散，θ = 0";
  if (w.DepthRule == TSpreadDepthRule::sdBelowQuarter)
    return "z/b < 0.25，θ = 0";
  // Values beyond the table are held at its end, and both remarks can occur together: z/b = 0.6
  // with Es1/Es2 = 12 is read at 0.50 and 10, and the text says so for both.
  std::string rule =
      w.DepthRule == TSpreadDepthRule::sdBeyondHalf ? "z/b > 0.50，按 0.50 取值" : "按 z/b 内插";
  if (w.ModulusRule == TSpreadModulusRule::smAboveTable)
    rule += "，Es1/Es2 > 10，按 10 取值";
  return rule;
}

std::vector<TDerivationStep> DeriveWeakLayer(const TCaseRow& row, const TCheckRow& /*check*/) {
  if (!WeakLayerGiven(row))
    return {};
  const std::string_view separator = row.DecimalSeparator;
  const TWeakLayerCheck& w = *StructuralOf(row)->WeakLayer;
  const TWeakLayerCheck::TSteps& s = w.Steps;
  // γm and γ are the code's own: effective below the water table, which the engineer enters so
  // where water stands above the layer.
  const bool water = row.Code->Structural.WaterDepth.has_value();
  TDerivationStep step =
      CheckStep("软弱下卧层（" + std::string(s.Check.Clause()) + "；faz 仅作深度修正" +
                    (water ? "；γm、γ 在地下水位以下取有效重度" : "") + "）：",
                s.Check, separator);
  const auto sub = [&](const TExpression& expression) {
    return expression.Substitution(separator);
  };
  const std::string pzNote = w.PzClipped ? "（基础轻于挖除的土，附加压力取 0）" : "";
  // The exact comparison with 0 rests on the excess being cut off at zero and not left negative.
  // With d = 0.2 m and z = 0.2 m the sum of 0.4 m is within 0.5 m, so no depth correction is made
  // and the note says why.
  const std::string fazNote = w.DepthExcess == 0 ? "（d + z ≤ 0.5 m，不作深度修正）" : "";
  // Follows the path of the calculation, so that each figure has been shown before it is used: the
  // ratios and the angle, the spread area, the pressures at the base, then pz, pcz and finally
  // faz.
  TRichText numbers =
      sub(s.DepthRatio) + "，Es1/Es2 = " + QuantityText(w.ModulusRatio, qkRatio, separator) + "，" +
      s.Theta.Result(separator) + "（表 5.2.7，" + SpreadAngleRule(w) + "）；" + sub(s.Spread) +
      "，" + sub(s.SpreadArea) + "；" + sub(s.Pk) + "，" + sub(s.Pc) + "；" + sub(s.Pz) + pzNote +
      "；" + sub(s.Pcz) + "；" + sub(s.GammaZ) + "，" + sub(s.Faz) + fazNote;
  step.Numbers = std::move(numbers);
  step.Expressions.insert(step.Expressions.end(), {s.DepthRatio, s.Spread, s.SpreadArea, s.Pk, s.Pc,
                                                   s.Pz, s.Pcz, s.GammaZ, s.Faz});
  return {std::move(step)};
}

}  // namespace

// Writes a mat's mark with the area per metre it gives and the area required in brackets. The
// comparison is built for its wording alone; no verdict is taken from it here.
TRichText BarsText(const TSteelGrade& steel, const TBarLayout& bars, std::string_view separator) {
  const TComparison reaches(
      TExpression::Quantity({{"A", "s,1"}, TQuantityKind::qkSteelPerMetre}, bars.AreaPerMetre),
      TRelation::reAtLeast,
      TExpression::Quantity({{"A", "s,req"}, TQuantityKind::qkSteelPerMetre},
                            bars.RequiredPerMetre));
  return BarsMark(steel, bars) + "（" + reaches.Values(separator) + "）";
}

// Ends at the first point where the section's design stops. An empty αs means there was no
// positive moment, so no tension steel is needed. If the reserve is exceeded, that comparison
// closes the text; otherwise the one for the balanced section does.
TRichText SectionSteps(const TSectionDesign& section, std::string_view separator) {
  const TSectionDesign::TSteps& steps = section.Steps;
  if (steps.AlphaS.Empty())
    return steps.Moment.Result(separator) + " ≤ 0，不需受拉钢筋";
  TRichText text = steps.AlphaS.Definition(separator) + "，";
  if (!steps.Reserve.Holds())
    return text + steps.Reserve.Definition(separator);
  return text + steps.Balanced.Definition(separator);
}

// The order here is the order in which these checks are shown. Fields are given by position: key,
// three captions of falling length, set, the test for the type, results, Run, the governing key, a
// flag and Derive. Only the bearing and the peak name a governing key. A result's key has to match
// the one its Run function adds, or its column finds no value.
std::deque<TCheckEntry> CodeEntries() {
  using enum TCheckSet;
  // What the tables show of the mode: the bearing, the peak, the eccentricity and the bars; the
  // answer and the sheet give every value.
  constexpr unsigned kEverywhere = kShownEverywhere;
  // For the values that explain a verdict but would crowd the tables: they go to the answer and
  // the derivation and to no table.
  constexpr unsigned kAnswerAndSheet = siAnswer | siDerivation;
  return {
      {"loads",
       "荷载",
       "荷载",
       "荷",
       csCode,
       EveryTypeOfTheSet,
       {{"Gk", "Gk", "kN", false, kAnswerAndSheet},
        {"Gk_concrete", "Gk,c", "kN", false, kAnswerAndSheet},
        {"Gk_soil", "Gk,s", "kN", false, kAnswerAndSheet},
        {"Gk_water", "Gk,w", "kN", false, kAnswerAndSheet}},
       RunLoads,
       nullptr,
       false,
       DeriveLoads,
       true},
      {"bearing",
       "地基承载力",
       "承载力",
       "承",
       csCode,
       EveryTypeOfTheSet,
       {{"fa", "fa", "kPa", false, kEverywhere}, {"pk", "pk", "kPa", false, kEverywhere}},
       RunBearing,
       BearingGoverns,
       false,
       DeriveBearing},
      {"bearing_max",
       "边缘最大压力",
       "最大压力",
       "峰",
       csCode,
       EveryTypeOfTheSet,
       {{"pkmax", "pkmax", "kPa", false, kEverywhere},
        {"pkmax_direction", "方向", "°", false, siAnswer | siTextTable | siWindow | siDerivation},
        {"contact_ratio", "受压面积比", "", false, kAnswerAndSheet}},
       RunPeak,
       PeakGoverns,
       false,
       DerivePeak},
      {"eccentricity",
       "偏心距",
       "偏心距",
       "偏",
       csCode,
       EveryTypeOfTheSet,
       {{"ek", "ek", "m", false, kEverywhere},
        {"ek_limit", "ek,lim", "m", false, siAnswer | siTextTable | siDerivation}},
       RunEccentricity,
       nullptr,
       false,
       DeriveEccentricity},
      {"concrete",
       "混凝土等级",
       "混凝土",
       "混",
       csCode,
       EveryTypeOfTheSet,
       {},
       RunConcrete,
       nullptr,
       false,
       DeriveConcrete},
      {"punching",
       "冲切",
       "冲切",
       "冲",
       csCode,
       SlabIsChecked,
       {{"h0", "h0", "m", false, kAnswerAndSheet},
        {"beta_hp", "βhp", "", false, kAnswerAndSheet},
        {"pj", "pj,max", "kPa", false, kAnswerAndSheet},
        {"Fl", "Fl", "kN", false, kAnswerAndSheet},
        {"Fl_resistance", "Fl,R", "kN", false, kAnswerAndSheet},
        {"punching_direction", "方向", "°", false, kAnswerAndSheet}},
       RunPunching,
       nullptr,
       false,
       DerivePunching},
      {"shear",
       "受剪",
       "受剪",
       "剪",
       csCode,
       SlabIsChecked,
       {{"beta_hs", "βhs", "", false, kAnswerAndSheet},
        {"Vs", "Vs", "kN", false, kAnswerAndSheet},
        {"Vs_resistance", "Vs,R", "kN", false, kAnswerAndSheet}},
       RunShear,
       nullptr,
       false,
       DeriveShear},
      {"reinforcement",
       "配筋",
       "配筋",
       "筋",
       csCode,
       SlabIsChecked,
       {{"MI", "MI", "kN·m", false, kAnswerAndSheet},
        {"As_calc", "As,calc", "mm²", false, kAnswerAndSheet},
        {"As_min", "As,min", "mm²", false, kAnswerAndSheet},
        {"As", "As", "mm²", false, kEverywhere},
        {"bars", "配筋", "", false, siAnswer | siTextTable | siWindow | siSummary, true},
        {"MI_top", "MI,top", "kN·m", false, kAnswerAndSheet},
        {"As_top", "As,top", "mm²", false, kAnswerAndSheet},
        {"bars_top", "顶面配筋", "", false, siAnswer | siTextTable | siWindow, true},
        {"bending_direction", "方向", "°", false, kAnswerAndSheet}},
       RunReinforcement,
       nullptr,
       false,
       DeriveReinforcement},
      {"shear_arm",
       "臂受剪",
       "臂受剪",
       "臂",
       csCode,
       ArmsAreSheared,
       {{"V_arm", "V", "kN", false, kAnswerAndSheet},
        {"V_arm_resistance", "VR", "kN", false, kAnswerAndSheet},
        {"Asv_s", "Asv/s", "mm²/m", false, kAnswerAndSheet}},
       RunArmShear,
       nullptr,
       false,
       DeriveArmShear},
      {"overturning",
       "抗倾覆",
       "倾覆",
       "倾",
       csCode,
       EveryTypeOfTheSet,
       {{"K_overturning", "K", "", false, kAnswerAndSheet}},
       RunOverturning,
       nullptr,
       false,
       DeriveOverturning},
      {"sliding",
       "抗滑移",
       "滑移",
       "滑",
       csCode,
       EveryTypeOfTheSet,
       {{"sliding_ratio", "Ks", "", false, kAnswerAndSheet}},
       RunSliding,
       nullptr,
       false,
       DeriveSliding},
      {"weak_layer",
       "软弱下卧层",
       "下卧层",
       "软",
       csCode,
       EveryTypeOfTheSet,
       {{"pz", "pz", "kPa", false, kAnswerAndSheet},
        {"pcz", "pcz", "kPa", false, kAnswerAndSheet},
        {"faz", "faz", "kPa", false, kAnswerAndSheet}},
       RunWeakLayer,
       nullptr,
       false,
       DeriveWeakLayer},
  };
}

}  // namespace cranebase
