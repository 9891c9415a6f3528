// The server gathers frames whole out of the TCP stream: a frame in pieces
// and two frames in one send are read as the client meant them.
#include <gtest/gtest.h>

#include "comms/client_frames.h"
#include "comms/server_frames.h"
#include "tests/server/crudo.h"
#include "tests/server/servidor_prueba.h"

namespace zanfaro::pruebas {
namespace {

TEST(Pieces, FramesInPiecesAndTogetherAreHandledWhole) {
    ServidorEnHilo srv(MesaDePrueba("1"));
    Crudo c(srv.Puerto());
    ASSERT_TRUE(c.Conectado());
    EXPECT_FALSE(c.Leer().empty());  // the first frame, of any content
    const std::string nombre = Trama(comms::BuildNameFrame("TROZO"));
    c.Mandar(nombre.substr(0, 3));
    c.Mandar(nombre.substr(3, 200));
    c.Mandar(nombre.substr(203));
    const std::string roster = c.Leer();
    ASSERT_FALSE(roster.empty());
    EXPECT_EQ(roster[0], '1');
    // Two frames in one send: the end of the gathering and the first request.
    c.Mandar(Trama(comms::BuildFinConexion()) + Trama(comms::BuildQuien()));
    const std::string final = c.Leer();
    ASSERT_GE(final.size(), 1u);
    EXPECT_EQ(final[0], '1');
    EXPECT_EQ(c.Leer().substr(0, 3), "3R=");
}

// A name the server cuts or cleans is told back, or the client never finds
// itself in the rosters; a name that fits as sent gets no '2' frame.
TEST(Pieces, AnyNameTheServerChangesIsToldBack) {
    for (const auto& [enviado, dado] : std::vector<std::pair<std::string, std::string>>{
             {"OCHOLETR", "OCHOLET"}, {"A#B", "A_B"}, {"SIETE77", ""}}) {
        SCOPED_TRACE(enviado);
        ServidorEnHilo srv(MesaDePrueba("1"));
        Crudo c(srv.Puerto());
        EXPECT_FALSE(c.Leer().empty());
        c.Mandar(Trama(comms::FrameFromText(enviado)));
        const std::string primera = c.Leer();
        if (dado.empty()) {
            EXPECT_EQ(primera[0], '1');
        } else {
            EXPECT_EQ(primera, "2" + dado);
        }
    }
}

}  // namespace
}  // namespace zanfaro::pruebas
