#include "sheet/writer.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRectF>
#include <QString>

#include <algorithm>
#include <memory>
#include <vector>

#include "graphics/fonts.h"
#include "sheet/drawing.h"
#include "sheet/pdf_text.h"

namespace cranebase::sheet {
namespace {

QString Utf8(const std::string& text) {
  return QString::fromStdString(text);
}

// ---------------------------------------------------------------------------------------------
// PDF: one flow of blocks down A4 pages, in points.

constexpr double kUnitsPerPoint = kSheetResolution / 72.0;
constexpr double kBodySize = 10.5;  // 五号
constexpr double kHeadingSize = 12;
constexpr double kTitleSize = 16;
constexpr double kDrawingScale = 0.62;  // drawing units to points
constexpr double kFooterSize = 9;
constexpr double kFooterRoom = 20;  // below the text of each page, for its number

class TPdfFlow {
 public:
  // `totalPages` is the page count of a first pass; zero on that pass, whose footers say nothing
  // that later pages could change: the count is in the margin and moves no other text.
  TPdfFlow(QPagedPaintDevice& device, int totalPages) : totalPages_(totalPages), writer_(device) {
    writer_.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(56, 48, 56, 48), QPageLayout::Point));
    painter_.begin(&writer_);
    painter_.scale(kUnitsPerPoint, kUnitsPerPoint);
    const QRectF page = writer_.pageLayout().paintRect(QPageLayout::Point);
    Width = page.width();
    Height = page.height() - kFooterRoom;
  }

  ~TPdfFlow() {
    Footer();
    painter_.end();
  }

  int Pages() const { return page_; }

  double TextWidth(const QString& text, const QFont& font) {
    return QFontMetricsF(font, &writer_).horizontalAdvance(text);
  }

  // A font of the given size in points. The painter draws in points on a finer device, and a
  // point size is first turned into device pixels: so the size is given in device points.
  static QFont Font(const char* family, double size) {
    QFont font(QString::fromUtf8(family));
    font.setPointSizeF(size / kUnitsPerPoint);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
  }

  // Makes room for a block of the given height, on a new page if this one is too full.
  void Reserve(double height) {
    if (Y + height > Height && Y > 0) {
      Footer();
      writer_.newPage();
      ++page_;
      Y = 0;
    }
  }

  // Text wrapped to the width, with a hanging indent for lines after the first.
  void Paragraph(const QString& text, const QFont& font, double indent = 0, double after = 3) {
    painter_.setFont(font);
    const QRectF area(indent, 0, Width - indent, Height);
    const QRectF needed = painter_.boundingRect(area, Qt::TextWordWrap, text);
    Reserve(needed.height());
    painter_.drawText(QRectF(indent, Y, Width - indent, needed.height()), Qt::TextWordWrap, text);
    Y += needed.height() + after;
  }

  void Title(const QString& text) {
    const QFont font = Font("黑体", kTitleSize);
    painter_.setFont(font);
    const double height = QFontMetricsF(font, &writer_).height();
    Reserve(height);
    painter_.drawText(QRectF(0, Y, Width, height), Qt::AlignHCenter, text);
    Y += height + 14;
  }

  void Heading(const QString& text) {
    Reserve(60);  // keep a heading with what follows it
    Y += 6;
    Paragraph(text, Font("黑体", kHeadingSize), 0, 5);
  }

  void Body(const QString& text, double indent = 0) {
    Paragraph(text, Font("宋体", kBodySize), indent);
  }

