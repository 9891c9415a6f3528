// The real connector window, in a home of the test internet, with its dialogs answered as
// the player would: an invited player accepts; the inviter presses "Vamos allá" as soon as
// every answer is in. With "invita A B..." it invites those players once they are in the
// channel. What the player saw (the connector's text and a picture of its window) goes to
// CARPETA/conector.txt and CARPETA/conector.png when it ends; the wall-clock milliseconds at
// which "Vamos allá" was pressed go to CARPETA/vamos.ms.
//
//   conector_de_prueba CARPETA [invita NOMBRE...]
#include <QApplication>
#include <QTimer>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "connector/conector.h"
#include "connector/invitacion.h"

namespace {

using namespace zanfaro::irc;

long long AhoraMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

TConectorFrame* marco = nullptr;
std::filesystem::path carpeta;

void Guardar() {
    if (!marco || !marco->TConectorDial) return;
    std::ofstream(carpeta / "conector.txt")
        << marco->TConectorDial->CuadroChat->toPlainText().toStdString() << "\n";
    marco->grab().save(QString::fromStdString((carpeta / "conector.png").string()));
}

int Modal(QDialog& d) {
    if (auto* invita = dynamic_cast<TInvitaDialog*>(&d)) {
        auto* t = new QTimer(&d);
        QObject::connect(t, &QTimer::timeout, &d, [invita] {
            if (!invita->vamosalla->isEnabled()) return;
            std::ofstream(carpeta / "vamos.ms") << AhoraMs() << "\n";
            invita->vamosalla->click();
        });
        t->start(20);
        return d.exec();
    }
    return 1;  // the invitation: accepted
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) return 2;
    carpeta = argv[1];
    std::vector<QString> invitados;
    for (int i = 3; i < argc && std::string(argv[2]) == "invita"; ++i) invitados.push_back(argv[i]);

    EntornoConector e = EntornoPorDefecto(carpeta);
    e.mensaje = [](QWidget*, const std::string& texto, const std::string& titulo, BotonesCaja) {
        std::ofstream(carpeta / "mensajes.txt", std::ios::app) << titulo << ": " << texto << "\n";
        return RespuestaCaja::Abortar;
    };
    e.ejecutarModal = Modal;
    e.salir = [](int codigo) {
        Guardar();
        std::exit(codigo);
    };
    TConectorFrame frame(e);
    marco = &frame;
    if (!frame.SetupWindow()) return 1;
    frame.show();

    QTimer invitar;
    QObject::connect(&invitar, &QTimer::timeout, [&] {
        TConectorDialog& c = *frame.TConectorDial;
        if (c.fase != kFaseCanal) return;
        c.Jugadores->clearSelection();
        for (const QString& n : invitados) {
            const auto items = c.Jugadores->findItems(n, Qt::MatchExactly);
            if (items.isEmpty()) return;
            items.front()->setSelected(true);
        }
        invitar.stop();
        c.BotonInvitar->click();
    });
    if (!invitados.empty()) invitar.start(50);
    // Kept up to date, for a test that ends it before it ends by itself.
    QTimer guardar;
    QObject::connect(&guardar, &QTimer::timeout, [] { Guardar(); });
    guardar.start(500);
    const int r = app.exec();
    Guardar();
    return r;
}
