// Expressions: what a step of a derivation writes (its formula, its numbers, its result), what it
// evaluates to, where it rounds, and what a comparison of two concludes. Each row's value is worked
// out by hand or computed in the row in plain arithmetic, apart from the expression.
#include "core/expression.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/case_name.h"

namespace cranebase {
namespace {

using testing_support::PrintTo;
using enum TQuantityKind;

// Wraps an Input leaf so a row can be read as symbol, value, kind. It prints like a Quantity in
// these rows, with its symbol in the formula and its value in the numbers.
TExpression In(TSymbol symbol, double value, TQuantityKind kind) {
  return TExpression::Input(symbol, value, kind);
}

// Puts symbol and kind into a name without a key, so KeyedParts() has nothing to find here; the
// test of keys writes its names out in full. Q({}, value, kind) gives a nameless number, which is
// how the integral rows hand over their value.
TExpression Q(TSymbol symbol, double value, TQuantityKind kind) {
  return TExpression::Quantity({symbol, kind}, value);
}

// 0.7βhp·ft·am·h0 with ft in N/mm² against m²: 700·0.95·1.57·3.05·1.35 = 4298.875875 kN.
TExpression PunchingResistance() {
  // The constant is written "0.7" but counts as 700, because the thousand that takes N/mm² to
  // kN/m² is folded into it. The numbers line therefore reads 0.7×0.95×…, while the value is a
  // thousand times what those figures multiply to. With saDefinition the product is shown by its
  // formula, and the name F with l,R appears in none of the expected texts.
  return TExpression::Stored({{"F", "l,R"}, qkForce},
                             TExpression::Constant("0.7", 700) * Q({"β", "hp"}, 0.95, qkRatio) *
                                 In({"f", "t"}, 1.57, qkStrength) * Q({"a", "m"}, 3.05, qkLength) *
                                 Q({"h", "0"}, 1.35, qkLength),
                             TShownAs::saDefinition);
}

// Fk + Gk of 1416 and 1260 kN, stored on the way and written out where it is read.
TExpression Total() {
  // Stored under a new name, so a reader of the sum sees Fk and not the F1 it was taken from; Gk
  // hides Fg in the same way.
  const TExpression fk = TExpression::Stored({{"F", "k"}, qkForce}, In({"F", "1"}, 1416, qkForce));
  const TExpression gk = TExpression::Stored({{"G", "k"}, qkForce}, In({"F", "g"}, 1260, qkForce));
  // Having no name, the sum is replaced by its formula wherever it is read, and the reader adds
  // parentheses if it needs them: Total()/A becomes (Fk + Gk)/A with 2676 above the bar.
  return TExpression::Stored({{}, qkForce}, fk + gk, TShownAs::saDefinition);
}

// Make is a function so that the expression is built inside the test that uses it, not while the
// list of rows is put together. An arithmetic fault then belongs to its own row.
struct FormulaRow {
  std::string Name;
  std::function<TExpression()> Make;
  // What has no name has no "name = " in front, so a bare "a/(b·c)" is expected there.
  std::string Formula;  // Equation(): "name = formula", or the formula of what has no name
  // Same shape as Formula with values in place of symbols; the name, if there is one, stays on the
  // left.
  std::string Numbers;  // NumbersEquation()
  std::string Result;
  // The unrounded value, held against Value() and not against the figure shown in Result: 2676/36
  // here, 74.33 in the text.
  double Value;
  // Last, with a default, so rows may leave it out; the row with a decimal comma sets it.
  std::string Separator = ".";
};

class ExpressionTextTest : public testing::TestWithParam<FormulaRow> {};

// One separator goes to the three texts alike, since numbers can stand in the formula as well as
// in the numbers and the result.
TEST_P(ExpressionTextTest, WritesItsFormulaNumbersAndResult) {
  const FormulaRow& row = GetParam();
  const TExpression e = row.Make();
  EXPECT_EQ(e.Equation(row.Separator).Plain(), row.Formula);
  EXPECT_EQ(e.NumbersEquation(row.Separator).Plain(), row.Numbers);
  EXPECT_EQ(e.Result(row.Separator).Plain(), row.Result);
  // The margin grows with the value, about 1.8e-7 for 182614.5 and about 1e-12 near zero. The rows
  // compute in plain double arithmetic, whose last digits may differ from the expression's.
  EXPECT_NEAR(e.Value(), row.Value, 1e-12 * (1 + std::fabs(row.Value)));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ExpressionTextTest,
    testing::Values(
        FormulaRow{"average pressure over the area",
                   [] {
                     // The quotient takes its own name pk, while the nameless sum above the bar is
                     // opened and grouped. 2676/36 = 74.333… is shown to the two decimals of a
                     // pressure.
                     return TExpression::Stored({{"p", "k"}, qkPressure},
                                                Total() / Q({"A", ""}, 36, qkArea));
                   },
                   "pk = (Fk + Gk)/A", "pk = (1416 + 1260)/36", "pk = 74.33 kPa", 2676.0 / 36},
        FormulaRow{"a number before a symbol stands without a dot", PunchingResistance,
                   "0.7βhp·ft·am·h0", "0.7×0.95×1.57×3.05×1.35", "0.7βhp·ft·am·h0 = 4298.9 kN",
                   4298.875875},
        FormulaRow{
            "eccentricity between bars",
            [] {
              // The moment is nameless and opens into its sum, but Mk and FVk are named and stop
              // there, so M and FH stay out of the text. 137·1.4 = 191.8, and 3342 + 191.8 =
              // 3533.8 kN·m.
              const TExpression moment = TExpression::Stored(
                  {{}, qkMoment},
                  TExpression::Stored({{"M", "k"}, qkMoment}, In({"M", ""}, 3342, qkMoment)) +
                      TExpression::Stored({{"F", "Vk"}, qkForce}, In({"F", "H"}, 137, qkForce)) *
                          In({"h", ""}, 1.4, qkLength),
                  TShownAs::saDefinition);
              // 3533.8/2676 = 1.32055 m. The bars of Abs already enclose the quotient, so
              // parentheses are needed just around the two sums.
              return TExpression::Stored({{"e", "k"}, qkLength}, Abs(moment / Total()));
            },
            "ek = |(Mk + FVk·h)/(Fk + Gk)|", "ek = |(3342 + 137×1.4)/(1416 + 1260)|",
            "ek = 1.321 m", (3342 + 137 * 1.4) / 2676},
        FormulaRow{"a difference taken away keeps its parentheses",
                   [] {
                     // Without the parentheses the text would read 5 − 3 − 1 = 1, while the tree
                     // gives 5 − 2 = 3.
                     return Q({"a", ""}, 5, qkRatio) -
                            (Q({"b", ""}, 3, qkRatio) - Q({"c", ""}, 1, qkRatio));
                   },
                   "a − (b − c)", "5 − (3 − 1)", "a − (b − c) = 3", 3},
        FormulaRow{"a difference added needs none",
                   [] {
                     // The same right-hand side as in the row before, but 5 + (3 − 1) and 5 + 3 −
                     // 1 are both 7, so the grouping is left out of the text.
                     return Q({"a", ""}, 5, qkRatio) +
                            (Q({"b", ""}, 3, qkRatio) - Q({"c", ""}, 1, qkRatio));
                   },
                   "a + b − c", "5 + 3 − 1", "a + b − c = 7", 7},
        FormulaRow{"a product below a fraction bar is grouped",
                   [] {
                     // 5/(3×2) = 0.833; without the group it would read as 5/3×2 = 3.333, which is
                     // the next row's expression.
                     return Q({"a", ""}, 5, qkRatio) /
                            (Q({"b", ""}, 3, qkRatio) * Q({"c", ""}, 2, qkRatio));
                   },
                   "a/(b·c)", "5/(3×2)", "a/(b·c) = 0.833", 5.0 / 6},
        FormulaRow{
            "a quotient times a symbol reads from the left",
            [] {
              // The tree divides first and then multiplies, just as the line is read from left to
              // right, so no parentheses are needed.
              return Q({"a", ""}, 5, qkRatio) / Q({"b", ""}, 3, qkRatio) * Q({"c", ""}, 2, qkRatio);
            },
            "a/b·c", "5/3×2", "a/b·c = 3.333", 5.0 / 3 * 2},
        FormulaRow{"a factor repeated reads as its power, the unit's factor unwritten",
                   [] {
                     // Multiplied in twice below, and the two factors are gathered into h0² in the
                     // formula and 1.35² in the numbers.
                     const TExpression h0 = Q({"h", "0"}, 1.35, qkLength);
                     // A constant with a symbol as well as a text: α1 in the formula, "1" in the
                     // numbers. The factor of one is written out, not dropped.
                     const TExpression fc = TExpression::Constant({"α", "1"}, "1", 1) *
                                            In({"f", "c"}, 16.7, qkStrength);
                     // Convert multiplies the value by 1000 and leaves no trace in the text: the
                     // numbers show 16.7, the value uses 16700. The product is not stored under a
                     // kind, so its result has no unit.
                     return Convert(fc, 1000) * Q({"b", ""}, 6, qkLength) * h0 * h0;
                   },
                   "α1·fc·b·h0²", "1×16.7×6×1.35²", "α1·fc·b·h0² = 182614.5",
                   16700.0 * 6 * 1.35 * 1.35},
        FormulaRow{"groups within a group take brackets",
                   [] {
                     const TExpression a1 = Q({"a", "1"}, 2.15, qkLength);
                     const TExpression b = In({"b", ""}, 6, qkLength);
                     const TExpression at = In({"a", "t"}, 1.7, qkLength);
                     const TExpression pmax = Q({"p", "max"}, 239, qkPressure);
                     const TExpression p = Q({"p", ""}, 120, qkPressure);
                     // The outer group takes square brackets because it holds parentheses. In the
                     // formula a number before a symbol (2b) and two groups side by side take no
                     // dot, while a group before a symbol does; the numbers line puts × in each of
                     // these places. 4.6225/12·(13.7·359 + 119·6) = 2169.6.
                     return TExpression::Stored(
                         {{"M", "I"}, qkMoment},
                         Square(a1) / 12 * ((2 * b + at) * (pmax + p) + (pmax - p) * b));
                   },
                   "MI = a1²/12·[(2b + at)(pmax + p) + (pmax − p)·b]",
                   "MI = 2.15²/12×[(2×6 + 1.7)×(239 + 120) + (239 − 120)×6]", "MI = 2169.6 kN·m",
                   2.15 * 2.15 / 12 * ((2 * 6 + 1.7) * (239 + 120) + (239 - 120) * 6)},
        FormulaRow{"a root of a group and a fourth root of a quotient",
                   [] {
                     // Plain numbers mix with expressions and are written as they stand. 1 −
                     // 2·0.05 = 0.9, whose root is 0.94868, so the result shows 0.051.
                     return 1 - SquareRoot(1 - 2 * Q({"α", "s"}, 0.05, qkRatio));
                   },
                   "1 − √(1 − 2αs)", "1 − √(1 − 2×0.05)", "1 − √(1 − 2αs) = 0.051",
                   1 - std::sqrt(0.9)},
        FormulaRow{"the height factor of shear with h0 in millimetres",
                   [] {
                     const TExpression h0 = Q({"h", "0"}, 1.35, qkLength);
                     // The bounds 800 and 2000 are left out of the formula, and the numbers show
                     // what Clip returns, here 1350 because it lies between them. The converted
                     // millimetres are therefore visible, unlike the conversion of fc in the row
                     // on powers, where the number before conversion is written.
                     return TExpression::Stored(
                         {{"β", "hs"}, qkRatio},
                         FourthRoot(TExpression::Constant("800", 800) /
                                    Clip(Convert(h0, 1000), TExpression::Constant("800", 800),
                                         TExpression::Constant("2000", 2000),
                                         TBoundsShown::bsStatedApart)));
                   },
                   "βhs = (800/h0)^¼", "βhs = (800/1350)^¼", "βhs = 0.877",
                   std::pow(800.0 / 1350, 0.25)},
        FormulaRow{"a limit read with the value of k",
                   [] {
                     // A Parameter is written by its value even in the formula, so k appears as 4
                     // on both lines. The stored name ek,lim gives way to the formula because of
                     // saDefinition.
                     return TExpression::Stored(
                         {{"e", "k,lim"}, qkLength},
                         In({"b", ""}, 6, qkLength) / TExpression::Parameter({"k", ""}, 4, qkRatio),
                         TShownAs::saDefinition);
                   },
                   "b/4", "6/4", "b/4 = 1.5 m", 1.5},
        FormulaRow{"a limit read with the value of k and a comma",
                   [] {
                     // The comma has to reach the formula too, since the parameter puts a decimal
                     // number there: b/4,5. 6/4.5 = 1.3333 is cut to the three decimals of a
                     // length.
                     return TExpression::Stored({{"e", "k,lim"}, qkLength},
                                                In({"b", ""}, 6, qkLength) /
                                                    TExpression::Parameter({"k", ""}, 4.5, qkRatio),
                                                TShownAs::saDefinition);
                   },
                   "b/4,5", "6/4,5", "b/4,5 = 1,333 m", 6 / 4.5, ","},
        FormulaRow{"a factor written as 1.2",
                   [] {
                     // The text says 1.2 but the value is taken as 225·6/5 = 270, without ever
                     // forming 1.2 as a double.
                     return TExpression::Stored(
                         {{}, qkPressure},
                         TExpression::Fraction("1.2", 6, 5) * Q({"f", "a"}, 225, qkPressure),
                         TShownAs::saDefinition);
                   },
                   "1.2fa", "1.2×225", "1.2fa = 270 kPa", 270},
        FormulaRow{"bounds written out",
                   [] {
                     const TExpression a = Q({"a", ""}, 2, qkLength);
                     const TExpression b = Q({"b", ""}, 3, qkLength);
                     // With bsWritten the bounds appear as functions with their arguments. min(2,
                     // 3) = 2 and clip(3, 0, 2) = 2, where the upper bound is the one that acts,
                     // so the sum is 4.
                     return Min(a, b, TBoundsShown::bsWritten) +
                            Clip(b, TExpression::Constant("0", 0), a, TBoundsShown::bsWritten);
                   },
                   "min(a, b) + clip(b, 0, a)", "min(2, 3) + clip(3, 0, 2)",
                   "min(a, b) + clip(b, 0, a) = 4", 4},
        FormulaRow{"a bound stated apart",
                   [] {
                     // 0.3 − 0.5 = −0.2 is raised to the bound 0. The bound is not written, so the
                     // formula stays d − 0.5, and saDefinitionThenValue puts the bounded value 0
                     // on the numbers line in place of 0.3 − 0.5.
                     return TExpression::Stored(
                         {{}, qkLength},
                         Max(In({"d", ""}, 0.3, qkLength) - TExpression::Constant("0.5", 0.5),
                             TExpression::Constant("0", 0), TBoundsShown::bsStatedApart),
                         TShownAs::saDefinitionThenValue);
                   },
                   "d − 0.5", "0", "d − 0.5 = 0 m", 0},
        FormulaRow{"an integral with its integrand",
                   [] {
                     // 1260/36 = 35, shown as Gk/A inside the integrand.
                     const TExpression weight = TExpression::Kept(
                         {{}, qkPressure}, Q({"G", "k"}, 1260, qkForce) / Q({"A", ""}, 36, qkArea),
                         TShownAs::saDefinitionThenValue);
                     // The last argument supplies the value; nothing is integrated here, and p is
                     // a bare variable. The numbers line is therefore 123.4 alone. The difference
                     // is grouped so that dx applies to the whole of it.
                     return TExpression::Integral({{}, qkLineLoad},
                                                  TExpression::Variable({"p", ""}) - weight,
                                                  {"x", ""}, Q({}, 123.4, qkLineLoad));
                   },
                   "∫(p − Gk/A)dx", "123.4", "∫(p − Gk/A)dx = 123.4 kN/m", 123.4},
        FormulaRow{"an integral whose integrand ends in a symbol",
                   [] {
                     // The integrand ends in the symbol u, so a space keeps it apart from du;
                     // after a closing parenthesis, as in the row before, none is written.
                     return TExpression::Integral(
                         {{}, qkMoment},
                         (Q({"g", ""}, 35, qkPressure) - TExpression::Variable({"p", ""})) *
                             TExpression::Variable({"w", ""}) * TExpression::Variable({"u", ""}),
                         {"u", ""}, Q({}, 12, qkMoment));
                   },
                   "∫(g − p)·w·u du", "12", "∫(g − p)·w·u du = 12 kN·m", 12}),
    testing_support::ByCaseName());

// "pj = γ0·(pkmax,0° − Gk/A) = 1.35×(177.04 − 35) = 191.76 kPa": the net pressure stored on the way
// and written out, the weight per area written by its value.
TEST(ExpressionSubstitutionTest, NamesTheFormulaThenItsNumbersThenTheResult) {
  // saDefinitionThenValue writes this part as Gk/A in the formula and as 35 in the numbers; with
  // saDefinition the numbers would show the division itself.
  const TExpression weight =
      TExpression::Kept({{}, qkPressure}, Q({"G", "k"}, 1260, qkForce) / Q({"A", ""}, 36, qkArea),
                        TShownAs::saDefinitionThenValue);
  // The net pressure is opened on both lines, and grouped there because it is multiplied by γ0.
  const TExpression net = TExpression::Stored(
      {{}, qkPressure}, Q({"p", "kmax,0°"}, 177.0424, qkPressure) - weight, TShownAs::saDefinition);
  const TExpression pj =
      TExpression::Stored({{"p", "j"}, qkPressure}, In({"γ", "0"}, 1.35, qkRatio) * net);
  // The result comes from the full value, not from the figures shown: 1.35·(177.0424 − 35) =
  // 191.757 gives 191.76, while the printed 177.04 would lead to 191.75.
  EXPECT_EQ(pj.Substitution().Plain(),
            "pj = γ0·(pkmax,0° − Gk/A) = 1.35×(177.04 − 35) = 191.76 kPa");
  // The same line without its middle part, the numbers.
  EXPECT_EQ(pj.Definition().Plain(), "pj = γ0·(pkmax,0° − Gk/A) = 191.76 kPa");
  EXPECT_NEAR(pj.Value(), 1.35 * (177.0424 - 35), 1e-12);
}

// --- comparisons ------------------------------------------------------------------------------

struct CheckRow {
  std::string Name;
  // Called inside the test, as in FormulaRow, and returns the comparison with both its sides.
  std::function<TComparison()> Make;
  // The relation as it was asked, whatever the outcome.
  std::string Formula;
  // The relation as it turned out: a failed ≤ is written >, and a failed < is written ≥.
  std::string Result;
  std::string Verdict;  // with 满足/不满足
  bool Holds;
  // Empty where no ratio can be given; the verdict text then ends after its word.
  std::optional<double> Utilisation;
};

class ComparisonTest : public testing::TestWithParam<CheckRow> {};

// The words of the verdict are passed in by the caller, and the texts around them come from the
// comparison.
TEST_P(ComparisonTest, GivesTheVerdictAndTheUtilisation) {
  const CheckRow& row = GetParam();
  const TComparison check = row.Make();
  EXPECT_EQ(check.Formula().Plain(), row.Formula);
  EXPECT_EQ(check.Result().Plain(), row.Result);
  EXPECT_EQ(check.Verdict("满足", "不满足").Plain(), row.Verdict);
  EXPECT_EQ(check.Holds(), row.Holds);
  // An ASSERT, because the test must stop if one side has a ratio and the other does not; the
  // lines below would otherwise read an empty optional.
  ASSERT_EQ(check.Utilisation().has_value(), row.Utilisation.has_value());
  if (row.Utilisation) {
    EXPECT_NEAR(*check.Utilisation(), *row.Utilisation, 1e-12);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ComparisonTest,
    testing::Values(
        // 119.325·4.16 = 496.392 kN against 4298.875875 kN: 0.11547.
        CheckRow{"punching within its resistance",
                 [] {
                   // The left side is stored under a name, so the formula reads Fl = pj·Al, while
                   // the resistance on the right is nameless in the text and gives its formula
                   // alone.
                   const TExpression fl = TExpression::Stored(
                       {{"F", "l"}, qkForce},
                       Q({"p", "j"}, 119.325, qkPressure) * Q({"A", "l"}, 4.16, qkArea));
                   return TComparison(fl, TRelation::reAtMost, PunchingResistance());
                 },
                 "Fl = pj·Al ≤ 0.7βhp·ft·am·h0", "Fl = 496.4 kN ≤ 0.7βhp·ft·am·h0 = 4298.9 kN",
                 "Fl = 496.4 kN ≤ 0.7βhp·ft·am·h0 = 4298.9 kN，满足，比值 0.115", true,
                 496.392 / 4298.875875},
        // 1.6 m against 6/4 m: 1.0667.
        CheckRow{"an eccentricity beyond its limit",
                 [] {
                   const TExpression limit = TExpression::Stored(
                       {{"e", "k,lim"}, qkLength},
                       In({"b", ""}, 6, qkLength) / TExpression::Parameter({"k", ""}, 4, qkRatio),
                       TShownAs::saDefinition);
                   // 1.6 m fails against 1.5 m, so the result turns ≤ into > while the formula
                   // keeps the sign that was asked.
                   return TComparison(Q({"e", "k"}, 1.6, qkLength), TRelation::reAtMost, limit);
                 },
                 "ek ≤ b/4", "ek = 1.6 m > b/4 = 1.5 m",
                 "ek = 1.6 m > b/4 = 1.5 m，不满足，比值 1.067", false, 1.6 / 1.5},
        // Provided against asked: the utilisation is the asked over the provided, 2100/2244.
        CheckRow{"bars that reach the area asked",
                 [] {
                   // For a lower limit the ratio is inverted, so that a passing check still reads
                   // below one; value over limit would give 1.069 here for bars that suffice.
                   return TComparison(Q({"A", "s,1"}, 2244, qkSteelPerMetre), TRelation::reAtLeast,
                                      Q({"A", "s,req"}, 2100, qkSteelPerMetre));
                 },
                 "As,1 ≥ As,req", "As,1 = 2244 mm²/m ≥ As,req = 2100 mm²/m",
                 "As,1 = 2244 mm²/m ≥ As,req = 2100 mm²/m，满足，比值 0.936", true, 2100.0 / 2244},
        CheckRow{"a cone that reaches the edge",
                 [] {
                   // A strict relation fails on equality with a ratio of exactly 1. A ratio not
                   // above one is therefore no proof that a check holds; Holds() has to be asked.
                   return TComparison(Q({"a", "b"}, 6, qkLength), TRelation::reBelow,
                                      In({"b", ""}, 6, qkLength));
                 },
                 "ab < b", "ab = 6 m ≥ b = 6 m", "ab = 6 m ≥ b = 6 m，不满足，比值 1", false, 1.0},
        CheckRow{"a resistance of nothing gives no ratio",
                 [] {
                   // 10/0 is not formed: the comparison still decides, 10 > 0, and leaves the
                   // ratio out instead of raising a fault.
                   return TComparison(Q({"V", ""}, 10, qkForce), TRelation::reAtMost,
                                      Q({"R", ""}, 0, qkForce));
                 },
                 "V ≤ R", "V = 10 kN > R = 0 kN", "V = 10 kN > R = 0 kN，不满足", false,
                 std::nullopt},
        CheckRow{
            "a peak that does not exist is a formula alone",
            [] {
              const TExpression limit = TExpression::Stored(
                  {{}, qkPressure},
                  TExpression::Fraction("1.2", 6, 5) * Q({"f", "a"}, 225, qkPressure),
                  TShownAs::saDefinition);
              // A variable has no value to show, so the left side is its symbol alone. The
              // comparison counts as not held and has no ratio, while the limit is still written
              // with its 270 kPa.
              return TComparison(TExpression::Variable({"p", "kmax"}), TRelation::reAtMost, limit);
            },
            "pkmax ≤ 1.2fa", "pkmax > 1.2fa = 270 kPa", "pkmax > 1.2fa = 270 kPa，不满足", false,
            std::nullopt},
        // 225.004 kPa rounds to the 225 it fails against: the value and the ratio show the side.
        CheckRow{"a pressure that fails by less than its rounding",
                 [] {
                   // Two decimals would print 225 > 225, so a third is added. The ratio 1.0000178
                   // gets five decimals for the same reason, since three would show 1.
                   return TComparison(Q({"p", "k"}, 225.004, qkPressure), TRelation::reAtMost,
                                      In({"f", "a"}, 225, qkPressure));
                 },
                 "pk ≤ fa", "pk = 225.004 kPa > fa = 225 kPa",
                 "pk = 225.004 kPa > fa = 225 kPa，不满足，比值 1.00002", false, 225.004 / 225},
        CheckRow{"a pressure that holds by less than its rounding",
                 [] {
                   // Two and three decimals both round to 225, so the value needs four. The ratio
                   // 0.9999982 needs six before it shows less than one.
                   return TComparison(Q({"p", "k"}, 224.9996, qkPressure), TRelation::reAtMost,
                                      In({"f", "a"}, 225, qkPressure));
                 },
                 "pk ≤ fa", "pk = 224.9996 kPa ≤ fa = 225 kPa",
                 "pk = 224.9996 kPa ≤ fa = 225 kPa，满足，比值 0.999998", true, 224.9996 / 225}),
    testing_support::ByCaseName());

TEST(ComparisonDefinitionTest, WritesTheLeftSidesFormulaBeforeItsValue) {
  const TExpression alphaS = Q({"α", "s"}, 0.05, qkRatio);
  const TExpression xi = TExpression::Stored({{"ξ", ""}, qkRatio}, 1 - SquareRoot(1 - 2 * alphaS));
  // The right side is an input, so it has no formula of its own to add and gives just ξb and its
  // value.
  const TComparison balanced(xi, TRelation::reAtMost, In({"ξ", "b"}, 0.518, qkRatio));
  // 1 − √0.9 = 0.0513.
  EXPECT_EQ(balanced.Definition().Plain(), "ξ = 1 − √(1 − 2αs) = 0.051 ≤ ξb = 0.518");
  // Values() drops the names and formulas and keeps the two rounded numbers with the relation
  // between them.
  EXPECT_EQ(balanced.Values().Plain(), "0.051 ≤ 0.518");
}

// --- subscripts -------------------------------------------------------------------------------

TEST(ExpressionSubscriptTest, SymbolsKeepTheirSubscriptsApartFromThePlainText) {
  const TExpression pk =
      TExpression::Stored({{"p", "k"}, qkPressure}, Total() / Q({"A", ""}, 36, qkArea));
  const TRichText formula = pk.Equation();
  EXPECT_EQ(formula.Plain(), "pk = (Fk + Gk)/A");
  // The flag is true for a subscript. Neighbouring plain text is joined into one run whatever it
  // came from: " = (F" holds the equals sign, the parenthesis and the first letter of the next
  // symbol.
  const std::vector<TTextRun> expected = {{"p", false},  {"k", true},     {" = (F", false},
                                          {"k", true},   {" + G", false}, {"k", true},
                                          {")/A", false}};
  EXPECT_EQ(formula.Runs(), expected);
  // The extra parentheses are for the macro, which would otherwise split its arguments at the
  // comma inside the braces.
  EXPECT_EQ((TSymbol{"p", "kmax"}.Plain()), "pkmax");
  EXPECT_EQ((TSymbol{"A", "s,calc"}.Plain()), "As,calc");
}

TEST(ExpressionSubscriptTest, SubscriptsSideBySideAreOneRun) {
  TRichText text("M");
  text.AppendSubscript("I");
  // Appending an empty text must leave no run behind, or "I" and ",top" would no longer be
  // neighbours and could not be joined.
  text.Append(TRichText());
  text.AppendSubscript(",top");
  text.Append(" = ");
  const std::vector<TTextRun> expected = {{"M", false}, {"I,top", true}, {" = ", false}};
  EXPECT_EQ(text.Runs(), expected);
  EXPECT_EQ(text.Plain(), "MI,top = ");
}

// --- evaluation -------------------------------------------------------------------------------

TEST(ExpressionEvaluationTest, RoundsToDoubleWhereAValueIsStoredAndNowhereElse) {
  // Divided in the extended type, so the third carries more digits than a double can hold.
  const TExpression third = TExpression::Constant("1", 1) / 3;
  const TExpression stored = TExpression::Stored({{"t", ""}, qkRatio}, third) * 3;
  // The same tree with Kept in place of Stored: the name is there but no rounding takes place.
  // saSymbol affects the text, not the value.
  const TExpression kept = TExpression::Kept({{"t", ""}, qkRatio}, third, TShownAs::saSymbol) * 3;
  const Ext oneThird = Ext(1) / 3;
  EXPECT_EQ(stored.Exact(), static_cast<Ext>(StoreDouble(oneThird)) * 3);
  EXPECT_EQ(kept.Exact(), oneThird * 3);
  // The difference exists only because Ext is wider than double; with equal widths both sides
  // would be the same number.
  EXPECT_NE(stored.Exact(), kept.Exact());
  // Walked anew from the leaves, the tree gives what it was built with.
  EXPECT_EQ(stored.Evaluate(), stored.Exact());
  EXPECT_EQ(kept.Evaluate(), kept.Exact());
}

TEST(ExpressionEvaluationTest, FollowsTheOrderOfTheTreeAsTheExtendedTypeDoes) {
  // fa = fak + ηb·γ·(b′ − 3) + ηd·γm·(d − 0.5), each term stored, as the code computes it.
  const double fak = 183.7, etaB = 0.3, gamma = 18.9, width = 4.37, etaD = 1.6, gammaM = 19.3,
               depth = 1.77;
  // Stored without a name: the term is rounded to double at this point yet still reads as its
  // formula. 0.3·18.9·1.37 = 7.7679.
  const TExpression widthTerm =
      TExpression::Stored({{}, qkPressure},
                          In({"η", "b"}, etaB, qkRatio) * In({"γ", ""}, gamma, qkUnitWeight) *
                              (In({"b′", ""}, width, qkLength) - 3),
                          TShownAs::saDefinition);
  // Rounded on its own before it is multiplied, and written as (d − 0.5) in the formula but as
  // 1.27 in the numbers.
  const TExpression excess = TExpression::Stored(
      {{}, qkLength}, In({"d", ""}, depth, qkLength) - TExpression::Constant("0.5", 0.5),
      TShownAs::saDefinitionThenValue);
  const TExpression depthTerm = TExpression::Stored(
      {{}, qkPressure},
      In({"η", "d"}, etaD, qkRatio) * In({"γ", "m"}, gammaM, qkUnitWeight) * excess,
      TShownAs::saDefinition);
  const TExpression fa = TExpression::Stored(
      {{"f", "a"}, qkPressure}, In({"f", "ak"}, fak, qkPressure) + widthTerm + depthTerm);
  // One StoreDouble for each Stored above, nested in the same places. The casts on the first
  // factors matter: without them etaB * gamma would be a product of doubles, rounded before it
  // reached the extended type.
  const double byHand = StoreDouble(
      static_cast<Ext>(fak) +
      StoreDouble(static_cast<Ext>(etaB) * gamma * (static_cast<Ext>(width) - 3)) +
      StoreDouble(static_cast<Ext>(etaD) * gammaM * StoreDouble(static_cast<Ext>(depth) - 0.5)));
  // Compared exactly, not within a margin, since the aim is the same order of operations and the
  // same roundings. A changed grouping could show in the last digit.
  EXPECT_EQ(fa.Value(), byHand);
  EXPECT_EQ(fa.Equation().Plain(), "fa = fak + ηb·γ·(b′ − 3) + ηd·γm·(d − 0.5)");
  EXPECT_EQ(fa.NumbersEquation().Plain(), "fa = 183.7 + 0.3×18.9×(4.37 − 3) + 1.6×19.3×1.27");
}

TEST(ExpressionEvaluationTest, AFractionIsAppliedAsItsNumeratorThenItsDenominator) {
  // 1.2 is no binary fraction: 0.1·1.2 and 0.1·6/5 differ in the last place.
  const TExpression limit = TExpression::Fraction("1.2", 6, 5) * Q({"f", "a"}, 0.1, qkPressure);
  // Read from the left: the cast makes 0.1·6 an extended product, and that is divided by 5.
  // Grouped as (6 / 5) it would be an integer division giving 1.
  EXPECT_EQ(limit.Exact(), static_cast<Ext>(0.1) * 6 / 5);
}

TEST(ExpressionEvaluationTest, KeyedPartsAreTheNamesWithAnAnswersKey) {
  // The key goes third in the name. The input x below it has none and so is missing from the list.
  const TExpression a =
      TExpression::Stored({{"a", ""}, qkLength, "a_key"}, In({"x", ""}, 2, qkLength));
  const TExpression b = TExpression::Quantity({{"b", ""}, qkLength, "b_key"}, 3);
  // a is read twice, to see that its key is listed once.
  const TExpression sum = TExpression::Stored({{"s", ""}, qkLength, "sum"}, a + b + a);
  std::vector<std::string> keys;
  for (const TExpression& part : sum.KeyedParts())
    keys.emplace_back(part.Key());
  // The whole comes first, then its parts in the order they are first met.
  EXPECT_EQ(keys, (std::vector<std::string>{"sum", "a_key", "b_key"}));
}

// --- faults -----------------------------------------------------------------------------------

struct FaultRow {
  std::string Name;
  // The fault must come from this call itself.
  std::function<TExpression()> Make;
  TFaultKind Fault;
};

class ExpressionFaultTest : public testing::TestWithParam<FaultRow> {};

// Nothing is asked of the expression after it is built, so a fault that waited until the value was
// read would fail the test.
TEST_P(ExpressionFaultTest, FaultsWhereTheOperationIsMade) {
  const FaultRow& row = GetParam();
  try {
    row.Make();
    // FAIL records a failure and returns from the test, so a row that raises nothing cannot pass
    // unnoticed.
    FAIL() << "no fault";
  } catch (const EArithmeticFault& fault) {
    EXPECT_EQ(fault.Kind(), row.Fault);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ExpressionFaultTest,
    testing::Values(FaultRow{"a load over no area",
                             [] {
                               // A nonzero number over zero is a division by zero; zero over zero,
                               // in the next row, is an invalid operation, the distinction IEEE
                               // arithmetic makes.
                               return Q({"F", ""}, 1000, qkForce) / Q({"A", ""}, 0, qkArea);
                             },
                             TFaultKind::fkDivisionByZero},
                    FaultRow{"nothing over nothing",
                             [] {
                               return Q({"M", ""}, 0, qkMoment) / Q({"F", ""}, 0, qkForce);
                             },
                             TFaultKind::fkInvalidOperation},
                    FaultRow{"the root of a negative reserve",
                             [] {
                               // 1 − 2·0.6 = −0.2 has no real root.
                               return SquareRoot(1 - 2 * Q({"α", "s"}, 0.6, qkRatio));
                             },
                             TFaultKind::fkInvalidOperation},
                    FaultRow{"a product beyond doubles stored under its name",
                             [] {
                               // 1e600 is far above the largest double, about 1.8e308. It is the
                               // storing that faults, not the product, as the test with Kept below
                               // shows.
                               return TExpression::Stored(
                                   {{"x", ""}, qkRatio},
                                   Q({"a", ""}, 1e300, qkRatio) * Q({"b", ""}, 1e300, qkRatio));
                             },
                             TFaultKind::fkOverflow}),
    testing_support::ByCaseName());

TEST(ExpressionFaultTest, AValueKeptExtendedMayPassTheDoubleRangeOnItsWay) {
  const TExpression big = Q({"a", ""}, 1e300, qkRatio);
  // Kept does not round to double, so 1e600 can stand here as an intermediate value.
  const TExpression square = TExpression::Kept({{}, qkRatio}, big * big, TShownAs::saDefinition);
  const TExpression back = TExpression::Stored({{"x", ""}, qkRatio}, square / big);
  // 1e600/1e300 is back within range before it is stored, and rounds to the very double it started
  // from. The cast in the expected text below keeps that product from overflowing as a double.
  EXPECT_EQ(back.Value(), 1e300);
  // Its text is written whole rather than faulting.
  EXPECT_EQ(square.ValueText(), NumberToText(static_cast<Ext>(1e300) * 1e300));
}

// --- the table of decimals ----------------------------------------------------------------------

struct DecimalsRow {
  std::string Name;
  TQuantityKind Kind;
  double Value;
  std::string Separator;
  // The rounded number alone, without its unit and without trailing zeros.
  std::string Text;
  // Empty for a ratio, which has no unit.
  std::string Unit;
};

class QuantityTextTest : public testing::TestWithParam<DecimalsRow> {};

TEST_P(QuantityTextTest, RoundsEachKindToItsOwnDecimals) {
  const DecimalsRow& row = GetParam();
  EXPECT_EQ(QuantityText(row.Value, row.Kind, row.Separator), row.Text);
  EXPECT_EQ(QuantityFormat(row.Kind).Unit, row.Unit);
  // Checks that the table entry is the one for the kind asked, which catches entries out of step
  // with the enumeration even where unit and decimals agree.
  EXPECT_EQ(QuantityFormat(row.Kind).Kind, row.Kind);
}

// Halves round away from zero: −2.25 gives −2.3, where rounding to even would give −2.2. Zeros
// left by rounding are dropped, so 44.96 goes to 45.0 and reads 45.
INSTANTIATE_TEST_SUITE_P(
    Kinds, QuantityTextTest,
    testing::Values(
        DecimalsRow{"length to the millimetre", qkLength, 1.32055, ".", "1.321", "m"},
        DecimalsRow{"pressure to a hundredth", qkPressure, 74.3333, ".", "74.33", "kPa"},
        DecimalsRow{"force to a tenth", qkForce, 496.392, ".", "496.4", "kN"},
        DecimalsRow{"moment to a tenth", qkMoment, 2169.6125, ".", "2169.6", "kN·m"},
        DecimalsRow{"area of a plan to a thousandth", qkArea, 38.48451, ".", "38.485", "m²"},
        DecimalsRow{"steel to the square millimetre", qkSteelArea, 12345.5, ".", "12346", "mm²"},
        DecimalsRow{"steel per metre", qkSteelPerMetre, 2094.395, ".", "2094", "mm²/m"},
        DecimalsRow{"ratio to a thousandth", qkRatio, 0.11547, ".", "0.115", ""},
        DecimalsRow{"angle to a tenth", qkAngle, 44.96, ".", "45", "°"},
        DecimalsRow{"trailing zeros dropped", qkPressure, 270.004, ".", "270", "kPa"},
        DecimalsRow{"the separator passed in", qkLength, 1.5, ",", "1,5", "m"},
        DecimalsRow{"a negative half rounds away from zero", qkForce, -2.25, ".", "-2.3", "kN"}),
    testing_support::ByCaseName());

// --- a value beside the limit its verdict compares it with ---------------------------------------

struct BesideRow {
  std::string Name;
  TQuantityKind Kind;
  double Value;
  // Of the same kind as Value, and compared unrounded; it does not appear in the text.
  double Limit;
  std::string Separator;
  std::string Text;
};

class QuantityBesideTest : public testing::TestWithParam<BesideRow> {};

// The kind's usual decimals are kept if they already show the side, and more are added one after
// another if they do not.
TEST_P(QuantityBesideTest, ShowsWhichSideOfItsLimitTheValueLies) {
  const BesideRow& row = GetParam();
  EXPECT_EQ(QuantityTextBeside(row.Value, row.Kind, row.Limit, row.Separator), row.Text);
}

// At two decimals 199.996 would read 200, so a third is added; 176.5694 is clear of 200 and stays
// 176.57. Where the limit is 200.004, the value 200.0049 would read 200 and seem to lie below it,
// which is why the rounded figure is held against the limit itself.
INSTANTIATE_TEST_SUITE_P(
    Limits, QuantityBesideTest,
    testing::Values(
        // q of the basic case b 6, [PB] 200, M 2036.5, F1 = Fg = 2160 at 45°: 200.0012755 kPa.
        BesideRow{"failing by a thousandth of a kPa", qkPressure, 200.0012755492447, 200, ".",
                  "200.001"},
        BesideRow{"passing by four thousandths", qkPressure, 199.996, 200, ".", "199.996"},
        BesideRow{"passing by a ten-thousandth", qkPressure, 199.9999, 200, ".", "199.9999"},
        BesideRow{"equal to the limit reads as the limit", qkPressure, 200, 200, ".", "200"},
        BesideRow{"clear of the limit keeps its decimals", qkPressure, 176.5694, 200, ".",
                  "176.57"},
        // 200.005 already lies on the far side of 200.004.
        BesideRow{"a limit with more decimals than the kind", qkPressure, 200.0049, 200.004, ".",
                  "200.005"},
        BesideRow{"the separator passed in", qkPressure, 200.0012755, 200, ",", "200,001"},
        BesideRow{"a utilisation just below one", qkRatio, 0.99995, 1, ".", "0.99995"},
        BesideRow{"a utilisation just above one", qkRatio, 1.0004, 1, ".", "1.0004"},
        // Fifteen digits are all a text gives: closer than that, the value reads as its limit.
        BesideRow{"the nearest double above the limit", qkPressure, std::nextafter(200.0, 300.0),
                  200, ".", "200"}),
    testing_support::ByCaseName());

}  // namespace
}  // namespace cranebase
