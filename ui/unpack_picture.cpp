// SPDX-License-Identifier: MIT

// Unpacks a drawing's picture for the window at build time: its pixels as the
// window's screen takes them (32 bits each, 0xffRRGGBB in this machine's byte
// order, row after row), so that the window shows them where they lie in the
// program instead of decoding a PNG at every start.
//   unpack-picture PICTURE.png PIXELS

#include <QImage>
#include <QSaveFile>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: unpack-picture PICTURE.png PIXELS\n");
        return 2;
    }
    const QImage picture = QImage(QString::fromLocal8Bit(argv[1]), "PNG").convertToFormat(QImage::Format_RGB32);
    if (picture.isNull()) {
        std::fprintf(stderr, "unpack-picture: cannot read %s\n", argv[1]);
        return 1;
    }
    QSaveFile pixels(QString::fromLocal8Bit(argv[2]));
    const auto bytes = qint64(picture.width()) * 4;
    bool written = pixels.open(QIODevice::WriteOnly);
    for (int y = 0; written && y < picture.height(); ++y)
        written = pixels.write(reinterpret_cast<const char *>(picture.constScanLine(y)), bytes) == bytes;
    if (!written || !pixels.commit()) {
        std::fprintf(stderr, "unpack-picture: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
