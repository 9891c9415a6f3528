// The coach's judgement as the lines the player reads in "Análisis": per deal a title, the
// bids with the expected points of each, the trump choice, every card against the best one,
// and the summary line; per game the summary of all the deals.
#pragma once

#include <string>
#include <vector>

#include "analisis/analisis.h"

namespace analisis {

// A line and how it is shown.
struct Linea {
    enum Clase { Titulo, Detalle, Resumen } clase = Detalle;
    std::string texto;
};

// "As de Oros", "3 de Copas", "Sota de Bastos": a card by its bit index.
std::string NombreCarta(int carta);
// Points with one decimal and a sign, the Spanish way: "+8,1", "−12,3", "0,0".
std::string Decimal(double puntos);

// The lines of one deal.
std::vector<Linea> LineasMano(const AnalisisMano& mano);
// The summary of several deals: "esta partida: −20 en la puja, −9 en el juego".
Linea LineaPartida(const std::vector<AnalisisMano>& manos);

}  // namespace analisis
