// A game dealt from a seed and played by computer seats, recorded as the coach reads it.
#include "tests/analisis/partida_vista.h"

#include <cmath>
#include <memory>

#include "engine/estrategia.h"
#include "historial/escritor_historial.h"

namespace partida_vista {
namespace {

using analisis::Momento;
using analisis::TipoDecision;

// A seat of the strong level that keeps what it weighed.
class Anotador final : public JugadorOrdenador {
  public:
    // Takes a reference to the game's pointer, not a copy of it, because Juego points it at a new
    // list for each deal.
    explicit Anotador(std::vector<Juzgada>*& destino) : destino(destino) {}
    int Puja(const TJuego& juego, int yo, int palo, int total, int orden) override {
        const auto v = niveles::ValorarPuja(juego, yo, palo, total, orden, p);
        // A negative choice becomes a bid of 0, and the same b is both noted and returned, so the
        // record agrees with what was played.
        const int b = std::max(v.elegida, 0);
        destino->push_back({Momento{TipoDecision::Puja, palo, total, orden, 0, b}, v});
        return b;
    }
    int Carta(const TJuego& juego, int yo) override {
        const niveles::ManoBits m = niveles::DesdeJuego(juego);
        const niveles::Mazo legales = niveles::Legales(m.mano[yo], m.baza, m.triunfo);
        // A single legal card is played without being weighed or noted. The coach's forced
        // decisions have no counterpart in juzgadas, and an entry here would put the two lists out
        // of step.
        if (niveles::Cuenta(legales) == 1)
            return niveles::HuecoDe(*juego.PJugador[yo], niveles::MasBaja(legales));
        const auto v = niveles::ValorarCarta(juego, yo, p);
        Momento mo;
        mo.tipo = TipoDecision::Carta;
        mo.baza = juego.Baza;
        mo.respuesta = v.elegida;
        destino->push_back({mo, v});
        // The valuation names a card, but the caller needs its position in the hand, since
        // JugarMano uses the result to index carta.
        return niveles::HuecoDe(*juego.PJugador[yo], v.elegida);
    }
    int Palo(const TJuego& juego, int yo) override {
        const auto v = niveles::ValorarPalo(juego, yo, p);
        Momento mo;
        mo.tipo = TipoDecision::Palo;
        mo.respuesta = v.elegida;
        destino->push_back({mo, v});
        return v.elegida;
    }

  private:
    std::vector<Juzgada>*& destino;
    const niveles::ParametrosFuerte p = analisis::ParametrosAnalisis();
};

// Runs a whole game on a TJuego: each deal goes through Repartir and then JugarMano, which fill
// one Mano between them.
class Juego {
  public:
    Juego(uint64_t semilla, int yo, bool fuerte, NivelOrdenador otros)
        : j(GeneradorFijo(semilla)), yo(yo) {
        for (int s = 0; s < NumAsientos; ++s)
            asientos[s] =
                s == yo && fuerte ? std::make_unique<Anotador>(destino) : CrearJugador(otros);
    }

    std::vector<Mano> Jugar() {
        std::vector<Mano> manos;
        // Repartir raises num_partida before using it, so the last pass plays the deal numbered
        // UltimaPartida().
        while (j.num_partida < j.UltimaPartida()) {
            manos.emplace_back();
            // Must be set again after each emplace_back: the vector may have moved its elements,
            // and the notes belong to the new deal.
            destino = &manos.back().juzgadas;
            Repartir(manos.back().vista);
            JugarMano(manos.back());
        }
        return manos;
    }

  private:
    void Repartir(analisis::ManoVista& v) {
        ++j.num_partida;
        j.Resetear();
        // JugarMano changes both of these in auction deals, so they are cleared before the next
        // deal can see them.
        j.fasetubi = 0;
        j.ganadorentubi = -1;
        j.AsignarCartas();
        v.numero = j.num_partida;
        v.cartas = j.num_cartas[j.num_partida];
        // A deal of the built-in format's 'N' is written by its count, as a record does.
        v.letra = j.LetraPartida() == FormatoNormal ? static_cast<char>('0' + v.cartas)
                                                    : j.LetraPartida();
        v.repartidor = j.repartidor;
        v.pinta = Subasta() ? CartaVacia() : j.CartaPinta;
        // Hands are copied while still full, before the first card is played.
        for (int s = 0; s < NumAsientos; ++s) v.manos[s] = niveles::ManoDe(*j.PJugador[s]);
    }

