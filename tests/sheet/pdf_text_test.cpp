// The report lines' actual text: written into a PDF of Qt's where the lines match, and the file
// left as it was where anything does not.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QBuffer>
#include <QFont>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "sheet/pdf_text.h"
#include "sheet/writer.h"
#include "support/case_name.h"

namespace cranebase::sheet {
namespace {

using testing_support::PrintTo;

const QByteArray kBaseFont = "WenQuanYiZenHeiMono";

// A PDF as Qt writes it: each text on a line of its own in the report face, over two pages, and
// a caption in another face that no span may take.
QByteArray QtPdf(const std::vector<QString>& firstPage, const std::vector<QString>& secondPage) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setPageSize(QPageSize(QPageSize::A4));
  QPainter painter(&writer);
  QFont report(QString::fromUtf8(kReportFamily));
  report.setPointSize(11);
  QFont caption(QStringLiteral("DejaVu Sans"));
  caption.setPointSize(11);
  for (const std::vector<QString>* page : {&firstPage, &secondPage}) {
    if (page == &secondPage)
      writer.newPage();
    painter.setFont(caption);
    painter.drawText(100, 100, QStringLiteral("caption   with   blanks"));
    painter.setFont(report);
    int y = 400;
    for (const QString& line : *page) {
      painter.drawText(100, y, line);
      y += 300;
    }
  }
  painter.end();
  return bytes;
}

std::string PlainText(const QByteArray& pdf) {
  const std::string tool = CRANEBASE_PDFTOTEXT;
  const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                     ("cranebase-pdf-text-" + std::to_string(::getpid()) + ".pdf");
  std::ofstream(file, std::ios::binary).write(pdf.constData(), pdf.size());
  std::string text;
  if (FILE* pipe = ::popen(("'" + tool + "' '" + file.string() + "' -").c_str(), "r")) {
    char chunk[4096];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;)
      text.append(chunk, n);
    ::pclose(pipe);
  }
  std::filesystem::remove(file);
  return text;
}

const std::vector<QString> kFirst = {QStringLiteral("0 度角：c=2 m   q=88 kPa"),
                                     QStringLiteral("c<0    q=348 kPa")};
const std::vector<QString> kSecond = {QStringLiteral("结论：稳定性校核通过  地面压应力校核通过")};

TEST(PdfActualTextTest, EveryLineReadsBackWholeOnBothPages) {
  if (std::string(CRANEBASE_PDFTOTEXT).empty())
    GTEST_SKIP() << "pdftotext (Debian poppler-utils) is not installed";
  const QByteArray pdf = QtPdf(kFirst, kSecond);
  std::vector<QString> all = kFirst;
  all.insert(all.end(), kSecond.begin(), kSecond.end());
  const QByteArray spanned = WithActualText(pdf, kBaseFont, all);
  ASSERT_NE(spanned, pdf);
  const std::string text = PlainText(spanned);
  for (const QString& line : all)
    EXPECT_NE(text.find("\n" + line.toStdString() + "\n"), std::string::npos) << text;
  // Without the spans the blanks are lost: what the spans are for.
  EXPECT_EQ(PlainText(pdf).find(kFirst.front().toStdString()), std::string::npos);
  // The other face is left to the reader's own inference.
  EXPECT_EQ(text.find("caption   with"), std::string::npos) << text;
}

struct Mismatch {
  std::string Name;
  std::vector<QString> Lines;
};

class PdfActualTextMismatchTest : public testing::TestWithParam<Mismatch> {};

TEST_P(PdfActualTextMismatchTest, LeavesThePdfAsItWas) {
  const QByteArray pdf = QtPdf(kFirst, kSecond);
  EXPECT_EQ(WithActualText(pdf, kBaseFont, GetParam().Lines), pdf);
  EXPECT_EQ(WithActualText(pdf.left(pdf.size() / 2), kBaseFont, GetParam().Lines),
            pdf.left(pdf.size() / 2));
  EXPECT_EQ(WithActualText("not a PDF", kBaseFont, GetParam().Lines), QByteArray("not a PDF"));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, PdfActualTextMismatchTest,
    testing::Values(Mismatch{"none", {}}, Mismatch{"one too few", {kFirst[0], kFirst[1]}},
                    Mismatch{"one too many", {kFirst[0], kFirst[1], kSecond[0], kSecond[0]}}),
    testing_support::ByCaseName());

TEST(PdfActualTextTest, AnotherFaceGetsNoSpan) {
  const QByteArray pdf = QtPdf(kFirst, kSecond);
  EXPECT_EQ(WithActualText(pdf, "NoSuchFace", {kFirst[0], kFirst[1], kSecond[0]}), pdf);
}

}  // namespace
}  // namespace cranebase::sheet
