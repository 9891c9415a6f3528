#pragma once
// A bare client socket for the server tests: raw bytes out, whole frames in.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "comms/frame_gatherer.h"
#include "comms/frame_text.h"

namespace zanfaro::pruebas {

// A bare client socket that sends raw bytes and reads whole frames.
class Crudo {
  public:
    // `recepcion` > 0 sets a small receive buffer: a reader that falls behind.
    explicit Crudo(std::uint16_t puerto, int recepcion = 0) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        if (recepcion > 0) setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &recepcion, sizeof recepcion);
        sockaddr_in dir{};
        dir.sin_family = AF_INET;
        dir.sin_port = htons(puerto);
        dir.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        conectado_ = connect(fd_, reinterpret_cast<sockaddr*>(&dir), sizeof dir) == 0;
    }
    ~Crudo() {
        if (fd_ >= 0) close(fd_);
    }
    Crudo(const Crudo&) = delete;
    Crudo& operator=(const Crudo&) = delete;
    int Fd() const { return fd_; }
    bool Conectado() const { return conectado_; }
    void Mandar(const std::string& bytes) {
        ASSERT_EQ(send(fd_, bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
    }
    // The next whole frame's text; empty after `plazoMs` without one or once
    // the server has closed the connection (then Cerrada() is true).
    std::string Leer(int plazoMs = 5000) {
        for (;;) {
            if (auto m = g_.Next()) return std::string(comms::FrameText(*m));
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, plazoMs) <= 0) return "";
            char buf[1024];
            const ssize_t n = recv(fd_, buf, sizeof buf, 0);
            if (n <= 0) {
                cerrada_ = true;
                return "";
            }
            g_.Feed(buf, static_cast<std::size_t>(n));
        }
    }

    bool Cerrada() const { return cerrada_; }
    // Reads until the server closes the connection; false after `plazoMs`.
    bool EsperarCierre(int plazoMs) {
        const auto hasta = std::chrono::steady_clock::now() + std::chrono::milliseconds(plazoMs);
        while (!cerrada_ && std::chrono::steady_clock::now() < hasta) Leer(50);
        return cerrada_;
    }

  private:
    int fd_ = -1;
    bool cerrada_ = false;
    bool conectado_ = false;
    comms::FrameGatherer g_;
};

inline std::string Trama(const mensaje& m) {
    return std::string(m.contenido, comms::kFrameSize);
}

}  // namespace zanfaro::pruebas
