#pragma once
// The test bench of the client: a game folder with plain pictures, scripted
// servers that check every frame the client sends (played straight through the
// window's link, or on loopback for the link itself), scripted answers to the
// dialogs, and a driver that clicks like a player.

#include <QTemporaryDir>
#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "client/enlace_servidor.h"
#include "client/preguntas.h"
#include "client/zanfaro4.h"
#include "comms/mensaje.h"
#include "tests/client/lugares.h"
#include "tests/support/qt_wait.h"

namespace prueba {

/// The colour of the plain picture of card (numero, palo).
QColor ColorCarta(int numero, int palo);
/// The colour of the plain table background picture.
inline const QColor kColorPantalla(10, 90, 10);

/// A temporary game folder: bmp4/ with every picture the table names (plain
/// colours, the right sizes) and ZFR4DATA.DAT with the given own name.
class CarpetaJuego {
  public:
    explicit CarpetaJuego(const std::string& nombre = "ANA");
    std::string Ruta() const { return dir.path().toStdString(); }

  private:
    QTemporaryDir dir;
};

/// The server's side of a script: it sends frames and checks each frame the
/// client sends. The script steps return false once the script cannot go on.
class Guion {
  public:
    virtual ~Guion() = default;
    virtual bool Aceptar() = 0;
    virtual void Enviar(const mensaje& m) = 0;
    void Enviar(const std::string& texto);
    /// Receives one frame and checks its text.
    virtual bool Esperar(const std::string& texto) = 0;
    /// Closes the connection to the client.
    virtual void Cerrar() = 0;
};

/// A script played with no socket and no thread: recorded once, then played
/// back through the window's link. The frames it sends are there to read at
/// once; each frame the window sends is checked against the next wait.
class EnlaceGuion : public TEnlaceServidor, public Guion {
  public:
    explicit EnlaceGuion(const std::function<void(Guion&)>& guion);
    /// True once every step is played and every frame sent has been read.
    bool Terminado() const;
    std::vector<std::string> Errores() const { return errores; }
    /// Plays one thing due on the link (the connection's answer or a read
    /// notice); false when nothing was due.
    bool Paso();

    // ---- TEnlaceServidor
    int Conectar(const std::string&, int, std::function<void(int)> hecho) override;
    void Cerrar() override;
    bool Abierto() const override { return abierto; }
    int Descriptor() const override { return abierto ? 7 : -1; }
    bool Enviar(const mensaje& m, int intentos) override;
    std::optional<mensaje> Siguiente() override;
    std::size_t EnEspera() const override { return llegadas.size(); }
    bool Cerrado() const override { return cerradoServidor || cerrado; }
    void AlLeer(std::function<void()> a) override { aviso = std::move(a); }
    void Notificar(bool si) override { notificar = si; }

  private:
    // ---- Guion (while recording). Cerrar() is the script's close then, and
    // the window's afterwards.
    using Guion::Enviar;
    bool Aceptar() override { return true; }
    void Enviar(const mensaje& m) override;
    bool Esperar(const std::string& texto) override;
    /// Makes every frame up to the next wait readable.
    void Entregar();

    struct PasoGuion {
        enum { Manda, Espera, Cierra } tipo;
        mensaje trama;
        std::string texto;
    };
    std::vector<PasoGuion> pasos;
    std::size_t siguiente = 0;
    bool grabando = true;
    std::deque<mensaje> llegadas;
    std::vector<std::string> errores;
    std::function<void(int)> conectado;
    std::function<void()> aviso;
    bool abierto = false, notificar = false, cerrado = false, cerradoServidor = false;
};

/// A server on 127.0.0.1 that runs a script on its own thread with blocking
/// sockets: it sends frames and checks each frame it receives.
class ServidorGuion : public Guion {
  public:
    ServidorGuion();
    ~ServidorGuion() override;
    int Puerto() const { return puerto; }
    /// Runs the script on the server thread.
    void Ejecutar(std::function<void(ServidorGuion&)> guion);
    /// True once the script has returned.
    bool Terminado() const { return terminado; }
    /// Every mismatch and time-out the script met.
    std::vector<std::string> Errores();

