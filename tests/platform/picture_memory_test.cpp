// The pictures are looked at on every draw, but decoded and resampled again only
// when their file changed, and a folder is scanned again only when it changed.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include "platform/picture_cache.h"
#include "platform/picture_files.h"
#include "platform/surface.h"

namespace zanfaro::platform {
namespace {

// The files are made once and left to settle past a tick of the file system's
// clock, so that the memories trust them; each test then changes what it needs.
class PictureMemory : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        dir_ = new QTemporaryDir;
        QDir(dir_->path()).mkpath("Bmp4");
        Save("Bmp4/Carta.bmp", qRgb(200, 0, 0));
        Save("Bmp4/Mano.bmp", qRgb(0, 0, 200));
        Save("Bmp4/Fondo.bmp", qRgb(0, 200, 0));
        Save("Bmp4/Lista.bmp", qRgb(1, 2, 3), 6, 5);
        QThread::msleep(1100);
    }
    static void TearDownTestSuite() { delete dir_; }

    static void Save(const QString& name, QRgb color, int w = 4, int h = 4) {
        QImage image(w, h, QImage::Format_RGB888);
        image.fill(color);
        ASSERT_TRUE(image.save(dir_->filePath(name), "BMP"));
    }
    static std::string Path(const char* name) { return (dir_->path() + "/" + name).toStdString(); }

    static QTemporaryDir* dir_;
};

QTemporaryDir* PictureMemory::dir_ = nullptr;

TEST_F(PictureMemory, AnUnchangedFileIsDecodedOnceAndARewrittenOneAtTheNextDraw) {
    Surface s(8, 8);
    const std::string carta = Path("BMP4//CARTA.BMP");
    ASSERT_TRUE(s.DrawPicture(carta, 0, 0, 4, 4));
    const std::size_t decodes = PictureDecodeCount();
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(s.DrawPicture(carta, 0, 0, 4, 4));
    EXPECT_EQ(PictureDecodeCount(), decodes);
    EXPECT_EQ(s.PixelAt(1, 1), (Rgb{200, 0, 0}));
    // Same size, same name, other bytes: drawn from the new bytes at once.
    Save("Bmp4/Carta.bmp", qRgb(10, 20, 30));
    ASSERT_TRUE(s.DrawPicture(carta, 0, 0, 4, 4));
    EXPECT_EQ(s.PixelAt(1, 1), (Rgb{10, 20, 30}));
    // A removed file is missing at the next draw.
    ASSERT_TRUE(QFile::remove(dir_->filePath("Bmp4/Carta.bmp")));
    EXPECT_FALSE(s.DrawPicture(carta, 0, 0, 4, 4));
}

// A picture is kept in the form it is drawn in: drawing it converts nothing (a conversion
// of a kept picture at each repaint went through the toolkit's thread pool), and every draw
// is of the very pixels kept, at its own size and resampled alike.
TEST_F(PictureMemory, KeptPicturesAreReadyToDraw) {
    const std::string lista = Path("Bmp4/Lista.bmp");
    const QImage decoded = DecodedPicture(lista, 1);
    EXPECT_EQ(decoded.format(), QImage::Format_RGB32);
    EXPECT_EQ(DecodedPicture(lista, 1).constBits(), decoded.constBits()) << "not a copy";
    const QImage resampled = ResampledPicture(lista, 1, QSize(9, 7), Resample::Smooth, 1.0);
    EXPECT_EQ(resampled.format(), QImage::Format_RGB32);
    EXPECT_EQ(ResampledPicture(lista, 1, QSize(9, 7), Resample::Smooth, 1.0).constBits(),
              resampled.constBits());
}

TEST_F(PictureMemory, AScaledPictureIsKeptPerSizeAndFollowsItsFile) {
    Surface s(40, 40);
    const std::string mano = Path("bmp4//mano.bmp");
    ASSERT_TRUE(s.DrawPictureStretch(mano, 0, 0, 11, 13));
    ASSERT_TRUE(s.DrawPictureStretch(mano, 20, 20, 7, 9));
    const std::size_t decodes = PictureDecodeCount();
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(s.DrawPictureStretch(mano, 0, 0, 11, 13));
        ASSERT_TRUE(s.DrawPictureStretch(mano, 20, 20, 7, 9));
    }
    EXPECT_EQ(PictureDecodeCount(), decodes);
    EXPECT_EQ(s.PixelAt(26, 28), (Rgb{0, 0, 200}));
    Save("Bmp4/Mano.bmp", qRgb(90, 90, 0));
    ASSERT_TRUE(s.DrawPictureStretch(mano, 20, 20, 7, 9));
    EXPECT_EQ(s.PixelAt(26, 28), (Rgb{90, 90, 0}));
}

TEST_F(PictureMemory, ANameFollowsItsFolderWhenEntriesComeGoOrChangeCase) {
    const std::string base = dir_->path().toStdString();
    auto found = [&] { return FindFileNoCase("BMP4//FONDO.BMP", base).value_or("(none)"); };
    EXPECT_EQ(found(), Path("Bmp4/Fondo.bmp"));
    EXPECT_EQ(found(), Path("Bmp4/Fondo.bmp"));
    // An exact spelling added beside it wins from now on ...
    QDir(dir_->path()).mkdir("BMP4");
    Save("BMP4/FONDO.BMP", qRgb(1, 1, 1));
    EXPECT_EQ(found(), Path("BMP4/FONDO.BMP"));
    // ... and when it goes, the other spelling is found again.
    ASSERT_TRUE(QDir(dir_->filePath("BMP4")).removeRecursively());
    EXPECT_EQ(found(), Path("Bmp4/Fondo.bmp"));
    ASSERT_TRUE(QFile::rename(dir_->filePath("Bmp4/Fondo.bmp"), dir_->filePath("Bmp4/fondo.BMP")));
    EXPECT_EQ(found(), Path("Bmp4/fondo.BMP"));
}

}  // namespace
}  // namespace zanfaro::platform
