// A step of a derivation as one expression: the value a check stores and every text a calculation
// sheet writes of it come from the same tree, so that the formula, the numbers put into it and the
// result cannot drift apart. A checking engineer re-does each step from the sheet; a formula typed
// beside its computation can show one thing while the code computes another.
//
// The tree is evaluated as it is built, node by node in the core's extended type, in the order the
// tree gives (operands before their operation, left before right), exactly as the same formula
// written in C++ with Ext operands: a checked division faults where the code would, and a value is
// rounded to double (StoreDouble) only where a node is stored under a name. Writing a check's
// formula as an expression in today's operation order therefore keeps its doubles bit for bit.
//
// Each expression gives
//   - the formula in symbols:       "pj·Al", "0.7βhp·ft·am·h0", "(Fk + Gk)/A";
//   - the formula with its numbers: "191.71×4.16", inputs as they were read, named quantities
//                                   rounded as their kind is written (core/quantity.h);
//   - its result with its unit:     "Fl = 797.5 kN";
//   - the clause it comes from, where one is given;
// and a comparison of two (TComparison) gives the check: its verdict, its utilisation and the line
// "Fl = 797.5 kN ≤ 0.7βhp·ft·am·h0 = 4310.6 kN，满足，比值 0.185".
//
// Symbols are structured text, a base and a subscript (p with kmax), so that a writer can set a
// real subscript; the plain text joins them ("pkmax"), which is what the sheets have always read.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/arithmetic.h"
#include "core/number_text.h"
#include "core/quantity.h"

namespace cranebase {

// A symbol as the codes print it: "p" with the subscript "kmax", "β" with "hp", "b′" alone.
struct TSymbol {
  std::string_view Base = {};
  std::string_view Subscript = {};

  // Base and subscript joined: "pkmax".
  std::string Plain() const;
  bool operator==(const TSymbol&) const = default;
};

// A piece of text set in one script.
struct TTextRun {
  std::string Text;
  bool Subscript = false;

  bool operator==(const TTextRun&) const = default;
};

// Text with subscripts: the plain text, which every front end can print as it is, and the parts of
// it that a writer able to set subscripts lowers ("kmax" of "pkmax").
class TRichText {
 public:
  TRichText() = default;
  // Plain text, without subscripts.
  TRichText(std::string plain) : text_(std::move(plain)) {}
  TRichText(const char* plain) : text_(plain) {}

  TRichText& Append(std::string_view text);
  TRichText& Append(const char* text) { return Append(std::string_view(text)); }
  TRichText& Append(const std::string& text) { return Append(std::string_view(text)); }
  TRichText& AppendSubscript(std::string_view text);
  TRichText& Append(const TSymbol& symbol);
  TRichText& Append(const TRichText& other);
  TRichText& operator+=(const TRichText& other) { return Append(other); }
  friend TRichText operator+(TRichText left, const TRichText& right) {
    left.Append(right);
    return left;
  }

  // The text as a front end without subscripts prints it.
  const std::string& Plain() const { return text_; }
  bool Empty() const { return text_.empty(); }
  // The text in runs of one script each, in order; neighbouring runs differ in script.
  std::vector<TTextRun> Runs() const;

  bool operator==(const TRichText&) const = default;

 private:
  std::string text_;
  // The subscripted byte ranges of text_, [first, second), in order, none touching the next.
  std::vector<std::pair<std::size_t, std::size_t>> subscripts_;
};

// What a node of an expression is.
enum class TNodeKind {
  nkConstant,    // a number of the formula ("0.7", "3"), or a coefficient named in the codes (α1)
  nkInput,       // an input, written as it was read
  nkQuantity,    // a named value computed elsewhere (a search, a table), written rounded
  nkVariable,    // a symbol without a value: the variable and integrand of an integral
  nkNamed,       // a sub-expression with its own symbol, stored as a double or kept extended
  nkIntegral,    // an integral written with its integrand, evaluated in closed form
  nkAdd,         // a + b
  nkSubtract,    // a − b
  nkMultiply,    // a·b, a × b in the numbers
  nkDivide,      // a/b, checked: a zero divisor faults
  nkNegate,      // −a
  nkSquare,      // a², evaluated a·a
  nkSquareRoot,  // √a, checked: a negative radicand faults
  nkFourthRoot,  // (a)^¼, evaluated √√a
  nkAbs,         // |a|
  nkMin,         // min(a, b)
  nkMax,         // max(a, b)
  nkClip,        // a held within [lo, hi]
  nkConvert,     // a in another unit: multiplied by an exact factor that the formula does not write
};

// How a named sub-expression reads in the formula and in the numbers.
enum class TShownAs {
  saSymbol,               // by its symbol in the formula and its value in the numbers: pj, fa
  saDefinition,           // written out in both: a value stored on the way and not named on the
                          // sheet (Fk + Gk inside pk), or a limit read as its formula (b/4)
  saDefinitionThenValue,  // written out in the formula, its value in the numbers: Gk/A, then 35
};

// How min, max and clip read.
enum class TBoundsShown {
  bsWritten,      // min(a, b), max(a, b), clip(a, lo, hi)
  bsStatedApart,  // as the bounded expression alone; the step's text says where the bound holds
};

// The name of a quantity: its symbol and kind, its key in the batch tool's answer where the answer
// gives it, and the clause of the code it comes from.
struct TName {
  TSymbol Symbol = {};
  TQuantityKind Kind = TQuantityKind::qkRatio;
  std::string_view Key = {};
  std::string_view Clause = {};
};

struct TExpressionNode;

class TExpression {
 public:
  // No expression: a check that was not made.
  TExpression() = default;

