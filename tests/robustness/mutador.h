#pragma once
// A small fixed generator and the mutations of the robustness tests: every
// run walks the same inputs, so a failure found once is found again.

#include <cstdint>
#include <string>
#include <vector>

namespace zanfaro::robustez {

// SplitMix64: tiny, and the same sequence on every platform and library.
class Azar {
  public:
    explicit Azar(std::uint64_t semilla) : s_(semilla) {}
    std::uint64_t operator()() {
        std::uint64_t z = (s_ += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    // 0..n-1 (n > 0).
    std::size_t Hasta(std::size_t n) { return static_cast<std::size_t>((*this)() % n); }
    bool Moneda(int enCuantas = 2) { return Hasta(static_cast<std::size_t>(enCuantas)) == 0; }

  private:
    std::uint64_t s_;
};

// Bytes that often matter to the parsers of this system: digits at and past
// the ranges, the frame and line separators, NUL, high bytes.
inline char ByteInteresante(Azar& a) {
    static const char kBytes[] = {'0',    '1', '4', '5', '7',  '8',  '9',  '/',    ':',
                                  '#',    '&', '@', '-', 'X',  '=',  '>',  'N',    'I',
                                  'S',    'T', 'O', ' ', '\r', '\n', '\0', '\x7f', '\x80',
                                  '\xff', 'G', 'R', 'P', 'F',  '%',  '!'};
    return kBytes[a.Hasta(sizeof kBytes)];
}

// One mutation of a buffer of fixed size (a frame): the size never changes,
// so a truncation becomes NUL or junk filler.
inline void MutarFijo(Azar& a, char* datos, std::size_t n) {
    const std::size_t k = a.Hasta(n);
    switch (a.Hasta(8)) {
        case 0:  // flip bits
            datos[k] = static_cast<char>(datos[k] ^ static_cast<char>(1u << a.Hasta(8)));
            break;
        case 1:  // a byte the parsers look for
            datos[k] = ByteInteresante(a);
            break;
        case 2:  // truncate: the rest zero
            for (std::size_t i = k; i < n; ++i) datos[i] = '\0';
            break;
        case 3:  // drop every NUL from k on: no terminator anywhere after it
            for (std::size_t i = k; i < n; ++i)
                if (datos[i] == '\0') datos[i] = static_cast<char>('A' + a.Hasta(26));
            break;
        case 4:  // a run of digits: huge numbers
            for (std::size_t i = k; i < n && i < k + 1 + a.Hasta(40); ++i)
                datos[i] = static_cast<char>('0' + a.Hasta(10));
            break;
        case 5:  // random byte
            datos[k] = static_cast<char>(a());
            break;
        case 6:  // an out-of-range digit
            datos[k] = static_cast<char>('5' + a.Hasta(5));
            break;
        default:  // swap two bytes
            std::swap(datos[k], datos[a.Hasta(n)]);
            break;
    }
}

// One mutation of a text of any length: it may also grow or shrink.
inline void MutarTexto(Azar& a, std::string& t) {
    if (t.empty() || a.Moneda(6)) {
        t.insert(a.Hasta(t.size() + 1), std::string(1 + a.Hasta(600), ByteInteresante(a)));
        return;
    }
    switch (a.Hasta(4)) {
        case 0:
            t.resize(a.Hasta(t.size()));
            return;
        case 1:
            t.erase(a.Hasta(t.size()), 1 + a.Hasta(8));
            return;
        case 2:
            t.insert(a.Hasta(t.size() + 1), 1, ByteInteresante(a));
            return;
        default:
            MutarFijo(a, t.data(), t.size());
            return;
    }
}

// The sizes of the pieces a stream of n bytes arrives in: one byte, a few,
// or many at once.
inline std::vector<std::size_t> Trozos(Azar& a, std::size_t n) {
    std::vector<std::size_t> t;
    while (n > 0) {
        std::size_t k = a.Moneda(4) ? 1 : a.Moneda(2) ? 1 + a.Hasta(16) : 1 + a.Hasta(700);
        if (k > n) k = n;
        t.push_back(k);
        n -= k;
    }
    return t;
}

}  // namespace zanfaro::robustez
