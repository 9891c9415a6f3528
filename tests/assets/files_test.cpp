// Every picture the programs name is in bmp4/ at its size, as a 24-bit bitmap.

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QImage>
#include <QSet>

#include "file_readers.h"
#include "tools/art/bmpfile.h"

using namespace assets_test;

namespace {

struct Expected {
    QString name;
    int w, h;
};

// Gives 80 entries: 28 listed by hand, 40 cards, 8 ncar and 4 reloj pictures. The case of each
// name matters where the file system tells "STAR.BMP" from "star.bmp".
std::vector<Expected> expectedPictures() {
    std::vector<Expected> out = {
        {"INTER.bmp", 135, 211},   {"pantalla.bmp", 640, 480}, {"BOTON.BMP", 130, 56},
        {"STAR.BMP", 23, 19},      {"MONOST.BMP", 23, 19},     {"humano.bmp", 23, 19},
        {"monohum.bmp", 23, 19},   {"ordenad.bmp", 23, 19},    {"monoord.bmp", 23, 19},
        {"ncari.bmp", 100, 68},    {"ncaro.bmp", 100, 68},     {"ncars.bmp", 100, 68},
        {"mononcar.bmp", 100, 68}, {"monorel.bmp", 70, 81},    {"ok.bmp", 135, 211},
        {"monok.bmp", 135, 211},   {"notok.bmp", 135, 211},    {"monnotok.bmp", 135, 211},
        {"INTRO0.BMP", 640, 480},  {"INTRO1.BMP", 587, 88},    {"INTRO2.BMP", 155, 167},
        {"INTRO3.BMP", 147, 161},  {"INTRO4.BMP", 284, 37},    {"acerca.bmp", 50, 70},
        {"bvcsi.bmp", 16, 16},     {"bvcno.bmp", 16, 16},      {"bvcreto.bmp", 50, 50},
        {"bvcmasc.bmp", 50, 50},
    };
    for (const char* suit : {"ORO", "COPA", "ESPADA", "BASTO"})
        for (int n = 1; n <= 10; ++n)
            out.push_back({QString("%1%2.bmp").arg(suit).arg(n), 135, 211});
    for (int n = 1; n <= 8; ++n) out.push_back({QString("ncar%1.bmp").arg(n), 100, 68});
    for (int n = 1; n <= 4; ++n) out.push_back({QString("reloj%1.bmp").arg(n), 70, 81});
    return out;
}

void expectBitmap(const QString& path, int w, int h) {
    // Adds the path to each failure below, since every picture goes through the same lines.
    SCOPED_TRACE(path.toStdString());
    const QByteArray bytes = readAll(path);
    const auto info = parseBmp(bytes);
    // A failed ASSERT leaves only this function, so the caller's loop still checks the remaining
    // pictures.
    ASSERT_TRUE(info.has_value()) << "missing or not a bitmap";
    EXPECT_EQ(info->width, w);
    EXPECT_EQ(info->height, h) << "positive height: bottom-up rows";
    EXPECT_EQ(info->headerSize, 40);
    EXPECT_EQ(info->planes, 1);
    EXPECT_EQ(info->bitsPerPixel, 24);
    EXPECT_EQ(info->compression, 0);
    // Rows are padded to a multiple of 4 bytes: width 23 has 69 bytes and takes 72, width 135 has
    // 405 and takes 408. A card of 135 x 211 is therefore 54 + 408 * 211 = 86142 bytes.
    const uint32_t rowBytes = (uint32_t(w) * 3 + 3) & ~3u;
    // Pixels follow the 14-byte and 40-byte headers directly, with no colour table between them.
    EXPECT_EQ(info->pixelOffset, 54u);
    EXPECT_EQ(info->fileSize, uint32_t(bytes.size()));
    EXPECT_EQ(uint32_t(bytes.size()), 54 + rowBytes * uint32_t(h));
    // The platform layer reads pictures through Qt: it must see the same size.
    EXPECT_EQ(QImage(path).size(), QSize(w, h));
}

}  // namespace

TEST(PictureFiles, EveryNamedPictureHasItsSizeAndFormat) {
    for (const Expected& e : expectedPictures())
        expectBitmap(gameDir() + "/bmp4/" + e.name, e.w, e.h);
    for (const char* name : {"logo1.bmp", "logo2.bmp", "logo3.bmp"})
        expectBitmap(logoDir() + "/" + name, 170, 135);
    const QImage icon(logoDir() + "/zanfaro.png");
    EXPECT_EQ(icon.size(), QSize(64, 64));
    EXPECT_TRUE(icon.hasAlphaChannel()) << "the window icon needs transparent corners";
}

TEST(PictureFiles, CardsClockFramesAndLogoFramesAreAllDifferent) {
    // A mix-up in the naming would give two files the same picture.
    std::vector<QString> groups[3];
    for (const char* suit : {"ORO", "COPA", "ESPADA", "BASTO"})
        for (int n = 1; n <= 10; ++n)
            groups[0].push_back(gameDir() + QString("/bmp4/%1%2.bmp").arg(suit).arg(n));
    // The same size as the cards, so it is compared with them as a forty-first picture.
    groups[0].push_back(gameDir() + "/bmp4/INTER.bmp");
    for (int n = 1; n <= 4; ++n)
        groups[1].push_back(gameDir() + QString("/bmp4/reloj%1.bmp").arg(n));
    // logo2.bmp is not compared here; masks_test.cpp uses it as the mask of the other two.
    groups[2] = {logoDir() + "/logo1.bmp", logoDir() + "/logo3.bmp"};
    for (const auto& group : groups) {
        // A new set for each group, so only repeats within a group count. Two missing files in one
        // group also fail, because both hash as empty data.
        QSet<QByteArray> seen;
        for (const QString& path : group) {
            const QByteArray hash =
                QCryptographicHash::hash(readAll(path), QCryptographicHash::Sha1);
            EXPECT_FALSE(seen.contains(hash)) << path.toStdString() << " repeats another picture";
            seen.insert(hash);
        }
    }
}

TEST(BmpWriter, PadsRowsAndWritesThemBottomUpInBlueGreenRedOrder) {
    // Width 3 makes padding necessary, and two rows show their order. All 18 channel values
    // differ, so any swapped channel, pixel or row changes the bytes.
    QImage img(3, 2, QImage::Format_RGB32);
    img.setPixel(0, 0, qRgb(1, 2, 3));
    img.setPixel(1, 0, qRgb(4, 5, 6));
    img.setPixel(2, 0, qRgb(7, 8, 9));
    img.setPixel(0, 1, qRgb(10, 11, 12));
    img.setPixel(1, 1, qRgb(13, 14, 15));
    img.setPixel(2, 1, qRgb(16, 17, 18));
    const QByteArray b = zanfaro::art::bmpBytes(img);
    ASSERT_EQ(b.size(), 54 + 2 * 12);  // 9 bytes of pixels padded to 12 per row
    const QByteArray pixels = b.mid(54);
    // Row y = 1 comes first in the file. Its first pixel, red 10, green 11, blue 12, is stored as
    // 12, 11, 10, and three zero bytes fill the row.
    const char bottomRow[12] = {12, 11, 10, 15, 14, 13, 18, 17, 16, 0, 0, 0};
    const char topRow[12] = {3, 2, 1, 6, 5, 4, 9, 8, 7, 0, 0, 0};
    EXPECT_EQ(pixels.left(12), QByteArray(bottomRow, 12));
    EXPECT_EQ(pixels.mid(12), QByteArray(topRow, 12));
}
