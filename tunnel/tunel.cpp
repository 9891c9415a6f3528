/*
 * Carries one TCP connection of the game to the other player's tunnel over a reliable libnice
 * stream. The host's side connects to the game server on loopback and the guest's side listens
 * there for the client; bytes from the game are framed into haciaFlujo, and frames from the stream
 * are unpacked from entrada into haciaJuego. Iniciar comes first, Remota then takes the other
 * side's signals, and Cerrar comes before destruction. The work is done in callbacks of GLib's
 * default main context, so the state has no locks. An orderly end needs an empty frame each way; a
 * failure ends at once.
 */
#include "tunnel/tunel.h"

#include <arpa/inet.h>
#include <errno.h>
#include <fcntl.h>
#include <glib-unix.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <nice/agent.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace zanfaro::tunel {

namespace {

constexpr guint kComponente = 1;
// Offered to the other side at most: each is one line over IRC.
constexpr std::size_t kMaxCandidatos = 12;
// One read from the game becomes one frame, so this must not pass 65535, the most that a frame's
// two length bytes can tell.
constexpr std::size_t kTrozo = 16384;
// Reading from the game stops while this much waits for the stream.
constexpr std::size_t kMaxPendiente = 256 * 1024;
// A connection that sends more than this towards one that does not read is cut.
constexpr std::size_t kMaxHaciaJuego = 8 * 1024 * 1024;
// A try every 200 ms within the 30000 ms below gives the game server about 150 chances to start
// listening.
constexpr guint kReintentoConexionMs = 200;
constexpr guint kPlazoServidorMs = 30000;
// After this side's end went out, time for the stream to deliver it.
constexpr guint kDespedidaMs = 2000;

NiceCandidateType TipoNice(TipoCandidato t) {
    switch (t) {
        case TipoCandidato::Local:
            return NICE_CANDIDATE_TYPE_HOST;
        case TipoCandidato::Reflejo:
            return NICE_CANDIDATE_TYPE_SERVER_REFLEXIVE;
        case TipoCandidato::ReflejoPar:
            return NICE_CANDIDATE_TYPE_PEER_REFLEXIVE;
        case TipoCandidato::Rele:
            return NICE_CANDIDATE_TYPE_RELAYED;
    }
    return NICE_CANDIDATE_TYPE_HOST;
}

std::optional<TipoCandidato> TipoNuestro(NiceCandidateType t) {
    switch (t) {
        case NICE_CANDIDATE_TYPE_HOST:
            return TipoCandidato::Local;
        case NICE_CANDIDATE_TYPE_SERVER_REFLEXIVE:
            return TipoCandidato::Reflejo;
        case NICE_CANDIDATE_TYPE_PEER_REFLEXIVE:
            return TipoCandidato::ReflejoPar;
        case NICE_CANDIDATE_TYPE_RELAYED:
            return TipoCandidato::Rele;
    }
    return std::nullopt;
}

// TCP_NODELAY sends the game's small messages at once instead of holding them to be joined with
// later ones.
void NoBloqueante(int fd) {
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    int uno = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &uno, sizeof uno);
}

}  // namespace

// The GLib sources and agent signals carry a pointer to this object, so it must stay at one
// address while they live and remove them all when it goes.
struct Tunel::Estado {
    OpcionesTunel o;
    AvisosTunel avisos;
    NiceAgent* agente = nullptr;
    guint flujo = 0;

    // The game's side.
    int escucha = -1;
    int juego = -1;
    guint vigiaEscucha = 0, vigiaJuego = 0;
    // The conditions for which vigiaJuego was installed, kept so that Vigilar replaces the source
    // only when they change.
    GIOCondition vigilado = GIOCondition(0);
    bool juegoConectado = false;
    bool juegoTermino = false;  // the game's side closed its connection
    guint reintento = 0;
    gint64 desdeConexion = 0;

