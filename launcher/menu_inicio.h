// The launcher's menu "Zanfaro v4.1 Menu" with its six buttons, and its frame.
#pragma once

#include <QDialog>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "launcher/lanzador.h"
#include "platform/process.h"

class QPushButton;

// The start menu; starts the other programs by name from the launcher's own folder.
class TMenuDialog : public QDialog {
    Q_OBJECT
  public:
    // The settings file is read from the folder (the current one in the program).
    explicit TMenuDialog(std::filesystem::path carpeta, QWidget* parent = nullptr);

    // Runs option 1 to 5 (Pulsa1 to Pulsa5).
    void Lanzar(int opcion);
    // Option 6: the program ends at once.
    void Pulsa6();

    // How a program is started (without waiting) and run (waiting, the menu still
    // repainting); the platform's by default, replaceable by tests.
    std::function<bool(const std::string&, const std::vector<std::string>&)> iniciar;
    std::function<void(const std::string&, const std::vector<std::string>&, QWidget*)> ejecutar;
    // How the game server is started and its port line awaited.
    std::function<zanfaro::platform::ReadyResult(const std::string&,
                                                 const std::vector<std::string>&)>
        anunciar;

    QPushButton* botones[6];

  signals:
    // The launcher ends with this exit code.
    void terminado(int codigo);

  public:
    // Escape ends the program as option 6 does.
    void reject() override;

  protected:
    void paintEvent(QPaintEvent* e) override;
    // The digits 1 to 6 press the option of that number.
    void keyPressEvent(QKeyEvent* e) override;

  private:
    std::filesystem::path carpeta_;
};

// "Zanfaro v4.1 - II: Menu Inicio": the frame holding the menu, centred on the screen.
class TMenuFrame : public QWidget {
    Q_OBJECT
  public:
    explicit TMenuFrame(std::filesystem::path carpeta);
    TMenuDialog* dialogo;
};
