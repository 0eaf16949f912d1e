#pragma once
#include "Repositorio/core/ParametrosDaRotina.h"

#include <QVariantList>

namespace db {
class Dataset;
}

// The object a screen's script creates to edit with a lookup: its one parameter is a dataset,
// kept under the name "DataSet".
class TEdicaoComConsulta : public TObjetoAgregado {
    Q_OBJECT
public:
    using TObjetoAgregado::TObjetoAgregado;

    QString ObterTipo() const override;
    // The first parameter names the dataset among those of the window that owns this object.
    void Iniciar(const QStringList &parametros) override;
    // The first parameter holds the dataset itself (a db::Dataset *); an empty one is no error.
    void Iniciar(const QVariantList &parametros);
    void Acionar() override;

    db::Dataset *DataSet() const { return dataSet_; }

private:
    void AssinalarDataSet(db::Dataset *dataset, bool ehObjeto);
    db::Dataset *dataSet_ = nullptr;
};
