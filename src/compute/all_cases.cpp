#include "compute/all_cases.h"

#include <algorithm>

#include "core/arithmetic.h"

namespace cranebase {

namespace {

// The smaller of the offsets: the direction nearer to overturning.
double SmallestOffset(const TCheckResult& values) {
  return values.HasDiagonal ? std::min(values.C, values.C45) : values.C;
}

double HighestPressure(const TCheckResult& values) {
  return values.HasDiagonal ? std::max(values.Q, values.Q45) : values.Q;
}

bool IsReported(const TCaseResult& result) {
  return result.Outcome == TCaseOutcome::ocReport && result.Values;
}

bool IsImplausible(const TCaseResult& result) {
  return result.Values && result.Values->Outcome == TCheckOutcome::coImplausible;
}

// The offset that ranks a reported case for stability. Where the check's method cannot follow a
// base past the centre (the cross's c = −1 is a marker, not a position; the square's 45° search
// ends at the far corner), the line that equilibrium gives says how far the base has tipped, so
// that of two overturning cases the one tipped further governs.
double RankingOffset(const TCaseResult& result) {
  const TCheckResult& values = *result.Values;
  if (const auto& line = result.Equilibrium)
    return values.HasDiagonal ? std::min(values.C, line->C) : line->C;
  return SmallestOffset(values);
}

// The first case, in the table's order, whose key is strictly greatest; none if no case counts.
template <class Counts, class Key>
std::optional<TLoadCase> Governing(const std::vector<TCaseResult>& cases, Counts counts, Key key) {
  std::optional<TLoadCase> governing;
  double best = 0;
  for (const TCaseResult& result : cases) {
    if (!counts(result))
      continue;
    const double value = key(result);
    if (!governing || value > best) {
      governing = result.LoadCase;
      best = value;
    }
  }
  return governing;
}

}  // namespace

double LoadedEdgeDistance(const TFoundationInput& input, bool diagonal) {
  if (input.Shape == TFoundationShape::shpSquare && diagonal)
    return SquareHalfDiagonal(input.SizeB);
  return StoreDouble(static_cast<Ext>(input.SizeB) / 2);
}

std::string OverallVerdictText(TOverallVerdict verdict) {
  switch (verdict) {
    case TOverallVerdict::ovPassed:
      return "总结论：各工况稳定性及地面压应力校核均通过";
    case TOverallVerdict::ovFailed:
      return "总结论：校核未通过";
    case TOverallVerdict::ovIncomplete:
      return "总结论：部分工况未能计算，校核不完整";
  }
  return {};
}

namespace {

std::string GoverningText(const char* label, const std::optional<TLoadCase>& loadCase) {
  return std::string(label) + (loadCase ? LoadCaseInfo(*loadCase).Caption : "无");
}

}  // namespace

std::string GoverningStabilityText(const TAllCasesResult& all) {
  return GoverningText("稳定性控制工况：", all.GoverningStability);
}

std::string GoverningPressureText(const TAllCasesResult& all) {
  return GoverningText("地面压应力控制工况：", all.GoverningPressure);
}

TFieldTexts MergeFieldTexts(const TFieldTexts& shared, const TOwnFieldTexts& own) {
  TFieldTexts merged = shared;
  for (std::size_t i = 0; i < merged.size(); ++i) {
    if (own[i])
      merged[i] = *own[i];
  }
  return merged;
}

TAllCasesResult RunAllCases(const TFieldTexts& texts, TFoundationShape shape) {
  std::vector<TCaseRequest> cases;
  for (int i = 0; i < kLoadCaseCount; ++i)
    cases.push_back({static_cast<TLoadCase>(i), texts});
  return RunCases(shape, std::move(cases));
}

TAllCasesResult RunCases(TFoundationShape shape, std::vector<TCaseRequest> cases) {
  std::stable_sort(cases.begin(), cases.end(), [](const TCaseRequest& a, const TCaseRequest& b) {
    return a.LoadCase < b.LoadCase;
  });
  TAllCasesResult all;
  for (const TCaseRequest& request : cases)
    all.Cases.push_back(RunCase(request.Texts, shape, request.LoadCase));

  // A resultant outside the base overturns the foundation outright, which is worse than any
  // reported offset; the farthest such resultant governs.
  all.GoverningStability = Governing(all.Cases, IsImplausible, [](const TCaseResult& result) {
    return result.Values->Loads.Eccentricity;
  });
  if (!all.GoverningStability) {
    all.GoverningStability = Governing(
        all.Cases, IsReported, [](const TCaseResult& result) { return -RankingOffset(result); });
  }
  // [PB] is the same for every case of one foundation, so the highest pressure is also the
  // highest relative to [PB].
  all.GoverningPressure = Governing(all.Cases, IsReported, [](const TCaseResult& result) {
    return HighestPressure(*result.Values);
  });

  bool failed = false;
  bool incomplete = false;
  for (const TCaseResult& result : all.Cases) {
    if (IsImplausible(result)) {
      failed = true;
    } else if (IsReported(result)) {
      failed = failed || !StabilityPassed(*result.Values) ||
               !PressurePassed(*result.Values, result.Input->AllowablePressure);
    } else {
      incomplete = true;
    }
  }
  all.Verdict = failed       ? TOverallVerdict::ovFailed
                : incomplete ? TOverallVerdict::ovIncomplete
                             : TOverallVerdict::ovPassed;
  return all;
}

}  // namespace cranebase
