#pragma once

#include <optional>
#include <string>
#include <vector>

namespace orvanta {

struct Options {
    int port = 8443;  // 0: any free port, printed on the start line
    std::string certFile;
    std::string keyFile;
    std::string dbFile = "orvanta.db";
    std::string mediaDir = "media";
    bool faults = false;
    int passwordIterations = 120000;
    bool listMedia = false;
    bool help = false;
    bool version = false;
};

// The parsed options, or the French message of the first problem.
struct ParsedOptions {
    std::optional<Options> options;
    std::string error;
};

ParsedOptions parseOptions(const std::vector<std::string>& args);

std::string usage();

}  // namespace orvanta
