/*
 * Checks what each menu option starts, first as a plan returned by Planear and then through the
 * dialog's buttons, keys and Lanzar. The Menu fixture fills a temporary folder with scripts and
 * replaces the dialog's two hooks: iniciar really starts a script, while ejecutar only notes the
 * call in memory. Scripts are separate processes that log to a file, so their lines have to be
 * waited for; signals and message boxes are recorded in this process. Settings have to be written
 * with Datos before an option that reads them is chosen.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>

#include "launcher/lanzador.h"
#include "launcher/menu_inicio.h"
#include "platform/message_box.h"
#include "settings/zfr4data.h"
#include "tests/launcher/programas_sustitutos.h"
#include "tests/notebook/carpeta_temporal.h"
#include "version.h"

namespace {

namespace plat = zanfaro::platform;

// Option 3 is absent because its program depends on the settings; the menu tests below cover it.
// The others must give their plan even with the default, unread settings passed here.
TEST(LaunchPlan, EachOptionStartsItsPrograms) {
    LecturaDatos nada;
    struct Caso {
        int opcion;
        // Program names with their arguments, in starting order: they are compared by index, so
        // the server has to come before the client.
        std::vector<std::pair<std::string, std::vector<std::string>>> programas;
        // In these cases the two are opposites: a game ends the menu without waiting, while setup
        // and viewer are waited for and the menu stays.
        bool esperar, terminar;
    };
    const Caso casos[] = {
        {1, {{"zfr4sv.exe", {"0"}}, {"zfr4cl.exe", {"0"}}}, false, true},
        {2, {{"zfr4sv.exe", {"2"}}, {"zfr4cl.exe", {"2"}}}, false, true},
        {4, {{"zfr4set.exe", {}}}, true, false},
        {5, {{"zfr4cv.exe", {}}}, true, false},
    };
    for (const Caso& c : casos) {
        PlanLanzar p = Planear(c.opcion, nada);
        // ASSERT, because the loop below indexes both lists by the expected length.
        ASSERT_EQ(p.programas.size(), c.programas.size()) << c.opcion;
        for (std::size_t i = 0; i < p.programas.size(); ++i) {
            EXPECT_EQ(p.programas[i].nombre, c.programas[i].first);
            EXPECT_EQ(p.programas[i].args, c.programas[i].second);
        }
        EXPECT_EQ(p.esperar, c.esperar);
        EXPECT_EQ(p.terminar, c.terminar);
        EXPECT_TRUE(p.aviso.empty());
    }
}

// The menu with stand-in programs in a temporary folder that is also its working folder.
struct Menu {
    // Declared first and so destroyed last: the dialog and its hooks use this folder.
    CarpetaTemporal dir;
    // Keeps the message boxes as data, so tests can compare their text, title and icon.
    plat::MessageBoxRecorder cajas;
    std::unique_ptr<TMenuDialog> d;
    // Declared after the dialog it watches, so it is destroyed before it.
    std::unique_ptr<QSignalSpy> fin;
    // The calls that reached ejecutar, in order, each as the name followed by its arguments.
    std::vector<std::string> esperados;

    Menu() {
        for (const char* p : {"zfr4sv", "zfr4cl", "zfr4bvc", "zfr4set", "zfr4cv"})
            CrearSustituto(dir.ruta(), p);
        d = std::make_unique<TMenuDialog>(dir.ruta());
        // The launcher's own folder is the test's; start the stand-ins of the temporary one.
        d->iniciar = [this](const std::string& n, const std::vector<std::string>& a) {
            QStringList args;
            for (const auto& x : a) args << QString::fromStdString(x);
            // Drops the four characters of the extension: "zfr4sv.exe" becomes "zfr4sv", the name
            // of the script.
            std::string archivo = n.substr(0, n.size() - 4);
            // The last argument is the working folder. The scripts read ZFR4DATA.DAT from their
            // current folder, so without it they would log an empty name.
            return QProcess::startDetached(QString::fromStdString((dir.ruta() / archivo).string()),
                                           args, QString::fromStdString(dir.ruta().string()));
        };
        // Starts nothing and returns at once, so options that wait for their program do not block
        // the test.
        d->ejecutar = [this](const std::string& n, const std::vector<std::string>& a, QWidget*) {
            std::string linea = n;
            for (const auto& x : a) linea += " " + x;
            esperados.push_back(linea);
        };
        fin = std::make_unique<QSignalSpy>(d.get(), &TMenuDialog::terminado);
    }
    // Writes valid settings with the given connection type and the name YO, which the scripts log
    // as "nombre=YO".
    void Datos(char tipo) {
        DatosZfr4 datos = DatosOriginales();
        datos.nombre = "YO";
        datos.tipoConexion = tipo;
        ASSERT_TRUE(EscribirDatos(dir.ruta(), datos));
    }
};

TEST(StartMenu, OptionThreeFollowsTheConnectionType) {
    struct Caso {
        char tipo;
        const char* llamada;
    };
    // Type 'E' leads to the connector without arguments, type 'I' to the client with "1".
    for (const Caso& c : {Caso{'E', "zfr4bvc [] nombre=YO"}, Caso{'I', "zfr4cl [1] nombre=YO"}}) {
        Menu m;
        m.Datos(c.tipo);
        // The buttons count from 0, so index 2 is option 3.
        m.d->botones[2]->click();
        EXPECT_EQ(EsperarLlamadas(m.dir.ruta(), 1), (std::vector<std::string>{c.llamada}))
            << c.tipo;
        EXPECT_EQ(m.fin->count(), 1);
        EXPECT_EQ(m.fin->at(0).at(0).toInt(), 0);
        EXPECT_TRUE(m.cajas.calls().empty());
    }
}

TEST(StartMenu, OptionThreeWithoutOrWithAWrongFile) {
    Menu sin;
    // Datos was not called, so there is no settings file in the folder.
    sin.d->Lanzar(3);
    ASSERT_EQ(sin.cajas.calls().size(), 1u);
    EXPECT_EQ(sin.cajas.calls()[0].text, "Ejecuta antes el personalizador. Gracias.");
    EXPECT_EQ(sin.cajas.calls()[0].title, "ERROR");
    EXPECT_EQ(sin.cajas.calls()[0].icon, plat::MbIcon::Stop);
    EXPECT_EQ(sin.fin->count(), 0);  // the menu stays

    // The first pass has a well-formed file with the unknown type 'Q', the second a file of the
    // wrong length. Both give the same message and, unlike a missing file, end the menu.
    for (int roto = 0; roto < 2; ++roto) {
        Menu m;
        m.Datos('Q');
        if (roto) {
            auto b = Bytes(m.dir / "ZFR4DATA.DAT");
            b.resize(100);
            Escribir(m.dir / "ZFR4DATA.DAT", b);
        }
        m.d->Lanzar(3);
        ASSERT_EQ(m.cajas.calls().size(), 1u);
        EXPECT_EQ(m.cajas.calls()[0].text, "Error en Zfr4data.dat. Ejecuta el Personalizador");
        EXPECT_EQ(m.cajas.calls()[0].icon, plat::MbIcon::Stop);
        EXPECT_EQ(m.fin->count(), 1);
        EXPECT_TRUE(Llamadas(m.dir.ruta()).empty());
    }
}

TEST(StartMenu, OfflineAndHostStartServerThenClientAndEnd) {
    for (const char* modo : {"0", "2"}) {
        Menu m;
        m.Datos('E');
        // Mode "0" belongs to the first button and mode "2" to the second.
        m.d->botones[modo[0] == '0' ? 0 : 1]->click();
        auto l = EsperarLlamadas(m.dir.ruta(), 2);
        std::sort(l.begin(), l.end());  // two processes started at once may log in any order
        EXPECT_EQ(l, (std::vector<std::string>{std::string("zfr4cl [") + modo + "] nombre=YO",
                                               std::string("zfr4sv [") + modo + "] nombre=YO"}));
        EXPECT_EQ(m.fin->count(), 1);
    }
}

TEST(StartMenu, SetupAndViewerAreWaitedForAndQuitEndsAtOnce) {
    Menu m;
    m.d->botones[3]->click();
    m.d->botones[4]->click();
    // Only ejecutar was used for these two, and the menu has not ended after either.
    EXPECT_EQ(m.esperados, (std::vector<std::string>{"zfr4set.exe", "zfr4cv.exe"}));
    EXPECT_EQ(m.fin->count(), 0);
    m.d->botones[5]->click();
    EXPECT_EQ(m.fin->count(), 1);
    EXPECT_TRUE(Llamadas(m.dir.ruta()).empty());
    EXPECT_TRUE(m.cajas.calls().empty());
}

TEST(StartMenu, TitlesCarryTheOneVersion) {
    CarpetaTemporal dir;
    TMenuFrame f(dir.ruta());
    // The expected titles are built from the version constant, so a new version needs no change
    // here.
    const QString v = QString::fromUtf8(kVersionZanfaro);
    EXPECT_EQ(f.windowTitle(), QString::fromUtf8("Zanfaro v%1 - II: Menú Inicio").arg(v));
    EXPECT_EQ(f.dialogo->windowTitle(), QString::fromUtf8("Zanfaro v%1 Menú").arg(v));
}

TEST(StartMenu, DigitsPressTheirOptionAndEscapeEnds) {
    Menu m;
    QTest::keyClick(m.d.get(), Qt::Key_4);
    // Digits of the numeric keypad arrive with this modifier and must work like the others.
    QTest::keyClick(m.d.get(), Qt::Key_5, Qt::KeypadModifier);
    QTest::keyClick(m.d.get(), Qt::Key_7);  // no such option
    EXPECT_EQ(m.esperados, (std::vector<std::string>{"zfr4set.exe", "zfr4cv.exe"}));
    EXPECT_EQ(m.fin->count(), 0);
    QTest::keyClick(m.d.get(), Qt::Key_Escape);
    EXPECT_EQ(m.fin->count(), 1);

    // A fresh menu, because the first one has already signalled its end.
    Menu seis;
    QTest::keyClick(seis.d.get(), Qt::Key_6);
    EXPECT_EQ(seis.fin->count(), 1);
    EXPECT_TRUE(Llamadas(seis.dir.ruta()).empty());
}

}  // namespace

int main(int argc, char** argv) {
    // The tests create widgets in this process, which requires QApplication and not just
    // QCoreApplication.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
