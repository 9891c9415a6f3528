/*
 * Gives dialogs and buttons a gray, bevelled look through palettes, a program-wide style, and
 * shade lines and pictures painted by hand. ApplyGrayDialogStyle is the entry point for a dialog:
 * it installs the style for the whole program first, then sets colours and font on that dialog,
 * from which its children inherit. Shades are child widgets that paint themselves from the kind
 * they hold, using two helpers where the order of two colours decides between sunken and raised.
 * Button pictures are drawn in proportion to a requested size or loaded from a file, then set as
 * icons at their logical size.
 */
#include "platform/gray_style.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QProxyStyle>
#include <cmath>

#include "platform/dialog_units.h"
#include "platform/fonts.h"
#include "platform/picture_files.h"

namespace zanfaro::platform {
namespace {

// The light is taken to come from the top left: shadow on the top and left edges reads as sunken,
// light there reads as raised.
const QColor kShadow(128, 128, 128);
const QColor kLight(255, 255, 255);

QColor ToQColor(Rgb c) {
    return QColor(c.r, c.g, c.b);
}

// Two one-pixel lines side by side: `first` on top (or left), `second` under it.
void TwoLines(QPainter& p, bool horizontal, int at, int from, int to, QColor first, QColor second) {
    p.setPen(first);
    if (horizontal)
        p.drawLine(from, at, to, at);
    else
        p.drawLine(at, from, at, to);
    p.setPen(second);
    if (horizontal)
        p.drawLine(from, at + 1, to, at + 1);
    else
        p.drawLine(at + 1, from, at + 1, to);
}

// QRect's right() and bottom() are the last pixels inside the rectangle, so the outline stays
// within r. The bottom and right lines are drawn last and so own the top-right and bottom-left
// corners they share with the first pair.
void ShadeBox(QPainter& p, QRect r, bool raised) {
    const QColor outer_tl = raised ? kLight : kShadow, outer_br = raised ? kShadow : kLight;
    p.setPen(outer_tl);
    p.drawLine(r.left(), r.top(), r.right(), r.top());
    p.drawLine(r.left(), r.top(), r.left(), r.bottom());
    p.setPen(outer_br);
    p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    p.drawLine(r.right(), r.top(), r.right(), r.bottom());
}

constexpr int kOldIndicator = 12;
constexpr int kOldLabelGap = 3;

// The platform's own style, with the old controls' indicator metrics.
class ClassicStyle : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        switch (metric) {
            case PM_IndicatorWidth:
            case PM_IndicatorHeight:
            case PM_ExclusiveIndicatorWidth:
            case PM_ExclusiveIndicatorHeight:
                return kOldIndicator;
            case PM_CheckBoxLabelSpacing:
            case PM_RadioButtonLabelSpacing:
                return kOldLabelGap;
            // Every other metric still comes from the wrapped style, so only check boxes and radio
            // buttons change size.
            default:
                return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }
};

}  // namespace

void InstallClassicStyle() {
    // Widget styles need a QApplication; with no application object, or only a core or GUI one,
    // the cast gives null and nothing is installed.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    // Without this check each styled dialog would wrap the style once more.
    if (dynamic_cast<ClassicStyle*>(QApplication::style())) return;
    // The base style is passed by name, so the proxy creates its own instance; setStyle may delete
    // the style it replaces, and a pointer to that one would dangle. QApplication takes ownership
    // of the new object.
    QApplication::setStyle(new ClassicStyle(QApplication::style()->name()));
}

QFont DialogFont() {
    // The positive height asks MakeFont for a cell height (ascent + descent), not an em size, so a
    // text line matches the vertical base unit of the dialog layout.
    return MakeFont(FontSpec{"MS Sans Serif", kDialogBaseY});
}

void SetBackgroundColor(QWidget* widget, Rgb color) {
    if (!widget) return;
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, ToQColor(color));
    widget->setPalette(palette);
    // A child widget does not paint its Window colour by itself; without this the palette change
    // would not show.
    widget->setAutoFillBackground(true);
}

void ApplyGrayDialogStyle(QWidget* dialog) {
    if (!dialog) return;
    InstallClassicStyle();
    // Read after the style is installed, since a change of style can change the palette the dialog
    // starts from.
    QPalette palette = dialog->palette();
    palette.setColor(QPalette::Window, ToQColor(kDialogGray));
    palette.setColor(QPalette::Button, ToQColor(kDialogGray));
    // setColor without a group sets the disabled colours too, so the loop for disabled text has to
    // run after these lines or black would overwrite its gray.
    palette.setColor(QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::ButtonText, Qt::black);
    // Only the active and inactive groups were black above; disabled text must look disabled.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, ToQColor(kDisabledText));
    dialog->setPalette(palette);
    dialog->setAutoFillBackground(true);
    dialog->setFont(DialogFont());
}

