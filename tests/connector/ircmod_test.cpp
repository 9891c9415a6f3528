/*
 * Drives an IRCInterface over a fake transport, with no network. A test puts server bytes in
 * g.input, calls Event with a notification and a phase, and then checks the returned event number,
 * the fields of the interface and the bytes sent to g.output. The phase is passed in by the
 * caller, and the same server line can give different results in different phases.
 */
#include "connector/ircmod.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/support/fake_irc_transport.h"

using namespace zanfaro::irc;

namespace {

// Event takes the kind of notification and an error code packed into one value; here the error is
// 0.
const long kLeer = EmpaquetaSeleccion(kFdRead, 0);

// Connects in its constructor, so each test starts with the connection made and status at 2.
class IrcModTest : public ::testing::Test {
  protected:
    IrcModTest()
        : irc(std::make_unique<IRCInterface>(nullptr, 1, "irc.test.local", 6667,
                                             std::make_unique<support::FakeIrcTransport>(&g, 7))) {
        irc->Conectar();
    }
    // Queues one line from the server and hands one notification to Event.
    int Linea(const std::string& linea, int fase) {
        // Appends rather than replaces, so input left over from before is read first, as Event
        // takes one line per call.
        g.input += linea + "\r\n";
        return irc->Event(7, kLeer, fase);
    }
    // Declared before irc so that it is destroyed after it: the interface sends QUIT as it goes
    // and needs the stream to be there still.
    support::FakeIrcStream g;
    std::unique_ptr<IRCInterface> irc;
};

}  // namespace

TEST_F(IrcModTest, RegistrationCommandsAndStatus) {
    EXPECT_EQ(irc->status, 2);
    EXPECT_TRUE(bool(g.notify));
    irc->Nick("Z4ANA");
    irc->User("Z4ANA");
    EXPECT_EQ(irc->status, 4);
    EXPECT_EQ(g.output, "NICK Z4ANA\r\nUSER Z4ANA mesa irc.test.local Zfr4BrivoConex\r\n");
    g.output.clear();
    // 422, no message of the day, ends the server's greeting just as 376 does, so the channel is
    // joined on it.
    EXPECT_EQ(Linea(":irc.test.local 422 Z4ANA :MOTD file is missing", kFaseRegistro), 0);
    EXPECT_EQ(g.output, "JOIN #ZANFARO4\r\n");
    EXPECT_EQ(irc->status, 5);
    EXPECT_EQ(Linea(":irc.test.local 376 Z4ANA :End of MOTD", kFaseRegistro), 0);
    // The end of the NAMES list shows that the join is complete, which is event 2.
    EXPECT_EQ(Linea(":irc.test.local 366 Z4ANA #ZANFARO4 :End of NAMES list", kFaseRegistro), 2);
    irc.reset();
    EXPECT_EQ(g.output.substr(g.output.size() - 6), "QUIT\r\n");
}

TEST_F(IrcModTest, PingIsAnsweredInEveryPhaseButChatAboutPingIsNot) {
    for (int fase : {0, kFaseRegistro, kFaseLista, kFaseCanal}) {
        g.output.clear();
        EXPECT_EQ(Linea("PING :12345", fase), 9);
        EXPECT_EQ(g.output, "PONG 12345\r\n");
    }
    g.output.clear();
    EXPECT_EQ(Linea(":irc.test.local PING :irc.test.local", kFaseCanal), 9);
    EXPECT_EQ(g.output, "PONG irc.test.local\r\n");
    g.output.clear();
    // Both the nickname and the text contain PING, so the command must be recognised by its place
    // in the line and not by a search.
    EXPECT_EQ(Linea(":Z4PING!~u@h PRIVMSG #ZANFARO4 :ZFR4<M%PING>PING :1", kFaseCanal), 5);
    EXPECT_EQ(g.output, "");
}

TEST_F(IrcModTest, RegistrationRepliesDependOnThePhase) {
    EXPECT_EQ(Linea(":irc.test.local 433 * Z4ANA :Nickname already in use", kFaseRegistro), 4);
    // Once in the channel, the same 433 reply no longer counts as a refused nickname.
    EXPECT_EQ(Linea(":irc.test.local 433 * Z4ANA :Nickname already in use", kFaseCanal), 0);
    EXPECT_EQ(Linea("ERROR :Closing link", kFaseRegistro), -1);
    EXPECT_STREQ(irc->parametros[1], "Closing link");
    EXPECT_EQ(Linea("ERROR :Closing link", kFaseCanal), 0);
}

