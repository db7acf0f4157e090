#pragma once

#include "core/constants/app_settings.h"
#include "core/state/provider_container.h"
#include "core/storage/prefs_service.h"
#include "fixture_server.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// Every test process: test-mode standard paths, a store of its own, the test CA trusted,
// and all hosts pointed at the fixture server.
namespace TestEnv {
inline void isolate(QTemporaryDir& dir) {
    QStandardPaths::setTestModeEnabled(true);
    PrefsService::setStorePath(dir.filePath(QStringLiteral("prefs.ini")));
    QString error;
    if (!AppSettings::installExtraCa(FixtureServer::caFile(), &error))
        qFatal("%s", qPrintable(error));
}

inline void pointAt(const QString& host) {
    AppSettings::Values values = AppSettings::compiledDefaults();
    values.apiHost = values.paymentHost = values.mediaSourceHost = values.mediaOutputHost = host;
    values.termsUrl = QStringLiteral("https://%1/cgu.html").arg(host);
    AppSettings::setCurrent(values);
}
// isolate() and pointAt() around a fixture server started on loopback; false if it cannot
// listen.
inline bool serveFrom(FixtureServer& server, QTemporaryDir& dir) {
    isolate(dir);
    if (!server.start()) return false;
    pointAt(server.host());
    return true;
}
}  // namespace TestEnv
