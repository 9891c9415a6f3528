// Writing a record's lines.
#include "historial/formato_historial.h"

#include <string>

namespace zanfaro::historial {

namespace {

// Indexed by suit number; Palo in the reader turns the same letters back.
constexpr char kLetrasPalo[NumPalos + 1] = "OCEB";

// A name or free text on one line: no line breaks or other control bytes.
std::string UnaLinea(std::string_view texto) {
    // Each control byte becomes '?', since a line break would split the line and the reader
    // refuses a line holding any such byte.
    std::string s(texto);
    for (char& c : s)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return s;
}

void Numeros(std::string& s, const char* clave, const std::array<int, NumAsientos>& v) {
    s += clave;
    for (int x : v) s += ' ' + std::to_string(x);
    s += '\n';
}

void Cartas(std::string& s, const ManoRegistrada& m, int asiento) {
    s += "cartas " + std::to_string(asiento);
    // A hand the player could not see is written as a lone '?', which the reader tells from cards.
    if (!m.conocida[asiento]) {
        s += " ?\n";
        return;
    }
    for (const auto& c : m.manos[asiento]) s += ' ' + TextoCarta(c[0], c[1]);
    s += '\n';
}

}  // namespace

std::string TextoCarta(int numero, int palo) {
    // Either number out of range gives "-", so a deal without a trump card (-1/-1) needs no case
    // of its own.
    if (numero < 0 || numero >= NumValores || palo < 0 || palo >= NumPalos) return "-";
    return std::string(1, static_cast<char>('0' + numero)) + kLetrasPalo[palo];
}

std::string TextoCabecera(const PartidaRegistrada& p) {
    std::string s =
        std::string(kCabeceraHistorial) + ' ' + std::to_string(kVersionHistorial) + '\n';
    s += "fecha " + UnaLinea(p.fecha.substr(0, 40)) + '\n';
    s += p.en_red ? "juego red\n" : "juego local\n";
    s += "formato " + UnaLinea(p.formato) + '\n';
    // An empty level is written "?" because the reader wants exactly one word here; it turns it
    // back into an empty one.
    s += "nivel " + (p.nivel.empty() ? std::string("?") : UnaLinea(p.nivel.substr(0, 20))) + '\n';
    s += "yo " + std::to_string(p.yo) + '\n';
    // Names are cut to 19 bytes, as the reader refuses 20 or more.
    for (int i = 0; i < NumAsientos; ++i)
        s += "asiento " + std::to_string(i) + ' ' + std::to_string(p.ordohum[i]) + ' ' +
             UnaLinea(p.nombres[i].substr(0, 19)) + '\n';
    // Free text is held to what the reader takes, so that no record is written unreadable.
    if (!p.origen.empty()) s += "origen " + UnaLinea(p.origen.substr(0, 300)) + '\n';
    // Left out when every total is zero, which is what the reader's record starts with.
    if (p.previos != std::array<int, NumAsientos>{}) Numeros(s, "previos", p.previos);
    return s;
}

std::string TextoMano(const ManoRegistrada& m) {
    std::string s = "mano " + std::to_string(m.numero) + ' ' + m.tipo + ' ' +
                    std::to_string(m.repartidor) + '\n';
    const bool subasta = m.tipo == 'S' || m.tipo == 'T';
    // An auction's trump is chosen after the first bids; the deal shows none until then.
    s += "pinta " + (subasta ? std::string("-") : TextoCarta(m.pinta_numero, m.pinta_palo)) + '\n';
    for (int i = 0; i < NumAsientos; ++i) Cartas(s, m, i);
    bool subasta_dicha = false;
    // Writes the auction's result once: before the first bid of the second phase, or after the
    // loop when there was none. The winner's line goes first, since the reader takes "triunfo"
    // only once it has a winner.
    auto dice_subasta = [&] {
        if (subasta_dicha || m.ganador_subasta < 0) return;
        s += "subasta " + std::to_string(m.ganador_subasta) + '\n';
        s += "triunfo " +
             std::string(1, m.pinta_palo >= 0 && m.pinta_palo < NumPalos ? kLetrasPalo[m.pinta_palo]
                                                                         : '-') +
             '\n';
        subasta_dicha = true;
    };
    for (const auto& p : m.pujas) {
        if (p.fase == 1) dice_subasta();
        s += (p.fase == 1 ? "repuja " : "puja ") + std::to_string(p.asiento) + ' ' +
             std::to_string(p.pedidas) + '\n';
    }
    dice_subasta();
    std::size_t baza = 0;
    for (std::size_t k = 0; k < m.jugadas.size(); ++k) {
        const auto& j = m.jugadas[k];
        s += "carta " + std::to_string(j.asiento) + ' ' + TextoCarta(j.numero, j.palo) + '\n';
        // With five seats, a winner follows cards 5, 10, 15 and so on; a trick still open gets no
        // line.
        if ((k + 1) % NumAsientos == 0 && baza < m.ganadores.size())
            s += "baza " + std::to_string(m.ganadores[baza++]) + '\n';
    }
    Numeros(s, "hechas", m.hechas);
    Numeros(s, "puntos", m.puntos);
    // The reader keeps a deal only when it meets this line.
    s += "fin\n";
    return s;
}

std::string TextoFinal(const std::array<int, NumAsientos>& final) {
    std::string s;
    Numeros(s, "final", final);
    return s;
}

std::string TextoHoja(int hoja) {
    return "hoja " + std::to_string(hoja) + '\n';
}

std::string TextoPartida(const PartidaRegistrada& p) {
    std::string s = TextoCabecera(p);
    for (const auto& m : p.manos) s += TextoMano(m);
    if (p.final) s += TextoFinal(*p.final);
    if (p.hoja) s += TextoHoja(*p.hoja);
    return s;
}

}  // namespace zanfaro::historial
