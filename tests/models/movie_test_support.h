/*
 * Helpers for the model tests. They build a Movie with only the fields the grouping and search
 * rules read, give a film as an episode with no season or episode, and pull out the id list that
 * tests compare. A toString overload lets QCOMPARE print a Movie that differs.
 */
#pragma once

#include "models/movie.h"

#include <QTest>

// Readable failures: a record that differs is printed field by field.
inline char* toString(const Movie& m) {
    // QTest::toString returns a new char buffer, which QTest releases after printing the failure.
    return QTest::toString(
        QStringLiteral("Movie(%1, %2, %3, s=%4, e=%5, %6, %7, %8, %9, %10, "
                       "%11, %12, %13)")
            .arg(m.id)
            .arg(m.title, m.type, m.saison, m.episode, m.auteur, m.synopsis, m.categorie)
            .arg(m.prix)
            .arg(m.forfait, m.filename, m.annonce, m.image));
}

// An episode of a series; only what the grouping rules read.
inline Movie episodeOf(qint64 id, const QString& title, const QString& saison,
                       const QString& episode, const QString& type = QStringLiteral("Série"),
                       const QString& categorie = {}) {
    Movie m;
    m.id = id;
    m.title = title;
    m.type = type;
    m.saison = saison;
    m.episode = episode;
    m.categorie = categorie;
    return m;
}

inline Movie filmOf(qint64 id, const QString& title, const QString& categorie = {},
                    const QString& type = QStringLiteral("Film")) {
    // A film differs from an episode here only by its type and by having empty season and episode
    // texts.
    return episodeOf(id, title, {}, {}, type, categorie);
}

inline QList<qint64> idsOf(const QList<Movie>& movies) {
    QList<qint64> ids;
    for (const Movie& m : movies) ids << m.id;
    return ids;
}