  // A number of the formula, written as `text` in the formula and the numbers, evaluated as
  // `value`: a constant may fold a unit conversion into its value (0.7 written, 700 evaluated
  // against ft in N/mm² = 1000 kPa), which the check's comment states.
  static TExpression Constant(std::string_view text, Ext value);
  // A coefficient that the formula names by a symbol (α1) and the numbers by its value.
  static TExpression Constant(TSymbol symbol, std::string_view numbersText, Ext value);
  // A decimal factor applied as an exact fraction: 1.2 written, x·6/5 evaluated, so that no
  // binary rounding of 1.2 enters the product.
  static TExpression Fraction(std::string_view text, int numerator, int denominator);
  // An input as it was read; the numbers write it as read (NumberToText).
  static TExpression Input(TSymbol symbol, double value, TQuantityKind kind);
  // An input that the formula writes by its value as well: k of ek ≤ b/k reads "b/4".
  static TExpression Parameter(TSymbol symbol, double value, TQuantityKind kind);
  // A value computed elsewhere, as stored: a pressure that a search found, a table's factor.
  static TExpression Quantity(const TName& name, double value);
  // A symbol without a value, for what an integral integrates; an expression holding one has no
  // value and writes no numbers.
  static TExpression Variable(TSymbol symbol);
  // A sub-expression stored under its name: rounded to double once.
  static TExpression Stored(const TName& name, const TExpression& definition,
                            TShownAs shown = TShownAs::saSymbol);
  // A sub-expression named for the sheet but kept in the extended type, as the code keeps it.
  static TExpression Kept(const TName& name, const TExpression& definition, TShownAs shown);
  // ∫ integrand d(variable), evaluated by its closed form; the numbers give its value.
  static TExpression Integral(const TName& name, const TExpression& integrand, TSymbol variable,
                              const TExpression& closedForm);

  friend TExpression operator+(TExpression a, TExpression b);
  friend TExpression operator-(TExpression a, TExpression b);
  friend TExpression operator*(TExpression a, TExpression b);
  friend TExpression operator/(TExpression a, TExpression b);
  friend TExpression operator-(TExpression a);
  friend TExpression Square(TExpression a);
  friend TExpression SquareRoot(TExpression a);
  friend TExpression FourthRoot(TExpression a);
  friend TExpression Abs(TExpression a);
  friend TExpression Min(TExpression a, TExpression b, TBoundsShown shown);
  friend TExpression Max(TExpression a, TExpression b, TBoundsShown shown);
  friend TExpression Clip(TExpression a, TExpression low, TExpression high, TBoundsShown shown);
  friend TExpression Convert(TExpression a, Ext factor);

  bool Empty() const { return node_ == nullptr; }
  // The value as the tree computed it; for a stored name, exactly its double.
  Ext Exact() const;
  // The value as a double: a stored name's double, any other value rounded once.
  double Value() const;
  // Whether it holds a variable and so has no value.
  bool Symbolic() const;

  TNodeKind Kind() const;
  // Leaves and names: the name; any other node: an empty one.
  const TName& Name() const;
  TQuantityKind QuantityKind() const { return Name().Kind; }
  std::string_view Key() const { return Name().Key; }
  std::string_view Clause() const { return Name().Clause; }
  // The operands, in order: a name's definition, an integral's integrand and closed form.
  std::vector<TExpression> Operands() const;
  // Every named part with an answer's key, this one included, outermost first, each once.
  std::vector<TExpression> KeyedParts() const;
  // The value computed anew from the leaves, rounding where a name is stored, for holding the
  // tree against the value it was built with.
  Ext Evaluate() const;

