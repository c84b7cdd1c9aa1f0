#include "sheet/writer.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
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
#include <cctype>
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

bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
  if (text.size() < suffix.size())
    return false;
  return std::equal(suffix.begin(), suffix.end(), text.end() - suffix.size(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
  });
}

// ---------------------------------------------------------------------------------------------
// PDF: one flow of blocks down A4 pages, in points.

constexpr double kUnitsPerPoint = kSheetResolution / 72.0;
constexpr double kBodySize = 10.5;  // 五号
constexpr double kHeadingSize = 12;
constexpr double kTitleSize = 16;
constexpr double kDrawingScale = 0.62;  // drawing units to points
constexpr double kFooterSize = 9;
constexpr double kTableSize = 9;    // the summary's ten columns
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

  // A table with ruled rows; columns start at the given offsets. A cell's text runs on over the
  // empty cells to its right, so that a message can take the place of a row's numbers.
  void Table(const std::vector<std::vector<QString>>& rows, const std::vector<double>& columns,
             double size = kBodySize) {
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
        const double left = columns[c] + 3;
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

void WriteCase(TPdfFlow& flow, const TCaseSection& section, int number) {
  flow.Heading(QStringLiteral("%1、%2").arg(number).arg(Utf8(section.Heading)));
  for (const std::string& line : section.Loads)
    flow.Body(Utf8(line), 14);
  for (const TDirectionSection& direction : section.Directions) {
    flow.Body(Utf8(direction.Title + "：" + direction.Branch), 14);
    flow.Body(Utf8(direction.Values), 28);
  }
  if (!section.WindowBox.empty()) {
    flow.Body(Utf8("计算未出报告，程序" + section.WindowBox + "显示："), 14);
    flow.Body(Utf8(section.WindowText), 28);
  }
  if (!section.ReportLines.empty()) {
    // The report stays on one page with its heading, as the result area shows it whole.
    flow.Reserve(kBodySize * 1.6 * static_cast<double>(section.ReportLines.size() + 1) + 8);
    flow.Body(QStringLiteral("计算报告（与程序结果区相同）："), 14);
    for (const std::string& line : section.ReportLines)
      flow.ReportLine(line, kReportIndent);
    flow.Y += 4;
  }
  for (const std::string& note : section.Notes)
    flow.Body(Utf8(note), 14);
  flow.Drawings(section.Directions);
}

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

std::optional<TSheetFormat> SheetFormatOf(std::string_view path) {
  if (EndsWithNoCase(path, ".pdf"))
    return TSheetFormat::sfPdf;
  if (EndsWithNoCase(path, ".html") || EndsWithNoCase(path, ".htm"))
    return TSheetFormat::sfHtml;
  return std::nullopt;
}

bool IsSvgPath(std::string_view path) {
  return EndsWithNoCase(path, ".svg");
}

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

// The loads table's rows, its head first.
std::vector<std::vector<QString>> LoadCells(const TSheetContent& sheet) {
  std::vector<std::vector<QString>> rows = {{QStringLiteral("工况"), QStringLiteral("M (kN·m)"),
                                             QStringLiteral("FH (kN)"), QStringLiteral("F1 (kN)"),
                                             QStringLiteral("F2 (kN)"), QStringLiteral("Fv (kN)")}};
  for (const TLoadRow& row : sheet.Loads) {
    rows.push_back({Utf8(row.Case), Utf8(row.Moment), Utf8(row.HorizontalLoad),
                    Utf8(row.SelfWeight), Utf8(row.MaxLiftLoad), Utf8(row.VerticalLoad)});
  }
  return rows;
}

// The summary table's rows, its head first; the square has the 45° columns.
std::vector<std::vector<QString>> SummaryCells(const TSheetContent& sheet) {
  std::vector<std::vector<QString>> rows;
  if (sheet.Square) {
    rows.push_back({QStringLiteral("工况"), QStringLiteral("e (m)"), QStringLiteral("c0 (m)"),
                    QStringLiteral("c45 (m)"), QStringLiteral("q0 (kPa)"),
                    QStringLiteral("q45 (kPa)"), QStringLiteral("q/[PB]"), QStringLiteral("稳定性"),
                    QStringLiteral("压应力"), QStringLiteral("控制")});
  } else {
    rows.push_back({QStringLiteral("工况"), QStringLiteral("e (m)"), QStringLiteral("c (m)"),
                    QStringLiteral("q (kPa)"), QStringLiteral("q/[PB]"), QStringLiteral("稳定性"),
                    QStringLiteral("压应力"), QStringLiteral("控制")});
  }
  for (const TSummaryRow& row : sheet.Summary) {
    std::vector<QString> cells = {Utf8(row.Case)};
    if (!row.Outcome.empty()) {
      // The message takes the place of the numbers and verdicts.
      cells.push_back(Utf8(row.Outcome));
      cells.resize(rows.front().size() - 1);
    } else {
      cells.push_back(Utf8(row.E));
      cells.push_back(Utf8(row.C));
      if (sheet.Square)
        cells.push_back(Utf8(row.C45));
      cells.push_back(Utf8(row.Q));
      if (sheet.Square)
        cells.push_back(Utf8(row.Q45));
      for (const std::string* text : {&row.Ratio, &row.Stability, &row.Pressure})
        cells.push_back(Utf8(*text));
    }
    cells.push_back(Utf8(row.Governing));
    rows.push_back(cells);
  }
  return rows;
}

// The header under the title: the given particulars, the project on one line and the signatures
// on the next, a field moved whole to a new line where it would not fit.
void WriteHeader(TPdfFlow& flow, const std::vector<THeaderField>& header) {
  if (header.empty())
    return;
  const QFont font = TPdfFlow::Font("宋体", kBodySize);
  const QString gap = QStringLiteral("    ");
  std::vector<QString> lines(1);
  bool projectLine = false;  // whether the current line holds the project's particulars
  for (const THeaderField& field : header) {
    const QString text = Utf8(field.Label + "：" + field.Value);
    const bool signature = field.Label == "计算" || field.Label == "校核" || field.Label == "日期";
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

void LayOutPdf(TPdfFlow& flow, const TSheetContent& sheet) {
  flow.Title(Utf8(sheet.Title));
  WriteHeader(flow, sheet.Header);
  flow.Heading(QStringLiteral("一、基本资料"));
  std::vector<std::vector<QString>> rows = {{QStringLiteral("项目"), QStringLiteral("符号"),
                                             QStringLiteral("数值"), QStringLiteral("单位")}};
  for (const TInputRow& row : sheet.Inputs)
    rows.push_back({Utf8(row.Name), Utf8(row.Symbol), Utf8(row.Value), Utf8(row.Unit)});
  flow.Table(rows, {0, 170, 230, 420});
  if (!sheet.Loads.empty()) {
    flow.Body(QStringLiteral("各工况荷载（Fv 按各工况的荷载组合算得）："));
    flow.Table(LoadCells(sheet), {0, 90, 170, 240, 310, 380});
  }
  flow.Heading(QStringLiteral("二、计算"));
  int number = 1;
  for (const TCaseSection& section : sheet.Cases)
    WriteCase(flow, section, number++);
  if (!sheet.Summary.empty()) {
    flow.Heading(QStringLiteral("三、各工况汇总"));
    flow.Table(SummaryCells(sheet),
               sheet.Square ? std::vector<double>{0, 58, 100, 142, 186, 238, 292, 336, 380, 426}
                            : std::vector<double>{0, 80, 140, 200, 270, 330, 380, 436},
               kTableSize);
    for (const std::string& note : sheet.SummaryNotes)
      flow.Body(Utf8(note));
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
      ".window{margin-left:2em;}\n.header span{margin-right:2em;}\n"
      // Printed from a browser that knows page margin boxes, each page says its number.
      "@page{@bottom-center{content:\"第 \" counter(page) \" 页 共 \" counter(pages) \" 页\";}}\n"
      "</style>\n</head>\n<body>\n<h1>");
  html += Escape(sheet.Title);
  html += QStringLiteral("</h1>\n");
  if (!sheet.Header.empty()) {
    html += QStringLiteral("<p class=\"header\">");
    for (std::size_t i = 0; i < sheet.Header.size(); ++i) {
      html += QStringLiteral("%1<span>%2：%3</span>")
                  .arg(i == 0 ? QString() : QStringLiteral("\n"), Escape(sheet.Header[i].Label),
                       Escape(sheet.Header[i].Value));
    }
    html += QStringLiteral("</p>\n");
  }
  html += QStringLiteral(
      "<h2>一、基本资料</h2>\n<table>\n"
      "<tr><th>项目</th><th>符号</th><th>数值</th><th>单位</th></tr>\n");
  for (const TInputRow& row : sheet.Inputs) {
    html += QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td><td>%4</td></tr>\n")
                .arg(Escape(row.Name), Escape(row.Symbol), Escape(row.Value), Escape(row.Unit));
  }
  html += QStringLiteral("</table>\n");
  if (!sheet.Loads.empty()) {
    html += QStringLiteral("<p>各工况荷载（Fv 按各工况的荷载组合算得）：</p>\n");
    html += HtmlTable(LoadCells(sheet));
  }
  html += QStringLiteral("<h2>二、计算</h2>\n");
  int number = 1;
  for (const TCaseSection& section : sheet.Cases) {
    html += QStringLiteral("<h3>%1、%2</h3>\n").arg(number++).arg(Escape(section.Heading));
    for (const std::string& line : section.Loads)
      html += QStringLiteral("<p>%1</p>\n").arg(Escape(line));
    for (const TDirectionSection& direction : section.Directions) {
      html += QStringLiteral("<p>%1：%2<br>%3</p>\n")
                  .arg(Escape(direction.Title), Escape(direction.Branch), Escape(direction.Values));
    }
    if (!section.WindowBox.empty()) {
      html += QStringLiteral("<p>计算未出报告，程序%1显示：</p>\n<p class=\"window\">%2</p>\n")
                  .arg(Escape(section.WindowBox), Escape(section.WindowText));
    }
    if (!section.ReportLines.empty()) {
      html += QStringLiteral("<p>计算报告（与程序结果区相同）：</p>\n<pre class=\"report\">");
      for (const std::string& line : section.ReportLines)
        html += Escape(line) + QStringLiteral("\n");
      html += QStringLiteral("</pre>\n");
    }
    for (const std::string& note : section.Notes)
      html += QStringLiteral("<p>%1</p>\n").arg(Escape(note));
    if (!section.Directions.empty()) {
      html += QStringLiteral("<figure>\n") + SvgElement(section.Directions, Utf8(section.Heading)) +
              QStringLiteral("\n</figure>\n");
    }
  }
  if (!sheet.Summary.empty()) {
    html += QStringLiteral("<h2>三、各工况汇总</h2>\n");
    html += HtmlTable(SummaryCells(sheet));
    for (const std::string& note : sheet.SummaryNotes)
      html += QStringLiteral("<p>%1</p>\n").arg(Escape(note));
  }
  html += QStringLiteral("</body>\n</html>\n");
  return html.toUtf8();
}

QByteArray SvgDrawing(const TCaseSection& section) {
  return DirectionsSvg(section.Directions, Utf8(section.Heading));
}

std::optional<std::size_t> DrawingCaseIndex(const TSheetContent& sheet,
                                            const TAllCasesResult& result) {
  for (const std::optional<TLoadCase>& governing :
       {result.GoverningStability, result.GoverningPressure}) {
    if (!governing)
      continue;
    for (std::size_t i = 0; i < sheet.Cases.size(); ++i) {
      if (sheet.Cases[i].LoadCase == *governing && !sheet.Cases[i].Directions.empty())
        return i;
    }
  }
  return std::nullopt;
}

std::optional<std::string> WriteOutputFile(const std::string& path, const QByteArray& bytes,
                                           bool force) {
  QFile file(QString::fromStdString(path));
  // NewOnly refuses an existing file in the same step that creates the new one.
  const QIODevice::OpenMode mode = force ? QIODevice::WriteOnly | QIODevice::Truncate
                                         : QIODevice::WriteOnly | QIODevice::NewOnly;
  if (!file.open(mode)) {
    if (!force && QFileInfo::exists(file.fileName()))
      return "the file exists (--force overwrites it)";
    return file.errorString().toStdString();
  }
  if (file.write(bytes) != bytes.size() || !file.flush()) {
    const std::string reason = file.errorString().toStdString();
    file.close();
    file.remove();
    return reason;
  }
  file.close();
  return std::nullopt;
}

}  // namespace cranebase::sheet
