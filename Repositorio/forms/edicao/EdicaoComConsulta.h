#pragma once
#include "Repositorio/core/ObjetoAgregado.h"

namespace db {
class Dataset;
}

// The object a screen's script creates to edit with a lookup: its one argument is a dataset,
// kept under the name "DataSet".
class TEdicaoComConsulta : public TObjetoAgregado {
    Q_OBJECT
public:
    using TObjetoAgregado::TObjetoAgregado;

    QString ObterTipo() const override;
    // The first argument holds the dataset itself (a db::Dataset *) or names one of the window
    // that owns this object; an empty one is no error.
    void Iniciar(const TArgumentosDoObjeto &argumentos) override;
    void Acionar(bool automatico) override;

    db::Dataset *DataSet() const { return dataSet_; }

private:
    void AssinalarDataSet(db::Dataset *dataset, bool ehObjeto);
    db::Dataset *dataSet_ = nullptr;
};
