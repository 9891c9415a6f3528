/*
 * Composes two finished screens from lists of named pictures. Each picture is looked up by name,
 * opaque ones are drawn with QPainter, and shaped ones go through a mask-and-colour blit that
 * writes pixels straight into the same image. Painting runs strictly from back to front, because
 * the masked blit combines with whatever is already there. All positions are fixed pixel
 * coordinates of the screen layout.
 */
#include "tools/art/preview.h"

#include <QPainter>

#include "tools/art/canvas.h"

namespace zanfaro::art {
namespace {

// Returns a reference into the caller's list, so it lasts only as long as that list. The first
// name that matches without regard to case wins; an unknown name yields a shared null image.
const QImage& find(const std::vector<PictureFile>& files, const QString& name) {
    static const QImage none;
    for (const auto& f : files)
        if (f.name.compare(name, Qt::CaseInsensitive) == 0) return f.image;
    return none;
}

// The transparent blit of the table window: AND with the mask, then OR with the colour.
void blitMasked(QImage& dst, const QImage& colour, const QImage& mask, int x, int y, int w, int h) {
    // Both pictures are stretched to the same size so that one index serves for both. White mask
    // with black colour keeps the table (d & 255 | 0 = d); black mask replaces it with the colour
    // (d & 0 | c = c).
    const QImage c = colour.scaled(w, h).convertToFormat(QImage::Format_RGB32);
    const QImage m = mask.scaled(w, h).convertToFormat(QImage::Format_RGB32);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            // Clips at the right and bottom edges only, so x and y must not be negative.
            if (x + i >= dst.width() || y + j >= dst.height()) continue;
            const QRgb d = dst.pixel(x + i, y + j);
            const QRgb mm = m.pixel(i, j), cc = c.pixel(i, j);
            dst.setPixel(
                x + i, y + j,
                qRgb((qRed(d) & qRed(mm)) | qRed(cc), (qGreen(d) & qGreen(mm)) | qGreen(cc),
                     (qBlue(d) & qBlue(mm)) | qBlue(cc)));
        }
}

// Fills the box first, since the star and the human or computer mark are blended with what lies
// under them.
void drawBox(QPainter& p, QImage& dst, const std::vector<PictureFile>& game, QRect box, bool dealer,
             bool human, QColor ink, const QStringList& lines, int lineStep) {
    p.fillRect(box, QColor(190, 255, 190));
    // The tall box has absolute mark positions, which fit only a box at (283, 362). The low boxes
    // use offsets: the mark starts 32 below the top and is 19 high, so it ends flush with a box 51
    // high.
    const bool tall = box.height() > 60;
    const QPoint star = tall ? QPoint(330, 362) : box.topLeft() + QPoint(97, 0);
    const QPoint mark = tall ? QPoint(329, 451) : box.topLeft() + QPoint(96, 32);
    if (dealer)
        blitMasked(dst, find(game, "STAR.BMP"), find(game, "MONOST.BMP"), star.x(), star.y(), 23,
                   19);
    blitMasked(dst, find(game, human ? "humano.bmp" : "ordenad.bmp"),
               find(game, human ? "monohum.bmp" : "monoord.bmp"), mark.x(), mark.y(), 23, 19);
    QFont f("Liberation Serif");
    f.setPixelSize(12);
    p.setFont(f);
    p.setPen(ink);
    for (int i = 0; i < lines.size(); ++i)
        p.drawText(box.left() + 5, box.top() + 16 + i * lineStep, lines[i]);
}

}  // namespace

