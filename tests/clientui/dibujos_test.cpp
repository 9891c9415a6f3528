/*
 * Grabs the card and About dialogs off screen and checks single pixels to prove where each one
 * paints its picture. The fixture writes plain red and blue bitmaps to a temporary folder and
 * makes it the current directory, because the dialogs look their pictures up by relative path. Any
 * red or blue found in a grab must therefore come from those files.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QTemporaryDir>

#include "client/ui/aboutdialog.h"
#include "client/ui/pintadialog.h"
#include "version.h"

namespace {

// Runs in a temporary game folder holding bmp4/ with pictures whose names
// differ in case from the names the dialogs ask for.
class DialogDrawings : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        antes = QDir::currentPath();
        ASSERT_TRUE(QDir(dir.path()).mkdir("Bmp4"));
        Guardar("Bmp4/oro1.BMP", 135, 212, Qt::red);
        Guardar("Bmp4/ACERCA.bmp", 50, 70, Qt::blue);
        QDir::setCurrent(dir.path());
    }
    // The old directory comes back before dir is destroyed, so the process is not left standing in
    // a deleted folder.
    void TearDown() override { QDir::setCurrent(antes); }
    void Guardar(const QString& nombre, int w, int h, QColor c) {
        QImage img(w, h, QImage::Format_RGB888);
        img.fill(c);
        ASSERT_TRUE(img.save(dir.filePath(nombre), "BMP"));
    }

    QTemporaryDir dir;
    QString antes;
};

TEST_F(DialogDrawings, CartaQuePintaEnSuRectangulo) {
    TPintaDialog dlg("BMP4//ORO1.bmp");
    EXPECT_EQ(dlg.windowTitle(), "PINTAN...");
    const QImage img = dlg.grab().toImage();
    // The 135x212 card has its corner at (85,65), so its last pixel is (85+134, 65+211) =
    // (219,276); the three EXPECT_NE probes lie one pixel outside.
    EXPECT_EQ(img.pixelColor(85, 65), QColor(Qt::red));
    EXPECT_EQ(img.pixelColor(219, 276), QColor(Qt::red));
    EXPECT_NE(img.pixelColor(84, 65), QColor(Qt::red));
    EXPECT_NE(img.pixelColor(220, 150), QColor(Qt::red));
    EXPECT_NE(img.pixelColor(150, 277), QColor(Qt::red));
}

TEST_F(DialogDrawings, SinFicheroNoSeDibujaNada) {
    TPintaDialog dlg("bmp4\\COPA3.bmp");
    const QImage img = dlg.grab().toImage();
    // Column 150 falls inside the card's rectangle and column 5 outside it, so equal colours mean
    // nothing was painted.
    EXPECT_EQ(img.pixelColor(150, 150), img.pixelColor(5, 150));
}

TEST_F(DialogDrawings, AboutConSuDibujoYSuBoton) {
    TAboutDialog dlg;
    // The one version number of every program.
    EXPECT_EQ(dlg.windowTitle(), QString("ZANFARO %1 - II").arg(kVersionZanfaro));
    bool version = false;
    for (QLabel* l : dlg.findChildren<QLabel*>())
        version = version || l->text() == QString("ZANFARO v%1 - II").arg(kVersionZanfaro);
    EXPECT_TRUE(version);
    const QImage img = dlg.grab().toImage();
    EXPECT_EQ(img.pixelColor(262, 1), QColor(Qt::blue));
    EXPECT_EQ(img.pixelColor(311, 70), QColor(Qt::blue));
    EXPECT_NE(img.pixelColor(312, 71), QColor(Qt::blue));
    bool boton = false;
    for (QObject* o : dlg.children())
        if (auto* w = qobject_cast<QWidget*>(o); w && w->property("text").toString() == "Pues vale")
            boton = true;
    EXPECT_TRUE(boton);
}

}  // namespace
