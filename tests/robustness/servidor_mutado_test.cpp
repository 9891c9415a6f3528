// The real zfr4sv under a raw client that sends thousands of mutated frames
// in every phase, in pieces, with abrupt disconnects and side connections
// that break off mid-frame, while a robot plays the game to its end.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <thread>

#include "comms/client_frames.h"
#include "comms/frame_gatherer.h"
#include "comms/frame_text.h"
#include "comms/server_frames.h"
#include "settings/zfr4data.h"
#include "tests/robot/en_marcha.h"
#include "tests/robot/robot.h"
#include "tests/robustness/mutations.h"
#include "tests/support/start_program.h"
#include "tests/support/temp_folder.h"

namespace zanfaro::robustez {
namespace {

namespace fs = std::filesystem;
using namespace comms;
using Reloj = std::chrono::steady_clock;

const std::string kPrograma = std::string(ZANFARO_GAME_DIR) + "/zfr4sv";

// zfr4sv in `carpeta` on a free port of its own choosing; its log goes to a file.
struct Servidor {
    pid_t pid = -1;
    fs::path log;
    std::uint16_t puerto = 0;

    Servidor(const fs::path& carpeta, const std::vector<std::string>& args) : log(carpeta / "log") {
        pid = support::StartProgram({.program = kPrograma,
                                     .args = args,
                                     .folder = carpeta.string(),
                                     .errors = log.string()});
        // "escuchando en 127.0.0.1:N" is its first line.
        const auto hasta = Reloj::now() + std::chrono::seconds(20);
        while (puerto == 0 && Reloj::now() < hasta) {
            const std::string t = Log();
            const auto p = t.find("127.0.0.1:");
            if (p != std::string::npos && t.find('\n', p) != std::string::npos)
                puerto = static_cast<std::uint16_t>(std::stoi(t.substr(p + 10)));
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    ~Servidor() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    std::string Log() const {
        std::ifstream f(log);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }
    // The exit code, or -1 when it is still running after `plazo` (then it is killed),
    // or 128 + the signal that ended it.
    int Esperar(std::chrono::seconds plazo) {
        const auto hasta = Reloj::now() + plazo;
        int estado = 0;
        while (waitpid(pid, &estado, WNOHANG) == 0) {
            if (Reloj::now() >= hasta) return -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        pid = -1;
        return WIFEXITED(estado) ? WEXITSTATUS(estado) : 128 + WTERMSIG(estado);
    }
};

int Conectar(std::uint16_t puerto) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in dir{};
    dir.sin_family = AF_INET;
    dir.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    dir.sin_port = htons(puerto);
    if (connect(fd, reinterpret_cast<sockaddr*>(&dir), sizeof dir) != 0) {
        close(fd);
        return -1;
    }
    const int si = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &si, sizeof si);
    return fd;
}

bool EnviarTodo(int fd, const char* d, std::size_t n) {
    while (n > 0) {
        const ssize_t k = send(fd, d, n, MSG_NOSIGNAL);
        if (k <= 0) return false;
        d += k;
        n -= static_cast<std::size_t>(k);
    }
    return true;
}

// Closes with a reset instead of an orderly end.
void CerrarDeGolpe(int fd) {
    linger l{1, 0};
    setsockopt(fd, SOL_SOCKET, SO_LINGER, &l, sizeof l);
    close(fd);
}

// Frames a client may send, with seats all round; server frames too (sent
// the wrong way); a name or two.
std::vector<mensaje> Base() {
    std::vector<mensaje> v = {BuildFinConexion(), BuildQuien(),       BuildCartas(),
                              BuildPedir(),       BuildTirarCartas(), BuildQuienGana(),
                              BuildClick(),       BuildDameMsg(),     BuildNameFrame("OTRO")};
    for (int s = 0; s < kSeats; ++s) {
        v.push_back(*BuildBid(s, s));
        v.push_back(*BuildPlay(s, s));
        v.push_back(*BuildChat(s, "hola # & @"));
    }
    v.push_back(*BuildTrumpChoice(2));
    v.push_back(*BuildDealer(1));
    v.push_back(BuildFinal({1, 2, 3, 4, 5}));
    return v;
}

// A mutated frame that is not a valid removal: "X%d#" takes any seat out by
// the protocol's own rule, which would end the robot's game, not test the server.
mensaje Mutada(SeededRandom& a, const std::vector<mensaje>& base) {
    mensaje m = base[a.Below(base.size())];
    const int veces = static_cast<int>(a.Below(4));
    for (int i = 0; i < veces; ++i) MutateFixed(a, m.contenido, kFrameSize);
    if (ParseClientFrame(m).kind == ClientFrameKind::Remove) m.contenido[0] = 'x';
    return m;
}

// The raw client: it answers every step for its seat by sending every
// possible answer (the server refuses all but the right one), and around
// each frame it receives sends bursts of mutated frames in random pieces.
class Fuzzer {
  public:
    Fuzzer(std::uint16_t puerto, std::uint64_t semilla) : puerto_(puerto), a_(semilla) {}

