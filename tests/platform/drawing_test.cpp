#include <gtest/gtest.h>

#include <QDir>
#include <QFontMetrics>
#include <QTemporaryDir>

#include "platform/fonts.h"
#include "platform/raster_ops.h"
#include "platform/surface.h"

namespace zanfaro::platform {
namespace {

constexpr Rgb kFelt{0, 128, 0};

QImage Row(std::initializer_list<std::uint32_t> pixels) {
    QImage image(int(pixels.size()), 1, QImage::Format_RGB32);
    int x = 0;
    for (std::uint32_t p : pixels) image.setPixel(x++, 0, p);
    return image;
}

TEST(RasterOps, AndThenOrKeepsBackgroundWhereMaskIsWhite) {
    Surface s(4, 1);
    s.FillRect(0, 0, 4, 1, Rgb{10, 200, 30});
    const QImage mask = Row({0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF, 0xFF000000});
    const QImage pic = Row({0xFF000000, 0xFF123456, 0xFF000000, 0xFFFFFFFF});
    s.DrawImageTransparent(pic, mask, 0, 0, 4, 1);
    EXPECT_EQ(s.PixelAt(0, 0), (Rgb{10, 200, 30}));
    EXPECT_EQ(s.PixelAt(1, 0), (Rgb{0x12, 0x34, 0x56}));
    EXPECT_EQ(s.PixelAt(2, 0), (Rgb{10, 200, 30}));
    EXPECT_EQ(s.PixelAt(3, 0), (Rgb{255, 255, 255}));
}

// The old blits combined bits, not colours: a picture that is not black where the
// mask is white tints the background, and a gray mask darkens it. Drawing the pair
// in the other order would give different pixels, so the order is part of the rule.
TEST(RasterOps, CombinesBitsExactlyLikeTheOldBlits) {
    QImage dst = Row({0xFF0F0F0F, 0xFFF0F0F0});
    BlitRop(dst, 0, 0, 2, 1, Row({0xFF808080, 0xFF3C3C3C}), RasterOp::And);
    EXPECT_EQ(dst.pixel(0, 0), 0xFF000000u);
    EXPECT_EQ(dst.pixel(1, 0), 0xFF303030u);
    BlitRop(dst, 0, 0, 2, 1, Row({0xFF010203, 0xFF0C0C0C}), RasterOp::Or);
    EXPECT_EQ(dst.pixel(0, 0), 0xFF010203u);
    EXPECT_EQ(dst.pixel(1, 0), 0xFF3C3C3Cu);
}

// A picture as it is kept (a mask one bit a pixel, any other in RGB32, the form it
// is drawn in) must draw the very pixels of its full form, with every operation,
// from any column (one-bit rows are not whole bytes) and clipped.
TEST(RasterOps, ACompactPictureDrawsExactlyAsItsFullForm) {
    QImage mask(19, 3, QImage::Format_RGB32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 19; ++x) mask.setPixel(x, y, (x * 7 + y) % 3 ? 0xFFFFFFFF : 0xFF000000);
    QImage colors = mask;
    colors.setPixel(4, 1, 0xFF808080);
    colors.setPixel(18, 2, 0xFF123456);
    const struct {
        QImage full;
        QImage::Format compact;
    } pictures[] = {{mask, QImage::Format_MonoLSB}, {colors, QImage::Format_RGB32}};
    const struct {
        int x, y, w, h;
        QPoint from;
    } places[] = {
        {0, 0, 19, 3, {}}, {-3, 1, 19, 3, {}}, {2, 0, 9, 2, {5, 1}}, {7, 2, 30, 30, {11, 0}}};
    for (const auto& picture : pictures) {
        const QImage compact = Compacted(picture.full);
        ASSERT_EQ(compact.format(), picture.compact);
        for (RasterOp op : {RasterOp::Copy, RasterOp::And, RasterOp::Or})
            for (const auto& p : places) {
                QImage full(16, 4, QImage::Format_RGB32);
                for (int y = 0; y < 4; ++y)
                    for (int x = 0; x < 16; ++x)
                        full.setPixel(x, y, 0xFF000000u | (x * 0x10305u + y * 0x70000u));
                QImage drawn = full;
                BlitRop(full, p.x, p.y, p.w, p.h, picture.full, op, p.from);
                BlitRop(drawn, p.x, p.y, p.w, p.h, compact, op, p.from);
                EXPECT_EQ(full, drawn) << int(op) << " at " << p.x << "," << p.y;
            }
    }
}

TEST(RasterOps, ClipsAtEveryEdgeAndToTheAskedSize) {
    QImage src(3, 3, QImage::Format_RGB32);
    src.fill(0xFFFFFFFF);
    struct Case {
        int x, y, w, h;
        int painted;  // white pixels expected in a 4 x 4 black target
    } cases[] = {
        {-1, -1, 3, 3, 4},  // top-left corner cut
        {2, 2, 3, 3, 4},    // bottom-right cut by the target
        {0, 0, 2, 1, 2},    // w x h smaller than the picture: its top-left part
        {0, 0, 9, 9, 9},    // w x h larger: the picture's own size
        {5, 0, 3, 3, 0},    // wholly outside
        {0, 0, 0, 3, 0},    // empty
    };
    for (const Case& c : cases) {
        QImage dst(4, 4, QImage::Format_RGB32);
        dst.fill(0xFF000000);
        BlitRop(dst, c.x, c.y, c.w, c.h, src, RasterOp::Copy);
        int white = 0;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) white += dst.pixel(x, y) == 0xFFFFFFFFu;
        EXPECT_EQ(white, c.painted) << c.x << "," << c.y << " " << c.w << "x" << c.h;
    }
}

class PictureFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        QDir(dir_.path()).mkdir("bmp4");
        previous_ = QDir::currentPath();
        QDir::setCurrent(dir_.path());
    }
    void TearDown() override { QDir::setCurrent(previous_); }

    // A 24-bit BMP of w x h in one colour, as the game's pictures are stored.
    void SaveBmp(const QString& name, int w, int h, QRgb color) {
        QImage image(w, h, QImage::Format_RGB888);
        image.fill(color);
        ASSERT_TRUE(image.save(dir_.filePath(name), "BMP"));
    }
    // A 1-bit mask: white left half (background shows), black right half.
    void SaveMonoMask(const QString& name, int w, int h) {
        QImage mask(w, h, QImage::Format_Mono);
        mask.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) mask.setPixel(x, y, x < w / 2 ? 1 : 0);
        ASSERT_TRUE(mask.save(dir_.filePath(name), "BMP"));
    }

    QTemporaryDir dir_;
    QString previous_;
};

