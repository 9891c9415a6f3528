/*
 * Checks which programs each menu option starts, with what arguments, and whether the menu then
 * stays or ends. The plan is first tested as plain data through Planear; the other launch tests
 * drive a real TMenuDialog by button, key or Lanzar. Menu replaces the dialog's three start hooks,
 * so what happens can be read afterwards from llamadas.txt, from the esperados list, from the
 * recorded message boxes and from the spy on the terminado signal. Settings, a saved game and the
 * answer to a box must be in place before the option is chosen.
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
#include "partida/fichero_partida.h"
#include "platform/message_box.h"
#include "settings/zfr4data.h"
#include "tests/launcher/programas_sustitutos.h"
#include "tests/support/files.h"
#include "tests/support/temp_folder.h"
#include "version.h"

namespace {

namespace plat = zanfaro::platform;

// Option 3 is left out of the table because its program depends on the connection type in the
// settings file; the tests further down cover it. The options listed here are planned from a
// default LecturaDatos, with no file read.
TEST(LaunchPlan, EachOptionStartsItsPrograms) {
    LecturaDatos nada;
    struct Caso {
        int opcion;
        std::vector<std::pair<std::string, std::vector<std::string>>> programas;
        bool esperar, terminar;
    };
    // The plan gives the client no port, since that is known only once the server has told it. For
    // option 1 the plan holds just "0", and the client is finally started with "0 --puerto 40000".
    const Caso casos[] = {
        {1,
         {{"zfr4sv.exe", {"0", "--privada", "--puerto", "0", "--anunciar"}}, {"zfr4cl.exe", {"0"}}},
         false,
         true},
        {2, {{"zfr4sv.exe", {"2", "--anunciar"}}, {"zfr4cl.exe", {"2"}}}, false, true},
        {4, {{"zfr4set.exe", {}}}, true, false},
        {5, {{"zfr4cv.exe", {}}}, true, false},
    };
    for (const Caso& c : casos) {
        PlanLanzar p = Planear(c.opcion, nada);
        // A fatal check, because the loop below indexes the expected list with the plan's own size
        // and would run past its end if the plan were longer.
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
    // Members are destroyed in reverse order, so the spy goes before the dialog it watches, and
    // the recorder and the folder outlast both. The hooks capture this, so a Menu has to stay
    // where it was built.
    support::TempFolder dir;
    plat::MessageBoxRecorder cajas;
    std::unique_ptr<TMenuDialog> d;
    std::unique_ptr<QSignalSpy> fin;
    std::vector<std::string> esperados;
    std::optional<int> servidorAcaba;  // the server's exit code before it listens

    Menu() {
        for (const char* p : {"zfr4sv", "zfr4cl", "zfr4bvc", "zfr4set", "zfr4cv"})
            CrearSustituto(dir.Path(), p);
        d = std::make_unique<TMenuDialog>(dir.Path());
        // The launcher's own folder is the test's; start the stand-ins of the temporary one.
        d->iniciar = [this](const std::string& n, const std::vector<std::string>& a) {
            QStringList args;
            for (const auto& x : a) args << QString::fromStdString(x);
            std::string archivo = n.substr(0, n.size() - 4);
            // The script reads ZFR4DATA.DAT from its working folder, so without the last argument
            // its log line would lack the name. It runs detached, so its line may be written after
            // this call returns; tests that expect one poll for it with EsperarLlamadas.
            return QProcess::startDetached(QString::fromStdString((dir.Path() / archivo).string()),
                                           args, QString::fromStdString(dir.Path().string()));
        };
        // The game server: its stand-in, and the port it would have told.
        d->anunciar = [this](const std::string& n, const std::vector<std::string>& a) {
            plat::ReadyResult r;
            r.started = d->iniciar(n, a);
            if (servidorAcaba)
                r.exit_code = *servidorAcaba;
            else
                r.line = "40000";
            return r;
        };
        // Nothing is started: the command is only noted, and control returns at once as if the
        // program had already ended. These programs therefore show up in esperados and not in
        // llamadas.txt.
        d->ejecutar = [this](const std::string& n, const std::vector<std::string>& a, QWidget*) {
            std::string linea = n;
            for (const auto& x : a) linea += " " + x;
            esperados.push_back(linea);
        };
        fin = std::make_unique<QSignalSpy>(d.get(), &TMenuDialog::terminado);
    }
    // Writes a complete settings file from the defaults, changing only the name and the connection
    // type. A failed ASSERT in here leaves this helper but not the test that called it.
    void Datos(char tipo) {
        DatosZfr4 datos = DatosOriginales();
        datos.nombre = "YO";
        datos.tipoConexion = tipo;
        ASSERT_TRUE(EscribirDatos(dir.Path(), datos));
    }
};

// Type 'E' leads to zfr4bvc without arguments and 'I' to the client with "1". The buttons count
// from 0, so botones[2] is option 3.
TEST(StartMenu, OptionThreeFollowsTheConnectionType) {
    struct Caso {
        char tipo;
        const char* llamada;
    };
    for (const Caso& c : {Caso{'E', "zfr4bvc [] nombre=YO"}, Caso{'I', "zfr4cl [1] nombre=YO"}}) {
        Menu m;
        m.Datos(c.tipo);
        m.d->botones[2]->click();
        EXPECT_EQ(EsperarLlamadas(m.dir.Path(), 1), (std::vector<std::string>{c.llamada}))
            << c.tipo;
        EXPECT_EQ(m.fin->count(), 1);
        EXPECT_EQ(m.fin->at(0).at(0).toInt(), 0);
        EXPECT_TRUE(m.cajas.calls().empty());
    }
}

// A missing file keeps the menu open, while an unusable one ends it; in both cases a Stop box is
// shown.
TEST(StartMenu, OptionThreeWithoutOrWithAWrongFile) {
    Menu sin;
    sin.d->Lanzar(3);
    ASSERT_EQ(sin.cajas.calls().size(), 1u);
    EXPECT_EQ(sin.cajas.calls()[0].text, "Ejecuta antes el personalizador. Gracias.");
    EXPECT_EQ(sin.cajas.calls()[0].title, "ERROR");
    EXPECT_EQ(sin.cajas.calls()[0].icon, plat::MbIcon::Stop);
    EXPECT_EQ(sin.fin->count(), 0);  // the menu stays

    // Round 0 has a whole file with the unknown type 'Q'; round 1 also cuts it to 100 bytes. Both
    // must give the same message.
    for (int roto = 0; roto < 2; ++roto) {
        Menu m;
        m.Datos('Q');
        if (roto) {
            auto b = support::ReadBytes(m.dir / "ZFR4DATA.DAT");
            b.resize(100);
            support::WriteBytes(m.dir / "ZFR4DATA.DAT", b);
        }
        m.d->Lanzar(3);
        ASSERT_EQ(m.cajas.calls().size(), 1u);
        EXPECT_EQ(m.cajas.calls()[0].text, "Error en Zfr4data.dat. Ejecuta el Personalizador");
        EXPECT_EQ(m.cajas.calls()[0].icon, plat::MbIcon::Stop);
        EXPECT_EQ(m.fin->count(), 1);
        EXPECT_TRUE(Llamadas(m.dir.Path()).empty());
    }
}

TEST(StartMenu, OfflineAndHostStartServerThenClientOnItsPortAndEnd) {
    struct Caso {
        int boton;
        const char* servidor;
        const char* cliente;
    };
    for (const Caso& c :
         {Caso{0, "zfr4sv [0 --privada --puerto 0 --anunciar] nombre=YO",
               "zfr4cl [0 --puerto 40000] nombre=YO"},
          Caso{1, "zfr4sv [2 --anunciar] nombre=YO", "zfr4cl [2 --puerto 40000] nombre=YO"}}) {
        Menu m;
        m.Datos('E');
        m.d->botones[c.boton]->click();
        auto l = EsperarLlamadas(m.dir.Path(), 2);
        std::sort(l.begin(), l.end());  // the stand-ins may log in any order
        // The server is started first, but "zfr4cl" sorts before "zfr4sv", so the client leads the
        // expected list.
        EXPECT_EQ(l, (std::vector<std::string>{c.cliente, c.servidor}));
        EXPECT_EQ(m.fin->count(), 1);
        EXPECT_TRUE(m.cajas.calls().empty());
    }
}

// A server that cannot listen is told, and no client is left waiting for it.
TEST(StartMenu, AServerThatCannotListenIsToldAndTheMenuStays) {
    struct Caso {
        int boton;
        int codigo;
        const char* aviso;
    };
    // Exit code 3 gets the message about the port in use, and code 1 the general one.
    for (const Caso& c : {Caso{1, 3, "usa el puerto 1234"}, Caso{0, 1, "No se pudo arrancar"}}) {
        Menu m;
        m.servidorAcaba = c.codigo;
        m.d->botones[c.boton]->click();
        ASSERT_EQ(m.cajas.calls().size(), 1u);
        EXPECT_NE(m.cajas.calls()[0].text.find(c.aviso), std::string::npos)
            << m.cajas.calls()[0].text;
        EXPECT_EQ(m.cajas.calls()[0].icon, plat::MbIcon::Stop);
        EXPECT_EQ(m.fin->count(), 0);
        const auto l = EsperarLlamadas(m.dir.Path(), 1);
        ASSERT_EQ(l.size(), 1u);
        EXPECT_EQ(l[0].substr(0, 6), "zfr4sv");
    }
}

// A game left half-way is offered at the next offline start: yes goes on with it, no starts a
// new one, cancel goes back to the menu; a damaged one is told and set aside.
TEST(StartMenu, TheSavedGameIsOfferedAtTheNextOfflineStart) {
    zanfaro::PartidaGuardada g;
    g.formato = "1234";
    for (int s = 0; s < 5; ++s) g.asientos[s] = {"JUG" + std::to_string(s), s == 0};
    g.mano = 3;
    // Each entry carries running totals, not the points of one hand: the box must show JUG0 with
    // 35, the last entry, and not 15 + 35 = 50. Two entries are done, so hand 3 is next, out of
    // the four in "1234".
    g.hechas = {{{15, 0, 0, 0, 0}, {}}, {{35, -5, 10, 0, 20}, {}}};
    struct Caso {
        int respuesta;
        std::vector<std::string> llamadas;
    };
    // Only the server is told to go on with the saved game; the client's line is the same for yes
    // and no. No settings file is written in this test, so the name stays empty.
    const Caso casos[] = {
        {plat::IDYES,
         {"zfr4cl [0 --puerto 40000] nombre=",
          "zfr4sv [0 --privada --puerto 0 --anunciar --continuar] nombre="}},
        {plat::IDNO,
         {"zfr4cl [0 --puerto 40000] nombre=",
          "zfr4sv [0 --privada --puerto 0 --anunciar] nombre="}},
        {plat::IDCANCEL, {}},
    };
    for (const Caso& c : casos) {
        Menu m;
        ASSERT_TRUE(zanfaro::GuardarPartida(m.dir.Path(), g));
        m.cajas.set_answer(c.respuesta);
        m.d->Lanzar(1);
        ASSERT_EQ(m.cajas.calls().size(), 1u);
        EXPECT_EQ(m.cajas.calls()[0].title, "Continuar la partida guardada");
        EXPECT_NE(m.cajas.calls()[0].text.find("mano 3 de 4"), std::string::npos);
        EXPECT_NE(m.cajas.calls()[0].text.find("JUG0 35, JUG1 -5"), std::string::npos);
        // After cancel the awaited count is 0, so the wait loop never runs and the log is read
        // just once.
        auto l = EsperarLlamadas(m.dir.Path(), c.llamadas.size(), c.llamadas.empty() ? 0 : 60);
        std::sort(l.begin(), l.end());
        EXPECT_EQ(l, c.llamadas);
        EXPECT_EQ(m.fin->count(), c.llamadas.empty() ? 0 : 1);
    }

    Menu danada;
    support::WriteBytes(danada.dir / zanfaro::kFicheroPartida, {'Z', 'F', 'R', '\n'});
    danada.d->Lanzar(1);
    ASSERT_EQ(danada.cajas.calls().size(), 1u);
    EXPECT_NE(danada.cajas.calls()[0].text.find("dañada"), std::string::npos);
    // The file is kept under another name, and the same call to Lanzar then goes on to start a new
    // game.
    EXPECT_TRUE(std::filesystem::exists(danada.dir / zanfaro::kFicheroPartidaApartada));
    EXPECT_FALSE(std::filesystem::exists(danada.dir / zanfaro::kFicheroPartida));
    EXPECT_EQ(EsperarLlamadas(danada.dir.Path(), 2).size(), 2u) << "a new game follows";
}

TEST(StartMenu, SetupAndViewerAreWaitedForAndQuitEndsAtOnce) {
    Menu m;
    m.d->botones[3]->click();
    m.d->botones[4]->click();
    EXPECT_EQ(m.esperados, (std::vector<std::string>{"zfr4set.exe", "zfr4cv.exe"}));
    EXPECT_EQ(m.fin->count(), 0);
    m.d->botones[5]->click();
    EXPECT_EQ(m.fin->count(), 1);
    EXPECT_TRUE(Llamadas(m.dir.Path()).empty());
    EXPECT_TRUE(m.cajas.calls().empty());
}

// The end-to-end test looks for the frame by its full title with 4.1 written out, so a new version
// or wording has to be changed there too.
TEST(StartMenu, TitlesCarryTheOneVersion) {
    support::TempFolder dir;
    TMenuFrame f(dir.Path());
    const QString v = QString::fromUtf8(kVersionZanfaro);
    EXPECT_EQ(f.windowTitle(), QString::fromUtf8("Zanfaro v%1 - II: Menú Inicio").arg(v));
    EXPECT_EQ(f.dialogo->windowTitle(), QString::fromUtf8("Zanfaro v%1 Menú").arg(v));
}

TEST(StartMenu, DigitsPressTheirOptionAndEscapeEnds) {
    Menu m;
    QTest::keyClick(m.d.get(), Qt::Key_4);
    QTest::keyClick(m.d.get(), Qt::Key_5, Qt::KeypadModifier);
    QTest::keyClick(m.d.get(), Qt::Key_7);  // no such option
    EXPECT_EQ(m.esperados, (std::vector<std::string>{"zfr4set.exe", "zfr4cv.exe"}));
    EXPECT_EQ(m.fin->count(), 0);
    QTest::keyClick(m.d.get(), Qt::Key_Escape);
    EXPECT_EQ(m.fin->count(), 1);

    // A fresh menu, so that the single end signal can come only from the 6 key and not from the
    // Escape above.
    Menu seis;
    QTest::keyClick(seis.d.get(), Qt::Key_6);
    EXPECT_EQ(seis.fin->count(), 1);
    EXPECT_TRUE(Llamadas(seis.dir.Path()).empty());
}

}  // namespace
