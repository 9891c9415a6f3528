// A loopback port for a test's real server: the kernel's pick for a bind to port 0, free a
// moment ago. (Another program may take it meanwhile; the tests' servers run in their own
// run, so in practice it stays free.)
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace support {

// A free loopback TCP port, or 0 when none could be had.
inline int FreePort() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0) return 0;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t l = sizeof a;
    const bool ok = ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
                    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &l) == 0;
    ::close(s);
    return ok ? ntohs(a.sin_port) : 0;
}

}  // namespace support
