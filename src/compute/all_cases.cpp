#include "compute/all_cases.h"

#include <algorithm>

#include "compute/check_list.h"
#include "core/arithmetic.h"

namespace cranebase {

namespace {

// The first case, in the table's order, that governs the check most strongly; none if no case
// counts.
std::optional<TLoadCase> Governing(const TCheckEntry& entry, const std::vector<TCaseRow>& cases) {
  std::optional<TLoadCase> governing;
  TGoverningKey best;
  for (const TCaseRow& row : cases) {
    const std::optional<TGoverningKey> key = entry.Governs(row);
    if (key && (!governing || *key > best)) {
      governing = row.Result.LoadCase;
      best = *key;
    }
  }
  return governing;
}

}  // namespace

std::optional<TLoadCase> TAllCasesResult::GoverningOf(std::string_view key) const {
  for (const TGoverningCase& governing : Governing) {
    if (governing.Entry->Key == key)
      return governing.LoadCase;
  }
  return std::nullopt;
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

// The verdict of a type checked by sets of its own alone: the failed checks by name, and the
// checks that the input left undone with the reason, once each.
std::string OwnSetsVerdictText(const TAllCasesResult& all) {
  std::vector<std::string> failed;
  std::vector<std::string> notDone;
  const auto addOnce = [](std::vector<std::string>& list, std::string text) {
    if (std::find(list.begin(), list.end(), text) == list.end())
      list.push_back(std::move(text));
  };
  for (const TCheckEntry* entry : ChecksOf(all.Shape)) {
    for (const TCaseRow& row : all.Cases) {
      const TCheckRow* check = row.Check(entry->Key);
      if (check == nullptr || check->Entry != entry)
        continue;
      if (check->Passed == false)
        addOnce(failed, entry->Name);
      if (!check->NotDone.empty())
        addOnce(notDone, entry->Name + "未验算（" + check->NotDone + "）");
    }
  }
  std::string text;
  switch (all.Verdict) {
    case TOverallVerdict::ovPassed: {
      std::string sets;
      for (const TCheckSet set : CheckSetsOf(all.Shape, all.CodeInput))
        sets += (sets.empty() ? "" : "、") + std::string(CheckSetInfo(set).Name);
      text = "总结论：各工况" + sets + "均满足";
      break;
    }
    case TOverallVerdict::ovFailed: {
      std::string names;
      for (const std::string& name : failed)
        names += (names.empty() ? "" : "、") + name;
      text = "总结论：校核未通过（不满足：" + names + "）";
      break;
    }
    case TOverallVerdict::ovIncomplete:
      text = OverallVerdictText(all.Verdict);
      break;
  }
  for (const std::string& each : notDone)
    text += "；" + each;
  return text;
}

}  // namespace

std::string OverallVerdictText(const TAllCasesResult& all) {
  if (!FoundationType(all.Shape).HasSet(TCheckSet::csDesign))
    return OwnSetsVerdictText(all);
  if (all.Verdict != TOverallVerdict::ovPassed)
    return OverallVerdictText(all.Verdict);
  // Every check of the design's set that ran, by name: "稳定性及地面压应力", or with the current
  // codes beside them "稳定性、地面压应力".
  std::vector<std::string> names;
  for (const TCheckEntry* entry : ChecksOf(all.Shape)) {
    if (entry->Set == TCheckSet::csDesign)
      names.push_back(entry->Name);
  }
  std::string listed;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const bool last = i + 1 == names.size();
    listed += (i == 0 ? "" : (last && !all.CodeInput ? "及" : "、")) + names[i];
  }
  if (!all.CodeInput)
    return "总结论：各工况" + listed + "校核均通过";
  const bool groundOnly = std::any_of(all.Cases.begin(), all.Cases.end(), [](const TCaseRow& row) {
    return row.CodeResult && row.CodeResult->Verdict == TCodeVerdict::cvGroundOnly;
  });
  return "总结论：各工况" + listed + "校核均通过，" +
         (groundOnly ? "现行规范地基验算满足，结构验算（冲切、配筋）未做" : "现行规范验算均满足");
}

std::string GoverningText(const TGoverningCase& governing) {
  std::string text = governing.Entry->Name + "控制工况：" +
                     (governing.LoadCase ? LoadCaseInfo(*governing.LoadCase).Caption : "无");
  if (governing.LoadCase && CheckSetInfo(governing.Entry->Set).NamesState)
    text += std::string("（") + CraneStateCaption(CraneStateOf(*governing.LoadCase)) + "）";
  return text;
}

TFieldTexts MergeFieldTexts(const TFieldTexts& shared, const TOwnFieldTexts& own) {
  TFieldTexts merged = shared;
  for (std::size_t i = 0; i < merged.size(); ++i) {
    if (own[i])
      merged[i] = *own[i];
  }
  return merged;
}

TAllCasesResult RunAllCases(const TFieldTexts& texts, TFoundationShape shape,
                            std::string_view separator, const std::optional<TCodeInput>& code,
                            const std::any& own) {
  std::vector<TCaseRequest> cases;
  for (int i = 0; i < kLoadCaseCount; ++i)
    cases.push_back({static_cast<TLoadCase>(i), texts});
  return RunCases(shape, std::move(cases), separator, code, own);
}

TAllCasesResult RunCases(TFoundationShape shape, const std::vector<TCaseRequest>& cases,
                         std::string_view separator, const std::optional<TCodeInput>& code,
                         const std::any& own) {
  // The cases in the table's order, the requests themselves (each with its ten texts) left where
  // they are.
  std::vector<const TCaseRequest*> ordered;
  ordered.reserve(cases.size());
  for (const TCaseRequest& request : cases)
    ordered.push_back(&request);
  std::stable_sort(
      ordered.begin(), ordered.end(),
      [](const TCaseRequest* a, const TCaseRequest* b) { return a->LoadCase < b->LoadCase; });
  TAllCasesResult all;
  all.Shape = shape;
  all.CodeInput = code.has_value();
  all.Cases.reserve(ordered.size());
  for (const TCaseRequest* request : ordered)
    all.Cases.push_back(RunCaseRow(request->Texts, shape, request->LoadCase, separator, code, own));

  for (const TCheckEntry* entry : ChecksRunFor(shape, all.CodeInput)) {
    if (entry->Governs == nullptr)
      continue;
    const std::optional<TLoadCase> governing = Governing(*entry, all.Cases);
    all.Governing.push_back({entry, governing});
    for (TCaseRow& row : all.Cases) {
      for (TCheckRow& check : row.Checks) {
        if (check.Entry == entry)
          check.Governing = governing == row.Result.LoadCase;
      }
    }
  }

  // A check that failed fails the foundation; a case that ended without a report leaves the
  // verdict open where nothing failed.
  bool failed = false;
  bool incomplete = false;
  for (const TCaseRow& row : all.Cases) {
    const bool caseFailed =
        std::any_of(row.Checks.begin(), row.Checks.end(),
                    [](const TCheckRow& check) { return check.Passed == false; });
    failed = failed || caseFailed;
    incomplete = incomplete || (!caseFailed && !row.Completed());
  }
  all.Verdict = failed       ? TOverallVerdict::ovFailed
                : incomplete ? TOverallVerdict::ovIncomplete
                             : TOverallVerdict::ovPassed;
  return all;
}

}  // namespace cranebase
