#pragma once

#include <QJsonObject>
#include <QMetaType>
#include <QString>

#include <optional>

// One catalogue title: a film, or one episode of a series. A series has no record of its
// own: it is the episodes that share one title and satisfy isSerie.
class Movie {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString type MEMBER type CONSTANT)
    Q_PROPERTY(QString saison MEMBER saison CONSTANT)
    Q_PROPERTY(QString episode MEMBER episode CONSTANT)
    Q_PROPERTY(QString auteur MEMBER auteur CONSTANT)
    Q_PROPERTY(QString synopsis MEMBER synopsis CONSTANT)
    Q_PROPERTY(QString categorie MEMBER categorie CONSTANT)
    Q_PROPERTY(double prix MEMBER prix CONSTANT)
    Q_PROPERTY(QString forfait MEMBER forfait CONSTANT)
    Q_PROPERTY(QString filename MEMBER filename CONSTANT)
    Q_PROPERTY(QString annonce MEMBER annonce CONSTANT)
    Q_PROPERTY(QString image MEMBER image CONSTANT)

public:
    qint64 id = 0;
    QString title;
    QString type;
    QString saison;   // season number as the backend wrote it ("" for a film)
    QString episode;  // episode number within its season, as written
    QString auteur;
    QString synopsis;
    QString categorie;
    double prix = 0;  // FCFA
    QString forfait;  // access rule: "gratuit", "location", "CLASSIQUE", "PREMIUM"...
    QString filename;
    QString annonce;
    QString image;

    Movie() = default;
    Movie(qint64 id, QString title, QString type, QString saison, QString episode, QString auteur,
          QString synopsis, QString categorie, double prix, QString forfait, QString filename,
          QString annonce, QString image);

    // nullopt when a text field holds a number, boolean, array or object: such a record
    // cannot be shown faithfully, and the query that carried it falls back as a whole.
    static std::optional<Movie> fromJson(const QJsonObject& json);

    // Access and kind, read anew on every call. Lower-casing is full Unicode (É becomes é).
    Q_INVOKABLE bool isFree() const;
    Q_INVOKABLE bool isRental() const;
    Q_INVOKABLE bool isClassic() const;  // case-sensitive: plan names are written in capitals
    Q_INVOKABLE bool isPremium() const;
    Q_INVOKABLE bool isSerie() const;  // "série" or "serie", whole text, no trimming
    // Not a predicate of the record's own, but the grouping rules test it as often as isSerie.
    bool isFilm() const;

    bool operator==(const Movie&) const = default;

    // The records of a route argument's list (a QVariantList of Movie); anything else is
    // skipped.
    static QList<Movie> listFrom(const QVariant& list);
};
Q_DECLARE_METATYPE(Movie)
