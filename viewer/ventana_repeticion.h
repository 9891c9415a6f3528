// The replay of a recorded game: the table drawn as the client draws it, step by step (each
// deal as dealt and bid, then each trick on the table), forward and back by mouse and keys;
// the other seats' hands beside it where the record holds them; and "Jugar desde aquí".
#pragma once

#include <QWidget>
#include <filesystem>
#include <string>

#include "client/entorno_cliente.h"
#include "client/estado_sesion.h"
#include "client/pantalla.h"
#include "client/ui/opciones_mesa.h"
#include "client/vista_mesa.h"
#include "engine/cjuego.h"
#include "historial/partida_registrada.h"
#include "platform/window_surface.h"
#include "viewer/recorrido.h"

class QComboBox;
class QHBoxLayout;
class QVBoxLayout;
class QLabel;
class QPushButton;

class TVentanaRepeticion : public QWidget, private TPantalla {
    Q_OBJECT
  public:
    // The record read from `fichero` in the data folder `carpetaDatos`; `aviso` is shown when
    // the record was cut or damaged (its whole deals are replayed). The pictures come from
    // `carpetaJuego` (empty: the program's game folder).
    TVentanaRepeticion(zanfaro::historial::PartidaRegistrada partida, std::filesystem::path fichero,
                       std::filesystem::path carpetaDatos, const std::string& aviso,
                       QWidget* parent = nullptr, const std::filesystem::path& carpetaJuego = {});

    zanfaro::visor::Recorrido& Recorrido() { return recorrido_; }
    // Shows the current step.
    void Mostrar();
    // Starts a new offline game from the current step, the computer at the chosen level.
    void JugarDesdeAqui();

  protected:
    void keyPressEvent(QKeyEvent* e) override;

  private:
    // The window's parts, top to bottom: the table, the strip, the steps and the new game.
    void CrearMesa(QVBoxLayout* caja);
    void CrearTira(QVBoxLayout* caja);
    void CrearBotones(QHBoxLayout* fila);
    void CrearJugar(QHBoxLayout* fila);
    void Mover(bool (zanfaro::visor::Recorrido::*paso)());
    void PintarTira(const zanfaro::visor::VistaPaso& v);
    void Sucesos(const zanfaro::visor::VistaPaso& v);
    void Trazar() const;

    // ---- TPantalla: the table's picture goes to the table's window.
    void Copiar(const zanfaro::platform::Surface& s) override;
    void Copiar(const zanfaro::platform::Surface& s, const QRect& zona) override;
    void Actualizar() override;
    void Repintar() override;
    void Alertar() override {}

    zanfaro::historial::PartidaRegistrada partida_;
    std::filesystem::path fichero_, carpetaDatos_;
    zanfaro::visor::Recorrido recorrido_{partida_};
    TJuego juego_;
    TEntornoCliente entorno_;
    OpcionesMesa opciones_;
    EstadoSesion sesion_;
    TVistaMesa vista_;
    zanfaro::platform::WindowSurface* mesa_;
    zanfaro::platform::WindowSurface* tira_;
    zanfaro::platform::Surface tiraDC_;
    QComboBox* nivel_;
    QPushButton* jugar_;
    QLabel* aviso_;
};
