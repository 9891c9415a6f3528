// The score sheet of one finished game and the notebook file that keeps the sheets.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

// The sheet is written to disk exactly as it lies in memory, so the layout must be the
// file's: little-endian, no padding.
static_assert(std::endian::native == std::endian::little, "the notebook format is little-endian");

inline constexpr int kHojaAsientos = 5;
inline constexpr int kHojaJugadas = 28;
inline constexpr int kHojaLongNombre = 9;
inline constexpr const char* kFicheroCuaderno = "CUADVIR.ZFR";
// Each writer's temporary copy is this name followed by a suffix of its own.
inline constexpr const char* kFicheroCuadernoTemporal = "CUADVIR.~ZF";
// The lock file every writer of the notebook holds while it adds a sheet.
inline constexpr const char* kFicheroCuadernoCerrojo = "CUADVIR.LCK";

// Day, month, year and finished flag packed in a sheet's ID.
struct FechaHoja {
    unsigned dia = 0;
    unsigned mes = 0;
    unsigned anio = 0;
    bool fin = false;
};

// Builds an ID: day*10000000 + month*100000 + year*10, plus 1 for a finished game.
std::uint32_t CodificarID(unsigned dia, unsigned mes, unsigned anio, bool fin);

// Splits an ID back into its date with unsigned integer division.
FechaHoja DecodificarID(std::uint32_t id);

#pragma pack(push, 1)
// One stored game: 685 bytes, the record of the notebook file.
struct HojaVirtual {
    std::int32_t score[kHojaAsientos][kHojaJugadas] = {};  // running total of seat s after deal d
    char tipo[kHojaJugadas] = {};                          // format letters from index 1, 'X' ends
    std::int32_t ordohum[kHojaAsientos] = {};              // 3 human, 2 computer
    std::int32_t posi[kHojaAsientos] = {};                 // final position 1..5
    char nombre[kHojaAsientos][kHojaLongNombre] = {};      // NUL-terminated, at most 8 characters
    std::int32_t quenumerosoy = 0;                         // seat of the player who stored it
    std::int32_t yaesfin = 0;                              // 1 when the game had ended
    std::uint32_t ID = 0;                                  // date stamp, see CodificarID

    // Copies five rows of 28 running scores (seat 0 first) into score.
    void CopiarScore(const int* const filas[kHojaAsientos]);
    // Copies five names (seat 0 first), each cut to 8 characters and NUL-padded.
    void CopiarNombre(const char* const nombres[kHojaAsientos]);
    // Sets ID from today's local date and yaesfin; call after setting yaesfin.
    void GenerarID();
    // Sets ID from the given date and yaesfin.
    void GenerarID(unsigned dia, unsigned mes, unsigned anio);
};
#pragma pack(pop)

static_assert(sizeof(HojaVirtual) == 685);
static_assert(offsetof(HojaVirtual, score) == 0);
static_assert(offsetof(HojaVirtual, tipo) == 560);
static_assert(offsetof(HojaVirtual, ordohum) == 588);
static_assert(offsetof(HojaVirtual, posi) == 608);
static_assert(offsetof(HojaVirtual, nombre) == 628);
static_assert(offsetof(HojaVirtual, quenumerosoy) == 673);
static_assert(offsetof(HojaVirtual, yaesfin) == 677);
static_assert(offsetof(HojaVirtual, ID) == 681);

// The notebook "CUADVIR.ZFR" in a folder: a 4-byte count followed by the sheets, oldest first.
class CuadernoVirtual {
  public:
    // A notebook in the given folder; nothing is read until Cargarlo.
    explicit CuadernoVirtual(std::filesystem::path carpeta);

    // Loads every whole sheet of the file; a missing file gives none. A count larger than
    // the file holds, or a negative one, loads only the whole sheets that are present.
    void Cargarlo();

    // Number of sheets in the file (the count, limited to the whole sheets present);
    // 0 without a file or a readable count.
    int VerNumHojas() const;

    // Adds a copy of HV after the stored sheets. 1 on success, 0 on failure; on failure the
    // old file is left exactly as it was. The caller keeps HV.
    int InsertarAlFinal(const HojaVirtual& HV);

    // Path of the notebook file.
    std::filesystem::path Fichero() const;

    int numhojas = 0;                                // sheets held in Hoja
    std::vector<std::unique_ptr<HojaVirtual>> Hoja;  // the loaded sheets, in file order

  private:
    std::filesystem::path carpeta_;
};
