// "Estadísticas": the figures of every recorded game of the data folder, by level of the
// computer seats and by kind of deal, the results over time in the notebook's graph, and the
// luck-adjusted figure (worked out in the background: it replays each deal's first bid).
#pragma once

#include <QDialog>
#include <QFutureWatcher>
#include <filesystem>
#include <vector>

#include "historial/partida_registrada.h"
#include "viewer/estadisticas.h"

class QLabel;

class TPaginaEstadisticas : public QDialog {
    Q_OBJECT
  public:
    explicit TPaginaEstadisticas(const std::filesystem::path& carpetaDatos,
                                 QWidget* parent = nullptr);
    ~TPaginaEstadisticas() override;

    const zanfaro::visor::Estadisticas& Figuras() const { return figuras_; }
    bool ConSuerte() const { return conSuerte_; }

  protected:
    void paintEvent(QPaintEvent* e) override;

  private:
    void Mostrar();

    std::vector<zanfaro::historial::PartidaRegistrada> partidas_;
    int danadas_ = 0;
    zanfaro::visor::Estadisticas figuras_;
    bool conSuerte_ = false;
    QLabel* tabla_;
    QFutureWatcher<zanfaro::visor::Estadisticas> calculo_;
};
