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

// The objects of a PDF as Qt writes it: a head, the objects, one cross-reference table and the
// trailer. Edited objects are written back at their new places with a new table.
struct TPdfObjects {
  QByteArray Head;                    // up to the first object
  std::map<qsizetype, int> ByPlace;   // offset to object number, in the file's order
  std::map<int, QByteArray> Objects;  // number to the object's text, "n 0 obj" to "endobj"
  QByteArrayList Table;               // the old cross-reference table's lines
  int Count = 0;                      // the table's size
  QByteArray Trailer;                 // from "trailer" up to "startxref"
};

std::optional<TPdfObjects> ReadObjects(const QByteArray& pdf) {
  // The cross-reference table gives every object's place.
  const qsizetype startxref = pdf.lastIndexOf("startxref");
  if (startxref < 0)
    return std::nullopt;
  const qsizetype xref =
      pdf.mid(startxref + 9).trimmed().split('\n').value(0).trimmed().toLongLong();
  if (xref <= 0 || xref >= pdf.size() || !pdf.mid(xref).startsWith("xref\n"))
    return std::nullopt;
  TPdfObjects file;
  file.Table = pdf.mid(xref, startxref - xref).split('\n');
  if (file.Table.size() < 3)
    return std::nullopt;
  file.Count = file.Table[1].split(' ').value(1).toInt();
  const qsizetype trailer = pdf.indexOf("trailer", xref);
  if (file.Count <= 1 || file.Table.size() < file.Count + 2 || trailer < 0 || trailer > startxref)
    return std::nullopt;
  file.Trailer = pdf.mid(trailer, startxref - trailer);
  for (int n = 1; n < file.Count; ++n) {
    const QByteArray& entry = file.Table[n + 2];
    if (entry.trimmed().endsWith(" n"))
      file.ByPlace[entry.left(10).toLongLong()] = n;
  }
  if (file.ByPlace.empty() || file.ByPlace.begin()->first <= 0)
    return std::nullopt;
  for (auto it = file.ByPlace.begin(); it != file.ByPlace.end(); ++it) {
    const auto next = std::next(it);
    const qsizetype end = next == file.ByPlace.end() ? xref : next->first;
    if (it->first >= end)
      return std::nullopt;
    file.Objects[it->second] = pdf.mid(it->first, end - it->first);
  }
  file.Head = pdf.left(file.ByPlace.begin()->first);
  return file;
}

// The objects in their old order, at their new places, and a new table.
QByteArray WriteObjects(const TPdfObjects& file) {
  QByteArray out = file.Head;
  std::map<int, qsizetype> places;
  for (const auto& [place, number] : file.ByPlace) {
    places[number] = out.size();
    out += file.Objects.at(number);
  }
  const qsizetype newXref = out.size();
  out += "xref\n0 " + QByteArray::number(file.Count) + "\n";
  for (int n = 0; n < file.Count; ++n) {
    if (places.contains(n))
      out += QByteArray::number(places[n]).rightJustified(10, '0') + " 00000 n \n";
    else
      out += file.Table[n + 2].left(18) + " \n";
  }
  out += file.Trailer;
  out += "startxref\n" + QByteArray::number(newXref) + "\n%%EOF\n";
  return out;
}

// Where a literal string that starts at `open` (its "(") ends, after its ")"; Qt escapes the
// parentheses inside with a backslash.
std::optional<qsizetype> LiteralStringEnd(const QByteArray& text, qsizetype open) {
  for (qsizetype i = open + 1; i < text.size(); ++i) {
    if (text[i] == '\\')
      ++i;
    else if (text[i] == ')')
      return i + 1;
  }
  return std::nullopt;
}

}  // namespace

QByteArray WithProducer(const QByteArray& pdf, const QString& producer) {
  std::optional<TPdfObjects> file = ReadObjects(pdf);
  if (!file)
    return pdf;
  const std::optional<int> info = Reference(file->Trailer, "/Info");
  if (!info || !file->Objects.contains(*info))
    return pdf;
  QByteArray& object = file->Objects[*info];
  const qsizetype key = object.indexOf("/Producer (");
  if (key < 0)
    return pdf;
  const std::optional<qsizetype> end = LiteralStringEnd(object, key + 10);
  if (!end)
    return pdf;
  object.replace(key, *end - key, "/Producer " + HexText(producer));
  return WriteObjects(*file);
}

QByteArray WithActualText(const QByteArray& pdf, const QByteArray& baseFont,
                          const std::vector<QString>& lines) {
  std::optional<TPdfObjects> file = ReadObjects(pdf);
  if (!file)
    return pdf;
  std::map<int, QByteArray>& objects = file->Objects;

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

  return WriteObjects(*file);
}

}  // namespace cranebase::sheet