  // A ruled table whose columns are as wide as their texts, the spare width shared out among
  // them; a table too wide for the page is set in a smaller face. A cell's text runs on over the
  // empty cells to its right, so that a message can take the place of a row's numbers, and such
  // a text does not widen its column.
  void Table(const std::vector<std::vector<QString>>& rows) {
    if (rows.empty())
      return;
    std::size_t count = 0;
    for (const std::vector<QString>& row : rows)
      count = std::max(count, row.size());
    constexpr double kPadding = 3;
    double size = kBodySize;
    std::vector<double> widths;
    for (;;) {
      const QFont font = Font("宋体", size);
      widths.assign(count, 0);
      for (const std::vector<QString>& row : rows) {
        for (std::size_t c = 0; c < row.size(); ++c) {
          const bool runsOn = c + 1 < row.size() && row[c + 1].isEmpty();
          if (!runsOn)
            widths[c] = std::max(widths[c], TextWidth(row[c], font) + 3 * kPadding);
        }
      }
      double total = 0;
      for (const double width : widths)
        total += width;
      if (total <= Width || size <= 6) {
        const double spare = std::max(0.0, Width - total) / static_cast<double>(count);
        for (double& width : widths)
          width += spare;
        break;
      }
      size = std::max(6.0, size * Width / total - 0.05);
    }
    std::vector<double> columns(count, 0);
    for (std::size_t c = 1; c < count; ++c)
      columns[c] = columns[c - 1] + widths[c - 1];

    const QFont font = Font("宋体", size);
    painter_.setFont(font);
    const double rowHeight = size * 1.7;
    painter_.setPen(QPen(Qt::black, 0.5));
    for (std::size_t r = 0; r < rows.size(); ++r) {
      Reserve(rowHeight);
      if (r == 0 || Y == 0)
        painter_.drawLine(QPointF(0, Y), QPointF(Width, Y));
      const std::size_t cells = std::min(rows[r].size(), columns.size());
      for (std::size_t c = 0; c < cells; ++c) {
        if (rows[r][c].isEmpty())
          continue;
        std::size_t next = c + 1;
        while (next < cells && rows[r][next].isEmpty())
          ++next;
        const double left = columns[c] + kPadding;
        const double right = next < columns.size() ? columns[next] : Width;
        painter_.drawText(QRectF(left, Y, right - left, rowHeight), Qt::AlignVCenter, rows[r][c]);
      }
      Y += rowHeight;
      painter_.drawLine(QPointF(0, Y), QPointF(Width, Y));
    }
    Y += 6;
  }

  // A report line as one string in the monospaced face, its blanks as real space glyphs: text
  // extraction then reads the line back whole with its blanks, and it looks as the result area
  // shows it. A line too wide for the page is set smaller, never broken.
  void ReportLine(const std::string& line, double indent) {
    const QString text = Utf8(line);
    QFont font = Font(kReportFamily, kBodySize);
    const double width = TextWidth(text, font);
    if (width > Width - indent)
      font = Font(kReportFamily, kBodySize * (Width - indent) / width);
    const double height = kBodySize * 1.6;
    Reserve(height);
    painter_.setFont(font);
    painter_.setPen(Qt::black);
    painter_.drawText(QPointF(indent, Y + kBodySize * 1.1), text);
    ReportLines.push_back(text);
    Y += height;
  }

  void Drawings(const std::vector<TDirectionSection>& directions) {
    if (directions.empty())
      return;
    const double width = kDrawingWidth * kDrawingScale * static_cast<double>(directions.size());
    const double height = kDrawingHeight * kDrawingScale;
    Reserve(height);
    const double left = std::max(0.0, (Width - width) / 2);
    for (std::size_t i = 0; i < directions.size(); ++i) {
      painter_.save();
      painter_.translate(left + kDrawingWidth * kDrawingScale * static_cast<double>(i), Y);
      painter_.scale(kDrawingScale, kDrawingScale);
      PaintDirection(painter_, directions[i]);
      painter_.restore();
    }
    Y += height + 6;
  }

  double Width = 0;
  double Height = 0;
  double Y = 0;
  std::vector<QString> ReportLines;  // in the order drawn

