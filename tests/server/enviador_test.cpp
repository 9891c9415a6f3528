// The sending threads: a connection's bytes arrive whole and in order however
// the sends are spread over the threads; a full socket or a broken one comes
// back to the loop with what was not sent, and with a word on the aviso.
#include "server/enviador.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace zanfaro::pruebas {
namespace {

using server::Enviador;
using server::Envio;

// A socket pair whose first end is sent on; the aviso is an eventfd.
struct Par {
    int fds[2] = {-1, -1};
    // Non-blocking, as the server's sockets are.
    Par() { socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, fds); }
    ~Par() {
        for (int fd : fds)
            if (fd >= 0) close(fd);
    }
};

struct Aviso {
    int fd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    ~Aviso() { close(fd); }
    // The word comes just after the envio is let go: waits a moment for it.
    bool Dado(int plazoMs = 2000) const {
        pollfd p{fd, POLLIN, 0};
        std::uint64_t n = 0;
        return poll(&p, 1, plazoMs) == 1 && read(fd, &n, sizeof n) == sizeof n && n > 0;
    }
};

std::string Trozo(int conexion, int i) {
    return "<" + std::to_string(conexion) + ":" + std::to_string(i) + ">";
}

std::string Leer(int fd, std::size_t cuanto) {
    std::string r;
    char buf[4096];
    while (r.size() < cuanto) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 5000) <= 0) break;
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0) break;
        r.append(buf, static_cast<std::size_t>(n));
    }
    return r;
}

// As the loop does: once the last send is done, what the socket left goes
// first, after a wait for room.
void Anadir(Enviador& enviador, Envio& e, const std::string& mas, bool aqui) {
    Enviador::EsperarLibre(e);
    if (e.llena) {
        pollfd p{e.fd, POLLOUT, 0};
        poll(&p, 1, 5000);
    }
    e.bytes += mas;
    if (!e.bytes.empty()) enviador.Entregar(e, aqui);
}

class SendingThreads : public ::testing::TestWithParam<int> {};

// Five connections, each handed numbered pieces one after another as soon as
// its last send is done (and, if its socket filled, there is room again): each
// reader gets exactly its own pieces, in order.
TEST_P(SendingThreads, EachConnectionGetsItsBytesInOrder) {
    constexpr int kConexiones = 5;
    constexpr int kTrozos = 2000;
    Aviso aviso;
    std::vector<Par> pares(kConexiones);
    std::vector<Envio> envios(kConexiones);
    std::vector<std::string> esperado(kConexiones);
    for (int c = 0; c < kConexiones; ++c) {
        envios[c].fd = pares[c].fds[0];
        for (int i = 0; i < kTrozos; ++i) esperado[c] += Trozo(c, i);
    }
    std::vector<std::string> leido(kConexiones);
    std::vector<std::thread> lectores;
    for (int c = 0; c < kConexiones; ++c)
        lectores.emplace_back([&, c] { leido[c] = Leer(pares[c].fds[1], esperado[c].size()); });
    {
        Enviador enviador(GetParam(), aviso.fd);
        for (int i = 0; i < kTrozos; ++i)
            for (int c = 0; c < kConexiones; ++c)
                Anadir(enviador, envios[c], Trozo(c, i), c == i % kConexiones);
        for (auto& e : envios) {
            for (Enviador::EsperarLibre(e); !e.bytes.empty(); Enviador::EsperarLibre(e))
                Anadir(enviador, e, "", false);
        }
    }
    for (auto& l : lectores) l.join();
    for (int c = 0; c < kConexiones; ++c) EXPECT_EQ(leido[c], esperado[c]) << "connection " << c;
}

// A reader that does not read: the socket fills, the rest comes back, and
// the loop is told; once the reader has gone the next send finds the
// connection broken.
TEST_P(SendingThreads, AFullOrBrokenSocketComesBackToTheLoop) {
    Aviso aviso;
    Par par;
    Envio e;
    e.fd = par.fds[0];
    const std::string mucho(4 << 20, 'x');
    e.bytes = mucho;
    Enviador enviador(GetParam(), aviso.fd);
    enviador.Entregar(e);
    Enviador::EsperarLibre(e);
    EXPECT_TRUE(e.llena);
    EXPECT_FALSE(e.muerta);
    EXPECT_FALSE(e.bytes.empty());
    EXPECT_LT(e.bytes.size(), mucho.size());
    if (enviador.ConHilos()) {
        EXPECT_TRUE(aviso.Dado());
    }

    close(par.fds[1]);
    par.fds[1] = -1;
    e.bytes = "y";
    enviador.Entregar(e);
    Enviador::EsperarLibre(e);
    EXPECT_TRUE(e.muerta);
    if (enviador.ConHilos()) {
        EXPECT_TRUE(aviso.Dado());
    }
}

// A closing connection asks to be told when its last bytes are out.
TEST_P(SendingThreads, AnEnvioThatAsksIsToldWhenDone) {
    Aviso aviso;
    Par par;
    Envio e;
    e.fd = par.fds[0];
    e.bytes = "adios";
    e.avisar = true;
    Enviador enviador(GetParam(), aviso.fd);
    enviador.Entregar(e);
    Enviador::EsperarLibre(e);
    EXPECT_TRUE(e.bytes.empty());
    EXPECT_FALSE(e.llena || e.muerta);
    if (enviador.ConHilos()) {
        EXPECT_TRUE(aviso.Dado());
    }
    EXPECT_EQ(Leer(par.fds[1], 5), "adios");
}

// Threads that fell asleep for want of work wake for the next hand-off, and
// for the end: neither waits forever.
TEST_P(SendingThreads, SleepingThreadsWakeForWorkAndForTheEnd) {
    Aviso aviso;
    Par par;
    Envio e;
    e.fd = par.fds[0];
    auto enviador = std::make_unique<Enviador>(GetParam(), aviso.fd);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // past the spinning
    e.bytes = "hola";
    enviador->Entregar(e);
    EXPECT_EQ(Leer(par.fds[1], 4), "hola");
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    enviador.reset();  // a thread that missed the stop would hang it here
}

INSTANTIATE_TEST_SUITE_P(Count, SendingThreads, ::testing::Values(0, 1, 3),
                         [](const auto& info) { return "threads" + std::to_string(info.param); });

}  // namespace
}  // namespace zanfaro::pruebas
