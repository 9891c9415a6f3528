/*
 * Pairs each picture and sound with the file name it goes under; the drawing and the sound making
 * are done by the functions called here. gamePictures passes one vector through the add functions,
 * which append to it in turn: cards, table, presentation, connector. Nothing is kept between
 * calls, so each call asks for all its drawings afresh. The names keep their mixed upper and lower
 * case, which matters on a file system that tells the two apart.
 */
#include "tools/art/catalogue.h"

#include "tools/art/badges.h"
#include "tools/art/cards.h"
#include "tools/art/clock.h"
#include "tools/art/extras.h"
#include "tools/art/intro.h"
#include "tools/art/sounds.h"
#include "tools/art/table.h"

namespace zanfaro::art {
namespace {

// Indexed by palo, so the order must follow the suit numbers that cardFace takes.
const char* const kSuitNames[4] = {"ORO", "COPA", "ESPADA", "BASTO"};

// Adds 41 entries, ten faces for each suit and then the back. Palo 0 with number 1 becomes
// ORO1.bmp, palo 3 with number 10 becomes BASTO10.bmp.
void addCards(std::vector<PictureFile>& out) {
    for (int palo = 0; palo < 4; ++palo)
        for (int n = 1; n <= 10; ++n)
            out.push_back({QString("%1%2.bmp").arg(kSuitNames[palo]).arg(n), cardFace(palo, n)});
    out.push_back({"INTER.bmp", cardBack()});
}

// Takes both halves from one drawing, so that a picture and its mask cannot come from different
// ones.
void addPair(std::vector<PictureFile>& out, const QString& name, const QString& maskName,
             const MaskedPicture& pic) {
    out.push_back({name, pic.colour});
    out.push_back({maskName, pic.mask});
}

void addTable(std::vector<PictureFile>& out) {
    out.push_back({"pantalla.bmp", tableFelt()});
    out.push_back({"BOTON.BMP", startButton()});
    addPair(out, "STAR.BMP", "MONOST.BMP", seatMark(Mark::Dealer));
    addPair(out, "humano.bmp", "monohum.bmp", seatMark(Mark::Human));
    addPair(out, "ordenad.bmp", "monoord.bmp", seatMark(Mark::Computer));
    // The loop runs over characters, and arg inserts a char as itself: '1' gives ncar1.bmp, not
    // ncar49.bmp.
    for (char c = '1'; c <= '8'; ++c) out.push_back({QString("ncar%1.bmp").arg(c), badge(c)});
    out.push_back({"ncari.bmp", badge('I')});
    out.push_back({"ncaro.bmp", badge('O')});
    out.push_back({"ncars.bmp", badge('S')});
    out.push_back({"mononcar.bmp", badgeMask()});
    for (int f = 1; f <= 4; ++f) out.push_back({QString("reloj%1.bmp").arg(f), clockFrame(f)});
    out.push_back({"monorel.bmp", clockMask()});
    addPair(out, "ok.bmp", "monok.bmp", madeStamp());
    addPair(out, "notok.bmp", "monnotok.bmp", failedStamp());
}

void addPresentation(std::vector<PictureFile>& out) {
    for (int n = 0; n <= 4; ++n) out.push_back({QString("INTRO%1.BMP").arg(n), introPicture(n)});
    out.push_back({"acerca.bmp", aboutPicture()});
}

void addConnector(std::vector<PictureFile>& out) {
    out.push_back({"bvcsi.bmp", tickMark()});
    out.push_back({"bvcno.bmp", crossMark()});
    addPair(out, "bvcreto.bmp", "bvcmasc.bmp", cardFanPicture());
}

}  // namespace

std::vector<PictureFile> gamePictures() {
    std::vector<PictureFile> out;
    addCards(out);
    addTable(out);
    addPresentation(out);
    addConnector(out);
    return out;
}

std::vector<PictureFile> logoPictures() {
    // The mask takes the middle name, so logo3.bmp is frame 3 and no frame 2 is asked for.
    return {{"logo1.bmp", logoFrame(1)}, {"logo2.bmp", logoMask()}, {"logo3.bmp", logoFrame(3)}};
}

QImage iconPicture() {
    return programIcon();
}

std::vector<SoundFile> gameSounds() {
    return {{"ctira.wav", soundCardThrown()}, {"nobaz.wav", soundNoTricks()},
            {"moneda.wav", soundCoin()},      {"arpegio.wav", soundArpeggio()},
            {"tocks.wav", soundTick()},       {"bomba.wav", soundBang()},
            {"laser.wav", soundLaser()}};
}

}  // namespace zanfaro::art
