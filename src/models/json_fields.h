#pragma once

#include <QJsonValue>
#include <QString>
#include <QStringView>

#include <optional>

// How record readers take values out of backend JSON. The backend sends numbers either as
// JSON numbers or as text, and a field it leaves out must read as empty rather than fail;
// only a text field holding another kind of value makes a record unreadable.
namespace JsonFields {

// A whole decimal number written as text: optional blanks around, an optional sign, ASCII
// digits only. "12.5", "1e3", "" and words are not whole numbers.
std::optional<qint64> parseWhole(QStringView text);

// Any JSON value as text: text as it is, a number without a needless ".0", booleans as
// "true"/"false", arrays and objects as compact JSON, null and missing as "".
QString anyText(const QJsonValue& value);

// An identifier: a number or text holding a whole number; anything else is 0.
qint64 wholeOr0(const QJsonValue& value);

// An amount: a number, or text holding a decimal number; anything else, infinities and
// NaN included, is 0.
double decimalOr0(const QJsonValue& value);

// A text field into `out`: text is taken, missing or null leaves it empty; any other kind
// returns false so the caller can refuse the record.
bool readText(const QJsonValue& value, QString& out);

}  // namespace JsonFields
