/*
 * Translates a POSIX errno value into the Windows Sockets code that callers compare against.
 * Several values share one code, so the result cannot be turned back into the errno. Only 0 gives
 * 0: a value with no case becomes WSAEINVAL, so an unknown failure is not taken for success.
 */
#include "platform/wsa_errors.h"

#include <cerrno>

namespace zanfaro::platform {

int WsaFromErrno(int err) {
    switch (err) {
        case 0:
            return 0;
        case EINTR:
            return WSAEINTR;
        // A closed or negative descriptor gives EBADF and a descriptor of another kind ENOTSOCK;
        // both become the one code.
        case EBADF:
            return WSAENOTSOCK;
        case ENOTSOCK:
            return WSAENOTSOCK;
        case EACCES:
            return WSAEACCES;
        case EPERM:
            return WSAEACCES;
        case EFAULT:
            return WSAEFAULT;
        case EINVAL:
            return WSAEINVAL;
        case EMFILE:
            return WSAEMFILE;
        // The limit for the whole system is reported like the limit for one process.
        case ENFILE:
            return WSAEMFILE;
#if EAGAIN != EWOULDBLOCK
        // Compiled only where the two values differ, as on Linux they are equal and a repeated
        // case label is an error.
        case EAGAIN:
            return WSAEWOULDBLOCK;
#endif
        case EWOULDBLOCK:
            return WSAEWOULDBLOCK;
        // A non-blocking connect under way was reported as "would block".
        case EINPROGRESS:
            return WSAEWOULDBLOCK;
        // Kept apart from EINPROGRESS: this answers a further connect while the first is still
        // pending.
        case EALREADY:
            return WSAEALREADY;
        case EDESTADDRREQ:
            return WSAEDESTADDRREQ;
        case EMSGSIZE:
            return WSAEMSGSIZE;
        case EPROTOTYPE:
            return WSAEPROTOTYPE;
        case ENOPROTOOPT:
            return WSAENOPROTOOPT;
        case EPROTONOSUPPORT:
            return WSAEPROTONOSUPPORT;
        case EOPNOTSUPP:
            return WSAEOPNOTSUPP;
        case EAFNOSUPPORT:
            return WSAEAFNOSUPPORT;
        case EADDRINUSE:
            return WSAEADDRINUSE;
        case EADDRNOTAVAIL:
            return WSAEADDRNOTAVAIL;
        case ENETDOWN:
            return WSAENETDOWN;
        case ENETUNREACH:
            return WSAENETUNREACH;
        case ENETRESET:
            return WSAENETRESET;
        case ECONNABORTED:
            return WSAECONNABORTED;
        case ECONNRESET:
            return WSAECONNRESET;
        case ENOBUFS:
            return WSAENOBUFS;
        // Both mean that memory for the operation ran out.
        case ENOMEM:
            return WSAENOBUFS;
        case EISCONN:
            return WSAEISCONN;
        case ENOTCONN:
            return WSAENOTCONN;
        case ESHUTDOWN:
            return WSAESHUTDOWN;
        // Writing to a connection the peer has shut is a send after shutdown.
        case EPIPE:
            return WSAESHUTDOWN;
        case ETIMEDOUT:
            return WSAETIMEDOUT;
        case ECONNREFUSED:
            return WSAECONNREFUSED;
        case EHOSTDOWN:
            return WSAEHOSTDOWN;
        case EHOSTUNREACH:
            return WSAEHOSTUNREACH;
        default:
            return WSAEINVAL;
    }
}

}  // namespace zanfaro::platform
