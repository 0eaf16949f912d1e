#pragma once
// The options window of a tyre report read by one statement: the operator's filter goes in at
// its "/*where*/" mark with its values bound; no order to choose.
#include "Repositorio/reports/RelatorioFrp.h"

namespace db {
class Dataset;
}

class TRelatorioDeConsultaDePneus : public TRelatorioFrp {
    Q_OBJECT
public:
    void AplicarFiltroNaQueryPrincipal() override;
    void PassarParametros() override;

protected:
    TRelatorioDeConsultaDePneus(QWidget *dono, std::unique_ptr<TSolicitante> solicitante, const QString &nome, const QString &titulo,
                                QString sql);
    // The data form's statement the filter goes into; none before the form is made.
    virtual db::Dataset *ConsultaDaTela() = 0;

private:
    QString sql_;
    QList<QPair<QString, QVariant>> valoresDoFiltro_;
};
