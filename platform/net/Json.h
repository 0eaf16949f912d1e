#pragma once
#include <QByteArray>
#include <QJsonObject>
#include <QString>

namespace net {

// The body of a reply as a JSON object; Error (Json) on malformed JSON or on any other value
// at the top.
QJsonObject parseObject(const QByteArray &body);

// A member as text: strings as they stand, "true"/"false" for booleans, numbers as written
// in JSON (integers without a decimal point), objects and arrays as compact JSON, null or
// absent as empty.
QString memberText(const QJsonObject &object, const QString &name);

}
