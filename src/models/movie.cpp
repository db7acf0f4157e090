#include "movie.h"

#include <QVariant>

#include "json_fields.h"

using namespace Qt::StringLiterals;

namespace {
// Whether `text` lower-cased (full Unicode rules, as QString::toLower) equals `lower`, itself
// lower-case, without building the lower-cased copy when it can be avoided.
bool lowerCaseEquals(QStringView text, QStringView lower) {
    // Lower-casing never shortens a text; only a few letters (İ) lengthen it, and the
    // one-letter mapping leaves those unchanged. So a text of the same length can be matched
    // letter by letter without a copy; other lengths and letters outside the basic plane
    // take the full mapping.
    const auto full = [&] { return text.toString().toLower() == lower; };
    if (text.size() != lower.size()) return text.size() < lower.size() && full();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (QChar::isSurrogate(c)) return full();
        if (QChar::toLower(char32_t(c)) != lower[i].unicode()) return false;
    }
    return true;
}
}  // namespace

Movie::Movie(qint64 id, QString title, QString type, QString saison, QString episode,
             QString auteur, QString synopsis, QString categorie, double prix, QString forfait,
             QString filename, QString annonce, QString image)
    : id(id),
      title(std::move(title)),
      type(std::move(type)),
      saison(std::move(saison)),
      episode(std::move(episode)),
      auteur(std::move(auteur)),
      synopsis(std::move(synopsis)),
      categorie(std::move(categorie)),
      prix(prix),
      forfait(std::move(forfait)),
      filename(std::move(filename)),
      annonce(std::move(annonce)),
      image(std::move(image)) {}

std::optional<Movie> Movie::fromJson(const QJsonObject& json) {
    Movie movie;
    movie.id = JsonFields::wholeOr0(json.value("id"_L1));
    movie.saison = JsonFields::anyText(json.value("saison"_L1));
    movie.episode = JsonFields::anyText(json.value("episode"_L1));
    movie.prix = JsonFields::decimalOr0(json.value("prix"_L1));
    const bool readable = JsonFields::readText(json.value("title"_L1), movie.title) &&
                          JsonFields::readText(json.value("type"_L1), movie.type) &&
                          JsonFields::readText(json.value("auteur"_L1), movie.auteur) &&
                          JsonFields::readText(json.value("synopsis"_L1), movie.synopsis) &&
                          JsonFields::readText(json.value("categorie"_L1), movie.categorie) &&
                          JsonFields::readText(json.value("forfait"_L1), movie.forfait) &&
                          JsonFields::readText(json.value("filename"_L1), movie.filename) &&
                          JsonFields::readText(json.value("annonce"_L1), movie.annonce) &&
                          JsonFields::readText(json.value("image"_L1), movie.image);
    if (!readable) return std::nullopt;
    return movie;
}

bool Movie::isFree() const {
    return forfait.toLower().contains(u"gratuit");
}
bool Movie::isRental() const {
    return forfait.toLower().contains(u"location");
}
bool Movie::isClassic() const {
    return forfait.contains(u"CLASSIQUE");
}
bool Movie::isPremium() const {
    return forfait.contains(u"PREMIUM");
}

bool Movie::isSerie() const {
    return lowerCaseEquals(type, u"série") || lowerCaseEquals(type, u"serie");
}

bool Movie::isFilm() const {
    return lowerCaseEquals(type, u"film");
}

QList<Movie> Movie::listFrom(const QVariant& list) {
    QList<Movie> movies;
    for (const QVariant& value : list.toList()) {
        if (value.canConvert<Movie>()) movies.append(value.value<Movie>());
    }
    return movies;
}
