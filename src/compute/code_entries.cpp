#include "compute/code_entries.h"

#include <string>

#include "core/number_text.h"

namespace cranebase {

namespace {

// The slab's punching, shear and bars: only for the types whose slab is checked.
bool SlabIsChecked(const TFoundationType& type) {
  return type.Code.SlabChecks;
}

// Where the checks of the mode ran for the case.
const TCodeResult* ResultOf(const TCaseRow& row) {
  return row.CodeResult ? &*row.CodeResult : nullptr;
}

// A statement of a fact, without formula.
TDerivationStep Statement(TRichText text) {
  TDerivationStep step;
  step.Text = std::move(text);
  return step;
}

// The standard loads of the case, as the first line of the mode's steps.
TRichText LoadsText(const TCaseRow& row, const TCodeLoads& loads) {
  const std::string_view separator = row.DecimalSeparator;
  const TCodeLoads::TSteps& steps = loads.Steps;
  TRichText text("标准组合（不计起重量分项系数）：");
  text += steps.Fk.Definition(separator);
  text += "，";
  text += steps.Gk.Definition(separator);
  text += "，";
  text += steps.Mk.Definition(separator);
  text += "，";
  if (LoadCaseInfo(row.Result.LoadCase).UsesHorizontalLoad) {
    text += steps.FVk.Definition(separator);
  } else {
    text += steps.FVk.Equation(separator);
    text += "（不计 FH）";
  }
  return text;
}

// --- bearing capacity and average pressure (GB 50007-2011 5.2.4, 5.2.1, 5.2.2) -----------------

void RunBearing(const TCaseRow& row, TCheckRow& check) {
  const TCodeResult* result = ResultOf(row);
  if (result == nullptr)
    return;
  AddValue(row, check, result->Bearing.Steps.Fa);
  AddValue(row, check, result->Average.Steps.Pk);
  check.Passed = result->Average.Holds;
}

std::vector<TDerivationStep> DeriveBearing(const TCaseRow& row, const TCheckRow& /*check*/) {
  const TCodeResult* result = ResultOf(row);
  if (result == nullptr)
    return {};
  const std::string_view separator = row.DecimalSeparator;
  const TCodeInput& code = *row.Code;
  const TBearingCapacity& fa = result->Bearing;
  const TAveragePressureCheck& average = result->Average;
  std::vector<TDerivationStep> steps;
  steps.push_back(Statement(LoadsText(row, result->Loads)));
  TRichText width;
  switch (fa.WidthKind) {
    case TBearingWidth::bwSide:
      width = "基础边长 ";
      break;
    case TBearingWidth::bwArmWidth:
      width = "十字形基础臂宽 ";
      break;
    case TBearingWidth::bwEqualSquare:
      width = "等面积正方形边长 ";
      break;
  }
  width += fa.Steps.Width.Result(separator);
  // The bounds of b′ as its clip holds them, and the depth's as its max does.
  const std::vector<TExpression> clip = fa.Steps.WidthUsed.Operands().front().Operands();
  const std::string unit = QuantityFormat(fa.Steps.WidthUsed.QuantityKind()).Unit;
  const auto bound = [&](const TExpression& limit) {
    return limit.Formula(separator).Plain() + " " + unit;
  };
  TRichText used = fa.Steps.WidthUsed.Label(separator) + " 取" + width;
  if (fa.Steps.Width.Exact() < clip[1].Exact())
    used += "，小于 " + bound(clip[1]) + " 按 " + bound(clip[1]) + " 计";
  else if (fa.Steps.Width.Exact() > clip[2].Exact())
    used += "，大于 " + bound(clip[2]) + " 按 " + bound(clip[2]) + " 计";

  used += "；d 为基础埋置深度";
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

std::optional<TGoverningKey> BearingGoverns(const TCaseRow& row) {
  const TCodeResult* result = ResultOf(row);
  if (result == nullptr || !(result->Bearing.Fa > 0))
    return std::nullopt;
  return TGoverningKey{0, result->Average.Pk / result->Bearing.Fa};
}

// --- peak pressure in the worst direction (GB 50007-2011 5.2.1) ---------------------------------

std::string DirectionName(TFoundationShape shape, double degrees) {
  const TCodeGeometry& geometry = FoundationType(shape).Code;
  if (geometry.DirectionsAlike)
    return "";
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
  const bool carried = peak.Outcome == TPressureOutcome::poCarried;
  if (carried) {
    AddValue(row, check, peak.Steps.Pkmax);
    AddValue(row, check, peak.Steps.Direction);
    AddValue(row, check, peak.Steps.ContactRatio);
  } else {
    for (const char* key : {"pkmax", "pkmax_direction", "contact_ratio"})
      AddValue(row, check, key, kWholeCase, std::nullopt, "—");
  }
  check.Passed = peak.Holds;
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
  if (peak.Outcome != TPressureOutcome::poCarried) {
    TDerivationStep step =
        CheckStep("基础底面边缘最大压力（" + clause + "）：", peak.Steps.Check, separator);
    step.Result = check.Reason;
    step.Passed = false;
    return {std::move(step)};
  }
  TRichText alongZero;
  if (!FoundationType(row.Shape).Code.DirectionsAlike && !peak.Steps.PkmaxAlongZero.Empty()) {
    alongZero = "；0°" + DirectionName(row.Shape, 0) + "方向 " +
                peak.Steps.PkmaxAlongZero.Result(separator);
  }
  TDerivationStep step = CheckStep(
      "基础底面边缘最大压力（" + clause + "；压力按直线分布、不计拉力，取最不利弯矩方向）：",
      peak.Steps.Check, separator);
  step.Expressions.insert(step.Expressions.end(), {peak.Steps.Direction, peak.Steps.ContactRatio});
  step.Numbers = "最不利方向 " + peak.Steps.Direction.ValueText(separator) + "°" +
                 DirectionName(row.Shape, peak.Direction) + "，受压面积比 " +
                 peak.Steps.ContactRatio.ValueText(separator) + alongZero;
  return {std::move(step)};
}

std::optional<TGoverningKey> PeakGoverns(const TCaseRow& row) {
  const TCodeResult* result = ResultOf(row);
  if (result == nullptr)
    return std::nullopt;
  const TPeakPressureCheck& peak = result->Peak;
  // Ground that cannot carry the load at all is worse than any peak.
  if (peak.Outcome != TPressureOutcome::poCarried)
    return TGoverningKey{1, result->Loads.Ek};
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
  check.Passed = e.Holds;
}

std::vector<TDerivationStep> DeriveEccentricity(const TCaseRow& row, const TCheckRow& /*check*/) {
  const TCodeResult* result = ResultOf(row);
  if (result == nullptr)
    return {};
  const std::string_view separator = row.DecimalSeparator;
  const TEccentricityCheck& e = result->Eccentricity;
  TDerivationStep step = CheckStep("偏心距：", e.Steps.Check, separator);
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
  steps.push_back(
      {"混凝土强度等级（JGJ/T 187-2019 5.2.2：不应低于C30）：", "", "",
       std::string(row.Code->Concrete.Key) + (detailing.ConcreteHolds ? " ≥ C30" : " < C30"),
       detailing.ConcreteHolds});
  if (detailing.ThinSlab)
    steps.push_back(Statement("注意：" + check.Reason));
  return steps;
}

// --- punching or shear under the mast (GB 50007-2011 8.2.8, 8.2.9) -----------------------------

// Why the structural checks were not made, where they were not.
std::string NotMade(const TCodeResult& result) {
  switch (result.Structure) {
    case TStructuralChecks::scNoMast:
      return "未给出塔身截面边长 mast，冲切及配筋未验算";
    case TStructuralChecks::scNoPressure:
      return "地基不能承受荷载，冲切及配筋无从验算";
    case TStructuralChecks::scDone:
    case TStructuralChecks::scNotForType:
      break;
  }
  return {};
}

// "ab = at + 2h0 = 4.4 m < b": where the punching cone's base stands against the base.
TRichText ConeText(const TPunchingCheck& p, std::string_view separator) {
  return p.Steps.Ab.Definition(separator) + std::string(p.Steps.Cone.Found()) +
         p.Steps.Cone.Right().Label(separator);
}

void RunPunching(const TCaseRow& row, TCheckRow& check) {
  const TCodeResult* result = ResultOf(row);
  if (result == nullptr)
    return;
  if (!result->Punching) {
    if (result->Verdicts.Punching) {
      check.Passed = *result->Verdicts.Punching;
      check.Reason = NotMade(*result);
    }
    return;
  }
  const TPunchingCheck& p = *result->Punching;
  const TPunchingCheck::TSteps& steps = p.Steps;
  AddValue(row, check, steps.H0);
  AddValue(row, check, steps.BetaHp);
  if (p.ConeOutside)
    return;
  AddValue(row, check, steps.Pj);
  AddValue(row, check, steps.Fl);
  AddValue(row, check, steps.FlResistance);
  check.Passed = p.Holds;
}

std::vector<TDerivationStep> DerivePunching(const TCaseRow& row, const TCheckRow& /*check*/) {
  const TCodeResult* result = ResultOf(row);
  if (result == nullptr || !result->Punching || result->Punching->ConeOutside)
    return {};
  const std::string_view separator = row.DecimalSeparator;
  const TPunchingCheck& p = *result->Punching;
  const TPunchingCheck::TSteps& steps = p.Steps;
  TDerivationStep step =
      CheckStep("受冲切承载力（" + std::string(steps.Check.Clause()) +
                    "）；冲切与弯矩均按弯矩沿边长方向计算：45°方向时边侧梯形上的荷载与柱边弯矩较小",
                steps.Check, separator);
  step.Numbers = steps.H0.Definition(separator) + "，" + ConeText(p, separator) + "，" +
                 steps.Am.Definition(separator) + "，" + steps.BetaHp.Result(separator) + "，" +
                 steps.Ft.Result(separator) + "；" + steps.Pj.Substitution(separator) + "，" +
                 steps.Al.Definition(separator) + "（" + steps.Cone.Right().Result(separator) +
                 "）";
  step.Expressions.insert(step.Expressions.end(),
                          {steps.H0, steps.Ab, steps.Am, steps.BetaHp, steps.Pj, steps.Al});
  return {std::move(step)};
}

void RunShear(const TCaseRow& row, TCheckRow& check) {
  const TCodeResult* result = ResultOf(row);
  if (result == nullptr || !result->Punching || !result->Punching->ConeOutside) {
    // Where the structural checks failed before the cone was known, punching carries the verdict.
    return;
  }
  const TPunchingCheck::TSteps& steps = result->Punching->Steps;
  AddValue(row, check, steps.BetaHs);
  AddValue(row, check, steps.Vs);
  AddValue(row, check, steps.VsResistance);
  check.Passed = result->Punching->Holds;
}

std::vector<TDerivationStep> DeriveShear(const TCaseRow& row, const TCheckRow& /*check*/) {
  const TCodeResult* result = ResultOf(row);
  if (result == nullptr || !result->Punching || !result->Punching->ConeOutside)
    return {};
  const std::string_view separator = row.DecimalSeparator;
  const TPunchingCheck& p = *result->Punching;
  const TPunchingCheck::TSteps& steps = p.Steps;
  TDerivationStep step = CheckStep("冲切锥体落在基础以外（" + ConeText(p, separator) + "），按 " +
                                       std::string(steps.Check.Clause()) + " 验算柱边受剪",
                                   steps.Check, separator);
  step.Numbers = steps.H0.Result(separator) + "，" + steps.BetaHs.Definition(separator) + "，" +
                 steps.A0.Definition(separator) + "；积分自柱边至受荷边缘，基底脱开处 p 取 0";
  step.Expressions.insert(step.Expressions.end(), {steps.H0, steps.Ab, steps.BetaHs, steps.A0});
  return {std::move(step)};
}

// --- bending and reinforcement (GB 50007-2011 8.2.11, GB 50010-2010 6.2.10) ---------------------

void RunReinforcement(const TCaseRow& row, TCheckRow& check) {
  const TCodeResult* result = ResultOf(row);
  if (result == nullptr)
    return;
  if (!result->Bending) {
    if (result->Verdicts.Reinforcement) {
      check.Passed = *result->Verdicts.Reinforcement;
      check.Reason = NotMade(*result);
    }
    return;
  }
  const std::string_view separator = row.DecimalSeparator;
  const TCodeInput& code = *row.Code;
  const TBendingCheck& m = *result->Bending;
  const TBendingCheck::TSteps& steps = m.Steps;
  AddValue(row, check, steps.Mi);
  if (m.Bottom.Sufficient) {
    if (m.Bottom.Steps.AsCalc.Empty())
      AddValue(row, check, "As_calc", kWholeCase, m.Bottom.AsCalc,
               QuantityText(m.Bottom.AsCalc, TQuantityKind::qkSteelArea, separator));
    else
      AddValue(row, check, m.Bottom.Steps.AsCalc);
    AddValue(row, check, steps.AsMin);
    AddValue(row, check, steps.As);
    if (m.Bars)
      AddValue(row, check, "bars", kWholeCase, std::nullopt, BarsMark(code.Steel, *m.Bars));
  }
  if (m.TopNeeded) {
    AddValue(row, check, steps.MiTop);
    if (m.Top.Sufficient) {
      AddValue(row, check, steps.AsTop);
      if (m.BarsTop)
        AddValue(row, check, "bars_top", kWholeCase, std::nullopt,
                 BarsMark(code.Steel, *m.BarsTop));
    }
  }
  check.Passed = m.Holds;
  if (!m.Bottom.Sufficient || (m.TopNeeded && !m.Top.Sufficient))
    check.Reason = kSectionTooSmall;
}

std::vector<TDerivationStep> DeriveReinforcement(const TCaseRow& row, const TCheckRow& /*check*/) {
  const TCodeResult* result = ResultOf(row);
  if (result == nullptr || !result->Bending)
    return {};
  const std::string_view separator = row.DecimalSeparator;
  const TCodeInput& code = *row.Code;
  const TBendingCheck& m = *result->Bending;
  const TBendingCheck::TSteps& steps = m.Steps;
  std::vector<TDerivationStep> derivation;

  std::string method =
      m.ExactIntegration ? "；受压区止于悬臂之内，按实际压力分布积分计算" : "；按 8.2.11 式计算";
  if (!m.WithinEccentricityCondition || !m.WithinCantileverCondition)
    method += "；注意：该式的适用条件为 e ≤ b/6 且 a1/h ≤ 2.5，本工况超出其适用条件";
  TDerivationStep moment = QuantityStep(
      "底板弯矩（" + std::string(steps.Mi.Clause()) + "，柱边截面，弯矩沿边长方向）" + method,
      steps.Mi, separator);
  moment.Numbers = steps.A1.Definition(separator) + "，" + steps.EdgePressure.Result(separator) +
                   "，" + steps.SectionPressure.Result(separator) + "，" +
                   steps.SelfWeight.Definition(separator) +
                   "（基本组合 = " + steps.BasicFactor.ValueText(separator) + " × 标准组合）";
  moment.Expressions.insert(moment.Expressions.end(), {steps.A1, steps.EdgePressure,
                                                       steps.SectionPressure, steps.SelfWeight});
  derivation.push_back(std::move(moment));

  TDerivationStep bottom;
  bottom.Text = "底板配筋（" + std::string(kAsCalcName.Clause) + "；最小配筋率 " +
                kMinimumSteelRatio + "，" + std::string(steps.AsMin.Clause()) + "）：";
  bottom.Numbers = SectionSteps(m.Bottom, separator);
  if (m.Bottom.Sufficient) {
    const TRichText asCalc =
        m.Bottom.Steps.AsCalc.Empty()
            ? TRichText("As,calc = " +
                        QuantityText(m.Bottom.AsCalc, TQuantityKind::qkSteelArea, separator) +
                        " mm²")
            : m.Bottom.Steps.AsCalc.Definition(separator);
    bottom.Numbers += "；" + asCalc + "，" + steps.AsMin.Definition(separator) + "，" +
                      steps.As.Result(separator);
    bottom.Expressions = {steps.AsMin, steps.As};
    if (!m.Bottom.Steps.AsCalc.Empty())
      bottom.Expressions.push_back(m.Bottom.Steps.AsCalc);
  }
  if (m.Bars)
    bottom.Result = "底板双向 " + BarsText(code.Steel, *m.Bars, separator);
  else if (m.Bottom.Sufficient)
    bottom.Result = "表中直径与间距均不足以配置所需钢筋";
  else
    bottom.Result = kSectionTooSmall;
  bottom.Passed = m.Bottom.Sufficient && m.Bars.has_value();
  derivation.push_back(std::move(bottom));
  if (m.TopNeeded) {
    TDerivationStep top;
    top.Text =
        "脱开一侧的自重使悬臂受负弯矩：" + steps.MiTop.Definition(separator) + "，须配顶面钢筋：";
    top.Numbers = SectionSteps(m.Top, separator);
    top.Expressions = {steps.MiTop};
    if (m.Top.Sufficient) {
      top.Numbers += "；" + steps.AsTop.Result(separator);
      top.Expressions.push_back(steps.AsTop);
      top.Result = m.BarsTop ? "底板顶面 " + BarsText(code.Steel, *m.BarsTop, separator)
                             : TRichText("表中直径与间距均不足以配置所需钢筋");
    } else {
      top.Result = kSectionTooSmall;
    }
    top.Passed = m.Top.Sufficient && m.BarsTop.has_value();
    derivation.push_back(std::move(top));
  }
  return derivation;
}

}  // namespace

std::string BarsMark(const TSteelGrade& steel, const TBarLayout& bars) {
  return std::string(1, steel.Letter) + std::to_string(bars.Diameter) + "@" +
         std::to_string(bars.Spacing);
}

TRichText BarsText(const TSteelGrade& steel, const TBarLayout& bars, std::string_view separator) {
  const TComparison reaches(
      TExpression::Quantity({{"A", "s,1"}, TQuantityKind::qkSteelPerMetre}, bars.AreaPerMetre),
      TRelation::reAtLeast,
      TExpression::Quantity({{"A", "s,req"}, TQuantityKind::qkSteelPerMetre},
                            bars.RequiredPerMetre));
  return BarsMark(steel, bars) + "（" + reaches.Values(separator) + "）";
}

TRichText SectionSteps(const TSectionDesign& section, std::string_view separator) {
  const TSectionDesign::TSteps& steps = section.Steps;
  if (steps.AlphaS.Empty())
    return steps.Moment.Result(separator) + " ≤ 0，不需受拉钢筋";
  TRichText text = steps.AlphaS.Definition(separator) + "，";
  if (!steps.Reserve.Holds())
    return text + steps.Reserve.Definition(separator);
  return text + steps.Balanced.Definition(separator);
}

std::deque<TCheckEntry> CodeEntries() {
  using enum TCheckSet;
  // What the tables show of the mode: the bearing, the peak, the eccentricity and the bars; the
  // answer and the sheet give every value.
  constexpr unsigned kEverywhere = kShownEverywhere;
  constexpr unsigned kAnswerAndSheet = siAnswer | siDerivation;
  return {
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
        {"pj", "pj", "kPa", false, kAnswerAndSheet},
        {"Fl", "Fl", "kN", false, kAnswerAndSheet},
        {"Fl_resistance", "Fl,R", "kN", false, kAnswerAndSheet}},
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
        {"bars_top", "顶面配筋", "", false, siAnswer | siTextTable | siWindow, true}},
       RunReinforcement,
       nullptr,
       false,
       DeriveReinforcement},
  };
}

}  // namespace cranebase
