#include <httplib.h>
#include <signal.h>

#include <cstdio>
#include <ctime>
#include <iostream>
#include <thread>

#include "api.h"
#include "db.h"
#include "faults.h"
#include "json.h"
#include "media.h"
#include "options.h"
#include "payment_pages.h"
#include "schema.h"
#include "seed.h"
#include "terms_page.h"

namespace {

constexpr const char* kVersion = "orvanta-server 1.0.0";

int fatal(const std::string& message) {
    std::cerr << "orvanta-server : " << message << std::endl;
    return 2;
}

bool isApiPath(const std::string& path) {
    // rfind at position 0 only tests whether the path starts with the API base path, without
    // searching the rest of it.
    return path.rfind(std::string(orvanta::ApiRouter::kBasePath), 0) == 0;
}

// Routes that match nothing, and handlers that throw, still answer in the shape of their
// area: JSON for the API, a French page elsewhere.
void installFallbacks(httplib::Server& server) {
    const httplib::Server::HandlerWithResponse handler = [](const httplib::Request& request,
                                                            httplib::Response& response) {
        // A response that already has a body or a Content-Length keeps its own answer; only empty
        // error responses get the default content below.
        if (!response.body.empty() || response.has_header("Content-Length"))
            return httplib::Server::HandlerResponse::Unhandled;
        if (isApiPath(request.path)) {
            response.set_content(orvanta::errorJson("Point d'accès inconnu").dump(),
                                 "application/json; charset=utf-8");
        } else {
            // Outside the API, 404 gets a not-found text and every other error status gets a
            // generic refusal.
            response.set_content(response.status == 404 ? "Page introuvable" : "Requête refusée",
                                 "text/plain; charset=utf-8");
        }
        return httplib::Server::HandlerResponse::Handled;
    };
    server.set_error_handler(handler);
    server.set_exception_handler(
        [](const httplib::Request& request, httplib::Response& response, std::exception_ptr) {
            // Any exception that escapes a handler becomes a 500, whatever status the handler had
            // set before throwing.
            response.status = 500;
            if (isApiPath(request.path))
                response.set_content(orvanta::errorJson("Erreur interne du serveur").dump(),
                                     "application/json; charset=utf-8");
            else
                response.set_content("Erreur interne du serveur", "text/plain; charset=utf-8");
        });
}

}  // namespace

int main(int argc, char** argv) {
    const auto parsed = orvanta::parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.options) return fatal(parsed.error + "\n\n" + orvanta::usage());
    const auto& options = *parsed.options;
    if (options.help) {
        std::cout << orvanta::usage();
        return 0;
    }
    if (options.version) {
        std::cout << kVersion << "\n";
        return 0;
    }
    if (options.listMedia) {
        orvanta::writeMediaManifest(std::cout);
        return 0;
    }

    // SIGINT and SIGTERM are taken by a thread of their own, so that the server stops
    // cleanly (database closed, port released) instead of dying mid-write.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // The mask must be set before any thread starts, because threads inherit it; the signals then
    // stay pending until sigwait in the stopper thread takes them.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Without this, a client that closes its connection mid-response would end the process with
    // SIGPIPE; ignoring the signal turns that case into a failed write.
    signal(SIGPIPE, SIG_IGN);

    try {
        orvanta::Database db(options.dbFile);
        orvanta::createSchema(db);
        orvanta::seedIfEmpty(db, options.passwordIterations, std::time(nullptr));

        httplib::SSLServer server(options.certFile.c_str(), options.keyFile.c_str());
        if (!server.is_valid())
            return fatal("certificat ou clé illisible : " + options.certFile + ", " +
                         options.keyFile);
        // httplib keeps a worker thread per open keep-alive connection; a player, a web view
        // and the API client each open several at once, so the default pool of 8 would
        // leave requests waiting for an idle connection to time out.
        server.new_task_queue = [] { return new httplib::ThreadPool(64); };
        server.set_keep_alive_timeout(3);
        server.set_payload_max_length(64 * 1024);
        server.set_read_timeout(15);

        orvanta::Faults faults(options.faults);
        orvanta::ApiContext context{db, options.passwordIterations};
        orvanta::ApiRouter router;
        orvanta::registerAccountEndpoints(router, context);
        orvanta::registerCatalogueEndpoints(router, context);
        orvanta::registerSubscriptionEndpoints(router, context);
        orvanta::registerEventEndpoints(router, context);
        router.install(server, faults);
        faults.install(server);
        orvanta::installPaymentPages(server, db, faults);
        orvanta::installTermsPage(server, faults);
        orvanta::installMedia(server, options.mediaDir, faults);
        installFallbacks(server);

        // Port 0 asks the system for a free port and uses the one it returns. A fixed port is kept
        // if binding succeeds and becomes -1 if it fails, which the check below reports.
        const int port = options.port == 0 ? server.bind_to_any_port("127.0.0.1")
                         : server.bind_to_port("127.0.0.1", options.port) ? options.port
                                                                          : -1;
        if (port <= 0)
            return fatal("impossible d'écouter sur 127.0.0.1:" + std::to_string(options.port));

        std::thread stopper([&server, stopSignals] {
            int received = 0;
            // sigwait blocks until either blocked signal arrives. Stopping the server makes
            // listen_after_bind return, so main leaves the try block and closes the database.
            sigwait(&stopSignals, &received);
            server.stop();
        });
        stopper.detach();

        // This start line carries the actual port, which is how a caller learns the port chosen
        // for --port 0.
        std::cout << "https://127.0.0.1:" << port << std::endl;
        if (!server.listen_after_bind()) return fatal("arrêt inattendu du serveur");
    } catch (const std::exception& error) {
        return fatal(error.what());
    }
    return 0;
}
