/*
 * Readers that turn loose backend JSON values into typed fields. parseWhole is the strict text
 * parser that wholeOr0 leans on. wholeOr0 and decimalOr0 turn anything unusable into 0, and
 * anyText renders any value as text. readText is the only reader that reports a value of the wrong
 * kind.
 */
#include "json_fields.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include <cmath>
#include <limits>

namespace JsonFields {

std::optional<qint64> parseWhole(QStringView text) {
    // Surrounding blanks are dropped first: "  -42 " reads as -42.
    text = text.trimmed();
    if (text.isEmpty()) return std::nullopt;
    bool negative = false;
    if (text.front() == u'+' || text.front() == u'-') {
        negative = text.front() == u'-';
        text = text.sliced(1);
        // A lone "+" or "-" is not a number.
        if (text.isEmpty()) return std::nullopt;
    }
    // Accumulate as a negative number so the smallest qint64 is readable too.
    constexpr qint64 lowest = std::numeric_limits<qint64>::min();
    qint64 value = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < u'0' || u > u'9') return std::nullopt;
        const int digit = u - u'0';
        // Checks before multiplying that value * 10 - digit stays at or above the smallest qint64;
        // division truncating toward zero keeps the bound exact.
        if (value < (lowest + digit) / 10) return std::nullopt;
        value = value * 10 - digit;
    }
    if (negative) return value;
    // The magnitude 2^63 fits only as a negative: "-9223372036854775808" is read,
    // "9223372036854775808" is refused.
    if (value == lowest) return std::nullopt;
    return -value;
}

namespace {
// JSON numbers arrive as doubles; whole ones keep their integer text ("2", not "2.0" or
// "2e+00"), the others their shortest exact text.
QString numberText(const QJsonValue& value) {
    const double d = value.toDouble();
    // Below 9.2e18 a whole double fits a qint64, so 2.0 gives "2", while 2.5 keeps "2.5".
    if (std::trunc(d) == d && std::abs(d) < 9.2e18) return QString::number(value.toInteger());
    return QString::number(d, 'g', QLocale::FloatingPointShortest);
}
}  // namespace

QString anyText(const QJsonValue& value) {
    switch (value.type()) {
        case QJsonValue::String:
            return value.toString();
        case QJsonValue::Double:
            return numberText(value);
        case QJsonValue::Bool:
            return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        case QJsonValue::Array:
            return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
        case QJsonValue::Object:
            return QString::fromUtf8(
                QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
        case QJsonValue::Null:
        case QJsonValue::Undefined:
            break;
    }
    return {};
}

qint64 wholeOr0(const QJsonValue& value) {
    if (value.isDouble()) {
        const double d = value.toDouble();
        // Only whole doubles count: 3.5 gives 0, not 3, and toInteger gives the default 0 when the
        // value does not fit.
        return std::trunc(d) == d ? value.toInteger(0) : 0;
    }
    if (value.isString()) return parseWhole(value.toString()).value_or(0);
    return 0;
}

double decimalOr0(const QJsonValue& value) {
    double d = 0;
    if (value.isDouble()) {
        d = value.toDouble();
    } else if (value.isString()) {
        bool ok = false;
        d = value.toString().toDouble(&ok);
        // Text that is not a number, such as "abc", gives 0; "12.5" gives 12.5.
        if (!ok) return 0;
    }
    // A number or text that yields infinity or NaN is turned into 0.
    return std::isfinite(d) ? d : 0;
}

bool readText(const QJsonValue& value, QString& out) {
    switch (value.type()) {
        case QJsonValue::String:
            out = value.toString();
            return true;
        case QJsonValue::Null:
        case QJsonValue::Undefined:
            // Missing or null leaves out as it was, so a fresh Movie keeps an empty field.
            return true;
        default:
            // Numbers, booleans, arrays and objects are refused.
            return false;
    }
}

}  // namespace JsonFields
