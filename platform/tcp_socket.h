#pragma once
// A TCP socket in the old model: blocking until its read notification is armed,
// non-blocking from then on; every failure given as a Windows Sockets error code
// (wsa_errors.h). The notification is a callback on the thread that owns the
// socket (the GUI thread), and can be switched off and on while a message is
// handled, so handlers never nest.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QSocketNotifier;

namespace zanfaro::platform {

// The outcome of one send or receive: `error` is 0 or a WSA code; `bytes` is the
// count moved when `error` is 0 (a receive of 0 bytes = the peer has closed).
struct IoResult {
    int bytes = 0;
    int error = 0;
};

// One TCP stream socket. Not copyable; closing or destroying it stops its notifier.
class TcpSocket {
  public:
    TcpSocket();
    ~TcpSocket();
    TcpSocket(const TcpSocket&) = delete;
    TcpSocket& operator=(const TcpSocket&) = delete;

    // Creates the socket (TCP_NODELAY on) if needed and connects to a numeric address,
    // dotted IPv4 or IPv6, blocking. 0 or the WSA code (WSAECONNREFUSED with no listener,
    // WSAEINVAL for a text that is neither; names are looked up by the caller). `timeout_ms` > 0
    // bounds the wait (WSAETIMEDOUT); 0 leaves it to the system.
    int Connect(const std::string& numeric, std::uint16_t port, int timeout_ms = 0);

    // Connects without blocking: `done(code)` is called on this thread when the
    // connection is made (0) or has failed (WSA code). Returns 0 when the attempt
    // has started, else the WSA code (then `done` is not called).
    int ConnectAsync(const std::string& numeric, std::uint16_t port,
                     std::function<void(int code)> done);

    // One send; may move fewer bytes than asked (the caller repeats with the rest).
    IoResult Send(const void* data, int len);
    // One receive of at most `len` bytes. Blocking before the notification is
    // armed; afterwards WSAEWOULDBLOCK when nothing is waiting.
    IoResult Recv(void* data, int len);
    // Waits up to `timeout_ms` for something to read (or the peer closing): 0 when
    // readable, WSAETIMEDOUT otherwise, WSAENOTSOCK when closed.
    int WaitReadable(int timeout_ms);

    // The read notification: `handler` runs each time data (or the peer's close)
    // is waiting, as long as the notification is on. Arming it the first time makes
    // the socket non-blocking for good.
    void SetReadHandler(std::function<void()> handler);
    // Switches the read notification on or off; on without a handler does nothing.
    void EnableReadNotification(bool on);
    bool ReadNotificationOn() const;

    // Closes the socket; later calls fail with WSAENOTSOCK. Safe inside the handler.
    void Close();
    bool IsOpen() const { return fd_ >= 0; }
    int fd() const { return fd_; }

    // The numeric address of the other end, dotted or IPv6 ("" when not connected).
    std::string PeerAddress() const;

  private:
    int EnsureCreated(int family);
    void StopNotifiers();

    int fd_ = -1;
    int family_ = 0;
    bool armed_once_ = false;
    std::function<void()> read_handler_;
    std::unique_ptr<QSocketNotifier> read_notifier_;
    std::unique_ptr<QSocketNotifier> connect_notifier_;
};

}  // namespace zanfaro::platform
