#pragma once
// The server address dialog of start mode 1.

#include <QDialog>
#include <string>

class QLineEdit;

/// Address dialog "Introduce la dirección IP del servidor" of start mode 1.
class TIntroIPD : public QDialog {
  public:
    explicit TIntroIPD(QWidget* parent);
    /// Runs the dialog; the address written (IPv4, IPv6 or a host name, with an optional
    /// port), or empty when closed otherwise.
    std::string Execute();

  private:
    void Conectar();
    QLineEdit* campo;
    std::string direccion;
};
