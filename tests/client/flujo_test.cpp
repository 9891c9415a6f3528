// The hand flow on scripts played straight through the window's link, and
// the link itself against a scripted server on loopback, headless.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <set>

#include "client/ui/fases.h"
#include "comms/frame_text.h"
#include "comms/server_frames.h"
#include "tests/client/arnes.h"
#include "tests/client/guiones.h"

using namespace prueba;
using namespace zanfaro::comms;

namespace {

// Plays the window on its script until the script ends, like a person with
// the planned clicks.
void Jugar(Mesa& mesa, Jugador& jugador) {
    mesa.ventana->Entrada().EvLButtonDown(10, 10);  // leaves the presentation: connects
    EXPECT_TRUE(mesa.AvanzarHastaElFin([&] { jugador.Paso(*mesa.ventana); }));
}

// The same against the loopback server.
void Jugar(Mesa& mesa, ServidorGuion& srv, Jugador& jugador, int ms = 30000) {
    mesa.ventana->Entrada().EvLButtonDown(10, 10);  // leaves the presentation: connects
    EXPECT_TRUE(support::WaitProcessingEvents(
        [&] {
            jugador.Paso(*mesa.ventana);
            return srv.Terminado();
        },
        std::chrono::milliseconds(ms)));
    for (const std::string& e : srv.Errores()) ADD_FAILURE() << e;
}

int Cuenta(const std::vector<std::string>& v, const std::string& t) {
    return static_cast<int>(std::count(v.begin(), v.end(), t));
}

bool Contiene(const std::vector<std::string>& v, const std::string& t) {
    return Cuenta(v, t) > 0;
}

std::deque<std::pair<int, int>> ClicsEnOrden(int nc) {
    std::deque<std::pair<int, int>> c;
    for (int k = 1; k <= nc; ++k) c.push_back(CentroHueco(k));
    return c;
}

}  // namespace

// The server's bid frames overtake the client's step from the deal to the bidding (it runs
// a quarter of a second after the deal, later on a busy machine): they are kept and shown
// in order once the client bids, and the own turn, sent again as the server repeats a turn
// left unanswered, is asked of the player once.
TEST(HandFlow, BidFramesBeforeTheBiddingAreKeptAndATurnIsAskedOnce) {
    Mesa mesa([](Guion& s) {
        if (!Registro(s, "ANA", "N2") || !Repartir(s, 0, 2)) return;
        std::vector<SeatValue> pares;
        s.Enviar(*BuildBids(1, pares));
        for (int seat = 1; seat <= 4; ++seat) {
            pares.push_back({seat, seat == 1 ? 1 : 0});
            s.Enviar(*BuildBids((seat + 1) % 5, pares));
        }
        s.Enviar(*BuildBids(0, pares));  // the own turn again
        if (!s.Esperar("5PEDIR#")) return;
        s.Esperar("5P=0>00#");
    });
    mesa.preguntas.cuantas = {0, 0};
    Jugador jugador;
    Jugar(mesa, jugador);
    EXPECT_EQ(mesa.preguntas.prohibidas, std::vector<int>{1}) << "asked once, as last bidder";
    for (int seat = 1; seat <= 4; ++seat)
        EXPECT_EQ(mesa.J().PJugador[seat]->pedidas, seat == 1 ? 1 : 0) << seat;
    std::vector<std::size_t> donde;
    for (const char* n : {"BOT1", "BOT2", "BOT3", "BOT4"})
        for (std::size_t k = 0; k < mesa.lineas.size(); ++k)
            if (mesa.lineas[k].find(n) != std::string::npos) {
                donde.push_back(k);
                break;
            }
    ASSERT_EQ(donde.size(), 4u);
    EXPECT_TRUE(std::is_sorted(donde.begin(), donde.end())) << "the bids are shown in order";
}

