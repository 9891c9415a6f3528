// Reading a record: line by line, every field checked, stopping at the first fault with the
// deals read before it kept.
#include <algorithm>
#include <charconv>
#include <fstream>
#include <set>
#include <vector>

#include "engine/cjuego.h"
#include "historial/formato_historial.h"

namespace zanfaro::historial {

namespace {

constexpr int kPuntosMaximos = 1000000;  // far beyond what 27 deals can score

struct Fallo {
    std::string motivo;
};

// Splits at every single blank, so two blanks in a row or one at the end give an empty word. An
// empty line gives one empty word, which is why callers may read w[0] unchecked.
std::vector<std::string_view> Palabras(std::string_view linea) {
    std::vector<std::string_view> v;
    std::size_t i = 0;
    while (i <= linea.size()) {
        const std::size_t j = std::min(linea.find(' ', i), linea.size());
        v.push_back(linea.substr(i, j - i));
        i = j + 1;
    }
    return v;
}

// The text after the first n words of a line (names and free text may hold blanks).
std::string_view Resto(std::string_view linea, int n) {
    // Steps past n blanks: "asiento 2 3 El Zurdo" with n = 3 leaves "El Zurdo". A line with fewer
    // blanks gives an empty text.
    std::size_t i = 0;
    for (int k = 0; k < n; ++k) {
        i = linea.find(' ', i);
        if (i == std::string_view::npos) return {};
        ++i;
    }
    return linea.substr(i);
}

// Takes the whole word or nothing: "3x", "+3" and an empty word are refused, and v is then left as
// it was. Eight characters at most keep the value well inside an int.
bool Entero(std::string_view t, int minimo, int maximo, int& v) {
    if (t.empty() || t.size() > 8) return false;
    int x = 0;
    const auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), x);
    if (ec != std::errc{} || p != t.data() + t.size() || x < minimo || x > maximo) return false;
    v = x;
    return true;
}

// Capital letters only; -1 for anything else, which Triunfo also uses for "no suit".
int Palo(char c) {
    switch (c) {
        case 'O':
            return PaloOros;
        case 'C':
            return PaloCopas;
        case 'E':
            return PaloEspadas;
        case 'B':
            return PaloBastos;
        default:
            return -1;
    }
}

// "9B" gives {9, PaloBastos}; c is written only when both characters are good.
bool Carta(std::string_view t, std::array<int, 2>& c) {
    if (t.size() != 2 || t[0] < '0' || t[0] > '9' || Palo(t[1]) < 0) return false;
    c = {t[0] - '0', Palo(t[1])};
    return true;
}

// Reads the lines of one record; each line either fits where it stands or ends the reading.
class Lector {
  public:
    // Fills the caller's Lectura in place, so that object must outlive the reader.
    explicit Lector(Lectura& l) : l_(l) {}

    // One line; false at a fault (motivo set).
    bool Linea(std::string_view linea) {
        const auto w = Palabras(linea);
        // The order of these tests is the record's grammar. Inside a deal every line goes to
        // EnMano, so a second "mano" before "fin" is a fault; after the first whole deal, header
        // lines are no longer taken.
        if (numero_ == 1) return Version(w);
        if (mano_) return EnMano(w, linea);
        if (w[0] == "mano") return EmpezarMano(w);
        if (!l_.partida.manos.empty() || final_) return TrasManos(w);
        return Cabecera(w, linea);
    }
    // To be called after each accepted line: until the first call, Linea takes what it gets for
    // the version line.
    bool Siguiente() { return ++numero_, true; }
    bool EnMano() const { return mano_.has_value(); }
    // One bit for each seat: with five seats the mask is 31. Date, level, origin and the other
    // header lines may be missing.
    bool CabeceraEntera() const { return asientos_ == (1u << NumAsientos) - 1 && formato_ && yo_; }
    std::string motivo;

  private:
    // The false result lets callers write "test || Falla(...)", which sets motivo only when the
    // test fails.
    bool Falla(const char* que) {
        motivo = que;
        return false;
    }

    bool Version(const std::vector<std::string_view>& w) {
        int v = 0;
        if (w.size() != 2 || w[0] != kCabeceraHistorial || !Entero(w[1], 1, 9999, v))
            return Falla("no es un registro de partida");
        // Refused before any other line is read, as a later version may mean something else by
        // them.
        if (v > kVersionHistorial) return Falla("registro de una versión posterior");
        return true;
    }

