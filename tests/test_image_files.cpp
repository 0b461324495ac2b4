// The picture files read back by real decoders, their byte layouts, and writes that fail.

#include "file_error.h"
#include "full_disk.h"
#include "image_files.h"
#include "model_state.h"
#include "parameter_listing.h"
#include "parameter_table.h"
#include "picture_difference.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <array>
#include <map>

using namespace velmora;
using velmora::testing::FileSizeLimit;

// Encodes generated pictures, or writes them to a temporary folder, and compares the result with
// expectations built independently of the encoders. Hand-written readers for PNG chunks, JPEG
// segments and little-endian fields check the bytes, and QImage then decodes the same bytes to
// check the pixels. The lossless formats are tested with a busy pattern that must come back
// exactly, JPEG with a smooth gradient that may differ slightly. The write tests also list the
// folder afterwards, so leftover files count as failures. The declaration here lets the format
// enum travel through a QtTest data column.
Q_DECLARE_METATYPE(velmora::ImageFormat)

namespace {

// Every pixel different from its neighbours, so a swapped channel, a flipped row or a shifted
// column shows.
QImage patternPicture(int width, int height) {
    // Fixed arithmetic instead of random values makes a failure repeatable. The first pixel is (0,
    // 0, 7), its right neighbour (37, 2, 7) and the one below it (1, 53, 7), so a shift in either
    // direction changes the colours.
    QImage picture(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y,
                             qRgb((x * 37 + y) % 256, (y * 53 + 2 * x) % 256, (x * y + 7) % 256));
    return picture;
}

// Smooth colours, which JPEG keeps closely.
QImage gradientPicture() {
    QImage picture(kFieldWidth, kFieldHeight, QImage::Format_RGB888);
    // Dividing by 499, the last index of a 500-pixel side, spreads red and green over the full 0
    // to 255. Blue falls only from 200 to 101, so no channel jumps between neighbours.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 255 / 499, y * 255 / 499, 200 - (x + y) / 10));
    return picture;
}

quint32 bigEndian32(const QByteArray& bytes, qsizetype at) {
    // The caller must make sure that four bytes exist at this offset. The offset need not be
    // aligned.
    return qFromBigEndian<quint32>(bytes.constData() + at);
}
quint32 littleEndian(const QByteArray& bytes, qsizetype at, int size) {
    quint32 value = 0;
    // Starts at the highest byte, so the bytes 2C 01 give 1, then 1 * 256 + 44 = 300. The cast to
    // quint8 keeps bytes above 127 from being sign-extended into the upper bits. At most four
    // bytes fit the result.
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | static_cast<quint8>(bytes[at + i]);
    return value;
}

// The chunks of a PNG file by type, each with its data (repeated types keep the last).
std::map<QByteArray, QByteArray> pngChunks(const QByteArray& file) {
    std::map<QByteArray, QByteArray> chunks;
    // Eight bytes of signature come before the first chunk. A chunk takes at least 12 bytes
    // (length, type and checksum, four each), so the condition keeps the length and type reads
    // inside the file.
    for (qsizetype at = 8; at + 12 <= file.size();) {
        const qsizetype length = bigEndian32(file, at);
        chunks[file.mid(at + 4, 4)] = file.mid(at + 8, length);
        // The length counts the data alone. IHDR with its 13 data bytes starts at 8, so the next
        // chunk starts at 8 + 12 + 13 = 33. The checksum is skipped, not verified.
        at += 12 + length;
    }
    return chunks;
}

// The marker segments of a JPEG file up to the first scan: marker byte -> segments' payloads.
std::multimap<int, QByteArray> jpegSegments(const QByteArray& file) {
    // A multimap, because a marker may occur several times: an encoder may write its quantization
    // tables in one segment or in several.
    std::multimap<int, QByteArray> segments;
    qsizetype at = 2; // after SOI
    while (at + 4 <= file.size() && static_cast<quint8>(file[at]) == 0xFF) {
        const int marker = static_cast<quint8>(file[at + 1]);
        const qsizetype length =
            static_cast<quint8>(file[at + 2]) << 8 | static_cast<quint8>(file[at + 3]);
        // The stored length includes its own two bytes but not the marker's. A length of 67
        // therefore means 65 bytes of payload, and the next marker lies 69 bytes further on.
        segments.emplace(marker, file.mid(at + 4, length - 2));
        // The scan header is stored before the loop ends, so callers can count it. What follows
        // has no length field and cannot be walked this way.
        if (marker == 0xDA) break; // start of scan: entropy-coded data follows
        at += 2 + length;
    }
    return segments;
}

// The example tables of the JPEG standard in natural order, and the zigzag order files use.
constexpr std::array<int, 64> kLuminance = {
    16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,
    14, 13, 16, 24, 40,  57,  69,  56,  14, 17, 22, 29, 51,  87,  80,  62,
    18, 22, 37, 56, 68,  109, 103, 77,  24, 35, 55, 64, 81,  104, 113, 92,
    49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};
constexpr std::array<int, 64> kChrominance = {
    17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99, 24, 26, 56, 99, 99, 99,
    99, 99, 47, 66, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
    99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99};
// Indexed by position in the file, giving the index in natural order: the third entry is 8, the
// first column of the second row.
constexpr std::array<int, 64> kZigzag = {
    0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33, 40, 48,
    41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23,
    30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

// A standard table at quality 75 as it stands in the file: each entry halved, rounded.
QByteArray quality75Table(const std::array<int, 64>& natural) {
    QByteArray table;
    // Quality 75 scales the tables to 50 percent, and adding 50 before the division rounds halves
    // up: 16 becomes 850 / 100 = 8, and 11 becomes 600 / 100 = 6. The lower bound matters because
    // a quantizer of 0 is not valid.
    for (int position : kZigzag)
        table.append(static_cast<char>(std::clamp((natural[position] * 50 + 50) / 100, 1, 255)));
    return table;
}

QStringList filesIn(const QString& folder) {
    // Hidden files are listed too, so a temporary file with a leading dot cannot go unnoticed.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

// QtTest runs a slot once for each row of the slot with the same name plus "_data"; a slot without
// such a partner runs once.
class TestImageFiles : public QObject {
    Q_OBJECT

  private slots:
    void formatForPath_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("format"); // -1: none
        QTest::newRow("png") << "out/field.png" << int(ImageFormat::Png);
        QTest::newRow("upper-case PNG") << "FIELD.PNG" << int(ImageFormat::Png);
        QTest::newRow("jpg") << "plot.jpg" << int(ImageFormat::Jpeg);
        QTest::newRow("jpeg mixed case") << "plot.JpEg" << int(ImageFormat::Jpeg);
        QTest::newRow("bmp") << "/tmp/a.b/stimulus.bmp" << int(ImageFormat::Bmp);
        QTest::newRow("gif") << "plot.gif" << -1;
        QTest::newRow("no extension") << "plot" << -1;
        QTest::newRow("dot in folder only") << "pictures.png/plot" << -1;
        QTest::newRow("png inside the name") << "plot.png.txt" << -1;
    }
    void formatForPath() {
        QFETCH(QString, path);
        QFETCH(int, format);
        const auto found = imageFormatForPath(path);
        QCOMPARE(found ? int(*found) : -1, format);
    }

    void pngPixelsAndParameters_data() {
        QTest::addColumn<QImage>("picture");
        QTest::addColumn<QByteArray>("text");
        ModelState state;
        state.Parameter1 = 2.5;
        QTest::newRow("500 x 500 with the default parameters")
            << patternPicture(kFieldWidth, kFieldHeight)
            << QByteArray::fromStdString(parameterListing(parameterValues(ModelState())));
        // Seven pixels make 21 bytes, but QImage pads its rows to 24. An encoder that ignored the
        // padding would shift the rows after the first.
        QTest::newRow("odd width, changed parameter")
            << patternPicture(7, 5)
            << QByteArray::fromStdString(parameterListing(parameterValues(state)));
        // Four bytes a pixel in memory must still end up as three channels in the file, and an
        // empty text must produce no text chunk.
        QTest::newRow("32-bit input, no text")
            << patternPicture(31, 3).convertToFormat(QImage::Format_RGB32) << QByteArray();
    }
    void pngPixelsAndParameters() {
        QFETCH(QImage, picture);
        QFETCH(QByteArray, text);
        const QByteArray file = encodePng(picture, text.toStdString());

        const auto chunks = pngChunks(file);
        QVERIFY(chunks.count("IHDR"));
        const QByteArray header = chunks.at("IHDR");
        QCOMPARE(bigEndian32(header, 0), quint32(picture.width()));
        QCOMPARE(bigEndian32(header, 4), quint32(picture.height()));
        QCOMPARE(int(header[8]), 8); // bits per channel
        QCOMPARE(int(header[9]), 2); // RGB, no alpha
        // The parameters have to stand in the plain tEXt chunk, not in the compressed or
        // international kind.
        QVERIFY(!chunks.count("zTXt") && !chunks.count("iTXt"));
        if (text.isEmpty()) {
            QVERIFY(!chunks.count("tEXt"));
        } else {
            QVERIFY(chunks.count("tEXt"));
            // A tEXt chunk holds the keyword, a zero byte and the text. Adding '\0' as a character
            // appends a real zero byte.
            QCOMPARE(chunks.at("tEXt"), QByteArray("Velmora") + '\0' + text);
        }

        const QImage decoded = QImage::fromData(file, "PNG");
        QVERIFY(!decoded.isNull());
        QCOMPARE(pictureDifference(decoded, picture), QString());
        // Checks through Qt's reader that the text is found under its keyword. In the row without
        // text both sides are empty.
        QCOMPARE(decoded.text(QStringLiteral("Velmora")).toLatin1(), text);
    }

    // The text chunk lists every settings key once, in the table's order, with a value that
    // reads back as the state's.
    void parameterListingCoversEveryKey() {
        ModelState state;
        state.ExponentialDecay = 0.125;
        state.StimulusType = 2;
        const QStringList lines =
            QString::fromStdString(parameterListing(parameterValues(state))).split('\n');
        const auto table = parameterTable();
        // Splitting after the final line break yields one extra, empty piece, hence one more line
        // than there are keys.
        QCOMPARE(lines.size(), qsizetype(table.size()) + 1);
        QCOMPARE(lines.last(), QString()); // the last line ends like the others
        // Comparing position by position fixes the order as well as the presence of the keys. The
        // '=' keeps a longer key with the same beginning from matching.
        for (std::size_t i = 0; i < table.size(); ++i)
            QVERIFY2(
                lines[qsizetype(i)].startsWith(
                    QString::fromLatin1(table[i].key.data(), qsizetype(table[i].key.size())) + '='),
                qPrintable(lines[qsizetype(i)]));
        QVERIFY(lines.contains("ExponentialDecay=0.125"));
        QVERIFY(lines.contains("StimulusType=2"));
        // This value and the next were not set above, so they pin the defaults of the state.
        QVERIFY(lines.contains("DistanceToSoma=18"));
        QVERIFY(lines.contains("StimulusYOffset=30"));
    }

    void bmpLayout() {
        const QImage picture = patternPicture(7, 5); // 21 bytes a row: 3 bytes of padding
        const QByteArray file = encodeBmp(picture);
        // BMP rows are filled up to a multiple of four bytes: 7 * 3 = 21 becomes 24. With 54 bytes
        // of headers, the file has 54 + 5 * 24 = 174 bytes.
        constexpr int kRow = 24;
        QCOMPARE(file.size(), 54 + kRow * 5);
        QCOMPARE(file.left(2), QByteArray("BM"));
        QCOMPARE(littleEndian(file, 2, 4), quint32(file.size()));
        QCOMPARE(littleEndian(file, 10, 4), 54u); // pixels start
        QCOMPARE(littleEndian(file, 14, 4), 40u); // BITMAPINFOHEADER
        QCOMPARE(littleEndian(file, 18, 4), 7u);
        QCOMPARE(littleEndian(file, 22, 4), 5u); // positive height: bottom-up
        // The number of colour planes, which BMP fixes at 1, followed by the bits per pixel.
        QCOMPARE(littleEndian(file, 26, 2), 1u);
        QCOMPARE(littleEndian(file, 28, 2), 24u);
        QCOMPARE(littleEndian(file, 30, 4), 0u); // BI_RGB
        QCOMPARE(littleEndian(file, 34, 4), quint32(kRow * 5));
        for (int y = 0; y < 5; ++y) {
            // For y = 0 this gives 54 + 4 * 24 = 150, the last row in the file; for y = 4 it gives
            // 54, right behind the headers.
            const qsizetype row = 54 + (4 - y) * kRow; // the picture's last row comes first
            for (int x = 0; x < 7; ++x) {
                const QRgb pixel = picture.pixel(x, y);
                // BMP stores a pixel as blue, green, red.
                QCOMPARE(quint8(file[row + 3 * x]), quint8(qBlue(pixel)));
                QCOMPARE(quint8(file[row + 3 * x + 1]), quint8(qGreen(pixel)));
                QCOMPARE(quint8(file[row + 3 * x + 2]), quint8(qRed(pixel)));
            }
            QCOMPARE(file.mid(row + 21, 3), QByteArray(3, '\0'));
        }
        QCOMPARE(pictureDifference(QImage::fromData(file, "BMP"), picture), QString());

        // A row of 500 pixels takes 1500 bytes, already a multiple of four, so this covers the
        // case without padding.
        const QImage field = patternPicture(kFieldWidth, kFieldHeight);
        QCOMPARE(pictureDifference(QImage::fromData(encodeBmp(field), "BMP"), field), QString());
    }

    void jpegBaselineQuality75() {
        const QImage picture = gradientPicture();
        const QByteArray file = encodeJpeg(picture);
        QCOMPARE(file.left(2), QByteArray("\xFF\xD8"));
        QCOMPARE(file.right(2), QByteArray("\xFF\xD9"));

        const auto segments = jpegSegments(file);
        QCOMPARE(segments.count(0xC0), 1u); // baseline
        QCOMPARE(segments.count(0xC2), 0u); // not progressive
        QCOMPARE(segments.count(0xDA), 1u);
        // The count of 1 checked above makes it certain that find() does not return end().
        const QByteArray frame = segments.find(0xC0)->second;
        QCOMPARE(int(frame[0]), 8); // sample precision
        // The frame header gives the height before the width, both big-endian, after the precision
        // byte.
        QCOMPARE(qFromBigEndian<quint16>(frame.constData() + 1), quint16(kFieldHeight));
        QCOMPARE(qFromBigEndian<quint16>(frame.constData() + 3), quint16(kFieldWidth));
        QCOMPARE(int(frame[5]), 3); // colour: Y, Cb, Cr

        std::map<int, QByteArray> tables; // by table number
        const auto [first, last] = segments.equal_range(0xDB);
        // One segment may carry several tables of 65 bytes: a byte with the entry size in its
        // upper half and the table number in its lower half, then 64 entries in zigzag order.
        for (auto segment = first; segment != last; ++segment)
            for (qsizetype at = 0; at + 65 <= segment->second.size(); at += 65) {
                QCOMPARE(int(quint8(segment->second[at]) >> 4), 0); // 8-bit entries
                tables[segment->second[at] & 0x0F] = segment->second.mid(at + 1, 64);
            }
        QCOMPARE(tables.size(), 2u);
        // A literal value, 16 halved, so that an error in quality75Table itself would also show.
        QCOMPARE(int(quint8(tables[0][0])), 8);
        QCOMPARE(tables[0], quality75Table(kLuminance));
        QCOMPARE(tables[1], quality75Table(kChrominance));

        const QImage decoded =
            QImage::fromData(file, "JPEG").convertToFormat(QImage::Format_RGB888);
        QCOMPARE(decoded.size(), picture.size());
        double error = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const QRgb a = picture.pixel(x, y), b = decoded.pixel(x, y);
                error += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                         std::abs(qBlue(a) - qBlue(b));
            }
        // JPEG loses detail, so the limit is on the mean: less than 2 of 255 steps per channel,
        // averaged over the whole picture.
        QVERIFY2(error / (3.0 * kPointCount) < 2.0,
                 qPrintable(QString::number(error / (3.0 * kPointCount))));
    }

    void writesEveryFormat_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<ImageFormat>("format");
        QTest::newRow("png") << "field.png" << ImageFormat::Png;
        QTest::newRow("jpeg") << "field.jpg" << ImageFormat::Jpeg;
        QTest::newRow("bmp") << "field.bmp" << ImageFormat::Bmp;
    }
    // The file holds exactly the encoder's bytes, and a second save replaces the first.
    void writesEveryFormat() {
        QFETCH(QString, name);
        QFETCH(ImageFormat, format);
        QTemporaryDir folder;
        const QString path = folder.filePath(name);
        const QImage first = patternPicture(kFieldWidth, kFieldHeight);
        const QImage second = gradientPicture();
        // Both the picture and the text differ between the two saves, so bytes left from the first
        // cannot pass for the second.
        writeImageFile(path, first, format, "a=1\n");
        writeImageFile(path, second, format, "a=2\n");
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Only PNG is expected to carry the text; for the other formats the argument must leave
        // the bytes unchanged.
        const QByteArray expected = format == ImageFormat::Png    ? encodePng(second, "a=2\n")
                                    : format == ImageFormat::Jpeg ? encodeJpeg(second)
                                                                  : encodeBmp(second);
        QCOMPARE(file.readAll(), expected);
        QCOMPARE(filesIn(folder.path()), QStringList{name});
    }

