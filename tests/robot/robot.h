#pragma once
// A protocol-level robot client: it speaks the frame catalogue as a human
// seat's game client does (the same requests, the same quarter-second
// continuation if asked to), keeps its own TJuego, plays legal cards with
// the engine's rules, checks every frame it receives against the catalogue
// and the rules, and scores every deal itself.

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "comms/server_frames.h"

namespace zanfaro::robot {

// How a robot behaves.
struct OpcionesRobot {
    std::string nombre = "ROBOT";
    // The server's numeric address, IPv4 or IPv6 (tests across the test internet).
    std::string host = "127.0.0.1";
    // Continuation delay after each answer, as the client's timer 52 (250 ms);
    // zero runs as fast as the server answers.
    std::chrono::milliseconds ritmo{0};
    // Up to this much more on each continuation, at random: a busy machine's
    // timer jitter.
    std::chrono::milliseconds vaiven{0};
    // Sends "1FINCONEXION#" once the interim roster shows this many people (0: never).
    int iniciarCon = 0;
    // Leaves (closes the socket) in this deal and trick (1-based; deal 0: never),
    // at the moment given: when the deal frame comes (before "5PEDIR#"), when
    // it is asked to play, or when the trick is complete (before "7QUIENGANA#").
    enum class Momento { AlRepartir, AlJugar, AlCompletarBaza };
    int salirEnMano = 0;
    int salirEnBaza = 0;
    Momento salirCuando = Momento::AlJugar;
    // Before each own bid and card, sends frames the server must refuse.
    bool enviarBasura = false;
    // Once the final roster has come: sends "X%d#" for this seat (-1: none) and
    // "ZDAMEMSG#" when preguntar is set.
    int quitarAsiento = -1;
    bool preguntar = false;
    // Chat lines sent once the final roster has come.
    std::vector<std::string> chats;
    // Called once, when the first roster shows the robot seated (tests order
    // their connections with it).
    std::function<void()> alSentarse;
    // Called with the deal number each time a deal frame arrives.
    std::function<void(int)> alRepartir;
    // Gives up after this long without finishing.
    std::chrono::milliseconds plazo{120000};
    // Runs a due continuation before it reads the next frame: with no pace it
    // then needs no bid delay of the server (benchmarks).
    bool continuarAntes = false;
    // Waits for frames by polling its socket without sleeping: a client whose
    // wake-ups cost nothing, so that a benchmark sees the server's own share
    // of a game (on a virtual machine each wake-up can cost tens of µs).
    bool sinDormir = false;
    // Drops a bid or play frame that comes before it has moved on to bidding
    // or play, as the game client does, and reads every pair it missed from
    // the next one; without it such a frame is a fault.
    bool tirarTempranas = false;
    // Keeps instead the frames that come before its hand flow is ready for
    // them (a turn frame during the deal step, the next trick's or deal's
    // frames before the answer to its click, as after a stall the server
    // went on without it) and handles them, in order, once it gets there.
    bool guardarTempranas = false;
    // The deal step (after the deal frame) runs this much later: a client on a
    // busy machine or behind a proxy that holds the deal frame.
    std::chrono::milliseconds retardoReparto{0};
    // Sends every frame byte by byte.
    bool goteo = false;
    // Before handling a frame, with this chance in a thousand, stops for
    // `pausa` reading and sending nothing (a client that hangs for a while).
    int pausasPorMil = 0;
    std::chrono::milliseconds pausa{0};
};

// One request and the time to the next frame received, for the benchmarks.
struct Peticion {
    char tipo = '?';  // Q "3QUIEN#", C "4CARTAS#", P "5PEDIR#", B bid, S suit, T
                      // "6TIRARCARTAS#", J card, G "7QUIENGANA#", K "7CLICK#"
    int mano = 0;     // deal number when it went out
    int indice = 0;   // requests of this type earlier in the deal
    std::chrono::steady_clock::time_point enviada;
    double ms = 0;  // to the next frame received
};

// One deal as the robot saw it, enough to score it again.
struct ManoVista {
    int numero = 0;
    char letra = '?';
    int triunfo = -1;
    std::array<int, comms::kSeats> pedidas{};
    std::array<int, comms::kSeats> hechas{};
};

// What a robot saw.
struct ResultadoRobot {
    bool terminada = false;  // the final frame came and matched
    bool salio = false;      // left on purpose (salirEnMano)
    bool expulsado = false;  // an 'X' frame named its own seat
    std::string error;       // the first fault found, empty when none
    std::string nombre;      // the name it ended with (after a clash)
    int asiento = -1;
    std::array<int, comms::kSeats> finales{};  // from the final frame
    std::vector<ManoVista> manos;
    std::vector<comms::ChatLine> chats;
    std::vector<comms::Join> entradas;
    std::vector<int> salidas;
    int nadaEnCola = 0;   // "YNADAENCOLA#" frames
    bool espero = false;  // got "WWAIT#"
    int reconexion = 0;   // deal number of the reconnection frame, 0 none
    std::string formato;  // of the final roster
    std::array<bool, comms::kSeats> computadoras{};  // kinds of the final roster
    std::array<std::string, comms::kSeats> nombres;  // names of the final roster
    std::uint64_t tramas = 0;                        // frames received
    std::vector<Peticion> peticiones;                // each request answered
    int tempranas = 0;  // early frames dropped or kept (tirarTempranas, guardarTempranas)
    int pausas = 0;     // stops made (pausasPorMil)
};

// Each seat's final score recomputed from the deals the robot saw, with the engine's
// per-deal rule: what the final frame must agree with.
std::array<int, comms::kSeats> SumaDeManos(const ResultadoRobot& r);

// Robot i (0 to 4, named BOTi) of a whole game played as fast as the server answers: no
// pause and no bid delay (it runs a due continuation before reading the next frame), and the
// fifth starts the game once five people sit.
OpcionesRobot RobotSinPausa(int i);

// Connects to host:puerto (127.0.0.1 unless told) and plays until the game ends, it leaves, or
// a fault or the deadline stops it.
ResultadoRobot JugarRobot(std::uint16_t puerto, const OpcionesRobot& opciones);

}  // namespace zanfaro::robot
