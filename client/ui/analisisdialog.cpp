/*
 * Shows the judged deals as formatted text above a status line. The constructor builds the fixed
 * widgets once; Poner turns the lines of each deal into HTML through Html and replaces the whole
 * text. A caller therefore passes every deal that should stay visible, not only the new ones.
 */
#include "client/ui/analisisdialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "analisis/texto_analisis.h"

namespace {

constexpr int kAncho = 560;
constexpr int kAlto = 420;

// The text is escaped before the tags go round it, so a '<' or '&' in a line is shown as a
// character and not read as markup.
QString Html(const analisis::Linea& l) {
    const QString t = QString::fromStdString(l.texto).toHtmlEscaped();
    switch (l.clase) {
        case analisis::Linea::Titulo:
            return "<h3 style='margin-bottom:2px'>" + t + "</h3>";
        case analisis::Linea::Resumen:
            return "<p style='margin-top:2px'><b>" + t + "</b></p>";
        case analisis::Linea::Detalle:
            break;
    }
    return "<div style='margin-left:12px'>" + t + "</div>";
}

}  // namespace

TAnalisisDialog::TAnalisisDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QString::fromUtf8("Análisis"));
    setObjectName("analisis");
    auto* capa = new QVBoxLayout(this);
    auto* explica = new QLabel(QString::fromUtf8(
        "Lo que el nivel fuerte espera de cada decisión tuya, con lo que sabías entonces: "
        "los puntos esperados de cada puja, del triunfo y de cada carta, y los que se "
        "perdieron frente a la mejor."));
    explica->setWordWrap(true);
    capa->addWidget(explica);
    texto = new QTextBrowser(this);
    texto->setObjectName("texto");
    capa->addWidget(texto);
    estado = new QLabel(this);
    estado->setObjectName("estado");
    capa->addWidget(estado);
    auto* botones = new QDialogButtonBox(QDialogButtonBox::Close, this);
    botones->button(QDialogButtonBox::Close)->setText("Cerrar");
    // The Close button has the reject role, so its click arrives as rejected().
    connect(botones, &QDialogButtonBox::rejected, this, &QDialog::close);
    capa->addWidget(botones);
    resize(kAncho, kAlto);
}

void TAnalisisDialog::Poner(const std::vector<analisis::AnalisisMano>& manos, int pendientes) {
    QString html;
    for (const analisis::AnalisisMano& m : manos)
        for (const analisis::Linea& l : analisis::LineasMano(m)) html += Html(l);
    // The game's line needs at least two deals; a single deal shows only its own lines.
    if (manos.size() > 1) html += "<hr>" + Html(analisis::LineaPartida(manos));
    // With no deals but some pending, the text stays blank and the status line alone tells of the
    // wait.
    if (manos.empty() && pendientes == 0)
        html = QString::fromUtf8("<p>Aún no hay manos que analizar.</p>");
    texto->setHtml(html);
    // Must follow setHtml, which replaces the document: the maximum is then that of the new text,
    // and the last deal is in sight.
    texto->verticalScrollBar()->setValue(texto->verticalScrollBar()->maximum());
    estado->setText(pendientes > 0 ? QString::fromUtf8("Analizando %1 mano(s) más…").arg(pendientes)
                                   : QString());
}

QString TAnalisisDialog::Texto() const {
    return texto->toPlainText();
}
