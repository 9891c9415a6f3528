// zfr4cl: the game client. zfr4cl 0|1|2|3 [address]

#include <malloc.h>

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>

#include "client/dialogos_qt.h"
#include "client/ui/menuzanfaro.h"
#include "client/ui/opciones.h"
#include "client/zanfaro4.h"
#include "platform/command_line.h"
#include "platform/game_folder.h"
#include "platform/message_box.h"
#include "platform/program_identity.h"
#include "platform/sound.h"
#include "settings/carpeta_datos.h"
#include "version.h"

namespace {

const zanfaro::platform::ProgramHelp kAyuda{
    "zfr4cl",
    "La mesa de juego de Zanfaro 4. La abren el menú Zanfaro4 y el conector zfr4bvc.",
    "0|1|2|3 [direccion]",
    {{"modo",
      "0  juega contra el servidor de esta máquina\n"
      "1  pide la dirección del servidor\n"
      "2  esta máquina es el servidor de una partida en red\n"
      "3  se une al servidor de la dirección dada"},
     {"direccion", "la dirección IPv4 del servidor, solo en el modo 3"}}};

constexpr int kMsUltimaBaza = 3000;

// Pictures are large blocks that come and go as the table changes (a card at
// twice the size is a third of a megabyte). Above this size each block is mapped
// on its own and given back to the system when it is freed; the library's own
// rule would raise the size after the first large block freed and leave later
// ones as holes in the heap, which a whole game piles up.
constexpr int kBloqueAparte = 128 * 1024;

// The menu commands that need the window.
class Acciones : public AccionesVentana {
  public:
    explicit Acciones(TZanfaroWindow& v) : v(v) {}
    void Salir() override { v.Sesion().Salir(); }
    void AskingServer() override { v.Sesion().AskingServer(); }
    void RecibirUltimoMsg() override { v.Sesion().RecibirUltimoMsg(); }
    void Desconectar(int asiento) override { v.Sesion().Desc(asiento); }
    // From the menu the last trick stays up a moment; no button is held to end it.
    void UltimaBaza() override {
        v.Vista().MostrarUltimaBaza(true);
        QTimer::singleShot(kMsUltimaBaza, &v, [this] { v.Vista().MostrarUltimaBaza(false); });
    }
    OpcionesMesa* Opciones() override { return &v.opcionesMesa; }
    void OpcionesCambiadas() override { v.OpcionesMesaCambiadas(); }
    void Analisis() override { v.Analisis(); }
    void Pista() override { v.Pista(); }

  private:
    TZanfaroWindow& v;
};

}  // namespace

int main(int argc, char** argv) {
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, kBloqueAparte);
#endif
    if (auto codigo = zanfaro::platform::HandleCommandLine(argc, argv, kAyuda)) return *codigo;
    QApplication app(argc, argv);
    zanfaro::platform::PrepareWindowProgram(app);
    if (argc < 2) {
        zanfaro::platform::ShowMessageBox(nullptr, "Abre la mesa desde el menú Zanfaro4.", "ERROR",
                                          zanfaro::platform::MbIcon::Stop);
        return 0;
    }
    const int modo = argv[1][0] - '0';
    const char* direccion = (modo == 3 && argc > 2) ? argv[2] : "";
    QMainWindow marco;
    marco.setWindowTitle(QString("Zanfaro v%1-II").arg(kVersionZanfaro));
    marco.setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                         Qt::WindowCloseButtonHint);
    TDialogosQt dialogos(&marco);
    TEntornoCliente entorno;
    // Pictures and sounds beside the program or in its installed data folder; the settings
    // and the notebook in the data folder every program of the game shares.
    entorno.carpeta = zanfaro::platform::GameFolder().string();
    entorno.carpetaDatos = CarpetaDatos().string();
    // Made now, so that the first game stored finds it (the per-user folder of a new player).
    PrepararCarpetaDatos(entorno.carpetaDatos);
    // The server's port is fixed; tests and a second table on one machine move
    // it with ZFR4_PUERTO.
    const int puerto = qEnvironmentVariableIntValue("ZFR4_PUERTO");
    if (puerto > 0 && puerto < 65536) entorno.puerto = puerto;
    entorno.sonido = [](const std::string& f, int como) {
        zanfaro::platform::PlaySound(f, como == 0 ? zanfaro::platform::SoundMode::Sync
                                                  : zanfaro::platform::SoundMode::Async);
    };
    auto* ventana = new TZanfaroWindow(&marco, modo, direccion, &dialogos, entorno);
    dialogos.alLadoDeLaMesa = [ventana] {
        return ventana->PJuego->LetraPartida() == FormatoIndios;
    };
    marco.setCentralWidget(ventana);
    Acciones acciones(*ventana);
    TMenuZanfaro menu(marco.menuBar(), *ventana->PJuego, acciones, entorno.Datos());
    ventana->Sesion().habilitarMenu = [&menu] { menu.HabilitarMenu(true); };
    // The coach's hint helps only in a game against the computer.
    const bool sinRed = modo == 0;
    menu.Accion(IdPista)->setEnabled(sinRed);
    if (sinRed) dialogos.pista = [ventana] { return ventana->PistaEleccion(); };
    ventana->SetupWindow();
    menu.SincronizarOpciones();
    marco.resize(marco.sizeHint());
    const QRect pantalla = marco.screen()->geometry();
    marco.move((pantalla.width() - 642) / 2, (pantalla.height() - 520) / 4);
    marco.show();
    ventana->setFocus();
    return app.exec();
}
