// The connector against a real IRC server: connectors of this process and scripted clients
// meet in the channel, chat, leave, invite and start the game's programs (stand-ins that
// record their arguments).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QKeyEvent>
#include <QProcess>
#include <QTcpServer>
#include <fstream>
#include <sstream>

#include "connector/conector.h"
#include "connector/invitacion.h"
#include "platform/net_names.h"
#include "servidor_irc.h"
#include "settings/zfr4data.h"

using namespace zanfaro::irc;
using prueba::ClienteIRC;
using prueba::ServidorIRC;

namespace {

// Reads the whole file into one string. A file that cannot be opened gives an empty string, not an
// error, so callers first wait until the program that writes it is known to have done so.
std::string Lee(const std::filesystem::path& p) {
    std::ifstream f(p);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

void StandIn(const std::filesystem::path& programa) {
    std::ofstream(programa) << "#!/bin/sh\n"
                               "out=\"$0.args\"\n"
                               "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$out.tmp\"\n"
                               "mv \"$out.tmp\" \"$out\"\n";
    ::chmod(programa.c_str(), 0755);
}

// One connector with its own program folder, settings file and stand-in programs.
struct Conector {
    Conector(const std::string& nombre, int puerto, bool conDatos = true,
             const std::string& servidor = "127.0.0.1", bool datosRotos = false) {
        if (conDatos) {
            DatosZfr4 d = DatosOriginales();
            d.nombre = nombre;
            d.servidorIRC = servidor;
            d.tipoConexion = 'E';
            d.puertoIRC = puerto;
            EscribirDatos(carpeta.Path(), d);
        }
        // Cut to 100 bytes the file still exists but is too short, which is a different failure,
        // with its own message, from having no file.
        if (datosRotos) std::filesystem::resize_file(carpeta.Path() / "ZFR4DATA.DAT", 100);
        StandIn(carpeta.Path() / "zfr4sv");
        StandIn(carpeta.Path() / "zfr4cl");
        EntornoConector e = EntornoPorDefecto(carpeta.Path());
        // The three hooks capture this, so a Conector must stay where it was built: a moved one
        // would leave them pointing at the old object. They replace what would block or end the
        // test: a message box, a modal dialog and the program's exit.
        e.mensaje = [this](QWidget*, const std::string& texto, const std::string& titulo,
                           BotonesCaja) {
            // Title and text are joined with a bar so that one comparison checks both. An empty
            // title leaves the bar in first place.
            mensajes.push_back(titulo + "|" + texto);
            return respuesta;
        };
        // A test sets modal to play the user: 1 accepts and 2 declines or cancels. With no modal
        // set, the dialog is declined. The hook is looked up at each call, so it can be set after
        // construction.
        e.ejecutarModal = [this](QDialog& d) { return modal ? modal(d) : 2; };
        // The code is recorded and the process goes on. As salida starts at -1, that value means
        // that the connector has not asked to end, and 0 or more that it has.
        e.salir = [this](int codigo) { salida = codigo; };
        frame = std::make_unique<TConectorFrame>(e);
        frame->SetupWindow();
        frame->show();
    }
    TConectorDialog& D() { return *frame->TConectorDial; }
    bool EnCanal() {
        return support::WaitProcessingEvents([&] { return D().fase == kFaseCanal; });
    }
    // Takes the rows in the order shown, so comparing with a whole vector checks the sorting and
    // the absence of others as well as who is there.
    std::vector<std::string> Lista() {
        std::vector<std::string> l;
        for (int i = 0; i < D().Jugadores->count(); ++i) {
            l.push_back(D().Jugadores->item(i)->text().toStdString());
        }
        return l;
    }
    std::string Chat() { return D().CuadroChat->toPlainText().toStdString(); }
    bool ChatTiene(const std::string& t) {
        return support::WaitProcessingEvents([&] { return Chat().find(t) != std::string::npos; });
    }
    // setText replaces whatever was in the line. sendEvent delivers the key at once, so the
    // connector's handler has already run when this returns.
    void Escribe(const QString& texto) {
        D().ChatLine->setText(texto);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(D().ChatLine, &enter);
    }
    // Starts from an empty selection, so the names given are the whole of it. ASSERT_FALSE leaves
    // this helper but not the test that called it: an unknown name marks the test failed, and the
    // test still goes on.
    void Selecciona(const std::vector<std::string>& nombres) {
        D().Jugadores->clearSelection();
        for (const std::string& n : nombres) {
            auto items = D().Jugadores->findItems(QString::fromStdString(n), Qt::MatchExactly);
            ASSERT_FALSE(items.isEmpty()) << n;
            items.front()->setSelected(true);
        }
    }
    std::filesystem::path Args(const char* programa) {
        return carpeta.Path() / (std::string(programa) + ".args");
    }
    bool Lanzado(const char* programa) {
        return support::WaitProcessingEvents(
            [&] { return std::filesystem::exists(Args(programa)); });
    }

    // The frame is declared last and so destroyed first, while the folder, the message list and
    // the hooks' other targets still exist for anything it does on closing.
    support::TempFolder carpeta;
    std::vector<std::string> mensajes;
    RespuestaCaja respuesta = RespuestaCaja::Abortar;
    std::function<int(QDialog&)> modal;
    int salida = -1;
    std::unique_ptr<TConectorFrame> frame;
};

// A scripted member of the channel.
std::unique_ptr<ClienteIRC> Miembro(int puerto, const std::string& nick) {
    auto c = std::make_unique<ClienteIRC>();
    EXPECT_TRUE(c->Registra(puerto, nick)) << nick;
    c->Envia("JOIN #ZANFARO4");
    EXPECT_GE(c->EsperaLinea(" 366 "), 0);
    return c;
}

// Each test gets a server of its own, so nicknames and channel members do not carry over from one
// test to the next. If it does not come up, its log is printed with the failure.
class IrcConnector : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(servidor.Listo()) << servidor.Registro(); }
    int Puerto() const { return servidor.Puerto(); }
    ServidorIRC servidor;
};

