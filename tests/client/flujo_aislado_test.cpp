// The hand flow on its own, with no window, no view and no link: recorders stand in for the
// table, the session and the timers, so that what the flow asks of each is seen in order.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/flujo_mano.h"
#include "client/ui/fases.h"
#include "comms/frame_text.h"
#include "tests/client/arnes.h"

namespace {

using zanfaro::comms::SeatValue;

// Every call of the flow, in order, as a word each.
struct Registro {
    std::vector<std::string> hecho;
};

class VistaGrabada : public TVistaMano {
  public:
    explicit VistaGrabada(Registro& r) : r(r) {}
    bool faltaCarta = false;  ///< the played card's picture is missing

    bool DibujarTodaPantalla() override { return Anota("mesa"), true; }
    void CopiarAVentana() override {}
    void NuevaMano() override { Anota("mano"); }
    void MostrarTipoPartida() override {}
    void MostrarPintados() override {}
    void OcultarPinta() override {}
    void MostrarPuja(int asiento, int puja) override {
        Anota("puja " + std::to_string(asiento) + ":" + std::to_string(puja));
    }
    void MostrarTotal() override {}
    void GloboGanador() override {}
    bool TirarCarta(int quien, const TCarta&) override {
        Anota("carta " + std::to_string(quien));
        return !faltaCarta;
    }
    void OlvidarLupa() override {}
    void MarcarGanador(int) override {}
    void BazaGanada(int) override {}
    void GuardarUltimaBaza(int) override {}
    void Sellos(bool) override {}
    void SucesosPuntos() override {}
    void GirarReloj() override {}
    void AvisarTurno(const char*) override { Anota("turno"); }
    void EmpiezaMiTurno() override { Anota("mi turno"); }
    void Linea(const std::string&, QColor) override {}
    void RefrescarStatus() override {}
    void Actualizar() override {}

  private:
    void Anota(const std::string& s) { r.hecho.push_back(s); }
    Registro& r;
};

class EnlaceGrabado : public TEnlaceMano, public TRelojes {
  public:
    explicit EnlaceGrabado(Registro& r) : r(r) {}
    void Mandar(const mensaje& m) override {
        r.hecho.push_back("manda " + std::string(zanfaro::comms::FrameText(m)));
    }
    void Fatal(const char* texto) override { r.hecho.push_back(std::string("fatal ") + texto); }
    void SinLeer(const std::function<void()>& trabajo) override { trabajo(); }
    void ArmarTimer(int id, int) override { r.hecho.push_back("timer " + std::to_string(id)); }
    void PararTimer(int) override {}
    bool TimerActivo(int) const override { return false; }

  private:
    Registro& r;
};

struct FlujoSolo {
    FlujoSolo() : vista(registro), enlace(registro) {
        j.quenumerosoy = 0;
        j.num_partida = 1;
        j.num_cartas[1] = 2;
        j.tipopartida[1] = 'N';
        for (int s = 0; s < 5; ++s)
            for (int k = 0; k < 2; ++k) j.PJugador[s]->carta[k] = HacerCarta(s + 2 * k, k);
    }
    TJuego j;
    Registro registro;
    VistaGrabada vista;
    EnlaceGrabado enlace;
    prueba::PreguntasGuion preguntas;
    TFlujoMano flujo{j, vista, enlace, enlace, preguntas};
};

// The own bid is asked after the bid before it is shown, and sent after the answer.
TEST(FlowAlone, TheOwnBidFollowsTheBidShownBeforeIt) {
    FlujoSolo f;
    f.j.fase = zanfaro::kFasePujas;
    f.flujo.puja.pedirfor = 1;
    f.preguntas.cuantas = {1};
    zanfaro::comms::TurnFrame t;
    t.next = 0;
    t.pairs = {SeatValue{4, 0}};
    f.flujo.ResolverEvPedir(t);
    EXPECT_EQ(f.registro.hecho, (std::vector<std::string>{"puja 4:0", "turno", "manda 5P=0>01#"}));
}

// A card whose picture is missing ends the game as any missing picture does; the card still
// counts as played.
TEST(FlowAlone, AMissingCardPictureIsFatal) {
    FlujoSolo f;
    f.j.fase = zanfaro::kFaseBaza;
    f.vista.faltaCarta = true;
    zanfaro::comms::TurnFrame t;
    t.next = 2;
    t.pairs = {SeatValue{1, 0}};
    t.places = {0};
    f.flujo.ResolverEvCartas(t);
    EXPECT_EQ(f.registro.hecho,
              (std::vector<std::string>{"carta 1", std::string("fatal ") + kTextoFaltaFichero}));
    EXPECT_EQ(f.j.PJugador[1]->carta[0].numero, -1);
}

}  // namespace
