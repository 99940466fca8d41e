// What every start-up test needs: its own runtime directory, so its lock
// never meets a real copy's or another test's.
#ifndef VELORIN_TESTS_STARTUP_FIXTURE_H
#define VELORIN_TESTS_STARTUP_FIXTURE_H

#include <QByteArray>
#include <QTemporaryDir>

struct PrivateRuntimeDir {
    QTemporaryDir dir;  // created 0700, as a runtime directory must be
    PrivateRuntimeDir() { qputenv("XDG_RUNTIME_DIR", dir.path().toLocal8Bit()); }
};

#endif