QImage tablePreview(const std::vector<PictureFile>& game) {
    QImage t = find(game, "pantalla.bmp").convertToFormat(QImage::Format_RGB32);
    QPainter p(&t);
    drawBox(p, t, game, QRect(283, 362, 70, 108), false, true, QColor(128, 0, 0),
            {"Yo:", "42 pts.", "PEDIDAS:", "2", "HECHAS:", "1"}, 14);
    drawBox(p, t, game, QRect(418, 297, 120, 51), true, false, QColor(0, 0, 128),
            {"Ana:35 pts.", "PEDIDAS: 1", "HECHAS: 0"}, 15);
    drawBox(p, t, game, QRect(464, 12, 120, 51), false, false, QColor(0, 128, 0),
            {"Luis:18 pts.", "PEDIDAS: 0", "HECHAS: "}, 15);
    drawBox(p, t, game, QRect(48, 12, 120, 51), false, true, QColor(223, 130, 2),
            {"Eva:27 pts.", "No ha pedido.", "HECHAS: "}, 15);
    drawBox(p, t, game, QRect(100, 297, 120, 51), false, false, QColor(128, 128, 128),
            {"Pepe:9 pts.", "PEDIDAS: 3", "HECHAS: 2"}, 15);
    const char* hand[7] = {"ORO1", "ORO10", "COPA3", "COPA7", "ESPADA9", "BASTO2", "BASTO8"};
    for (int i = 0; i < 7; ++i) {
        // Four cards go in the upper row and three in the lower. Card 5, for example, lands at x =
        // 372 + 58 = 430, y = 417. The step of 58 leaves 3 pixels between cards 55 wide.
        const int x = 372 + 58 * (i % 4), y = i < 4 ? 363 : 417;
        p.drawImage(QRect(x, y, 55, 54), find(game, QString(hand[i]) + ".bmp"));
    }
    const struct {
        int x, y;
        const char* card;
    } table[4] = {{95, 83, "BASTO5"}, {180, 10, "COPA12"}, {322, 10, "ESPADA1"}, {413, 83, "ORO6"}};
    for (const auto& c : table) p.drawImage(c.x, c.y, find(game, QString(c.card) + ".bmp"));
    // Shares its position with COPA12 and is drawn later, so it lies on top.
    p.drawImage(180, 10, find(game, "COPA10.bmp"));
    // The stamps take the positions of the ORO6 and BASTO5 cards, and must follow them to be
    // blended over their faces.
    blitMasked(t, find(game, "ok.bmp"), find(game, "monok.bmp"), 413, 83, 135, 211);
    blitMasked(t, find(game, "notok.bmp"), find(game, "monnotok.bmp"), 95, 83, 135, 211);
    blitMasked(t, find(game, "ncar5.bmp"), find(game, "mononcar.bmp"), 0, 70, 93, 63);
    QFont f("Liberation Sans");
    f.setPixelSize(12);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(18, 153, "PINTA: ");
    p.drawImage(QRect(16, 155, 62, 81), find(game, "BASTO1.bmp"));
    blitMasked(t, find(game, "reloj2.bmp"), find(game, "monorel.bmp"), 13, 250, 70, 81);
    p.setPen(Qt::white);
    p.drawText(14, 345, "Pedidas: 6 de 5");
    // Ends at x = 280, just short of the box at 283. Each chat line below uses the ink of its
    // speaker's seat box.
    p.fillRect(QRect(13, 362, 267, 109), Qt::white);
    p.setPen(QColor(128, 0, 0));
    p.drawText(18, 378, "Yo: hola a todos");
    p.setPen(QColor(0, 0, 128));
    p.drawText(18, 392, "Ana: suerte");
    return t;
}

QImage presentationPreview(const std::vector<PictureFile>& game,
                           const std::vector<PictureFile>& logo) {
    QImage s = find(game, "INTRO0.BMP").convertToFormat(QImage::Format_RGB32);
    QPainter p(&s);
    p.drawImage(27, 47, find(game, "INTRO1.BMP"));
    p.drawImage(142, 90, find(game, "INTRO2.BMP"));
    p.drawImage(343, 90, find(game, "INTRO3.BMP"));
    p.drawImage(174, 254, find(game, "INTRO4.BMP"));
    blitMasked(s, find(logo, "logo1.bmp"), find(logo, "logo2.bmp"), 237, 104, 170, 135);
    const QString line = "Haga CLICK para jugar";
    // Each letter gets a 17 pixel column. The 21 letters give a green bar 358 wide on a black one
    // 365 wide, which leaves a border of 3 pixels, or 4 at the right.
    p.fillRect(QRect(137, 397, 17 * line.size() + 8, 38), Qt::black);
    p.fillRect(QRect(140, 400, 17 * line.size() + 1, 32), QColor(0, 128, 0));
    QFont f("Liberation Sans");
    f.setPixelSize(28);
    f.setBold(true);
    p.setFont(f);
    for (int i = 0; i < line.size(); ++i) {
        // Index 5 is the C of CLICK, the one letter in blue.
        p.setPen(i == 5 ? QColor(0, 0, 128) : QColor(128, 0, 0));
        p.drawText(140 + 17 * i, 426, line.mid(i, 1));
    }
    return s;
}

}  // namespace zanfaro::art
