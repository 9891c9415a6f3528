#pragma once
// The table's comfort options that a player may switch off in "Opciones": the cue when it is
// the player's turn, the marks on the playable cards, the game events in the chat box and the
// coach's analysis after each deal.
// They live in the preferences file, never in ZFR4DATA.DAT.

#include <filesystem>

struct OpcionesMesa {
    bool avisoTurno = true;      ///< "TE TOCA" line, attention hint, short sound
    bool marcarJugables = true;  ///< frames around the cards that may be played
    bool sucesosChat = true;     ///< bids, trick winners and points as chat lines
    /// "Análisis" opens by itself once a deal is judged (offline), or at the end of a network
    /// game
    bool analisisTrasMano = true;
    /// Every finished game goes into the notebook by itself (the graph's button stays)
    bool guardarAlAcabar = true;
    /// How loud the sounds play, in percent (one of kVolumenes)
    int volumen = 100;
    /// How the cards glide when dealt, played and taken: kMovimientoNo, Normal or Rapido
    int movimiento = 1;

    /// The options of the preferences file of a folder; the defaults for what is missing.
    static OpcionesMesa Leer(const std::filesystem::path& carpeta);
    /// Writes them into that file, keeping its other keys; false when it cannot be written.
    bool Guardar(const std::filesystem::path& carpeta) const;
};

/// The keys of the preferences file.
inline constexpr const char* kPrefAvisoTurno = "mesa.aviso_turno";
inline constexpr const char* kPrefMarcarJugables = "mesa.marcar_jugables";
inline constexpr const char* kPrefSucesosChat = "mesa.sucesos_chat";
inline constexpr const char* kPrefAnalisisTrasMano = "mesa.analisis_tras_mano";
inline constexpr const char* kPrefGuardarAlAcabar = "mesa.guardar_al_acabar";
inline constexpr const char* kPrefVolumen = "mesa.volumen";
inline constexpr const char* kPrefMovimiento = "mesa.movimiento";
/// "Movimiento de las cartas": off, normal, fast; the file's words for them.
inline constexpr int kMovimientoNo = 0, kMovimientoNormal = 1, kMovimientoRapido = 2;
inline constexpr const char* kPalabrasMovimiento[3] = {"no", "normal", "rapido"};
/// The loudness steps of "Opciones -> Sonido -> Volumen", in percent.
inline constexpr int kVolumenes[4] = {25, 50, 75, 100};
