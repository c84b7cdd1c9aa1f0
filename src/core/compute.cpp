#include "core/compute.h"

#include "core/arithmetic.h"
#include "core/number_text.h"

namespace cranebase {

namespace {

enum class TFieldUse {
  fuAlways,
  fuNotCircular,        // b of the square, the cross and the ballast type
  fuCircular,           // the same field read as d
  fuCrossOrBallast,     // a
  fuBallast,            // f
  fuNotBasicStability,  // FH
};

struct TValidationRow {
  TFieldIndex Field;
  TFieldUse Use;
  const char* Message;
};

// The order in which fields are examined; the first rejected one is the only one reported.
constexpr TValidationRow kValidationOrder[] = {
    {fiSizeB, TFieldUse::fuNotCircular, "外形尺寸b输入错误，请重新输入"},
    {fiSizeB, TFieldUse::fuCircular, "外形尺寸d输入错误，请重新输入"},
    {fiSizeH, TFieldUse::fuAlways, "外形尺寸h输入错误，请重新输入"},
    {fiSizeA, TFieldUse::fuCrossOrBallast, "外形尺寸a输入错误，请重新输入"},
    {fiSizeF, TFieldUse::fuBallast, "外形尺寸f输入错误，请重新输入"},
    {fiAllowablePressure, TFieldUse::fuAlways, "地面许用应力[PB]输入错误，请重新输入"},
    {fiMoment, TFieldUse::fuAlways, "弯矩M输入错误，请重新输入"},
    {fiHorizontalLoad, TFieldUse::fuNotBasicStability, "水平载荷FH输入错误，请重新输入"},
    {fiSelfWeight, TFieldUse::fuAlways, "整机自重F1输入错误，请重新输入"},
    {fiMaxLiftLoad, TFieldUse::fuAlways, "最大起重量F2输入错误，请重新输入"},
    {fiFoundationWeight, TFieldUse::fuAlways, "基础的重量Fg输入错误，请重新输入"},
};

bool IsUsed(TFieldUse use, TFoundationShape shape, TLoadCase loadCase) {
  switch (use) {
    case TFieldUse::fuAlways:
      return true;
    case TFieldUse::fuNotCircular:
      return shape != TFoundationShape::shpCircular;
    case TFieldUse::fuCircular:
      return shape == TFoundationShape::shpCircular;
    case TFieldUse::fuCrossOrBallast:
      return shape == TFoundationShape::shpCross || shape == TFoundationShape::shpBallast;
    case TFieldUse::fuBallast:
      return shape == TFoundationShape::shpBallast;
    case TFieldUse::fuNotBasicStability:
      return loadCase != TLoadCase::lcBasicStability;
  }
  return false;
}

// A field that has passed validation, rounded once to double; beyond the double range it
// overflows here.
double FieldValue(const TFieldTexts& texts, TFieldIndex field) {
  return StoreDouble(ParseNumber(texts[field]).value());
}

}  // namespace

std::optional<std::string> ValidateInputs(const TFieldTexts& texts, TFoundationShape shape,
                                          TLoadCase loadCase) {
  for (const TValidationRow& row : kValidationOrder) {
    if (IsUsed(row.Use, shape, loadCase) && !ParseNumber(texts[row.Field])) {
      return std::string(row.Message);
    }
  }
  return std::nullopt;
}

TFoundationInput BuildFoundationInput(const TFieldTexts& texts, TFoundationShape shape,
                                      TLoadCase loadCase) {
  TFoundationInput input;
  input.Shape = shape;
  input.LoadCase = loadCase;
  input.LoadCaseCaption = LoadCaseInfo(loadCase).Caption;
  // Converted in this order, so that of several values beyond the double range the first one
  // here is where the overflow is raised.
  input.SelfWeight = FieldValue(texts, fiSelfWeight);
  input.MaxLiftLoad = FieldValue(texts, fiMaxLiftLoad);
  input.FoundationWeight = FieldValue(texts, fiFoundationWeight);
  input.AllowablePressure = FieldValue(texts, fiAllowablePressure);
  if (LoadCaseInfo(loadCase).UsesHorizontalLoad) {
    input.HorizontalLoad = FieldValue(texts, fiHorizontalLoad);
  }
  input.Moment = FieldValue(texts, fiMoment);
  input.SizeB = FieldValue(texts, fiSizeB);
  if (shape == TFoundationShape::shpCross) {
    input.SizeA = FieldValue(texts, fiSizeA);
  }
  input.SizeH = FieldValue(texts, fiSizeH);
  return input;
}

TCalculationResult RunCalculation(const TFieldTexts& texts, TFoundationShape shape,
                                  TLoadCase loadCase, TReportLines& lines) {
  TCalculationResult result;
  result.Message = ValidateInputs(texts, shape, loadCase);
  if (result.Message)
    return result;
  if (shape == TFoundationShape::shpBallast) {
    result.Message = kBallastRefused;
    return result;
  }

  const TFoundationInput input = BuildFoundationInput(texts, shape, loadCase);
  switch (shape) {
    case TFoundationShape::shpSquare:
      result.Values = CheckSquareFoundation(input, lines);
      break;
    case TFoundationShape::shpCircular:
      result.Values = CheckCircularFoundation(input, lines);
      break;
    case TFoundationShape::shpCross:
      result.Values = CheckCrossFoundation(input, lines);
      break;
    case TFoundationShape::shpBallast:
      break;
  }
  if (result.Values && result.Values->Outcome == TCheckOutcome::coImplausible) {
    result.Message = kImplausibleData;
  }
  return result;
}

}  // namespace cranebase
