// A client of mode 0 or 2 that finds nobody listening on its own machine starts the server
// beside it in its own mode, once, and tries again; a server that cannot open its port is
// told to the player. The link refuses until the test says a server listens.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>

#include "base/wsa_errors.h"
#include "client/enlace_servidor.h"
#include "client/zanfaro4.h"
#include "tests/client/arnes.h"

using namespace prueba;

namespace {

// What a test's machine holds: whether a server listens, and the starts asked for.
struct Maquina {
    int rehusosTrasArrancar = 0;  // attempts refused after the start (the port not open yet)
    bool escucha = false;
    int intentos = 0;
    std::vector<int> arranques;  // the mode of each server started
    std::function<void(int)> acabado;
};

class EnlaceMaquina : public TEnlaceServidor {
  public:
    explicit EnlaceMaquina(Maquina& m) : m_(m) {}
    int Conectar(const std::string&, int, std::function<void(int)> hecho) override {
        ++m_.intentos;
        abierto_ = true;
        int codigo = zanfaro::platform::WSAECONNREFUSED;
        if (m_.escucha && m_.rehusosTrasArrancar-- <= 0) codigo = 0;
        QTimer::singleShot(0, [hecho, codigo] { hecho(codigo); });
        return 0;
    }
    void Cerrar() override { abierto_ = false; }
    bool Abierto() const override { return abierto_; }
    int Descriptor() const override { return abierto_ ? 7 : -1; }
    bool Enviar(const mensaje&, int) override { return abierto_; }
    std::optional<mensaje> Siguiente() override { return std::nullopt; }
    std::size_t EnEspera() const override { return 0; }
    bool Cerrado() const override { return false; }
    void AlLeer(std::function<void()>) override {}
    void Notificar(bool) override {}

  private:
    Maquina& m_;
    bool abierto_ = false;
};

struct Cliente {
    Cliente(int modo, Maquina& m, bool arrancaBien = true) {
        TEntornoCliente e;
        e.carpeta = carpeta.Ruta();
        e.terminar = [this](int c) { salidas.push_back(c); };
        e.crearEnlace = [&m] { return std::make_unique<EnlaceMaquina>(m); };
        e.arrancarServidor = [&m, arrancaBien](int modoServidor, std::function<void(int)> a) {
            m.arranques.push_back(modoServidor);
            m.acabado = std::move(a);
            m.escucha = arrancaBien;
            return arrancaBien;
        };
        ventana = std::make_unique<TZanfaroWindow>(nullptr, modo, "127.0.0.1", &preguntas, e);
        ventana->SetupWindow();
        ventana->PararTimer(50);
        ventana->Entrada().EvLButtonDown(10, 10);  // the click on the title screen connects
    }
    bool Conectado() const { return ventana->PJuego->fase == zanfaro::kFaseConectado; }
    bool Acabado() const { return !salidas.empty(); }

    CarpetaJuego carpeta;
    PreguntasGuion preguntas;
    std::vector<int> salidas;
    std::unique_ptr<TZanfaroWindow> ventana;
};

TEST(OwnServer, ModesOfTheOwnMachineStartTheirServerOnceAndConnect) {
    for (int modo : {0, 2}) {
        SCOPED_TRACE(modo);
        Maquina m;
        m.rehusosTrasArrancar = 3;  // the new server takes a moment to open its port
        Cliente c(modo, m);
        ASSERT_TRUE(support::WaitProcessingEvents([&] { return c.Conectado() || c.Acabado(); },
                                                  std::chrono::milliseconds(8000)));
        EXPECT_TRUE(c.Conectado());
        EXPECT_EQ(m.arranques, std::vector<int>{modo});
        EXPECT_EQ(m.intentos, 5);
    }
}

TEST(OwnServer, NoServerIsStartedForAnotherMachineNorTwice) {
    {
        Maquina m;  // mode 1: the typed address is another machine's
        Cliente c(1, m);
        ASSERT_TRUE(support::WaitProcessingEvents([&] { return c.Acabado(); },
                                                  std::chrono::milliseconds(8000)));
        EXPECT_TRUE(m.arranques.empty());
        EXPECT_EQ(c.preguntas.mensajes, std::vector<std::string>{"Diez intentos. Saliendo."});
    }
    {
        Maquina m;
        m.rehusosTrasArrancar = 100;  // the started server never listens
        Cliente c(0, m);
        ASSERT_TRUE(support::WaitProcessingEvents([&] { return c.Acabado(); },
                                                  std::chrono::milliseconds(8000)));
        EXPECT_EQ(m.arranques, std::vector<int>{0});
        EXPECT_EQ(m.intentos, 11);
        EXPECT_EQ(c.preguntas.mensajes, std::vector<std::string>{"Diez intentos. Saliendo."});
    }
}

TEST(OwnServer, AServerThatCannotOpenItsPortIsToldToThePlayer) {
    struct Caso {
        int codigo;
        const char* mensaje;
    };
    for (const Caso& k : {Caso{3, "El servidor no puede abrir su puerto: lo tiene otro programa."},
                          Caso{1, "El servidor no ha podido arrancar."}}) {
        Maquina m;
        m.rehusosTrasArrancar = 100;
        Cliente c(0, m);
        ASSERT_TRUE(support::WaitProcessingEvents([&] { return !m.arranques.empty(); },
                                                  std::chrono::milliseconds(8000)));
        m.acabado(k.codigo);
        ASSERT_TRUE(support::WaitProcessingEvents([&] { return c.Acabado(); },
                                                  std::chrono::milliseconds(8000)));
        EXPECT_EQ(c.preguntas.mensajes, std::vector<std::string>{k.mensaje});
    }
    Maquina m;  // once connected, the server's end is the connection's to tell
    Cliente c(0, m);
    ASSERT_TRUE(support::WaitProcessingEvents([&] { return c.Conectado(); },
                                              std::chrono::milliseconds(8000)));
    m.acabado(0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(c.preguntas.mensajes.empty());
    EXPECT_FALSE(c.Acabado());
}

TEST(OwnServer, AServerThatCannotStartLeavesTheAttemptsToTell) {
    Maquina m;
    Cliente c(0, m, false);
    ASSERT_TRUE(support::WaitProcessingEvents([&] { return c.Acabado(); },
                                              std::chrono::milliseconds(8000)));
    EXPECT_EQ(m.arranques, std::vector<int>{0});
    EXPECT_EQ(c.preguntas.mensajes, std::vector<std::string>{"Diez intentos. Saliendo."});
}

}  // namespace
