#include "cli/sheet_output.h"

#include <iostream>

#ifdef CRANEBASE_WITH_SHEET
#include "sheet/content.h"
#include "sheet/writer.h"
#endif

namespace cranebase::cli {

#ifdef CRANEBASE_WITH_SHEET

namespace {

bool Report(const std::string& what, const std::string& path,
            const std::optional<std::string>& failure) {
  if (!failure)
    return true;
  std::cerr << "cranebase-cli: " << what << " '" << path << "' not written: " << *failure << "\n";
  return false;
}

}  // namespace

std::optional<std::string> CheckFileRequest(const TFileRequest& request) {
  if (!request.SheetPath.empty() && !sheet::SheetFormatOf(request.SheetPath))
    return "--sheet takes a file ending in .pdf or .html, not '" + request.SheetPath + "'";
  if (!request.SvgPath.empty() && !sheet::IsSvgPath(request.SvgPath))
    return "--svg takes a file ending in .svg, not '" + request.SvgPath + "'";
  return std::nullopt;
}

namespace {

bool WriteFiles(const TFileRequest& request, const sheet::TSheetContent& content,
                std::optional<std::size_t> drawingCase) {
  bool written = true;
  if (!request.SheetPath.empty()) {
    const QByteArray bytes = *sheet::SheetFormatOf(request.SheetPath) == sheet::TSheetFormat::sfPdf
                                 ? sheet::PdfSheet(content)
                                 : sheet::HtmlSheet(content);
    written = Report("sheet", request.SheetPath,
                     sheet::WriteOutputFile(request.SheetPath, bytes, request.Force));
  }
  if (!request.SvgPath.empty()) {
    std::optional<std::string> failure;
    if (drawingCase) {
      failure = sheet::WriteOutputFile(
          request.SvgPath, sheet::SvgDrawing(content.Cases[*drawingCase]), request.Force);
    } else {
      failure = "no case was reported, so there is no pressure to draw";
    }
    written = Report("drawing", request.SvgPath, failure) && written;
  }
  return written;
}

}  // namespace

bool WriteRequestedFiles(const TFileRequest& request, const project::TProject& project,
                         const TCaseResult& result) {
  sheet::EnsureGuiApplication();
  const sheet::TSheetContent content =
      sheet::SheetOfCase(project.Fields, project.Shape, result, project.Info);
  std::optional<std::size_t> drawingCase;
  if (!content.Cases.front().Directions.empty())
    drawingCase = 0;
  return WriteFiles(request, content, drawingCase);
}

bool WriteRequestedFiles(const TFileRequest& request, const project::TProject& project,
                         const TAllCasesResult& all) {
  sheet::EnsureGuiApplication();
  const sheet::TSheetContent content =
      sheet::SheetOfAllCases(project.Fields, project.Shape, all, project.Info);
  return WriteFiles(request, content, sheet::DrawingCaseIndex(content, all));
}

#else

std::optional<std::string> CheckFileRequest(const TFileRequest& request) {
  if (request.Any())
    return "--sheet and --svg need a build with CRANEBASE_SHEET=ON (Qt Gui and Svg)";
  return std::nullopt;
}

bool WriteRequestedFiles(const TFileRequest&, const project::TProject&, const TCaseResult&) {
  return false;
}

bool WriteRequestedFiles(const TFileRequest&, const project::TProject&, const TAllCasesResult&) {
  return false;
}

#endif

}  // namespace cranebase::cli
