#pragma once
// The client's option flags (four sound groups and the click after each trick)
// and the menu command numbers they belong to.

class TJuego;

// Command numbers of the table window's menu.
enum ComandoMenu : int {
    IdHacerClick = 101,
    IdSalir = 102,
    IdAbout = 103,
    IdGrafica = 104,
    IdHojaPartida = 105,
    IdMostrarPinta = 106,
    IdSonidoCartas = 107,
    IdSonidoPeticion = 108,
    IdSonidoBaza = 109,
    IdSonidoResto = 110,
    IdDesactivarTodos = 111,
    IdActivarTodos = 112,
    IdDesconectar1 = 113,
    IdDesconectar2 = 114,
    IdPreguntarServidor = 115,
    IdVerMensajes = 116,
    IdDesconectar3 = 117,
    IdDesconectar4 = 118,
    IdDesconectar5 = 119,
    IdReglas = 120,
    IdUltimaBaza = 121,
    IdAvisoTurno = 122,
    IdMarcarJugables = 123,
    IdSucesosChat = 124,
    IdAnalisis = 140,
    IdPista = 141,
    IdAnalisisTrasMano = 142,
    IdGuardarAlAcabar = 150,
    IdPantallaCompleta = 151,
    IdVolumen25 = 152,    // 152..155: the loudness steps of kVolumenes
    IdMovimiento0 = 170,  // 170..172: how the cards move (kMovimientoNo..kMovimientoRapido)
};

// The flag of TJuego tied to a command (101, 107..110); nullptr for any other
// number. The sound categories of Sonar are the same numbers 107..110.
int* FlagDeOpcion(TJuego& juego, int comando);
const int* FlagDeOpcion(const TJuego& juego, int comando);

// Whether a sound of category `que` may play: its flag is on. Categories
// other than 107..110 never play.
bool SonidoPermitido(const TJuego& juego, int que);

// Seat (0..4) that a "Desconectar a" command names; -1 for any other number.
int AsientoDeDesconectar(int comando);

// Sets the four sound flags from the first four characters of the settings
// file's sound field ('1' on, anything else off), in the order Cartas,
// Peticion, Baza, Resto. A shorter field leaves the missing flags as they are.
void OpcionesDeAjustes(TJuego& juego, const char* campo, int largo);
// The same from the settings reader's flags (Cartas, Peticion, Baza, Resto).
void OpcionesDeAjustes(TJuego& juego, const bool flags[4]);
