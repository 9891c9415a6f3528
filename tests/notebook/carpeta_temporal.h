// A temporary folder removed with its contents at the end of a test.
#pragma once

#include <sys/resource.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

class CarpetaTemporal {
  public:
    CarpetaTemporal() {
        std::string plantilla = (std::filesystem::temp_directory_path() / "zfr4-XXXXXX").string();
        ruta_ = mkdtemp(plantilla.data());
    }
    ~CarpetaTemporal() {
        std::error_code ec;
        std::filesystem::remove_all(ruta_, ec);
    }
    const std::filesystem::path& ruta() const { return ruta_; }
    std::filesystem::path operator/(const char* nombre) const { return ruta_ / nombre; }

  private:
    std::filesystem::path ruta_;
};

inline std::vector<std::uint8_t> Bytes(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

inline void Escribir(const std::filesystem::path& p, const std::vector<std::uint8_t>& b) {
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// Files in a folder whose names begin with the given text: the temporary copies left there.
inline int FicherosQueEmpiezanPor(const std::filesystem::path& carpeta,
                                  const std::string& prefijo) {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(carpeta))
        if (e.path().filename().string().rfind(prefijo, 0) == 0) ++n;
    return n;
}

// While it lives, this process cannot make a file longer than the given bytes: a write past
// it fails as on a full disk (root included, unlike a read-only folder).
class LimiteDeEscritura {
  public:
    explicit LimiteDeEscritura(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &antes_);
        senal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limite = antes_;
        limite.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limite);
    }
    ~LimiteDeEscritura() {
        setrlimit(RLIMIT_FSIZE, &antes_);
        std::signal(SIGXFSZ, senal_);
    }
    LimiteDeEscritura(const LimiteDeEscritura&) = delete;
    LimiteDeEscritura& operator=(const LimiteDeEscritura&) = delete;

  private:
    rlimit antes_{};
    void (*senal_)(int) = nullptr;
};
