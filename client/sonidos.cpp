// The table's sounds: each plays only while its option is on.

#include "client/entorno_cliente.h"
#include "client/ui/fases.h"
#include "client/vista_mesa.h"

namespace {

// Ties a sound kind to the TJuego field holding its option, so one loop in Sonar serves every row.
struct OpcionSonido {
    int que;
    int TJuego::*activa;
};

constexpr OpcionSonido kOpcionesSonido[] = {
    {zanfaro::kSonidoCartas, &TJuego::SonidoCartas},
    {zanfaro::kSonidoPeticion, &TJuego::SonidoPeticion},
    {zanfaro::kSonidoBaza, &TJuego::SonidoBaza},
    {zanfaro::kSonidoResto, &TJuego::SonidoResto},
};

}  // namespace

void TVistaMesa::Sonar(const char* fichero, int como, int que) {
    int on = 0;
    // A `que` that matches no row leaves `on` at 0, so that sound stays silent.
    for (const OpcionSonido& o : kOpcionesSonido)
        if (o.que == que) on = j.*o.activa;
    if (!on || !entorno.sonido) return;
    std::string nombre = fichero;
    // Backslashes become slashes in a copy, before Ruta gets the name.
    for (char& c : nombre)
        if (c == '\\') c = '/';
    entorno.sonido(Ruta(nombre.c_str()), como);
}
