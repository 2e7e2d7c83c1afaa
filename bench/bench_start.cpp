// bench_start: times the program's start-up (start() until the main menu is
// shown) offscreen on a copy of a league database, and the file check
// (PRAGMA quick_check) that runs once the menu is there, each on its own.
//
// usage: bench_start [--runs N] LEAGUE.mdb

#include "command_line.h"
#include "figures.h"

#include "platform/scripted_desktop.h"
#include "shell/application.h"
#include "shell/form_start.h"
#include "store/database.h"
#include "store/error.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QEvent>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

void print(const char *what, const Figures &f)
{
    std::printf("%-44s median %8.1f ms   min %8.1f   max %8.1f\n", what, f.median, f.min, f.max);
}

double ms(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

// One start of the program in a fresh folder holding a copy of the league
// (a portable install: the database beside the executable) with an empty
// settings file, so the ID ranges are scanned as at a first start.
struct StartRun
{
    double start = 0;     // start() until the main menu is shown
    double painted = 0;   // start() until the main menu is first painted
    double checked = 0;   // start() until the file check has run
    double afterMenu = 0; // the first pass of the events after start()
    bool ok = false;
};

// Notes when a widget is first painted.
class FirstPaint : public QObject
{
public:
    FirstPaint(const QElapsedTimer &clock) : m_clock(clock) { }
    double at = -1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && at < 0)
            at = double(m_clock.nsecsElapsed()) / 1e6;
        return QObject::eventFilter(watched, event);
    }

private:
    const QElapsedTimer &m_clock;
};

StartRun startOnce(const QString &league)
{
    StartRun run;
    QTemporaryDir tmp;
    if (!tmp.isValid())
        return run;
    const QDir root(tmp.path());
    root.mkpath(u"exe"_s);
    if (!QFile::copy(league, root.filePath(u"exe/Pinora.mdb"_s)))
        return run;
    shell::StartOptions options;
    options.exeDir = root.filePath(u"exe"_s);
    options.userDataDir = root.filePath(u"data/Pinora32"_s);
    options.settingsFile = root.filePath(u"Pinora32.ini"_s);

    platform::ScriptedDesktop desktop;
    {
        shell::Application app(desktop, options);
        QElapsedTimer clock;
        FirstPaint paint(clock);
        // The filter goes on the menu as soon as it exists (an installer runs
        // then, before start() returns).
        app.addInstaller([&paint](shell::Application &a) { a.mainMenu()->installEventFilter(&paint); });
        clock.start();
        const auto result = app.start();
        run.start = ms(clock);
        run.ok = result == shell::Application::StartResult::Started && app.mainMenu()
            && app.mainMenu()->isVisible();
        QElapsedTimer t;
        t.start();
        QCoreApplication::processEvents();
        run.afterMenu = ms(t);
        // Until the menu is painted (a real display sends its exposure
        // later) and the file check has run after it.
        store::Database &db = app.context().db;
        while ((paint.at < 0 || !db.damageKnown()) && t.elapsed() < 3000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        run.painted = paint.at;
        run.checked = db.damageKnown() ? ms(clock) : -1;
    }
    if (!desktop.messages().empty())
        std::printf("  message: %s\n", qPrintable(desktop.lastMessageText()));
    QDir::setCurrent(QDir::tempPath());
    return run;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    const std::optional<BenchArgs> args =
        parseBenchArgs(qapp.arguments().mid(1), "usage: bench_start [--runs N] LEAGUE.mdb\n", 7);
    if (!args)
        return 2;
    const int runs = args->runs;
    const QString &league = args->database;

    // The first start warms up fonts and caches; it is not counted.
    if (!startOnce(league).ok) {
        std::fprintf(stderr, "the program did not start on %s\n", qPrintable(league));
        return 1;
    }
    QList<double> start, painted, checked, after;
    for (int i = 0; i < runs; ++i) {
        const StartRun r = startOnce(league);
        if (!r.ok) {
            std::fprintf(stderr, "start %d failed\n", i + 1);
            return 1;
        }
        start << r.start;
        painted << r.painted;
        checked << r.checked;
        after << r.afterMenu;
    }

    // The check alone, on the league itself opened read-only by SQLite's
    // own rules (the store's open never writes to a sound file of the
    // present layout).
    QList<double> check;
    QString outcome;
    try {
        store::Database db;
        db.open(league);
        for (int i = 0; i <= runs; ++i) {
            QElapsedTimer t;
            t.start();
            const QList<QVariantList> rows = db.select(u"PRAGMA quick_check"_s);
            if (i > 0)
                check << ms(t);
            outcome = rows.value(0).value(0).toString();
        }
    } catch (const store::Error &e) {
        std::fprintf(stderr, "quick_check failed: %s\n", qPrintable(e.describe()));
        return 1;
    }

    std::printf("%s, %d runs after one warm-up\n", qPrintable(league), runs);
    print("start() until the main menu is shown", figures(start));
    print("start() until the main menu is first painted", figures(painted));
    print("start() until the file check has run", figures(checked));
    print("first pass of the events after start()", figures(after));
    print("PRAGMA quick_check alone", figures(check));
    std::printf("quick_check says: %s\n", qPrintable(outcome));
    return 0;
}
