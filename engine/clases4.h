// Cards, the deck and one seat of the table: the plain data every other part of the
// game builds on, with the hand queries, the computer bid and the card queries.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>

// Suits, in the order used everywhere (deal frames, sorting, dialogs, scoring).
enum : int { PaloOros = 0, PaloCopas = 1, PaloEspadas = 2, PaloBastos = 3 };

inline constexpr int NumPalos = 4;
inline constexpr int NumValores = 10;  // value index 0 (two) .. 9 (ace)
inline constexpr int CartasEnBaraja = 40;
inline constexpr int HuecosMano = 8;    // hand slots 0..7 in use
inline constexpr int PartidasMax = 28;  // score rows: deal 0 (start) .. 27
inline constexpr int NumAsientos = 5;
inline constexpr int LargoFicheroCarta = 20;

// Value indexes the rules refer to directly.
inline constexpr int ValorCaballo = 6;
inline constexpr int ValorRey = 7;
inline constexpr int ValorTres = 8;
inline constexpr int ValorAs = 9;

inline constexpr const char* FicheroCartaNula = "bmp4//INTER.bmp";
inline constexpr const char* FicheroSinPalo = "BMP4//INTER.bmp";

struct TCarta;

// The picture path of a card, as a member of the card: it reads as the path for the card's
// value and suit wherever a const char* is wanted, so a card carries only those two numbers
// and the name is looked up only where a card is drawn. It takes no room and has no state
// of its own: read it from its card, never copy it out (on its own it belongs to no card).
class NombreCarta {
  public:
    operator const char*() const;
};

// One card; copied by value wherever it moves. numero and palo are both -1 for no card.
struct TCarta {
    // First member: a standard-layout record and its first member share their address,
    // which is how the name finds its card.
    [[no_unique_address]] NombreCarta FicheroCarta;
    int32_t numero = -1;
    int32_t palo = -1;

    // True when the slot holds a card (empty slots have suit -1).
    bool hay() const { return palo >= 0; }
};
static_assert(std::is_standard_layout_v<TCarta> && offsetof(TCarta, FicheroCarta) == 0);

// The picture path of a value and suit: "BMP4//ORO%d.bmp" and so on for a card of the
// deck; "BMP4//INTER.bmp" for a value with no suit (the trump card of no suit); the empty
// card's "bmp4//INTER.bmp" for anything else. A pointer to a constant string.
const char* FicheroDeCarta(int numero, int palo);

// The empty card that marks an empty hand slot or table place.
TCarta CartaVacia();

// Writes the picture path of (numero, palo) into dst (size tam, always terminated).
// Returns false and leaves dst untouched when the suit is outside 0..3 or the value
// outside 0..9: there is no picture for such a card.
bool NombreFicheroCarta(int numero, int palo, char* dst, std::size_t tam);

// A card of the given value and suit.
TCarta HacerCarta(int numero, int palo);

// The trump card shown for an auctioned deal: the ace of the suit; for a suit outside 0..3
// a card of no suit, which shows "BMP4//INTER.bmp".
TCarta CartaTriunfo(int palo);

// A source of uniformly distributed non-negative 31-bit integers (0 .. 2^31-1).
using Generador31 = std::function<uint32_t()>;

// A generator seeded from std::random_device; what the deck uses unless told otherwise.
Generador31 GeneradorAleatorio();

// One step of SplitMix64: advances estado and gives the next 64-bit value. The one seeded
// sequence of the tree: the same for a seed on every platform and standard library.
uint64_t SiguienteSplitMix64(uint64_t& estado);

// A small fixed generator (SplitMix64, top 31 bits) that gives the same sequence for a
// seed on every platform and standard library: tests, seeded servers and benchmarks.
class GeneradorFijo {
  public:
    explicit GeneradorFijo(uint64_t semilla) : estado(semilla) {}
    uint32_t operator()();

  private:
    uint64_t estado;
};

// The 40-card deck. Entries 0..39 hold the cards; entry 40 is never filled or read.
class Baraja {
  public:
    TCarta Carta[41];

