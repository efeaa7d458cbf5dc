// Decoding JPEG pictures (the About face's pictures) with libjpeg.
#pragma once

#include <QByteArray>
#include <QImage>

// The picture held in the bytes of a JPEG file, as an RGB32 image. A null image when the bytes
// are not one complete, undamaged JPEG picture: garbage, a truncated file and corrupt data all
// fail cleanly, without output on the console.
QImage decodeJpeg(const QByteArray &bytes);
