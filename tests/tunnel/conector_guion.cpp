// The real connector (its windows and IRC client, offscreen) played by a script instead of a
// person: the host invites the given players once they are in the channel and starts the game
// when all have answered; a guest accepts. The programs it starts are the real server and
// tunnels; the game client it starts is a robot of this process, which plays the whole game.
// Writes what it saw on its output, one fact a line, for the test that runs it:
//   CHAT <a line of the chat box>     VAMOS <ns>    SENTADO <ns>    (monotonic clock)
//   ROBOT <1 if the game ended well> <final scores> <scores from the deals> <error>
//   RTT <median ms> <p99 ms>          SALIDA <the connector's exit code>
//
//   conector_guion anfitrion|invitado JUEGO DATOS [INVITADO...]
#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <future>
#include <iostream>

#include "connector/conector.h"
#include "connector/invitacion.h"
#include "tests/robot/robot.h"
#include "tests/support/start_program.h"

using namespace zanfaro::irc;
namespace fs = std::filesystem;

namespace {

long long Ahora() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000000000LL + t.tv_nsec;
}

std::string Lista(const std::array<int, 5>& v) {
    std::string s;
    for (int x : v) s += (s.empty() ? "" : ",") + std::to_string(x);
    return s;
}

struct Guion {
    bool anfitrion = false;
    std::filesystem::path juego, datos;
    std::vector<std::string> invitados;
    std::future<zanfaro::robot::ResultadoRobot> robot;
    int salida = -1;
    TConectorFrame* frame = nullptr;

    void Robot(std::uint16_t puerto) {
        zanfaro::robot::OpcionesRobot o;
        // The player's own name, as the game client would sit down with it.
        o.nombre = frame->TConectorDial->nombre;
        // The host starts the game once every invited player sits: the computer fills the
        // rest of the table.
        if (anfitrion) o.iniciarCon = 1 + Conectados();
        o.alSentarse = [] { std::printf("SENTADO %lld\n", Ahora()); };
        o.plazo = std::chrono::milliseconds(150000);
        robot = std::async(std::launch::async, zanfaro::robot::JugarRobot, puerto, o);
    }

    // The invited players whose tunnel works, as the chat box names them.
    int Conectados() const {
        const QString chat = frame->TConectorDial->CuadroChat->toPlainText();
        return static_cast<int>(std::count_if(invitados.begin(), invitados.end(), [&](auto& n) {
            return chat.contains(QString::fromStdString(n + ": Conexión"));
        }));
    }

    void Lanzar(const std::string& programa, const std::vector<std::string>& args) {
        std::printf("LANZA %s %s\n", programa.c_str(), args.empty() ? "" : args.back().c_str());
        if (programa == "zfr4cl") {
            if (args.size() == 1) return Robot(kPuertoPartida);
            const std::string& a = args[1];
            const auto dos = a.rfind(':');
            // This script only ever plays through the loopback, as the tunnels offer it.
            if (a.rfind("127.0.0.1", 0) != 0) {
                std::printf("ROBOT 0 - - dirección inesperada %s\n", a.c_str());
                return;
            }
            return Robot(dos == std::string::npos ? kPuertoPartida : std::stoi(a.substr(dos + 1)));
        }
        support::ProgramStart s;
        s.program = (juego / programa).string();
        s.args = args;
        s.folder = datos.string();
        s.environment = {{"ZANFARO_DATOS", datos.string()}};
        s.output = s.errors = (datos / (programa + ".log")).string();
        s.noInput = true;
        support::StartProgram(s);
    }

    int Modal(QDialog& d) {
        if (auto* invita = dynamic_cast<TInvitaDialog*>(&d)) {
            QEventLoop espera;
            QTimer t;
            QObject::connect(&t, &QTimer::timeout, [&] {
                if (invita->vamosalla->isEnabled()) espera.quit();
            });
            t.start(20);
            espera.exec();
            std::printf("VAMOS %lld\n", Ahora());
            return 1;
        }
        return 1;  // "Aceptar"
    }

