/*
 * Steps the title screen by hand, without a timer or a window, and checks what each step draws,
 * plays and returns as its interval. TPresentacion does its output through the LienzoPresentacion
 * it is handed, so a recording canvas sees all of it. Seventeen steps build the picture up once,
 * then a loop of seven steps repeats with the logo and the running highlight. The last test covers
 * the options that decide whether a sound category may play.
 */
#include "client/ui/presentacion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/ui/opciones.h"
#include "engine/cjuego.h"

namespace {

// Records what one step draws and plays.
struct Registro : LienzoPresentacion {
    std::vector<std::string> dibujos;  // "FILE x,y wxh"
    std::vector<int> logos;            // built-in frame numbers drawn
    std::vector<int> resaltados;       // highlighted index of each invitation line
    std::vector<std::string> sonidos;
    int copias = 0;

    // Position and size go into the text, so a single string comparison covers the file, the place
    // and the extent.
    void Dibujar(const char* f, int x, int y, int w, int h) override {
        dibujos.push_back(std::string(f) + " " + std::to_string(x) + "," + std::to_string(y) + " " +
                          std::to_string(w) + "x" + std::to_string(h));
    }
    // The logo has one fixed place and size, so these are checked here on each call and only the
    // frame number is kept for the tests.
    void DibujarTpte(int resid, int mono, int x, int y, int w, int h) override {
        EXPECT_EQ(mono, 2);
        EXPECT_EQ(x, 237);
        EXPECT_EQ(y, 104);
        EXPECT_EQ(w, 170);
        EXPECT_EQ(h, 135);
        logos.push_back(resid);
    }
    void EscribirResaltada(int x, int y, const char* t, int longd, QColor ct, QColor cl,
                           int cual) override {
        EXPECT_EQ(x, 140);
        EXPECT_EQ(y, 400);
        EXPECT_STREQ(t, "Haga CLICK para jugar");
        // The length passed is that of the text, 21 characters, and the highlight index runs over
        // the same range, 0 to 20.
        EXPECT_EQ(longd, 21);
        // Light letters that read on the felt.
        EXPECT_EQ(ct, QColor(255, 255, 255));
        EXPECT_EQ(cl, QColor(255, 255, 0));
        resaltados.push_back(cual);
    }
    void Sonar(const char* f, int como, int que) override {
        EXPECT_EQ(como, 1) << f;
        // The title screen's sounds all belong to category 110, the one that SonidoResto switches.
        EXPECT_EQ(que, 110) << f;
        sonidos.push_back(f);
    }
    void CopiarAVentana() override { ++copias; }
    void Limpiar() { *this = Registro{}; }
};

// What one call of CambiarPantalla must produce; estado is the state after the call, intervalo the
// value it returns.
struct Paso {
    int estado;
    std::vector<std::string> dibujos;
    std::vector<std::string> sonidos;
    int intervalo;
};

TEST(TitleScreen, PasosHastaElBucleConSusDibujosSonidosEIntervalos) {
    const std::string t = "BMP4//INTRO1.BMP 27,47 ", tk = "wav4\\tocks.wav";
    // Steps 2 to 12 draw INTRO1 at the same corner and height and only widen it, from 57 to 587
    // pixels. INTRO4 grows likewise in steps 15 to 17. Only steps 12, 15 and 17 return an interval
    // other than 0.
    const std::vector<Paso> pasos = {
        {1, {"BMP4//INTRO0.BMP 0,0 640x480"}, {}, 0},
        {2, {t + "57x88"}, {tk}, 0},
        {3, {t + "113x88"}, {tk}, 0},
        {4, {t + "148x88"}, {tk}, 0},
        {5, {t + "197x88"}, {tk}, 0},
        {6, {t + "261x88"}, {tk}, 0},
        {7, {t + "316x88"}, {tk}, 0},
        {8, {t + "375x88"}, {tk}, 0},
        {9, {t + "439x88"}, {tk}, 0},
        {10, {t + "476x88"}, {tk}, 0},
        {11, {t + "528x88"}, {tk}, 0},
        {12, {t + "587x88"}, {tk}, 750},
        {13, {"BMP4//INTRO2.BMP 142,90 155x167"}, {"wav4\\bomba.wav"}, 0},
        {14, {"BMP4//INTRO3.BMP 343,90 147x161"}, {"wav4\\bomba.wav"}, 0},
        {15, {"BMP4//INTRO4.BMP 174,254 130x37"}, {"wav4\\laser.wav"}, 300},
        {16, {"BMP4//INTRO4.BMP 174,254 166x37"}, {tk}, 0},
        {17, {"BMP4//INTRO4.BMP 174,254 284x37"}, {"wav4\\laser.wav"}, 450},
    };
    TPresentacion pres;
    Registro r;
    for (const Paso& p : pasos) {
        // The recorder accumulates, so it is emptied before each step; otherwise the drawings of
        // earlier steps would be compared too, and copias would pass 1.
        r.Limpiar();
        const int intervalo = pres.CambiarPantalla(r);
        SCOPED_TRACE(p.estado);
        EXPECT_EQ(pres.EstadoPresentacion, p.estado);
        EXPECT_EQ(r.dibujos, p.dibujos);
        EXPECT_EQ(r.sonidos, p.sonidos);
        EXPECT_EQ(intervalo, p.intervalo);
        EXPECT_TRUE(r.logos.empty());
        EXPECT_EQ(r.copias, 1);
    }
    EXPECT_EQ(pres.cualresalta, 0);
}

TEST(TitleScreen, ElBucleMuestraLosLogosYCorreElResaltado) {
    TPresentacion pres;
    Registro r;
    // Seventeen calls play the build-up through, so the next call is the first step of the loop.
    for (int i = 0; i < 17; ++i) pres.CambiarPantalla(r);
    r.Limpiar();
    // Three passes of steps 18..24: 21 steps, so the highlight makes one round.
    std::vector<int> estados;
    for (int i = 0; i < 21; ++i) {
        EXPECT_EQ(pres.CambiarPantalla(r), 0);
        estados.push_back(pres.EstadoPresentacion);
    }
    // Logo frames of one pass, in step order; the pattern starts afresh with each pass, while the
    // highlight runs on across all three.
    const std::vector<int> pasada = {1, 1, 1, 3, 1, 3, 1};
    std::vector<int> logos;
    for (int k = 0; k < 3; ++k) logos.insert(logos.end(), pasada.begin(), pasada.end());
    EXPECT_EQ(r.logos, logos);
    std::vector<int> resaltado;
    for (int i = 0; i < 21; ++i) resaltado.push_back(i);
    EXPECT_EQ(r.resaltados, resaltado);
    EXPECT_EQ(pres.cualresalta, 0);
    // Step 24 falls back to 17, so the state never leaves 17..23 after a step.
    EXPECT_EQ(estados.front(), 18);
    // The seventh call goes from 23 to 24 and is put back to 17 within that same call, so the
    // eighth enters 18 again.
    EXPECT_EQ(estados[6], 17);
    EXPECT_TRUE(r.dibujos.empty());
    EXPECT_TRUE(r.sonidos.empty());
}

TEST(TitleScreen, PantallaFijaSinLineaDeInvitacionNiCambioDeEstado) {
    TPresentacion pres;
    Registro r;
    for (int i = 0; i < 5; ++i) pres.CambiarPantalla(r);
    r.Limpiar();
    // Draws each picture at its final width whatever the state: INTRO1 comes out 587 wide although
    // step 5 had only reached 197. The state stays at 5, so the following step is number 6, with
    // width 261.
    pres.DibujarPantallaPresentacion(r);
    const std::vector<std::string> esperado = {
        "BMP4//INTRO0.BMP 0,0 640x480", "BMP4//INTRO1.BMP 27,47 587x88",
        "BMP4//INTRO2.BMP 142,90 155x167", "BMP4//INTRO3.BMP 343,90 147x161",
        "BMP4//INTRO4.BMP 174,254 284x37"};
    EXPECT_EQ(r.dibujos, esperado);
    EXPECT_EQ(r.logos, std::vector<int>{1});
    EXPECT_TRUE(r.resaltados.empty());
    EXPECT_TRUE(r.sonidos.empty());
    EXPECT_EQ(pres.EstadoPresentacion, 5);
    // The next step draws over it as usual.
    pres.CambiarPantalla(r);
    EXPECT_EQ(r.dibujos.back(), "BMP4//INTRO1.BMP 27,47 261x88");
}

TEST(SoundOptions, CadaCategoriaSigueSuOpcion) {
    TJuego j;
    j.SonidoCartas = 0;
    j.SonidoPeticion = 1;
    j.SonidoBaza = 1;
    j.SonidoResto = 0;
    // Categories 107 to 110 match the menu's sound commands and read Cartas, Peticion, Baza and
    // Resto in that order.
    EXPECT_FALSE(SonidoPermitido(j, 107));
    EXPECT_TRUE(SonidoPermitido(j, 108));
    EXPECT_TRUE(SonidoPermitido(j, 109));
    EXPECT_FALSE(SonidoPermitido(j, 110));  // the presentation is silent
    // Any other category never plays, even the click option's number.
    for (int que : {0, 101, 106, 111, -1}) EXPECT_FALSE(SonidoPermitido(j, que)) << que;
}

}  // namespace
