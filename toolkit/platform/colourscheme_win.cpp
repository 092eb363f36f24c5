// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#include "colourscheme.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QMetaObject>

#include <windows.h>

#include <cwchar>

namespace
{

// The apps' mode the user picked in Windows' personalisation settings. High
// contrast is a choice of its own, whose colours Qt takes from Windows.
ColourScheme appsMode()
{
    HIGHCONTRASTW contrast{};
    contrast.cbSize = sizeof(contrast);
    if (SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof(contrast), &contrast, 0) &&
        (contrast.dwFlags & HCF_HIGHCONTRASTON))
        return ColourScheme::NoPreference;
    DWORD light = 1;
    DWORD size = sizeof(light);
    if (RegGetValueW(
            HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
            L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &light, &size) != ERROR_SUCCESS)
        return ColourScheme::NoPreference;
    return light == 0 ? ColourScheme::Dark : ColourScheme::Light;
}

// Reads the mode at once, Windows' registry answering in microseconds, and
// again when Windows tells its windows that the colours' settings changed.
class WindowsColourScheme : public DesktopColourScheme, public QAbstractNativeEventFilter
{
    Q_OBJECT

public:
    explicit WindowsColourScheme(std::function<void(ColourScheme)> chosen)
        : DesktopColourScheme(std::move(chosen))
    {
        this->chosen(appsMode());
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~WindowsColourScheme() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    WindowsColourScheme(const WindowsColourScheme&) = delete;
    WindowsColourScheme& operator=(const WindowsColourScheme&) = delete;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "windows_generic_MSG")
            return false;
        const auto* msg = static_cast<const MSG*>(message);
        // WM_SETTINGCHANGE names the settings' area in its lParam.
        const bool colours =
            msg->message == WM_SETTINGCHANGE && msg->lParam &&
            std::wcscmp(reinterpret_cast<const wchar_t*>( // NOLINT(performance-no-int-to-ptr)
                            msg->lParam),
                        L"ImmersiveColorSet") == 0;
        // Every top-level window hears it; the mode is read once, after Qt
        // has seen the message too.
        if ((colours || msg->message == WM_SYSCOLORCHANGE) && !rereadQueued) {
            rereadQueued = true;
            QMetaObject::invokeMethod(this, "Reread", Qt::QueuedConnection);
        }
        return false;
    }

    Q_INVOKABLE void Reread()
    {
        rereadQueued = false;
        chosen(appsMode());
    }

private:
    bool rereadQueued = false;
};

} // namespace

std::unique_ptr<DesktopColourScheme>
DesktopColourScheme::Watch(std::function<void(ColourScheme)> chosen)
{
    return std::make_unique<WindowsColourScheme>(std::move(chosen));
}

#include "colourscheme_win.moc"