using Lista = std::vector<std::string>;

}  // namespace

TEST_F(IrcConnector, JoinsListsChatsAndFollowsDepartures) {
    auto eva = Miembro(Puerto(), "Z4EVA");
    auto bob = Miembro(Puerto(), "BOB");  // another IRC client, not a player
    Conector ana("ANA", Puerto());
    ASSERT_TRUE(ana.EnCanal());
    // A nickname that starts with Z4 is a player and is listed without that prefix: Z4EVA shows as
    // EVA. BOB has no prefix and is left out.
    EXPECT_EQ(ana.Lista(), (Lista{"ANA", "EVA"}));
    EXPECT_NE(ana.Chat().find("<BrivoWeb> Bienvenido al servidor de la Zanfaro 4"),
              std::string::npos);
    EXPECT_TRUE(ana.D().ChatLine->text().isEmpty());

    // Enter while still connecting sends nothing and keeps the text. The server is held
    // still meanwhile: it answers a registration in well under a millisecond, and one turn
    // of the event loop could otherwise carry the connector past the phase.
    servidor.Pausa();
    Conector luis("LUIS", Puerto());
    // The result is kept and asserted only after Sigue. An ASSERT here would leave the test with
    // the server still held.
    bool registrando =
        support::WaitProcessingEvents([&] { return luis.D().fase == kFaseRegistro; });
    if (registrando) {
        luis.Escribe("temprano");
        EXPECT_TRUE(luis.D().ChatLine->text().endsWith("temprano"));
        EXPECT_EQ(luis.D().fase, kFaseRegistro);
    }
    servidor.Sigue();
    ASSERT_TRUE(registrando);
    ASSERT_TRUE(luis.EnCanal());
    EXPECT_TRUE(ana.ChatTiene("<Sistema> Nuevo Jugador: LUIS."));
    EXPECT_EQ(ana.Lista(), (Lista{"ANA", "EVA", "LUIS"}));

    // Taken before the line is sent, so that the wait below looks only at what arrives from here
    // on.
    std::size_t desde = eva->Recibidas();
    ana.Escribe("hola que tal");
    EXPECT_TRUE(luis.ChatTiene("<ANA> hola que tal"));
    EXPECT_GE(eva->EsperaLinea("PRIVMSG #ZANFARO4 :ZFR4<M%ANA>hola que tal", desde), 0);
    // EVA has by now received a line sent later than the early text, so if that text had gone out
    // she would already have it.
    EXPECT_FALSE(eva->Contiene("temprano"));
    EXPECT_NE(ana.Chat().find("<ANA> hola que tal"), std::string::npos);
    EXPECT_TRUE(ana.D().ChatLine->text().isEmpty());

    // A long line reaches the others cut to what they keep; the sender sees the same cut.
    const std::string largo = std::string(120, 'x') + "ñandú" + std::string(100, 'y');
    ana.Escribe(QString::fromStdString(largo));
    const std::string visto = "<ANA> " + std::string(120, 'x') + "ñandú";  // 127 bytes of text
    EXPECT_TRUE(luis.ChatTiene(visto));
    EXPECT_EQ(luis.Chat().find(visto + "y"), std::string::npos);
    EXPECT_NE(ana.Chat().find(visto), std::string::npos);
    EXPECT_EQ(ana.Chat().find(visto + "y"), std::string::npos);

    // The first line claims a name that is not its sender's and the second lacks the format;
    // neither is shown. The good line goes last on the same connection, so once it appears the
    // other two have been dealt with. Its text a>b also shows that only the first > closes the
    // header.
    eva->Envia("PRIVMSG #ZANFARO4 :ZFR4<M%LUIS>falso");
    eva->Envia("PRIVMSG #ZANFARO4 :hola sin formato");
    eva->Envia("PRIVMSG #ZANFARO4 :ZFR4<M%EVA>a>b");
    EXPECT_TRUE(ana.ChatTiene("<EVA> a>b"));
    EXPECT_EQ(ana.Chat().find("falso"), std::string::npos);
    EXPECT_EQ(ana.Chat().find("sin formato"), std::string::npos);

    bob->Envia("PART #ZANFARO4 :adios");
    eva->Envia("QUIT :me voy");
    EXPECT_TRUE(ana.ChatTiene("<Sistema> El Jugador EVA se ha ido."));
    EXPECT_EQ(ana.Lista(), (Lista{"ANA", "LUIS"}));
    EXPECT_EQ(ana.Chat().find("BOB"), std::string::npos);

    luis.frame.reset();  // closing the window says QUIT
    EXPECT_TRUE(ana.ChatTiene("<Sistema> El Jugador LUIS se ha ido."));
    EXPECT_EQ(ana.Lista(), (Lista{"ANA"}));
    EXPECT_TRUE(ana.mensajes.empty());
    EXPECT_EQ(ana.salida, -1);
}

