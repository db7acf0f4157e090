/*
 * Lets a server started in fault mode misbehave on chosen paths for client tests. Faults are
 * stored by target in a mutex-guarded map, and match picks the longest target that fits a request
 * path. install registers a pre-routing step that applies delay and drop, plus control endpoints
 * under kControlPath to set, reset and list faults. decorate later rewrites the status and body of
 * a finished reply. When disabled, match returns no fault and install registers nothing.
 */
#include "faults.h"

#include <openssl/ssl.h>
#include <sys/socket.h>

#include <chrono>
#include <thread>

#include "api.h"
#include "json.h"
#include "validate.h"

namespace orvanta {

namespace {

constexpr std::string_view kControlPath = "/__faults";

// A target starting with "/" is a raw path prefix. A word names an endpoint under kBasePath:
// getAllMovies matches that path exactly or followed by "/", but not getAllMoviesX.
bool targets(std::string_view target, std::string_view path) {
    if (!target.empty() && target.front() == '/') return path.substr(0, target.size()) == target;
    const std::string exact = std::string(ApiRouter::kBasePath) + std::string(target);
    return path == exact || path.substr(0, exact.size() + 1) == exact + "/";
}

std::optional<std::int64_t> parseCount(const std::string& text) {
    if (text == "0") return 0;
    return parsePositiveInt(text);
}

Json faultJson(const std::string& target, const Fault& fault) {
    return Json::object()
        .set("target", target)
        .set("delay_ms", fault.delayMs)
        .set("prefix", fault.prefix)
        .set("suffix", fault.suffix)
        .set("status", fault.status)
        .set("drop", fault.drop)
        .set("truncate", fault.truncateBytes);
}

}  // namespace

void Faults::set(const std::string& target, const Fault& fault) {
    std::lock_guard lock(m_mutex);
    m_faults[target] = fault;
}

void Faults::reset() {
    std::lock_guard lock(m_mutex);
    m_faults.clear();
}

std::optional<Fault> Faults::match(std::string_view path) const {
    // Control paths are never faulted, so a test can always reset. m_enabled is fixed at
    // construction and is read without the lock.
    if (!m_enabled || path.substr(0, kControlPath.size()) == kControlPath) return std::nullopt;
    std::lock_guard lock(m_mutex);
    const std::pair<const std::string, Fault>* best = nullptr;
    for (const auto& entry : m_faults)
        if (targets(entry.first, path) && (!best || entry.first.size() > best->first.size()))
            best = &entry;
    if (!best) return std::nullopt;
    return best->second;
}

void Faults::install(httplib::Server& server) {
    if (!m_enabled) return;
    server.set_pre_routing_handler(
        [this](const httplib::Request& request, httplib::Response& response) {
            const auto fault = match(request.path);
            if (!fault) return httplib::Server::HandlerResponse::Unhandled;
            if (fault->delayMs > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(fault->delayMs));
            // drop acts only on TLS connections, where SSL_get_fd gives the socket. The 500 is
            // never delivered.
            if (fault->drop && request.ssl) {
                // Closing the socket under httplib makes its reply write fail: the client sees
                // the connection end without any status line.
                ::shutdown(SSL_get_fd(request.ssl), SHUT_RDWR);
                response.status = 500;
                return httplib::Server::HandlerResponse::Handled;
            }
            return httplib::Server::HandlerResponse::Unhandled;
        });

    server.Post(std::string(kControlPath), [this](const httplib::Request& request,
                                                  httplib::Response& response) {
        const auto target = field(request, "target");
        Fault fault;
        // A missing delay_ms or status means 0, and a missing truncate means -1.
        const auto delay =
            parseCount(field(request, "delay_ms").empty() ? "0" : field(request, "delay_ms"));
        const auto status =
            parseCount(field(request, "status").empty() ? "0" : field(request, "status"));
        const auto truncate = field(request, "truncate");
        const auto truncateBytes =
            truncate.empty() ? std::optional<std::int64_t>(-1) : parseCount(truncate);
        // Rejects a request with no target, a delay above 120000 ms, a status other than 0 or 100
        // to 599, or a non-numeric truncate. Status 0 means the reply keeps its own status.
        if (target.empty() || !delay || *delay > 120000 || !status ||
            (*status != 0 && (*status < 100 || *status > 599)) || !truncateBytes) {
            response.status = 400;
            response.set_content(errorJson("Paramètres de panne invalides").dump(),
                                 "application/json; charset=utf-8");
            return;
        }
        fault.delayMs = static_cast<int>(*delay);
        fault.status = static_cast<int>(*status);
        fault.prefix = field(request, "prefix");
        fault.suffix = field(request, "suffix");
        // Only the exact text "1" turns drop on.
        fault.drop = field(request, "drop") == "1";
        fault.truncateBytes = *truncateBytes;
        set(target, fault);
        response.set_content(faultJson(target, fault).dump(), "application/json; charset=utf-8");
    });
    server.Post(std::string(kControlPath) + "/reset", [this](const httplib::Request&,
                                                             httplib::Response& response) {
        reset();
        response.set_content(messageJson("ok").dump(), "application/json; charset=utf-8");
    });
    server.Get(std::string(kControlPath),
               [this](const httplib::Request&, httplib::Response& response) {
                   auto list = Json::array();
                   {
                       // The lock covers only copying the map into JSON; dump runs after the lock
                       // is released.
                       std::lock_guard lock(m_mutex);
                       for (const auto& [target, fault] : m_faults)
                           list.push(faultJson(target, fault));
                   }
                   response.set_content(list.dump(), "application/json; charset=utf-8");
               });
}

void Faults::decorate(const httplib::Request& request, httplib::Response& response) const {
    const auto fault = match(request.path);
    if (!fault) return;
    // A zero status keeps the handler's own status.
    if (fault->status) response.status = fault->status;
    // httplib computes Content-Length from the body when it writes the reply.
    if (!fault->prefix.empty() || !fault->suffix.empty())
        response.body = fault->prefix + response.body + fault->suffix;
}

}  // namespace orvanta
