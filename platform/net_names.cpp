/*
 * Asks the system for the host name, interface addresses and name look-ups, and turns the answers
 * into text. IPv4 addresses travel between the functions as 32-bit host-order numbers: ntohl is
 * applied as they leave the socket structures, and FormatDotted writes them out. The lists from
 * getifaddrs and getaddrinfo belong to the caller, so each function copies what it needs before
 * freeing them.
 */
#include "platform/net_names.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace zanfaro::platform {

std::string HostName() {
    char name[256] = {};
    // The last byte is kept out of the call and stays zero, so the name is terminated even if it
    // was cut short.
    if (gethostname(name, sizeof name - 1) != 0) return {};
    return name;
}

std::string ChooseOwnAddress(const std::vector<InterfaceAddress>& interfaces) {
    for (const InterfaceAddress& i : interfaces) {
        if (i.up && !i.loopback && (i.address >> 24) != 127) return FormatDotted(i.address);
    }
    return "127.0.0.1";
}

std::string OwnAddress() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return "127.0.0.1";
    std::vector<InterfaceAddress> interfaces;
    for (ifaddrs* i = list; i; i = i->ifa_next) {
        // An interface without an address has a null ifa_addr, so that is tested before the family
        // is read.
        if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET) continue;
        const auto* a = reinterpret_cast<const sockaddr_in*>(i->ifa_addr);
        interfaces.push_back({ntohl(a->sin_addr.s_addr), (i->ifa_flags & IFF_UP) != 0,
                              (i->ifa_flags & IFF_LOOPBACK) != 0});
    }
    freeifaddrs(list);
    return ChooseOwnAddress(interfaces);
}

std::optional<std::string> LookupHost(std::string_view name) {
    // A dotted address returns here unchanged, without reaching the resolver.
    if (IsDottedAddress(name)) return std::string(name);
    if (name.empty()) return std::nullopt;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    // Naming one socket type keeps getaddrinfo from listing the same address once per type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* result = nullptr;
    if (getaddrinfo(std::string(name).c_str(), nullptr, &hints, &result) != 0 || !result)
        return std::nullopt;
    const auto* a = reinterpret_cast<const sockaddr_in*>(result->ai_addr);
    std::string dotted = FormatDotted(ntohl(a->sin_addr.s_addr));
    freeaddrinfo(result);
    return dotted;
}

std::string OwnGlobalIPv6() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return {};
    std::string found;
    for (ifaddrs* i = list; i && found.empty(); i = i->ifa_next) {
        if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET6 || !(i->ifa_flags & IFF_UP))
            continue;
        const in6_addr& a = reinterpret_cast<const sockaddr_in6*>(i->ifa_addr)->sin6_addr;
        // The top three bits must be 001, so first bytes 0x20 to 0x3F pass; link-local fe80 gives
        // 0xE0 and is skipped.
        if ((a.s6_addr[0] & 0xE0) != 0x20) continue;
        char text[INET6_ADDRSTRLEN] = {};
        inet_ntop(AF_INET6, &a, text, sizeof text);
        found = text;
    }
    freeifaddrs(list);
    return found;
}

std::vector<std::string> LookupAddresses(std::string_view name) {
    std::vector<std::string> found;
    if (name.empty()) return found;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* result = nullptr;
    if (getaddrinfo(std::string(name).c_str(), nullptr, &hints, &result) != 0) return found;
    for (addrinfo* r = result; r; r = r->ai_next) {
        char text[INET6_ADDRSTRLEN] = {};
        if (r->ai_family == AF_INET)
            inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(r->ai_addr)->sin_addr, text,
                      sizeof text);
        else if (r->ai_family == AF_INET6)
            inet_ntop(AF_INET6, &reinterpret_cast<sockaddr_in6*>(r->ai_addr)->sin6_addr, text,
                      sizeof text);
        else
            continue;
        // Compares the numeric text, so a repeated address keeps only its first place in the
        // system's order.
        if (std::find(found.begin(), found.end(), text) == found.end()) found.push_back(text);
    }
    freeaddrinfo(result);
    return found;
}

std::optional<std::uint32_t> ParseDotted(std::string_view text) {
    std::uint32_t address = 0;
    int parts = 0;
    std::size_t i = 0;
    while (parts < 4) {
        int digits = 0, value = 0;
        // Stops after three digits, which keeps value at 999 or less; in "1234" the 4 is then
        // found where a dot or the end must be.
        while (i < text.size() && text[i] >= '0' && text[i] <= '9' && digits < 3) {
            value = value * 10 + (text[i] - '0');
            ++i;
            ++digits;
        }
        if (digits == 0 || value > 255) return std::nullopt;
        address = (address << 8) | std::uint32_t(value);
        ++parts;
        if (parts < 4) {
            if (i >= text.size() || text[i] != '.') return std::nullopt;
            ++i;
        }
    }
    // Rejects anything left after the fourth part, such as "1.2.3.4.".
    if (i != text.size()) return std::nullopt;
    return address;
}

bool IsDottedAddress(std::string_view text) {
    return ParseDotted(text).has_value();
}

std::string FormatDotted(std::uint32_t address) {
    return std::to_string(address >> 24) + '.' + std::to_string((address >> 16) & 255) + '.' +
           std::to_string((address >> 8) & 255) + '.' + std::to_string(address & 255);
}

}  // namespace zanfaro::platform
