// A foundation type is one method, described once: its key and captions, the fields it reads and
// what it calls them, whether it is computed at all, its plan and area, the directions of the
// moment that its check examines with the loaded edge of each, the design's check with its
// equilibrium line past the centre, what the current codes read of it, and which sets of checks
// apply; a type with a method of its own (the pile cap) also declares its own input beyond the
// fields, reads it and runs its own calculation. The window's radio buttons, validation, the
// project reader, the batch tool's help, the list of checks, the tables of cases and the sheets
// all ask the type; none of them knows a type by name. A new type is a new entry: its file in
// src/checks/ and a line in the built-in list.
#pragma once

#include <any>
#include <array>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "checks/checks.h"
#include "checks/equilibrium.h"
#include "checks/pressure_solver.h"
#include "checks/slab_region.h"
#include "core/expression.h"
#include "core/fields.h"
#include "core/foundation_input.h"
#include "core/own_texts.h"

namespace cranebase {

// One direction of the moment that the type's check examines.
struct TDirectionInfo {
  // How the report and the tables of cases name it: "0 度角", "45度角"; empty where the type has
  // only one direction.
  const char* Title;
  // Appended to the answer's keys of its values: "c0", "q45"; empty for the only direction.
  const char* KeySuffix;
  // Where two directions share a cell: "0°", "45°".
  const char* Angle;
  // How the sheet heads its derivation: "0°方向（平行于边）".
  const char* SheetTitle;
  // How the sheet names the distance from the centre to the loaded edge: "b/2", "w", "r".
  const char* EdgeSymbol;
  // The moment's direction from the plan's x axis, as the drawing turns the plan: 0, 45.
  double Degrees = 0;
};

inline constexpr int kMaxDirections = 2;

// The unused places of a type's directions.
inline constexpr TDirectionInfo kNoDirection = {"", "", "", "", "", 0};

// The sets of checks that are shown together: each has its own object in the answer, its own
// table and its own part of the sheet.
enum class TCheckSet {
  csDesign,  // stability and ground pressure by GB/T 13752-92, as the report states them
  csCode,    // bearing, eccentricity, punching and reinforcement by GB 50007-2011 and JGJ/T 187,
             // where the input gives "code"
  csPiles,   // the four-pile cap's piles and cap by JGJ 94-2008, on its own calculation
};

inline constexpr int kCheckSetCount = 3;

// The set's bit in TFoundationType::CheckSets.
constexpr unsigned SetBit(TCheckSet set) {
  return 1u << static_cast<unsigned>(set);
}

// A field that the type calls otherwise than the field table does: the circle's b is its
// diameter d.
struct TFieldRenaming {
  TFieldIndex Field;
  TFieldNaming Naming;
};

// Why the current codes refuse a type's sizes, for the batch tool and for the window.
struct TSizeRefusal {
  std::string English;
  std::string Chinese;
};

// The edge a base would turn about, nearest the centre: the distance from the centre (m) and the
// moment's direction from the plan's x axis in which it lies (degrees).
struct TTurningEdge {
  double Distance = 0;
  double Degrees = 0;
};

// What the current codes read of a type's plan.
struct TCodeGeometry {
  // How the bearing capacity's width term names the width it reads ("基础边长"), and that width
  // (m) as the expression the sheet writes: stored under the name it is read by.
  const char* BearingWidthName = "";
  TExpression (*BearingWidthOf)(const TFoundationInput& input) = nullptr;
  // The length L of the eccentricity limit ek ≤ L/k, as the sheet names it: "b", "d".
  const char* LengthSymbol = "b";
  // The side's name of the peak-pressure direction: "（平行于边）" at 0°, "（沿对角线）" at the
  // range's end; empty where every direction is alike.
  const char* AlongZero = "";
  const char* AlongRangeEnd = "";
  // Whether every direction of the moment is alike (the circle): the peak-pressure step names
  // no direction then, and the slab's items need no search over the directions.
  bool DirectionsAlike = false;
  // Whether the slab's punching, shear and bending under the mast are checked for it; then
  // SlabPart and SectionWidth are given.
  bool SlabChecks = false;
  // The part of the slab beyond the line at x (> 0) from the centre across the checked direction,
  // on the loaded side or its mirror at the heel, as punching, bending or shear loads it; empty
  // where x reaches the edge.
  TPlanRegion (*SlabPart)(const TFoundationInput& input, TRegionUse use, double x,
                          bool heel) = nullptr;
  // The width of the base across the checked direction at x from the centre (m): the side, the
  // disc's chord, the arm's width.
  double (*SectionWidth)(const TFoundationInput& input, double x) = nullptr;
  // The width of each arm (m) where the base is arms rather than one block (the cross): the bars
  // of an arm are a count across it, its least top mat the fewest 12 mm bars no more than 200 mm
  // apart, and the arms are checked in shear at h0 from the mast face as beams that wide
  // (GB 50010-2010 6.3.3); none for a block.
  double (*ArmWidth)(const TFoundationInput& input) = nullptr;
  // The edge nearest the centre that the base would turn about, for the overturning check.
  TTurningEdge (*TurningEdge)(const TFoundationInput& input) = nullptr;
  // A weak underlying layer (GB 50007-2011 5.2.7): b of z/b as the table reads it (the side, the
  // diameter, the arm's width), and the area Az that the load spreads over at the layer's top,
  // the base grown by t = z·tanθ beyond every edge, as the sheet writes them.
  TExpression (*SpreadWidthOf)(const TFoundationInput& input) = nullptr;
  TExpression (*SpreadAreaOf)(const TFoundationInput& input, const TExpression& spread) = nullptr;
  // Whether the sheet's drawing of the punching cone and the cantilever (a square's plan and
  // section) shows its slab.
  bool SquareSlabDrawing = false;
  // Why the current codes cannot check the type's sizes although the design can (the cross's arms
  // as wide as they are long), in English and Chinese, from the sizes read (none where a text is
  // not a number: validation refuses it) and their texts as typed; none where they can.
  std::optional<TSizeRefusal> (*RefuseSizes)(const TFieldTexts& texts,
                                             const std::optional<double>& b,
                                             const std::optional<double>& a) = nullptr;
};

// The texts that a type's own reader reads: its object, the keys of "code" that it takes, and
// each case to run.
struct TOwnInputTexts {
  const TOwnTexts* Object = nullptr;  // the type's object in the document, where given
  const TOwnTexts* Code = nullptr;    // "code" by the names of its keys, where given
  // Each case whose fields are numbers, validated and built as its calculation builds them; a
  // case whose field is not a number is left to its calculation, which names the field.
  std::vector<TFoundationInput> Cases;
};

// Why a type's own input cannot be used, naming the key: nothing is computed, and the batch tool
// writes no file.
struct TOwnInputError {
  std::string Key;      // as the document spells it: "spacing", "mast", "F1"
  std::string English;  // for the batch tool: "\"piles\": \"spacing\" must be at least …"
  std::string Chinese;  // for the window: "桩基础参数 spacing（桩中心距）不应小于 …"
};

// What one case of a type's own calculation came to: its result, which the type's checks alone
// read, or the message that stopped it, for input that its reader has not passed.
struct TOwnRun {
  std::any Result;
  std::string Message;
};

// A table of a type's own input as the sheet lists it: the values it ran on, as validated.
struct TInputTable {
  std::string Title;  // empty: the rows join the sheet's table of inputs (项目, 符号, 数值, 单位)
  std::vector<std::string> Head;
  std::vector<std::vector<std::string>> Rows;
};

// A type's own input beyond the fields, and its own calculation: what the type reads from its
// object in the document and from "code", and how a case of it runs.
struct TOwnInputInfo {
  const char* Key = "";          // its object in the document: "piles"
  const char* Chinese = "";      // as a Chinese reason names the object: "桩基础参数"
  const char* Description = "";  // in English, for the batch tool's help
  std::span<const TOwnKeyInfo> Keys{};
  // The keys of "code" that it takes, with its own defaults; another key there is refused, and
  // the current codes' check of the raft, which needs other keys, is not made.
  std::span<const TOwnKeyInfo> CodeKeys{};
  // Reads and checks the texts, numbers with the separator given, into the type's validated input
  // (held as it is and given back to Run), or one error naming the key.
  std::variant<std::any, TOwnInputError> (*Read)(const TOwnInputTexts& texts,
                                                 std::string_view separator) = nullptr;
  // One case on the validated input and the case's fields: the type's own checks, or a message
  // (in Chinese, numbers with the separator) where the input does not pass the type's ranges.
  TOwnRun (*Run)(const std::any& input, const TFoundationInput& caseInput,
                 std::string_view separator) = nullptr;
  // The sheet's tables of the input that a case's result ran on.
  std::vector<TInputTable> (*InputTables)(const std::any& result,
                                          std::string_view separator) = nullptr;
};

struct TFoundationType {
  // Its identity: the design's four types in the order of the window's radio buttons, then any
  // registered later.
  TFoundationShape Shape = TFoundationShape::shpSquare;
  const char* Key = "";      // in the batch tool and the project document: "square" …
  const char* Caption = "";  // as its radio button reads: "方形" …
  const char* Picture = "";  // its picture under pic/: "fangxing.bmp" …
  // What the batch tool's help says it is.
  const char* Description = "";
  // The size fields that a calculation of the type reads, one bit per TFieldIndex; the window
  // shows their rows and hides the others.
  unsigned SizeFields = 0;
  // The fields it names otherwise than the field table.
  std::span<const TFieldRenaming> Renamings{};
  // Whether a case of the type reads a field, where the field table's uses do not say it (the
  // pile cap reads FH in every state and F2 only in service, never [PB] or Fg); none: the uses
  // and SizeFields decide.
  bool (*ReadsField)(TFieldIndex field, TLoadCase loadCase) = nullptr;
  // The directions its check examines, in the report's order.
  std::array<TDirectionInfo, kMaxDirections> DirectionTable{};
  int DirectionCount = 1;
  // The message that refuses the type once its fields are validated (the ballast type); none
  // where it is computed. A refused type has no check and no plan.
  const char* Refusal = nullptr;
  // The sets of checks that apply to it, one SetBit each; a refused type keeps the columns and
  // governing lines of its sets in the tables, empty.
  unsigned CheckSets = 0;

