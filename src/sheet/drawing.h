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

// The square's slab under the mast (TPunchingFigure), both panels with their texts.
void PaintPunching(QPainter& painter, const TPunchingGeometry& geometry);

// The punching drawing without its texts.
void PaintPunchingFigure(QPainter& painter, const TPunchingGeometry& geometry);

// The texts of the punching drawing where PaintPunching puts them.
std::vector<TDrawingText> PunchingTexts(const TPunchingGeometry& geometry);

// The punching drawing as a picture, `scale` pixels per drawing unit.
QImage RenderPunching(const TPunchingGeometry& geometry, double scale = 1);

QByteArray PunchingSvg(const TPunchingGeometry& geometry, const QString& title);

}  // namespace cranebase::sheet