    // Header lines may come in any order, and a repeated one replaces the value read before.
    bool Cabecera(const std::vector<std::string_view>& w, std::string_view linea) {
        auto& p = l_.partida;
        if (w[0] == "fecha") {
            // The date holds a blank, so it is taken from the line and not from its words.
            const std::string_view f = Resto(linea, 1);
            if (f.size() > 40) return Falla("fecha demasiado larga");
            p.fecha = std::string(f);
            return true;
        }
        if (w[0] == "juego" && w.size() == 2 && (w[1] == "local" || w[1] == "red")) {
            p.en_red = w[1] == "red";
            return true;
        }
        if (w[0] == "formato" && w.size() == 2) return Formato(w[1]);
        if (w[0] == "nivel" && w.size() == 2) {
            if (w[1].size() > 20) return Falla("nivel demasiado largo");
            p.nivel = w[1] == "?" ? "" : std::string(w[1]);
            return true;
        }
        if (w[0] == "yo" && w.size() == 2) {
            // yo_ follows the result, so a seat out of range also leaves the header incomplete.
            yo_ = Entero(w[1], 0, NumAsientos - 1, p.yo);
            return yo_ || Falla("asiento propio fuera de 0..4");
        }
        if (w[0] == "asiento" && w.size() >= 3) return Asiento(w, linea);
        // No deal is open here, so the current step is passed as the next one and stays unchanged.
        if (w[0] == "previos") return Numeros(w, p.previos, -kPuntosMaximos, kPuntosMaximos, paso_);
        if (w[0] == "origen") {
            const std::string_view o = Resto(linea, 1);
            if (o.size() > 300) return Falla("origen demasiado largo");
            p.origen = std::string(o);
            return true;
        }
        return Falla("línea desconocida en la cabecera");
    }

    bool Formato(std::string_view f) {
        // Later code indexes the format by deal number and takes hand sizes from its letters, so
        // length and letters are settled here.
        if (f.empty() || f.size() >= PartidasMax) return Falla("formato de longitud imposible");
        for (char c : f)
            if (CartasDeLetra(c) == 0) return Falla("letra de formato desconocida");
        l_.partida.formato = std::string(f);
        formato_ = true;
        return true;
    }

    bool Asiento(const std::vector<std::string_view>& w, std::string_view linea) {
        int s = 0, k = 0;
        if (!Entero(w[1], 0, NumAsientos - 1, s) || !Entero(w[2], 0, 9, k))
            return Falla("asiento mal escrito");
        // The name may hold blanks or be empty.
        const std::string_view nombre = Resto(linea, 3);
        if (nombre.size() >= 20) return Falla("nombre demasiado largo");
        l_.partida.nombres[s] = std::string(nombre);
        l_.partida.ordohum[s] = k;
        // Naming the same seat twice sets the same bit, so five lines do not make a whole header
        // unless they name five seats.
        asientos_ |= 1u << s;
        return true;
    }

    bool EmpezarMano(const std::vector<std::string_view>& w) {
        // Deals are checked against the format, so nothing is read of them until the header is
        // whole.
        if (!CabeceraEntera()) return Falla("cabecera incompleta");
        if (final_) return Falla("mano tras el final");
        ManoRegistrada m;
        // Numbers must rise but may skip: after deal 3, deal 5 is taken and deal 3 is not. The
        // first may be any deal of the format.
        const int ultima = l_.partida.manos.empty() ? 0 : l_.partida.manos.back().numero;
        if (w.size() != 4 ||
            !Entero(w[1], ultima + 1, static_cast<int>(l_.partida.formato.size()), m.numero) ||
            w[2].size() != 1 || !Entero(w[3], 0, NumAsientos - 1, m.repartidor))
            return Falla("cabecera de mano mal escrita");
        m.tipo = w[2][0];
        if (m.tipo != l_.partida.formato[m.numero - 1])
            return Falla("mano de otro tipo que el formato");
        // The number of cards in a hand, and so of tricks, against which the rest of the deal is
        // measured.
        cartas_ = CartasDeLetra(m.tipo);
        vistas_.clear();
        paso_ = Paso::Pinta;
        // The deal stays here, outside partida.manos, until its "fin"; a fault or a cut before
        // then drops it whole.
        mano_ = std::move(m);
        return true;
    }

    // What the open deal expects next, in the order the lines are written; within a deal it only
    // moves forward.
    enum class Paso { Pinta, Cartas, Pujas, Jugadas, Hechas, Puntos, Fin };

