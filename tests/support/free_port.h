// A port for a test's real server. It is taken below the kernel's range of ephemeral ports,
// so that no outgoing connection of a test that runs meanwhile (a robot, a client, the
// server's own) can be given it between this pick and the server's bind, and it is free
// on every interface a server of mode 2 listens on (IPv4 and IPv6) a moment ago.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <random>

namespace support {

namespace free_port_detail {

// Whether a TCP socket of `family` could be bound to `port` on every address just now.
inline bool Bindable(int family, int port) {
    const int s = ::socket(family, SOCK_STREAM, 0);
    if (s < 0) return family == AF_INET6;  // a machine without IPv6 has nothing to clash with
    bool ok;
    if (family == AF_INET6) {
        sockaddr_in6 a{};
        a.sin6_family = AF_INET6;
        a.sin6_addr = in6addr_any;
        a.sin6_port = htons(static_cast<uint16_t>(port));
        ok = ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    } else {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_ANY);
        a.sin_port = htons(static_cast<uint16_t>(port));
        ok = ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    }
    ::close(s);
    return ok;
}

// The lowest ephemeral port of this machine (32768 where it cannot be read).
inline int FirstEphemeral() {
    std::ifstream f("/proc/sys/net/ipv4/ip_local_port_range");
    int low = 0;
    return (f >> low) && low > 4096 ? low : 32768;
}

}  // namespace free_port_detail

// A free TCP port outside the ephemeral range, or 0 when none could be had.
inline int FreePort() {
    constexpr int kLowest = 10000;
    const int highest = free_port_detail::FirstEphemeral() - 1;
    if (highest <= kLowest) return 0;
    std::random_device seed;
    std::mt19937 pick(seed() ^ static_cast<unsigned>(::getpid()));
    std::uniform_int_distribution<int> port(kLowest, highest);
    for (int attempt = 0; attempt < 200; ++attempt) {
        const int p = port(pick);
        if (free_port_detail::Bindable(AF_INET, p) && free_port_detail::Bindable(AF_INET6, p))
            return p;
    }
    return 0;
}

}  // namespace support
