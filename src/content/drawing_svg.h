// The pressure drawings of one case as SVG text, without Qt: what the web page shows and prints.
// The figure is that of the desktop's drawings (DrawingFigure), its captions and labels the same
// texts; the texts stand at the places the desktop tries first, since without the fonts' metrics
// the SVG cannot measure them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "content/sheet_content.h"

namespace cranebase::sheet {

// The drawings side by side as one SVG document (the square's two directions, or one), each
// kDrawingWidth × kDrawingHeight drawing units, titled `title`.
std::string DirectionsSvgText(const std::vector<TDirectionSection>& directions,
                              std::string_view title);

// The square's slab under the mast as one SVG document, kPunchingWidth × kPunchingHeight drawing
// units, titled `title`: the figure of the desktop's drawing (PunchingFigure), its captions and
// labels the same texts, each label at the first of the desktop's places that its estimated size
// keeps clear of the figure's lines and of the other texts.
std::string PunchingSvgText(const TPunchingGeometry& geometry, std::string_view title);

}  // namespace cranebase::sheet
