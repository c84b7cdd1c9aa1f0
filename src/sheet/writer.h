// The calculation sheet as a PDF (Qt's PDF writer) or as an HTML page, the drawings as SVG, and
// the writing of those files: never on top of an existing file unless asked to.
#pragma once

#include <QByteArray>
#include <QPagedPaintDevice>

#include <optional>
#include <string>
#include <string_view>

#include "sheet/content.h"

namespace cranebase::sheet {

// The face of the report lines in the PDF: monospaced, with Chinese (Debian fonts-wqy-zenhei),
// so that they look as in the result area and plain text extraction gives back their blanks.
inline constexpr const char* kReportFamily = "WenQuanYi Zen Hei Mono";

enum class TSheetFormat { sfPdf, sfHtml };

// The sheet's format from the file name's extension (.pdf or .html/.htm, any case), or none.
std::optional<TSheetFormat> SheetFormatOf(std::string_view path);

// Whether the file name ends in .svg (any case).
bool IsSvgPath(std::string_view path);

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

// The drawing of one case for --svg: its directions side by side.
QByteArray SvgDrawing(const TCaseSection& section);

// The case whose drawing stands for all five: the governing stability case where it was
// reported, else the governing pressure case; none when neither has a drawing.
std::optional<std::size_t> DrawingCaseIndex(const TSheetContent& sheet,
                                            const TAllCasesResult& result);

// Writes the bytes to a new file, or over an existing one only with force. Returns the reason
// when the file was not written.
std::optional<std::string> WriteOutputFile(const std::string& path, const QByteArray& bytes,
                                           bool force);

}  // namespace cranebase::sheet
