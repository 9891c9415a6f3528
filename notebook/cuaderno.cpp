#include "notebook/cuaderno.h"

#include <algorithm>
#include <cstring>
#include <ctime>

#include "base/safe_file.h"

namespace {

constexpr std::size_t kTamCuenta = 4;
constexpr std::size_t kTamHoja = sizeof(HojaVirtual);

std::int32_t LeerEntero(const std::uint8_t* p) {
    std::int32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// The sheets a file's bytes really hold: its count, limited to the whole sheets present.
// Bytes after the counted sheets (a sheet left there by an addition that failed half-way)
// are ignored.
int HojasPresentes(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() < kTamCuenta) return 0;
    std::int32_t cuenta = LeerEntero(bytes.data());
    std::size_t enteras = (bytes.size() - kTamCuenta) / kTamHoja;
    if (cuenta <= 0) return 0;
    return static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(cuenta), enteras));
}

}  // namespace

std::uint32_t CodificarID(unsigned dia, unsigned mes, unsigned anio, bool fin) {
    return dia * 10000000u + mes * 100000u + anio * 10u + (fin ? 1u : 0u);
}

FechaHoja DecodificarID(std::uint32_t id) {
    FechaHoja f;
    f.dia = id / 10000000u;
    f.mes = (id - f.dia * 10000000u) / 100000u;
    f.anio = (id - f.dia * 10000000u - f.mes * 100000u) / 10u;
    f.fin = id % 10u == 1u;
    return f;
}

void HojaVirtual::CopiarScore(const int* const filas[kHojaAsientos]) {
    for (int s = 0; s < kHojaAsientos; ++s)
        for (int d = 0; d < kHojaJugadas; ++d) score[s][d] = filas[s][d];
}

void HojaVirtual::CopiarNombre(const char* const nombres[kHojaAsientos]) {
    for (int s = 0; s < kHojaAsientos; ++s) {
        std::memset(nombre[s], 0, kHojaLongNombre);
        if (nombres[s]) std::strncpy(nombre[s], nombres[s], kHojaLongNombre - 1);
    }
}

void HojaVirtual::GenerarID() {
    std::time_t ahora = std::time(nullptr);
    std::tm local{};
    localtime_r(&ahora, &local);
    GenerarID(static_cast<unsigned>(local.tm_mday), static_cast<unsigned>(local.tm_mon + 1),
              static_cast<unsigned>(local.tm_year + 1900));
}

void HojaVirtual::GenerarID(unsigned dia, unsigned mes, unsigned anio) {
    ID = CodificarID(dia, mes, anio, yaesfin == 1);
}

CuadernoVirtual::CuadernoVirtual(std::filesystem::path carpeta) : carpeta_(std::move(carpeta)) {}

std::filesystem::path CuadernoVirtual::Fichero() const {
    return carpeta_ / kFicheroCuaderno;
}

void CuadernoVirtual::Cargarlo() {
    Hoja.clear();
    numhojas = 0;
    auto bytes = zanfaro::ReadWholeFile(Fichero());
    if (!bytes) return;
    int n = HojasPresentes(*bytes);
    Hoja.reserve(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
        auto hoja = std::make_unique<HojaVirtual>();
        std::memcpy(static_cast<void*>(hoja.get()), bytes->data() + kTamCuenta + k * kTamHoja,
                    kTamHoja);
        Hoja.push_back(std::move(hoja));
    }
    numhojas = n;
}

int CuadernoVirtual::VerNumHojas() const {
    auto bytes = zanfaro::ReadWholeFile(Fichero());
    return bytes ? HojasPresentes(*bytes) : 0;
}

int CuadernoVirtual::InsertarAlFinal(const HojaVirtual& HV) {
    // Two writers at once (two clients storing a game) must not both rebuild from the same
    // old file, or the second rename drops the first one's sheet: the read, the rebuild and
    // the rename happen under the notebook's lock.
    zanfaro::ExclusiveLock cerrojo(carpeta_ / kFicheroCuadernoCerrojo);
    if (!cerrojo.Held()) return 0;
    // Temporary copies of writers killed half-way take room a full disk may need.
    zanfaro::RemoveOrphanTemporaries(carpeta_ / kFicheroCuadernoTemporal);
    // The old file is never opened for writing: the new notebook is built beside it and
    // renamed over it once it is safely on disk, so no failure or kill can lose a sheet.
    std::vector<std::uint8_t> viejo;
    std::error_code ec;
    if (std::filesystem::exists(Fichero(), ec)) {
        auto bytes = zanfaro::ReadWholeFile(Fichero());
        if (!bytes) return 0;
        viejo = std::move(*bytes);
    }
    int n = HojasPresentes(viejo);
    std::int32_t cuenta = n + 1;
    std::vector<std::uint8_t> nuevo(kTamCuenta + static_cast<std::size_t>(cuenta) * kTamHoja);
    std::memcpy(nuevo.data(), &cuenta, kTamCuenta);
    if (n > 0) std::memcpy(nuevo.data() + kTamCuenta, viejo.data() + kTamCuenta, n * kTamHoja);
    std::memcpy(nuevo.data() + kTamCuenta + n * kTamHoja, &HV, kTamHoja);
    return zanfaro::ReplaceFile(Fichero(), carpeta_ / kFicheroCuadernoTemporal, nuevo) ? 1 : 0;
}
