// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
// A Qt generic plugin that times any Qt Widgets program from the outside:
// loaded with QT_QPA_GENERIC_PLUGINS=paintprobe, it writes to the file named
// by PAINTPROBE_OUT
//   first-frame T   CLOCK_MONOTONIC nanoseconds when the first window frame
//                   has been painted and flushed
// and, with PAINTPROBE_QUIT=1, ends the process at once when that frame is
// out, without tearing anything down, so that a profiler sees start-up alone.
//   key D           nanoseconds from a key press reaching the program until
//                   the window has been repainted after it
// so that the program under test needs no code of its own for it.
#include <QCoreApplication>
#include <QEvent>
#include <QGenericPlugin>
#include <QKeyEvent>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace
{

long long monotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

class PaintProbe : public QObject
{
public:
    PaintProbe() : out(std::fopen(qgetenv("PAINTPROBE_OUT").constData(), "a"))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~PaintProbe() override
    {
        if (out)
            std::fclose(out);
    }

protected:
    bool eventFilter(QObject* target, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && keyPressedAt == 0) {
            // A shortcut's modifiers come first; the time runs from its key.
            switch (static_cast<QKeyEvent*>(event)->key()) {
            case Qt::Key_Control:
            case Qt::Key_Shift:
            case Qt::Key_Alt:
            case Qt::Key_Meta:
                break;
            default:
                keyPressedAt = monotonicNanoseconds();
            }
            return false;
        }
        // Windows are painted on Expose and UpdateRequest, sent to the QWindow
        // or, for widgets, to the top-level widget.
        const bool window = qobject_cast<QWindow*>(target) ||
                            (target->isWidgetType() && target->parent() == nullptr);
        if (!window || !out ||
            (event->type() != QEvent::UpdateRequest && event->type() != QEvent::Expose))
            return false;
        // Let the window paint and flush now, then note the time.
        target->event(event);
        const long long now = monotonicNanoseconds();
        if (!firstFrameSeen) {
            firstFrameSeen = true;
            std::fprintf(out, "first-frame %lld\n", now);
            if (qEnvironmentVariableIntValue("PAINTPROBE_QUIT") == 1) {
                std::fflush(out);
                std::_Exit(0);
            }
        } else if (keyPressedAt != 0) {
            std::fprintf(out, "key %lld\n", now - keyPressedAt);
            keyPressedAt = 0;
        }
        std::fflush(out);
        return true;
    }

private:
    std::FILE* out;
    bool firstFrameSeen = false;
    long long keyPressedAt = 0;
};

class PaintProbePlugin : public QGenericPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "paintprobe.json")

public:
    QObject* create(const QString& key, const QString&) override
    {
        return key == QLatin1String("paintprobe") ? new PaintProbe : nullptr;
    }
};

} // namespace

#include "paintprobe.moc"
