#pragma once
// GRANT, DENY and REVOKE as the translator hands them to the providers.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace db {

// The parts of a GRANT, DENY or REVOKE statement.
struct RightsStatement {
    QString action;
    QStringList permissions;
    QList<QStringList> columns;  // per permission, empty for the whole object
    QString object;
    QString database;  // when the object names one: "Geral".Feriados, Geral..Feriados
    QStringList grantees;
};

std::optional<RightsStatement> parseRights(const QString &text);

}
