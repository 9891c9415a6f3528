/*
 * Gathers a deal in mano_ and appends it to the record as text only when the deal closes. Two
 * flags keep the order: en_mano_ is raised by EmpezarMano and dropped by AcabarMano or Final,
 * while acabada_, set by Final, bars further deals and lets Hoja write once. Every write goes
 * through Anadir to EscribirTodo, which reports success only after fsync.
 */
#include "historial/escritor_historial.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "historial/formato_historial.h"

namespace zanfaro::historial {

namespace fs = std::filesystem;

namespace {

std::tm Ahora() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm;
}

std::string Formatear(const char* formato) {
    const std::tm tm = Ahora();
    // Both formats used here fit: the longer gives 19 characters plus the NUL. A longer format
    // needs a larger buffer, as strftime leaves its contents unspecified when the text does not
    // fit.
    char b[32];
    std::strftime(b, sizeof b, formato, &tm);
    return b;
}

bool EscribirTodo(int fd, const std::string& texto) {
    std::size_t hecho = 0;
    while (hecho < texto.size()) {
        // write may take only part of the text: if 60 of 100 bytes go, the next turn sends 40 from
        // offset 60.
        const ssize_t n = ::write(fd, texto.data() + hecho, texto.size() - hecho);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        hecho += static_cast<std::size_t>(n);
    }
    return ::fsync(fd) == 0;
}

}  // namespace

std::string FechaAhora() {
    return Formatear("%Y-%m-%d %H:%M:%S");
}

std::unique_ptr<EscritorHistorial> EscritorHistorial::Crear(const fs::path& carpeta,
                                                            const PartidaRegistrada& cabecera,
                                                            std::string* error) {
    const std::string base = kPrefijoHistorial + Formatear("%Y%m%d-%H%M%S");
    // The first name tried has no suffix, then come "-2" to "-99". O_EXCL tests and creates in one
    // step, so two games started in the same second get different files.
    for (int n = 1; n < 100; ++n) {
        const fs::path f =
            carpeta / (base + (n == 1 ? "" : "-" + std::to_string(n)) + kExtensionHistorial);
        const int fd = ::open(f.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC, 0644);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) break;
        std::unique_ptr<EscritorHistorial> e(new EscritorHistorial(fd, f));
        if (!e->Anadir(TextoCabecera(cabecera))) {
            // errno is read first because closing and removing the file can overwrite it.
            if (error) *error = std::strerror(errno);
            e.reset();
            std::error_code ec;
            fs::remove(f, ec);
            return nullptr;
        }
        // The folder's entry for the new file is on disk too, not only its bytes.
        if (const int dir = ::open(carpeta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
        return e;
    }
    if (error) *error = std::strerror(errno);
    return nullptr;
}

EscritorHistorial::EscritorHistorial(int fd, fs::path fichero)
    : fd_(fd), fichero_(std::move(fichero)) {}

EscritorHistorial::~EscritorHistorial() {
    if (fd_ >= 0) ::close(fd_);
}

bool EscritorHistorial::Anadir(const std::string& texto) {
    return fd_ >= 0 && EscribirTodo(fd_, texto);
}

void EscritorHistorial::EmpezarMano(
    int numero, char tipo, int repartidor, int pinta_numero, int pinta_palo,
    const std::array<std::vector<std::array<int, 2>>, NumAsientos>& manos,
    const std::array<bool, NumAsientos>& conocida) {
    if (acabada_) return;
    // Clearing everything drops the bids and tricks of a deal that is started again.
    mano_ = {};
    mano_.numero = numero;
    mano_.tipo = tipo;
    mano_.repartidor = repartidor;
    mano_.pinta_numero = pinta_numero;
    mano_.pinta_palo = pinta_palo;
    // A hand that is not known stays empty, so its cards never reach the file.
    for (int s = 0; s < NumAsientos; ++s)
        if (conocida[s]) mano_.manos[s] = manos[s];
    mano_.conocida = conocida;
    en_mano_ = true;
}

void EscritorHistorial::Puja(int asiento, int pedidas, int fase) {
    if (en_mano_) mano_.pujas.push_back({asiento, pedidas, fase});
}

void EscritorHistorial::Subasta(int ganador) {
    if (en_mano_) mano_.ganador_subasta = ganador;
}

void EscritorHistorial::Triunfo(int palo) {
    if (!en_mano_) return;
    mano_.pinta_palo = palo;
    // Palo 2 gives the ace of suit 2; a negative palo leaves no trump card number.
    mano_.pinta_numero = palo >= 0 ? ValorAs : -1;
}

void EscritorHistorial::Carta(int asiento, int numero, int palo) {
    if (en_mano_) mano_.jugadas.push_back({asiento, numero, palo});
}

void EscritorHistorial::Baza(int ganador) {
    if (en_mano_) mano_.ganadores.push_back(ganador);
}

bool EscritorHistorial::AcabarMano(const std::array<int, NumAsientos>& hechas,
                                   const std::array<int, NumAsientos>& puntos) {
    if (!en_mano_) return false;
    mano_.hechas = hechas;
    mano_.puntos = puntos;
    // Lowered before writing, so a second call cannot append the same deal twice, even after a
    // failure.
    en_mano_ = false;
    return Anadir(TextoMano(mano_));
}

bool EscritorHistorial::Final(const std::array<int, NumAsientos>& final) {
    if (acabada_) return false;
    // A deal still open is discarded unwritten.
    en_mano_ = false;
    acabada_ = true;
    return Anadir(TextoFinal(final));
}

bool EscritorHistorial::Hoja(int hoja) {
    if (!acabada_ || hoja_dicha_) return false;
    hoja_dicha_ = true;
    return Anadir(TextoHoja(hoja));
}

}  // namespace zanfaro::historial
