#include "image_files.h"

#include "atomic_file.h"
#include "file_error.h"

#include <QFileInfo>

#include <jpeglib.h>
#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace velmora {

namespace {

// The picture as tightly described 24-bit rows; converted once if it is held in another format.
QImage rgbPicture(const QImage& picture, const char* what) {
    if (picture.isNull() || picture.width() <= 0 || picture.height() <= 0)
        throw std::runtime_error(std::string(what) + ": the picture is empty");
    return picture.format() == QImage::Format_RGB888
               ? picture
               : picture.convertToFormat(QImage::Format_RGB888);
}

// Everything the libpng and libjpeg frames below touch is plain data in one of these jobs, so
// that a longjmp out of the library never skips a C++ destructor. The frames that call setjmp
// hold only plain locals; the byte sinks catch their own exceptions instead of unwinding through
// C code.

constexpr std::size_t kMessageSize = 200;

void copyMessage(char (&target)[kMessageSize], const char* message) {
    std::snprintf(target, kMessageSize, "%s", message ? message : "unknown error");
}

struct PngJob {
    const QImage* picture;
    const char* text; // nullptr: no text chunk
    QByteArray* output;
    bool outOfMemory;
    char message[kMessageSize];
};

[[noreturn]] void pngError(png_structp png, png_const_charp message) {
    copyMessage(static_cast<PngJob*>(png_get_error_ptr(png))->message, message);
    png_longjmp(png, 1);
}

void pngWarning(png_structp, png_const_charp) {} // warnings are not worth a line on stderr

void pngAppend(png_structp png, png_bytep data, std::size_t length) {
    auto* job = static_cast<PngJob*>(png_get_io_ptr(png));
    if (job->outOfMemory) return;
    try {
        job->output->append(reinterpret_cast<const char*>(data), static_cast<qsizetype>(length));
    } catch (...) {
        job->outOfMemory = true;
    }
}

void pngFlush(png_structp) {}

// Returns false with job->message set when libpng gives up.
bool runPngEncoder(PngJob* job) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, job, pngError, pngWarning);
    if (!png) {
        copyMessage(job->message, "cannot start the PNG encoder");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        copyMessage(job->message, "cannot start the PNG encoder");
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    const QImage& picture = *job->picture;
    png_set_write_fn(png, job, pngAppend, pngFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width()),
                 static_cast<png_uint_32>(picture.height()), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_text text;
    std::memset(&text, 0, sizeof text);
    if (job->text) {
        text.compression = PNG_TEXT_COMPRESSION_NONE; // tEXt: readable by any PNG tool
        text.key = const_cast<png_charp>("Velmora");
        text.text = const_cast<png_charp>(job->text);
        text.text_length = std::strlen(job->text);
        png_set_text(png, info, &text, 1);
    }
    png_write_info(png, info);
    for (int y = 0; y < picture.height(); ++y)
        png_write_row(png, picture.constScanLine(y));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

struct JpegJob {
    jpeg_error_mgr errors; // first member: libjpeg hands back a pointer to it
    std::jmp_buf jump;
    jpeg_compress_struct compressor; // here rather than on the stack: it outlives the longjmp
    const QImage* picture;
    unsigned char* buffer; // the output; may be replaced by a larger one of libjpeg's
    unsigned long size;
    char message[kMessageSize];
};

[[noreturn]] void jpegError(j_common_ptr info) {
    auto* job = reinterpret_cast<JpegJob*>(info->err);
    char text[JMSG_LENGTH_MAX];
    (*info->err->format_message)(info, text);
    copyMessage(job->message, text);
    std::longjmp(job->jump, 1);
}

void jpegSilence(j_common_ptr) {} // libjpeg's warnings would otherwise go to stderr

bool runJpegEncoder(JpegJob* job) {
    jpeg_compress_struct& compressor = job->compressor;
    compressor.err = jpeg_std_error(&job->errors);
    job->errors.error_exit = jpegError;
    job->errors.output_message = jpegSilence;
    if (setjmp(job->jump)) {
        jpeg_destroy_compress(&compressor);
        return false;
    }
    const QImage& picture = *job->picture;
    jpeg_create_compress(&compressor);
    jpeg_mem_dest(&compressor, &job->buffer, &job->size);
    compressor.image_width = static_cast<JDIMENSION>(picture.width());
    compressor.image_height = static_cast<JDIMENSION>(picture.height());
    compressor.input_components = 3;
    compressor.in_color_space = JCS_RGB;
    jpeg_set_defaults(&compressor); // sequential (baseline) Huffman coding, YCbCr output
    jpeg_set_quality(&compressor, 75, TRUE);
    jpeg_start_compress(&compressor, TRUE);
    while (compressor.next_scanline < compressor.image_height) {
        JSAMPROW row =
            const_cast<JSAMPROW>(picture.constScanLine(static_cast<int>(compressor.next_scanline)));
        jpeg_write_scanlines(&compressor, &row, 1);
    }
    jpeg_finish_compress(&compressor);
    jpeg_destroy_compress(&compressor);
    return true;
}

void putLittleEndian(char* at, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        at[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

} // namespace

std::optional<ImageFormat> imageFormatForPath(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("png")) return ImageFormat::Png;
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg")) return ImageFormat::Jpeg;
    if (suffix == QLatin1String("bmp")) return ImageFormat::Bmp;
    return std::nullopt;
}

QByteArray encodePng(const QImage& picture, const std::string& parameterText) {
    const QImage rgb = rgbPicture(picture, "PNG");
    QByteArray output;
    output.reserve(static_cast<qsizetype>(rgb.sizeInBytes() / 4 + 1024));
    PngJob job{&rgb, parameterText.empty() ? nullptr : parameterText.c_str(), &output, false, {}};
    if (!runPngEncoder(&job)) throw std::runtime_error(std::string("PNG: ") + job.message);
    if (job.outOfMemory) throw std::runtime_error("PNG: out of memory");
    return output;
}

QByteArray encodeJpeg(const QImage& picture) {
    const QImage rgb = rgbPicture(picture, "JPEG");
    // A buffer of our own as large as the raw pixels is always enough in practice; should libjpeg
    // need more, it moves the output to a buffer of its own and ours stays ours to free. (Only a
    // failure after such a move would leak libjpeg's buffer, which we cannot safely reach.)
    const std::size_t capacity = static_cast<std::size_t>(rgb.width()) * rgb.height() * 3 + 4096;
    auto* ours = static_cast<unsigned char*>(std::malloc(capacity));
    if (!ours) throw std::runtime_error("JPEG: out of memory");
    JpegJob job;
    std::memset(static_cast<void*>(&job), 0, sizeof job);
    job.picture = &rgb;
    job.buffer = ours;
    job.size = capacity;
    const bool done = runJpegEncoder(&job);
    QByteArray output;
    if (done)
        output =
            QByteArray(reinterpret_cast<const char*>(job.buffer), static_cast<qsizetype>(job.size));
    if (done && job.buffer != ours) std::free(job.buffer);
    std::free(ours);
    if (!done) throw std::runtime_error(std::string("JPEG: ") + job.message);
    return output;
}

QByteArray encodeBmp(const QImage& picture) {
    const QImage rgb = rgbPicture(picture, "BMP");
    constexpr int kHeaderSize = 14 + 40; // file header, then BITMAPINFOHEADER
    const qint64 width = rgb.width();
    const qint64 height = rgb.height();
    const qint64 rowSize = (width * 3 + 3) / 4 * 4;
    const qint64 fileSize = kHeaderSize + rowSize * height;
    if (fileSize > std::numeric_limits<std::uint32_t>::max())
        throw std::runtime_error("BMP: the picture is too large");

    QByteArray bytes(static_cast<qsizetype>(fileSize), '\0');
    char* header = bytes.data();
    header[0] = 'B';
    header[1] = 'M';
    putLittleEndian(header + 2, static_cast<std::uint32_t>(fileSize), 4);
    putLittleEndian(header + 10, kHeaderSize, 4); // where the pixels start
    putLittleEndian(header + 14, 40, 4);          // size of BITMAPINFOHEADER
    putLittleEndian(header + 18, static_cast<std::uint32_t>(width), 4);
    putLittleEndian(header + 22, static_cast<std::uint32_t>(height), 4); // positive: bottom-up
    putLittleEndian(header + 26, 1, 2);                                  // planes
    putLittleEndian(header + 28, 24, 2);                                 // bits per pixel
    putLittleEndian(header + 30, 0, 4);                                  // BI_RGB, no compression
    putLittleEndian(header + 34, static_cast<std::uint32_t>(rowSize * height), 4);
    putLittleEndian(header + 38, 2835, 4); // 72 dots per inch
    putLittleEndian(header + 42, 2835, 4);

    for (qint64 y = 0; y < height; ++y) {
        const uchar* source = rgb.constScanLine(static_cast<int>(y));
        char* row = header + kHeaderSize + (height - 1 - y) * rowSize; // last picture row first
        for (qint64 x = 0; x < width; ++x) {                           // stored blue, green, red
            row[3 * x] = static_cast<char>(source[3 * x + 2]);
            row[3 * x + 1] = static_cast<char>(source[3 * x + 1]);
            row[3 * x + 2] = static_cast<char>(source[3 * x]);
        }
    }
    return bytes;
}

void writeImageFile(const QString& path, const QImage& picture, ImageFormat format,
                    const std::string& parameterText) {
    QByteArray bytes;
    try {
        switch (format) {
        case ImageFormat::Png:
            bytes = encodePng(picture, parameterText);
            break;
        case ImageFormat::Jpeg:
            bytes = encodeJpeg(picture);
            break;
        case ImageFormat::Bmp:
            bytes = encodeBmp(picture);
            break;
        }
    } catch (const std::runtime_error& error) {
        throw FileError(FileErrorKind::Write, path.toStdString(), error.what());
    }
    writeFileAtomically(path, bytes);
}

} // namespace velmora
