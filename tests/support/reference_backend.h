#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// The reference backend on a loopback port, with a fresh database seeded with the demo
// catalogue and the tests' certificate (which TestEnv trusts). Stopped when destroyed.
class ReferenceBackend {
public:
    ReferenceBackend();
    ~ReferenceBackend();

    bool start(QString* error);
    QString host() const { return m_host; }

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    QString m_host;
};
