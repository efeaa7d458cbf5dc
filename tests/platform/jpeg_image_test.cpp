// Decoding JPEG pictures: our own pictures and Qt-written ones decode, damaged bytes fail cleanly.
#include "jpeg_image.h"

#include "qt_printers.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

// Gives an empty array when the file cannot be opened, so a missing resource fails the size checks
// below instead of reaching the decoder. Paths starting with ":/" are read from Qt's compiled-in
// resources.
QByteArray resourceBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A picture of one colour, written by Qt in the given format.
QByteArray written(QImage::Format format, QColor color, const char *kind, bool progressive = false)
{
    // The 40 by 30 size is the one the Qt-written cases below expect back from the decoder.
    QImage image(40, 30, format);
    image.fill(color);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, kind);
    // A high quality keeps the decoded one-colour picture close enough to its colour for near() to
    // accept it.
    writer.setQuality(95);
    writer.setProgressiveScanWrite(progressive);
    // A failed write gives an empty array, which then decodes as a null image and fails that
    // case's ASSERT_FALSE.
    return writer.write(image) ? buffer.data() : QByteArray();
}

// Each of red, green and blue must lie within the tolerance and alpha is ignored: with 12, a
// decoded (30, 60, 110) still matches (24, 58, 112).
bool near(QRgb pixel, QColor expected, int tolerance = 12)
{
    return qAbs(qRed(pixel) - expected.red()) <= tolerance &&
           qAbs(qGreen(pixel) - expected.green()) <= tolerance &&
           qAbs(qBlue(pixel) - expected.blue()) <= tolerance;
}

} // namespace

TEST(JpegImage, DecodesWholePicturesAndRefusesDamagedBytes)
{
    const QByteArray download = resourceBytes(QStringLiteral(":/about/download.jpg"));
    const QByteArray contact = resourceBytes(QStringLiteral(":/about/contact.jpg"));
    ASSERT_GT(download.size(), 1000);
    ASSERT_GT(contact.size(), 1000);

    QByteArray endInside = download;
    // Puts the JPEG end-of-image marker over two bytes in the middle without changing the size, so
    // the picture data stops early inside an otherwise whole file.
    endInside.replace(download.size() / 2, 2, QByteArray("\xFF\xD9", 2));
    QByteArray garbage(4096, Qt::Uninitialized);
    // A fixed seed gives the same bytes on every run, so a failing case can be repeated.
    QRandomGenerator random(22);
    for (char &c : garbage)
        c = char(random.bounded(256));

    const struct
    {
        const char *name;
        QByteArray bytes;
        QSize size;     // empty: a null image is expected
        QColor topLeft; // the colour near the top left corner, when given
    } cases[] = {
        {"our download picture", download, {456, 144}, QColor(24, 58, 112)},
        {"our contact picture", contact, {456, 120}, QColor(252, 253, 255)},
        {"grey, written by Qt",
         written(QImage::Format_Grayscale8, QColor(128, 128, 128), "jpeg"),
         {40, 30},
         QColor(128, 128, 128)},
        {"progressive, written by Qt",
         written(QImage::Format_RGB32, QColor(40, 160, 220), "jpeg", true),
         {40, 30},
         QColor(40, 160, 220)},
        {"truncated to half", download.left(download.size() / 2), {}, {}},
        {"truncated inside the header", download.left(300), {}, {}},
        {"only the start marker", download.left(2), {}, {}},
        {"an end marker inside the picture data", endInside, {}, {}},
        {"random bytes", garbage, {}, {}},
        {"a PNG picture", written(QImage::Format_RGB32, Qt::red, "png"), {}, {}},
        {"no bytes", QByteArray(), {}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Stderr is captured around the decode only, so any message the decoder prints there fails
        // the check below.
        testing::internal::CaptureStderr();
        const QImage image = decodeJpeg(c.bytes);
        // libjpeg's own messages would go to the console; a failure must stay silent.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        // A default-constructed QSize is empty, which marks the cases that must decode to a null
        // image.
        if (c.size.isEmpty()) {
            EXPECT_TRUE(image.isNull());
            continue;
        }
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), c.size);
        EXPECT_EQ(image.format(), QImage::Format_RGB32);
        // On failure the pixel is printed in hex, showing its ARGB value.
        EXPECT_TRUE(near(image.pixel(2, 2), c.topLeft)) << std::hex << image.pixel(2, 2);
    }
}
