// Whole games against the server over loopback, played by robot clients.
#include <gtest/gtest.h>

#include <future>
#include <numeric>

#include "settings/zfr4data.h"
#include "tests/robot/en_marcha.h"
#include "tests/robot/robot.h"
#include "tests/server/servidor_prueba.h"

namespace zanfaro::pruebas {
namespace {

using robot::JugarRobot;
using robot::OpcionesRobot;
using robot::ResultadoRobot;
using robot::SumaDeManos;

// In these tests a nonzero `iniciarCon` equals the number of robots the match expects, as in 5 for
// five robots; a robot given 0 leaves the start to another one. Tests set the rest of the options
// on the returned copy.
OpcionesRobot Robot(const std::string& nombre, int iniciarCon = 0) {
    OpcionesRobot o;
    o.nombre = nombre;
    o.iniciarCon = iniciarCon;
    return o;
}

// Runs each robot on its own thread and waits for them all. Arrival order is left open, so a test
// that uses this must not assume that robot i has seat i; use JugarEnOrden for that.
std::vector<ResultadoRobot> Jugar(std::uint16_t puerto, const std::vector<OpcionesRobot>& robots) {
    std::vector<std::future<ResultadoRobot>> f;
    // Every robot is launched before the first `get()`: waiting inside this loop would block on a
    // robot that is itself waiting for the later ones to sit down.
    for (const auto& o : robots) f.push_back(std::async(std::launch::async, JugarRobot, puerto, o));
    std::vector<ResultadoRobot> r;
    // Results are collected in launch order, so r[i] belongs to robots[i] whatever seat it got and
    // whichever finished first.
    for (auto& x : f) r.push_back(x.get());
    return r;
}

// Starts the robots one after another, each once the previous one sits, so
// that robot i takes seat i.
std::vector<ResultadoRobot> JugarEnOrden(std::uint16_t puerto, std::vector<OpcionesRobot> robots) {
    std::vector<std::unique_ptr<robot::RobotEnMarcha>> f;
    for (auto& o : robots) {
        f.push_back(std::make_unique<robot::RobotEnMarcha>(puerto, o));
        // A robot that does not sit in time stops the launches but still gives its result. The
        // vector is then shorter than `robots` unless it was the last one, so check the size
        // before indexing.
        if (!f.back()->Sentado(std::chrono::seconds(10))) break;
    }
    std::vector<ResultadoRobot> r;
    for (auto& x : f) r.push_back(x->Resultado());
    return r;
}

TEST(Match, OneRobotAndFourComputersPlayTheBuiltInFormat) {
    ServidorEnHilo srv(MesaDePrueba(PARTIDAORIGINAL));
    ASSERT_TRUE(srv.Abierto());
    const ResultadoRobot r = JugarRobot(srv.Puerto(), Robot("PEPE", 1));
    EXPECT_EQ(r.error, "");
    ASSERT_TRUE(r.terminada);
    EXPECT_EQ(r.formato, std::string("O") + PARTIDAORIGINAL);
    ASSERT_EQ(r.manos.size(), 27u);
    std::string letras;
    for (const auto& m : r.manos) letras += m.letra;
    // Joining the letters checks the order of the deals as well as their number.
    EXPECT_EQ(letras, PARTIDAORIGINAL);
    EXPECT_EQ(r.finales, SumaDeManos(r));
    EXPECT_EQ(r.asiento, 0);
    EXPECT_EQ(std::count(r.computadoras.begin(), r.computadoras.end(), true), 4);
    srv.Esperar();  // ends by itself: game over, nobody left
}

// Paced as the game client (its quarter-second continuation, with some
// jitter) against the server's own bid delay: no robot may see a bid frame
// before it has moved on to the bidding.
TEST(Match, FiveRealPacedRobotsWithAuctionsInTwoPhases) {
    server::ConfigMesa mesa = MesaDePrueba("2ITS8");
    // A default-constructed config is made just to read its default delay, which replaces the one
    // from MesaDePrueba.
    mesa.retardoPuja = server::ConfigMesa{}.retardoPuja;
    ServidorEnHilo srv(mesa);
    ASSERT_TRUE(srv.Abierto());
    std::vector<OpcionesRobot> robots;
    for (int i = 0; i < 5; ++i) {
        OpcionesRobot o = Robot("R" + std::to_string(i), i == 0 ? 5 : 0);
        o.ritmo = std::chrono::milliseconds(250);
        o.vaiven = std::chrono::milliseconds(60);
        robots.push_back(o);
    }
    const auto r = Jugar(srv.Puerto(), robots);
    for (const auto& x : r) {
        EXPECT_EQ(x.error, "");
        EXPECT_TRUE(x.terminada);
        // All five played from the first deal, so each can be checked twice: against another
        // client's final scores and against the sum of its own deals.
        EXPECT_EQ(x.finales, r[0].finales);
        EXPECT_EQ(x.finales, SumaDeManos(x));
        EXPECT_EQ(std::count(x.computadoras.begin(), x.computadoras.end(), true), 0);
    }
    srv.Esperar();
}

// A client whose deal step runs late drops the bid frames that come first,
// the one naming it among them; the seat in turn gets its frame again, so no
// table stalls whatever the others do.
TEST(Match, AClientWhoseDealStepRunsLateStallsNobody) {
    server::ConfigMesa mesa = MesaDePrueba("33");
    // Shorter than the 700 ms deal step of the late robots, so one copy may also come too early
    // and be dropped: if both waits began together, the copy at 500 ms would be lost and one at
    // 1000 ms would arrive.
    mesa.plazoReenvio = std::chrono::milliseconds(500);
    ServidorEnHilo srv(mesa);
    std::vector<OpcionesRobot> robots;
    for (int i = 0; i < 3; ++i) {
        OpcionesRobot o = Robot("T" + std::to_string(i), i == 0 ? 3 : 0);
        o.tirarTempranas = true;
        // Robot 0 sits in seat 0 and has no delay, so it can ask for the bids while the other two
        // are still in their deal step.
        o.retardoReparto = std::chrono::milliseconds(i == 0 ? 0 : 700);
        o.plazo = std::chrono::seconds(30);
        robots.push_back(o);
    }
    const auto r = JugarEnOrden(srv.Puerto(), robots);
    int tiradas = 0;
    for (const auto& x : r) {
        EXPECT_EQ(x.error, "");
        EXPECT_TRUE(x.terminada);
        EXPECT_EQ(x.finales, SumaDeManos(x));
        tiradas += x.tempranas;
    }
    EXPECT_GT(tiradas, 0) << "the late clients must have dropped frames for this to test anything";
}

TEST(Match, NameClashGivesANewUniqueName) {
    ServidorEnHilo srv(MesaDePrueba("1"));
    // Both carry the same count because either may arrive first; the checks below are symmetrical
    // for the same reason.
    const auto r = Jugar(srv.Puerto(), {Robot("PEPE", 2), Robot("PEPE", 2)});
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].error + r[1].error, "");
    EXPECT_NE(r[0].nombre, r[1].nombre);
    EXPECT_TRUE(r[0].nombre == "PEPE" || r[1].nombre == "PEPE");
    EXPECT_TRUE(r[0].terminada && r[1].terminada);
}