  // The formula: "(Fk + Gk)/A". A name shown by its symbol writes its symbol.
  TRichText Formula(std::string_view separator = kFullStop) const;
  // The formula with the numbers in it: "(1416 + 1260)/36".
  TRichText Numbers(std::string_view separator = kFullStop) const;
  // How a result line names it: a name's symbol, else its formula ("1.2fa", "b/4").
  TRichText Label(std::string_view separator = kFullStop) const;
  // Its value as the sheet writes it: an input as read, anything else rounded as its kind.
  std::string ValueText(std::string_view separator = kFullStop) const;
  // The value with its unit: "74.33 kPa".
  std::string ValueWithUnit(std::string_view separator = kFullStop) const;
  // Label = value unit: "pk = 74.33 kPa", "ft = 1.57 N/mm²".
  TRichText Result(std::string_view separator = kFullStop) const;
  // A name = its formula: "pk = (Fk + Gk)/A"; an expression without a name, its formula alone.
  TRichText Equation(std::string_view separator = kFullStop) const;
  // A name = the numbers of its formula: "pk = (1416 + 1260)/36".
  TRichText NumbersEquation(std::string_view separator = kFullStop) const;
  // A name = its formula = value unit: "h0 = h − as = 1.35 m".
  TRichText Definition(std::string_view separator = kFullStop) const;
  // A name = its formula = the numbers = value unit: "pj = γ0·(…) = 1.35×(…) = 191.71 kPa".
  TRichText Substitution(std::string_view separator = kFullStop) const;
  // Result and Definition written beside the limit a check compares the value with: rounded as
  // its kind, or with as many more decimals as show on which side of the limit it lies, so that
  // "fa = 225 kPa > fa = 225 kPa" is never printed.
  std::string ValueWithUnitBeside(const TExpression& limit,
                                  std::string_view separator = kFullStop) const;
  TRichText ResultBeside(const TExpression& limit, std::string_view separator = kFullStop) const;
  TRichText DefinitionBeside(const TExpression& limit,
                             std::string_view separator = kFullStop) const;

 private:
  bool NamesItsDefinition() const;
  // "label = value unit" and "name = formula = value unit" with the value's text given, written
  // as its kind is or beside a limit.
  TRichText LabelledValue(const std::string& valueWithUnit, std::string_view separator) const;
  TRichText DefinedValue(const std::string& valueWithUnit, std::string_view separator) const;
  explicit TExpression(std::shared_ptr<const TExpressionNode> node) : node_(std::move(node)) {}
  static TExpression Make(TExpressionNode node);
  static TExpression Operation(TNodeKind kind, TExpression a, TExpression b = {},
                               TExpression c = {});

  std::shared_ptr<const TExpressionNode> node_;
};

// A number beside an expression, as the formula writes it: `2 * b` reads "2b".
TExpression operator+(TExpression a, int b);
TExpression operator+(int a, TExpression b);
TExpression operator-(TExpression a, int b);
TExpression operator-(int a, TExpression b);
TExpression operator*(TExpression a, int b);
TExpression operator*(int a, TExpression b);
TExpression operator/(TExpression a, int b);
TExpression operator/(int a, TExpression b);

// The relation a check asks for.
enum class TRelation {
  reAtMost,   // left ≤ right: a demand within its resistance
  reBelow,    // left < right
  reAtLeast,  // left ≥ right: a provision that reaches its demand
};

// A check: two expressions compared, its verdict and utilisation decided once, when it is made.
class TComparison {
 public:
  TComparison() = default;
  TComparison(TExpression left, TRelation relation, TExpression right,
              std::string_view clause = {});

  const TExpression& Left() const { return left_; }
  const TExpression& Right() const { return right_; }
  TRelation Relation() const { return relation_; }
  std::string_view Clause() const { return clause_; }
  bool Holds() const { return holds_; }
  // Demand over resistance (left/right for ≤ and <, right/left for ≥); none where the resistance
  // is not positive or the quotient leaves the double range.
  std::optional<double> Utilisation() const { return utilisation_; }

  // The relation as the formula states it: " ≤ ".
  std::string_view Asked() const;
  // The relation as the values stand: " ≤ " where it holds, " > " where it does not.
  std::string_view Found() const;
  // The utilisation as the sheet writes it: beside 1, with the decimals that show its side.
  std::string UtilisationText(std::string_view separator = kFullStop) const;

  // "Fl = pj·Al ≤ 0.7βhp·ft·am·h0", "pkmax ≤ 1.2fa".
  TRichText Formula(std::string_view separator = kFullStop) const;
  // "Fl = 797.5 kN ≤ 0.7βhp·ft·am·h0 = 4310.6 kN".
  TRichText Result(std::string_view separator = kFullStop) const;
  // The left side's definition, then the right side's result: "ξ = 1 − √(1 − 2αs) = 0.051 ≤
  // ξb = 0.518".
  TRichText Definition(std::string_view separator = kFullStop) const;
  // The values alone: "2094 mm²/m ≥ 2100 mm²/m".
  TRichText Values(std::string_view separator = kFullStop) const;
  // The result with the verdict in the set's words and the utilisation: "…，满足，比值 0.185".
  TRichText Verdict(std::string_view passedText, std::string_view failedText,
                    std::string_view separator = kFullStop) const;

 private:
  TExpression left_;
  TExpression right_;
  TRelation relation_ = TRelation::reAtMost;
  std::string_view clause_;
  bool holds_ = false;
  std::optional<double> utilisation_;
};

}  // namespace cranebase
