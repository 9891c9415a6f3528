/*
 * Lists the record files of a data folder and opens one in a replay window. The dialog reads each
 * file once to describe it, keeps the paths in the same order as the rows, and on acceptance
 * passes the chosen path to AbrirRepeticion, which reads the file again. RegistroDeHoja goes the
 * other way, from a notebook sheet to its record. All of them take a record as usable once its
 * header could be read, even if the rest is damaged.
 */
#include "viewer/lista_registros.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "historial/ficheros_historial.h"
#include "historial/formato_historial.h"
#include "viewer/ventana_repeticion.h"

using namespace zanfaro::historial;

QWidget* AbrirRepeticion(const std::filesystem::path& fichero,
                         const std::filesystem::path& carpetaDatos, QWidget* padre) {
    Lectura l = LeerFicheroHistorial(fichero);
    if (!l.cabecera) {
        QMessageBox::warning(padre, QString::fromUtf8("Repetición"),
                             QString::fromUtf8(DescribirLectura(l).c_str()));
        return nullptr;
    }
    // The window sets WA_DeleteOnClose on itself, so the returned pointer is good only until the
    // user closes it.
    auto* v = new TVentanaRepeticion(std::move(l.partida), fichero, carpetaDatos,
                                     DescribirLectura(l), padre);
    v->show();
    v->activateWindow();
    return v;
}

std::filesystem::path RegistroDeHoja(const std::filesystem::path& carpetaDatos, int hoja) {
    CuadernoVirtual cv(carpetaDatos);
    cv.Cargarlo();
    // Files are read one after another until one matches, so the cost grows with the number of
    // records; the first match wins.
    for (const auto& f : ListarHistoriales(carpetaDatos)) {
        const Lectura l = LeerFicheroHistorial(f);
        if (l.cabecera && BuscarHoja(cv, l.partida) == hoja) return f;
    }
    return {};
}

namespace {

std::string Descripcion(const std::filesystem::path& f) {
    const Lectura l = LeerFicheroHistorial(f);
    if (!l.cabecera) return f.filename().string() + ": ilegible";
    const PartidaRegistrada& p = l.partida;
    std::string s = p.fecha + "  ";
    for (int i = 0; i < 5; ++i) s += (i ? ", " : "") + p.nombres[i];
    s += "  (" + std::to_string(p.manos.size()) + " manos";
    s += p.final ? ", acabada" : ", sin acabar";
    if (p.en_red) s += ", en red";
    if (!p.origen.empty()) s += ", desde otra";
    if (l.estado != EstadoLectura::Bien) s += ", dañada";
    return s + ")";
}

}  // namespace

TListaRegistros::TListaRegistros(std::filesystem::path carpeta, QWidget* parent)
    : QDialog(parent), carpeta_(std::move(carpeta)) {
    setWindowTitle("Partidas registradas");
    auto* caja = new QVBoxLayout(this);
    lista = new QListWidget(this);
    lista->setMinimumSize(560, 300);
    caja->addWidget(lista);
    ficheros_ = ListarHistoriales(carpeta_);
    // The order must be settled before the rows are added, because Abrir uses the row number as an
    // index into ficheros_.
    std::reverse(ficheros_.begin(), ficheros_.end());
    for (const auto& f : ficheros_) lista->addItem(QString::fromUtf8(Descripcion(f).c_str()));
    if (!ficheros_.empty()) lista->setCurrentRow(0);
    auto* botones = new QDialogButtonBox(this);
    botones->addButton(QString::fromUtf8("Repetir"), QDialogButtonBox::AcceptRole)
        ->setEnabled(!ficheros_.empty());
    botones->addButton(QDialogButtonBox::Close);
    caja->addWidget(botones);
    connect(botones, &QDialogButtonBox::accepted, this, &TListaRegistros::Abrir);
    connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(lista, &QListWidget::itemActivated, this, &TListaRegistros::Abrir);
}

void TListaRegistros::Abrir() {
    const int i = lista->currentRow();
    // currentRow is -1 when no row is current, as in an empty list.
    if (i < 0 || i >= static_cast<int>(ficheros_.size())) return;
    // The replay hangs from this dialog's parent, not from the dialog, which closes on the next
    // line. It closes even if the record proved unreadable and a warning was shown.
    AbrirRepeticion(ficheros_[static_cast<std::size_t>(i)], carpeta_, parentWidget());
    accept();
}
