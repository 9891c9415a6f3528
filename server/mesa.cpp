// Seating, rosters, leaving and the dispatch of client frames.
#include "server/mesa.h"

#include <random>

#include "comms/client_frames.h"
#include "comms/frame_text.h"
#include "server/ordenador.h"
#include "server/registro.h"

namespace zanfaro::server {
namespace {

using comms::ClientFrameKind;

// The deck's generator and the first dealer: fixed by the seed when given.
Generador31 GeneradorMesa(const std::optional<std::uint64_t>& semilla) {
    if (semilla) return GeneradorFijo(*semilla);
    return GeneradorAleatorio();
}

// A name fit for the frames: unsafe bytes become '_', at most 7 bytes.
std::string NombreLimpio(const std::string& nombre) {
    std::string limpio = nombre.substr(0, comms::kMaxNameLength);
    for (char& c : limpio)
        if (!comms::IsFrameSafeName(std::string(1, c))) c = '_';
    return limpio.empty() ? "JUGADOR" : limpio;
}

}  // namespace

Mesa::Mesa(ConfigMesa config, Temporizador& temporizador)
    : config_(std::move(config)),
      temporizador_(temporizador),
      juego_(GeneradorMesa(config_.semilla)),
      suplente_(config_.nivel) {
    const std::string run = "O" + config_.formato;  // deal 0 is never played: a filler letter
    juego_.LeerFormato(run.data(), run.size());
    Generador31 g = config_.semilla ? Generador31(GeneradorFijo(*config_.semilla ^ 0x5a4e4641u))
                                    : GeneradorAleatorio();
    primerRepartidor_ = g() % comms::kSeats;
    if (config_.reanudar) Reanudar(*config_.reanudar);
}

std::optional<int> Mesa::Llegar(std::unique_ptr<Participante> p, const std::string& nombre) {
    if (Expulsado(nombre)) {
        RegistrarLimitado("expulsados", "%s fue expulsado de esta mesa",
                          NombreLimpio(nombre).c_str());
        return std::nullopt;
    }
    if (etapa_ == Etapa::Reunion) return SentarEnReunion(std::move(p), nombre);
    if (etapa_ == Etapa::Fin) return std::nullopt;
    return SentarEnPartida(std::move(p), nombre);
}

std::string Mesa::NombreUnico(const std::string& pedido, int asiento) const {
    const auto libre = [&](const std::string& n) {
        for (int s = 0; s < comms::kSeats; ++s) {
            if (s == asiento) continue;
            const Asiento& a = asientos_[s];
            if ((a.p && a.nombre == n) || (a.entrante && a.nombreEntrante == n)) return false;
        }
        return true;
    };
    const std::string limpio = NombreLimpio(pedido);
    if (libre(limpio)) return limpio;
    const std::string base = limpio.substr(0, comms::kMaxNameLength - 1);
    for (char d = '1'; d <= '9'; ++d)
        if (libre(base + d)) return base + d;
    return "JUGADO" + std::string(1, char('0' + asiento));
}

std::optional<int> Mesa::SentarEnReunion(std::unique_ptr<Participante> p,
                                         const std::string& nombre) {
    int s = 0;
    while (s < comms::kSeats && asientos_[s].p) ++s;
    if (s == comms::kSeats) return std::nullopt;
    // Any change to the name as sent (cut, cleaned or made unique) is told:
    // the client finds its seat in the rosters by that name.
    const std::string unico = NombreUnico(nombre, s);
    if (unico != nombre) EnviarA(*p, comms::BuildNewName(unico));
    asientos_[s] = Asiento{};
    asientos_[s].p = std::move(p);
    asientos_[s].nombre = unico;
    Registrar("asiento %d: %s se sienta", s, unico.c_str());
    EnviarRosterProvisional();
    return s;
}

std::optional<int> Mesa::SentarEnPartida(std::unique_ptr<Participante> p,
                                         const std::string& nombre) {
    const auto libre = [this](int s) {
        return !asientos_[s].p->EsPersona() && !asientos_[s].entrante;
    };
    int s = 0;
    while (s < comms::kSeats && !libre(s)) ++s;
    if (s == comms::kSeats) return std::nullopt;
    if (reservado_ && libre(*reservado_)) s = *reservado_;
    const std::string unico = NombreUnico(nombre, s);
    if (unico != nombre) EnviarA(*p, comms::BuildNewName(unico));
    Asiento& a = asientos_[s];
    a.entrante = std::move(p);
    a.nombreEntrante = unico;
    // The joiner learns the seats and the format now; yaexistepartida (byte 52)
    // keeps its client from starting a deal of its own.
    EnviarA(*a.entrante, comms::BuildInterimRoster(Plazas(s), true));
    EnviarA(*a.entrante,
            comms::BuildFinalRoster(Plazas(s),
                                    std::string(juego_.tipopartida, juego_.UltimaPartida() + 1)));
    EnviarA(*a.entrante, comms::BuildWait());
    Registrar("asiento %d: %s espera a la siguiente mano", s, unico.c_str());
    if (etapa_ == Etapa::EsperaQuien && QuedanManos()) SentarEntrantes();
    Avanzar();
    return s;
}

std::array<comms::RosterSeat, comms::kSeats> Mesa::Plazas(int entrante) const {
    std::array<comms::RosterSeat, comms::kSeats> plazas;
    for (int s = 0; s < comms::kSeats; ++s) {
        const Asiento& a = asientos_[s];
        if (s == entrante) {
            plazas[s] = {true, false, a.nombreEntrante};
        } else if (a.p) {
            plazas[s] = {true, !a.p->EsPersona(), a.nombre};
        }
    }
    return plazas;
}

void Mesa::EnviarRosterProvisional() {
    ATodos(comms::BuildInterimRoster(Plazas(-1), false));
}

void Mesa::CerrarReunion() {
    std::size_t siguiente = 0;
    for (int s = 0; s < comms::kSeats; ++s) {
        if (asientos_[s].p) continue;
        std::string nombre;
        while (nombre.empty() && siguiente < config_.nombres.size()) {
            const std::string candidato = NombreLimpio(config_.nombres[siguiente++]);
            if (NombreUnico(candidato, s) == candidato) nombre = candidato;
        }
        if (nombre.empty()) nombre = NombreUnico("ORDENA", s);
        asientos_[s] = Asiento{};
        asientos_[s].p = std::make_unique<Ordenador>(config_.nivel);
        asientos_[s].nombre = nombre;
    }
    for (int s = 0; s < comms::kSeats; ++s) {
        std::snprintf(juego_.PJugador[s]->nombre, sizeof juego_.PJugador[s]->nombre, "%s",
                      asientos_[s].nombre.c_str());
        juego_.PJugador[s]->ordohum = asientos_[s].p->EsPersona() ? 3 : 2;
    }
    const std::string formato(juego_.tipopartida, juego_.UltimaPartida() + 1);
    ATodos(comms::BuildFinalRoster(Plazas(-1), formato));
    Registrar("fin de la reunion: %d manos, formato %s", juego_.UltimaPartida(), formato.c_str());
    etapa_ = Etapa::EsperaQuien;
    Avanzar();
}

// At the deal boundary a waiting client takes its seat: the others learn of
// it now, so that nobody takes a different initiator in the middle of a deal.
// Every joiner is seated before any join frame goes out, so that two who join
// in one deal learn of each other.
void Mesa::SentarEntrantes() {
    std::vector<int> nuevos;
    for (int s = 0; s < comms::kSeats; ++s) {
        Asiento& a = asientos_[s];
        if (!a.entrante) continue;
        a.p = std::move(a.entrante);
        a.nombre = std::move(a.nombreEntrante);
        a.nombreEntrante.clear();
        a.pidio = false;
        a.clicsDebidos.clear();  // it did not see the last trick: no click of its own
        a.callado = false;
        a.silencios = 0;
        a.saltado.reset();
        std::snprintf(juego_.PJugador[s]->nombre, sizeof juego_.PJugador[s]->nombre, "%s",
                      a.nombre.c_str());
        juego_.PJugador[s]->ordohum = 3;
        nuevos.push_back(s);
    }
    std::array<int, comms::kSeats> puntos{};
    for (int k = 0; k < comms::kSeats; ++k)
        puntos[k] = juego_.PJugador[k]->score[juego_.num_partida];
    for (int s : nuevos) {
        const auto join = comms::BuildJoin(s, asientos_[s].nombre);
        for (int o = 0; o < comms::kSeats; ++o)
            if (o != s) Enviar(o, join);
        Enviar(s, comms::BuildReconnect(juego_.num_partida + 1, puntos));
        Registrar("asiento %d: %s entra en la partida", s, asientos_[s].nombre.c_str());
    }
}

// A joiner is seated only when a deal follows: after the last one it gets the
// final frame with the others, and the game ends.
bool Mesa::QuedanManos() const {
    return juego_.num_partida < juego_.UltimaPartida();
}

void Mesa::Quitar(int s, bool desconectar) {
    Asiento& a = asientos_[s];
    if (a.entrante) {
        if (desconectar) a.entrante->Desconectar();
        a.entrante.reset();
        Registrar("asiento %d: %s se va antes de entrar", s, a.nombreEntrante.c_str());
        return;
    }
    if (!a.p || !a.p->EsPersona()) return;
    Registrar("asiento %d: %s se va", s, a.nombre.c_str());
    if (etapa_ == Etapa::Reunion) {
        if (desconectar) a.p->Desconectar();
        a = Asiento{};
        ATodos(comms::BuildLeft(s));
        CerrarHueco(s);
        EnviarRosterProvisional();
        return;
    }
    const bool eraIniciador = Iniciador() == s;
    const bool detener = config_.observador && config_.observador->PersonaSeVa(*this, s);
    ATodosYEntrantes(comms::BuildLeft(s));
    if (desconectar) a.p->Desconectar();
    a.p = std::make_unique<Ordenador>(config_.nivel);
    juego_.PJugador[s]->ordohum = 2;
    if (detener) {
        detenida_ = true;
        return;
    }
    // The single requests of the initiator will not come: take the step here.
    if (eraIniciador && etapa_ == Etapa::EsperaPedir && !pedirRecibido_) RecibirPedir(true);
    if (eraIniciador && etapa_ == Etapa::EsperaQuienGana) PasoQuienGana();
    Avanzar();
}

// The clients count the gathered players up to the first empty seat: the
// seats after a hole move down one, and their connections learn their new number.
void Mesa::CerrarHueco(int hueco) {
    for (int s = hueco; s + 1 < comms::kSeats; ++s) {
        asientos_[s] = std::move(asientos_[s + 1]);
        asientos_[s + 1] = Asiento{};
        if (asientos_[s].p) asientos_[s].p->Reubicar(s);
    }
}

// A connection may take out its own seat; only the initiator may take out
// another person, and one waiting to join takes out nobody but itself.
bool Mesa::PuedeQuitar(int quien, int objetivo) const {
    if (objetivo == quien) return true;
    if (asientos_[quien].entrante || Iniciador() != quien) return false;
    const Asiento& o = asientos_[objetivo];
    return (o.p && o.p->EsPersona()) || o.entrante;
}

void Mesa::Marchar(int asiento) {
    if (asiento < 0 || asiento >= comms::kSeats) return;
    Quitar(asiento, false);
}

void Mesa::Recibir(int asiento, const mensaje& m) {
    if (asiento < 0 || asiento >= comms::kSeats) return;
    Asiento& a = asientos_[asiento];
    comms::ClientFrame f = comms::ParseClientFrame(m);
    const auto pasoDesde = esperaDesde_;
    const bool atendido = etapa_ == Etapa::Fin ? AtenderTrasFin(asiento, m, f)
                          : a.entrante         ? AtenderEntrante(asiento, m, f)
                                               : Atender(asiento, m, f);
    if (a.callado && atendido && EsPaso(f.kind)) {
        Despertar(asiento, pasoDesde);
    } else if (a.callado && a.saltado && EtapaDePeticion(f.kind) == a.saltado->etapa) {
        Despertar(asiento, a.saltado->desde);  // the step that went on without it
    }
    if (atendido) Avanzar();
}

// The frames that answer a step of the game; chat, leaving and asking for
// waiting frames do not: a seat that sends only those stays silent.
bool Mesa::EsPaso(comms::ClientFrameKind k) {
    switch (k) {
        case ClientFrameKind::Quien:
        case ClientFrameKind::Cartas:
        case ClientFrameKind::Pedir:
        case ClientFrameKind::Bid:
        case ClientFrameKind::TrumpChoice:
        case ClientFrameKind::TirarCartas:
        case ClientFrameKind::Play:
        case ClientFrameKind::QuienGana:
            return true;
        default:
            return false;
    }
}

// The step each person's request is for; Reunion for any other frame.
Etapa Mesa::EtapaDePeticion(comms::ClientFrameKind k) {
    switch (k) {
        case ClientFrameKind::Quien:
            return Etapa::EsperaQuien;
        case ClientFrameKind::Cartas:
            return Etapa::EsperaCartas;
        case ClientFrameKind::TirarCartas:
            return Etapa::EsperaTirar;
        default:
            return Etapa::Reunion;
    }
}

// A silent seat that answered the step the table was at takes its steps
// back. One that was silent twice must have answered within the silence
// time of that step, or the computer goes on playing it.
void Mesa::Despertar(int s, Temporizador::Reloj::time_point pasoDesde) {
    Asiento& a = asientos_[s];
    if (a.silencios >= 2 && temporizador_.Ahora() - pasoDesde > config_.plazoSilencio) return;
    a.callado = false;
    a.saltado.reset();
    Registrar("asiento %d: %s vuelve a responder", s, a.nombre.c_str());
}

// After the final scores nothing of the game goes out any more (a late click
// would get an after-trick answer): chat and leaving only.
bool Mesa::AtenderTrasFin(int s, const mensaje& m, comms::ClientFrame& f) {
    Asiento& a = asientos_[s];
    Participante* quien = a.entrante ? a.entrante.get() : a.p.get();
    const bool admitido = (f.kind == ClientFrameKind::Chat || f.kind == ClientFrameKind::Remove) &&
                          quien && AtenderSiempre(s, f, *quien);
    if (!admitido) Rehusar(s, m, "partida terminada");
    return admitido;
}

void Mesa::Rehusar(int asiento, const mensaje& m, const char* motivo) {
    std::string texto(comms::FrameText(m).substr(0, 40));
    for (char& c : texto)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) c = '?';
    RegistrarLimitado("asiento " + std::to_string(asiento), "asiento %d: rehusado \"%s\" (%s)",
                      asiento, texto.c_str(), motivo);
}

