// The queue of frames to one connection: chat gives way, game frames never.
#include "server/cola_salida.h"

#include <gtest/gtest.h>

#include "comms/frame_text.h"

namespace zanfaro::server {
namespace {

using R = ColaSalida::Resultado;

TEST(OutputQueue, ChatGivesWayAndGameFramesAreNeverDropped) {
    const std::size_t n = comms::kFrameSize;
    ColaSalida cola(6 * n, 3 * n);
    const mensaje chat = comms::FrameFromText("C1hola");
    const mensaje juego = comms::FrameFromText("3R=2#");
    EXPECT_EQ(cola.Poner(juego), R::Puesta);
    cola.Consumir(10);  // the first frame partly sent
    EXPECT_EQ(cola.Poner(chat), R::Puesta);
    EXPECT_EQ(cola.Poner(chat), R::Puesta);
    EXPECT_EQ(cola.Poner(chat), R::ChatDescartado) << "a reader behind gets no more chat";
    for (int i = 0; i < 3; ++i) EXPECT_EQ(cola.Poner(juego), R::Puesta);
    // Full: the chat waiting goes so that the game frame fits.
    EXPECT_EQ(cola.Poner(juego), R::Puesta);
    EXPECT_EQ(cola.ChatDescartado(), 3u);
    EXPECT_EQ(cola.Tamano(), 5 * n - 10);
    EXPECT_EQ(std::string(cola.Datos(), 5), std::string(juego.contenido + 10, 5));
    for (std::size_t k = n - 10; k < cola.Tamano(); k += n) EXPECT_EQ(cola.Datos()[k], '3');
    EXPECT_EQ(cola.Poner(juego), R::Puesta);
    EXPECT_EQ(cola.Poner(juego), R::Desbordada) << "game frames alone: the reader must go";
}

}  // namespace
}  // namespace zanfaro::server
