// The table aids: a deal played with keys only against the scripted server, the marks on the
// playable cards and the keyboard's highlight, the last trick, game events in the chat box,
// refusals that say why, the comfort options in the preferences file, and redraws that show
// the current state.

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

#include "client/ayudas_mesa.h"
#include "client/disposicion.h"
#include "client/ui/fases.h"
#include "comms/server_frames.h"
#include "settings/preferencias.h"
#include "tests/client/arnes.h"
#include "tests/client/guiones.h"

using namespace prueba;
using namespace zanfaro::comms;

namespace {

const QColor kCaja(190, 255, 190);
const QColor kMarcaJugable(255, 200, 0);
const QColor kMarcaResalte(0, 0, 160);

bool Contiene(const std::vector<std::string>& v, const std::string& t) {
    return std::find(v.begin(), v.end(), t) != v.end();
}

int Cuenta(const std::vector<std::string>& v, const std::string& t) {
    return static_cast<int>(std::count(v.begin(), v.end(), t));
}

// Plays the client's side with keys only: Return on the title and on "EMPEZAR", Return on
// the own turn (the highlighted card), Space after each trick.
struct JugadorDeTeclas {
    bool titulo = false, empezar = false;
    int cartas = 0, seguir = 0;
    void Paso(TZanfaroWindow& v) {
        const TJuego& j = *v.PJuego;
        if (j.fase == zanfaro::kFasePresentacion && !titulo) {
            titulo = true;
            QTest::keyClick(&v, Qt::Key_Return);
        } else if (j.fase == zanfaro::kFaseConectado && !empezar && j.NumClientes >= 1) {
            empezar = true;
            QTest::keyClick(&v, Qt::Key_Space);
        } else if (j.fase == zanfaro::kFaseTiroPropio) {
            ++cartas;
            QTest::keyClick(&v, Qt::Key_Return);
        } else if (j.fase == zanfaro::kFaseGanadorBaza && v.Flujo().dadobot == 0) {
            ++seguir;
            QTest::keyClick(&v, Qt::Key_Space);
        }
    }
};

TEST(TableAids, ADealPlayedWithKeysOnlyWithCueAndEvents) {
    Mesa mesa([](Guion& s) {
        if (!Registro(s, "ANA", "N3") || !Repartir(s, 4, 3) || !s.Esperar("5PEDIR#")) return;
        if (!Pujas(s, 0, {1, 0, 2, 1, 0})) return;
        s.Enviar(*BuildBidEnd(-1));
        if (!Bazas(s, 0, 3)) return;
        s.Esperar("3QUIEN#");
    });
    mesa.ventana->opcionesMesa = {};
    mesa.preguntas.cuantas = {1};
    mesa.J().fase = zanfaro::kFasePresentacion;
    JugadorDeTeclas jugador;
    EXPECT_TRUE(mesa.AvanzarHastaElFin([&] { jugador.Paso(*mesa.ventana); }));
    EXPECT_TRUE(jugador.titulo && jugador.empezar);
    EXPECT_EQ(jugador.cartas, 3);  // each Return played the highlighted card at once
    EXPECT_GE(jugador.seguir, 2);
    EXPECT_EQ(Cuenta(mesa.lineas, zanfaro::ayudas::kTeTocaPedir), 1);
    EXPECT_EQ(Cuenta(mesa.lineas, zanfaro::ayudas::kTeTocaJugar), 3);
    EXPECT_TRUE(Contiene(mesa.lineas, "BOT1 pide 0."));
    EXPECT_TRUE(Contiene(mesa.lineas, "BOT2 pide 2."));
    EXPECT_EQ(std::count_if(mesa.lineas.begin(), mesa.lineas.end(),
                            [](const std::string& l) { return l.rfind("Baza para ", 0) == 0; }),
              3);
    const TJugador& yo = *mesa.J().PJugador[0];
    char puntos[64];
    std::snprintf(puntos, sizeof puntos, "ANA: %+d (total %d).", yo.score[1], yo.score[1]);
    EXPECT_TRUE(Contiene(mesa.lineas, puntos)) << puntos;
    EXPECT_GE(std::count(mesa.sonidos.begin(), mesa.sonidos.end(), "a:tocks.wav"), 1);
}

TEST(TableAids, EventsAndCueCanBeSwitchedOff) {
    Mesa mesa([](Guion& s) {
        if (!Registro(s, "ANA", "N1") || !Repartir(s, 4, 1) || !s.Esperar("5PEDIR#")) return;
        if (!Pujas(s, 0, {1, 1, 1, 1, 0})) return;
        s.Enviar(*BuildBidEnd(-1));
        if (!Bazas(s, 0, 1)) return;
        s.Esperar("3QUIEN#");
    });
    mesa.ventana->opcionesMesa = {false, false, false};
    mesa.preguntas.cuantas = {1};
    mesa.ventana->Entrada().EvLButtonDown(10, 10);
    JugadorDeTeclas jugador;
    jugador.titulo = true;
    EXPECT_TRUE(mesa.AvanzarHastaElFin([&] { jugador.Paso(*mesa.ventana); }));
    for (const std::string& l : mesa.lineas) {
        EXPECT_EQ(l.find("TE TOCA"), std::string::npos) << l;
        EXPECT_EQ(l.find(" pide "), std::string::npos) << l;
        EXPECT_EQ(l.find("Baza para"), std::string::npos) << l;
    }
}

class AidDrawing : public ::testing::Test {
  protected:
    AidDrawing() : mesa(1) {
        TJuego& j = mesa.J();
        j.fase = zanfaro::kFaseBaza;
        j.num_partida = 1;
        j.num_cartas[1] = 3;
        j.quenumerosoy = 0;
        for (int s = 0; s < 5; ++s) j.PJugador[s]->ordohum = 2;
        for (int k = 0; k < 3; ++k) j.PJugador[0]->carta[k] = HacerCarta(k + 4, k == 2 ? 1 : 2);
    }
    QColor Pixel(int x, int y) { return mesa.ventana->Vista().memDC.image().pixelColor(x, y); }
    // The colour on the edge of hand slot k (0-based), where the marks go.
    QColor Borde(int k) { return Pixel(zanfaro::kHuecoX[k % 4] + 1, zanfaro::kHuecoY[k / 4] + 20); }
    Mesa mesa;
};

TEST_F(AidDrawing, PlayableCardsAreMarkedAndTheArrowsMoveTheHighlight) {
    TJuego& j = mesa.J();
    j.fase = zanfaro::kFaseTiroPropio;
    mesa.ventana->Vista().DibujarTodaPantalla();
    mesa.ventana->Vista().EmpiezaMiTurno();
    EXPECT_EQ(HuecosJugables(*mesa.ventana->PJuego), (std::vector<int>{0, 1, 2}));  // leading
    EXPECT_EQ(Borde(0), kMarcaResalte);
    EXPECT_EQ(Borde(1), kMarcaJugable);
    QTest::keyClick(mesa.ventana.get(), Qt::Key_Right);
    EXPECT_EQ(mesa.ventana->Vista().resalte, 1);
    EXPECT_EQ(Borde(0), kMarcaJugable);
    EXPECT_EQ(Borde(1), kMarcaResalte);
    QTest::keyClick(mesa.ventana.get(), Qt::Key_Left);
    QTest::keyClick(mesa.ventana.get(), Qt::Key_Left);  // wraps to the last
    EXPECT_EQ(mesa.ventana->Vista().resalte, 2);

    // A Copas card led: only the Copas card of the hand may follow, and only it is marked.
    j.indice = 1;
    j.PrimerTirador = 4;
    j.CartasMesa[0] = HacerCarta(0, 1);
    EXPECT_EQ(HuecosJugables(*mesa.ventana->PJuego), (std::vector<int>{2}));
    mesa.ventana->Vista().EmpiezaMiTurno();
    EXPECT_EQ(Borde(2), kMarcaResalte);
    EXPECT_NE(Borde(0), kMarcaJugable);
    QTest::keyClick(mesa.ventana.get(), Qt::Key_Right);
    EXPECT_EQ(mesa.ventana->Vista().resalte, 2);

    // Without the marks option only the highlight is drawn.
    j.indice = 0;
    mesa.ventana->opcionesMesa.marcarJugables = false;
    mesa.ventana->Vista().EmpiezaMiTurno();
    EXPECT_EQ(Borde(0), kMarcaResalte);
    EXPECT_NE(Borde(1), kMarcaJugable);
}

TEST_F(AidDrawing, UpShowsTheLastTrickUntilReleased) {
    TJuego& j = mesa.J();
    mesa.ventana->Vista().DibujarTodaPantalla();
    const QImage antes = mesa.ventana->Vista().memDC.image();
    QTest::keyPress(mesa.ventana.get(), Qt::Key_Up);  // no trick yet: nothing
    EXPECT_EQ(mesa.ventana->Vista().memDC.image(), antes);
    QTest::keyRelease(mesa.ventana.get(), Qt::Key_Up);

    j.PrimerTirador = 3;
    for (int i = 0; i < 5; ++i) j.CartasMesa[i] = HacerCarta(i, 3);
    mesa.ventana->Vista().GuardarUltimaBaza(1);
    for (int i = 0; i < 5; ++i) j.CartasMesa[i] = CartaVacia();
    QTest::keyPress(mesa.ventana.get(), Qt::Key_Up);
    for (int i = 0; i < 5; ++i) {
        const zanfaro::Rect& r = zanfaro::kCartaMesa[(3 + i) % 5];
        EXPECT_EQ(Pixel(r.x + r.w / 2, r.y + r.h / 2), ColorCarta(i, 3)) << i;
    }
    QTest::keyRelease(mesa.ventana.get(), Qt::Key_Up);
    EXPECT_EQ(mesa.ventana->Vista().memDC.image(), antes);
}

TEST_F(AidDrawing, RedrawsShowTheStateAsItIs) {
    TJuego& j = mesa.J();
    // No dealer star before the first deal.
    j.num_partida = 0;
    j.repartidor = 0;
    mesa.ventana->Vista().DibujaCuadro(0, kCaja);
    EXPECT_EQ(Pixel(330 + 10, 362 + 8), kCaja);
    j.num_partida = 1;
    mesa.ventana->Vista().DibujaCuadro(0, kCaja);
    EXPECT_EQ(Pixel(330 + 10, 362 + 8), QColor(255, 255, 0));

    // The made / missed stamps survive a repaint until the next deal.
    for (auto& s : j.PJugador) s->pedidas = s->hechas = 0;
    mesa.ventana->Vista().sellosVisibles = true;
    mesa.ventana->Vista().DibujarTodaPantalla();
    const zanfaro::Rect& r = zanfaro::kCartaMesa[2];
    const QColor sello = Pixel(r.x + r.w / 2, r.y + r.h / 2);
    mesa.ventana->Vista().sellosVisibles = false;
    mesa.ventana->Vista().DibujarTodaPantalla();
    EXPECT_NE(Pixel(r.x + r.w / 2, r.y + r.h / 2), sello);

    // A card played on seat 0's place while the magnifier is up leaves no notch.
    j.fase = zanfaro::kFaseTiroPropio;
    mesa.ventana->Vista().DibujarTodaPantalla();
    mesa.ventana->Entrada().EvMouseMove(380,
                                        390);  // slot 1 magnified, reaching over seat 0's place
    ASSERT_EQ(mesa.ventana->Vista().puntero.estaono, 1);
    mesa.ventana->Vista().TirarCarta(0, HacerCarta(9, 0));
    mesa.ventana->Entrada().EvMouseMove(100, 100);
    EXPECT_EQ(Pixel(370, 345), ColorCarta(9, 0));
}

TEST_F(AidDrawing, ChatTakesLowerCaseAndAccentsAndNeverSendsAnEmptyLine) {
    TJuego& j = mesa.J();
    const int lineas = j.CuadroStatus->numlineas;
    QTest::keyClick(mesa.ventana.get(), Qt::Key_Return);  // empty: nothing
    EXPECT_EQ(j.CuadroStatus->numlineas, lineas);
    for (QChar c : QString::fromUtf8("año é")) {
        // As the keyboard gives them: the key, and the character it types.
        const int tecla = c == ' ' ? int(Qt::Key_Space) : int(Qt::Key_unknown);
        QKeyEvent e(QEvent::KeyPress, tecla, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(mesa.ventana.get(), &e);
    }
    EXPECT_STREQ(j.CuadroStatus->LineaEntrada(), ">a\xf1o \xe9");
    // Once typed, Space belongs to the chat line, not to the table.
    j.fase = zanfaro::kFaseGanadorBaza;
    QTest::keyClick(mesa.ventana.get(), Qt::Key_Space);
    EXPECT_EQ(j.fase, 35);
    EXPECT_STREQ(j.CuadroStatus->LineaEntrada(), ">a\xf1o \xe9 ");
}

// A blank is no chat line: Space with nothing to act on on the table starts none, so that
// Return and Space still act on the table afterwards (and no line of blanks goes out).
TEST_F(AidDrawing, ABlankWithNothingToActOnStartsNoChatLine) {
    TJuego& j = mesa.J();
    QTest::keyClick(mesa.ventana.get(), Qt::Key_Space);
    mesa.ventana->Entrada().EvKeyDown(zanfaro::kVkSpace);
    EXPECT_STREQ(j.CuadroStatus->LineaEntrada(), ">");
    j.fase = zanfaro::kFaseGanadorBaza;
    QTest::keyClick(mesa.ventana.get(), Qt::Key_Return);
    EXPECT_EQ(j.fase, 36) << "Return continued after the trick";
}

TEST(BidAids, RefusalsSayWhyAndNoImpossibleForbiddenBidIsShown) {
    Mesa mesa(1);
    // 8 tricks, the first four bid 10 in all: nothing is forbidden, nothing is shown.
    mesa.preguntas.cuantas = {3};
    EXPECT_EQ(mesa.ventana->Flujo().PreguntarPuja(8, 8, 10, 4, 0, 0), 3);
    EXPECT_EQ(mesa.preguntas.prohibidas, (std::vector<int>{999}));
    // Total 6: 2 is forbidden and refused with the reason.
    mesa.preguntas.cuantas = {2, 3};
    EXPECT_EQ(mesa.ventana->Flujo().PreguntarPuja(8, 8, 6, 4, 0, 0), 3);
    EXPECT_EQ(mesa.preguntas.prohibidas.back(), 2);
    EXPECT_EQ(mesa.preguntas.mensajes.back(),
              "LO SIENTO, PERO NO PUEDES.\nLa suma de las pujas no puede ser 8: eres el último "
              "en pedir y alguien tiene que fallar.");
}

// A server that is slow to greet but keeps the connection open is waited for, with the clock;
// its greeting, when it comes, lets the name go as usual.
TEST(TableAids, ASlowGreetingIsWaitedFor) {
    ServidorGuion srv;
    CarpetaJuego carpeta;
    PreguntasGuion preguntas;
    std::vector<std::string> lineas;
    std::vector<int> salidas;
    TEntornoCliente e;
    e.carpeta = carpeta.Ruta();
    e.puerto = srv.Puerto();
    e.msBienvenidaLenta = 200;
    e.terminar = [&salidas](int c) { salidas.push_back(c); };
    e.alAnadirLinea = [&lineas](const std::string& l) { lineas.push_back(l); };
    TZanfaroWindow v(nullptr, 0, "", &preguntas, e);
    v.SetupWindow();
    v.PararTimer(zanfaro::kTimerPresentacion);
    std::atomic<bool> saludar{false};
    srv.Ejecutar([&saludar](ServidorGuion& s) {
        if (!s.Aceptar()) return;
        while (!saludar) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        s.Enviar(std::string("hola"));
        s.Esperar("ANA");
    });
    v.Entrada().EvLButtonDown(10, 10);
    ASSERT_TRUE(support::WaitProcessingEvents(
        [&] { return Contiene(lineas, "El servidor tarda en contestar: esperando."); }));
    EXPECT_TRUE(v.TimerActivo(zanfaro::kTimerReloj));  // the clock turns meanwhile
    EXPECT_TRUE(support::WaitProcessingEvents([] { return false; },
                                              std::chrono::milliseconds(400)) == false);
    EXPECT_TRUE(salidas.empty());
    EXPECT_TRUE(preguntas.mensajes.empty());
    saludar = true;
    EXPECT_TRUE(support::WaitProcessingEvents([&] { return srv.Terminado(); }));
    for (const std::string& err : srv.Errores()) ADD_FAILURE() << err;
    EXPECT_FALSE(v.TimerActivo(zanfaro::kTimerReloj));
    EXPECT_TRUE(salidas.empty());
}

TEST(TableOptions, KeptInThePreferencesFileWithItsOtherKeys) {
    QTemporaryDir dir;
    const std::filesystem::path carpeta = dir.path().toStdString();
    Preferencias p;
    p.Poner("nivel", "3");
    ASSERT_TRUE(EscribirPreferencias(carpeta, p));
    OpcionesMesa o = OpcionesMesa::Leer(carpeta);
    EXPECT_TRUE(o.avisoTurno && o.marcarJugables && o.sucesosChat);  // on by default
    EXPECT_TRUE(o.guardarAlAcabar);
    EXPECT_EQ(o.volumen, 100);
    EXPECT_EQ(o.movimiento, kMovimientoNormal);
    o.sucesosChat = false;
    o.volumen = 50;
    o.movimiento = kMovimientoRapido;
    ASSERT_TRUE(o.Guardar(carpeta));
    const OpcionesMesa leidas = OpcionesMesa::Leer(carpeta);
    EXPECT_FALSE(leidas.sucesosChat);
    EXPECT_TRUE(leidas.avisoTurno);
    EXPECT_EQ(leidas.volumen, 50);
    EXPECT_EQ(leidas.movimiento, kMovimientoRapido);
    p = LeerPreferencias(carpeta);
    p.Poner(kPrefVolumen, "33");  // no step of the menu: the default
    p.Poner(kPrefMovimiento, "lento");
    ASSERT_TRUE(EscribirPreferencias(carpeta, p));
    EXPECT_EQ(OpcionesMesa::Leer(carpeta).volumen, 100);
    EXPECT_EQ(OpcionesMesa::Leer(carpeta).movimiento, kMovimientoNormal);
    EXPECT_EQ(LeerPreferencias(carpeta).Texto("nivel", ""), "3");
}

// Options that cannot be kept (no data folder can be made there, or the preferences file's
// place is taken) are told to the player, who would otherwise find them gone next time.
TEST(TableOptions, AFailedSaveIsTold) {
    QTemporaryDir dir;
    const std::filesystem::path raiz = dir.path().toStdString();
    std::ofstream(raiz / "fichero") << "x";
    std::filesystem::create_directories(raiz / "ocupada" / kFicheroPreferencias);
    std::filesystem::create_directories(raiz / "buena");
    const std::pair<const char*, bool> casos[] = {
        {"fichero/datos", true}, {"ocupada", true}, {"buena", false}};
    for (const auto& [carpeta, falla] : casos) {
        SCOPED_TRACE(carpeta);
        CarpetaJuego juego;
        PreguntasGuion preguntas;
        TEntornoCliente e;
        e.carpeta = juego.Ruta();
        e.carpetaDatos = (raiz / carpeta).string();
        e.terminar = [](int) {};
        TZanfaroWindow v(nullptr, 0, "", &preguntas, e);
        v.opcionesMesa.sucesosChat = false;
        v.OpcionesMesaCambiadas();
        ASSERT_EQ(preguntas.mensajes.size(), falla ? 1u : 0u);
        if (falla) {
            EXPECT_NE(preguntas.mensajes[0].find("opciones"), std::string::npos);
        }
    }
}

// Every text colour of the table and its dialogs against its background, with the figure
// printed: the table's felt (0, 128, 0), the seat boxes (190, 255, 190), the chat box and the
// rules page (white), the dialogs' grey (193, 192, 192).
TEST(Contrast, EveryTextOfTheTableAndItsDialogsReads) {
    const QColor fieltro(0, 128, 0), gris(193, 192, 192), blanco(Qt::white), negro(Qt::black);
    struct Caso {
        const char* texto;
        QColor tinta, fondo;
    };
    const Caso casos[] = {
        {"bid total, PINTA:, bid digits, title letters", blanco, fieltro},
        {"the lit letter of the title and CONECTANDO", QColor(255, 255, 0), fieltro},
        {"status lines, black", negro, blanco},
        {"status lines, dark blue", QColor(0, 0, 128), blanco},
        {"status lines, dark red", QColor(128, 0, 0), blanco},
        {"last trick caption", negro, blanco},
        {"bid and suit dialogs, score sheet, graph labels", negro, gris},
        {"FIN DEL JUEGO, the others", negro, gris},
        {"FIN DEL JUEGO, the winner", QColor(0, 0, 170), gris},
        {"rules page", QColor(0x1a, 0x1a, 0x1a), blanco},
        {"connector: the invitation's lines", blanco, QColor(0, 127, 0)},
        {"connector: CONECTANDO CON SERVIDOR", QColor(255, 255, 160), fieltro},
        {"connector: PING?", QColor(200, 255, 200), fieltro},
        {"connector: PONG!", QColor(255, 240, 240), fieltro},
        {"the cue to click after a trick", blanco, zanfaro::kFondoAvisoSeguir},
    };
    for (const Caso& c : casos) {
        const double k = zanfaro::ayudas::Contraste(c.tinta, c.fondo);
        std::printf("contrast %5.2f:1  %s\n", k, c.texto);
        EXPECT_GE(k, 4.5) << c.texto;
    }
    for (int s = 0; s < 5; ++s) {
        const QColor c = zanfaro::ayudas::ColorTextoAsiento(s);
        std::printf("contrast %5.2f:1 on the seat box, %5.2f:1 in the chat  seat %d\n",
                    zanfaro::ayudas::Contraste(c, kCaja), zanfaro::ayudas::Contraste(c, blanco), s);
    }
}

TEST(Contrast, SeatLetteringReadsOnTheBoxesAndTheChat) {
    for (int s = 0; s < 5; ++s) {
        const QColor c = zanfaro::ayudas::ColorTextoAsiento(s);
        EXPECT_GE(zanfaro::ayudas::Contraste(c, kCaja), 4.5) << s;
        EXPECT_GE(zanfaro::ayudas::Contraste(c, Qt::white), 4.5) << s;
    }
    EXPECT_NEAR(zanfaro::ayudas::Contraste(Qt::black, Qt::white), 21.0, 1e-9);
}

}  // namespace