 private:
  // "第 n 页 共 m 页" centred below the text of the page.
  void Footer() {
    if (totalPages_ <= 0)
      return;
    painter_.save();
    painter_.setFont(Font("宋体", kFooterSize));
    painter_.setPen(Qt::black);
    painter_.drawText(QRectF(0, Height + kFooterRoom - kFooterSize * 1.5, Width, kFooterSize * 1.5),
                      Qt::AlignHCenter | Qt::AlignBottom,
                      QStringLiteral("第 %1 页 共 %2 页").arg(page_).arg(totalPages_));
    painter_.restore();
  }

  int totalPages_ = 0;
  int page_ = 1;
  QPagedPaintDevice& writer_;
  QPainter painter_;
};

constexpr double kReportIndent = 32;
constexpr double kIndentStep = 14;

// ---------------------------------------------------------------------------------------------
// HTML

QString Escape(const std::string& text) {
  return Utf8(text).toHtmlEscaped();
}

// A table whose first row is its head; a cell runs on over the empty cells to its right.
QString HtmlTable(const std::vector<std::vector<QString>>& rows) {
  QString html = QStringLiteral("<table>\n");
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const QString tag = r == 0 ? QStringLiteral("th") : QStringLiteral("td");
    html += QStringLiteral("<tr>");
    for (std::size_t c = 0; c < rows[r].size(); ++c) {
      std::size_t span = 1;
      while (c + span < rows[r].size() && rows[r][c + span].isEmpty() &&
             c + span + 1 < rows[r].size())
        ++span;
      html += span > 1 ? QStringLiteral("<%1 colspan=\"%2\">").arg(tag).arg(span)
                       : QStringLiteral("<%1>").arg(tag);
      html += rows[r][c].toHtmlEscaped() + QStringLiteral("</%1>").arg(tag);
      c += span - 1;
    }
    html += QStringLiteral("</tr>\n");
  }
  return html + QStringLiteral("</table>\n");
}

QString SvgElement(const std::vector<TDirectionSection>& directions, const QString& title) {
  QString svg = QString::fromUtf8(DirectionsSvg(directions, title));
  const qsizetype start = svg.indexOf(QStringLiteral("<svg"));
  return start < 0 ? svg : svg.mid(start);
}

}  // namespace

namespace {

QtMessageHandler gQtMessages = nullptr;

// Qt's notes about the runtime directory of a desktop session mean nothing to a tool that only
// draws into files, and would mix into the tool's own reasons on standard error.
void FilterQtMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.startsWith(QStringLiteral("QStandardPaths:")))
    return;
  if (gQtMessages != nullptr)
    gQtMessages(type, context, message);
}

}  // namespace

void EnsureGuiApplication() {
  if (QCoreApplication::instance() != nullptr)
    return;
  gQtMessages = qInstallMessageHandler(FilterQtMessages);
  // No display is needed to draw into files; the platform is chosen here, not by the caller's
  // environment, so that the tool behaves the same on a desktop and on a server.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 3;
  static char name[] = "cranebase-cli";
  static char option[] = "-platform";
  static char platform[] = "offscreen";
  static char* argv[] = {name, option, platform, nullptr};
  static std::unique_ptr<QGuiApplication> application =
      std::make_unique<QGuiApplication>(argc, argv);
  graphics::InstallFontSubstitutes();
}

