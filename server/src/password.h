#pragma once

#include <string>
#include <string_view>

namespace orvanta {

// Passwords are kept as "pbkdf2_sha256$<iterations>$<salt hex>$<key hex>": PBKDF2-HMAC-SHA256
// with a random 16-byte salt and a 32-byte key. The iteration count travels with each hash
// so that raising the default later does not lock out existing accounts.
std::string hashPassword(std::string_view password, int iterations);

// Constant-time comparison of the derived key; false for any malformed stored value.
bool verifyPassword(std::string_view password, std::string_view stored);

// Spends the same time as a verification, for unknown user names, so that a sign-in's
// duration does not tell whether the account exists.
void burnPasswordTime(std::string_view password, int iterations);

// PBKDF2-HMAC-SHA256 as raw bytes (exposed for known-answer tests).
std::string pbkdf2Sha256(std::string_view password, std::string_view salt, int iterations,
                         std::size_t length);

std::string toHex(std::string_view bytes);
std::string randomHex(std::size_t bytes);

}  // namespace orvanta
