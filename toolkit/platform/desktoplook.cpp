// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#include "desktoplook.h"

#include <QApplication>
#include <QStyle>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformtheme.h>

// Compares the colour scheme asked for with the look of Qt's own palette and replaces the
// application's palette only where the two differ. FollowColourScheme fetches Qt's palette anew on
// each call, PaletteFor decides, and DarkPalette or the style's standard palette supplies the
// replacement. A static flag remembers whether a replacement is in force, so that Qt's palette is
// restored only after one was set here.
bool IsDark(const QPalette& palette)
{
    // Equal lightness counts as light. DarkPalette's window has lightness 53 against 255 for its
    // text, so it counts as dark.
    return palette.color(QPalette::Window).lightness() <
           palette.color(QPalette::WindowText).lightness();
}

QPalette DarkPalette()
{
    const QColor window(53, 53, 53);
    const QColor base(42, 42, 42);
    const QColor text(Qt::white);
    const QColor disabledText(127, 127, 127);
    QPalette dark(window);
    dark.setColor(QPalette::Window, window);
    dark.setColor(QPalette::WindowText, text);
    dark.setColor(QPalette::Base, base);
    dark.setColor(QPalette::AlternateBase, QColor(66, 66, 66));
    dark.setColor(QPalette::Text, text);
    dark.setColor(QPalette::PlaceholderText, disabledText);
    dark.setColor(QPalette::Button, window);
    dark.setColor(QPalette::ButtonText, text);
    dark.setColor(QPalette::BrightText, Qt::red);
    dark.setColor(QPalette::ToolTipBase, window);
    dark.setColor(QPalette::ToolTipText, text);
    dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    dark.setColor(QPalette::Link, QColor(42, 130, 218));
    dark.setColor(QPalette::LinkVisited, QColor(167, 112, 218));
    // A sunken edge: darker at the top and left, lighter at the bottom and
    // right, each in two lines.
    dark.setColor(QPalette::Shadow, QColor(20, 20, 20));
    dark.setColor(QPalette::Dark, QColor(35, 35, 35));
    dark.setColor(QPalette::Mid, QColor(60, 60, 60));
    dark.setColor(QPalette::Midlight, QColor(90, 90, 90));
    dark.setColor(QPalette::Light, QColor(120, 120, 120));
    // The two-argument setColor calls above write all colour groups, so these Disabled entries
    // must come after them or they would be overwritten.
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::HighlightedText})
        dark.setColor(QPalette::Disabled, role, disabledText);
    dark.setColor(QPalette::Disabled, QPalette::Highlight, QColor(80, 80, 80));
    return dark;
}

std::optional<QPalette> PaletteFor(ColourScheme scheme, const QPalette& qt,
                                   const QPalette& standardLight)
{
    // With a light `qt`, Light compares false with false and keeps Qt's palette, while Dark
    // compares true with false and goes on to DarkPalette.
    if (scheme == ColourScheme::NoPreference || (scheme == ColourScheme::Dark) == IsDark(qt))
        return std::nullopt;
    return scheme == ColourScheme::Dark ? DarkPalette() : standardLight;
}

namespace
{

// Qt's own palette: its platform theme's, or else the style's.
QPalette qtPalette()
{
    // QApplication::palette() would not serve here: once a replacement is set it returns that one,
    // and PaletteFor would then judge the replacement instead of Qt's.
    const QPlatformTheme* theme = QGuiApplicationPrivate::platformTheme();
    const QPalette* system = theme ? theme->palette(QPlatformTheme::SystemPalette) : nullptr;
    return system ? *system : QApplication::style()->standardPalette();
}

} // namespace

void FollowColourScheme(ColourScheme scheme)
{
    static bool ownPalette = false;
    const std::optional<QPalette> palette =
        PaletteFor(scheme, qtPalette(), QApplication::style()->standardPalette());
    if (palette) {
        QApplication::setPalette(*palette);
        ownPalette = true;
    } else if (ownPalette) {
        // An empty palette gives the application Qt's own back.
        QApplication::setPalette(QPalette());
        ownPalette = false;
    }
}
