#include "server/enviador.h"

#include <sched.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace zanfaro::server {
namespace {

// After its last send a thread keeps looking for work this long before it
// sleeps: between the moves of a quick game it never sleeps, and at a
// person's pace it spins a moment per move.
constexpr auto kEsperaActiva = std::chrono::microseconds(300);
// Cores a machine needs for two or three sending threads. With fewer cores
// the loop sends itself and leaves them to the players' programs; a single
// thread does not pay, its hand-offs cost as much as the loop's own sends.
constexpr unsigned kNucleosParaDos = 8;
constexpr unsigned kNucleosParaTres = 12;

void Pausa() {
#if defined(__x86_64__) || defined(__i386__)
    _mm_pause();
#endif
}

// The cores this process may run on: a container or taskset may give it
// fewer than the machine has.
unsigned NucleosPropios() {
    cpu_set_t cpus;
    if (sched_getaffinity(0, sizeof cpus, &cpus) == 0)
        return static_cast<unsigned>(CPU_COUNT(&cpus));
    return std::thread::hardware_concurrency();
}

}  // namespace

int HilosDeEnvioPorDefecto() {
    const unsigned nucleos = NucleosPropios();
    if (nucleos >= kNucleosParaTres) return 3;
    if (nucleos >= kNucleosParaDos) return 2;
    return 0;
}

Enviador::Enviador(int hilos, int aviso) : aviso_(aviso) {
    for (int i = 0; i < hilos; ++i) {
        hilos_.push_back(std::make_unique<Hilo>());
        Hilo& h = *hilos_.back();
        h.hilo = std::thread([this, &h] { Trabajar(h); });
    }
}

Enviador::~Enviador() {
    parar_ = true;
    for (auto& h : hilos_) Despertar(*h);
    for (auto& h : hilos_) h->hilo.join();
}

void Enviador::Entregar(Envio& e, bool aqui) {
    e.enCurso.store(true, std::memory_order_release);
    Hilo* elegido = aqui ? nullptr : MenosOcupado();
    if (!elegido) {
        Enviar(e);
        e.enCurso.store(false, std::memory_order_release);
        return;
    }
    const std::uint32_t p = elegido->puestos.load(std::memory_order_relaxed);
    elegido->anillo[p % kAnillo] = &e;
    elegido->puestos.store(p + 1);
    if (elegido->dormido.load()) Despertar(*elegido);
}

// The thread with the fewest envios waiting, so that the sends of one round
// go out side by side; nullptr with no threads (or, never in practice, every
// ring full).
Enviador::Hilo* Enviador::MenosOcupado() {
    Hilo* elegido = nullptr;
    std::uint32_t menos = kAnillo;
    for (auto& h : hilos_) {
        const std::uint32_t esperan = h->puestos.load() - h->tomados.load();
        if (esperan < menos) {
            menos = esperan;
            elegido = h.get();
        }
    }
    return elegido;
}

void Enviador::EsperarLibre(const Envio& e) {
    while (e.enCurso.load(std::memory_order_acquire)) Pausa();
}

void Enviador::Trabajar(Hilo& h) {
    using Reloj = std::chrono::steady_clock;
    auto ultima = Reloj::now();
    for (;;) {
        const std::uint32_t t = h.tomados.load(std::memory_order_relaxed);
        if (h.puestos.load(std::memory_order_acquire) != t) {
            Envio& e = *h.anillo[t % kAnillo];
            h.tomados.store(t + 1, std::memory_order_release);
            Enviar(e);
            const bool avisar = e.avisar || e.llena || e.muerta;
            // From here on the loop may hand e out again or let it go.
            e.enCurso.store(false, std::memory_order_release);
            if (avisar) Avisar();
            ultima = Reloj::now();
            continue;
        }
        if (parar_) return;
        if (Reloj::now() - ultima < kEsperaActiva) {
            Pausa();
            continue;
        }
        Dormir(h, t);
        ultima = Reloj::now();
    }
}

// Marked asleep before its last look for work, and the bell read before that
// look: a hand-off or stop that comes after the look finds it marked and rings
// the bell, so the wait sees the bell changed and returns.
void Enviador::Dormir(Hilo& h, std::uint32_t visto) {
    h.dormido.store(true);
    const std::uint32_t timbre = h.timbre.load();
    if (h.puestos.load() == visto && !parar_) h.timbre.wait(timbre);
    h.dormido.store(false);
}

void Enviador::Despertar(Hilo& h) {
    h.timbre.fetch_add(1);
    h.timbre.notify_one();
}

void Enviador::Avisar() const {
    const std::uint64_t uno = 1;
    [[maybe_unused]] const auto r = write(aviso_, &uno, sizeof uno);
}

// Sends what the socket takes; what it does not stays in e.bytes.
void Enviador::Enviar(Envio& e) {
    e.llena = e.muerta = false;
    std::size_t hecho = 0;
    while (hecho < e.bytes.size()) {
        const ssize_t n = send(e.fd, e.bytes.data() + hecho, e.bytes.size() - hecho, MSG_NOSIGNAL);
        if (n > 0) {
            hecho += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            e.llena = true;
        else
            e.muerta = true;
        break;
    }
    e.bytes.erase(0, hecho);
}

}  // namespace zanfaro::server
