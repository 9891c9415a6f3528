// From the click on the presentation to a seat at the table: the own address,
// the connection with its attempts, the name, the rosters and the late join.

#include <QMetaObject>
#include <QPointer>
#include <QTimer>
#include <cstdio>
#include <cstring>

#include "base/wsa_errors.h"
#include "client/disposicion.h"
#include "client/zanfaro4.h"
#include "comms/client_frames.h"
#include "comms/frame_text.h"
#include "platform/error_text.h"
#include "platform/net_names.h"
#include "platform/process.h"
#include "settings/zfr4data.h"

using namespace zanfaro::comms;
namespace plataforma = zanfaro::platform;

namespace {

using zanfaro::kAzulOscuro;
using zanfaro::kNegro;
using zanfaro::kRojoOscuro;
const QColor& kVerdeOscuro = zanfaro::kFieltro;

constexpr int kIntentosConexion = 10;
constexpr int kIntentosNombre = 12;
constexpr int kEsperaConexionMs = 5000;
// Between the attempts on a server this window started: it needs a moment to open its port.
constexpr int kEsperaArranqueMs = 300;
// zfr4sv's exit code when another program holds its port.
constexpr int kServidorPuertoOcupado = 3;

// The connect errors after which another attempt cannot help.
const char* FalloDefinitivo(int codigo) {
    switch (codigo) {
        case plataforma::WSAEADDRINUSE:
            return "Problemas conectando: la dirección ya está en uso.";
        case plataforma::WSAENETUNREACH:
        case plataforma::WSAEHOSTUNREACH:
            return "Parece que no hay conexión a red.";
        case plataforma::WSAEADDRNOTAVAIL:
            return "La dirección no es válida.";
        case plataforma::WSAEINTR:
            return "Cancelado por el usuario.";
    }
    return nullptr;
}

}  // namespace

void TZanfaroWindow::StartGame() {
    PJuego->fase = zanfaro::kFaseConectando;
    LecturaDatos l = LeerDatos(entorno.Datos(), CampoDatos::Nombre);
    // Without a settings file the default name still lets the player in.
    const std::string nombre =
        l.estado == EstadoDatos::Correcto ? l.datos.nombre : std::string(NOMBREORIGINAL);
    std::snprintf(PJuego->MiNombre, sizeof PJuego->MiNombre, "%.7s", nombre.c_str());
    EstablecerConexiones();
}

void TZanfaroWindow::EstablecerConexiones() {
    PJuego->quesoyyo = 1;
    PJuego->comojuego = 1;  // the socket layer is always there
    PJuego->fase = zanfaro::kFaseRedLista;
    if (!Dibujar("BMP4//PANTALLA.BMP", 0, 0, 640, 480)) FaltaFichero();
    if (PJuego->finjuego) return;
    const int ip = ObtenerDireccionIP();
    if (std::strlen(PJuego->NombreHost) < 40)
        Linea(std::string("Nombre Host: ") + PJuego->NombreHost + ".", kNegro);
    else
        Linea("Nombre host muy largo.", kNegro);
    if (ip == -1) {
        Linea("Sin red: dirección (local) 127.0.0.1", kNegro);
        std::snprintf(PJuego->MiDireccionIP, sizeof PJuego->MiDireccionIP, "127.0.0.1");
    } else {
        Linea(std::string("Dirección IP: ") + PJuego->MiDireccionIP, kNegro);
    }
    ConectarConServidor();
}

// The host name often resolves to a loopback address here, which other
// machines cannot reach: the address of an interface is taken instead.
int TZanfaroWindow::ObtenerDireccionIP() {
    const std::string host = plataforma::HostName();
    std::snprintf(PJuego->NombreHost, sizeof PJuego->NombreHost, "%s",
                  host.empty() ? "ERROR EN NOMBRE" : host.c_str());
    const std::string propia = plataforma::OwnAddress();
    if (propia == "127.0.0.1") return -1;
    std::snprintf(PJuego->MiDireccionIP, sizeof PJuego->MiDireccionIP, "%s", propia.c_str());
    return 1;
}

