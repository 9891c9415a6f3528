/*
 * Opens a listening IPv4 socket, hands out its connections as TcpSocket objects and can report
 * waiting ones through the Qt event loop. Listen must succeed before SetAcceptHandler, which
 * creates its notifier only on an open socket. The notifier merely signals; the handler has to
 * call Accept itself.
 */
#include "platform/tcp_listener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>

#include "base/wsa_errors.h"
#include "platform/net_names.h"

namespace zanfaro::platform {

TcpListener::TcpListener() = default;
TcpListener::~TcpListener() {
    Close();
}

int TcpListener::Listen(const std::string& dotted, std::uint16_t port) {
    Close();
    std::optional<std::uint32_t> address = ParseDotted(dotted);
    if (!address) return WSAEINVAL;
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0) return WsaFromErrno(errno);
    const int one = 1;
    // Must come before bind, which could otherwise fail while old connections on the port linger
    // in TIME_WAIT.
    setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(*address);
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd_, 16) != 0) {
        // Read before Close, whose system calls may overwrite errno.
        const int code = WsaFromErrno(errno);
        Close();
        return code;
    }
    // For port 0 the system picked the port, so it is read back.
    socklen_t len = sizeof a;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    return 0;
}

std::unique_ptr<TcpSocket> TcpListener::Accept(int* error) {
    if (fd_ < 0) {
        if (error) *error = WSAENOTSOCK;
        return nullptr;
    }
    int fd = -1;
    do {
        fd = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        if (error) *error = WsaFromErrno(errno);
        return nullptr;
    }
    if (error) *error = 0;
    return TcpSocket::Adopt(fd);
}

void TcpListener::SetAcceptHandler(std::function<void()> handler) {
    handler_ = std::move(handler);
    // An existing notifier is kept, as it looks up handler_ each time it fires.
    if (fd_ < 0 || notifier_) return;
    notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] {
        // A copy, so the handler may replace itself while running.
        std::function<void()> handler = handler_;
        if (handler) handler();
    });
}

void TcpListener::Close() {
    if (notifier_) {
        notifier_->setEnabled(false);
        // Close may be called from the handler, while this notifier's signal is still running, so
        // the event loop deletes it later.
        notifier_.release()->deleteLater();
    }
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    port_ = 0;
}

}  // namespace zanfaro::platform
