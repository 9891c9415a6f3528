#pragma once
// The robot's inside: socket, continuation timer and the hand flow.

#include <array>
#include <chrono>
#include <deque>
#include <optional>

#include "comms/frame_gatherer.h"
#include "engine/cjuego.h"
#include "tests/robot/robot.h"

namespace zanfaro::robot {

class RobotCliente {
  public:
    RobotCliente(std::uint16_t puerto, const OpcionesRobot& o);
    ~RobotCliente();
    ResultadoRobot Jugar();

  private:
    using Reloj = std::chrono::steady_clock;

    bool Conectar();
    bool Enviar(const mensaje& m, bool peticion = true);
    bool EnviarTexto(const char* texto);
    std::optional<mensaje> Recibir(Reloj::time_point hasta);
    void Fallo(const std::string& que);
    bool Acabado() const;

    void Tratar(const mensaje& m);
    void Atender(const mensaje& m);
    bool Guardar(const mensaje& m) const;
    void Reanudar();
    void Roster(const mensaje& m);
    void Repartidor(const mensaje& m);
    void Baraja(const mensaje& m);
    void Pujas(const mensaje& m);
    void Subastados(const mensaje& m);
    void Tubis(const mensaje& m);
    void FinPujas(const mensaje& m);
    void Cartas(const mensaje& m);
    void Ganador(const mensaje& m);
    void TrasBaza(const mensaje& m);
    bool ClicSinRespuesta() const;
    void NuevoNombre(const mensaje& m);
    void BazaCompleta();
    void Charla(const mensaje& m);
    void Entrada(const mensaje& m);
    void Marcha(const mensaje& m);
    void Final(const mensaje& m);
    void Reconectar(const mensaje& m);
    void Continuar();
    void Armar();
    bool SalirAhora(OpcionesRobot::Momento momento);
    void Clic();
    int Iniciador() const;
    bool EsIniciador() const { return Iniciador() == yo_; }
    void MandarPuja(int orden);
    void MandarCarta();
    void Basura(bool puja);
    bool Turno(const comms::TurnFrame& t, bool puja);
    bool Temprana(int faseMinima);
    void Pausar();

    std::uint16_t puerto_;
    OpcionesRobot o_;
    ResultadoRobot r_;
    int fd_ = -1;
    comms::FrameGatherer entrada_;
    TJuego juego_;
    int fase_ = 0;
    int yo_ = -1;
    bool yaExistePartida_ = false;
    bool listo_ = false;  // final roster handled
    std::optional<Reloj::time_point> temporizador_;
    std::optional<Reloj::time_point> clic_;
    std::optional<Peticion> peticion_;   // the last request, until the next frame
    std::array<int, 128> cuentaTipo_{};  // requests of each type in this deal
    int ahoraque_ = -1;
    bool ultimaBaza_ = false;
    int pedirfor_ = 0;
    int esperado_ = -1;  // seat the robot expects to act next
    int pares_ = 0;      // pairs seen in the current bid or play frame run
    int visto_ = -1;     // pairs of the last turn frame handled: a copy is ignored
    int ultimoRepartidor_ = -1;
    bool pidioInicio_ = false;
    GeneradorFijo azar_;
    std::deque<mensaje> guardadas_;  // frames kept for later (guardarTempranas)
};

}  // namespace zanfaro::robot
