#pragma once

#include <httplib.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "json.h"

namespace orvanta {

class Database;
class Faults;

struct ApiReply {
    int status = 200;
    Json body;
};

// What every endpoint needs besides its request.
struct ApiContext {
    Database& db;
    int passwordIterations;
};

// Answers /api/php/Api.php/<endpoint word>[/<id>] by endpoint word and method. Unknown
// words, wrong methods and stray path segments get a JSON "error" with a 4xx status.
class ApiRouter {
public:
    using Handler = std::function<ApiReply(const httplib::Request&)>;

    static constexpr std::string_view kBasePath = "/api/php/Api.php/";

    // pathId: the endpoint takes one path segment after the word (the account deletion).
    void add(const std::string& word, const std::string& method, Handler handler,
             bool pathId = false);
    void install(httplib::Server& server, Faults& faults);

private:
    struct Route {
        std::string method;
        Handler handler;
        bool pathId = false;
    };
    ApiReply dispatch(const httplib::Request& request) const;
    std::map<std::string, Route, std::less<>> m_routes;
};

// A form or query field, "" when absent.
std::string field(const httplib::Request& request, const char* key);

// The user that the bearer token names ("Authorization: Bearer <id>"), if any.
std::optional<std::int64_t> bearerUser(const httplib::Request& request);

// Checks that idText is a user id and that the bearer token names that same user.
// Returns the id, or the refusal to send.
struct Owner {
    std::int64_t id = 0;
    std::optional<ApiReply> refusal;
};
Owner requireOwner(const httplib::Request& request, std::string_view idText);

ApiReply badRequest(std::string message);

// Some numbers are sent as JSON text and others as JSON numbers, as the historical backend
// did, so that clients are exercised with both; which one depends on the row id only.
Json idValue(std::int64_t id);
Json numberAsTextSometimes(std::int64_t rowId, double value);

void registerAccountEndpoints(ApiRouter& router, ApiContext& context);
void registerCatalogueEndpoints(ApiRouter& router, ApiContext& context);
void registerSubscriptionEndpoints(ApiRouter& router, ApiContext& context);
void registerEventEndpoints(ApiRouter& router, ApiContext& context);

}  // namespace orvanta
