/*
 * Checks the network layer from the bottom up: errno values turned into the old codes, dotted
 * addresses and the choice of the own address, then TCP sockets over loopback. Both ends of a
 * connection live in one thread: the TcpSocket is the end under test, and a bare descriptor from
 * the listener plays the peer. Read and connect handlers run only while the test processes events,
 * so a test acts first and then waits for a condition.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <cerrno>
#include <functional>

#include "base/wsa_errors.h"
#include "platform/net_names.h"
#include "platform/tcp_socket.h"
#include "tests/support/free_port.h"
#include "tests/support/qt_wait.h"

namespace zanfaro::platform {
namespace {

TEST(WsaErrors, ErrnoMapsToTheCodesTheProgramsTestFor) {
    // Several errno values share one code: a connect still in progress counts as "would block",
    // like EAGAIN. On Linux EAGAIN and EWOULDBLOCK are the same number, so a switch over errno
    // cannot list both.
    const struct {
        int err, wsa;
    } rows[] = {
        {0, 0},
        {EINTR, 10004},
        {EWOULDBLOCK, 10035},
        {EAGAIN, 10035},
        {EINPROGRESS, 10035},
        {ENOTSOCK, 10038},
        {EBADF, 10038},
        {EADDRINUSE, 10048},
        {EADDRNOTAVAIL, 10049},
        {ENETDOWN, 10050},
        {ENETUNREACH, 10051},
        {ECONNABORTED, 10053},
        {ECONNRESET, 10054},
        {ENOTCONN, 10057},
        {ESHUTDOWN, 10058},
        {EPIPE, 10058},
        {ETIMEDOUT, 10060},
        {ECONNREFUSED, 10061},
        {EHOSTUNREACH, 10065},
        {EDOM, WSAEINVAL},  // no counterpart: still a failure
    };
    for (const auto& r : rows) EXPECT_EQ(WsaFromErrno(r.err), r.wsa) << r.err;
}

TEST(DottedAddresses, StrictQuadsOnly) {
    // The first number is the highest byte: 192, 168, 1, 20 are C0, A8, 01, 14. This is host
    // order, so it needs htonl before it goes into a sockaddr.
    EXPECT_EQ(ParseDotted("192.168.1.20"), 0xC0A80114u);
    EXPECT_EQ(ParseDotted("0.0.0.0"), 0u);
    EXPECT_EQ(FormatDotted(0xC0A80114u), "192.168.1.20");
    for (const char* bad : {"", "1.2.3", "1.2.3.4.5", "256.1.1.1", "1.2.3.4 ", " 1.2.3.4", "1..2.3",
                            "a.b.c.d", "1.2.3.-4", "1234.1.1.1", "1.2.3.4."}) {
        EXPECT_FALSE(IsDottedAddress(bad)) << bad;
    }
    EXPECT_EQ(LookupHost("10.0.0.7"), "10.0.0.7");
    EXPECT_EQ(LookupHost("localhost"), "127.0.0.1");
    // The top-level name "invalid" is reserved and never exists, so the lookup fails with or
    // without a network.
    EXPECT_EQ(LookupHost("no-such-host.invalid"), std::nullopt);
    EXPECT_TRUE(IsDottedAddress(OwnAddress()));
    EXPECT_FALSE(HostName().empty());
}

TEST(OwnAddress, FirstUpNonLoopbackInterfaceElseLoopback) {
    const std::uint32_t lo = 0x7F000001, lan = 0xC0A80114, other = 0x0A000007;
    const struct {
        std::vector<InterfaceAddress> list;
        const char* expected;
    } rows[] = {
        {{}, "127.0.0.1"},
        {{{lo, true, true}}, "127.0.0.1"},
        {{{lo, true, true}, {lan, true, false}, {other, true, false}}, "192.168.1.20"},
        {{{lan, false, false}, {other, true, false}}, "10.0.0.7"},  // down is skipped
        {{{0x7F000101, true, false}}, "127.0.0.1"},                 // 127/8 on a plain card
        {{{lan, false, false}}, "127.0.0.1"},
    };
    for (const auto& r : rows) EXPECT_EQ(ChooseOwnAddress(r.list), r.expected);
}

// A port nobody listens on.
std::uint16_t ClosedPort() {
    return static_cast<std::uint16_t>(support::FreePort());
}

// The other end for these tests: a plain listening socket on a loopback port of the kernel's
// choosing; an accepted end is a bare descriptor the test writes to.
class LoopbackListener {
  public:
    LoopbackListener() {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        // The port in the address is still 0, which lets the kernel choose one; getsockname then
        // tells which. If any step fails, port_ stays 0, and that is what the tests check.
        if (fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
            ::listen(fd_, 4) == 0 && ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len) == 0)
            port_ = ntohs(a.sin_port);
    }
    ~LoopbackListener() {
        if (fd_ >= 0) ::close(fd_);
    }
    // A copy would close the same descriptor a second time.
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;

    // 0 when the socket could not be made.
    std::uint16_t port() const { return port_; }
    // The next connection's descriptor, waiting for one; -1 on failure.
    int Accept() { return ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC); }

  private:
    int fd_ = -1;
    std::uint16_t port_ = 0;
};

TEST(TcpSocketConnect, RefusedOnLoopbackGives10061EveryAttempt) {
    // One port and one socket serve all the attempts, so a refused connect must leave the object
    // fit for another try.
    const std::uint16_t port = ClosedPort();
    TcpSocket s;
    for (int attempt = 0; attempt < 3; ++attempt)
        EXPECT_EQ(s.Connect("127.0.0.1", port), WSAECONNREFUSED) << attempt;
    EXPECT_EQ(s.Connect("127.0.0.1", port, 2000), WSAECONNREFUSED);
    // Connect takes dotted addresses only; a host name has to go through LookupHost first.
    EXPECT_EQ(s.Connect("localhost", port), WSAEINVAL);
}

TEST(TcpSocketConnect, AsyncReportsRefusalAndSuccessFromTheEventLoop) {
    TcpSocket refused;
    // No result has this value (0 is success, the codes are positive), so it means that the
    // handler has not run yet.
    int code = -1;
    ASSERT_EQ(refused.ConnectAsync("127.0.0.1", ClosedPort(), [&](int c) { code = c; }), 0);
    EXPECT_EQ(code, -1);  // never inside the call
    ASSERT_TRUE(support::WaitProcessingEvents([&] { return code != -1; }));
    EXPECT_EQ(code, WSAECONNREFUSED);

    LoopbackListener listener;
    ASSERT_NE(listener.port(), 0);
    TcpSocket ok;
    code = -1;
    // Nobody accepts here: the kernel completes the handshake for a listening socket by itself.
    ASSERT_EQ(ok.ConnectAsync("127.0.0.1", listener.port(), [&](int c) { code = c; }), 0);
    ASSERT_TRUE(support::WaitProcessingEvents([&] { return code != -1; }));
    EXPECT_EQ(code, 0);
    EXPECT_EQ(ok.PeerAddress(), "127.0.0.1");
}

// A connected pair over loopback: `client` is ours, `server` the accepted end.
class ConnectedPair : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(listener_.port(), 0);
        // Connect comes before Accept because both run in this thread; the other way round, Accept
        // would wait forever for a connection.
        ASSERT_EQ(client_.Connect("127.0.0.1", listener_.port(), 5000), 0);
        server_ = listener_.Accept();
        ASSERT_GE(server_, 0);
    }
    void TearDown() override {
        if (server_ >= 0) ::close(server_);
    }
    void Push(const std::string& bytes) {
        ASSERT_EQ(::send(server_, bytes.data(), bytes.size(), MSG_NOSIGNAL),
                  static_cast<ssize_t>(bytes.size()));
    }

    LoopbackListener listener_;
    TcpSocket client_;
    int server_ = -1;
};

TEST_F(ConnectedPair, BlocksUntilArmedThenWouldBlock) {
    Push("abc");
    char buf[8] = {};
    IoResult r = client_.Recv(buf, sizeof buf);  // blocking: the bytes are there
    EXPECT_EQ(r.error, 0);
    EXPECT_EQ(std::string(buf, r.bytes), "abc");
    EXPECT_EQ(client_.WaitReadable(0), WSAETIMEDOUT);
    client_.SetReadHandler([] {});
    // Switching on is what makes the socket non-blocking. Without it the last Recv, with nothing
    // left to read, would hang the test.
    client_.EnableReadNotification(true);
    client_.EnableReadNotification(false);
    // Switching the notification off leaves the socket non-blocking, as before.
    r = client_.Recv(buf, sizeof buf);
    EXPECT_EQ(r.error, WSAEWOULDBLOCK);
}

TEST_F(ConnectedPair, NotificationOffHoldsMessagesBackUntilOnAgain) {
    std::string got;
    int calls = 0;
    client_.SetReadHandler([&] {
        ++calls;
        char buf[64];
        IoResult r = client_.Recv(buf, sizeof buf);
        if (r.error == 0) got.append(buf, r.bytes);
    });
    client_.EnableReadNotification(true);
    Push("uno");
    ASSERT_TRUE(support::WaitProcessingEvents([&] { return got == "uno"; }));

    client_.EnableReadNotification(false);
    EXPECT_FALSE(client_.ReadNotificationOn());
    const int before = calls;
    Push("dos");
    // Makes sure the bytes have arrived before the loop runs, so that a missing call is due to the
    // switch and not to slow delivery.
    ASSERT_EQ(client_.WaitReadable(5000), 0);
    support::WaitProcessingEvents(
        [] { return false; },
        std::chrono::milliseconds(150));  // the event loop runs; no call may come
    EXPECT_EQ(calls, before);
    EXPECT_EQ(got, "uno");

    // Nothing new is sent: bytes that came in while the notification was off must be reported once
    // it is on.
    client_.EnableReadNotification(true);
    ASSERT_TRUE(support::WaitProcessingEvents([&] { return got == "unodos"; }));
}

TEST_F(ConnectedPair, HandlerThatSwitchesItselfOffDoesNotNest) {
    // Three bytes read one at a time take three calls. While the first runs, "yz" is still
    // waiting, so processEvents would call the handler again and bring max_depth to 2 if the
    // notification were still on.
    int depth = 0, max_depth = 0, calls = 0;
    client_.SetReadHandler([&] {
        client_.EnableReadNotification(false);
        ++depth;
        ++calls;
        max_depth = std::max(max_depth, depth);
        char buf[1];
        client_.Recv(buf, 1);               // one byte only: more stays waiting
        QCoreApplication::processEvents();  // a modal dialog's loop
        --depth;
        client_.EnableReadNotification(true);
    });
    client_.EnableReadNotification(true);
    Push("xyz");
    ASSERT_TRUE(support::WaitProcessingEvents([&] { return calls >= 3; }));
    EXPECT_EQ(max_depth, 1);
}

TEST_F(ConnectedPair, PeerCloseReadsZeroAndClosedSocketsFail) {
    std::string frame(255, 'Y');
    const IoResult sent = client_.Send(frame.data(), int(frame.size()));
    EXPECT_EQ(sent.error, 0);
    EXPECT_EQ(sent.bytes, 255);
    // Read it all first: closing with unread bytes would reset instead of closing.
    char frame_in[255];
    // TCP may deliver the 255 bytes in pieces; after a first piece of 100, the next read asks for
    // 155 at offset 100.
    for (int got = 0; got < 255;) {
        const ssize_t in = ::recv(server_, frame_in + got, 255 - got, 0);
        ASSERT_GT(in, 0);
        got += static_cast<int>(in);
    }
    ::close(server_);
    // Keeps TearDown from closing the descriptor again.
    server_ = -1;
    char buf[8];
    IoResult r = client_.Recv(buf, sizeof buf);
    // An orderly close is no error: it shows only as 0 bytes.
    EXPECT_EQ(r.error, 0);
    EXPECT_EQ(r.bytes, 0);
    // Writing on after the peer has gone ends in a reset or shutdown code, never a
    // signal that kills the program.
    int error = 0;
    // The first write can still succeed, since the peer's reset comes only in answer to it, hence
    // the repeated tries.
    for (int i = 0; i < 50 && error == 0; ++i) {
        error = client_.Send(frame.data(), int(frame.size())).error;
        if (error == 0) client_.WaitReadable(20);
    }
    EXPECT_TRUE(error == WSAECONNRESET || error == WSAESHUTDOWN) << error;
    client_.Close();
    EXPECT_EQ(client_.Send("a", 1).error, WSAENOTSOCK);
    EXPECT_EQ(client_.Recv(buf, 1).error, WSAENOTSOCK);
}

TEST_F(ConnectedPair, HandlerMayCloseAndDestroyTheSocket) {
    auto doomed = std::make_unique<TcpSocket>();
    ASSERT_EQ(doomed->Connect("127.0.0.1", listener_.port(), 5000), 0);
    const int other = listener_.Accept();
    ASSERT_GE(other, 0);
    bool ran = false;
    doomed->SetReadHandler([&] {
        // Set before the reset, which destroys the socket that is calling this handler; nothing
        // captured may be used after it.
        ran = true;
        doomed.reset();
    });
    doomed->EnableReadNotification(true);
    ASSERT_EQ(::send(other, "q", 1, MSG_NOSIGNAL), 1);
    ASSERT_TRUE(support::WaitProcessingEvents([&] { return ran; }));
    // Runs the loop a little longer, so that an event still pending for the destroyed socket would
    // show up here.
    support::WaitProcessingEvents([] { return false; }, std::chrono::milliseconds(50));
    EXPECT_FALSE(doomed);
    ::close(other);
}

}  // namespace
}  // namespace zanfaro::platform
