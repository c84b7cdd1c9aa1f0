// A line drawing described as plain data, whoever draws it: QPainter on the desktop, in the PDF and
// the OpenDocument pictures, SVG text on the web page and in the HTML sheet. Its lines, shapes,
// shaded regions, dimension lines and arrows in drawing units (a 96 dpi pixel, y downward), and
// its texts with their places already chosen. No Qt and no fonts: a text's size follows from one
// fixed measuring rule (TextWidth) that every renderer honours by making the text fill its
// measured box, so that a label stands at the same place on the desktop, on the page and in the
// print, and a label placed clear of the others stays clear everywhere.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace cranebase::drawing {

struct TPoint {
  double X = 0;
  double Y = 0;
};

// An axis-parallel box in drawing units, y downward.
struct TBox {
  double Left = 0;
  double Top = 0;
  double Right = 0;
  double Bottom = 0;

  double Width() const { return Right - Left; }
  double Height() const { return Bottom - Top; }
  // Boxes that only touch do not overlap.
  bool Intersects(const TBox& other) const;
  bool Contains(const TBox& other) const;
  double OverlapArea(const TBox& other) const;
  TBox Translated(double dx, double dy) const;
  TBox Grown(double margin) const;
};

// The pens of the drawings, one look each wherever they are drawn.
enum class TPen {
  pnNone,         // no stroke: a shape that is only filled
  pnOutline,      // outlines of bodies, a little heavier than the rest
  pnThin,         // dimension, extension and construction lines
  pnHidden,       // dashed: edges hidden behind a face, the punching cone's base
  pnCentre,       // long dash and dot: axes and centre lines
  pnSection,      // dash and dot at the outline's weight: where a section cuts (I–I)
  pnZeroLine,     // the zero-pressure line that the check gives, in kZeroLineColour
  pnEquilibrium,  // dashed: the zero-pressure line that equilibrium gives, in its own colour
};

// How a pen ends a line and joins two.
enum class TLineCap { lcFlat, lcRound };
enum class TLineJoin { ljMiter, ljRound };

struct TPenStyle {
  double Width = 1;                // drawing units
  unsigned Colour = 0;             // ARGB
  std::array<double, 4> Dashes{};  // dash, gap, dash, gap in drawing units; zeros where solid
  std::size_t DashCount = 0;       // 0: a solid line
  TLineCap Cap = TLineCap::lcFlat;
  TLineJoin Join = TLineJoin::ljMiter;
};

TPenStyle PenStyle(TPen pen);

// The colours (ARGB) that mark the zero-pressure lines: the reported one, and the one that
// equilibrium gives where the check's method does not.
inline constexpr unsigned kZeroLineColour = 0xffd00000;
inline constexpr unsigned kEquilibriumLineColour = 0xff0040d0;

// The fills of shapes, hatches and arrowheads.
enum class TFill {
  flNone,     // not filled
  flPressed,  // the pressed part of the base and the pressure under it: light grey
  flMast,     // the mast standing on the slab: a darker grey
  flInk,      // arrowheads: black
};

// The ARGB colour of a fill; a drawing stands on white paper.
unsigned FillColour(TFill fill);
inline constexpr unsigned kPaperColour = 0xffffffff;

// A polygon, a polyline or an ellipse (a circle where both radii are equal).
enum class TShapeKind {
  skPolygon,   // closed through Points
  skPolyline,  // open through Points
  skEllipse,   // Centre with RadiusX and RadiusY
};

struct TShape {
  TShapeKind Kind = TShapeKind::skPolygon;
  std::vector<TPoint> Points;
  TPoint Centre;
  double RadiusX = 0;
  double RadiusY = 0;

  static TShape Polygon(std::vector<TPoint> points);
  static TShape Polyline(std::vector<TPoint> points);
  static TShape Rectangle(const TBox& box);
  static TShape Ellipse(TPoint centre, double radiusX, double radiusY);
  TBox Bounds() const;
  TShape Translated(double dx, double dy) const;
};