// A normal deal of two cards: the client bids last and may not make the
// total equal the tricks; it plays a card of the wrong suit first; the deal
// is scored on its own copy and the final frame ends the game.
TEST(HandFlow, ManoNormalConUltimoPostorYCartaIlegal) {
    Mesa mesa([](Guion& s) {
        if (!Registro(s, "ANA", "N2") || !Repartir(s, 0, 2) || !s.Esperar("5PEDIR#")) return;
        if (!Pujas(s, 1, {0, 0, 0, 1, 0})) return;
        s.Enviar(*BuildBidEnd(-1));
        if (!Bazas(s, 1, 2) || !s.Esperar("3QUIEN#")) return;
        s.Enviar(BuildFinal({-15, 30, 0, 120, 5}));
        s.Cerrar();  // as the server does a while after the final scores
    });
    mesa.preguntas.cuantas = {1, 0};
    Jugador jugador;
    // Trick 1 is Oros; the click on slot 2 (Copas) is refused first.
    jugador.clics = {CentroHueco(2), CentroHueco(1), CentroHueco(2)};
    Jugar(mesa, jugador);
    EXPECT_TRUE(support::WaitProcessingEvents([&] { return mesa.preguntas.finales == 1; }));

    TJuego& j = mesa.J();
    EXPECT_EQ(j.quenumerosoy, 0);
    ASSERT_EQ(mesa.preguntas.prohibidas.size(), 2u);
    EXPECT_EQ(mesa.preguntas.prohibidas[0], 1);  // 2 tricks, 1 bid so far
    EXPECT_TRUE(Contiene(mesa.preguntas.mensajes,
                         "LO SIENTO, PERO NO PUEDES.\nLa suma de las pujas no puede ser 2: eres el "
                         "último en pedir y alguien tiene que fallar."));
    EXPECT_TRUE(Contiene(mesa.preguntas.mensajes, "TIENES QUE SEGUIR AL PALO"));
    // Trick winners are seats 4 and 3; seat 4 bid 0 and missed by one.
    EXPECT_EQ(j.PJugador[3]->hechas, 1);
    EXPECT_EQ(j.PJugador[4]->fallos[1], 1);
    EXPECT_EQ(mesa.preguntas.puntosFinales, (std::vector<int>{-15, 30, 0, 120, 5}));
    EXPECT_EQ(j.fase, 90);
    EXPECT_EQ(j.num_partida, 2);  // one past the final row
    EXPECT_EQ(j.esfin, 1);
    // Ten cards thrown and two tricks won; bids sound synchronously.
    EXPECT_EQ(Cuenta(mesa.sonidos, "s:ctira.wav"), 10);
    EXPECT_EQ(Cuenta(mesa.sonidos, "a:arpegio.wav"), 2);
    EXPECT_EQ(Cuenta(mesa.sonidos, "s:nobaz.wav"), 4);
    EXPECT_EQ(Cuenta(mesa.sonidos, "s:moneda.wav"), 1);
    // The game is over and kept: its server going is no error, and the table stays.
    support::WaitProcessingEvents(
        [&] {
            while (mesa.enlace->Paso()) {
            }
            return !mesa.enlace->Abierto();  // the window has let the link go
        },
        std::chrono::milliseconds(300));
    EXPECT_FALSE(Contiene(mesa.preguntas.mensajes, "El servidor se desconectó."));
    EXPECT_TRUE(mesa.salidas.empty());
}

