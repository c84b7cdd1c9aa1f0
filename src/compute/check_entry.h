// What a check is and what it fills: a check's entry in the list of checks (TCheckEntry: its
// names, the types it applies to, its named results, its functions) and the case row that it reads
// and writes (TCaseRow: the inputs as typed, the combined loads, each direction of the moment the
// type's check examined, and each check with its named results, verdict, derivation steps and
// governing mark), with the helpers a check writes its values and steps with. The checks'
// entries are written against this alone; the list of checks (check_list.h) and the case row's
// making (case_row.h) stand above them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "checks/code_result.h"
#include "checks/foundation_type.h"
#include "compute/compute.h"
#include "core/drawing_description.h"

namespace cranebase {

struct TCheckEntry;

// Where a value of a case row is shown, beside the row itself.
enum TShownIn : unsigned {
  siAnswer = 1u << 0,      // the batch tool's JSON answer, at full precision
  siTextTable = 1u << 1,   // the batch tool's text table of cases
  siWindow = 1u << 2,      // the all-cases window's table
  siSummary = 1u << 3,     // the sheet's summary of the cases
  siDerivation = 1u << 4,  // the sheet's derivation of the case
};
inline constexpr unsigned kShownEverywhere =
    siAnswer | siTextTable | siWindow | siSummary | siDerivation;

// The value belongs to the case as a whole, not to one direction of the moment.
inline constexpr int kWholeCase = -1;

// A named result of a case.
struct TShownValue {
  std::string Key;  // in the answer, with the direction's suffix: "e", "c0", "q45"
  // As tables and the sheet head it: "e", "c", "q/[PB]"; and its unit, "m", "kPa", "kN", empty
  // for a ratio. Views of the check's declaration, which lives as long as the program.
  std::string_view Symbol;
  std::string_view Unit;
  int Direction = kWholeCase;   // index into the type's directions (TFoundationType)
  std::optional<double> Value;  // at full precision; none where it could not be computed
  // As every front end shows it: e, c and q exactly as the report line writes them ("2.5",
  // "<0", "108"), every other value rounded once.
  std::string Text;
  unsigned ShownIn = kShownEverywhere;

