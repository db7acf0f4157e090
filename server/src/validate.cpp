/*
 * Checks and converts text received from forms and query strings, and formats times for the
 * service. The parsers refuse rather than repair: each accepts only ASCII digits in the expected
 * layout and returns nullopt or false otherwise, so a caller never gets a half-read value. Dates
 * are checked against the real calendar, and times are written and read in UTC through gmtime_r
 * and timegm.
 */
#include "validate.h"

#include <charconv>
#include <cmath>

namespace orvanta {

namespace {

// Empty text is refused, so callers need no separate emptiness check; signs, blanks and dots all
// fail.
bool allDigits(std::string_view text) {
    if (text.empty()) return false;
    for (const char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// Only called on text already checked by allDigits and at most four digits long, so from_chars
// cannot fail or overflow an int here.
int number(std::string_view text) {
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

bool isLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // month must be 1 to 12, or the table is read out of range; isDate guarantees this through the
    // order of its && chain.
    return month == 2 && isLeap(year) ? 29 : days[month - 1];
}

bool isDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    const auto y = text.substr(0, 4), m = text.substr(5, 2), d = text.substr(8, 2);
    if (!allDigits(y) || !allDigits(m) || !allDigits(d)) return false;
    const int year = number(y), month = number(m), day = number(d);
    // The month bounds come before daysInMonth in the chain; the 29th of February fails in a year
    // that isLeap rejects, such as 1900.
    return year >= 1900 && month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(year, month);
}

}  // namespace

std::optional<std::int64_t> parsePositiveInt(std::string_view text) {
    // Eighteen digits always fit in int64, whose maximum is about 9.2e18, so from_chars cannot
    // overflow; leading zeros are allowed, e.g. "007" gives 7.
    if (!allDigits(text) || text.size() > 18) return std::nullopt;
    std::int64_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    // All-zero text such as "0" or "000" parses to 0 and is refused here.
    if (value <= 0) return std::nullopt;
    return value;
}

std::optional<double> parseAmount(std::string_view text) {
    const auto dot = text.find('.');
    const auto whole = text.substr(0, dot);
    // The part before the dot must be non-empty, so ".5" fails; "5." fails below because the
    // fraction is empty, and a second dot makes the fraction non-digit.
    if (!allDigits(whole) || whole.size() > 12) return std::nullopt;
    if (dot != std::string_view::npos) {
        const auto fraction = text.substr(dot + 1);
        if (!allDigits(fraction) || fraction.size() > 6) return std::nullopt;
    }
    double value = 0;
    // The layout is already checked, but the end-pointer test still refuses anything from_chars
    // leaves unread.
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

bool isDateTime(std::string_view text) {
    if (text.size() != 19 || text[10] != ' ' || text[13] != ':' || text[16] != ':') return false;
    if (!isDate(text.substr(0, 10))) return false;
    const auto h = text.substr(11, 2), mi = text.substr(14, 2), s = text.substr(17, 2);
    if (!allDigits(h) || !allDigits(mi) || !allDigits(s)) return false;
    return number(h) < 24 && number(mi) < 60 && number(s) < 60;
}

bool isValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t extra;
        std::uint32_t code;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            code = c & 0x07;
        } else {
            return false;
        }
        // The lead byte and all its continuation bytes must lie inside the text; a sequence cut
        // off at the end is refused.
        if (i + extra >= text.size()) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            // Each continuation byte adds six payload bits: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        static constexpr std::uint32_t minimum[] = {0, 0x80, 0x800, 0x10000};
        if (code < minimum[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

bool isAcceptableText(std::string_view text, std::size_t maxBytes) {
    // The limit counts bytes, not characters: an accented letter uses two of maxBytes.
    if (text.size() > maxBytes || !isValidUtf8(text)) return false;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Tab, CR and LF are below 0x20, so multi-line or tabbed text is refused; bytes from 0x80
        // up pass this loop, the UTF-8 check above having vetted them.
        if (byte < 0x20 || byte == 0x7F) return false;
    }
    return true;
}

std::string trim(std::string_view text) {
    // Only space, tab, CR and LF are stripped; all-blank text gives an empty string.
    const auto begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string_view::npos) return {};
    const auto end = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(begin, end - begin + 1));
}

bool sameAmount(double a, double b) {
    // Amounts match within half a hundredth: 2500 and 2500.004 are the same, 2500 and 2500.01 are
    // not.
    return std::fabs(a - b) < 0.005;
}

std::string formatDateTime(std::time_t when) {
    std::tm parts{};
    gmtime_r(&when, &parts);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &parts);
    return buffer;
}

std::string formatDate(std::time_t when) {
    return formatDateTime(when).substr(0, 10);
}

// Only the first ten characters are read, so a full date-time text also works; the result is whole
// days since UTC midnight of that date, rounded down, so 47 hours later gives 1.
std::int64_t daysSince(std::string_view date, std::time_t now) {
    if (date.size() < 10 || !isDate(date.substr(0, 10))) return 0;
    std::tm parts{};
    parts.tm_year = number(date.substr(0, 4)) - 1900;
    parts.tm_mon = number(date.substr(5, 2)) - 1;
    parts.tm_mday = number(date.substr(8, 2));
    const std::time_t start = timegm(&parts);
    if (now <= start) return 0;
    return static_cast<std::int64_t>((now - start) / 86400);
}

}  // namespace orvanta
