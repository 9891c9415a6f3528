/*
 * Checks how a typed address is read, written back and judged by its reach. LeerDireccion turns a
 * text into host, port and kind of host, or into nothing when it refuses it; TextoDireccion goes
 * the other way, and the two must agree on a round trip. Port 1234 is filled in when the text
 * gives none, and an IPv4 host on that port is what counts as classic. The last test sorts IPv4
 * numbers by range and IPv6 texts into global or not.
 */
#include "comms/direccion.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace zanfaro::comms;

TEST(Direccion, WrittenAddressesAndWhatTheyMean) {
    const struct {
        std::string texto;
        // Empty means refused. An IPv6 host is expected in its short lower-case form, so one
        // address typed in two ways compares equal. Numbers and dots that make no IPv4 address are
        // refused instead of passing as a host name, but one trailing letter makes the text a
        // name.
        std::optional<Direccion> esperada;
    } casos[] = {
        {"85.93.10.11", Direccion{"85.93.10.11", 1234, TipoHost::IPv4}},
        {"85.93.10.11:40000", Direccion{"85.93.10.11", 40000, TipoHost::IPv4}},
        {"0.0.0.0:65535", Direccion{"0.0.0.0", 65535, TipoHost::IPv4}},
        {"2a0c:9a40:8e1::61", Direccion{"2a0c:9a40:8e1::61", 1234, TipoHost::IPv6}},
        {"[2A0C:9A40:08E1:0:0:0:0:61]", Direccion{"2a0c:9a40:8e1::61", 1234, TipoHost::IPv6}},
        {"[::1]:5000", Direccion{"::1", 5000, TipoHost::IPv6}},
        {"[::ffff:1.2.3.4]:7", Direccion{"::ffff:1.2.3.4", 7, TipoHost::IPv6}},
        {"mesa.example.org", Direccion{"mesa.example.org", 1234, TipoHost::Nombre}},
        {"mesa.example.org.:99", Direccion{"mesa.example.org.", 99, TipoHost::Nombre}},
        {"casa-de-ana:1234", Direccion{"casa-de-ana", 1234, TipoHost::Nombre}},
        {"1.2.3.4a", Direccion{"1.2.3.4a", 1234, TipoHost::Nombre}},
        // Refused: empty parts, ports out of range, an IPv6 port without brackets, zones,
        // numbers that are no address, anything a shell or a command line would read.
        {"", std::nullopt},
        {":1234", std::nullopt},
        {"1.2.3.4:", std::nullopt},
        {"1.2.3.4:0", std::nullopt},
        {"1.2.3.4:65536", std::nullopt},
        {"1.2.3.4:+80", std::nullopt},
        {"1.2.3.4:1:2", std::nullopt},
        {"1.2.3", std::nullopt},
        {"300.1.1.1", std::nullopt},
        {"1.2.3.4.5", std::nullopt},
        {"1234.1.1.1", std::nullopt},
        {"2a0c::61:1234x", std::nullopt},
        {"[2a0c::61]1234", std::nullopt},
        {"[2a0c::61", std::nullopt},
        {"[]:1234", std::nullopt},
        {"[fe80::1%eth0]", std::nullopt},
        {"[mesa.org]:1", std::nullopt},
        {"-mesa.org", std::nullopt},
        {"mesa-.org", std::nullopt},
        {"mesa..org", std::nullopt},
        {".mesa", std::nullopt},
        {"mesa org", std::nullopt},
        {" 1.2.3.4", std::nullopt},
        {"1.2.3.4 ", std::nullopt},
        {"a;rm", std::nullopt},
        {"$(x)", std::nullopt},
        {"mesa_1", std::nullopt},
        {std::string(64, 'a'), std::nullopt},
    };
    for (const auto& c : casos) EXPECT_EQ(LeerDireccion(c.texto), c.esperada) << c.texto;
    // A label of 63 letters is the longest taken; the table above refuses 64.
    EXPECT_TRUE(LeerDireccion(std::string(63, 'a') + "." + std::string(63, 'b')));
    std::string largo;
    // 64 times four characters plus the final two make 258, with no label over three letters, so
    // it is the total length that is refused.
    for (int i = 0; i < 64; ++i) largo += "abc.";
    EXPECT_FALSE(LeerDireccion(largo + "es"));
}

