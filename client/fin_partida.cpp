// Leaving a game and the end of one: the question before leaving, the finished game kept in
// the notebook, and what the player chose after the result.

#include <QPointer>
#include <QTimer>
#include <charconv>

#include "client/disposicion.h"
#include "client/ui/estatsdialog.h"
#include "client/zanfaro4.h"
#include "notebook/cuaderno.h"
#include "platform/message_box.h"
#include "platform/process.h"

namespace plat = zanfaro::platform;

namespace {

// The new game's server says where it listens within milliseconds; a loaded machine may
// take seconds.
constexpr std::chrono::milliseconds kEsperaServidor{15000};

bool PuertoValido(const std::string& linea) {
    int puerto = 0;
    const auto [fin, ec] = std::from_chars(linea.data(), linea.data() + linea.size(), puerto);
    return ec == std::errc() && fin == linea.data() + linea.size() && puerto > 0 && puerto < 65536;
}

// A new offline game as the launcher starts one: a private table on a port of its own, then
// a table window on that port that goes straight to the game.
bool OtraPartidaSinConexion() {
    const plat::ReadyResult r = plat::StartProgramAndReadLine(
        "zfr4sv.exe", {"0", "--privada", "--puerto", "0", "--anunciar"}, kEsperaServidor);
    if (!r.line || !PuertoValido(*r.line)) return false;
    return plat::StartProgram("zfr4cl.exe", {"0", "--puerto", *r.line, "--empezar"});
}

}  // namespace

bool TZanfaroWindow::DejarPartida() {
    const TJuego& j = *PJuego;
    const bool enJuego = !j.finjuego && j.esfin == 0 && j.fase >= zanfaro::kFaseRepartidor &&
                         j.fase < zanfaro::kFaseFinJuego;
    if (!enJuego) return true;
    const char* texto = modo == 0 ? "La partida no ha acabado. Se guarda tal como está, y la "
                                    "próxima vez podrás continuarla.\n\n¿Dejar la partida?"
                                  : "La partida no ha acabado: tu asiento pasará al "
                                    "ordenador.\n\n¿Dejar la partida?";
    return plat::ShowMessageBox(this, texto, "¿Dejar la partida?", plat::MbIcon::Question,
                                plat::MbButtons::YesNo) == plat::IDYES;
}

void TZanfaroWindow::Salir() {
    if (DejarPartida()) sesion.Salir();
}

void TZanfaroWindow::EmpezarYa() {
    if (PJuego->fase != zanfaro::kFasePresentacion || PJuego->finjuego) return;
    sesion.empezarSolo = true;
    entrada.EvLButtonDown(0, 0);  // the click on the title screen
}

// Once, whatever stores it: the graph's button is disabled afterwards (segrabo).
void TZanfaroWindow::GuardarPartidaAcabada() {
    if (!opcionesMesa.guardarAlAcabar || PJuego->segrabo != 0 || PJuego->esfin != 1) return;
    if (CuadernoVirtual(entorno.Datos()).InsertarAlFinal(HojaDePartida(*PJuego)) == 1) {
        PJuego->segrabo = 1;
        // The record names its sheet (the last one now); the viewer checks it by its totals.
        if (diario && diario->Escritor())
            diario->Escritor()->Hoja(CuadernoVirtual(entorno.Datos()).VerNumHojas() - 1);
        vista.Linea("La partida se ha guardado en el Cuaderno Virtual.", zanfaro::kNegro);
    } else {
        vista.Linea("No se pudo guardar la partida en el Cuaderno Virtual.", zanfaro::kRojoOscuro);
    }
    vista.RefrescarStatus();
}

bool TZanfaroWindow::EmpezarOtraPartida() {
    return entorno.otraPartida ? entorno.otraPartida() : OtraPartidaSinConexion();
}

void TZanfaroWindow::TrasFinDelJuego(FinElegido eleccion) {
    switch (eleccion) {
        case FinElegido::Mirar:
            return;
        case FinElegido::OtraPartida:
            if (!EmpezarOtraPartida()) {
                plat::ShowMessageBox(this, "No se pudo empezar otra partida.", "ERROR",
                                     plat::MbIcon::Stop);
                return;
            }
            break;
        case FinElegido::Salir:
            break;
    }
    // From the event loop: the result dialog's own handling is still on the stack.
    QPointer<TZanfaroWindow> vivo(this);
    QTimer::singleShot(0, this, [vivo] {
        if (vivo) vivo->sesion.Salir();
    });
}
