// Port mapping on the test internet's routers, as the server of mode 2 makes it: which
// router maps, what it says when it cannot, and that a mapping goes with its server, even
// with a server that is killed (once its lease runs out).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/internet/internet.h"

namespace {

using internet::Internet;
using namespace std::chrono_literals;

const std::string kSonda = std::string(ZANFARO_TEST_BIN_DIR) + "/sonda_mapeo";
const std::string kServidor = std::string(ZANFARO_GAME_DIR) + "/zfr4sv";

std::string Carpeta(const char* nombre) {
    return (std::filesystem::temp_directory_path() /
            ("zfr4-mapeo-" + std::to_string(::getpid()) + nombre))
        .string();
}

// Waits up to `plazo` for the router's mappings to hold `texto` (or, with `esta` false, not).
bool Espera(const Internet& red, const std::string& texto, bool esta, std::chrono::seconds plazo) {
    const auto hasta = std::chrono::steady_clock::now() + plazo;
    do {
        if ((red.Mapeos().find(texto) != std::string::npos) == esta) return true;
        std::this_thread::sleep_for(100ms);
    } while (std::chrono::steady_clock::now() < hasta);
    return false;
}

TEST(Mapeo, WhichRouterMapsAndWhatTheOthersSay) {
    Internet red(Carpeta("a"));
    ASSERT_TRUE(red.ok()) << red.error();
    const struct {
        const char* host;
        const char* via;
        const char* salida;
    } casos[] = {
        {"hA", "natpmp", "mapeo 85.93.10.11:40001 NAT-PMP 60"},
        {"hA", "upnp", "mapeo 85.93.10.11:40001 UPnP 60"},
        {"hA2", "", "mapeo 85.93.10.11:40002 NAT-PMP 60"},
        {"hB", "", "sin mapeo el router no sabe de NAT-PMP; el router no contesta a UPnP"},
        // Behind the provider's translation the router has no public address and refuses.
        {"hD", "",
         "sin mapeo el router no tiene dirección pública (puede que esté detrás de otro del "
         "proveedor)\n"},
        {"h6a", "", "sin mapeo no hay router"},
    };
    for (const auto& c : casos) {
        const std::string puerto = std::string(c.host) == "hA2" ? "40002" : "40001";
        const std::string r =
            red.Ejecutar(c.host, "ZFR4_MAPEO=si " + kSonda + " " + puerto + " 60 quitar " + c.via);
        // The last line: a library may have written its own complaints before it.
        const std::string ultima = r.substr(r.rfind('\n', r.size() - 2) + 1);
        EXPECT_EQ(ultima.rfind(c.salida, 0), 0u) << c.host << " " << c.via << ": " << r;
    }
    EXPECT_EQ(red.Mapeos(), "");
    EXPECT_EQ(red.Mapeos("rD"), "");
    // Where the tests turn it off, nothing is asked.
    EXPECT_EQ(red.Ejecutar("hA", "ZFR4_MAPEO=no " + kSonda + " 40001 60"),
              "sin mapeo el mapeo de puertos está desactivado\n");
}

TEST(Mapeo, TheMappingGoesWithTheServerAndAfterAKillWithItsLease) {
    Internet red(Carpeta("b"));
    ASSERT_TRUE(red.ok()) << red.error();
    const std::string regla = "dport 1234 dnat ip to 192.168.1.10:1234";
    auto servidor = [&](int segundos) {
        return red.Arrancar("hA",
                            {.program = kServidor,
                             .args = {"2"},
                             .environment = {{"ZFR4_MAPEO", "si"},
                                             {"ZFR4_MAPEO_SEGUNDOS", std::to_string(segundos)},
                                             {"XDG_DATA_HOME", red.carpeta()}},
                             .output = red.carpeta() + "/zfr4sv.log",
                             .errors = red.carpeta() + "/zfr4sv.log",
                             .append = true,
                             .noInput = true});
    };
    // Ended: removed at once. The lease is short, so the mapping seen after more than one
    // lease was renewed.
    pid_t pid = servidor(2);
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(Espera(red, regla, true, 5s));
    std::this_thread::sleep_for(3s);
    EXPECT_NE(red.Mapeos().find(regla), std::string::npos) << "not renewed";
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
    EXPECT_EQ(red.Mapeos(), "");
    // Killed: the router drops it when the lease runs out.
    pid = servidor(3);
    ASSERT_TRUE(Espera(red, regla, true, 5s));
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    EXPECT_NE(red.Mapeos().find(regla), std::string::npos);
    EXPECT_TRUE(Espera(red, regla, false, 8s));
}

}  // namespace