TEST_F(IrcConnector, StartFailuresShowTheirMessageAndEnd) {
    auto ocupado = std::make_unique<ClienteIRC>();
    ASSERT_TRUE(ocupado->Registra(Puerto(), "z4ana"));  // nicknames collide without case
    Conector enUso("ANA", Puerto());
    ASSERT_TRUE(support::WaitProcessingEvents([&] { return enUso.salida >= 0; }));
    EXPECT_EQ(enUso.mensajes, (Lista{"ERROR|Nick ya en uso. Por favor, utiliza otro"}));
    EXPECT_EQ(enUso.salida, 0);

    // There is no wait here: settings failures are reported while the connector is being built.
    // They end with code 1, while a nickname in use ends with 0.
    Conector sinDatos("ANA", Puerto(), false);
    EXPECT_EQ(sinDatos.mensajes,
              (Lista{"ERROR|NO HAY FICHERO DE DATOS .DAT. POR FAVOR, EJECUTA EL PERSONALIZADOR"}));
    EXPECT_EQ(sinDatos.salida, 1);
    Conector rotos("ANA", Puerto(), true, "127.0.0.1", true);
    EXPECT_EQ(rotos.mensajes, (Lista{"ERROR|EL FICHERO DE DATOS ZFR4DATA.DAT ESTÁ DAÑADO. POR "
                                     "FAVOR, EJECUTA EL PERSONALIZADOR"}));
    EXPECT_EQ(rotos.salida, 1);

    QTcpServer cerrado;  // a port that nothing listens on any more
    cerrado.listen(QHostAddress::LocalHost, 0);
    // Port 0 let the system pick a free port; its number has to be read before close, which
    // forgets it.
    int libre = cerrado.serverPort();
    cerrado.close();
    Conector rechazado("ANA", libre);
    ASSERT_TRUE(support::WaitProcessingEvents([&] { return rechazado.salida >= 0; }));
    EXPECT_EQ(rechazado.mensajes,
              (Lista{"ERROR|No se pudo conectar.\nRazón: conexión rechazada (10061)"}));

    // Names under .invalid are reserved and do not resolve. The lookup may take its time to fail,
    // hence the longer wait of 30 seconds.
    Conector inexistente("ANA", Puerto(), true, "no-existe.invalid");
    ASSERT_TRUE(support::WaitProcessingEvents([&] { return inexistente.salida >= 0; },
                                              std::chrono::milliseconds(30000)));
    ASSERT_EQ(inexistente.mensajes.size(), 1u);
    EXPECT_NE(inexistente.mensajes[0].find("Razón: no existe el servidor, o no hay conexión a red "
                                           "(11001).\nServidor intentado: no-existe.invalid"),
              std::string::npos);
}

TEST(IrcConnectorPing, ServerPingIsAnsweredAndShown) {
    // The server then asks for a PONG before it accepts the registration.
    ServidorIRC servidor("\tRequireAuthPing = yes\n");
    ASSERT_TRUE(servidor.Listo()) << servidor.Registro();
    Conector ana("ANA", servidor.Puerto());
    // The three waits follow the ping display through its states in order: 1, then 2, then back to
    // 0. Being in the channel afterwards proves that the server took the answer, since it does not
    // complete the registration without it.
    ASSERT_TRUE(support::WaitProcessingEvents([&] { return ana.D().EstadoPing() == 1; }));
    ASSERT_TRUE(support::WaitProcessingEvents([&] { return ana.D().EstadoPing() == 2; }));
    ASSERT_TRUE(support::WaitProcessingEvents([&] { return ana.D().EstadoPing() == 0; }));
    EXPECT_TRUE(ana.EnCanal());
    EXPECT_EQ(ana.Lista(), (Lista{"ANA"}));
}

