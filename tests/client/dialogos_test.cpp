// The bid, suit and address dialogs, answered by clicks while they run.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "client/ui/aquedialog.h"
#include "client/ui/introipdialog.h"
#include "client/ui/pidedialog.h"
#include "settings/zfr4data.h"
#include "tests/client/arnes.h"

namespace {

// Runs `paso` once the dialog's event loop is up.
void Luego(std::function<void()> paso) {
    QTimer::singleShot(0, paso);
}

template <typename T>
void Pulsar(QWidget& d, const char* nombre) {
    T* w = d.findChild<T*>(nombre);
    ASSERT_NE(w, nullptr) << nombre;
    w->click();
}

}  // namespace

TEST(Dialogs, PujaSeCierraAlElegir) {
    TPideDialog d(nullptr, 1, 999, 0);
    // OK before any choice keeps it open; the choice closes it at once.
    Luego([&] {
        d.findChildren<QPushButton*>().front()->click();
        EXPECT_TRUE(d.isVisible());
        Pulsar<QRadioButton>(d, "cuantas3");
    });
    EXPECT_EQ(d.Execute(), 3);
    Luego([&] { d.reject(); });  // Esc
    EXPECT_EQ(d.Execute(), -1);
    TPideDialog ninguna(nullptr, 0, 1, 1);
    Luego([&] { Pulsar<QRadioButton>(ninguna, "cuantas0"); });
    EXPECT_EQ(ninguna.Execute(), 0);
}

// In a deal of two cards whose last bidder may not ask for 1: only 0 and 2 can be chosen,
// by click or by key; the others are disabled with their reason.
TEST(Dialogs, PujaSoloOfreceLoQueSePuedePedir) {
    TPideDialog d(nullptr, 0, 1, 0, 2);
    for (int k = 0; k <= 8; ++k) {
        auto* r = d.findChild<QRadioButton*>(QString("cuantas%1").arg(k));
        ASSERT_NE(r, nullptr) << k;
        EXPECT_EQ(r->isEnabled(), k == 0 || k == 2) << k;
        EXPECT_EQ(r->toolTip().isEmpty(), r->isEnabled()) << k;
    }
    Luego([&] {
        QTest::keyClick(&d, Qt::Key_5);
        QTest::keyClick(&d, Qt::Key_1);
        EXPECT_TRUE(d.isVisible());
        QTest::keyClick(&d, Qt::Key_2);
    });
    EXPECT_EQ(d.Execute(), 2);
}

// No caption of the bid and suit dialogs is cut by its template box.
TEST(Dialogs, TextosEnteros) {
    TPideDialog puja(nullptr, 0, 999, 0);
    TAqueDialog palo(nullptr);
    for (QDialog* d : {static_cast<QDialog*>(&puja), static_cast<QDialog*>(&palo)})
        for (QRadioButton* r : d->findChildren<QRadioButton*>())
            EXPECT_GE(r->width(), r->sizeHint().width()) << r->text().toStdString();
}

TEST(Dialogs, PaloOrosPrimero) {
    TAqueDialog d(nullptr);
    Luego([&] { Pulsar<QRadioButton>(d, "palo0"); });
    EXPECT_EQ(d.Execute(), 0);
    const auto radios = d.findChildren<QRadioButton*>();
    ASSERT_EQ(radios.size(), 4);
    EXPECT_EQ(radios.front()->text(), "&Oros");
}

// One field takes every written form of an address; one that does not read as an address
// keeps the dialog open.
TEST(Dialogs, DireccionEscritaOMalEscrita) {
    TIntroIPD d(nullptr);
    Luego([&] {
        auto* campo = d.findChild<QLineEdit*>("direccion");
        for (const char* mala : {"192.168.1.1234", "[2a0c::1]:0", "mesa de ana", ""}) {
            campo->setText(mala);
            Pulsar<QPushButton>(d, "conectar");
            EXPECT_TRUE(d.isVisible()) << mala;
        }
        campo->setText(" [2a0c:9a40:8e1::61]:4000 ");
        Pulsar<QPushButton>(d, "conectar");
    });
    EXPECT_EQ(d.Execute(), "[2a0c:9a40:8e1::61]:4000");
}

// The sound and plug-in flags of the settings file.
TEST(Settings, BanderasDelFichero) {
    prueba::CarpetaJuego carpeta;
    DatosZfr4 datos = DatosOriginales();
    datos.flags = {false, true, false, true, true};
    EscribirDatos(carpeta.Ruta(), datos);
    prueba::PreguntasGuion preguntas;
    TEntornoCliente e;
    e.carpeta = carpeta.Ruta();
    TZanfaroWindow v(nullptr, 0, "", &preguntas, e);
    v.SetupWindow();
    const TJuego& j = *v.PJuego;
    EXPECT_EQ(j.SonidoCartas, 0);
    EXPECT_EQ(j.SonidoPeticion, 1);
    EXPECT_EQ(j.SonidoBaza, 0);
    EXPECT_EQ(j.SonidoResto, 1);
    EXPECT_EQ(v.Sesion().BrivoVoice, 1);
    EXPECT_TRUE(v.TimerActivo(50));
}