    int enviadas = 0;   // mutated frames sent
    int recibidas = 0;  // frames received
    int laterales = 0;  // side connections
    bool finalVisto = false;
    std::string error;

    void Jugar(Reloj::time_point hasta) {
        if (!Entrar()) return;
        while (!finalVisto && Reloj::now() < hasta) {
            pollfd p{fd_, POLLIN, 0};
            const int n = poll(&p, 1, 200);
            if (n == 0) {  // nothing came: the table may wait for us
                Responder();
                Rafaga(true);
                continue;
            }
            char buf[4096];
            const ssize_t k = recv(fd_, buf, sizeof buf, 0);
            if (k <= 0) {
                error = "the server closed the raw client's connection";
                break;
            }
            entrada_.Feed(buf, static_cast<std::size_t>(k));
            while (auto m = entrada_.Next()) Tratar(*m);
        }
        if (fd_ >= 0) close(fd_);
        fd_ = -1;
        if (!finalVisto && error.empty()) error = "no final frame";
    }

  private:
    bool Entrar() {
        fd_ = Conectar(puerto_);
        if (fd_ < 0) {
            error = "no connection";
            return false;
        }
        entrada_ = FrameGatherer{};
        const mensaje n = BuildNameFrame(nombre_);
        return EnviarEnTrozos(n.contenido, kFrameSize);
    }

    bool EnviarEnTrozos(const char* d, std::size_t n) {
        for (std::size_t t : Pieces(a_, n)) {
            if (!EnviarTodo(fd_, d, t)) return false;
            d += t;
        }
        return true;
    }

    void Tratar(const mensaje& m) {
        ++recibidas;
        const ServerFrameKind k = ClassifyServerFrame(m);
        if (const auto r = ParseRoster(m))
            for (int s = 0; s < kSeats; ++s)
                if (r->seats[s].taken && r->seats[s].name == nombre_) asiento_ = s;
        if (const auto nuevo = ParseNewName(m)) nombre_ = *nuevo;
        if (k == ServerFrameKind::Final) {
            finalVisto = true;
            return;
        }
        if (k == ServerFrameKind::Dealer && ++repartos_ == 2 && !reconectado_) {
            // Leave mid-frame, once, and come back as a late joiner.
            const mensaje q = BuildQuien();
            EnviarTodo(fd_, q.contenido, 1 + a_.Below(kFrameSize - 1));
            CerrarDeGolpe(fd_);
            reconectado_ = true;
            asiento_ = -1;
            Entrar();
            return;
        }
        if (k != ServerFrameKind::NothingWaiting) {
            credito_ = 3;
            Responder();
            if (recibidas % 12 == 0) Lateral();
        }
        Rafaga(false);
    }

