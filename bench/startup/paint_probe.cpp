// Measures how long the X screen takes to show a program's window, or to
// show the change that a command causes, by grabbing the screen every few
// milliseconds. The screen is "settled" once it has not changed for a while;
// the time reported is when the settled picture first appeared.
//
//   paint_probe launch  [--settle MS] [--timeout MS] -- PROGRAM [ARGS...]
//       starts PROGRAM, reports when its window is on screen, then ends it.
//   paint_probe trigger [--settle MS] [--timeout MS] -- COMMAND [ARGS...]
//       runs COMMAND to completion and reports when the screen has followed.
//
// Prints one line: "<mode> <milliseconds> first <ms> pictures <n>" (when the
// screen first changed, and how many different pictures it showed on the way,
// the settled one included) or "<mode> timeout" (exit 1).
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QThread>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

QImage GrabScreen()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage();
}

struct Options {
    std::string mode;
    int settleMs = 500;
    int timeoutMs = 20000;
    QString program;
    QStringList args;
};

bool ParseOptions(int argc, char **argv, Options &options)
{
    if (argc < 2) return false;
    options.mode = argv[1];
    if (options.mode != "launch" && options.mode != "trigger") return false;
    int i = 2;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        if (i + 1 >= argc) return false;
        if (std::strcmp(argv[i], "--settle") == 0)
            options.settleMs = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--timeout") == 0)
            options.timeoutMs = std::atoi(argv[++i]);
        else
            return false;
    }
    if (i + 1 >= argc) return false;
    options.program = QString::fromLocal8Bit(argv[i + 1]);
    for (int j = i + 2; j < argc; ++j)
        options.args << QString::fromLocal8Bit(argv[j]);
    return true;
}

struct Changes {
    qint64 settled = -1;  // when the last change appeared; -1: none in time
    qint64 first = -1;
    int pictures = 0;
};

// Polls the screen from `clock`'s start until it has settled after a change.
Changes WaitForSettledChange(const QImage &baseline, const QElapsedTimer &clock, const Options &options)
{
    QImage last = baseline;
    Changes changes;
    qint64 &lastChange = changes.settled;
    while (clock.elapsed() < options.timeoutMs) {
        const QImage now = GrabScreen();
        const qint64 at = clock.elapsed();
        if (now != last) {
            last = now;
            lastChange = at;
            if (changes.first < 0) changes.first = at;
            ++changes.pictures;
        } else if (lastChange >= 0 && at - lastChange >= options.settleMs) {
            return changes;
        }
        QThread::msleep(1);
    }
    changes.settled = -1;
    return changes;
}

}  // namespace

int main(int argc, char **argv)
{
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: paint_probe launch|trigger [--settle MS] [--timeout MS] -- PROGRAM [ARGS...]\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    const QImage baseline = GrabScreen();

    QElapsedTimer clock;
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    clock.start();
    process.start(options.program, options.args);
    if (!process.waitForStarted()) {
        std::fprintf(stderr, "paint_probe: cannot start %s\n", qPrintable(options.program));
        return 2;
    }
    if (options.mode == "trigger") process.waitForFinished(options.timeoutMs);

    const Changes changes = WaitForSettledChange(baseline, clock, options);
    const qint64 ms = changes.settled;
    if (options.mode == "launch") {
        process.terminate();
        if (!process.waitForFinished(3000)) process.kill();
        process.waitForFinished(3000);
    }
    if (ms < 0) {
        std::printf("%s timeout\n", options.mode.c_str());
        return 1;
    }
    std::printf("%s %lld first %lld pictures %d\n", options.mode.c_str(), static_cast<long long>(ms),
                static_cast<long long>(changes.first), changes.pictures);
    return 0;
}
