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

// The producer as a reader reads it (pdfinfo), in Chinese and with parentheses too, and the pages
// as they were; a file not written by Qt is left alone.
TEST(PdfProducerTest, NamedInTheDocumentInformation) {
  const QByteArray pdf = QtPdf(kFirst, kSecond);
  ASSERT_TRUE(pdf.contains("/Producer ("));
  const QString producer = QStringLiteral("cranebase-cli 1.0.0 (Qt 6) 塔机");
  const QByteArray named = WithProducer(pdf, producer);
  ASSERT_NE(named, pdf);
  EXPECT_FALSE(named.contains("/Producer ("));
  if (std::string(CRANEBASE_PDFINFO).empty())
    GTEST_SKIP() << "pdfinfo (Debian poppler-utils) is not installed";
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() /
      ("cranebase-pdf-producer-" + std::to_string(::getpid()) + ".pdf");
  std::ofstream(file, std::ios::binary).write(named.constData(), named.size());
  std::string info;
  if (FILE* pipe = ::popen(
          ("'" + std::string(CRANEBASE_PDFINFO) + "' '" + file.string() + "' 2>&1").c_str(), "r")) {
    char chunk[4096];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;)
      info.append(chunk, n);
    ::pclose(pipe);
  }
  std::filesystem::remove(file);
  EXPECT_NE(info.find("Producer:        " + producer.toStdString() + "\n"), std::string::npos)
      << info;
  EXPECT_NE(info.find("Pages:           2\n"), std::string::npos) << info;
  EXPECT_EQ(info.find("Syntax"), std::string::npos) << info;  // no repaired cross-references
  EXPECT_EQ(PlainText(named), PlainText(pdf));
}

TEST(PdfProducerTest, LeavesAnotherFileAsItWas) {
  const QByteArray pdf = QtPdf(kFirst, kSecond);
  EXPECT_EQ(WithProducer(pdf.left(pdf.size() / 2), QStringLiteral("x")), pdf.left(pdf.size() / 2));
  EXPECT_EQ(WithProducer("not a PDF", QStringLiteral("x")), QByteArray("not a PDF"));
}

}  // namespace
}  // namespace cranebase::sheet
