/*
 * Shows the six-button menu inside a fixed-size frame and carries out the chosen option. A click
 * or a digit key leads to Lanzar, which gathers what the option needs, asks Planear for a plan and
 * runs its programs in order through the three replaceable functions. A server's announced port is
 * checked and handed to the client started after it. The way out is the terminado signal, emitted
 * by Lanzar when the plan says so and by Pulsa6; the dialog does not close itself.
 */
#include "launcher/menu_inicio.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <charconv>

#include "launcher/continuar.h"
#include "platform/dialog_units.h"
#include "platform/fonts.h"
#include "platform/gray_style.h"
#include "platform/message_box.h"
#include "platform/process.h"
#include "platform/screen_place.h"
#include "platform/text.h"
#include "version.h"

namespace {

namespace plat = zanfaro::platform;

constexpr int kAncho = 165;  // dialog units
constexpr int kAlto = 228;

// The buttons of the menu: id, y, label and the blanks that follow it.
struct BotonMenu {
    int id;
    int y;
    const char* texto;
    int blancos;
};
constexpr BotonMenu kBotones[6] = {
    {106, 44, "1. Lanzar Zanfaro v4 - Desconectado", 2},
    {107, 75, "2. Lanzar Zanfaro v4 - Como Servidor", 2},
    {108, 106, "3. Lanzar Zanfaro v4 (IP o BrivoConex)", 0},
    {111, 137, "4. Personalizar Zanfaro v4", 18},
    {109, 168, "5. Hojear el Cuaderno Virtual", 17},
    {110, 199, "6. No Lanzar Zanfaro v4 - Salir", 13},
};

// The game server says it listens within milliseconds; a loaded machine may take seconds.
constexpr std::chrono::milliseconds kEsperaServidor{15000};

// The whole line must be a port number: "4100" passes, while "4100 ok", an empty line, "0" and
// "65536" fail. from_chars stops at the first character that is not a digit, hence the check that
// it reached the end.
bool PuertoValido(const std::string& linea) {
    int puerto = 0;
    const auto [fin, ec] = std::from_chars(linea.data(), linea.data() + linea.size(), puerto);
    return ec == std::errc() && fin == linea.data() + linea.size() && puerto > 0 && puerto < 65536;
}

}  // namespace

TMenuDialog::TMenuDialog(std::filesystem::path carpeta, QWidget* parent)
    : QDialog(parent), carpeta_(std::move(carpeta)) {
    setWindowTitle(QString::fromUtf8("Zanfaro v%1 Menú").arg(kVersionZanfaro));
    plat::ApplyGrayDialogStyle(this);
    plat::SizeDialog(this, kAncho, kAlto);
    for (int i = 0; i < 6; ++i) {
        std::string texto = std::string(kBotones[i].texto) + std::string(kBotones[i].blancos, ' ');
        botones[i] = new QPushButton(plat::ToQString(texto), this);
        botones[i]->setObjectName(QString::number(kBotones[i].id));
        // Push buttons in a QDialog are auto-default, which would let Enter press one of them.
        botones[i]->setAutoDefault(false);
        plat::PlaceWidget(botones[i], 9, kBotones[i].y, 146, 19);
        // Index 0 to 4 becomes option 1 to 5; the last button has its own slot because it starts
        // nothing.
        if (i < 5) connect(botones[i], &QPushButton::clicked, this, [this, i] { Lanzar(i + 1); });
    }
    connect(botones[5], &QPushButton::clicked, this, &TMenuDialog::Pulsa6);
    iniciar = [](const std::string& n, const std::vector<std::string>& a) {
        return plat::StartProgram(n, a);
    };
    ejecutar = [](const std::string& n, const std::vector<std::string>& a, QWidget* w) {
        plat::RunProgramAndWait(n, a, w);
    };
    anunciar = [](const std::string& n, const std::vector<std::string>& a) {
        return plat::StartProgramAndReadLine(n, a, kEsperaServidor);
    };
}

