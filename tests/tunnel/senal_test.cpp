// The tunnel's signal lines and network settings: what arrives from another player or from a
// file is taken only when every field is what it must be.
#include "tunnel/senal.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "tunnel/ajustes_red.h"
#include "tunnel/proceso.h"

using namespace zanfaro::tunel;

namespace {

// 10 digits, 6 small letters, 4 capitals and 2 signs make the 22 characters that ICE sets as the
// minimum, so dropping one, as substr(1) does below, must make the line invalid.
const std::string kClave = "0123456789abcdefABCD+/";  // 22 ICE characters

TEST(TunnelSignals, OnlyWellFormedLinesAreTaken) {
    struct Caso {
        std::string linea;
        bool valida;
    };
    // Many cases sit right at a limit: port 65535 passes and 65536 fails, and 4294967296 is 2^32,
    // one more than 32 bits hold. The port 041234 and the double space are refused although their
    // values could be read, since they would not be written back the same. The last line has only
    // legal characters and fails on its length of 159.
    const Caso casos[] = {
        {"U abcd " + kClave, true},
        {"U abc " + kClave, false},             // user fragment too short
        {"U abcd " + kClave.substr(1), false},  // password too short
        {"U ab;d " + kClave, false},
        {"U abcd " + kClave + " x", false},
        {"C 1 2015363327 192.168.1.5 41234 host", true},
        {"C 1 2015363327 2001:db8::7 41234 srflx", true},
        {"C 7 1 198.51.100.20 65535 relay", true},
        {"C 1 2015363327 192.168.1.5 0 host", false},
        {"C 1 2015363327 192.168.1.5 65536 host", false},
        {"C 1 4294967296 192.168.1.5 41234 host", false},
        {"C 1 0 192.168.1.5 41234 host", false},
        {"C 1 2015363327 192.168.1.256 41234 host", false},
        {"C 1 2015363327 host.example 41234 host", false},  // names are never looked up
        {"C 1 2015363327 192.168.1.5 41234 tcp", false},
        {"C 1 2015363327 192.168.1.5 041234 host", false},
        {"C 1 2015363327 192.168.1.5  41234 host", false},
        {"C $(x) 2015363327 192.168.1.5 41234 host", false},
        {"F", true},
        {"F x", false},
        {"X el relé no contestó", true},
        {"X ", false},
        {"X a\tb", false},
        {"Z", false},
        {"", false},
        {"U abcd " + kClave + std::string(130, 'x'), false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.linea);
        auto s = Lee(c.linea);
        // EXPECT rather than ASSERT, so one wrong case does not hide those after it; the trace
        // names the line at fault.
        EXPECT_EQ(s.has_value(), c.valida);
        // What is taken is written back as it came.
        if (s) {
            EXPECT_EQ(Escribe(*s), c.linea);
        }
    }
}

TEST(TunnelSignals, ProgramLinesCarryPortAndWay) {
    EXPECT_EQ(Escribe(AvisoProceso(PuertoJuego{4321})), "P 4321");
    // Checked first because the lines below dereference the optional.
    ASSERT_TRUE(LeeAviso("R rele"));
    EXPECT_EQ(std::get<Ruta>(*LeeAviso("R rele")), Ruta::Rele);
    EXPECT_EQ(std::get<PuertoJuego>(*LeeAviso("P 1234")).puerto, 1234);
    // In order: port zero, a port over 65535, letters after the digits, a way that does not exist,
    // and no port at all.
    for (const char* mala : {"P 0", "P 70000", "P 12a", "R lejos", "P"})
        EXPECT_FALSE(LeeAviso(mala)) << mala;
}

TEST(NetworkSettings, ServersAreHostsOrAddressesWithAPort) {
    EXPECT_EQ(LeeServidor("relay.example.net:3479")->host, "relay.example.net");
    EXPECT_EQ(LeeServidor("relay.example.net:3479")->puerto, 3479);
    // Without a port the STUN default is filled in.
    EXPECT_EQ(LeeServidor("10.0.0.1")->puerto, kPuertoStun);
    // The brackets keep the colons of an IPv6 address apart from the one before the port, and are
    // not part of the host.
    EXPECT_EQ(LeeServidor("[2001:db8::1]:5349")->host, "2001:db8::1");
    for (const char* malo : {"", "a b:1", "-x:1", "h:0", "h:65536", "[::1", "[x]:1", "h:"})
        EXPECT_FALSE(LeeServidor(malo)) << malo;
}

class NetworkSettingsFile : public ::testing::Test {
  protected:
    void SetUp() override {
        // Process id and test name together give each test a folder of its own, even when several
        // run at once.
        carpeta = std::filesystem::temp_directory_path() /
                  ("zfr4red-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(carpeta);
    }
    void TearDown() override { std::filesystem::remove_all(carpeta); }
    std::filesystem::path carpeta;
};

TEST_F(NetworkSettingsFile, MissingFileGivesThePublicStunServerAndNoRelay) {
    // The folder exists but holds no settings file. That is a normal state, so defaults come back
    // and aviso stays empty.
    const AjustesRed a = LeerAjustesRed(carpeta);
    ASSERT_TRUE(a.stun);
    EXPECT_EQ(a.stun->puerto, 19302);
    EXPECT_FALSE(a.turn);
    EXPECT_EQ(a.aviso, "");
}

TEST_F(NetworkSettingsFile, IsWrittenForItsOwnerOnlyAndReadBack) {
    AjustesRed a;
    a.stun = Servidor{"10.1.0.3", 3478};
    a.turn = Servidor{"2001:db8::3", 3478};
    a.usuario = "ana";
    a.clave = "secreto";
    a.tunel = AjustesRed::CuandoTunel::Siempre;
    ASSERT_TRUE(EscribirAjustesRed(carpeta, a));
    // The word struct is needed because stat is also the name of the function called below.
    struct stat st {};
    ASSERT_EQ(::stat((carpeta / kFicheroRed).c_str(), &st), 0);
    // The mask drops the file type bits; 0600 leaves reading and writing to the owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    const AjustesRed b = LeerAjustesRed(carpeta);
    // An address full of colons shows that host and port are still told apart after a write and a
    // read.
    EXPECT_EQ(b.turn->host, "2001:db8::3");
    EXPECT_EQ(b.clave, "secreto");
    EXPECT_EQ(b.tunel, AjustesRed::CuandoTunel::Siempre);
    EXPECT_EQ(b.aviso, "");
}

TEST_F(NetworkSettingsFile, APasswordOthersCanReadIsNotUsed) {
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // mode changes. The mode is then set outright, as the one given at creation depends on the
    // umask.
    std::ofstream(carpeta / kFicheroRed) << "version=1\nturn=10.1.0.3\nturn_usuario=ana\n"
                                            "turn_clave=secreto\nstun=no es un host\n";
    ::chmod((carpeta / kFicheroRed).c_str(), 0644);
    const AjustesRed a = LeerAjustesRed(carpeta);
    EXPECT_EQ(a.clave, "");
    // The turn line itself is well formed; the relay is dropped along with the password.
    EXPECT_FALSE(a.turn);
    EXPECT_FALSE(a.stun);
    // Two separate problems, the file's mode and the bad STUN host, must both be told in the one
    // aviso.
    EXPECT_NE(a.aviso.find("chmod 600"), std::string::npos) << a.aviso;
    EXPECT_NE(a.aviso.find("STUN"), std::string::npos) << a.aviso;
    // The notice must not repeat the password it complains about.
    EXPECT_EQ(a.aviso.find("secreto"), std::string::npos);
}

}  // namespace
