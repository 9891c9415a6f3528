// The whole table as the server runs it, without the network: connections arrive with any
// name, send any frame (raw bytes or catalogue frames with any fields), leave, go quiet,
// and the clock moves. Oracles: every frame the table sends passes its strict parser; the
// cards of a deal are distinct; a started game is no longer held for people once everybody
// has left, and runs to its end; clients that cooperate from some moment on all get the
// final frame.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <map>
#include <set>

#include "comms/client_frames.h"
#include "fuzz/fuzz_comun.h"
#include "tests/server/mesa_prueba.h"

using namespace zanfaro;
using namespace zanfaro::comms;
using pruebas::Cliente;
using pruebas::MesaDeClientes;

namespace {

// ZFR4_FUZZ_TRAZA set: replaying one input prints each step, the table's log and, on a
// failure, every frame sent.
bool Trazar() {
    static const bool traza = std::getenv("ZFR4_FUZZ_TRAZA") != nullptr;
    return traza;
}

void RepartoDistinto(const mensaje& m) {
    const std::size_t largo = FrameText(m).size();
    FUZZ_CHECK(largo >= 16 && (largo - 6) % 10 == 0);
    const int nc = static_cast<int>(largo - 6) / 10;
    const auto d = ParseDeal(m, nc);
    FUZZ_CHECK(d);
    // The trump card may be a dealt one (an 8-card deal deals the whole deck; an auctioned
    // deal shows the chosen suit's ace): only the hands must be distinct.
    std::set<std::pair<int, int>> vistas;
    for (const auto& mano : d->hands)
        for (const FrameCard& c : mano) FUZZ_CHECK(vistas.insert({c.numero, c.palo}).second);
}

// Every frame the table sent reads under the strict parser of its kind.
void TramaEstricta(const mensaje& m) {
    const std::string_view t = FrameText(m);
    switch (ClassifyServerFrame(m)) {
        case ServerFrameKind::Roster:
            FUZZ_CHECK(ParseRoster(m));
            break;
        case ServerFrameKind::NewName:
            FUZZ_CHECK(ParseNewName(m));
            break;
        case ServerFrameKind::Dealer:
            FUZZ_CHECK(ParseDealer(m));
            break;
        case ServerFrameKind::Deal:
            RepartoDistinto(m);
            break;
        case ServerFrameKind::BidEnd:
            FUZZ_CHECK(ParseBidEnd(m));
            break;
        case ServerFrameKind::AuctionWinner:
            FUZZ_CHECK(ParseAuctionWinner(m));
            break;
        case ServerFrameKind::SecondTrump:
            FUZZ_CHECK(ParseSecondTrump(m));
            break;
        case ServerFrameKind::Bids:
            FUZZ_CHECK(ParseBids(m));
            break;
        case ServerFrameKind::TrickComplete:
            FUZZ_CHECK(t == "6FINCARTAS#");
            break;
        case ServerFrameKind::Plays:
            FUZZ_CHECK(ParsePlays(m));
            break;
        case ServerFrameKind::AfterTrick:
            FUZZ_CHECK(ParseAfterTrick(m));
            break;
        case ServerFrameKind::TrickWinner:
            FUZZ_CHECK(ParseTrickWinner(m));
            break;
        case ServerFrameKind::Final:
            FUZZ_CHECK(ParseFinal(m));
            break;
        case ServerFrameKind::Chat:
            FUZZ_CHECK(ParseChatRelay(m));
            break;
        case ServerFrameKind::Wait:
            break;
        case ServerFrameKind::Join:
            FUZZ_CHECK(ParseJoin(m));
            break;
        case ServerFrameKind::Reconnect:
            FUZZ_CHECK(ParseReconnect(m));
            break;
        case ServerFrameKind::Left:
            FUZZ_CHECK(ParseLeft(m));
            break;
        case ServerFrameKind::NothingWaiting:
            break;
        case ServerFrameKind::Other:
            FUZZ_CHECK(!"a frame of no kind the client knows");
            break;
    }
}

mensaje TramaDeCatalogo(FuzzedDataProvider& p, int asiento) {
    const int s = p.ConsumeBool() ? asiento : p.ConsumeIntegralInRange<int>(-1, 5);
    const int v = p.ConsumeIntegralInRange<int>(0, 9);
    switch (p.ConsumeIntegralInRange<int>(0, 13)) {
        case 0:
            return BuildFinConexion();
        case 1:
            return BuildQuien();
        case 2:
            return BuildCartas();
        case 3:
            return BuildPedir();
        case 4:
            return BuildBid(s, v).value_or(BuildPedir());
        case 5:
            return BuildTrumpChoice(v % 4).value();
        case 6:
            return BuildTirarCartas();
        case 7:
            return BuildPlay(s, v % 8).value_or(BuildTirarCartas());
        case 8:
            return BuildQuienGana();
        case 9:
            return BuildClick();
        case 10:
            return BuildChat(s, p.ConsumeRandomLengthString(40)).value_or(BuildClick());
        case 11:
            return BuildRemove(s).value_or(BuildDameMsg());
        case 12:
            return BuildNameFrame(p.ConsumeRandomLengthString(10));
        default:
            return BuildDameMsg();
    }
}

Cliente* Elegir(MesaDeClientes& t, FuzzedDataProvider& p) {
    if (t.clientes.empty()) return nullptr;
    Cliente* c = t.clientes[p.ConsumeIntegralInRange<std::size_t>(0, t.clientes.size() - 1)].get();
    return c->asiento < 0 || c->desconectado ? nullptr : c;
}

// Where each quiet client stopped answering.
std::map<const Cliente*, std::size_t> calladoDesde;

// A quiet client answers nothing for a while; when it speaks again it answers what it got
// meanwhile, late, as a slow client does (the table refuses what has gone stale).
void Callar(Cliente& c, bool callar) {
    if (callar == c.mudo) return;
    c.mudo = callar;
    if (callar)
        calladoDesde[&c] = c.leidas;  // the first frame it has not answered
    else
        c.leidas = std::min(c.leidas, calladoDesde[&c]);
}

void Paso(MesaDeClientes& t, FuzzedDataProvider& p) {
    const int op = p.ConsumeIntegralInRange<int>(0, 7);
    if (Trazar())
        std::fprintf(stderr, "op %d etapa %d\n", op, static_cast<int>(t.mesa->EtapaActual()));
    switch (op) {
        case 0:
            if (t.clientes.size() < 10) t.Llegar(p.ConsumeRandomLengthString(10));
            break;
        case 1:
            if (Cliente* c = Elegir(t, p)) {
                const auto b = p.ConsumeBytes<std::uint8_t>(p.ConsumeIntegralInRange(0, 255));
                t.Mandar(*c, fuzz::TramaDe(b.data(), b.size()));
            }
            break;
        case 2:
            if (Cliente* c = Elegir(t, p)) {
                const mensaje m = TramaDeCatalogo(p, c->asiento);
                if (Trazar())
                    std::fprintf(stderr, "seat %d sends %s\n", c->asiento,
                                 std::string(FrameText(m)).c_str());
                t.Mandar(*c, m);
            }
            break;
        case 3:
            if (Cliente* c = Elegir(t, p)) t.Marchar(*c);
            break;
        case 4:
            t.reloj.Pasar(std::chrono::milliseconds(p.ConsumeIntegralInRange(0, 200000)));
            break;
        case 5:
        case 6:
            if (Cliente* c = Elegir(t, p)) {
                if (Trazar()) std::fprintf(stderr, "seat %d mudo %d\n", c->asiento, !c->mudo);
                Callar(*c, !c->mudo);
            }
            break;
        default:
            t.Bombear();
            break;
    }
}

// Everybody still there answers as the client does from now on.
void Cooperar(MesaDeClientes& t) {
    for (auto& c : t.clientes) {
        Callar(*c, false);
        c->automatico = true;
        c->turnosPorTirar = 0;
    }
    if (t.mesa->EtapaActual() == server::Etapa::Reunion)
        for (auto& c : t.clientes)
            if (c->asiento >= 0 && !c->desconectado) t.Mandar(*c, BuildFinConexion());
    t.Jugar(std::chrono::hours(2));
    for (auto& c : t.clientes) {
        if (c->asiento < 0 || c->desconectado || t.mesa->EtapaActual() == server::Etapa::Reunion)
            continue;
        const bool final = std::any_of(c->tramas.begin(), c->tramas.end(),
                                       [](const std::string& f) { return f[0] == '8'; });
        if (!final) {
            std::fprintf(stderr, "seat %d (%s) etapa %d terminada %d; last frames:\n", c->asiento,
                         c->nombre.c_str(), static_cast<int>(t.mesa->EtapaActual()),
                         t.mesa->Terminada());
            for (std::size_t k = c->tramas.size() > 8 ? c->tramas.size() - 8 : 0;
                 k < c->tramas.size(); ++k)
                std::fprintf(stderr, "  %s\n", c->tramas[k].c_str());
            std::fprintf(stderr, "mudo %d automatico %d leidas %zu enCurso %d\n", c->mudo,
                         c->automatico, c->leidas, c->enCurso);
            if (Trazar())
                for (const auto& [s, m] : t.todas)
                    std::fprintf(stderr, "-> %d %s\n", s, std::string(FrameText(m)).c_str());
        }
        FUZZ_CHECK(final);
    }
}

// Everybody leaves: the game goes on without people and ends.
void Marcharse(MesaDeClientes& t) {
    const bool empezada = t.mesa->EtapaActual() != server::Etapa::Reunion;
    for (auto& c : t.clientes)
        if (c->asiento >= 0 && !c->desconectado) t.Marchar(*c);
    FUZZ_CHECK(!t.mesa->PartidaConPersonas());
    for (int k = 0; k < 2000 && empezada && !t.mesa->Terminada(); ++k)
        t.reloj.Pasar(std::chrono::seconds(5));
    FUZZ_CHECK(!empezada || t.mesa->Terminada());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    FuzzedDataProvider p(datos, n);
    server::ConfigMesa config;
    static const char* const kFormatos[] = {"1",  "2I", "S",    "T",
                                            "3O", "8",  "1IST", "12345678IISTO"};
    config.formato = kFormatos[p.ConsumeIntegralInRange<std::size_t>(0, 7)];
    config.nombres = {"B", "C", "D", "E"};
    config.semilla = p.ConsumeIntegral<std::uint8_t>();
    const bool cooperar = p.ConsumeBool();
    calladoDesde.clear();
    MesaDeClientes t(config);
    if (Trazar()) server::SilenciarRegistro(false);
    for (int k = 0; k < 80 && p.remaining_bytes() > 0; ++k) Paso(t, p);
    if (cooperar)
        Cooperar(t);
    else
        Marcharse(t);
    for (const auto& [asiento, m] : t.todas) TramaEstricta(m);
    return 0;
}
