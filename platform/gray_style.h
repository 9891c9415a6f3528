#pragma once
// The look of the old custom controls: the gray dialog, shade lines and boxes,
// and bitmap push buttons.

#include <QFrame>
#include <QImage>
#include <QPushButton>
#include <string>
#include <string_view>

#include "platform/color.h"

namespace zanfaro::platform {

// The gray of the dialogs.
inline constexpr Rgb kDialogGray{192, 192, 192};
// The text of disabled controls on the gray.
inline constexpr Rgb kDisabledText{110, 110, 110};

// The dialog font: "MS Sans Serif" 8 points, i.e. the 6 x 13 base units.
QFont DialogFont();

// Gives a dialog (and its children) the gray background, black text (grey when disabled)
// and the dialog font, and
// installs the classic control metrics (InstallClassicStyle) for the program.
void ApplyGrayDialogStyle(QWidget* dialog);

// Makes the program's style draw check boxes and radio buttons with the small
// indicator and spacing of the old controls (12 px box, 3 px gap), so that a
// caption fits the dialog-unit width it was laid out for. Idempotent.
void InstallClassicStyle();
// Gives a widget a plain background colour (e.g. the felt green of a dialog).
void SetBackgroundColor(QWidget* widget, Rgb color);

// The kinds of shading of the old custom controls.
enum class ShadeKind {
    GroupGrooved,    // a recessed box
    GroupRaised,     // a raised box
    HorizontalDip,   // a grooved horizontal line
    HorizontalBump,  // a raised horizontal line
    VerticalDip,     // a grooved vertical line
    VerticalBump,    // a raised vertical line
};

// A shade line or box of the given kind, placed in pixels. Lines are drawn along
// the middle of the rectangle, two pixels thick.
class ShadeFrame : public QFrame {
    Q_OBJECT
  public:
    ShadeFrame(QWidget* parent, ShadeKind kind);
    ShadeKind kind() const { return kind_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    ShadeKind kind_;
};

// Creates a shade at the dialog-unit rectangle (x, y) w x h of `parent`.
ShadeFrame* AddShade(QWidget* parent, ShadeKind kind, int x, int y, int w, int h);

// The standard pictures of the old bitmap buttons, by command id.
enum class StandardButtonPicture { None, Ok, Cancel, Yes, No, Help };

// A push button that shows a picture (and its text beside or under it), as the old
// bitmap buttons did. With no picture it is a plain gray push button.
class BitmapButton : public QPushButton {
    Q_OBJECT
  public:
    BitmapButton(QWidget* parent, const QString& text,
                 StandardButtonPicture picture = StandardButtonPicture::None);
    // A button showing a picture file (read now; a missing file shows only the text).
    BitmapButton(QWidget* parent, const QString& text, std::string_view picture_file);
};

// The drawn picture of a standard button (a green tick for OK, a red cross for
// Cancel...), size x size.
QImage StandardPicture(StandardButtonPicture picture, int size = 24);

}  // namespace zanfaro::platform
