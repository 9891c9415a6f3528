/*
 * Translates numeric socket error codes into short Spanish phrases by searching a constant table.
 * ErrorMeaning does the lookup and supplies a general phrase when no row matches; ErrorWithMeaning
 * builds on it and appends the number. Nothing is modified, so the calls can come in any order.
 */
#include "platform/error_text.h"

#include <array>
#include <utility>

#include "base/wsa_errors.h"

namespace zanfaro::platform {
namespace {

// The phrase is a pointer to a string literal, which lives as long as the program, so rows own
// nothing.
struct ErrorRow {
    int code;
    const char* meaning;
};

// The array's length is deduced from its rows, so adding one needs no count to be updated. Their
// order has no effect on the result while each code appears once.
constexpr std::array kMeanings = {
    ErrorRow{WSAEINTR, "operación interrumpida"},
    ErrorRow{WSAEBADF, "descriptor no válido"},
    ErrorRow{WSAEACCES, "permiso denegado"},
    ErrorRow{WSAEFAULT, "dirección de memoria no válida"},
    ErrorRow{WSAEINVAL, "argumento no válido"},
    ErrorRow{WSAEMFILE, "demasiados ficheros abiertos"},
    ErrorRow{WSAEWOULDBLOCK, "la operación aún no puede completarse"},
    ErrorRow{WSAEINPROGRESS, "operación en curso"},
    ErrorRow{WSAEALREADY, "la operación ya está en curso"},
    ErrorRow{WSAENOTSOCK, "no es una conexión"},
    ErrorRow{WSAEDESTADDRREQ, "falta la dirección de destino"},
    ErrorRow{WSAEMSGSIZE, "mensaje demasiado largo"},
    ErrorRow{WSAEPROTOTYPE, "tipo de protocolo erróneo"},
    ErrorRow{WSAENOPROTOOPT, "opción de protocolo no disponible"},
    ErrorRow{WSAEPROTONOSUPPORT, "protocolo no admitido"},
    ErrorRow{WSAEOPNOTSUPP, "operación no admitida"},
    ErrorRow{WSAEAFNOSUPPORT, "familia de direcciones no admitida"},
    ErrorRow{WSAEADDRINUSE, "la dirección ya está en uso"},
    ErrorRow{WSAEADDRNOTAVAIL, "dirección no disponible"},
    ErrorRow{WSAENETDOWN, "la red no funciona"},
    ErrorRow{WSAENETUNREACH, "red inalcanzable"},
    ErrorRow{WSAENETRESET, "la red cortó la conexión"},
    ErrorRow{WSAECONNABORTED, "conexión interrumpida"},
    ErrorRow{WSAECONNRESET, "el otro extremo cortó la conexión"},
    ErrorRow{WSAENOBUFS, "no queda memoria para la conexión"},
    ErrorRow{WSAEISCONN, "ya está conectado"},
    ErrorRow{WSAENOTCONN, "no está conectado"},
    ErrorRow{WSAESHUTDOWN, "la conexión ya se cerró"},
    ErrorRow{WSAETIMEDOUT, "tiempo de espera agotado"},
    ErrorRow{WSAECONNREFUSED, "conexión rechazada"},
    ErrorRow{WSAEHOSTDOWN, "el ordenador no responde"},
    ErrorRow{WSAEHOSTUNREACH, "ordenador inalcanzable"},
    ErrorRow{WSAHOST_NOT_FOUND, "no existe el servidor, o no hay conexión a red"},
    ErrorRow{WSATRY_AGAIN, "el nombre no se pudo buscar ahora; prueba más tarde"},
    ErrorRow{WSANO_RECOVERY, "fallo al buscar el nombre"},
    ErrorRow{WSANO_DATA, "el nombre no tiene dirección"},
};

}  // namespace

// A linear search where the first matching row wins. The caller gets its own std::string, not a
// pointer into the table.
std::string ErrorMeaning(int code) {
    for (const ErrorRow& row : kMeanings)
        if (row.code == code) return row.meaning;
    return "error desconocido";
}

// The number is appended even when the meaning is not known, so a code N without a row still shows
// as "error desconocido (N)" and can be told apart from others.
std::string ErrorWithMeaning(int code) {
    return ErrorMeaning(code) + " (" + std::to_string(code) + ")";
}

}  // namespace zanfaro::platform
