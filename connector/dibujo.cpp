#include "connector/dibujo.h"

#include <QFontMetrics>
#include <QPainter>
#include <cctype>

namespace zanfaro::irc {

QRect Unidades(int x, int y, int ancho, int alto) {
    return QRect(x * 6 / 4, y * 13 / 8, ancho * 6 / 4, alto * 13 / 8);
}

QFont Fuente(const char* familia, int alto, int ancho, int peso) {
    QFont f(familia);
    f.setPixelSize(alto);
    f.setWeight(static_cast<QFont::Weight>(peso));
    // Stretch the face so that its average character is as wide as asked.
    int natural = QFontMetrics(f).averageCharWidth();
    if (natural > 0 && ancho > 0) f.setStretch(std::clamp(ancho * 100 / natural, 1, 4000));
    return f;
}

void Escribe(QPainter& p, int x, int y, const QString& texto, const QFont& fuente,
             const QColor& tinta, const QColor& fondo) {
    p.save();
    p.setFont(fuente);
    QFontMetrics m(fuente);
    QRect caja(x, y, m.horizontalAdvance(texto), m.height());
    p.fillRect(caja, fondo);
    p.setPen(tinta);
    p.drawText(caja, Qt::AlignLeft | Qt::AlignTop, texto);
    p.restore();
}

QImage Imagen(const std::filesystem::path& carpeta, const char* nombre) {
    std::error_code ec;
    const std::filesystem::path dir = carpeta / "bmp4";
    auto igual = [](const std::string& a, const std::string& b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   return std::tolower(static_cast<unsigned char>(x)) ==
                          std::tolower(static_cast<unsigned char>(y));
               });
    };
    for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
        if (igual(e.path().filename().string(), nombre)) {
            return QImage(QString::fromStdString(e.path().string()));
        }
    }
    return QImage();
}

}  // namespace zanfaro::irc
