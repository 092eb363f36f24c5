// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#include "qttranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

void InstallQtTranslation()
{
    const QLocale system = QLocale::system();
    // As gettext does, the C locale asks for the programs' own texts, whatever
    // LANGUAGE says, and costs no look-up.
    if (system.language() == QLocale::C)
        return;
    // QTranslator walks the UI languages itself, each from the full name down
    // to the bare language. On Windows the translations folder is the one
    // beside the program, where its packages put Qt's translations.
    auto translator = std::make_unique<QTranslator>(QCoreApplication::instance());
    if (translator->load(system, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator.release());
}
