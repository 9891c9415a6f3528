/*
 * Builds the setup window and carries the player's edits to disk. The constructor creates the
 * controls, loads the settings file or the defaults into modelo_ and shows them. Changes to the
 * lists and the connection go into modelo_ at once, while the name and the check boxes stay in
 * their controls until CmOk collects them. The computer's level bypasses the model: it goes
 * straight between its list and the preferences file. OK and Cancel both end by emitting
 * terminado, which the frame answers by closing.
 */
#include "setup/menu_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "engine/niveles/nivel.h"
#include "platform/dialog_units.h"
#include "platform/fonts.h"
#include "platform/gray_style.h"
#include "platform/message_box.h"
#include "platform/screen_place.h"
#include "settings/preferencias.h"
#include "setup/dialogos_setup.h"
#include "version.h"

using zanfaro::platform::DluRect;

namespace {

constexpr int kAnchoDialogo = 290;  // dialog units
constexpr int kAltoDialogo = 206;
const char* const kTextosFlag[kNumFlags] = {"Cartas", "Petición", "Bazas", "Resto", "BrivoVoice"};
// The level list, in the order of NivelOrdenador.
const char* const kTextosNivel[] = {"Básico", "Medio", "Fuerte"};

template <class W>
W* Colocar(W* w, int x, int y, int ancho, int alto) {
    w->setGeometry(DluRect(x, y, ancho, alto));
    return w;
}

QPushButton* Boton(QWidget* padre, const char* texto, int id, int x, int y, int ancho, int alto) {
    auto* b = Colocar(new QPushButton(QString::fromUtf8(texto), padre), x, y, ancho, alto);
    b->setObjectName(QString::number(id));
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter in the name field
    // would then press one of them.
    b->setAutoDefault(false);
    return b;
}

QString DeLatin1(const std::string& s) {
    return QString::fromLatin1(s.data(), static_cast<int>(s.size()));
}

}  // namespace

TMenuDialog::TMenuDialog(std::filesystem::path carpeta, QWidget* parent)
    : QDialog(parent), carpeta_(std::move(carpeta)) {
    setWindowTitle(QString::fromUtf8("Zanfaro v%1 - Setup").arg(kVersionZanfaro));
    setFixedSize(DluRect(0, 0, kAnchoDialogo, kAltoDialogo).size());
    PonerEstilo();
    // The control pointers have no value until these calls set them, so all of them must run
    // before Mostrar. CrearNivel also needs carpeta_, which the initializer list has already set.
    CrearNombreYJugadores();
    CrearPartida();
    CrearSonidosYConexion();
    CrearBotones();
    CrearNivel();
    PonerPreguntas();
    LecturaDatos l = LeerDatos(carpeta_);
    // A broken file is shown as the defaults, like a missing one, but the player is told:
    // OK would replace what the file held.
    if (l.estado == EstadoDatos::Correcto)
        modelo_.Cargar(l.datos);
    else
        modelo_.Original();
    Mostrar();
    // The order matters: AniadePartida takes index 1 as "Siguiente" and anything else as "Alli".
    ComboDonde->addItem(QString::fromUtf8(kTextoAlli));
    ComboDonde->addItem(QString::fromUtf8(kTextoSiguiente));
    ComboDonde->setCurrentIndex(0);
    if (l.estado == EstadoDatos::Roto)
        QTimer::singleShot(0, this, [this] {
            zanfaro::platform::ShowMessageBox(this, kAvisoDatosDanados, "AVISO",
                                              zanfaro::platform::MbIcon::Exclamation);
        });
}

void TMenuDialog::reject() {
    // Escape is Cancel: the program ends at once, and no empty frame stays behind.
    Cancel();
}

void TMenuDialog::PonerEstilo() {
    zanfaro::platform::ApplyGrayDialogStyle(this);
    setFont(zanfaro::platform::MakeFont({"Arial", 14, 0, zanfaro::platform::kWeightNormal}));
}

void TMenuDialog::CrearNombreYJugadores() {
    Colocar(new QLabel("Tu Nombre:", this), 10, 30, 44, 10);
    EditNombre = Colocar(new QLineEdit(this), 56, 28, 60, 12);
    EditNombre->setObjectName("104");
    EditNombre->setMaxLength(kDatosMaxNombre);
    zanfaro::MayusculasAlEscribir(EditNombre);

    Colocar(new QLabel("Jugadores:", this), 10, 48, 70, 10);
    ListJugadores = Colocar(new QListWidget(this), 10, 60, 70, 98);
    ListJugadores->setObjectName("101");
    connect(Boton(this, "Añade", 105, 10, 162, 33, 14), &QPushButton::clicked, this,
            &TMenuDialog::AniadeJugador);
    connect(Boton(this, "Borra", 106, 47, 162, 33, 14), &QPushButton::clicked, this,
            &TMenuDialog::BorraJugador);
}

