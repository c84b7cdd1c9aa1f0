#include "sheet/pdf_text.h"

#include <QByteArrayList>
#include <QRegularExpression>

#include <zlib.h>

#include <algorithm>
#include <map>
#include <optional>

namespace cranebase::sheet {
namespace {

std::optional<QByteArray> Inflate(const QByteArray& data) {
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK)
    return std::nullopt;
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
  stream.avail_in = static_cast<uInt>(data.size());
  QByteArray out;
  char buffer[65536];
  int status = Z_OK;
  while (status == Z_OK) {
    stream.next_out = reinterpret_cast<Bytef*>(buffer);
    stream.avail_out = sizeof buffer;
    status = inflate(&stream, Z_NO_FLUSH);
    out.append(buffer, static_cast<qsizetype>(sizeof buffer - stream.avail_out));
  }
  inflateEnd(&stream);
  if (status != Z_STREAM_END)
    return std::nullopt;
  return out;
}

std::optional<QByteArray> Deflate(const QByteArray& data) {
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  QByteArray out(static_cast<qsizetype>(size), '\0');
  if (compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                reinterpret_cast<const Bytef*>(data.constData()), static_cast<uLong>(data.size()),
                Z_DEFAULT_COMPRESSION) != Z_OK) {
    return std::nullopt;
  }
  out.resize(static_cast<qsizetype>(size));
  return out;
}

// A PDF text string in UTF-16BE with its byte order mark, as hex.
QByteArray HexText(const QString& text) {
  QByteArray bytes("\xfe\xff", 2);
  for (const QChar ch : text) {
    bytes.append(static_cast<char>(ch.unicode() >> 8));
    bytes.append(static_cast<char>(ch.unicode() & 0xff));
  }
  return "<" + bytes.toHex().toUpper() + ">";
}

std::optional<int> Reference(const QByteArray& object, const char* key) {
  const QRegularExpression pattern(QString::fromLatin1(key) + QStringLiteral("\\s+(\\d+) 0 R"));
  const QRegularExpressionMatch match = pattern.match(QString::fromLatin1(object));
  if (!match.hasMatch())
    return std::nullopt;
  return match.captured(1).toInt();
}

// One text object in the report face: the lines of the stream from its BT to its ET, and the
// baseline it starts on. A span ends inside the state of its last text object: a reader places
// the actual text with the text matrix in force at its end, and outside the object the matrix
// would turn it upside down.
struct TTextObject {
  qsizetype First = 0;
  qsizetype Last = 0;
  QByteArray Baseline;
};

std::vector<TTextObject> ReportTextObjects(const QByteArrayList& lines, const QByteArray& tag) {
  std::vector<TTextObject> objects;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    if (lines[i] != "BT")
      continue;
    qsizetype end = i;
    bool report = false;
    QByteArray baseline;
    for (; end < lines.size() && lines[end] != "ET"; ++end) {
      report = report || lines[end].startsWith(tag);
      // Qt sets each glyph with "x y Td <glyph> Tj", the first one from the text matrix.
      const QByteArrayList operands = lines[end].split(' ');
      if (baseline.isEmpty() && operands.size() >= 3 && operands[2] == "Td")
        baseline = operands[1];
    }
    if (report && end < lines.size())
      objects.push_back({i, end, baseline});
    i = end;
  }
  return objects;
}

}  // namespace

