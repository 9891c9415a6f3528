#pragma once
// The virtual key codes the chat typing is defined over, and their mapping
// from the toolkit's keys.

#include <QtGlobal>

namespace zanfaro {

inline constexpr int kVkBack = 0x08;
inline constexpr int kVkReturn = 0x0D;
inline constexpr int kVkSpace = 0x20;
inline constexpr int kVkF2 = 0x71, kVkF3 = 0x72, kVkF4 = 0x73, kVkF5 = 0x74, kVkF6 = 0x75;
inline constexpr int kVkComma = 0xBC;
inline constexpr int kVkPeriod = 0xBE;

/// The virtual key of a toolkit key ('0'..'9' and 'A'..'Z' are their own
/// codes); 0 for a key the chat does not take (keypad keys among them).
int TeclaVirtual(int tecla, bool teclado_numerico, quint32 codigo_nativo);

/// The character a virtual key types into the chat line ('\r' for Enter); 0
/// for none.
char CaracterDeTecla(int vk);

}  // namespace zanfaro

class QKeyEvent;
class TFlujoMano;
class TJuego;
class TRelojes;
class TSesion;
class TVistaMesa;
struct EstadoSesion;
struct TEntornoCliente;

/// The own hand slot (1..8) under a point of the table, 0 for none or an empty slot.
int SobreQueCarta(const TJuego& j, int x, int y);

/// The player's pointer and keys: the click by phase, the magnifier, the keyboard's play on
/// the table and the typing of chat lines. It tells the session, the hand flow and the
/// table view what the player did.
class TEntradaMesa {
  public:
    TEntradaMesa(TJuego& juego, TVistaMesa& vista, TFlujoMano& flujo, TSesion& sesion,
                 TRelojes& relojes, const EstadoSesion& estado, const TEntornoCliente& entorno);

    void EvMouseMove(int x, int y);
    void EvLButtonDown(int x, int y);
    /// A virtual key (entrada.h) typed into the chat line.
    void EvKeyDown(int tecla);
    /// Types one Latin-1 character into the chat line ('\r' sends it; never an empty one).
    void TeclearChat(char c);
    /// Return, Space, Left, Right and Up on the table; true when the key was taken.
    bool TeclaDeMesa(int tecla);
    /// A key pressed in the window: the table's first, then the chat line's.
    void TeclaPulsada(const QKeyEvent& e);
    void TeclaSoltada(const QKeyEvent& e);

  private:
    /// Moves the highlight to the next (+1) or previous (-1) playable card.
    void MoverResalte(int paso);
    /// Plays the highlighted card with the legality check of a click.
    void JugarResaltada();

    TJuego& j;
    TVistaMesa& vista;
    TFlujoMano& flujo;
    TSesion& sesion;
    TRelojes& relojes;
    const EstadoSesion& estado;
    const TEntornoCliente& entorno;
};