void TMenuDialog::CrearPartida() {
    Colocar(new QLabel("Formato de la \n     Partida:", this), 90, 42, 90, 18);
    ListPartida = Colocar(new QListWidget(this), 90, 60, 96, 84);
    ListPartida->setObjectName("102");
    // The ready-made formats under the list, so that a shorter game is one choice away.
    Colocar(new QLabel("Formato:", this), 90, 148, 32, 10);
    ComboFormato = Colocar(new QComboBox(this), 124, 146, 62, 13);
    ComboFormato->setObjectName("117");
    // "A medida" comes after the presets, so its index equals kPreajustes.size(). MostrarPartida
    // and ElegirPreajuste count on that, and on each preset's enum value being its index.
    for (Preajuste p : kPreajustes) ComboFormato->addItem(NombrePreajuste(p));
    ComboFormato->addItem("A medida");
    // The signal activated comes only from the user's choice, not from setCurrentIndex, so
    // MostrarPartida can move this list without calling ElegirPreajuste again.
    connect(ComboFormato, &QComboBox::activated, this, &TMenuDialog::ElegirPreajuste);
    connect(Boton(this, "Añade", 107, 90, 162, 28, 14), &QPushButton::clicked, this,
            &TMenuDialog::AniadePartida);
    connect(Boton(this, "Borra", 108, 121, 162, 28, 14), &QPushButton::clicked, this,
            &TMenuDialog::BorraPartida);
    // Wide enough for "Sigte." with the arrow, in the field and in its list.
    ComboDonde = Colocar(new QComboBox(this), 152, 162, 44, 14);
    ComboDonde->setObjectName("109");
}

void TMenuDialog::CrearSonidosYConexion() {
    Colocar(new QLabel("   Sonidos   \npor defecto:", this), 200, 42, 70, 18);
    for (int i = 0; i < kNumFlags; ++i) {
        // The four sounds stand 12 units apart, at 60, 72, 84 and 96; the plug-in goes to 122,
        // under its own label.
        int y = i < kFlagPlugIn ? 60 + 12 * i : 122;
        cb[i] = Colocar(new QCheckBox(QString::fromUtf8(kTextosFlag[i]), this), 204, y, 70, 11);
        cb[i]->setObjectName(QString::number(110 + i));
    }
    Colocar(new QLabel("Usar Plug In:", this), 200, 110, 70, 10);
    // The plug-in switch is shown but cannot be changed here.
    cb[kFlagPlugIn]->setEnabled(false);
    connect(Boton(this, "Configurar Conexión", 115, 200, 142, 80, 14), &QPushButton::clicked, this,
            &TMenuDialog::Conexion);
}

void TMenuDialog::CrearBotones() {
    connect(Boton(this, "OK", 1, 10, 184, 50, 16), &QPushButton::clicked, this, &TMenuDialog::CmOk);
    connect(Boton(this, "Original", 103, 120, 184, 50, 16), &QPushButton::clicked, this,
            &TMenuDialog::Original);
    connect(Boton(this, "Cancelar", 2, 230, 184, 50, 16), &QPushButton::clicked, this,
            &TMenuDialog::Cancel);
}

void TMenuDialog::CrearNivel() {
    Colocar(new QLabel("Nivel del ordenador:", this), 124, 30, 76, 10);
    ComboNivel = Colocar(new QComboBox(this), 202, 28, 60, 12);
    ComboNivel->setObjectName("116");
    for (const char* t : kTextosNivel) ComboNivel->addItem(QString::fromUtf8(t));
    const std::string guardado = LeerPreferencias(carpeta_).Texto(ClaveNivel, "");
    // nivelGuardado_ stays empty when the key is absent or LeerNivel does not accept its text; the
    // list then shows NivelPorDefecto.
    if (const auto n = LeerNivel(guardado)) nivelGuardado_ = static_cast<int>(*n);
    ComboNivel->setCurrentIndex(nivelGuardado_.value_or(static_cast<int>(NivelPorDefecto)));
}