    bool Subasta() const {
        return j.LetraPartida() == FormatoSubasta || j.LetraPartida() == FormatoSubastaDoble;
    }

    void JugarMano(Mano& mano) {
        analisis::ManoVista& v = mano.vista;
        // In an auction no trump is known yet, so the first round is bid with suit -1.
        Pujar(v, Subasta() ? -1 : j.CartaPinta.palo, 0, -1);
        if (Subasta()) {
            // The winner is settled before the second round, in which Pujar overwrites the other
            // seats' pedidas.
            const int ganador = GanadorSubasta(j);
            mano.ganadorSubasta = ganador;
            j.ganadorentubi = ganador;
            v.triunfo = asientos[ganador]->Palo(j, ganador);
            j.CartaPinta = CartaTriunfo(v.triunfo);
            if (j.LetraPartida() == FormatoSubastaDoble) {
                j.fasetubi = 1;
                // The second round numbers its turns from 5 and passes over the winner, whose bid
                // stands, so v.pujas ends with nine entries instead of five.
                Pujar(v, v.triunfo, NumAsientos, ganador);
            }
        }
        for (int t = 0; t < v.cartas; ++t) {
            for (int k = 0; k < NumAsientos; ++k) {
                const int s = (j.PrimerTirador + k) % NumAsientos;
                const int h = asientos[s]->Carta(j, s);
                // Noted before JugarCarta, while slot h still holds the card.
                v.jugadas.push_back({s, niveles::CartaDe(j.PJugador[s]->carta[h])});
                j.JugarCarta(s, h);
            }
            mano.ganadores.push_back(j.CerrarBaza());
        }
        j.VerGanadores();
        for (int s = 0; s < NumAsientos; ++s) {
            mano.hechas[s] = j.PJugador[s]->hechas;
            mano.totales[s] = j.PJugador[s]->score[j.num_partida];
        }
        // Scores are running totals, so the deal's points are a difference: 35 after this deal and
        // 20 after the previous one give 15.
        mano.puntos =
            j.PJugador[yo]->score[j.num_partida] - j.PJugador[yo]->score[j.num_partida - 1];
        j.repartidor = (j.repartidor + 1) % NumAsientos;
    }

    // Asks the seats for bids in playing order, starting from PrimerTirador. The seat in fija is
    // not asked and gets no entry, but its bid still counts in the total the later seats see, and
    // its turn number is used up: with fija third in the second round, the others bid as 5, 6, 8
    // and 9.
    void Pujar(analisis::ManoVista& v, int palo, int primeraOrden, int fija) {
        int total = 0;
        for (int k = 0; k < NumAsientos; ++k) {
            const int s = (j.PrimerTirador + k) % NumAsientos;
            TJugador& jug = *j.PJugador[s];
            if (s != fija) {
                jug.pedidas = asientos[s]->Puja(j, s, palo, total, primeraOrden + k);
                v.pujas.push_back({s, jug.pedidas});
            }
            total += jug.pedidas;
        }
    }

