#pragma once
#include <QString>

namespace db {
class Dataset;
}

// What holds the datasets of a window's tables (the entity object of a record window): the
// lookups of its fields take their parameters' values from them.
class TFonteDeTabelas {
public:
    // The dataset that reads the table; null when none does.
    virtual db::Dataset *ObterDataSetDaTabela(const QString &tabela) = 0;

protected:
    ~TFonteDeTabelas() = default;
};
