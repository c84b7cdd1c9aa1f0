#include "content/drawing_svg.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>

#include "content/geometry.h"

namespace cranebase::sheet {

namespace {

constexpr double kLabelSize = 12;
constexpr double kCaptionSize = 13;
// The desktop's pens: outlines a little heavier than dimension and construction lines.
constexpr double kOutlineWidth = 1.4;
constexpr double kThinWidth = 1.0;
constexpr double kZeroLineWidth = 1.6;

// A coordinate with two decimals: the drawing's unit is a 96 dpi pixel.
std::string Number(double value) {
  std::array<char, 32> buffer{};
  std::snprintf(buffer.data(), buffer.size(), "%.2f", std::isfinite(value) ? value : 0.0);
  std::string text = buffer.data();
  while (text.back() == '0')
    text.pop_back();
  if (text.back() == '.')
    text.pop_back();
  return text == "-0" ? "0" : text;
}

std::string Point(double x, double y) {
  return Number(x) + "," + Number(y);
}

std::string Escaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string Colour(unsigned argb) {
  std::array<char, 8> buffer{};
  std::snprintf(buffer.data(), buffer.size(), "#%06x", argb & 0xffffffu);
  return buffer.data();
}

enum class TAnchor { taStart, taMiddle, taEnd };

const char* AnchorName(TAnchor anchor) {
  switch (anchor) {
    case TAnchor::taMiddle:
      return "middle";
    case TAnchor::taEnd:
      return "end";
    case TAnchor::taStart:
      break;
  }
  return "start";
}

// A label in the letters of the desktop's drawings (DejaVu Serif Italic), vertically centred on
// its anchor as there; `subscript` follows `text` lowered and smaller.
void Label(std::string& svg, double x, double y, TAnchor anchor, std::string_view text,
           std::string_view subscript = {}, std::string_view after = {}) {
  svg += "<text class=\"label\" x=\"" + Number(x) + "\" y=\"" + Number(y) + "\" text-anchor=\"" +
         AnchorName(anchor) + "\">" + Escaped(text);
  if (!subscript.empty()) {
    svg += "<tspan dy=\"" + Number(kLabelSize * 0.28) + "\" font-size=\"" +
           Number(std::round(kLabelSize * 0.72)) + "\">" + Escaped(subscript) + "</tspan>";
    svg += "<tspan dy=\"" + Number(-kLabelSize * 0.28) + "\">" + Escaped(after) + "</tspan>";
  }
  svg += "</text>";
}

void Caption(std::string& svg, double x, double y, TAnchor anchor, std::string_view text) {
  svg += "<text class=\"caption\" x=\"" + Number(x) + "\" y=\"" + Number(y) + "\" text-anchor=\"" +
         AnchorName(anchor) + "\">" + Escaped(text) + "</text>";
}

void Line(std::string& svg, const char* cls, double x1, double y1, double x2, double y2) {
  svg += std::string("<line class=\"") + cls + "\" x1=\"" + Number(x1) + "\" y1=\"" + Number(y1) +
         "\" x2=\"" + Number(x2) + "\" y2=\"" + Number(y2) + "\"/>";
}

void Polygon(std::string& svg, const std::string& attributes,
             std::initializer_list<std::array<double, 2>> points) {
  svg += "<polygon " + attributes + " points=\"";
  bool first = true;
  for (const auto& point : points) {
    svg += (first ? "" : " ") + Point(point[0], point[1]);
    first = false;
  }
  svg += "\"/>";
}

// An arrowhead with its tip at (x, y), pointing away from (fromX, fromY).
void Arrowhead(std::string& svg, double x, double y, double fromX, double fromY, double length,
               double halfWidth) {
  const double dx = x - fromX;
  const double dy = y - fromY;
  const double span = std::hypot(dx, dy);
  if (span <= 0)
    return;
  const double ux = dx / span;
  const double uy = dy / span;
  const double bx = x - ux * length;
  const double by = y - uy * length;
  Polygon(svg, "class=\"head\"",
          {{x, y},
           {bx - uy * halfWidth, by + ux * halfWidth},
           {bx + uy * halfWidth, by - ux * halfWidth}});
}

// The plan outline, the moment acting toward +x.
std::string PlanShape(const TDirectionGeometry& g, const TDrawingFigure& f) {
  const double cx = f.CentreX;
  const double cy = f.CentreY;
  const double l = f.HalfLength;
  const double w = f.HalfWidth;
  switch (g.Outline) {
    case TPlanOutline::poSquare:
      return "<rect x=\"" + Number(cx - l) + "\" y=\"" + Number(cy - w) + "\" width=\"" +
             Number(2 * l) + "\" height=\"" + Number(2 * w) + "\"/>";
    case TPlanOutline::poDiamond:
      return "<polygon points=\"" + Point(cx - l, cy) + " " + Point(cx, cy - w) + " " +
             Point(cx + l, cy) + " " + Point(cx, cy + w) + "\"/>";
    case TPlanOutline::poCircle:
      return "<ellipse cx=\"" + Number(cx) + "\" cy=\"" + Number(cy) + "\" rx=\"" + Number(l) +
             "\" ry=\"" + Number(w) + "\"/>";
    case TPlanOutline::poCross: {
      const double a = f.HalfArm;
      // The union of the loaded arm along the axis and the transverse arm across it.
      const std::array<std::array<double, 2>, 12> corners = {{{cx - l, cy - a},
                                                              {cx - a, cy - a},
                                                              {cx - a, cy - w},
                                                              {cx + a, cy - w},
                                                              {cx + a, cy - a},
                                                              {cx + l, cy - a},
                                                              {cx + l, cy + a},
                                                              {cx + a, cy + a},
                                                              {cx + a, cy + w},
                                                              {cx - a, cy + w},
                                                              {cx - a, cy + a},
                                                              {cx - l, cy + a}}};
      std::string points;
      for (const auto& corner : corners)
        points += (points.empty() ? "" : " ") + Point(corner[0], corner[1]);
      return "<polygon points=\"" + points + "\"/>";
    }
  }
  return {};
}

// One direction's drawing, its top left corner at the origin; `id` keeps its clip path apart
// from the other direction's.
void Direction(std::string& svg, const TDirectionSection& direction, const std::string& id) {
  const TDirectionGeometry& g = direction.Geometry;
  const TDrawingFigure f = DrawingFigure(g);
  const double cx = f.CentreX;
  const double cy = f.CentreY;
  const double base = f.Base;
  const std::string plan = PlanShape(g, f);

  svg += "<rect class=\"paper\" width=\"" + Number(kDrawingWidth) + "\" height=\"" +
         Number(kDrawingHeight) + "\"/>";
  Caption(svg, kDrawingWidth / 2, 12, TAnchor::taMiddle, direction.Title);
  if (f.PressedWhole) {
    svg += "<g class=\"pressed\">" + plan + "</g>";
  } else if (f.PressedFromX) {
    // The pressed part: the plan on the loaded side of the line.
    svg += "<clipPath id=\"" + id + "\"><rect x=\"" + Number(*f.PressedFromX) +
           "\" y=\"0\" width=\"" + Number(std::max(0.0, kDrawingWidth - *f.PressedFromX)) +
           "\" height=\"" + Number(kDrawingHeight) + "\"/></clipPath>";
    svg += "<g class=\"pressed\" clip-path=\"url(#" + id + ")\">" + plan + "</g>";
  }
  svg += "<g class=\"outline\">" + plan + "</g>";
  Line(svg, "centre", f.FarX - 12, cy, f.EdgeX + 12, cy);
  Line(svg, "centre", cx, f.PlanTop - 8, cx, base + 4);
  // The moment acts toward the loaded edge on the right.
  const double arrowY = f.PlanTop - 4;
  Line(svg, "thin", f.EdgeX + 8, arrowY, f.EdgeX + 44 - 8 * 0.8, arrowY);
  Arrowhead(svg, f.EdgeX + 44, arrowY, f.EdgeX + 8, arrowY, 8, 3);
  Label(svg, f.EdgeX + 26, f.PlanTop - 14, TAnchor::taMiddle, "M");

  Line(svg, "thin", f.FarX, base, f.EdgeX, base);
  const auto dimension = [&](double lineX, const std::string& c) {
    const double y = f.Layout.DimensionY;
    Line(svg, "thin", lineX, base + 2, lineX, y + 4);
    Line(svg, "thin", lineX, y, cx, y);
    Arrowhead(svg, lineX, y, cx, y, 6, 2);
    Arrowhead(svg, cx, y, lineX, y, 6, 2);
    const std::string text = DimensionLabel(c);
    // Above the dimension line between the lines where it fits, otherwise beside it.
    if (std::fabs(lineX - cx) > 7.0 * static_cast<double>(text.size()))
      Label(svg, (lineX + cx) / 2, y - 9, TAnchor::taMiddle, text);
    else
      Label(svg, std::max(lineX, cx) + 4, y - 9, TAnchor::taStart, text);
  };
  if (g.FullContact) {
    Polygon(svg, "class=\"diagram\"",
            {{f.FarX, base},
             {f.EdgeX, base},
             {f.EdgeX, base + f.Depth(g.Q)},
             {f.FarX, base + f.Depth(g.QMin)}});
    Label(svg, f.EdgeX + 4, base + f.Depth(g.Q) / 2, TAnchor::taStart, PressureLabel(g.QText));
    Label(svg, f.FarX - 4, base + f.Depth(g.QMin) / 2, TAnchor::taEnd, "q", "min",
          "=" + g.QMinText + " kPa");
    Caption(svg, kDrawingWidth / 2, f.Layout.DimensionY, TAnchor::taMiddle, FullContactCaption(g));
  } else if (f.ZeroX) {
    Polygon(svg, "class=\"diagram\"",
            {{*f.ZeroX, base}, {f.EdgeX, base}, {f.EdgeX, base + f.Depth(g.Q)}});
    Label(svg, f.EdgeX + 4, base + f.Depth(g.Q) / 2, TAnchor::taStart, PressureLabel(g.QText));
    dimension(*f.ZeroX, g.CText);
  }
  if (f.ZeroX) {
    svg += "<line class=\"zero\" stroke=\"" + Colour(kZeroLineColour) + "\" x1=\"" +
           Number(*f.ZeroX) + "\" y1=\"" + Number(f.PlanTop - 6) + "\" x2=\"" + Number(*f.ZeroX) +
           "\" y2=\"" + Number(base + 2) + "\"/>";
  }
  if (f.EquilibriumX) {
    const double x = *f.EquilibriumX;
    const double qDepth = f.Depth(g.Equilibrium->Q);
    const std::string colour = Colour(kEquilibriumLineColour);
    Polygon(svg, "class=\"equilibrium\" stroke=\"" + colour + "\"",
            {{x, base}, {f.EdgeX, base}, {f.EdgeX, base + qDepth}});
    svg += "<line class=\"equilibrium\" stroke=\"" + colour + "\" x1=\"" + Number(x) + "\" y1=\"" +
           Number(f.PlanTop - 6) + "\" x2=\"" + Number(x) + "\" y2=\"" + Number(base + 2) + "\"/>";
    if (!f.ZeroX)
      dimension(x, g.EquilibriumCText);
    const double y = (cy + kPlanHalfSpan + base) / 2;
    // On the side of the line away from the centre line, where the caption has room.
    if (x >= cx)
      Caption(svg, x + 4, y, TAnchor::taStart, kEquilibriumLineCaption);
    else
      Caption(svg, x - 4, y, TAnchor::taEnd, kEquilibriumLineCaption);
    Label(svg, f.EdgeX + 4, base + qDepth + 10, TAnchor::taStart,
          PressureLabel(g.EquilibriumQText));
  }
  if (!f.ZeroX && !f.EquilibriumX && !g.FullContact)
    Caption(svg, kDrawingWidth / 2, base + 20, TAnchor::taMiddle, kPastCentreCaption);
}

}  // namespace

std::string DirectionsSvgText(const std::vector<TDirectionSection>& directions,
                              std::string_view title) {
  const double width =
      kDrawingWidth * static_cast<double>(std::max<std::size_t>(1, directions.size()));
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + Number(width) +
                    " " + Number(kDrawingHeight) + "\" width=\"" + Number(width) + "\" height=\"" +
                    Number(kDrawingHeight) + "\" role=\"img\">";
  svg += "<title>" + Escaped(title) + "</title>";
  // The desktop's faces: DejaVu Serif Italic for the letters, 宋体's substitutes for the captions.
  svg +=
      "<style>"
      ".paper{fill:#fff}"
      ".outline *{fill:none;stroke:#000;stroke-width:" +
      Number(kOutlineWidth) +
      ";stroke-linejoin:round}"
      ".pressed *{fill:#cdcdcd;stroke:none}"
      ".diagram{fill:#cdcdcd;stroke:#000;stroke-width:" +
      Number(kOutlineWidth) +
      "}"
      ".thin{stroke:#000;stroke-width:" +
      Number(kThinWidth) +
      "}"
      ".centre{stroke:#000;stroke-width:" +
      Number(kThinWidth) +
      ";stroke-dasharray:9 2.5 2 2.5}"
      ".head{fill:#000}"
      ".zero{stroke-width:" +
      Number(kZeroLineWidth) +
      "}"
      ".equilibrium{fill:none;stroke-width:" +
      Number(kZeroLineWidth) +
      ";stroke-dasharray:6.4 3.2}"
      ".label{font-family:'DejaVu Serif',serif;font-style:italic;font-size:" +
      Number(kLabelSize) +
      "px;dominant-baseline:central}"
      ".caption{font-family:'AR PL UMing CN','WenQuanYi Zen Hei',serif;font-size:" +
      Number(kCaptionSize) +
      "px;dominant-baseline:central}"
      "</style>";
  for (std::size_t i = 0; i < directions.size(); ++i) {
    svg += "<g transform=\"translate(" + Number(kDrawingWidth * static_cast<double>(i)) + ",0)\">";
    Direction(svg, directions[i], "pressed" + std::to_string(i));
    svg += "</g>";
  }
  svg += "</svg>";
  return svg;
}

}  // namespace cranebase::sheet