TEST(Match, ChatIsRelayedToEveryClientWithTheSendersSeat) {
    ServidorEnHilo srv(MesaDePrueba("3"));
    OpcionesRobot a = Robot("ANA", 2);
    // The text holds a '#', the character that closes frames such as "3QUIEN#", to check that chat
    // is not cut there.
    a.chats = {"hola # que tal"};
    const auto r = Jugar(srv.Puerto(), {a, Robot("LUIS", 2)});
    for (const auto& x : r) {
        EXPECT_EQ(x.error, "");
        ASSERT_EQ(x.chats.size(), 1u);
        EXPECT_EQ(x.chats[0].text, "hola # que tal");
        // r[0] is ANA's result by launch order, so this holds in her own copy of the message too.
        EXPECT_EQ(x.chats[0].seat, r[0].asiento);
    }
}

TEST(Match, RefusedFramesLeaveTheGameGoingOn) {
    ServidorEnHilo srv(MesaDePrueba("1I8S"));
    OpcionesRobot malo = Robot("MALO", 2);
    malo.enviarBasura = true;
    const auto r = Jugar(srv.Puerto(), {malo, Robot("BUENO", 2)});
    for (const auto& x : r) {
        EXPECT_EQ(x.error, "");
        EXPECT_TRUE(x.terminada);
        // The deals must still add up to the final scores, so a refused frame that changed the
        // count would show here.
        EXPECT_EQ(x.finales, SumaDeManos(x));
    }
}

// The initiator (seat 0) leaves at each moment the table may be waiting on
// it: its seat goes to the computer, and the table takes its single requests
// ("5PEDIR#", "7QUIENGANA#") itself.
TEST(Match, TheInitiatorLeavingNeverStallsTheTable) {
    using Momento = OpcionesRobot::Momento;
    for (const auto& [momento, baza] :
         {std::pair{Momento::AlRepartir, 0}, std::pair{Momento::AlJugar, 3},
          std::pair{Momento::AlCompletarBaza, 2}}) {
        // Adds the moment's number to any failure message, since the three cases share the same
        // checks.
        SCOPED_TRACE(static_cast<int>(momento));
        ServidorEnHilo srv(MesaDePrueba("5T"));
        OpcionesRobot fuga = Robot("FUGA", 0);
        fuga.salirEnMano = 1;
        fuga.salirEnBaza = baza;
        fuga.salirCuando = momento;
        // FUGA goes first to get seat 0, but only QUEDA carries a start count, so the game does
        // not begin before both are seated.
        const auto r = JugarEnOrden(srv.Puerto(), {fuga, Robot("QUEDA", 2)});
        ASSERT_EQ(r.size(), 2u);
        EXPECT_EQ(r[0].error, "");
        EXPECT_TRUE(r[0].salio);
        EXPECT_EQ(r[1].error, "");
        EXPECT_TRUE(r[1].terminada);
        // Exactly one departure, that of seat 0: a repeated notice would fail as well.
        EXPECT_EQ(r[1].salidas, std::vector<int>{0});
        EXPECT_EQ(r[1].finales, SumaDeManos(r[1]));
        srv.Esperar();
    }
}

