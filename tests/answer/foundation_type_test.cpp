// A build that carries a foundation type of its own: one entry, registered here, and the project
// reader, the JSON answer, the text table, the sheet and the web page's calls take it with no
// line of their own. The type is a rectangle a wide across the moment and b long along it, with
// the design's closed forms: full contact while e < b/6, q = Fv·(1 + 6e/b)/(a·b) and
// c = b²/(12e); beyond the kern a triangle 3(b/2 − e) long, q = 2Fv/(3a·(b/2 − e)), c = b − 3e.
// A second, a regular octagon, also takes today's codes: its entry says what they read of its
// plan, and the slab's design, overturning, the weak layer and the code sheet's drawing of the
// base follow from it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "answer/answer.h"
#include "checks/foundation_type.h"
#include "checks/pressure_solver.h"
#include "checks/structural_checks.h"
#include "compute/all_cases.h"
#include "content/drawings.h"
#include "content/sheet_content.h"
#include "core/arithmetic.h"
#include "core/report.h"
#include "web/page_api.h"

namespace cranebase {
namespace {

using Json = nlohmann::ordered_json;

TCheckResult CheckRectangle(const TFoundationInput& input, TReportLines& lines) {
  TCheckResult result;
  result.Loads = CombineLoads(input);
  const Ext fv = result.Loads.VerticalLoad;
  const Ext e = result.Loads.Eccentricity;
  const Ext b = input.SizeB;
  const Ext a = input.SizeA;
  if (6 * e < b) {
    result.C = StoreDouble(Div(b * b, 12 * e));
    result.Q = StoreDouble(Div(fv * (1 + Div(6 * e, b)), a * b));
  } else {
    result.C = StoreDouble(b - 3 * e);
    result.Q = StoreDouble(Div(2 * fv, 3 * a * (b / 2 - e)));
  }
  if (e < b / 2) {
    WriteSingleDirectionReport(lines, input.LoadCaseCaption, result.Loads.Eccentricity, result.C,
                               result.Q, input.AllowablePressure);
    result.Outcome = TCheckOutcome::coReported;
  }
  return result;
}

double HalfLength(const TFoundationInput& input, int /*direction*/) {
  return StoreDouble(static_cast<Ext>(input.SizeB) / 2);
}

TBaseOutline RectanglePlan(const TFoundationInput& input) {
  const double x = input.SizeB / 2;
  const double y = input.SizeA / 2;
  TBaseOutline outline;
  outline.Vertices[0] = {x, y};
  outline.Vertices[1] = {-x, y};
  outline.Vertices[2] = {-x, -y};
  outline.Vertices[3] = {x, -y};
  outline.VertexCount = 4;
  return outline;
}

double RectangleArea(const TFoundationInput& input) {
  return StoreDouble(static_cast<Ext>(input.SizeA) * input.SizeB);
}

constexpr TFieldRenaming kRectangleNames[] = {
    {fiSizeB, {"b", "长度", "外形尺寸b输入错误，请重新输入"}},
    {fiSizeA, {"a", "宽度", "外形尺寸a输入错误，请重新输入"}}};

const TFoundationType& kRectangle = RegisterFoundationType({
    .Key = "rectangle",
    .Caption = "矩形",
    .Picture = "fangxing.bmp",
    .Description = "a × b block of height h, the moment along b",
    .SizeFields = FieldBits({fiSizeB, fiSizeH, fiSizeA}),
    .Renamings = kRectangleNames,
    .DirectionTable = {{{"", "", "", "沿长边方向", "b/2", 0}, kNoDirection}},
    .DirectionCount = 1,
    .CheckSets = SetBit(TCheckSet::csDesign),
    .Check = CheckRectangle,
    .LoadedEdge = HalfLength,
    .Outline = RectanglePlan,
    .Area = RectangleArea,
});

// b = 6 m along the moment, a = 3 m across: Fv = 1.6·100 + 800 + 640 = 1600 kN, e = 1200/1600 =
// 0.75 m < b/6 = 1 m: q = 1600·(1 + 0.75)/18 = 155.5… kPa, c = 36/9 = 4 m.
const char* const kLine =
    R"({"shape": "rectangle", "case": "basic", "fields": {"b": "6", "a": "3", "h": "1.5", )"
    R"("PB": "200", "M": "1200", "F1": "800", "F2": "100", "Fg": "640"}})";

TEST(FoundationTypeTest, IsReadAndAnsweredLikeTheDesignsOwn) {
  EXPECT_EQ(ShapeByKey("rectangle"), kRectangle.Shape);
  answer::TAnswerOptions options;
  std::string out;
  ASSERT_TRUE(answer::AnswerLine(out, kLine, 1, options));
  const Json single = Json::parse(out);
  ASSERT_EQ(single["outcome"], "report") << out;
  EXPECT_EQ(single["values"]["e"], 0.75);
  EXPECT_EQ(single["values"]["c"], 4);
  EXPECT_NEAR(single["values"]["q"].get<double>(), 1600 * 1.75 / 18, 1e-12);
  EXPECT_EQ(single["lines"].size(), 4u);
}

TEST(FoundationTypeTest, ItsFieldsAreValidatedUnderItsOwnNames) {
  answer::TAnswerOptions options;
  std::string line = kLine;
  line.replace(line.find(R"("a": "3")"), 8, R"("a": "x")");
  std::string out;
  ASSERT_TRUE(answer::AnswerLine(out, line, 1, options));
  const Json answer = Json::parse(out);
  EXPECT_EQ(answer["outcome"], "message");
  EXPECT_EQ(answer["message"], "外形尺寸a输入错误，请重新输入");
}

TEST(FoundationTypeTest, TheTextTableNamesItAndItsVerdicts) {
  answer::TAnswerOptions options;
  options.AllCases = true;
  options.Format = answer::TAnswerFormat::afText;
  std::string out;
  ASSERT_TRUE(answer::AnswerLine(out, kLine, 1, options));
  EXPECT_NE(out.find("基础形式：矩形\n"), std::string::npos) << out;
  // Basic stability: Fv = 1.6·100 + 800 + 640 = 1600 kN, e = 1200/1600 = 0.75 m inside the kern
  // (b/6 = 1 m): q = Fv/(b·a)·(1 + 6e/b) = 1600/18 × 1.75 = 155.56 kPa.
  EXPECT_NE(out.find("基本稳定性  0.75   4      155.56   通过    通过"), std::string::npos) << out;
}

TEST(FoundationTypeTest, TheSheetListsItsSizesUnderItsNames) {
  const TAllCasesResult all =
      RunAllCases({"6", "1.5", "3", "", "200", "1200", "0", "800", "100", "640"}, kRectangle.Shape);
  const sheet::TSheetContent sheet = sheet::SheetOfAllCases(all.Cases.front().Result.Texts, all);
  const sheet::TSheetBlock& inputs = *sheet::BlocksWithRole(sheet, "inputs").front();
  const std::vector<std::vector<std::string>> expected = {
      {"基础形式", "", "矩形", ""},           {"长度", "b", "6", "m"},
      {"基础高度", "h", "1.5", "m"},          {"宽度", "a", "3", "m"},
      {"地面许用应力", "[PB]", "200", "kPa"}, {"基础重量", "Fg", "640", "kN"}};
  EXPECT_EQ(inputs.Rows, expected);
  ASSERT_EQ(sheet.Cases.size(), 5u);
  ASSERT_EQ(sheet.Cases.front().Directions.size(), 1u);
  const sheet::TDirectionSection& direction = sheet.Cases.front().Directions.front();
  EXPECT_EQ(direction.Title, "沿长边方向");
  // The drawing shows the rectangle's own plan: 6 m along the moment, 3 m across it.
  const TBaseOutline& plan = direction.Geometry.Plan;
  ASSERT_EQ(plan.Kind, TOutlineKind::okPolygon);
  ASSERT_EQ(plan.VertexCount, 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(std::abs(plan.Vertices[static_cast<std::size_t>(i)].X), 3);
    EXPECT_EQ(std::abs(plan.Vertices[static_cast<std::size_t>(i)].Y), 1.5);
  }
  EXPECT_EQ(direction.Geometry.HalfLength, 3);
  EXPECT_EQ(direction.Geometry.HalfWidth, 1.5);
  const drawing::TDrawingDescription drawn =
      sheet::DirectionsDrawing(sheet.Cases.front().Directions);
  EXPECT_GT(drawn.Width, 0);
}

TEST(FoundationTypeTest, ThePageOffersItAndCalculatesIt) {
  const Json tables = Json::parse(web::PageTables());
  bool listed = false;
  for (const Json& shape : tables["shapes"]) {
    if (shape["key"] == "rectangle") {
      listed = true;
      EXPECT_EQ(shape["caption"], "矩形");
      EXPECT_EQ(shape["names"]["a"]["name"], "宽度");
    }
  }
  EXPECT_TRUE(listed);
  const Json calculated = Json::parse(web::PageCalculate(kLine));
  EXPECT_EQ(calculated["outcome"], "report") << calculated.dump();
}

// ---------------------------------------------------------------------------------------------
// A type of its own under today's codes: a regular octagon b across its flats, registered with
// what the codes read of its plan and nothing else. The slab's design, overturning and the weak
// layer take it from its entry, and their values are the closed forms of its own geometry.

constexpr double kRootTwo = 1.4142135623730951;

// Half the distance across the flats, q, and half a side, s = q·(√2 − 1): the flats lie at q
// along the axes and the diagonal ones at |x| + |y| = q + s.
double HalfFlats(const TFoundationInput& input) {
  return input.SizeB / 2;
}

double HalfSide(const TFoundationInput& input) {
  return input.SizeB / 2 * (kRootTwo - 1);
}

TBaseOutline OctagonPlan(const TFoundationInput& input) {
  const double q = HalfFlats(input);
  const double s = HalfSide(input);
  TBaseOutline outline;
  outline.Vertices = {{{q, -s}, {q, s}, {s, q}, {-s, q}, {-q, s}, {-q, -s}, {-s, -q}, {s, -q}}};
  outline.VertexCount = 8;
  outline.SymmetryRange = 45;
  return outline;
}

double OctagonArea(const TFoundationInput& input) {
  return 2 * (kRootTwo - 1) * input.SizeB * input.SizeB;
}

// The design's check through the pressure solver, along a flat's normal.
TCheckResult CheckOctagon(const TFoundationInput& input, TReportLines& lines) {
  TCheckResult result;
  result.Loads = CombineLoads(input);
  const TDirectionalPressure p =
      SolvePressure(OctagonPlan(input), result.Loads.VerticalLoad, result.Loads.Eccentricity, 0);
  if (p.Outcome != TPressureOutcome::poCarried)
    return result;
  result.Q = p.Peak;
  // Where the pressure, carried on linearly, would reach zero, from the centre away from the load.
  result.C = p.PressedDepth * p.Peak / (p.Peak - p.FarPressure) - p.Extent / 2;
  WriteSingleDirectionReport(lines, input.LoadCaseCaption, result.Loads.Eccentricity, result.C,
                             result.Q, input.AllowablePressure);
  result.Outcome = TCheckOutcome::coReported;
  return result;
}

// The part of a convex polygon where a·x + b·y ≥ k.
std::vector<TPlanPoint> Clipped(const std::vector<TPlanPoint>& polygon, double a, double b,
                                double k) {
  std::vector<TPlanPoint> part;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const TPlanPoint& p = polygon[i];
    const TPlanPoint& q = polygon[(i + 1) % polygon.size()];
    const double fp = a * p.X + b * p.Y - k;
    const double fq = a * q.X + b * q.Y - k;
    if (fp >= 0)
      part.push_back(p);
    if ((fp > 0 && fq < 0) || (fp < 0 && fq > 0)) {
      const double t = fp / (fp - fq);
      part.push_back({p.X + t * (q.X - p.X), p.Y + t * (q.Y - p.Y)});
    }
  }
  return part;
}

// Beyond x, within the 90° wedge |y| ≤ x for punching and bending, across the whole width for
// shear.
TPlanRegion OctagonPart(const TFoundationInput& input, TRegionUse use, double x, bool heel) {
  const TBaseOutline plan = OctagonPlan(input);
  std::vector<TPlanPoint> part(plan.Vertices.begin(), plan.Vertices.begin() + plan.VertexCount);
  part = Clipped(part, 1, 0, x);
  if (use != TRegionUse::ruShear)
    part = Clipped(Clipped(part, 1, -1, 0), 1, 1, 0);
  std::array<TPlanPoint, kMaxRegionVertices> near{};
  const int count = static_cast<int>(part.size());
  EXPECT_LE(count, kMaxRegionVertices);
  for (int i = 0; i < count && i < kMaxRegionVertices; ++i)
    near[static_cast<std::size_t>(i)] = part[static_cast<std::size_t>(i)];
  return PolygonRegion(near, count, heel);
}

double OctagonWidth(const TFoundationInput& input, double x) {
  const double q = HalfFlats(input);
  return 2 * std::min(q, q + HalfSide(input) - std::abs(x));
}

TTurningEdge OctagonTurningEdge(const TFoundationInput& input) {
  return {HalfFlats(input), 0};
}

TExpression AcrossFlats(const TFoundationInput& input) {
  return TExpression::Stored({{"b", ""}, TQuantityKind::qkLength},
                             TExpression::Input({"b", ""}, input.SizeB, TQuantityKind::qkLength));
}

// The octagon grown by t beyond every flat: 2(√2 − 1)(b + 2t)².
TExpression OctagonSpreadArea(const TFoundationInput& input, const TExpression& spread) {
  return TExpression::Stored(
      {{"A", "z"}, TQuantityKind::qkArea},
      TExpression::Constant("2(√2 − 1)", 2 * (kRootTwo - 1)) *
          Square(TExpression::Input({"b", ""}, input.SizeB, TQuantityKind::qkLength) + 2 * spread));
}

constexpr TFieldRenaming kOctagonNames[] = {
    {fiSizeB, {"b", "对边距离", "外形尺寸b输入错误，请重新输入"}}};

const TFoundationType& kOctagon = RegisterFoundationType({
    .Key = "octagon",
    .Caption = "八边形",
    .Picture = "fangxing.bmp",
    .Description = "regular octagon b across its flats",
    .SizeFields = FieldBits({fiSizeB, fiSizeH}),
    .Renamings = kOctagonNames,
    .DirectionTable = {{{"", "", "", "垂直于边方向", "b/2", 0}, kNoDirection}},
    .DirectionCount = 1,
    .CheckSets = SetBit(TCheckSet::csDesign) | SetBit(TCheckSet::csCode),
    .Check = CheckOctagon,
    .LoadedEdge = HalfLength,
    .Outline = OctagonPlan,
    .Area = OctagonArea,
    .Code = {.BearingWidthName = "对边距离",
             .BearingWidthOf = AcrossFlats,
             .LengthSymbol = "b",
             .SlabChecks = true,
             .SlabPart = OctagonPart,
             .SectionWidth = OctagonWidth,
             .TurningEdge = OctagonTurningEdge,
             .SpreadWidthOf = AcrossFlats,
             .SpreadAreaOf = OctagonSpreadArea},
});

// b = 6 m, h = 1.4 m, storm: F1 = 1416 kN, M = 1000 kN·m; 1.4 m deep (no soil on it), the mast
// 1.7 m, a weak layer 2.4 m below of Es1/Es2 = 5.
const char* const kOctagonLine =
    R"({"shape": "octagon", "case": "storm", "fields": {"b": "6", "h": "1.4", "PB": "300", )"
    R"("M": "1000", "FH": "0", "F1": "1416", "F2": "0", "Fg": "1000"}, "code": {"fak": "180", )"
    R"("soil": "clay", "depth": "1.4", "mast": "1.7", "weak_depth": "2.4", "weak_fak": "80", )"
    R"("es_ratio": "5"}})";

testing::AssertionResult Near(double actual, double expected) {
  if (std::fabs(actual - expected) <= 1e-9 * (1 + std::fabs(expected)))
    return testing::AssertionSuccess();
  return testing::AssertionFailure() << actual << " against " << expected;
}

TEST(FoundationTypeTest, TodaysCodesTakeItsPlanFromItsEntry) {
  answer::TAnswerOptions options;
  std::string out;
  ASSERT_TRUE(answer::AnswerLine(out, kOctagonLine, 1, options));
  const Json answer = Json::parse(out);
  ASSERT_EQ(answer["outcome"], "report") << out;
  const Json& code = answer["code"];
  for (const char* verdict : {"punching", "reinforcement", "overturning", "sliding", "weak_layer"})
    EXPECT_TRUE(code["verdicts"].contains(verdict)) << verdict << ": " << out;
  EXPECT_FALSE(code["verdicts"].contains("shear_arm"));
  EXPECT_FALSE(code["bars"].get<std::string>().empty());

  // A = 2(√2 − 1)·36, Gk = 25·A·1.4, Nk = 1416 + Gk, ek = 1000/Nk; every flat 3 m from the centre.
  const double q = 3;
  const double area = 2 * (kRootTwo - 1) * 36;
  const double gk = 25 * area * 1.4;
  const double nk = 1416 + gk;
  const double ek = 1000 / nk;
  EXPECT_TRUE(Near(code["Gk"].get<double>(), gk));
  EXPECT_TRUE(Near(code["K_overturning"].get<double>(), q / ek));

  // Full contact in every direction (ek = 0.41 m within I/(A·R) = 0.73 m at the corners), so the
  // pressure is linear and the flat's normal governs: p = P0 + σ·x, P0 = N/A, σ = N·e/I with
  // I = b⁴/12 less the four corner triangles (legs q − s at (q, q)), N = 1.35·Nk, g = 1.35·Gk/A.
  const double s = q * (kRootTwo - 1);
  const double triangle =
      (q - s) * (q - s) / 2 / 6 * (q * q + q * q + s * s + q * q + q * s + s * q);
  const double inertia = 1296.0 / 12 - 4 * triangle;
  const double n = 1.35 * nk;
  const double p0 = n / area;
  const double sigma = n * ek / inertia;
  const double g = 1.35 * gk / area;
  // The cone's side c = at/2 + h0 lies beyond (q + s)/2, where the wedge |y| ≤ x meets the
  // diagonal flats: the loaded part is |y| ≤ q + s − x from c to q.
  const double c = 0.85 + code["h0"].get<double>();
  ASSERT_GT(c, (q + s) / 2);
  const double k = q + s;
  const double al = 2 * k * (q - c) - (q * q - c * c);
  const double firstMoment = k * (q * q - c * c) - 2 * (q * q * q - c * c * c) / 3;
  EXPECT_TRUE(Near(code["Fl"].get<double>(), (p0 - g) * al + sigma * firstMoment));

  // z/b = 0.4, Es1/Es2 = 5: θ = 19°; Az = 2(√2 − 1)(6 + 2·2.4·tan19°)²;
  // pz = A·(Nk/A − 18·1.4)/Az.
  const double t = 2.4 * std::tan(19 * 3.14159265358979323846 / 180);
  const double spread = 2 * (kRootTwo - 1) * (6 + 2 * t) * (6 + 2 * t);
  EXPECT_TRUE(Near(code["pz"].get<double>(), area * (nk / area - 18 * 1.4) / spread));
}

// The code sheet's plan of the base is the type's outline, named by its size, with the bars its
// slab's design laid.
TEST(FoundationTypeTest, TheCodeSheetDrawsItsOwnPlan) {
  TFieldTexts texts = {"6", "1.4", "", "", "300", "1000", "0", "1416", "0", "1000"};
  TCodeInput code;
  code.Fak = 180;
  code.Depth = 1.4;
  code.Mast = 1.7;
  const TAllCasesResult all =
      RunCases(kOctagon.Shape, {{TLoadCase::lcStormAttack, texts}}, kFullStop, code);
  const sheet::TSheetContent sheet = sheet::SheetOfAllCases(texts, all);
  const drawing::TDrawingDescription* base = nullptr;
  for (const sheet::TCaseSection& section : sheet.Cases) {
    if (section.Heading == "基础平面及剖面图")
      base = &section.Figures.front();
  }
  ASSERT_NE(base, nullptr);
  int octagons = 0;
  for (const drawing::TPrimitive& primitive : base->Primitives) {
    const auto* shape = std::get_if<drawing::TDrawnShape>(&primitive);
    octagons += shape != nullptr && shape->Shape.Kind == drawing::TShapeKind::skPolygon &&
                shape->Shape.Points.size() == 8;
  }
  EXPECT_EQ(octagons, 1);
  std::vector<std::string> labels;
  for (const drawing::TText& text : base->Texts)
    labels.push_back(text.Whole());
  EXPECT_NE(std::find(labels.begin(), labels.end(), "b=6 m"), labels.end());
  const std::string bars =
      "底部双向 " + BarsMark(*SteelGradeByKey(kDefaultSteelKey),
                             all.Cases.front().CodeResult->Structural->Slab.Bottom.Bars);
  EXPECT_EQ(std::count(labels.begin(), labels.end(), bars), 2) << bars;
}

}  // namespace
}  // namespace cranebase
