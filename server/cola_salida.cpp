#include "server/cola_salida.h"

namespace zanfaro::server {
namespace {

bool EsChat(const char* trama) {
    return trama[0] == 'C';
}

}  // namespace

ColaSalida::Resultado ColaSalida::Poner(const mensaje& m) {
    const std::size_t n = comms::kFrameSize;
    if (EsChat(m.contenido) && bytes_.size() + n > maximoChat_) {
        ++chatDescartado_;
        return Resultado::ChatDescartado;
    }
    if (bytes_.size() + n > maximo_) PurgarChat();
    if (bytes_.size() + n > maximo_) return Resultado::Desbordada;
    bytes_.append(m.contenido, n);
    return Resultado::Puesta;
}

// Every frame but a partly sent first one is whole and starts on a frame
// boundary counted from the end.
void ColaSalida::PurgarChat() {
    const std::size_t n = comms::kFrameSize;
    const std::size_t cabeza = bytes_.size() % n;
    std::string quedan = bytes_.substr(0, cabeza);
    for (std::size_t k = cabeza; k < bytes_.size(); k += n) {
        if (EsChat(bytes_.data() + k)) {
            ++chatDescartado_;
            continue;
        }
        quedan.append(bytes_, k, n);
    }
    bytes_ = std::move(quedan);
}

}  // namespace zanfaro::server
