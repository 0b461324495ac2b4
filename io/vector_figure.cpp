#include "vector_figure.h"

#include "atomic_file.h"
#include "model_state.h"
#include "parameter_json.h"

#include <QBuffer>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <stdexcept>
#include <vector>

namespace velmora {

namespace {

// The pictures' resolution: a font of so many points is as many pixels high in a picture as
// units in the figure.
int pictureResolution() {
    return QImage(1, 1, QImage::Format_RGB32).logicalDpiX();
}

QByteArray xmlEscaped(const std::string& text) {
    return QString::fromStdString(text).toHtmlEscaped().toUtf8();
}

QByteArray svgFigure(const std::function<void(QPainter&)>& paint, const FigureText& text) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QSvgGenerator generator;
        generator.setOutputDevice(&buffer);
        generator.setResolution(pictureResolution());
        generator.setSize(QSize(kFieldWidth, kFieldHeight));
        generator.setViewBox(QRect(0, 0, kFieldWidth, kFieldHeight));
        QPainter painter(&generator);
        paint(painter);
    }
    QByteArray svg = buffer.data();
    // The generator gives the size in millimetres, which renderers round up to 501 pixels; the
    // figure is as many pixels as the picture.
    const qsizetype sizeStart = svg.indexOf("<svg width=\"");
    const qsizetype sizeEnd = svg.indexOf('\n', sizeStart);
    if (sizeStart < 0 || sizeEnd < 0 || !svg.mid(sizeStart, sizeEnd - sizeStart).contains("height"))
        throw std::runtime_error("unexpected SVG from the generator");
    svg.replace(sizeStart, sizeEnd - sizeStart,
                "<svg width=\"" + QByteArray::number(kFieldWidth) + "\" height=\"" +
                    QByteArray::number(kFieldHeight) + '"');
    // The generator writes its own title and description and no metadata: ours take their
    // place, escaped (the generator would not escape them).
    const qsizetype from = svg.indexOf("<title>");
    const qsizetype descEnd = svg.indexOf("</desc>");
    if (from < 0 || descEnd < from) throw std::runtime_error("unexpected SVG from the generator");
    const qsizetype to = descEnd + qsizetype(sizeof "</desc>") - 1;
    svg.replace(from, to - from,
                "<title>" + xmlEscaped(text.title) + "</title>\n<desc>" + xmlEscaped(text.action) +
                    "</desc>\n<metadata>" + xmlEscaped(text.record) + "</metadata>");
    return svg;
}

// A PDF text string that holds any text: UTF-16BE with its byte-order mark, in hex.
QByteArray pdfText(const std::string& text) {
    QByteArray utf16("\xFE\xFF", 2);
    for (const QChar character : QString::fromStdString(text)) {
        const char16_t unit = character.unicode();
        utf16 += char(unit >> 8);
        utf16 += char(unit & 0xFF);
    }
    return '<' + utf16.toHex().toUpper() + '>';
}

// Qt writes the document information with the time of writing; it is replaced by ours, which has
// no date, and the cross-reference table is moved along. The file is Qt's classic layout: one
// "xref" table of 20-byte entries, a trailer naming /Info, "startxref".
QByteArray withDocumentInformation(QByteArray pdf, const QByteArray& information) {
    const auto fail = [] { throw std::runtime_error("unexpected PDF from the writer"); };
    const qsizetype xref = pdf.lastIndexOf("\nxref\n") + 1;
    const qsizetype trailer = pdf.indexOf("trailer", xref);
    const qsizetype infoKey = pdf.indexOf("/Info ", trailer);
    const qsizetype startxref = pdf.indexOf("startxref\n", trailer);
    if (xref <= 0 || trailer < 0 || infoKey < 0 || startxref < 0) fail();
    bool ok = false;
    const int infoObject =
        pdf.mid(infoKey + 6, pdf.indexOf(' ', infoKey + 6) - infoKey - 6).toInt(&ok);
    if (!ok) fail();

    const QByteArray header = QByteArray::number(infoObject) + " 0 obj\n";
    const qsizetype objectStart = pdf.indexOf("\n" + header) + 1;
    const qsizetype objectEnd = pdf.indexOf("endobj\n", objectStart) + 7;
    if (objectStart <= 0 || objectEnd < 7 || objectEnd > xref) fail();
    const QByteArray object = header + "<<\n" + information + ">>\nendobj\n";
    const qsizetype shift = object.size() - (objectEnd - objectStart);
    pdf.replace(objectStart, objectEnd - objectStart, object);

    // Every entry of the table after the object moves by the same amount.
    const qsizetype table = xref + shift;
    const qsizetype countLine = pdf.indexOf('\n', table + 5);
    const QList<QByteArray> range = pdf.mid(table + 5, countLine - table - 5).split(' ');
    if (range.size() != 2) fail();
    const int count = range[1].toInt(&ok);
    if (!ok) fail();
    for (int i = 0; i < count; ++i) {
        const qsizetype entry = countLine + 1 + qsizetype(i) * 20;
        if (pdf.at(entry + 17) != 'n') continue;
        const qsizetype offset = pdf.mid(entry, 10).toLongLong(&ok);
        if (!ok) fail();
        if (offset > objectStart)
            pdf.replace(entry, 10, QByteArray::number(offset + shift).rightJustified(10, '0'));
    }
    const qsizetype valueStart = pdf.indexOf("startxref\n", table) + 10;
    const qsizetype valueEnd = pdf.indexOf('\n', valueStart);
    pdf.replace(valueStart, valueEnd - valueStart, QByteArray::number(table) + ' ');
    return pdf;
}

QByteArray pdfFigure(const std::function<void(QPainter&)>& paint, const FigureText& text) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        const int resolution = pictureResolution();
        writer.setResolution(resolution);
        writer.setPageSize(
            QPageSize(QSizeF(double(kFieldWidth) / resolution, double(kFieldHeight) / resolution),
                      QPageSize::Inch));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        // The page is the picture's size in points at the picture's resolution; a page size the
        // writer rounds keeps the whole plot on the page.
        painter.scale(writer.width() / double(kFieldWidth), writer.height() / double(kFieldHeight));
        paint(painter);
    }
    const QByteArray creator = QByteArray(kProgramName) + ' ' + programVersion().c_str();
    const QByteArray information =
        "/Title " + pdfText(text.title) + "\n/Subject " + pdfText(text.action) + "\n/Creator " +
        pdfText(creator.toStdString()) + "\n/Producer " + pdfText("Qt " + std::string(qVersion())) +
        "\n/VelmoraRecord " + pdfText(text.record) + '\n';
    return withDocumentInformation(buffer.data(), information);
}

} // namespace

std::string plotTitle(ModelPicture plot) {
    return plot == ModelPicture::Experiment ? "Velmora experiment plot" : "Velmora PSTH plot";
}

std::optional<VectorFormat> vectorFormatForPath(const QString& path) {
    if (path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) return VectorFormat::Svg;
    if (path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) return VectorFormat::Pdf;
    return std::nullopt;
}

QByteArray vectorFigure(VectorFormat format, const std::function<void(QPainter&)>& paint,
                        const FigureText& text) {
    return format == VectorFormat::Svg ? svgFigure(paint, text) : pdfFigure(paint, text);
}

void writeVectorFigure(const QString& path, VectorFormat format,
                       const std::function<void(QPainter&)>& paint, const FigureText& text) {
    writeFileAtomically(path, vectorFigure(format, paint, text));
}

} // namespace velmora
