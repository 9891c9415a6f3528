// The strength of a computer level: a duplicate tournament against basic seats, refereed on
// every deal. Prints per kind of deal the bids made, points per deal, the paired edge over
// the basic level with its 95% interval, the time per decision and a play signature.
//   bench_strength [--seeds A-B] [--player basico|medio|fuerte] [--threads N]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/niveles/fuerte.h"
#include "tests/niveles/torneo.h"

namespace {

struct Opciones {
    uint64_t desde = 1, hasta = 100;
    NivelOrdenador nivel = NivelOrdenador::Medio;
    int hilos = 1;
};

// A single number is a range of one seed: 7 gives 7 to 7, while 10-20 includes both ends.
bool LeerSemillas(const std::string& v, Opciones& o) {
    const auto guion = v.find('-');
    char* fin = nullptr;
    o.desde = std::strtoull(v.c_str(), &fin, 10);
    o.hasta = guion == std::string::npos ? o.desde : std::strtoull(v.c_str() + guion + 1, &fin, 10);
    // fin is left by the last number parsed, so text after that number makes the argument invalid.
    // With 5- the end parses as 0, which is below 5 and is refused.
    return fin && *fin == '\0' && o.desde >= 1 && o.hasta >= o.desde;
}

bool LeerOpciones(int argc, char** argv, Opciones& o) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i], v = argv[i + 1];
        if (a == "--seeds") {
            if (!LeerSemillas(v, o)) return false;
        } else if (a == "--player") {
            const auto n = LeerNivel(v);
            if (!n) return false;
            o.nivel = *n;
        } else if (a == "--threads") {
            o.hilos = std::atoi(v.c_str());
            if (o.hilos < 1) return false;
        } else {
            return false;
        }
    }
    // argc counts the program name, so complete pairs leave it odd. A last flag without its value
    // makes it even; the loop stops short of that flag and it is refused here.
    return argc % 2 == 1;
}

}  // namespace

int main(int argc, char** argv) {
    Opciones o;
    if (!LeerOpciones(argc, argv, o)) {
        std::fprintf(stderr,
                     "usage: bench_strength [--seeds A-B] [--player basico|medio|fuerte] "
                     "[--threads N]\n");
        return 2;
    }
    const NivelOrdenador nivel = o.nivel;
    torneo::Fabrica fabrica = [nivel] { return CrearJugador(nivel); };
    // Tuning runs: ZANFARO_FUERTE="samples,own-rule(0|1|2),read-bids(0|1),basic-1-card(0|1),
    // bid-samples,made-bid-bonus,bonus-up-to-cards,bonus-longer,bonus-blind,bonus-second,
    // card-read-factor,exact-from-cards"; the fields left out keep the level's values.
    if (const char* f = std::getenv("ZANFARO_FUERTE"); f && nivel == NivelOrdenador::Fuerte) {
        niveles::ParametrosFuerte p;
        // sscanf needs plain ints for %d, so the enum and the two flags pass through ints that
        // start at the level's own values and are converted back below.
        int regla = static_cast<int>(p.reglaPropia), leer = p.leerPujas, una = p.unaCartaBasica;
        // Fields are filled in order and reading stops at the first one that is absent or does not
        // parse: 200,1 sets muestras and regla and leaves the other ten as they were.
        std::sscanf(f, "%d,%d,%d,%d,%d,%lf,%d,%lf,%lf,%lf,%lf,%d", &p.muestras, &regla, &leer, &una,
                    &p.muestrasPuja, &p.premioHecha, &p.cartasPremio, &p.premioLargas,
                    &p.premioCiega, &p.premioSegunda, &p.factorCarta, &p.cartasExactas);
        p.reglaPropia = static_cast<niveles::ReglaJuego>(regla);
        p.leerPujas = leer != 0;
        p.unaCartaBasica = una != 0;
        std::printf(
            "fuerte: %d samples, %d per bid, own rule %d, bids read %d, 1-card basic %d, "
            "made-bid bonus %.1f up to %d cards, %.1f longer, %.1f blind, %.1f second, card "
            "read %.2f, exact from %d\n",
            p.muestras, p.muestrasPuja, regla, leer, una, p.premioHecha, p.cartasPremio,
            p.premioLargas, p.premioCiega, p.premioSegunda, p.factorCarta, p.cartasExactas);
        // p is captured by value because it goes out of scope at the end of this block, before
        // Jugar receives the factory.
        fabrica = [p] { return std::make_unique<niveles::JugadorFuerte>(p); };
    }
    const auto semillas = torneo::Jugar(o.desde, o.hasta, fabrica, o.hilos);
    // Results are matched to seeds by position: with --seeds 10-20, entry 3 is seed 13. One
    // difference ends the run with status 1 before any figures are printed; a bad command line
    // gives 2.
    for (std::size_t i = 0; i < semillas.size(); ++i)
        if (!semillas[i].error.empty()) {
            std::fprintf(stderr, "RULES DIFFER on seed %llu: %s\n",
                         static_cast<unsigned long long>(o.desde + i), semillas[i].error.c_str());
            return 1;
        }
    std::printf("player %s, seeds %llu-%llu, %d threads; duplicate format against basic seats\n",
                NombreNivel(nivel), static_cast<unsigned long long>(o.desde),
                static_cast<unsigned long long>(o.hasta), o.hilos);
    std::printf("signature: %016llx\n", static_cast<unsigned long long>(torneo::Firma(semillas)));
    std::fputs(torneo::Informe(semillas).c_str(), stdout);
    return 0;
}