    // The stream's side.
    std::vector<std::string> remotas;  // candidates until the other side's end
    std::optional<Credenciales> credencialesRemotas;
    // Set once, when the agent has been given the other side's data; from then on only a failure
    // from that side has any effect.
    bool remotasPuestas = false;
    bool listo = false;
    bool acabado = false;
    // finEnviado is set when the empty frame enters haciaFlujo, not when it has been delivered;
    // that is why QuizaAcabar still waits a while.
    bool finEnviado = false, finRecibido = false;
    NiceCandidateType tipoLocal = NICE_CANDIDATE_TYPE_HOST;
    NiceCandidateType tipoRemoto = NICE_CANDIDATE_TYPE_HOST;
    std::vector<Candidato> candidatosRemotos;

    // Also holds what a guest's client sends before a path exists; VaciarFlujo sends nothing until
    // listo.
    std::string haciaFlujo;  // framed bytes for the stream
    std::string haciaJuego;  // bytes for the game's connection
    std::string entrada;     // framed bytes from the stream not yet whole
    guint plazo = 0, plazoCliente = 0, despedida = 0, aviso = 0;
    // Whether gathering gave this side an address seen from outside and one on the relay;
    // MotivoSinCamino reads them.
    bool juntoStun = false, juntoRele = false;

    // Sources go before the descriptors they watch. A callback that ends its own source sets the
    // stored id to 0, because removing an id that is gone is an error in GLib.
    ~Estado() {
        for (guint* s :
             {&vigiaEscucha, &vigiaJuego, &reintento, &plazo, &plazoCliente, &despedida, &aviso})
            if (*s) g_source_remove(*s);
        if (escucha >= 0) ::close(escucha);
        if (juego >= 0) ::close(juego);
        if (agente) {
            // Unref drops only this object's reference. If something else still holds the agent,
            // its signals and received data must no longer reach this memory.
            g_signal_handlers_disconnect_matched(agente, G_SIGNAL_MATCH_DATA, 0, 0, nullptr,
                                                 nullptr, this);
            nice_agent_attach_recv(agente, flujo, kComponente, nullptr, nullptr, nullptr);
            g_object_unref(agente);
        }
    }

    // --- the end ------------------------------------------------------------------------

    void Acabar() {
        if (acabado) return;
        acabado = true;
        // The owner may destroy the tunnel from inside fin: nothing of this object is
        // touched after it.
        if (avisos.fin)
            aviso = g_idle_add(
                [](gpointer p) {
                    auto* self = static_cast<Estado*>(p);
                    // Cleared before fin runs: if fin destroys the tunnel, the destructor must not
                    // remove the source that is being dispatched.
                    self->aviso = 0;
                    self->avisos.fin();
                    return G_SOURCE_REMOVE;
                },
                this);
    }

    // The order matters: fallo is called directly, while Acabar leaves fin to a later turn of the
    // loop, so the owner has the reason before it hears of the end. Only the first failure is
    // told.
    void Falla(const std::string& motivo) {
        if (acabado) return;
        if (avisos.fallo) avisos.fallo(motivo);
        CerrarJuego();
        Acabar();
    }

    // Does not set juegoTermino, because a retry to the server also closes the socket here and the
    // connection is not over then.
    void CerrarJuego() {
        if (vigiaJuego) g_source_remove(vigiaJuego);
        vigiaJuego = 0;
        if (juego >= 0) ::close(juego);
        juego = -1;
    }

    void QuizaAcabar() {
        // Bytes for a game connection that is already closed will never go anywhere.
        if (juegoTermino && juego < 0) haciaJuego.clear();
        // Ends only when both empty frames have passed and the game has taken its last bytes.
        // Called again after each step that may complete this; the check of despedida keeps a
        // single timer.
        if (acabado || !finEnviado || !finRecibido || !haciaJuego.empty()) return;
        if (despedida) return;
        despedida = g_timeout_add(
            kDespedidaMs,
            [](gpointer p) {
                auto* self = static_cast<Estado*>(p);
                self->despedida = 0;
                self->Acabar();
                return G_SOURCE_REMOVE;
            },
            this);
    }

    // --- the game's connection -----------------------------------------------------------

