/*
 * Runs a pxsim server as a child process and sends it each command through a short-lived client
 * process, the two meeting at a socket in the temporary folder. The constructor starts the server
 * and polls it until a command succeeds. The other calls go through Run, which folds a failed
 * launch, a timeout and a bad exit into one flag.
 */
#include "pxsim_process.h"

#include <QDeadlineTimer>
#include <QThread>

PxsimProcess::PxsimProcess(const QString &pxsimPath) : m_pxsimPath(pxsimPath)
{
    if (!m_dir.isValid())
        return;
    m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_server.setStandardOutputFile(QProcess::nullDevice());
    m_server.start(m_pxsimPath, {"serve", "--socket", SocketPath(), "--state", m_dir.filePath("pxsim.state")});
    if (!m_server.waitForStarted(5000))
        return;
    // A started process may not be listening yet, so "list" is retried. The deadline is checked
    // only between tries, and one try can itself wait up to 15 seconds.
    const QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired() && m_server.state() == QProcess::Running) {
        bool ok = false;
        Run({"list"}, &ok);
        if (ok) {
            m_ready = true;
            return;
        }
        QThread::msleep(20);
    }
}

PxsimProcess::~PxsimProcess()
{
    // This runs before the members are destroyed, so the server is stopped while its folder still
    // exists.
    if (m_server.state() != QProcess::NotRunning) {
        m_server.terminate();
        if (!m_server.waitForFinished(5000)) {
            m_server.kill();
            m_server.waitForFinished(5000);
        }
    }
}

QString PxsimProcess::SocketPath() const
{
    return m_dir.filePath("pxsim.sock");
}

QString PxsimProcess::Run(const QStringList &args, bool *ok) const
{
    QProcess client;
    client.setProcessChannelMode(QProcess::SeparateChannels);
    client.start(m_pxsimPath, QStringList{"--socket", SocketPath()} + args);
    const bool finished = client.waitForStarted(5000) && client.waitForFinished(10000);
    if (ok != nullptr)
        *ok = finished && client.exitStatus() == QProcess::NormalExit && client.exitCode() == 0;
    // Output is returned even after a failure, so callers that parse it must check ok too.
    return QString::fromUtf8(client.readAllStandardOutput());
}

int PxsimProcess::Plug(const QString &what) const
{
    bool ok = false;
    const QString out = Run({"plug", what}, &ok).trimmed();
    bool isNumber = false;
    const int id = out.toInt(&isNumber);
    return ok && isNumber ? id : -1;
}

bool PxsimProcess::Unplug(int id) const
{
    bool ok = false;
    Run({"unplug", QString::number(id)}, &ok);
    return ok;
}

bool PxsimProcess::UnplugAll() const
{
    bool ok = false;
    Run({"unplug", "all"}, &ok);
    return ok;
}

QByteArray PxsimProcess::Keys(int id) const
{
    bool ok = false;
    const QByteArray block = ParseHexBytes(Run({"keys", QString::number(id)}, &ok));
    return ok && block.size() == 16 ? block : QByteArray();
}

bool PxsimProcess::SetKeys(int id, const QByteArray &block) const
{
    bool ok = false;
    Run({"keys", QString::number(id), QString::fromLatin1(block.toHex())}, &ok);
    return ok;
}

bool PxsimProcess::SetFault(int id, const QString &kind) const
{
    bool ok = false;
    Run({"fault", QString::number(id), kind}, &ok);
    return ok;
}

QList<QByteArray> PxsimProcess::Log(int id) const
{
    bool ok = false;
    const QString out = Run({"log", QString::number(id)}, &ok);
    QList<QByteArray> reports;
    if (!ok)
        return reports;
    // A malformed line stays as an empty entry, so positions still match the log.
    for (const QString &line : out.split('\n', Qt::SkipEmptyParts))
        reports.append(ParseHexBytes(line));
    return reports;
}

QByteArray ParseHexBytes(const QString &text)
{
    QString digits;
    for (const QChar c : text) {
        if (!c.isSpace())
            digits.append(c);
    }
    if (digits.size() % 2 != 0)
        return {};
    // fromHex skips characters that are not hex digits, so without this check bad text would give
    // shortened bytes: "00 4e" becomes two bytes, "00 4x" none.
    for (const QChar c : digits) {
        if (!isxdigit(c.toLatin1()))
            return {};
    }
    return QByteArray::fromHex(digits.toLatin1());
}
