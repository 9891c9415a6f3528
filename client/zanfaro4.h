#pragma once
// The table window of the game client. It owns the game state and the pieces
// that run it, each with one job, and passes the toolkit's events and timers to
// them:
//   TSesion      the session with the server: connection, rosters, reading frames
//   TFlujoMano   the hand flow, from the dealer to the final scores
//   TVistaMesa   the table view: the off-screen picture, its sounds and the title screen
//   TEntradaMesa the player's pointer and keys
// Calls go one way: input -> session -> hand flow, and each of them -> view. The
// hand flow reaches the session and the view only through TEnlaceMano and
// TVistaMano, and the timers through TRelojes.

#include <memory>

#include "client/diario_historial.h"
#include "client/entorno_cliente.h"
#include "client/entrada.h"
#include "client/entrenador.h"
#include "client/estado_sesion.h"
#include "client/flujo_mano.h"
#include "client/pantalla.h"
#include "client/preguntas.h"
#include "client/relojes.h"
#include "client/sesion.h"
#include "client/ui/fases.h"
#include "client/ui/opciones_mesa.h"
#include "client/vista_mesa.h"
#include "engine/cjuego.h"
#include "platform/window_surface.h"

/// The main window (client area of the frame "Zanfaro v4.1-II").
class TZanfaroWindow : public zanfaro::platform::WindowSurface, public TRelojes, private TPantalla {
  public:
    TZanfaroWindow(QWidget* parent, int modo, const char* direccion, TPreguntas* preguntas,
                   TEntornoCliente entorno = {});
    ~TZanfaroWindow() override;

    /// Reads the settings flags and the table options and starts timer 50 (the presentation).
    void SetupWindow();

    /// The game state every piece works on.
    std::unique_ptr<TJuego> PJuego;
    /// The options of "Opciones", kept in their preferences file.
    OpcionesMesa opcionesMesa;
    /// An option of "Opciones" changed: kept in the preferences file and shown at once.
    void OpcionesMesaCambiadas();

    TVistaMesa& Vista() { return vista; }
    TFlujoMano& Flujo() { return flujo; }
    TSesion& Sesion() { return sesion; }
    TEntradaMesa& Entrada() { return entrada; }
    /// The record of the game being played; null without a data folder.
    TDiarioHistorial* Diario() { return diario.get(); }
    /// The coach of the game being played; null without a record.
    TEntrenadorMesa* Entrenador() { return entrenador.get(); }

    /// "Análisis": the coach's dialog with the deals judged so far (a network game: once over).
    void Analisis();
    /// "Pista" on the own turn to play: the strong level's card gets the keyboard's highlight.
    void Pista();
    /// The strong level's answer to the bid or suit being asked of the own seat; -1 none.
    int PistaEleccion() const;

    /// True when the player may go: no game under way, or "¿Dejar la partida?" answered yes.
    bool DejarPartida();
    /// Archivo -> Salir (and Ctrl+Q): asks first in the middle of a game.
    void Salir();
    /// Goes to the game at once, as the click on the title and EMPEZAR would.
    void EmpezarYa();

    // ---- TRelojes
    void ArmarTimer(int id, int ms) override;
    void PararTimer(int id) override;
    bool TimerActivo(int id) const override;
    /// Runs timer `id`'s step.
    void EvTimer(int id);

  protected:
    void timerEvent(QTimerEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

  private:
    void LeerAjustes();
    // The end of the game (fin_partida.cpp).
    void GuardarPartidaAcabada();
    void TrasFinDelJuego(FinElegido eleccion);
    bool EmpezarOtraPartida();

    // ---- TPantalla
    void Copiar(const zanfaro::platform::Surface& s) override;
    void Copiar(const zanfaro::platform::Surface& s, const QRect& zona) override;
    void Actualizar() override;
    void Repintar() override;
    void Alertar() override;
    void Superponer(std::vector<zanfaro::platform::OverlayPiece> piezas) override;

    TPreguntas& preguntas;
    TEntornoCliente entorno;
    int modo;
    EstadoSesion estadoSesion;
    TVistaMesa vista;
    TSesion sesion;
    TFlujoMano flujo;
    TEntradaMesa entrada;
    std::unique_ptr<TDiarioHistorial> diario;
    std::unique_ptr<TEntrenadorMesa> entrenador;
    int timers[5] = {0, 0, 0, 0, 0};
};
