#include "connector/invitacion.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>
#include <chrono>
#include <thread>

#include "connector/conector.h"
#include "connector/dibujo.h"
#include "connector/direcciones.h"
#include "platform/gray_style.h"
#include "platform/net_names.h"
#include "platform/tcp_socket.h"
#include "platform/text.h"

using namespace zanfaro::irc;
namespace comms = zanfaro::comms;

namespace {

const QColor kGris(136, 136, 136);
constexpr int kXJugadores = 80;      // where the text beside the cards starts
constexpr int kMargenJugadores = 6;  // kept free at the dialog's right edge
const QColor kVerdeTexto(0, 127, 0);
// White on the green reads at 5.2:1; black there only at 4.0:1.
const QColor kTintaInvitacion(255, 255, 255);
constexpr const char* kTick = "bvcsi.bmp";
constexpr const char* kCruz = "bvcno.bmp";
constexpr const char* kReto = "bvcreto.bmp";
constexpr const char* kMascara = "bvcmasc.bmp";

// Works on a copy of the widget's palette, so its other colours stay as they were. The role is
// Window for a dialog and Base for the paper of a line edit.
void Fondo(QWidget* w, const QColor& color, QPalette::ColorRole papel) {
    QPalette p = w->palette();
    p.setColor(papel, color);
    w->setPalette(p);
}

QPushButton* Boton(QDialog* d, const char* texto, QRect donde, int resultado) {
    auto* b = new QPushButton(texto, d);
    b->setGeometry(donde);
    // The number given here becomes the result of the modal run, which Invitar and MeHanInvitado
    // compare with 1 and 2.
    QObject::connect(b, &QPushButton::clicked, d, [d, resultado] { d->done(resultado); });
    return b;
}

// How an invited connector tries the offered addresses: each for a moment, a few rounds.
constexpr auto kPlazoSonda = std::chrono::seconds(3);
constexpr int kEsperaSondaMs = 700;
constexpr auto kPausaSonda = std::chrono::milliseconds(50);

// The start messages: the classic one with the dotted address for connectors that know
// only it (they play on a LAN as they always did), and one with the whole list, which they
// drop, whenever it says more than that.
void EnviarInicio(IRCInterface& irc, const std::string& destinos, const std::string& clasica,
                  const std::vector<zanfaro::comms::Direccion>& lista) {
    const auto d = zanfaro::comms::LeerDireccion(clasica);
    const bool esClasica = d && zanfaro::comms::EsDireccionClasica(*d);
    if (!lista.empty() && !(esClasica && lista.size() == 1 && lista.front() == *d))
        irc.PrivMsg(destinos.c_str(), TextoInicioDirecciones(TextoListaDirecciones(lista)).c_str());
    if (esClasica || lista.empty()) irc.PrivMsg(destinos.c_str(), TextoInicio(clasica).c_str());
}

// The seat whose invited name is the own one, the last that matches; 0 when none.
int AsientoPropio(const IRCInterface& irc, const char* nombre) {
    // Entry 0 holds the inviter, so the search covers the guests in 1 to 4 and 0 is free to mean
    // that the name was not found.
    int asiento = 0;
    for (int k = 1; k <= 4; ++k) {
        if (IgualesSinCaso(irc.parametros[k], nombre)) asiento = k;
    }
    return asiento;
}

}  // namespace