// The client's own deal score before the server's final values replace it.
// Without "Hacer click para seguir" only the deal's last trick waits.
TEST(HandFlow, PuntuaLaManoAlAcabarLaUltimaBaza) {
    Mesa mesa([](Guion& s) {
        if (!Registro(s, "ANA", "N2") || !Repartir(s, 0, 2) || !s.Esperar("5PEDIR#")) return;
        if (!Pujas(s, 1, {0, 0, 0, 1, 0})) return;
        s.Enviar(*BuildBidEnd(-1));
        if (!Bazas(s, 1, 2)) return;
        s.Esperar("3QUIEN#");
    });
    mesa.J().HacerClick = 0;
    mesa.preguntas.cuantas = {0};
    Jugador jugador;
    jugador.clics = ClicsEnOrden(2);
    Jugar(mesa, jugador);
    TJuego& j = mesa.J();
    // Four made their bid (Bastos trumps): 0 made +10, 1 made +15, missed -5.
    const int esperado[5] = {10, 10, 10, 15, -5};
    for (int s = 0; s < 5; ++s) EXPECT_EQ(j.PJugador[s]->score[1], esperado[s]) << "seat " << s;
    EXPECT_EQ(j.repartidor, 1);  // the next dealer
    EXPECT_EQ(j.fase, 13);
    EXPECT_EQ(jugador.continuaciones, 1);
}

// An Indios deal: bids 0 or 1 only, and the own card goes out as soon as the
// server names the own seat, without a click.
TEST(HandFlow, ManoDeIndiosTiraSola) {
    Mesa mesa([](Guion& s) {
        if (!Registro(s, "ANA", "NI") || !Repartir(s, 4, 1) || !s.Esperar("5PEDIR#")) return;
        if (!Pujas(s, 0, {1, 0, 0, 1, 0})) return;
        s.Enviar(*BuildBidEnd(-1));
        if (!Bazas(s, 0, 1)) return;
        s.Esperar("3QUIEN#");
    });
    mesa.preguntas.cuantas = {2, 1};  // 2 is out of range: asked again
    Jugador jugador;                  // no planned clicks at all
    mesa.J().SonidoPeticion = 0;
    Jugar(mesa, jugador);
    // Only the own card sounds in an Indios deal; bids are silent here.
    EXPECT_EQ(Cuenta(mesa.sonidos, "s:ctira.wav"), 1);
    EXPECT_EQ(Cuenta(mesa.sonidos, "s:moneda.wav") + Cuenta(mesa.sonidos, "s:nobaz.wav"), 0);
    EXPECT_EQ(mesa.preguntas.cuantas.size(), 0u);
    EXPECT_EQ(mesa.preguntas.prohibidas.size(), 2u);
    EXPECT_EQ(mesa.preguntas.prohibidas[0], 999);  // the first bidder is free
    // The refused 2 is told why.
    EXPECT_EQ(
        mesa.preguntas.mensajes,
        (std::vector<std::string>{"LO SIENTO, PERO NO PUEDES.\nSolo puedes pedir de 0 a 1."}));
}

// An 'S' deal won by the client: bids without a trump, the suit dialog
// (closed once without a choice), the chosen suit sent, the ace shown.
TEST(HandFlow, SubastaGanadaEligePalo) {
    Mesa mesa([](Guion& s) {
        if (!Registro(s, "ANA", "NS") || !Repartir(s, 4, 8) || !s.Esperar("5PEDIR#")) return;
        if (!Pujas(s, 0, {3, 1, 2, 0, 1})) return;
        s.Enviar(*BuildAuctionWinner(0));
        if (!s.Esperar("5GP=2#")) return;
        s.Enviar(*BuildBidEnd(2));
        if (!Bazas(s, 0, 8)) return;
        s.Esperar("3QUIEN#");
    });
    mesa.preguntas.cuantas = {3};
    mesa.preguntas.palos = {-1, 2};
    Jugador jugador;
    jugador.clics = ClicsEnOrden(8);
    Jugar(mesa, jugador);
    TJuego& j = mesa.J();
    EXPECT_EQ(mesa.preguntas.subastados, (std::vector<int>{1}));
    EXPECT_EQ(j.CartaPinta.numero, 9);
    EXPECT_EQ(j.CartaPinta.palo, 2);
    EXPECT_EQ(j.ganadorentubi, 0);
    EXPECT_EQ(j.PJugador[0]->hechas, 1);  // by the layout seat 0 takes trick 5 only
}

