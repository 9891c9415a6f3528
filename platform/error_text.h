#pragma once
// What a socket error code means, in words a player can read.

#include <string>

namespace zanfaro::platform {

// The meaning of a socket error code (10061 -> "conexión rechazada"); a code without a
// known meaning gives "error desconocido".
std::string ErrorMeaning(int code);

// The meaning followed by the code, as messages show it: "conexión rechazada (10061)".
std::string ErrorWithMeaning(int code);

}  // namespace zanfaro::platform
