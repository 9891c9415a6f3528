/*
 * Turns a game in progress into lines of text closed by a checksum, and back. CodificarPartida
 * writes the lines in a fixed order; DecodificarPartida checks the checksum, then the header and
 * version, and gives a Lector to LeerCuerpo, which takes the lines in that same order. The line
 * readers look mainly at form. Whether the values fit together is decided at the end by
 * ErrorDePartida, which passes a dealt hand on to ErrorDeCartas and ErrorDeMovimientos. A change
 * to the lines has to be made in both the writer and the reader.
 */
#include "partida/partida_guardada.h"

#include <charconv>
#include <cstdio>
#include <set>
#include <sstream>

#include "engine/cjuego.h"
#include "partida/crc32.h"

namespace zanfaro {
namespace {

// A letter's position is its suit number, O being 0 and B being 3. TextoCarta and LeerCarta share
// it, so a new order would change the meaning of files already written.
constexpr const char kPalos[] = "OCEB";
constexpr std::size_t kMaxNombre = 8;  // a seat's name field holds 9 bytes with its NUL

// The words are views into linea, valid only while the text behind it lives. Runs of blanks count
// as one separator, and a blank line gives no words.
std::vector<std::string_view> Palabras(std::string_view linea) {
    std::vector<std::string_view> p;
    std::size_t i = 0;
    while (i < linea.size()) {
        while (i < linea.size() && linea[i] == ' ') ++i;
        const std::size_t inicio = i;
        while (i < linea.size() && linea[i] != ' ') ++i;
        if (i > inicio) p.push_back(linea.substr(inicio, i - inicio));
    }
    return p;
}

// The whole word must be the number: "-3" gives -3, while "12x", an empty word or a value too
// large for an int gives nullopt.
std::optional<int> Entero(std::string_view s) {
    int v = 0;
    const auto [fin, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || fin != s.data() + s.size()) return std::nullopt;
    return v;
}

bool LetraDeFormato(char c) {
    return (c >= '1' && c <= '8') || c == FormatoIndios || c == FormatoSubasta ||
           c == FormatoSubastaDoble || c == FormatoOcho;
}

bool NombreValido(const std::string& n) {
    if (n.empty() || n.size() > kMaxNombre) return false;
    // The unsigned type keeps bytes from 0x80 up from looking negative, so accented letters pass.
    // Control bytes are refused because a newline inside a name would split its line in the file.
    for (unsigned char c : n)
        if (c < ' ' || c == 0x7f) return false;
    return true;
}

bool CartaValida(const CartaGuardada& c) {
    return c.numero >= 0 && c.numero < NumValores && c.palo >= 0 && c.palo < NumPalos;
}

// The lines of the text, read in their one order; each step takes the next line.
class Lector {
  public:
    // cuerpo must be empty or end in '\n', as DecodificarPartida cuts it: with no newline to find,
    // fin + 1 would wrap round to 0. The lines are views, so the text must outlive the Lector.
    explicit Lector(std::string_view cuerpo) {
        std::size_t i = 0;
        while (i < cuerpo.size()) {
            const std::size_t fin = cuerpo.find('\n', i);
            lineas_.push_back(cuerpo.substr(i, fin - i));
            i = fin + 1;
        }
    }
    // The words of the next line when its first word is clave (that word left out).
    std::optional<std::vector<std::string_view>> Tomar(std::string_view clave) {
        if (siguiente_ >= lineas_.size()) return std::nullopt;
        auto p = Palabras(lineas_[siguiente_]);
        if (p.empty() || p[0] != clave) return std::nullopt;
        // The position moves only when the key matches, so after a failed try the same line can be
        // offered to another key, as LeerMovimiento does.
        ++siguiente_;
        p.erase(p.begin());
        return p;
    }
    // The whole next line when it starts with "clave " (names may hold blanks).
    std::optional<std::string_view> TomarLinea(std::string_view clave) {
        if (siguiente_ >= lineas_.size()) return std::nullopt;
        const std::string_view linea = lineas_[siguiente_];
        // The line must be longer than the key, so the index of the blank after it exists.
        if (linea.size() <= clave.size() || linea.substr(0, clave.size()) != clave ||
            linea[clave.size()] != ' ')
            return std::nullopt;
        ++siguiente_;
        return linea.substr(clave.size() + 1);
    }
    bool Acabado() const { return siguiente_ == lineas_.size(); }
    std::string_view Actual() const {
        return siguiente_ < lineas_.size() ? lineas_[siguiente_] : std::string_view("(fin)");
    }

