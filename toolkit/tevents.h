#pragma once

#include <QObject>

#include <functional>

// The object that raised an event.
using TObject = QObject;

// A bound event handler: a method of the form, given the sender.
using TNotifyEvent = std::function<void(TObject* Sender)>;

// Runs a bound handler, if any. An exception that escapes it never unwinds
// into Qt: it is reported by the application's default error report and the
// event loop goes on.
void DeliverEvent(const TNotifyEvent& handler, TObject* sender);
