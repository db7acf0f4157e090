/*
 * Turns the argument list into a CommandLine. It starts from the given settings, lets the host,
 * terms and CA options override them, and then validates the result. Help and version return their
 * text before anything is validated, and any problem ends parsing at once with an Error outcome
 * and a message. Hosts are replaced by their normalised form and must not come out empty, the
 * terms address must be https, and the screenshot delay must be a non-negative integer.
 */
#include "command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>

CommandLine parseCommandLine(const QStringList& arguments, const AppSettings::Values& base) {
    CommandLine result;
    result.settings = base;

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "ORVANTA, le cinéma africain et du monde à la demande.\n"
        "Chaque hôte peut aussi venir de l'environnement (ORVANTA_API_HOST, "
        "ORVANTA_PAYMENT_HOST, ORVANTA_MEDIA_SOURCE_HOST, ORVANTA_MEDIA_OUTPUT_HOST, "
        "ORVANTA_TERMS_URL, ORVANTA_CA_FILE)."));
    // Kept so that isSet() can recognise these options. parse() is used rather than process(), so
    // the parser does not act on them by itself.
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption api(QStringLiteral("api-host"), "Hôte de l'API (hôte[:port]).",
                                 "hôte");
    const QCommandLineOption payment(QStringLiteral("payment-host"), "Hôte du site de paiement.",
                                     "hôte");
    const QCommandLineOption source(QStringLiteral("media-source-host"),
                                    "Hôte des images et bandes-annonces.", "hôte");
    const QCommandLineOption output(QStringLiteral("media-output-host"), "Hôte des flux vidéo HLS.",
                                    "hôte");
    const QCommandLineOption terms(QStringLiteral("terms-url"),
                                   "Adresse https des conditions d'utilisation.", "adresse");
    const QCommandLineOption ca(QStringLiteral("ca-file"),
                                "Certificats d'autorité supplémentaires (PEM).", "fichier");
    const QCommandLineOption shot(QStringLiteral("screenshot"),
                                  "Enregistre une capture de la fenêtre puis quitte.", "fichier");
    // The default of 5000 means value() always has text to convert, even when the option is
    // absent.
    const QCommandLineOption shotDelay(QStringLiteral("screenshot-delay"),
                                       "Délai avant la capture (ms).", "ms",
                                       QStringLiteral("5000"));
    const QCommandLineOption firstFrame(QStringLiteral("quit-on-first-frame"),
                                        "Quitte dès la première image affichée (mesures).");
    parser.addOptions({api, payment, source, output, terms, ca, shot, shotDelay, firstFrame});
    // Qt's own options reach QGuiApplication untouched; they only need to parse here.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Each Qt option is declared with a value and hidden from help only so that parse() does not
    // reject it as unknown; its value is ignored here.
    for (const char* name :
         {"platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
          "qwindowtitle", "qwindowicon", "display", "style", "qmljsdebugger"}) {
        QCommandLineOption qtOption(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        qtOption.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(qtOption);
    }
    QCommandLineOption reverse(QStringLiteral("reverse"));
    reverse.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(reverse);

    // Stores the error in result and returns a copy of it, so each check can end with return
    // fail(...).
    auto fail = [&](const QString& message) {
        result.outcome = CommandLine::Outcome::Error;
        result.text = message;
        return result;
    };

    if (!parser.parse(arguments)) return fail(parser.errorText());
    if (parser.isSet(help)) {
        result.outcome = CommandLine::Outcome::ShowHelp;
        // No application object exists yet when main calls this, so Qt's help text names the
        // program <executable_name>; the placeholder is replaced with orvanta.
        result.text = parser.helpText().replace(QStringLiteral("<executable_name>"),
                                                QStringLiteral("orvanta"));
        return result;
    }
    if (parser.isSet(version)) {
        result.outcome = CommandLine::Outcome::ShowVersion;
        result.text =
            QCoreApplication::applicationName() + u' ' + QCoreApplication::applicationVersion();
        return result;
    }
    if (!parser.positionalArguments().isEmpty())
        return fail(
            QStringLiteral("Argument inattendu : %1").arg(parser.positionalArguments().first()));

    // Each entry binds an option to the settings field it fills, by reference, so both loops below
    // write straight into result.settings.
    struct HostOption {
        const QCommandLineOption& option;
        QString& target;
    };
    const HostOption hosts[] = {{api, result.settings.apiHost},
                                {payment, result.settings.paymentHost},
                                {source, result.settings.mediaSourceHost},
                                {output, result.settings.mediaOutputHost}};
    for (const HostOption& host : hosts) {
        if (parser.isSet(host.option)) host.target = parser.value(host.option);
    }
    // Every host is normalised, including those left at their base values, so a bad host from the
    // environment or the compiled defaults is caught here too. An empty result means the host was
    // refused.
    for (const HostOption& host : hosts) {
        const QString normalised = AppSettings::normaliseHost(host.target);
        if (normalised.isEmpty())
            return fail(
                QStringLiteral("Hôte invalide (seul https est accepté) : « %1 »").arg(host.target));
        host.target = normalised;
    }
    if (parser.isSet(terms)) result.settings.termsUrl = parser.value(terms);
    // Checked even without --terms-url, for the same reason as the hosts.
    if (!AppSettings::isHttpsUrl(result.settings.termsUrl))
        return fail(QStringLiteral("Adresse des conditions invalide (https requis) : « %1 »")
                        .arg(result.settings.termsUrl));
    // The CA file is only recorded here; main loads it and reports a bad file.
    if (parser.isSet(ca)) result.settings.caFile = parser.value(ca);

    // Empty when --screenshot is absent, which startInterface takes to mean no capture.
    result.screenshotPath = parser.value(shot);
    bool ok = false;
    // toInt fails on empty or non-numeric text such as --screenshot-delay=abc; a negative delay is
    // refused as well.
    result.screenshotDelayMs = parser.value(shotDelay).toInt(&ok);
    if (!ok || result.screenshotDelayMs < 0)
        return fail(QStringLiteral("Délai de capture invalide."));
    result.quitOnFirstFrame = parser.isSet(firstFrame);
    return result;
}