struct TLine {
  TPoint From;
  TPoint To;
  TPen Pen = TPen::pnThin;
};

// A shape stroked with its pen over its fill.
struct TDrawnShape {
  TShape Shape;
  TPen Pen = TPen::pnOutline;
  TFill Fill = TFill::flNone;
};

// A region shaded with its hatch and no outline: the pressed part of a base, the loaded area of
// the slab. The pressed ground is shaded solid rather than with hatch lines, which would hide the
// coloured zero-pressure line that crosses it.
struct THatch {
  TShape Region;
  TFill Fill = TFill::flPressed;
};

// The part of a shape inside a box, as a polygon (or the shape itself where it is not cut), so
// that a hatch cut at the zero-pressure line is one plain region to every renderer. An ellipse is
// taken as a polygon of kEllipseCorners corners: at the drawings' radii of up to 90 units it
// strays less than 0.014 of a unit from the curve, under the outline drawn over it.
inline constexpr int kEllipseCorners = 180;
TShape ClippedToBox(const TShape& shape, const TBox& box);

// A dimension line between two points, an arrowhead on each end pointing outward onto the
// extension lines; its value is a text of the drawing, placed like any other.
struct TDimension {
  TPoint From;
  TPoint To;
  double HeadLength = 6;
};

// An arrow from From to To with its head at To: the moment's direction.
struct TArrow {
  TPoint From;
  TPoint To;
  double HeadLength = 7;
};

// The half width of the drawings' arrowheads.
inline constexpr double kArrowHeadHalfWidth = 2.2;

// What a dimension line or an arrow is drawn as: its shaft with the thin pen, and its heads
// filled with ink, each three corners with the tip first.
struct TArrowParts {
  TLine Shaft;
  std::vector<std::array<TPoint, 3>> Heads;
};

TArrowParts ArrowParts(const TDimension& dimension);
TArrowParts ArrowParts(const TArrow& arrow);
// A filled head with its tip at `tip`, pointing away from `from`; none where the two meet.
std::optional<std::array<TPoint, 3>> ArrowHead(TPoint tip, TPoint from, double length,
                                               double halfWidth = kArrowHeadHalfWidth);

using TPrimitive = std::variant<TLine, TDrawnShape, THatch, TDimension, TArrow>;

// ---------------------------------------------------------------------------------------------
// Texts

// The two faces of the drawings' texts: the Chinese captions in the window's 宋体 (AR PL UMing CN
// where installed), the symbols and values in DejaVu Serif Italic, as the window's pictures letter
// them.
enum class TFace {
  fcCaption,  // captions: Chinese with Latin letters and digits in the face's half-width glyphs
  fcLabel,    // labels: italic Latin letters, digits and signs, with subscripts
};

inline constexpr double kLabelSize = 12;
inline constexpr double kCaptionSize = 13;
// A subscript is set smaller and lowered, as the window's pictures set them.
inline constexpr double kSubscriptScale = 0.72;
inline constexpr double kSubscriptDrop = 0.28;  // of the main size, below the baseline
double SubscriptSize(double size);

// The width in drawing units of a text at a size (pixels per em) in a face: the one rule by which
// every drawing's texts are measured and placed, and which every renderer makes its letters fill.
// A character outside the face's table counts a full em: wide enough that nothing set beside it
// overlaps. Bytes that are not UTF-8 count a full em each.
double TextWidth(std::string_view text, TFace face, double size);

// How far the face's letters reach above and below the baseline, and the height of its capitals,
// in ems: what a text's box spans and where a text centred on a point puts its baseline.
struct TFaceExtent {
  double Above = 0;
  double Below = 0;
  double CapHeight = 0;
};

TFaceExtent FaceExtent(TFace face);

enum class THorizontalAnchor { haLeft, haCentre, haRight };
// Top and bottom are the text's box's; middle centres the capitals on the point.
enum class TVerticalAnchor { vaTop, vaMiddle, vaBaseline, vaBottom };

struct TTextRun {
  std::string Text;
  bool Subscript = false;
};

