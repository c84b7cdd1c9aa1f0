// The list of checks: what a case is checked for. A check is one entry: its name, the types it
// applies to, the inputs it reads, its named results and its verdict. The case row runs the
// entries; the answer, the tables and the sheet show whatever the entries give, so a new check is
// a new entry, its function and its tests.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "checks/foundation_type.h"
#include "compute/check_entry.h"

namespace cranebase {

// The list, in the order the tables and the sheet show the checks.
const std::deque<TCheckEntry>& CheckList();

// Appends a check to the list: for a build that carries checks of its own. Must come before any
// case is checked; rows made before keep the checks they had.
const TCheckEntry& RegisterCheck(TCheckEntry entry);

// The order in which a front end lays out the values of a set.
enum class TValueOrder {
  voByDirection,  // direction by direction as the report lines give them, then the whole case's
  voByCheck,      // check by check, each in its own order
};

// One column of a table of cases: a named result of a check, in one direction where it is given
// per direction.
struct TValueColumn {
  const TCheckEntry* Entry = nullptr;
  const TResultInfo* Result = nullptr;
  int Direction = kWholeCase;
  std::string Key;  // the value's key in a row: "c0"
};

// The columns of the set's checks for the type that show in `where`, in the order asked for. The
// same for every case of a type, so made once; a check registered later makes them anew. The
// columns of a set that needs the current codes' input are there whether a case gives it or not:
// a front end asks for them only where the cases ran the set (CheckSetsOf).
const std::vector<TValueColumn>& SetColumns(TFoundationShape shape, TCheckSet set, TShownIn where,
                                            TValueOrder order);

// The row's value of the column; none where the check did not give it.
const TShownValue* FindValue(const TCaseRow& row, const TValueColumn& column);

// The steps of the check's derivation on the sheet: those its Run added, then its Derive's.
std::vector<TDerivationStep> DerivationOf(const TCaseRow& row, const TCheckRow& check);

// The sets that have a check for the type, in their order; with `codeInput`, those that need it
// too.
const std::vector<TCheckSet>& CheckSetsOf(TFoundationShape shape, bool codeInput);

// Whether the case passed the set: every check of it that judged the case; the current codes' by
// the mode's verdict, which holds where their structural checks were not made.
bool SetPassed(const TCaseRow& row, TCheckSet set);

// Whether some check of the set gave the case a value or a verdict: how a type's own set judged a
// case (its calculation ran to its end).
bool SetGaveResults(const TCaseRow& row, TCheckSet set);

// Whether some check of the set that ran for the case gave a verdict that its report lines do not
// state, so that a single case's answer and text must show the set's verdicts beside them.
bool HasUnstatedVerdicts(const TCaseRow& row, TCheckSet set);

// The set's verdict on the case as its tables write it; empty where the set gives none (the
// design's verdicts are its checks' own, and a type's own set gives none to a case that it did
// not judge).
std::string SetVerdictText(const TCaseRow& row, TCheckSet set);

// What the tables of a set write beside its verdicts: the reasons of its checks, then, beside the
// design's verdicts, the case's warnings.
std::vector<std::string> CaseNotes(const TCaseRow& row, TCheckSet set);

// The checks of the list that run for a case of the type (TCheckEntry::RunsFor), with or without
// the current codes' input, in the list's order: made once, for every case of a type asks the same,
// and anew when a check or a type is registered.
const std::vector<const TCheckEntry*>& ChecksRunFor(TFoundationShape shape, bool codeInput);

// The checks of the list that apply to the type, in the list's order.
std::vector<const TCheckEntry*> ChecksOf(TFoundationShape shape);

}  // namespace cranebase
