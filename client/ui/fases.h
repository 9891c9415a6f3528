#pragma once
// The game client's hand-flow phases (the game state's `fase`), its window
// timers and the sound options a sound is played under. The phase numbers are
// stored and compared as they are; the order matters where the flow asks
// "at least this far".

namespace zanfaro {

inline constexpr int kFasePresentacion = 0;  ///< title screen; also after a fatal error
inline constexpr int kFaseConectando = 10;
inline constexpr int kFaseRedLista = 11;
inline constexpr int kFaseConectado = 12;   ///< waiting for the other players
inline constexpr int kFaseRepartidor = 13;  ///< waiting for the dealer of the next deal
inline constexpr int kFaseCartas = 14;      ///< waiting for the cards
inline constexpr int kFaseMesaLista = 20;   ///< the table is set up, or we are leaving
inline constexpr int kFaseEmpiezanPujas = 21;
inline constexpr int kFasePujas = 22;
inline constexpr int kFaseBaza = 26;          ///< a trick in play, another seat to play
inline constexpr int kFaseTiroPropio = 30;    ///< the own turn to play a card
inline constexpr int kFaseBazaCompleta = 34;  ///< the winner is asked for
inline constexpr int kFaseGanadorBaza = 35;   ///< the winner shown, waiting for the click
inline constexpr int kFaseClicDado = 36;      ///< clicked, waiting for the server
inline constexpr int kFaseTrasBaza = 40;  ///< what follows the trick is known, or the final scores
inline constexpr int kFaseManoAcabada = 50;  ///< the next deal is about to start
inline constexpr int kFaseFinJuego = 90;
inline constexpr int kFaseCierre = 100;  ///< a click ends the program

/// Window timers, by id.
inline constexpr int kTimerPresentacion = 50;  ///< the title screen's next picture
inline constexpr int kTimerConectando = 51;    ///< the "CONECTANDO" animation
inline constexpr int kTimerContinuar = 52;     ///< one-shot: the flow's next step, by phase
inline constexpr int kTimerReloj = 53;         ///< the waiting clock
inline constexpr int kTimerSeguir = 54;  ///< one-shot: the click after a trick, given by itself
inline constexpr int kMsConectando = 600;
inline constexpr int kMsContinuar = 250;
inline constexpr int kMsReloj = 550;
/// Without "Hacer click para seguir": how long a won trick stays before the game goes on.
inline constexpr int kMsSeguirSolo = 1200;

/// The options a sound is played under, and how.
inline constexpr int kSonidoCartas = 107;
inline constexpr int kSonidoPeticion = 108;
inline constexpr int kSonidoBaza = 109;
inline constexpr int kSonidoResto = 110;
inline constexpr int kSincrono = 0;
inline constexpr int kAsincrono = 1;

}  // namespace zanfaro