  private:
    std::vector<std::string_view> lineas_;
    std::size_t siguiente_ = 0;
};

LecturaPartida Danada(std::string motivo) {
    LecturaPartida l;
    l.estado = LecturaPartida::Estado::Danada;
    l.motivo = std::move(motivo);
    return l;
}

// "asiento S persona|ordenador NAME", the name being the rest of the line.
bool LeerAsiento(Lector& l, int s, AsientoGuardado& a) {
    const auto resto = l.TomarLinea("asiento");
    if (!resto) return false;
    // The seat number has to be the expected one, so the seats can only come in order.
    const std::string numero = std::to_string(s) + " ";
    for (const char* tipo : {"persona ", "ordenador "}) {
        // The blank after the type belongs to the prefix, so what is left is the name alone:
        // "asiento 2 persona Ana M" gives a person called "Ana M" for seat 2. An empty name gets
        // through here and is refused by NombreValido.
        const std::string prefijo = numero + tipo;
        if (resto->substr(0, prefijo.size()) != prefijo) continue;
        a.persona = tipo[0] == 'p';
        a.nombre = std::string(resto->substr(prefijo.size()));
        return true;
    }
    return false;
}

std::optional<int> Numero(Lector& l, std::string_view clave) {
    const auto p = l.Tomar(clave);
    if (!p || p->size() != 1) return std::nullopt;
    return Entero((*p)[0]);
}

bool LeerHecha(Lector& l, int d, PuntosMano& h) {
    const auto p = l.Tomar("hecha");
    // The words are the deal number, one puntos per seat, then one fallos per seat. An unreadable
    // deal number is an empty optional, which also differs from d.
    if (!p || p->size() != 1 + 2 * NumAsientos || Entero((*p)[0]) != d) return false;
    for (int s = 0; s < NumAsientos; ++s) {
        const auto puntos = Entero((*p)[1 + s]);
        const auto fallos = Entero((*p)[1 + NumAsientos + s]);
        if (!puntos || !fallos) return false;
        h.puntos[s] = *puntos;
        h.fallos[s] = *fallos;
    }
    return true;
}

bool LeerCartas(Lector& l, PartidaGuardada& g) {
    for (int s = 0; s < NumAsientos; ++s) {
        const auto p = l.Tomar("cartas");
        if (!p || p->empty() || Entero((*p)[0]) != s) return false;
        // Any number of cards is taken here; ErrorDeCartas later compares it with what the deal's
        // letter calls for.
        for (std::size_t k = 1; k < p->size(); ++k) {
            const auto c = LeerCarta((*p)[k]);
            if (!c) return false;
            g.cartas[s].push_back(*c);
        }
    }
    const auto p = l.Tomar("pinta");
    if (!p || p->size() != 1) return false;
    g.pinta = LeerCarta((*p)[0]);
    return g.pinta.has_value();
}

std::optional<JugadaGuardada> LeerMovimiento(Lector& l) {
    JugadaGuardada j;
    if (auto p = l.Tomar("puja")) {
        if (p->size() != 2) return std::nullopt;
        const auto s = Entero((*p)[0]), v = Entero((*p)[1]);
        if (!s || !v) return std::nullopt;
        j = {JugadaGuardada::Tipo::Puja, *s, *v, {}};
    } else if (auto p = l.Tomar("triunfo")) {
        if (p->size() != 1) return std::nullopt;
        const auto v = Entero((*p)[0]);
        if (!v) return std::nullopt;
        // A trump choice records no seat and a card no value, so those fields get -1. Ranges and
        // turns are left to ErrorDeMovimientos.
        j = {JugadaGuardada::Tipo::Triunfo, -1, *v, {}};
    } else if (auto p = l.Tomar("carta")) {
        if (p->size() != 2) return std::nullopt;
        const auto s = Entero((*p)[0]);
        const auto c = LeerCarta((*p)[1]);
        if (!s || !c) return std::nullopt;
        j = {JugadaGuardada::Tipo::Carta, *s, -1, *c};
    } else {
        return std::nullopt;
    }
    return j;
}

// The lines between the header and the checksum, in their one order.
LecturaPartida LeerCuerpo(Lector& l) {
    PartidaGuardada g;
    const auto formato = l.Tomar("formato");
    if (!formato || formato->size() != 1) return Danada("falta el formato");
    g.formato = std::string((*formato)[0]);
    const auto nivel = l.Tomar("nivel");
    const auto n = nivel && nivel->size() == 1 ? LeerNivel((*nivel)[0]) : std::nullopt;
    if (!n) return Danada("falta el nivel");
    g.nivel = *n;
    for (int s = 0; s < NumAsientos; ++s)
        if (!LeerAsiento(l, s, g.asientos[s])) return Danada("asiento mal escrito");
    const auto mano = Numero(l, "mano");
    const auto repartidor = Numero(l, "repartidor");
    // The range is checked here, and not only in ErrorDePartida, because mano sizes hechas just
    // below: a mano of 0 would turn into an enormous size.
    if (!mano || !repartidor || *mano < 1 || *mano > PartidasMax - 1)
        return Danada("mano o repartidor mal escritos");
    g.mano = *mano;
    g.repartidor = *repartidor;
    g.hechas.resize(static_cast<std::size_t>(g.mano - 1));
    // hechas[d - 1] belongs to deal d, so a game in its third deal needs exactly two of these
    // lines.
    for (int d = 1; d < g.mano; ++d)
        if (!LeerHecha(l, d, g.hechas[d - 1])) return Danada("puntos de una mano mal escritos");
    // The line has no further words, but Tomar then returns a present, empty list, which still
    // counts as found.
    if (l.Tomar("sin-repartir")) {
        // The deal in progress was not dealt yet: no cards and no moves follow.
    } else if (!LeerCartas(l, g)) {
        return Danada("cartas mal escritas");
    }
    // From here to the end only moves may follow, so any other line makes the file damaged.
    while (!l.Acabado()) {
        const auto j = LeerMovimiento(l);
        if (!j) return Danada("linea desconocida: " + std::string(l.Actual().substr(0, 40)));
        g.movimientos.push_back(*j);
    }
    // The game is handed over only after it passes as a whole; until then nothing of g reaches the
    // result.
    if (std::string e = ErrorDePartida(g); !e.empty()) return Danada(e);
    LecturaPartida r;
    r.estado = LecturaPartida::Estado::Correcta;
    r.partida = std::move(g);
    return r;
}

// The moves of the deal in progress: bids in turn from the seat after the dealer (twice in a
// 'T' deal, the trump suit between), then the cards, each held by its player, none twice,
// every trick led by the winner of the one before.
std::string ErrorDeMovimientos(const PartidaGuardada& g) {
    // The index relies on ErrorDePartida having already checked the letters and kept mano within
    // formato.
    const char letra = g.formato[static_cast<std::size_t>(g.mano - 1)];
    const int n = CartasDeLetra(letra);
    const bool subasta = letra == FormatoSubasta || letra == FormatoSubastaDoble;
    const int fases = letra == FormatoSubastaDoble ? 2 : 1;
    // The seats go round: with the dealer in the last seat, seat 0 starts.
    const int primero = (g.repartidor + 1) % NumAsientos;
    // The suit of the pinta card is trump until a triunfo move replaces it.
    int pujas = 0, triunfos = 0, palo = g.pinta ? g.pinta->palo : -1;
    std::vector<JugadaGuardada> baza;
    int lider = primero;
    std::set<std::pair<int, int>> vistas;
    for (const JugadaGuardada& j : g.movimientos) {
        switch (j.tipo) {
            case JugadaGuardada::Tipo::Puja: {
                // A second round of bids opens only in a double auction and only once the trump is
                // chosen. Since pujas keeps counting, the modulo brings that round back to the
                // seat that opened the first.
                const bool tocaPuja =
                    pujas < NumAsientos || (fases == 2 && triunfos == 1 && pujas < 2 * NumAsientos);
                if (!tocaPuja || j.asiento != (primero + pujas) % NumAsientos)
                    return "una puja fuera de turno";
                if (j.valor < 0 || j.valor > n) return "una puja fuera de rango";
                ++pujas;
                break;
            }
            case JugadaGuardada::Tipo::Triunfo:
                // The trump is chosen once, only in an auction deal, and exactly between the first
                // round of bids and whatever comes next.
                if (!subasta || triunfos || pujas != NumAsientos)
                    return "un triunfo fuera de sitio";
                if (j.valor < 0 || j.valor >= NumPalos) return "un triunfo que no es un palo";
                palo = j.valor;
                ++triunfos;
                break;
            case JugadaGuardada::Tipo::Carta: {
                // Every bid the deal calls for must be in before the first card: one round, or two
                // in a double auction, plus the trump choice if there is one.
                if (pujas != fases * NumAsientos || triunfos != (subasta ? 1 : 0))
                    return "una carta antes de acabar las pujas";
                const int esperado = (lider + static_cast<int>(baza.size())) % NumAsientos;
                if (j.asiento != esperado) return "una carta fuera de turno";
                // The index is within range because j.asiento has just been found equal to
                // esperado.
                const auto& mano = g.cartas[static_cast<std::size_t>(j.asiento)];
                bool tiene = false;
                for (const CartaGuardada& c : mano) tiene = tiene || c == j.carta;
                // insert reports false for a card already played, so this one test refuses both a
                // card the seat was not dealt and a second play of the same card.
                if (!tiene || !vistas.insert({j.carta.numero, j.carta.palo}).second)
                    return "una carta que el jugador no tiene";
                baza.push_back(j);
                // A full trick decides who leads the next one. An unfinished trick at the end of
                // the list is accepted, since a game can be saved in the middle of one.
                if (baza.size() == static_cast<std::size_t>(NumAsientos)) {
                    std::size_t mejor = 0;
                    for (std::size_t k = 1; k < baza.size(); ++k) {
                        const TCarta c{{}, baza[k].carta.numero, baza[k].carta.palo};
                        const TCarta m{{}, baza[mejor].carta.numero, baza[mejor].carta.palo};
                        // The challenger goes first and the best so far second. The opening card
                        // therefore stays best until another beats it under the trump palo.
                        if (CartaSupera(c, m, palo)) mejor = k;
                    }
                    lider = baza[mejor].asiento;
                    baza.clear();
                }
                break;
            }
        }
    }
    return {};
}

std::string ErrorDeCartas(const PartidaGuardada& g) {
    const int n = CartasDeLetra(g.formato[static_cast<std::size_t>(g.mano - 1)]);
    // One set serves all the hands, so the same card in two different hands is also a repetition.
    std::set<std::pair<int, int>> vistas;
    for (const auto& mano : g.cartas) {
        // Hands are kept as dealt, with the cards already played still in them, so the count must
        // be n however many moves follow.
        if (static_cast<int>(mano.size()) != n) return "una mano sin las cartas de su reparto";
        for (const CartaGuardada& c : mano)
            if (!CartaValida(c) || !vistas.insert({c.numero, c.palo}).second)
                return "una carta repetida o que no existe";
    }
    // The pinta card only has to exist; it is not compared with the hands.
    if (!CartaValida(*g.pinta)) return "la carta de pinta no existe";
    return ErrorDeMovimientos(g);
}

}  // namespace

std::string TextoCarta(const CartaGuardada& c) {
    if (!CartaValida(c)) return "??";
    return std::string(1, char('0' + c.numero)) + kPalos[c.palo];
}

std::optional<CartaGuardada> LeerCarta(std::string_view t) {
    // Any digit is accepted here; CartaValida later holds it below NumValores.
    if (t.size() != 2 || t[0] < '0' || t[0] > '9') return std::nullopt;
    for (int p = 0; p < NumPalos; ++p)
        if (t[1] == kPalos[p]) return CartaGuardada{t[0] - '0', p};
    return std::nullopt;
}

// Returns an empty string for a game that holds together, otherwise the first reason found. The
// order counts: the letters and mano are checked before ErrorDeCartas uses them to pick the
// current deal's letter.
std::string ErrorDePartida(const PartidaGuardada& g) {
    if (g.formato.empty() || g.formato.size() > PartidasMax - 1)
        return "formato de largo imposible";
    for (char c : g.formato)
        if (!LetraDeFormato(c)) return "letra de formato desconocida";
    for (const AsientoGuardado& a : g.asientos)
        if (!NombreValido(a.nombre)) return "nombre de asiento no valido";
    if (g.mano < 1 || g.mano > static_cast<int>(g.formato.size())) return "mano fuera del formato";
    if (g.repartidor < 0 || g.repartidor >= NumAsientos) return "repartidor no valido";
    if (g.hechas.size() != static_cast<std::size_t>(g.mano - 1)) return "faltan puntos de manos";
    // Only fallos have limits; puntos may be any int.
    for (const PuntosMano& h : g.hechas)
        for (int f : h.fallos)
            if (f < 0 || f > HuecosMano) return "fallos imposibles";
    if (!g.Repartida()) {
        for (const auto& mano : g.cartas)
            if (!mano.empty()) return "cartas sin pinta";
        // Before the deal there can be no moves either, because bids and cards are checked against
        // the dealt hands.
        return g.movimientos.empty() ? std::string() : "jugadas de una mano sin repartir";
    }
    return ErrorDeCartas(g);
}

// Writes what it is given without checking it, so a game that ErrorDePartida would refuse produces
// a text that DecodificarPartida will not accept.
std::string CodificarPartida(const PartidaGuardada& g) {
    std::ostringstream o;
    o << kCabeceraPartidaGuardada << ' ' << kVersionPartidaGuardada << '\n';
    o << "formato " << g.formato << '\n';
    o << "nivel " << NombreNivel(g.nivel) << '\n';
    for (int s = 0; s < NumAsientos; ++s)
        o << "asiento " << s << (g.asientos[s].persona ? " persona " : " ordenador ")
          << g.asientos[s].nombre << '\n';
    o << "mano " << g.mano << '\n' << "repartidor " << g.repartidor << '\n';
    for (std::size_t d = 0; d < g.hechas.size(); ++d) {
        // Deals are numbered from 1 in the text, as LeerHecha expects, while hechas starts at 0.
        o << "hecha " << d + 1;
        for (int v : g.hechas[d].puntos) o << ' ' << v;
        for (int v : g.hechas[d].fallos) o << ' ' << v;
        o << '\n';
    }
    if (!g.Repartida()) {
        o << "sin-repartir\n";
    } else {
        for (int s = 0; s < NumAsientos; ++s) {
            o << "cartas " << s;
            for (const CartaGuardada& c : g.cartas[s]) o << ' ' << TextoCarta(c);
            o << '\n';
        }
        o << "pinta " << TextoCarta(*g.pinta) << '\n';
    }
    for (const JugadaGuardada& j : g.movimientos) {
        switch (j.tipo) {
            case JugadaGuardada::Tipo::Puja:
                o << "puja " << j.asiento << ' ' << j.valor << '\n';
                break;
            case JugadaGuardada::Tipo::Triunfo:
                o << "triunfo " << j.valor << '\n';
                break;
            case JugadaGuardada::Tipo::Carta:
                o << "carta " << j.asiento << ' ' << TextoCarta(j.carta) << '\n';
                break;
        }
    }
    std::string cuerpo = o.str();
    char suma[32];
    // The padding to eight digits is required by the reader, which refuses other lengths: 0x1a2b
    // is written as 00001a2b.
    std::snprintf(suma, sizeof suma, "suma %08x\n", static_cast<unsigned>(Crc32(cuerpo)));
    return cuerpo + suma;
}

LecturaPartida DecodificarPartida(std::string_view texto) {
    // The checksum line is the last; it covers every byte before it.
    if (texto.empty() || texto.back() != '\n') return Danada("el fichero esta cortado");
    // The search starts before the final newline. In "a\nb\n" it starts at index 2 and finds the
    // newline at 1, so desde is 2 and cuerpo is "a\n". This cut leaves cuerpo empty or ending in a
    // newline, as Lector needs.
    const std::size_t inicioSuma = texto.rfind('\n', texto.size() - 2);
    const std::size_t desde = inicioSuma == std::string_view::npos ? 0 : inicioSuma + 1;
    const std::string_view cuerpo = texto.substr(0, desde);
    const auto suma = Palabras(texto.substr(desde, texto.size() - 1 - desde));
    if (suma.size() != 2 || suma[0] != "suma" || suma[1].size() != 8)
        return Danada("falta la suma de comprobacion");
    unsigned leida = 0;
    const auto [fin, ec] =
        std::from_chars(suma[1].data(), suma[1].data() + suma[1].size(), leida, 16);
    // All eight characters must be hexadecimal digits, and the sum must match before any other
    // line is interpreted.
    if (ec != std::errc() || fin != suma[1].data() + suma[1].size() || leida != Crc32(cuerpo))
        return Danada("la suma de comprobacion no cuadra");
    Lector l(cuerpo);
    const auto cabecera = l.Tomar(kCabeceraPartidaGuardada);
    if (!cabecera || cabecera->size() != 1) return Danada("no es una partida guardada");
    // The version is settled before the body is read, so a file of another version is reported as
    // OtraVersion and not as damaged. A version word that is not a number ends here too.
    if (Entero((*cabecera)[0]) != kVersionPartidaGuardada) {
        LecturaPartida r;
        r.estado = LecturaPartida::Estado::OtraVersion;
        r.motivo = "version " + std::string((*cabecera)[0]) + " desconocida";
        return r;
    }
    return LeerCuerpo(l);
}

}  // namespace zanfaro
