// A scripted IRC byte stream for the connector's robustness tests: the test
// puts the server's bytes into `entrada` and releases them to the reader a
// piece at a time through `disponible`; what the client sends is kept.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>

#include "connector/transporte.h"

namespace zanfaro::robustez {

struct FlujoIRC {
    std::string entrada;
    std::size_t disponible = 0;  // bytes released to the reader so far
    std::string salida;
    std::function<void()> aviso;  // the window's read notification, when it asked for one
    std::string nombreLocal = "mesa";
};

class TransporteGuion : public irc::TransporteIRC {
  public:
    TransporteGuion(FlujoIRC* f, unsigned id) : f_(f), id_(id) {}
    int Conectar(const std::string&, int) override { return 0; }
    int Enviar(const char* d, int n) override {
        f_->salida.append(d, static_cast<std::size_t>(n));
        return n;
    }
    int Leer(char* d, int n) override {
        if (f_->disponible == 0) {
            error_ = irc::kWsaWouldBlock;
            return -1;
        }
        const std::size_t k = std::min<std::size_t>(static_cast<std::size_t>(n), f_->disponible);
        f_->entrada.copy(d, k);
        f_->entrada.erase(0, k);
        f_->disponible -= k;
        return static_cast<int>(k);
    }
    int UltimoError() const override { return error_; }
    void Notificar(std::function<void()> aviso) override { f_->aviso = std::move(aviso); }
    unsigned Identificador() const override { return id_; }
    void Cerrar() override {}
    std::string NombreLocal() const override { return f_->nombreLocal; }
    std::string DireccionLocal() const override { return "127.0.0.1"; }

  private:
    FlujoIRC* f_;
    unsigned id_;
    int error_ = 0;
};

}  // namespace zanfaro::robustez
