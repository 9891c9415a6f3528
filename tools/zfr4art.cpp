// Build tool: draws every picture and synthesises every sound of the game folder.
//   zfr4art <game-dir> <logo-dir> <contact-sheet.png>
// writes <game-dir>/bmp4/*.bmp, <game-dir>/wav4/*.wav, the logo resources into
// <logo-dir> and the contact sheet, and the same pictures at twice the size into
// <game-dir>/bmp4@2x/ and <logo-dir>@2x/; exit code 0 on success.

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>
#include <cstring>

#include "platform/picture_sets.h"
#include "tools/art/bmpfile.h"
#include "tools/art/canvas.h"
#include "tools/art/catalogue.h"
#include "tools/art/icons.h"
#include "tools/art/wavfile.h"

namespace {

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "zfr4art: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

bool makeDir(const QString& path) {
    if (QDir().mkpath(path)) return true;
    std::fprintf(stderr, "zfr4art: cannot create %s\n", qPrintable(path));
    return false;
}

bool writePictures(const QString& dir, const std::vector<zanfaro::art::PictureFile>& pictures) {
    if (!makeDir(dir)) return false;
    for (const auto& pic : pictures)
        if (!writeFile(dir + "/" + pic.name, zanfaro::art::bmpBytes(pic.image))) return false;
    return true;
}

bool writeSounds(const QString& dir) {
    if (!makeDir(dir)) return false;
    for (const auto& snd : zanfaro::art::gameSounds())
        if (!writeFile(dir + "/" + snd.name, zanfaro::art::wavBytes(snd.samples))) return false;
    return true;
}

// The desktop icon in the icon theme's layout: <dir>/<n>x<n>/apps/<name>.png for each size and
// <dir>/scalable/apps/<name>.svg.
bool writeIcons(const QString& dir, const QString& name) {
    for (int size : zanfaro::art::desktopIconSizes()) {
        const QString folder = dir + QString("/%1x%1/apps").arg(size);
        if (!makeDir(folder)) return false;
        const QString path = folder + "/" + name + ".png";
        if (!zanfaro::art::desktopIcon(size).save(path, "PNG")) {
            std::fprintf(stderr, "zfr4art: cannot write %s\n", qPrintable(path));
            return false;
        }
    }
    return makeDir(dir + "/scalable/apps") &&
           writeFile(dir + "/scalable/apps/" + name + ".svg", zanfaro::art::desktopIconSvg());
}

}  // namespace

int main(int argc, char** argv) {
    const bool icons = argc == 4 && std::strcmp(argv[1], "--icons") == 0;
    if (argc != 4) {
        std::fprintf(stderr,
                     "usage: zfr4art <game-dir> <logo-dir> <contact-sheet.png>\n"
                     "       zfr4art --icons <icon-dir> <icon-name>\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (!zanfaro::art::loadFaces()) return 1;
    if (icons)
        return writeIcons(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3])) ? 0 : 1;
    const QString gameDir = QString::fromLocal8Bit(argv[1]);
    const auto game = zanfaro::art::gamePictures();
    const auto logo = zanfaro::art::logoPictures();
    const QString logoDir = QString::fromLocal8Bit(argv[2]);
    if (!writePictures(gameDir + "/bmp4", game) || !writePictures(logoDir, logo) ||
        !writeSounds(gameDir + "/wav4"))
        return 1;
    // The same pictures at twice the size, for screens of two device pixels per
    // logical pixel: same names, in a set of their own beside each folder.
    zanfaro::art::setPictureScale(zanfaro::platform::kHiResScale);
    const QString hiResSuffix = QString::fromUtf8(
        zanfaro::platform::kHiResSuffix.data(), qsizetype(zanfaro::platform::kHiResSuffix.size()));
    const std::string_view hiResFolder = zanfaro::platform::kHiResPictureFolder;
    if (!writePictures(
            gameDir + "/" + QString::fromUtf8(hiResFolder.data(), qsizetype(hiResFolder.size())),
            zanfaro::art::gamePictures()) ||
        !writePictures(logoDir + hiResSuffix, zanfaro::art::logoPictures()))
        return 1;
    zanfaro::art::setPictureScale(1);
    const QString iconPath = QString::fromLocal8Bit(argv[2]) + "/zanfaro.png";
    if (!zanfaro::art::iconPicture().save(iconPath, "PNG")) {
        std::fprintf(stderr, "zfr4art: cannot write %s\n", qPrintable(iconPath));
        return 1;
    }
    const QString sheetPath = QString::fromLocal8Bit(argv[3]);
    if (!zanfaro::art::contactSheet(game, logo).save(sheetPath, "PNG")) {
        std::fprintf(stderr, "zfr4art: cannot write %s\n", qPrintable(sheetPath));
        return 1;
    }
    return 0;
}