// Other keys of the preferences file are kept as they were.
bool TMenuDialog::GuardarNivel() const {
    // No stored level and the list still on the default: there is nothing to write, and that
    // counts as success.
    if (!nivelGuardado_ && ComboNivel->currentIndex() == static_cast<int>(NivelPorDefecto))
        return true;
    // Read again at this moment, so that other keys changed on disk while the dialog was open are
    // not overwritten with old values.
    Preferencias p = LeerPreferencias(carpeta_);
    p.Poner(ClaveNivel, NombreNivel(static_cast<NivelOrdenador>(ComboNivel->currentIndex())));
    return EscribirPreferencias(carpeta_, p);
}

// An empty optional or false means the player cancelled, and the callers then leave the model
// alone. Each dialog lives on the stack and is gone when its question returns.
void TMenuDialog::PonerPreguntas() {
    pedirNombre = [this]() -> std::optional<std::string> {
        TNJDialog d(this);
        std::string n;
        if (d.Execute(n) != QDialog::Accepted) return std::nullopt;
        return n;
    };
    pedirTipo = [this]() -> std::optional<char> {
        TNPDialog d(this);
        char t = 0;
        if (d.Execute(t) != QDialog::Accepted) return std::nullopt;
        return t;
    };
    pedirConexion = [this](std::string& s, int& p, char& t) {
        TCCDialog d(s, p, t, this);
        return d.Execute(s, p, t) == QDialog::Accepted;
    };
}

// Overwrites the name and the check boxes with the model's values, so anything typed there and not
// yet collected is lost. It suits loading and "Original"; the list edits refresh just their own
// list. The level is not touched.
void TMenuDialog::Mostrar() {
    EditNombre->setText(DeLatin1(modelo_.nombre));
    ListJugadores->clear();
    for (const auto& j : modelo_.jugadores) ListJugadores->addItem(DeLatin1(j));
    MostrarPartida(std::nullopt);
    for (int i = 0; i < kNumFlags; ++i) cb[i]->setChecked(modelo_.flags[i]);
}

// Rebuilds the list from the model, which drops the old selection; seleccion names the row to
// select afterwards, if any.
void TMenuDialog::MostrarPartida(std::optional<int> seleccion) {
    ListPartida->clear();
    for (const auto& e : modelo_.EntradasPartida())
        ListPartida->addItem(QString::fromLatin1(e.c_str()));
    if (seleccion) ListPartida->setCurrentRow(*seleccion);
    // The format list follows the deal types: when they match a preset it shows that preset,
    // otherwise "A medida".
    const auto preajuste = PreajusteDe(modelo_.TipoPartida);
    ComboFormato->setCurrentIndex(preajuste ? static_cast<int>(*preajuste)
                                            : static_cast<int>(kPreajustes.size()));
}

void TMenuDialog::ElegirPreajuste(int indice) {
    if (indice < 0 || indice >= static_cast<int>(kPreajustes.size())) {
        // The model stays as it is. If its types still equal a preset, the redraw puts the format
        // list back on that preset.
        MostrarPartida(std::nullopt);  // "A medida" is whatever the list holds
        return;
    }
    modelo_.TipoPartida = FormatoPreajuste(kPreajustes[static_cast<std::size_t>(indice)]);
    MostrarPartida(std::nullopt);
}

void TMenuDialog::LeerControles() {
    modelo_ = Modelo();
}

std::optional<int> TMenuDialog::Seleccion(QListWidget* lista) const {
    int fila = lista->currentRow();
    // In a Qt list the current row need not be selected, so a row counts only when its item is
    // really highlighted. Otherwise "Borra" could act on a row the player never picked.
    if (fila < 0 || !lista->currentItem() || !lista->currentItem()->isSelected())
        return std::nullopt;
    return fila;
}

ModeloSetup TMenuDialog::Modelo() const {
    ModeloSetup m = modelo_;
    // The cut comes after the upper-casing because that can lengthen the text: "ß" becomes "SS".
    // Latin-1 then gives one byte per character, so 7 characters fit the name field.
    m.nombre = EditNombre->text().toUpper().left(kDatosMaxNombre).toLatin1().toStdString();
    // The disabled plug-in box is read too, so its flag goes back with the value Mostrar gave it.
    for (int i = 0; i < kNumFlags; ++i) m.flags[i] = cb[i]->isChecked();
    return m;
}

// Changes just the model and the controls; the file keeps its old contents until OK, and Cancel
// still discards the reset.
void TMenuDialog::Original() {
    modelo_.Original();
    Mostrar();
}

void TMenuDialog::AniadeJugador() {
    auto nombre = pedirNombre();
    if (!nombre || !modelo_.AniadeJugador(*nombre)) return;
    // Shows the name as the model stored it, not as it was typed.
    ListJugadores->addItem(DeLatin1(modelo_.jugadores.back()));
}

