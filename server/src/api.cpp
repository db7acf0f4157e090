/*
 * Sends every request under the API base path to a handler chosen by its first path word and its
 * method, and turns any std::exception a handler throws into a 500 JSON error. The same file holds
 * the helpers the endpoints share: reading a field from the query string or a form body, reading
 * the bearer user, checking that the caller owns an account id, and writing ids and numbers as
 * JSON text or JSON numbers.
 */
#include "api.h"

#include <cmath>

#include "faults.h"
#include "validate.h"

namespace orvanta {

void ApiRouter::add(const std::string& word, const std::string& method, Handler handler,
                    bool pathId) {
    // Each word has a single route, so adding the same word again replaces its handler, method and
    // pathId.
    m_routes[word] = Route{method, std::move(handler), pathId};
}

void ApiRouter::install(httplib::Server& server, Faults& faults) {
    // The lambda captures this and faults by reference, so the router and the Faults must outlive
    // the server that calls it.
    auto handle = [this, &faults](const httplib::Request& request, httplib::Response& response) {
        ApiReply reply;
        try {
            reply = dispatch(request);
        } catch (const std::exception&) {
            reply = {500, errorJson("Erreur interne du serveur")};
        }
        response.status = reply.status;
        response.set_content(reply.body.dump(), "application/json; charset=utf-8");
        // decorate runs last, after the status and the JSON body are set.
        faults.decorate(request, response);
    };
    // Anything after the base path matches here, including nothing; dispatch decides whether it
    // names an endpoint.
    const std::string pattern = R"(/api/php/Api\.php/.*)";
    server.Get(pattern, handle);
    server.Post(pattern, handle);
    server.Delete(pattern, handle);
    server.Put(pattern, handle);
    server.Patch(pattern, handle);
}

ApiReply ApiRouter::dispatch(const httplib::Request& request) const {
    std::string_view rest(request.path);
    rest.remove_prefix(kBasePath.size());
    const auto slash = rest.find('/');
    // For "/api/php/Api.php/deleteAccount/42", rest is "deleteAccount/42", word is "deleteAccount"
    // and hasSegment is true; with no slash, substr keeps the whole rest.
    const auto word = rest.substr(0, slash);
    const bool hasSegment = slash != std::string_view::npos;

    const auto found = m_routes.find(word);
    // A route with pathId needs a slash after its word and any other route refuses one, so
    // "connectUser/" is a 404. Unknown words answer 404 before the method is checked.
    if (found == m_routes.end() || hasSegment != found->second.pathId)
        return {404, errorJson("Point d'accès inconnu")};
    if (request.method != found->second.method)
        return {405, errorJson("Méthode non autorisée pour ce point d'accès")};
    return found->second.handler(request);
}

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "+" becomes a space and "%XX" becomes a byte. A "%" without two hex digits after it is kept as
// it is: "%41" gives "A", while a trailing "%4" stays "%4".
std::string formDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
                   hexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The first value of key in a form-encoded text. A pair splits at its first "=" only, so
// a value carrying a raw "=" stays whole (and is then refused by its validation) instead of
// being cut into something that looks valid.
std::optional<std::string> findField(std::string_view text, std::string_view key) {
    while (!text.empty()) {
        const auto amp = text.find('&');
        const auto pair = text.substr(0, amp);
        const auto eq = pair.find('=');
        // Keys are compared after decoding, so "user%6Eame" matches "username". A key with no "="
        // gives an empty value.
        if (formDecode(pair.substr(0, eq)) == key)
            return eq == std::string_view::npos ? std::string() : formDecode(pair.substr(eq + 1));
        if (amp == std::string_view::npos) break;
        text.remove_prefix(amp + 1);
    }
    return std::nullopt;
}

}  // namespace

// The query string wins over the body. The body is read only for a method other than GET whose
// Content-Type starts with the form type. An absent field and an empty field both give "".
std::string field(const httplib::Request& request, const char* key) {
    const std::string_view target(request.target);
    const auto question = target.find('?');
    if (question != std::string_view::npos)
        if (auto value = findField(target.substr(question + 1), key)) return *value;
    const auto type = request.get_header_value("Content-Type");
    if (request.method != "GET" && type.rfind("application/x-www-form-urlencoded", 0) == 0)
        if (auto value = findField(request.body, key)) return *value;
    return {};
}

std::optional<std::int64_t> bearerUser(const httplib::Request& request) {
    const auto header = request.get_header_value("Authorization");
    constexpr std::string_view scheme = "Bearer ";
    // The scheme is case-sensitive, and a header of just "Bearer " is refused.
    if (header.size() <= scheme.size() || header.compare(0, scheme.size(), scheme) != 0)
        return std::nullopt;
    return parsePositiveInt(std::string_view(header).substr(scheme.size()));
}

// Checks run in order: a malformed id gives 400, a missing bearer 401, and a bearer naming another
// user 403.
Owner requireOwner(const httplib::Request& request, std::string_view idText) {
    const auto id = parsePositiveInt(idText);
    if (!id) return {0, badRequest("Identifiant de compte invalide")};
    const auto bearer = bearerUser(request);
    if (!bearer) return {0, ApiReply{401, errorJson("Authentification requise")}};
    if (*bearer != *id)
        return {0, ApiReply{403, errorJson("Accès refusé : ce compte ne vous appartient pas")}};
    return {*id, std::nullopt};
}

ApiReply badRequest(std::string message) {
    return {400, errorJson(std::move(message))};
}

Json idValue(std::int64_t id) {
    // Odd ids go out as text: 7 gives "7", while 8 gives 8.
    if (id % 2) return Json(std::to_string(id));
    return Json(id);
}

Json numberAsTextSometimes(std::int64_t rowId, double value) {
    if (rowId % 3 == 0) {
        // On rows whose id is a multiple of 3: 2500.0 gives "2500" and 2.5 gives "2.5". The 1e15
        // bound keeps the integer cast in range.
        if (value == std::floor(value) && std::fabs(value) < 1e15)
            return Json(std::to_string(static_cast<std::int64_t>(value)));
        return Json(Json(value).dump());
    }
    return Json(value);
}

}  // namespace orvanta