    void Vigilar() {
        if (juego < 0) return;
        GIOCondition quiere = GIOCondition(0);
        // This holds back the game: with 262144 bytes or more waiting, its socket is not read and
        // TCP slows the sender. One read may overshoot, from 262143 to 278529 with its frame
        // header.
        if (!juegoTermino && haciaFlujo.size() < kMaxPendiente)
            quiere = GIOCondition(quiere | G_IO_IN);
        if (!haciaJuego.empty()) quiere = GIOCondition(quiere | G_IO_OUT);
        // Until the connect completes, only writability matters, since it announces the result.
        if (!juegoConectado) quiere = G_IO_OUT;
        if (vigiaJuego && quiere == vigilado) return;
        if (vigiaJuego) g_source_remove(vigiaJuego);
        vigiaJuego = 0;
        vigilado = quiere;
        // No source at all when nothing is wanted: poll reports a hang-up unasked and would wake
        // the loop again and again.
        if (quiere == 0) return;
        vigiaJuego = g_unix_fd_add(juego, quiere, &Estado::EnJuego, this);
    }

    static gboolean EnJuego(gint, GIOCondition cond, gpointer p) {
        auto* self = static_cast<Estado*>(p);
        // Each source serves one event. With the id cleared first, the handler may close the
        // socket, and Vigilar then installs a new source if one is still needed.
        self->vigiaJuego = 0;
        self->AtenderJuego(cond);
        self->Vigilar();
        return G_SOURCE_REMOVE;
    }

    void AtenderJuego(GIOCondition cond) {
        if (!juegoConectado) {
            int error = 0;
            socklen_t largo = sizeof error;
            ::getsockopt(juego, SOL_SOCKET, SO_ERROR, &error, &largo);
            // A connect that did not finish at once leaves its result in SO_ERROR, for example
            // ECONNREFUSED while the server is not yet listening.
            if (error != 0) return ReintentarServidor();
            juegoConectado = true;
            cond = GIOCondition(cond | G_IO_OUT);
        }
        if ((cond & G_IO_OUT) && !haciaJuego.empty()) EscribirJuego();
        // A hang-up or error also leads to a read, which takes any last bytes or reports the end.
        // juego is tested again because the write before may have closed it.
        if (juego >= 0 && (cond & (G_IO_IN | G_IO_HUP | G_IO_ERR)) && !juegoTermino) LeerJuego();
    }

    void EscribirJuego() {
        while (!haciaJuego.empty() && juego >= 0) {
            ssize_t n = ::send(juego, haciaJuego.data(), haciaJuego.size(), MSG_NOSIGNAL);
            // What is left stays in haciaJuego, and Vigilar, which the callers run afterwards,
            // asks to be told when the socket takes more.
            if (n < 0 && (errno == EAGAIN || errno == EINTR)) return;
            if (n <= 0) {
                // The game's side is gone: what it was sent is lost, as on a plain connection.
                haciaJuego.clear();
                CerrarJuego();
                TerminaJuego();
                return;
            }
            haciaJuego.erase(0, static_cast<std::size_t>(n));
        }
        // The other side had ended while bytes were still waiting here; now that they are out, the
        // game's connection can close.
        if (haciaJuego.empty() && finRecibido) {
            CerrarJuego();
            TerminaJuego();
        }
    }

