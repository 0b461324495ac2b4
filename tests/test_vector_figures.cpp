// The PSTH and experiment plots as SVG and PDF: parsed by a real XML parser, rendered by real
// renderers (rsvg-convert, pdftoppm), the yellow and gray bars and the curve where the picture
// has them, real text and lines, and the record of the parameters inside.

#include "parameter_json.h"
#include "stages.h"
#include "support/picture_host.h"
#include "test_helpers.h"
#include "vector_figure.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <memory>

using namespace velmora;
using velmora::testing::writeFile;

namespace {

enum class Colour { Yellow, Gray, Dark, Other };

Colour classify(QRgb pixel) {
    const int r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
    if (r > 200 && g > 200 && b < 100) return Colour::Yellow;
    if (std::abs(r - 128) < 30 && std::abs(g - 128) < 30 && std::abs(b - 128) < 30)
        return Colour::Gray;
    if (r + g + b < 3 * 100) return Colour::Dark;
    return Colour::Other;
}

// The share of the pixels of one colour in `from` that have that colour in `in` too, at the same
// place or one pixel away (renderers place an edge half a pixel either way).
double agreement(const QImage& from, const QImage& in, Colour colour) {
    int total = 0, found = 0;
    for (int y = 1; y < from.height() - 1; ++y)
        for (int x = 1; x < from.width() - 1; ++x) {
            if (classify(from.pixel(x, y)) != colour) continue;
            ++total;
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx)
                    near = classify(in.pixel(x + dx, y + dy)) == colour;
            found += near;
        }
    return total == 0 ? 1.0 : double(found) / total;
}

int count(const QImage& image, Colour colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += classify(image.pixel(x, y)) == colour;
    return n;
}

QByteArray run(const QString& program, const QStringList& arguments) {
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty()) {
        qWarning() << program << "is not installed (scripts/setup installs it)";
        return {};
    }
    QProcess process;
    process.start(path, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        qWarning() << process.readAllStandardError();
        return {};
    }
    return process.readAllStandardOutput();
}

// A run of the chain drawn as the window draws it; the experiment plot after a whole run.
struct DrawnPlot {
    ModelState state;
    PictureHost host{state};
    const ModelPicture plot;
    explicit DrawnPlot(ModelPicture which) : plot(which) {
        Stages stages(state, host);
        if (plot == ModelPicture::Experiment)
            stages.runExperiment();
        else
            stages.CalculatePeriStimulusTimeHistogramButtonClick();
    }
    QByteArray figure(VectorFormat format, const FigureText& text) {
        return vectorFigure(
            format, [this](QPainter& painter) { host.paintPlot(plot, painter); }, text);
    }
};

std::unique_ptr<DrawnPlot> drawn(ModelPicture plot) {
    return std::make_unique<DrawnPlot>(plot);
}

} // namespace

