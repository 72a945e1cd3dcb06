// SPDX-License-Identifier: MIT

// A Qt plugin for the start-up benchmark that a program loads only when told
// to by Qt's own variables (QT_PLUGIN_PATH=<build>/bench/plugins
// QT_QPA_GENERIC_PLUGINS=startupprobe), so that the program measured is the
// one that ships, unchanged. When the first paint of the program's window
// is done, it prints the monotonic clock ("painted <nanoseconds>", the clock
// of startup_clock) and ends the program.

#include <QCoreApplication>
#include <QEvent>
#include <QGenericPlugin>
#include <QMetaObject>

#include <chrono>
#include <cstdio>

namespace {

class FirstPaint : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !seen) {
            seen = true;
            // A window paints all its widgets and hands the picture to the
            // window system in one go; what is queued now comes after that.
            QMetaObject::invokeMethod(this, &FirstPaint::report, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void report()
    {
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        std::printf("painted %lld\n", static_cast<long long>(std::chrono::nanoseconds(now).count()));
        std::fflush(stdout);
        QCoreApplication::quit();
    }

    bool seen = false;
};

} // namespace

class StartupProbe : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "startup_probe.json")
public:
    QObject *create(const QString &, const QString &) override
    {
        // The application deletes what its generic plugins create.
        auto *probe = new FirstPaint;
        QCoreApplication::instance()->installEventFilter(probe);
        return probe;
    }
};

#include "startup_probe.moc"
