/*
 * Makes the square desktop icon from the same paintLogo that draws the game's logo, as pixels or
 * as SVG. Both ways go through paintIcon, which fits the 170 x 135 logo to the square, so they
 * differ only in the device painted on.
 */
#include "tools/art/icons.h"

#include <QBuffer>
#include <QPainter>
#include <QSvgGenerator>

#include "tools/art/canvas.h"
#include "tools/art/intro.h"

namespace zanfaro::art {
namespace {

constexpr double kLogoWidth = 170;
constexpr double kLogoHeight = 135;
constexpr int kSvgSize = 256;

// The still logo over the square's full width, centred from top to bottom.
void paintIcon(QPainter& p, int size) {
    // At size 256 the scale is about 1.51 and the logo about 203 high, which leaves some 26 pixels
    // above and below. The shift comes before the scaling, so it counts in icon pixels, not logo
    // units.
    const double scale = size / kLogoWidth;
    p.translate(0, (size - kLogoHeight * scale) / 2);
    p.scale(scale, scale);
    paintLogo(p, 1);
}

}  // namespace

std::vector<int> desktopIconSizes() {
    return {16, 32, 48, 64, 128, 256};
}

QImage desktopIcon(int size) {
    QImage icon(size, size, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    prepare(p);
    paintIcon(p, size);
    p.end();
    return icon;
}

QByteArray desktopIconSvg() {
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&out);
    svg.setSize(QSize(kSvgSize, kSvgSize));
    svg.setViewBox(QRect(0, 0, kSvgSize, kSvgSize));
    svg.setTitle("Zanfaro 4");
    svg.setDescription("Zanfaro 4");
    QPainter p(&svg);
    prepare(p);
    paintIcon(p, kSvgSize);
    // The generator completes the document when painting ends, so the buffer must not be read
    // before this.
    p.end();
    return out.data();
}

}  // namespace zanfaro::art
