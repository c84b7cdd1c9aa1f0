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

class TPdfFlow {
 public:
  explicit TPdfFlow(QPagedPaintDevice& device) : writer_(device) {
    writer_.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(56, 48, 56, 48), QPageLayout::Point));
    painter_.begin(&writer_);
    painter_.scale(kUnitsPerPoint, kUnitsPerPoint);
    const QRectF page = writer_.pageLayout().paintRect(QPageLayout::Point);
    Width = page.width();
    Height = page.height();
  }

  ~TPdfFlow() { painter_.end(); }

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
      writer_.newPage();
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

  // A table with ruled rows; columns start at the given offsets.
  void Table(const std::vector<std::vector<QString>>& rows, const std::vector<double>& columns) {
    const QFont font = Font("宋体", kBodySize);
    painter_.setFont(font);
    const double rowHeight = kBodySize * 1.7;
    painter_.setPen(QPen(Qt::black, 0.5));
    for (std::size_t r = 0; r < rows.size(); ++r) {
      Reserve(rowHeight);
      if (r == 0 || Y == 0)
        painter_.drawLine(QPointF(0, Y), QPointF(Width, Y));
      for (std::size_t c = 0; c < rows[r].size() && c < columns.size(); ++c) {
        const double left = columns[c] + 3;
        const double right = c + 1 < columns.size() ? columns[c + 1] : Width;
        painter_.drawText(QRectF(left, Y, right - left, rowHeight), Qt::AlignVCenter, rows[r][c]);
      }
      Y += rowHeight;
      painter_.drawLine(QPointF(0, Y), QPointF(Width, Y));
    }
    Y += 6;
  }

  // A report line set word by word on the character grid (see kReportPitchPoints). A word
  // that would reach into the next word's cell makes the whole line smaller.
  void GridLine(const std::string& line, double indent) {
    const QString text = Utf8(line);
    struct TWord {
      QString Text;
      qsizetype Cell;
    };
    std::vector<TWord> words;
    for (qsizetype i = 0; i < text.size();) {
      if (text[i] == QLatin1Char(' ')) {
        ++i;
        continue;
      }
      qsizetype j = i;
      while (j < text.size() && text[j] != QLatin1Char(' '))
        ++j;
      words.push_back({text.mid(i, j - i), i});
      i = j;
    }
    double size = kBodySize;
    QFont font = Font("宋体", size);
    for (std::size_t k = 0; k + 1 < words.size(); ++k) {
      const double room =
          static_cast<double>(words[k + 1].Cell - words[k].Cell) * kReportPitchPoints -
          0.3 * kBodySize;
      const double width = QFontMetricsF(font, &writer_).horizontalAdvance(words[k].Text);
      if (width > room)
        size = std::min(size, kBodySize * room / width);
    }
    font = Font("宋体", size);
    const double height = kBodySize * 1.6;
    Reserve(height);
    painter_.setFont(font);
    painter_.setPen(Qt::black);
    for (const TWord& word : words) {
      painter_.drawText(QPointF(indent + static_cast<double>(word.Cell) * kReportPitchPoints,
                                Y + kBodySize * 1.1),
                        word.Text);
    }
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

 private:
  QPagedPaintDevice& writer_;
  QPainter painter_;
};

// Report lines start on a whole cell of the grid, a quarter cell in, so that rounding positions to
// cells cannot tip either way.
constexpr double kReportIndent = kReportPitchPoints * 4.25;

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
      flow.GridLine(line, kReportIndent);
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

QByteArray PdfSheet(const TSheetContent& sheet) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setResolution(kSheetResolution);
  writer.setTitle(QString::fromUtf8(kSheetTitle));
  writer.setCreator(QStringLiteral("cranebase-cli"));
  PaintSheet(sheet, writer);
  return bytes;
}

void PaintSheet(const TSheetContent& sheet, QPagedPaintDevice& device) {
  {
    TPdfFlow flow(device);
    flow.Title(Utf8(sheet.Title));
    flow.Heading(QStringLiteral("一、基本资料"));
    std::vector<std::vector<QString>> rows = {{QStringLiteral("项目"), QStringLiteral("符号"),
                                               QStringLiteral("数值"), QStringLiteral("单位")}};
    for (const TInputRow& row : sheet.Inputs)
      rows.push_back({Utf8(row.Name), Utf8(row.Symbol), Utf8(row.Value), Utf8(row.Unit)});
    flow.Table(rows, {0, 170, 230, 420});
    flow.Heading(QStringLiteral("二、计算"));
    int number = 1;
    for (const TCaseSection& section : sheet.Cases)
      WriteCase(flow, section, number++);
    if (!sheet.Summary.empty()) {
      flow.Heading(QStringLiteral("三、各工况汇总"));
      std::vector<std::vector<QString>> summary = {{QStringLiteral("工况"), QStringLiteral("结果"),
                                                    QStringLiteral("稳定性"),
                                                    QStringLiteral("地面压应力")}};
      for (const TSummaryRow& row : sheet.Summary)
        summary.push_back(
            {Utf8(row.Case), Utf8(row.Outcome), Utf8(row.Stability), Utf8(row.Pressure)});
      flow.Table(summary, {0, 90, 330, 400});
      for (const std::string& note : sheet.SummaryNotes)
        flow.Body(Utf8(note));
    }
  }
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
      "text-align:left;}\npre.report{font-family:inherit;margin-left:2em;}\n"
      ".window{margin-left:2em;}\n</style>\n</head>\n<body>\n<h1>");
  html += Escape(sheet.Title);
  html += QStringLiteral(
      "</h1>\n<h2>一、基本资料</h2>\n<table>\n"
      "<tr><th>项目</th><th>符号</th><th>数值</th><th>单位</th></tr>\n");
  for (const TInputRow& row : sheet.Inputs) {
    html += QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td><td>%4</td></tr>\n")
                .arg(Escape(row.Name), Escape(row.Symbol), Escape(row.Value), Escape(row.Unit));
  }
  html += QStringLiteral("</table>\n<h2>二、计算</h2>\n");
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
    html += QStringLiteral(
        "<h2>三、各工况汇总</h2>\n<table>\n<tr><th>工况</th><th>结果</th>"
        "<th>稳定性</th><th>地面压应力</th></tr>\n");
    for (const TSummaryRow& row : sheet.Summary) {
      html += QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td><td>%4</td></tr>\n")
                  .arg(Escape(row.Case), Escape(row.Outcome), Escape(row.Stability),
                       Escape(row.Pressure));
    }
    html += QStringLiteral("</table>\n");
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
