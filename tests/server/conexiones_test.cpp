// Connections that attack the server: silent ones that never send a name,
// crowds from one address, a chat flood, and a server nobody uses.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <future>
#include <thread>

#include "comms/client_frames.h"
#include "comms/server_frames.h"
#include "tests/robot/robot.h"
#include "tests/server/crudo.h"
#include "tests/server/servidor_prueba.h"

namespace zanfaro::pruebas {
namespace {

using namespace std::chrono_literals;

robot::OpcionesRobot Solo(const std::string& nombre) {
    robot::OpcionesRobot o;
    o.nombre = nombre;
    o.iniciarCon = 1;
    o.plazo = 20s;
    return o;
}

TEST(Connections, ANamelessConnectionIsClosedAfterItsTime) {
    auto o = ServidorEnHilo::Opciones(MesaDePrueba("1"));
    o.plazoNombre = 300ms;
    ServidorEnHilo srv(o);
    Crudo c(srv.Puerto());
    EXPECT_FALSE(c.Leer().empty());
    EXPECT_TRUE(c.EsperarCierre(3000));
}

// A full connection table lets the oldest nameless connection go.
TEST(Connections, SilentConnectionsDoNotLockAPlayerOut) {
    ServidorEnHilo srv(MesaDePrueba("1"));
    std::vector<std::unique_ptr<Crudo>> mudas;
    for (std::size_t i = 0; i < server::kMaxConexiones; ++i) {
        mudas.push_back(std::make_unique<Crudo>(srv.Puerto()));
        EXPECT_FALSE(mudas.back()->Leer().empty());  // accepted
    }
    const auto r = robot::JugarRobot(srv.Puerto(), Solo("PEPE"));
    EXPECT_EQ(r.error, "");
    EXPECT_TRUE(r.terminada);
    EXPECT_TRUE(mudas.front()->EsperarCierre(1000));
}

// In mode 2 one address holds few connections without a seat.
TEST(Connections, OneAddressHoldsAtMostFiveSeatlessConnectionsInMode2) {
    auto o = ServidorEnHilo::Opciones(MesaDePrueba("1"));
    o.modo = server::Modo::Red;
    ServidorEnHilo srv(o);
    std::vector<std::unique_ptr<Crudo>> mudas;
    for (int i = 0; i < server::kMaxSinAsientoPorDireccion; ++i) {
        mudas.push_back(std::make_unique<Crudo>(srv.Puerto()));
        EXPECT_FALSE(mudas.back()->Leer().empty());
    }
    Crudo sexta(srv.Puerto());
    EXPECT_EQ(sexta.Leer(), "");
    EXPECT_TRUE(sexta.Cerrada());
    // A connection that takes a seat no longer counts.
    mudas.front()->Mandar(Trama(comms::BuildNameFrame("UNO")));
    EXPECT_EQ(mudas.front()->Leer()[0], '1');
    Crudo otra(srv.Puerto());
    EXPECT_FALSE(otra.Leer().empty());
}

// Whether a connection to [::1] reaches the server: a welcome frame arrives.
bool LlegaPorIPv6(std::uint16_t puerto) {
    const int fd = ::socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in6 d{};
    d.sin6_family = AF_INET6;
    d.sin6_port = htons(puerto);
    d.sin6_addr = in6addr_loopback;
    bool llega = false;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&d), sizeof d) == 0) {
        timeval plazo{3, 0};
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &plazo, sizeof plazo);
        char b[1];
        llega = ::recv(fd, b, 1, 0) == 1;
    }
    ::close(fd);
    return llega;
}

// Mode 2 is reached over IPv6 as over IPv4; mode 0 stays on 127.0.0.1.
TEST(Connections, Mode2ListensOnIPv6TooAndMode0OnlyOnLoopbackIPv4) {
    auto o = ServidorEnHilo::Opciones(MesaDePrueba("1"));
    o.modo = server::Modo::Red;
    ServidorEnHilo red(o);
    ASSERT_TRUE(red.Abierto());
    EXPECT_TRUE(LlegaPorIPv6(red.Puerto()));
    Crudo cuatro(red.Puerto());
    EXPECT_FALSE(cuatro.Leer().empty());
    ServidorEnHilo local(MesaDePrueba("1"));
    EXPECT_FALSE(LlegaPorIPv6(local.Puerto()));
}

