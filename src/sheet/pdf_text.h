// The report lines of a PDF sheet as text that readers give back whole, and the program named as
// the PDF's producer.
//
// Text extraction (pdftotext, a viewer's copy) drops blank glyphs and infers blanks from gaps, at
// most one between two words, and a wide gap even starts a new line: "c=2 m   q=88 kPa" would come
// back as two lines. PDF's marked content with /ActualText hands the reader the line's own text
// instead, blanks and all. Qt's PDF writer cannot write marked content, so the finished file is
// edited: every text object set in the report face is wrapped, line by line, in such a span.
#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace cranebase::sheet {

// The PDF with the lines, in the order they were drawn, as the actual text of the text objects
// set in the font whose /BaseFont is `baseFont` (consecutive objects on one baseline make one
// line). Returns the PDF unchanged where its structure is not the one Qt writes or the lines
// found do not match the lines given.
QByteArray WithActualText(const QByteArray& pdf, const QByteArray& baseFont,
                          const std::vector<QString>& lines);

// The PDF with `producer` as the Producer of its document information, where Qt's writer names
// itself: a reader asked which program made the sheet then names ours. Returns the PDF unchanged
// where its structure is not the one Qt writes.
QByteArray WithProducer(const QByteArray& pdf, const QString& producer);

}  // namespace cranebase::sheet
