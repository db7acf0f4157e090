#pragma once

#include <httplib.h>

#include <filesystem>
#include <optional>
#include <string_view>

namespace orvanta {

class Faults;

// Resolves a request path under the media folder, or nothing when it must not be served:
// ".." or "." segments, backslashes, NUL bytes, and anything whose real path (symbolic
// links followed) leaves the folder or is not a regular file.
std::optional<std::filesystem::path> resolveMediaPath(const std::filesystem::path& root,
                                                      std::string_view requestPath);

std::string_view mediaContentType(const std::filesystem::path& file);

// Serves /images/, /annonces/, /events/images/, /events/annonces/ and /movies/ from the
// media folder, with byte ranges.
void installMedia(httplib::Server& server, const std::filesystem::path& root, Faults& faults);

}  // namespace orvanta
