// The table without the network: a spy seat records the frames a client
// would get, and the test answers as that client, frame by frame.
#include "server/mesa.h"

#include <gtest/gtest.h>

#include <deque>

#include "comms/client_frames.h"
#include "comms/frame_text.h"
#include "comms/server_frames.h"
#include "tests/server/mesa_prueba.h"

namespace zanfaro::server {
namespace {

using comms::FrameText;

// A remote seat whose frames the test reads.
struct Espia : Participante {
    std::deque<std::string>* bandeja;
    explicit Espia(std::deque<std::string>* b) : bandeja(b) {}
    bool EsPersona() const override { return true; }
    void Enviar(const mensaje& m) override { bandeja->emplace_back(FrameText(m)); }
    std::optional<int> Puja(const TJuego&, int, const PeticionPuja&) override {
        return std::nullopt;
    }
    std::optional<int> Carta(const TJuego&, int) override { return std::nullopt; }
    std::optional<int> Palo(const TJuego&, int) override { return std::nullopt; }
    void Desconectar() override {}
};

class TableWithOneHuman : public ::testing::Test {
  protected:
    // A table of one human (seat 0) and four computers whose first dealer is
    // seat 0, so that the human bids last in the first deal.
    void Abrir(const std::string& formato) {
        for (std::uint64_t semilla = 1;; ++semilla) {
            ConfigMesa c;
            c.formato = formato;
            c.nombres = {"B", "C", "D", "E"};
            c.semilla = semilla;
            mesa = std::make_unique<Mesa>(c, reloj);
            bandeja.clear();
            ASSERT_EQ(mesa->Llegar(std::make_unique<Espia>(&bandeja), "YO"), 0);
            Mandar("1FINCONEXION#");
            Mandar("3QUIEN#");
            if (bandeja.back() == "3R=0#") return;
        }
    }
    void Mandar(const std::string& t) { mesa->Recibir(0, comms::FrameFromText(t)); }
    // Frames that came since the last call.
    std::vector<std::string> Nuevas() {
        std::vector<std::string> v(bandeja.begin() + static_cast<long>(leidas), bandeja.end());
        leidas = bandeja.size();
        return v;
    }

    pruebas::RelojManual reloj;
    std::deque<std::string> bandeja;
    std::size_t leidas = 0;
    std::unique_ptr<Mesa> mesa;
};

TEST_F(TableWithOneHuman, TheLastBidderMayNotMakeTheTotalEqualTheTricks) {
    Abrir("1");
    Nuevas();
    Mandar("4CARTAS#");
    ASSERT_EQ(Nuevas().size(), 1u);  // the deal
    Mandar("5PEDIR#");
    EXPECT_TRUE(Nuevas().empty()) << "the first bid frame waits for the bid delay";
    reloj.Pasar(std::chrono::milliseconds(200));
    const auto pujas = Nuevas();
    ASSERT_EQ(pujas.size(), 5u);  // "5P=1>#", then four computer bids
    EXPECT_EQ(pujas.front(), "5P=1>#");
    const auto ultima = comms::ParseBids(comms::FrameFromText(pujas.back()));
    ASSERT_TRUE(ultima);
    EXPECT_EQ(ultima->next, 0);
    int total = 0;
    for (const auto& p : ultima->pairs) total += p.value;
    const int prohibida = 1 - total;
    ASSERT_TRUE(prohibida == 0 || prohibida == 1) << "the seed gives a deal with a forbidden bid";
    Mandar("5P=0>0" + std::to_string(prohibida) + "#");
    EXPECT_TRUE(Nuevas().empty()) << "a forbidden bid is refused";
    Mandar("5P=0>02#");  // more than the cards dealt
    Mandar("5P=1>10#");  // another seat's bid
    EXPECT_TRUE(Nuevas().empty());
    const int buena = prohibida == 0 ? 1 : 0;
    Mandar("5P=0>0" + std::to_string(buena) + "#");
    const auto fin = Nuevas();
    ASSERT_EQ(fin.size(), 2u);
    EXPECT_EQ(fin[0].substr(0, 5), "5P=X>");
    EXPECT_EQ(fin[0].substr(fin[0].size() - 3), "0" + std::to_string(buena) + "#");
    EXPECT_EQ(fin[1], "5FIN#");
}

TEST_F(TableWithOneHuman, ATrickGoesFrameByFrameAndRefusesAnEmptySlot) {
    Abrir("1");
    Mandar("4CARTAS#");
    Mandar("5PEDIR#");
    reloj.Pasar(std::chrono::milliseconds(200));
    const auto pujas = Nuevas();
    const auto ultima = comms::ParseBids(comms::FrameFromText(pujas.back()));
    int total = 0;
    for (const auto& p : ultima->pairs) total += p.value;
    Mandar(std::string("5P=0>0") + (total == 1 ? "1" : "0") + "#");
    Nuevas();
    Mandar("6TIRARCARTAS#");
    const auto cartas = Nuevas();
    ASSERT_EQ(cartas.size(), 5u);  // leader 1 named, then the four computers' cards
    EXPECT_EQ(cartas[0], "6T=1>#");
    EXPECT_EQ(cartas[4].substr(0, 5), "6T=0>");
    Mandar("6T=0>03#");     // slot 3 holds no card in a 1-card deal
    Mandar("7QUIENGANA#");  // the trick is not complete
    EXPECT_TRUE(Nuevas().empty());
    Mandar("6T=0>00#");
    const auto cierre = Nuevas();
    ASSERT_EQ(cierre.size(), 2u);
    EXPECT_EQ(cierre[0].substr(0, 5), "6T=X>");
    EXPECT_EQ(cierre[1], "6FINCARTAS#");
    Mandar("7QUIENGANA#");
    const auto ganador = comms::ParseTrickWinner(comms::FrameFromText(Nuevas().at(0)));
    ASSERT_TRUE(ganador);
    EXPECT_TRUE(ganador->lastOfDeal);
    Mandar("7CLICK#");
    Mandar("7CLICK#");  // a second click in the same pause gets nothing
    EXPECT_EQ(Nuevas(), std::vector<std::string>{"7FIN=======#1#"});
    Mandar("3QUIEN#");
    const auto final = Nuevas();
    ASSERT_EQ(final.size(), 1u);
    EXPECT_EQ(final[0][0], '8');
    EXPECT_TRUE(mesa->Terminada());
}

}  // namespace
}  // namespace zanfaro::server
