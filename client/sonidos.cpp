// The table's sounds: each plays only while its option is on.

#include "client/zanfaro4.h"

void TZanfaroWindow::Sonar(const char* fichero, int como, int que) {
    int on = 0;
    switch (que) {
        case zanfaro::kSonidoCartas:
            on = PJuego->SonidoCartas;
            break;
        case zanfaro::kSonidoPeticion:
            on = PJuego->SonidoPeticion;
            break;
        case zanfaro::kSonidoBaza:
            on = PJuego->SonidoBaza;
            break;
        case zanfaro::kSonidoResto:
            on = PJuego->SonidoResto;
            break;
    }
    if (!on || !entorno.sonido) return;
    std::string nombre = fichero;
    for (char& c : nombre)
        if (c == '\\') c = '/';
    entorno.sonido(Ruta(nombre.c_str()), como);
}