ShadeFrame::ShadeFrame(QWidget* parent, ShadeKind kind) : QFrame(parent), kind_(kind) {
    // A shade is only decoration and may cover the controls it frames; clicks must pass through
    // it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShadeFrame::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect();
    // Taking 2 off before halving centres the pair of lines: a height of 9 gives row 3, and the
    // lines fill rows 3 and 4. A height of 2 gives row 0 and uses both rows.
    const int mid_y = r.top() + (r.height() - 2) / 2, mid_x = r.left() + (r.width() - 2) / 2;
    switch (kind_) {
        case ShadeKind::GroupGrooved:
            // A sunken box with a raised one inset by a pixel makes a groove two pixels wide.
            ShadeBox(p, r, false);
            ShadeBox(p, r.adjusted(1, 1, -1, -1), true);
            break;
        case ShadeKind::GroupRaised:
            ShadeBox(p, r, true);
            break;
        case ShadeKind::HorizontalDip:
            TwoLines(p, true, mid_y, r.left(), r.right(), kShadow, kLight);
            break;
        case ShadeKind::HorizontalBump:
            TwoLines(p, true, mid_y, r.left(), r.right(), kLight, kShadow);
            break;
        case ShadeKind::VerticalDip:
            TwoLines(p, false, mid_x, r.top(), r.bottom(), kShadow, kLight);
            break;
        case ShadeKind::VerticalBump:
            TwoLines(p, false, mid_x, r.top(), r.bottom(), kLight, kShadow);
            break;
    }
}

ShadeFrame* AddShade(QWidget* parent, ShadeKind kind, int x, int y, int w, int h) {
    auto* shade = new ShadeFrame(parent, kind);
    PlaceWidget(shade, x, y, w, h);
    // Puts the shade beneath its siblings, so that a box does not paint its edges over the
    // controls it surrounds.
    shade->lower();
    return shade;
}

QImage StandardPicture(StandardButtonPicture picture, int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    // The transparent ground lets the button's face show around the mark.
    image.fill(Qt::transparent);
    if (picture == StandardButtonPicture::None) return image;
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = size;
    QPen pen;
    // All measures are fractions of the size, so the mark keeps its shape at every resolution. At
    // size 24 the pen is about 3.4 wide and the tick runs from (4.3, 13.2) through (10.1, 19.2) to
    // (20.4, 4.8).
    pen.setWidthF(s / 7);
    pen.setCapStyle(Qt::RoundCap);
    switch (picture) {
        case StandardButtonPicture::Ok:
        case StandardButtonPicture::Yes: {
            pen.setColor(QColor(0, 128, 0));
            p.setPen(pen);
            QPainterPath tick;
            tick.moveTo(s * 0.18, s * 0.55);
            tick.lineTo(s * 0.42, s * 0.8);
            tick.lineTo(s * 0.85, s * 0.2);
            p.drawPath(tick);
            break;
        }
        case StandardButtonPicture::Cancel:
            pen.setColor(QColor(200, 0, 0));
            p.setPen(pen);
            p.drawLine(QPointF(s * 0.2, s * 0.2), QPointF(s * 0.8, s * 0.8));
            p.drawLine(QPointF(s * 0.8, s * 0.2), QPointF(s * 0.2, s * 0.8));
            break;
        case StandardButtonPicture::No:
            pen.setColor(QColor(200, 0, 0));
            p.setPen(pen);
            p.drawEllipse(QRectF(s * 0.18, s * 0.18, s * 0.64, s * 0.64));
            p.drawLine(QPointF(s * 0.3, s * 0.7), QPointF(s * 0.7, s * 0.3));
            break;
        case StandardButtonPicture::Help: {
            // The negative height sets the em size itself in pixels, so no cell measuring is done.
            QFont font = MakeFont(FontSpec{"Arial", -size, 0, kWeightBold});
            p.setFont(font);
            p.setPen(QColor(0, 0, 160));
            p.drawText(image.rect(), Qt::AlignCenter, "?");
            break;
        }
        case StandardButtonPicture::None:
            break;
    }
    return image;
}

namespace {
// The logical size of the standard button pictures.
constexpr int kButtonPictureSize = 24;
}  // namespace

BitmapButton::BitmapButton(QWidget* parent, const QString& text, StandardButtonPicture picture)
    : QPushButton(text, parent) {
    setFont(DialogFont());
    if (picture != StandardButtonPicture::None) {
        // Drawn at the screen's resolution, so that the mark stays sharp at 2x.
        const double ratio = qApp ? qApp->devicePixelRatio() : 1.0;
        QImage image = StandardPicture(picture, int(std::lround(kButtonPictureSize * ratio)));
        // Tells Qt that the extra pixels are density, not size: at a ratio of 1.25 the picture is
        // 30 pixels wide but still counts as 24 logical ones.
        image.setDevicePixelRatio(ratio);
        setIcon(QIcon(QPixmap::fromImage(image)));
        setIconSize(QSize(kButtonPictureSize, kButtonPictureSize));
    }
}

BitmapButton::BitmapButton(QWidget* parent, const QString& text, std::string_view picture_file)
    : QPushButton(text, parent) {
    setFont(DialogFont());
    const QImage image = LoadPictureForScale(picture_file, qApp ? qApp->devicePixelRatio() : 1.0);
    if (!image.isNull()) {
        setIcon(QIcon(QPixmap::fromImage(image)));
        // The icon size is in logical pixels: an image of 48 pixels marked with ratio 2 is shown
        // at 24.
        setIconSize(image.deviceIndependentSize().toSize());
    }
}

}  // namespace zanfaro::platform
