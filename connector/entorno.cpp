#include "connector/entorno.h"

#include <QDialog>
#include <QProcess>

#include "connector/transportesocket.h"
#include "platform/game_folder.h"
#include "platform/message_box.h"
#include "platform/process.h"
#include "platform/program_exit.h"
#include "settings/carpeta_datos.h"

namespace zanfaro::irc {

namespace {

RespuestaCaja Caja(QWidget* padre, const std::string& texto, const std::string& titulo,
                   BotonesCaja botones) {
    using namespace zanfaro::platform;
    MbIcon icono = titulo == "ERROR" ? MbIcon::Stop : MbIcon::None;
    if (botones == BotonesCaja::Ok) {
        ShowMessageBox(padre, texto, titulo, icono, MbButtons::Ok);
        return RespuestaCaja::Ok;
    }
    switch (ShowMessageBox(padre, texto, titulo, icono, MbButtons::AbortRetryIgnore)) {
        case IDRETRY:
            return RespuestaCaja::Reintentar;
        case IDIGNORE:
            return RespuestaCaja::Ignorar;
        default:
            return RespuestaCaja::Abortar;
    }
}

}  // namespace

EntornoConector EntornoPorDefecto() {
    EntornoConector e = EntornoPorDefecto(zanfaro::platform::GameFolder());
    e.datos = CarpetaDatos();
    // Installed, the programs live apart from the pictures: the tunnel is found as the others.
    e.programaTunel = zanfaro::platform::ProgramPath("zfr4tun");
    // Beside this program, by path and with an argument list (no shell, no search path); the
    // programs share the data folder through the same rule, so the current folder is kept.
    e.lanzar = [](const std::string& programa, const std::vector<std::string>& args) {
        zanfaro::platform::StartProgram(programa, args);
    };
    return e;
}

EntornoConector EntornoPorDefecto(const std::filesystem::path& carpeta) {
    EntornoConector e;
    e.carpeta = carpeta;
    e.programaTunel = carpeta / "zfr4tun";
    e.crearTransporte = [] { return std::make_unique<TransporteSocket>(); };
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
    e.salir = [](int codigo) { zanfaro::platform::ExitProgram(codigo); };
    return e;
}

}  // namespace zanfaro::irc
