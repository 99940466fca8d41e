// Times how long a plugged-in PX-10 takes to become six decoded labels in the
// real window: from starting `pxsim plug px10` until the device check has read
// the remote's block and decoded it into the label boxes. No screen grabbing,
// so the figure is not limited by how fast the screen can be sampled.
//
//   plug_to_labels PXSIM RUNS     (DOVRANE_SIM names a running pxsim server;
//                                  Dovrane.dll is loaded from this program's folder)
//
// Prints the plug figures and, as a reference, how long starting and running
// one pxsim client command takes on its own.
#include "key_slots.h"
#include "velorin_app.h"
#include "velorin_dlg.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kPx10 = 0;
constexpr int kNoDevice = 3;
constexpr qint64 kTimeoutMs = 5000;
const char *const kPx10Labels[6] = {"Page Down", "F5", "B", "Page Up", "Down Arrow", "Up Arrow"};

bool ShowsPx10Labels(CVelorinDlg &dlg)
{
    if (dlg.Core().m_nDisplayState != kPx10) return false;
    for (int n = 0; n < 6; ++n) {
        if (g_KeySlots[n].strLabel != kPx10Labels[n]) return false;
    }
    return true;
}

// Handles events as they come until `done` holds; the elapsed time in
// microseconds, or -1 after the time-out.
qint64 WaitUntil(const QElapsedTimer &clock, const std::function<bool()> &done)
{
    while (!done()) {
        if (clock.elapsed() > kTimeoutMs) return -1;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    }
    return clock.nsecsElapsed() / 1000;
}

bool RunPxsim(const QString &pxsim, const QStringList &args)
{
    QProcess client;
    client.start(pxsim, args);
    return client.waitForFinished(int(kTimeoutMs)) && client.exitStatus() == QProcess::NormalExit &&
           client.exitCode() == 0;
}

void PrintSummary(const char *what, std::vector<qint64> micros)
{
    const std::string label = std::string(what) + ":";
    if (micros.empty()) {
        std::printf("%-50s no data\n", label.c_str());
        return;
    }
    std::sort(micros.begin(), micros.end());
    const size_t n = micros.size();
    const double median = n % 2 ? double(micros[n / 2]) : (micros[n / 2 - 1] + micros[n / 2]) / 2.0;
    std::printf("%-50s min %.1f ms, median %.1f ms, max %.1f ms (%zu runs)\n", label.c_str(), micros.front() / 1000.0,
                median / 1000.0, micros.back() / 1000.0, n);
}

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 3 || std::getenv("DOVRANE_SIM") == nullptr) {
        std::fprintf(stderr, "usage: DOVRANE_SIM=SOCKET plug_to_labels PXSIM RUNS\n");
        return 2;
    }
    const QString pxsim = QString::fromLocal8Bit(argv[1]);
    const int runs = std::max(1, std::atoi(argv[2]));

    CVelorinApp velorin;
    velorin.m_hDovrane =
        LoadLibraryFromDirectory(QCoreApplication::applicationDirPath().toStdString(), kDovraneFileName);
    if (velorin.m_hDovrane == nullptr || !velorin.BindDovrane()) {
        std::fprintf(stderr, "plug_to_labels: cannot load and bind Dovrane.dll\n");
        return 1;
    }
    std::vector<qint64> plugs;
    std::vector<qint64> clientOnly;
    {
        const DovraneApi api = velorin.Api();
        CVelorinDlg dlg(api);
        dlg.OnInitDialog();
        if (dlg.Core().m_nDisplayState != kNoDevice) {
            std::fprintf(stderr, "plug_to_labels: unplug every remote from pxsim first\n");
            return 1;
        }
        for (int r = 0; r < runs; ++r) {
            QElapsedTimer clock;
            clock.start();
            QProcess plug;
            plug.start(pxsim, {"plug", "px10"});
            const qint64 micros = WaitUntil(clock, [&dlg] { return ShowsPx10Labels(dlg); });
            plug.waitForFinished(int(kTimeoutMs));
            if (micros < 0) {
                std::fprintf(stderr, "plug_to_labels: the labels did not come\n");
                return 1;
            }
            plugs.push_back(micros);

            RunPxsim(pxsim, {"unplug", "all"});
            QElapsedTimer settle;
            settle.start();
            if (WaitUntil(settle, [&dlg] { return dlg.Core().m_nDisplayState == kNoDevice; }) < 0) {
                std::fprintf(stderr, "plug_to_labels: the remote did not go\n");
                return 1;
            }

            clock.restart();
            RunPxsim(pxsim, {"list"});
            clientOnly.push_back(clock.nsecsElapsed() / 1000);
        }
        dlg.OnDestroy();
    }
    PrintSummary("pxsim plug px10 to six decoded labels", plugs);
    PrintSummary("one pxsim client command on its own", clientOnly);
    return velorin.ExitInstance();
}
