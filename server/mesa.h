#pragma once
// The table: five seats, the gathering, and every step of a game in the
// order the clients expect, with the engine's TJuego as the game state.

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "comms/client_frames.h"
#include "comms/server_frames.h"
#include "engine/cjuego.h"
#include "engine/niveles/nivel.h"
#include "partida/partida_guardada.h"
#include "server/observador_mesa.h"
#include "server/ordenador.h"
#include "server/participante.h"
#include "server/temporizador.h"

namespace zanfaro::server {

// A seated person who sends nothing the table waits for in this time has its
// steps taken by the computer until its next frame.
inline constexpr std::chrono::milliseconds kPlazoSilencio{120000};
// The seat in turn that has not answered in this time gets its turn frame
// again, and again after each such interval (a client whose deal step ran
// late may have dropped it).
inline constexpr std::chrono::milliseconds kPlazoReenvio{3000};

// A client moves on from the deal frame (and the second trump) to asking for
// the bids this long after it: its continuation step.
inline constexpr std::chrono::milliseconds kPasoCliente{250};

// What a table is set up with.
struct ConfigMesa {
    std::string formato;                   // deal letters from deal 1 on, without the 'X'
    std::vector<std::string> nombres;      // names for the computer seats, in order of use
    std::optional<std::uint64_t> semilla;  // fixed deck and first dealer (tests, benchmarks)
    // Wait between the initiator's "5PEDIR#" and the first bid frame: every client
    // must have left the deal phase first, or it drops the frame and the table stalls.
    std::chrono::milliseconds retardoPuja{200};
    std::chrono::milliseconds plazoSilencio = kPlazoSilencio;
    std::chrono::milliseconds plazoReenvio = kPlazoReenvio;
    NivelOrdenador nivel = NivelPorDefecto;  // how the computer seats play
    // Told of every deal, of the end and of a person leaving; may be null.
    ObservadorMesa* observador = nullptr;
    // A saved game the table starts from instead of gathering players (its format, seats and
    // level replace the ones above): the person who comes takes its person's seat, the deal
    // in progress is dealt again with its saved cards.
    std::optional<PartidaGuardada> reanudar;
    // With reanudar: the moves saved of its deal in progress are made again, in order, before
    // anyone is asked (a position started part-way); without it the deal starts afresh.
    bool jugarMovimientos = false;
};

// The stage of the table: what it is waiting for.
enum class Etapa {
    Reunion,          // players gather until "1FINCONEXION#"
    EsperaQuien,      // every person asks "3QUIEN#" (the next deal or the end)
    EsperaCartas,     // every person asks "4CARTAS#"
    EsperaPedir,      // the initiator's "5PEDIR#" (then the bid delay)
    Pujando,          // the seat in turn bids
    EsperaPalo,       // the auction winner chooses trumps
    EsperaTirar,      // every person asks "6TIRARCARTAS#"
    Jugando,          // the seat in turn plays
    EsperaQuienGana,  // the initiator's "7QUIENGANA#"
    Fin,              // final scores sent
};

// One table of five seats.
class Mesa {
  public:
    Mesa(ConfigMesa config, Temporizador& temporizador);

    // A client has registered with `nombre`. Returns its seat (a name clash is
    // answered with a '2' frame first), or nullopt when there is no seat for it.
    std::optional<int> Llegar(std::unique_ptr<Participante> p, const std::string& nombre);
    // A whole frame from the client of `asiento`.
    void Recibir(int asiento, const mensaje& m);
    // The client of `asiento` has gone.
    void Marchar(int asiento);

    // True once the final scores went out.
    bool Terminada() const { return etapa_ == Etapa::Fin; }
    // True while a game is under way with a person seated at the table.
    bool PartidaConPersonas() const;
    Etapa EtapaActual() const { return etapa_; }
    // The seat whose move alone the table waits for (a bid, a card, trumps,
    // the initiator's request), or -1 while it waits for everyone or no one.
    int QuienSigue() const;
    const TJuego& Juego() const { return juego_; }
    // The game as a saved game: the deal in progress as dealt with the moves made in it, or
    // the next deal, not dealt, between two deals; nullopt when no game is under way or every
    // deal has been played.
    std::optional<PartidaGuardada> Foto() const;