// One player floods chat; the one who reads slowly is not dropped for it,
// and gets only what the sender's allowance lets through.
TEST(Connections, AChatFloodIsLimitedAndNobodyIsDroppedForIt) {
    ServidorEnHilo srv(MesaDePrueba("1"));
    Crudo flood(srv.Puerto());
    Crudo lento(srv.Puerto(), 4096);
    ASSERT_FALSE(flood.Leer().empty());
    flood.Mandar(Trama(comms::BuildNameFrame("FLOOD")));
    ASSERT_EQ(flood.Leer()[0], '1');
    ASSERT_FALSE(lento.Leer().empty());
    lento.Mandar(Trama(comms::BuildNameFrame("LENTO")));
    std::string chat;
    for (int i = 0; i < 8000; ++i) chat += Trama(*comms::BuildChat(0, "> mucho texto"));
    // The flood goes out from a thread while the slow one does not read. A server that stopped
    // reading the flood without dropping it would block the send for ever: the send has a
    // deadline of its own and fails the test instead of hanging it.
    const timeval plazo{10, 0};
    setsockopt(flood.Fd(), SOL_SOCKET, SO_SNDTIMEO, &plazo, sizeof plazo);
    auto envio = std::async(std::launch::async, [&] { flood.Mandar(chat); });
    envio.wait();
    std::this_thread::sleep_for(500ms);
    int chats = 0;
    for (std::string t = lento.Leer(1000); !t.empty(); t = lento.Leer(300)) chats += t[0] == 'C';
    EXPECT_FALSE(lento.Cerrada());
    EXPECT_GT(chats, 0);
    EXPECT_LT(chats, 40);
}

// A server nobody connects to ends by itself after its idle time, whether
// nobody ever came or everybody left while players gathered.
TEST(Connections, AnIdleServerEnds) {
    auto o = ServidorEnHilo::Opciones(MesaDePrueba("1"));
    o.plazoVacio = 400ms;
    {
        ServidorEnHilo srv(o);
        EXPECT_TRUE(srv.TerminaEn(3s));
    }
    ServidorEnHilo srv(o);
    auto c = std::make_unique<Crudo>(srv.Puerto());
    c->Leer();
    c->Mandar(Trama(comms::BuildNameFrame("VUELVO")));
    c->Leer();
    EXPECT_FALSE(srv.TerminaEn(1s)) << "a connected player keeps it";
    c.reset();
    EXPECT_TRUE(srv.TerminaEn(3s));
}

// A burst of connections while the loop is busy (here: not running at all)
// waits in the listen queue instead of having its SYNs dropped, which made
// honest connects wait a second for the retry.
TEST(Connections, ABurstOfConnectsIsQueuedWhileTheLoopIsBusy) {
    std::string error;
    auto o = ServidorEnHilo::Opciones(MesaDePrueba("1"));
    o.puerto = 0;
    const auto srv = server::Servidor::Abrir(o, &error);
    ASSERT_TRUE(srv) << error;
    constexpr int kRafaga = 64;
    std::vector<int> fds;
    for (int i = 0; i < kRafaga; ++i) {
        const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_in dir{};
        dir.sin_family = AF_INET;
        dir.sin_port = htons(srv->Puerto());
        dir.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connect(fd, reinterpret_cast<sockaddr*>(&dir), sizeof dir);
        fds.push_back(fd);
    }
    std::this_thread::sleep_for(300ms);
    int conectadas = 0;
    for (const int fd : fds) {
        pollfd p{fd, POLLOUT, 0};
        int fallo = -1;
        socklen_t largo = sizeof fallo;
        if (poll(&p, 1, 0) == 1 && getsockopt(fd, SOL_SOCKET, SO_ERROR, &fallo, &largo) == 0)
            conectadas += fallo == 0;
        close(fd);
    }
    EXPECT_EQ(conectadas, kRafaga);
}

// After the final scores a client that neither reads nor leaves, one that
// dribbles a byte now and then, or one out of step with the frames, is let
// go a short while later: the server ends and frees its port.
TEST(Connections, AStuckClientDoesNotKeepAFinishedGameRunning) {
    enum class Atasco { SinLeer, Goteo, Desfase };
    for (const Atasco atasco : {Atasco::SinLeer, Atasco::Goteo, Atasco::Desfase}) {
        SCOPED_TRACE(static_cast<int>(atasco));
        auto o = ServidorEnHilo::Opciones(MesaDePrueba("1"));
        o.mesa.plazoSilencio = 300ms;
        o.plazoTrasFin = 500ms;
        ServidorEnHilo srv(o);
        Crudo atascado(srv.Puerto());
        ASSERT_FALSE(atascado.Leer().empty());
        atascado.Mandar(Trama(comms::BuildNameFrame("ATASCO")));
        ASSERT_EQ(atascado.Leer()[0], '1');
        if (atasco == Atasco::Desfase) atascado.Mandar(std::string(100, 'x'));
        std::atomic<bool> parar{false};
        std::thread goteo([&] {
            while (atasco == Atasco::Goteo && !parar) {
                send(atascado.Fd(), "x", 1, MSG_NOSIGNAL);
                std::this_thread::sleep_for(100ms);
            }
        });
        auto jugador = Solo("PEPE");
        jugador.iniciarCon = 2;
        const auto r = robot::JugarRobot(srv.Puerto(), jugador);
        EXPECT_EQ(r.error, "");
        EXPECT_TRUE(r.terminada);
        EXPECT_TRUE(srv.TerminaEn(5s));
        parar = true;
        goteo.join();
    }
}

