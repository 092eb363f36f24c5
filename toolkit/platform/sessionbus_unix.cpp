// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#include "sessionbus.h"

#include <QByteArray>
#include <QFileInfo>
#include <QtGlobal>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <optional>

namespace
{

// How long a working bus may take to answer the first line of a client.
constexpr int answerMilliseconds = 1000;

// A client address's value with its %XX escapes undone.
QByteArray unescaped(const QByteArray& value)
{
    return QByteArray::fromPercentEncoding(value);
}

// The socket of the first Unix address among the bus's addresses
// ("unix:path=/run/user/1000/bus;..."), in sockaddr_un form; none for other
// transports, which are left to libdbus.
std::optional<sockaddr_un> unixSocketOf(const QByteArray& addresses)
{
    for (const QByteArray& address : addresses.split(';')) {
        if (!address.startsWith("unix:"))
            continue;
        for (const QByteArray& pair : address.mid(5).split(',')) {
            const bool path = pair.startsWith("path=");
            const bool abstract = pair.startsWith("abstract=");
            if (!path && !abstract)
                continue;
            const QByteArray name = unescaped(pair.mid(pair.indexOf('=') + 1));
            sockaddr_un socketAddress{};
            socketAddress.sun_family = AF_UNIX;
            const std::size_t offset = abstract ? 1 : 0; // abstract names start with a NUL
            if (name.isEmpty() ||
                offset + static_cast<std::size_t>(name.size()) >= sizeof(socketAddress.sun_path))
                return std::nullopt;
            std::memcpy(socketAddress.sun_path + offset, name.constData(),
                        static_cast<std::size_t>(name.size()));
            return socketAddress;
        }
    }
    return std::nullopt;
}

// Whether a bus that accepted the connection answers the client's first
// line (a NUL byte and the start of its authentication) in time.
bool answers(const sockaddr_un& socketAddress)
{
    const int socketFd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socketFd < 0)
        return true;
    bool answered = true;
    const auto* address = reinterpret_cast<const sockaddr*>(&socketAddress);
    const socklen_t length = socketAddress.sun_path[0] == '\0'
                                 ? static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 +
                                                          std::strlen(socketAddress.sun_path + 1))
                                 : static_cast<socklen_t>(sizeof(socketAddress));
    // A bus that refuses or is missing fails at once in libdbus too.
    if (connect(socketFd, address, length) == 0) {
        const QByteArray hello =
            QByteArray(1, '\0') + "AUTH EXTERNAL " + QByteArray::number(getuid()).toHex() + "\r\n";
        pollfd reply{socketFd, POLLIN, 0};
        answered = send(socketFd, hello.constData(), static_cast<std::size_t>(hello.size()),
                        MSG_NOSIGNAL) != hello.size() ||
                   poll(&reply, 1, answerMilliseconds) != 0;
    }
    close(socketFd);
    return answered;
}

} // namespace

void AvoidUnansweringSessionBus()
{
    QByteArray addresses = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    if (addresses.isEmpty()) {
        // libdbus's default: the bus of the user's login session.
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        if (runtime.isEmpty() || !QFileInfo(QString::fromLocal8Bit(runtime + "/bus")).exists())
            return;
        addresses = "unix:path=" + runtime + "/bus";
    }
    const std::optional<sockaddr_un> socketAddress = unixSocketOf(addresses);
    if (socketAddress && !answers(*socketAddress)) {
        // An address of a transport that libdbus does not know fails at once.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    }
}
