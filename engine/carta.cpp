// Card pictures and the deck.
#include <cstdio>
#include <memory>
#include <random>
#include <utility>

#include "engine/clases4.h"

namespace {

// Picture number of each value index: the value order is by strength, the pictures by face.
constexpr int DibujoDeValor[NumValores] = {2, 4, 5, 6, 7, 8, 9, 10, 3, 1};
// Indexed by suit number, so the order must stay that of PaloOros to PaloBastos.
constexpr const char* PaloDeFichero[NumPalos] = {"ORO", "COPA", "ESPADA", "BASTO"};

// "BMP4//<suit><picture number>.bmp" for every card of the deck, by suit and value index,
// worked out once at compile time.
struct TablaNombres {
    // The longest name, "BMP4//ESPADA10.bmp", takes 18 characters plus the terminator, within the
    // 20 of LargoFicheroCarta. The zero fill supplies that terminator, as the builder never writes
    // one.
    char nombre[NumPalos][NumValores][LargoFicheroCarta] = {};
};

constexpr TablaNombres HacerTablaNombres() {
    TablaNombres t;
    for (int p = 0; p < NumPalos; ++p)
        for (int v = 0; v < NumValores; ++v) {
            char* d = t.nombre[p][v];
            int k = 0;
            for (const char* c = "BMP4//"; *c; ++c) d[k++] = *c;
            for (const char* c = PaloDeFichero[p]; *c; ++c) d[k++] = *c;
            const int dibujo = DibujoDeValor[v];
            // Only value index 7 (picture 10) gets a second digit; index 9 of suit 2 gives
            // "BMP4//ESPADA1.bmp".
            if (dibujo >= 10) d[k++] = static_cast<char>('0' + dibujo / 10);
            d[k++] = static_cast<char>('0' + dibujo % 10);
            for (const char* c = ".bmp"; *c; ++c) d[k++] = *c;
        }
    return t;
}

constexpr TablaNombres Nombres = HacerTablaNombres();

bool ValorValido(int numero) {
    return numero >= 0 && numero < NumValores;
}

bool PaloValido(int palo) {
    return palo >= 0 && palo < NumPalos;
}

}  // namespace

NombreCarta::operator const char*() const {
    // Well defined: the name is the first member of its standard-layout card.
    const TCarta& c = *reinterpret_cast<const TCarta*>(this);
    return FicheroDeCarta(c.numero, c.palo);
}

const char* FicheroDeCarta(int numero, int palo) {
    // The value is tested first, so an empty card gets the null picture whatever its suit, while
    // CartaTriunfo(-1), which keeps value 9, reaches FicheroSinPalo.
    if (!ValorValido(numero)) return FicheroCartaNula;
    return PaloValido(palo) ? Nombres.nombre[palo][numero] : FicheroSinPalo;
}

TCarta CartaVacia() {
    return TCarta{};
}

bool NombreFicheroCarta(int numero, int palo, char* dst, std::size_t tam) {
    if (!PaloValido(palo) || !ValorValido(numero) || tam == 0) return false;
    // A dst that is too small gets a cut name, and the result is still true.
    std::snprintf(dst, tam, "%s", Nombres.nombre[palo][numero]);
    return true;
}

TCarta HacerCarta(int numero, int palo) {
    TCarta c;
    c.numero = numero;
    c.palo = palo;
    return c;
}

TCarta CartaTriunfo(int palo) {
    return HacerCarta(ValorAs, palo);
}

Generador31 GeneradorAleatorio() {
    std::random_device rd;
    std::seed_seq semillas{rd(), rd(), rd(), rd()};
    // Copies of the returned function share this one engine, so they continue a single sequence
    // instead of repeating each other's numbers.
    auto motor = std::make_shared<std::mt19937>(semillas);
    return [motor]() { return static_cast<uint32_t>((*motor)() >> 1); };
}

uint64_t SiguienteSplitMix64(uint64_t& estado) {
    uint64_t z = (estado += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint32_t GeneradorFijo::operator()() {
    return static_cast<uint32_t>(SiguienteSplitMix64(estado) >> 33);
}

Baraja::Baraja() : Baraja(GeneradorAleatorio()) {}

Baraja::Baraja(Generador31 generador) {
    // The generator goes in first because Barajar calls it.
    PonerGenerador(std::move(generador));
    LlenarEnOrden();
    Barajar();
}

void Baraja::LlenarEnOrden() {
    // Entry 23, for example, is value 3 of suit 2.
    for (int i = 0; i < CartasEnBaraja; ++i) Carta[i] = HacerCarta(i % NumValores, i / NumValores);
}

// Shuffles from the current order without refilling, so repeating a seed's result also needs
// LlenarEnOrden first.
void Baraja::Barajar() {
    for (int i = CartasEnBaraja - 1; i >= 1; --i) {
        // Held to 31 bits whatever an injected generator returns, as the shuffle assumes.
        const uint32_t r = gen() & 0x7FFFFFFFu;
        // j runs from 0 to i inclusive, so a card may stay in its place.
        const int j = static_cast<int>(r % static_cast<uint32_t>(i + 1));
        std::swap(Carta[i], Carta[j]);
    }
}

void Baraja::PonerGenerador(Generador31 generador) {
    // An empty function is replaced by a random generator, which keeps gen callable for Barajar.
    gen = generador ? std::move(generador) : GeneradorAleatorio();
}
