// The setup program's main dialog and its frame window.
#pragma once

#include <QDialog>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "setup/modelo_setup.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;

// The choices of where "Añade" puts a new deal type.
inline constexpr const char* kTextoAlli = "Allí";
inline constexpr const char* kTextoSiguiente = "Sigte.";

// Shown when ZFR4DATA.DAT exists but cannot be read.
inline constexpr const char* kAvisoDatosDanados =
    "El fichero ZFR4DATA.DAT está dañado y no se ha podido leer.\n"
    "Se muestran los valores por defecto: si pulsas OK, sustituirán a los del fichero.";

// "Zanfaro v4.1 - Setup": edits ZFR4DATA.DAT of a folder and writes it on OK, with the
// computer's level in the preferences file beside it.
class TMenuDialog : public QDialog {
    Q_OBJECT
  public:
    // Loads the settings file of the folder, or the defaults without it.
    explicit TMenuDialog(std::filesystem::path carpeta, QWidget* parent = nullptr);

    // The sub-dialogs, replaceable so that the rules can be driven without modal windows.
    std::function<std::optional<std::string>()> pedirNombre;
    std::function<std::optional<char>()> pedirTipo;
    std::function<bool(std::string&, int&, char&)> pedirConexion;

    // The buttons: the built-in name, format and players; adding and removing a player or a
    // deal type at the selection; the connection dialog; OK (writes the file when there are
    // four players and a deal type); Cancel (ends without writing).
    void Original();
    void AniadeJugador();
    void BorraJugador();
    void AniadePartida();
    void BorraPartida();
    void Conexion();
    void CmOk();
    void Cancel();
    // Escape: the same as Cancel.
    void reject() override;

    // The model as the controls show it now.
    ModeloSetup Modelo() const;

    QLineEdit* EditNombre;
    QListWidget* ListPartida;
    QListWidget* ListJugadores;
    QComboBox* ComboDonde;
    QComboBox* ComboNivel;  // "Nivel del ordenador", kept in the preferences file
    // The ready-made formats "Corta", "Normal", "Larga", and "A medida" for any other list.
    QComboBox* ComboFormato;
    QCheckBox* cb[kNumFlags];

  signals:
    // The dialog is done: the program ends (OK after writing, or Cancel).
    void terminado(int codigo);

  protected:
    void paintEvent(QPaintEvent* e) override;

  private:
    // The constructor's parts: the look, the controls column by column, the sub-dialogs.
    void PonerEstilo();
    void CrearNombreYJugadores();
    void CrearPartida();
    void CrearSonidosYConexion();
    void CrearBotones();
    void CrearNivel();
    bool GuardarNivel() const;
    void ElegirPreajuste(int indice);
    void PonerPreguntas();
    void Mostrar();
    void MostrarPartida(std::optional<int> seleccion);
    void LeerControles();
    std::optional<int> Seleccion(QListWidget* lista) const;

    std::filesystem::path carpeta_;
    ModeloSetup modelo_;
    // The level as the preferences file held it: OK writes it only when the player changed it
    // (or the file named one), so a default the player never chose is not pinned.
    std::optional<int> nivelGuardado_;
};

// "Zanfaro v4.1 - II Setup": the frame that holds the main dialog, centred on the screen.
class TMenuFrame : public QWidget {
    Q_OBJECT
  public:
    explicit TMenuFrame(std::filesystem::path carpeta);
    TMenuDialog* TMenuDial;
};