void TMenuDialog::Lanzar(int opcion) {
    LecturaDatos datos;
    // Only option 3 depends on the settings file; for the others Planear receives an empty reading
    // and ignores it.
    if (opcion == 3) datos = LeerDatos(carpeta_, CampoDatos::TipoConexion);
    bool continuar = false;
    if (opcion == 1) {
        const std::optional<bool> c = PreguntarContinuar(this, carpeta_);
        // No answer means the player backed out: nothing has been started yet and the menu stays
        // open.
        if (!c) return;
        continuar = *c;
    }
    PlanLanzar plan = Planear(opcion, datos, continuar);
    std::string puerto;  // told by the game server once it listens
    // A message does not stop the rest: with a broken settings file the program list is empty, so
    // the message is followed directly by terminado.
    if (!plan.aviso.empty()) plat::ShowMessageBox(this, plan.aviso, "ERROR", plat::MbIcon::Stop);
    for (const auto& p : plan.programas) {
        if (plan.esperar) {
            ejecutar(p.nombre, p.args, window());
        } else if (p.anunciaPuerto) {
            // The client is started only once its server listens: a server that could not
            // open its port is told here, instead of a client left waiting.
            const plat::ReadyResult r = anunciar(p.nombre, p.args);
            if (!r.line || !PuertoValido(*r.line)) {
                plat::ShowMessageBox(this, AvisoServidor(opcion, r.exit_code), "ERROR",
                                     plat::MbIcon::Stop);
                // Leaving here skips both the client and terminado, so the menu remains for
                // another try.
                return;
            }
            puerto = *r.line;
        } else if (!puerto.empty()) {
            // The client plays on the port its server got.
            std::vector<std::string> args = p.args;
            // The port goes after the planned arguments: with port 4100, option 1 starts the
            // client with "0 --puerto 4100".
            args.insert(args.end(), {"--puerto", puerto});
            iniciar(p.nombre, args);
        } else {
            iniciar(p.nombre, p.args);
        }
    }
    if (plan.terminar) emit terminado(0);
}

void TMenuDialog::Pulsa6() {
    emit terminado(0);
}

void TMenuDialog::reject() {
    // Escape is the menu's way out, as option 6: the dialog alone must not close inside
    // its frame and leave an empty window with the program running.
    Pulsa6();
}

void TMenuDialog::keyPressEvent(QKeyEvent* e) {
    // Qt numbers the digit keys consecutively, so Key_3 gives 3; other keys fall outside 1 to 6
    // and go to QDialog, which turns Escape into reject.
    const int opcion = e->key() - Qt::Key_0;
    // Digits on the numeric keypad arrive with KeypadModifier, so both forms are accepted, but not
    // Ctrl or Alt combinations.
    if (e->modifiers() == Qt::NoModifier || e->modifiers() == Qt::KeypadModifier) {
        if (opcion >= 1 && opcion <= 6) {
            // click() follows the same path as the mouse, so each option's action is connected in
            // one place.
            botones[opcion - 1]->click();
            return;
        }
    }
    QDialog::keyPressEvent(e);
}

void TMenuDialog::paintEvent(QPaintEvent* e) {
    QDialog::paintEvent(e);
    QPainter p(this);
    p.setFont(plat::MakeFont({"Arial", 24, 12, plat::kWeightNormal}));
    p.setPen(QColor(180, 0, 60));
    // Opaque mode paints the grey set below behind the letters of the title.
    p.setBackgroundMode(Qt::OpaqueMode);
    p.setBackground(QColor(192, 192, 192));
    p.drawText(QRect(50, 18, width() - 50, 40), Qt::AlignLeft | Qt::AlignTop, "Zanfaro v4 - II");
}

TMenuFrame::TMenuFrame(std::filesystem::path carpeta) {
    setWindowTitle(QString::fromUtf8("Zanfaro v%1 - II: Menú Inicio").arg(kVersionZanfaro));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    dialogo = new TMenuDialog(std::move(carpeta), this);
    // A QDialog is a window of its own even with a parent; Qt::Widget embeds it in the frame as an
    // ordinary child.
    dialogo->setWindowFlags(Qt::Widget);
    dialogo->move(0, 0);
    // The frame takes the size the dialog computed from its dialog units, and must have it before
    // being centred.
    setFixedSize(dialogo->size());
    zanfaro::platform::CenterOnScreen(this);
}