TEST(IrcConnectorError, ServerErrorWhileConnectingOffersAbortRetryIgnore) {
    // Without the server's password the registration ends with an ERROR line.
    ServidorIRC servidor("", "\tPassword = secreto\n");
    ASSERT_TRUE(servidor.Listo()) << servidor.Registro();
    const std::string error = "ERROR|El servidor dio el siguiente error: ";
    struct Caso {
        RespuestaCaja respuesta;
        std::size_t mensajes;
        int salida;
    };
    // Abort ends after the one box. Retry shows a second box and then ends as well. Ignore shows
    // one box and leaves the connector open, so salida stays at -1.
    for (Caso c : {Caso{RespuestaCaja::Abortar, 1, 0}, Caso{RespuestaCaja::Reintentar, 2, 0},
                   Caso{RespuestaCaja::Ignorar, 1, -1}}) {
        Conector ana("ANA", servidor.Puerto(), true);
        // The hook reads the answer when the box opens, so it has to be set before the wait below
        // lets the server's error in.
        ana.respuesta = c.respuesta;
        ASSERT_TRUE(support::WaitProcessingEvents([&] { return !ana.mensajes.empty(); }));
        ASSERT_EQ(ana.mensajes.size(), c.mensajes);
        // rfind with position 0 tests that the message starts with this text. The server's own
        // words come next and are not compared.
        EXPECT_EQ(ana.mensajes[0].rfind(error, 0), 0u) << ana.mensajes[0];
        EXPECT_NE(ana.mensajes[0].find(".\n¿Qué desea hacer?"), std::string::npos);
        if (c.mensajes == 2) {
            EXPECT_EQ(ana.mensajes[1], "|Lo siento: es imposible reintentar. Saliendo...");
        }
        EXPECT_EQ(ana.salida, c.salida);
        EXPECT_EQ(ana.D().Terminado(), c.salida == 0);
    }
}

TEST_F(IrcConnector, InvitingNobodyOrTooManyDoesNothing) {
    std::vector<std::unique_ptr<ClienteIRC>> otros;
    for (const char* n : {"Z4P1", "Z4P2", "Z4P3", "Z4P4", "Z4P5"})
        otros.push_back(Miembro(Puerto(), n));
    Conector ana("ANA", Puerto());
    ASSERT_TRUE(ana.EnCanal());
    int abiertos = 0;
    // Counts the openings, then returns 2 to cancel.
    ana.modal = [&](QDialog&) { return ++abiertos, 2; };
    // Selecting oneself alone invites nobody, and five others are too many. The click runs its
    // handler to the end before returning, so the count can be read right after the loop.
    for (const Lista& sel : {Lista{"ANA"}, Lista{"P1", "P2", "P3", "P4", "P5"}}) {
        ana.Selecciona(sel);
        ana.D().BotonInvitar->click();
    }
    EXPECT_EQ(abiertos, 0);
    // A chat line behind them on the same connection: once it is in, nothing else came.
    ana.Escribe("marca");
    for (auto& o : otros) {
        EXPECT_GE(o->EsperaLinea("ZFR4<M%ANA>marca"), 0);
        EXPECT_FALSE(o->Contiene("ZFR4<I%"));
    }

    // Cancelling after sending tells nobody more, and the window goes on.
    ana.Selecciona({"ANA", "P1"});
    ana.D().BotonInvitar->click();
    EXPECT_EQ(abiertos, 1);
    // The invitation goes out privately to the nickname with its prefix, Z4P1, while the text
    // inside uses the plain names. It was sent even though the dialog was then cancelled.
    EXPECT_GE(otros[0]->EsperaLinea("PRIVMSG Z4P1 :ZFR4<I%ANA>P1&"), 0);
    otros[1]->Envia("PRIVMSG #ZANFARO4 :ZFR4<M%P2>sigo");
    EXPECT_TRUE(ana.ChatTiene("<P2> sigo"));
    EXPECT_FALSE(std::filesystem::exists(ana.Args("zfr4sv")));
}

