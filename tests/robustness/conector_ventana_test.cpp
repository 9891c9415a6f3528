// The connector window over a scripted IRC stream: registered and in the
// channel, it gets thousands of damaged channel lines and connector messages
// in random pieces. It must not crash, and a game is only ever started with
// a plain dotted address from the player it accepted.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <chrono>
#include <filesystem>

#include "connector/conector.h"
#include "connector/ircline.h"
#include "settings/zfr4data.h"
#include "tests/robustness/mutations.h"
#include "tests/support/fake_irc_transport.h"

using namespace zanfaro::irc;

namespace zanfaro::robustez {
namespace {

namespace fs = std::filesystem;

// Runs a TConectorDialog for eight rounds, each with a new fake stream and dialog, while the
// random source and the invitation count carry on between rounds. Callbacks take the place of
// message boxes, modal dialogs, launches and exit, and answer or record them. The test waits for
// the connection, loads the input, then releases it piece by piece and calls notify itself. The
// recorded launches and exit codes are checked at the end of the round.
const std::vector<std::string> kCanal = {
    ":Z4LUIS!u@h PRIVMSG #ZANFARO4 :ZFR4<M%LUIS>hola > & %s%n",
    ":Z4LUIS!u@h PRIVMSG Z4ANA :ZFR4<I%LUIS>ANA,BEA,CARLOS,DIEGO,ELENA&127.0.0.1",
    ":Z4LUIS!u@h PRIVMSG Z4ANA :ZFR4<I%LUIS>ANA&",
    ":Z4LUIS!u@h PRIVMSG Z4ANA :ZFR4<O%1>Acepto el reto a la zanfaro",
    ":Z4LUIS!u@h PRIVMSG Z4ANA :ZFR4<N%4>No acepto el reto a la zanfaro",
    ":Z4LUIS!u@h PRIVMSG Z4ANA :ZFR4<D%127.0.0.1>",
    ":Z4LUIS!u@h PRIVMSG Z4ANA :ZFR4<D%127.0.0.1 -x>",
    ":Z4PEPE!u@h JOIN :#ZANFARO4",
    ":Z4PEPE!u@h QUIT :bye",
    ":Z4LUIS!u@h PART #ZANFARO4",
    "PING :irc.test",
    ":irc.test 352 Z4ANA #ZANFARO4 ~u host irc.test Z4LOLA H :0 real",
    "ERROR :Closing link",
};

std::string Linea(SeededRandom& a) {
    std::string t = kCanal[a.Below(kCanal.size())];
    const int veces = static_cast<int>(a.Below(4));
    for (int i = 0; i < veces; ++i) MutateText(a, t);
    // Erasing the CR may join another pair, so the search starts again: CR CR LF becomes CR LF,
    // then LF alone.
    for (std::size_t p; (p = t.find("\r\n")) != std::string::npos;) t.erase(p, 1);
    return t + "\r\n";
}

struct Lanzado {
    std::string programa;
    std::vector<std::string> args;
};

TEST(ConnectorWindow, DamagedChannelLinesInRandomPieces) {
    const fs::path carpeta =
        fs::temp_directory_path() / ("zfr4-rob-bvc-" + std::to_string(getpid()));
    fs::create_directories(carpeta);
    DatosZfr4 datos = DatosOriginales();
    datos.nombre = "ANA";
    datos.servidorIRC = "irc.test";
    ASSERT_TRUE(EscribirDatos(carpeta, datos));
    SeededRandom a(0xb7c0001);
    std::size_t leidos = 0;
    int modales = 0;
    for (int ronda = 0; ronda < 8; ++ronda) {
        // The stream and the two record lists are declared before the dialog and so outlive it, as
        // the callbacks hold references to them.
        support::FakeIrcStream f{.released = 0, .localAddress = "127.0.0.1"};
        std::vector<Lanzado> lanzados;
        std::vector<int> salidas;
        EntornoConector e;
        e.carpeta = carpeta;
        e.crearTransporte = [&f] { return std::make_unique<support::FakeIrcTransport>(&f, 5); };
        // Stay after an error, so that the lines go on coming.
        e.mensaje = [](QWidget*, const std::string&, const std::string&, BotonesCaja b) {
            return b == BotonesCaja::Ok ? RespuestaCaja::Ok : RespuestaCaja::Ignorar;
        };
        // The first eight invitations are answered 2, 0, 2, 0, 2, 0, 2, 1, so one in eight returns
        // 1, the value of QDialog::Accepted.
        e.ejecutarModal = [&](QDialog&) { return ++modales % 8 == 0 ? 1 : modales % 2 ? 2 : 0; };
        e.lanzar = [&](const std::string& p, const std::vector<std::string>& args) {
            lanzados.push_back({p, args});
        };
        e.salir = [&](int c) { salidas.push_back(c); };
        TConectorDialog d(nullptr, e);
        ASSERT_TRUE(d.SetupWindow());
        // The window's own connection timer connects; then the notifications are on.
        const auto hasta = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The ten-second limit turns a connection that never comes into a failure below instead of
        // a hang.
        while (!f.notify && std::chrono::steady_clock::now() < hasta)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_TRUE(f.notify);
        // These lines go in undamaged, ahead of the damaged ones, because the round is expected to
        // reach the channel phase.
        f.input =
            ":irc.test 001 Z4ANA :Welcome\r\n:irc.test 376 Z4ANA :End of MOTD\r\n"
            ":irc.test 366 Z4ANA #ZANFARO4 :End of NAMES\r\n"
            ":irc.test 352 Z4ANA #ZANFARO4 ~u h irc.test Z4LUIS H :0 r\r\n"
            ":irc.test 315 Z4ANA #ZANFARO4 :End of WHO\r\n";
        for (int i = 0; i < 600; ++i) f.input += Linea(a);
        const std::size_t total = f.input.size();
        for (std::size_t t : Pieces(a, f.input.size())) {
            f.released += t;
            while (f.released > 0 && f.notify && !d.Terminado()) {
                const std::size_t antes = f.input.size();
                f.notify();
                // A notify that reads nothing could repeat forever; the unread bytes stay released
                // for the next piece.
                if (f.input.size() == antes) break;
            }
            QCoreApplication::processEvents();
            if (d.Terminado()) break;
        }
        EXPECT_GE(d.fase, kFaseCanal) << "round " << ronda;
        leidos += total - f.input.size();
        for (const Lanzado& l : lanzados) {
            EXPECT_EQ(l.programa, "zfr4cl");
            ASSERT_EQ(l.args.size(), 2u);
            EXPECT_EQ(l.args[0], "3");
            // kCanal holds an address followed by -x, which must not get through as an argument.
            EXPECT_TRUE(EsDireccionIPv4(l.args[1])) << l.args[1];
        }
        for (int c : salidas) EXPECT_EQ(c, 0);
    }
    // Without a single invitation shown, the modal answers above would not have been exercised at
    // all.
    EXPECT_GT(modales, 0);
    fs::remove_all(carpeta);
    std::cout << leidos << " bytes of lines read, " << modales << " invitations shown\n";
}

}  // namespace
}  // namespace zanfaro::robustez
