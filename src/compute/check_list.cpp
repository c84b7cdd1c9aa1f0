#include "compute/check_list.h"

#include <algorithm>
#include <array>
#include <span>
#include <stdexcept>

#include "compute/code_entries.h"
#include "compute/pile_entries.h"
#include "core/number_text.h"
#include "core/quantity.h"

namespace cranebase {

namespace {

// A reported case whose check ran to its end.
bool IsReported(const TCaseRow& row) {
  return row.Reported() && row.Result.Values && row.Result.Input;
}

// The check ran and found the resultant outside the base: the foundation overturns outright.
bool IsImplausible(const TCaseRow& row) {
  return row.Result.Values && row.Result.Values->Outcome == TCheckOutcome::coImplausible;
}

// The offset that ranks a reported case for stability. Where the check's method cannot follow a
// base past the centre (the cross's c = −1 is a marker, not a position; the square's 45° search
// ends at the far corner), the line that equilibrium gives says how far the base has tipped, so
// that of two overturning cases the one tipped further governs.
double RankingOffset(const TCaseRow& row) {
  const TCheckResult& values = *row.Result.Values;
  const double smallest = values.HasDiagonal ? std::min(values.C, values.C45) : values.C;
  if (const auto& line = row.Result.Equilibrium)
    return values.HasDiagonal ? std::min(values.C, line->C) : line->C;
  return smallest;
}

// The zero-pressure line must not pass the centre: c ≥ 0 in every direction.
void RunStability(const TCaseRow& row, TCheckRow& check) {
  if (IsImplausible(row)) {
    // The resultant lies at or beyond the loaded edge: the foundation overturns. The design says
    // only that the data are implausible; the engineer needs the bound it crossed.
    check.Passed = false;
    const std::string_view separator = row.DecimalSeparator;
    const double bound = LoadedEdgeDistance(*row.Result.Input);
    check.Reason = "倾覆：合力作用点超出基础边缘（e = " +
                   ReportLengthText(row.Result.Values->Loads.Eccentricity, separator) + " m ≥ " +
                   FoundationType(row.Shape).Directions().front().EdgeSymbol + " = " +
                   QuantityText(bound, TQuantityKind::qkLength, separator) + " m）";
    return;
  }
  if (!IsReported(row))
    return;
  for (const TDirectionRow& direction : row.Directions)
    AddValue(row, check, "c", direction.Index, direction.C, direction.CText);
  check.Passed = StabilityPassed(*row.Result.Values);
}

std::optional<TGoverningKey> StabilityGoverns(const TCaseRow& row) {
  // A resultant outside the base overturns the foundation outright, which is worse than any
  // reported offset; the farthest such resultant governs.
  if (IsImplausible(row))
    return TGoverningKey{1, row.Result.Values->Loads.Eccentricity};
  if (IsReported(row))
    return TGoverningKey{0, -RankingOffset(row)};
  return std::nullopt;
}

// The peak ground pressure must stay below [PB] in every direction.
void RunPressure(const TCaseRow& row, TCheckRow& check) {
  if (!IsReported(row))
    return;
  for (const TDirectionRow& direction : row.Directions)
    AddValue(row, check, "q", direction.Index, direction.Q, direction.QText);
  const double allowable = row.Result.Input->AllowablePressure;
  // A ratio to a [PB] that is not positive says nothing.
  if (allowable > 0) {
    const double ratio = PressureRatio(*row.Result.Values, allowable);
    AddValue(row, check, "ratio", kWholeCase, ratio,
             QuantityTextBeside(ratio, TQuantityKind::qkRatio, 1, row.DecimalSeparator));
  } else {
    AddValue(row, check, "ratio", kWholeCase, std::nullopt, "—");
  }
  check.Passed = PressurePassed(*row.Result.Values, allowable);
}

std::optional<TGoverningKey> PressureGoverns(const TCaseRow& row) {
  // [PB] is one for every case of a foundation, so the highest pressure is also the highest
  // relative to [PB].
  if (!IsReported(row))
    return std::nullopt;
  const TCheckResult& values = *row.Result.Values;
  return TGoverningKey{0, values.HasDiagonal ? std::max(values.Q, values.Q45) : values.Q};
}

std::deque<TCheckEntry> DesignEntries() {
  return {
      {"stability",
       "稳定性",
       "稳定性",
       "稳",
       TCheckSet::csDesign,
       EveryTypeOfTheSet,
       {{"c", "c", "m", true, kShownEverywhere}},
       RunStability,
       StabilityGoverns,
       true},
      {"pressure",
       "地面压应力",
       "压应力",
       "压",
       TCheckSet::csDesign,
       EveryTypeOfTheSet,
       {{"q", "q", "kPa", true, kShownEverywhere},
        // Beside the verdict, for the engineer's eye: the answer gives q and [PB] themselves, and
        // the text table keeps the report's columns.
        {"ratio", "q/[PB]", "", false, siWindow | siSummary}},
       RunPressure,
       PressureGoverns,
       true},
  };
}

std::deque<TCheckEntry>& Entries() {
  static std::deque<TCheckEntry> entries = [] {
    std::deque<TCheckEntry> list = DesignEntries();
    for (TCheckEntry& entry : CodeEntries())
      list.push_back(std::move(entry));
    for (TCheckEntry& entry : PileEntries())
      list.push_back(std::move(entry));
    return list;
  }();
  return entries;
}

std::vector<TValueColumn> MakeColumns(TFoundationShape shape, TCheckSet set, TShownIn where,
                                      TValueOrder order) {
  const std::span<const TDirectionInfo> directions = FoundationType(shape).Directions();
  const int directionCount = static_cast<int>(directions.size());
  std::vector<const TCheckEntry*> entries;
  for (const TCheckEntry* entry : ChecksOf(shape)) {
    if (entry->Set == set)
      entries.push_back(entry);
  }
  std::vector<TValueColumn> columns;
  const auto take = [&](const TCheckEntry* entry, const TResultInfo& result, int direction) {
    if ((result.ShownIn & where) == 0)
      return;
    std::string key = result.Key;
    if (direction != kWholeCase)
      key += directions[static_cast<std::size_t>(direction)].KeySuffix;
    columns.push_back({entry, &result, direction, std::move(key)});
  };
  const auto takeWhole = [&](const TCheckEntry* entry) {
    for (const TResultInfo& result : entry->Results) {
      if (!result.PerDirection)
        take(entry, result, kWholeCase);
    }
  };
  if (order == TValueOrder::voByCheck) {
    for (const TCheckEntry* entry : entries) {
      for (const TResultInfo& result : entry->Results) {
        for (int direction = 0; result.PerDirection && direction < directionCount; ++direction)
          take(entry, result, direction);
      }
      takeWhole(entry);
    }
    return columns;
  }
  for (int direction = 0; direction < directionCount; ++direction) {
    for (const TCheckEntry* entry : entries) {
      for (const TResultInfo& result : entry->Results) {
        if (result.PerDirection)
          take(entry, result, direction);
      }
    }
  }
  for (const TCheckEntry* entry : entries)
    takeWhole(entry);
  return columns;
}

}  // namespace

const std::deque<TCheckEntry>& CheckList() {
  return Entries();
}

const TCheckEntry& RegisterCheck(TCheckEntry entry) {
  return Entries().emplace_back(std::move(entry));
}

const std::vector<TValueColumn>& SetColumns(TFoundationShape shape, TCheckSet set, TShownIn where,
                                            TValueOrder order) {
  // A batch of lines asks for the same few layouts again and again.
  struct TKey {
    TFoundationShape Shape;
    TCheckSet Set;
    TShownIn Where;
    TValueOrder Order;
    bool operator==(const TKey&) const = default;
  };
  // A deque keeps the layouts handed out in place while more are made.
  static std::deque<std::pair<TKey, std::vector<TValueColumn>>> made;
  static std::size_t checks = 0;
  if (checks != CheckList().size()) {
    made.clear();
    checks = CheckList().size();
  }
  const TKey key{shape, set, where, order};
  for (const auto& [madeKey, columns] : made) {
    if (madeKey == key)
      return columns;
  }
  return made.emplace_back(key, MakeColumns(shape, set, where, order)).second;
}

const TShownValue* FindValue(const TCaseRow& row, const TValueColumn& column) {
  for (const TCheckRow& check : row.Checks) {
    if (check.Entry != column.Entry)
      continue;
    for (const TShownValue& value : check.Values) {
      if (value.Key == column.Key)
        return &value;
    }
  }
  return nullptr;
}

std::vector<TDerivationStep> DerivationOf(const TCaseRow& row, const TCheckRow& check) {
  std::vector<TDerivationStep> steps = check.Derivation;
  if (check.Entry->Derive != nullptr) {
    std::vector<TDerivationStep> derived = check.Entry->Derive(row, check);
    steps.insert(steps.end(), std::make_move_iterator(derived.begin()),
                 std::make_move_iterator(derived.end()));
  }
  return steps;
}

namespace {

// What runs for a case of a type, with or without the current codes' input.
struct TTypeChecks {
  std::vector<const TCheckEntry*> Entries;  // in the list's order
  std::vector<TCheckSet> Sets;              // the sets that have one of them, in their order
};

// Made once for every type, and anew when a check or a type is registered.
const TTypeChecks& TypeChecks(TFoundationShape shape, bool codeInput) {
  static std::vector<std::array<TTypeChecks, 2>> made;
  static std::size_t checks = 0;
  if (checks != CheckList().size() || made.size() != FoundationTypes().size()) {
    made.assign(FoundationTypes().size(), {});
    checks = CheckList().size();
    for (const TFoundationType* type : FoundationTypes()) {
      for (const bool withCode : {false, true}) {
        TTypeChecks& typeChecks = made[static_cast<std::size_t>(type->Shape)][withCode];
        for (const TCheckEntry& entry : CheckList()) {
          if (entry.RunsFor(type->Shape, withCode))
            typeChecks.Entries.push_back(&entry);
        }
        for (int index = 0; index < kCheckSetCount; ++index) {
          const TCheckSet set = static_cast<TCheckSet>(index);
          if (std::any_of(typeChecks.Entries.begin(), typeChecks.Entries.end(),
                          [&](const TCheckEntry* entry) { return entry->Set == set; }))
            typeChecks.Sets.push_back(set);
        }
      }
    }
  }
  return made.at(static_cast<std::size_t>(shape))[codeInput];
}

}  // namespace

const std::vector<const TCheckEntry*>& ChecksRunFor(TFoundationShape shape, bool codeInput) {
  return TypeChecks(shape, codeInput).Entries;
}

const std::vector<TCheckSet>& CheckSetsOf(TFoundationShape shape, bool codeInput) {
  return TypeChecks(shape, codeInput).Sets;
}

bool SetPassed(const TCaseRow& row, TCheckSet set) {
  if (set == TCheckSet::csCode)
    return row.CodeResult && row.CodeResult->Verdict != TCodeVerdict::cvFailed;
  return std::all_of(row.Checks.begin(), row.Checks.end(), [set](const TCheckRow& check) {
    return check.Entry->Set != set || check.Passed != false;
  });
}

bool SetGaveResults(const TCaseRow& row, TCheckSet set) {
  return std::any_of(row.Checks.begin(), row.Checks.end(), [set](const TCheckRow& check) {
    return check.Entry->Set == set && (check.Passed || !check.Values.empty());
  });
}

bool HasUnstatedVerdicts(const TCaseRow& row, TCheckSet set) {
  return std::any_of(row.Checks.begin(), row.Checks.end(), [set](const TCheckRow& check) {
    return check.Entry->Set == set && !check.Entry->StatedByReport && check.Passed;
  });
}

std::string SetVerdictText(const TCaseRow& row, TCheckSet set) {
  if (set == TCheckSet::csDesign)
    return {};
  if (set != TCheckSet::csCode)
    return SetGaveResults(row, set) ? VerdictText(set, SetPassed(row, set)) : std::string();
  if (!row.CodeResult)
    return {};
  switch (row.CodeResult->Verdict) {
    case TCodeVerdict::cvPassed:
      return "满足";
    case TCodeVerdict::cvGroundOnly:
      // A bare 满足 would read as if the slab had been checked too.
      return "地基验算满足，结构验算（冲切、配筋）未做";
    case TCodeVerdict::cvFailed:
      break;
  }
  return "不满足";
}

std::vector<std::string> CaseNotes(const TCaseRow& row, TCheckSet set) {
  std::vector<std::string> notes;
  for (const TCheckRow& check : row.Checks) {
    if (check.Entry->Set == set && !check.Reason.empty())
      notes.push_back(check.Reason);
  }
  if (set == TCheckSet::csDesign)
    notes.insert(notes.end(), row.Warnings.begin(), row.Warnings.end());
  return notes;
}

std::vector<const TCheckEntry*> ChecksOf(TFoundationShape shape) {
  std::vector<const TCheckEntry*> entries;
  for (const TCheckEntry& entry : CheckList()) {
    if (entry.AppliesTo(shape))
      entries.push_back(&entry);
  }
  return entries;
}

}  // namespace cranebase