  bool Shows(TShownIn where) const { return (ShownIn & where) != 0; }
};

// One step of a check's derivation on the sheet, as a checking engineer reads it: the formula,
// the same formula with the numbers in it, the result, the verdict. A step that states a fact
// has its Text alone. A step of a computation is written by its expressions (core/expression.h),
// whose values are the check's own: the texts are theirs, with real subscripts for a writer
// that sets them, and their plain text for one that does not.
struct TDerivationStep {
  TRichText Text;
  TRichText Formula;
  TRichText Numbers;
  TRichText Result;
  std::optional<bool> Passed;  // the verdict of this step, where it is one
  // Where the step is a check: its demand over its resistance.
  std::optional<double> Utilisation = {};
  // The expressions the step writes, the quantities it derives among them.
  std::vector<TExpression> Expressions = {};
};

// One entry of the list of checks, as it came out for one case.
struct TCheckRow {
  const TCheckEntry* Entry = nullptr;
  std::vector<TShownValue> Values;
  // None where the check could not judge the case: no report, or the data were refused.
  std::optional<bool> Passed;
  std::string VerdictText;  // the verdict as every table writes it; empty without one
  // The engineering reason beside the verdict, where the verdict alone would mislead.
  std::string Reason;
  // What the sheet shows of the check under the case, beyond its values, as far as its Run wrote
  // it; DerivationOf (check_list.h) gives it whole.
  std::vector<TDerivationStep> Derivation;
  // Whether this case governs the check among the checked cases of an all-cases run.
  bool Governing = false;
  // Why the check applies to the case but was not made (the pile cap's horizontal capacity without
  // Rha); empty where it was made. VerdictText then says that it was not, and the overall verdict
  // says why.
  std::string NotDone;
};

// One direction of the moment that the type's check examined, for a reported case.
struct TDirectionRow {
  int Index = 0;            // into the type's directions
  double EdgeDistance = 0;  // centre to the loaded edge along the direction: b/2, w, r (m)
  std::string EdgeSymbol;   // "b/2", "w", "r"
  std::string EdgeText;     // the distance as the sheet writes it
  // The base is pressed whole: the zero-pressure line lies beyond the far edge.
  bool FullContact = false;
  // The zero-pressure line has passed the centre toward the load: stability fails.
  bool PastCentre = false;
  double C = 0;  // as the check computed it; the cross's check gives −1 for a line past the centre
  // Whether C is a place on the base: not the cross's mark −1.
  bool CIsPosition = true;
  double Q = 0;
  std::string CText;  // as the report line writes them
  std::string QText;
  // Under full contact, the pressure at the far edge.
  std::optional<double> QMin;
  std::string QMinText;
  // The line that equilibrium gives where the check's method cannot follow the base past the
  // centre (the square's 45° direction from e = w/2, the cross past the centre).
  std::optional<TEquilibriumLine> Equilibrium;
  std::string EquilibriumCText;
  std::string EquilibriumQText;
};

struct TCaseRow {
  // The calculation as it ran: the texts as typed, the outcome, the message, the report lines,
  // the validated input and the check's values, or a type's own result (Result.Own).
  TCaseResult Result;
  TFoundationShape Shape = TFoundationShape::shpSquare;
  // The separator every text of the row is written with.
  std::string DecimalSeparator;
  // What the window shows instead of a report: the message, or the fault's text with its full
  // stop; empty for a report.
  std::string ShownMessage;
  // The number that the calculation read from a field, as the report writes numbers; empty where
  // it was not read (not used by the type or case, or validation stopped before it). Written on
  // first use: the sheet asks for it, a batch of answers never does.
  const std::string& ReadText(TFieldIndex field) const;
  // The combined loads, Fv and e, where the check ran.
  std::vector<TShownValue> Loads;
  // The directions of a reported case, in the report's order.
  std::vector<TDirectionRow> Directions;
  // The zero-pressure line has passed the centre in some direction of a reported case.
  bool PastCentre = false;
  // Every check of the list that applies to the type, in the list's order.
  std::vector<TCheckRow> Checks;
  // The current codes' input, where the case is checked by them too, and what their checks came
  // to (none where the case's input was refused, or a fault ended them: CodeFault says which).
  std::optional<TCodeInput> Code;
  std::optional<TCodeResult> CodeResult;
  std::string CodeFault;
  // Input that the design accepts although it describes no real foundation (a negative weight,
  // a size or [PB] that is not positive), or a pressure below zero in the result: whatever the
  // verdicts say, they mean nothing physical, and every table that shows them says so.
  std::vector<std::string> Warnings;

  bool Reported() const { return Result.Outcome == TCaseOutcome::ocReport; }
  // The calculation ran to its end: the design's report, or a type's own checks.
  bool Completed() const {
    return Result.Outcome == TCaseOutcome::ocReport || Result.Outcome == TCaseOutcome::ocChecked;
  }

 private:
  mutable std::optional<TFieldTexts> readTexts_;

 public:
  // Some check gave a verdict: the case was reported, or its resultant lies outside the base.
  bool HasVerdicts() const;
  // The row of the check with the key, or none where it does not apply.
  const TCheckRow* Check(std::string_view key) const;
};

// The report's form of a length, truncated to thousandths. A reported value has already been
// written by the report; a value it does not write, or writes only as "c<0", may be too large for
// its truncation, and is then written in full.
std::string ReportLengthText(double x, std::string_view separator);

struct TCheckSetInfo {
  TCheckSet Set;
  // The object of the answer that holds the set's values for a reported case: "values".
  const char* AnswerKey;
  // Whether that object also holds the verdicts and whether the case passed; the design's answer
  // gives its verdicts in the report lines alone.
  bool AnswerVerdicts;
  const char* PassedText;  // "通过"
  const char* FailedText;  // "未通过"
  // Whether the set runs only where the input gives the current codes' values ("code").
  bool NeedsCodeInput;
  // Its part of the sheet and its table's title; empty for the design's, which the sheet shows
  // as it always did.
  const char* Title;
  // How the overall verdict names the set where it is a type's only one: "桩基础各项验算"; empty
  // for the sets of the raft, whose overall verdict names their checks.
  const char* Name;
  // Whether its tables and governing lines name the crane's state beside each load case: the
  // pile cap's checks take the maker's loads of a state (JGJ/T 187-2019), not the load case's
  // combination.
  bool NamesState;
};

const TCheckSetInfo& CheckSetInfo(TCheckSet set);

// How strongly a case governs a check: a higher tier always governs a lower one, and within a
// tier the greater key. Compared as a pair.
struct TGoverningKey {
  int Tier = 0;
  double Key = 0;

