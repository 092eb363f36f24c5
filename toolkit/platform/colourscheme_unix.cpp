// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#include "colourscheme.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QString>

#include <optional>

namespace
{

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString appearance = QStringLiteral("org.freedesktop.appearance");
const QString colourSchemeKey = QStringLiteral("color-scheme");
// A portal that D-Bus starts for this question may take seconds on a busy
// machine (with the desktop's own part of it); one that never answers is
// given up, as D-Bus gives up a call.
constexpr int answerMilliseconds = 25000;

// The portal's value: 1 prefers dark, 2 prefers light, 0 or anything else
// says nothing. Its Read wraps the value in a second variant.
ColourScheme schemeOf(QVariant value)
{
    while (value.userType() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    bool isNumber = false;
    const uint number = value.toUInt(&isNumber);
    if (isNumber && number == 1)
        return ColourScheme::Dark;
    if (isNumber && number == 2)
        return ColourScheme::Light;
    return ColourScheme::NoPreference;
}

// The settings portal of the session bus, which GNOME's and KDE's desktops
// serve and which tells running programs when the user picks another look.
class PortalColourScheme : public DesktopColourScheme
{
    Q_OBJECT

public:
    explicit PortalColourScheme(std::function<void(ColourScheme)> chosen)
        : DesktopColourScheme(std::move(chosen))
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected())
            return;
        // QtDBus binds a bus's signals to slots by their signatures only. The
        // signal is heard from whichever program serves the portal's path:
        // the portal is often started by the question below, after this.
        // (Qt 6.4.2's QtDBus, Debian 12's, binds no slot that takes a
        // QDBusVariant: the slot takes the whole message; a slot of
        // (QString, QString, QDBusVariant) may serve once Debian's Qt binds it.)
        bus.connect(QString(), portalPath, settingsInterface, QStringLiteral("SettingChanged"),
                    this, SLOT(SettingChanged(QDBusMessage)));
        QDBusMessage read = QDBusMessage::createMethodCall(
            portalService, portalPath, settingsInterface, QStringLiteral("Read"));
        read << appearance << colourSchemeKey;
        pending.emplace(bus.asyncCall(read, answerMilliseconds));
        auto* watcher = new QDBusPendingCallWatcher(*pending, this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this,
                &PortalColourScheme::TakeAnswerIfCome);
    }

    void TakeAnswerIfCome() override
    {
        if (!pending || !pending->isFinished())
            return;
        const QDBusPendingReply<QDBusVariant> reply = *pending;
        pending.reset();
        // No portal, or one that knows no such setting, says nothing.
        if (reply.isValid() && !heardChange)
            chosen(schemeOf(QVariant::fromValue(reply.value())));
    }

private slots:
    // The portal's SettingChanged(group, key, value).
    void SettingChanged(const QDBusMessage& message)
    {
        const QList<QVariant> arguments = message.arguments();
        if (arguments.size() != 3 || arguments[0].toString() != appearance ||
            arguments[1].toString() != colourSchemeKey)
            return;
        // A change told before the first answer came is newer than it.
        heardChange = true;
        chosen(schemeOf(arguments[2]));
    }

private:
    std::optional<QDBusPendingCall> pending;
    bool heardChange = false;
};

} // namespace

std::unique_ptr<DesktopColourScheme>
DesktopColourScheme::Watch(std::function<void(ColourScheme)> chosen)
{
    return std::make_unique<PortalColourScheme>(std::move(chosen));
}

#include "colourscheme_unix.moc"
