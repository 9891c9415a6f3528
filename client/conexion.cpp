// From the click on the presentation to a seat at the table: the own address,
// the connection with its attempts, the name, the rosters and the late join.

#include <QMetaObject>
#include <QTimer>
#include <cstdio>
#include <cstring>

#include "base/wsa_errors.h"
#include "client/disposicion.h"
#include "client/entorno_cliente.h"
#include "client/flujo_mano.h"
#include "client/sesion.h"
#include "client/ui/fases.h"
#include "client/ui/pintura.h"
#include "client/vista_mesa.h"
#include "comms/client_frames.h"
#include "comms/direccion.h"
#include "comms/frame_text.h"
#include "partida/fichero_partida.h"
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

TSesion::TSesion(TJuego& juego, int modo, const char* direccion, EstadoSesion& e, TVistaMesa& v,
                 TFlujoMano& f, TRelojes& r, TPreguntas& p, const TEntornoCliente& en, QObject& c)
    : cj(modo),
      j(juego),
      estado(e),
      vista(v),
      flujo(f),
      relojes(r),
      preguntas(p),
      entorno(en),
      contexto(c) {
    if (direccion) std::snprintf(ldip, sizeof ldip, "%s", direccion);
    esperaConexion.setSingleShot(true);
    esperaBienvenida.setSingleShot(true);
    QObject::connect(&esperaConexion, &QTimer::timeout, &contexto, [this] {
        enlace->Cerrar();  // stops the attempt: its own answer never comes
        ConexionResuelta(plataforma::WSAETIMEDOUT);
    });
    QObject::connect(&esperaBienvenida, &QTimer::timeout, &contexto, [this] { BienvenidaLenta(); });
}

TSesion::~TSesion() = default;

void TSesion::StartGame() {
    j.fase = zanfaro::kFaseConectando;
    LecturaDatos l = LeerDatos(entorno.Datos(), CampoDatos::Nombre);
    // Without a settings file the default name still lets the player in.
    const std::string nombre =
        l.estado == EstadoDatos::Correcto ? l.datos.nombre : std::string(NOMBREORIGINAL);
    std::snprintf(j.MiNombre, sizeof j.MiNombre, "%.7s", nombre.c_str());
    EstablecerConexiones();
}

void TSesion::EstablecerConexiones() {
    j.quesoyyo = 1;
    j.comojuego = 1;  // the socket layer is always there
    j.fase = zanfaro::kFaseRedLista;
    if (!vista.Dibujar("BMP4//PANTALLA.BMP", 0, 0, 640, 480)) FaltaFichero();
    if (j.finjuego) return;
    const int ip = ObtenerDireccionIP();
    if (std::strlen(j.NombreHost) < 40)
        vista.Linea(std::string("Nombre Host: ") + j.NombreHost + ".", kNegro);
    else
        vista.Linea("Nombre host muy largo.", kNegro);
    if (ip == -1) {
        vista.Linea("Sin red: dirección (local) 127.0.0.1", kNegro);
        std::snprintf(j.MiDireccionIP, sizeof j.MiDireccionIP, "127.0.0.1");
    } else {
        vista.Linea(std::string("Dirección IP: ") + j.MiDireccionIP, kNegro);
    }
    ConectarConServidor();
}

// The host name often resolves to a loopback address here, which other
// machines cannot reach: the address of an interface is taken instead.
int TSesion::ObtenerDireccionIP() {
    const std::string host = plataforma::HostName();
    std::snprintf(j.NombreHost, sizeof j.NombreHost, "%s",
                  host.empty() ? "ERROR EN NOMBRE" : host.c_str());
    const std::string propia = plataforma::OwnAddress();
    if (propia == "127.0.0.1") return -1;
    std::snprintf(j.MiDireccionIP, sizeof j.MiDireccionIP, "%s", propia.c_str());
    return 1;
}

void TSesion::ConectarConServidor() {
    char* destino = j.DireccionServidor;
    const std::size_t tam = sizeof j.DireccionServidor;
    switch (cj) {
        case 0:
            std::snprintf(destino, tam, "127.0.0.1");
            break;
        case 1:
            std::snprintf(destino, tam, "%s", preguntas.PedirDireccion().c_str());
            break;
        case 2:
            std::snprintf(destino, tam, "%s", j.MiDireccionIP);
            break;
        case 3:
            std::snprintf(destino, tam, "%s", ldip);
            break;
        default:
            preguntas.Mensaje("No sé cómo has abierto la mesa. Ábrela desde el menú Zanfaro4.",
                              "ERROR", true);
            return;
    }
    Conectardos();
}