TInvitaDialog::TInvitaDialog(char (*tabla)[kLargoNick], int n, IRCInterface* irc, QWidget* parent,
                             std::filesystem::path carpeta)
    : QDialog(parent), MyIRC(irc), cuantos(n), carpeta_(std::move(carpeta)) {
    setWindowTitle("Jugar una partida con...");
    setFixedSize(Unidades(0, 0, 196, 122).size());
    // Only pointers are kept: the table must outlive the dialog, and what NoQuiere writes is seen
    // by the caller afterwards.
    for (int k = 0; k < 4; ++k) nombres[k] = tabla[k];
    for (int i = 0; i < 5; ++i) {
        ENomb[i] = new QLineEdit(this);
        ENomb[i]->setGeometry(Unidades(15, 17 + 19 * i, 55, 11));
    }
    vamosalla = Boton(this, "Vamos allá", Unidades(138, 30, 50, 14), 1);
    vamosalla->setDefault(true);
    Boton(this, "Cancelar", Unidades(138, 57, 50, 14), 2);
    zanfaro::platform::AddShade(this, zanfaro::platform::ShadeKind::VerticalDip, 127, 3, 4, 114);
    zanfaro::platform::ApplyGrayDialogStyle(this);
    // Must come last, because it fills the line edits and disables the button created above.
    SetupWindow();
}

void TInvitaDialog::SetupWindow() {
    MyIRC->ActivaMensajes(this);
    vamosalla->setEnabled(false);
    ENomb[0]->setText("TU");
    for (int i = 0; i < 5; ++i) {
        ENomb[i]->setReadOnly(true);
        // Box 0 is the inviter, so box i shows row i - 1. With two guests, boxes 1 and 2 get names
        // and boxes 3 and 4 turn grey.
        if (i >= 1 && i <= cuantos) ENomb[i]->setText(zanfaro::platform::ToQString(nombres[i - 1]));
        if (i > cuantos) Gris(i);
    }
    Fondo(this, kVerdeFondo, QPalette::Window);
}

void TInvitaDialog::Gris(int asiento) {
    Fondo(ENomb[asiento], kGris, QPalette::Base);
    ENomb[asiento]->setEnabled(false);
}

void TInvitaDialog::EvIRCMsg(unsigned wParam, long lParam) {
    MyIRC->DesactivaMensajes(this);
    int evento = MyIRC->Event(wParam, lParam, kFaseCanal);
    if (evento == kEvEnlace && std::string(MyIRC->parametros[1]) == kLineaPuedoTunel) {
        const int k = MyIRC->parametros[0][0] - '0';
        if (k <= cuantos && nombres[k - 1][0] != '\0' && EsNickDe(MyIRC->remitente, nombres[k - 1]))
            puedeTunel[k] = true;
    }
    int asiento = AsientoDeRespuesta(evento);
    // Only the nickname invited to that seat may answer for it.
    if (asiento > 0 && asiento <= cuantos && nombres[asiento - 1][0] != '\0' &&
        EsNickDe(MyIRC->remitente, nombres[asiento - 1])) {
        if (EsRechazo(evento)) {
            NoQuiere(asiento);
        } else {
            Devuelto(asiento);
        }
    }
    MyIRC->ActivaMensajes(this);
}

void TInvitaDialog::Devuelto(int a) {
    // devueltos tells that the seat has answered and deacu what it answered; the painting needs
    // both to tell a refusal from silence.
    devueltos[a] = 'S';
    deacu[a] = 'S';
    update();
    JugarPartida();
}

void TInvitaDialog::NoQuiere(int a) {
    devueltos[a] = 'S';
    deacu[a] = 'N';
    Gris(a);
    // This clears the row in the caller's table, from which Invitar later builds the recipients of
    // the start message.
    nombres[a - 1][0] = '\0';
    update();
    JugarPartida();
}

void TInvitaDialog::JugarPartida() {
    // Entry 0 starts as answered, so only guests can hold the button back. With two guests, an
    // answer from seat 1 alone leaves devueltos[2] at 'N' and the method returns; the answer from
    // seat 2 enables the button. Refusals count as answers.
    for (int i = 0; i <= cuantos; ++i) {
        if (devueltos[i] == 'N') return;
    }
    vamosalla->setEnabled(true);
}

