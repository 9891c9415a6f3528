// Seeded games played by computer seats and kept as the coach reads them, deal by deal, with
// what the watched seat's strong level weighed at each of its decisions while it played: the
// coach's figures from the record must be these.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "analisis/analisis.h"
#include "engine/niveles/nivel.h"

namespace partida_vista {

// What the watched seat weighed at one decision (its forced cards are not weighed).
struct Juzgada {
    analisis::Momento momento;
    niveles::Valoracion valoracion;
};

// One deal: as recorded (every hand seen), and the watched seat's decisions as they were made.
struct Mano {
    analisis::ManoVista vista;
    std::vector<Juzgada> juzgadas;
    int puntos = 0;  // the watched seat's points in the deal
    int ganadorSubasta = -1;
    std::vector<int> ganadores;  // each trick's winner
    std::array<int, NumAsientos> hechas{}, totales{};
};

// The deals of a game of the built-in format (27 deals) dealt from seed, the other seats
// playing at level otros. Seat yo plays by the strong level as the coach asks it when
// fuerte, else by level otros too (a player the coach has something to say to).
std::vector<Mano> Jugar(uint64_t semilla, int yo, bool fuerte, NivelOrdenador otros);

// Writes the game's record through the client's record writer into carpeta, as seat yo's
// client records it (enRed: only its own hand); returns the file.
std::filesystem::path Grabar(const std::vector<Mano>& manos, int yo, bool enRed,
                             const std::filesystem::path& carpeta);

// A signature of the coach's judgement of some deals: every option's expected points (to a
// hundredth), every best option and every answer. Printed by bench_coach, pinned by a test.
uint64_t Firma(const std::vector<analisis::AnalisisMano>& manos);

}  // namespace partida_vista