    // Every answer the table may wait for from this seat, in the order of the steps.
    void Responder() {
        if (asiento_ < 0) return;
        std::vector<mensaje> r = {BuildClick(), BuildQuien(), BuildCartas()};
        for (int b = 0; b <= 8; ++b) r.push_back(*BuildBid(asiento_, b));
        for (int p = 0; p < 4; ++p) r.push_back(*BuildTrumpChoice(p));
        r.push_back(BuildTirarCartas());
        for (int h = 0; h < 8; ++h) r.push_back(*BuildPlay(asiento_, h));
        std::string flujo;
        for (const mensaje& m : r) flujo.append(m.contenido, kFrameSize);
        EnviarEnTrozos(flujo.data(), flujo.size());
    }

    // Mutated frames, then "ZDAMEMSG#", whose answer brings the next burst
    // while the credit of the last real frame lasts.
    void Rafaga(bool forzada) {
        if (!forzada && credito_ == 0) return;
        if (credito_ > 0) --credito_;
        std::string flujo;
        for (int i = 0; i < 8; ++i) {
            flujo.append(Mutada(a_, base_).contenido, kFrameSize);
            ++enviadas;
        }
        flujo.append(BuildDameMsg().contenido, kFrameSize);
        EnviarEnTrozos(flujo.data(), flujo.size());
    }

    // A short second connection that breaks off in one of the ways a peer does.
    void Lateral() {
        if (laterales >= 30) return;
        ++laterales;
        const int fd = Conectar(puerto_);
        if (fd < 0) return;
        std::string bytes;
        switch (a_.Below(4)) {
            case 0:  // connect and go
                break;
            case 1:  // part of a name frame
                bytes =
                    std::string(BuildNameFrame("MEDIO").contenido, 1 + a_.Below(kFrameSize - 1));
                break;
            case 2: {  // a junk name without any NUL, then half a frame
                std::string n(kFrameSize, 'N');
                for (char& c : n) c = static_cast<char>(1 + a_.Below(255));
                bytes = n + std::string(Mutada(a_, base_).contenido, a_.Below(kFrameSize));
                break;
            }
            default: {  // a name and some mutated frames
                bytes.assign(BuildNameFrame("LADO").contenido, kFrameSize);
                for (int i = 0; i < 10; ++i) bytes.append(Mutada(a_, base_).contenido, kFrameSize);
                bytes.resize(bytes.size() - a_.Below(kFrameSize));
                break;
            }
        }
        EnviarTodo(fd, bytes.data(), bytes.size());
        if (a_.OneIn())
            CerrarDeGolpe(fd);
        else
            close(fd);
    }

    std::uint16_t puerto_;
    SeededRandom a_;
    int fd_ = -1;
    FrameGatherer entrada_;
    std::vector<mensaje> base_ = Base();
    std::string nombre_ = "FUZZ";
    int asiento_ = -1;
    int credito_ = 0;
    int repartos_ = 0;
    bool reconectado_ = false;
};

// zfr4sv over a game of `formato` with a robot seated that starts the game
// once one more person has come.
struct ServidorConRobot {
    support::TempFolder dir;
    bool datos;
    Servidor srv;
    robot::RobotEnMarcha robot;

    ServidorConRobot(const std::string& formato, const char* semilla)
        : datos(EscribirFormato(dir.Path(), formato)),
          srv(dir.Path(), {"0", "--puerto", "0", "--semilla", semilla, "--retardo-puja", "100"}),
          robot(srv.puerto, Robot()) {}

    /// The server listening and the robot seated.
    bool Listos() { return datos && srv.puerto != 0 && robot.Sentado(std::chrono::seconds(20)); }

