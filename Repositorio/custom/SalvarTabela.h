#pragma once
#include "platform/db/Dataset.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

// The values of one record, kept by field name so that they can go back after the dataset
// was closed and opened again with other fields (a reopen makes its rows anew).
class TSalvarCampos {
public:
    // Replaces the snapshot with the current record; unless forced, only a record being edited
    // or inserted is kept. Null values are kept with the others.
    void Salvar(db::Dataset &dados, bool forcado);
    // Writes the values back: into the current record (edited) or a new one (appended when the
    // record was being inserted, or when asked). Only values that differ are written, read-only
    // fields included; nothing is posted.
    void Restaurar(bool acrescentar);
    bool Vazio() const { return valores_.empty(); }

private:
    db::Dataset *dados_ = nullptr;
    db::DatasetState estado_ = db::DatasetState::Inactive;
    std::vector<std::pair<QString, QVariant>> valores_;
};

// The values of a dataset's current record, or of every record (a batch-updates dataset, whose
// unsaved rows exist only in its cache), put back after a reopen.
class TSalvarTabela {
public:
    void Salvar(db::Dataset &dados, bool somenteRegistroAtual);
    // Every record: the saved ones in order, each moved off (and so posted) before the next;
    // records the dataset no longer has are appended.
    void Restaurar();
    int Quantidade() const { return int(registros_.size()); }

private:
    db::Dataset *dados_ = nullptr;
    bool somenteRegistroAtual_ = true;
    std::vector<std::unique_ptr<TSalvarCampos>> registros_;
};
