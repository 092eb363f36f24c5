// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#pragma once

#include <QObject>

#include <functional>
#include <memory>

// The desktop's choice between a light and a dark look for programs.
enum class ColourScheme { NoPreference, Dark, Light };

// Hears the desktop's choice where Qt does not follow it itself: asks for it
// once, without waiting for the answer, and hears again whenever the desktop
// tells running programs of a new one; each answer goes to `chosen` on the
// main thread. One implementation per operating system
// (colourscheme_<system>.cpp): on Linux and the BSDs the settings portal of
// the desktop (GNOME's, KDE's), on Windows the apps' mode of its
// personalisation settings.
class DesktopColourScheme : public QObject
{
    Q_OBJECT

public:
    [[nodiscard]] static std::unique_ptr<DesktopColourScheme>
    Watch(std::function<void(ColourScheme)> chosen);

    // Hands over at once an answer that has come and is still on its way to
    // the main thread, so that a window about to be shown first appears in
    // the desktop's look; an answer still to come goes on its own way.
    virtual void TakeAnswerIfCome() {}

protected:
    explicit DesktopColourScheme(std::function<void(ColourScheme)> chosen)
        : chosen(std::move(chosen))
    {
    }
    std::function<void(ColourScheme)> chosen;
};
