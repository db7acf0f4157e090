/*
 * Parses command-line words into Options and stops at the first problem, returning a French
 * message and no options. Flags set booleans, and the other options take the next word as their
 * value, so a later repeat overrides an earlier one. --cert and --key are required only when the
 * server is going to run.
 */
#include "options.h"

#include "validate.h"

namespace orvanta {

std::string usage() {
    return R"(Utilisation : orvanta-server --cert FICHIER --key FICHIER [options]

Serveur de référence ORVANTA : API, pages de paiement, conditions d'utilisation et médias,
en HTTPS sur 127.0.0.1 uniquement.

  --port N                 port d'écoute (8443 par défaut ; 0 : un port libre, affiché)
  --cert FICHIER           certificat du serveur (PEM)
  --key FICHIER            clé privée du serveur (PEM)
  --db FICHIER             base SQLite (orvanta.db par défaut), créée et remplie au besoin
  --media DOSSIER          dossier des médias (media par défaut)
  --faults                 active /__faults, les pannes simulées pour les tests
  --pbkdf2-iterations N    itérations du hachage des mots de passe (120000 par défaut)
  --list-media             affiche la liste des médias du catalogue de démonstration et quitte
  --help                   affiche cette aide
  --version                affiche la version
)";
}

ParsedOptions parseOptions(const std::vector<std::string>& args) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const auto& arg = args[i];
        // Consumes the next word as this option's value and advances i so the loop skips it;
        // returns false when the option is the last word.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string text;
        if (arg == "--help") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--faults") {
            options.faults = true;
        } else if (arg == "--list-media") {
            options.listMedia = true;
        } else if (arg == "--port") {
            if (!value(text)) return {std::nullopt, "--port attend un numéro de port"};
            // The exact text "0" becomes port 0 without calling parsePositiveInt. Any other text
            // must parse and be at most 65535, so 70000 is refused.
            const auto port = text == "0" ? std::optional<std::int64_t>(0) : parsePositiveInt(text);
            if (!port || *port > 65535) return {std::nullopt, "port invalide : " + text};
            options.port = static_cast<int>(*port);
        } else if (arg == "--pbkdf2-iterations") {
            if (!value(text)) return {std::nullopt, "--pbkdf2-iterations attend un nombre"};
            const auto count = parsePositiveInt(text);
            // The upper limit of 10000000 bounds the PBKDF2 work that each hash and each sign-in
            // performs.
            if (!count || *count > 10000000)
                return {std::nullopt, "nombre d'itérations invalide : " + text};
            options.passwordIterations = static_cast<int>(*count);
        } else if (arg == "--cert") {
            if (!value(options.certFile)) return {std::nullopt, "--cert attend un fichier"};
        } else if (arg == "--key") {
            if (!value(options.keyFile)) return {std::nullopt, "--key attend un fichier"};
        } else if (arg == "--db") {
            if (!value(options.dbFile)) return {std::nullopt, "--db attend un fichier"};
        } else if (arg == "--media") {
            if (!value(options.mediaDir)) return {std::nullopt, "--media attend un dossier"};
        } else {
            // Anything not recognised ends parsing with an error, including a stray word that no
            // option consumed.
            return {std::nullopt, "option inconnue : " + arg};
        }
    }
    // Help, version and the media listing exit before serving, so they run without a certificate
    // or key.
    const bool serving = !options.help && !options.version && !options.listMedia;
    if (serving && (options.certFile.empty() || options.keyFile.empty()))
        return {std::nullopt, "--cert et --key sont obligatoires"};
    return {options, {}};
}

}  // namespace orvanta
