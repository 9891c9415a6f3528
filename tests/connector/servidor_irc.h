// Test support: a real IRC server (the system's ngircd) on a free loopback port, and a plain
// scripted IRC client that waits for lines with timeouts.
#pragma once

#include <sys/types.h>

#include <QTcpSocket>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/qt_wait.h"
#include "tests/support/temp_folder.h"

namespace prueba {

// ngircd in the foreground with a configuration of its own.
class ServidorIRC {
  public:
    // opciones: lines added to the [Options] section; global: to the [Global] one.
    explicit ServidorIRC(const std::string& opciones = "", const std::string& global = "");
    ~ServidorIRC();
    bool Listo() const { return pid_ > 0 && puerto_ > 0; }
    int Puerto() const { return puerto_; }
    std::string Registro() const;
    // Stops and resumes the server process: connections still complete in the kernel, but
    // nothing is answered meanwhile, which holds a client in its registration phase.
    void Pausa() const;
    void Sigue() const;

  private:
    bool Arranca(const std::string& opciones, const std::string& global);
    support::TempFolder carpeta_{"zfr4irc"};
    pid_t pid_ = -1;
    int puerto_ = 0;
};

// A scripted client: registers a nickname, sends raw lines, keeps every received line.
class ClienteIRC {
  public:
    // Registers nick on the port; false when 001 did not come.
    bool Registra(int puerto, const std::string& nick);
    void Envia(const std::string& linea);
    // Waits for a line (from the one at `desde` on) containing texto; its index or -1.
    int EsperaLinea(const std::string& texto, std::size_t desde = 0, int ms = 10000);
    bool Contiene(const std::string& texto, std::size_t desde = 0) const;
    std::size_t Recibidas() const { return lineas_.size(); }
    void Cierra() { socket_.abort(); }

  private:
    void Lee();
    QTcpSocket socket_;
    std::string buffer_;
    std::vector<std::string> lineas_;
};

}  // namespace prueba
