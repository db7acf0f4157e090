/*
 * Serves media files from one folder through GET routes with byte ranges. resolveMediaPath first
 * rejects traversal text, then canonicalises both root and request and checks that the real path
 * stays under the root. installMedia opens the file, applies any matching fault and hands httplib
 * a content provider that reads with pread. The descriptor belongs to an OpenFile held by a
 * shared_ptr, so it stays open while the provider lambda lives and is closed with its last copy.
 */
#include "media.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "faults.h"

namespace orvanta {

namespace fs = std::filesystem;

namespace {

bool hasForbiddenSegment(std::string_view path) {
    if (path.find('\0') != std::string_view::npos || path.find('\\') != std::string_view::npos)
        return true;
    std::size_t start = 0;
    // Using <= lets a trailing empty segment be examined, so "a/" splits into "a" and ""; start
    // then moves past the size and the loop ends.
    while (start <= path.size()) {
        auto end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        const auto segment = path.substr(start, end - start);
        if (segment == ".." || segment == ".") return true;
        start = end + 1;
    }
    return false;
}

struct OpenFile {
    int fd = -1;
    ~OpenFile() {
        if (fd >= 0) ::close(fd);
    }
};

void notFound(httplib::Response& response) {
    response.status = 404;
    response.set_content("Fichier introuvable", "text/plain; charset=utf-8");
}

}  // namespace

std::optional<fs::path> resolveMediaPath(const fs::path& root, std::string_view requestPath) {
    if (requestPath.empty() || requestPath.front() != '/') return std::nullopt;
    const auto relative = requestPath.substr(1);
    // A second leading slash would make the relative part absolute, and the / operator below would
    // then discard the root.
    if (relative.empty() || relative.front() == '/' || hasForbiddenSegment(relative))
        return std::nullopt;

    std::error_code error;
    const auto base = fs::canonical(root, error);
    if (error) return std::nullopt;
    // canonical fails for a path that does not exist, so a missing file also yields nullopt.
    const auto real = fs::canonical(base / fs::path(std::string(relative)), error);
    if (error) return std::nullopt;
    // Symbolic links are followed above; the real path must still be inside the folder.
    const auto baseText = base.native() + "/";
    if (real.native().compare(0, baseText.size(), baseText) != 0) return std::nullopt;
    if (!fs::is_regular_file(real, error)) return std::nullopt;
    return real;
}

std::string_view mediaContentType(const fs::path& file) {
    auto extension = file.extension().string();
    for (auto& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension == ".jpg" || extension == ".jpeg") return "image/jpeg";
    if (extension == ".png") return "image/png";
    if (extension == ".mp4") return "video/mp4";
    if (extension == ".m3u8") return "application/vnd.apple.mpegurl";
    if (extension == ".ts") return "video/mp2t";
    return "application/octet-stream";
}

void installMedia(httplib::Server& server, const fs::path& root, Faults& faults) {
    auto handler = [root, &faults](const httplib::Request& request, httplib::Response& response) {
        const auto file = resolveMediaPath(root, request.path);
        if (!file) return notFound(response);
        auto opened = std::make_shared<OpenFile>();
        opened->fd = ::open(file->c_str(), O_RDONLY | O_CLOEXEC);
        struct stat info {};
        // Calling fstat on the open descriptor gives the size of the same file that pread will
        // read.
        if (opened->fd < 0 || ::fstat(opened->fd, &info) != 0) return notFound(response);

        std::int64_t cutAt = -1;
        if (const auto fault = faults.match(request.path)) {
            // A fault with a nonzero status replaces the whole answer before any file data;
            // otherwise its truncateBytes becomes the cut point.
            if (fault->status) {
                response.status = fault->status;
                response.set_content("Erreur simulée", "text/plain; charset=utf-8");
                return;
            }
            cutAt = fault->truncateBytes;
        }
        response.set_header("Accept-Ranges", "bytes");
        response.set_header("Cache-Control", "public, max-age=3600");
        // httplib asks the provider for exactly the requested ranges; a truncation fault
        // announces the whole length but stops at cutAt, as a broken transfer would.
        response.set_content_provider(
            static_cast<std::size_t>(info.st_size), std::string(mediaContentType(*file)),
            [opened, cutAt](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                char buffer[64 * 1024];
                while (length > 0) {
                    // Returning false once the cut point is reached ends the transfer short of the
                    // announced length.
                    if (cutAt >= 0 && offset >= static_cast<std::size_t>(cutAt)) return false;
                    auto chunk = std::min(length, sizeof buffer);
                    if (cutAt >= 0)
                        chunk = std::min(chunk, static_cast<std::size_t>(cutAt) - offset);
                    const auto got = ::pread(opened->fd, buffer, chunk, static_cast<off_t>(offset));
                    // pread returns 0 at end of file, which can happen if the file shrank after
                    // fstat; both that and an error end the transfer.
                    if (got <= 0) return false;
                    if (!sink.write(buffer, static_cast<std::size_t>(got))) return false;
                    offset += static_cast<std::size_t>(got);
                    length -= static_cast<std::size_t>(got);
                }
                return true;
            });
    };
    for (const char* prefix :
         {"/images/", "/annonces/", "/events/images/", "/events/annonces/", "/movies/"})
        server.Get(std::string(prefix) + ".+", handler);
}

}  // namespace orvanta
