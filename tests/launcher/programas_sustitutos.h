// Stand-in programs for the ones the launcher starts: each records its name, its
// arguments and the own name of the settings file it sees, one line per start.
#pragma once

#include <QCoreApplication>
#include <QThread>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

inline void CrearSustituto(const std::filesystem::path& dir, const std::string& nombre) {
    auto ruta = dir / nombre;
    std::ofstream f(ruta);
    f << "#!/bin/sh\n"
         "yo=$(head -c 9 ZFR4DATA.DAT 2>/dev/null | tr -d '\\000')\n"
         "echo \""
      << nombre
      << " [$*] nombre=$yo\" >> \"$(dirname \"$0\")/llamadas.txt\"\n"
         // The game server tells its port when asked, as the real one does.
         "case \" $* \" in *\" --anunciar \"*) echo 40000;; esac\n";
    f.close();
    std::filesystem::permissions(ruta, std::filesystem::perms::owner_all);
}

inline std::vector<std::string> Llamadas(const std::filesystem::path& dir) {
    std::vector<std::string> l;
    std::ifstream f(dir / "llamadas.txt");
    for (std::string linea; std::getline(f, linea);) l.push_back(linea);
    return l;
}

// A program start normally comes in well under a second; a loaded machine may take many
// seconds, so the waits are generous.
inline constexpr int kEsperaVentana = 60;

// Waits (processing events) until at least n starts are recorded, or the time is up.
inline std::vector<std::string> EsperarLlamadas(const std::filesystem::path& dir, std::size_t n,
                                                int segundos = kEsperaVentana) {
    auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(segundos);
    while (Llamadas(dir).size() < n && std::chrono::steady_clock::now() < limite) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
    return Llamadas(dir);
}
