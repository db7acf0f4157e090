/*
 * Hashes and checks passwords with PBKDF2-HMAC-SHA256 through OpenSSL. hashPassword draws a random
 * salt, derives a key and packs scheme, iterations, salt and key into one dollar-separated string.
 * verifyPassword splits that string, derives a key again from its own salt and iteration count,
 * and compares. toHex and randomHex produce hex text from given bytes or from random ones.
 */
#include "password.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <charconv>
#include <stdexcept>
#include <vector>

namespace orvanta {

namespace {

constexpr std::string_view kScheme = "pbkdf2_sha256";
constexpr std::size_t kSaltBytes = 16;
constexpr std::size_t kKeyBytes = 32;

// Empty parts are kept, so "a$$b" gives three parts; when find returns npos, the last substr takes
// the rest of the text.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const auto end = text.find(separator, start);
        parts.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return parts;
}

bool fromHex(std::string_view hex, std::string& out) {
    if (hex.size() % 2) return false;
    out.clear();
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        unsigned value = 0;
        const auto result = std::from_chars(hex.data() + i, hex.data() + i + 2, value, 16);
        // Checking ptr as well as ec rejects a pair whose second character is not a hex digit,
        // such as "a-".
        if (result.ec != std::errc() || result.ptr != hex.data() + i + 2) return false;
        out += static_cast<char>(value);
    }
    return true;
}

}  // namespace

std::string pbkdf2Sha256(std::string_view password, std::string_view salt, int iterations,
                         std::size_t length) {
    std::string key(length, '\0');
    // OpenSSL returns 1 on success; any other result throws instead of returning a zeroed key.
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                          reinterpret_cast<const unsigned char*>(salt.data()),
                          static_cast<int>(salt.size()), iterations, EVP_sha256(),
                          static_cast<int>(length),
                          reinterpret_cast<unsigned char*>(key.data())) != 1)
        throw std::runtime_error("PBKDF2 failed");
    return key;
}

std::string toHex(std::string_view bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        out += digits[byte >> 4];
        out += digits[byte & 0xF];
    }
    return out;
}

std::string randomHex(std::size_t bytes) {
    std::string raw(bytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(raw.data()), static_cast<int>(bytes)) != 1)
        throw std::runtime_error("RAND_bytes failed");
    return toHex(raw);
}

std::string hashPassword(std::string_view password, int iterations) {
    std::string salt(kSaltBytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), kSaltBytes) != 1)
        throw std::runtime_error("RAND_bytes failed");
    const auto key = pbkdf2Sha256(password, salt, iterations, kKeyBytes);
    return std::string(kScheme) + "$" + std::to_string(iterations) + "$" + toHex(salt) + "$" +
           toHex(key);
}

bool verifyPassword(std::string_view password, std::string_view stored) {
    const auto parts = split(stored, '$');
    // A value from another scheme, or with the wrong number of fields, fails verification instead
    // of throwing.
    if (parts.size() != 4 || parts[0] != kScheme) return false;
    int iterations = 0;
    const auto result =
        std::from_chars(parts[1].data(), parts[1].data() + parts[1].size(), iterations);
    if (result.ec != std::errc() || iterations < 1) return false;
    std::string salt, expected;
    // The stored key's length decides how many bytes are derived, so a key of any length is
    // compared at that length; an empty key is refused.
    if (!fromHex(parts[2], salt) || !fromHex(parts[3], expected) || expected.empty()) return false;
    const auto actual = pbkdf2Sha256(password, salt, iterations, expected.size());
    // CRYPTO_memcmp takes the same time wherever the first differing byte is.
    return CRYPTO_memcmp(actual.data(), expected.data(), expected.size()) == 0;
}

void burnPasswordTime(std::string_view password, int iterations) {
    // The fixed salt and the same key length give this call the cost of a real check at the given
    // iteration count; the result is discarded.
    pbkdf2Sha256(password, "orvanta-absent-account", iterations, kKeyBytes);
}

}  // namespace orvanta
