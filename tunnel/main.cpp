// zfr4tun: one tunnel between the game on this machine and the other player's, started by the
// connector. Reads the other side's signals on its input and writes its own, its port and
// its way on its output (tunnel/proceso.h); ends when the game's connection is over.
#include <glib-unix.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <iostream>

#include "settings/carpeta_datos.h"
#include "tunnel/arranque_tunel.h"
#include "tunnel/proceso.h"

using namespace zanfaro::tunel;

namespace {

constexpr const char* kUso =
    "Uso: zfr4tun anfitrion PUERTO | invitado [PUERTO]\n"
    "       [--datos CARPETA] [--direccion IP]... [--plazo SEGUNDOS]\n"
    "Une la conexión TCP de la partida en este equipo con la del otro jugador.\n";

GMainLoop* bucle = nullptr;
int salida = 0;
std::string entrada;

void Saca(const AvisoProceso& a) {
    const std::string linea = zanfaro::tunel::Escribe(a) + "\n";
    // Once the connector has gone nobody reads: that is no failure of the tunnel.
    if (::write(1, linea.data(), linea.size()) < 0) return;
}

gboolean EnEntrada(gint fd, GIOCondition, gpointer p) {
    auto* tunel = static_cast<Tunel*>(p);
    char buf[1024];
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n <= 0) return G_SOURCE_REMOVE;  // the connector has gone; the game goes on
    entrada.append(buf, static_cast<std::size_t>(n));
    std::size_t fin;
    while ((fin = entrada.find('\n')) != std::string::npos) {
        if (auto s = Lee(entrada.substr(0, fin))) tunel->Remota(*s);
        entrada.erase(0, fin + 1);
    }
    if (entrada.size() > kMaxLineaSenal * 4) entrada.clear();
    return G_SOURCE_CONTINUE;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto opciones = OpcionesDeArgumentos(args, CarpetaDatos(), &error);
    if (!opciones) {
        std::cerr << "zfr4tun: " << error << "\n" << kUso;
        return 2;
    }
    ::signal(SIGPIPE, SIG_IGN);
    bucle = g_main_loop_new(nullptr, FALSE);
    AvisosTunel avisos;
    avisos.senal = [](const Senal& s) { Saca(s); };
    avisos.puerto = [](std::uint16_t p) { Saca(PuertoJuego{p}); };
    avisos.listo = [](Ruta r) { Saca(r); };
    avisos.fallo = [](const std::string& motivo) {
        Saca(Senal(Fallo{motivo}));
        salida = 1;
    };
    avisos.fin = [] { g_main_loop_quit(bucle); };
    Tunel tunel(opciones->tunel, avisos);
    if (!opciones->aviso.empty()) std::cerr << "zfr4tun: " << opciones->aviso << "\n";
    if (!tunel.Iniciar()) return 1;
    g_unix_fd_add(0, G_IO_IN, &EnEntrada, &tunel);
    auto termina = [](gpointer) {
        g_main_loop_quit(bucle);
        return G_SOURCE_REMOVE;
    };
    g_unix_signal_add(SIGTERM, termina, nullptr);
    g_unix_signal_add(SIGINT, termina, nullptr);
    g_main_loop_run(bucle);
    tunel.Cerrar();
    return salida;
}
