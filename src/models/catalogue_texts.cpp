/*
 * Helpers with no state that turn a record or a count into French text, a badge, grid sizes or a
 * route argument. The count texts all end in plural, and seasonsAvailableText builds on
 * seasonCountText. seriesEpisodesArgument extends seriesSeasonsArgument, so both series screens
 * read the same keys.
 */
#include "catalogue.h"

#include "core/constants/app_theme.h"

#include <cmath>

// Labels, badges, sizes and route arguments: the parts of the catalogue's rules that turn
// records into what a screen shows.
namespace Catalogue {

QString plural(int count) {
    // Zero and one take no "s": "0 saison", "1 saison", "2 saisons"; negative counts take none
    // either.
    return count >= 2 ? QStringLiteral("s") : QString();
}

QString seasonCountText(int count) {
    return QString::number(count) + QStringLiteral(" saison") + plural(count);
}

QString seasonsAvailableText(int count) {
    // Both words agree in number: 3 gives "3 saisons disponibles".
    return seasonCountText(count) + QStringLiteral(" disponible") + plural(count);
}

QString episodeCountText(int count) {
    return QString::number(count) + QStringLiteral(" épisode") + plural(count);
}

QString seasonLabel(int season) {
    return QStringLiteral("Saison ") + QString::number(season);
}

QString episodeTag(const Movie& episode, int position) {
    return QStringLiteral("Épisode ") +
           QString::number(parseWholeNumber(episode.episode).value_or(position));
}

QString priceLine(double prix) {
    // NaN and infinity become 0, giving "0 FCFA · $0.00".
    if (!std::isfinite(prix)) prix = 0;
    // Dollars come from the unrounded amount: 2500.4 gives "2500 FCFA · $4.17", since 2500.4 / 600
    // is about 4.167.
    return QString::number(std::llround(prix)) + QStringLiteral(" FCFA · $") +
           QString::number(prix / 600.0, 'f', 2);
}

std::optional<PlanBadge> planBadge(const QString& forfait) {
    // Checked first, so a plan text containing both names gets the PREMIUM badge.
    if (forfait.contains(u"PREMIUM"))
        return PlanBadge{QStringLiteral("PREMIUM"), AppThemeColors::gold,
                         QStringLiteral("premium")};
    if (forfait.contains(u"CLASSIQUE")) {
        return PlanBadge{QStringLiteral("CLASSIQUE"), AppThemeColors::secondaryText,
                         QStringLiteral("star-outline")};
    }
    return std::nullopt;
}

GridMetrics gridMetrics(qreal windowWidth, bool rentalGrid) {
    // The two thresholds differ: width 650 gives 4 columns with short rows, 800 gives 4 columns
    // with tall rows, 1000 gives 6.
    const bool tall = windowWidth > 700;
    const int columns = windowWidth > 900 ? 6 : windowWidth > 600 ? 4 : 3;
    // Rental grids get rows 15 pixels taller here and 10 pixels taller in the short layout.
    if (tall) return {columns, 290, rentalGrid ? 360 : 345};
    return {columns, 150, rentalGrid ? 220 : 210};
}

namespace {
// Each Movie is wrapped as its own QVariant, the shape Movie::listFrom reads back.
QVariantList asVariants(const QList<Movie>& movies) {
    QVariantList list;
    list.reserve(movies.size());
    for (const Movie& movie : movies) list.append(QVariant::fromValue(movie));
    return list;
}
}  // namespace

QVariantMap seriesSeasonsArgument(const QString& title, const QList<Movie>& episodes,
                                  const Movie& representative) {
    return {{QStringLiteral("title"), title},
            {QStringLiteral("episodes"), asVariants(episodes)},
            {QStringLiteral("representative"), QVariant::fromValue(representative)}};
}

QVariantMap seriesEpisodesArgument(const QString& title, int season, const QList<Movie>& episodes,
                                   const Movie& representative) {
    // Only the season key is added; the other keys are the same as for the seasons screen.
    QVariantMap argument = seriesSeasonsArgument(title, episodes, representative);
    argument.insert(QStringLiteral("season"), season);
    return argument;
}

QString movieLocation(const Movie& movie) {
    return QStringLiteral("/movie/") + QString::number(movie.id);
}

}  // namespace Catalogue