  auto operator<=>(const TGoverningKey&) const = default;
};

// A named result that a check gives.
struct TResultInfo {
  // In the answer: "c"; a result given per direction gets each direction's suffix, "c0", "c45".
  std::string Key;
  std::string Symbol;  // as tables and the sheet head it: "c", "q/[PB]"
  std::string Unit;    // "m", "kPa"; empty for a ratio
  bool PerDirection = false;
  unsigned ShownIn = kShownEverywhere;
  // The answer gives its text, as a string ("C20@150"), where it is no number.
  bool TextInAnswer = false;
};

struct TCheckEntry {
  std::string Key;        // the answer's name for it: "stability"
  std::string Name;       // its verdict column and governing line: "稳定性"
  std::string ShortName;  // a narrow column's head: "压应力"
  std::string Mark;       // the summary's governing mark: "稳"
  TCheckSet Set = TCheckSet::csDesign;
  // Which of the types that have its set it applies to (EveryTypeOfTheSet: all of them).
  bool (*Applies)(const TFoundationType& type) = nullptr;
  // Its named results, in the order the tables show them.
  std::vector<TResultInfo> Results;
  // Fills the check's named results, verdict and reason from the row, whose loads and directions
  // are already there (and may add derivation steps of its own).
  void (*Run)(const TCaseRow& row, TCheckRow& check) = nullptr;
  // How strongly the case governs the check; none where the case does not count. A check
  // without it names no governing case.
  std::optional<TGoverningKey> (*Governs)(const TCaseRow& row) = nullptr;
  // The design's report lines state its verdict (stability and ground pressure): a single case's
  // answer and text need not repeat it. Every other check's verdict is shown beside the report.
  bool StatedByReport = false;
  // Writes the sheet's steps of the check from what Run computed (the expressions its values were
  // evaluated by), after the steps Run added; called only where a front end shows them, for a
  // batch of answers never prints one.
  std::vector<TDerivationStep> (*Derive)(const TCaseRow& row, const TCheckRow& check) = nullptr;
  // It gives the case no verdict of its own: values alone (the piles' reactions), or requirements
  // each with its own verdict on the sheet that validation has held already (the pile cap's
  // detailing). Its tables give it no verdict column, the answer no verdict.
  bool NoVerdict = false;
  // The answer's verdicts hold its key also where it gave the case no verdict, as null: a check
  // that some cases need and others not (the uplift of a pulled pile), or that the input leaves
  // undone (the horizontal capacity without Rha).
  bool NullVerdictAnswered = false;
  // The drawings that the sheet shows under its derivation of a case; none where there are none.
  std::vector<drawing::TDrawingDescription> (*Figures)(const TCaseRow& row) = nullptr;

  bool AppliesTo(TFoundationShape shape) const;
  // Whether it runs for a case of the type, with or without the current codes' input.
  bool RunsFor(TFoundationShape shape, bool codeInput) const;
};

// For TCheckEntry::Applies: the check applies to every type that has its set. (The refused
// ballast type never gets as far as a check, but its tables of cases keep the columns and the
// governing lines of the design's checks, empty.)
bool EveryTypeOfTheSet(const TFoundationType& type);

// "通过" or "未通过", as the set writes its verdicts.
std::string VerdictText(TCheckSet set, bool passed);

// Adds the value of the entry's named result `key` (in the direction, where it is given per
// direction) to the check's values, as the entry declares it. A key the entry does not declare
// throws std::logic_error: a check's own slip, which its tests find at once.
void AddValue(const TCaseRow& row, TCheckRow& check, std::string_view key, int direction,
              std::optional<double> value, std::string text);

// Adds a quantity under its answer key (TName::Key), its value the expression's and its text as
// its kind is written (core/quantity.h).
void AddValue(const TCaseRow& row, TCheckRow& check, const TExpression& quantity,
              int direction = kWholeCase);

// A step that checks: its statement, the comparison's formula ("pk = (Fk + Gk)/A ≤ fa"), the
// numbers of its left side ("pk = (1416 + 1260)/36"), its result ("pk = 74.33 kPa ≤ fa =
// 225 kPa"), the verdict and the utilisation.
TDerivationStep CheckStep(TRichText text, const TComparison& comparison,
                          std::string_view separator);

// A step that derives a quantity: its statement, "fa = fak + …", "fa = 200 + …", "fa = 245.6 kPa".
TDerivationStep QuantityStep(TRichText text, const TExpression& quantity,
                             std::string_view separator);

}  // namespace cranebase