TEST_F(PictureFiles, DrawsA24BitBmpNamedInAnyCaseUnscaledAndClippedToWidth) {
    SaveBmp("bmp4/pantalla.bmp", 10, 10, qRgb(200, 10, 20));
    Surface s(20, 20);
    ASSERT_TRUE(s.DrawPicture("BMP4\\PANTALLA.BMP", 2, 3, 4, 20));
    EXPECT_EQ(s.PixelAt(2, 3), (Rgb{200, 10, 20}));
    EXPECT_EQ(s.PixelAt(5, 12), (Rgb{200, 10, 20}));
    EXPECT_EQ(s.PixelAt(6, 3), kBlack);   // past W
    EXPECT_EQ(s.PixelAt(2, 13), kBlack);  // past the picture's own height
}

TEST_F(PictureFiles, StretchFillsTheRectangle) {
    SaveBmp("bmp4/oro1.bmp", 2, 2, qRgb(1, 2, 3));
    Surface s(20, 20);
    ASSERT_TRUE(s.DrawPictureStretch("bmp4//ORO1.bmp", 5, 5, 10, 8));
    EXPECT_EQ(s.PixelAt(5, 5), (Rgb{1, 2, 3}));
    EXPECT_EQ(s.PixelAt(14, 12), (Rgb{1, 2, 3}));
    EXPECT_EQ(s.PixelAt(15, 12), kBlack);
    EXPECT_EQ(s.PixelAt(14, 13), kBlack);
}

TEST_F(PictureFiles, TransparentPairWithAOneBitMask) {
    SaveBmp("bmp4/star.bmp", 8, 4, qRgb(250, 250, 0));
    SaveMonoMask("bmp4/monost.bmp", 8, 4);
    // The colour picture must be black where the mask is white; make it so.
    QImage pic(dir_.filePath("bmp4/star.bmp"));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) pic.setPixel(x, y, qRgb(0, 0, 0));
    ASSERT_TRUE(pic.save(dir_.filePath("bmp4/star.bmp"), "BMP"));
    for (bool stretch : {false, true}) {
        Surface s(20, 20);
        s.FillRect(0, 0, 20, 20, kFelt);
        const bool ok =
            stretch ? s.DrawTransparentStretch("BMP4//STAR.BMP", "BMP4//MONOST.BMP", 0, 0, 16, 8)
                    : s.DrawTransparent("BMP4//STAR.BMP", "BMP4//MONOST.BMP", 0, 0, 8, 4);
        ASSERT_TRUE(ok);
        const int k = stretch ? 2 : 1;
        EXPECT_EQ(s.PixelAt(0, 0), kFelt) << stretch;
        EXPECT_EQ(s.PixelAt(4 * k - 1, 0), kFelt) << stretch;
        EXPECT_EQ(s.PixelAt(4 * k, 0), (Rgb{250, 250, 0})) << stretch;
        EXPECT_EQ(s.PixelAt(8 * k - 1, 4 * k - 1), (Rgb{250, 250, 0})) << stretch;
        EXPECT_EQ(s.PixelAt(8 * k, 0), kFelt) << stretch;
    }
}