    // The optional steps fall through instead of returning: a "carta" line met in Pujas moves the
    // step to Jugadas and is read there at once. After that, bids are refused.
    bool EnMano(const std::vector<std::string_view>& w, std::string_view) {
        ManoRegistrada& m = *mano_;
        const std::string_view k = w[0];
        if (paso_ == Paso::Pinta)
            return k == "pinta" && w.size() == 2 ? Pinta(w[1]) : Falla("falta la pinta");
        if (paso_ == Paso::Cartas) return k == "cartas" ? Mano(w) : Falla("faltan manos");
        if (paso_ == Paso::Pujas) {
            if (k == "puja" || k == "repuja") return Puja(w, k == "repuja");
            // Taken once, while no winner is known; "triunfo" needs that winner first.
            if (k == "subasta" && w.size() == 2 && m.ganador_subasta < 0)
                return Entero(w[1], 0, NumAsientos - 1, m.ganador_subasta) ||
                       Falla("subasta mal escrita");
            if (k == "triunfo" && w.size() == 2 && m.ganador_subasta >= 0) return Triunfo(w[1]);
            paso_ = Paso::Jugadas;
        }
        if (paso_ == Paso::Jugadas) {
            if (k == "carta") return Jugada(w);
            if (k == "baza") return Baza(w);
            // Cards and winners must both be complete before the results: a five-card deal with
            // five seats needs 25 cards and 5 winners.
            if (m.jugadas.size() != static_cast<std::size_t>(cartas_ * NumAsientos) ||
                m.ganadores.size() != static_cast<std::size_t>(cartas_))
                return Falla("mano sin todas sus bazas");
            paso_ = Paso::Hechas;
        }
        if (paso_ == Paso::Hechas)
            return k == "hechas" ? Numeros(w, m.hechas, 0, cartas_, Paso::Puntos)
                                 : Falla("faltan las bazas hechas");
        if (paso_ == Paso::Puntos)
            return k == "puntos" ? Numeros(w, m.puntos, -kPuntosMaximos, kPuntosMaximos, Paso::Fin)
                                 : Falla("faltan los puntos");
        if (k != "fin" || w.size() != 1) return Falla("falta el fin de la mano");
        // The deal joins the record only now; m refers to the inside of mano_, so the move has to
        // come before the reset.
        l_.partida.manos.push_back(std::move(m));
        mano_.reset();
        return true;
    }

    bool Pinta(std::string_view t) {
        ManoRegistrada& m = *mano_;
        paso_ = Paso::Cartas;
        // Only auction deals may lack a trump card here; both numbers then stay at -1.
        if (t == "-") return m.tipo == 'S' || m.tipo == 'T' || Falla("mano sin pinta");
        std::array<int, 2> c{};
        if (!Carta(t, c)) return Falla("pinta mal escrita");
        m.pinta_numero = c[0];
        m.pinta_palo = c[1];
        return true;
    }

    bool Mano(const std::vector<std::string_view>& w) {
        ManoRegistrada& m = *mano_;
        const int s = manos_leidas_++;
        int quien = -1;
        // Equal limits accept only the seat whose turn it is, so the hands must come as 0, 1, 2
        // and so on.
        if (w.size() < 2 || !Entero(w[1], s, s, quien)) return Falla("manos fuera de orden");
        // A one-card hand also has three words, so the '?' itself has to be tested.
        if (w.size() == 3 && w[2] == "?") {
            m.conocida[s] = false;
        } else {
            if (w.size() != static_cast<std::size_t>(2 + cartas_))
                return Falla("mano de otro tamaño");
            for (std::size_t i = 2; i < w.size(); ++i) {
                std::array<int, 2> c{};
                if (!Carta(w[i], c)) return Falla("carta mal escrita");
                // Value and suit fold into one number: with four suits, value 9 and suit 3 give
                // 39. The set spans all the hands of the deal, so a card held by two seats is
                // caught too.
                if (!vistas_.insert(c[0] * NumPalos + c[1]).second) return Falla("carta repetida");
                m.manos[s].push_back(c);
            }
            m.conocida[s] = true;
        }
        // The last hand readies the counter for the next deal and empties the set of played cards
        // for this one.
        if (manos_leidas_ == NumAsientos) {
            manos_leidas_ = 0;
            jugadas_vistas_.clear();
            paso_ = Paso::Pujas;
        }
        return true;
    }

