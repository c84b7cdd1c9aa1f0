/*
 * Builds expression trees that carry both a value and the way they are written. The factories and
 * operators fill a node and pass it to Make, which computes its value at once from the operands'
 * stored values. TRenderer walks the same tree to write it in symbols or in numbers, and each
 * piece reports how tightly it binds so that its parent can decide on parentheses. Equations,
 * definitions and substitutions are joined from those two renderings, and TComparison sets two
 * expressions against each other for a verdict. Nodes are constant once made and shared by
 * pointer, so node identity is what recognises a repeated factor or a part already visited.
 */
#include "core/expression.h"

#include <algorithm>
#include <cfloat>
#include <functional>

namespace cranebase {

// One record serves all kinds, and Kind decides which fields are read; the others keep their
// defaults. Make fills in Value and Symbolic before the node becomes constant, so neither may be
// changed afterwards without leaving the nodes built on it out of date.
struct TExpressionNode {
  TNodeKind Kind = TNodeKind::nkConstant;
  // Computed when the node is made; zero for a symbolic node.
  Ext Value = 0;
  // True where no value can be given because an operand has none. An integral is the exception: it
  // follows its closed form alone, since its integrand normally contains the variable.
  bool Symbolic = false;
  TName Name;
  // A constant: its text in the formula (empty where it is named by Name.Symbol) and in the
  // numbers; whether the formula text is a plain number, which stands before a symbol without a
  // multiplication dot ("2b", "0.7βhp").
  std::string Text;
  std::string NumbersText;
  bool Numeric = false;
  // A fraction: a product with it is evaluated ·Numerator/Denominator.
  bool IsFraction = false;
  int Numerator = 1;
  int Denominator = 1;
  // An input that the formula writes by its value.
  bool ByValue = false;
  // A name: whether its value is rounded to double, and how it reads.
  bool Stored = false;
  TShownAs Shown = TShownAs::saSymbol;
  // min, max, clip.
  TBoundsShown Bounds = TBoundsShown::bsWritten;
  // An integral's variable.
  TSymbol Variable;
  // A conversion's factor.
  Ext Factor = 1;
  // The operands by position, null where the kind has fewer. A is also a name's definition and an
  // integral's integrand; B is also the integral's closed form and clip's lower bound; C is clip's
  // upper bound.
  std::shared_ptr<const TExpressionNode> A;
  std::shared_ptr<const TExpressionNode> B;
  std::shared_ptr<const TExpressionNode> C;
};

namespace {

using TNodePointer = std::shared_ptr<const TExpressionNode>;

// The binding of what a node writes, for the parentheses around it.
constexpr int kSum = 1;      // a + b, a − b, −a
// The numbers matter by their order alone: a piece is grouped where its binding is below, or for
// some operands not above, what its place requires. A new level must keep that order.
constexpr int kProduct = 2;  // a·b, a/b
constexpr int kPower = 3;    // a², (a)^¼
constexpr int kAtom = 4;     // a symbol, a number, |a|, √a, min(a, b), ∫…dx

// Name() returns a reference, so an expression without a node needs an object that outlives the
// call.
const TName kNoName{};

// Digits and points alone count. A text with a sign, a slash or a superscript is not numeric and
// keeps its multiplication dot before a symbol. An empty text is refused explicitly, since the
// loop would accept it.
bool IsNumeric(std::string_view text) {
  if (text.empty())
    return false;
  for (const char c : text) {
    if (!((c >= '0' && c <= '9') || c == '.'))
      return false;
  }
  return true;
}

// The product of a and b; a fraction's product is evaluated as the fraction is written, ·p/q, so
// that 1.2·fa is (fa·6)/5 exactly as the code computes it.
Ext Product(const TExpressionNode& node, Ext a, Ext b) {
  // Only a fraction that is itself the operand is seen here; one wrapped in a name enters by its
  // rounded value. With 6/5 and b = 10 the result is 10·6 = 60, then 60/5 = 12, the division
  // coming last. Where both operands are fractions, A is taken apart and B enters by its value.
  if (node.A->IsFraction)
    return b * static_cast<Ext>(node.A->Numerator) / node.A->Denominator;
  if (node.B->IsFraction)
    return a * static_cast<Ext>(node.B->Numerator) / node.B->Denominator;
  return a * b;
}

// The node's operation on its operands' values.
Ext Apply(const TExpressionNode& node, Ext a, Ext b, Ext c) {
  switch (node.Kind) {
    // The leaves give back the value they were made with, which lets Make pass every valued node
    // through here without losing it.
    case TNodeKind::nkConstant:
    case TNodeKind::nkInput:
    case TNodeKind::nkQuantity:
    case TNodeKind::nkVariable:
      return node.Value;
    case TNodeKind::nkNamed:
      // A stored name is rounded to double and widened again, so whatever is built on it continues
      // from the rounded value, as code does after assigning to a double. A kept name passes its
      // operand on unrounded.
      return node.Stored ? static_cast<Ext>(StoreDouble(a)) : a;
    case TNodeKind::nkIntegral:
      return b;
    case TNodeKind::nkAdd:
      return a + b;
    case TNodeKind::nkSubtract:
      return a - b;
    case TNodeKind::nkMultiply:
      return Product(node, a, b);
    case TNodeKind::nkDivide:
      return Div(a, b);
    case TNodeKind::nkNegate:
      return -a;
    case TNodeKind::nkSquare:
      return a * a;
    case TNodeKind::nkSquareRoot:
      return Sqrt(a);
    case TNodeKind::nkFourthRoot:
      // The fourth root is two square roots in turn, 81 to 9 to 3, and so it is rounded twice.
      return Sqrt(Sqrt(a));
    case TNodeKind::nkAbs:
      return Abs(a);
    case TNodeKind::nkMin:
      return a < b ? a : b;
    case TNodeKind::nkMax:
      return a > b ? a : b;
    case TNodeKind::nkClip:
      // The lower bound is tested first and wins if the bounds cross: a = 5 with bounds 10 and 3
      // gives 10. In the usual order, 12 with bounds 0 and 10 gives 10.
      return a < b ? b : (a > c ? c : a);
    case TNodeKind::nkConvert:
      return a * node.Factor;
  }
  return 0;
}

// Recomputes the value from the leaves instead of reading the stored results. It shares Apply with
// Make, so both take the same steps and roundings. Nothing is remembered between branches: a
// subexpression used twice is computed twice.
Ext EvaluateNode(const TExpressionNode& node) {
  switch (node.Kind) {
    case TNodeKind::nkConstant:
    case TNodeKind::nkInput:
    case TNodeKind::nkQuantity:
    case TNodeKind::nkVariable:
      return node.Value;
    case TNodeKind::nkIntegral:
      // The integrand only reads; the closed form is the value.
      return Apply(node, 0, EvaluateNode(*node.B), 0);
    default:
      break;
  }
  // A missing operand is passed as zero; Apply does not read it for a kind that has fewer
  // operands.
  const Ext a = node.A ? EvaluateNode(*node.A) : Ext(0);
  const Ext b = node.B ? EvaluateNode(*node.B) : Ext(0);
  const Ext c = node.C ? EvaluateNode(*node.C) : Ext(0);
  return Apply(node, a, b, c);
}

// --- writing ---------------------------------------------------------------------------------

enum class TRenderMode {
  rmFormula,  // symbols
  rmNumbers,  // values
};

// A written part together with the binding of its outermost operation. The part never adds
// parentheses around itself; whoever places it does, knowing what stands beside it.
struct TPiece {
  TRichText Text;
  int Binding = kAtom;
  bool Numeric = false;  // a plain number of the formula: "2" of "2b"
};

bool StartsWithDigit(const TRichText& text) {
  return !text.Empty() && text.Plain().front() >= '0' && text.Plain().front() <= '9';
}

// The brackets are ASCII, so comparing the last byte is enough: no byte of a multi-byte UTF-8
// character can equal one.
bool EndsWithClosing(const TRichText& text) {
  return !text.Empty() &&
         (text.Plain().back() == ')' || text.Plain().back() == ']' || text.Plain().back() == '}');
}

bool StartsWithOpening(const TRichText& text) {
  return !text.Empty() && (text.Plain().front() == '(' || text.Plain().front() == '[' ||
                           text.Plain().front() == '{');
}

// Parentheses that group, a bracket further out than any inside: (a), [(a)], {[(a)]}.
TRichText Grouped(const TRichText& inner) {
  // The square bracket is looked for first, because a text that holds one usually holds a round
  // one too. "a·(b + c)" becomes "[a·(b + c)]", and a text with that inside gets braces. The
  // brackets of "min(a, b)" count as well, and beyond three levels braces repeat.
  const std::string& plain = inner.Plain();
  const char* open = "(";
  const char* close = ")";
  if (plain.find('[') != std::string::npos) {
    open = "{";
    close = "}";
  } else if (plain.find('(') != std::string::npos) {
    open = "[";
    close = "]";
  }
  TRichText text(open);
  text.Append(inner);
  text.Append(close);
  return text;
}

TRichText GroupedIf(const TPiece& piece, bool group) {
  return group ? Grouped(piece.Text) : piece.Text;
}

TRichText SymbolText(const TSymbol& symbol) {
  TRichText text;
  text.Append(symbol);
  return text;
}

// "²", "³", "⁴", and beyond them "^n".
std::string PowerText(int power) {
  switch (power) {
    case 2:
      return "²";
    case 3:
      return "³";
    case 4:
      return "⁴";
    default:
      return "^" + std::to_string(power);
  }
}

// Writes a tree by recursion in one mode that holds for the whole walk. The separator is kept as a
// view, so the caller's text must outlive the renderer; the callers below use it as a temporary
// within one expression.
class TRenderer {
 public:
  TRenderer(TRenderMode mode, std::string_view separator) : mode_(mode), separator_(separator) {}

