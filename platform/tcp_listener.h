#pragma once
// A listening TCP socket, for programs and tests that accept connections.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/tcp_socket.h"

class QSocketNotifier;

namespace zanfaro::platform {

// Listens on an IPv4 address and port (port 0 = a free one).
class TcpListener {
  public:
    TcpListener();
    ~TcpListener();
    TcpListener(const TcpListener&) = delete;
    TcpListener& operator=(const TcpListener&) = delete;

    // Binds (SO_REUSEADDR on) and listens. 0 or the WSA code (WSAEADDRINUSE...).
    int Listen(const std::string& dotted = "127.0.0.1", std::uint16_t port = 0);
    // The port actually bound (useful after port 0).
    std::uint16_t port() const { return port_; }
    // Accepts one waiting connection (blocking); null on failure, with `*error` set.
    std::unique_ptr<TcpSocket> Accept(int* error = nullptr);
    // Calls `handler` on this thread whenever a connection is waiting.
    void SetAcceptHandler(std::function<void()> handler);
    void Close();

  private:
    int fd_ = -1;
    std::uint16_t port_ = 0;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::function<void()> handler_;
};

}  // namespace zanfaro::platform
