#include "core/shapes.h"

namespace cranebase {

namespace {

constexpr unsigned Sizes(std::initializer_list<TFieldIndex> fields) {
  unsigned bits = 0;
  for (const TFieldIndex field : fields)
    bits |= 1u << field;
  return bits;
}

constexpr TDirectionInfo kOnly = {"", "", "", ""};

// clang-format off
constexpr std::array<TShapeInfo, kShapeCount> kShapes = {{
    {TFoundationShape::shpSquare, "square", "方形", "fangxing.bmp", Sizes({fiSizeB, fiSizeH}),
     {{{"0 度角", "0", "0°", "0°方向（平行于边）"}, {"45度角", "45", "45°", "45°方向（沿对角线）"}}}, 2,
     "b × b block of height h: 0° and 45° directions"},
    {TFoundationShape::shpCircular, "circular", "圆形", "yuan.bmp", Sizes({fiSizeB, fiSizeH}),
     {{{"", "", "", "沿弯矩方向"}, kOnly}}, 1,
     "disc of diameter d (the field b) and height h"},
    {TFoundationShape::shpCross, "cross", "十字形", "shizi.bmp",
     Sizes({fiSizeB, fiSizeH, fiSizeA}), {{{"", "", "", "沿受荷臂方向"}, kOnly}}, 1,
     "two arms b long and a wide crossing at their midpoints"},
    // Validated, then refused: its tables keep one direction's columns, which stay empty.
    {TFoundationShape::shpBallast, "ballast", "压重型", "yazhong.bmp",
     Sizes({fiSizeB, fiSizeH, fiSizeA, fiSizeF}), {{kOnly, kOnly}}, 1,
     "ballast type: validated, then refused"},
}};
// clang-format on

constexpr bool InEnumOrder() {
  for (int i = 0; i < kShapeCount; ++i) {
    if (static_cast<int>(kShapes[i].Shape) != i)
      return false;
  }
  return true;
}
static_assert(InEnumOrder(), "the shape table is indexed by TFoundationShape");

}  // namespace

const std::array<TShapeInfo, kShapeCount>& Shapes() {
  return kShapes;
}

const TShapeInfo& ShapeInfo(TFoundationShape shape) {
  return kShapes.at(static_cast<std::size_t>(shape));
}

const char* ShapeCaption(TFoundationShape shape) {
  return ShapeInfo(shape).Caption;
}

const char* ShapeKey(TFoundationShape shape) {
  return ShapeInfo(shape).Key;
}

std::optional<TFoundationShape> ShapeByKey(std::string_view key) {
  for (const TShapeInfo& shape : kShapes) {
    if (key == shape.Key)
      return shape.Shape;
  }
  return std::nullopt;
}

}  // namespace cranebase