// A 'T' deal: the blind first phase, the trump announced, the second phase
// asked again from the initiator; the auction winner answers with its first
// bid and sees no dialog, and nobody is held by the last-bidder rule.
TEST(HandFlow, SubastaDobleSegundaFase) {
    Mesa mesa([](Guion& s) {
        if (!Registro(s, "ANA", "NT") || !Repartir(s, 0, 8) || !s.Esperar("5PEDIR#")) return;
        if (!Pujas(s, 1, {3, 1, 2, 0, 1})) return;
        s.Enviar(*BuildAuctionWinner(0));
        if (!s.Esperar("5GP=1#")) return;
        s.Enviar(*BuildSecondTrump(1));
        if (!s.Esperar("5PEDIR#")) return;
        // 3 + 2 + 2 + 0 + 1 = 8 tricks: no last-bidder rule in this phase.
        if (!Pujas(s, 1, {3, 2, 2, 0, 1})) return;
        s.Enviar(*BuildBidEnd(-1));
        if (!Bazas(s, 1, 8)) return;
        s.Esperar("3QUIEN#");
    });
    mesa.preguntas.cuantas = {3};
    mesa.preguntas.palos = {1};
    Jugador jugador;
    jugador.clics = ClicsEnOrden(8);
    Jugar(mesa, jugador);
    TJuego& j = mesa.J();
    EXPECT_EQ(mesa.preguntas.subastados, (std::vector<int>{1}));  // one dialog only
    EXPECT_EQ(j.CartaPinta.palo, 1);
    EXPECT_EQ(j.fasetubi, 1);
    EXPECT_EQ(j.PJugador[1]->pedidas, 2);  // the second phase's bid
}

// Frames arrive in pieces and several in one read: each is handled whole and
// in order.
TEST(LinkFlow, TramaPartidaYDosJuntas) {
    ServidorGuion srv;
    Mesa mesa(srv.Puerto());
    std::atomic<bool> partida{false};
    srv.Ejecutar([&](ServidorGuion& s) {
        if (!s.Aceptar()) return;
        s.Enviar(BuildWelcome());
        if (!s.Esperar("ANA")) return;
        const mensaje interino = Interino({"ANA", "LUIS"});
        s.EnviarBytes(interino.contenido, 100);
        partida = true;
        // The rest only once the client has seen the first piece.
        for (int i = 0; i < 1000 && partida; ++i) usleep(5000);
        s.EnviarBytes(interino.contenido + 100, kFrameSize - 100);
        if (!s.Esperar("1FINCONEXION#")) return;
        char dos[2 * kFrameSize];
        const mensaje fin = Final("ANA", "N3");
        std::memcpy(dos, fin.contenido, kFrameSize);
        const mensaje chat = *BuildChatRelay(3, ">HOLA");
        std::memcpy(dos + kFrameSize, chat.contenido, kFrameSize);
        s.EnviarBytes(dos, sizeof dos);
        s.Esperar("3QUIEN#");
    });
    mesa.ventana->Entrada().EvLButtonDown(10, 10);
    ASSERT_TRUE(support::WaitProcessingEvents([&] { return partida.load(); }));
    support::WaitProcessingEvents([] { return false; },
                                  std::chrono::milliseconds(100));  // let the piece be read
    EXPECT_EQ(mesa.J().NumClientes, 0);                             // half a roster changes nothing
    partida = false;
    Jugador jugador;
    EXPECT_TRUE(support::WaitProcessingEvents([&] {
        jugador.Paso(*mesa.ventana);
        return srv.Terminado();
    }));
    for (const std::string& e : srv.Errores()) ADD_FAILURE() << e;
    EXPECT_TRUE(Contiene(mesa.lineas, "Conectado: LUIS"));
    EXPECT_TRUE(Contiene(mesa.lineas, "Conectados a servidor: 2."));
    EXPECT_TRUE(support::WaitProcessingEvents([&] { return Contiene(mesa.lineas, ">HOLA"); }));
    EXPECT_EQ(mesa.J().tipopartida[1], '3');
}

