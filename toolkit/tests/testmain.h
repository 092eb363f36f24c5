// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#pragma once

#include "tapplication.h"

#include <QTest>

// A test's main: the program's own application object instead of QtTest's,
// so that tests see the same Qt set-up as the program.
#define SARVELO_TEST_MAIN(TestClass)                                                               \
    int main(int argc, char* argv[])                                                               \
    {                                                                                              \
        TApplication application(argv[0]);                                                         \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
