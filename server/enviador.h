#pragma once
// Sending threads of the server: on loopback a send() to a reader that sleeps
// costs the sender the reader's wake-up, several microseconds each, and with
// five clients those sends were most of the event loop's time. The loop hands
// a connection's bytes to these threads and goes back to reading; a
// connection's bytes are only ever in one hand at a time, so its frames keep
// their order.

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace zanfaro::server {

// The bytes of one connection on their way to its socket.
struct Envio {
    int fd = -1;
    // While en curso these belong to the sending thread; afterwards they hold
    // what the socket did not take.
    std::string bytes;
    bool llena = false;   // the socket took no more
    bool muerta = false;  // the connection broke
    bool avisar = false;  // wake the loop when done, whatever the outcome
    std::atomic<bool> enCurso{false};
};

// Hands sends to a few threads, or makes them at once when it has none.
class Enviador {
  public:
    // `hilos` threads (0: Entregar sends in the caller's thread). `aviso` is
    // written to when a send leaves something for the loop to do: a full
    // socket, a broken connection, or an envio that asked for it.
    Enviador(int hilos, int aviso);
    ~Enviador();
    Enviador(const Enviador&) = delete;
    Enviador& operator=(const Enviador&) = delete;

    // Sends e.bytes; e must not be en curso. With threads, unless `aqui`,
    // it returns at once. Only one thread may hand out (the event loop).
    void Entregar(Envio& e, bool aqui = false);
    // Returns once no thread holds e (before the connection goes).
    static void EsperarLibre(const Envio& e);
    bool ConHilos() const { return !hilos_.empty(); }

  private:
    // Envios in flight, at most one per connection: a ring this size per
    // thread never fills with the connections one server keeps.
    static constexpr std::uint32_t kAnillo = 64;

    // One sending thread and what it was handed: the loop alone moves
    // `puestos`, the thread alone `tomados`, so neither waits on a lock.
    struct Hilo {
        std::array<Envio*, kAnillo> anillo{};
        std::atomic<std::uint32_t> puestos{0};
        std::atomic<std::uint32_t> tomados{0};
        std::atomic<bool> dormido{false};
        std::atomic<std::uint32_t> timbre{0};  // rung to wake it
        std::thread hilo;
    };

    Hilo* MenosOcupado();
    void Trabajar(Hilo& h);
    void Dormir(Hilo& h, std::uint32_t visto);
    static void Despertar(Hilo& h);
    void Avisar() const;
    static void Enviar(Envio& e);

    int aviso_;
    std::atomic<bool> parar_{false};
    std::vector<std::unique_ptr<Hilo>> hilos_;
};

// How many sending threads pay on the cores this process may use: none with
// few, where a spinning thread takes a core from the players' own programs.
int HilosDeEnvioPorDefecto();

}  // namespace zanfaro::server
