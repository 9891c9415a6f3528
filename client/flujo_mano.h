#pragma once
// The hand flow: from "who deals" to the final scores, frame by frame and step
// by step (the continuation timer runs each step by phase). It keeps the game
// state's phase, shows each step through the table view's interface, and
// reaches the server through the session's.

#include <functional>
#include <vector>

#include "client/enlace_mano.h"
#include "client/observador_mano.h"
#include "client/preguntas.h"
#include "client/relojes.h"
#include "client/vista_mano.h"
#include "comms/server_frame.h"
#include "engine/cjuego.h"

/// True when the own seat is the lowest human seat: it asks the server for each step.
bool EsIniciador(const TJuego& j);

/// The game from the table's side, one deal after another.
class TFlujoMano {
  public:
    TFlujoMano(TJuego& juego, TVistaMano& vista, TEnlaceMano& enlace, TRelojes& relojes,
               TPreguntas& preguntas);

    /// The bidding round under way.
    struct EstadoPujas {
        int pedirfor = -2;         ///< bids handled this round (the own bid's order)
        int empieza = 0;           ///< the seat that bids next
        int total_pedidas = 0;     ///< tricks bid so far
        int vistas = 0;            ///< bid frames of this phase handled, repeats not counted
        int contadas = 0;          ///< bids of this phase told to the observers
        bool paloElegido = false;  ///< the own trump choice of this deal's auction is sent
        /// Bid frames that came before the table moved on from the deal; handled when it
        /// has, in the order they came.
        std::vector<zanfaro::comms::TurnFrame> tempranas;
    } puja;

    /// Play frames of the trick under way handled, repeats not counted.
    int tirosVistos = 0;
    /// The click after a trick is given (or the game is joined late): the clock runs.
    int dadobot = 0;

    /// The final scores are in and the game counts as ended (esfin 1, num_partida past the
    /// last row), before the result is shown: the window keeps the game in the notebook.
    std::function<void()> alAcabarPartida;
    /// Whether the result offers a new game, and what to do with the player's choice.
    bool ofrecerOtraPartida = false;
    std::function<void(FinElegido)> trasFinDelJuego;

    // ---- steps, run by the continuation timer by phase (Continuar)
    /// Continuation timer 52, by phase.
    void Continuar();
    void DecidirRepartir();
    void PartidaSigte();
    void Repartir();
    void PartidaSigte2();
    void PartidaSigte3();
    void PartidaSigte4();
    void PartidaSigte5(int quehacemos);

    // ---- frames of the server
    void ResolverEvRepartidor(int repartidor);
    void ResolverEvBaraja(const zanfaro::comms::Deal& d);
    void ResolverEvPedir(const zanfaro::comms::TurnFrame& f);
    void ResolverSubastados(int ganador);
    void ResolverTubis(int palo);
    void FinDePujas(const zanfaro::comms::BidEnd& e);
    void ResolverEvCartas(const zanfaro::comms::TurnFrame& f);
    /// "6FINCARTAS#": every card of the trick is down.
    void BazaCompleta();
    void ResolverEvGanador(const zanfaro::comms::TrickWinner& g);
    /// What follows the trick: another one, or the end of the deal.
    void TrasBaza(bool manoAcabada);
    /// The final scores: the end of the game.
    void ResolverEvFinal(const zanfaro::comms::Scores& puntos);
    void ResolverEvChat(const zanfaro::comms::ChatLine& c);
    /// The game is under way: this seat waits for the next deal.
    void EsperarSiguienteMano();
    /// Back at a table after a lost connection: the scores so far, and the next deal.
    void ResolverEvReconectar(const zanfaro::comms::Reconnect& r);

    // ---- the player's moves
    /// Plays own hand slot `hueco` (0..7; -1 none) with the rules' check.
    void YoTiroCarta(int hueco);
    /// The click that continues after a trick (phase 35).
    void ClickSeguir();
    /// The bid dialog loop of the own seat for the current deal's letter.
    int PreguntarPuja(int maximo, int n, int total, int orden, int pinta, int subastados);

    /// `o` is told of every step of every deal from now on (it outlives the flow).
    void Observar(TObservadorMano* o) { observadores.push_back(o); }

  private:
    int PujaPropia();
    /// Tells every observer.
    template <class F>
    void Avisar(F&& f) {
        for (TObservadorMano* o : observadores) f(*o);
    }
    std::vector<TObservadorMano*> observadores;
    /// The missing picture is fatal.
    void Mostrar(bool dibujado);

    TJuego& j;
    TVistaMano& vista;
    TEnlaceMano& enlace;
    TRelojes& relojes;
    TPreguntas& preguntas;
};