TEST_F(PictureFiles, MissingFilesDrawNothingAndSaySo) {
    SaveBmp("bmp4/ok.bmp", 4, 4, qRgb(255, 255, 255));
    Surface s(8, 8);
    s.FillRect(0, 0, 8, 8, kFelt);
    EXPECT_FALSE(s.DrawPicture("bmp4//nada.bmp", 0, 0, 8, 8));
    EXPECT_FALSE(s.DrawPictureStretch("bmp4//nada.bmp", 0, 0, 8, 8));
    EXPECT_FALSE(s.DrawTransparent("bmp4//ok.bmp", "bmp4//monok.bmp", 0, 0, 4, 4));
    EXPECT_FALSE(s.DrawTransparent("bmp4//nada.bmp", "bmp4//ok.bmp", 0, 0, 4, 4));
    EXPECT_FALSE(s.DrawTransparentStretch("bmp4//ok.bmp", "", 0, 0, 4, 4));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) ASSERT_EQ(s.PixelAt(x, y), kFelt);
}

TEST_F(PictureFiles, AFileThatIsNotAPictureIsMissing) {
    QFile f(dir_.filePath("bmp4/roto.bmp"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("BM\x10\x00garbage", 11);
    f.close();
    Surface s(4, 4);
    EXPECT_FALSE(s.DrawPicture("bmp4\\roto.bmp", 0, 0, 4, 4));
}

// Drawn at two device pixels per pixel, a picture comes from the twice-size set
// beside its folder, pixel for pixel; a picture missing there is scaled from its
// own set. Both kinds of place land on the same device pixels.
TEST_F(PictureFiles, AtScaleTwoThePicturesOfTheTwiceSizeSetAreDrawnPixelForPixel) {
    QDir(dir_.path()).mkdir("bmp4@2x");
    SaveBmp("bmp4/carta.bmp", 2, 2, qRgb(200, 0, 0));
    QImage fine(4, 4, QImage::Format_RGB888);
    fine.fill(qRgb(0, 0, 200));
    fine.setPixel(3, 3, qRgb(255, 255, 0));  // a detail the small picture cannot hold
    ASSERT_TRUE(fine.save(dir_.filePath("bmp4@2x/carta.bmp"), "BMP"));
    SaveBmp("bmp4/sola.bmp", 2, 2, qRgb(0, 200, 0));
    Surface s(8, 8, 2.0);
    ASSERT_EQ(s.image().size(), QSize(16, 16));
    ASSERT_TRUE(s.DrawPicture("BMP4//CARTA.BMP", 1, 1, 2, 2));
    EXPECT_EQ(FromPixel(s.image().pixel(2, 2)), (Rgb{0, 0, 200}));
    EXPECT_EQ(FromPixel(s.image().pixel(5, 5)), (Rgb{255, 255, 0}));
    EXPECT_EQ(FromPixel(s.image().pixel(6, 6)), kBlack);
    ASSERT_TRUE(s.DrawPicture("bmp4//sola.bmp", 4, 4, 2, 2));
    EXPECT_EQ(s.PixelAt(4, 4), (Rgb{0, 200, 0}));
    EXPECT_EQ(FromPixel(s.image().pixel(11, 11)), (Rgb{0, 200, 0}));
    EXPECT_EQ(FromPixel(s.image().pixel(12, 12)), kBlack);
    // At scale one the twice-size set is left alone.
    Surface one(4, 4);
    ASSERT_TRUE(one.DrawPicture("bmp4//carta.bmp", 0, 0, 2, 2));
    EXPECT_EQ(one.PixelAt(1, 1), (Rgb{200, 0, 0}));
}

// A piece grabbed at any scale goes back to the same place, and fills, frames and
// text land on the device pixels of their logical rectangle.
TEST(ScaledSurface, GrabFillAndFrameKeepTheirPlaceAtFractionalScales) {
    for (double scale : {1.0, 1.5, 2.0, 2.5}) {
        SCOPED_TRACE(scale);
        Surface s(20, 20, scale);
        s.FillRect(0, 0, 20, 20, kFelt);
        s.FillRect(3, 3, 5, 5, kWhite);
        const QImage piece = s.Grab(2, 2, 8, 8);
        s.FillRect(0, 0, 20, 20, kBlack);
        s.DrawImage(piece, 2, 2, 8, 8);
        EXPECT_EQ(s.PixelAt(3, 3), kWhite);
        EXPECT_EQ(s.PixelAt(7, 7), kWhite);
        EXPECT_EQ(s.PixelAt(2, 2), kFelt);
        EXPECT_EQ(s.PixelAt(8, 8), kFelt);
        EXPECT_EQ(s.PixelAt(10, 10), kBlack);
        s.DrawFrame(10, 10, 15, 15, kWhite);
        EXPECT_EQ(s.PixelAt(10, 12), kWhite);
        EXPECT_EQ(s.PixelAt(14, 14), kWhite);
        EXPECT_EQ(s.PixelAt(12, 12), kBlack);
    }
}

// Win32 logical heights: negative = character (em) height, positive = the whole
// cell. The old layout placed lines by the cell height, so that must come out.
TEST(Fonts, HeightAndWidthFollowTheOldLogicalSizes) {
    struct Case {
        const char* face;
        int height, width, weight;
    } cases[] = {
        {"Times New Roman", 12, 6, kWeightNormal}, {"Arial", 12, 8, kWeightNormal},
        {"Times New Roman", 24, 16, kWeightBold},  {"Arial", 24, 12, kWeightNormal},
        {"Arial Black", 32, 0, kWeightNormal},
    };
    for (const Case& c : cases) {
        const QFont font = MakeFont(FontSpec{c.face, c.height, c.width, c.weight});
        const QFontMetrics m(font);
        EXPECT_NEAR(m.height(), c.height, 1) << c.face << " " << c.height;
        if (c.width > 0) {
            EXPECT_NEAR(m.averageCharWidth(), c.width, 1) << c.face << " " << c.width;
        }
    }
    EXPECT_EQ(MakeFont(FontSpec{"Arial", -20}).pixelSize(), 20);
    EXPECT_GE(MakeFont(FontSpec{"Arial Black", 32, 0, kWeightNormal}).weight(), QFont::Black);
    EXPECT_EQ(SubstituteFace("TIMES NEW ROMAN"), "Liberation Serif");
    EXPECT_EQ(SubstituteFace("MS Sans Serif"), "Liberation Sans");
}

TEST(Text, OpaqueBackgroundFillsTheCellTransparentLeavesIt) {
    const FontSpec font{"Arial", 12, 8};
    const std::string text = "PINTA: ";
    const int w = Surface::TextWidth(text, font);
    ASSERT_GT(w, 20);
    Surface s(100, 30);
    s.FillRect(0, 0, 100, 30, kFelt);
    s.DrawText(10, 5, text, font, TextStyle{kBlack, kWhite});
    EXPECT_EQ(s.PixelAt(10, 5), kWhite);  // top-left of the cell, not the baseline
    EXPECT_EQ(s.PixelAt(10 + w - 1, 5 + 11), kWhite);
    EXPECT_EQ(s.PixelAt(10 + w + 1, 5), kFelt);
    EXPECT_EQ(s.PixelAt(9, 5), kFelt);

    Surface t(100, 30);
    t.FillRect(0, 0, 100, 30, kFelt);
    t.DrawText(10, 5, "   ", font, TextStyle{kBlack, std::nullopt});
    EXPECT_EQ(t.PixelAt(12, 10), kFelt);
}

// A line cut at a box's edge holds the pixels it held when it was written on a
// piece of the box's size and copied in (as the chat box once was drawn).
TEST(Text, ClippedTextIsWhatAPieceOfTheBoxHeld) {
    const FontSpec font{"MS Sans Serif", -9};
    const std::string text = "Una linea del chat que no cabe en su caja";
    const QRect box(11, 7, 37, 13);
    for (double scale : {1.0, 2.0}) {
        Surface piece(box.width(), box.height(), scale), copied(60, 30, scale), cut(60, 30, scale);
        piece.FillRect(0, 0, box.width(), box.height(), kWhite);
        piece.DrawText(0, 1, text, font, TextStyle{kBlack, std::nullopt});
        copied.FillRect(0, 0, 60, 30, kFelt);
        copied.DrawImage(piece.image(), box.x(), box.y(), box.width(), box.height());
        cut.FillRect(0, 0, 60, 30, kFelt);
        cut.FillRect(box.x(), box.y(), box.width(), box.height(), kWhite);
        cut.DrawTextClipped(box.x(), box.y() + 1, text, font, TextStyle{kBlack, std::nullopt}, box);
        EXPECT_EQ(copied.image(), cut.image()) << scale;
    }
}

TEST(Text, LatinOneBytesAndUtf8BothDraw) {
    const FontSpec font{"Arial", 12, 8};
    // "Ñ" as UTF-8 and as one Latin-1 byte: both one glyph of the same width.
    EXPECT_EQ(Surface::TextWidth("\xC3\x91", font), Surface::TextWidth("\xD1", font));
}

}  // namespace
}  // namespace zanfaro::platform
