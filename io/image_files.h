#pragma once
// Pictures as PNG, JPEG and BMP files. Each encoder builds the complete file in memory; the file
// itself is then written as a whole, so a failed save never leaves half a picture behind.

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>
#include <string>

namespace velmora {

enum class ImageFormat { Png, Jpeg, Bmp };

// The format an output path asks for by its extension (.png, .jpg/.jpeg, .bmp; any letter case);
// nullopt otherwise.
std::optional<ImageFormat> imageFormatForPath(const QString& path);

// Encodes the picture (any size; converted to 24-bit RGB if needed) into memory, then writes the
// file atomically. parameterText: for PNG only, stored as a tEXt chunk with the keyword "Velmora"
// (omitted when empty). Throws FileError naming the file and the reason.
void writeImageFile(const QString& path, const QImage& picture, ImageFormat format,
                    const std::string& parameterText = {});

// The encoders, for tests and the clipboard: the bytes of a complete file. They throw
// std::runtime_error when the picture is empty or the library fails.
// PNG: 8 bits per channel, RGB without alpha.
QByteArray encodePng(const QImage& picture, const std::string& parameterText = {});
// JPEG: baseline (not progressive), quality 75, colour (YCbCr, 3 components).
QByteArray encodeJpeg(const QImage& picture);
// BMP: 24 bits, uncompressed (BI_RGB), rows bottom-up, each padded to a multiple of 4 bytes.
QByteArray encodeBmp(const QImage& picture);

} // namespace velmora
