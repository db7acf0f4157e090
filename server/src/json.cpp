/*
 * Serialises a tree of Json values to compact text with no spaces. push and set append to the
 * array or object held in the variant, and dump walks the tree recursively through write. Object
 * keys come out in the order they were set, and a duplicate key is written twice because set only
 * appends. errorJson and messageJson wrap a value in a one-key object.
 */
#include "json.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace orvanta {

namespace {

void writeString(std::string& out, const std::string& text) {
    static constexpr char hex[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (byte < 0x20) {
                    out += "\\u00";
                    out += hex[byte >> 4];
                    out += hex[byte & 0xF];
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

}  // namespace

Json& Json::push(Json value) {
    // std::get throws std::bad_variant_access when the value is not an array, so push works only
    // on values made by array(); set has the same rule for object().
    std::get<Array>(m_value).push_back(std::move(value));
    return *this;
}

Json& Json::set(std::string key, Json value) {
    std::get<Object>(m_value).emplace_back(std::move(key), std::move(value));
    return *this;
}

std::string Json::dump() const {
    std::string out;
    write(out);
    return out;
}

void Json::write(std::string& out) const {
    if (std::holds_alternative<std::nullptr_t>(m_value)) {
        out += "null";
    } else if (const auto* b = std::get_if<bool>(&m_value)) {
        out += *b ? "true" : "false";
    } else if (const auto* i = std::get_if<std::int64_t>(&m_value)) {
        out += std::to_string(*i);
    } else if (const auto* d = std::get_if<double>(&m_value)) {
        // JSON has no NaN or infinity, so those values are written as null.
        if (!std::isfinite(*d)) {
            out += "null";
            return;
        }
        char buffer[64];
        // to_chars with no format gives the shortest text that reads back to the same double, for
        // example 0.1.
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, *d);
        out.append(buffer, result.ptr);
    } else if (const auto* s = std::get_if<std::string>(&m_value)) {
        writeString(out, *s);
    } else if (const auto* a = std::get_if<Array>(&m_value)) {
        out += '[';
        for (std::size_t n = 0; n < a->size(); ++n) {
            if (n) out += ',';
            (*a)[n].write(out);
        }
        out += ']';
    } else {
        const auto& o = std::get<Object>(m_value);
        out += '{';
        for (std::size_t n = 0; n < o.size(); ++n) {
            if (n) out += ',';
            writeString(out, o[n].first);
            out += ':';
            o[n].second.write(out);
        }
        out += '}';
    }
}

Json errorJson(std::string message) {
    return Json::object().set("error", std::move(message));
}

Json messageJson(Json value) {
    return Json::object().set("message", std::move(value));
}

}  // namespace orvanta