  private:
    struct Asiento {
        std::unique_ptr<Participante> p;         // null while empty (gathering only)
        std::unique_ptr<Participante> entrante;  // a client waiting for the next deal
        std::string nombre;
        std::string nombreEntrante;
        bool pidio = false;  // asked for the step the table waits for
        // The after-trick answers its clicks are owed (whether the deal is
        // over), oldest first: a seat silent for a while clicks late, and once
        // for every trick it saw.
        std::deque<bool> clicsDebidos;
        bool callado = false;  // silent too long: the computer takes its steps
        int silencios = 0;     // times it was found silent
        // While silent: the last step every person asks for that went on
        // without it, and since when the table had waited at it.
        struct Saltado {
            Etapa etapa;
            Temporizador::Reloj::time_point desde;
        };
        std::optional<Saltado> saltado;
    };

    // What the table waits for; a change of it restarts the watch.
    struct Espera {
        Etapa etapa = Etapa::Reunion;
        int mano = 0, baza = 0, fase = 0, turno = -1, pares = 0, pidieron = 0;
        bool pedir = false;
        bool operator==(const Espera&) const = default;
    };

    // A saved game (mesa_guardada.cpp).
    void Reanudar(const PartidaGuardada& g);
    void Repartir();
    void Anotar(const JugadaGuardada& j) { movimientos_.push_back(j); }
    // The next saved move made again when it is the step the table waits for; false when it
    // is not (a move that does not fit there drops the rest, and the table plays on).
    bool Forzar();
    // The next saved move is `asiento`'s: its turn frame names no seat, so that no dialog
    // asks a person for a move already made.
    bool Forzada(int asiento) const;
    int Anunciado(int asiento) const { return Forzada(asiento) ? -1 : asiento; }

    // Seating and rosters.
    std::optional<int> SentarEnReunion(std::unique_ptr<Participante> p, const std::string& nombre);
    std::optional<int> SentarEnPartida(std::unique_ptr<Participante> p, const std::string& nombre);
    std::string NombreUnico(const std::string& pedido, int asiento) const;
    std::array<comms::RosterSeat, comms::kSeats> Plazas(int entrante) const;
    void EnviarRosterProvisional();
    void CerrarReunion();
    void SentarEntrantes();
    bool QuedanManos() const;
    void Quitar(int asiento, bool desconectar);
    void CerrarHueco(int asiento);
    bool PuedeQuitar(int quien, int objetivo) const;

    // Dispatch.
    bool Atender(int asiento, const mensaje& m, comms::ClientFrame& f);
    bool AtenderEntrante(int asiento, const mensaje& m, comms::ClientFrame& f);
    bool AtenderTrasFin(int asiento, const mensaje& m, comms::ClientFrame& f);
    static bool EsPaso(comms::ClientFrameKind k);
    static Etapa EtapaDePeticion(comms::ClientFrameKind k);
    void CerrarPeticiones();
    void Despertar(int asiento, Temporizador::Reloj::time_point pasoDesde);
    void Expulsar(int asiento);
    bool Expulsado(const std::string& nombre) const;
    // The frames a client may send whatever the table does: chat, leaving (or, for the
    // initiator, removing another) and asking for waiting frames. False when refused.
    bool AtenderSiempre(int asiento, comms::ClientFrame& f, Participante& quien);
    void Rehusar(int asiento, const mensaje& m, const char* motivo);
    bool PedirPaso(int asiento, Etapa paso);