void TZanfaroWindow::ConectarConServidor() {
    char* destino = PJuego->DireccionServidor;
    const std::size_t tam = sizeof PJuego->DireccionServidor;
    switch (cj) {
        case 0:
            std::snprintf(destino, tam, "127.0.0.1");
            break;
        case 1:
            std::snprintf(destino, tam, "%s", preguntas->PedirDireccion().c_str());
            break;
        case 2:
            std::snprintf(destino, tam, "%s", PJuego->MiDireccionIP);
            break;
        case 3:
            std::snprintf(destino, tam, "%.15s", ldip);
            break;
        default:
            preguntas->Mensaje("No sé cómo has abierto la mesa. Ábrela desde el menú Zanfaro4.",
                               "ERROR", true);
            return;
    }
    Conectardos();
}

// The attempts run on the event loop, one after the other: the window stays
// live and the connecting animation moves on its timer meanwhile.
void TZanfaroWindow::Conectardos() {
    enlace = entorno.crearEnlace ? entorno.crearEnlace() : CrearEnlaceTcp(this);
    enlace->AlLeer([this] { LeerSocket(); });
    Linea("Abriendo conexión a servidor...", kAzulOscuro);
    ArmarTimer(zanfaro::kTimerConectando, zanfaro::kMsConectando);
    fallosConexion = 0;
    IntentarConexion();
}

void TZanfaroWindow::IntentarConexion() {
    if (PJuego->finjuego) return;
    char texto[80];
    std::snprintf(texto, sizeof texto, "Conectando a: %s:%d", PJuego->DireccionServidor,
                  entorno.puerto);
    Linea(texto, kNegro);
    RefrescarStatus();
    // Only a dotted address is ever tried: the text comes from the command line
    // or the address dialog and must not start a name look-up.
    if (!plataforma::IsDottedAddress(PJuego->DireccionServidor)) {
        PararTimer(zanfaro::kTimerConectando);
        ShutError("La dirección no es válida.");
        return;
    }
    const int codigo = enlace->Conectar(PJuego->DireccionServidor, entorno.puerto,
                                        [this](int c) { ConexionResuelta(c); });
    if (codigo != 0) return ConexionResuelta(codigo);
    // A host that never answers would hold the attempt for minutes.
    esperaConexion = startTimer(kEsperaConexionMs);
}

void TZanfaroWindow::ConexionResuelta(int codigo) {
    if (esperaConexion) killTimer(esperaConexion);
    esperaConexion = 0;
    if (PJuego->finjuego) return;
    if (codigo == 0) return Conectado();
    enlace->Cerrar();
    if (codigo == plataforma::WSAECONNREFUSED && ArrancarServidorPropio()) return;
    if (const char* fatal = FalloDefinitivo(codigo)) {
        PararTimer(zanfaro::kTimerConectando);
        ShutError(fatal);
        return;
    }
    if (++fallosConexion >= kIntentosConexion) {
        PararTimer(zanfaro::kTimerConectando);
        ShutError("Diez intentos. Saliendo.");
        return;
    }
    char texto[80];
    std::snprintf(texto, sizeof texto, "%s. %s", plataforma::ErrorWithMeaning(codigo).c_str(),
                  codigo == plataforma::WSAECONNREFUSED ? "¿Hay servidor?" : "Reintentando.");
    Linea(texto, kAzulOscuro);
    RefrescarStatus();
    // Again at once, but from the event loop: this may be the socket's own
    // notification still running.
    QTimer::singleShot(servidorArrancado ? kEsperaArranqueMs : 0, this,
                       [this] { IntentarConexion(); });
}