// The attempts run on the event loop, one after the other: the window stays
// live and the connecting animation moves on its timer meanwhile.
void TSesion::Conectardos() {
    enlace = entorno.crearEnlace ? entorno.crearEnlace() : CrearEnlaceTcp(&contexto);
    enlace->AlLeer([this] { LeerSocket(); });
    vista.Linea("Abriendo conexión a servidor...", kAzulOscuro);
    relojes.ArmarTimer(zanfaro::kTimerConectando, zanfaro::kMsConectando);
    fallosConexion = 0;
    IntentarConexion();
}

// The written address becomes the numeric ones to try: an IPv4 or IPv6 address as it is, a
// name through the system's look-up. The text comes from the command line or the address
// dialog, so anything that is not an address stops here.
bool TSesion::ResolverDireccion() {
    const std::optional<Direccion> d = LeerDireccion(j.DireccionServidor);
    if (!d) {
        ShutError("La dirección no es válida.");
        return false;
    }
    // The game's own port unless another is written (tests move the game's port).
    puertoServidor = d->puerto == kPuertoJuego ? entorno.puerto : d->puerto;
    direccionesServidor = d->tipo == TipoHost::Nombre ? plataforma::LookupAddresses(d->host)
                                                      : std::vector<std::string>{d->host};
    if (direccionesServidor.empty()) {
        const std::string texto =
            "No se encuentra el servidor " + d->host + ": el nombre no existe.";
        ShutError(texto.c_str());
        return false;
    }
    return true;
}

void TSesion::IntentarConexion() {
    if (j.finjuego) return;
    if (direccionesServidor.empty() && !ResolverDireccion()) {
        relojes.PararTimer(zanfaro::kTimerConectando);
        return;
    }
    const std::string& numerica = direccionesServidor[direccionActual];
    const bool seis = numerica.find(':') != std::string::npos;
    const Direccion destino{numerica, static_cast<std::uint16_t>(puertoServidor),
                            seis ? TipoHost::IPv6 : TipoHost::IPv4};
    vista.Linea("Conectando a: " + TextoDireccion(destino), kNegro);
    vista.RefrescarStatus();
    const int codigo =
        enlace->Conectar(numerica, puertoServidor, [this](int c) { ConexionResuelta(c); });
    if (codigo != 0) return ConexionResuelta(codigo);
    // A host that never answers would hold the attempt for minutes.
    esperaConexion.start(kEsperaConexionMs);
}

void TSesion::ConexionResuelta(int codigo) {
    esperaConexion.stop();
    if (j.finjuego) return;
    if (codigo == 0) return Conectado();
    enlace->Cerrar();
    // A name with an IPv6 and an IPv4 address: the next one is tried at once, since only one
    // of them may reach the server from this network.
    if (++direccionActual < direccionesServidor.size()) {
        QTimer::singleShot(0, &contexto, [this] { IntentarConexion(); });
        return;
    }
    direccionActual = 0;
    if (codigo == plataforma::WSAECONNREFUSED && ArrancarServidorPropio()) return;
    if (const char* fatal = FalloDefinitivo(codigo)) {
        relojes.PararTimer(zanfaro::kTimerConectando);
        ShutError(fatal);
        return;
    }
    if (++fallosConexion >= kIntentosConexion) {
        relojes.PararTimer(zanfaro::kTimerConectando);
        ShutError("Diez intentos. Saliendo.");
        return;
    }
    char texto[80];
    std::snprintf(texto, sizeof texto, "%s. %s", plataforma::ErrorWithMeaning(codigo).c_str(),
                  codigo == plataforma::WSAECONNREFUSED ? "¿Hay servidor?" : "Reintentando.");
    vista.Linea(texto, kAzulOscuro);
    vista.RefrescarStatus();
    // Again at once, but from the event loop: this may be the socket's own
    // notification still running.
    QTimer::singleShot(servidorArrancado ? kEsperaArranqueMs : 0, &contexto,
                       [this] { IntentarConexion(); });
}

// In mode 0 the server is the private table of an offline game, on the port the client
// tries; in mode 2 the network game's server.
std::vector<std::string> TSesion::ArgumentosServidorPropio() const {
    if (cj != 0) return {std::to_string(cj)};
    return {"0", "--privada", "--puerto", std::to_string(entorno.puerto)};
}

