// The client's dispatch in an off-screen window: a server link that hands the window frames
// from the input one at a time, after a preamble that brings it to a phase of the game
// (registered, seated, dealt, bidding, playing). Between frames the window runs its
// continuation timer and a player clicks as a person does. Oracles: no fault, and every
// frame the client sends after its name is one the server's parser knows.
#include <fuzzer/FuzzedDataProvider.h>

#include <QApplication>
#include <deque>

#include "client/enlace_servidor.h"
#include "client/zanfaro4.h"
#include "comms/client_frames.h"
#include "comms/server_frames.h"
#include "fuzz/fuzz_comun.h"
#include "tests/client/arnes.h"
#include "tests/client/guiones.h"

FUZZ_QT_LEAKS_ARE_THE_TOOLKITS

using namespace zanfaro::comms;

namespace {

// The server's side: frames are handed over when the driver says, sends are kept.
class EnlaceFuzz : public TEnlaceServidor {
  public:
    int Conectar(const std::string&, int, std::function<void(int)> hecho) override {
        abierto = true;
        conectado = std::move(hecho);
        return 0;
    }
    void Cerrar() override { abierto = false; }
    bool Abierto() const override { return abierto; }
    int Descriptor() const override { return abierto ? 7 : -1; }
    bool Enviar(const mensaje& m, int) override {
        enviadas.push_back(m);
        return abierto;
    }
    std::optional<mensaje> Siguiente() override {
        if (llegadas.empty()) return std::nullopt;
        mensaje m = llegadas.front();
        llegadas.pop_front();
        return m;
    }
    std::size_t EnEspera() const override { return llegadas.size(); }
    bool Cerrado() const override { return cerrado; }
    void AlLeer(std::function<void()> a) override { aviso = std::move(a); }
    void Notificar(bool si) override { notificar = si; }

    // One thing due: the connection's answer or a read notice.
    bool Paso() {
        if (conectado) {
            auto hecho = std::move(conectado);
            conectado = nullptr;
            hecho(0);
            return true;
        }
        if (notificar && aviso && (!llegadas.empty() || cerrado)) {
            aviso();
            return true;
        }
        return false;
    }

    std::deque<mensaje> llegadas;
    std::vector<mensaje> enviadas;
    bool cerrado = false;

  private:
    std::function<void(int)> conectado;
    std::function<void()> aviso;
    bool abierto = false, notificar = false;
};

std::vector<mensaje> Preambulo(int hasta) {
    using prueba::Final;
    using prueba::Interino;
    std::vector<mensaje> v = {BuildWelcome(), Interino({"ANA", "LUIS"}), Final("ANA", "N2S8")};
    const std::vector<mensaje> reparto = {*BuildDealer(4), prueba::Reparto(2)};
    v.insert(v.end(), reparto.begin(), reparto.end());
    v.push_back(*BuildBids(1, {}));
    v.push_back(*BuildBids(0, {{1, 1}, {2, 0}, {3, 1}, {4, 0}}));
    v.push_back(*BuildBidEnd(-1));
    v.push_back(*BuildPlays(1, {}));
    v.push_back(*BuildPlays(0, {{1, 0}, {2, 0}, {3, 0}, {4, 0}}));
    v.resize(std::min<std::size_t>(v.size(), static_cast<std::size_t>(hasta)));
    return v;
}

struct Banco {
    prueba::CarpetaJuego carpeta{"ANA"};
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    static Banco banco;
    FuzzedDataProvider p(datos, n);
    prueba::PreguntasGuion preguntas;
    EnlaceFuzz* enlace = nullptr;
    bool terminado = false;
    TEntornoCliente e;
    e.carpeta = banco.carpeta.Ruta();
    e.terminar = [&](int) { terminado = true; };
    e.crearEnlace = [&] {
        auto propio = std::make_unique<EnlaceFuzz>();
        enlace = propio.get();
        return propio;
    };
    TZanfaroWindow ventana(nullptr, 0, "", &preguntas, e);
    ventana.SetupWindow();
    ventana.PararTimer(50);
    ventana.Entrada().EvLButtonDown(10, 10);  // leaves the presentation: connects
    prueba::Jugador jugador;

    std::deque<mensaje> tramas;
    for (const mensaje& m : Preambulo(p.ConsumeIntegralInRange<int>(0, 12))) tramas.push_back(m);
    while (p.remaining_bytes() > 0 && tramas.size() < 64) {
        if (p.ConsumeBool())
            jugador.clics.push_back(prueba::CentroHueco(p.ConsumeIntegralInRange(1, 8)));
        const auto b = p.ConsumeBytes<std::uint8_t>(p.ConsumeIntegralInRange(1, 255));
        tramas.push_back(zanfaro::fuzz::TramaDe(b.data(), b.size()));
    }
    // Each frame is handed over once the window has nothing left to do with the last one.
    for (int vuelta = 0; vuelta < 4000 && !terminado; ++vuelta) {
        QCoreApplication::processEvents();
        if (enlace && enlace->Paso()) continue;
        if (ventana.TimerActivo(52)) {
            ventana.EvTimer(52);
            continue;
        }
        const int fase = ventana.PJuego->fase;
        jugador.Paso(ventana);
        if (ventana.PJuego->fase != fase) continue;
        if (!enlace || tramas.empty()) break;
        enlace->llegadas.push_back(tramas.front());
        tramas.pop_front();
    }
    if (!enlace) return 0;
    for (std::size_t k = 1; k < enlace->enviadas.size(); ++k)
        FUZZ_CHECK(ParseClientFrame(enlace->enviadas[k]).kind != ClientFrameKind::Unknown);
    return 0;
}