void TInvitaDialog::paintEvent(QPaintEvent* e) {
    QDialog::paintEvent(e);
    QPainter p(this);
    const QImage tick = Imagen(carpeta_, kTick), cruz = Imagen(carpeta_, kCruz);
    for (int i = 0; i <= cuantos; ++i) {
        // An accepted seat gets the tick, one that answered without accepting gets the cross, and
        // a silent one gets no mark. Row 0 starts as accepted, so the inviter shows a tick from
        // the beginning.
        const QImage* marca = deacu[i] == 'S' ? &tick : devueltos[i] == 'S' ? &cruz : nullptr;
        if (marca == nullptr) continue;
        // Both corners belong to a QRect built from two points, so this is a 19 x 19 square that
        // starts one pixel above and to the left of the picture. For i = 2 it spans y 89 to 107.
        // It is drawn even when the picture could not be loaded.
        p.fillRect(QRect(QPoint(159, 29 + 30 * i), QPoint(177, 47 + 30 * i)), Qt::black);
        if (!marca->isNull()) p.drawImage(160, 30 + 30 * i, *marca);
    }
}

TInvitacion::TInvitacion(QWidget* parent, IRCInterface* irc, std::filesystem::path carpeta)
    : QDialog(parent), MyIRC(irc), carpeta_(std::move(carpeta)) {
    setWindowTitle("Has recibido una invitación para jugar una partida");
    setFixedSize(Unidades(0, 0, 207, 100).size());
    aceptar = Boton(this, "Aceptar", Unidades(60, 80, 50, 14), 1);
    aceptar->setDefault(true);
    rechazar = Boton(this, "Rechazar", Unidades(147, 80, 50, 14), 2);
    zanfaro::platform::ApplyGrayDialogStyle(this);
    Fondo(this, kVerdeFondo, QPalette::Window);
}

