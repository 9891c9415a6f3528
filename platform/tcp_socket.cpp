#include "platform/tcp_socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>

#include "base/wsa_errors.h"
#include "platform/net_names.h"

namespace zanfaro::platform {
namespace {

int LastError() {
    return WsaFromErrno(errno);
}

void SetNonBlocking(int fd, bool on) {
    const int flags = fcntl(fd, F_GETFL, 0);
    if (flags < 0) return;
    fcntl(fd, F_SETFL, on ? (flags | O_NONBLOCK) : (flags & ~O_NONBLOCK));
}

// A numeric address of either family; its length, or 0 when the text is neither a dotted
// IPv4 address nor an IPv6 one.
socklen_t MakeAddress(const std::string& numeric, std::uint16_t port, sockaddr_storage* out) {
    *out = sockaddr_storage{};
    if (std::optional<std::uint32_t> address = ParseDotted(numeric)) {
        auto* a = reinterpret_cast<sockaddr_in*>(out);
        a->sin_family = AF_INET;
        a->sin_port = htons(port);
        a->sin_addr.s_addr = htonl(*address);
        return sizeof(sockaddr_in);
    }
    auto* a = reinterpret_cast<sockaddr_in6*>(out);
    if (numeric.find(':') == std::string::npos ||
        inet_pton(AF_INET6, numeric.c_str(), &a->sin6_addr) != 1)
        return 0;
    a->sin6_family = AF_INET6;
    a->sin6_port = htons(port);
    return sizeof(sockaddr_in6);
}

// The pending error of a socket whose non-blocking connect has finished.
int PendingError(int fd) {
    int err = 0;
    socklen_t len = sizeof err;
    if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0) return LastError();
    return WsaFromErrno(err);
}

std::string PeerAddressOf(int fd) {
    if (fd < 0) return {};
    sockaddr_storage a{};
    socklen_t len = sizeof a;
    if (getpeername(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0) return {};
    if (a.ss_family == AF_INET)
        return FormatDotted(ntohl(reinterpret_cast<sockaddr_in*>(&a)->sin_addr.s_addr));
    if (a.ss_family != AF_INET6) return {};
    char text[INET6_ADDRSTRLEN] = {};
    inet_ntop(AF_INET6, &reinterpret_cast<sockaddr_in6*>(&a)->sin6_addr, text, sizeof text);
    return text;
}

}  // namespace

TcpSocket::TcpSocket() = default;

TcpSocket::~TcpSocket() {
    Close();
}

int TcpSocket::EnsureCreated(int family) {
    if (fd_ >= 0 && family_ == family) return 0;
    if (fd_ >= 0) Close();
    fd_ = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    family_ = family;
    if (fd_ < 0) return LastError();
    // Frames are small and answered at once; do not let them wait for more data.
    const int one = 1;
    setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    return 0;
}

int TcpSocket::Connect(const std::string& numeric, std::uint16_t port, int timeout_ms) {
    sockaddr_storage address{};
    const socklen_t length = MakeAddress(numeric, port, &address);
    if (length == 0) return WSAEINVAL;
    // A socket whose connect failed is not reused: each attempt gets a new one.
    if (fd_ >= 0 && PeerAddress().empty()) Close();
    if (int rc = EnsureCreated(address.ss_family); rc != 0) return rc;
    if (timeout_ms <= 0) {
        if (::connect(fd_, reinterpret_cast<sockaddr*>(&address), length) == 0) return 0;
        if (errno != EINTR) return LastError();
        // A signal (a child program ending) interrupted the wait, not the connection,
        // which goes on: wait for its outcome rather than report a cancel.
        pollfd p{fd_, POLLOUT, 0};
        while (::poll(&p, 1, -1) < 0 && errno == EINTR) {
        }
        return PendingError(fd_);
    }
    SetNonBlocking(fd_, true);
    int code = 0;
    if (::connect(fd_, reinterpret_cast<sockaddr*>(&address), length) != 0) {
        if (errno != EINPROGRESS) {
            code = LastError();
        } else {
            pollfd p{fd_, POLLOUT, 0};
            const int ready = ::poll(&p, 1, timeout_ms);
            code = ready > 0 ? PendingError(fd_) : ready == 0 ? WSAETIMEDOUT : LastError();
        }
    }
    SetNonBlocking(fd_, armed_once_);
    return code;
}

int TcpSocket::ConnectAsync(const std::string& numeric, std::uint16_t port,
                            std::function<void(int code)> done) {
    sockaddr_storage address{};
    const socklen_t length = MakeAddress(numeric, port, &address);
    if (length == 0) return WSAEINVAL;
    if (fd_ >= 0 && PeerAddress().empty()) Close();
    if (int rc = EnsureCreated(address.ss_family); rc != 0) return rc;
    SetNonBlocking(fd_, true);
    if (::connect(fd_, reinterpret_cast<sockaddr*>(&address), length) != 0 &&
        errno != EINPROGRESS) {
        const int code = LastError();
        SetNonBlocking(fd_, armed_once_);
        return code;
    }
    // Even a connect that succeeded at once reports through the notifier, so `done`
    // always runs later from the event loop, never inside this call.
    connect_notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Write);
    QObject::connect(connect_notifier_.get(), &QSocketNotifier::activated,
                     [this, done = std::move(done)] {
                         connect_notifier_->setEnabled(false);
                         connect_notifier_.release()->deleteLater();
                         const int code = PendingError(fd_);
                         SetNonBlocking(fd_, armed_once_);
                         done(code);
                     });
    return 0;
}