    void LeerJuego() {
        char buf[kTrozo];
        ssize_t n = ::recv(juego, buf, sizeof buf, 0);
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) return;
        if (n <= 0) return TerminaJuego();
        Enmarcar(buf, static_cast<std::size_t>(n));
        VaciarFlujo();
    }

    // This side's connection ended: the other side is told, and its does the same.
    void TerminaJuego() {
        if (juegoTermino) return QuizaAcabar();
        juegoTermino = true;
        // If bytes still wait and the other side has not ended, the socket stays open for them:
        // the game may have closed only its sending half.
        if (haciaJuego.empty() || finRecibido) CerrarJuego();
        // An empty frame, the bytes 00 00, is the end mark. Data never makes one, since LeerJuego
        // frames only reads of at least one byte.
        Enmarcar(nullptr, 0);
        finEnviado = true;
        VaciarFlujo();
        QuizaAcabar();
    }

    void ConectarServidor() {
        juego = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // Made non-blocking before the connect, which then normally returns EINPROGRESS instead of
        // stopping the loop.
        NoBloqueante(juego);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(o.puerto);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        juegoConectado = false;
        int r = ::connect(juego, reinterpret_cast<sockaddr*>(&a), sizeof a);
        if (r == 0) juegoConectado = true;
        if (r != 0 && errno != EINPROGRESS) return ReintentarServidor();
        Vigilar();
    }

    // The server may still be starting: it is tried again for a while.
    void ReintentarServidor() {
        CerrarJuego();
        // The monotonic clock counts microseconds, so 30000 ms become 30000000. The count starts
        // when the stream is ready, not at each try.
        if (g_get_monotonic_time() - desdeConexion > gint64(kPlazoServidorMs) * 1000)
            return Falla("el servidor de la partida no contesta en el puerto " +
                         std::to_string(o.puerto));
        reintento = g_timeout_add(
            kReintentoConexionMs,
            [](gpointer p) {
                auto* self = static_cast<Estado*>(p);
                self->reintento = 0;
                self->ConectarServidor();
                return G_SOURCE_REMOVE;
            },
            this);
    }

    bool Escuchar() {
        escucha = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        int uno = 1;
        ::setsockopt(escucha, SOL_SOCKET, SO_REUSEADDR, &uno, sizeof uno);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(o.puerto);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t largo = sizeof a;
        // The chain stops at the first call that fails, so errno still holds its reason.
        // getsockname is needed because port 0 lets the system choose.
        if (::bind(escucha, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
            ::listen(escucha, 1) != 0 ||
            ::getsockname(escucha, reinterpret_cast<sockaddr*>(&a), &largo) != 0) {
            Falla(std::string("no se puede escuchar en este equipo: ") + std::strerror(errno));
            return false;
        }
        // Told before the agent exists, so the client may connect while a path is still being
        // sought.
        if (avisos.puerto) avisos.puerto(ntohs(a.sin_port));
        vigiaEscucha = g_unix_fd_add(escucha, G_IO_IN, &Estado::EnEscucha, this);
        return true;
    }

    static gboolean EnEscucha(gint, GIOCondition, gpointer p) {
        auto* self = static_cast<Estado*>(p);
        int fd = ::accept4(self->escucha, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) return G_SOURCE_CONTINUE;
        // One game client per tunnel: the listener is done.
        self->vigiaEscucha = 0;
        ::close(self->escucha);
        self->escucha = -1;
        // The limit for the client's arrival runs only if the stream was ready first; it must not
        // fire once the client is here.
        if (self->plazoCliente) g_source_remove(self->plazoCliente);
        self->plazoCliente = 0;
        NoBloqueante(fd);
        self->juego = fd;
        self->juegoConectado = true;
        self->Vigilar();
        self->VaciarFlujo();
        return G_SOURCE_REMOVE;
    }

    // --- the stream ------------------------------------------------------------------------

    void Enmarcar(const char* datos, std::size_t n) {
        // The length goes high byte first: 300 bytes are announced as 01 2C.
        haciaFlujo.push_back(static_cast<char>(n >> 8));
        haciaFlujo.push_back(static_cast<char>(n & 0xFF));
        haciaFlujo.append(datos ? datos : "", n);
    }

    void VaciarFlujo() {
        while (listo && !haciaFlujo.empty()) {
            // A send may cut through a frame or join several: the stream is an ordered run of
            // bytes, and Recibido finds the frames again by their lengths.
            const guint n = static_cast<guint>(std::min<std::size_t>(haciaFlujo.size(), 65535));
            gint enviados = nice_agent_send(agente, flujo, kComponente, n, haciaFlujo.data());
            if (enviados <= 0) break;  // the stream says when it takes more
            haciaFlujo.erase(0, static_cast<std::size_t>(enviados));
        }
        // Sending may have brought haciaFlujo below its limit, so reading from the game can
        // resume.
        Vigilar();
    }

    void Recibido(const char* datos, std::size_t n) {
        entrada.append(datos, n);
        std::size_t pos = 0;
        // With 00 03 "abc" 00 in entrada, "abc" goes to the game and the last 00 stays until the
        // other half of its length arrives.
        while (entrada.size() - pos >= 2) {
            const std::size_t largo = (static_cast<unsigned char>(entrada[pos]) << 8) |
                                      static_cast<unsigned char>(entrada[pos + 1]);
            if (largo == 0) {
                finRecibido = true;
                pos += 2;
                continue;
            }
            if (entrada.size() - pos - 2 < largo) break;
            // Bytes after the end mark or for a closed game connection are dropped, but pos still
            // passes over them to keep the frames in step. A guest's client that has not come yet
            // is another case: its bytes are kept.
            if (!finRecibido && !(juegoTermino && juego < 0))
                haciaJuego.append(entrada, pos + 2, largo);
            pos += 2 + largo;
        }
        entrada.erase(0, pos);
        // The stream keeps delivering however slowly the game reads, so this limit is what bounds
        // the memory. Dropping the bytes first lets TerminaJuego close the socket at once.
        if (haciaJuego.size() > kMaxHaciaJuego) {
            haciaJuego.clear();
            return TerminaJuego();
        }
        // While the host's connect is under way the bytes wait in haciaJuego; AtenderJuego writes
        // them when it succeeds.
        if (juego >= 0 && juegoConectado) EscribirJuego();
        if (finRecibido && !juegoTermino) {
            // The other side's connection ended: this one ends once its bytes are out.
            if (juego < 0 || haciaJuego.empty()) {
                CerrarJuego();
                TerminaJuego();
            }
        }
        Vigilar();
        QuizaAcabar();
    }

    static void EnRecibir(NiceAgent*, guint, guint, guint n, gchar* datos, gpointer p) {
        static_cast<Estado*>(p)->Recibido(datos, n);
    }

    static void EnEscribible(NiceAgent*, guint, guint, gpointer p) {
        static_cast<Estado*>(p)->VaciarFlujo();
    }

    static void EnPar(NiceAgent*, guint, guint, NiceCandidate* local, NiceCandidate* remoto,
                      gpointer p) {
        auto* self = static_cast<Estado*>(p);
        self->tipoLocal = local->type;
        self->tipoRemoto = remoto->type;
    }

    static void EnEstado(NiceAgent*, guint, guint componente, guint estado, gpointer p) {
        auto* self = static_cast<Estado*>(p);
        if (componente != kComponente) return;
        // Only the first ready state counts; a second run of Listo would open another connection
        // to the server.
        if (estado == NICE_COMPONENT_STATE_READY && !self->listo) self->Listo();
        if (estado == NICE_COMPONENT_STATE_FAILED) self->Roto();
    }

    Ruta RutaElegida() const {
        // One end is enough to decide, and the relay weighs most: a host candidate here with a
        // relayed one there is Rele, host with reflexive is Routers, and host with host is
        // RedLocal.
        auto es = [&](NiceCandidateType t) { return tipoLocal == t || tipoRemoto == t; };
        if (es(NICE_CANDIDATE_TYPE_RELAYED)) return Ruta::Rele;
        if (es(NICE_CANDIDATE_TYPE_SERVER_REFLEXIVE) || es(NICE_CANDIDATE_TYPE_PEER_REFLEXIVE))
            return Ruta::Routers;
        return Ruta::RedLocal;
    }

    void Listo() {
        listo = true;
        if (plazo) g_source_remove(plazo);
        plazo = 0;
        if (avisos.listo) avisos.listo(RutaElegida());
        if (o.papel == Papel::Anfitrion) {
            desdeConexion = g_get_monotonic_time();
            ConectarServidor();
        } else if (juego < 0) {
            plazoCliente = g_timeout_add(
                static_cast<guint>(o.plazoCliente.count()),
                [](gpointer p) {
                    auto* self = static_cast<Estado*>(p);
                    self->plazoCliente = 0;
                    self->Falla("el juego no se conectó al túnel");
                    return G_SOURCE_REMOVE;
                },
                this);
        }
        VaciarFlujo();
    }

    void Roto() {
        if (!listo) return Falla(MotivoSinCamino());
        // Once both ends have been exchanged, losing the path is no failure: the other tunnel may
        // have finished while this one still waits out its farewell.
        if (finEnviado && finRecibido) return;
        Falla("se perdió la conexión con el otro jugador");
    }

    // Why no way was found, from what this side could see.
    std::string MotivoSinCamino() const {
        bool reflejoRemoto = false, releRemoto = false;
        // What the other side offered is weighed with what this side gathered. A configured relay
        // that gave no address, facing a player who sent only host candidates, yields both the
        // relay's reason and the one about his router.
        for (const Candidato& c : candidatosRemotos) {
            reflejoRemoto |= c.tipo == TipoCandidato::Reflejo;
            releRemoto |= c.tipo == TipoCandidato::Rele;
        }
        if (!credencialesRemotas) return "el otro jugador no contestó a tiempo";
        std::string m = "no hay camino entre los dos equipos";
        if (o.turn && !juntoRele)
            m += "; el relé " + o.turn->ip + " no dio dirección (¿usuario o clave?)";
        else if (!o.turn && !releRemoto)
            m += "; ninguno de los dos tiene un relé (TURN) en " + std::string("ZFR4RED.INI");
        if (o.stun && !juntoStun) m += "; el servidor STUN " + o.stun->ip + " no contestó";
        if (!reflejoRemoto && !releRemoto) m += "; el otro equipo no ve su router desde fuera";
        return m;
    }

    static void EnReunido(NiceAgent*, guint, gpointer p) { static_cast<Estado*>(p)->Reunido(); }

    void Reunido() {
        gchar* ufrag = nullptr;
        gchar* pwd = nullptr;
        nice_agent_get_local_credentials(agente, flujo, &ufrag, &pwd);
        // The order of the signals is part of the agreement: credentials, candidates, then the
        // end, at which the receiving side hands everything to its agent.
        if (avisos.senal) avisos.senal(Credenciales{ufrag, pwd});
        g_free(ufrag);
        g_free(pwd);
        GSList* lista = nice_agent_get_local_candidates(agente, flujo, kComponente);
        std::size_t dados = 0;
        for (GSList* i = lista; i; i = i->next) {
            auto* c = static_cast<NiceCandidate*>(i->data);
            auto tipo = TipoNuestro(c->type);
            if (!tipo || c->transport != NICE_CANDIDATE_TRANSPORT_UDP) continue;
            // Noted before the limit of candidates is applied, so a relay address in thirteenth
            // place still counts as obtained.
            juntoStun |= c->type == NICE_CANDIDATE_TYPE_SERVER_REFLEXIVE;
            juntoRele |= c->type == NICE_CANDIDATE_TYPE_RELAYED;
            if (dados == kMaxCandidatos) continue;
            char ip[NICE_ADDRESS_STRING_LEN];
            nice_address_to_string(&c->addr, ip);
            Candidato nuestro{c->foundation, c->priority, ip,
                              static_cast<std::uint16_t>(nice_address_get_port(&c->addr)), *tipo};
            // A candidate that the other side's reader would refuse is not sent and takes none of
            // the twelve places.
            if (!Lee(Escribe(nuestro))) continue;
            if (avisos.senal) avisos.senal(nuestro);
            ++dados;
        }
        g_slist_free_full(lista, reinterpret_cast<GDestroyNotify>(&nice_candidate_free));
        if (avisos.senal) avisos.senal(FinCandidatos{});
    }

    void PonerRemotas() {
        // Without credentials nothing is marked as done, so an end signal that comes too early
        // does not prevent a later one from working.
        if (remotasPuestas || !credencialesRemotas) return;
        remotasPuestas = true;
        nice_agent_set_remote_credentials(agente, flujo, credencialesRemotas->usuario.c_str(),
                                          credencialesRemotas->clave.c_str());
        GSList* lista = nullptr;
        for (const Candidato& c : candidatosRemotos) {
            NiceCandidate* n = nice_candidate_new(TipoNice(c.tipo));
            n->transport = NICE_CANDIDATE_TRANSPORT_UDP;
            n->stream_id = flujo;
            n->component_id = kComponente;
            n->priority = c.prioridad;
            g_strlcpy(n->foundation, c.fundacion.c_str(), NICE_CANDIDATE_MAX_FOUNDATION);
            // An address that libnice cannot parse costs only its own candidate.
            if (!nice_address_set_from_string(&n->addr, c.direccion.c_str())) {
                nice_candidate_free(n);
                continue;
            }
            nice_address_set_port(&n->addr, c.puerto);
            lista = g_slist_append(lista, n);
        }
        if (lista) nice_agent_set_remote_candidates(agente, flujo, kComponente, lista);
        g_slist_free_full(lista, reinterpret_cast<GDestroyNotify>(&nice_candidate_free));
        // The list has been freed, but the pointer is only compared: null means that no candidate
        // got into it.
        if (!lista) Falla("el otro jugador no dio ninguna dirección");
    }

    bool CrearAgente() {
        // The reliable mode gives the ordered byte stream that the framing depends on. Consent
        // checks let a path that dies later show up as a failed component.
        auto opciones =
            NiceAgentOption(NICE_AGENT_OPTION_RELIABLE | NICE_AGENT_OPTION_CONSENT_FRESHNESS);
        agente =
            nice_agent_new_full(g_main_context_default(), NICE_COMPATIBILITY_RFC5245, opciones);
        if (!agente) return false;
        // ICE wants one controlling side and one controlled, so the role decides it. TCP
        // candidates are off because the signal lines describe only UDP ones.
        g_object_set(agente, "controlling-mode", o.papel == Papel::Anfitrion, "ice-tcp", FALSE,
                     "upnp", FALSE, nullptr);
        if (o.stun)
            g_object_set(agente, "stun-server", o.stun->ip.c_str(), "stun-server-port",
                         guint(o.stun->puerto), nullptr);
        // With no address given, libnice uses those of the machine's interfaces; giving some
        // restricts it to them.
        for (const std::string& d : o.direcciones) {
            NiceAddress a;
            if (nice_address_set_from_string(&a, d.c_str()))
                nice_agent_add_local_address(agente, &a);
        }
        // The handlers are connected before gathering starts, so none of its signals can be
        // missed.
        g_signal_connect(agente, "candidate-gathering-done", G_CALLBACK(&Estado::EnReunido), this);
        g_signal_connect(agente, "component-state-changed", G_CALLBACK(&Estado::EnEstado), this);
        g_signal_connect(agente, "new-selected-pair-full", G_CALLBACK(&Estado::EnPar), this);
        g_signal_connect(agente, "reliable-transport-writable", G_CALLBACK(&Estado::EnEscribible),
                         this);
        flujo = nice_agent_add_stream(agente, 1);
        if (flujo == 0) return false;
        nice_agent_set_stream_name(agente, flujo, "application");
        // The relay belongs to a stream's component, so it can only be set once the stream has its
        // id, and it must be there before gathering to yield a candidate.
        if (o.turn)
            nice_agent_set_relay_info(agente, flujo, kComponente, o.turn->ip.c_str(),
                                      o.turn->puerto, o.usuario.c_str(), o.clave.c_str(),
                                      NICE_RELAY_TYPE_TURN_UDP);
        nice_agent_attach_recv(agente, flujo, kComponente, g_main_context_default(),
                               &Estado::EnRecibir, this);
        return nice_agent_gather_candidates(agente, flujo);
    }
};