// All three connectors share this thread. The click on ANA's button opens her dialog, whose hook
// waits while processing events, and the hooks of LUIS and EVA run inside that wait. The whole
// exchange is therefore over when click returns.
TEST_F(IrcConnector, InvitationAcceptedByOneAndRefusedByAnotherStartsTheGame) {
    Conector ana("ANA", Puerto());
    ASSERT_TRUE(ana.EnCanal());
    Conector luis("LUIS", Puerto());
    ASSERT_TRUE(luis.EnCanal());
    Conector eva("EVA", Puerto());
    ASSERT_TRUE(eva.EnCanal());
    ASSERT_TRUE(support::WaitProcessingEvents([&] { return ana.Lista().size() == 3; }));

    std::string vistoPorLuis;
    TInvitaDialog* invita = nullptr;
    luis.modal = [&](QDialog&) {
        vistoPorLuis = luis.D().MyIRC->parametros[0];
        return 1;
    };
    // Starts as true so that the check after the click fails if EVA's dialog is not shown at all.
    bool activoTrasLaPrimera = true;
    eva.modal = [&](QDialog&) {
        // Answer second, once LUIS's acceptance has reached ANA's dialog.
        EXPECT_TRUE(support::WaitProcessingEvents([&] { return invita->deacu[2] == 'S'; }));
        // With one of two answers in, the start button must still be off; it is enabled once both
        // have come back.
        activoTrasLaPrimera = invita->vamosalla->isEnabled();
        return 2;
    };
    ana.modal = [&](QDialog& d) {
        // Set before the wait below, because EVA's hook uses it and can run as soon as events are
        // processed.
        invita = dynamic_cast<TInvitaDialog*>(&d);
        EXPECT_EQ(invita->cuantos, 2);
        EXPECT_EQ(invita->ENomb[0]->text(), "TU");
        EXPECT_FALSE(invita->ENomb[3]->isEnabled());
        EXPECT_TRUE(support::WaitProcessingEvents([&] { return invita->vamosalla->isEnabled(); }));
        // The list is sorted: EVA sits at seat 1, LUIS at seat 2.
        EXPECT_EQ(std::string(invita->deacu, 3), "SNS");
        EXPECT_EQ(std::string(invita->devueltos, 3), "SSS");
        EXPECT_FALSE(invita->ENomb[1]->isEnabled());
        EXPECT_STREQ(invita->nombres[0], "");
        return 1;
    };
    ana.Selecciona({"ANA", "EVA", "LUIS"});
    ana.D().BotonInvitar->click();

    EXPECT_EQ(vistoPorLuis, "ANA");
    EXPECT_FALSE(activoTrasLaPrimera);
    EXPECT_EQ(ana.salida, 0);
    ASSERT_TRUE(ana.Lanzado("zfr4sv"));
    ASSERT_TRUE(ana.Lanzado("zfr4cl"));
    EXPECT_EQ(Lee(ana.Args("zfr4sv")), "2\n");
    // The host's client gets a single argument; a guest's client also gets the address to join, as
    // LUIS's does below.
    EXPECT_EQ(Lee(ana.Args("zfr4cl")), "2\n");

    const std::string direccion = zanfaro::platform::OwnAddress();
    ASSERT_TRUE(luis.Lanzado("zfr4cl"));
    EXPECT_EQ(Lee(luis.Args("zfr4cl")), "3\n" + direccion + "\n");
    EXPECT_EQ(luis.salida, 0);
    // A refusal leaves EVA as she was: no client started, her window still open and no inviter
    // remembered.
    EXPECT_FALSE(std::filesystem::exists(eva.Args("zfr4cl")));
    EXPECT_EQ(eva.salida, -1);
    EXPECT_STREQ(eva.D().invitador, "");
}

