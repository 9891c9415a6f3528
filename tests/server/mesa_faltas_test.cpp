// Faults of the table found by attacking it, each pinned by the case that
// showed it: joiners, removals, departures while gathering, silent seats and
// lost turn frames.
#include <gtest/gtest.h>

#include "settings/zfr4data.h"
#include "tests/server/mesa_prueba.h"

namespace zanfaro::pruebas {
namespace {

using namespace std::chrono_literals;

server::ConfigMesa Config(const std::string& formato) {
    server::ConfigMesa c;
    c.formato = formato;
    c.nombres = {"ANA", "BEA", "CARLOS", "DIEGO", "ELENA"};
    c.semilla = 3;
    return c;
}

int Contar(const Cliente& c, const std::string& texto) {
    return static_cast<int>(std::count(c.tramas.begin(), c.tramas.end(), texto));
}

bool EmpiezaPor(const std::string& t, const std::string& p) {
    return t.rfind(p, 0) == 0;
}

// The deal number of the last deal frame: counted from the dealer frames.
int Manos(const Cliente& c) {
    return static_cast<int>(
        std::count_if(c.tramas.begin(), c.tramas.end(),
                      [](const std::string& t) { return EmpiezaPor(t, "3R="); }));
}

// With the built-in 27 deals, one who joins during the last deal gets the
// final frame with the others instead of a seat in a deal that never comes.
TEST(TableFaults, AJoinerDuringTheLastDealGetsTheFinalScores) {
    MesaDeClientes t(Config(PARTIDAORIGINAL));
    Cliente* a = t.Llegar("A");
    t.Mandar(*a, "1FINCONEXION#");
    Cliente* b = nullptr;
    t.Jugar(600s, [&] {
        if (!b && Manos(*a) == 27) b = t.Llegar("B");
    });
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(t.mesa->Terminada());
    EXPECT_TRUE(b->Recibio("WWAIT#"));
    ASSERT_FALSE(b->tramas.empty());
    EXPECT_EQ(b->tramas.back().substr(0, 5), "8FIN=");
    EXPECT_EQ(b->tramas.back(), a->tramas.back());
    for (const auto& f : b->tramas) EXPECT_FALSE(EmpiezaPor(f, "W2")) << f;  // no reconnection
}

// Who may take whom out with "X%d#".
TEST(TableFaults, OnlyTheInitiatorRemovesAnotherPerson) {
    MesaDeClientes t(Config("11"));
    Cliente* a = t.Llegar("A");
    Cliente* b = t.Llegar("B");
    Cliente* c = t.Llegar("C");
    t.Mandar(*b, "X2#");  // not the initiator
    EXPECT_FALSE(c->desconectado);
    EXPECT_FALSE(a->Recibio("X2#"));
    t.Mandar(*a, "X2#");  // the initiator, while players gather
    EXPECT_TRUE(c->desconectado);
    EXPECT_TRUE(a->Recibio("X2#"));

    t.Mandar(*a, "1FINCONEXION#");
    t.Bombear();
    Cliente* d = t.Llegar("D");  // waits for the next deal
    ASSERT_NE(d, nullptr);
    t.Mandar(*d, "X0#");  // one waiting to join removes nobody
    t.Mandar(*d, "X1#");
    t.Mandar(*b, "X0#");  // nor does a seated player who is not the initiator
    EXPECT_FALSE(a->desconectado);
    EXPECT_FALSE(b->desconectado);
    EXPECT_FALSE(a->Recibio("X0#"));
    EXPECT_FALSE(a->Recibio("X1#"));
    t.Mandar(*b, "X1#");  // its own seat, always
    EXPECT_TRUE(b->desconectado);
    EXPECT_TRUE(a->Recibio("X1#"));
    t.Mandar(*a, "X" + std::to_string(d->asiento) + "#");  // the initiator, a joiner
    EXPECT_TRUE(d->desconectado);
}

// Two who join in one deal: each learns of the other when both are seated.
TEST(TableFaults, TwoJoinersInOneDealLearnOfEachOther) {
    MesaDeClientes t(Config("111"));
    Cliente* a = t.Llegar("A");
    t.Mandar(*a, "1FINCONEXION#");
    Cliente *b = nullptr, *c = nullptr;
    t.Jugar(600s, [&] {
        if (!b && Manos(*a) == 1) {
            b = t.Llegar("B");
            c = t.Llegar("C");
        }
    });
    ASSERT_TRUE(b && c);
    EXPECT_TRUE(t.mesa->Terminada());
    const std::string wb = "WC" + std::to_string(b->asiento) + "B#";
    const std::string wc = "WC" + std::to_string(c->asiento) + "C#";
    EXPECT_TRUE(a->Recibio(wb) && a->Recibio(wc));
    EXPECT_TRUE(c->Recibio(wb));
    EXPECT_TRUE(b->Recibio(wc));
}

// Leaving while players gather: the 'X' frame goes out, and the seats after
// the hole move down so that the clients, who count up to the first empty
// seat, still see everybody.
TEST(TableFaults, LeavingWhileGatheringSendsXAndLeavesNoHole) {
    MesaDeClientes t(Config("1"));
    Cliente* a = t.Llegar("A");
    Cliente* b = t.Llegar("B");
    Cliente* c = t.Llegar("C");
    t.Marchar(*b);
    EXPECT_TRUE(a->Recibio("X1#"));
    EXPECT_TRUE(c->Recibio("X1#"));
    EXPECT_EQ(c->asiento, 1);
    const auto r = comms::ParseRoster(c->crudas.back());
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->final);
    EXPECT_EQ(r->seats[0].name, "A");
    EXPECT_TRUE(r->seats[1].taken);
    EXPECT_EQ(r->seats[1].name, "C");
    EXPECT_FALSE(r->seats[2].taken);
    // The moved connection speaks for its new seat.
    t.Mandar(*c, "1FINCONEXION#");
    t.Jugar(60s);
    EXPECT_TRUE(t.mesa->Terminada());
    EXPECT_EQ(t.mesa->Juego().PJugador[1]->ordohum, 3);
}

// A seat in turn whose client dropped its turn frame gets it again; the
// answers that come twice count once.
TEST(TableFaults, ASeatThatLostItsTurnFrameGetsItAgain) {
    server::ConfigMesa cfg = Config("3S");
    cfg.plazoReenvio = 2s;
    MesaDeClientes t(cfg);
    Cliente* a = t.Llegar("A");
    Cliente* b = t.Llegar("B");
    b->turnosPorTirar = 3;  // the frame and two copies, as a client whose deal step runs late
    t.Mandar(*a, "1FINCONEXION#");
    t.Jugar(100s);  // far less than the silence time: only the copies can save it
    EXPECT_TRUE(t.mesa->Terminada());
    EXPECT_EQ(b->turnosPorTirar, 0);
}

// A person who goes silent: after the silence time the computer takes its
// steps and the others read "<name> no responde"; its next frame takes its
// seat back (a second silence is told again).
TEST(TableFaults, ASilentPlayerHasItsStepsTakenUntilItSpeaksAgain) {
    server::ConfigMesa cfg = Config("2222");
    cfg.plazoSilencio = 10s;
    MesaDeClientes t(cfg);
    Cliente* a = t.Llegar("A");
    Cliente* b = t.Llegar("B");
    t.Mandar(*a, "1FINCONEXION#");
    const std::string aviso = "C1B no responde";
    int fase = 0;
    t.Jugar(1000s, [&] {
        if (fase == 0 && Manos(*a) == 1) {
            b->mudo = true;
            fase = 1;
        } else if (fase == 1 && a->Recibio(aviso)) {
            EXPECT_EQ(Manos(*a), 1) << "silent for one step only, not for the deal";
            b->mudo = false;
            fase = 2;
        } else if (fase == 2 && Manos(*a) == 3) {
            b->mudo = true;
            fase = 3;
        } else if (fase == 3 && Contar(*a, aviso) == 2) {
            b->mudo = false;
            fase = 4;
        }
    });
    EXPECT_EQ(fase, 4);
    EXPECT_TRUE(t.mesa->Terminada());
    EXPECT_EQ(Contar(*a, aviso), 2);
    EXPECT_FALSE(b->desconectado);
    EXPECT_EQ(t.mesa->Juego().PJugador[1]->ordohum, 3);  // still a person's seat
    // Its late clicks are answered too: the client waits for that answer alone.
    const auto empiezan = [&](const std::string& p) {
        return std::count_if(b->tramas.begin(), b->tramas.end(),
                             [&](const std::string& f) { return EmpiezaPor(f, p); });
    };
    EXPECT_EQ(empiezan("7FIN"), empiezan("7G="));
}

// Alone at the table, a player who stops to think keeps nobody waiting: the
// table waits for it as long as it takes.
TEST(TableFaults, ALonePlayerIsNeverTakenForSilent) {
    server::ConfigMesa cfg = Config("2");
    cfg.plazoSilencio = 10s;
    MesaDeClientes t(cfg);
    Cliente* a = t.Llegar("A");
    t.Mandar(*a, "1FINCONEXION#");
    a->mudo = true;
    t.Jugar(100s);
    EXPECT_FALSE(t.mesa->Terminada());
    for (const auto& f : a->tramas) EXPECT_FALSE(EmpiezaPor(f, "C0")) << f;
    a->mudo = false;
    t.Mandar(*a, "3QUIEN#");
    t.Jugar(100s);
    EXPECT_TRUE(t.mesa->Terminada());
}

// A player silent through the last deal catches up after the final scores:
// its late clicks, requests and asks get nothing; chat and leaving still work.
TEST(TableFaults, AfterTheFinalScoresOnlyChatAndLeavingGoOut) {
    server::ConfigMesa cfg = Config("22");
    cfg.plazoSilencio = 10s;
    MesaDeClientes t(cfg);
    Cliente* a = t.Llegar("A");
    Cliente* b = t.Llegar("B");
    t.Mandar(*a, "1FINCONEXION#");
    t.Jugar(1000s, [&] {
        if (Manos(*a) == 2) b->mudo = true;
    });
    ASSERT_TRUE(t.mesa->Terminada());
    ASSERT_EQ(b->tramas.back().substr(0, 5), "8FIN=");
    b->mudo = false;
    t.Bombear();  // its clicks for the last tricks, a "3QUIEN#"
    for (Cliente* c : {a, b})
        for (const char* f : {"7CLICK#", "3QUIEN#", "ZDAMEMSG#", "6TIRARCARTAS#"}) t.Mandar(*c, f);
    t.Mandar(*a, "C0hola");
    t.Mandar(*b, "X1#");
    for (Cliente* c : {a, b}) {
        const auto fin = std::find_if(c->tramas.begin(), c->tramas.end(),
                                      [](const std::string& f) { return EmpiezaPor(f, "8FIN="); });
        ASSERT_NE(fin, c->tramas.end());
        for (auto it = fin + 1; it != c->tramas.end(); ++it)
            EXPECT_TRUE((*it)[0] == 'C' || (*it)[0] == 'X') << c->nombre << ": " << *it;
    }
    EXPECT_TRUE(a->Recibio("C0hola"));
    EXPECT_TRUE(a->Recibio("X1#"));
}

// A stranger who joins and never plays, but sends something (a refused frame,
// a request for waiting frames, a chat) each time it reads that it does not
// answer: it keeps nobody waiting more than once, and once removed by the
// initiator it does not come back in that game.
TEST(TableFaults, AStrangerWhoNeverPlaysStallsTheTableOnce) {
    for (const char* respuesta : {"7CLICK#", "ZDAMEMSG#", "C1hola", "5P=1>11#"}) {
        SCOPED_TRACE(respuesta);
        server::ConfigMesa cfg = Config("111111");
        cfg.plazoSilencio = 2s;
        MesaDeClientes t(cfg);
        Cliente* a = t.Llegar("A");
        t.Mandar(*a, "1FINCONEXION#");
        t.Bombear();
        Cliente* b = t.Llegar("B");
        ASSERT_NE(b, nullptr);
        b->automatico = false;
        const auto empieza = t.reloj.ahora;
        int avisos = 0;
        t.Jugar(600s, [&] {
            const int ahora = Contar(*a, "C1B no responde");
            for (; avisos < ahora; ++avisos) t.Mandar(*b, respuesta);
        });
        EXPECT_TRUE(t.mesa->Terminada());
        EXPECT_EQ(avisos, 1);
        EXPECT_LT(t.reloj.ahora - empieza, 5s);
    }
}

TEST(TableFaults, APlayerTheInitiatorRemovedIsNotSeatedAgain) {
    MesaDeClientes t(Config("1111"));
    Cliente* a = t.Llegar("A");
    Cliente* b = t.Llegar("B");
    t.Mandar(*a, "1FINCONEXION#");
    t.Bombear();
    t.Mandar(*a, "X1#");
    EXPECT_TRUE(b->desconectado);
    EXPECT_EQ(t.Llegar("B"), nullptr);
    Cliente* c = t.Llegar("C");  // anybody else still may
    ASSERT_NE(c, nullptr);
    t.Jugar(600s);
    EXPECT_TRUE(t.mesa->Terminada());
    EXPECT_TRUE(a->Recibio("WC1C#"));
}

// Standing in for a silent initiator, the table starts the bidding when the
// initiator's client would have: after the clients' quarter-second step from
// the deal and then the bid delay. Sooner, the clients drop the bid frames.
TEST(TableFaults, StandingInForASilentInitiatorWaitsAsItsClientWould) {
    server::ConfigMesa cfg = Config("22");
    cfg.plazoSilencio = 10s;
    MesaDeClientes t(cfg);
    Cliente* a = t.Llegar("A");
    Cliente* b = t.Llegar("B");
    t.Mandar(*a, "1FINCONEXION#");
    a->mudo = true;
    std::vector<server::Temporizador::Reloj::time_point> reparto, primeraPuja;
    std::size_t vistas = 0;
    bool pujando = false;
    t.Jugar(1000s, [&] {
        for (; vistas < b->tramas.size(); ++vistas) {
            const std::string& f = b->tramas[vistas];
            if (f[0] == '4') {
                reparto.push_back(t.reloj.ahora);
                pujando = false;
            } else if (f[0] == '5' && !pujando) {
                primeraPuja.push_back(t.reloj.ahora);
                pujando = true;
            }
        }
    });
    ASSERT_TRUE(t.mesa->Terminada());
    ASSERT_EQ(reparto.size(), 2u);
    ASSERT_EQ(primeraPuja.size(), 2u);
    for (int k = 0; k < 2; ++k)  // the clock moves in steps of 50 ms
        EXPECT_GE(primeraPuja[k] - reparto[k], server::kPasoCliente + cfg.retardoPuja - 50ms);
}

}  // namespace
}  // namespace zanfaro::pruebas
