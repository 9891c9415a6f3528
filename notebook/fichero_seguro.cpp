/*
 * Replaces a file by building the new content under a temporary name, and reads whole files into
 * memory. The steps must keep their order: write, fsync, close, rename, then fsync of the folder,
 * so the final name only ever receives content already flushed.
 */
#include "notebook/fichero_seguro.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace zanfaro {

namespace {

bool EscribirTodo(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t hecho = 0;
    while (hecho < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + hecho, bytes.size() - hecho);
        // An interrupted write took nothing, so the same range is tried again; a short one
        // advances hecho and the loop sends the rest.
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

}  // namespace

bool ReemplazarFichero(const std::filesystem::path& destino, const std::filesystem::path& temporal,
                       std::span<const std::uint8_t> bytes) {
    // A stale temporary (or a link planted under its name) is removed, never written through.
    ::unlink(temporal.c_str());
    int fd = ::open(temporal.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = EscribirTodo(fd, bytes) && ::fsync(fd) == 0;
    // close stands first so that it runs even after a failed write.
    ok = (::close(fd) == 0) && ok;
    if (ok) ok = ::rename(temporal.c_str(), destino.c_str()) == 0;
    if (!ok) {
        ::unlink(temporal.c_str());
        return false;
    }
    // The rename has already taken effect, so a failed folder sync does not change the result.
    SincronizarCarpeta(destino.parent_path());
    return true;
}

std::optional<std::vector<std::uint8_t>> LeerFichero(const std::filesystem::path& fichero) {
    std::FILE* f = std::fopen(fichero.c_str(), "rb");
    if (!f) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    std::uint8_t trozo[4096];
    std::size_t n;
    while ((n = std::fread(trozo, 1, sizeof trozo, f)) > 0)
        bytes.insert(bytes.end(), trozo, trozo + n);
    // fread returns 0 both at the end and on an error; only ferror, asked before fclose, tells
    // them apart.
    bool error = std::ferror(f) != 0;
    std::fclose(f);
    if (error) return std::nullopt;
    return bytes;
}

}  // namespace zanfaro
