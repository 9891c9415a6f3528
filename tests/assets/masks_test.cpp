// Every transparent picture obeys the rule of the table window's AND/OR blit.

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

#include "file_readers.h"

using namespace assets_test;

namespace {

struct Pair {
    QString colour, mask;
};

// The pairs of one picture set: bmp4/ and the logo resources, or their twice-size sets.
std::vector<Pair> maskedPairs(const QString& suffix) {
    const QString b = gameDir() + "/bmp4" + suffix + "/";
    const QString logo = logoDir() + suffix;
    std::vector<Pair> out = {
        {b + "STAR.BMP", b + "MONOST.BMP"},         {b + "humano.bmp", b + "monohum.bmp"},
        {b + "ordenad.bmp", b + "monoord.bmp"},     {b + "ok.bmp", b + "monok.bmp"},
        {b + "notok.bmp", b + "monnotok.bmp"},      {b + "ncari.bmp", b + "mononcar.bmp"},
        {b + "ncaro.bmp", b + "mononcar.bmp"},      {b + "ncars.bmp", b + "mononcar.bmp"},
        {b + "bvcreto.bmp", b + "bvcmasc.bmp"},     {logo + "/logo1.bmp", logo + "/logo2.bmp"},
        {logo + "/logo3.bmp", logo + "/logo2.bmp"},
    };
    for (int n = 1; n <= 8; ++n)
        out.push_back({b + QString("ncar%1.bmp").arg(n), b + "mononcar.bmp"});
    for (int n = 1; n <= 4; ++n)
        out.push_back({b + QString("reloj%1.bmp").arg(n), b + "monorel.bmp"});
    return out;
}

std::vector<Pair> everyMaskedPair() {
    std::vector<Pair> out = maskedPairs("");
    for (const Pair& p : maskedPairs("@2x")) out.push_back(p);
    return out;
}

}  // namespace

TEST(Masks, ColourIsBlackWhereTheMaskIsWhiteAndTheMaskIsPureBlackOrWhite) {
    for (const Pair& pair : everyMaskedPair()) {
        SCOPED_TRACE(pair.colour.toStdString());
        const QImage colour(pair.colour), mask(pair.mask);
        ASSERT_FALSE(colour.isNull());
        ASSERT_FALSE(mask.isNull());
        ASSERT_EQ(colour.size(), mask.size());
        int clear = 0, opaque = 0, faults = 0, grey = 0;
        for (int y = 0; y < mask.height(); ++y)
            for (int x = 0; x < mask.width(); ++x) {
                const QRgb m = mask.pixel(x, y);
                if (m == qRgb(255, 255, 255)) {
                    ++clear;
                    if (colour.pixel(x, y) != qRgb(0, 0, 0)) ++faults;
                } else if (m == qRgb(0, 0, 0)) {
                    ++opaque;
                } else {
                    ++grey;
                }
            }
        EXPECT_EQ(grey, 0) << "mask pixels other than black and white";
        EXPECT_EQ(faults, 0) << "colour pixels that are not black where the background shows";
        // A mask that is all one colour hides the picture or the table entirely.
        EXPECT_GT(clear, 0);
        EXPECT_GT(opaque, clear / 20);
    }
}

TEST(Masks, BlitOverFeltShowsFeltOutsideAndThePictureInside) {
    // The blit itself, as the client does it: (table AND mask) OR colour.
    const QImage colour(gameDir() + "/bmp4/STAR.BMP"), mask(gameDir() + "/bmp4/MONOST.BMP");
    ASSERT_FALSE(colour.isNull());
    const QRgb felt = qRgb(0, 128, 0);
    auto blit = [&](int x, int y) {
        const QRgb m = mask.pixel(x, y), c = colour.pixel(x, y);
        return qRgb((qRed(felt) & qRed(m)) | qRed(c), (qGreen(felt) & qGreen(m)) | qGreen(c),
                    (qBlue(felt) & qBlue(m)) | qBlue(c));
    };
    EXPECT_EQ(blit(0, 0), felt) << "corner of the dealer mark";
    EXPECT_NE(blit(11, 10), felt) << "middle of the star";
}

// Every picture has its twin at twice the size in the twice-size set, under the same
// name, so that a screen of two device pixels per pixel never falls back to a
// blown-up picture.
TEST(Masks, EveryPictureHasATwinAtTwiceItsSize) {
    for (const QString& set : {gameDir() + "/bmp4", logoDir()}) {
        const QStringList names = QDir(set).entryList({"*.bmp", "*.BMP"}, QDir::Files);
        ASSERT_FALSE(names.isEmpty()) << set.toStdString();
        for (const QString& name : names) {
            SCOPED_TRACE(name.toStdString());
            const QImage one(set + "/" + name), two(set + "@2x/" + name);
            ASSERT_FALSE(one.isNull());
            ASSERT_FALSE(two.isNull());
            EXPECT_EQ(two.size(), one.size() * 2);
        }
    }
}
