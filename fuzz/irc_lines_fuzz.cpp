// One line from the IRC server or a peer, through every line function and both decoders of
// connector messages. Every text written stays within its buffer and ends inside it, and the
// decoders give only the events the window knows.
#include <set>
#include <string>
#include <vector>

#include "connector/conmensajes.h"
#include "connector/ircline.h"
#include "fuzz/fuzz_comun.h"

using namespace zanfaro::irc;

namespace {

bool TerminaDentro(const char* p, std::size_t cap) {
    return std::memchr(p, '\0', cap) != nullptr;
}

const std::set<int> kEventos = {0, 5, 6, 7, 8, 10, 11, 12, 13, 14, 20, 21, 30, 31, 40, 41};

void Decodificar(int (*decoder)(const char*, char (*)[kLargoParametro], char*), const char* l) {
    char parametros[kNumParametros][kLargoParametro];
    std::memset(parametros, 'x', sizeof parametros);
    char remitente[kLargoNick];
    std::memset(remitente, 'x', sizeof remitente);
    const int e = decoder(l, parametros, remitente);
    FUZZ_CHECK(kEventos.count(e));
    if (e != 0 && e < 10) FUZZ_CHECK(TerminaDentro(parametros[0], kLargoParametro));
    if (e == 5 || e == kEvEnlace) FUZZ_CHECK(TerminaDentro(parametros[1], kLargoParametro));
    if (e == kEvEnlace || e == kEvInicioDirecciones)
        FUZZ_CHECK(TerminaDentro(parametros[0], kLargoParametro));
    // A tunnel line names one of the four invited seats.
    if (e == kEvEnlace) FUZZ_CHECK(parametros[0][0] >= '1' && parametros[0][0] <= '4');
    for (int k = 1; e == 8 && k <= 4; ++k)
        FUZZ_CHECK(TerminaDentro(parametros[k], kLargoParametro));
    if (e == 5 || e == 8 || e >= 10) FUZZ_CHECK(TerminaDentro(remitente, kLargoNick));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    if (n < 1) return 0;
    // The line in a heap block of exactly its size and the NUL, so a read past it is caught.
    std::vector<char> b(datos + 1, datos + n);
    b.push_back('\0');
    const char* l = b.data();
    Busca(l, "ZFR4<");
    BuscaHasta(l, "352", ':');
    BuscaHasta(l, "ERROR :", ':');
    char campo[16];
    Recoger(campo, sizeof campo, 1 + datos[0] % 9, l);
    FUZZ_CHECK(TerminaDentro(campo, sizeof campo));
    PalabraComando(l);
    FUZZ_CHECK(NickRemitente(l).size() <= 128);
    std::string final;
    TextoFinal(l, &final);
    EsDireccionIPv4(std::string(l));
    Decodificar(ParseaAutoMensajes, l);
    Decodificar(ParseaPrivMensajes, l);

    // CR LF added and taken off again inside a buffer of any small size.
    const std::size_t tam = 1 + datos[0] % (b.size() + 3);
    std::vector<char> c(tam, 'y');
    const std::size_t k = std::min(b.size() - 1, tam - 1);
    std::memcpy(c.data(), l, k);
    c[k] = '\0';
    if (AniadeCRLF(c.data(), static_cast<int>(tam))) FUZZ_CHECK(TerminaDentro(c.data(), tam));
    QuitaCRLF(c.data(), static_cast<int>(tam));
    return 0;
}
