// Prints what the table drawing costs on this machine: every picture is read from
// disk at each draw, as the windows do. Run: bench_drawing [iterations]
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "platform/picture_files.h"
#include "platform/surface.h"

using zanfaro::platform::FontSpec;
using zanfaro::platform::Rgb;
using zanfaro::platform::Surface;
using zanfaro::platform::TextStyle;

namespace {

// Writes a one-colour BMP of w x h. The paths given are relative, so they land in the working
// folder, and main must have moved to the temporary folder first.
void Save(const QString& path, int w, int h, QRgb colour) {
    QImage image(w, h, QImage::Format_RGB888);
    image.fill(colour);
    image.save(path, "BMP");
}

// Runs step n times between two readings of a steady clock and gives the mean in microseconds.
// Reading the clock only around the whole loop keeps its own cost out of short steps. n must be
// above zero, as it is also the divisor.
double MicrosPer(int n, const std::function<void()>& step) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i) step();
    const std::chrono::duration<double, std::micro> spent =
        std::chrono::steady_clock::now() - start;
    return spent.count() / n;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // atoi gives 0 for text that is not a number, and max lifts that, or a negative count, to 1,
    // so "abc" runs each step once and the mean never divides by zero.
    const int n = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("bmp4");
    QDir::setCurrent(dir.path());
    Save("bmp4/pantalla.bmp", 640, 480, qRgb(0, 128, 0));
    Save("bmp4/ORO1.bmp", 135, 211, qRgb(250, 250, 250));
    Save("bmp4/STAR.BMP", 23, 19, qRgb(250, 250, 0));
    Save("bmp4/MONOST.BMP", 23, 19, qRgb(0, 0, 0));
    // Fillers: they leave over a hundred entries in bmp4, so that a search which has to scan the
    // folder has something to go through.
    for (int i = 0; i < 100; ++i) Save(QString("bmp4/relleno%1.bmp").arg(i), 1, 1, 0);

    Surface s;
    std::printf("find, exact case          %8.1f us\n",
                MicrosPer(n, [] { zanfaro::platform::FindFileNoCase("bmp4/pantalla.bmp"); }));
    // Folder and file both differ in case from what was saved, and the separator is doubled, so on
    // a case-sensitive file system the name as given opens nothing.
    std::printf("find, other case (scan)   %8.1f us\n",
                MicrosPer(n, [] { zanfaro::platform::FindFileNoCase("BMP4//PANTALLA.BMP"); }));
    std::printf("background 640x480        %8.1f us\n",
                MicrosPer(n, [&] { s.DrawPicture("BMP4//PANTALLA.BMP", 0, 0, 640, 480); }));
    std::printf("card 135x211 unscaled     %8.1f us\n",
                MicrosPer(n, [&] { s.DrawPicture("BMP4//ORO1.bmp", 253, 142, 135, 211); }));
    std::printf("card into hand slot 55x54 %8.1f us\n",
                MicrosPer(n, [&] { s.DrawPictureStretch("BMP4//ORO1.bmp", 372, 363, 55, 54); }));
    std::printf("transparent mark 23x19    %8.1f us\n", MicrosPer(n, [&] {
                    s.DrawTransparent("BMP4//STAR.BMP", "BMP4//MONOST.BMP", 330, 362, 23, 19);
                }));
    const FontSpec font{"Times New Roman", 12, 6};
    std::printf(
        "seat box line of text     %8.1f us\n", MicrosPer(n, [&] {
            s.DrawText(423, 303, "PEDIDAS: 3", font, TextStyle{Rgb{0, 0, 128}, Rgb{190, 255, 190}});
        }));
    // The figure is for one whole table, not for one call. A table is many draws, so it runs fewer
    // rounds: 200 gives 200 / 4 + 1 = 51, and the added 1 keeps at least one round when n is below
    // 4.
    std::printf(
        "whole table (bg, 5 cards, 8 hand, 5 marks, 15 lines) %8.1f us\n",
        MicrosPer(n / 4 + 1, [&] {
            s.DrawPicture("bmp4\\pantalla.bmp", 0, 0, 640, 480);
            for (int i = 0; i < 5; ++i) s.DrawPicture("BMP4//ORO1.bmp", 95 + 60 * i, 83, 135, 211);
            // i % 4 puts eight cards into four places, x = 372, 430, 488 and 546, each drawn
            // twice.
            for (int i = 0; i < 8; ++i)
                s.DrawPictureStretch("BMP4//ORO1.bmp", 372 + 58 * (i % 4), 363, 55, 54);
            for (int i = 0; i < 5; ++i)
                s.DrawTransparent("BMP4//STAR.BMP", "BMP4//MONOST.BMP", 100 * i, 12, 23, 19);
            // No background colour here, unlike the seat box line above, so these lines are drawn
            // without filling their cells.
            for (int i = 0; i < 15; ++i)
                s.DrawText(54, 18 + i, "PEDIDAS: 3", font, TextStyle{Rgb{0, 0, 128}, std::nullopt});
        }));
    return 0;
}
