/*
 * Serves the terms of use as an HTML page on GET /cgu.html. The French text is a fixed fragment
 * that htmlPage wraps under a page title. The request and the finished response then go to the
 * Faults object, last, after the body and the content type are set.
 */
#include "terms_page.h"

#include "faults.h"
#include "html.h"

namespace orvanta {

namespace {

// A raw string literal, so the apostrophes, quotes and guillemets of the French text need no
// escaping; it starts at an h1 heading and holds no html or head element of its own. Figures in
// it, such as the six-character password minimum, the 30-day month and the three-day offline
// window, are plain text here, and nothing in this file ties them to the code that applies them.
constexpr const char* kTerms = R"(<h1>Conditions générales d'utilisation</h1>
<p class="notice">Dernière mise à jour : 1er janvier 2025</p>

<h2>1. Objet</h2>
<p>Les présentes conditions régissent l'utilisation du service ORVANTA, plateforme de vidéo à la
demande consacrée au cinéma africain et au cinéma du monde, accessible depuis l'application de
bureau ORVANTA. En créant un compte ou en utilisant le service, vous acceptez ces conditions.</p>

<h2>2. Compte</h2>
<p>La création d'un compte nécessite un nom d'utilisateur, une adresse email, un numéro de
contact et un mot de passe d'au moins 6 caractères. Vous êtes responsable de la confidentialité
de vos identifiants. Vous pouvez supprimer votre compte à tout moment depuis votre profil ; la
suppression est définitive et efface votre historique.</p>

<h2>3. Offres</h2>
<p>Le service propose des titres gratuits, des titres à la location et des titres accessibles
par abonnement. Deux formules d'abonnement existent : CLASSIQUE et PREMIUM, la formule PREMIUM
donnant accès à l'ensemble du catalogue. Les prix sont indiqués en FCFA, toutes taxes
comprises, sur la page de choix de la formule.</p>

<h2>4. Paiement</h2>
<p>Les paiements s'effectuent sur la page de paiement sécurisée du service, par Mobile Money ou
par carte bancaire. Un abonnement prend effet le jour du paiement pour la durée choisie
(30 jours par mois). Une location donne accès au film loué depuis la rubrique « Mes locations ».
Les tickets d'événement sont nominatifs et présentés sous forme de code QR.</p>

<h2>5. Téléchargements</h2>
<p>Un film loué peut être téléchargé pour être regardé hors connexion pendant 3 jours à compter
du téléchargement. Passé ce délai, la copie est supprimée de l'appareil.</p>

<h2>6. Usage personnel</h2>
<p>Les contenus sont réservés à un usage privé et non commercial. Toute reproduction,
diffusion publique ou contournement des mesures de protection est interdit.</p>

<h2>7. Données personnelles</h2>
<p>Vos données (identifiants, historique de visionnage, achats) servent uniquement à fournir le
service. Les mots de passe ne sont jamais conservés en clair. Vous disposez d'un droit d'accès,
de rectification et de suppression de vos données.</p>

<h2>8. Responsabilité</h2>
<p>ORVANTA s'efforce d'assurer la disponibilité du service mais ne peut garantir l'absence
d'interruption, notamment lors d'opérations de maintenance annoncées dans les notifications.</p>

<h2>9. Contact</h2>
<p>Pour toute question : support@orvanta.example.</p>
)";

}  // namespace

void installTermsPage(httplib::Server& server, Faults& faults) {
    // The lambda captures faults by reference, so the Faults object must outlive every use of the
    // server's handlers; the request is used only to pass it on to decorate.
    server.Get("/cgu.html",
               [&faults](const httplib::Request& request, httplib::Response& response) {
                   // The charset parameter is needed because the page text holds accented
                   // characters written as UTF-8.
                   response.set_content(htmlPage("Conditions d'utilisation", kTerms),
                                        "text/html; charset=utf-8");
                   // Called after set_content, so decorate receives the complete response, body
                   // and type included.
                   faults.decorate(request, response);
               });
}

}  // namespace orvanta