  TPiece Render(const TExpressionNode& node) const;

 private:
  TPiece ValuePiece(const TExpressionNode& node) const;
  TPiece ProductPiece(const TExpressionNode& node) const;
  bool Numbers() const { return mode_ == TRenderMode::rmNumbers; }

  TRenderMode mode_;
  std::string_view separator_;
};

// The value alone, without symbol or unit. An input is written as a plain number, and a computed
// value in the format of its quantity kind. A symbolic node gives an empty text rather than its
// placeholder zero.
std::string NodeValueText(const TExpressionNode& node, std::string_view separator) {
  if (node.Symbolic)
    return {};
  // A value kept in the extended type may lie beyond the double range: written whole, for a text
  // never faults.
  if (node.Kind == TNodeKind::nkInput || !(Abs(node.Value) <= static_cast<Ext>(DBL_MAX)))
    return NumberToText(node.Value, separator);
  // The test above is a negated comparison, so anything that does not compare as within the double
  // range has already returned, and the conversion here receives only values that fit.
  return QuantityText(ToDouble(node.Value), node.Name.Kind, separator);
}

TPiece TRenderer::ValuePiece(const TExpressionNode& node) const {
  // A part without a value keeps its symbol even among numbers.
  if (node.Symbolic)
    return {SymbolText(node.Name.Symbol), kAtom, false};
  return {TRichText(NodeValueText(node, separator_)), kAtom, false};
}

// The factors of a chain of products side by side, a factor repeated in a row written as its
// power: ((k·b)·h0)·h0 reads "k·b·h0²" although it is evaluated as written.
TPiece TRenderer::ProductPiece(const TExpressionNode& node) const {
  // Pointers, not copies: the node's address is later what tells a repeated factor from a
  // different one. The tree outlives this call, so they stay valid.
  std::vector<const TExpressionNode*> factors;
  // A std::function rather than a plain lambda, because the walk has to call itself by name.
  const std::function<void(const TExpressionNode&)> collect = [&](const TExpressionNode& each) {
    // Both sides are opened, so a·(b·c) is also written a·b·c. This changes the text only; the
    // value keeps the order in which the products were built.
    if (each.Kind == TNodeKind::nkMultiply) {
      collect(*each.A);
      collect(*each.B);
    } else if (each.Kind == TNodeKind::nkConvert && each.A->Kind == TNodeKind::nkMultiply) {
      // A converted product is looked through, so its factors join the chain and can merge with
      // their neighbours. A converted single value stays one factor, because Render has to write
      // its converted number.
      collect(*each.A);
    } else {
      factors.push_back(&each);
    }
  };
  collect(node);
  TPiece product{{}, kProduct, false};
  TPiece previous;
  for (std::size_t i = 0; i < factors.size();) {
    std::size_t repeat = 1;
    // Equal means the same node, not the same text: h0 merges with h0 when both are copies of one
    // expression, while two inputs made separately under the same symbol stay apart. Only
    // neighbours merge, so h0·b·h0 is left as it is.
    while (i + repeat < factors.size() && factors[i + repeat] == factors[i])
      ++repeat;
    TPiece factor = Render(*factors[i]);
    // A single factor needs parentheses only if it is a sum, so c·(a/b) reads c·a/b. Under a power
    // anything short of an atom needs them: (a/b)², and (a²)² as well.
    factor.Text = GroupedIf(factor, factor.Binding < (repeat > 1 ? kAtom : kProduct));
    if (repeat > 1) {
      factor.Text.Append(PowerText(static_cast<int>(repeat)));
      // With its exponent the factor is no longer a plain number, so a symbol after it gets a dot:
      // 2²·b.
      factor.Numeric = false;
    }
    if (i > 0) {
      // Between numbers the sign is always written, since digits side by side would run together.
      if (Numbers()) {
        product.Text.Append("×");
      } else {
        // "2" before "b" gives "2b", but "2" before "3" must keep its dot or it would read 23.
        const bool numberBeforeSymbol = previous.Numeric && !StartsWithDigit(factor.Text);
        // Bracketed neighbours need no dot either: (a + b)(c + d). The closing bracket of a
        // function counts too, as in min(a, b)(c + d).
        const bool groupBesideGroup =
            EndsWithClosing(previous.Text) && StartsWithOpening(factor.Text);
        if (!numberBeforeSymbol && !groupBesideGroup)
          product.Text.Append("·");
      }
    }
    product.Text.Append(factor.Text);
    // The factor may be moved only after its text has been appended above. The next round needs it
    // to choose the sign between the two.
    previous = std::move(factor);
    i += repeat;
  }
  return product;
}

// Renders the operands first and groups them by their bindings, then reports the binding of the
// result. In a formula the walk stops at a name shown by its symbol, which keeps a long
// calculation to one level for each equation.
TPiece TRenderer::Render(const TExpressionNode& node) const {
  switch (node.Kind) {
    case TNodeKind::nkConstant:
      if (Numbers())
        return {TRichText(node.NumbersText), kAtom, false};
      // An empty text marks a constant made from a symbol; its digits then appear only in the
      // numbers.
      if (node.Text.empty())
        return {SymbolText(node.Name.Symbol), kAtom, false};
      return {TRichText(node.Text), kAtom, node.Numeric};
    case TNodeKind::nkInput:
      // A value written here is not marked numeric, so unlike a constant "2" it keeps the dot
      // before a symbol.
      if (Numbers() || node.ByValue)
        return {TRichText(NumberToText(node.Value, separator_)), kAtom, false};
      return {SymbolText(node.Name.Symbol), kAtom, false};
    case TNodeKind::nkQuantity:
      return Numbers() ? ValuePiece(node) : TPiece{SymbolText(node.Name.Symbol), kAtom, false};
    case TNodeKind::nkVariable:
      return {SymbolText(node.Name.Symbol), kAtom, false};
    case TNodeKind::nkNamed:
      if (Numbers()) {
        // The two modes test Shown differently: numbers expand only saDefinition, while the
        // formula below expands everything but saSymbol. A name shown in any other way therefore
        // reads as its definition in symbols and as its value in numbers.
        if (node.Shown == TShownAs::saDefinition)
          return Render(*node.A);
        return ValuePiece(node);
      }
      if (node.Shown == TShownAs::saSymbol)
        return {SymbolText(node.Name.Symbol), kAtom, false};
      return Render(*node.A);
    case TNodeKind::nkIntegral: {
      // The numbers give the finished value, because the integrand's variable has no number to
      // substitute.
      if (Numbers())
        return ValuePiece(node);
      const TPiece integrand = Render(*node.A);
      TRichText text("∫");
      // Only a sum is grouped, so that the differential applies to all of it.
      text.Append(GroupedIf(integrand, integrand.Binding < kProduct));
      // "(p − Gk/A)dx", but "w·u du": the differential stands apart from a symbol.
      text.Append(EndsWithClosing(text) ? "d" : " d");
      text.Append(node.Variable);
      return {std::move(text), kAtom, false};
    }
    case TNodeKind::nkAdd:
    case TNodeKind::nkSubtract: {
      const TPiece a = Render(*node.A);
      const TPiece b = Render(*node.B);
      const bool subtract = node.Kind == TNodeKind::nkSubtract;
      TRichText text = a.Text;
      text.Append(subtract ? " − " : " + ");
      // After a minus a sum needs parentheses: a − (b + c) without them would be another value.
      // After a plus nothing is grouped, kSum being the lowest binding, so a + (b − c) reads a + b
      // − c. The left operand never needs any.
      text.Append(GroupedIf(b, subtract ? b.Binding <= kSum : b.Binding < kSum));
      return {std::move(text), kSum, false};
    }
    case TNodeKind::nkMultiply:
      return ProductPiece(node);
    case TNodeKind::nkDivide: {
      const TPiece a = Render(*node.A);
      const TPiece b = Render(*node.B);
      TRichText text = GroupedIf(a, a.Binding < kProduct);
      text.Append("/");
      // The denominator is grouped even when it is a product or a quotient: a/(b·c), where a/b·c
      // would multiply by c. The numerator above needs parentheses only for a sum.
      text.Append(GroupedIf(b, b.Binding <= kProduct));
      return {std::move(text), kProduct, false};
    }
    case TNodeKind::nkNegate: {
      const TPiece a = Render(*node.A);
      TRichText text("−");
      // Another negation is a sum by its binding and is grouped, −(−a), while a product follows
      // the sign directly.
      text.Append(GroupedIf(a, a.Binding <= kSum));
      return {std::move(text), kSum, false};
    }
    case TNodeKind::nkSquare: {
      const TPiece a = Render(*node.A);
      // Everything below an atom is grouped, another power included: (a²)², (a/b)².
      TRichText text = GroupedIf(a, a.Binding < kAtom);
      text.Append("²");
      return {std::move(text), kPower, false};
    }
    case TNodeKind::nkSquareRoot: {
      const TPiece a = Render(*node.A);
      TRichText text("√");
      // Round brackets are used whatever stands inside, as for a function's argument, rather than
      // the stepped ones of Grouped. An atom follows the sign directly.
      if (a.Binding < kAtom) {
        text.Append("(");
        text.Append(a.Text);
        text.Append(")");
      } else {
        text.Append(a.Text);
      }
      return {std::move(text), kAtom, false};
    }
    case TNodeKind::nkFourthRoot: {
      const TPiece a = Render(*node.A);
      TRichText text = GroupedIf(a, a.Binding < kAtom);
      text.Append("^¼");
      return {std::move(text), kPower, false};
    }
    case TNodeKind::nkAbs: {
      TRichText text("|");
      // The bars group by themselves, so the operand needs no parentheses and the whole is an
      // atom.
      text.Append(Render(*node.A).Text);
      text.Append("|");
      return {std::move(text), kAtom, false};
    }
    case TNodeKind::nkMin:
    case TNodeKind::nkMax:
    case TNodeKind::nkClip: {
      // The bounds are left out of the text but still apply to the value. The operand's own piece
      // is returned, so its binding, not an atom's, decides the parentheses around it.
      if (node.Bounds == TBoundsShown::bsStatedApart)
        return Render(*node.A);
      TRichText text(node.Kind == TNodeKind::nkMin   ? "min("
                     : node.Kind == TNodeKind::nkMax ? "max("
                                                     : "clip(");
      text.Append(Render(*node.A).Text);
      text.Append(", ");
      text.Append(Render(*node.B).Text);
      if (node.C) {
        text.Append(", ");
        text.Append(Render(*node.C).Text);
      }
      text.Append(")");
      return {std::move(text), kAtom, false};
    }
    case TNodeKind::nkConvert: {
      // The numbers write a single value in the unit the formula computes in (h0 in mm reads
      // 1350); a product converted keeps its factors as they are, the factor unwritten.
      TPiece piece = Render(*node.A);
      if (Numbers() && piece.Binding == kAtom && !node.Symbolic)
        piece.Text = TRichText(NumberToText(node.Value, separator_));
      return piece;
    }
  }
  return {};
}

// Whether a label is the symbol alone. A constant made from a symbol is not listed, but its
// formula is that symbol, so its label comes out the same.
bool NamedBySymbol(const TExpressionNode& node) {
  switch (node.Kind) {
    case TNodeKind::nkNamed:
      return node.Shown == TShownAs::saSymbol;
    case TNodeKind::nkInput:
      return !node.ByValue;
    case TNodeKind::nkQuantity:
    case TNodeKind::nkVariable:
      return true;
    default:
      return false;
  }
}

// The verdict's words for a relation: as asked, and as found where it does not hold.
std::string_view RelationText(TRelation relation, bool holds) {
  // A relation that fails is replaced by its opposite, so that the written line is true: 5 asked
  // to be at most 3 reads 5 > 3.
  switch (relation) {
    case TRelation::reAtMost:
      return holds ? " ≤ " : " > ";
    case TRelation::reBelow:
      return holds ? " < " : " ≥ ";
    case TRelation::reAtLeast:
      return holds ? " ≥ " : " < ";
  }
  return " ≤ ";
}

}  // namespace

// --- TSymbol and TRichText -------------------------------------------------------------------

std::string TSymbol::Plain() const {
  std::string text(Base);
  text += Subscript;
  return text;
}

// Plain text needs no range of its own. The subscripts are kept as half-open byte ranges into the
// one string, and since text is only added at the end, they stay in ascending order without
// overlap.
TRichText& TRichText::Append(std::string_view text) {
  text_ += text;
  return *this;
}

TRichText& TRichText::AppendSubscript(std::string_view text) {
  // Without this, an empty subscript would leave an empty range and Runs would return an empty run
  // for it.
  if (text.empty())
    return *this;
  const std::size_t first = text_.size();
  text_ += text;
  // A subscript that begins where the last one ended extends it. After "f", the subscripts "c" and
  // "k" give the range 1 to 2 and then 1 to 3, one run instead of two.
  if (!subscripts_.empty() && subscripts_.back().second == first)
    subscripts_.back().second = text_.size();
  else
    subscripts_.emplace_back(first, text_.size());
  return *this;
}

TRichText& TRichText::Append(const TSymbol& symbol) {
  Append(symbol.Base);
  return AppendSubscript(symbol.Subscript);
}

TRichText& TRichText::Append(const TRichText& other) {
  // The length must be taken before the text is added, as the other's ranges count from its own
  // start. "h0" with its range 1 to 2, appended to "b·" (three bytes in UTF-8), gets the range 4
  // to 5.
  const std::size_t offset = text_.size();
  text_ += other.text_;
  for (const auto& [first, last] : other.subscripts_) {
    if (!subscripts_.empty() && subscripts_.back().second == first + offset)
      subscripts_.back().second = last + offset;
    else
      subscripts_.emplace_back(first + offset, last + offset);
  }
  return *this;
}

// Splits the text at the subscript ranges, the gaps between them becoming plain runs. Joined
// again, the runs give the whole text. It relies on the ranges being in ascending order.
std::vector<TTextRun> TRichText::Runs() const {
  std::vector<TTextRun> runs;
  std::size_t at = 0;
  for (const auto& [first, last] : subscripts_) {
    if (first > at)
      runs.push_back({text_.substr(at, first - at), false});
    runs.push_back({text_.substr(first, last - first), true});
    at = last;
  }
  if (at < text_.size())
    runs.push_back({text_.substr(at), false});
  return runs;
}

// --- TExpression -----------------------------------------------------------------------------

TExpression TExpression::Make(TExpressionNode node) {
  // One operand without a value leaves the result without one. The flag is only ever switched on
  // here, so a variable, which has no operands, keeps the flag it was given.
  for (const TNodePointer* operand : {&node.A, &node.B, &node.C}) {
    if (*operand && (*operand)->Symbolic && node.Kind != TNodeKind::nkIntegral)
      node.Symbolic = true;
  }
  // The closed form alone decides, and it is read without a null check, so an integral must be
  // given one.
  if (node.Kind == TNodeKind::nkIntegral)
    node.Symbolic = node.B->Symbolic;
  // The operands were finished when they were made, so a single application is enough, however
  // deep the tree. A leaf gets its own value back. A symbolic node is not computed and keeps its
  // zero.
  if (!node.Symbolic) {
    node.Value = Apply(node, node.A ? node.A->Value : Ext(0), node.B ? node.B->Value : Ext(0),
                       node.C ? node.C->Value : Ext(0));
  }
  return TExpression(std::make_shared<const TExpressionNode>(std::move(node)));
}

TExpression TExpression::Constant(std::string_view text, Ext value) {
  TExpressionNode node;
  node.Kind = TNodeKind::nkConstant;
  node.Value = value;
  node.Text = text;
  node.NumbersText = text;
  node.Numeric = IsNumeric(text);
  return Make(std::move(node));
}

// Text is left empty on purpose: Render takes that as the sign to write the symbol in the formula
// and numbersText in the numbers.
TExpression TExpression::Constant(TSymbol symbol, std::string_view numbersText, Ext value) {
  TExpressionNode node;
  node.Kind = TNodeKind::nkConstant;
  node.Value = value;
  node.Name.Symbol = symbol;
  node.NumbersText = numbersText;
  return Make(std::move(node));
}

TExpression TExpression::Fraction(std::string_view text, int numerator, int denominator) {
  TExpressionNode node;
  node.Kind = TNodeKind::nkConstant;
  // The cast comes before the division, or 6/5 would be the integer 1. This rounded quotient
  // serves wherever the fraction is not a direct factor; Product works from the two integers
  // instead. The denominator must not be zero.
  node.Value = static_cast<Ext>(numerator) / denominator;
  node.Text = text;
  node.NumbersText = text;
  node.Numeric = IsNumeric(text);
  node.IsFraction = true;
  node.Numerator = numerator;
  node.Denominator = denominator;
  return Make(std::move(node));
}

TExpression TExpression::Input(TSymbol symbol, double value, TQuantityKind kind) {
  TExpressionNode node;
  node.Kind = TNodeKind::nkInput;
  node.Value = value;
  node.Name.Symbol = symbol;
  node.Name.Kind = kind;
  return Make(std::move(node));
}

TExpression TExpression::Parameter(TSymbol symbol, double value, TQuantityKind kind) {
  TExpressionNode node;
  node.Kind = TNodeKind::nkInput;
  node.Value = value;
  node.Name.Symbol = symbol;
  node.Name.Kind = kind;
  // The one difference from Input: the formula and the label show the number instead of the
  // symbol.
  node.ByValue = true;
  return Make(std::move(node));
}

// A finished value without a definition behind it. Unlike an input, it is written in the format of
// its kind.
TExpression TExpression::Quantity(const TName& name, double value) {
  TExpressionNode node;
  node.Kind = TNodeKind::nkQuantity;
  node.Value = value;
  node.Name = name;
  return Make(std::move(node));
}

TExpression TExpression::Variable(TSymbol symbol) {
  TExpressionNode node;
  node.Kind = TNodeKind::nkVariable;
  node.Symbolic = true;
  node.Name.Symbol = symbol;
  return Make(std::move(node));
}

TExpression TExpression::Stored(const TName& name, const TExpression& definition, TShownAs shown) {
  TExpressionNode node;
  node.Kind = TNodeKind::nkNamed;
  node.Name = name;
  node.Stored = true;
  node.Shown = shown;
  node.A = definition.node_;
  return Make(std::move(node));
}

// As Stored, but without the rounding: the name passes the full extended value on to whatever uses
// it.
TExpression TExpression::Kept(const TName& name, const TExpression& definition, TShownAs shown) {
  TExpressionNode node;
  node.Kind = TNodeKind::nkNamed;
  node.Name = name;
  node.Shown = shown;
  node.A = definition.node_;
  return Make(std::move(node));
}

TExpression TExpression::Integral(const TName& name, const TExpression& integrand, TSymbol variable,
                                  const TExpression& closedForm) {
  TExpressionNode node;
  node.Kind = TNodeKind::nkIntegral;
  node.Name = name;
  node.Variable = variable;
  node.A = integrand.node_;
  // The closed form goes into B, where Apply and EvaluateNode take the value from; the integrand
  // in A serves the formula text.
  node.B = closedForm.node_;
  return Make(std::move(node));
}

TExpression TExpression::Operation(TNodeKind kind, TExpression a, TExpression b, TExpression c) {
  TExpressionNode node;
  node.Kind = kind;
  // An expression that holds no node leaves a null pointer, which Make treats as an absent
  // operand.
  node.A = std::move(a.node_);
  node.B = std::move(b.node_);
  node.C = std::move(c.node_);
  return Make(std::move(node));
}

// The tree follows the C++ expression: a + b + c becomes (a + b) + c, so the additions are made
// and rounded in the order the source gives. The same holds for the operators below.
TExpression operator+(TExpression a, TExpression b) {
  return TExpression::Operation(TNodeKind::nkAdd, std::move(a), std::move(b));
}

TExpression operator-(TExpression a, TExpression b) {
  return TExpression::Operation(TNodeKind::nkSubtract, std::move(a), std::move(b));
}

TExpression operator*(TExpression a, TExpression b) {
  return TExpression::Operation(TNodeKind::nkMultiply, std::move(a), std::move(b));
}

TExpression operator/(TExpression a, TExpression b) {
  return TExpression::Operation(TNodeKind::nkDivide, std::move(a), std::move(b));
}

TExpression operator-(TExpression a) {
  return TExpression::Operation(TNodeKind::nkNegate, std::move(a));
}

// A node of its own rather than a product of a with itself. Within a product it is one factor, so
// h0² beside h0 stays two factors and does not become h0³.
TExpression Square(TExpression a) {
  return TExpression::Operation(TNodeKind::nkSquare, std::move(a));
}

TExpression SquareRoot(TExpression a) {
  return TExpression::Operation(TNodeKind::nkSquareRoot, std::move(a));
}

TExpression FourthRoot(TExpression a) {
  return TExpression::Operation(TNodeKind::nkFourthRoot, std::move(a));
}

TExpression Abs(TExpression a) {
  return TExpression::Operation(TNodeKind::nkAbs, std::move(a));
}

// Builds its node directly, because Operation has no parameter for how the bounds are shown.
TExpression Min(TExpression a, TExpression b, TBoundsShown shown) {
  TExpressionNode node;
  node.Kind = TNodeKind::nkMin;
  node.A = std::move(a.node_);
  node.B = std::move(b.node_);
  node.Bounds = shown;
  return TExpression::Make(std::move(node));
}

TExpression Max(TExpression a, TExpression b, TBoundsShown shown) {
  TExpressionNode node;
  node.Kind = TNodeKind::nkMax;
  node.A = std::move(a.node_);
  node.B = std::move(b.node_);
  node.Bounds = shown;
  return TExpression::Make(std::move(node));
}

TExpression Clip(TExpression a, TExpression low, TExpression high, TBoundsShown shown) {
  TExpressionNode node;
  node.Kind = TNodeKind::nkClip;
  node.A = std::move(a.node_);
  node.B = std::move(low.node_);
  node.C = std::move(high.node_);
  node.Bounds = shown;
  return TExpression::Make(std::move(node));
}

// The factor is a field and not an operand, so neither the formula nor Operands shows it; it acts
// on the value alone.
TExpression Convert(TExpression a, Ext factor) {
  TExpressionNode node;
  node.Kind = TNodeKind::nkConvert;
  node.A = std::move(a.node_);
  node.Factor = factor;
  return TExpression::Make(std::move(node));
}

namespace {

// Lets the overloads below take plain integers. The digits are a numeric text, so 2 * b reads "2b"
// like a constant written out, and each overload then goes on to the operator for two expressions.
TExpression Integer(int value) {
  return TExpression::Constant(std::to_string(value), value);
}

}  // namespace

TExpression operator+(TExpression a, int b) {
  return std::move(a) + Integer(b);
}
TExpression operator+(int a, TExpression b) {
  return Integer(a) + std::move(b);
}
TExpression operator-(TExpression a, int b) {
  return std::move(a) - Integer(b);
}
TExpression operator-(int a, TExpression b) {
  return Integer(a) - std::move(b);
}
TExpression operator*(TExpression a, int b) {
  return std::move(a) * Integer(b);
}
TExpression operator*(int a, TExpression b) {
  return Integer(a) * std::move(b);
}
TExpression operator/(TExpression a, int b) {
  return std::move(a) / Integer(b);
}
TExpression operator/(int a, TExpression b) {
  return Integer(a) / std::move(b);
}

// The unrounded extended value, which comparisons use; zero for a symbolic expression.
Ext TExpression::Exact() const {
  return node_->Value;
}

double TExpression::Value() const {
  return StoreDouble(node_->Value);
}

bool TExpression::Symbolic() const {
  return node_->Symbolic;
}

TNodeKind TExpression::Kind() const {
  return node_->Kind;
}

const TName& TExpression::Name() const {
  // An expression without a node gives the empty name here, whereas Exact, Value and Kind need
  // one.
  return node_ ? node_->Name : kNoName;
}

// Lists the operands that exist, in the order A, B, C, so for an integral the integrand comes
// before the closed form. The results share the nodes.
std::vector<TExpression> TExpression::Operands() const {
  std::vector<TExpression> operands;
  for (const TNodePointer* operand : {&node_->A, &node_->B, &node_->C}) {
    if (*operand)
      operands.push_back(TExpression(*operand));
  }
  return operands;
}

// Collects the parts whose name has a key, each before the parts it is built from. A node reached
// by two paths is listed once, at its first place, so a height used in both a width and an area
// appears a single time.
std::vector<TExpression> TExpression::KeyedParts() const {
  std::vector<TExpression> parts;
  std::vector<const TExpressionNode*> seen;
  const std::function<void(const TNodePointer&)> visit = [&](const TNodePointer& node) {
    if (!node || std::find(seen.begin(), seen.end(), node.get()) != seen.end())
      return;
    // Marked before the operands are visited, and whether or not it has a key, so that a shared
    // subtree is not walked again.
    seen.push_back(node.get());
    if (!node->Name.Key.empty())
      parts.push_back(TExpression(node));
    // The walk goes on below a keyed part too, so keyed parts nested in its definition are also
    // found.
    visit(node->A);
    visit(node->B);
    visit(node->C);
  };
  visit(node_);
  return parts;
}

Ext TExpression::Evaluate() const {
  return EvaluateNode(*node_);
}

TRichText TExpression::Formula(std::string_view separator) const {
  return TRenderer(TRenderMode::rmFormula, separator).Render(*node_).Text;
}

// For a name shown by its symbol this is only its value. To show the numbers put into its
// definition, the callers below render the operand A instead.
TRichText TExpression::Numbers(std::string_view separator) const {
  return TRenderer(TRenderMode::rmNumbers, separator).Render(*node_).Text;
}

TRichText TExpression::Label(std::string_view separator) const {
  if (NamedBySymbol(*node_))
    return SymbolText(node_->Name.Symbol);
  return Formula(separator);
}

std::string TExpression::ValueText(std::string_view separator) const {
  return NodeValueText(*node_, separator);
}

namespace {

// A value's text followed by its kind's unit, where it has one: "74.33 kPa"; the degree sign
// stands on the number, "13.3°".
std::string WithUnit(std::string text, TQuantityKind kind) {
  const std::string_view unit = QuantityFormat(kind).Unit;
  if (!unit.empty()) {
    if (unit != "°")
      text += ' ';
    text += unit;
  }
  return text;
}

}  // namespace

std::string TExpression::ValueWithUnit(std::string_view separator) const {
  return WithUnit(ValueText(separator), node_->Name.Kind);
}

TRichText TExpression::Result(std::string_view separator) const {
  return LabelledValue(ValueWithUnit(separator), separator);
}

TRichText TExpression::LabelledValue(const std::string& valueWithUnit,
                                     std::string_view separator) const {
  // A number of the formula is its own result: "0", not "0 = 0"; a symbol without a value has
  // none to give.
  if ((node_->Kind == TNodeKind::nkConstant && !node_->Text.empty()) || node_->Symbolic)
    return Label(separator);
  TRichText text = Label(separator);
  text.Append(" = ");
  text.Append(valueWithUnit);
  return text;
}

// Whether the node is a name that the sheet writes as "symbol = its definition".
bool TExpression::NamesItsDefinition() const {
  return node_->Kind == TNodeKind::nkNamed && node_->Shown == TShownAs::saSymbol &&
         !node_->Name.Symbol.Base.empty();
}

TRichText TExpression::Equation(std::string_view separator) const {
  if (!NamesItsDefinition())
    return Formula(separator);
  TRichText text = SymbolText(node_->Name.Symbol);
  text.Append(" = ");
  // The definition is opened one level: names inside it that are shown by their symbols stay
  // symbols.
  text.Append(TExpression(node_->A).Formula(separator));
  return text;
}

TRichText TExpression::NumbersEquation(std::string_view separator) const {
  if (!NamesItsDefinition())
    return Numbers(separator);
  TRichText text = SymbolText(node_->Name.Symbol);
  text.Append(" = ");
  text.Append(TExpression(node_->A).Numbers(separator));
  return text;
}

namespace {

// The value beside the limit, where both have a double's value and the value is computed (an
// input is written as it was read).
std::string ValueBesideText(const TExpressionNode& node, const TExpressionNode& limit,
                            std::string_view separator) {
  const auto inDoubleRange = [](const TExpressionNode& each) {
    return !each.Symbolic && Abs(each.Value) <= static_cast<Ext>(DBL_MAX);
  };
  // Both values must fit a double before they are converted for the call below. Otherwise the
  // value is written as it would be without a limit.
  if (node.Kind == TNodeKind::nkInput || !inDoubleRange(node) || !inDoubleRange(limit))
    return NodeValueText(node, separator);
  return QuantityTextBeside(ToDouble(node.Value), node.Name.Kind, ToDouble(limit.Value), separator);
}

}  // namespace

std::string TExpression::ValueWithUnitBeside(const TExpression& limit,
                                             std::string_view separator) const {
  // The unit is that of this expression's own kind; the limit affects only how the number is
  // written.
  return WithUnit(ValueBesideText(*node_, *limit.node_, separator), node_->Name.Kind);
}

TRichText TExpression::ResultBeside(const TExpression& limit, std::string_view separator) const {
  return LabelledValue(ValueWithUnitBeside(limit, separator), separator);
}

TRichText TExpression::DefinitionBeside(const TExpression& limit,
                                        std::string_view separator) const {
  return DefinedValue(ValueWithUnitBeside(limit, separator), separator);
}

TRichText TExpression::Definition(std::string_view separator) const {
  return DefinedValue(ValueWithUnit(separator), separator);
}

TRichText TExpression::DefinedValue(const std::string& valueWithUnit,
                                    std::string_view separator) const {
  TRichText text = Equation(separator);
  text.Append(" = ");
  text.Append(valueWithUnit);
  return text;
}

TRichText TExpression::Substitution(std::string_view separator) const {
  // A name is replaced by its definition, since its own numbers could be just the result again.
  // The line then reads as symbol, formula, numbers and value: a = b·c = 2×3 = 6.
  const TExpression definition = node_->Kind == TNodeKind::nkNamed ? TExpression(node_->A) : *this;
  TRichText text = Equation(separator);
  text.Append(" = ");
  text.Append(definition.Numbers(separator));
  text.Append(" = ");
  text.Append(ValueWithUnit(separator));
  return text;
}

// --- TComparison -----------------------------------------------------------------------------

TComparison::TComparison(TExpression left, TRelation relation, TExpression right,
                         std::string_view clause)
    : left_(std::move(left)), right_(std::move(right)), relation_(relation), clause_(clause) {
  // A side without a value (a symbol alone) holds nothing: the comparison is its formula.
  if (left_.Symbolic() || right_.Symbolic())
    return;
  // The unrounded values are compared, so two sides that look equal once written can still fail
  // the relation.
  const Ext l = left_.Exact();
  const Ext r = right_.Exact();
  switch (relation_) {
    case TRelation::reAtMost:
      holds_ = l <= r;
      break;
    case TRelation::reBelow:
      holds_ = l < r;
      break;
    case TRelation::reAtLeast:
      holds_ = l >= r;
      break;
  }
  // The demand is the side that should be the smaller one. 80 at most 100 gives 80/100 = 0.8, and
  // 100 at least 80 gives the same 0.8 with the sides exchanged.
  const bool demandLeft = relation_ != TRelation::reAtLeast;
  const Ext demand = demandLeft ? l : r;
  const Ext resistance = demandLeft ? r : l;
  // A resistance of zero or below gives no ratio: the division would fail or its sign would
  // mislead. The relation itself has already been decided above.
  if (resistance > 0) {
    // A quotient beyond the double range says no more than "far beyond"; it gives no ratio
    // rather than a fault, for the check itself has been made.
    const Ext ratio = demand / resistance;
    if (Abs(ratio) <= static_cast<Ext>(DBL_MAX))
      utilisation_ = StoreDouble(ratio);
  }
}

std::string_view TComparison::Asked() const {
  return RelationText(relation_, true);
}

std::string_view TComparison::Found() const {
  return RelationText(relation_, holds_);
}

TRichText TComparison::Formula(std::string_view separator) const {
  // A named left side brings its definition along, as in s = F/A ≤ f, while the right side stays a
  // bare label. The relation is the one asked for, whatever the outcome.
  TRichText text =
      left_.Kind() == TNodeKind::nkNamed ? left_.Equation(separator) : left_.Label(separator);
  text.Append(Asked());
  text.Append(right_.Label(separator));
  return text;
}

TRichText TComparison::Result(std::string_view separator) const {
  // The left value is written with the limit in view, the right one on its own. Between them
  // stands the relation as found, so a failed check reads as a true statement.
  TRichText text = left_.ResultBeside(right_, separator);
  text.Append(Found());
  text.Append(right_.Result(separator));
  return text;
}

TRichText TComparison::Definition(std::string_view separator) const {
  TRichText text = left_.DefinitionBeside(right_, separator);
  text.Append(Found());
  text.Append(right_.Result(separator));
  return text;
}

TRichText TComparison::Values(std::string_view separator) const {
  TRichText text(left_.ValueWithUnitBeside(right_, separator));
  text.Append(Found());
  text.Append(right_.ValueWithUnit(separator));
  return text;
}

std::string TComparison::UtilisationText(std::string_view separator) const {
  // Without a ratio the text is empty, which covers symbolic sides, a resistance not above zero
  // and a quotient beyond the double range.
  if (!utilisation_)
    return {};
  // The ratio is written beside 1, the value at which demand equals resistance.
  return QuantityTextBeside(*utilisation_, TQuantityKind::qkRatio, 1, separator);
}

TRichText TComparison::Verdict(std::string_view passedText, std::string_view failedText,
                               std::string_view separator) const {
  TRichText text = Result(separator);
  text.Append("，");
  text.Append(holds_ ? passedText : failedText);
  // The ratio clause is left out as a whole when there is no ratio, so the sentence does not end
  // in a label without a number.
  if (utilisation_) {
    text.Append("，比值 ");
    text.Append(UtilisationText(separator));
  }
  return text;
}

}  // namespace cranebase
