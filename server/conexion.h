#pragma once
// One client connection of the server and the seat that stands for it.

#include <chrono>
#include <cstdint>
#include <string>

#include "comms/frame_gatherer.h"
#include "server/cola_salida.h"
#include "server/limite_chat.h"
#include "server/participante.h"

namespace zanfaro::server {

// A client's TCP connection: the bytes in and out and where it sits.
struct Conexion {
    int fd = -1;
    std::string extremo;  // peer address and port, for the log
    std::string ip;       // peer address alone
    comms::FrameGatherer entrada;
    ColaSalida salida;             // frames not yet sent
    LimiteChat chat;               // how fast it may chat
    std::uint64_t chatTirado = 0;  // its chat frames dropped in the current run
    bool atrasada = false;         // chat to it is being dropped: it reads too slowly
    bool registrado = false;       // its name has arrived
    int asiento = -1;              // seat at the table, -1 none
    bool cerrar = false;           // close once salida is out
    bool llena = false;            // its socket took no more: waits for write readiness
    bool muerta = false;           // closed by the peer or broken
    bool leida = false;            // a frame of it was handled in this round
    std::chrono::steady_clock::time_point llegada{};  // when it was accepted
    // Until its name arrives: when it must have come; once closing: when the
    // last frames are given up on.
    std::chrono::steady_clock::time_point plazoCierre{};
};

// A seat played by a remote client: the table's frames go out on the
// connection, and its answers come back as frames.
class Remoto final : public Participante {
  public:
    explicit Remoto(Conexion& c) : c_(c) {}
    bool EsPersona() const override { return true; }
    void Enviar(const mensaje& m) override;
    std::optional<int> Puja(const TJuego&, int, const PeticionPuja&) override {
        return std::nullopt;
    }
    std::optional<int> Carta(const TJuego&, int) override { return std::nullopt; }
    std::optional<int> Palo(const TJuego&, int) override { return std::nullopt; }
    void Desconectar() override;
    void Reubicar(int asiento) override;

  private:
    Conexion& c_;
};

}  // namespace zanfaro::server