  // The design's check of the type: the zero-pressure line, the peak pressure and plausibility,
  // and the report.
  TCheckResult (*Check)(const TFoundationInput& input, TReportLines& lines) = nullptr;
  // The line that equilibrium gives where the check's own method cannot follow the base past the
  // centre, and the direction it belongs to; none elsewhere.
  std::optional<TEquilibriumLine> (*Equilibrium)(const TFoundationInput& input,
                                                 const TCheckResult& result) = nullptr;
  int EquilibriumDirection = 0;
  // Distance from the centre to the loaded edge along a direction: b/2, w, r (m). The base is in
  // full contact exactly where c lies beyond it.
  double (*LoadedEdge)(const TFoundationInput& input, int direction) = nullptr;
  // The check marks a line past the centre with c = −1 rather than giving its place.
  bool MarksPastCentre = false;
  // The plan, for the pressure of the current codes in any direction, and its area (m²).
  TBaseOutline (*Outline)(const TFoundationInput& input) = nullptr;
  double (*Area)(const TFoundationInput& input) = nullptr;
  TCodeGeometry Code{};
  // Its own input and calculation, where its method is not the design's (the pile cap); none for
  // the types that the design's check and the current codes' checks of the raft calculate.
  const TOwnInputInfo* OwnInput = nullptr;

