/*
 * Shows the game's rules, a Markdown text built in as a Qt resource, in a dialog with a read-only
 * page. The dialog's constructor calls TextoReglas, which registers the resource on its first call
 * and then reads the text.
 */
#include "help/reglas.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

// The resource of a static library is registered by hand, once, before it is read.
static void IniciarRecursoReglas() {
    // The macro can't be used inside a namespace, so this function stays outside zanfaro::ayuda.
    Q_INIT_RESOURCE(reglas);
}

namespace zanfaro::ayuda {
namespace {

constexpr int kAnchoDialogo = 620;
constexpr int kAltoDialogo = 560;
constexpr int kPuntosLetra = 11;

}  // namespace

QString TextoReglas() {
    static const bool iniciado = (IniciarRecursoReglas(), true);
    (void)iniciado;
    QFile f(":/ayuda/reglas_del_juego.md");
    // An unreadable resource gives a null string, and the dialog opens with an empty page.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

TReglasDialog::TReglasDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Reglas del juego");
    resize(kAnchoDialogo, kAltoDialogo);
    pagina_ = new QTextBrowser(this);
    // A click on a link leaves the page on the rules.
    pagina_->setOpenLinks(false);
    QPalette colores = pagina_->palette();
    colores.setColor(QPalette::Base, QColor::fromRgb(kFondoReglas));
    colores.setColor(QPalette::Text, QColor::fromRgb(kTintaReglas));
    pagina_->setPalette(colores);
    QFont letra = pagina_->font();
    letra.setPointSize(kPuntosLetra);
    pagina_->setFont(letra);
    pagina_->setMarkdown(TextoReglas());
    auto* botones = new QDialogButtonBox(QDialogButtonBox::Close, this);
    botones->button(QDialogButtonBox::Close)->setText("Cerrar");
    // Close has the reject role, so the box emits rejected, not accepted.
    connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* capas = new QVBoxLayout(this);
    capas->addWidget(pagina_);
    capas->addWidget(botones);
}

}  // namespace zanfaro::ayuda