TEST(Match, ADepartedPlayerMayJoinAgain) {
    ServidorEnHilo srv(MesaDePrueba("3333"));
    OpcionesRobot fuga = Robot("FUGA", 0);
    fuga.salirEnMano = 1;
    fuga.salirEnBaza = 2;
    OpcionesRobot queda = Robot("QUEDA", 2);
    // Slows the remaining player so that deals are left to play when FUGA comes back.
    queda.ritmo = std::chrono::milliseconds(60);
    robot::RobotEnMarcha f0(srv.Puerto(), fuga);
    ASSERT_TRUE(f0.Sentado(std::chrono::seconds(10)));
    auto f1 = std::async(std::launch::async, JugarRobot, srv.Puerto(), queda);
    // Waits for the first FUGA to finish before the second connects; otherwise the two could be at
    // the table together and clash over the name.
    EXPECT_TRUE(f0.Resultado().salio);
    OpcionesRobot vuelve = Robot("FUGA", 0);
    vuelve.ritmo = std::chrono::milliseconds(60);
    const ResultadoRobot v = JugarRobot(srv.Puerto(), vuelve);
    const ResultadoRobot q = f1.get();
    EXPECT_EQ(v.error, "");
    EXPECT_EQ(q.error, "");
    EXPECT_EQ(v.nombre, "FUGA");  // its old seat keeps its name: no clash with itself
    EXPECT_EQ(v.asiento, 0);
    // It left in deal 1, so deal 2 is the earliest it can rejoin. The exact deal depends on
    // timing, hence a lower bound.
    EXPECT_GE(v.reconexion, 2);
    EXPECT_TRUE(v.terminada && q.terminada);
    // The returning client missed part of the game, so its scores are compared with the other
    // player's and not with the sum of its own deals.
    EXPECT_EQ(v.finales, q.finales);
}

TEST(Match, ALateJoinerIsSeatedAtTheNextDeal) {
    server::ConfigMesa mesa = MesaDePrueba("3333");
    mesa.retardoPuja = server::ConfigMesa{}.retardoPuja;
    ServidorEnHilo srv(mesa);
    OpcionesRobot primero = Robot("PRIMERO", 1);
    primero.ritmo = std::chrono::milliseconds(60);
    // Declared before `f` on purpose: if the assertion below returns early, the future's
    // destructor waits for the robot's thread while the promise its callback refers to still
    // exists.
    std::promise<void> segundaMano;
    primero.alRepartir = [&](int n) {
        // Only one deal may match, because a second `set_value()` on the same promise throws.
        if (n == 2) segundaMano.set_value();
    };
    auto f = std::async(std::launch::async, JugarRobot, srv.Puerto(), primero);
    ASSERT_EQ(segundaMano.get_future().wait_for(std::chrono::seconds(30)),
              std::future_status::ready);
    OpcionesRobot tarde = Robot("TARDE", 0);
    tarde.ritmo = std::chrono::milliseconds(60);
    const ResultadoRobot t = JugarRobot(srv.Puerto(), tarde);
    const ResultadoRobot p = f.get();
    EXPECT_EQ(p.error, "");
    EXPECT_EQ(t.error, "");  // the robot fails on any frame of a deal before its reconnection
    EXPECT_TRUE(t.espero);
    // It arrives during deal 2 and is seated at deal 3, which leaves deals 3 and 4 of the four:
    // the two counted below.
    EXPECT_EQ(t.reconexion, 3);
    EXPECT_EQ(t.manos.size(), 2u);
    ASSERT_EQ(p.entradas.size(), 1u);
    EXPECT_EQ(p.entradas[0].seat, t.asiento);
    EXPECT_EQ(p.entradas[0].name, "TARDE");
    EXPECT_TRUE(p.terminada && t.terminada);
    EXPECT_EQ(t.finales, p.finales);
}

TEST(Match, ARemovedSeatGoesToTheComputerAndAskingForFramesFindsNone) {
    ServidorEnHilo srv(MesaDePrueba("22"));
    OpcionesRobot a = Robot("A", 3);
    a.quitarAsiento = 1;
    a.preguntar = true;
    // The fixed order puts B in seat 1, the one A removes; A's count of 3 keeps the game from
    // starting before C is in.
    const auto r = JugarEnOrden(srv.Puerto(), {a, Robot("B"), Robot("C")});
    ASSERT_EQ(r.size(), 3u);
    EXPECT_TRUE(r[1].expulsado);
    // B is left out because it was removed; the two who stay must each have seen that single
    // departure.
    for (int i : {0, 2}) {
        EXPECT_EQ(r[i].error, "");
        EXPECT_TRUE(r[i].terminada);
        EXPECT_EQ(r[i].salidas, std::vector<int>{1});
    }
    EXPECT_EQ(r[0].nadaEnCola, 1);
    srv.Esperar();
}

}  // namespace
}  // namespace zanfaro::pruebas
