/*
 * Exercises the setup program at two levels: ModeloSetup and its helper functions on their own,
 * then the Qt dialogs that edit the same data. Banco opens the main dialog on a temporary folder
 * and replaces its sub-dialogs with scripted answers, so the tests call slots such as CmOk
 * directly and no modal window waits for input. Results are read from the widgets, from the files
 * left in the folder, from the recorded message boxes and from a spy on the terminado signal.
 * Opening the same Banco again shows what was really saved.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <fstream>

#include "engine/cjuego.h"
#include "platform/message_box.h"
#include "settings/preferencias.h"
#include "settings/zfr4data.h"
#include "setup/dialogos_setup.h"
#include "setup/menu_dialog.h"
#include "setup/modelo_setup.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/files.h"
#include "tests/support/temp_folder.h"

namespace {

// Every caption of the dialog fits the width its control was laid out with.
void TextosEnteros(QWidget& d) {
    SCOPED_TRACE(d.windowTitle().toStdString());
    for (QLabel* l : d.findChildren<QLabel*>()) {
        const QFontMetrics m(l->font());
        // Measured line by line, because the advance of a text with line breaks taken as one
        // string would be far wider than what is drawn.
        for (const QString& linea : l->text().split('\n'))
            EXPECT_LE(m.horizontalAdvance(linea), l->width()) << linea.toStdString();
    }
    for (QAbstractButton* b : d.findChildren<QAbstractButton*>()) {
        // Check boxes and radios need room for their indicator as well.
        const bool marca = qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b);
        // The size hint of a check box or radio includes its indicator, while for a plain button
        // the text alone is measured against the width.
        const int necesita =
            marca ? b->sizeHint().width() : QFontMetrics(b->font()).horizontalAdvance(b->text());
        EXPECT_LE(necesita, b->width()) << b->text().toStdString();
    }
}

std::vector<std::string> Textos(QListWidget* l) {
    std::vector<std::string> t;
    for (int i = 0; i < l->count(); ++i) t.push_back(l->item(i)->text().toStdString());
    return t;
}

// The main dialog over a temporary folder, with scripted answers for its sub-dialogs.
struct Banco {
    // Declared before the dialog, so it is destroyed after it and the folder outlives the window
    // that uses it.
    support::TempFolder dir;
    std::unique_ptr<TMenuDialog> d;
    // What the name dialog will answer; no value stands for Cancel, while an empty string is a
    // name like any other. The same goes for tipo.
    std::optional<std::string> nombre;
    std::optional<char> tipo;
    // Counts the times the type dialog is asked for, to tell a refusal made before asking from one
    // made after.
    int preguntasTipo = 0;
    zanfaro::platform::MessageBoxRecorder avisos;
    std::unique_ptr<QSignalSpy> fin;

    // May be called again to reopen the dialog from the files on disk: edits not saved are lost
    // and the spy starts from zero. The scripted answers read the members when they are called, so
    // a test can change them after opening. They hold this, so a Banco must stay where it was
    // built.
    void Abrir() {
        d = std::make_unique<TMenuDialog>(dir.Path());
        d->pedirNombre = [this] { return nombre; };
        d->pedirTipo = [this] {
            ++preguntasTipo;
            return tipo;
        };
        fin = std::make_unique<QSignalSpy>(d.get(), &TMenuDialog::terminado);
    }
    std::filesystem::path Fichero() const { return dir / "ZFR4DATA.DAT"; }
};

TEST(SetupModel, FormatEntriesAreNumberedAndShowRounds) {
    struct Caso {
        int i;
        char c;
        const char* texto;
    };
    // Numbers are padded to two places. 'T' is a code of its own in the format but is shown as S
    // with two rounds, so the letter on screen isn't always the one stored.
    for (const Caso& c :
         {Caso{1, '1', " 1- 1"}, Caso{2, 'S', " 2- S (1 Ronda)"}, Caso{5, 'T', " 5- S (2 Rondas)"},
          Caso{27, 'O', "27- O"}, Caso{12, 'I', "12- I"}}) {
        EXPECT_EQ(EntradaPartida(c.i, c.c), c.texto);
    }
    EXPECT_EQ(TipoDeOpcion("S (2R)"), 'T');
    EXPECT_EQ(TipoDeOpcion("S (1R)"), 'S');
    EXPECT_EQ(TipoDeOpcion("8"), '8');
    // Text that isn't wholly a number gives port 0, as do an empty text and a negative one; "66x"
    // doesn't give 66.
    for (auto [texto, puerto] :
         {std::pair{"6667", 6667}, {"", 0}, {"abc", 0}, {"66x", 0}, {"-5", 0}}) {
        EXPECT_EQ(PuertoDeTexto(texto), puerto) << texto;
    }
}

TEST(SetupModel, FormatInsertionHonoursPlaceAndLimit) {
    ModeloSetup m;
    ASSERT_EQ(m.TipoPartida.size(), 27u);
    // The model starts with the full 27 types, so an addition is refused even with a good index.
    EXPECT_FALSE(m.AniadePartida(0, '1', LugarPartida::Alli));
    ASSERT_TRUE(m.BorraPartida(std::nullopt));  // no selection: the first goes
    EXPECT_EQ(m.TipoPartida, "23456788888IIIIISSSSSOOOOO");
    EXPECT_FALSE(m.AniadePartida(std::nullopt, '1', LugarPartida::Alli));  // no place to put it
    // Alli inserts before the chosen entry: index 4 of 23456788888... is the 6, which gives
    // 2345T6. The returned value is the index of the new entry.
    EXPECT_EQ(m.AniadePartida(4, 'T', LugarPartida::Alli), 4);
    EXPECT_EQ(m.EntradasPartida()[4], " 5- S (2 Rondas)");
    EXPECT_EQ(m.TipoPartida.substr(0, 6), "2345T6");
    EXPECT_FALSE(m.AniadePartida(0, '1', LugarPartida::Alli));  // 27 again

    m.TipoPartida = "12";
    // Siguiente inserts after the chosen entry, so index 1 of "12" puts the new type at 2.
    EXPECT_EQ(m.AniadePartida(1, 'O', LugarPartida::Siguiente), 2);
    EXPECT_EQ(m.TipoPartida, "12O");
    // "12O" has indexes 0 to 2; 3 is one past the end and is refused both for adding and for
    // deleting.
    EXPECT_FALSE(m.AniadePartida(3, 'O', LugarPartida::Alli));
    EXPECT_FALSE(m.BorraPartida(3));
}

TEST(SetupModel, PlayersAreUniqueAndOkNeedsFourAndOneType) {
    ModeloSetup m;
    m.jugadores = {"A", "B", "C"};
    EXPECT_FALSE(m.PuedeGuardar());
    // An empty name counts as a player, but only once like any other name.
    EXPECT_TRUE(m.AniadeJugador(""));
    EXPECT_FALSE(m.AniadeJugador(""));
    EXPECT_FALSE(m.AniadeJugador("A"));
    // Cut to seven letters on entry. The list now has five players and the full format, so it can
    // be saved.
    EXPECT_TRUE(m.AniadeJugador("OCHOLETR"));
    EXPECT_EQ(m.jugadores.back(), "OCHOLET");
    EXPECT_TRUE(m.PuedeGuardar());
    m.TipoPartida.clear();
    EXPECT_FALSE(m.PuedeGuardar());
    // With no selection the first player, A, is removed.
    EXPECT_TRUE(m.BorraJugador(std::nullopt));
    EXPECT_EQ(m.jugadores.front(), "B");
    EXPECT_FALSE(m.BorraJugador(9));
}

TEST(TMenuDialog, MissingFileStartsFromDefaultsAndResetWrites523Bytes) {
    Banco s;
    s.Abrir();
    EXPECT_EQ(s.d->EditNombre->text().toStdString(), NOMBREORIGINAL);
    EXPECT_EQ(s.d->ListJugadores->count(), 24);
    EXPECT_EQ(s.d->ListPartida->count(), 27);
    // Index 12 follows the twelve digits of the default format, so it holds the first I, shown as
    // number 13.
    EXPECT_EQ(s.d->ListPartida->item(12)->text().toStdString(), "13- I");
    EXPECT_EQ(s.d->ComboDonde->currentText(), "Allí");
    EXPECT_FALSE(s.d->cb[kFlagPlugIn]->isEnabled());

    // Without a file the game plays every sound: the setup shows so, and its first OK keeps it.
    for (int i = 0; i < kNumFlags; ++i) EXPECT_EQ(s.d->cb[i]->isChecked(), i != kFlagPlugIn) << i;
    s.d->EditNombre->setText("OTRO");
    s.d->cb[kFlagBaza]->setChecked(false);
    s.d->Original();
    EXPECT_EQ(s.d->EditNombre->text().toStdString(), NOMBREORIGINAL);
    EXPECT_TRUE(s.d->cb[kFlagBaza]->isChecked());
    s.d->CmOk();
    EXPECT_EQ(s.fin->count(), 1);
    EXPECT_EQ(std::filesystem::file_size(s.Fichero()), 523u);
    // The file defaults have their five flags off. The dialog starts from the sounds of the game
    // instead, so the expected flags are replaced before encoding.
    DatosZfr4 esperados = DatosOriginales();
    esperados.flags = kFlagsDelJuego;
    EXPECT_EQ(support::ReadBytes(s.Fichero()), CodificarDatos(esperados));
    EXPECT_FALSE(std::filesystem::exists(s.dir / kFicheroPreferencias))
        << "a level the player never chose is not written";
}

// The setup's defaults are what the game does without a settings file.
TEST(TMenuDialog, TheDefaultSoundsAreTheGamesOwn) {
    // A freshly built game has the sound settings it uses when no file has been read, so a change
    // in its defaults shows up here.
    const TJuego juego;
    EXPECT_EQ(kFlagsDelJuego[kFlagCartas], juego.SonidoCartas == 1);
    EXPECT_EQ(kFlagsDelJuego[kFlagPeticion], juego.SonidoPeticion == 1);
    EXPECT_EQ(kFlagsDelJuego[kFlagBaza], juego.SonidoBaza == 1);
    EXPECT_EQ(kFlagsDelJuego[kFlagResto], juego.SonidoResto == 1);
    EXPECT_FALSE(kFlagsDelJuego[kFlagPlugIn]);
}

TEST(TMenuDialog, FormatPresetsReplaceTheListAndEditingMakesItCustom) {
    Banco s;
    s.Abrir();
    EXPECT_EQ(s.d->ComboFormato->currentText(), "Normal");
    struct Caso {
        int indice;
        const char* formato;
    };
    for (const Caso& c : {Caso{0, "12345678ISTO"}, Caso{2, "123456788888TTTTTSSSSSOOOOO"},
                          Caso{1, PARTIDAORIGINAL}}) {
        // Changing the index from code doesn't emit activated, which Qt keeps for a choice made by
        // the user; the signal is emitted by hand to run the dialog's handler.
        s.d->ComboFormato->setCurrentIndex(c.indice);
        emit s.d->ComboFormato->activated(c.indice);
        EXPECT_EQ(s.d->Modelo().TipoPartida, c.formato);
        EXPECT_EQ(s.d->ListPartida->count(), static_cast<int>(std::string(c.formato).size()));
    }
    s.d->ComboFormato->setCurrentIndex(0);
    emit s.d->ComboFormato->activated(0);
    EXPECT_EQ(s.d->ListPartida->item(10)->text().toStdString(), "11- S (2 Rondas)");
    s.d->ListPartida->setCurrentRow(0);
    s.d->BorraPartida();
    EXPECT_EQ(s.d->ComboFormato->currentText(), "A medida");
    s.d->CmOk();
    EXPECT_EQ(LeerDatos(s.dir.Path()).datos.formato, "2345678ISTO");
    // The reopened dialog works out the name of the preset from the saved types: 2345678ISTO
    // matches none of them, so it is shown as custom.
    s.Abrir();
    EXPECT_EQ(s.d->ComboFormato->currentText(), "A medida");
}

TEST(TMenuDialog, AddingTypesFollowsSelectionPlaceAndLimit) {
    Banco s;
    s.Abrir();
    s.tipo = 'T';
    s.d->ListPartida->setCurrentRow(4);
    s.d->AniadePartida();
    EXPECT_EQ(s.preguntasTipo, 0);  // 27 entries: not even asked
    // Deleting the first entry leaves 26, which makes room for one more and moves the 6 to index
    // 4, where T will push it to 5.
    s.d->ListPartida->setCurrentRow(0);
    s.d->BorraPartida();
    EXPECT_EQ(s.d->ListPartida->count(), 26);
    s.d->ListPartida->setCurrentRow(4);
    s.d->AniadePartida();
    EXPECT_EQ(s.preguntasTipo, 1);
    EXPECT_EQ(s.d->ListPartida->item(4)->text().toStdString(), " 5- S (2 Rondas)");
    EXPECT_EQ(s.d->ListPartida->item(5)->text().toStdString(), " 6- 6");

    // Down to nothing, then "3" with "Sigte." gives a single entry.
    while (s.d->ListPartida->count() > 0) s.d->BorraPartida();
    // An empty list has no entry to select, yet the addition must still work from here.
    s.d->ComboDonde->setCurrentIndex(1);
    s.tipo = '3';
    s.d->AniadePartida();
    EXPECT_EQ(Textos(s.d->ListPartida), (std::vector<std::string>{" 1- 3"}));
    s.tipo.reset();  // Cancel in the type dialog
    s.d->ListPartida->setCurrentRow(0);
    s.d->AniadePartida();
    EXPECT_EQ(s.d->ListPartida->count(), 1);
}

TEST(TMenuDialog, OkNeedsFourPlayersAndATypeAndCancelWritesNothing) {
    Banco s;
    s.Abrir();
    while (s.d->ListJugadores->count() > 3) s.d->BorraJugador();
    // With three players OK does nothing at all: the dialog doesn't end and no file appears.
    s.d->CmOk();
    EXPECT_EQ(s.fin->count(), 0);
    EXPECT_FALSE(std::filesystem::exists(s.Fichero()));

    s.nombre = "";
    s.d->AniadeJugador();
    // The duplicate is refused, so the count stays at 3 + 1 = 4. That is enough players, which
    // leaves the empty format as the one reason for the next refusal.
    s.d->AniadeJugador();  // the empty name is there already
    EXPECT_EQ(s.d->ListJugadores->count(), 4);
    while (s.d->ListPartida->count() > 0) s.d->BorraPartida();
    s.d->CmOk();
    EXPECT_EQ(s.fin->count(), 0);
    // A refused OK is silent; no message box is raised.
    EXPECT_TRUE(s.avisos.calls().empty());

    s.d->Cancel();
    EXPECT_EQ(s.fin->count(), 1);
    EXPECT_FALSE(std::filesystem::exists(s.Fichero()));
}

TEST(TMenuDialog, SavedFileReopensWithEveryFieldAsSaved) {
    Banco s;
    s.Abrir();
    s.d->EditNombre->setText("MARIO");
    for (int i = 0; i < kNumFlags; ++i) s.d->cb[i]->setChecked(true);
    // The connection dialog hands its values back through the references, and true means they were
    // accepted.
    s.d->pedirConexion = [](std::string& srv, int& p, char& t) {
        srv = "irc.local";
        p = 7000;
        t = 'I';
        return true;
    };
    s.d->Conexion();
    s.d->CmOk();
    ASSERT_EQ(s.fin->count(), 1);
    LecturaDatos l = LeerDatos(s.dir.Path());
    ASSERT_EQ(l.estado, EstadoDatos::Correcto);
    EXPECT_EQ(l.datos.nombre, "MARIO");
    EXPECT_EQ(l.datos.servidorIRC, "irc.local");
    EXPECT_EQ(l.datos.puertoIRC, 7000);
    EXPECT_EQ(l.datos.tipoConexion, 'I');
    for (bool f : l.datos.flags) EXPECT_TRUE(f);

    s.Abrir();
    EXPECT_EQ(s.d->EditNombre->text(), "MARIO");
    // The game reads the sound flags whatever the plug-in flag says: they show as saved, so
    // that OK keeps them.
    for (int i = 0; i < kNumFlags; ++i) EXPECT_TRUE(s.d->cb[i]->isChecked()) << i;
    ModeloSetup m = s.d->Modelo();
    EXPECT_EQ(m.SendServer, "irc.local");
    EXPECT_EQ(m.TipoConex, 'I');

    // This time the server is changed and then false returned, as on Cancel. The dialog must throw
    // the change away and keep the values it had.
    s.d->pedirConexion = [](std::string& srv, int&, char&) {
        srv = "ignored";
        return false;
    };
    s.d->Conexion();
    EXPECT_EQ(s.d->Modelo().SendServer, "irc.local");
}

TEST(TMenuDialog, UnwritableFileIsToldAndNothingIsLost) {
    Banco s;
    s.Abrir();
    // Written after opening, so the dialog still holds the defaults it took from an empty folder
    // while there is now an old file to protect.
    ASSERT_TRUE(EscribirDatos(s.dir.Path(), DatosOriginales()));
    auto viejo = support::ReadBytes(s.Fichero());
    s.d->EditNombre->setText("NUEVO");
    {
        support::FileSizeLimit lleno(100);
        s.d->CmOk();
    }
    // One message, and the dialog stays open with the typed name, so the player can try again.
    ASSERT_EQ(s.avisos.calls().size(), 1u);
    EXPECT_EQ(s.avisos.calls()[0].title, "ERROR");
    EXPECT_EQ(s.fin->count(), 0);
    EXPECT_EQ(s.d->EditNombre->text(), "NUEVO");
    EXPECT_EQ(support::ReadBytes(s.Fichero()), viejo);

    // The limit is gone, so the same OK now succeeds with what was left in the dialog.
    s.d->CmOk();
    EXPECT_EQ(s.fin->count(), 1);
    EXPECT_EQ(LeerDatos(s.dir.Path()).datos.nombre, "NUEVO");
}

TEST(TMenuDialog, ComputerLevelStartsAtMedioAndIsKeptInThePreferencesFile) {
    Banco s;
    Preferencias otras;
    // A key the setup doesn't know: saving the level must keep it, so the file has to be read and
    // merged rather than replaced.
    otras.Poner("otra", "1");
    ASSERT_TRUE(EscribirPreferencias(s.dir.Path(), otras));
    s.Abrir();
    EXPECT_EQ(s.d->ComboNivel->currentText(), "Medio");
    ASSERT_EQ(s.d->ComboNivel->count(), 3);
    s.d->ComboNivel->setCurrentIndex(2);
    EXPECT_EQ(s.d->ComboNivel->currentText(), "Fuerte");
    s.d->CmOk();
    ASSERT_EQ(s.fin->count(), 1);
    const Preferencias p = LeerPreferencias(s.dir.Path());
    EXPECT_EQ(p.Texto("nivel", ""), "fuerte");
    EXPECT_EQ(p.Texto("otra", ""), "1");

    s.Abrir();
    EXPECT_EQ(s.d->ComboNivel->currentText(), "Fuerte");
    // Changes the level and cancels, so the saved file must still say fuerte.
    s.d->ComboNivel->setCurrentIndex(0);
    s.d->Cancel();
    EXPECT_EQ(LeerPreferencias(s.dir.Path()).Texto("nivel", ""), "fuerte");
}

TEST(SubDialogs, TypeNameAndConnectionDialogs) {
    TNPDialog np;
    EXPECT_EQ(np.lista()->count(), 12);
    EXPECT_EQ(np.Tipo(), '1');
    np.lista()->setCurrentText("S (2R)");
    EXPECT_EQ(np.Tipo(), 'T');
    np.lista()->setCurrentText("O");
    EXPECT_EQ(np.Tipo(), 'O');

    TNJDialog nj;
    QTest::keyClicks(nj.edit(), "pepito12");
    EXPECT_EQ(nj.edit()->text(), "PEPITO1");  // typed in upper case, at most 7

    std::string srv;
    int puerto = 0;
    char tipo = 0;
    TCCDialog ip("mi.servidor", 1234, 'I', nullptr);
    EXPECT_TRUE(ip.radioIP()->isChecked());
    EXPECT_EQ(ip.puerto()->text(), "1234");
    // Text that is no number is read as port 0 rather than keeping the 1234 given at first.
    ip.puerto()->setText("nope");
    ip.Valores(srv, puerto, tipo);
    EXPECT_EQ(srv, "mi.servidor");
    EXPECT_EQ(puerto, 0);
    EXPECT_EQ(tipo, 'I');
    ip.PorDefecto();
    ip.Valores(srv, puerto, tipo);
    EXPECT_EQ(srv, SERVIDORIRCORIGINAL);
    EXPECT_EQ(puerto, 6667);
    EXPECT_EQ(tipo, 'E');

    // A type the dialog doesn't know selects the connector choice instead of leaving both radios
    // off.
    TCCDialog otro("x", 1, 'Z', nullptr);
    EXPECT_TRUE(otro.radioConector()->isChecked());
}

TEST(SubDialogs, EveryCaptionFitsItsControl) {
    Banco s;
    s.Abrir();
    TNJDialog nj;
    TNPDialog np;
    TCCDialog cc("irc.example.org", 6667, 'E', nullptr);
    // The pointers have different classes, so the list type is written out; it couldn't be deduced
    // from the braces.
    for (QWidget* d : std::initializer_list<QWidget*>{s.d.get(), &nj, &np, &cc}) TextosEnteros(*d);
}

TEST(TMenuDialog, EscapeEndsAtOnceWithoutWriting) {
    Banco s;
    s.Abrir();
    QTest::keyClick(s.d.get(), Qt::Key_Escape);
    EXPECT_EQ(s.fin->count(), 1);
    EXPECT_FALSE(std::filesystem::exists(s.Fichero()));
}

TEST(TMenuDialog, DamagedFileIsToldAndShownAsDefaults) {
    Banco s;
    // A name, then a format that ends before its 'X'.
    const std::string roto(
        "PEPE\0\0\0\0\0"
        "123",
        12);
    {
        std::ofstream f(s.Fichero(), std::ios::binary);
        // Writes 12 bytes: nine of name with its zeros and three types. The length is given to the
        // string because it would otherwise end at the first zero, and the literal is split
        // because \0 followed by 12 would be read as one octal escape.
        f.write(roto.data(), static_cast<std::streamsize>(roto.size()));
    }
    s.Abrir();
    EXPECT_TRUE(s.avisos.calls().empty());  // told once the window is up, not before
    // Runs the queued events, which is when the message is shown.
    QCoreApplication::processEvents();
    ASSERT_EQ(s.avisos.calls().size(), 1u);
    EXPECT_NE(s.avisos.calls()[0].text.find("dañado"), std::string::npos);
    EXPECT_NE(s.avisos.calls()[0].text.find("valores por defecto"), std::string::npos);
    EXPECT_EQ(s.d->EditNombre->text().toStdString(), NOMBREORIGINAL);
    // The size is unchanged: opening the dialog doesn't rewrite the damaged file.
    EXPECT_EQ(std::filesystem::file_size(s.Fichero()), roto.size());

    // A missing file is no damage: nothing to tell.
    Banco nuevo;
    nuevo.Abrir();
    QCoreApplication::processEvents();
    EXPECT_TRUE(nuevo.avisos.calls().empty());
}

TEST(TMenuDialog, BorraLeavesNothingSelected) {
    Banco s;
    s.Abrir();
    const auto antes = Textos(s.d->ListJugadores);
    s.d->ListJugadores->setCurrentRow(5);
    s.d->BorraJugador();
    auto despues = Textos(s.d->ListJugadores);
    ASSERT_EQ(despues.size(), antes.size() - 1);
    // Entry 5 has gone, so the old entry 6 has moved into its row.
    EXPECT_EQ(despues[5], antes[6]);
    EXPECT_TRUE(s.d->ListJugadores->selectedItems().isEmpty());
    // With nothing selected the second "Borra" takes the first name, not the one after.
    s.d->BorraJugador();
    despues = Textos(s.d->ListJugadores);
    EXPECT_EQ(despues.front(), antes[1]);
    // The first name has gone too, so the old entry 6 moves up once more, from row 5 to row 4. Had
    // the row stayed selected, it would have been removed instead.
    EXPECT_EQ(despues[4], antes[6]);
}

TEST(TMenuDialog, PlaceListShowsSigteWhole) {
    Banco s;
    s.Abrir();
    s.d->show();
    QComboBox* c = s.d->ComboDonde;
    // The size hint covers the widest entry with the frame and the arrow; the open list is
    // measured apart, by its own font and viewport.
    EXPECT_LE(c->sizeHint().width(), c->width());
    const QFontMetrics m(c->view()->font());
    EXPECT_LE(m.horizontalAdvance("Sigte."), c->view()->viewport()->width());
}

TEST(SubDialogs, DisabledTextIsGrey) {
    TCCDialog cc("irc.example.org", 6667, 'E', nullptr);
    QLabel* gris = nullptr;
    for (QLabel* l : cc.findChildren<QLabel*>())
        if (!l->isEnabled()) gris = l;
    ASSERT_NE(gris, nullptr);
    EXPECT_TRUE(gris->text().startsWith("2. Me conectaré"));
    // Asks for the colours of each palette group by name, so the result doesn't depend on whether
    // the window is active.
    const QColor activo = gris->palette().color(QPalette::Active, QPalette::WindowText);
    const QColor apagado = gris->palette().color(QPalette::Disabled, QPalette::WindowText);
    EXPECT_EQ(activo, QColor(Qt::black));
    // Red from 100 to 191 is clearly lighter than the black of active text without being so pale
    // that it fades away.
    EXPECT_GE(apagado.red(), 100);
    EXPECT_LT(apagado.red(), 192);
}

}  // namespace
