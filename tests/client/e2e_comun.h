// What the client's end-to-end tests share: running a helper program such as xdotool, and a
// free loopback port for the real server they start.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QProcess>
#include <QString>
#include <QStringList>
#include <string>

namespace e2e {

// Runs a program to its end and returns what it printed, trimmed.
inline std::string Salida(const QString& programa, const QStringList& args) {
    QProcess p;
    p.start(programa, args);
    p.waitForFinished(10000);
    return p.readAllStandardOutput().trimmed().toStdString();
}

// A loopback port that was free a moment ago (the kernel's pick for a bind to port 0).
inline int PuertoLibre() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t l = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &l);
    ::close(s);
    return ntohs(a.sin_port);
}

}  // namespace e2e
