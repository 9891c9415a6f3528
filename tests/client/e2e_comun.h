// What the client's end-to-end tests share: the real server and client on a free loopback
// port, the client's windows, and reading a log.
#pragma once

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QThread>
#include <chrono>
#include <string>

#include "tests/support/desktop.h"
#include "tests/support/free_port.h"

namespace e2e {

using desktop::Click;
using desktop::Keys;
using desktop::Output;
using desktop::Size;

// The application object a test needs for its processes and their signals.
struct AplicacionDePrueba {
    int argc = 1;
    char nombre[8] = "e2e";
    char* argv[2] = {nombre, nullptr};
    QCoreApplication app{argc, argv};
};

// The whole of a file (a program's log), or empty when it cannot be read.
inline std::string Leer(const QString& fichero) {
    QFile f(fichero);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll().toStdString();
}

// The client the test started: only its windows are looked for.
inline qint64 pidCliente = 0;

// The client's visible window whose whole title matches `titulo`, or empty; it looks once.
inline QString Ventana(const QString& titulo) {
    return desktop::Window(pidCliente, "^" + titulo + "$", 0);
}

// The real server and the real client of mode 0 on a free port, both with the data folder
// `datos`, where the server's output goes to servidor.log. Both end with the object.
struct MesaReal {
    explicit MesaReal(const QString& datos)
        : datos(datos),
          log(datos + "/servidor.log"),
          entorno(QProcessEnvironment::systemEnvironment()) {
        entorno.insert("ZANFARO_DATOS", datos);
        entorno.insert("ZFR4_PUERTO", QString::number(support::FreePort()));
    }
    ~MesaReal() {
        for (QProcess* p : {&cliente, &servidor}) p->kill(), p->waitForFinished();
    }

    // Starts the server with `opciones` after its mode and port, then the client; false when
    // either did not start. The client's windows are then the ones Ventana looks for.
    bool Iniciar(const QStringList& opciones) {
        const QString juego = QString::fromLatin1(ZANFARO_GAME_DIR);
        for (QProcess* p : {&servidor, &cliente}) {
            p->setProcessEnvironment(entorno);
            p->setWorkingDirectory(datos);
        }
        servidor.setStandardOutputFile(log);
        servidor.setStandardErrorFile(log, QIODevice::Append);
        servidor.start(juego + "/zfr4sv",
                       QStringList{"0", "--puerto", entorno.value("ZFR4_PUERTO")} + opciones);
        if (!servidor.waitForStarted()) return false;
        cliente.start(juego + "/zfr4cl", {"0"});
        if (!cliente.waitForStarted()) return false;
        pidCliente = cliente.processId();
        return true;
    }

    // The table's window once it shows, or empty when it did not before `limite`.
    QString EsperarMesa(std::chrono::steady_clock::time_point limite) {
        QString mesa;
        while (mesa.isEmpty() && std::chrono::steady_clock::now() < limite) {
            mesa = Ventana("Zanfaro v[0-9.]*-II");
            QThread::msleep(100);
        }
        return mesa;
    }

    const QString datos, log;
    QProcessEnvironment entorno;
    QProcess servidor, cliente;
};

}  // namespace e2e
