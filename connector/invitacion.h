// The invitation dialogs: TInvitaDialog, where the inviter waits for the answers, and
// TInvitacion, where an invited player accepts or refuses.
#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>

#include "connector/ircmod.h"

// Shown to the inviting player; takes the notifications while it is open.
class TInvitaDialog : public QDialog, public VentanaIRC {
  public:
    // nombres: the caller's table of invited names (seat k is row k-1); a refusal empties its row.
    TInvitaDialog(char (*nombres)[zanfaro::irc::kLargoNick], int cuantos, IRCInterface* irc,
                  QWidget* parent, std::filesystem::path carpeta);
    // Takes the notifications, shows "TU" and the invited names, greys the seats not used.
    void SetupWindow();
    // An answer to the invitation, taken only from the nickname invited to its seat.
    void EvIRCMsg(unsigned wParam, long lParam) override;
    // Seat a (1..4) accepted, or refused.
    void Devuelto(int a);
    void NoQuiere(int a);
    // Enables "Vamos alla" once every seat has answered.
    void JugarPartida();
    // Escape or closing the window is "Cancelar".
    void reject() override { done(2); }

    IRCInterface* MyIRC;
    char* nombres[5] = {};
    int cuantos;
    char devueltos[5] = {'S', 'N', 'N', 'N', 'N'};
    char deacu[5] = {'S', 'N', 'N', 'N', 'N'};
    // Per seat: its connector said that it can be joined through a tunnel.
    bool puedeTunel[5] = {};
    QLineEdit* ENomb[5] = {};
    QPushButton* vamosalla = nullptr;

  protected:
    void paintEvent(QPaintEvent* e) override;

  private:
    void Gris(int asiento);
    std::filesystem::path carpeta_;
};

// Shown to an invited player: who invites and who plays.
class TInvitacion : public QDialog {
  public:
    TInvitacion(QWidget* parent, IRCInterface* irc, std::filesystem::path carpeta);
    IRCInterface* MyIRC;
    QPushButton* aceptar = nullptr;
    QPushButton* rechazar = nullptr;
    // Escape or closing the window is "Rechazar".
    void reject() override { done(2); }
    // "Jugadores:" and the names of the invitation, as the lines that fit beside the cards.
    QStringList LineasJugadores() const;

  protected:
    void paintEvent(QPaintEvent* e) override;

  private:
    std::filesystem::path carpeta_;
};