// Keeps `n` nameless connections open from the given source addresses,
// closing one and opening another all the time, and opening another whenever
// the server closes one: a crowd that keeps coming back.
class Acoso {
  public:
    Acoso(std::uint16_t puerto, std::vector<std::string> origenes, int n)
        : hilo_([this, puerto, origenes, n] { Vivir(puerto, origenes, n); }) {}
    ~Acoso() {
        parar_ = true;
        hilo_.join();
    }

  private:
    void Vivir(std::uint16_t puerto, const std::vector<std::string>& origenes, int n) {
        std::vector<int> fds(static_cast<std::size_t>(n), -1);
        for (std::size_t vuelta = 0; !parar_; ++vuelta) {
            int& otra = fds[vuelta % fds.size()];
            if (otra >= 0) close(otra);
            otra = -1;
            for (int i = 0; i < n; ++i) {
                int& fd = fds[static_cast<std::size_t>(i)];
                if (fd < 0) {
                    fd = Abrir(puerto, origenes[static_cast<std::size_t>(i) % origenes.size()]);
                    continue;
                }
                char buf[4096];
                const ssize_t r = recv(fd, buf, sizeof buf, 0);
                if (r == 0 || (r < 0 && errno != EAGAIN && errno != ENOTCONN)) {
                    close(fd);
                    fd = -1;
                }
            }
            std::this_thread::sleep_for(200us);
        }
        for (int fd : fds)
            if (fd >= 0) close(fd);
    }
    static int Abrir(std::uint16_t puerto, const std::string& origen) {
        const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_in dir{};
        dir.sin_family = AF_INET;
        inet_pton(AF_INET, origen.c_str(), &dir.sin_addr);
        bind(fd, reinterpret_cast<sockaddr*>(&dir), sizeof dir);
        dir.sin_port = htons(puerto);
        dir.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connect(fd, reinterpret_cast<sockaddr*>(&dir), sizeof dir);
        return fd;
    }

    std::atomic<bool> parar_{false};
    std::thread hilo_;
};

// Under a crowd of nameless connections that keeps coming back, from one
// address in mode 0 or from many in mode 2, every player whose name comes
// within a second of the first frame takes its seat.
TEST(Connections, NamelessChurnLocksNoPlayerOut) {
    std::vector<std::string> muchas;
    for (int k = 2; k < 18; ++k) muchas.push_back("127.0.0." + std::to_string(k));
    const struct {
        server::Modo modo;
        std::vector<std::string> origenes;
        int conexiones;
    } casos[] = {{server::Modo::Local, {"127.0.0.1"}, 30}, {server::Modo::Red, muchas, 80}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.conexiones);
        auto o = ServidorEnHilo::Opciones(MesaDePrueba("1"));
        o.modo = caso.modo;
        ServidorEnHilo srv(o);
        Acoso acoso(srv.Puerto(), caso.origenes, caso.conexiones);
        std::this_thread::sleep_for(300ms);  // the crowd is in
        std::vector<std::unique_ptr<Crudo>> jugadores;
        int n = 0;
        for (const auto espera : {50ms, 300ms, 600ms, 900ms}) {
            jugadores.push_back(std::make_unique<Crudo>(srv.Puerto()));
            Crudo& j = *jugadores.back();
            ASSERT_FALSE(j.Leer().empty()) << "no first frame";
            std::this_thread::sleep_for(espera);
            j.Mandar(Trama(comms::BuildNameFrame("J" + std::to_string(++n))));
            const std::string t = j.Leer();
            EXPECT_TRUE(!t.empty() && t[0] == '1') << "not seated after " << espera.count()
                                                   << " ms: \"" << t << "\" closed " << j.Cerrada();
        }
    }
}

}  // namespace
}  // namespace zanfaro::pruebas
