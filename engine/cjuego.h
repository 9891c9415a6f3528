// The whole state of one table: seats, hands, bids, tricks, the table, the trump card,
// the game format, the phase and the client's identity; with the rules of play and the
// deal score, written once for the client and the server.
#pragma once

#include <array>
#include <climits>
#include <cstddef>
#include <memory>

#include "engine/clases4.h"
#include "engine/cuadrochat.h"

// Errors of the legal-card check (0 = the card may be played).
enum : int {
    TiroValido = 0,
    TiroSeguirPalo = 1,
    TiroSuperarTriunfo = 2,
    TiroSeguirYSuperar = 3,
    TiroTriunfo = 4,
};

// The message shown for each error of the legal-card check (index 1..4; 0 is empty).
inline constexpr const char* MensajesTiro[5] = {
    "",
    "TIENES QUE SEGUIR AL PALO",
    "TIENES QUE TIRAR UN TRIUNFO\nY ASEGÚRATE DE QUE LO SUPERAS",
    "TIENES QUE SEGUIR AL PALO\nY ASEGÚRATE DE QUE LO SUPERAS",
    "TIENES QUE TIRAR UN TRIUNFO",
};

// Whether card c, played after mejor, takes the trick from it: a higher card of the same
// suit, or a trump on a card that is not one. The one comparison behind the winning card;
// written without branches, since which card wins follows the shuffle and a branch on it
// would be mispredicted about every other time.
inline bool CartaSupera(const TCarta& c, const TCarta& mejor, int triunfo) {
    const bool mismo = c.palo == mejor.palo;
    return (mismo & (c.numero > mejor.numero)) |
           (!mismo & (mejor.palo != triunfo) & (c.palo == triunfo));
}

// What the legal-card rule asks of one seat on the trick in play, worked out once per turn
// from the table and the seat's hand: any card (palo -1), or a card of suit palo with a
// value index of at least minimo. A card it does not allow gets error.
struct TiroExigido {
    int palo = -1;
    int minimo = INT_MIN;
    int error = TiroValido;

    // Whether the rule allows playing c.
    bool Permite(const TCarta& c) const {
        return (palo < 0) | ((c.palo == palo) & (c.numero >= minimo));
    }
    // Error 0..4 of playing c (0 = allowed).
    int Error(const TCarta& c) const { return Permite(c) ? TiroValido : error; }
};

// Letters of the game format beyond the digits '1'..'8'.
inline constexpr char FormatoNormal = 'N';
inline constexpr char FormatoIndios = 'I';
inline constexpr char FormatoSubasta = 'S';
inline constexpr char FormatoSubastaDoble = 'T';
inline constexpr char FormatoOcho = 'O';
inline constexpr char FormatoFin = 'X';

// Cards per player of a format letter; 0 for a letter that is not a format letter and for
// 'N' (whose count is whatever is stored).
int CartasDeLetra(char letra);

// Places of the seats by score (1 = best) from the score rows.
void ObtenerPosiciones(const TJugador* const jugadores[NumAsientos], int num_partida,
                       int posix[NumAsientos]);

// Points a seat gains (or loses) in a deal: bid p, tricks h, oros when the trump is Oros,
// solo when this seat is the only one that made its bid.
int IncrementoPuntos(int p, int h, bool oros, bool solo);

// One card played in a deal: the seat and the card, for computer seats that read the play.
struct Jugada {
    int asiento = -1;
    int palo = -1;
    int numero = -1;
};

// The game state of a table.
class TJuego {
  public:
    // Phase and control.
    int fase = 0;
    int inicio = 0;
    int finjuego = 0;
    int botpres = 0;
    int esfin = 0;
    int segrabo = 0;
    int ahoraque = -1;

    // Identity and connection.
    int quesoyyo = -1;
    int quenumerosoy = -1;
    int comojuego = -1;
    int NumClientes = 0;
    char MiNombre[9] = {};
    char DireccionServidor[262] = {};  // as written: IPv4, IPv6 or a name, maybe a port
    char MiDireccionIP[16] = {};
    char NombreHost[256] = {};
    std::unique_ptr<CuadroChat> CuadroStatus;
    int SockServ = -1;

    // Seats and turns.
    std::array<std::unique_ptr<TJugador>, NumAsientos> PJugador;
    int repartidor = 0;
    int PrimerTirador = 0;
    int QuienLeTocaTirar = 0;
    int elgan = -1;

