// The pressure drawing of one direction: the foundation in plan with the zero-pressure line and
// the pressed area shaded, and below it the ground pressure along the axis of the moment.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <vector>

#include "content/geometry.h"
#include "content/sheet_content.h"

namespace cranebase::sheet {

// Size of one direction's drawing in drawing units (pixels of a 96 dpi picture).
inline constexpr double kDrawingWidth = 360;
inline constexpr double kDrawingHeight = 330;

// Where the parts of a direction's drawing lie, in drawing units from its top left corner.
struct TDrawingLayout {
  TAxisScale Axis;
  double PlanCentreY = 0;
  double DiagramBaseY = 0;  // the base line of the pressure diagram
  double DiagramDepth = 0;  // depth of the largest pressure drawn
  double DimensionY = 0;    // the row of the dimension c
};

TDrawingLayout DrawingLayout(const TDirectionGeometry& geometry);

// The colours that mark the zero-pressure lines: the reported one, and the one that equilibrium
// gives where the check's method does not.
inline constexpr QRgb kZeroLineColour = 0xffd00000;
inline constexpr QRgb kEquilibriumLineColour = 0xff0040d0;

// Paints the drawing with its top left corner at the painter's origin.
void PaintDirection(QPainter& painter, const TDirectionSection& direction);

// The drawing without its texts: what the texts must keep clear of.
void PaintFigure(QPainter& painter, const TDirectionSection& direction);

// A text of a drawing and the bounds of its ink, in drawing units.
struct TDrawingText {
  QString Text;
  QRectF Box;
};

// The texts of the drawing where PaintDirection puts them.
std::vector<TDrawingText> DirectionTexts(const TDirectionSection& direction);

// The drawing as a picture, one pixel per drawing unit.
QImage RenderDirection(const TDirectionSection& direction);

// The drawings side by side as a picture on white, `scale` pixels per drawing unit.
QImage RenderDirections(const std::vector<TDirectionSection>& directions, double scale);

// The drawings side by side as an SVG document (the square's two directions, or one).
QByteArray DirectionsSvg(const std::vector<TDirectionSection>& directions, const QString& title);

}  // namespace cranebase::sheet
