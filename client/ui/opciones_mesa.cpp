/*
 * Loads and stores the table's comfort options as text entries of a folder's preferences file.
 * Reading starts from the struct's own defaults and passes each switch's default as the fallback
 * of its lookup. Writing reads the file again first and changes only these keys, so the entries of
 * others survive.
 */
#include "client/ui/opciones_mesa.h"

#include "settings/preferencias.h"

OpcionesMesa OpcionesMesa::Leer(const std::filesystem::path& carpeta) {
    const Preferencias p = LeerPreferencias(carpeta);
    OpcionesMesa o;
    o.avisoTurno = p.Si(kPrefAvisoTurno, o.avisoTurno);
    o.marcarJugables = p.Si(kPrefMarcarJugables, o.marcarJugables);
    o.sucesosChat = p.Si(kPrefSucesosChat, o.sucesosChat);
    o.analisisTrasMano = p.Si(kPrefAnalisisTrasMano, o.analisisTrasMano);
    o.guardarAlAcabar = p.Si(kPrefGuardarAlAcabar, o.guardarAlAcabar);
    const std::string v = p.Texto(kPrefVolumen, "");
    // The text must equal a step exactly: "75" sets 75, while "60" or a missing key matches
    // nothing and leaves 100.
    for (int paso : kVolumenes)
        if (v == std::to_string(paso)) o.volumen = paso;
    const std::string m = p.Texto(kPrefMovimiento, "");
    for (int i = 0; i < 3; ++i)
        if (m == kPalabrasMovimiento[i]) o.movimiento = i;
    return o;
}

bool OpcionesMesa::Guardar(const std::filesystem::path& carpeta) const {
    Preferencias p = LeerPreferencias(carpeta);
    p.PonerSi(kPrefAvisoTurno, avisoTurno);
    p.PonerSi(kPrefMarcarJugables, marcarJugables);
    p.PonerSi(kPrefSucesosChat, sucesosChat);
    p.PonerSi(kPrefAnalisisTrasMano, analisisTrasMano);
    p.PonerSi(kPrefGuardarAlAcabar, guardarAlAcabar);
    p.Poner(kPrefVolumen, std::to_string(volumen));
    // The number indexes an array of three words; outside 0..2 the file's old entry stays.
    if (movimiento >= 0 && movimiento < 3)
        p.Poner(kPrefMovimiento, kPalabrasMovimiento[movimiento]);
    return EscribirPreferencias(carpeta, p);
}
