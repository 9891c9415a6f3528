// The recorded games of the data folder, newest first, to open one for replay; and opening a
// record, which tells a cut, damaged or foreign file instead of failing on it.
#pragma once

#include <QDialog>
#include <filesystem>
#include <vector>

class QListWidget;

// Opens the replay of a record file over `padre`; a file that is no readable record is told
// in a message. The replay window of a readable one, or null.
QWidget* AbrirRepeticion(const std::filesystem::path& fichero,
                         const std::filesystem::path& carpetaDatos, QWidget* padre);

// The record of the notebook's sheet `hoja` (index), or empty when no record corresponds to it
// (games stored before records were kept).
std::filesystem::path RegistroDeHoja(const std::filesystem::path& carpetaDatos, int hoja);

class TListaRegistros : public QDialog {
    Q_OBJECT
  public:
    explicit TListaRegistros(std::filesystem::path carpetaDatos, QWidget* parent = nullptr);
    QListWidget* lista;

  private:
    void Abrir();
    std::filesystem::path carpeta_;
    std::vector<std::filesystem::path> ficheros_;
};