Tunel::Tunel(OpcionesTunel opciones, AvisosTunel avisos) : e_(std::make_unique<Estado>()) {
    e_->o = std::move(opciones);
    e_->avisos = std::move(avisos);
}

// Defined here, where Estado is complete, because the unique_ptr has to be able to delete it.
Tunel::~Tunel() = default;

bool Tunel::Iniciar() {
    Estado& e = *e_;
    // The guest's port is opened first, and a failure there stops before any agent is made. When
    // this method returns false, Falla has already told the reason and scheduled fin.
    if (e.o.papel == Papel::Invitado && !e.Escuchar()) return false;
    if (!e.CrearAgente()) {
        e.Falla("no se pudo preparar la conexión (ICE)");
        return false;
    }
    // One limit covers the wait for the other side's signals and the search for a path; Listo
    // cancels it.
    e.plazo = g_timeout_add(
        static_cast<guint>(e.o.plazo.count()),
        [](gpointer p) {
            auto* self = static_cast<Estado*>(p);
            self->plazo = 0;
            self->Falla(self->MotivoSinCamino());
            return G_SOURCE_REMOVE;
        },
        &e);
    return true;
}

void Tunel::Remota(const Senal& s) {
    Estado& e = *e_;
    // The agent already has its data, or all is over: late credentials and candidates are ignored.
    // Falla does nothing itself after the end.
    if (e.acabado || e.remotasPuestas) {
        if (const auto* f = std::get_if<Fallo>(&s)) e.Falla("el otro jugador: " + f->motivo);
        return;
    }
    if (const auto* c = std::get_if<Credenciales>(&s)) e.credencialesRemotas = *c;
    if (const auto* c = std::get_if<Candidato>(&s)) {
        // The other side decides how many lines it sends, so those beyond the twelfth are dropped.
        if (e.candidatosRemotos.size() < kMaxCandidatos) e.candidatosRemotos.push_back(*c);
    }
    if (std::holds_alternative<FinCandidatos>(s)) e.PonerRemotas();
    if (const auto* f = std::get_if<Fallo>(&s)) e.Falla("el otro jugador: " + f->motivo);
}

