// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
#include "tevents.h"

#include <QtGlobal>

#include <utility>

namespace
{

TErrorReport errorReport;

void reportToQt(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        qCritical("An event handler failed: %s", exception.what());
    } catch (...) {
        qCritical("An event handler failed.");
    }
}

} // namespace

void SetErrorReport(TErrorReport report)
{
    errorReport = std::move(report);
}

void DeliverEvent(const TNotifyEvent& handler, TObject* sender)
{
    if (!handler)
        return;
    try {
        handler(sender);
    } catch (...) {
        try {
            (errorReport ? errorReport : reportToQt)(std::current_exception());
        } catch (...) {
            // A report that fails itself must not unwind into Qt either.
            reportToQt(std::current_exception());
        }
    }
}