TEST(Direccion, WrittenFormReadsBackAndOnlyIPv4OnTheGamePortIsClassic) {
    // Each text spells out its port, even 1234, because the form without the second argument
    // writes it and must give back the same text.
    for (const char* t : {"85.93.10.11:1234", "85.93.10.11:40000", "[2a0c:9a40:8e1::61]:1234",
                          "mesa.example.org:5"}) {
        const auto d = LeerDireccion(t);
        ASSERT_TRUE(d) << t;
        EXPECT_EQ(TextoDireccion(*d), t);
        EXPECT_EQ(LeerDireccion(TextoDireccion(*d, true)), d) << t;
    }
    // With true, the port 1234 is left out here; reading the text again fills it in, so nothing is
    // lost.
    EXPECT_EQ(TextoDireccion(*LeerDireccion("10.0.0.5"), true), "10.0.0.5");
    EXPECT_TRUE(EsDireccionClasica(*LeerDireccion("10.0.0.5")));
    EXPECT_FALSE(EsDireccionClasica(*LeerDireccion("10.0.0.5:1235")));
    EXPECT_FALSE(EsDireccionClasica(*LeerDireccion("[::1]")));
    EXPECT_FALSE(EsDireccionClasica(*LeerDireccion("localhost")));
}

TEST(Direccion, HowFarAnAddressReaches) {
    // Rows sit on both sides of the range edges: after 172, a second octet of 31 is still private
    // and 32 is public; after 100, 127 is shared and 128 is public.
    const struct {
        const char* ip;
        AlcanceIPv4 alcance;
    } casos[] = {
        {"85.93.10.11", AlcanceIPv4::Publica},
        {"9.255.255.255", AlcanceIPv4::Publica},
        {"10.0.0.1", AlcanceIPv4::Privada},
        {"172.16.0.1", AlcanceIPv4::Privada},
        {"172.31.255.1", AlcanceIPv4::Privada},
        {"172.32.0.1", AlcanceIPv4::Publica},
        {"192.168.1.10", AlcanceIPv4::Privada},
        {"100.64.0.2", AlcanceIPv4::Compartida},
        {"100.127.255.255", AlcanceIPv4::Compartida},
        {"100.128.0.1", AlcanceIPv4::Publica},
        {"127.0.0.1", AlcanceIPv4::Local},
        {"169.254.3.4", AlcanceIPv4::Local},
        {"0.0.0.0", AlcanceIPv4::Local},
        {"203.0.113.5", AlcanceIPv4::Reservada},
        {"198.51.100.1", AlcanceIPv4::Reservada},
        {"192.0.2.1", AlcanceIPv4::Reservada},
        {"224.0.0.1", AlcanceIPv4::Reservada},
        {"255.255.255.255", AlcanceIPv4::Reservada},
    };
    for (const auto& c : casos) {
        unsigned a, b, cc, d;
        ASSERT_EQ(std::sscanf(c.ip, "%u.%u.%u.%u", &a, &b, &cc, &d), 4);
        // The first octet goes into the top byte, so 10, 0, 0, 1 becomes 0x0A000001. The parts are
        // unsigned because 255 shifted by 24 would not fit a signed int.
        EXPECT_EQ(Alcance((a << 24) | (b << 16) | (cc << 8) | d), c.alcance) << c.ip;
    }
    EXPECT_TRUE(EsIPv6Global("2a0c:9a40:8e1::61"));
    // The IPv6 check is coarser than the IPv4 one: this documentation prefix counts as global,
    // while the IPv4 documentation ranges above are Reservada.
    EXPECT_TRUE(EsIPv6Global("2001:db8::1"));
    EXPECT_FALSE(EsIPv6Global("fe80::1"));
    EXPECT_FALSE(EsIPv6Global("fd00::1"));
    EXPECT_FALSE(EsIPv6Global("::1"));
    // An IPv4 address mapped into IPv6 is not global IPv6, even when the IPv4 part is public.
    EXPECT_FALSE(EsIPv6Global("::ffff:85.93.10.11"));
    EXPECT_FALSE(EsIPv6Global("85.93.10.11"));
}

}  // namespace
