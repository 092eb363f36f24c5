// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#pragma once

#include <QObject>

#include <exception>
#include <functional>

// The object that raised an event.
using TObject = QObject;

// A bound event handler: a method of the form, given the sender.
using TNotifyEvent = std::function<void(TObject* Sender)>;

// What reports an error that escaped an event handler. The application
// installs its default report; without one, the error's message goes to
// Qt's message handler.
using TErrorReport = std::function<void(const std::exception_ptr& error)>;
void SetErrorReport(TErrorReport report);

// Runs a bound handler, if any. An exception that escapes it never unwinds
// into Qt: it is given to the error report and the event loop goes on.
void DeliverEvent(const TNotifyEvent& handler, TObject* sender);
