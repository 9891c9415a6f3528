// Card pictures and the deck.
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <utility>

#include "engine/clases4.h"

namespace {

// Picture number of each value index: the value order is by strength, the pictures by face.
constexpr int DibujoDeValor[NumValores] = {2, 4, 5, 6, 7, 8, 9, 10, 3, 1};
constexpr const char* FormatoDePalo[NumPalos] = {"BMP4//ORO%d.bmp", "BMP4//COPA%d.bmp",
                                                 "BMP4//ESPADA%d.bmp", "BMP4//BASTO%d.bmp"};

void CopiarNombre(char* dst, std::size_t tam, const char* src) {
    if (tam == 0) return;
    std::snprintf(dst, tam, "%s", src);
}

}  // namespace

TCarta CartaVacia() {
    return TCarta{};
}

int NumeroDibujo(int numero) {
    if (numero < 0 || numero >= NumValores) return 0;
    return DibujoDeValor[numero];
}

bool NombreFicheroCarta(int numero, int palo, char* dst, std::size_t tam) {
    if (palo < 0 || palo >= NumPalos || NumeroDibujo(numero) == 0 || tam == 0) return false;
    std::snprintf(dst, tam, FormatoDePalo[palo], NumeroDibujo(numero));
    return true;
}

TCarta HacerCarta(int numero, int palo) {
    TCarta c;
    c.numero = numero;
    c.palo = palo;
    NombreFicheroCarta(numero, palo, c.FicheroCarta, sizeof c.FicheroCarta);
    return c;
}

TCarta CartaTriunfo(int palo) {
    TCarta c = HacerCarta(ValorAs, palo);
    if (palo < 0 || palo >= NumPalos)
        CopiarNombre(c.FicheroCarta, sizeof c.FicheroCarta, FicheroSinPalo);
    return c;
}

Generador31 GeneradorAleatorio() {
    std::random_device rd;
    std::seed_seq semillas{rd(), rd(), rd(), rd()};
    auto motor = std::make_shared<std::mt19937>(semillas);
    return [motor]() { return static_cast<uint32_t>((*motor)() >> 1); };
}

uint32_t GeneradorFijo::operator()() {
    uint64_t z = (estado += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<uint32_t>(z >> 33);
}

Baraja::Baraja() : Baraja(GeneradorAleatorio()) {}

Baraja::Baraja(Generador31 generador) {
    PonerGenerador(std::move(generador));
    LlenarEnOrden();
    Barajar();
}

void Baraja::LlenarEnOrden() {
    for (int i = 0; i < CartasEnBaraja; ++i) Carta[i] = HacerCarta(i % NumValores, i / NumValores);
}

void Baraja::Barajar() {
    for (int i = CartasEnBaraja - 1; i >= 1; --i) {
        // Held to 31 bits whatever an injected generator returns, as the shuffle assumes.
        const uint32_t r = gen() & 0x7FFFFFFFu;
        const int j = static_cast<int>(r % static_cast<uint32_t>(i + 1));
        std::swap(Carta[i], Carta[j]);
    }
}

void Baraja::PonerGenerador(Generador31 generador) {
    gen = generador ? std::move(generador) : GeneradorAleatorio();
}
