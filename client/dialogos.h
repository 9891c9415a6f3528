#pragma once
// The small modal dialogs of the bidding and of start mode 1, on Qt Widgets.

#include <QDialog>
#include <string>

class QLineEdit;

/// Bid dialog "CUANTAS": a click on a choice closes it with that bid; OK closes
/// it only after a choice; Esc closes it with -1.
class TPideDialog : public QDialog {
  public:
    TPideDialog(QWidget* parent, int pinta, int cuantasNo, int sonsubastados);
    /// Runs the dialog modally; returns the choice 0..8 or -1.
    int Execute();

    int estado = -1;
    int Pinta;
    int CuantasNo;
    int sonsubastados;

  protected:
    void paintEvent(QPaintEvent* e) override;

  private:
    void Apreto(int k);
    void Go();
};

/// Suit dialog "SUBASTADOS" of the auction winner.
class TAqueDialog : public QDialog {
  public:
    explicit TAqueDialog(QWidget* parent);
    /// Runs the dialog modally; returns the suit 0..3 or -1.
    int Execute();

    int estado = -1;

  private:
    void Apreto(int k);
    void Go();
};

/// Address dialog "Introduce Direccion IP del Servidor" of start mode 1.
class TIntroIPD : public QDialog {
  public:
    explicit TIntroIPD(QWidget* parent);
    /// Runs the dialog; the joined address, or empty when closed otherwise.
    std::string Execute();

  private:
    void Conectar();
    QLineEdit* campos[4];
    std::string direccion;
};
