#pragma once

#include "core/constants/app_settings.h"

#include <QString>
#include <QStringList>

// What the command line asks of the program: the backend settings (on top of the compiled
// defaults and the environment) and the few options used by the demo and the benchmarks.
struct CommandLine {
    AppSettings::Values settings;
    QString screenshotPath;     // grab the window to this file, then quit
    int screenshotDelayMs = 0;  // after the interface has started
    bool quitOnFirstFrame = false;

    enum class Outcome { Run, ShowHelp, ShowVersion, Error };
    Outcome outcome = Outcome::Run;
    QString text;  // the help or version text, or the error message
};

CommandLine parseCommandLine(const QStringList& arguments, const AppSettings::Values& base);
