/*
 * Runs the client's window in tests against a scripted server and a game folder made on the spot.
 * The server is either a real socket served from its own thread, or an in-memory link that records
 * the script as steps and replays them in the test's thread. With the link, the frames the window
 * sends are compared with the expected text, and each match releases the frames up to the next
 * expected one. The table object builds the folder and the window, collects sounds, lines and
 * exits, and advances link and timers by hand, so a scripted game does not wait for real time.
 */
#include "tests/client/arnes.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <chrono>
#include <cstring>

#include "client/ui/fases.h"
#include "comms/frame_text.h"
#include "comms/server_frames.h"
#include "settings/zfr4data.h"

using namespace zanfaro::comms;

namespace prueba {

namespace {

// Limit in milliseconds for each single wait on a socket. Loops that read in pieces start it again
// for every piece.
constexpr int kEsperaMs = 10000;

// Fills the whole picture with one colour, so a test can tell what was drawn from a single pixel.
void Guardar(const QString& carpeta, const QString& nombre, int w, int h, QColor c) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    img.save(carpeta + "/" + nombre, "BMP");
}

}  // namespace

// Gives every card its own colour: with numero 0 to 9 and palo 0 to 3, red runs from 20 to 200 and
// green from 40 to 190. Card 2 of suit 1 is (60, 90, 230).
QColor ColorCarta(int numero, int palo) {
    return QColor(20 + 20 * numero, 40 + 50 * palo, 230);
}

CarpetaJuego::CarpetaJuego(const std::string& nombre) {
    const QString bmp = dir.path() + "/bmp4";
    QDir().mkpath(bmp);
    // Names in mixed case on purpose: the window matches them without case.
    Guardar(bmp, "PANTALLA.BMP", 640, 480, kColorPantalla);
    Guardar(bmp, "boton.bmp", 130, 56, QColor(200, 200, 0));
    Guardar(bmp, "INTRO0.BMP", 640, 480, QColor(0, 0, 60));
    Guardar(bmp, "intro1.bmp", 587, 88, QColor(0, 0, 70));
    Guardar(bmp, "intro2.bmp", 155, 167, QColor(0, 0, 80));
    Guardar(bmp, "intro3.bmp", 147, 161, QColor(0, 0, 90));
    Guardar(bmp, "intro4.bmp", 284, 37, QColor(0, 0, 100));
    Guardar(bmp, "inter.bmp", 135, 211, QColor(90, 0, 90));
    const char* palos[4] = {"ORO", "COPA", "ESPADA", "BASTO"};
    // The number in the file name for each card index: index 8 is drawn by the 3 and index 9 by
    // the 1, so ORO3.bmp gets ColorCarta(8, 0), which is (180, 40, 230).
    const int dibujo[10] = {2, 4, 5, 6, 7, 8, 9, 10, 3, 1};
    for (int p = 0; p < 4; ++p)
        for (int n = 0; n < 10; ++n)
            Guardar(bmp, QString("%1%2.bmp").arg(palos[p]).arg(dibujo[n]), 135, 211,
                    ColorCarta(n, p));
    // Transparent pairs: the colour picture all colour, the mask all black
    // (opaque), so a drawn mark shows its colour whole.
    struct Par {
        // Picture and mask share one size, so they line up pixel by pixel.
        const char *color, *mascara;
        int w, h;
        QColor c;
    };
    const Par pares[] = {{"star.bmp", "monost.bmp", 23, 19, QColor(255, 255, 0)},
                         {"humano.bmp", "monohum.bmp", 23, 19, QColor(0, 0, 255)},
                         {"ordenad.bmp", "monoord.bmp", 23, 19, QColor(255, 0, 255)},
                         {"ok.bmp", "monok.bmp", 135, 211, QColor(0, 255, 0)},
                         {"notok.bmp", "monnotok.bmp", 135, 211, QColor(255, 0, 0)}};
    for (const Par& p : pares) {
        Guardar(bmp, p.color, p.w, p.h, p.c);
        Guardar(bmp, p.mascara, p.w, p.h, QColor(0, 0, 0));
    }
    // b[4] is the digit that ends the name, so ncar3 gets blue 130 and the eight pictures differ
    // in colour.
    for (const char* b : {"ncar1", "ncar2", "ncar3", "ncar4", "ncar5", "ncar6", "ncar7", "ncar8"})
        Guardar(bmp, QString(b) + ".bmp", 100, 68, QColor(0, 0, 100 + 10 * (b[4] - '0')));
    Guardar(bmp, "ncari.bmp", 100, 68, QColor(200, 0, 0));
    Guardar(bmp, "ncaro.bmp", 100, 68, QColor(200, 100, 0));
    Guardar(bmp, "ncars.bmp", 100, 68, QColor(200, 0, 200));
    Guardar(bmp, "mononcar.bmp", 100, 68, QColor(0, 0, 0));
    for (int i = 1; i <= 4; ++i)
        Guardar(bmp, QString("reloj%1.bmp").arg(i), 70, 81, QColor(50 * i, 0, 0));
    Guardar(bmp, "monorel.bmp", 70, 81, QColor(0, 0, 0));
    // Only the name and the flags differ from what DatosOriginales returns.
    DatosZfr4 datos = DatosOriginales();
    datos.nombre = nombre;
    datos.flags = {true, true, true, true, false};
    EscribirDatos(dir.path().toStdString(), datos);
}