// A player who joins a game under way waits, then the reconnection frame
// gives the deal number and the scores and takes him into the next deal.
TEST(LinkFlow, EntradaTardiaYReconexion) {
    Mesa mesa([](Guion& s) {
        if (!s.Aceptar()) return;
        s.Enviar(BuildWelcome());
        if (!s.Esperar("ANA")) return;
        s.Enviar(Interino({"PEPE", "BOT1", "ANA"}, true));
        s.Enviar(Final("ANA", "N12345", 2));
        s.Enviar(BuildWait());
        s.Enviar(*BuildJoin(3, "MARIANO"));
        s.Enviar(*BuildLeft(1));
        s.Enviar(*BuildReconnect(3, {10, -5, 0, 20, 15}));
        s.Esperar("3QUIEN#");
    });
    mesa.ventana->Entrada().EvLButtonDown(10, 10);
    EXPECT_TRUE(mesa.AvanzarHastaElFin());
    TJuego& j = mesa.J();
    EXPECT_EQ(j.quenumerosoy, 2);
    EXPECT_TRUE(Contiene(mesa.lineas, "Partida ya en curso... Esperando a siguientes cartas."));
    EXPECT_EQ(j.PJugador[3]->ordohum, 3);
    EXPECT_STREQ(j.PJugador[3]->nombre, "MARIANO");
    EXPECT_TRUE(Contiene(mesa.lineas, "MARIANO acaba de entrar en la partida."));
    EXPECT_EQ(j.PJugador[1]->ordohum, 2);
    EXPECT_TRUE(Contiene(mesa.lineas, "BOT1 se desconectó."));
    EXPECT_EQ(j.num_partida, 2);
    const int puntos[5] = {10, -5, 0, 20, 15};
    for (int s = 0; s < 5; ++s) EXPECT_EQ(j.PJugador[s]->score[2], puntos[s]);
    EXPECT_FALSE(mesa.ventana->TimerActivo(53));
}

// The server removing the own seat ends the program with its message.
TEST(LinkFlow, XConMiAsientoTermina) {
    ServidorGuion srv;
    Mesa mesa(srv.Puerto());
    srv.Ejecutar([](ServidorGuion& s) {
        if (!Registro(s, "ANA", "N1")) return;
        s.Esperar("3QUIEN#");
        s.Enviar(*BuildLeft(0));
        s.EsperarCierre();
    });
    Jugador jugador;
    Jugar(mesa, srv, jugador);
    EXPECT_EQ(mesa.preguntas.mensajes, (std::vector<std::string>{"El servidor te desconectó."}));
    EXPECT_EQ(mesa.salidas, (std::vector<int>{0}));
}

// With no server, ten refused attempts: nine status lines, then the end.
TEST(LinkFlow, ConexionRechazadaDiezVeces) {
    int puerto = 0;
    {
        ServidorGuion cerrado;  // a free port with nobody listening once closed
        puerto = cerrado.Puerto();
    }
    Mesa mesa(puerto);
    mesa.ventana->Entrada().EvLButtonDown(10, 10);
    EXPECT_TRUE(support::WaitProcessingEvents([&] { return !mesa.salidas.empty(); }));
    EXPECT_EQ(Cuenta(mesa.lineas, "conexión rechazada (10061). ¿Hay servidor?"), 9);
    EXPECT_EQ(Cuenta(mesa.lineas, "Conectando a: 127.0.0.1:" + std::to_string(puerto)), 10);
    EXPECT_EQ(mesa.preguntas.mensajes, (std::vector<std::string>{"Diez intentos. Saliendo."}));
    EXPECT_EQ(mesa.salidas, (std::vector<int>{0}));
}