QByteArray WithActualText(const QByteArray& pdf, const QByteArray& baseFont,
                          const std::vector<QString>& lines) {
  // The cross-reference table gives every object's place.
  const qsizetype startxref = pdf.lastIndexOf("startxref");
  if (startxref < 0)
    return pdf;
  const qsizetype xref =
      pdf.mid(startxref + 9).trimmed().split('\n').value(0).trimmed().toLongLong();
  if (xref <= 0 || xref >= pdf.size() || !pdf.mid(xref).startsWith("xref\n"))
    return pdf;
  const QByteArrayList table = pdf.mid(xref, startxref - xref).split('\n');
  if (table.size() < 3)
    return pdf;
  const int count = table[1].split(' ').value(1).toInt();
  const qsizetype trailer = pdf.indexOf("trailer", xref);
  if (count <= 1 || table.size() < count + 2 || trailer < 0)
    return pdf;
  std::map<qsizetype, int> byPlace;  // offset to object number
  for (int n = 1; n < count; ++n) {
    const QByteArray& entry = table[n + 2];
    if (entry.endsWith(" n") || entry.trimmed().endsWith(" n"))
      byPlace[entry.left(10).toLongLong()] = n;
  }
  if (byPlace.empty())
    return pdf;
  std::map<int, QByteArray> objects;
  for (auto it = byPlace.begin(); it != byPlace.end(); ++it) {
    const auto next = std::next(it);
    const qsizetype end = next == byPlace.end() ? xref : next->first;
    objects[it->second] = pdf.mid(it->first, end - it->first);
  }

  // The resource name of the report face: Qt names a font after its object, "/F9" for 9 0 obj.
  std::optional<int> face;
  std::optional<int> pages;
  for (const auto& [number, object] : objects) {
    if (object.contains("/Subtype /Type0") && object.contains("/BaseFont /" + baseFont + "\n"))
      face = number;
    if (object.contains("/Type /Pages"))
      pages = number;
  }
  if (!face || !pages)
    return pdf;
  const QByteArray tag = "/F" + QByteArray::number(*face) + " ";
  const QByteArray& pagesObject = objects[*pages];
  const qsizetype kids = pagesObject.indexOf("/Kids");
  const qsizetype kidsEnd = pagesObject.indexOf(']', kids);
  if (kids < 0 || kidsEnd < 0)
    return pdf;
  std::vector<int> pageNumbers;
  const QRegularExpression reference(QStringLiteral("(\\d+) 0 R"));
  for (const QRegularExpressionMatch& match :
       reference.globalMatch(QString::fromLatin1(pagesObject.mid(kids, kidsEnd - kids)))) {
    pageNumbers.push_back(match.captured(1).toInt());
  }

  std::size_t next = 0;  // the next report line to place
  for (const int page : pageNumbers) {
    const std::optional<int> contents = Reference(objects[page], "/Contents");
    if (!contents || !objects.contains(*contents))
      return pdf;
    QByteArray& object = objects[*contents];
    const std::optional<int> lengthObject = Reference(object, "/Length");
    const qsizetype data = object.indexOf("stream\n");
    const qsizetype dataEnd = object.lastIndexOf("\nendstream");
    if (!lengthObject || !objects.contains(*lengthObject) || data < 0 || dataEnd < data ||
        !object.left(data).contains("/FlateDecode")) {
      return pdf;
    }
    const std::optional<QByteArray> stream = Inflate(object.mid(data + 7, dataEnd - data - 7));
    if (!stream)
      return pdf;
    QByteArrayList streamLines = stream->split('\n');
    const std::vector<TTextObject> found = ReportTextObjects(streamLines, tag);
    // Consecutive objects on one baseline are one line, set in runs of one script each.
    std::vector<std::pair<qsizetype, qsizetype>> spans;
    for (std::size_t i = 0; i < found.size(); ++i) {
      if (i > 0 && found[i].Baseline == found[i - 1].Baseline)
        spans.back().second = found[i].Last;
      else
        spans.emplace_back(found[i].First, found[i].Last);
    }
    if (next + spans.size() > lines.size())
      return pdf;
    // From the last span back, so that the earlier lines' indices stay right.
    for (std::size_t i = spans.size(); i-- > 0;) {
      streamLines.insert(spans[i].second + 1, "EMC");
      streamLines.insert(spans[i].first,
                         "/Span <</ActualText " + HexText(lines[next + i]) + ">> BDC");
    }
    next += spans.size();
    const std::optional<QByteArray> packed = Deflate(streamLines.join('\n'));
    if (!packed)
      return pdf;
    object = object.left(data + 7) + *packed + object.mid(dataEnd);
    objects[*lengthObject] = QByteArray::number(*lengthObject) + " 0 obj\n" +
                             QByteArray::number(packed->size()) + "\nendobj\n";
  }
  if (next != lines.size())
    return pdf;

  // The objects in their old order, at their new places, and a new table.
  QByteArray out = pdf.left(byPlace.begin()->first);
  std::map<int, qsizetype> places;
  for (const auto& [place, number] : byPlace) {
    places[number] = out.size();
    out += objects[number];
  }
  const qsizetype newXref = out.size();
  out += "xref\n0 " + QByteArray::number(count) + "\n";
  for (int n = 0; n < count; ++n) {
    if (places.contains(n))
      out += QByteArray::number(places[n]).rightJustified(10, '0') + " 00000 n \n";
    else
      out += table[n + 2].left(18) + " \n";
  }
  out += pdf.mid(trailer, startxref - trailer);
  out += "startxref\n" + QByteArray::number(newXref) + "\n%%EOF\n";
  return out;
}

}  // namespace cranebase::sheet
