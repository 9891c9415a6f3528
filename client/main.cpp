// zfr4cl: the game client. zfr4cl 0|1|2|3 [address]

#include <malloc.h>

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <charconv>
#include <optional>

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
     {"direccion",
      "la dirección del servidor, solo en el modo 3: IPv4, IPv6 o un nombre, con\n"
      "«:puerto» si no es el 1234 ([2a0c::61]:1234 para IPv6)"}},
    {{"puerto", "N", "el puerto del servidor de juego (1234 si no)"},
     {"empezar", nullptr, "empieza la partida sin la pantalla de título (otra partida)"}}};

// The port of --puerto, else of ZFR4_PUERTO (tests, older launchers); nullopt for none.
std::optional<int> PuertoPedido(const zanfaro::platform::CommandLine& linea) {
    std::string texto =
        linea.Value("puerto").value_or(qEnvironmentVariable("ZFR4_PUERTO").toStdString());
    int puerto = 0;
    const auto [fin, ec] = std::from_chars(texto.data(), texto.data() + texto.size(), puerto);
    if (ec != std::errc() || fin != texto.data() + texto.size() || puerto <= 0 || puerto > 65535)
        return std::nullopt;
    return puerto;
}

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
    Acciones(TZanfaroWindow& v, QMainWindow& marco) : v(v), marco(marco) {}
    // In the middle of a game the player is asked first.
    void Salir() override { v.Salir(); }
    // The window manager takes the whole screen for it; the geometry is set as well, for a
    // desktop without one, and the window's old place comes back afterwards.
    void PantallaCompleta() override {
        if (!(marco.windowState() & Qt::WindowFullScreen)) {
            antes = marco.geometry();
            marco.setWindowState(marco.windowState() | Qt::WindowFullScreen);
            marco.setGeometry(marco.screen()->geometry());
        } else {
            marco.setWindowState(marco.windowState() & ~Qt::WindowFullScreen);
            if (antes.isValid()) marco.setGeometry(antes);
        }
    }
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
    QMainWindow& marco;
    QRect antes;
};

// The frame around the table: its caption and the buttons of a normal window.
void PrepararMarco(QMainWindow& marco) {
    marco.setWindowTitle(QString("Zanfaro v%1-II").arg(kVersionZanfaro));
    marco.setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                         Qt::WindowCloseButtonHint);
}

// `opciones` is the table's options once the window exists; the sounds read their loudness
// there.
TEntornoCliente EntornoCliente(const zanfaro::platform::CommandLine& linea,
                               const OpcionesMesa*& opciones) {
    TEntornoCliente entorno;
    // Pictures and sounds beside the program or in its installed data folder; the settings
    // and the notebook in the data folder every program of the game shares.
    entorno.carpeta = zanfaro::platform::GameFolder().string();
    entorno.carpetaDatos = CarpetaDatos().string();
    // Made now, so that the first game stored finds it (the per-user folder of a new player).
    PrepararCarpetaDatos(entorno.carpetaDatos);
    // The offline game's private table has a port of its own (--puerto from the launcher).
    if (const auto puerto = PuertoPedido(linea)) entorno.puerto = *puerto;
    // The loudness of "Opciones -> Sonido -> Volumen", read at each sound.
    entorno.sonido = [&opciones](const std::string& f, int como) {
        if (opciones) zanfaro::platform::SetSoundVolume(opciones->volumen / 100.0);
        zanfaro::platform::PlaySound(f, como == 0 ? zanfaro::platform::SoundMode::Sync
                                                  : zanfaro::platform::SoundMode::Async);
    };
    return entorno;
}

// What the dialogs ask of the game on show.
void EnlazarDialogos(TDialogosQt& dialogos, TZanfaroWindow* ventana) {
    dialogos.maximoPuja = [ventana] {
        const TJuego& j = *ventana->PJuego;
        return j.num_partida >= 0 && j.num_partida < 29 ? j.num_cartas[j.num_partida] : 8;
    };
    dialogos.alLadoDeLaMesa = [ventana] {
        return ventana->PJuego->LetraPartida() == FormatoIndios;
    };
}

// The coach's hint helps only in a game against the computer.
void PrepararPista(TMenuZanfaro& menu, TDialogosQt& dialogos, TZanfaroWindow* ventana, int modo) {
    const bool sinRed = modo == 0;
    menu.Accion(IdPista)->setEnabled(sinRed);
    if (sinRed) dialogos.pista = [ventana] { return ventana->PistaEleccion(); };
}

void MostrarMarco(QMainWindow& marco) {
    marco.resize(marco.sizeHint());
    const QRect pantalla = marco.screen()->geometry();
    marco.move((pantalla.width() - 642) / 2, (pantalla.height() - 520) / 4);
    marco.show();
}

}  // namespace

int main(int argc, char** argv) {
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, kBloqueAparte);
#endif
    if (auto codigo = zanfaro::platform::HandleCommandLine(argc, argv, kAyuda)) return *codigo;
    QApplication app(argc, argv);
    zanfaro::platform::PrepareWindowProgram(app);
    const zanfaro::platform::CommandLine linea =
        zanfaro::platform::ReadCommandLine(argc, argv, kAyuda);
    if (linea.arguments.empty() || linea.arguments[0].empty()) {
        zanfaro::platform::ShowMessageBox(nullptr, "Abre la mesa desde el menú Zanfaro4.", "ERROR",
                                          zanfaro::platform::MbIcon::Stop);
        return 0;
    }
    const int modo = linea.arguments[0][0] - '0';
    const std::string direccion =
        (modo == 3 && linea.arguments.size() > 1) ? linea.arguments[1] : std::string();
    QMainWindow marco;
    PrepararMarco(marco);
    TDialogosQt dialogos(&marco);
    const OpcionesMesa* opciones = nullptr;
    TEntornoCliente entorno = EntornoCliente(linea, opciones);
    auto* ventana = new TZanfaroWindow(&marco, modo, direccion.c_str(), &dialogos, entorno);
    opciones = &ventana->opcionesMesa;
    EnlazarDialogos(dialogos, ventana);
    marco.setCentralWidget(ventana);
    Acciones acciones(*ventana, marco);
    TMenuZanfaro menu(marco.menuBar(), *ventana->PJuego, acciones, entorno.Datos());
    ventana->Sesion().habilitarMenu = [&menu] { menu.HabilitarMenu(true); };
    PrepararPista(menu, dialogos, ventana, modo);
    ventana->SetupWindow();
    menu.SincronizarOpciones();
    MostrarMarco(marco);
    ventana->setFocus();
    // "Otra partida": straight to the game, as the click on the title and EMPEZAR would.
    if (linea.Value("empezar")) QTimer::singleShot(0, ventana, [ventana] { ventana->EmpezarYa(); });
    return app.exec();
}