TEST_F(IrcConnector, StartIsTakenOnlyFromTheAcceptedInviter) {
    Conector luis("LUIS", Puerto());
    ASSERT_TRUE(luis.EnCanal());
    auto eva = Miembro(Puerto(), "Z4EVA");
    auto bob = Miembro(Puerto(), "Z4BOB");
    int invitaciones = 0;
    luis.modal = [&](QDialog&) { return ++invitaciones, 1; };
    // The marker travels behind EVA's earlier lines on the same connection. Once LUIS shows it,
    // those lines have been handled, so checking that something did not happen means something.
    auto sincroniza = [&](const std::string& marca) {
        eva->Envia("PRIVMSG #ZANFARO4 :ZFR4<M%EVA>" + marca);
        return luis.ChatTiene("<EVA> " + marca);
    };

    // Before any acceptance, and an invitation that does not name this player.
    bob->Envia("PRIVMSG Z4LUIS :ZFR4<D%10.9.9.9>");
    eva->Envia("PRIVMSG Z4LUIS :ZFR4<I%EVA>PEDRO&10.1.2.3");
    ASSERT_TRUE(sincroniza("uno"));
    // The dialog was shown and the hook answered yes, but as the list names only PEDRO no
    // acceptance went out.
    EXPECT_EQ(invitaciones, 1);
    EXPECT_FALSE(eva->Contiene("ZFR4<O%"));

    // An invitation carrying another inviter's name is not shown.
    bob->Envia("PRIVMSG Z4LUIS :ZFR4<I%EVA>LUIS&10.9.9.9");
    eva->Envia("PRIVMSG Z4LUIS :ZFR4<I%EVA>ANA,LUIS&10.1.2.3");
    // The number is the player's place in the invited list: in "ANA,LUIS" LUIS is second, so he
    // answers with 2.
    EXPECT_GE(eva->EsperaLinea("PRIVMSG Z4EVA :ZFR4<O%2>Acepto el reto a la zanfaro"), 0);
    EXPECT_EQ(invitaciones, 2);
    EXPECT_STREQ(luis.D().invitador, "EVA");

    bob->Envia("PRIVMSG Z4LUIS :ZFR4<D%10.9.9.9>");
    // The right inviter now, but the text is not exactly an address: one line has something behind
    // it and the other is a shell command. Neither may reach the client's arguments.
    eva->Envia("PRIVMSG Z4LUIS :ZFR4<D%10.1.2.3 --x>");
    eva->Envia("PRIVMSG Z4LUIS :ZFR4<D%$(touch /tmp/zfr4)>");
    ASSERT_TRUE(sincroniza("dos"));
    EXPECT_FALSE(std::filesystem::exists(luis.Args("zfr4cl")));
    EXPECT_EQ(luis.salida, -1);

    eva->Envia("PRIVMSG Z4LUIS :ZFR4<D%10.1.2.3>");
    ASSERT_TRUE(luis.Lanzado("zfr4cl"));
    // Comparing the whole file proves that there was nothing besides these two arguments.
    EXPECT_EQ(Lee(luis.Args("zfr4cl")), "3\n10.1.2.3\n");
    EXPECT_EQ(luis.salida, 0);
}

// A start at a list of addresses: only IP addresses are kept from it, never a name or
// anything else, and the client gets the first one that answers, in its written form.
TEST_F(IrcConnector, StartAtAListTakesTheFirstAddressThatAnswers) {
    Conector luis("LUIS", Puerto());
    ASSERT_TRUE(luis.EnCanal());
    auto eva = Miembro(Puerto(), "Z4EVA");
    luis.modal = [](QDialog&) { return 1; };
    eva->Envia("PRIVMSG Z4LUIS :ZFR4<I%EVA>LUIS&[2a0c::61]:1234");
    // A start counts only from an inviter already accepted, so the acceptance has to be seen
    // before the list is sent.
    ASSERT_GE(eva->EsperaLinea("ZFR4<O%1>"), 0);
    // Neither item is an IP address, so nothing is left to try and the player is told so. The
    // acceptance stays valid: the second list below is still taken.
    eva->Envia("PRIVMSG Z4LUIS :ZFR4<A%$(touch /tmp/zfr4),mesa.example.org>");
    ASSERT_TRUE(luis.ChatTiene("La invitación no trae ninguna dirección"));
    EXPECT_FALSE(std::filesystem::exists(luis.Args("zfr4cl")));

    // Nothing here accepts the connection, and nothing needs to: the system completes it for a
    // listening socket, and that is enough for the address to count as answering.
    QTcpServer escucha;
    ASSERT_TRUE(escucha.listen(QHostAddress::LocalHost));
    QTcpServer cerrado;
    ASSERT_TRUE(cerrado.listen(QHostAddress::LocalHost));
    const std::string nadie = "127.0.0.1:" + std::to_string(cerrado.serverPort());
    cerrado.close();  // refuses: the next one is tried
    const std::string alguien = "127.0.0.1:" + std::to_string(escucha.serverPort());
    eva->Envia("PRIVMSG Z4LUIS :ZFR4<A%mesa.example.org," + nadie + "," + alguien + ">");
    ASSERT_TRUE(luis.Lanzado("zfr4cl"));
    // Of the three items the name is dropped, the closed port refuses, and the third is passed on
    // with its port just as it was written.
    EXPECT_EQ(Lee(luis.Args("zfr4cl")), "3\n" + alguien + "\n");
    EXPECT_TRUE(luis.ChatTiene("Conectando con la partida en " + alguien));
    EXPECT_EQ(luis.salida, 0);
}

// The program itself: its message boxes go to a log file, and each failure ends it with its own
// code.
// A stand-in tunnel program: keeps its arguments and every line it is given; once the other
// side's candidates are complete ("F") it says that it found no way.
void TunelDePega(const std::filesystem::path& programa) {
    std::ofstream(programa) << "#!/bin/sh\n"
                               "printf '%s\\n' \"$@\" > \"$0.args\"\n"
                               "while IFS= read -r l; do\n"
                               "  printf '%s\\n' \"$l\" >> \"$0.in\"\n"
                               "  [ \"$l\" = F ] && echo 'X sin red'\n"
                               "done\n";
    ::chmod(programa.c_str(), 0755);
}