class TestVectorFigures : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // The figure rendered to 500 x 500 pixels by the renderer of its format.
    QImage rendered(VectorFormat format, const QByteArray& figure) {
        const QString file = m_dir.filePath(format == VectorFormat::Svg ? "f.svg" : "f.pdf");
        const QString png = m_dir.filePath("rendered");
        if (!writeFile(file, figure)) return {};
        if (format == VectorFormat::Svg)
            run("rsvg-convert", {file, "-o", png + ".png"});
        else
            run("pdftoppm",
                {"-r", QString::number(QImage(1, 1, QImage::Format_RGB32).logicalDpiX()), "-png",
                 "-singlefile", file, png});
        return QImage(png + ".png").convertToFormat(QImage::Format_RGB32);
    }

  private slots:
    void renderedWhereThePictureIs_data() {
        QTest::addColumn<int>("plot");
        QTest::addColumn<int>("format");
        QTest::newRow("PSTH as SVG") << int(ModelPicture::PSTH) << int(VectorFormat::Svg);
        QTest::newRow("PSTH as PDF") << int(ModelPicture::PSTH) << int(VectorFormat::Pdf);
        QTest::newRow("experiment as SVG")
            << int(ModelPicture::Experiment) << int(VectorFormat::Svg);
        QTest::newRow("experiment as PDF")
            << int(ModelPicture::Experiment) << int(VectorFormat::Pdf);
    }
    void renderedWhereThePictureIs() {
        QFETCH(int, plot);
        QFETCH(int, format);
        const auto which = ModelPicture(plot);
        auto drawnPlot = drawn(which);
        const QImage picture =
            drawnPlot->host.pictures().picture(which).convertToFormat(QImage::Format_RGB32);
        const QImage render = rendered(VectorFormat(format),
                                       drawnPlot->figure(VectorFormat(format), {"t", "a", "{}"}));
        QCOMPARE(render.size(), QSize(500, 500));
        if (which == ModelPicture::PSTH) {
            QVERIFY(count(picture, Colour::Yellow) > 10000);
            QVERIFY(count(picture, Colour::Gray) > 5000);
            // Every bar where the picture has it, in its colour, and no bar elsewhere. (A gray
            // bar half a pixel off is drawn as two columns of silver.)
            QVERIFY(agreement(picture, render, Colour::Yellow) > 0.98);
            QVERIFY(agreement(render, picture, Colour::Yellow) > 0.98);
            QVERIFY(agreement(picture, render, Colour::Gray) > 0.98);
            QVERIFY(agreement(render, picture, Colour::Gray) > 0.95);
        }
        // The curve, the axes and the text, in black where the picture has them and only there.
        QVERIFY(count(picture, Colour::Dark) > 3000);
        QVERIFY(agreement(picture, render, Colour::Dark) > 0.97);
        QVERIFY(agreement(render, picture, Colour::Dark) > 0.97);
    }

    // Lines and text, not a picture of them, and the record inside where a reader finds it.
    void svgIsRealLinesTextAndMetadata() {
        const auto plot = drawn(ModelPicture::PSTH);
        const std::string record =
            parameterRecord(parameterValues(plot->state), "velmora-cli picture psth");
        const QByteArray svg =
            plot->figure(VectorFormat::Svg, {"Velmora PSTH plot", "Save <PSTH> & co", record});
        QXmlStreamReader xml(svg);
        QStringList texts;
        int lines = 0;
        QString metadata, title, description;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement) continue;
            const auto name = xml.name();
            QVERIFY(name != QLatin1String("image"));
            if (name == QLatin1String("polyline") || name == QLatin1String("line")) ++lines;
            if (name == QLatin1String("text")) texts << xml.readElementText();
            if (name == QLatin1String("metadata")) metadata = xml.readElementText();
            if (name == QLatin1String("title")) title = xml.readElementText();
            if (name == QLatin1String("desc")) description = xml.readElementText();
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QVERIFY(lines > 900); // a bar and an outline per bin
        QCOMPARE(texts, (QStringList{"58.65", "117.29", "0", "211.2731", "-64.5755"}));
        QCOMPARE(metadata.toStdString(), record);
        QCOMPARE(title, QStringLiteral("Velmora PSTH plot"));
        QCOMPARE(description, QStringLiteral("Save <PSTH> & co"));
    }

    void pdfIsRealTextWithItsDocumentInformation() {
        const auto plot = drawn(ModelPicture::Experiment);
        const std::string record =
            parameterRecord(parameterValues(plot->state), "Save experiment image");
        const QByteArray pdf = plot->figure(
            VectorFormat::Pdf, {"Velmora experiment plot", "Save experiment image", record});
        QVERIFY(!pdf.contains("/Subtype /Image"));
        const QString file = m_dir.filePath("figure.pdf");
        QVERIFY(writeFile(file, pdf));
        const QByteArray text = run("pdftotext", {file, "-"});
        QVERIFY2(text.contains("248.8463") && text.contains("106"), text.constData());
        const QByteArray information = run("pdfinfo", {"-custom", file});
        QVERIFY(information.contains("Title:           Velmora experiment plot\n"));
        QVERIFY(information.contains("Subject:         Save experiment image\n"));
        QVERIFY(information.contains("Creator:         Velmora 2.6\n"));
        QVERIFY(!information.contains("CreationDate"));
        const QByteArray page = run("pdfinfo", {file});
        QVERIFY2(page.contains("Pages:           1\n"), page.constData());
        // The picture's 500 pixels at the pictures' resolution.
        const int points = 500 * 72 / QImage(1, 1, QImage::Format_RGB32).logicalDpiX();
        QVERIFY2(page.contains(QByteArray("Page size:       ") + QByteArray::number(points) +
                               " x " + QByteArray::number(points) + " pts"),
                 page.constData());
        // pdfinfo prints the record as it is stored, after its key.
        const qsizetype from = information.indexOf("VelmoraRecord:") + 14;
        QCOMPARE(QJsonDocument::fromJson(information.mid(from)).object(),
                 QJsonDocument::fromJson(QByteArray::fromStdString(record)).object());
    }

    // The same plot and record give the same bytes: nothing in the files depends on the time.
    void sameFigureSameBytes_data() {
        QTest::addColumn<int>("format");
        QTest::newRow("SVG") << int(VectorFormat::Svg);
        QTest::newRow("PDF") << int(VectorFormat::Pdf);
    }
    void sameFigureSameBytes() {
        QFETCH(int, format);
        const auto plot = drawn(ModelPicture::PSTH);
        const QByteArray first = plot->figure(VectorFormat(format), {"t", "a", "{}"});
        QTest::qWait(1100); // into another second
        QCOMPARE(plot->figure(VectorFormat(format), {"t", "a", "{}"}), first);
    }

    // After a reset the PSTH picture is white, and so is its figure.
    void resetPlotIsWhite() {
        auto plot = drawn(ModelPicture::PSTH);
        plot->host.resetPsthOutput();
        const QImage render = rendered(VectorFormat::Svg, plot->figure(VectorFormat::Svg, {}));
        QCOMPARE(render.size(), QSize(500, 500));
        QCOMPARE(count(render, Colour::Other), 500 * 500);
    }
};

QTEST_MAIN(TestVectorFigures)
#include "test_vector_figures.moc"
