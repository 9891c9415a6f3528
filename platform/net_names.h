#pragma once
// Host names and IPv4 addresses: the look-ups and dotted-address conversions of
// the old socket API.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zanfaro::platform {

// This machine's host name ("" when it cannot be read).
std::string HostName();

// The address others reach this machine at: the first non-loopback IPv4 address of
// an interface that is up, or "127.0.0.1" when there is none.
std::string OwnAddress();

// One IPv4 address of a network interface, as the system lists them.
struct InterfaceAddress {
    std::uint32_t address = 0;  // host order
    bool up = false;
    bool loopback = false;
};

// The rule of OwnAddress over a list in the system's order: the first address of
// an interface that is up and is neither a loopback interface nor in 127/8;
// "127.0.0.1" when there is none.
std::string ChooseOwnAddress(const std::vector<InterfaceAddress>& interfaces);

// Looks up a host name (or takes a dotted address as it is) and gives its first
// IPv4 address, dotted. Nothing when the name is unknown.
std::optional<std::string> LookupHost(std::string_view name);

// The first global IPv6 address (2000::/3) of an interface that is up, or "" when there is
// none: the address others reach this machine at over IPv6.
std::string OwnGlobalIPv6();

// Every address of a host name, IPv4 and IPv6, in the order the system prefers them, in
// numeric form (dotted or IPv6); a numeric address is given back as it is. Empty when the
// name is unknown. Blocks while the name is looked up.
std::vector<std::string> LookupAddresses(std::string_view name);

// A strict dotted quad "a.b.c.d" (each 0-255, decimal, no spaces or extras).
bool IsDottedAddress(std::string_view text);

// The 32-bit address of a dotted quad, in host order (a.b.c.d -> 0xaabbccdd).
std::optional<std::uint32_t> ParseDotted(std::string_view text);

// The dotted form of an address in host order.
std::string FormatDotted(std::uint32_t address);

}  // namespace zanfaro::platform
