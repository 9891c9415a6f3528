// The time of a whole-table repaint with every picture read from disk, on the
// generated pictures of the game folder. Prints its figures.

#include <QApplication>
#include <chrono>
#include <cstdio>

#include "client/zanfaro4.h"

namespace {

// Nobody is asked anything: the table is drawn only.
class SinPreguntas : public TPreguntas {
  public:
    int PedirCuantas(int, int, int) override { return 0; }
    int PedirPalo() override { return 0; }
    std::string PedirDireccion() override { return {}; }
    void FinDelJuego(TJuego&) override {}
    void Mensaje(const std::string& t, const std::string&, bool) override {
        std::fprintf(stderr, "message: %s\n", t.c_str());
    }
};

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SinPreguntas preguntas;
    TEntornoCliente entorno;
    entorno.carpeta = argc > 1 ? argv[1] : ZANFARO_GAME_DIR;
    entorno.terminar = [](int) { std::fprintf(stderr, "pictures missing\n"); };
    TZanfaroWindow v(nullptr, 0, "", &preguntas, entorno);
    TJuego& j = *v.PJuego;
    // A full table: eight cards in hand, five on the table, every indicator.
    j.fase = 35;
    j.num_partida = 9;
    j.quenumerosoy = 0;
    j.indice = 5;
    j.CartaPinta = HacerCarta(9, 0);
    for (int s = 0; s < 5; ++s) {
        j.PJugador[s]->ordohum = s == 0 ? 3 : 2;
        j.PJugador[s]->pedidas = 1;
        j.CartasMesa[s] = HacerCarta(s + 3, s % 4);
        for (int k = 0; k < 8; ++k) j.PJugador[s]->carta[k] = HacerCarta((k + s) % 10, k % 4);
    }
    v.dibujo.yapinta = v.dibujo.yatipopartida = 1;
    for (int i = 0; i < 5; ++i) v.Linea("Una linea del cuadro de estado y chat", QColor(0, 0, 128));
    const int vueltas = 200;
    v.DibujarTodaPantalla();
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < vueltas; ++i) v.DibujarTodaPantalla();
    const auto t1 = std::chrono::steady_clock::now();
    const double ms = std::chrono::duration<double, std::milli>(t1 - t0).count() / vueltas;
    std::printf("full-table repaint (pictures read from disk): %.2f ms mean over %d\n", ms,
                vueltas);
    return 0;
}