TEST_F(IrcModTest, WhoRepliesFillTheListOnlyWhileItIsOpen) {
    const std::string quien = ":irc.test.local 352 Z4ANA #ZANFARO4 ~u 127.0.0.1 irc.test.local ";
    irc->Who("#ZANFARO4");
    EXPECT_EQ(g.output, "WHO #ZANFARO4\r\n");
    // With the server's prefix in front, the nickname is the eighth word of the reply.
    EXPECT_EQ(Linea(quien + "Z4EVA H :0 r", kFaseLista), 0);
    EXPECT_EQ(irc->status, 7);
    EXPECT_EQ(Linea(quien + "Z4LONGNICKNAME H :0 r", kFaseLista), 0);
    EXPECT_EQ(Linea("352 Z4ANA #ZANFARO4 ~u h s Z4LUIS", kFaseLista), 0);  // no prefix: field 7
    EXPECT_EQ(Linea(quien + "Z4ANA", kFaseLista), 0);  // nickname at the end of the line
    EXPECT_EQ(Linea(":irc.test.local 315 Z4ANA #ZANFARO4 :End of WHO list", kFaseLista), 3);
    EXPECT_EQ(irc->status, 8);
    ASSERT_EQ(irc->indnames, 4);
    EXPECT_STREQ(irc->listanombres[0], "Z4EVA");
    EXPECT_STREQ(irc->listanombres[1], "Z4LONGNIC");
    EXPECT_STREQ(irc->listanombres[2], "Z4LUIS");
    EXPECT_STREQ(irc->listanombres[3], "Z4ANA");
    // The 315 reply closed the list, so a late 352 must not add a name.
    Linea(quien + "Z4LATE H :0 r", kFaseLista);
    EXPECT_EQ(irc->indnames, 4);
}

TEST_F(IrcModTest, WhoListStopsAtItsRoom) {
    irc->Who("#ZANFARO4");
    for (int i = 0; i < 140; ++i) {
        Linea(":s 352 Z4ANA #ZANFARO4 ~u h s Z4P" + std::to_string(i) + " H :0 r", kFaseLista);
    }
    EXPECT_EQ(Linea(":s 315 Z4ANA #ZANFARO4 :End of WHO list", kFaseLista), 3);
    // Replies past the room are dropped: the count stops at kMaxNombres, entry 127 keeps its own
    // name, and 315 still closes the list with event 3.
    EXPECT_EQ(irc->indnames, IRCInterface::kMaxNombres);
    EXPECT_STREQ(irc->listanombres[127], "Z4P127");
}

TEST_F(IrcModTest, PartialLinesWaitForTheirEnd) {
    g.input = ":Z4EVA!~u@h JOIN :#ZAN";
    EXPECT_EQ(irc->Event(7, kLeer, kFaseCanal), 0);
    // The line end itself is split between two reads, so a lone carriage return must not finish
    // the line.
    g.input = "FARO4\r";
    EXPECT_EQ(irc->Event(7, kLeer, kFaseCanal), 0);
    g.input = "\nPING :1\r\n";
    EXPECT_EQ(irc->Event(7, kLeer, kFaseCanal), 6);
    EXPECT_STREQ(irc->parametros[0], "EVA");
    EXPECT_EQ(g.input, "PING :1\r\n");  // one line per notification; the rest stays waiting
    EXPECT_EQ(irc->Event(7, kLeer, kFaseCanal), 9);
}

TEST_F(IrcModTest, OverlongLineIsCutAndTheNextLineIsIntact) {
    std::string largo = ":Z4ANA!~u@h PRIVMSG #ZANFARO4 :ZFR4<M%ANA>" + std::string(2000, 'a');
    EXPECT_EQ(Linea(largo, kFaseCanal), 5);
    // The excess is thrown away up to the line end; otherwise its tail would be read as the start
    // of the JOIN below.
    EXPECT_EQ(std::strlen(irc->reply), kMaxLinea - 2);
    EXPECT_EQ(Linea(":Z4EVA!~u@h JOIN :#ZANFARO4", kFaseCanal), 6);
}

TEST_F(IrcModTest, ErrorsAndClosureGiveNoLine) {
    // An error code in the notification is returned as it is, in place of an event number.
    EXPECT_EQ(irc->Event(7, EmpaquetaSeleccion(kFdRead, 10054), kFaseCanal), 10054);
    EXPECT_EQ(irc->Event(7, EmpaquetaSeleccion(0x20, 0), kFaseCanal), 0);
    g.closed = true;
    EXPECT_EQ(irc->Event(7, kLeer, kFaseCanal), 0);
    EXPECT_EQ(irc->reason, 1);
}

TEST_F(IrcModTest, PrivateMessagesKeepTo490CharactersAndSendWhole) {
    g.bytesPerSend = 7;  // the socket takes a few bytes at a time
    const std::string destino = "#ZANFARO4";
    // The limit counts destination and text together: "#ZANFARO4" has 9 characters, so 481 letters
    // still go out. One more and nothing at all is sent, not even a shortened message.
    irc->PrivMsg(destino.c_str(), std::string(490 - destino.size(), 'a').c_str());
    EXPECT_EQ(g.output, "PRIVMSG #ZANFARO4 :" + std::string(481, 'a') + "\r\n");
    g.output.clear();
    irc->PrivMsg(destino.c_str(), std::string(491 - destino.size(), 'a').c_str());
    EXPECT_EQ(g.output, "");
    irc->MensajeTexto("ANA", "#ZANFARO4", "hola");
    EXPECT_EQ(g.output, "PRIVMSG #ZANFARO4 :ZFR4<M%ANA>hola\r\n");
    // Sixteen bytes hold the longest dotted IPv4 address, 15 characters, with its terminator; the
    // initial text shows whether GetLocalIP wrote anything.
    char dir[16] = "sin";
    irc->GetLocalIP(dir);
    EXPECT_STREQ(dir, "10.0.0.5");
}
