#include "partida/fichero_partida.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "base/safe_file.h"

namespace zanfaro {
namespace {

constexpr const char* kTemporalPartida = "ZFR4PART.~DA";
constexpr const char* kCerrojoPartida = "ZFR4PART.LCK";

}  // namespace

PartidaEnCarpeta LeerPartidaGuardada(const std::filesystem::path& carpeta) {
    PartidaEnCarpeta r;
    std::error_code ec;
    if (!std::filesystem::exists(carpeta / kFicheroPartida, ec)) return r;
    const auto bytes = ReadWholeFile(carpeta / kFicheroPartida);
    if (!bytes) {
        r.estado = PartidaEnCarpeta::Estado::Danada;
        r.motivo = "no se puede leer";
        return r;
    }
    LecturaPartida l = DecodificarPartida(
        std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    switch (l.estado) {
        case LecturaPartida::Estado::Correcta:
            r.estado = PartidaEnCarpeta::Estado::Correcta;
            r.partida = std::move(l.partida);
            break;
        case LecturaPartida::Estado::Danada:
            r.estado = PartidaEnCarpeta::Estado::Danada;
            break;
        case LecturaPartida::Estado::OtraVersion:
            r.estado = PartidaEnCarpeta::Estado::OtraVersion;
            break;
    }
    r.motivo = std::move(l.motivo);
    return r;
}

bool GuardarPartida(const std::filesystem::path& carpeta, const PartidaGuardada& p) {
    const std::string texto = CodificarPartida(p);
    return ReplaceFile(carpeta / kFicheroPartida, carpeta / kTemporalPartida,
                       {reinterpret_cast<const std::uint8_t*>(texto.data()), texto.size()});
}

void BorrarPartidaGuardada(const std::filesystem::path& carpeta) {
    std::error_code ec;
    std::filesystem::remove(carpeta / kFicheroPartida, ec);
}

bool ApartarPartidaGuardada(const std::filesystem::path& carpeta) {
    return std::rename((carpeta / kFicheroPartida).c_str(),
                       (carpeta / kFicheroPartidaApartada).c_str()) == 0;
}

DuenoPartida::DuenoPartida(const std::filesystem::path& carpeta) {
    fd_ = ::open((carpeta / kCerrojoPartida).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW,
                 0644);
    if (fd_ < 0) return;
    int r;
    while ((r = ::flock(fd_, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (r != 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

DuenoPartida::~DuenoPartida() {
    if (fd_ >= 0) ::close(fd_);
}

bool PartidaEnJuego(const std::filesystem::path& carpeta) {
    std::error_code ec;
    if (!std::filesystem::exists(carpeta / kCerrojoPartida, ec)) return false;
    return !DuenoPartida(carpeta).Held();
}

}  // namespace zanfaro
