#include "base/fichero_seguro.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <string>

namespace zanfaro {

namespace {

bool EscribirTodo(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t hecho = 0;
    while (hecho < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + hecho, bytes.size() - hecho);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        hecho += static_cast<std::size_t>(n);
    }
    return true;
}

// The rename itself must reach the disk too, or a crash could bring the old name back.
void SincronizarCarpeta(const std::filesystem::path& carpeta) {
    int fd = ::open(carpeta.empty() ? "." : carpeta.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Temporary names are the given name, a dot, the writer's process id and a number of the
// process's own: unique among the writers at one moment.
std::filesystem::path NombreTemporal(const std::filesystem::path& temporal) {
    static std::atomic<unsigned> siguiente{0};
    return temporal.string() + "." + std::to_string(::getpid()) + "-" + std::to_string(siguiente++);
}

// Creates a temporary file of this writer's own. O_EXCL never writes through a file or a
// link someone left under the name; a name in use is skipped for the next one.
int CrearTemporal(const std::filesystem::path& temporal, std::filesystem::path& nombre) {
    for (int intento = 0; intento < 100; ++intento) {
        nombre = NombreTemporal(temporal);
        int fd = ::open(nombre.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

}  // namespace

bool ReemplazarFichero(const std::filesystem::path& destino, const std::filesystem::path& temporal,
                       std::span<const std::uint8_t> bytes) {
    std::filesystem::path nombre;
    int fd = CrearTemporal(temporal, nombre);
    if (fd < 0) return false;
    bool ok = EscribirTodo(fd, bytes) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok) ok = ::rename(nombre.c_str(), destino.c_str()) == 0;
    if (!ok) {
        ::unlink(nombre.c_str());
        return false;
    }
    SincronizarCarpeta(destino.parent_path());
    return true;
}

void BorrarTemporalesHuerfanos(const std::filesystem::path& temporal) {
    const std::string prefijo = temporal.filename().string() + ".";
    const auto carpeta = temporal.has_parent_path() ? temporal.parent_path() : ".";
    std::error_code ec;
    for (std::filesystem::directory_iterator it(carpeta, ec), fin; !ec && it != fin;
         it.increment(ec)) {
        const std::string nombre = it->path().filename().string();
        if (nombre.compare(0, prefijo.size(), prefijo) == 0) ::unlink(it->path().c_str());
    }
}

std::optional<std::vector<std::uint8_t>> LeerFichero(const std::filesystem::path& fichero) {
    std::FILE* f = std::fopen(fichero.c_str(), "rb");
    if (!f) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    std::uint8_t trozo[4096];
    std::size_t n;
    while ((n = std::fread(trozo, 1, sizeof trozo, f)) > 0)
        bytes.insert(bytes.end(), trozo, trozo + n);
    bool error = std::ferror(f) != 0;
    std::fclose(f);
    if (error) return std::nullopt;
    return bytes;
}

CerrojoExclusivo::CerrojoExclusivo(const std::filesystem::path& fichero) {
    fd_ = ::open(fichero.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd_ < 0) return;
    int r;
    while ((r = ::flock(fd_, LOCK_EX)) != 0 && errno == EINTR) {
    }
    tomado_ = r == 0;
}

CerrojoExclusivo::~CerrojoExclusivo() {
    if (fd_ >= 0) ::close(fd_);  // closing the file releases the lock
}

}  // namespace zanfaro
