#pragma once

#include <span>

namespace orvanta {

// The demo catalogue. The same tables feed the database seeding and the media manifest
// that the media generator reads, so titles and file names cannot drift apart.
struct SeedMovie {
    const char* title;
    const char* type;
    int saison;   // 0 for a film
    int episode;  // 0 for a film
    const char* auteur;
    const char* synopsis;
    const char* categorie;
    double prix;
    const char* forfait;
    const char* stem;  // stream folder; the playlist is "<stem>.m3u8"
    const char* image;
    const char* annonce;
};

struct SeedEvent {
    const char* title;
    int dayOffset;  // from the seeding day; negative for past events
    const char* hour;
    const char* lieu;
    const char* content;
    double price;
    int total;
    const char* image;
    const char* annonce;  // nullptr: the event has no trailer
};

struct SeedNotification {
    const char* title;
    int dayOffset;
    const char* content;
};

std::span<const SeedMovie> seedMovies();
std::span<const SeedEvent> seedEvents();
std::span<const SeedNotification> seedNotifications();

}  // namespace orvanta
