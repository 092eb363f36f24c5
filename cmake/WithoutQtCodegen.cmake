# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
# sarvelo_without_qt_codegen(<targets>...)
# Qt's set-up turns moc, uic and rcc on for every target; targets that use no
# Qt meta-objects, forms or resources (the core, the tests' own programs, the
# benchmarks) turn them off, so that they build without Qt's code generators.
function(sarvelo_without_qt_codegen)
    set_target_properties(${ARGV} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
endfunction()
