// The sheets' drawings described once, from their figures (geometry.h): what the QPainter renderer
// (graphics/drawing_painter.h) paints on the desktop, in the PDF and the OpenDocument pictures,
// and what the SVG renderer (drawing_svg.h) writes for the web page, the HTML sheet and --svg. The
// texts' places are chosen here, so that every renderer puts a label at the same place.
#pragma once

#include <vector>

#include "content/geometry.h"
#include "core/drawing_description.h"

namespace cranebase::sheet {

// One direction's pressure drawing, kDrawingWidth × kDrawingHeight: the plan with the pressed area
// shaded and the zero-pressure line, the moment's arrow, and below the plan the ground pressure
// along the axis with its values and the dimension c.
drawing::TDrawingDescription DirectionDrawing(const TDirectionSection& direction);

// A case's pressure drawings side by side (the square's two directions, or one), each
// kDrawingWidth wide.
drawing::TDrawingDescription DirectionsDrawing(const std::vector<TDirectionSection>& directions);

// The square's slab under the mast (TPunchingFigure), kPunchingWidth × kPunchingHeight: the plan
// on the left, the section along the moment on the right.
drawing::TDrawingDescription PunchingDrawing(const TPunchingGeometry& geometry);

// The base as the code sheet draws it, 2·kDrawingWidth × kDrawingHeight: the plan with the bottom
// mat and the mast on the left, the section with both mats, h, h0 and the cover on the right, each
// mat labelled "底部双向 C22@180".
drawing::TDrawingDescription BaseDrawing(const TBaseGeometry& geometry);

}  // namespace cranebase::sheet