// Modes 0 and 2 play on a server of this machine. Nobody listening there means none runs (an
// idle one ends by itself, and the player may have waited longer on the title screen): the
// one beside this program is started in the same mode, once, and the attempts begin again.
bool TSesion::ArrancarServidorPropio() {
    if ((cj != 0 && cj != 2) || servidorArrancado) return false;
    servidorArrancado = true;
    auto acabado = [this, vivo = std::weak_ptr<bool>(vida)](int c) {
        if (!vivo.expired()) ServidorPropioAcabado(c);
    };
    const bool arrancado =
        entorno.arrancarServidor
            ? entorno.arrancarServidor(cj, acabado)
            : plataforma::StartWatchedProgram("zfr4sv.exe", ArgumentosServidorPropio(), acabado);
    if (!arrancado) {
        vista.Linea("No se pudo arrancar el servidor.", kAzulOscuro);
        return false;
    }
    vista.Linea("No había servidor: arrancando uno.", kAzulOscuro);
    vista.RefrescarStatus();
    fallosConexion = 0;
    QTimer::singleShot(kEsperaArranqueMs, &contexto, [this] { IntentarConexion(); });
    return true;
}

// The server this window started has ended. Before the connection that is its failure to
// open, told to the player; afterwards the connection tells the end.
void TSesion::ServidorPropioAcabado(int codigo) {
    if (j.finjuego || j.fase >= zanfaro::kFaseConectado) return;
    esperaConexion.stop();
    ShutError(codigo == kServidorPuertoOcupado
                  ? "El servidor no puede abrir su puerto: lo tiene otro programa."
                  : "El servidor no ha podido arrancar.");
}

void TSesion::Conectado() {
    relojes.PararTimer(zanfaro::kTimerConectando);
    vista.Linea("Conectado a servidor.", kRojoOscuro);
    j.fase = zanfaro::kFaseConectado;
    vista.RefrescarStatus();
    j.SockServ = enlace->Descriptor();
    j.PJugador[0]->sock = j.SockServ;
    // The server's first frame only says it is there; the name goes once it
    // has come (see AtenderServidor), and the window stays live meanwhile.
    esperandoBienvenida = true;
    esperaBienvenida.start(entorno.msBienvenidaLenta);
    AvisarLectura();
}

// A slow server that keeps the connection open is waited for, with the clock turning; a
// closed one has been told already.
void TSesion::BienvenidaLenta() {
    if (!enlace || enlace->Cerrado() || !enlace->Abierto()) return ServidorOut();
    vista.Linea("El servidor tarda en contestar: esperando.", kAzulOscuro);
    vista.Linea("Para dejarlo: Archivo > Salir.", kAzulOscuro);
    vista.RefrescarStatus();
    relojes.ArmarTimer(zanfaro::kTimerReloj, zanfaro::kMsReloj);
}

void TSesion::PedirFinConexion() {
    // Before the name has gone out the server would take this frame for the name.
    if (esperandoBienvenida) return;
    j.botpres = 1;
    vista.Linea("Pidiendo el fin del establecimiento.", kRojoOscuro);
    vista.RefrescarStatus();
    MandarA(0, BuildFinConexion());
}

void TSesion::MandarNombre() {
    esperandoBienvenida = false;
    relojes.PararTimer(zanfaro::kTimerReloj);
    esperaBienvenida.stop();
    if (!enlace->Enviar(BuildNameFrame(j.MiNombre), kIntentosNombre)) {
        ShutError("Error MANDANDO nombre");
        return;
    }
    vista.Linea("Esperando a otras conexiones.", kAzulOscuro);
    vista.RefrescarStatus();
    AvisarLectura();
    if (BrivoVoice) IniciarBrivo();
}

// Takes one seat of a roster; false (after the fatal message) on a broken
// kind byte.
bool TSesion::LeerAsientoRoster(const RosterSeat& a, int s) {
    TJugador& p = *j.PJugador[s];
    std::snprintf(p.nombre, sizeof p.nombre, "%s", a.name.c_str());
    if (a.damaged) {
        ShutError("Paquete recibido erroneo");
        return false;
    }
    p.ordohum = a.computer ? 2 : 3;
    return true;
}

void TSesion::ResolverEvConex(const Roster& r) {
    if (r.final)
        RosterFinal(r);
    else
        RosterInterino(r);
}

