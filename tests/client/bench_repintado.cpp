// The time of a whole-table repaint with every picture read from its file, copied
// to a shown window, on the generated pictures of the game folder: the median and
// the 99th percentile at 640 x 480, at 1280 x 960 (twice the table's pixels) and at
// 1600 x 1200, each with the picture memories off (every picture decoded and
// scaled at each draw) and on. Under QT_SCALE_FACTOR=2 every size doubles again.
//   bench_client_repaint [game-folder] [rounds] [on]   ("on": memories on only, to profile)

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "client/ui/fases.h"
#include "client/zanfaro4.h"
#include "platform/picture_cache.h"

namespace {

// Nobody is asked anything: the table is drawn only.
class SinPreguntas : public TPreguntas {
  public:
    int PedirCuantas(int, int, int) override { return 0; }
    int PedirPalo() override { return 0; }
    std::string PedirDireccion() override { return {}; }
    FinElegido FinDelJuego(TJuego&, bool) override { return FinElegido::Mirar; }
    void Mensaje(const std::string& t, const std::string&, bool) override {
        std::fprintf(stderr, "message: %s\n", t.c_str());
    }
};

// A full table: eight cards in hand, five on the table, every indicator.
void LlenarMesa(TZanfaroWindow& v) {
    TJuego& j = *v.PJuego;
    j.fase = zanfaro::kFaseGanadorBaza;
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
    v.Vista().dibujo.yapinta = v.Vista().dibujo.yatipopartida = 1;
    for (int i = 0; i < 5; ++i)
        v.Vista().Linea("Una linea del cuadro de estado y chat", QColor(0, 0, 128));
}

struct Cifras {
    double mediana, p99;
    std::size_t decodificadas;  // pictures decoded in the timed rounds
};

Cifras Medir(TZanfaroWindow& v, int vueltas) {
    std::vector<double> ms;
    for (int i = 0; i < 5; ++i) {
        v.Vista().DibujarTodaPantalla();
        v.Vista().CopiarAVentana();
    }
    const std::size_t antes = zanfaro::platform::PictureDecodeCount();
    for (int i = 0; i < vueltas; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        v.Vista().DibujarTodaPantalla();
        v.Vista().CopiarAVentana();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                .count());
    }
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms[std::min(ms.size() - 1, ms.size() * 99 / 100)],
            zanfaro::platform::PictureDecodeCount() - antes};
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SinPreguntas preguntas;
    TEntornoCliente entorno;
    entorno.carpeta = argc > 1 ? argv[1] : ZANFARO_GAME_DIR;
    const int vueltas = argc > 2 ? std::max(1, std::atoi(argv[2])) : 200;
    const bool soloCon = argc > 3 && std::string(argv[3]) == "on";
    entorno.terminar = [](int) { std::fprintf(stderr, "pictures missing\n"); };
    TZanfaroWindow v(nullptr, 0, "", &preguntas, entorno);
    LlenarMesa(v);
    v.show();
    app.processEvents();
    std::printf("full-table repaint with the copy to the shown window, %d rounds, ms\n", vueltas);
    std::printf("%-10s %6s %6s | %-15s | %-15s\n", "window", "ratio", "scale", "memories off",
                "memories on");
    std::printf("%-10s %6s %6s | %7s %7s | %7s %7s\n", "", "", "", "median", "p99", "median",
                "p99");
    const QSize tamanos[] = {{640, 480}, {1280, 960}, {1600, 1200}};
    for (const QSize& t : tamanos) {
        v.resize(t);
        app.processEvents();
        zanfaro::platform::KeepPictures(false);
        const Cifras antes = soloCon ? Cifras{} : Medir(v, vueltas);
        zanfaro::platform::KeepPictures(true);
        const Cifras despues = Medir(v, vueltas);
        char nombre[32];
        std::snprintf(nombre, sizeof nombre, "%dx%d", t.width(), t.height());
        std::printf(
            "%-10s %6.2f %6.2f | %7.3f %7.3f | %7.3f %7.3f   decodes per round %.1f / %.1f\n",
            nombre, v.devicePixelRatioF(), v.Vista().memDC.scale(), antes.mediana, antes.p99,
            despues.mediana, despues.p99, double(antes.decodificadas) / vueltas,
            double(despues.decodificadas) / vueltas);
    }
    return 0;
}