// A well-formed line for both tunnel tests. In the host's test the lines to be turned away have
// the same shape but another first word, so one that slipped through would show in the .in file.
const std::string kCredenciales = "U wxyz 0123456789abcdefABCD+/";

// The host tunnels a guest only with the lines of the nickname invited to that seat, each
// checked, to the game's own port; the tunnel's failure is told to both players in words.
TEST_F(IrcConnector, HostTunnelTakesOnlyTheInvitedNicknamesCheckedLines) {
    Conector ana("ANA", Puerto());
    ASSERT_TRUE(ana.EnCanal());
    // Placed after the connector has started, since its folder does not exist before then.
    TunelDePega(ana.carpeta.Path() / "zfr4tun");
    std::ofstream(ana.carpeta.Path() / "ZFR4RED.INI") << "version=1\ntunel=si\n";
    auto luis = Miembro(Puerto(), "Z4LUIS");
    auto eve = Miembro(Puerto(), "Z4EVE");
    ASSERT_TRUE(support::WaitProcessingEvents([&] { return ana.Lista().size() == 3; }));
    ana.modal = [&](QDialog& d) {
        auto* invita = dynamic_cast<TInvitaDialog*>(&d);
        EXPECT_GE(luis->EsperaLinea("ZFR4<I%ANA>LUIS&"), 0);
        // The tunnel offer goes before the acceptance. The acceptance enables the start button,
        // and by then puedeTunel for this seat must already be set.
        luis->Envia("PRIVMSG Z4ANA :ZFR4<E%1>T");
        luis->Envia("PRIVMSG Z4ANA :ZFR4<O%1>Acepto el reto a la zanfaro");
        EXPECT_TRUE(support::WaitProcessingEvents([&] { return invita->vamosalla->isEnabled(); }));
        EXPECT_TRUE(invita->puedeTunel[1]);
        return 1;
    };
    ana.Selecciona({"LUIS"});
    ana.D().BotonInvitar->click();
    ASSERT_TRUE(ana.Lanzado("zfr4tun"));
    EXPECT_EQ(Lee(ana.Args("zfr4tun")),
              "anfitrion\n1234\n--datos\n" + ana.carpeta.Path().string() + "\n");
    eve->Envia("PRIVMSG Z4ANA :ZFR4<E%1>U abcd 0123456789abcdefABCD+/");   // not the guest
    luis->Envia("PRIVMSG Z4ANA :ZFR4<E%2>U abcd 0123456789abcdefABCD+/");  // not his seat
    // Right sender and right seat, but a command stands where an address belongs, so the check of
    // the content alone has to stop it.
    luis->Envia("PRIVMSG Z4ANA :ZFR4<E%1>C 1 1 $(reboot) 1 host");
    luis->Envia("PRIVMSG Z4ANA :ZFR4<E%1>" + kCredenciales);
    luis->Envia("PRIVMSG Z4ANA :ZFR4<E%1>F");
    ASSERT_TRUE(ana.ChatTiene("LUIS no pudo conectar: sin red."));
    // Five lines were sent and two arrive: the credentials and the F, both from LUIS for seat 1.
    EXPECT_EQ(Lee(ana.carpeta.Path() / "zfr4tun.in"), kCredenciales + "\nF\n");
    EXPECT_GE(luis->EsperaLinea("PRIVMSG Z4LUIS :ZFR4<E%1>X sin red"), 0);
    // The game starts without him; a guest who comes by tunnel gets no address to start at.
    ASSERT_TRUE(ana.Lanzado("zfr4cl"));
    EXPECT_EQ(Lee(ana.Args("zfr4cl")), "2\n");
    EXPECT_EQ(ana.salida, 0);
    EXPECT_FALSE(luis->Contiene("ZFR4<D%"));
    EXPECT_FALSE(luis->Contiene("ZFR4<A%"));
    ASSERT_FALSE(ana.mensajes.empty());
    EXPECT_NE(ana.mensajes.back().find("LUIS no pudo conectar: sin red."), std::string::npos);
}