namespace {

std::vector<std::vector<QString>> TableCells(const TSheetBlock& table) {
  std::vector<std::vector<QString>> rows;
  std::vector<QString> head;
  for (const std::string& text : table.Head)
    head.push_back(Utf8(text));
  rows.push_back(std::move(head));
  for (const std::vector<std::string>& row : table.Rows) {
    std::vector<QString> cells;
    for (const std::string& text : row)
      cells.push_back(Utf8(text));
    rows.push_back(std::move(cells));
  }
  return rows;
}

// The header under the title: the given particulars, the project on one line and the signatures
// on the next, a field moved whole to a new line where it would not fit.
void WriteHeader(TPdfFlow& flow, const std::vector<std::string>& fields) {
  const QFont font = TPdfFlow::Font("宋体", kBodySize);
  const QString gap = QStringLiteral("    ");
  std::vector<QString> lines(1);
  bool projectLine = false;  // whether the current line holds the project's particulars
  for (const std::string& field : fields) {
    const QString text = Utf8(field);
    const bool signature = text.startsWith(QStringLiteral("计算：")) ||
                           text.startsWith(QStringLiteral("校核：")) ||
                           text.startsWith(QStringLiteral("日期："));
    QString& line = lines.back();
    if (!line.isEmpty() &&
        ((signature && projectLine) || flow.TextWidth(line + gap + text, font) > flow.Width)) {
      lines.push_back(text);
    } else {
      line += (line.isEmpty() ? QString() : gap) + text;
    }
    projectLine = !signature;
  }
  for (const QString& line : lines)
    flow.Paragraph(line, font, 0, 2);
  flow.Y += 4;
}

// The height a block will take, roughly: what a block kept with it must find room for.
double BlockHeight(const TSheetBlock& block) {
  switch (block.Kind) {
    case TBlockKind::bkReport:
      return kBodySize * 1.6 * static_cast<double>(block.Texts.size()) + 4;
    case TBlockKind::bkDrawings:
      return kDrawingHeight * kDrawingScale + 6;
    case TBlockKind::bkTable:
      return kBodySize * 1.7 * 2;
    default:
      return kBodySize * 1.6;
  }
}

void LayOutPdf(TPdfFlow& flow, const TSheetContent& sheet) {
  const std::vector<TSheetBlock>& blocks = sheet.Blocks;
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    const TSheetBlock& block = blocks[i];
    if (block.KeepWithNext && i + 1 < blocks.size())
      flow.Reserve(BlockHeight(block) + BlockHeight(blocks[i + 1]) + 12);
    const QString text = block.Texts.empty() ? QString() : Utf8(block.Texts.front());
    switch (block.Kind) {
      case TBlockKind::bkTitle:
        flow.Title(text);
        break;
      case TBlockKind::bkHeader:
        WriteHeader(flow, block.Texts);
        break;
      case TBlockKind::bkHeading:
      case TBlockKind::bkSubheading:
        flow.Heading(text);
        break;
      case TBlockKind::bkParagraph:
        flow.Body(text, kIndentStep * block.Indent);
        break;
      case TBlockKind::bkTable:
        flow.Table(TableCells(block));
        break;
      case TBlockKind::bkReport:
        for (const std::string& line : block.Texts)
          flow.ReportLine(line, kReportIndent);
        flow.Y += 4;
        break;
      case TBlockKind::bkDrawings:
        flow.Drawings(sheet.Cases.at(block.Case).Directions);
        break;
    }
  }
}

void PreparePdfWriter(QPdfWriter& writer) {
  writer.setResolution(kSheetResolution);
  writer.setTitle(QString::fromUtf8(kSheetTitle));
  writer.setCreator(QStringLiteral("cranebase-cli"));
}

// A first pass, into a PDF that is thrown away, counts the pages, so that every page of the real
// one, on paper too, can say how many there are.
int CountPages(const TSheetContent& sheet) {
  QByteArray scratch;
  QBuffer buffer(&scratch);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  PreparePdfWriter(writer);
  TPdfFlow flow(writer, 0);
  LayOutPdf(flow, sheet);
  return flow.Pages();
}

// The sheet's pages on the device; the report lines in the order drawn.
std::vector<QString> PaintPages(const TSheetContent& sheet, QPagedPaintDevice& device, int pages) {
  TPdfFlow flow(device, pages);
  LayOutPdf(flow, sheet);
  return flow.ReportLines;
}

}  // namespace

QByteArray PdfSheet(const TSheetContent& sheet) {
  const int pages = CountPages(sheet);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  PreparePdfWriter(writer);
  const std::vector<QString> lines = PaintPages(sheet, writer, pages);
  return WithActualText(bytes, QByteArray(kReportFamily).replace(" ", ""), lines);
}

