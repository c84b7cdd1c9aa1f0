// The calculation sheet as a PDF (Qt's PDF writer) or as an HTML page, and the drawings as SVG:
// each writer walks the content's outline block by block.
#pragma once

#include <QByteArray>
#include <QPagedPaintDevice>

#include <optional>
#include <string>

#include "content/sheet_content.h"

namespace cranebase::sheet {

// The face of the report lines in the PDF: monospaced, with Chinese (Debian fonts-wqy-zenhei),
// so that they look as in the result area and plain text extraction gives back their blanks.
inline constexpr const char* kReportFamily = "WenQuanYi Zen Hei Mono";

// A QGuiApplication on the offscreen platform with the window's font substitutes, created on
// first use: the batch tool starts without Qt unless it draws.
void EnsureGuiApplication();

// The resolution, in dots per inch, of every device a sheet is painted on.
inline constexpr int kSheetResolution = 1200;

QByteArray PdfSheet(const TSheetContent& sheet);

// Paints the sheet, page by page as the PDF sets it, on a device of kSheetResolution dots per
// inch: a printer prints what the PDF shows.
void PaintSheet(const TSheetContent& sheet, QPagedPaintDevice& device);
QByteArray HtmlSheet(const TSheetContent& sheet);

// The sheet in the format.
QByteArray SheetBytes(const TSheetContent& sheet, TSheetFormat format);

// The drawing of one case for --svg: its directions side by side.
QByteArray SvgDrawing(const TCaseSection& section);

}  // namespace cranebase::sheet