// A closed connection ends the program; the status line of a name clash.
TEST(LinkFlow, NombreRepetidoYServidorCaido) {
    ServidorGuion srv;
    Mesa mesa(srv.Puerto());
    srv.Ejecutar([](ServidorGuion& s) {
        if (!s.Aceptar()) return;
        s.Enviar(BuildWelcome());
        if (!s.Esperar("ANA")) return;
        s.Enviar(*BuildNewName("ANA2"));
        s.Cerrar();
    });
    mesa.ventana->Entrada().EvLButtonDown(10, 10);
    EXPECT_TRUE(support::WaitProcessingEvents([&] { return !mesa.salidas.empty(); }));
    EXPECT_STREQ(mesa.J().MiNombre, "ANA2");
    EXPECT_TRUE(Contiene(mesa.lineas, "Nombre ANA ya existe en la partida."));
    EXPECT_EQ(mesa.preguntas.mensajes, (std::vector<std::string>{"El servidor se desconectó."}));
}

// The communication menu's commands and "Salir" with its frame.
TEST(LinkFlow, ComandosDeComunicacionYSalir) {
    ServidorGuion srv;
    Mesa mesa(srv.Puerto());
    std::atomic<bool> listo{false};
    srv.Ejecutar([&](ServidorGuion& s) {
        if (!Registro(s, "ANA", "N1") || !s.Esperar("3QUIEN#")) return;
        listo = true;
        if (!s.Esperar("X3#") || !s.Esperar("ZDAMEMSG#")) return;
        s.Enviar(BuildNothingWaiting());
        s.Esperar("X0#");
    });
    Jugador jugador;
    mesa.ventana->Entrada().EvLButtonDown(10, 10);
    ASSERT_TRUE(support::WaitProcessingEvents([&] {
        jugador.Paso(*mesa.ventana);
        return listo.load();
    }));
    mesa.ventana->Sesion().RecibirUltimoMsg();  // nothing waiting yet
    EXPECT_EQ(Cuenta(mesa.lineas, "No había nada en la cola."), 1);
    mesa.ventana->Sesion().Desc(3);
    mesa.ventana->Sesion().AskingServer();
    EXPECT_TRUE(support::WaitProcessingEvents(
        [&] { return Cuenta(mesa.lineas, "No había nada en la cola.") == 2; }));
    mesa.ventana->Sesion().Salir();
    EXPECT_TRUE(support::WaitProcessingEvents([&] { return srv.Terminado(); }));
    for (const std::string& e : srv.Errores()) ADD_FAILURE() << e;
    EXPECT_EQ(mesa.salidas, (std::vector<int>{0}));
    EXPECT_EQ(mesa.J().fase, 20);
}

// The server sends its last frames and goes before the client reads them;
// the client's answers then meet a closed connection. Every frame gathered is
// still handled, then the end is told.
TEST(LinkFlow, ServidorSeVaTrasSusTramas) {
    ServidorGuion srv;
    Mesa mesa(srv.Puerto());
    srv.Ejecutar([](ServidorGuion& s) {
        if (!s.Aceptar()) return;
        s.Enviar(BuildWelcome());
        if (!s.Esperar("ANA")) return;
        s.Enviar(Interino({"ANA"}));
        if (!s.Esperar("1FINCONEXION#")) return;
        // Each final roster makes the client send "3QUIEN#".
        s.Enviar(Final("ANA", "N2"));
        s.Enviar(Final("ANA", "N2"));
        for (int i = 0; i < 40; ++i) s.Enviar(*BuildChatRelay(1, ">" + std::to_string(i)));
        s.Cerrar();
    });
    Jugador jugador;
    mesa.ventana->Entrada().EvLButtonDown(10, 10);
    ASSERT_TRUE(support::WaitProcessingEvents([&] {
        jugador.Paso(*mesa.ventana);
        return jugador.inicio;
    }));
    // No events until the server has gone: the client reads everything after.
    while (!srv.Terminado()) usleep(1000);
    EXPECT_TRUE(support::WaitProcessingEvents([&] { return !mesa.salidas.empty(); }))
        << "still in phase " << mesa.J().fase << " with " << mesa.ventana->Sesion().TramasEnEspera()
        << " frames waiting";
    for (const std::string& e : srv.Errores()) ADD_FAILURE() << e;
    EXPECT_EQ(mesa.preguntas.mensajes, (std::vector<std::string>{"El servidor se desconectó."}));
    EXPECT_EQ(mesa.salidas, (std::vector<int>{0}));
}