void TInvitacion::paintEvent(QPaintEvent* e) {
    QDialog::paintEvent(e);
    QPainter p(this);
    const QImage reto = Imagen(carpeta_, kReto), mascara = Imagen(carpeta_, kMascara);
    if (!reto.isNull() && !mascara.isNull()) {
        // The mask is combined with AND first: its white pixels keep the background and its black
        // ones clear it. The OR that follows puts the picture into the cleared area, where black
        // picture pixels change nothing. The order matters, and either image alone would spoil the
        // background, hence the test for both.
        p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
        p.drawImage(QRect(5, 49, 50, 50), mascara);
        p.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
        p.drawImage(QRect(5, 49, 50, 50), reto);
        // Back to normal blending before the text is drawn.
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    const QFont f = Fuente("Arial", 14, 6, 400);
    const char(*par)[kLargoParametro] = MyIRC->parametros;
    Escribe(p, 80, 50, "Has recibido invitación de: " + zanfaro::platform::ToQString(par[0]), f,
            kTintaInvitacion, kVerdeTexto);
    const int alto = QFontMetrics(f).height();
    const QStringList lineas = LineasJugadores();
    for (int i = 0; i < lineas.size(); ++i)
        Escribe(p, 80, 90 + alto * i, lineas[i], f, kTintaInvitacion, kVerdeTexto);
}

QStringList TInvitacion::LineasJugadores() const {
    const char(*par)[kLargoParametro] = MyIRC->parametros;
    QStringList nombres;
    // The names are packed from entry 0, the inviter, and the first empty entry ends the list.
    for (int i = 0; i < kNumParametros && par[i][0] != '\0'; ++i)
        nombres << zanfaro::platform::ToQString(par[i]);
    // Five long names do not fit one line beside the cards: the list wraps between names.
    const QFontMetrics m(Fuente("Arial", 14, 6, 400));
    // A dialog 310 pixels wide would leave 310 - 80 - 6 = 224 for each line. The font measured
    // here has to match the one paintEvent draws with.
    const int ancho = width() - kXJugadores - kMargenJugadores;
    QStringList lineas{"Jugadores:"};
    for (const QString& n : nombres) {
        const QString junto = lineas.back() + " " + n;
        // The first name joins the heading even when it is too wide, so the heading does not stand
        // alone. A later name that would pass the limit opens a new line.
        if (m.horizontalAdvance(junto) <= ancho || lineas.back() == "Jugadores:")
            lineas.back() = junto;
        else
            lineas << n;
    }
    return lineas;
}

// The connector dialog's part of the flow.

// The selected players in the list's order, this connector's own name left out.
QList<QListWidgetItem*> TConectorDialog::ElegidosParaInvitar() {
    const QString propio = zanfaro::platform::ToQString(nombre);
    for (QListWidgetItem* item : Jugadores->selectedItems()) {
        if (item->text() == propio) item->setSelected(false);
    }
    QList<QListWidgetItem*> elegidos = Jugadores->selectedItems();
    std::sort(elegidos.begin(), elegidos.end(), [this](QListWidgetItem* a, QListWidgetItem* b) {
        return Jugadores->row(a) < Jugadores->row(b);
    });
    return elegidos;
}

// Where the friends can reach the server that starts after the invitation, told before the
// invitation goes out (this may ask the router for a mapping: a few seconds at most).
void TConectorDialog::BuscarAnfitrion() {
    SoltarMapeo();
    Sistema("Buscando por dónde pueden llegar tus amigos...");
    // The line is shown before the wait; lines from IRC wait in the socket meanwhile.
    MyIRC->DesactivaMensajes(this);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    anfitrion_ = BuscarDirecciones(MyIRC->DireccionLocal(), comms::kPuertoJuego);
    MyIRC->ActivaMensajes(this);
    Sistema(anfitrion_.aviso);
}

void TConectorDialog::Invitar() {
    if (terminado_ || !MyIRC || esperandoEnlaces_) return;
    const QList<QListWidgetItem*> elegidos = ElegidosParaInvitar();
    if (elegidos.isEmpty() || elegidos.size() >= 5) return;

    char tabla[5][kLargoNick] = {};
    std::vector<std::string> invitados;
    for (int k = 0; k < elegidos.size(); ++k) {
        CopiaCortada(tabla[k], kLargoNick, elegidos[k]->text().toUtf8().constData());
        invitados.push_back(tabla[k]);
    }
    // Without a reachable interface the loopback address still serves players on this machine.
    char direccion[16] = "127.0.0.1";
    MyIRC->GetLocalIP(direccion);
    BuscarAnfitrion();
    // Older connectors never read the invitation's address: it may be any written form.
    const std::string enInvitacion = anfitrion_.direcciones.empty()
                                         ? std::string(direccion)
                                         : comms::TextoDireccion(anfitrion_.direcciones.front());
    MyIRC->PrivMsg(DestinosDe(invitados).c_str(),
                   TextoInvitacion(nombre, invitados, enInvitacion).c_str());

    TInvitaDialog dialogo(tabla, static_cast<int>(elegidos.size()), MyIRC.get(), this,
                          entorno_.carpeta);
    if (entorno_.ejecutarModal(dialogo) != 1) {
        SoltarMapeo();
        MyIRC->ActivaMensajes(this);
        return;
    }
    EmpezarPartida(dialogo, tabla, direccion);
}

// The invitation was answered: the guests who accepted are told where to come, the server
// starts, and this player's client once every tunnel is up.
void TConectorDialog::EmpezarPartida(const TInvitaDialog& dialogo, const char (*tabla)[kLargoNick],
                                     const char* direccion) {
    // Guests who cannot reach this address come in through tunnels, when they can.
    std::vector<int> tunelados;
    std::vector<std::string> directos;
    // A public IPv4 address or a mapping on the router reaches them without one.
    const std::string publica = IPv4DesdeInternet(anfitrion_);
    const bool tunel = TunelDisponible() &&
                       HaceFaltaTunel(publica.empty() ? direccion : publica, entorno_.Datos());
    for (int k = 1; k <= dialogo.cuantos; ++k) {
        if (tabla[k - 1][0] == '\0') continue;
        if (tunel && dialogo.puedeTunel[k])
            tunelados.push_back(k);
        else
            directos.push_back(tabla[k - 1]);
    }
    std::string destinos = DestinosDe(directos);
    // When everybody refused there is nobody to tell; the game still starts here.
    if (!destinos.empty()) EnviarInicio(*MyIRC, destinos, direccion, anfitrion_.direcciones);
    // The server renews the invitation's mapping from its start on and removes it at its end.
    anfitrion_.mapeo.reset();
    entorno_.lanzar("zfr4sv", {"2"});
    if (!tunelados.empty()) return EmpezarEnlaces(tunelados, tabla);
    entorno_.lanzar("zfr4cl", {"2"});
    Terminar(0);
}

void TConectorDialog::MeHanInvitado() {
    TInvitacion dialogo(this, MyIRC.get(), entorno_.carpeta);
    int resultado = entorno_.ejecutarModal(dialogo);
    int asiento = AsientoPropio(*MyIRC, nombre);
    if (asiento == 0) return;
    const std::string destino = NickDe(MyIRC->parametros[0]);
    if (resultado == 1) {
        // Before the acceptance, so that the inviter knows it when the last answer comes.
        if (TunelDisponible())
            MyIRC->PrivMsg(destino.c_str(), TextoEnlace(asiento, kLineaPuedoTunel).c_str());
        MyIRC->PrivMsg(destino.c_str(), TextoAcepto(asiento).c_str());
        CopiaCortada(invitador, sizeof invitador, MyIRC->parametros[0]);
        asientoPropio = asiento;
        enlace_.reset();
    } else if (resultado == 2) {
        MyIRC->PrivMsg(destino.c_str(), TextoRechazo(asiento).c_str());
    }
}

void TConectorDialog::SoltarMapeo() {
    if (anfitrion_.mapeo) zanfaro::mapeo::Quitar(*anfitrion_.mapeo, std::chrono::seconds(2));
    anfitrion_.mapeo.reset();
}

void TConectorDialog::EjecutarZanfaEn(const char* lista) {
    // The list comes from another player: only what reads as IP addresses is kept, and the
    // address reaches the client's command line in its written form.
    std::string texto = lista;
    // A list that filled the event's field may have lost the end of its last address, which
    // could then read as another one: that part is left out.
    if (texto.size() + 1 >= kLargoParametro) texto.erase(std::min(texto.size(), texto.rfind(',')));
    const std::vector<comms::Direccion> direcciones = LeerListaDirecciones(texto);
    const bool seis = !zanfaro::platform::OwnGlobalIPv6().empty();
    std::optional<comms::Direccion> elegida;
    // The server starts just after the message: rounds for a few seconds give it time to
    // listen.
    const auto hasta = std::chrono::steady_clock::now() + kPlazoSonda;
    for (bool ultima = false; !ultima && !elegida;) {
        ultima = std::chrono::steady_clock::now() >= hasta;
        bool alguna = false;
        auto llega = [&alguna](const comms::Direccion& d) {
            zanfaro::platform::TcpSocket s;
            alguna = alguna || s.Connect(d.host, d.puerto, kEsperaSondaMs) == 0;
            return alguna;
        };
        std::optional<comms::Direccion> d = ElegirDireccion(direcciones, seis, llega);
        if (!d) break;  // nothing here can reach any of them
        if (alguna || ultima) elegida = d;
        if (!elegida) std::this_thread::sleep_for(kPausaSonda);
    }
    if (!elegida) {
        Sistema("La invitación no trae ninguna dirección a la que llegar desde aquí.");
        return;
    }
    const std::string escrita = comms::TextoDireccion(*elegida);
    Sistema("Conectando con la partida en " + escrita);
    entorno_.lanzar("zfr4cl", {"3", escrita});
    Terminar(0);
}

void TConectorDialog::EjecutarZanfa(const char* dir) {
    // The address comes from another player: it reaches the client's command line only as a
    // plain dotted IPv4 address.
    if (!EsDireccionIPv4(dir)) return;
    entorno_.lanzar("zfr4cl", {"3", dir});
    Terminar(0);
}