    // Deal and trick.
    int num_partida = 0;
    // The last deal whose score row is complete: num_partida from the moment its points are
    // counted, until then num_partida - 1. What the table shows as the totals.
    int ultimaPuntuada = 0;
    int num_cartas[29] = {};
    char tipopartida[40] = {};
    int Baza = 1;
    int indice = 0;
    TCarta CartasMesa[6];
    TCarta CartaPinta;
    TCarta CartaNula;
    int CartasSalidas[NumPalos][NumValores];       // seat that played each card this deal; -1 none
    std::array<Jugada, CartasEnBaraja> Jugadas{};  // the cards played this deal, in play order
    int NumJugadas = 0;
    std::unique_ptr<Baraja> Pbaraja;
    int fasetubi = 0;
    int cuantasentubi = -1;
    int ganadorentubi = -1;

    // Options.
    int SonidoCartas = 1;
    int SonidoPeticion = 1;
    int SonidoBaza = 1;
    int SonidoResto = 1;
    int HacerClick = 1;

    // The starting state with the built-in format and a deck shuffled at random.
    TJuego();
    // The same with the deck's generator given (tests, seeded servers, benchmarks).
    explicit TJuego(Generador31 generador);
    TJuego(const TJuego&) = delete;
    TJuego& operator=(const TJuego&) = delete;

    // Puts the built-in format in force: 27 deals of 1..8, 8, Indios, 'S' and 'O'.
    void FormatoInicial();
    // Reads a received format run of at most len bytes: position k sets deal k (0 is the
    // filler). The run ends at 'X', at the first byte that is no format letter, at len, or
    // after 28 letters; the entry after the last letter becomes 'X' with 8 cards. Returns
    // the letters read.
    int LeerFormato(const char* run, std::size_t len);
    // Number of the last deal the format plays (the one before its 'X'), 0..27.
    int UltimaPartida() const;
    // Letter of the current deal ('\0' outside 0..27).
    char LetraPartida() const;

    // Prepares a new deal: trick 1, empty table, no bids or tricks, no cards seen.
    void Resetear();
    // Deals num_cartas[num_partida] cards to every seat from the owned deck, starting with
    // the seat after the dealer; sets the trump card.
    void AsignarCartas();

    // The card winning the current trick so far (the empty card when none is on the table).
    TCarta MayorMesa() const;
    // Table index (0..indice-1) of the winning card; -1 when the table is empty.
    int IndiceMayorMesa() const;
    // 1 when some card after the first is a trump of another suit than the led one.
    int HanFallado() const;
    // Seat whose card wins the current trick; -1 when the table is empty.
    int GanadorBaza() const;

    // The legal-card rule for seat quien on the current trick: what it asks of the seat's
    // card (any card when the seat leads or is no seat).
    TiroExigido Exigencia(int quien) const;
    // The slots seat quien may play now, bit i for slot i: the held cards the rule allows;
    // 0 when the table is full. Slot i is in it exactly when PuedeTirar(quien, i).
    unsigned HuecosPermitidos(int quien) const;
    // Error 0..4 of playing hand slot elegida of seat quien on the current trick (0 when the
    // seat leads). A slot outside 0..7 counts as the empty card.
    int SePuedeTirarEsa(int quien, int elegida) const;
    // Whether seat quien may play slot elegida now: a held card that the rule allows.
    bool PuedeTirar(int quien, int elegida) const;

    // Plays slot elegida of seat quien onto the table (no checks beyond bounds): the card
    // moves to the next table place, the slot empties and the card is marked as seen.
    // Returns false when the slot is empty or the table is full.
    bool JugarCarta(int quien, int elegida);
    // Closes a complete trick: the winner gets the trick and leads the next one, the table
    // empties and Baza grows. Returns the winner (-1 on an empty table).
    int CerrarBaza();

    // Scores the finished deal num_partida for every seat (bids and tricks still -1 count
    // as 0 and are set so).
    void VerGanadores();
    // Places of the seats (1 = best) after the last completed deal.
    void ObtenerPosiciones(int posix[NumAsientos]) const;

    // Consistency of the deal in play: every card in a hand, on the table or seen played is
    // a distinct card of the deck, their number is 5 x the cards dealt, the table holds
    // indice cards and the tricks won add up to the tricks closed.
    bool CartasCuadran() const;

  private:
    void Iniciar();
};