void Tunel::Cerrar() {
    Estado& e = *e_;
    if (!e.agente) return;
    // An inner loop on the same default context lets the agent release what it holds on a relay.
    // Other callbacks of this tunnel can still run meanwhile, so the object must stay whole until
    // this returns.
    GMainLoop* espera = g_main_loop_new(g_main_context_default(), FALSE);
    auto termina = [](gpointer p) {
        g_main_loop_quit(static_cast<GMainLoop*>(p));
        return G_SOURCE_REMOVE;
    };
    // The answer may come after the second is up: it holds the loop object of its own.
    nice_agent_close_async(
        e.agente,
        [](GObject*, GAsyncResult*, gpointer p) {
            g_main_loop_quit(static_cast<GMainLoop*>(p));
            g_main_loop_unref(static_cast<GMainLoop*>(p));
        },
        g_main_loop_ref(espera));
    // Kept as a source object and not as an id: destroying it is valid whether or not it has
    // already fired.
    GSource* plazo = g_timeout_source_new(1000);
    g_source_set_callback(plazo, termina, espera, nullptr);
    g_source_attach(plazo, nullptr);
    g_main_loop_run(espera);
    g_source_destroy(plazo);
    g_source_unref(plazo);
    g_main_loop_unref(espera);
}

const char* TextoRuta(Ruta r) {
    switch (r) {
        case Ruta::RedLocal:
            return "Conexión directa en la red local";
        case Ruta::Routers:
            return "Conexión directa a través de los routers";
        case Ruta::Rele:
            return "Conexión por relé";
    }
    return "";
}

const char* PalabraRuta(Ruta r) {
    switch (r) {
        case Ruta::RedLocal:
            return "local";
        case Ruta::Routers:
            return "routers";
        case Ruta::Rele:
            return "rele";
    }
    return "";
}

std::optional<Ruta> RutaDePalabra(const std::string& palabra) {
    // Compares with the words that PalabraRuta writes, so both directions agree; a new way must be
    // added to this list to be readable.
    for (Ruta r : {Ruta::RedLocal, Ruta::Routers, Ruta::Rele}) {
        if (palabra == PalabraRuta(r)) return r;
    }
    return std::nullopt;
}

}  // namespace zanfaro::tunel