    bool Puja(const std::vector<std::string_view>& w, bool segunda) {
        ManoRegistrada& m = *mano_;
        PujaRegistrada p;
        p.fase = segunda ? 1 : 0;
        if (w.size() != 3 || !Entero(w[1], 0, NumAsientos - 1, p.asiento) ||
            !Entero(w[2], 0, HuecosMano, p.pedidas))
            return Falla("puja mal escrita");
        if (segunda && m.tipo != 'T') return Falla("segunda puja fuera de una mano T");
        // Both phases together: ten bids with five seats. Neither the order of the seats nor a
        // repeated bid is checked.
        if (m.pujas.size() >= 2 * NumAsientos) return Falla("demasiadas pujas");
        m.pujas.push_back(p);
        return true;
    }

    bool Triunfo(std::string_view t) {
        ManoRegistrada& m = *mano_;
        if (t.size() != 1 || (t[0] != '-' && Palo(t[0]) < 0)) return Falla("triunfo mal escrito");
        m.pinta_palo = Palo(t[0]);
        // An auction names a suit and no card, so the ace's value is stored as the number; '-'
        // leaves both at -1.
        m.pinta_numero = m.pinta_palo < 0 ? -1 : ValorAs;
        return true;
    }

    bool Jugada(const std::vector<std::string_view>& w) {
        ManoRegistrada& m = *mano_;
        CartaJugada j;
        std::array<int, 2> c{};
        if (w.size() != 3 || !Entero(w[1], 0, NumAsientos - 1, j.asiento) || !Carta(w[2], c))
            return Falla("carta jugada mal escrita");
        // Once a trick is full, its "baza" line must come before the next card: with one winner
        // read, at most ten cards are allowed.
        if (m.jugadas.size() >= (m.ganadores.size() + 1) * NumAsientos)
            return Falla("falta la baza");
        if (!jugadas_vistas_.insert(c[0] * NumPalos + c[1]).second)
            return Falla("carta jugada dos veces");
        // A known hand must hold the card. For an unknown one the most that can be told is that no
        // known hand was dealt it.
        if (m.conocida[j.asiento]) {
            const auto& h = m.manos[j.asiento];
            if (std::find(h.begin(), h.end(), c) == h.end())
                return Falla("carta que no estaba en la mano");
        } else if (vistas_.count(c[0] * NumPalos + c[1])) {
            return Falla("carta de otra mano");
        }
        j.numero = c[0];
        j.palo = c[1];
        m.jugadas.push_back(j);
        return true;
    }

    bool Baza(const std::vector<std::string_view>& w) {
        ManoRegistrada& m = *mano_;
        int g = -1;
        if (w.size() != 2 || !Entero(w[1], 0, NumAsientos - 1, g)) return Falla("baza mal escrita");
        // A winner closes a full trick only: after two winners, the third needs exactly 15 cards.
        // Whether that seat really won, or played in turn, is left to the replay in ComprobarMano.
        if (m.jugadas.size() != (m.ganadores.size() + 1) * NumAsientos)
            return Falla("baza sin sus cinco cartas");
        m.ganadores.push_back(g);
        return true;
    }

    // Reads one number per seat after the keyword. v and the step change only when the whole row
    // is good, so a fault leaves no half-read row.
    bool Numeros(const std::vector<std::string_view>& w, std::array<int, NumAsientos>& v,
                 int minimo, int maximo, Paso siguiente) {
        if (w.size() != NumAsientos + 1) return Falla("fila de números mal escrita");
        std::array<int, NumAsientos> leidos{};
        for (int i = 0; i < NumAsientos; ++i)
            if (!Entero(w[i + 1], minimo, maximo, leidos[i]))
                return Falla("número fuera de lo posible");
        v = leidos;
        paso_ = siguiente;
        return true;
    }

    bool TrasManos(const std::vector<std::string_view>& w) {
        auto& p = l_.partida;
        if (w[0] == "final" && !final_) {
            std::array<int, NumAsientos> v{};
            // The step passed no longer matters, as no deal may follow the final scores.
            if (!Numeros(w, v, -kPuntosMaximos, kPuntosMaximos, Paso::Fin)) return false;
            p.final = v;
            final_ = true;
            return true;
        }
        if (w[0] == "hoja" && w.size() == 2 && !p.hoja) {
            int h = 0;
            // The upper limit is the largest number Entero's eight characters can hold.
            if (!Entero(w[1], 0, 99999999, h)) return Falla("hoja mal escrita");
            p.hoja = h;
            return true;
        }
        return Falla("línea desconocida tras las manos");
    }

