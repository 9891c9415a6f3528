/*
 * Measures each caption in its widget's own font against the width left for it and collects those
 * that don't fit. CutCaptions takes labels, then buttons, then group boxes at any depth below the
 * root, with the helpers giving a button's room and need. Widths are read as they stand, so the
 * window must be laid out first.
 */
#include "captions.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>

namespace scaling_test {
namespace {

std::string Named(QWidget* w, const QString& text) {
    return (w->metaObject()->className() + QString(" \"") + text + "\"").toStdString();
}

// Check boxes and radios: the room the style leaves for the caption beside the mark.
int CaptionRoom(QAbstractButton* b, QStyle::SubElement contents) {
    QStyleOptionButton option;
    // Copies the widget's rectangle, from which the style works out the contents rectangle.
    option.initFrom(b);
    option.text = b->text();
    return b->style()->subElementRect(contents, &option, b).width();
}

int Needed(QAbstractButton* b) {
    // The mnemonic mark takes no width: "&Salir" is measured as "Salir". remove() edits in place,
    // hence the copy.
    return b->fontMetrics().horizontalAdvance(QString(b->text()).remove('&'));
}

}  // namespace

std::vector<std::string> CutCaptions(QWidget& root) {
    std::vector<std::string> cut;
    for (QLabel* l : root.findChildren<QLabel*>()) {
        // A wrapped label breaks long lines instead of cutting them.
        if (l->wordWrap() || !l->isVisibleTo(&root)) continue;
        for (const QString& line : l->text().split('\n'))
            if (l->fontMetrics().horizontalAdvance(QString(line).remove('&')) >
                l->contentsRect().width())
                cut.push_back(Named(l, line));
    }
    for (QAbstractButton* b : root.findChildren<QAbstractButton*>()) {
        if (b->text().isEmpty() || !b->isVisibleTo(&root)) continue;
        int room = b->width();
        if (qobject_cast<QRadioButton*>(b))
            room = CaptionRoom(b, QStyle::SE_RadioButtonContents);
        else if (qobject_cast<QCheckBox*>(b))
            room = CaptionRoom(b, QStyle::SE_CheckBoxContents);
        else if (qobject_cast<QPushButton*>(b))
            room = b->width() - 4;  // the bevel
        // An exact fit passes: a push button 80 wide has room for 76, so 77 is reported.
        if (Needed(b) > room) cut.push_back(Named(b, b->text()));
    }
    for (QGroupBox* g : root.findChildren<QGroupBox*>())
        if (g->fontMetrics().horizontalAdvance(g->title()) > g->width() - 8)
            cut.push_back(Named(g, g->title()));
    return cut;
}

}  // namespace scaling_test
