#pragma once
// "Tabela de IRRF: Edição": the withholding brackets by the date they are in force, the date
// typed bringing up its row or starting one; "DACON: Edição": the DACON lines in a grid.
#include "Repositorio/forms/edicao/EdicaoBase.h"

#include <QVariant>

class TDBEdicao;
class TGradeEdicao;

class TEdicaoIRRF : public TEdicaoBase {
    Q_OBJECT
public:
    explicit TEdicaoIRRF(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    TDBEdicao *edtVigencia = nullptr;
    // The row of the date now in the field, or a new one for it; unapplied changes of the row
    // shown are asked about first.
    void BuscarVigencia();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QVariant vigenciaAoEntrar_;
    bool buscando_ = false;
};

class TEdicaoDACON : public TEdicaoBase {
    Q_OBJECT
public:
    explicit TEdicaoDACON(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    TGradeEdicao *grdUnidade = nullptr;
};

namespace fiscal::federais {
void AbrirEdicaoIRRF();
void AbrirEdicaoDACON();
}