    // Fills the deck in its fixed order, then shuffles once with a random generator.
    Baraja();
    // The same with the given generator (which is kept for later shuffles).
    explicit Baraja(Generador31 generador);

    // Puts entries 0..39 in the fixed order: entry i is value i mod 10 of suit i div 10.
    void LlenarEnOrden();
    // Fisher-Yates from the top down, 39 swaps of whole records.
    void Barajar();
    // Replaces the generator used by later shuffles.
    void PonerGenerador(Generador31 generador);

  private:
    Generador31 gen;
};

class TJugador;

// The seam through which the client asks its user for the own seat's bid. The client's
// implementation runs its bid dialog loop (refusing out-of-range and forbidden answers)
// and returns the answer; CuantasPide then applies the final clamp to it.
struct PreguntaPuja {
    virtual ~PreguntaPuja() = default;
    // jugador: the own seat; PaloTriunfo: trump suit (-1 unknown); TotalPedidas: bids so far;
    // orden: bidding position 0..4 (4 = last bidder; 5..9 in a second phase).
    virtual int PedirPuja(const TJugador& jugador, int PaloTriunfo, int TotalPedidas,
                          int orden) = 0;
};

// One seat: name, hand, score rows, bid and tricks.
class TJugador {
  public:
    char nombre[20] = {};
    TCarta carta[9];               // slots 0..7 used; a played card leaves an empty slot
    int score[PartidasMax] = {};   // cumulative score after deal k; entry 0 is the start
    int fallos[PartidasMax] = {};  // tricks by which deal k's bid was missed
    int pedidas = -1;              // bid of this deal, -1 before it is made
    int servocl = -1;              // 0 for seat 0, 1 for the others; -1 before the roster
    int ordohum = -1;              // 3 human connected, 2 computer; -1 before the roster
    int sock = -1;                 // server connection handle (seat 0's record holds it)
    int hechas = 0;                // tricks won in this deal; -1 before the first one

    // 1 + the highest occupied slot (a hand is not compacted while it is played); 0 if none.
    int num_cartas() const;
    // Cards of value index k in the hand.
    int CuentaNum(int k) const;
    // Cards of suit s in the hand.
    int CuentaPalo(int s) const;
    // Cards of suit s with value index >= k.
    int CuentaMayor(int k, int s) const;
    // 1 when some suit other than s is missing from the hand, else 0.
    int FalloAlgo(int s) const;
    // 1 when any of the eight slots holds suit p with value index >= n, else 0.
    int supera(int n, int p) const;
    // Regroups the eight slots by suit 0..3, keeping the dealt order within a suit; empty
    // slots go last.
    void ordenar();

    // Bid (0..8) of seat quien. For the own seat (quien == numerosoy) the user is asked
    // through pregunta; for any other seat, or with no pregunta, the computer bids. Both
    // paths end with the final clamp.
    int CuantasPide(PreguntaPuja* pregunta, const TCarta& CartaPinta, int quien, int TotalPedidas,
                    int orden, int numerosoy);

    // Hand slot chosen by query condicion 0..8 (see the table in jugador.cpp); -1 where the
    // query finds nothing and says so; 0 for an unknown condicion.
    int CartaQue(int num, int palo, int condicion) const;
};

// The computer's bid for a hand before the final clamp: PaloTriunfo the trump suit (-1 when
// none is known yet), TotalPedidas the bids so far, orden the bidding position.
int PujaOrdenador(const TJugador& jugador, int PaloTriunfo, int TotalPedidas, int orden);

// The final clamp every bid goes through: below 0 becomes 0; a last bidder (orden 4) whose
// total already equals the tricks n bids 1 instead of 0; above 8 becomes 8.
int RecortarPuja(int puja, int n, int TotalPedidas, int orden);

// Whether a seat may bid puja in a deal of n tricks: 0..n, and for the last bidder of a
// phase (orden 4) not the value that makes the total equal n.
bool PujaPermitida(int puja, int n, int TotalPedidas, int orden);

// The allowed bid nearest to puja (the lower one when two are equally near).
int PujaPermitidaCercana(int puja, int n, int TotalPedidas, int orden);