  private:
    static bool EscribirFormato(const fs::path& carpeta, const std::string& formato) {
        DatosZfr4 d = DatosOriginales();
        d.formato = formato;
        return EscribirDatos(carpeta, d);
    }
    static robot::OpcionesRobot Robot() {
        robot::OpcionesRobot o;
        o.nombre = "ROBOT";
        o.iniciarCon = 2;
        o.plazo = std::chrono::seconds(90);
        return o;
    }
};

TEST(MutatedServer, SurvivesMutatedFramesInEveryPhaseAndFinishesTheGame) {
    ServidorConRobot mesa("2ITS3", "11");
    Servidor& srv = mesa.srv;
    ASSERT_TRUE(mesa.Listos()) << srv.Log();

    Fuzzer f(srv.puerto, 0xf0221);
    f.Jugar(Reloj::now() + std::chrono::seconds(90));
    const robot::ResultadoRobot r = mesa.robot.Resultado();

    EXPECT_EQ(f.error, "");
    EXPECT_EQ(r.error, "");
    EXPECT_TRUE(r.terminada);
    EXPECT_EQ(r.manos.size(), 5u);
    EXPECT_GT(f.enviadas, 1000);
    EXPECT_GT(f.laterales, 5);
    // Game over and every client gone: the server ends by itself, cleanly.
    EXPECT_EQ(srv.Esperar(std::chrono::seconds(20)), 0);
    const std::string log = srv.Log();
    EXPECT_NE(log.find("partida terminada"), std::string::npos);
    for (const char* paso : {"entra en la partida", "mano 5 puntuada", "rehusado"})
        EXPECT_NE(log.find(paso), std::string::npos) << paso;
    if (HasFailure()) std::cerr << log.substr(log.size() > 4000 ? log.size() - 4000 : 0);
    std::cout << "mutated frames " << f.enviadas << ", frames received " << f.recibidas
              << ", side connections " << f.laterales << "\n";
}

// Many connections at once, and a seated player that asks and asks but never
// reads its answers: the nameless connections make room for one another, the one that
// does not read is dropped, and the robot still plays its game to the end.
TEST(MutatedServer, ConnectionFloodAndAClientThatNeverReads) {
    ServidorConRobot mesa("2I", "5");
    Servidor& srv = mesa.srv;
    ASSERT_TRUE(mesa.Listos()) << srv.Log();

    // A person at the table, so that the table waits for it; it reads nothing.
    const int lento = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int poco = 4096;
    setsockopt(lento, SOL_SOCKET, SO_RCVBUF, &poco, sizeof poco);
    sockaddr_in d{};
    d.sin_family = AF_INET;
    d.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    d.sin_port = htons(srv.puerto);
    ASSERT_EQ(connect(lento, reinterpret_cast<sockaddr*>(&d), sizeof d), 0);
    const mensaje nombre = BuildNameFrame("LENTO");
    ASSERT_TRUE(EnviarTodo(lento, nombre.contenido, kFrameSize));

    std::vector<int> muchas;
    for (int i = 0; i < 80; ++i) muchas.push_back(Conectar(srv.puerto));
    // Requests whose answers pile up on the server, until it drops the connection.
    std::string pide;
    for (int i = 0; i < 400; ++i) pide.append(BuildDameMsg().contenido, kFrameSize);
    // 20 MB of answers is far past what the kernel and the server's queue hold;
    // the drop itself is read from the log, since the sends may all be taken first.
    for (int i = 0; i < 200; ++i)
        if (!EnviarTodo(lento, pide.data(), pide.size())) break;
    for (int fd : muchas)
        if (fd >= 0) close(fd);

    const robot::ResultadoRobot r = mesa.robot.Resultado();
    EXPECT_EQ(r.error, "");
    EXPECT_TRUE(r.terminada);
    close(lento);
    EXPECT_EQ(srv.Esperar(std::chrono::seconds(20)), 0);
    const std::string log = srv.Log();
    EXPECT_NE(log.find("para dar sitio"), std::string::npos);
    EXPECT_NE(log.find("no lee sus tramas"), std::string::npos);
    if (HasFailure()) std::cerr << log.substr(log.size() > 4000 ? log.size() - 4000 : 0);
}

}  // namespace
}  // namespace zanfaro::robustez