    // Steps of the game.
    void Avanzar();
    bool PasoAutomatico();
    bool TodosPidieron() const;
    int Iniciador() const;
    bool Esperado(int asiento) const;
    Participante& Juega(int asiento);
    void PasoQuien();
    void PasoCartas();
    void RecibirPedir(bool suplente = false);
    void EmpezarPujas();
    bool PujaValida(int asiento, int puja) const;
    PeticionPuja Peticion(int asiento) const;
    void AplicarPuja(int asiento, int puja);
    void FinPujas();
    void RegistrarPujas() const;
    void AplicarPalo(int palo);
    void PasoTirar();
    void AplicarCarta(int asiento, int hueco);
    void PasoQuienGana();
    void Clic(int asiento);

    // The watch over a stalled table: the turn frame again, then silence.
    Espera EsperaActual() const;
    void Vigilar();
    void ArmarVigia(std::chrono::milliseconds plazo);
    void Vigia();
    int TurnoPorRepetir() const;
    void ReenviarTurno();
    void Callar();

    // Sending. A frame that failed to build is a fault of the table: it is
    // logged with the place that built it, never dropped in silence.
    // The place that built a frame. The builtins, not std::source_location, which the
    // clang of the fuzz build lacks with this standard library.
    struct Donde {
        const char* fichero;
        unsigned linea;
        static constexpr Donde current(const char* f = __builtin_FILE(),
                                       unsigned l = __builtin_LINE()) {
            return {f, l};
        }
        const char* file_name() const { return fichero; }
        unsigned line() const { return linea; }
    };
    void ATodos(const std::optional<mensaje>& m, Donde d = Donde::current());
    void ATodosYEntrantes(const std::optional<mensaje>& m, Donde d = Donde::current());
    void Enviar(int asiento, const std::optional<mensaje>& m, Donde d = Donde::current());
    static bool Construida(const std::optional<mensaje>& m, Donde d);
    static void EnviarA(Participante& p, const std::optional<mensaje>& m,
                        Donde d = Donde::current());

    ConfigMesa config_;
    Temporizador& temporizador_;
    TJuego juego_;
    std::array<Asiento, comms::kSeats> asientos_;
    Etapa etapa_ = Etapa::Reunion;
    std::uint32_t primerRepartidor_ = 0;
    bool avanzando_ = false;
    bool pedirRecibido_ = false;
    std::uint64_t generacion_ = 0;  // cancels a delayed bid start of an older step
    int fasePuja_ = 0;              // 0 first (or only) bidding phase, 1 a 'T' deal's second
    int turno_ = -1;                // seat to bid or play
    int ordenPuja_ = 0;
    int totalFase_ = 0;
    std::array<int, comms::kSeats> pujaInicial_{};
    std::vector<comms::SeatValue> pares_;  // bids of this phase, or cards of this trick
    std::optional<mensaje> ultimaTurno_;   // the last bid or play frame
    Ordenador suplente_;                   // plays the steps of a silent seat
    Espera espera_;
    Temporizador::Reloj::time_point esperaDesde_{};
    bool vigiaArmada_ = false;
    Temporizador::Reloj::time_point vigiaPara_{};   // when the live watch fires
    std::uint64_t vigiaVez_ = 0;                    // which watch is the live one
    Temporizador::Reloj::time_point pedirDesde_{};  // when the deal (or second trump) went out
    int reenvios_ = 0;                              // turn frames sent again in this wait
    std::set<std::string> expulsados_;              // names another player took out
    // The saved game's side: the seat kept for the resumed game's person, the cards of the
    // next deal when it is dealt again, the deal in progress as dealt and its moves, and
    // whether the table stopped for good (its offline player left).
    std::optional<int> reservado_;
    std::optional<std::array<std::vector<CartaGuardada>, comms::kSeats>> cartasGuardadas_;
    std::optional<CartaGuardada> pintaGuardada_;
    std::array<std::vector<CartaGuardada>, comms::kSeats> repartidas_;
    CartaGuardada pintaRepartida_;
    std::vector<JugadaGuardada> movimientos_;
    std::deque<JugadaGuardada> forzadas_;  // the saved moves still to make again
    bool detenida_ = false;
};

}  // namespace zanfaro::server