// A player another took out is not seated again at this table.
void Mesa::Expulsar(int s) {
    const Asiento& a = asientos_[s];
    expulsados_.insert(a.entrante ? a.nombreEntrante : a.nombre);
}

bool Mesa::Expulsado(const std::string& nombre) const {
    return expulsados_.count(NombreLimpio(nombre)) > 0;
}

// A client that waits for the next deal may chat, leave or ask for frames.
bool Mesa::AtenderEntrante(int s, const mensaje& m, comms::ClientFrame& f) {
    switch (f.kind) {
        case ClientFrameKind::Chat:
        case ClientFrameKind::Remove:
        case ClientFrameKind::DameMsg:
            if (AtenderSiempre(s, f, *asientos_[s].entrante)) return true;
            break;
        default:
            break;
    }
    Rehusar(s, m, "espera a la siguiente mano");
    return false;
}

bool Mesa::AtenderSiempre(int s, comms::ClientFrame& f, Participante& quien) {
    switch (f.kind) {
        case ClientFrameKind::Chat:
            if (f.seat != s) return false;
            ATodosYEntrantes(comms::BuildChatRelay(s, f.text));
            return true;
        case ClientFrameKind::Remove:
            if (f.seat == -1) f.seat = s;
            if (!PuedeQuitar(s, f.seat)) return false;
            if (f.seat != s) Expulsar(f.seat);
            Quitar(f.seat, true);
            return true;
        case ClientFrameKind::DameMsg:
            quien.Enviar(comms::BuildNothingWaiting());
            return true;
        default:
            return false;
    }
}