    void Invitar() {
        TConectorDialog& c = *frame->TConectorDial;
        c.Jugadores->clearSelection();
        for (const std::string& n : invitados) {
            auto items = c.Jugadores->findItems(QString::fromStdString(n), Qt::MatchExactly);
            if (items.isEmpty()) return;  // not there yet
            items.front()->setSelected(true);
        }
        hecho_ = true;
        c.BotonInvitar->click();
    }
    bool hecho_ = false;

    // With ZANFARO_CAPTURAS set, the connector window as the player sees it now.
    void Captura(const std::string& nombre) {
        const char* carpeta = std::getenv("ZANFARO_CAPTURAS");
        if (!carpeta || !*carpeta) return;
        frame->grab().save(QString::fromStdString((fs::path(carpeta) / nombre).string()));
    }

    void Terminar() {
        Captura(std::string("conector-") + (anfitrion ? "anfitrion" : "invitado") + ".png");
        for (const QString& l : frame->TConectorDial->CuadroChat->toPlainText().split('\n'))
            std::printf("CHAT %s\n", l.toUtf8().constData());
        std::printf("SALIDA %d\n", salida);
        if (robot.valid()) {
            const auto r = robot.get();
            std::printf("ROBOT %d %s %s %s\n", r.terminada ? 1 : 0, Lista(r.finales).c_str(),
                        Lista(zanfaro::robot::SumaDeManos(r)).c_str(), r.error.c_str());
            // Requests the server answers at once (who deals, the hands, who won the trick):
            // the bids and plays wait on purpose.
            std::vector<double> ms;
            for (const auto& p : r.peticiones)
                if (p.tipo == 'Q' || p.tipo == 'C' || p.tipo == 'G') ms.push_back(p.ms);
            std::sort(ms.begin(), ms.end());
            if (!ms.empty())
                std::printf("RTT %.3f %.3f\n", ms[ms.size() / 2], ms[ms.size() * 99 / 100]);
        }
        std::fflush(stdout);
        QCoreApplication::exit(0);
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "uso: conector_guion anfitrion|invitado JUEGO DATOS [INVITADO...]\n";
        return 2;
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QApplication app(argc, argv);
    Guion g;
    g.anfitrion = std::string(argv[1]) == "anfitrion";
    g.juego = argv[2];
    g.datos = argv[3];
    for (int i = 4; i < argc; ++i) g.invitados.push_back(argv[i]);

    EntornoConector e = EntornoPorDefecto(g.juego);
    e.datos = g.datos;
    e.mensaje = [](QWidget*, const std::string& texto, const std::string& titulo, BotonesCaja) {
        std::printf("CAJA %s|%s\n", titulo.c_str(), texto.c_str());
        return RespuestaCaja::Ok;
    };
    e.ejecutarModal = [&g](QDialog& d) { return g.Modal(d); };
    e.lanzar = [&g](const std::string& p, const std::vector<std::string>& a) { g.Lanzar(p, a); };
    e.salir = [&g](int codigo) {
        g.salida = codigo;
        QTimer::singleShot(0, [&g] { g.Terminar(); });
    };
    TConectorFrame frame(e);
    g.frame = &frame;
    if (!frame.SetupWindow()) return 1;
    frame.show();
    QTimer invitar;
    // A guest whose tunnel failed stays in the channel, as a person would: the script ends.
    QObject::connect(&invitar, &QTimer::timeout, [&] {
        if (!g.anfitrion && g.salida < 0 &&
            frame.TConectorDial->CuadroChat->toPlainText().contains("No se pudo conectar")) {
            g.salida = -2;
            g.Terminar();
        }
    });
    invitar.start(100);
    if (g.anfitrion) {
        QObject::connect(&invitar, &QTimer::timeout, [&] {
            if (!g.hecho_ && frame.TConectorDial->fase == kFaseCanal) g.Invitar();
        });
    }
    return app.exec();
}
