// A private simulated remote for one scenario test process: `pxsim serve` on
// a socket in its own temporary folder, driven through the pxsim command line.
// The destructor stops the server and removes the folder.
#ifndef VELORIN_SCENARIOS_PXSIM_PROCESS_H
#define VELORIN_SCENARIOS_PXSIM_PROCESS_H

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class PxsimProcess {
public:
    explicit PxsimProcess(const QString &pxsimPath);
    ~PxsimProcess();
    PxsimProcess(const PxsimProcess &) = delete;
    PxsimProcess &operator=(const PxsimProcess &) = delete;

    // True once the server answers a client command.
    bool IsReady() const { return m_ready; }
    QString SocketPath() const;

    // Runs one client command; ok tells whether it exited with status 0.
    QString Run(const QStringList &args, bool *ok = nullptr) const;

    // "px10", "px20" or "mouse"; returns the new interface's id, or -1.
    int Plug(const QString &what) const;
    bool Unplug(int id) const;
    bool UnplugAll() const;
    // The remote's stored block (16 bytes), empty on failure.
    QByteArray Keys(int id) const;
    bool SetKeys(int id, const QByteArray &block) const;
    bool SetFault(int id, const QString &kind) const;
    // Every output report the remote received, 25 bytes each, oldest first.
    QList<QByteArray> Log(int id) const;

private:
    QString m_pxsimPath;
    QTemporaryDir m_dir;
    QProcess m_server;
    bool m_ready = false;
};

// Hex digits with any spacing to bytes; empty when malformed.
QByteArray ParseHexBytes(const QString &text);

#endif
