// The server gathers frames whole out of the TCP stream: a frame in pieces
// and two frames in one send are read as the client meant them.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "comms/client_frames.h"
#include "comms/frame_gatherer.h"
#include "comms/frame_text.h"
#include "comms/server_frames.h"
#include "tests/server/servidor_prueba.h"

namespace zanfaro::pruebas {
namespace {

// A bare client socket that sends raw bytes and reads whole frames.
class Crudo {
  public:
    explicit Crudo(std::uint16_t puerto) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in dir{};
        dir.sin_family = AF_INET;
        dir.sin_port = htons(puerto);
        dir.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        conectado_ = connect(fd_, reinterpret_cast<sockaddr*>(&dir), sizeof dir) == 0;
    }
    ~Crudo() { close(fd_); }
    bool Conectado() const { return conectado_; }
    void Mandar(const std::string& bytes) {
        ASSERT_EQ(send(fd_, bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
    }
    // The next whole frame's text; empty after 5 s without one.
    std::string Leer() {
        for (;;) {
            if (auto m = g_.Next()) return std::string(comms::FrameText(*m));
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, 5000) <= 0) return "";
            char buf[1024];
            const ssize_t n = recv(fd_, buf, sizeof buf, 0);
            if (n <= 0) return "";
            g_.Feed(buf, static_cast<std::size_t>(n));
        }
    }

  private:
    int fd_ = -1;
    bool conectado_ = false;
    comms::FrameGatherer g_;
};

std::string Trama(const mensaje& m) {
    return std::string(m.contenido, comms::kFrameSize);
}

TEST(Trozos, FramesInPiecesAndTogetherAreHandledWhole) {
    ServidorEnHilo srv(MesaDePrueba("1"));
    Crudo c(srv.Puerto());
    ASSERT_TRUE(c.Conectado());
    EXPECT_FALSE(c.Leer().empty());  // the first frame, of any content
    const std::string nombre = Trama(comms::BuildNameFrame("TROZO"));
    c.Mandar(nombre.substr(0, 3));
    c.Mandar(nombre.substr(3, 200));
    c.Mandar(nombre.substr(203));
    const std::string roster = c.Leer();
    ASSERT_FALSE(roster.empty());
    EXPECT_EQ(roster[0], '1');
    // Two frames in one send: the end of the gathering and the first request.
    c.Mandar(Trama(comms::BuildFinConexion()) + Trama(comms::BuildQuien()));
    const std::string final = c.Leer();
    ASSERT_GE(final.size(), 1u);
    EXPECT_EQ(final[0], '1');
    EXPECT_EQ(c.Leer().substr(0, 3), "3R=");
}

}  // namespace
}  // namespace zanfaro::pruebas
