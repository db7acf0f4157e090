#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace orvanta {

// A positive decimal integer without sign, blanks or leading "+": ids, counts, days.
std::optional<std::int64_t> parsePositiveInt(std::string_view text);

// A non-negative decimal amount: digits with at most one decimal point ("2500", "2500.0",
// "1250.5"). Exponents, signs, blanks, "nan" and "inf" are refused.
std::optional<double> parseAmount(std::string_view text);

// "yyyy-MM-dd HH:mm:ss" with every field in its range.
bool isDateTime(std::string_view text);

bool isValidUtf8(std::string_view text);

// Free text from a form: valid UTF-8, no control characters, at most maxBytes bytes.
bool isAcceptableText(std::string_view text, std::size_t maxBytes);

std::string trim(std::string_view text);

bool sameAmount(double a, double b);

// Dates of the service are written in UTC.
std::string formatDateTime(std::time_t when);
std::string formatDate(std::time_t when);
// Days elapsed since a "yyyy-MM-dd" date (UTC), 0 when the date is in the future or unreadable.
std::int64_t daysSince(std::string_view date, std::time_t now);

}  // namespace orvanta