  bool ReadsSize(TFieldIndex field) const { return (SizeFields & (1u << field)) != 0; }
  std::span<const TDirectionInfo> Directions() const {
    return {DirectionTable.data(), static_cast<std::size_t>(DirectionCount)};
  }
  bool HasSet(TCheckSet set) const { return (CheckSets & SetBit(set)) != 0; }
  bool Computed() const { return Refusal == nullptr; }
};

// The design's types, in the order of the window's radio buttons.
inline constexpr std::size_t kDesignTypeCount = 4;
// The types this program is built with: the design's, then the pile cap.
inline constexpr std::size_t kBuiltInTypeCount = 5;

// The built-in types, each defined in its own file.
extern const TFoundationType kSquareType;
extern const TFoundationType kCircularType;
extern const TFoundationType kCrossType;
extern const TFoundationType kBallastType;
extern const TFoundationType kPileCapType;

// Every type by identity: the built-in ones, then those registered, in order.
const std::vector<const TFoundationType*>& FoundationTypes();

// The built-in types, by identity: found without a look at the registry, since every case row,
// field and check asks for its type many times.
extern const TFoundationType* const kBuiltInTypes[kBuiltInTypeCount];

// A type registered later, by identity; any other raises std::out_of_range.
const TFoundationType& RegisteredFoundationType(TFoundationShape shape);

// The type of an identity given by FoundationTypes(); any other raises std::out_of_range.
inline const TFoundationType& FoundationType(TFoundationShape shape) {
  const auto index = static_cast<std::size_t>(shape);
  return index < kBuiltInTypeCount ? *kBuiltInTypes[index] : RegisteredFoundationType(shape);
}

// The type of a key; keys are case-sensitive.
const TFoundationType* FoundationTypeByKey(std::string_view key);

// Adds a type, for a build that carries types of its own: its identity is the next one free,
// whatever it gives. Must come before any case of it is run.
const TFoundationType& RegisterFoundationType(TFoundationType type);

// The type's caption as its radio button reads: "方形", "圆形", "十字形", "压重型".
const char* ShapeCaption(TFoundationShape shape);

// The type's key in the batch tool and the project document: "square", "circular", "cross",
// "ballast".
const char* ShapeKey(TFoundationShape shape);

// The type of a key; keys are case-sensitive.
std::optional<TFoundationShape> ShapeByKey(std::string_view key);

// Whether a calculation of this type and load case reads the field.
bool FieldIsRead(TFieldIndex field, TFoundationShape shape, TLoadCase loadCase);

// Whether any load case of this type reads the field: the fields that a foundation of the type
// asks for.
bool FieldBelongsToShape(TFieldIndex field, TFoundationShape shape);

// The field's symbol, Chinese name and message as the type calls it.
const TFieldNaming& FieldNaming(TFieldIndex field, TFoundationShape shape);

// The equilibrium values for a reported result where the check's method does not give the real
// peak pressure (the square's 45° direction with e ≥ w/2; the cross with c = −1 and 0 < a < b);
// none elsewhere. Boundaries: e = w/2 exactly counts as the corner triangle (c45 = 0, the limit of
// the check's own line from below); a cross whose line stands exactly at the centre, which the
// check also reports as c = −1, gets c = 0; a cross reported with c = −1 whose residual is still
// positive at the centre (rounding at one of the check's routing limits) gets none. Sizes or
// loads absurd enough to leave the double range raise EArithmeticFault, as in the checks.
std::optional<TEquilibriumLine> OverturnedEquilibrium(const TFoundationInput& input,
                                                      const TCheckResult& result);

// Distance from the centre to the loaded edge along a direction of the moment (an index into the
// type's directions), as the type gives it: b/2 for the square's 0° direction, the half-diagonal
// w for its 45° direction, r for the circle, b/2 for the cross's loaded tip. The base is in full
// contact exactly where c is beyond it.
double LoadedEdgeDistance(const TFoundationInput& input, int direction = 0);

// Bits of TFieldIndex, for SizeFields.
constexpr unsigned FieldBits(std::initializer_list<TFieldIndex> fields) {
  unsigned bits = 0;
  for (const TFieldIndex field : fields)
    bits |= 1u << field;
  return bits;
}

}  // namespace cranebase
