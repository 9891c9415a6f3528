// A scripted IRC byte stream in place of the connector's socket: the test puts the server's
// bytes into `input` and releases them to the reader (all at once, or a piece at a time
// through `released`); what the client sends is kept in `output`. Header only: for tests that
// link the IRC core.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <limits>
#include <string>
#include <utility>

#include "connector/transporte.h"

namespace support {

struct FakeIrcStream {
    std::string input{};  // the server's bytes not read yet
    // How many bytes of input the reader may take now; all of them unless a test holds some.
    std::size_t released = std::numeric_limits<std::size_t>::max();
    std::string output{};            // what the client sent
    int bytesPerSend = 1 << 20;      // what the socket takes of one send
    bool closed = false;             // the server has closed: a read past the input gives 0
    std::function<void()> notify{};  // the read notification the client asked for, if any
    std::string localName = "mesa";  // this machine's name
    std::string localAddress = "10.0.0.5";
};

class FakeIrcTransport : public zanfaro::irc::TransporteIRC {
  public:
    // Over a stream of the test's; without one, over a stream of its own that stays silent.
    explicit FakeIrcTransport(FakeIrcStream* stream = nullptr, unsigned id = 1)
        : stream_(stream ? stream : &own_), id_(id) {}

    int Conectar(const std::string&, int) override { return 0; }
    int Enviar(const char* bytes, int n) override {
        const int taken = std::min(n, stream_->bytesPerSend);
        stream_->output.append(bytes, static_cast<std::size_t>(taken));
        return taken;
    }
    int Leer(char* into, int n) override {
        const std::size_t ready = std::min(stream_->input.size(), stream_->released);
        if (ready == 0) {
            error_ = zanfaro::irc::kWsaWouldBlock;
            return stream_->closed && stream_->input.empty() ? 0 : -1;
        }
        const std::size_t k = std::min(static_cast<std::size_t>(n), ready);
        stream_->input.copy(into, k);
        stream_->input.erase(0, k);
        if (stream_->released != std::numeric_limits<std::size_t>::max()) stream_->released -= k;
        return static_cast<int>(k);
    }
    int UltimoError() const override { return error_; }
    void Notificar(std::function<void()> notify) override { stream_->notify = std::move(notify); }
    unsigned Identificador() const override { return id_; }
    void Cerrar() override {}
    std::string NombreLocal() const override { return stream_->localName; }
    std::string DireccionLocal() const override { return stream_->localAddress; }

  private:
    FakeIrcStream own_;
    FakeIrcStream* stream_;
    unsigned id_;
    int error_ = 0;
};

}  // namespace support
