/*
 * Holds the demo catalogue as three constant tables (titles, events and notifications) and hands
 * each out as a read-only span over static storage, so callers iterate without copying or owning
 * anything. seedIfEmpty turns each row into a database row, and writeMediaManifest turns it into
 * media file names. A row's stem, image and trailer names must therefore match the media that the
 * generator builds. Movie ids in a fresh database follow the order of the title table, which the
 * demo account's views and likes rely on. Event and notification dates are day offsets from the
 * seeding time, not fixed dates.
 */
#include "seed_data.h"

namespace orvanta {

namespace {

// clang-format off
constexpr SeedMovie kMovies[] = {
    // Free titles
    {"Les Lumières de Dakar", "Film", 0, 0, "Awa Ndiaye",
     "Une jeune électricienne rallume un à un les lampadaires de son quartier et, avec eux, les souvenirs de ses voisins.",
     "Drame", 0, "Gratuit", "lumieres-de-dakar", "lumieres-de-dakar.jpg", "lumieres-de-dakar.mp4"},
    {"Été à Dakar", "Film", 0, 0, "Ibrahima Sow",
     "Trois cousins venus de Lyon passent l'été chez leur grand-mère et découvrent la ville au rythme du mbalax.",
     "Comédie", 0, "Gratuit", "été à dakar", "été à dakar.jpg", "été à dakar.mp4"},
    {"Le Griot de Ségou", "Film", 0, 0, "Mamadou Keïta",
     "Un vieux griot transmet à sa petite-fille l'histoire de sa famille avant la grande crue du fleuve.",
     "Musical", 0, "Gratuit", "griot-de-segou", "griot-de-segou.jpg", "griot-de-segou.mp4"},
    {"Marchés flottants", "Film", 0, 0, "Claire Mensah",
     "Un documentaire au fil des marchés sur l'eau du golfe de Guinée, de l'aube à la nuit.",
     "Documentaire", 0, "Gratuit", "marches-flottants", "marches-flottants.jpg", "marches-flottants.mp4"},
    {"Les Enfants de Rio", "Film", 0, 0, "Lucas Ferreira",
     "Dans une favela de Rio, une bande d'enfants monte un orchestre avec des instruments de récupération.",
     "Drame", 0, "Gratuit", "enfants-de-rio", "enfants-de-rio.jpg", "enfants-de-rio.mp4"},
    // Rentals
    {"Le Dernier Train pour Bamako", "Film", 0, 0, "Oumar Diallo",
     "Un contrôleur à la veille de la retraite veille sur les voyageurs du dernier train de la ligne Dakar-Niger.",
     "Drame", 2500, "Location", "dernier-train-bamako", "dernier-train-bamako.jpg", "dernier-train-bamako.mp4"},
    {"Sous le baobab", "Film", 0, 0, "Fatou Sarr",
     "Un village entier se réunit sous le baobab pour juger une affaire qui divise deux familles depuis trois générations.",
     "Comédie dramatique", 1500, "Location", "sous-le-baobab", "sous-le-baobab.jpg", "sous-le-baobab.mp4"},
    {"Kinshasa Nocturne", "Film", 0, 0, "Patrick Mbala",
     "Une chauffeuse de taxi traverse Kinshasa une nuit de pluie et croise la route d'un musicien en fuite.",
     "Thriller", 3000, "Location", "kinshasa-nocturne", "kinshasa-nocturne.jpg", "kinshasa-nocturne.mp4"},
    {"Les Sables de Nouakchott", "Film", 0, 0, "Aïcha Mint Ahmed",
     "Une géologue revient dans la ville de son enfance, menacée par l'avancée des dunes.",
     "Aventure", 2000, "Location", "sables-de-nouakchott", "sables-de-nouakchott.jpg", "sables-de-nouakchott.mp4"},
    {"L'Héritière d'Abidjan", "Film", 0, 0, "Koffi Yao",
     "À la mort de son père, une étudiante hérite d'un maquis célèbre et de ses dettes.",
     "Comédie", 2500, "Location", "heritiere-abidjan", "heritiere-abidjan.jpg", "heritiere-abidjan.mp4"},
    {"Cœurs de Lagos", "Film", 0, 0, "Ngozi Adeyemi",
     "Deux chanteurs rivaux de Lagos doivent partager la même scène le soir d'un grand concours.",
     "Romance", 2000, "Location 48h", "coeurs-de-lagos", "coeurs-de-lagos.jpg", "coeurs-de-lagos.mp4"},
    // CLASSIQUE
    {"Le Fleuve Sénégal", "Film", 0, 0, "Moussa Ba",
     "De Saint-Louis à Kayes, un pêcheur et son fils remontent le fleuve à bord d'une pirogue.",
     "Aventure", 0, "CLASSIQUE", "fleuve-senegal", "fleuve-senegal.jpg", "fleuve-senegal.mp4"},
    {"Pirogue d'argent", "Film", 0, 0, "Seynabou Diop",
     "Une régate de pirogues oppose deux villages de pêcheurs de la Petite-Côte.",
     "Sport", 0, "CLASSIQUE", "pirogue-argent", "pirogue-argent.jpg", "pirogue-argent.mp4"},
    {"Le Tailleur de Yaoundé", "Film", 0, 0, "Jean-Marc Essomba",
     "Un tailleur de quartier coud en secret la robe de mariée de la femme qu'il aime.",
     "Romance", 0, "CLASSIQUE", "tailleur-yaounde", "tailleur-yaounde.jpg", "tailleur-yaounde.mp4"},
    {"Harmattan", "Film", 0, 0, "Halima Issoufou",
     "Le vent de sable isole une école de brousse pendant trois jours ; l'institutrice tient sa classe.",
     "Drame", 0, "CLASSIQUE", "harmattan", "harmattan.jpg", "harmattan.mp4"},
    {"Tokyo sous la pluie", "Film", 0, 0, "Kenji Morita",
     "Un cuisinier sénégalais ouvre un petit restaurant dans une ruelle de Tokyo.",
     "Comédie dramatique", 0, "CLASSIQUE", "tokyo-sous-la-pluie", "tokyo-sous-la-pluie.jpg", "tokyo-sous-la-pluie.mp4"},
    // PREMIUM
    {"Ombres sur Zanzibar", "Film", 0, 0, "Amina Salim",
     "Une enquêtrice suit la piste d'épices volées dans les ruelles de Stone Town.",
     "Policier", 0, "PREMIUM", "ombres-zanzibar", "ombres-zanzibar.jpg", "ombres-zanzibar.mp4"},
    {"Le Royaume de Kongo", "Film", 0, 0, "Didier Nsimba",
     "La grande fresque d'un royaume d'Afrique centrale au XVe siècle, entre alliances et trahisons.",
     "Historique", 0, "PREMIUM", "royaume-kongo", "royaume-kongo.jpg", "royaume-kongo.mp4"},
    {"Addis-Abeba, minuit", "Film", 0, 0, "Selam Tesfaye",
     "Un saxophoniste d'éthio-jazz rejoue, une dernière nuit, le morceau qui l'a rendu célèbre.",
     "Musical", 0, "PREMIUM", "addis-minuit", "addis-minuit.jpg", "addis-minuit.mp4"},
    {"Les Gardiens du Sahel", "Film", 0, 0, "Boubacar Traoré",
     "Des éleveurs et des agriculteurs s'unissent pour sauver un puits ancestral.",
     "Aventure", 0, "PREMIUM", "gardiens-du-sahel", "gardiens-du-sahel.jpg", "gardiens-du-sahel.mp4"},
    {"Lisbonne, dernier été", "Film", 0, 0, "Inês Carvalho",
     "Une chanteuse capverdienne et un libraire lisboète se rencontrent le dernier été avant la fermeture de sa boutique.",
     "Romance", 0, "PREMIUM", "lisbonne-dernier-ete", "lisbonne-dernier-ete.jpg", "lisbonne-dernier-ete.mp4"},
    // Both plans
    {"Rue Princesse", "Film", 0, 0, "Aya Kouassi",
     "Une nuit dans la rue la plus animée de Yopougon, racontée par ceux qui la font vivre.",
     "Comédie", 0, "CLASSIQUE, PREMIUM", "rue-princesse", "rue-princesse.jpg", "rue-princesse.mp4"},
    {"Le Cinéma de mon père", "Film", 0, 0, "Samba Fall",
     "Un fils tente de rouvrir la salle de cinéma que son père a tenue pendant quarante ans.",
     "Drame", 0, "CLASSIQUE, PREMIUM", "cinema-de-mon-pere", "cinema-de-mon-pere.jpg", "cinema-de-mon-pere.mp4"},
    {"Nollywood Story", "Film", 0, 0, "Chidi Okafor",
     "Une équipe de tournage fauchée doit finir un film en sept jours, coûte que coûte.",
     "Comédie", 0, "CLASSIQUE, PREMIUM", "nollywood-story", "nollywood-story.jpg", "nollywood-story.mp4"},
    {"Le Chant des Masaï", "Film", 0, 0, "Grace Wanjiru",
     "Une jeune Masaï quitte la savane pour étudier le chant lyrique à Nairobi.",
     "Musical", 0, "CLASSIQUE, PREMIUM", "chant-des-masai", "chant-des-masai.jpg", "chant-des-masai.mp4"},
    // Series, season by season
    {"Les Chroniques de Ouagadougou", "Série", 1, 1, "Rasmané Ouédraogo",
     "Le Fespaco approche : une petite équipe de cinéastes cherche une caméra.",
     "Comédie", 0, "CLASSIQUE, PREMIUM", "chroniques-s1e1", "chroniques-s1.jpg", "chroniques.mp4"},
    {"Les Chroniques de Ouagadougou", "Série", 1, 2, "Rasmané Ouédraogo",
     "Le tournage commence sans autorisation, et la police municipale s'en mêle.",
     "Comédie", 0, "CLASSIQUE, PREMIUM", "chroniques-s1e2", "chroniques-s1.jpg", "chroniques.mp4"},
    {"Les Chroniques de Ouagadougou", "Série", 1, 3, "Rasmané Ouédraogo",
     "La projection en plein air tourne à la fête de quartier.",
     "Comédie", 0, "CLASSIQUE, PREMIUM", "chroniques-s1e3", "chroniques-s1.jpg", "chroniques.mp4"},
    {"Les Chroniques de Ouagadougou", "Série", 2, 1, "Rasmané Ouédraogo",
     "Un producteur parisien propose un contrat qui divise l'équipe.",
     "Comédie", 0, "CLASSIQUE, PREMIUM", "chroniques-s2e1", "chroniques-s2.jpg", "chroniques.mp4"},
    {"Les Chroniques de Ouagadougou", "Série", 2, 2, "Rasmané Ouédraogo",
     "Le film part en festival, mais la bobine reste à la douane.",
     "Comédie", 0, "CLASSIQUE, PREMIUM", "chroniques-s2e2", "chroniques-s2.jpg", "chroniques.mp4"},
    {"Les Chroniques de Ouagadougou", "Série", 2, 3, "Rasmané Ouédraogo",
     "Le soir du palmarès, tout le quartier retient son souffle.",
     "Comédie", 0, "CLASSIQUE, PREMIUM", "chroniques-s2e3", "chroniques-s2.jpg", "chroniques.mp4"},
    {"Saga Mandingue", "serie", 1, 1, "Djénéba Coulibaly",
     "Au XIIIe siècle, un prince boiteux est moqué par toute la cour.",
     "Historique", 0, "PREMIUM", "saga-mandingue-s1e1", "saga-mandingue-s1.jpg", "saga-mandingue.mp4"},
    {"Saga Mandingue", "serie", 1, 2, "Djénéba Coulibaly",
     "L'exil commence : le prince et sa mère prennent la route du nord.",
     "Historique", 0, "PREMIUM", "saga-mandingue-s1e2", "saga-mandingue-s1.jpg", "saga-mandingue.mp4"},
    {"Saga Mandingue", "serie", 1, 3, "Djénéba Coulibaly",
     "Le prince apprend l'art de la chasse auprès des maîtres de Mema.",
     "Historique", 0, "PREMIUM", "saga-mandingue-s1e3", "saga-mandingue-s1.jpg", "saga-mandingue.mp4"},
    {"Saga Mandingue", "serie", 2, 1, "Djénéba Coulibaly",
     "Les royaumes voisins forment une alliance contre le roi sorcier.",
     "Historique", 0, "PREMIUM", "saga-mandingue-s2e1", "saga-mandingue-s2.jpg", "saga-mandingue.mp4"},
    {"Saga Mandingue", "serie", 2, 2, "Djénéba Coulibaly",
     "La bataille décisive se prépare dans la plaine de Kirina.",
     "Historique", 0, "PREMIUM", "saga-mandingue-s2e2", "saga-mandingue-s2.jpg", "saga-mandingue.mp4"},
    {"Saga Mandingue", "serie", 3, 1, "Djénéba Coulibaly",
     "Un empire est né ; il faut maintenant lui donner des lois.",
     "Historique", 0, "PREMIUM", "saga-mandingue-s3e1", "saga-mandingue-s3.jpg", "saga-mandingue.mp4"},
    {"Saga Mandingue", "serie", 3, 2, "Djénéba Coulibaly",
     "Les griots fixent pour toujours le récit de la fondation.",
     "Historique", 0, "PREMIUM", "saga-mandingue-s3e2", "saga-mandingue-s3.jpg", "saga-mandingue.mp4"},
};

// Fields in order: title, day offset, start time, place, description, price, seat count, image and
// optional trailer. seedIfEmpty builds the date as the offset day plus the time, so 12 with
// "19:30:00" means twelve days after seeding at 19:30. Negative offsets give events that
// checkTicket refuses as passed. The price is the amount a buyer must post, and the seat count
// caps the tickets sold. A null trailer is stored as NULL and produces no event-trailer manifest
// line. The demo account's tickets look up the first and fourth rows by their image names.
constexpr SeedEvent kEvents[] = {
    {"Avant-première : Le Dernier Train pour Bamako", 12, "19:30:00", "Cinéma Pathé, Dakar",
     "Projection en présence de l'équipe du film, suivie d'un débat avec le réalisateur.",
     5000, 250, "avant-premiere-bamako.jpg", "avant-premiere-bamako.mp4"},
    {"Nuit du court métrage africain", 30, "20:00:00", "Institut français, Abidjan",
     "Douze courts métrages de dix pays, votés par le public jusqu'au bout de la nuit.",
     3000, 180, "nuit-court-metrage.jpg", "nuit-court-metrage.mp4"},
    {"Ciné-concert : Addis-Abeba, minuit", 45, "21:00:00", "Théâtre de Verdure, Ouagadougou",
     "Le film projeté sur grand écran, accompagné en direct par un quintette d'éthio-jazz.",
     7500, 400, "cine-concert-addis.jpg", nullptr},
    {"Rétrospective du cinéma sénégalais", -20, "18:00:00", "Maison de la Culture Douta Seck, Dakar",
     "Une semaine de films restaurés, des années soixante à nos jours.",
     2000, 150, "retrospective-senegal.jpg", "retrospective-senegal.mp4"},
    {"Séance plein air à Cotonou", -3, "19:00:00", "Place de l'Étoile Rouge, Cotonou",
     "Projection gratuite pour les familles, avec une participation symbolique.",
     1000, 500, "plein-air-cotonou.jpg", nullptr},
};

// Fields are title, day offset and text. Each notification is dated at 09:00:00 on the offset day,
// and offset 0 is the seeding day. The CLASSIQUE offer text states the same monthly price as
// kClassiqueMonthly in seed.cpp; changing one does not change the other.
constexpr SeedNotification kNotifications[] = {
    {"Bienvenue sur ORVANTA", -30,
     "Découvrez le meilleur du cinéma africain et du monde, en streaming, en location ou gratuitement."},
    {"Nouvelle série : Saga Mandingue", -10,
     "La saison 3 de Saga Mandingue est disponible pour les abonnés PREMIUM."},
    {"Avant-première à Dakar", -5,
     "Réservez votre ticket pour l'avant-première du Dernier Train pour Bamako."},
    {"Téléchargez vos locations", -2,
     "Les films loués peuvent être téléchargés et regardés hors connexion pendant 3 jours."},
    {"Offre CLASSIQUE", -1,
     "L'abonnement CLASSIQUE vous ouvre tout le catalogue CLASSIQUE pour 2500 FCFA par mois."},
    {"Maintenance programmée", 0,
     "Le service sera brièvement indisponible dimanche entre 2 h et 3 h du matin."},
};
// clang-format on

}  // namespace

// Title fields in order: title, type, season, episode, author, synopsis, category, rental price,
// plan, stem, image and trailer. Season and episode are 0 for films. The price only matters for
// rows whose plan contains "location" in any letter case, since only those can be rented,
// "Location 48h" included. Episodes of one season share an image, and all episodes of a series
// share a trailer. Inserting a row before others shifts the ids that the seeded views and likes
// use.
std::span<const SeedMovie> seedMovies() {
    return kMovies;
}
// The demo events, in the order seedIfEmpty inserts them.
std::span<const SeedEvent> seedEvents() {
    return kEvents;
}
// The demo notifications, in the order seedIfEmpty inserts them.
std::span<const SeedNotification> seedNotifications() {
    return kNotifications;
}

}  // namespace orvanta