// Listens on a loopback port chosen by the kernel. The socket is already listening when the
// constructor ends, so a client may connect before the script reaches Aceptar; the connection
// waits in the queue.
ServidorGuion::ServidorGuion() {
    escucha = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    ::bind(escucha, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(escucha, 4);
    socklen_t l = sizeof a;
    ::getsockname(escucha, reinterpret_cast<sockaddr*>(&a), &l);
    puerto = ntohs(a.sin_port);
}

ServidorGuion::~ServidorGuion() {
    // The script's thread uses both sockets, so it must end before they are closed.
    if (hilo.joinable()) hilo.join();
    if (conexion >= 0) ::close(conexion);
    if (escucha >= 0) ::close(escucha);
}

void ServidorGuion::Ejecutar(std::function<void(ServidorGuion&)> guion) {
    // The script is copied into the thread, so the caller's function need not outlive this call.
    // terminado is set only after the script has returned.
    hilo = std::thread([this, guion] {
        guion(*this);
        terminado = true;
    });
}

std::vector<std::string> ServidorGuion::Errores() {
    // The script's thread may be adding errors while the test reads them, so the caller gets a
    // copy made under the lock.
    std::lock_guard<std::mutex> l(cerrojo);
    return errores;
}

void ServidorGuion::Error(const std::string& e) {
    std::lock_guard<std::mutex> l(cerrojo);
    errores.push_back(e);
}

bool ServidorGuion::Aceptar() {
    // accept alone would block for ever if the client never came; polling first bounds the wait.
    pollfd p{escucha, POLLIN, 0};
    if (::poll(&p, 1, kEsperaMs) <= 0) {
        Error("no connection");
        return false;
    }
    conexion = ::accept(escucha, nullptr, nullptr);
    return conexion >= 0;
}

void ServidorGuion::EnviarBytes(const char* datos, std::size_t n) {
    while (n > 0) {
        // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a connection
        // closed by the client into an error here instead of a SIGPIPE that would end the test
        // program.
        const ssize_t k = ::send(conexion, datos, n, MSG_NOSIGNAL);
        if (k <= 0) {
            Error("send failed");
            return;
        }
        datos += k;
        n -= static_cast<std::size_t>(k);
    }
}

void ServidorGuion::Enviar(const mensaje& m) {
    EnviarBytes(m.contenido, kFrameSize);
}

void Guion::Enviar(const std::string& texto) {
    Enviar(FrameFromText(texto));
}

// Runs the whole script once, before any connection, only to record its calls in pasos. Clearing
// grabando then changes what Cerrar means: from a recorded close by the server to a real close by
// the client.
EnlaceGuion::EnlaceGuion(const std::function<void(Guion&)>& guion) {
    guion(*this);
    grabando = false;
}

void EnlaceGuion::Enviar(const mensaje& m) {
    pasos.push_back({PasoGuion::Manda, m, {}});
}

bool EnlaceGuion::Esperar(const std::string& texto) {
    // Nothing has arrived while recording, so the answer is always true and a script's branch for
    // a failed wait is not recorded.
    pasos.push_back({PasoGuion::Espera, {}, texto});
    return true;
}

void EnlaceGuion::Cerrar() {
    if (grabando) {
        pasos.push_back({PasoGuion::Cierra, {}, {}});
        return;
    }
    cerrado = true;
    abierto = false;
}

// Carries out the server's steps up to the next Espera, which it leaves as the current one. With
// the steps send A, send B, expect X, send C, the first call queues A and B and stops at index 2;
// C is queued once X has arrived.
void EnlaceGuion::Entregar() {
    for (; siguiente < pasos.size() && pasos[siguiente].tipo != PasoGuion::Espera; ++siguiente) {
        if (pasos[siguiente].tipo == PasoGuion::Manda)
            llegadas.push_back(pasos[siguiente].trama);
        else
            cerradoServidor = true;
    }
}

bool EnlaceGuion::Terminado() const {
    // The last frames may still be unread when the steps run out, so both conditions are needed.
    return siguiente >= pasos.size() && llegadas.empty();
}

int EnlaceGuion::Conectar(const std::string&, int, std::function<void(int)> hecho) {
    abierto = true;
    // The callback is only kept here; Paso calls it later, so the window sees the connection
    // complete after Conectar has returned.
    conectado = std::move(hecho);
    return 0;
}

// Frames sent once the script has ended are left unread, as a server that
// has stopped reading leaves them.
bool EnlaceGuion::Enviar(const mensaje& m, int) {
    if (!abierto) return false;
    if (siguiente >= pasos.size()) return true;
    const std::string llegado(FrameText(m));
    // Entregar stops only at an Espera step or at the end, so the current step holds the text to
    // compare.
    if (llegado != pasos[siguiente].texto) {
        errores.push_back("expected '" + pasos[siguiente].texto + "', got '" + llegado + "'");
        // Skipping to the end makes Terminado true once the queued frames are read, so the test
        // stops and reports the error rather than using up its turns.
        siguiente = pasos.size();  // the script stops there
        return true;
    }
    ++siguiente;
    Entregar();
    return true;
}

std::optional<mensaje> EnlaceGuion::Siguiente() {
    if (llegadas.empty()) return std::nullopt;
    mensaje m = llegadas.front();
    llegadas.pop_front();
    return m;
}

// Does one piece of pending work per call and returns false when there is none. Completing the
// connection comes first.
bool EnlaceGuion::Paso() {
    if (conectado) {
        // The callback is taken out and cleared before it runs, so a Conectar made from inside it
        // is kept. Entregar goes first so that the script's opening frames are already waiting
        // when the window learns it is connected.
        auto hecho = std::move(conectado);
        conectado = nullptr;
        Entregar();
        hecho(0);
        return true;
    }
    // Like a readable socket, this keeps notifying on every call while frames are unread or the
    // link is closed, as long as notificar is set.
    if (notificar && aviso && (!llegadas.empty() || Cerrado())) {
        aviso();
        return true;
    }
    return false;
}

bool ServidorGuion::Recibir(mensaje& m) {
    // TCP may split a frame, so it reads until kFrameSize bytes are in. On a timeout, a close or
    // an error it returns false and m may be partly filled.
    std::size_t llevo = 0;
    while (llevo < kFrameSize) {
        pollfd p{conexion, POLLIN, 0};
        if (::poll(&p, 1, kEsperaMs) <= 0) return false;
        const ssize_t k = ::recv(conexion, m.contenido + llevo, kFrameSize - llevo, 0);
        if (k <= 0) return false;
        llevo += static_cast<std::size_t>(k);
    }
    return true;
}

bool ServidorGuion::Esperar(const std::string& texto) {
    mensaje m{};
    if (!Recibir(m)) {
        Error("expected '" + texto + "', got nothing");
        return false;
    }
    const std::string llegado(FrameText(m));
    if (llegado != texto) {
        Error("expected '" + texto + "', got '" + llegado + "'");
        return false;
    }
    return true;
}

void ServidorGuion::Cerrar() {
    if (conexion >= 0) ::close(conexion);
    // Marks the socket as closed so that the destructor does not close the same descriptor again.
    conexion = -1;
}

// Discards whatever the client still sends until recv reports the close or an error. It returns
// false when nothing happens within one wait.
bool ServidorGuion::EsperarCierre() {
    char b[256];
    for (;;) {
        pollfd p{conexion, POLLIN, 0};
        if (::poll(&p, 1, kEsperaMs) <= 0) return false;
        if (::recv(conexion, b, sizeof b, 0) <= 0) return true;
    }
}

int PreguntasGuion::PedirCuantas(int, int cuantasNo, int sonsubastados) {
    // Recorded on each call, before the answer is chosen, so unplanned questions show up too.
    prohibidas.push_back(cuantasNo);
    subastados.push_back(sonsubastados);
    if (cuantas.empty()) return 0;  // an unplanned question: a valid answer ends the loop
    const int r = cuantas.front();
    cuantas.pop_front();
    return r;
}

int PreguntasGuion::PedirPalo() {
    if (palos.empty()) return 0;
    const int r = palos.front();
    palos.pop_front();
    return r;
}

FinElegido PreguntasGuion::FinDelJuego(TJuego& juego, bool otraPartida) {
    ++finales;
    ofrecioOtra = otraPartida;
    // Keeps the scores of the latest ending only, in the order of PJugador, while finales counts
    // them all.
    puntosFinales.clear();
    for (const auto& j : juego.PJugador) puntosFinales.push_back(j->score[juego.num_partida]);
    return eleccionFin;
}

void PreguntasGuion::Mensaje(const std::string& texto, const std::string&, bool) {
    mensajes.push_back(texto);
}

Mesa::Mesa(int puerto, const std::string& nombre) : carpeta(nombre) {
    TEntornoCliente e;
    e.puerto = puerto;
    Crear(std::move(e));
}

Mesa::Mesa(const std::function<void(Guion&)>& guion, const std::string& nombre) : carpeta(nombre) {
    TEntornoCliente e;
    // Runs when the window asks for its link. The window receives ownership, and enlace is a plain
    // pointer that is valid only while the window keeps that link. Each new link replays the
    // script from its start.
    e.crearEnlace = [this, guion] {
        auto propio = std::make_unique<EnlaceGuion>(guion);
        enlace = propio.get();
        return propio;
    };
    Crear(std::move(e));
}

void Mesa::Crear(TEntornoCliente e) {
    // The folder must be filled and the callbacks set before the window is built, because the
    // window is given e at construction.
    e.carpeta = carpeta.Ruta();
    e.terminar = [this](int c) { salidas.push_back(c); };
    e.alAnadirLinea = [this](const std::string& l) { lineas.push_back(l); };
    e.sonido = [this](const std::string& f, int como) {
        // Stores the kind and the bare file name: "/x/uno.wav" with como 0 becomes "s:uno.wav".
        // Without a slash, npos + 1 wraps to 0 and the whole name stays.
        sonidos.push_back((como == 0 ? "s:" : "a:") + f.substr(f.rfind('/') + 1));
    };
    ventana = std::make_unique<TZanfaroWindow>(nullptr, 0, "", &preguntas, e);
    ventana->SetupWindow();
    ventana->PararTimer(50);
}

// Each turn handles Qt's events and then one thing: a step of the link, else a due continue timer,
// else a follow timer, else paso. The timers are fired by hand as soon as they are active. paso,
// the player's move, gets its turn only when nothing else is pending, and the limit on turns ends
// a stuck game.
bool Mesa::AvanzarHasta(const std::function<bool()>& pred, const std::function<void()>& paso) {
    for (int i = 0; i < 100000 && !pred(); ++i) {
        QCoreApplication::processEvents();
        if (enlace && enlace->Paso()) continue;
        if (ventana->TimerActivo(zanfaro::kTimerContinuar)) {
            ventana->EvTimer(zanfaro::kTimerContinuar);
            continue;
        }
        if (ventana->TimerActivo(zanfaro::kTimerSeguir)) {
            ventana->EvTimer(zanfaro::kTimerSeguir);
            continue;
        }
        if (paso) paso();
    }
    return pred();
}

bool Mesa::AvanzarHastaElFin(const std::function<void()>& paso) {
    // Needs the in-memory link: while enlace is null the condition stays false. The script's
    // errors become test failures even if the end was reached.
    const bool fin = AvanzarHasta([this] { return enlace && enlace->Terminado(); }, paso);
    if (enlace)
        for (const std::string& e : enlace->Errores()) ADD_FAILURE() << e;
    return fin;
}

// Makes at most one click per call, chosen by the game's phase, and is meant to be repeated as the
// paso of AvanzarHasta.
void Jugador::Paso(TZanfaroWindow& v) {
    const TJuego& j = *v.PJuego;
    if (j.fase == zanfaro::kFaseConectado && !inicio && j.NumClientes >= 1) {
        // The phase may last several calls, so this flag keeps the start button from being pressed
        // twice.
        inicio = true;
        const auto [x, y] = CentroBoton();
        v.Entrada().EvLButtonDown(x, y);
    } else if (j.fase == zanfaro::kFaseTiroPropio && !clics.empty()) {
        const auto [x, y] = clics.front();
        clics.pop_front();
        v.Entrada().EvLButtonDown(x, y);
    } else if (j.fase == zanfaro::kFaseGanadorBaza && v.Flujo().dadobot == 0 &&
               (j.HacerClick == 1 || j.Baza >= j.num_cartas[j.num_partida])) {
        // As a person would: without "Hacer click para seguir" the table goes on by itself
        // after a trick, and waits for the click only after a deal's last one.
        ++continuaciones;
        v.Entrada().EvLButtonDown(300, 300);
    }
}

mensaje Interino(const std::vector<std::string>& nombres, bool enCurso) {
    // Seats beyond the given names keep the defaults of RosterSeat, and names after the fifth are
    // dropped.
    std::array<RosterSeat, kSeats> asientos;
    for (std::size_t s = 0; s < nombres.size() && s < 5; ++s)
        asientos[s] = {true, false, nombres[s]};
    return *BuildInterimRoster(asientos, enCurso);
}

mensaje Final(const std::string& yo, const std::string& formato, int asientoYo) {
    std::array<RosterSeat, kSeats> asientos;
    // With asientoYo 2 the seats are BOT0, BOT1, yo, BOT3 and BOT4.
    for (int s = 0; s < 5; ++s)
        asientos[s] = {true, s != asientoYo, s == asientoYo ? yo : "BOT" + std::to_string(s)};
    // The result is dereferenced directly, so the names and the format must be ones
    // BuildFinalRoster accepts.
    return *BuildFinalRoster(asientos, formato);
}

}  // namespace prueba
