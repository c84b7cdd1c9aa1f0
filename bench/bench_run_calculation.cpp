// Cost of one press of "计算": RunCalculation from field texts to report lines, per foundation
// type and per branch of its check.
#include <benchmark/benchmark.h>

#include <string>

#include "compute/compute.h"
#include "core/arithmetic.h"

namespace {

using cranebase::TFieldTexts;
using cranebase::TFoundationShape;
using cranebase::TLoadCase;

// Storm attack with F1 = 1000 kN, so that Fv = 1000 kN and e = M / 1000.
TFieldTexts Fields(const char* b, const char* a, const char* moment) {
  return {b, "1", a, "", "200", moment, "0", "1000", "0", "0"};
}

// Storm attack without any vertical load: the eccentricity M / Fv divides by zero.
TFieldTexts UnloadedFields(const char* b) {
  return {b, "1", "", "", "200", "1000", "0", "0", "0", "0"};
}

void RunCalculation(benchmark::State& state, TFoundationShape shape, TFieldTexts texts) {
  cranebase::TStringReportLines lines;
  for (auto _ : state) {
    auto result = cranebase::RunCalculation(texts, shape, TLoadCase::lcStormAttack, lines);
    benchmark::DoNotOptimize(result);
    benchmark::DoNotOptimize(lines.Lines.data());
  }
}

constexpr auto kSquare = TFoundationShape::shpSquare;
constexpr auto kCircular = TFoundationShape::shpCircular;
constexpr auto kCross = TFoundationShape::shpCross;

BENCHMARK_CAPTURE(RunCalculation, SquareFullContact, kSquare, Fields("5", "", "500"));
BENCHMARK_CAPTURE(RunCalculation, SquareDiagonalLiftOff, kSquare, Fields("5", "", "600"));
BENCHMARK_CAPTURE(RunCalculation, SquareBothLiftOff, kSquare, Fields("5", "", "1000"));
BENCHMARK_CAPTURE(RunCalculation, SquareImplausible, kSquare, Fields("5", "", "2600"));
BENCHMARK_CAPTURE(RunCalculation, CircleFullContact, kCircular, Fields("8", "", "500"));
BENCHMARK_CAPTURE(RunCalculation, CircleFirstSearch, kCircular, Fields("8", "", "1500"));
BENCHMARK_CAPTURE(RunCalculation, CircleSecondSearch, kCircular, Fields("8", "", "3000"));
BENCHMARK_CAPTURE(RunCalculation, CrossFullContact, kCross, Fields("8", "2", "300"));
BENCHMARK_CAPTURE(RunCalculation, CrossFarArm, kCross, Fields("8", "2", "1200"));
BENCHMARK_CAPTURE(RunCalculation, CrossTransverseArm, kCross, Fields("8", "2", "2200"));
BENCHMARK_CAPTURE(RunCalculation, CrossPastCentre, kCross, Fields("8", "2", "3000"));
BENCHMARK_CAPTURE(RunCalculation, CircleImplausible, kCircular, Fields("8", "", "4500"));
BENCHMARK_CAPTURE(RunCalculation, CrossImplausible, kCross, Fields("8", "2", "4500"));
BENCHMARK_CAPTURE(RunCalculation, ValidationMessage, kSquare, Fields("", "", "1000"));
BENCHMARK_CAPTURE(RunCalculation, BallastRefused, TFoundationShape::shpBallast,
                  TFieldTexts{"5", "1", "2", "1", "200", "500", "0", "1000", "0", "0"});

// A calculation that ends with an arithmetic fault, as the window's error box reports it.
void RunCalculationFault(benchmark::State& state) {
  const TFieldTexts texts = UnloadedFields("5");
  cranebase::TStringReportLines lines;
  for (auto _ : state) {
    try {
      auto result = cranebase::RunCalculation(texts, kSquare, TLoadCase::lcStormAttack, lines);
      benchmark::DoNotOptimize(result);
      state.SkipWithError("the calculation did not fault");
      break;
    } catch (const cranebase::EArithmeticFault& fault) {
      benchmark::DoNotOptimize(fault.what());
    }
  }
}
BENCHMARK(RunCalculationFault);

}  // namespace

BENCHMARK_MAIN();
