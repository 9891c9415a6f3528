/*
 * Checks that a file name written with other case and other separators is resolved to the spelling
 * on disk, and that a name with no match gives nothing. The fixture builds a small tree of empty
 * files in a temporary folder for each test. Tests pass its path as the base, except the one that
 * moves the working folder there instead. Only names matter here, so no file has contents.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/picture_files.h"

namespace zanfaro::platform {
namespace {

class CaseInsensitivePaths : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        QDir root(dir_.path());
        ASSERT_TRUE(root.mkpath("Bmp4/Sub"));
        Touch("Bmp4/Pantalla.BMP");
        Touch("Bmp4/Sub/reloj1.bmp");
        Touch("wav4");  // a file, not a folder
    }
    void Touch(const QString& name) {
        QFile f(dir_.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    std::string Base() const { return dir_.path().toStdString(); }
    // Expected results use the spelling on disk, so a lookup that merely echoed the name it was
    // asked for would fail.
    std::string Real(const char* name) const { return dir_.filePath(name).toStdString(); }

    QTemporaryDir dir_;
};

TEST_F(CaseInsensitivePaths, EverySeparatorAndCaseFindsTheFile) {
    for (const char* name : {"bmp4\\pantalla.bmp", "BMP4//PANTALLA.BMP", "bmp4/Pantalla.bmp",
                             "Bmp4\\\\pantalla.BMP", "bmp4//./pantalla.bmp"}) {
        EXPECT_EQ(FindFileNoCase(name, Base()), Real("Bmp4/Pantalla.BMP")) << name;
    }
    EXPECT_EQ(FindFileNoCase("BMP4\\SUB//RELOJ1.BMP", Base()), Real("Bmp4/Sub/reloj1.bmp"));
}

TEST_F(CaseInsensitivePaths, MissingPiecesGiveNothing) {
    // In turn: no such file, no such folder, a file where a folder is needed, an empty name, and a
    // path that goes on past a file.
    for (const char* name :
         {"bmp4//nada.bmp", "bmp5\\pantalla.bmp", "wav4//ctira.wav", "", "bmp4//pantalla.bmp//x"}) {
        EXPECT_EQ(FindFileNoCase(name, Base()), std::nullopt) << name;
    }
}

TEST_F(CaseInsensitivePaths, RelativeNamesStartAtTheWorkingFolder) {
    // The working folder belongs to the whole process, so it is put back before the result is
    // checked. With no base given, the result stays relative.
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir_.path());
    const auto found = FindFileNoCase("BMP4\\PANTALLA.BMP");
    QDir::setCurrent(previous);
    EXPECT_EQ(found, "Bmp4/Pantalla.BMP");
}

TEST_F(CaseInsensitivePaths, AnExactNameWinsOverOtherCases) {
    // Now two entries differ only in case, which needs a case-sensitive file system.
    Touch("Bmp4/pantalla.bmp");
    EXPECT_EQ(FindFileNoCase("bmp4//pantalla.bmp", Base()), Real("Bmp4/pantalla.bmp"));
}

}  // namespace
}  // namespace zanfaro::platform