    // ---- script steps (server thread)
    bool Aceptar() override;
    void Enviar(const mensaje& m) override;
    using Guion::Enviar;
    /// Sends raw bytes (for split and joined frames).
    void EnviarBytes(const char* datos, std::size_t n);
    /// Receives one whole frame; false on time-out or close.
    bool Recibir(mensaje& m);
    bool Esperar(const std::string& texto) override;
    /// Records a mismatch.
    void Error(const std::string& e);
    void Cerrar() override;
    /// Waits until the client closes the connection.
    bool EsperarCierre();

  private:
    int escucha = -1, conexion = -1, puerto = 0;
    std::thread hilo;
    std::atomic<bool> terminado{false};
    std::mutex cerrojo;
    std::vector<std::string> errores;
};

/// Scripted answers to the dialogs, recorded questions and message boxes.
class PreguntasGuion : public TPreguntas {
  public:
    std::deque<int> cuantas;  ///< bid answers, in order
    std::deque<int> palos;    ///< suit answers
    std::string direccion = "127.0.0.1";
    std::vector<std::string> mensajes;  ///< texts of message boxes shown
    std::vector<int> prohibidas;        ///< the forbidden bid each bid dialog showed
    std::vector<int> subastados;        ///< the auction flag of each bid dialog
    int finales = 0;
    std::vector<int> puntosFinales;

    int PedirCuantas(int pinta, int cuantasNo, int sonsubastados) override;
    int PedirPalo() override;
    std::string PedirDireccion() override { return direccion; }
    FinElegido FinDelJuego(TJuego& juego, bool otraPartida) override;
    /// The answer to the result dialog, and whether it offered a new game.
    FinElegido eleccionFin = FinElegido::Mirar;
    bool ofrecioOtra = false;
    void Mensaje(const std::string& texto, const std::string& titulo, bool error) override;
};

/// A client window on a scripted server, with its folder and answers.
struct Mesa {
    /// On the loopback server at `puerto`.
    explicit Mesa(int puerto, const std::string& nombre = "ANA");
    /// On the script, played straight through the window's link.
    explicit Mesa(const std::function<void(Guion&)>& guion, const std::string& nombre = "ANA");
    CarpetaJuego carpeta;
    PreguntasGuion preguntas;
    std::vector<std::string> lineas;
    std::vector<int> salidas;          ///< exit codes asked for
    std::vector<std::string> sonidos;  ///< sound files played, "s:" sync or "a:" async first
    std::unique_ptr<TZanfaroWindow> ventana;
    EnlaceGuion* enlace = nullptr;  ///< the played script's link, owned by the window
    TJuego& J() { return *ventana->PJuego; }

    /// Plays the window on its script until `pred` holds: whatever the link
    /// has due, else the continuation timer (or the pause after a trick) at once, else the
    /// player's next
    /// move (`paso`). False when it does not come to hold.
    bool AvanzarHasta(const std::function<bool()>& pred, const std::function<void()>& paso = {});
    /// Until the script is played out; every mismatch it met is a failure.
    bool AvanzarHastaElFin(const std::function<void()>& paso = {});

  private:
    void Crear(TEntornoCliente e);
};

/// Plays the client's side like a person: clicks the start button once connected
/// (once), the next planned point on its own turn, and continues once a trick's winner shows.
struct Jugador {
    std::deque<std::pair<int, int>> clics;
    bool inicio = false;
    int continuaciones = 0;  ///< clicks given once a trick's winner showed
    void Paso(TZanfaroWindow& v);
};

/// Interim roster with seats 0..n-1 taken by the given names (human).
mensaje Interino(const std::vector<std::string>& nombres, bool enCurso = false);
/// Final roster: seat 0 `yo` human, the rest computer, with the format
/// letters from deal 0.
mensaje Final(const std::string& yo, const std::string& formato, int asientoYo = 0);

}  // namespace prueba