    Lectura& l_;
    // Only tells the first line from the rest; the line number reported to the player is counted
    // in LeerHistorial.
    int numero_ = 1;
    // Holds the open deal; empty between deals.
    std::optional<ManoRegistrada> mano_;
    Paso paso_ = Paso::Pinta;
    int cartas_ = 0;
    int manos_leidas_ = 0;
    // The cards dealt to known hands, and the cards already played, both for the open deal.
    std::set<int> vistas_, jugadas_vistas_;
    unsigned asientos_ = 0;
    bool formato_ = false, yo_ = false, final_ = false;
};

// Control bytes are never written (names are cleaned of them): a line holding one is damaged.
bool TieneControl(std::string_view linea) {
    // The cast matters where char is signed: bytes of accented letters would be negative there and
    // pass for control bytes.
    return std::any_of(linea.begin(), linea.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

}  // namespace

Lectura LeerHistorial(std::string_view texto) {
    Lectura l;
    // The reader writes straight into l, so falla's copy carries everything accepted up to the
    // fault.
    Lector lector(l);
    std::size_t i = 0;
    int numero = 0;
    auto falla = [&](EstadoLectura e, const std::string& motivo) {
        l.cabecera = lector.CabeceraEntera();
        l.estado = e;
        l.linea = numero;
        l.motivo = motivo;
        return l;
    };
    while (i < texto.size()) {
        const std::size_t fin = texto.find('\n', i);
        ++numero;
        // A last line without its line break was cut in the middle of a write.
        if (fin == std::string_view::npos)
            return falla(numero == 1 ? EstadoLectura::Ajena : EstadoLectura::Cortada,
                         "línea cortada");
        std::string_view linea = texto.substr(i, fin - i);
        // Line ends of CR and LF are accepted; the CR has to go before the control check, which
        // would refuse it.
        if (!linea.empty() && linea.back() == '\r') linea.remove_suffix(1);
        // Linea runs last, so a line refused by the first two tests leaves motivo empty and gets
        // the general wording below.
        if (TieneControl(linea) || linea.size() > 1000 || !lector.Linea(linea)) {
            const std::string motivo = lector.motivo.empty() ? "línea ilegible" : lector.motivo;
            // A fault in the first line means the text is not one of our records; later ones mean
            // a damaged record.
            return falla(numero == 1 ? EstadoLectura::Ajena : EstadoLectura::Danada, motivo);
        }
        lector.Siguiente();
        i = fin + 1;
    }
    if (numero == 0) return falla(EstadoLectura::Ajena, "fichero vacío");
    // Every line was good but the text ended too soon, which counts as cut and not as damaged. The
    // line reported is the last one read.
    if (!lector.CabeceraEntera()) return falla(EstadoLectura::Cortada, "cabecera incompleta");
    if (lector.EnMano()) return falla(EstadoLectura::Cortada, "mano sin acabar");
    l.estado = EstadoLectura::Bien;
    l.cabecera = true;
    return l;
}

Lectura LeerFicheroHistorial(const std::filesystem::path& fichero) {
    std::ifstream f(fichero, std::ios::binary);
    // estado keeps its starting value, Ajena, here and for a file that is too large.
    if (!f) {
        Lectura l;
        l.motivo = "no se puede abrir";
        return l;
    }
    // One byte more than the limit is asked for, so a file over it shows without its size being
    // queried. A shorter file ends the read early, and gcount gives the true length.
    std::string texto(kTamanoMaximoHistorial + 1, '\0');
    f.read(texto.data(), static_cast<std::streamsize>(texto.size()));
    texto.resize(static_cast<std::size_t>(f.gcount()));
    if (texto.size() > kTamanoMaximoHistorial) {
        Lectura l;
        l.motivo = "fichero demasiado grande";
        return l;
    }
    return LeerHistorial(texto);
}

std::string DescribirLectura(const Lectura& l) {
    switch (l.estado) {
        case EstadoLectura::Bien:
            return "";
        case EstadoLectura::Cortada:
            return "Registro cortado (línea " + std::to_string(l.linea) + ": " + l.motivo +
                   "); se muestran las manos enteras.";
        case EstadoLectura::Danada:
            return "Registro dañado en la línea " + std::to_string(l.linea) + " (" + l.motivo +
                   "); se muestran las manos anteriores.";
        case EstadoLectura::Ajena:
            return "No es un registro de partida legible (" + l.motivo + ").";
    }
    return "";
}

}  // namespace zanfaro::historial
