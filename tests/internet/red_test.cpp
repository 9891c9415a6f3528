// The test internet as other tests rely on it: who sees which address, which router keeps
// or changes ports, the mapping router maps, and it leaves nothing behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/internet/internet.h"

namespace {

using internet::Internet;

// The process id and the test's own suffix keep the folders of different tests and of parallel
// runs apart.
std::string Carpeta(const char* nombre) {
    return (std::filesystem::temp_directory_path() /
            ("zfr4-internet-" + std::to_string(::getpid()) + nombre))
        .string();
}

// What the IRC server answers a registration with names the address it sees.
std::string VistoPorIrc(const Internet& red, const std::string& host, const std::string& irc) {
    // Bash itself opens the TCP connection as descriptor 3 through /dev/tcp. The doubled
    // backslashes leave the \r\n for printf to turn into the line ends IRC needs, and head stops
    // after one line, so the call does not wait for the server to close.
    return red.Ejecutar(host, "exec 3<>/dev/tcp/" + irc + "/6667 && printf 'NICK t" + host +
                                  "\\r\\nUSER a b c d\\r\\n' >&3 && head -n 1 <&3");
}

// Connects from each host in turn and looks for the expected address in the server's first line.
// The "@" in each expected text ties the match to the start of the address, and IPv6 addresses are
// expected in brackets.
TEST(InternetDePrueba, EachHomeGoesOutThroughItsRoutersPublicAddress) {
    Internet red(Carpeta("a"));
    ASSERT_TRUE(red.ok()) << red.error();
    const struct {
        const char* host;
        const char* irc;
        const char* visto;
    } casos[] = {
        {"hA", internet::kIrc, "@85.93.10.11"},
        {"hA2", internet::kIrc, "@85.93.10.11"},
        {"hB", internet::kIrc, "@85.93.10.12"},
        {"hB2", internet::kIrc, "@85.93.10.13"},
        {"hC", internet::kIrc, "@85.93.10.14"},
        {"hC2", internet::kIrc, "@85.93.10.15"},
        {"hD", internet::kIrc, "@85.93.10.16"},  // two translations: the provider's address
        {"pub", internet::kIrc, "@85.93.10.4"},
        {"h6a", internet::kIrc6, "@[2a0c:9a40:8e1::61]"},
        {"h6b", internet::kIrc6, "@[2a0c:9a40:8e1::62]"},
    };
    for (const auto& c : casos) {
        const std::string visto = VistoPorIrc(red, c.host, c.irc);
        EXPECT_NE(visto.find(c.visto), std::string::npos) << c.host << ": " << visto;
    }
    // The IPv6-only pair has no IPv4 way out.
    int estado = 0;
    // Only the exit status matters here: the redirection fails when bash cannot connect, and that
    // failure becomes the status of the command.
    red.Ejecutar("h6a", std::string("exec 3<>/dev/tcp/") + internet::kIrc + "/6667", &estado);
    EXPECT_NE(estado, 0);
}

// Endpoint independent mapping means that a router reuses one public port for a local port
// whatever the destination; address and port dependent mapping means a new one for each
// destination. Of the four homes tried, only hC is expected to show the second kind.
TEST(InternetDePrueba, RoutersCKeepNoPortWhileTheOthersDo) {
    Internet red(Carpeta("b"));
    ASSERT_TRUE(red.ok()) << red.error();
    for (const char* host : {"hA", "hB", "hC", "hD"}) {
        const std::string r =
            red.Ejecutar(host, std::string("turnutils_natdiscovery -m ") + internet::kTurn);
        const bool simetrico = std::string(host) == "hC";
        EXPECT_NE(r.find(simetrico ? "Address and Port Dependent Mapping"
                                   : "Endpoint Independent Mapping"),
                  std::string::npos)
            << host << ": " << r;
    }
}

TEST(InternetDePrueba, RouterAMapsAPortAndTheInternetLeavesNothingBehind) {
    std::string prefijo;
    {
        // The inner block ends this object's life before the namespaces are listed below; the
        // destructor must have run by then.
        Internet red(Carpeta("c"));
        ASSERT_TRUE(red.ok()) << red.error();
        EXPECT_EQ(red.Mapeos(), "");
        // Asks for public port 40000 to local port 40000 over TCP, with a lease of 60 seconds, so
        // it cannot run out before the check that follows at once.
        const std::string r = red.Ejecutar("hA", "natpmpc -a 40000 40000 tcp 60");
        EXPECT_NE(r.find("Mapped public port 40000 protocol TCP to local port 40000"),
                  std::string::npos)
            << r;
        // The client's answer is not enough: the rule must also stand in the router's own table,
        // leading to hA's address.
        EXPECT_NE(red.Mapeos().find("dport 40000 dnat ip to 192.168.1.10:40000"),
                  std::string::npos);
        prefijo = red.carpeta();
    }
    // rfind with position 0 matches only at the start of the name. The dash closes the process id,
    // so a run with id 123 does not take zi1234-hA for its own.
    for (const auto& e : std::filesystem::directory_iterator("/run/netns"))
        EXPECT_NE(e.path().filename().string().rfind("zi" + std::to_string(::getpid()) + "-", 0),
                  0u)
            << e.path();
}

}  // namespace
