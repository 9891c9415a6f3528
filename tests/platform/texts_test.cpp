// What the platform layer says to a player: error codes with their meaning, the toolkit's own
// texts in Spanish, and message boxes with Spanish captions in the expected order.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <algorithm>

#include "base/wsa_errors.h"
#include "platform/error_text.h"
#include "platform/message_box.h"
#include "platform/spanish.h"

namespace zanfaro::platform {
namespace {

// Each row pairs a code with the whole string expected: the meaning, then the number in
// parentheses. The last row shows that a code without a known meaning still keeps its number, as
// in "error desconocido (12345)".
TEST(ErrorText, CodesComeWithTheirMeaning) {
    struct Caso {
        int codigo;
        const char* texto;
    };
    for (const Caso& c :
         {Caso{WSAECONNREFUSED, "conexión rechazada (10061)"},
          Caso{WSAETIMEDOUT, "tiempo de espera agotado (10060)"},
          Caso{WSAHOST_NOT_FOUND, "no existe el servidor, o no hay conexión a red (11001)"},
          Caso{12345, "error desconocido (12345)"}})
        EXPECT_EQ(ErrorWithMeaning(c.codigo), c.texto);
}

TEST(SpanishTexts, TheToolkitsStandardButtonsAreSpanish) {
    ASSERT_TRUE(LoadSpanishTranslation(*QCoreApplication::instance()))
        << "the toolkit's Spanish translation is not installed";
    QString cancelar;
    // Queued before the box opens because ShowMessageBox does not return until the box is closed.
    // The zero-delay timer fires in the event loop the box runs, so the lambda finds it as the
    // active modal widget.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        // The ampersand only marks the shortcut letter, so it is taken out before comparing. The
        // caption must be read before the click, which closes the box.
        cancelar = box->button(QMessageBox::Cancel)->text().remove('&');
        box->button(QMessageBox::Cancel)->click();
    });
    EXPECT_EQ(ShowMessageBox(nullptr, "¿Seguro?", "NOTA", MbIcon::Question, MbButtons::OkCancel),
              IDCANCEL);
    EXPECT_EQ(cancelar, "Cancelar");
}

// The buttons of the open box from left to right.
QStringList CaptionsInOrder(QMessageBox* box) {
    // The order of buttons() need not be the order on screen, so the list is sorted by the global
    // x of each button's left edge. The box must already be shown and laid out for these positions
    // to mean anything.
    QList<QAbstractButton*> botones = box->buttons();
    std::sort(botones.begin(), botones.end(), [](QAbstractButton* a, QAbstractButton* b) {
        return a->mapToGlobal(QPoint()).x() < b->mapToGlobal(QPoint()).x();
    });
    QStringList textos;
    for (QAbstractButton* b : botones) textos << b->text();
    return textos;
}

// Each row opens a box of its own, closes it in one way and checks the code returned. Escape must
// give the same answer as the first button, IDABORT.
TEST(MessageBoxReal, AbortRetryIgnoreInSpanishAndInThatOrder) {
    struct Caso {
        int boton;  // index of the button pressed; -1 = Escape
        int resultado;
    };
    for (const Caso& c :
         {Caso{0, IDABORT}, Caso{1, IDRETRY}, Caso{2, IDIGNORE}, Caso{-1, IDABORT}}) {
        QStringList textos;
        QString titulo;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            textos = CaptionsInOrder(box);
            titulo = box->windowTitle();
            // This is the path Escape takes in a dialog. With boton at -1 the loop below presses
            // nothing, and its first condition keeps -1 from being used as an index.
            if (c.boton < 0) box->reject();
            for (QAbstractButton* b : box->buttons())
                if (c.boton >= 0 && b->text() == kAbortRetryIgnoreCaptions[c.boton]) b->click();
        });
        EXPECT_EQ(ShowMessageBox(nullptr, "El servidor dio un error", "ERROR", MbIcon::Stop,
                                 MbButtons::AbortRetryIgnore),
                  c.resultado)
            << c.boton;
        EXPECT_EQ(textos, (QStringList{"Abortar", "Reintentar", "Ignorar"}));
        EXPECT_EQ(titulo, "ERROR");
    }
}

// A blank but non-empty title is expected, so the two checks at the end belong together: the first
// allows only white space, the second rules out an empty string.
TEST(MessageBoxReal, ABoxWithoutCaptionIsNotTitledWithTheProgram) {
    QString titulo;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        titulo = box->windowTitle();
        box->buttons().front()->click();
    });
    ShowMessageBox(nullptr, "Lo siento: es imposible reintentar. Saliendo...", "");
    EXPECT_TRUE(titulo.trimmed().isEmpty());
    EXPECT_FALSE(titulo.isEmpty());  // an empty one would be filled with the program's name
}

}  // namespace
}  // namespace zanfaro::platform
