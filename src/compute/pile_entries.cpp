#include "compute/pile_entries.h"

#include <any>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "compute/code_entries.h"
#include "core/number_text.h"

namespace cranebase {

namespace {

// The pile cap's own result of the case, where its calculation ran to its end.
const TPileCapCase* PileCase(const TCaseRow& row) {
  return std::any_cast<TPileCapCase>(&row.Result.Own);
}

bool IsPileCap(const TFoundationType& type) {
  return type.HasSet(TCheckSet::csPiles);
}

// A statement of a fact, without formula.
TDerivationStep Statement(TRichText text) {
  TDerivationStep step;
  step.Text = std::move(text);
  return step;
}

// The comparison a check's verdict and governing ratio come from; none where the case makes no
// such check (no pile pulled, no Rha).
using TComparisonOf = const TComparison* (*)(const TPileCapResult& result);

// How strongly the case governs the check: its demand over its resistance, as the comparison's
// two sides stand; none where the resistance is none.
template <TComparisonOf Of>
std::optional<TGoverningKey> Governs(const TCaseRow& row) {
  const TPileCapCase* run = PileCase(row);
  const TComparison* check = run != nullptr ? Of(run->Result) : nullptr;
  if (check == nullptr)
    return std::nullopt;
  const double load = check->Left().Value();
  const double resistance = check->Right().Value();
  if (!(resistance > 0))
    return std::nullopt;
  return TGoverningKey{0, load / resistance};
}

// The drawing a check shows under its steps, of the case's own result.
using TPileDrawing = drawing::TDrawingDescription (*)(const TPileCapCase& run,
                                                      std::string_view separator);

template <TPileDrawing Draw>
std::vector<drawing::TDrawingDescription> Figures(const TCaseRow& row) {
  const TPileCapCase* run = PileCase(row);
  if (run == nullptr)
    return {};
  return {Draw(*run, row.DecimalSeparator)};
}

// How a ratio was held within its bounds before it entered its factor, as the sheet says it:
// "，λ < 0.25 取 0.25"; the bounds are the clip's own.
TRichText ClipText(const TExpression& used, TRatioClip clip, std::string_view separator) {
  const std::vector<TExpression> bounds = used.Operands();
  const TRichText ratio = bounds[0].Label(separator);
  switch (clip) {
    case TRatioClip::rcWithin:
      break;
    case TRatioClip::rcRaised:
      return "，" + ratio + " < " + bounds[1].Formula(separator) + " 取 " +
             bounds[1].Formula(separator);
    case TRatioClip::rcLowered:
      return "，" + ratio + " > " + bounds[2].Formula(separator) + " 取 " +
             bounds[2].Formula(separator);
  }
  return {};
}

// A ratio's definition with how it was held: "λ = a0/h0 = 0.356，λ < 0.25 取 0.25".
TRichText BoundedText(const TExpression& ratio, const TExpression& used, TRatioClip clip,
                      std::string_view separator) {
  return ratio.Definition(separator) + ClipText(used, clip, separator);
}

// A check's Run on the case's own result; nothing where the calculation did not reach its end.
template <void (*Run)(const TCaseRow& row, const TPileCapCase& run, TCheckRow& check)>
void RunOnCase(const TCaseRow& row, TCheckRow& check) {
  if (const TPileCapCase* run = PileCase(row))
    Run(row, *run, check);
}

// A check's steps from the case's own result; none where the calculation did not reach its end.
template <std::vector<TDerivationStep> (*Derive)(const TCaseRow& row, const TPileCapCase& run,
                                                 const TCheckRow& check)>
std::vector<TDerivationStep> DeriveOnCase(const TCaseRow& row, const TCheckRow& check) {
  const TPileCapCase* run = PileCase(row);
  return run != nullptr ? Derive(row, *run, check) : std::vector<TDerivationStep>{};
}

// Adds each quantity under its answer key.
void AddValues(const TCaseRow& row, TCheckRow& check,
               std::initializer_list<const TExpression*> quantities) {
  for (const TExpression* quantity : quantities)
    AddValue(row, check, *quantity);
}

// The detailing's steps alone: each requirement with its verdict on the sheet.
void RunDetailing(const TCaseRow& /*row*/, TCheckRow& /*check*/) {}

// --- the piles' reactions (JGJ 94-2008 5.1.1) -----------------------------------------------

void RunReactions(const TCaseRow& row, const TPileCapCase& run, TCheckRow& check) {
  const TPileReactions::TSteps& steps = run.Result.Reactions.Steps;
  AddValues(row, check, {&steps.Fk, &steps.Mk, &steps.Gk, &steps.Nk, &steps.NkMax, &steps.NkMin});
}

std::vector<TDerivationStep> DeriveReactions(const TCaseRow& row, const TPileCapCase& run,
                                             const TCheckRow& /*check*/) {
  const std::string_view separator = row.DecimalSeparator;
  const TPileReactions& r = run.Result.Reactions;
  const TPileReactions::TSteps& steps = r.Steps;
  std::vector<TDerivationStep> derivation;
  TDerivationStep loads = QuantityStep(
      std::string("塔机") + CraneStateCaption(r.State) + "荷载（标准值，JGJ/T 187-2019）：",
      steps.Fk, separator);
  if (r.State != TCraneState::csWorking)
    loads.Formula += "（非工作状态吊钩上无起重荷载，不计 F2）";
  derivation.push_back(std::move(loads));
  derivation.push_back(QuantityStep(
      steps.SoilWeight.Empty() ? "承台自重（γc = 25 kN/m³）："
                               : "承台及其上土的自重（γc = 25 kN/m³，D 为承台底面埋置深度）：",
      steps.Gk, separator));
  derivation.push_back(
      QuantityStep("承台底面的力矩（塔机回转，力矩可沿任意方向作用，沿对角线方向时角桩受力最大）：",
                   steps.Mk, separator));
  TDerivationStep piles;
  piles.Text = "桩顶竖向力（" + std::string(steps.Nk.Clause()) + "，n = 4，对角两桩中心距 " +
               steps.DiagonalDistance.Definition(separator) + "）：";
  for (const TExpression* each : {&steps.Nk, &steps.NkMax, &steps.NkMin}) {
    const bool first = each == &steps.Nk;
    piles.Formula += (first ? "" : "，") + each->Equation(separator);
    piles.Numbers += (first ? "" : "，") + each->NumbersEquation(separator);
    piles.Result += (first ? "" : "，") + each->Result(separator);
  }
  piles.Expressions = {steps.Nk, steps.NkMax, steps.NkMin, steps.DiagonalDistance};
  derivation.push_back(std::move(piles));
  return derivation;
}

// --- one pile's vertical capacity (5.3.5, 5.2.2) and Nk ≤ Ra (5.2.1) -------------------------

void RunBearing(const TCaseRow& row, const TPileCapCase& run, TCheckRow& check) {
  const TPileCapacity::TSteps& steps = run.Result.Capacity.Steps;
  AddValue(row, check, steps.Quk);
  AddValue(row, check, steps.Ra);
  check.Passed = run.Result.Bearing.Steps.Check.Holds();
}

std::vector<TDerivationStep> DeriveBearing(const TCaseRow& row, const TPileCapCase& run,
                                           const TCheckRow& /*check*/) {
  const std::string_view separator = row.DecimalSeparator;
  const TPileCapacity::TSteps& steps = run.Result.Capacity.Steps;
  const TComparison& bearing = run.Result.Bearing.Steps.Check;
  TDerivationStep ultimate =
      QuantityStep("单桩竖向极限承载力标准值（" + std::string(steps.Quk.Clause()) + "）：",
                   steps.Quk, separator);
  ultimate.Numbers = steps.Perimeter.Substitution(separator) + "，" +
                     steps.Area.Substitution(separator) + "，" +
                     steps.SkinSum.Substitution(separator) + "；" + ultimate.Numbers;
  ultimate.Expressions.insert(ultimate.Expressions.end(),
                              {steps.Perimeter, steps.Area, steps.SkinSum});
  return {
      std::move(ultimate),
      QuantityStep(
          "单桩竖向承载力特征值（" + std::string(steps.Ra.Clause()) + "，安全系数 K = 2）：",
          steps.Ra, separator),
      CheckStep("轴心竖向力作用下（" + std::string(bearing.Clause()) + "）：", bearing, separator)};
}

const TComparison* BearingCheck(const TPileCapResult& result) {
  return &result.Bearing.Steps.Check;
}

void RunBearingMax(const TCaseRow& row, const TPileCapCase& run, TCheckRow& check) {
  AddValue(row, check, run.Result.Bearing.Steps.Limit);
  check.Passed = run.Result.Bearing.Steps.MaxCheck.Holds();
}

std::vector<TDerivationStep> DeriveBearingMax(const TCaseRow& row, const TPileCapCase& run,
                                              const TCheckRow& /*check*/) {
  const std::string_view separator = row.DecimalSeparator;
  const TPileBearingCheck::TSteps& steps = run.Result.Bearing.Steps;
  TDerivationStep step = CheckStep(
      "偏心竖向力作用下，受压最大的角桩（" + std::string(steps.MaxCheck.Clause()) + "）：",
      steps.MaxCheck, separator);
  step.Numbers += "；" + steps.Limit.Substitution(separator);
  return {std::move(step)};
}

const TComparison* BearingMaxCheck(const TPileCapResult& result) {
  return &result.Bearing.Steps.MaxCheck;
}

// --- uplift of the far corner pile (5.4.5, 5.4.6) --------------------------------------------

bool Pulled(const TPileCapResult& result) {
  return result.Uplift.Tension == TPileTension::ptTension;
}

void RunUplift(const TCaseRow& row, const TPileCapCase& run, TCheckRow& check) {
  const TPileCapacity::TSteps& steps = run.Result.Capacity.Steps;
  AddValue(row, check, steps.Tuk);
  AddValue(row, check, steps.Gp);
  AddValue(row, check, steps.UpliftResistance);
  if (!Pulled(run.Result)) {
    // Every pile pressed: nothing to check, which the tables say rather than a verdict.
    check.VerdictText = "无拔力";
    return;
  }
  check.Passed = run.Result.Uplift.Steps.Check.Holds();
}

std::vector<TDerivationStep> DeriveUplift(const TCaseRow& row, const TPileCapCase& run,
                                          const TCheckRow& /*check*/) {
  const std::string_view separator = row.DecimalSeparator;
  const TPileCapacity::TSteps& steps = run.Result.Capacity.Steps;
  const TComparison& uplift = run.Result.Uplift.Steps.Check;
  if (!Pulled(run.Result)) {
    return {Statement(
        run.Result.Reactions.Steps.Pressed.Result(separator) + "，各桩均受压，不验算抗拔（" +
        std::string(uplift.Clause().empty() ? "JGJ 94-2008 5.4.5" : uplift.Clause()) + "）")};
  }
  TDerivationStep weight = QuantityStep(
      "基桩自重（地下水位以上 25 kN/m³，以下取浮重度 15 kN/m³）：", steps.Gp, separator);
  weight.Numbers = steps.BuoyantLength.Substitution(separator) + "；" + weight.Numbers;
  weight.Expressions.push_back(steps.BuoyantLength);
  TDerivationStep check =
      CheckStep("Nk,min < 0，受拔角桩的抗拔承载力（" + std::string(uplift.Clause()) + "）：",
                uplift, separator);
  check.Numbers = steps.UpliftResistance.Substitution(separator);
  return {QuantityStep("基桩抗拔极限承载力标准值（" + std::string(steps.Tuk.Clause()) +
                           "，λi 为抗拔系数）：",
                       steps.Tuk, separator),
          std::move(weight), std::move(check)};
}

const TComparison* UpliftCheck(const TPileCapResult& result) {
  return Pulled(result) ? &result.Uplift.Steps.Check : nullptr;
}

// --- the pile's section (5.8.2), and its bars under tension (5.8.7) ---------------------------

void RunBody(const TCaseRow& row, const TPileCapCase& run, TCheckRow& check) {
  const TPileBodyCheck::TSteps& steps = run.Result.Body.Steps;
  AddValue(row, check, steps.N);
  AddValue(row, check, run.Result.Capacity.Steps.BodyResistance);
  AddValue(row, check, steps.AsTension);
  check.Passed = steps.Check.Holds();
}

std::vector<TDerivationStep> DeriveBody(const TCaseRow& row, const TPileCapCase& run,
                                        const TCheckRow& /*check*/) {
  const std::string_view separator = row.DecimalSeparator;
  const TPileCapInput& input = run.Input;
  const TPileBodyCheck::TSteps& steps = run.Result.Body.Steps;
  TDerivationStep body =
      CheckStep("桩身受压承载力（" + std::string(steps.Check.Clause()) + "，" +
                    std::string(input.PileConcrete.Key) +
                    "，基本组合 = γ0 × 标准组合；fc 以 N/mm² 计，乘 1000 化为 kN/m²）：",
                steps.Check, separator);
  body.Numbers += "；" + run.Result.Capacity.Steps.BodyResistance.Substitution(separator);
  std::vector<TDerivationStep> derivation = {std::move(body)};
  if (Pulled(run.Result)) {
    TDerivationStep bars =
        QuantityStep("受拔角桩的纵向钢筋（" + std::string(steps.AsTension.Clause()) + "，" +
                         std::string(input.Steel.Key) + "；力以 kN 计，乘 1000 化为 N）：",
                     steps.AsTension, separator);
    bars.Result = "桩身纵向钢筋截面面积不应小于 " + bars.Result;
    derivation.push_back(std::move(bars));
  }
  return derivation;
}

const TComparison* BodyCheck(const TPileCapResult& result) {
  return &result.Body.Steps.Check;
}

// --- horizontal capacity (5.1.1, 5.7.1) ------------------------------------------------------

bool RhaGiven(const TPileCapResult& result) {
  return result.Horizontal.Outcome == THorizontalCheck::hcDone;
}

void RunHorizontal(const TCaseRow& row, const TPileCapCase& run, TCheckRow& check) {
  AddValue(row, check, run.Result.Horizontal.Steps.Hik);
  if (!RhaGiven(run.Result)) {
    check.NotDone = "未给出单桩水平承载力特征值 Rha";
    check.VerdictText = "未验算";
    return;
  }
  check.Passed = run.Result.Horizontal.Steps.Check.Holds();
}

std::vector<TDerivationStep> DeriveHorizontal(const TCaseRow& row, const TPileCapCase& run,
                                              const TCheckRow& check) {
  const std::string_view separator = row.DecimalSeparator;
  const TPileHorizontalCheck::TSteps& steps = run.Result.Horizontal.Steps;
  const std::string text = "单桩水平承载力（JGJ 94-2008 5.1.1、5.7.1）：";
  if (!RhaGiven(run.Result)) {
    TDerivationStep step;
    step.Text = text;
    step.Numbers = steps.Hik.Substitution(separator);
    step.Result = check.NotDone + "（rha），水平承载力未验算";
    step.Expressions = {steps.Hik};
    return {std::move(step)};
  }
  return {CheckStep(text, steps.Check, separator)};
}

const TComparison* HorizontalCheck(const TPileCapResult& result) {
  return RhaGiven(result) ? &result.Horizontal.Steps.Check : nullptr;
}

// --- the cap's bending and its bottom bars (5.9.2, 4.2.3; GB 50010-2010 6.2.10) --------------

void RunBending(const TCaseRow& row, const TPileCapCase& run, TCheckRow& check) {
  const TCapBendingCheck& m = run.Result.Bending;
  AddValue(row, check, m.Steps.MomentSide);
  AddValue(row, check, m.Steps.MomentDiagonal);
  if (m.Section.Sufficient) {
    if (m.Section.Steps.AsCalc.Empty())
      AddValue(row, check, "As_calc", kWholeCase, m.Section.AsCalc,
               QuantityText(m.Section.AsCalc, TQuantityKind::qkSteelArea, row.DecimalSeparator));
    else
      AddValue(row, check, m.Section.Steps.AsCalc);
    AddValue(row, check, m.Steps.AsMin);
    AddValue(row, check, m.Steps.As);
    if (m.Bars)
      AddValue(row, check, "bars", kWholeCase, std::nullopt, BarsMark(run.Input.Steel, *m.Bars));
  }
  check.Passed = m.Holds;
  if (!m.Section.Sufficient)
    check.Reason = kSectionTooSmall;
}

std::vector<TDerivationStep> DeriveBending(const TCaseRow& row, const TPileCapCase& run,
                                           const TCheckRow& /*check*/) {
  const std::string_view separator = row.DecimalSeparator;
  const TCapBendingCheck& m = run.Result.Bending;
  const TCapBendingCheck::TSteps& steps = m.Steps;
  const bool side = m.Governing == TCapBendingDirection::bdSide;
  TDerivationStep moment;
  moment.Text = "承台受弯（" + std::string(steps.MomentSide.Clause()) +
                "，塔身边缘截面；净反力 = γ0 × 不计承台及其上土重的桩顶反力）：";
  moment.Formula = steps.MomentSide.Equation(separator) + "，" +
                   steps.MomentDiagonal.Equation(separator) + "，" +
                   steps.Moment.Equation(separator);
  moment.Numbers = steps.Lever.Substitution(separator) + "，" +
                   steps.NetPile.Substitution(separator) + "；弯矩沿边长方向时截面外两桩 " +
                   steps.SidePair.Definition(separator) + "，沿对角线方向时 " +
                   steps.DiagonalPair.Definition(separator);
  moment.Result =
      steps.MomentSide.Result(separator) + "，" + steps.MomentDiagonal.Result(separator) + "，取 " +
      steps.Moment.Result(separator) + (side ? "（沿边长方向控制）" : "（沿对角线方向控制）");
  moment.Expressions = {steps.MomentSide, steps.MomentDiagonal, steps.Lever,
                        steps.NetPile,    steps.SidePair,       steps.DiagonalPair};

  TDerivationStep bars;
  bars.Text = "承台底部配筋（" + std::string(kAsCalcName.Clause) + "；最小配筋率 " +
              kMinimumSteelRatio + "，" + std::string(steps.AsMin.Clause()) + "）：";
  bars.Numbers =
      TExpression::Input({"b", ""}, run.Input.SizeB, TQuantityKind::qkLength).Result(separator) +
      "，" + steps.H0.Definition(separator) + "，" + SectionSteps(m.Section, separator);
  bars.Expressions = {steps.H0};
  if (m.Section.Sufficient) {
    const TRichText asCalc =
        m.Section.Steps.AsCalc.Empty()
            ? TExpression::Quantity(kAsCalcName, m.Section.AsCalc).Result(separator)
            : m.Section.Steps.AsCalc.Definition(separator);
    bars.Numbers += "；" + asCalc + "，" + steps.AsMin.Definition(separator) + "，" +
                    steps.As.Definition(separator);
    bars.Expressions.insert(bars.Expressions.end(), {steps.AsMin, steps.As});
  }
  if (m.Bars)
    bars.Result = "承台底面双向 " + BarsText(run.Input.Steel, *m.Bars, separator);
  else if (m.Section.Sufficient)
    bars.Result = "表中直径与间距均不足以配置所需钢筋";
  else
    bars.Result = kSectionTooSmall;
  bars.Passed = m.Holds;
  return {std::move(moment), std::move(bars)};
}

std::optional<TGoverningKey> BendingGoverns(const TCaseRow& row) {
  const TPileCapCase* run = PileCase(row);
  if (run == nullptr)
    return std::nullopt;
  const TCapBendingCheck& m = run->Result.Bending;
  // A section too small for its moment is worse than any moment it carries.
  return TGoverningKey{m.Section.Sufficient ? 0 : 1, m.Steps.Moment.Value()};
}

// --- punching by the mast (5.9.7) ------------------------------------------------------------

// A punching check's step: its own sizes and factors, then those both punching checks share (βhp,
// ft, h0), the load's numbers and the resistance's.
TDerivationStep PunchingStep(const std::string& by, const std::string& notes, const TRichText& own,
                             const TComparison& check, const TPileCapResult& result,
                             std::string_view separator) {
  const TMastPunchingCheck::TSteps& mast = result.PunchingMast.Steps;
  TDerivationStep step = CheckStep(
      "受" + by + "冲切（" + std::string(check.Clause()) + "；" + notes + "）：", check, separator);
  step.Numbers = own + "，" + mast.BetaHp.Result(separator) + "，" + mast.Ft.Result(separator) +
                 "，" + result.Bending.Steps.H0.Definition(separator) + "；" + step.Numbers + "；" +
                 check.Right().Substitution(separator);
  return step;
}

void RunPunchingMast(const TCaseRow& row, const TPileCapCase& run, TCheckRow& check) {
  const TMastPunchingCheck::TSteps& steps = run.Result.PunchingMast.Steps;
  AddValues(row, check,
            {&steps.A0, &steps.Lambda, &steps.Beta0, &steps.BetaHp, &steps.Fl, &steps.Resistance});
  check.Passed = steps.Check.Holds();
}

std::vector<TDerivationStep> DerivePunchingMast(const TCaseRow& row, const TPileCapCase& run,
                                                const TCheckRow& /*check*/) {
  const std::string_view separator = row.DecimalSeparator;
  const TMastPunchingCheck& p = run.Result.PunchingMast;
  const TMastPunchingCheck::TSteps& steps = p.Steps;
  TRichText own = steps.A0.Definition(separator) + "，" +
                  BoundedText(steps.Lambda, steps.LambdaUsed, p.Clip, separator);
  if (p.Clip == TRatioClip::rcLowered)
    own += "，a0 取 " + steps.A0Used.Operands().front().Result(separator);
  TDerivationStep step = PunchingStep(
      "塔身",
      "圆桩按边长 0.8d 的方桩计，冲切锥体内无桩；bc = hc = at，两个方向的 a0、β0 相同；ft 以 "
      "kN/m² 代入",
      own + "，" + steps.Beta0.Definition(separator), steps.Check, run.Result, separator);
  step.Expressions.insert(step.Expressions.end(),
                          {steps.A0, steps.Lambda, steps.Beta0, steps.BetaHp});
  return {std::move(step)};
}

const TComparison* PunchingMastCheck(const TPileCapResult& result) {
  return &result.PunchingMast.Steps.Check;
}

// --- punching by a corner pile (5.9.8) -------------------------------------------------------

void RunPunchingCorner(const TCaseRow& row, const TPileCapCase& run, TCheckRow& check) {
  const TCornerPunchingCheck::TSteps& steps = run.Result.PunchingCorner.Steps;
  AddValues(row, check,
            {&steps.C1, &steps.A1, &steps.Lambda1, &steps.Beta1,
             &run.Result.Bending.Steps.NetCorner, &steps.Resistance});
  check.Passed = steps.Check.Holds();
}

std::vector<TDerivationStep> DerivePunchingCorner(const TCaseRow& row, const TPileCapCase& run,
                                                  const TCheckRow& /*check*/) {
  const std::string_view separator = row.DecimalSeparator;
  const TCornerPunchingCheck& p = run.Result.PunchingCorner;
  const TCornerPunchingCheck::TSteps& steps = p.Steps;
  TDerivationStep step =
      PunchingStep("角桩", "Nl 为弯矩沿对角线方向时角桩的净反力；c1 = c2，两个方向的 a1、β1 相同",
                   steps.C1.Definition(separator) + "，" + steps.A1.Definition(separator) + "，" +
                       BoundedText(steps.Lambda1, steps.Lambda1Used, p.Clip, separator) + "，" +
                       steps.Beta1.Definition(separator),
                   steps.Check, run.Result, separator);
  step.Expressions.insert(step.Expressions.end(), {steps.C1, steps.A1, steps.Lambda1, steps.Beta1});
  return {std::move(step)};
}

const TComparison* PunchingCornerCheck(const TPileCapResult& result) {
  return &result.PunchingCorner.Steps.Check;
}

// --- shear at the mast face (5.9.10) ---------------------------------------------------------

void RunShear(const TCaseRow& row, const TPileCapCase& run, TCheckRow& check) {
  const TCapShearCheck::TSteps& steps = run.Result.Shear.Steps;
  AddValues(row, check, {&steps.Lambda, &steps.Alpha, &steps.BetaHs, &steps.V, &steps.Resistance});
  check.Passed = steps.Check.Holds();
}

std::vector<TDerivationStep> DeriveShear(const TCaseRow& row, const TPileCapCase& run,
                                         const TCheckRow& /*check*/) {
  const std::string_view separator = row.DecimalSeparator;
  const TCapShearCheck& v = run.Result.Shear;
  const TCapShearCheck::TSteps& steps = v.Steps;
  TDerivationStep step = CheckStep("承台斜截面受剪（" + std::string(steps.Check.Clause()) +
                                       "，塔身边缘截面，ax = a0，b0 = b，V "
                                       "为截面外两桩的净反力；ft 以 kN/m² 代入）：",
                                   steps.Check, separator);
  // h0 in mm as βhs takes it.
  const TExpression millimetres = steps.H0Millimetres.Operands().front();
  TRichText depth =
      millimetres.Label(separator) + " = " + NumberToText(millimetres.Value(), separator) + " mm";
  if (v.H0Clip == TRatioClip::rcRaised)
    depth += " < 800 mm 取 800 mm";
  else if (v.H0Clip == TRatioClip::rcLowered)
    depth += " > 2000 mm 取 2000 mm";
  step.Numbers = BoundedText(steps.Lambda, steps.LambdaUsed, v.Clip, separator) + "，" +
                 steps.Alpha.Definition(separator) + "，" + steps.BetaHs.Definition(separator) +
                 "（" + depth + "）；" + step.Numbers + "；" +
                 steps.Resistance.Substitution(separator);
  step.Expressions.insert(step.Expressions.end(), {steps.Lambda, steps.Alpha, steps.BetaHs});
  return {std::move(step)};
}

const TComparison* ShearCheck(const TPileCapResult& result) {
  return &result.Shear.Steps.Check;
}

// --- detailing (3.3.3, 4.2.1, 4.2.4) ---------------------------------------------------------

// "s = 3 m ≥ 3d = 2.1 m": a distance beside its least, as the detailing decided it within
// kPileCapLengthTolerance; a least that is a number of the code is written as its value.
TDerivationStep AtLeastStep(std::string text, const TExpression& distance, const TExpression& least,
                            bool holds, std::string_view separator) {
  TDerivationStep step;
  step.Text = std::move(text);
  step.Result = distance.Result(separator) + (holds ? " ≥ " : " < ") +
                (least.Kind() == TNodeKind::nkConstant
                     ? TRichText(least.ValueText(separator) + " " +
                                 QuantityFormat(distance.QuantityKind()).Unit)
                     : least.Result(separator));
  step.Passed = holds;
  step.Expressions = {distance, least};
  return step;
}

std::vector<TDerivationStep> DeriveDetailing(const TCaseRow& row, const TPileCapCase& run,
                                             const TCheckRow& /*check*/) {
  const std::string_view separator = row.DecimalSeparator;
  const TPileCapDetailing& d = run.Result.Detailing;
  const TPileCapDetailing::TSteps& steps = d.Steps;
  const bool large = run.Input.Diameter >= 0.8;
  return {
      AtLeastStep("桩的最小中心距（JGJ 94-2008 3.3.3，非挤土灌注桩）：", steps.Spacing,
                  steps.SpacingMin, d.SpacingHolds, separator),
      AtLeastStep("桩中心至承台边缘的距离（JGJ 94-2008 4.2.1）：", steps.EdgeDistance,
                  steps.EdgeDistanceMin, d.EdgeDistanceHolds, separator),
      AtLeastStep("桩外边缘至承台边缘的距离（JGJ 94-2008 4.2.1）：", steps.EdgeClearance,
                  steps.EdgeClearanceMin, d.EdgeClearanceHolds, separator),
      Statement("桩嵌入承台的长度（JGJ 94-2008 4.2.4）：" +
                std::string(large ? "d ≥ 800 mm，不宜小于 " : "d < 800 mm，不宜小于 ") +
                RoundedNumberText(d.Embedment * 1000, 0, separator) + " mm"),
      Statement("桩纵向主筋锚入承台的长度（JGJ 94-2008 4.2.4）：不宜小于 " +
                std::to_string(d.AnchorageDiameters) + " 倍纵向主筋直径"),
  };
}

}  // namespace

std::deque<TCheckEntry> PileEntries() {
  using enum TCheckSet;
  constexpr unsigned kEverywhere = kShownEverywhere;
  constexpr unsigned kAnswerAndSheet = siAnswer | siDerivation;
  constexpr unsigned kTables = siAnswer | siTextTable | siWindow;
  return {
      {"reactions",
       "桩顶竖向力",
       "桩顶力",
       "反",
       csPiles,
       IsPileCap,
       {{"Fk", "Fk", "kN", false, kAnswerAndSheet},
        {"Mk", "Mk", "kN·m", false, siAnswer | siTextTable | siDerivation},
        {"Gk", "Gk", "kN", false, kAnswerAndSheet},
        {"Nk", "Nk", "kN", false, kAnswerAndSheet},
        {"Nk_max", "Nk,max", "kN", false, kEverywhere},
        {"Nk_min", "Nk,min", "kN", false, kEverywhere}},
       RunOnCase<RunReactions>,
       // Values alone: the checks below judge them, and name their governing cases.
       nullptr,
       false,
       DeriveOnCase<DeriveReactions>,
       true},
      {"bearing",
       "单桩竖向承载力",
       "竖向",
       "承",
       csPiles,
       IsPileCap,
       {{"Quk", "Quk", "kN", false, kAnswerAndSheet},
        {"Ra", "Ra", "kN", false, siAnswer | siTextTable | siWindow | siDerivation}},
       RunOnCase<RunBearing>,
       Governs<BearingCheck>,
       false,
       DeriveOnCase<DeriveBearing>},
      {"bearing_max",
       "最大竖向力",
       "最大",
       "大",
       csPiles,
       IsPileCap,
       {{"Ra_max", "1.2Ra", "kN", false, kAnswerAndSheet}},
       RunOnCase<RunBearingMax>,
       Governs<BearingMaxCheck>,
       false,
       DeriveOnCase<DeriveBearingMax>},
      {"uplift",
       "抗拔承载力",
       "抗拔",
       "拔",
       csPiles,
       IsPileCap,
       {{"Tuk", "Tuk", "kN", false, kAnswerAndSheet},
        {"Gp", "Gp", "kN", false, kAnswerAndSheet},
        {"uplift_resistance", "Tuk/2+Gp", "kN", false, kAnswerAndSheet}},
       RunOnCase<RunUplift>,
       Governs<UpliftCheck>,
       false,
       DeriveOnCase<DeriveUplift>,
       false,
       // Only a pulled pile is checked: the other cases answer null.
       true},
      {"body",
       "桩身承载力",
       "桩身",
       "身",
       csPiles,
       IsPileCap,
       {{"N_body", "N", "kN", false, kAnswerAndSheet},
        {"body_resistance", "ψc·fc·Aps", "kN", false, kAnswerAndSheet},
        {"As_tension", "As,拔", "mm²", false, kAnswerAndSheet}},
       RunOnCase<RunBody>,
       Governs<BodyCheck>,
       false,
       DeriveOnCase<DeriveBody>},
      {"horizontal",
       "水平承载力",
       "水平",
       "水",
       csPiles,
       IsPileCap,
       {{"Hik", "Hik", "kN", false, kAnswerAndSheet}},
       RunOnCase<RunHorizontal>,
       Governs<HorizontalCheck>,
       false,
       DeriveOnCase<DeriveHorizontal>,
       false,
       // Without Rha the input leaves it undone: null.
       true},
      {"bending",
       "承台受弯",
       "受弯",
       "弯",
       csPiles,
       IsPileCap,
       {{"M_side", "M沿边", "kN·m", false, kAnswerAndSheet},
        {"M_diagonal", "M对角", "kN·m", false, kAnswerAndSheet},
        {"As_calc", "As,calc", "mm²", false, kAnswerAndSheet},
        {"As_min", "As,min", "mm²", false, kAnswerAndSheet},
        {"As", "As", "mm²", false, kTables},
        {"bars", "配筋", "", false, siAnswer | siTextTable | siWindow, true}},
       RunOnCase<RunBending>,
       BendingGoverns,
       false,
       DeriveOnCase<DeriveBending>},
      {"punching_mast",
       "塔身冲切",
       "冲切",
       "冲",
       csPiles,
       IsPileCap,
       {{"a0", "a0", "m", false, kAnswerAndSheet},
        {"lambda", "λ", "", false, kAnswerAndSheet},
        {"beta_0", "β0", "", false, kAnswerAndSheet},
        {"beta_hp", "βhp", "", false, kAnswerAndSheet},
        {"Fl", "Fl", "kN", false, kAnswerAndSheet},
        {"Fl_resistance", "Fl,R", "kN", false, kAnswerAndSheet}},
       RunOnCase<RunPunchingMast>,
       Governs<PunchingMastCheck>,
       false,
       DeriveOnCase<DerivePunchingMast>},
      {"punching_corner",
       "角桩冲切",
       "角桩",
       "角",
       csPiles,
       IsPileCap,
       {{"c1", "c1", "m", false, kAnswerAndSheet},
        {"a1", "a1", "m", false, kAnswerAndSheet},
        {"lambda_1", "λ1", "", false, kAnswerAndSheet},
        {"beta_1", "β1", "", false, kAnswerAndSheet},
        {"Nl", "Nl", "kN", false, kAnswerAndSheet},
        {"Nl_resistance", "Nl,R", "kN", false, kAnswerAndSheet}},
       RunOnCase<RunPunchingCorner>,
       Governs<PunchingCornerCheck>,
       false,
       DeriveOnCase<DerivePunchingCorner>,
       false,
       false,
       // The plan with the piles, the mast and both checks' cones.
       Figures<PileCapPlanDrawing>},
      {"shear",
       "承台受剪",
       "受剪",
       "剪",
       csPiles,
       IsPileCap,
       {{"lambda_shear", "λ剪", "", false, kAnswerAndSheet},
        {"alpha", "α", "", false, kAnswerAndSheet},
        {"beta_hs", "βhs", "", false, kAnswerAndSheet},
        {"V", "V", "kN", false, kAnswerAndSheet},
        {"V_resistance", "V,R", "kN", false, kAnswerAndSheet}},
       RunOnCase<RunShear>,
       Governs<ShearCheck>,
       false,
       DeriveOnCase<DeriveShear>,
       false,
       false,
       // The section at the mast face, the last of the cap's checks there, with the bars.
       Figures<PileCapSectionDrawing>},
      // Each requirement with its own verdict; validation has refused the layouts that break
      // them, so that the case needs no verdict of it.
      {"detailing",
       "构造要求",
       "构造",
       "构",
       csPiles,
       IsPileCap,
       {},
       RunDetailing,
       nullptr,
       false,
       DeriveOnCase<DeriveDetailing>,
       true},
  };
}

}  // namespace cranebase