// A server whose queue of pending connections is full never answers: the
// attempt runs out after its time-out while the window stays live and the
// connecting animation moves on its timer; closing the window then cancels.
TEST(LinkFlow, IntentoSinRespuestaAnimaYSeCancelaAlCerrar) {
    const int escucha = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t l = sizeof a;
    ASSERT_EQ(::bind(escucha, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ASSERT_EQ(::listen(escucha, 0), 0);
    ::getsockname(escucha, reinterpret_cast<sockaddr*>(&a), &l);
    // Connections nobody accepts fill the queue; later handshakes go unanswered.
    std::vector<int> llenas;
    for (int i = 0; i < 2; ++i) {
        llenas.push_back(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0));
        ::connect(llenas.back(), reinterpret_cast<sockaddr*>(&a), sizeof a);
    }
    Mesa mesa(ntohs(a.sin_port));
    mesa.ventana->Entrada().EvLButtonDown(10, 10);
    std::set<int> letras;
    EXPECT_TRUE(support::WaitProcessingEvents(
        [&] {
            letras.insert(mesa.ventana->Vista().dibujo.una);
            return Contiene(mesa.lineas, "tiempo de espera agotado (10060). Reintentando.");
        },
        std::chrono::milliseconds(8000)));
    EXPECT_EQ(mesa.J().fase, 11);
    EXPECT_GE(letras.size(), 5u);  // one letter every 600 ms over the 5 s attempt
    EXPECT_TRUE(mesa.preguntas.mensajes.empty());
    mesa.ventana->close();
    EXPECT_EQ(mesa.preguntas.mensajes, (std::vector<std::string>{"Cancelado por el usuario."}));
    EXPECT_EQ(mesa.salidas, (std::vector<int>{0}));
    EXPECT_FALSE(mesa.ventana->TimerActivo(51));
    for (int s : llenas) ::close(s);
    ::close(escucha);
}

// The bid question is asked only while some answer is allowed: a last bidder
// with no tricks to bid for (a damaged hand reads as empty) is not asked.
TEST(HandFlow, PujaSinRespuestaPosibleNoPregunta) {
    Mesa mesa(1);
    mesa.preguntas.cuantas = {1};
    EXPECT_EQ(mesa.ventana->Flujo().PreguntarPuja(0, 0, 0, 4, 0, 0), 0);
    EXPECT_TRUE(mesa.preguntas.prohibidas.empty());
    EXPECT_EQ(mesa.preguntas.cuantas.size(), 1u);
}

// A server that accepts and says nothing: the window stays live while it
// waits for the first frame, and tells the end when the server goes.
TEST(LinkFlow, EsperaLaBienvenidaSinBloquear) {
    ServidorGuion srv;
    Mesa mesa(srv.Puerto());
    std::atomic<bool> visto{false};
    srv.Ejecutar([&](ServidorGuion& s) {
        if (!s.Aceptar()) return;
        for (int i = 0; i < 2000 && !visto; ++i) usleep(5000);
        s.Cerrar();
    });
    mesa.ventana->Entrada().EvLButtonDown(10, 10);
    EXPECT_TRUE(
        support::WaitProcessingEvents([&] { return mesa.J().fase == zanfaro::kFaseConectado; }));
    visto = true;
    EXPECT_TRUE(support::WaitProcessingEvents([&] { return !mesa.salidas.empty(); }));
    EXPECT_EQ(mesa.preguntas.mensajes, (std::vector<std::string>{"El servidor se desconectó."}));
    EXPECT_FALSE(Contiene(mesa.lineas, "Esperando a otras conexiones."));
}
