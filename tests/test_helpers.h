#pragma once
// Small helpers shared by the tests.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QString>
#include <QtTest>

#include <cmath>

namespace velmora::testing {

// True when a and b agree to a relative tolerance (or both are tiny).
inline bool closeTo(double a, double b, double relative = 1e-9) {
    return std::fabs(a - b) <= relative * std::max({1.0, std::fabs(a), std::fabs(b)});
}

inline QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes a fixture file, creating its folder; false when that fails.
inline bool writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// How many pixels of the picture have exactly this colour.
inline int countPixels(const QImage& picture, QRgb colour) {
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            count += picture.pixel(x, y) == colour;
    return count;
}

} // namespace velmora::testing

#define VELMORA_COMPARE_CLOSE(actual, expected, relative)                                          \
    QVERIFY2(velmora::testing::closeTo((actual), (expected), (relative)),                          \
             qPrintable(QStringLiteral("%1 is not close to %2")                                    \
                            .arg(actual, 0, 'g', 17)                                               \
                            .arg(expected, 0, 'g', 17)))
