/*
 * Decodes all the bytes as UTF-8 and, if the decoder reports an error, discards that result and
 * rereads them as Latin-1.
 */
#include "platform/text.h"

#include <QStringDecoder>

namespace zanfaro::platform {

QString ToQString(std::string_view bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    if (!utf8.hasError()) return text;
    return QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
}

}  // namespace zanfaro::platform
