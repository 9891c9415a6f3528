#pragma once
// A robot that plays on a thread of its own from the moment it is made: the
// set-up the server, robustness and benchmark tests share.

#include <chrono>
#include <cstdint>
#include <future>
#include <memory>

#include "tests/robot/robot.h"

namespace zanfaro::robot {

class RobotEnMarcha {
  public:
    RobotEnMarcha(std::uint16_t puerto, OpcionesRobot o) {
        auto sentado = std::make_shared<std::promise<void>>();
        sentado_ = sentado->get_future();
        o.alSentarse = [sentado, antes = std::move(o.alSentarse)] {
            if (antes) antes();
            sentado->set_value();
        };
        resultado_ = std::async(std::launch::async, JugarRobot, puerto, std::move(o));
    }

    /// True once the first roster has shown it seated, waiting at most `plazo`.
    bool Sentado(std::chrono::milliseconds plazo) {
        return sentado_.wait_for(plazo) == std::future_status::ready;
    }

    /// Waits for its game to end and gives what it saw; only once.
    ResultadoRobot Resultado() { return resultado_.get(); }

  private:
    std::future<void> sentado_;
    std::future<ResultadoRobot> resultado_;
};

}  // namespace zanfaro::robot
