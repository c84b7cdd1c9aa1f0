// Cost of one case as every front end shows it: the design's calculation alone, its case row,
// and the row with the checks of today's codes beside it, per foundation type.
#include <benchmark/benchmark.h>

#include <optional>

#include "compute/case_row.h"
#include "compute/code_input.h"

namespace {

using cranebase::TCodeInput;
using cranebase::TFieldTexts;
using cranebase::TFoundationShape;
using cranebase::TLoadCase;

// The published square out of service: b = 6 m, h = 1.4 m, Fk = 1416 kN, Gk = 1260 kN,
// Mk = 3342 kN·m, FVk = 137 kN; the circle and the cross of the same loads.
TFieldTexts Fields(const char* b, const char* a) {
  return {b, "1.4", a, "", "300", "3342", "137", "1416", "0", "1260"};
}

TCodeInput Code() {
  TCodeInput code;
  code.Fak = 180;
  code.EtaB = 0.3;
  code.EtaD = 1.6;
  code.Depth = 1.5;
  code.Mast = 1.7;
  return code;
}

void Calculation(benchmark::State& state, TFoundationShape shape, TFieldTexts texts) {
  for (auto _ : state) {
    auto result = cranebase::RunCase(texts, shape, TLoadCase::lcStormAttack);
    benchmark::DoNotOptimize(result);
  }
}

void CaseRow(benchmark::State& state, TFoundationShape shape, TFieldTexts texts) {
  for (auto _ : state) {
    auto row = cranebase::RunCaseRow(texts, shape, TLoadCase::lcStormAttack);
    benchmark::DoNotOptimize(row);
  }
}

void CaseRowWithCodes(benchmark::State& state, TFoundationShape shape, TFieldTexts texts) {
  const std::optional<TCodeInput> code = Code();
  for (auto _ : state) {
    auto row = cranebase::RunCaseRow(texts, shape, TLoadCase::lcStormAttack, ".", code);
    benchmark::DoNotOptimize(row);
  }
}

constexpr auto kSquare = TFoundationShape::shpSquare;
constexpr auto kCircular = TFoundationShape::shpCircular;
constexpr auto kCross = TFoundationShape::shpCross;

BENCHMARK_CAPTURE(Calculation, Square, kSquare, Fields("6", ""));
BENCHMARK_CAPTURE(CaseRow, Square, kSquare, Fields("6", ""));
BENCHMARK_CAPTURE(CaseRowWithCodes, Square, kSquare, Fields("6", ""));
BENCHMARK_CAPTURE(Calculation, Circle, kCircular, Fields("7", ""));
BENCHMARK_CAPTURE(CaseRow, Circle, kCircular, Fields("7", ""));
BENCHMARK_CAPTURE(CaseRowWithCodes, Circle, kCircular, Fields("7", ""));
BENCHMARK_CAPTURE(Calculation, Cross, kCross, Fields("8", "2"));
BENCHMARK_CAPTURE(CaseRow, Cross, kCross, Fields("8", "2"));
BENCHMARK_CAPTURE(CaseRowWithCodes, Cross, kCross, Fields("8", "2"));

}  // namespace

BENCHMARK_MAIN();