// Modes 0 and 2 play on a server of this machine. Nobody listening there means none runs (an
// idle one ends by itself, and the player may have waited longer on the title screen): the
// one beside this program is started in the same mode, once, and the attempts begin again.
bool TZanfaroWindow::ArrancarServidorPropio() {
    if ((cj != 0 && cj != 2) || servidorArrancado) return false;
    servidorArrancado = true;
    QPointer<TZanfaroWindow> vivo(this);
    auto acabado = [vivo](int c) {
        if (vivo) vivo->ServidorPropioAcabado(c);
    };
    const bool arrancado =
        entorno.arrancarServidor
            ? entorno.arrancarServidor(cj, acabado)
            : plataforma::StartWatchedProgram("zfr4sv.exe", {std::to_string(cj)}, acabado);
    if (!arrancado) {
        Linea("No se pudo arrancar el servidor.", kAzulOscuro);
        return false;
    }
    Linea("No había servidor: arrancando uno.", kAzulOscuro);
    RefrescarStatus();
    fallosConexion = 0;
    QTimer::singleShot(kEsperaArranqueMs, this, [this] { IntentarConexion(); });
    return true;
}

// The server this window started has ended. Before the connection that is its failure to
// open, told to the player; afterwards the connection tells the end.
void TZanfaroWindow::ServidorPropioAcabado(int codigo) {
    if (PJuego->finjuego || PJuego->fase >= zanfaro::kFaseConectado) return;
    if (esperaConexion) killTimer(esperaConexion);
    esperaConexion = 0;
    ShutError(codigo == kServidorPuertoOcupado
                  ? "El servidor no puede abrir su puerto: lo tiene otro programa."
                  : "El servidor no ha podido arrancar.");
}

void TZanfaroWindow::Conectado() {
    PararTimer(zanfaro::kTimerConectando);
    Linea("Conectado a servidor.", kRojoOscuro);
    PJuego->fase = zanfaro::kFaseConectado;
    RefrescarStatus();
    PJuego->SockServ = enlace->Descriptor();
    PJuego->PJugador[0]->sock = PJuego->SockServ;
    // The server's first frame only says it is there; the name goes once it
    // has come (see AtenderServidor), and the window stays live meanwhile.
    esperandoBienvenida = true;
    esperaBienvenida = startTimer(entorno.msBienvenidaLenta);
    AvisarLectura();
}

void TZanfaroWindow::MandarNombre() {
    esperandoBienvenida = false;
    PararTimer(zanfaro::kTimerReloj);
    if (esperaBienvenida) killTimer(esperaBienvenida);
    esperaBienvenida = 0;
    if (!enlace->Enviar(BuildNameFrame(PJuego->MiNombre), kIntentosNombre)) {
        ShutError("Error MANDANDO nombre");
        return;
    }
    Linea("Esperando a otras conexiones.", kAzulOscuro);
    RefrescarStatus();
    AvisarLectura();
    if (BrivoVoice) IniciarBrivo();
}

// Takes one seat of a roster; false (after the fatal message) on a broken
// kind byte.
bool TZanfaroWindow::LeerAsientoRoster(const RosterSeat& a, int s) {
    TJugador& j = *PJuego->PJugador[s];
    std::snprintf(j.nombre, sizeof j.nombre, "%s", a.name.c_str());
    if (a.damaged) {
        ShutError("Paquete recibido erroneo");
        return false;
    }
    j.ordohum = a.computer ? 2 : 3;
    return true;
}

void TZanfaroWindow::ResolverEvConex(const Roster& r) {
    if (r.final)
        RosterFinal(r);
    else
        RosterInterino(r);
}