void PaintSheet(const TSheetContent& sheet, QPagedPaintDevice& device) {
  PaintPages(sheet, device, CountPages(sheet));
}

QByteArray HtmlSheet(const TSheetContent& sheet) {
  QString html;
  html += QStringLiteral(
      "<!DOCTYPE html>\n<html lang=\"zh-CN\">\n<head>\n<meta charset=\"utf-8\">\n<title>");
  html += Escape(sheet.Title);
  html += QStringLiteral(
      "</title>\n<style>\nbody{font-family:\"宋体\",\"AR PL UMing CN\",serif;margin:2em;}\n"
      "h1{text-align:center;font-size:1.5em;}\nh2{font-size:1.2em;}\nh3{font-size:1.05em;}\n"
      "table{border-collapse:collapse;}\ntd,th{border:1px solid #000;padding:.2em .6em;"
      "text-align:left;}\n"
      "pre.report{font-family:\"WenQuanYi Zen Hei Mono\",monospace;margin-left:2em;}\n"
      "p.indent1{margin-left:1em;}\np.indent2{margin-left:2em;}\n.header span{margin-right:2em;}\n"
      // Printed from a browser that knows page margin boxes, each page says its number.
      "@page{@bottom-center{content:\"第 \" counter(page) \" 页 共 \" counter(pages) \" 页\";}}\n"
      "</style>\n</head>\n<body>\n");
  for (const TSheetBlock& block : sheet.Blocks) {
    const QString text = block.Texts.empty() ? QString() : Escape(block.Texts.front());
    switch (block.Kind) {
      case TBlockKind::bkTitle:
        html += QStringLiteral("<h1>%1</h1>\n").arg(text);
        break;
      case TBlockKind::bkHeader:
        html += QStringLiteral("<p class=\"header\">");
        for (std::size_t i = 0; i < block.Texts.size(); ++i) {
          html += QStringLiteral("%1<span>%2</span>")
                      .arg(i == 0 ? QString() : QStringLiteral("\n"), Escape(block.Texts[i]));
        }
        html += QStringLiteral("</p>\n");
        break;
      case TBlockKind::bkHeading:
        html += QStringLiteral("<h2>%1</h2>\n").arg(text);
        break;
      case TBlockKind::bkSubheading:
        html += QStringLiteral("<h3>%1</h3>\n").arg(text);
        break;
      case TBlockKind::bkParagraph:
        html += block.Indent > 0
                    ? QStringLiteral("<p class=\"indent%1\">%2</p>\n").arg(block.Indent).arg(text)
                    : QStringLiteral("<p>%1</p>\n").arg(text);
        break;
      case TBlockKind::bkTable:
        html += HtmlTable(TableCells(block));
        break;
      case TBlockKind::bkReport:
        html += QStringLiteral("<pre class=\"report\">");
        for (const std::string& line : block.Texts)
          html += Escape(line) + QStringLiteral("\n");
        html += QStringLiteral("</pre>\n");
        break;
      case TBlockKind::bkDrawings: {
        const TCaseSection& section = sheet.Cases.at(block.Case);
        html += QStringLiteral("<figure>\n") +
                SvgElement(section.Directions, Utf8(section.Heading)) +
                QStringLiteral("\n</figure>\n");
        break;
      }
    }
  }
  html += QStringLiteral("</body>\n</html>\n");
  return html.toUtf8();
}

QByteArray SheetBytes(const TSheetContent& sheet, TSheetFormat format) {
  switch (format) {
    case TSheetFormat::sfPdf:
      break;
    case TSheetFormat::sfHtml:
      return HtmlSheet(sheet);
  }
  return PdfSheet(sheet);
}

QByteArray SvgDrawing(const TCaseSection& section) {
  return DirectionsSvg(section.Directions, Utf8(section.Heading));
}

}  // namespace cranebase::sheet
