#pragma once
// What the hand flow shows on the table: each step of a deal as the table draws
// it. The table view implements it; the flow never draws a pixel itself.

#include <QColor>
#include <string>

struct TCarta;

/// The table as the hand flow sees it.
class TVistaMano {
  public:
    virtual ~TVistaMano() = default;
    /// The whole table drawn again (not shown yet); false when a picture was missing.
    virtual bool DibujarTodaPantalla() = 0;
    /// Copies the off-screen table to the window at once.
    virtual void CopiarAVentana() = 0;
    /// A deal begins: its badge is shown from now on.
    virtual void NuevaMano() = 0;
    /// The deal's badge and the trump card (not shown yet).
    virtual void MostrarTipoPartida() = 0;
    virtual void MostrarPintados() = 0;
    /// The trump card is no longer drawn with the table.
    virtual void OcultarPinta() = 0;
    /// A seat's new bid over its box, with its sound.
    virtual void MostrarPuja(int asiento, int puja) = 0;
    /// The bid total (not shown yet).
    virtual void MostrarTotal() = 0;
    /// The auction winner's balloon with the trump card, with its sound.
    virtual void GloboGanador() = 0;
    /// A seat's card onto its table place, shown, with its sound; false when its picture was
    /// missing.
    virtual bool TirarCarta(int quien, const TCarta& carta) = 0;
    /// The magnified card is gone with the card played from under it.
    virtual void OlvidarLupa() = 0;
    /// The frame around the trick winner's place, with its sound.
    virtual void MarcarGanador(int asiento) = 0;
    /// The winner's box with its new count, and the game event.
    virtual void BazaGanada(int asiento) = 0;
    /// Keeps the completed trick for the last trick's view.
    virtual void GuardarUltimaBaza(int ganador) = 0;
    /// The ok / not-ok stamps: drawn and kept until hidden.
    virtual void Sellos(bool visibles) = 0;
    /// Every seat's points of the deal just scored, as game events.
    virtual void SucesosPuntos() = 0;
    /// The cue beside the trick that the table waits for the player's click (or Return):
    /// drawn and kept with the table while visible, gone at once when hidden.
    virtual void AvisoSeguir(bool /*visible*/) {}
    /// The own hand has just been drawn for a new deal: its cards may glide in from the dealer.
    virtual void ManoRepartida() {}
    /// The trick on the table goes to its winner: called before the table is drawn without it.
    virtual void RecogerBaza(int /*ganador*/) {}
    /// The waiting clock's next picture, shown.
    virtual void GirarReloj() = 0;
    /// The cue of a turn of the own seat (a status line, the hint, a short sound).
    virtual void AvisarTurno(const char* texto) = 0;
    /// The own turn to play has come: the cue, the marks, the highlight on the first card.
    virtual void EmpiezaMiTurno() = 0;
    /// A status line in a colour (not shown yet), and the chat box drawn and shown.
    virtual void Linea(const std::string& texto, QColor color) = 0;
    virtual void RefrescarStatus() = 0;
    /// The window painted again from the event loop.
    virtual void Actualizar() = 0;
};
