#pragma once
// Where two pictures differ, in words a person can act on: the window's own check and the tests
// compare pictures the same way.

#include <QImage>
#include <QString>

namespace velmora {

// An empty text when the pictures have the same size and pixels; else the sizes, or the first
// differing pixel in row order with both colours in hex ("pixel (3, 4) is 00ff00 instead of
// ff0000"; the alpha is written too when either colour is not opaque).
QString pictureDifference(const QImage& shown, const QImage& expected);

} // namespace velmora
