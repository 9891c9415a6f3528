/*
 * Turns the hand flow's events into calls on a history writer, which is created lazily. Only a
 * deal can open the record; the other events do nothing while there is no writer, so a deal has to
 * come before its bids, cards and tricks. Values are read from the game at the moment of each
 * call. A separate function works out the level name of an offline game.
 */
#include "client/diario_historial.h"

#include <cstdlib>

#include "engine/niveles/nivel.h"
#include "settings/preferencias.h"

using namespace zanfaro::historial;

TDiarioHistorial::TDiarioHistorial(std::filesystem::path carpeta, bool enRed, std::string nivel,
                                   std::string origen)
    : carpeta_(std::move(carpeta)),
      enRed_(enRed),
      nivel_(std::move(nivel)),
      origen_(std::move(origen)) {}

std::filesystem::path TDiarioHistorial::Fichero() const {
    return escritor_ ? escritor_->Fichero() : std::filesystem::path{};
}

// The header is made at the first deal: only then are the seats, names and format known.
bool TDiarioHistorial::Abrir(const TJuego& j) {
    if (escritor_) return true;
    // A failed creation is remembered, so later deals do not try again and the record never starts
    // in mid-game.
    if (fallo_) return false;
    PartidaRegistrada p;
    p.fecha = FechaAhora();
    p.en_red = enRed_;
    p.nivel = nivel_;
    p.origen = origen_;
    p.yo = std::max(j.quenumerosoy, 0);
    // Slot 0 is skipped; the copy ends at the end mark, a zero or the array's limit, so slots 1 to
    // 3 set and then FormatoFin give three letters.
    for (int k = 1; k < PartidasMax && j.tipopartida[k] != FormatoFin && j.tipopartida[k]; ++k)
        p.formato += j.tipopartida[k];
    for (int s = 0; s < NumAsientos; ++s) {
        p.nombres[s] = j.PJugador[s]->nombre;
        p.ordohum[s] = std::max(j.PJugador[s]->ordohum, 0);
        // A game joined late or started part-way begins from the totals it was told.
        p.previos[s] = j.num_partida >= 1 ? j.PJugador[s]->score[j.num_partida - 1] : 0;
    }
    escritor_ = EscritorHistorial::Crear(carpeta_, p);
    fallo_ = !escritor_;
    return !fallo_;
}

void TDiarioHistorial::ManoRepartida(const TJuego& j) {
    if (!Abrir(j)) return;
    const int nc = j.num_cartas[j.num_partida];
    std::array<std::vector<std::array<int, 2>>, NumAsientos> manos;
    std::array<bool, NumAsientos> conocida{};
    for (int s = 0; s < NumAsientos; ++s) {
        // Offline every hand counts as known; in a network game only the own seat's does, though
        // cards are passed for all seats.
        conocida[s] = !enRed_ || s == j.quenumerosoy;
        for (int k = 0; k < nc && k < HuecosMano; ++k)
            manos[s].push_back({j.PJugador[s]->carta[k].numero, j.PJugador[s]->carta[k].palo});
    }
    const char letra = j.LetraPartida();
    // In an auction deal the turned-up card goes down as -1, -1; the suit arrives later through
    // Triunfo.
    const bool subasta = letra == FormatoSubasta || letra == FormatoSubastaDoble;
    escritor_->EmpezarMano(j.num_partida, letra, j.repartidor, subasta ? -1 : j.CartaPinta.numero,
                           subasta ? -1 : j.CartaPinta.palo, manos, conocida);
}

void TDiarioHistorial::Puja(const TJuego& j, int asiento, int pedidas) {
    if (escritor_) escritor_->Puja(asiento, pedidas, j.fasetubi == 1 ? 1 : 0);
}

void TDiarioHistorial::Subasta(const TJuego&, int ganador) {
    if (escritor_) escritor_->Subasta(ganador);
}

void TDiarioHistorial::Triunfo(const TJuego&, int palo) {
    if (escritor_) escritor_->Triunfo(palo);
}

void TDiarioHistorial::Carta(const TJuego&, int asiento, const TCarta& c) {
    if (escritor_) escritor_->Carta(asiento, c.numero, c.palo);
}

void TDiarioHistorial::Baza(const TJuego&, int ganador) {
    if (escritor_) escritor_->Baza(ganador);
}

void TDiarioHistorial::ManoAcabada(const TJuego& j) {
    if (!escritor_) return;
    std::array<int, NumAsientos> hechas{}, puntos{};
    for (int s = 0; s < NumAsientos; ++s) {
        // A negative trick count is written as 0, while the score is passed unchanged.
        hechas[s] = std::max(j.PJugador[s]->hechas, 0);
        puntos[s] = j.PJugador[s]->score[j.num_partida];
    }
    escritor_->AcabarMano(hechas, puntos);
}

void TDiarioHistorial::PartidaAcabada(const TJuego& j) {
    // The range check comes first because num_partida indexes the scores below.
    if (!escritor_ || j.num_partida < 0 || j.num_partida >= PartidasMax) return;
    std::array<int, NumAsientos> final{};
    for (int s = 0; s < NumAsientos; ++s) final[s] = j.PJugador[s]->score[j.num_partida];
    escritor_->Final(final);
}

std::string NivelPartidaLocal(const std::filesystem::path& carpeta) {
    // The variable counts only if LeerNivel accepts it, and is then returned as written; otherwise
    // the preference decides, with unreadable text falling back to the default.
    if (const char* e = std::getenv("ZANFARO_NIVEL"); e && LeerNivel(e)) return e;
    const Preferencias p = LeerPreferencias(carpeta);
    return NombreNivel(
        LeerNivel(p.Texto(ClaveNivel, NombreNivel(NivelPorDefecto))).value_or(NivelPorDefecto));
}
