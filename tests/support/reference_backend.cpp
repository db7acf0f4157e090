/*
 * Runs the server binary as a child process in its own temporary directory, with the test
 * certificate and key, a database file, a media folder and an OS-chosen port. start blocks until
 * the process prints its URL on stdout, then keeps the host:port part.
 */
#include "reference_backend.h"

#include <QDir>
#include <QRegularExpression>

ReferenceBackend::ReferenceBackend() = default;

ReferenceBackend::~ReferenceBackend() {
    // A process that never started or has already exited needs no shutdown.
    if (m_process.state() == QProcess::NotRunning) return;
    m_process.terminate();
    // A graceful stop gets 5 seconds before a kill, then 2 more seconds for the kill to complete.
    if (!m_process.waitForFinished(5000)) m_process.kill();
    m_process.waitForFinished(2000);
}

bool ReferenceBackend::start(QString* error) {
    QDir(m_dir.path()).mkpath(QStringLiteral("media"));
    m_process.start(QStringLiteral(ORVANTA_SERVER_BIN),
                    {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--cert"),
                     QStringLiteral(ORVANTA_TEST_CERTS "/server.pem"), QStringLiteral("--key"),
                     QStringLiteral(ORVANTA_TEST_CERTS "/server.key"), QStringLiteral("--db"),
                     m_dir.filePath(QStringLiteral("orvanta.db")), QStringLiteral("--media"),
                     m_dir.filePath(QStringLiteral("media")), QStringLiteral("--pbkdf2-iterations"),
                     QStringLiteral("1000")});
    QByteArray line;
    // Reads until a newline arrives or 15 seconds pass with no output.
    while (!line.contains('\n') && m_process.waitForReadyRead(15000))
        line += m_process.readAllStandardOutput();
    const auto match = QRegularExpression(QStringLiteral(R"(^https://(127\.0\.0\.1:\d+)\n$)"))
                           .match(QString::fromLatin1(line));
    if (!match.hasMatch()) {
        if (error)
            *error = QStringLiteral("the reference backend did not start: ") +
                     QString::fromLocal8Bit(line + m_process.readAllStandardError());
        return false;
    }
    m_host = match.captured(1);
    return true;
}
