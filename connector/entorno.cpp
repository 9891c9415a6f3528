#include "connector/entorno.h"

#include <QCoreApplication>
#include <QDialog>
#include <QMessageBox>
#include <QProcess>
#include <cstdlib>

#include "connector/transporteqt.h"

namespace zanfaro::irc {

namespace {

RespuestaCaja Caja(QWidget* padre, const std::string& texto, const std::string& titulo,
                   BotonesCaja botones) {
    QMessageBox caja(titulo == "ERROR" ? QMessageBox::Critical : QMessageBox::NoIcon,
                     QString::fromStdString(titulo), QString::fromStdString(texto),
                     QMessageBox::NoButton, padre);
    if (botones == BotonesCaja::Ok) {
        caja.setStandardButtons(QMessageBox::Ok);
        caja.exec();
        return RespuestaCaja::Ok;
    }
    caja.setStandardButtons(QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore);
    switch (caja.exec()) {
        case QMessageBox::Retry: return RespuestaCaja::Reintentar;
        case QMessageBox::Ignore: return RespuestaCaja::Ignorar;
        default: return RespuestaCaja::Abortar;
    }
}

}  // namespace

EntornoConector EntornoPorDefecto() {
    return EntornoPorDefecto(QCoreApplication::applicationDirPath().toStdString());
}

EntornoConector EntornoPorDefecto(const std::filesystem::path& carpeta) {
    EntornoConector e;
    e.carpeta = carpeta;
    e.crearTransporte = [] { return std::make_unique<TransporteQt>(); };
    e.mensaje = Caja;
    e.ejecutarModal = [](QDialog& d) { return d.exec(); };
    // By its path in the program folder and with an argument list: no shell and no search
    // path ever sees the arguments.
    e.lanzar = [carpeta](const std::string& programa, const std::vector<std::string>& args) {
        QStringList lista;
        for (const std::string& a : args) lista << QString::fromStdString(a);
        QProcess::startDetached(QString::fromStdString((carpeta / programa).string()), lista,
                                QString::fromStdString(carpeta.string()));
    };
    e.salir = [](int codigo) { std::exit(codigo); };
    return e;
}

}  // namespace zanfaro::irc
