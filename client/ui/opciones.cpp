/*
 * Ties menu command numbers to the option flags inside TJuego. FlagDeOpcion is the one mapping;
 * the sound check and both settings loaders go through it, so a new flag starts there.
 */
#include "client/ui/opciones.h"

#include "engine/cjuego.h"

int* FlagDeOpcion(TJuego& juego, int comando) {
    switch (comando) {
        case IdHacerClick:
            return &juego.HacerClick;
        case IdSonidoCartas:
            return &juego.SonidoCartas;
        case IdSonidoPeticion:
            return &juego.SonidoPeticion;
        case IdSonidoBaza:
            return &juego.SonidoBaza;
        case IdSonidoResto:
            return &juego.SonidoResto;
        default:
            return nullptr;
    }
}

// The cast is harmless, as the other overload only takes an address and the result is const again.
const int* FlagDeOpcion(const TJuego& juego, int comando) {
    return FlagDeOpcion(const_cast<TJuego&>(juego), comando);
}

bool SonidoPermitido(const TJuego& juego, int que) {
    // This range test guarantees a non-null flag below; 101 has a flag too but is no sound.
    if (que < IdSonidoCartas || que > IdSonidoResto) return false;
    return *FlagDeOpcion(juego, que) != 0;
}

// The numbers are not consecutive (115 and 116 are other commands), so subtraction would not do.
int AsientoDeDesconectar(int comando) {
    switch (comando) {
        case IdDesconectar1:
            return 0;
        case IdDesconectar2:
            return 1;
        case IdDesconectar3:
            return 2;
        case IdDesconectar4:
            return 3;
        case IdDesconectar5:
            return 4;
        default:
            return -1;
    }
}

namespace {
constexpr int kOrdenAjustes[4] = {IdSonidoCartas, IdSonidoPeticion, IdSonidoBaza, IdSonidoResto};
}

// "101" with largo 3 sets Cartas on, Peticion off and Baza on, and leaves Resto untouched.
void OpcionesDeAjustes(TJuego& juego, const char* campo, int largo) {
    for (int i = 0; i < 4 && i < largo; ++i)
        *FlagDeOpcion(juego, kOrdenAjustes[i]) = campo[i] == '1' ? 1 : 0;
}

void OpcionesDeAjustes(TJuego& juego, const bool flags[4]) {
    for (int i = 0; i < 4; ++i) *FlagDeOpcion(juego, kOrdenAjustes[i]) = flags[i] ? 1 : 0;
}
