#pragma once
// "Controle de Créditos Fiscais - EFD - Registros 1200/1210": per branch and period the control of
// an ICMS fiscal credit (its adjustment code, the balance at the start, what was appropriated and
// received) and each use of it. The tax file works out the credit used and the final balance.
#include "fiscal/apuracao/EdicaoApuracaoEFD.h"

#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

class TEdicaoCreditosFiscaisEFD : public TEdicaoApuracaoEFD {
    Q_OBJECT
public:
    explicit TEdicaoCreditosFiscaisEFD(QWidget *dono = nullptr, int modo = 2, std::unique_ptr<TSolicitante> solicitante = {});

    TDBEdicao *edtCodAjuste = nullptr;
    TDBEdicao *edtSaldoAnterior = nullptr;
    TDBEdicao *edtApropriado = nullptr;
    TDBEdicao *edtRecebido = nullptr;
    db::Dataset qryCreditosFiscaisUtilizados{QStringLiteral("qryCreditosFiscaisUtilizados")};
    db::DataSource dtsCreditosFiscaisUtilizados{&qryCreditosFiscaisUtilizados};
    TGradeEdicao *grdCreditosUtilizados = nullptr;
};

namespace fiscal {
void AbrirEdicaoCreditosFiscaisEFD();
}