// An invited connector offers a tunnel with its acceptance, starts it only on the accepted
// inviter's first well-formed line for its own seat, and tells the inviter when it fails.
TEST_F(IrcConnector, GuestTunnelStartsOnlyFromTheAcceptedInviter) {
    Conector luis("LUIS", Puerto());
    ASSERT_TRUE(luis.EnCanal());
    TunelDePega(luis.carpeta.Path() / "zfr4tun");
    auto eva = Miembro(Puerto(), "Z4EVA");
    auto bob = Miembro(Puerto(), "Z4BOB");
    luis.modal = [](QDialog&) { return 1; };
    eva->Envia("PRIVMSG Z4LUIS :ZFR4<I%EVA>LUIS&192.168.1.10");
    // EsperaLinea gives the position of the line, or a negative number if it does not come. t < o
    // therefore means that the offer was received before the acceptance, the order a host relies
    // on.
    const int t = eva->EsperaLinea("PRIVMSG Z4EVA :ZFR4<E%1>T");
    const int o = eva->EsperaLinea("PRIVMSG Z4EVA :ZFR4<O%1>");
    ASSERT_GE(t, 0);
    EXPECT_LT(t, o);
    bob->Envia("PRIVMSG Z4LUIS :ZFR4<E%1>" + kCredenciales);  // not the inviter
    eva->Envia("PRIVMSG Z4LUIS :ZFR4<E%2>" + kCredenciales);  // another seat
    eva->Envia("PRIVMSG Z4LUIS :ZFR4<E%1>X nada");            // no offer
    eva->Envia("PRIVMSG #ZANFARO4 :ZFR4<M%EVA>marca");
    ASSERT_TRUE(luis.ChatTiene("<EVA> marca"));
    EXPECT_FALSE(std::filesystem::exists(luis.Args("zfr4tun")));

    eva->Envia("PRIVMSG Z4LUIS :ZFR4<E%1>" + kCredenciales);
    eva->Envia("PRIVMSG Z4LUIS :ZFR4<E%1>F");
    ASSERT_TRUE(luis.Lanzado("zfr4tun"));
    EXPECT_EQ(Lee(luis.Args("zfr4tun")),
              "invitado\n1234\n--datos\n" + luis.carpeta.Path().string() + "\n");
    EXPECT_GE(eva->EsperaLinea("PRIVMSG Z4EVA :ZFR4<E%1>X sin red"), 0);
    ASSERT_TRUE(luis.ChatTiene("No se pudo conectar con la partida de EVA: sin red."));
    // The line that started the program was also handed to it, ahead of the F.
    EXPECT_EQ(Lee(luis.carpeta.Path() / "zfr4tun.in"), kCredenciales + "\nF\n");
    // He stays in the channel, and no client was started.
    EXPECT_EQ(luis.salida, -1);
    EXPECT_FALSE(std::filesystem::exists(luis.Args("zfr4cl")));
    // The failed tunnel also ends the acceptance: the inviter's name has been cleared.
    EXPECT_STREQ(luis.D().invitador, "");
}

TEST(ConnectorProgram, EndsWithTheCodeOfItsFailure) {
    ServidorIRC servidor;
    ASSERT_TRUE(servidor.Listo()) << servidor.Registro();
    // Kept alive through both cases, so that the nickname is still taken when the second one tries
    // to register.
    auto ocupado = std::make_unique<ClienteIRC>();
    ASSERT_TRUE(ocupado->Registra(servidor.Puerto(), "Z4ANA"));
    struct Caso {
        bool conDatos;
        int codigo;
        const char* mensaje;
    };
    // The second case ends with 0, as an ordinary exit could, so the message has to be checked
    // along with the code.
    for (Caso c : {Caso{false, 1, "NO HAY FICHERO DE DATOS"}, Caso{true, 0, "Nick ya en uso"}}) {
        support::TempFolder carpeta;
        // A copy in an otherwise empty folder makes sure that the program finds no settings file
        // beside itself in the first case.
        std::filesystem::copy_file(std::filesystem::path(ZANFARO_GAME_DIR) / "zfr4bvc",
                                   carpeta.Path() / "zfr4bvc");
        if (c.conDatos) {
            DatosZfr4 d = DatosOriginales();
            d.nombre = "ANA";
            d.servidorIRC = "127.0.0.1";
            d.puertoIRC = servidor.Puerto();
            EscribirDatos(carpeta.Path(), d);
        }
        const QString registro = QString::fromStdString((carpeta.Path() / "cajas.log").string());
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Boxes are written to this file, so no one has to close them, and the offscreen platform
        // lets the program run without a display.
        env.insert("ZANFARO_MESSAGEBOX_LOG", registro);
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p.setProcessEnvironment(env);
        // Started in the folder of its settings file, the old way.
        p.setWorkingDirectory(QString::fromStdString(carpeta.Path().string()));
        p.start(QString::fromStdString((carpeta.Path() / "zfr4bvc").string()), {});
        ASSERT_TRUE(p.waitForStarted(5000));
        // The wait keeps this process's event loop running, through which QProcess learns that the
        // child has ended.
        ASSERT_TRUE(support::WaitProcessingEvents([&] { return p.state() == QProcess::NotRunning; },
                                                  std::chrono::milliseconds(20000)));
        EXPECT_EQ(p.exitCode(), c.codigo);
        std::string cajas = Lee(registro.toStdString());
        // In the log the title comes first, then a tab, then the text.
        EXPECT_EQ(cajas.rfind("ERROR\t", 0), 0u) << cajas;
        EXPECT_NE(cajas.find(c.mensaje), std::string::npos) << cajas;
    }
}