void TSesion::RosterInterino(const Roster& r) {
    int primeroVacio = NumAsientos;
    for (int s = 0; s < NumAsientos; ++s) {
        if (!r.seats[s].taken) {
            if (primeroVacio == NumAsientos) primeroVacio = s;
            continue;
        }
        if (!LeerAsientoRoster(r.seats[s], s)) return;
        TJugador& p = *j.PJugador[s];
        p.hechas = -1;
        p.pedidas = -1;
        estado.estoyconectando = 1;
        if (p.ordohum == 3) vista.DibujaCuadro(s, zanfaro::kCaja);
        vista.CopiarAVentana();
    }
    j.NumClientes = primeroVacio;
    const int ultimo = j.NumClientes - 1;
    if (ultimo >= 0 && std::strcmp(j.PJugador[ultimo]->nombre, j.MiNombre) != 0)
        vista.Linea(std::string("Conectado: ") + j.PJugador[ultimo]->nombre, kNegro);
    vista.Linea("Conectados a servidor: " + std::to_string(j.NumClientes) + ".", kRojoOscuro);
    estado.yaexistepartida = r.gameUnderWay ? 1 : 0;
    if (estado.yaexistepartida == 0) {
        const zanfaro::Rect& b = zanfaro::kBoton;
        if (!vista.Dibujar("BMP4\\BOTON.BMP", b.x, b.y, b.w, b.h)) FaltaFichero();
        vista.CopiarAVentana();
    }
    vista.RefrescarStatus();
    if (empezarSolo && estado.yaexistepartida == 0 && j.fase == zanfaro::kFaseConectado) {
        empezarSolo = false;
        PedirFinConexion();
    }
}

void TSesion::RosterFinal(const Roster& r) {
    int ultimo = -1;
    bool vacio = false;
    for (int s = 0; s < NumAsientos; ++s) {
        if (!r.seats[s].taken) {
            vacio = true;
            continue;
        }
        if (!vacio) ultimo = s;
        if (!LeerAsientoRoster(r.seats[s], s)) return;
        if (std::strcmp(j.PJugador[s]->nombre, j.MiNombre) == 0) j.quenumerosoy = s;
    }
    j.NumClientes = ultimo < 0 ? 0 : ultimo;
    if (!r.format.empty()) j.LeerFormato(r.format.data(), r.format.size());
    vista.Linea("Fin del establecimiento de conexión.", kAzulOscuro);
    j.fase = zanfaro::kFaseMesaLista;
    estado.estoyconectando = 0;
    for (int s = 0; s < NumAsientos; ++s) {
        const TJugador& p = *j.PJugador[s];
        vista.Linea(std::string(p.nombre) + (p.ordohum == 3 ? ": HUMANO" : ": ORDENADOR"),
                    ColorAsiento(s));
    }
    vista.Repintar();
    if (j.finjuego == 0 && estado.yaexistepartida == 0) {
        j.fase = zanfaro::kFaseRepartidor;
        flujo.DecidirRepartir();
    }
    if (j.finjuego == 0 && habilitarMenu) habilitarMenu();
}

void TSesion::NombreRepetido(const std::string& nuevo) {
    vista.Linea(std::string("Nombre ") + j.MiNombre + " ya existe en la partida.", kVerdeOscuro);
    std::snprintf(j.MiNombre, sizeof j.MiNombre, "%s", nuevo.c_str());
    vista.Linea(std::string("Nombre nuevo: ") + j.MiNombre, kVerdeOscuro);
    vista.Linea("Esperando a otras conexiones.", kAzulOscuro);
    vista.RefrescarStatus();
}

void TSesion::ResolverEvReconectar(const Reconnect& r) {
    if (r.dealNumber > PartidasMax) return;
    estado.yaexistepartida = 0;
    if (cj == 0) FilasDePartidaGuardada(r);
    flujo.ResolverEvReconectar(r);
}

// An offline game resumed from its saved game comes back as a late join, whose frame
// carries only the totals so far: the rows of the deals played before (for the score
// sheet, the graph and the notebook) are the saved game's, when it is the same game.
void TSesion::FilasDePartidaGuardada(const Reconnect& r) {
    const zanfaro::PartidaEnCarpeta p = zanfaro::LeerPartidaGuardada(entorno.Datos());
    if (p.estado != zanfaro::PartidaEnCarpeta::Estado::Correcta) return;
    const zanfaro::PartidaGuardada& g = p.partida;
    if (g.mano != r.dealNumber || g.hechas.empty() || r.count != NumAsientos) return;
    for (int s = 0; s < NumAsientos; ++s)
        if (g.hechas.back().puntos[s] != r.scores[s]) return;
    for (std::size_t d = 0; d < g.hechas.size() && d + 1 < PartidasMax; ++d)
        for (int s = 0; s < NumAsientos; ++s) {
            j.PJugador[s]->score[d + 1] = g.hechas[d].puntos[s];
            j.PJugador[s]->fallos[d + 1] = g.hechas[d].fallos[s];
        }
}

// The voice programs get the server's address as their only argument; whether
// they start is not watched.
void TSesion::IniciarBrivo() {
    const std::vector<std::string> args{j.DireccionServidor};
    if (cj == 2) zanfaro::platform::StartProgram("bvserv.exe", args);
    if (cj == 1 || cj == 2) zanfaro::platform::StartProgram("bvclnt.exe", args);
}