    TJuego j;
    const int yo;
    std::unique_ptr<JugadorOrdenador> asientos[NumAsientos];
    // The Anotador seat holds a reference to this member, so a Juego has to stay where it was
    // built; a moved one would leave the seat writing through the old object.
    std::vector<Juzgada>* destino = nullptr;
};

}  // namespace

std::vector<Mano> Jugar(uint64_t semilla, int yo, bool fuerte, NivelOrdenador otros) {
    return Juego(semilla, yo, fuerte, otros).Jugar();
}

std::filesystem::path Grabar(const std::vector<Mano>& manos, int yo, bool enRed,
                             const std::filesystem::path& carpeta) {
    using namespace zanfaro::historial;
    PartidaRegistrada cabecera;
    cabecera.fecha = FechaAhora();
    cabecera.formato = "123456788888IIIIISSSSSOOOOO";
    cabecera.en_red = enRed;
    cabecera.nivel = "medio";
    cabecera.yo = yo;
    cabecera.nombres = {"ANA", "LUIS", "EVA", "JUAN", "PEPE"};
    cabecera.ordohum = {2, 2, 2, 2, 2};
    cabecera.ordohum[yo] = 3;
    auto e = EscritorHistorial::Crear(carpeta, cabecera);
    // An empty path tells the caller that the record could not be started; a deal that fails to
    // close below gives the same result.
    if (!e) return {};
    for (const Mano& m : manos) {
        const analisis::ManoVista& v = m.vista;
        const bool subasta = v.letra == FormatoSubasta || v.letra == FormatoSubastaDoble;
        std::array<std::vector<std::array<int, 2>>, NumAsientos> cartas;
        std::array<bool, NumAsientos> conocida{};
        for (int s = 0; s < NumAsientos; ++s) {
            conocida[s] = !enRed || s == yo;
            // Each step takes the lowest card and clears its bit. An unknown hand skips the loop
            // and is passed as an empty list.
            for (niveles::Mazo r = v.manos[s]; conocida[s] && r; r &= r - 1)
                cartas[s].push_back(
                    {niveles::ValorDe(niveles::MasBaja(r)), niveles::PaloDe(niveles::MasBaja(r))});
        }
        e->EmpezarMano(v.numero, v.letra, v.repartidor, subasta ? -1 : v.pinta.numero,
                       subasta ? -1 : v.pinta.palo, cartas, conocida);
        for (std::size_t k = 0; k < v.pujas.size(); ++k) {
            // Reached only when there is a second round of bids: the auction's winner and trump go
            // between the fifth bid and the sixth, the order in which they happened.
            if (k == NumAsientos) {
                e->Subasta(m.ganadorSubasta);
                e->Triunfo(v.triunfo);
            }
            e->Puja(v.pujas[k].asiento, v.pujas[k].puja, k < NumAsientos ? 0 : 1);
        }
        // A single-round auction has just five bids, so the loop above never writes its winner and
        // trump.
        if (v.letra == FormatoSubasta) {
            e->Subasta(m.ganadorSubasta);
            e->Triunfo(v.triunfo);
        }
        for (std::size_t k = 0; k < v.jugadas.size(); ++k) {
            const int c = v.jugadas[k].carta;
            e->Carta(v.jugadas[k].asiento, niveles::ValorDe(c), niveles::PaloDe(c));
            // Closes a trick after every fifth card: k = 4 writes ganadores[0], k = 9 writes
            // ganadores[1].
            if (k % NumAsientos == NumAsientos - 1) e->Baza(m.ganadores[k / NumAsientos]);
        }
        if (!e->AcabarMano(m.hechas, m.totales)) return {};
    }
    return e->Fichero();
}

uint64_t Firma(const std::vector<analisis::AnalisisMano>& manos) {
    uint64_t h = 1469598103934665603ull;
    // XOR followed by a multiplication makes the result depend on the order of the values as well
    // as on the values. Changing either constant, or what is mixed in, changes every signature,
    // including the one pinned in the tests.
    const auto mezclar = [&h](long v) {
        h ^= static_cast<uint64_t>(v);
        h *= 1099511628211ull;
    };
    for (const auto& a : manos) {
        mezclar(a.numero);
        mezclar(a.completa);
        for (const auto& d : a.decisiones) {
            mezclar(d.momento.respuesta);
            mezclar(d.mejor);
            // Rounding to hundredths keeps tiny floating-point differences out of the signature in
            // nearly all cases: 12.3401 and 12.3399 both mix in 1234.
            for (niveles::Mazo r = d.valoracion.opciones; r; r &= r - 1)
                mezclar(std::lround(d.valoracion.puntos[niveles::MasBaja(r)] * 100));
        }
    }
    return h;
}

}  // namespace partida_vista
