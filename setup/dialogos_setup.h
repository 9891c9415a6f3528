// The three small dialogs of the setup program: new player, new deal type, connection.
#pragma once

#include <QDialog>
#include <string>

class QComboBox;
class QLineEdit;
class QRadioButton;

// "Nuevo Jugador": asks for a player name (upper case, at most 7 characters).
class TNJDialog : public QDialog {
    Q_OBJECT
  public:
    explicit TNJDialog(QWidget* parent = nullptr);
    // Runs the dialog; on OK copies the name typed (Latin-1) and returns QDialog::Accepted.
    int Execute(std::string& name);
    QLineEdit* edit() const { return edit_; }

  private:
    QLineEdit* edit_;
};

// "Nueva Baza en la Partida": asks for a deal type from the list of choices.
class TNPDialog : public QDialog {
    Q_OBJECT
  public:
    explicit TNPDialog(QWidget* parent = nullptr);
    // Runs the dialog; on OK stores the deal type ('T' for "S (2R)").
    int Execute(char& type);
    // The deal type of the current choice.
    char Tipo() const;
    QComboBox* lista() const { return lista_; }

  private:
    QComboBox* lista_;
};

// "Configurar la forma de establecer la conexión": IRC server, port and connection type.
class TCCDialog : public QDialog {
    Q_OBJECT
  public:
    TCCDialog(const std::string& server, int port, char type, QWidget* parent = nullptr);
    // Runs the dialog; on OK writes the three values back.
    int Execute(std::string& server, int& port, char& type);
    // The values the controls hold now.
    void Valores(std::string& server, int& port, char& type) const;
    // The "Por Defecto" button: default server, the connector, port 6667.
    void PorDefecto();

    QLineEdit* servidor() const { return servidor_; }
    QLineEdit* puerto() const { return puerto_; }
    QRadioButton* radioIP() const { return ip_; }
    QRadioButton* radioConector() const { return conector_; }

  private:
    QLineEdit* servidor_;
    QLineEdit* puerto_;
    QRadioButton* ip_;
    QRadioButton* conector_;
};

namespace zanfaro {
// Makes an edit field turn what is typed into upper case.
void MayusculasAlEscribir(QLineEdit* edit);
}  // namespace zanfaro