// A request every person makes once for the step the table waits for.
bool Mesa::PedirPaso(int s, Etapa paso) {
    if (etapa_ != paso || asientos_[s].pidio) return false;
    asientos_[s].pidio = true;
    return true;
}

bool Mesa::Atender(int s, const mensaje& m, comms::ClientFrame& f) {
    const auto en = [&](Etapa e) { return etapa_ == e; };
    switch (f.kind) {
        case ClientFrameKind::FinConexion:
            if (!en(Etapa::Reunion)) break;
            CerrarReunion();
            return true;
        case ClientFrameKind::Quien:
            if (!PedirPaso(s, Etapa::EsperaQuien)) break;
            return true;
        case ClientFrameKind::Cartas:
            if (!PedirPaso(s, Etapa::EsperaCartas)) break;
            return true;
        case ClientFrameKind::TirarCartas:
            if (!PedirPaso(s, Etapa::EsperaTirar)) break;
            return true;
        case ClientFrameKind::Pedir:
            if (!en(Etapa::EsperaPedir) || pedirRecibido_ || Iniciador() != s) break;
            RecibirPedir();
            return true;
        case ClientFrameKind::Bid:
            if (!en(Etapa::Pujando) || f.seat != s || turno_ != s || !PujaValida(s, f.value)) break;
            AplicarPuja(s, f.value);
            return true;
        case ClientFrameKind::TrumpChoice:
            if (!en(Etapa::EsperaPalo) || juego_.ganadorentubi != s) break;
            AplicarPalo(f.value);
            return true;
        case ClientFrameKind::Play:
            if (!en(Etapa::Jugando) || f.seat != s || turno_ != s || !juego_.PuedeTirar(s, f.value))
                break;
            AplicarCarta(s, f.value);
            return true;
        case ClientFrameKind::QuienGana:
            if (!en(Etapa::EsperaQuienGana) || Iniciador() != s) break;
            PasoQuienGana();
            return true;
        case ClientFrameKind::Click:
            if (asientos_[s].clicsDebidos.empty()) break;
            Clic(s);
            return true;
        case ClientFrameKind::Chat:
        case ClientFrameKind::Remove:
        case ClientFrameKind::DameMsg:
            if (!AtenderSiempre(s, f, *asientos_[s].p)) break;
            return true;
        case ClientFrameKind::Unknown:
            Rehusar(s, m, "trama desconocida");
            return false;
    }
    Rehusar(s, m, "fuera de turno o no valida");
    return false;
}

bool Mesa::Construida(const std::optional<mensaje>& m, Donde d) {
    if (m) return true;
    Registrar("error: una trama no se pudo construir (%s:%u)", d.file_name(),
              static_cast<unsigned>(d.line()));
    return false;
}

void Mesa::EnviarA(Participante& p, const std::optional<mensaje>& m, Donde d) {
    if (Construida(m, d)) p.Enviar(*m);
}

void Mesa::ATodos(const std::optional<mensaje>& m, Donde d) {
    if (!Construida(m, d)) return;
    for (Asiento& a : asientos_)
        if (a.p) a.p->Enviar(*m);
}

void Mesa::ATodosYEntrantes(const std::optional<mensaje>& m, Donde d) {
    if (!Construida(m, d)) return;
    for (Asiento& a : asientos_) {
        if (a.p) a.p->Enviar(*m);
        if (a.entrante) a.entrante->Enviar(*m);
    }
}

void Mesa::Enviar(int asiento, const std::optional<mensaje>& m, Donde d) {
    if (Construida(m, d) && asientos_[asiento].p) asientos_[asiento].p->Enviar(*m);
}

}  // namespace zanfaro::server
