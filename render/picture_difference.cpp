/*
 * Compares two pictures in steps: sizes first, then whole images, and pixel by pixel only once
 * they are known to differ.
 */
#include "picture_difference.h"

namespace velmora {

namespace {

QString hexColour(QRgb colour) {
    // The mask drops the alpha byte, so opaque green, 0xff00ff00, is written as 00ff00.
    if (qAlpha(colour) == 255)
        return QStringLiteral("%1").arg(colour & RGB_MASK, 6, 16, QLatin1Char('0'));
    return QStringLiteral("%1").arg(colour, 8, 16, QLatin1Char('0'));
}

} // namespace

QString pictureDifference(const QImage& shown, const QImage& expected) {
    if (shown.size() != expected.size())
        return QStringLiteral("size %1x%2 instead of %3x%4")
            .arg(shown.width())
            .arg(shown.height())
            .arg(expected.width())
            .arg(expected.height());
    if (shown == expected) return {};
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (shown.pixel(x, y) != expected.pixel(x, y))
                return QStringLiteral("pixel (%1, %2) is %3 instead of %4")
                    .arg(x)
                    .arg(y)
                    .arg(hexColour(shown.pixel(x, y)), hexColour(expected.pixel(x, y)));
    // Reached when the images compare unequal though their pixel values match, for instance in
    // different formats.
    return {};
}

} // namespace velmora
