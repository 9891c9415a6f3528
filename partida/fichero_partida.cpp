/*
 * Keeps one saved game in a folder, turning it into text and back on the way. Reading passes the
 * file's bytes to DecodificarPartida and carries its verdict over; writing passes the text of
 * CodificarPartida to ReplaceFile. The functions that read, write, remove or set aside the file do
 * not take the lock themselves: a game that means to own the file holds a DuenoPartida around
 * those calls.
 */
#include "partida/fichero_partida.h"

#include <cstdio>

namespace zanfaro {
namespace {

constexpr const char* kTemporalPartida = "ZFR4PART.~DA";
constexpr const char* kCerrojoPartida = "ZFR4PART.LCK";

}  // namespace

PartidaEnCarpeta LeerPartidaGuardada(const std::filesystem::path& carpeta) {
    PartidaEnCarpeta r;
    std::error_code ec;
    // A folder without the file is the ordinary case and leaves NoHay, with no motivo; a file that
    // exists but cannot be read counts as Danada.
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
    // The span points into texto, which therefore has to live until ReplaceFile returns.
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

// Never waits: a second game goes without saving instead of waiting for the first to end.
DuenoPartida::DuenoPartida(const std::filesystem::path& carpeta)
    : cerrojo_(carpeta / kCerrojoPartida, false) {}

bool PartidaEnJuego(const std::filesystem::path& carpeta) {
    std::error_code ec;
    if (!std::filesystem::exists(carpeta / kCerrojoPartida, ec)) return false;
    // The temporary DuenoPartida tries the lock without waiting and lasts only for this statement;
    // not getting it means it is taken.
    return !DuenoPartida(carpeta).Tomado();
}

}  // namespace zanfaro