IoResult TcpSocket::Send(const void* data, int len) {
    if (fd_ < 0) return {0, WSAENOTSOCK};
    for (;;) {
        const ssize_t n = ::send(fd_, data, size_t(len), MSG_NOSIGNAL);
        if (n >= 0) return {int(n), 0};
        // Blocking sends are restarted after a signal; only a non-blocking one reports.
        if (errno == EINTR && !armed_once_) continue;
        return {0, LastError()};
    }
}

IoResult TcpSocket::Recv(void* data, int len) {
    if (fd_ < 0) return {0, WSAENOTSOCK};
    for (;;) {
        const ssize_t n = ::recv(fd_, data, size_t(len), 0);
        if (n >= 0) return {int(n), 0};
        if (errno == EINTR && !armed_once_) continue;
        return {0, LastError()};
    }
}

int TcpSocket::WaitReadable(int timeout_ms) {
    if (fd_ < 0) return WSAENOTSOCK;
    pollfd p{fd_, POLLIN, 0};
    const int ready = ::poll(&p, 1, timeout_ms);
    if (ready > 0) return 0;
    return ready == 0 ? WSAETIMEDOUT : LastError();
}

void TcpSocket::SetReadHandler(std::function<void()> handler) {
    read_handler_ = std::move(handler);
}

void TcpSocket::EnableReadNotification(bool on) {
    if (fd_ < 0) return;
    if (!on) {
        if (read_notifier_) read_notifier_->setEnabled(false);
        return;
    }
    // Without a handler nothing would read the data, and a level-triggered
    // notifier would fire without end.
    if (!read_handler_) return;
    if (!armed_once_) {
        armed_once_ = true;
        SetNonBlocking(fd_, true);
    }
    if (!read_notifier_) {
        read_notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
        QObject::connect(read_notifier_.get(), &QSocketNotifier::activated, [this] {
            // A copy: the handler may replace itself, close the socket or destroy it.
            std::function<void()> handler = read_handler_;
            if (handler) handler();
        });
    }
    read_notifier_->setEnabled(true);
}

bool TcpSocket::ReadNotificationOn() const {
    return read_notifier_ && read_notifier_->isEnabled();
}

void TcpSocket::StopNotifiers() {
    // The notifier may be the one whose signal is running right now: let the event
    // loop delete it after the handler has returned.
    for (auto* n : {&read_notifier_, &connect_notifier_}) {
        if (!*n) continue;
        (*n)->setEnabled(false);
        n->release()->deleteLater();
    }
}

void TcpSocket::Close() {
    StopNotifiers();
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    armed_once_ = false;
}

std::string TcpSocket::PeerAddress() const {
    return PeerAddressOf(fd_);
}

}  // namespace zanfaro::platform
