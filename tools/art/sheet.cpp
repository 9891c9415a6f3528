/*
 * Builds one tall picture that shows the given pictures with their names, followed by the two
 * mock-ups. A shelf object keeps the running position and wraps rows, while the layout function
 * decides the order. The same layout runs twice, first to find the height and then to draw, so it
 * must place everything identically both times.
 */
#include <QPainter>

#include "tools/art/canvas.h"
#include "tools/art/catalogue.h"
#include "tools/art/preview.h"

namespace zanfaro::art {
namespace {

constexpr int kSheetW = 1500;
constexpr int kGap = 10;
constexpr int kLabelH = 14;
constexpr int kHandW = 55, kHandH = 54;

// Lays pictures out in rows, each with its name under it.
class Shelf {
  public:
    explicit Shelf(QPainter& p) : p_(p) {}
    // The cell is as wide as the picture or its label, whichever is wider, with the picture
    // centred in it. The row breaks before drawing, so a cell that would pass x = 1490 moves down
    // whole.
    void put(const QImage& img, const QString& label) {
        const int labelW = p_.fontMetrics().horizontalAdvance(label);
        const int cellW = std::max(img.width(), labelW);
        if (x_ + cellW > kSheetW - kGap) newRow();
        p_.drawImage(x_ + (cellW - img.width()) / 2, y_, img);
        p_.setPen(QColor(230, 230, 230));
        p_.drawText(QRect(x_, y_ + img.height() + 1, cellW, kLabelH), Qt::AlignHCenter, label);
        x_ += cellW + kGap;
        rowH_ = std::max(rowH_, img.height() + kLabelH);
    }
    void newRow() {
        // Nothing has been placed in this row, so a repeated call adds no blank gap.
        if (x_ == kGap) return;
        x_ = kGap;
        y_ += rowH_ + kGap;
        rowH_ = 0;
    }
    int bottom() const { return y_ + rowH_ + kGap; }

  private:
    QPainter& p_;
    int x_ = kGap, y_ = kGap, rowH_ = 0;
};

bool isCard(const PictureFile& f) {
    // The match is case-sensitive and by prefix; INTER pictures count as cards, INTRO ones do not.
    for (const char* prefix : {"ORO", "COPA", "ESPADA", "BASTO", "INTER"})
        if (f.name.startsWith(prefix)) return true;
    return false;
}

void layout(QPainter& p, Shelf& shelf, const std::vector<PictureFile>& game,
            const std::vector<PictureFile>& logo) {
    for (const auto& f : game) {
        if (isCard(f)) shelf.put(f.image, f.name);
    }
    shelf.newRow();
    for (const auto& f : game) {
        if (!isCard(f)) continue;
        // Nearest-pixel scaling, as a plain stretched blit does on the table.
        shelf.put(f.image.scaled(kHandW, kHandH, Qt::IgnoreAspectRatio, Qt::FastTransformation),
                  QString(f.name).remove(".bmp"));
    }
    shelf.newRow();
    for (const auto& f : game) {
        // Pictures 640 or more wide are held back for rows of their own below.
        if (!isCard(f) && f.image.width() < 640) shelf.put(f.image, f.name);
    }
    for (const auto& f : logo) shelf.put(f.image, f.name);
    shelf.newRow();
    for (const auto& f : game) {
        if (f.image.width() >= 640) shelf.put(f.image, f.name);
    }
    shelf.newRow();
    shelf.put(tablePreview(game), "table (mock-up)");
    shelf.put(presentationPreview(game, logo), "presentation (mock-up)");
    (void)p;
}

}  // namespace

QImage contactSheet(const std::vector<PictureFile>& game, const std::vector<PictureFile>& logo) {
    // First pass only measures, the second draws on a sheet of the measured height.
    int height = 0;
    {
        // Its height does not limit the result: drawing past the bottom is clipped, while the
        // shelf's position keeps counting.
        QImage scratch(kSheetW, 8000, QImage::Format_RGB32);
        QPainter p(&scratch);
        Shelf shelf(p);
        layout(p, shelf, game, logo);
        height = shelf.bottom();
    }
    QImage sheet(kSheetW, height, QImage::Format_RGB32);
    sheet.fill(QColor(48, 48, 56));
    QPainter p(&sheet);
    Shelf shelf(p);
    layout(p, shelf, game, logo);
    return sheet;
}

}  // namespace zanfaro::art