void TZanfaroWindow::RosterInterino(const Roster& r) {
    int primeroVacio = NumAsientos;
    for (int s = 0; s < NumAsientos; ++s) {
        if (!r.seats[s].taken) {
            if (primeroVacio == NumAsientos) primeroVacio = s;
            continue;
        }
        if (!LeerAsientoRoster(r.seats[s], s)) return;
        TJugador& j = *PJuego->PJugador[s];
        j.hechas = -1;
        j.pedidas = -1;
        sesion.estoyconectando = 1;
        if (j.ordohum == 3) DibujaCuadro(s, zanfaro::kCaja);
        CopiarAVentana();
    }
    PJuego->NumClientes = primeroVacio;
    const int ultimo = PJuego->NumClientes - 1;
    if (ultimo >= 0 && std::strcmp(PJuego->PJugador[ultimo]->nombre, PJuego->MiNombre) != 0)
        Linea(std::string("Conectado: ") + PJuego->PJugador[ultimo]->nombre, kNegro);
    Linea("Conectados a servidor: " + std::to_string(PJuego->NumClientes) + ".", kRojoOscuro);
    sesion.yaexistepartida = r.gameUnderWay ? 1 : 0;
    if (sesion.yaexistepartida == 0) {
        const zanfaro::Rect& b = zanfaro::kBoton;
        if (!Dibujar("BMP4\\BOTON.BMP", b.x, b.y, b.w, b.h)) FaltaFichero();
        CopiarAVentana();
    }
    RefrescarStatus();
}

void TZanfaroWindow::RosterFinal(const Roster& r) {
    int ultimo = -1;
    bool vacio = false;
    for (int s = 0; s < NumAsientos; ++s) {
        if (!r.seats[s].taken) {
            vacio = true;
            continue;
        }
        if (!vacio) ultimo = s;
        if (!LeerAsientoRoster(r.seats[s], s)) return;
        if (std::strcmp(PJuego->PJugador[s]->nombre, PJuego->MiNombre) == 0)
            PJuego->quenumerosoy = s;
    }
    PJuego->NumClientes = ultimo < 0 ? 0 : ultimo;
    if (!r.format.empty()) PJuego->LeerFormato(r.format.data(), r.format.size());
    Linea("Fin del establecimiento de conexión.", kAzulOscuro);
    PJuego->fase = zanfaro::kFaseMesaLista;
    sesion.estoyconectando = 0;
    for (int s = 0; s < NumAsientos; ++s) {
        const TJugador& j = *PJuego->PJugador[s];
        Linea(std::string(j.nombre) + (j.ordohum == 3 ? ": HUMANO" : ": ORDENADOR"),
              ColorAsiento(s));
    }
    repaint();
    if (PJuego->finjuego == 0 && sesion.yaexistepartida == 0) {
        PJuego->fase = zanfaro::kFaseRepartidor;
        DecidirRepartir();
    }
    if (PJuego->finjuego == 0 && habilitarMenu) habilitarMenu();
}

void TZanfaroWindow::NombreRepetido(const std::string& nuevo) {
    Linea(std::string("Nombre ") + PJuego->MiNombre + " ya existe en la partida.", kVerdeOscuro);
    std::snprintf(PJuego->MiNombre, sizeof PJuego->MiNombre, "%s", nuevo.c_str());
    Linea(std::string("Nombre nuevo: ") + PJuego->MiNombre, kVerdeOscuro);
    Linea("Esperando a otras conexiones.", kAzulOscuro);
    RefrescarStatus();
}

void TZanfaroWindow::ResolverEvReconectar(const Reconnect& r) {
    if (r.dealNumber > PartidasMax) return;
    PJuego->num_partida = r.dealNumber - 1;
    for (int s = 0; s < r.count; ++s) PJuego->PJugador[s]->score[PJuego->num_partida] = r.scores[s];
    sesion.yaexistepartida = 0;
    PJuego->fase = zanfaro::kFaseManoAcabada;
    ArmarTimer(zanfaro::kTimerContinuar, zanfaro::kMsContinuar);
    PararTimer(zanfaro::kTimerReloj);
}

// The voice programs get the server's address as their only argument; whether
// they start is not watched.
void TZanfaroWindow::IniciarBrivo() {
    const std::vector<std::string> args{PJuego->DireccionServidor};
    if (cj == 2) zanfaro::platform::StartProgram("bvserv.exe", args);
    if (cj == 1 || cj == 2) zanfaro::platform::StartProgram("bvclnt.exe", args);
}
