#pragma once

#include <httplib.h>

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace orvanta {

// Misbehaviours that client tests ask for: a slow reply, text around the JSON (as a PHP
// warning would print), a forced status, a connection dropped before any reply, a media
// file cut short. Only a server started with --faults listens to /__faults; otherwise
// nothing here ever matches.
struct Fault {
    int delayMs = 0;
    std::string prefix;
    std::string suffix;
    int status = 0;
    bool drop = false;
    std::int64_t truncateBytes = -1;
};

class Faults {
public:
    explicit Faults(bool enabled) : m_enabled(enabled) {}

    bool enabled() const { return m_enabled; }

    // A target is an endpoint word ("getAllMovies") or a path prefix starting with "/".
    void set(const std::string& target, const Fault& fault);
    void reset();
    // The fault of the longest matching target.
    std::optional<Fault> match(std::string_view path) const;

    // Control endpoints (when enabled) and the delay/drop step that runs before routing.
    void install(httplib::Server& server);
    // Forced status and stray text, applied to a finished in-memory reply.
    void decorate(const httplib::Request& request, httplib::Response& response) const;

private:
    bool m_enabled;
    mutable std::mutex m_mutex;
    std::map<std::string, Fault, std::less<>> m_faults;
};

}  // namespace orvanta
