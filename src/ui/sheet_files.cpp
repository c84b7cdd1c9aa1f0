#include "ui/sheet_files.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QSaveFile>

#include "sheet/content.h"
#include "sheet/writer.h"
#include "ui/dialogs.h"

namespace cranebase::ui {

TSheetDocument TSheetDocument::OfCase(const TFieldTexts& texts, TFoundationShape shape,
                                      const TCaseResult& result) {
  return TSheetDocument(
      std::make_unique<sheet::TSheetContent>(sheet::SheetOfCase(texts, shape, result)));
}

TSheetDocument TSheetDocument::OfAllCases(const project::TProject& project,
                                          const TAllCasesResult& all) {
  return TSheetDocument(std::make_unique<sheet::TSheetContent>(
      sheet::SheetOfAllCases(project.Fields, project.Shape, all, project.Info)));
}

TSheetDocument::TSheetDocument(std::unique_ptr<sheet::TSheetContent> content)
    : content_(std::move(content)) {}

TSheetDocument::TSheetDocument(const TSheetDocument& other)
    : content_(std::make_unique<sheet::TSheetContent>(*other.content_)) {}

TSheetDocument& TSheetDocument::operator=(const TSheetDocument& other) {
  if (this != &other) {
    content_ = std::make_unique<sheet::TSheetContent>(*other.content_);
  }
  return *this;
}

TSheetDocument::~TSheetDocument() = default;

QByteArray TSheetDocument::Bytes(TSheetFileFormat format) const {
  return format == TSheetFileFormat::sffPdf ? sheet::PdfSheet(*content_)
                                            : sheet::HtmlSheet(*content_);
}

void TSheetDocument::Print(QPrinter& printer) const {
  // The sheet sets its text and drawings in points on a device of its own resolution; a printer
  // driver that chose another would shrink or blow up every page.
  printer.setResolution(sheet::kSheetResolution);
  sheet::PaintSheet(*content_, printer);
}

std::optional<TSheetFileFormat> SheetFileFormatOf(const QString& path) {
  const std::optional<sheet::TSheetFormat> format = sheet::SheetFormatOf(path.toStdString());
  if (!format) {
    return std::nullopt;
  }
  return *format == sheet::TSheetFormat::sfPdf ? TSheetFileFormat::sffPdf
                                               : TSheetFileFormat::sffHtml;
}

std::optional<QString> WriteWholeFile(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    return file.errorString();
  }
  if (file.write(bytes) != bytes.size()) {
    const QString reason = file.errorString();
    file.cancelWriting();
    return reason;
  }
  if (!file.commit()) {
    return file.errorString();
  }
  return std::nullopt;
}

void SaveSheetAsked(TDialogPresenter& presenter, QWidget* parent, const TSheetDocument& document,
                    const QString& baseName) {
  // PDF first: it is what gets printed, signed and filed.
  const QStringList filters = {QStringLiteral("PDF 文件 (*.pdf)"),
                               QStringLiteral("HTML 网页 (*.html *.htm)")};
  const std::optional<TDialogPresenter::TSaveChoice> choice = presenter.AskSaveFile(
      parent, QStringLiteral("保存计算书"), baseName + QStringLiteral(".pdf"), filters);
  if (!choice || choice->Path.isEmpty()) {
    return;
  }
  // A name's own extension wins over the filter, so that "x.html" typed under the PDF filter
  // holds what its name says.
  const TSheetFileFormat format =
      SheetFileFormatOf(choice->Path)
          .value_or(choice->Filter == 1 ? TSheetFileFormat::sffHtml : TSheetFileFormat::sffPdf);
  if (QFileInfo::exists(choice->Path) && !presenter.AskReplace(parent, choice->Path)) {
    return;
  }
  if (const std::optional<QString> reason = WriteWholeFile(choice->Path, document.Bytes(format))) {
    presenter.ShowError(WithFullStop(QStringLiteral("计算书未能保存到 %1：%2")
                                         .arg(QDir::toNativeSeparators(choice->Path), *reason)));
  }
}

void PreviewSheet(TDialogPresenter& presenter, QWidget* parent, const TSheetDocument& document) {
  presenter.ShowPrintPreview(parent, [&document](QPrinter& printer) { document.Print(printer); });
}

}  // namespace cranebase::ui