void TMenuDialog::BorraJugador() {
    auto sel = Seleccion(ListJugadores);
    if (!modelo_.BorraJugador(sel)) return;
    // takeItem gives up ownership of the item, so it must be deleted here. Removing the same row
    // from the model and the list keeps their indexes in step.
    delete ListJugadores->takeItem(sel.value_or(0));
    // The list would move the selection to the next name, and a second "Borra" would then
    // delete a player nobody chose: nothing stays selected.
    ListJugadores->setCurrentRow(-1);
    ListJugadores->clearSelection();
}

void TMenuDialog::AniadePartida() {
    auto sel = Seleccion(ListPartida);
    // Asked before the dialog opens, so that the player does not choose a type that could not be
    // placed.
    if (!modelo_.PuedeAniadirPartida(sel)) return;
    auto tipo = pedirTipo();
    if (!tipo) return;
    auto lugar = ComboDonde->currentIndex() == 1 ? LugarPartida::Siguiente : LugarPartida::Alli;
    auto nueva = modelo_.AniadePartida(sel, *tipo, lugar);
    MostrarPartida(nueva);
}

void TMenuDialog::BorraPartida() {
    if (modelo_.BorraPartida(Seleccion(ListPartida))) MostrarPartida(std::nullopt);
}

// Works on copies, so a cancelled dialog changes nothing. In the model, SendServer holds the
// server and email holds the port; they reach the disk with OK.
void TMenuDialog::Conexion() {
    std::string servidor = modelo_.SendServer;
    int puerto = modelo_.email;
    char tipo = modelo_.TipoConex;
    if (!pedirConexion(servidor, puerto, tipo)) return;
    modelo_.SendServer = servidor;
    modelo_.email = puerto;
    modelo_.TipoConex = tipo;
}

void TMenuDialog::CmOk() {
    // Must come first: PuedeGuardar and Datos see the model, not the controls. A refusal leaves
    // the dialog open with everything in it.
    LeerControles();
    if (!modelo_.PuedeGuardar()) return;
    if (!EscribirDatos(carpeta_, modelo_.Datos())) {
        // Everything typed stays in the dialog; the old file is untouched.
        zanfaro::platform::ShowMessageBox(this,
                                          "No se pudo escribir el fichero ZFR4DATA.DAT.\n"
                                          "Comprueba la carpeta del juego y pulsa OK de nuevo.",
                                          "ERROR", zanfaro::platform::MbIcon::Stop);
        return;
    }
    // By now the settings file is already written. If the level fails, the dialog stays open and a
    // second OK writes both again.
    if (!GuardarNivel()) {
        zanfaro::platform::ShowMessageBox(this,
                                          "No se pudo escribir el fichero ZFR4PREF.INI.\n"
                                          "Comprueba la carpeta del juego y pulsa OK de nuevo.",
                                          "ERROR", zanfaro::platform::MbIcon::Stop);
        return;
    }
    emit terminado(0);
}

void TMenuDialog::Cancel() {
    emit terminado(0);
}

void TMenuDialog::paintEvent(QPaintEvent* e) {
    // The base class paints first, so that the title lands on top; the opaque mode fills the space
    // behind its letters with grey.
    QDialog::paintEvent(e);
    QPainter p(this);
    p.setFont(zanfaro::platform::MakeFont({"Arial", 24, 12, zanfaro::platform::kWeightNormal}));
    p.setPen(QColor(180, 0, 60));
    p.setBackgroundMode(Qt::OpaqueMode);
    p.setBackground(QColor(192, 192, 192));
    p.drawText(QRect(20, 10, width() - 20, 30), Qt::AlignLeft | Qt::AlignTop,
               "Personaliza la Zanfaro v4 - II");
}

TMenuFrame::TMenuFrame(std::filesystem::path carpeta) {
    setWindowTitle(QString::fromUtf8("Zanfaro v%1 - II Setup").arg(kVersionZanfaro));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    TMenuDial = new TMenuDialog(std::move(carpeta), this);
    // A QDialog is a window of its own even with a parent; this flag turns it into an ordinary
    // child inside the frame.
    TMenuDial->setWindowFlags(Qt::Widget);
    TMenuDial->move(0, 0);
    // The frame takes its size from the finished dialog, and it must have that size before it is
    // centred.
    setFixedSize(TMenuDial->size());
    connect(TMenuDial, &TMenuDialog::terminado, this, [this](int) { close(); });
    zanfaro::platform::CenterOnScreen(this);
}
