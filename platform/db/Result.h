#pragma once
#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

namespace db {

// A column of a result and where it comes from (empty when computed).
struct ResultColumn {
    QString name;
    QString declaredType;  // the origin column's declared type
    QString database;      // schema of the origin ("main", an attached name, "temp")
    QString table;
    QString column;
};

// The first rowset of a batch and how many rows its statements changed.
struct Result {
    std::vector<ResultColumn> columns;
    std::vector<QVariantList> rows;
    bool hasRows = false;
    int rowsAffected = 0;
};

// Values of ":Name" parameters by name; an invalid QVariant for an unknown name.
using ParamLookup = std::function<QVariant(const QString &name)>;

}
