#pragma once
// The coach at the table. Each deal the player finishes is judged by the strong level on a
// worker thread, one deal after another, so the table never waits for it; "Análisis" shows
// the deals judged: after each deal in an offline game when the player wants it, and in a
// network game only once the game is over, so that it gives no help during play. "Pista"
// asks the strong level for the player's pending bid or card in an offline game.

#include <QFutureWatcher>
#include <QPointer>
#include <deque>
#include <optional>
#include <vector>

#include "analisis/analisis.h"
#include "client/observador_mano.h"
#include "historial/partida_registrada.h"

class QWidget;
class TAnalisisDialog;

class TEntrenador {
  public:
    /// The dialog opens over `ventana`; `enRed` for a network game.
    TEntrenador(QWidget* ventana, bool enRed);
    ~TEntrenador();
    TEntrenador(const TEntrenador&) = delete;
    TEntrenador& operator=(const TEntrenador&) = delete;

    /// Deal `mano` of seat yo is over: it is judged in the background, and shown when judged
    /// if `mostrar` (an offline game only).
    void ManoAcabada(const zanfaro::historial::ManoRegistrada& mano, int yo, bool mostrar);
    /// The game is over: a network game's deals may be shown now; shown at once if `mostrar`.
    void PartidaAcabada(bool mostrar);
    /// Opens "Análisis" with what is judged so far; false (nothing opened) in a network game
    /// that is not over.
    bool Mostrar();
    /// Whether "Análisis" may be opened now.
    bool Disponible() const { return !enRed || acabada; }
    /// The strong level's answer to the player's pending decision of a deal in play; nullopt
    /// in a network game or when the record does not end at the player's turn.
    std::optional<analisis::Momento> Pista(const zanfaro::historial::ManoRegistrada& enCurso,
                                           int yo) const;

    /// The deals judged so far, in the order they were played.
    const std::vector<analisis::AnalisisMano>& Juzgadas() const { return juzgadas; }
    /// Deals waiting or being judged.
    int Pendientes() const;
    /// Blocks until every deal handed in is judged (tests; the end of the program).
    void Esperar();

  private:
    void Siguiente();
    void Terminada();
    void Refrescar();
    void Colocar(QWidget& d) const;

    QWidget* ventana;
    const bool enRed;
    bool acabada = false;
    bool mostrarAlAcabar = false;
    bool ocupado = false;  // a deal is being judged
    std::deque<std::pair<analisis::ManoVista, int>> cola;
    std::vector<analisis::AnalisisMano> juzgadas;
    QFutureWatcher<analisis::AnalisisMano> trabajo;
    QPointer<TAnalisisDialog> dialogo;
};

class TDiarioHistorial;
struct OpcionesMesa;

/// The coach at a table: told of every deal's steps after the game's record is, it hands each
/// finished deal of the own seat to the coach and answers "Pista" from the deal in play.
class TEntrenadorMesa final : public TObservadorMano {
  public:
    TEntrenadorMesa(QWidget* ventana, bool enRed, TDiarioHistorial& diario,
                    const OpcionesMesa& opciones);

    void Carta(const TJuego& j, int asiento, const TCarta& c) override;
    void Baza(const TJuego& j, int ganador) override;
    void ManoAcabada(const TJuego& j) override;
    void PartidaAcabada(const TJuego& j) override;

    /// The strong level's answer to the own seat's pending bid, suit or card; nullopt in a
    /// network game or when it is not the own seat's turn.
    std::optional<analisis::Momento> Pista(const TJuego& j) const;
    TEntrenador& Entrenador() { return entrenador; }

  private:
    // The deal as the record holds it after its last step: the writer lets it go at the end.
    void Copiar();

    TEntrenador entrenador;
    TDiarioHistorial& diario;
    const OpcionesMesa& opciones;
    std::optional<zanfaro::historial::ManoRegistrada> ultima;
};
