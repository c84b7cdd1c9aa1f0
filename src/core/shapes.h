// The foundation types, described once: what the window, the batch tool, the project document, the
// field validation and the tables of results read of a type. A new type is a new row here.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "core/fields.h"
#include "core/foundation_input.h"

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
};

inline constexpr int kMaxDirections = 2;

struct TShapeInfo {
  TFoundationShape Shape;
  const char* Key;      // in the batch tool and the project document: "square" …
  const char* Caption;  // as its radio button reads: "方形" …
  const char* Picture;  // its picture under pic/: "fangxing.bmp" …
  // The size fields that a calculation of the type reads, one bit per TFieldIndex; the window
  // shows their rows and hides the others.
  unsigned SizeFields;
  // The directions its check examines, in the report's order.
  std::array<TDirectionInfo, kMaxDirections> DirectionTable;
  int DirectionCount;
  // What the batch tool's help says it is.
  const char* Description;

  bool ReadsSize(TFieldIndex field) const { return (SizeFields & (1u << field)) != 0; }
  std::span<const TDirectionInfo> Directions() const {
    return {DirectionTable.data(), static_cast<std::size_t>(DirectionCount)};
  }
};

inline constexpr int kShapeCount = 4;

// Every type, in the order of the window's radio buttons (the order of TFoundationShape).
const std::array<TShapeInfo, kShapeCount>& Shapes();

const TShapeInfo& ShapeInfo(TFoundationShape shape);

// The type's caption as its radio button reads: "方形", "圆形", "十字形", "压重型".
const char* ShapeCaption(TFoundationShape shape);

// The type's key in the batch tool and the project document: "square", "circular", "cross",
// "ballast".
const char* ShapeKey(TFoundationShape shape);

// The type of a key; keys are case-sensitive.
std::optional<TFoundationShape> ShapeByKey(std::string_view key);

}  // namespace cranebase
