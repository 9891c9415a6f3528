// Server benchmark: whole games of the built-in format, five robot clients on
// loopback against a server in a thread. Prints games/s, frames/s, the
// median and 99th percentile of the time from a request to its answer, and
// a signature of the final scores (fixed seeds and seat order: a change
// that should not alter play must leave it unchanged).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <thread>
#include <vector>

#include "server/registro.h"
#include "server/servidor.h"
#include "settings/zfr4data.h"
#include "tests/robot/robot.h"

namespace {

using namespace zanfaro;

constexpr int kRetardoPujaMs = 5;

struct Partida {
    std::vector<robot::ResultadoRobot> robots;
    double segundos = 0;
};

Partida JugarUna(std::uint64_t semilla) {
    server::OpcionesServidor o;
    o.puerto = 0;
    o.mesa.formato = PARTIDAORIGINAL;
    o.mesa.nombres.assign(PISOORIGINAL.begin(), PISOORIGINAL.end());
    o.mesa.semilla = semilla;
    // Unpaced robots still leave the deal phase only once their frames are
    // read, as the client does; a short delay keeps the first bid frame after
    // that. It shows in the answer time of "5PEDIR#" (one sample per deal).
    o.mesa.retardoPuja = std::chrono::milliseconds(kRetardoPujaMs);
    std::string error;
    auto srv = server::Servidor::Abrir(o, &error);
    if (!srv) {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::exit(1);
    }
    std::thread hilo([&] { srv->Ejecutar(); });
    const auto t0 = std::chrono::steady_clock::now();
    std::vector<std::future<robot::ResultadoRobot>> fs;
    for (int i = 0; i < 5; ++i) {
        robot::OpcionesRobot r;
        r.nombre = "BOT" + std::to_string(i);
        r.iniciarCon = i == 4 ? 5 : 0;
        // Seat order fixed: each robot connects once the previous one sits.
        std::promise<void> sentado;
        auto listo = sentado.get_future();
        r.alSentarse = [p = std::make_shared<std::promise<void>>(std::move(sentado))] {
            p->set_value();
        };
        fs.push_back(std::async(std::launch::async, robot::JugarRobot, srv->Puerto(), r));
        listo.wait();
    }
    Partida p;
    for (auto& f : fs) p.robots.push_back(f.get());
    hilo.join();
    p.segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    return p;
}

double Percentil(std::vector<double>& v, double q) {
    if (v.empty()) return 0;
    const auto k = static_cast<std::size_t>(q * static_cast<double>(v.size() - 1));
    std::nth_element(v.begin(), v.begin() + static_cast<long>(k), v.end());
    return v[k];
}

}  // namespace

int main(int argc, char** argv) {
    const int partidas = argc > 1 ? std::atoi(argv[1]) : 20;
    server::SilenciarRegistro(true);
    double segundos = 0;
    std::uint64_t tramas = 0, firma = 1469598103934665603ull;
    std::vector<double> latencias, latenciasPedir;
    for (int g = 0; g < partidas; ++g) {
        Partida p = JugarUna(1000 + static_cast<std::uint64_t>(g));
        segundos += p.segundos;
        for (const auto& r : p.robots) {
            if (!r.error.empty() || !r.terminada) {
                std::fprintf(stderr, "partida %d: %s\n", g, r.error.c_str());
                return 1;
            }
            tramas += r.tramas;
            latencias.insert(latencias.end(), r.latenciasMs.begin(), r.latenciasMs.end());
            latenciasPedir.insert(latenciasPedir.end(), r.latenciasPedirMs.begin(),
                                  r.latenciasPedirMs.end());
        }
        for (int v : p.robots[0].finales)
            firma = (firma ^ static_cast<std::uint32_t>(v)) * 1099511628211ull;
    }
    std::printf("partidas: %d (27 manos cada una, 5 robots)\n", partidas);
    std::printf("partidas/s: %.2f\n", partidas / segundos);
    std::printf("tramas/s (recibidas por los robots): %.0f\n",
                static_cast<double>(tramas) / segundos);
    std::printf(
        "peticion->respuesta (sin \"5PEDIR#\"): mediana %.3f ms, p99 %.3f ms (%zu muestras)\n",
        Percentil(latencias, 0.5), Percentil(latencias, 0.99), latencias.size());
    std::printf(
        "\"5PEDIR#\"->primera puja: mediana %.3f ms, p99 %.3f ms (%zu muestras; retardo %d ms)\n",
        Percentil(latenciasPedir, 0.5), Percentil(latenciasPedir, 0.99), latenciasPedir.size(),
        kRetardoPujaMs);
    std::printf("firma: %016llx\n", static_cast<unsigned long long>(firma));
    return 0;
}