// One place a text may take: the point and which part of the text stands on it.
struct TTextPlace {
  TPoint At;
  THorizontalAnchor Horizontal = THorizontalAnchor::haLeft;
  TVerticalAnchor Vertical = TVerticalAnchor::vaMiddle;
};

// The anchors by short names, as the drawings' own code writes its places.
inline constexpr auto kLeft = THorizontalAnchor::haLeft;
inline constexpr auto kCentre = THorizontalAnchor::haCentre;
inline constexpr auto kRight = THorizontalAnchor::haRight;
inline constexpr auto kMiddle = TVerticalAnchor::vaMiddle;
inline constexpr auto kBottom = TVerticalAnchor::vaBottom;
inline constexpr auto kTop = TVerticalAnchor::vaTop;

// A place for a text: the point, and which of the text's ends and which of its heights stand on
// it.
inline TTextPlace At(double x, double y, THorizontalAnchor horizontal = kLeft,
                     TVerticalAnchor vertical = kMiddle) {
  return {{x, y}, horizontal, vertical};
}

struct TText {
  std::vector<TTextRun> Runs;
  TFace Face = TFace::fcLabel;
  double Size = kLabelSize;
  // The places the text may take, the most fitting first; PlaceTexts chooses one.
  std::vector<TTextPlace> Candidates;
  std::size_t Chosen = 0;
  TBox Box;  // the measured box at the chosen place

  std::string Whole() const;
};

// A caption or a label of one run, or of a symbol with its subscript and what follows.
TText Caption(std::string text, std::vector<TTextPlace> candidates);
TText Label(std::string text, std::vector<TTextPlace> candidates);
TText Subscripted(std::string symbol, std::string subscript, std::string after,
                  std::vector<TTextPlace> candidates);

// The measured box of a text at a place: the width of its runs by TextWidth, from the face's
// reach above the baseline to its reach below it (or its subscript's, lower).
TBox MeasuredBox(const TText& text, const TTextPlace& place);

// One run of a placed text as a renderer sets it: its left end on the baseline, its size, and
// the width it fills.
struct TRunPlace {
  std::string Text;
  bool Subscript = false;
  double X = 0;
  double Baseline = 0;
  double Size = 0;
  double Width = 0;
};

// The runs of a text at its chosen place; none for a text without a place.
std::vector<TRunPlace> RunPlaces(const TText& text);

// ---------------------------------------------------------------------------------------------
// The drawing

// What texts keep clear of a line: its extent and this much on either side of it (on every side
// of a slanting one), room for the pen and a small gap.
inline constexpr double kLineClearance = 3;

struct TDrawingDescription {
  double Width = 0;
  double Height = 0;
  // Drawn in order on white paper, the texts over them all.
  std::vector<TPrimitive> Primitives;
  std::vector<TText> Texts;
  // The boxes that texts keep clear of besides each other: the lines that matter.
  std::vector<TBox> KeepClear;

  // A line, which texts keep clear of where `keepClear`.
  void AddLine(TPoint from, TPoint to, TPen pen, bool keepClear = false);
  void AddShape(TShape shape, TPen pen, TFill fill = TFill::flNone);
  // A hatch over the region, or over its part inside `within` where that is given.
  void AddHatch(const TShape& region, std::optional<TBox> within, TFill fill = TFill::flPressed);
  // A dimension line or an arrow, which texts keep clear of.
  void AddDimension(TPoint from, TPoint to, double headLength = 6);
  void AddArrow(TPoint from, TPoint to, double headLength = 7);
  void AddText(TText text);
  // Another drawing set into this one with its top left corner at (dx, dy), its texts where they
  // were placed there.
  void Insert(const TDrawingDescription& part, double dx, double dy);
};

// Chooses every text's place, in the order the texts were added: the first candidate whose
// measured box lies inside the drawing clear of the boxes placed before it and of KeepClear; where
// none is, the one that overlaps least (the area outside the drawing counting as overlap), the
// earlier of equals.
void PlaceTexts(TDrawingDescription& drawing);

}  // namespace cranebase::drawing