    void failedWrite_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QImage>("picture");
        QTest::newRow("folder does not exist") << "missing/field.png" << patternPicture(9, 9);
        // On Linux this device can be opened, but writing to it fails with "no space left on
        // device".
        QTest::newRow("full device") << "/dev/full" << patternPicture(kFieldWidth, kFieldHeight);
        QTest::newRow("path is a folder") << "." << patternPicture(9, 9);
        QTest::newRow("empty picture") << "field.png" << QImage();
    }
    // A clear error naming the file and the reason; nothing is left behind, and a device stays
    // a device.
    void failedWrite() {
        QFETCH(QString, path);
        QFETCH(QImage, picture);
        QTemporaryDir folder;
        // Absolute paths are used as they are; the others are placed in the scratch folder, where
        // "." names the folder itself.
        const QString target = path.startsWith('/') ? path : folder.filePath(path);
        try {
            writeImageFile(target, picture, ImageFormat::Png);
            // Reached only if the write returns normally.
            QFAIL("no error");
        } catch (const FileError& error) {
            QCOMPARE(QString::fromStdString(error.path()), target);
            QVERIFY2(QString(error.what()).contains(target), error.what());
            QVERIFY(!error.reason().empty());
        }
        QCOMPARE(filesIn(folder.path()), QStringList());
        // A missing folder must be reported, not created on the way.
        QVERIFY(!QFileInfo::exists(folder.filePath("missing")));
        // Saving by renaming a temporary file over the target would turn the device into a regular
        // file.
        QVERIFY(!QFileInfo("/dev/full").isFile());
    }

    // A write that breaks off half-way (the disk fills up) and a picture that cannot be encoded
    // both leave the old file as it was and no temporary file beside it.
    void failedWriteKeepsTheOldFile() {
        QTemporaryDir folder;
        const QString path = folder.filePath("field.bmp");
        {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("the old picture");
        }
        {
            // The bitmap needs 54 + 1500 * 500 = 750054 bytes, so the limit of 4096 is hit after
            // part of it is written. The inner block ends the limit's lifetime before the next
            // case.
            FileSizeLimit limit(4096);
            QVERIFY_THROWS_EXCEPTION(
                FileError,
                writeImageFile(path, patternPicture(kFieldWidth, kFieldHeight), ImageFormat::Bmp));
        }
        QVERIFY_THROWS_EXCEPTION(FileError, writeImageFile(path, QImage(), ImageFormat::Bmp));
        QFile old(path);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("the old picture"));
        QCOMPARE(filesIn(folder.path()), QStringList{"field.bmp"});
    }
};

// QImage works without a GUI application, so the test needs no display.
QTEST_GUILESS_MAIN(TestImageFiles)
#include "test_image_files.moc"
