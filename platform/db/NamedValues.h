#pragma once
// Statements' values given by name where they are run: {{"Filial", filial}, {"Id", id}}.
#include "platform/db/Param.h"

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <initializer_list>
#include <utility>

namespace db {

class Connection;

using NamedValues = std::initializer_list<std::pair<const char *, QVariant>>;

// One parameter per name (UTF-8), with its value.
Params namedParams(NamedValues values);

// The first row's columns of a read-only statement, empty when it returns none; `name` names
// the dataset for the log.
QVariantList firstRow(Connection &connection, const QString &sql, NamedValues values, const QString &name = QStringLiteral("qryPrimeiraLinha"));

}
