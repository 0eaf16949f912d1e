#pragma once
// "Apuração do ICMS Difal - EFD - Registros E300/E310": per branch, period and state the DIFAL's
// and the FCP's previous credit balances, the adjustments (E311) with their processes (E312) and
// documents (E313), and the obligations (E316), which the tax file's DIFAL apuração reads.
#include "fiscal/apuracao/EdicaoApuracaoEFD.h"

#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

#include <QStringList>

class TwwDBComboBox;

class TEdicaoApuracaoICMSDifalEFD : public TEdicaoApuracaoEFD {
    Q_OBJECT
public:
    explicit TEdicaoApuracaoICMSDifalEFD(QWidget *dono = nullptr, int modo = 2, std::unique_ptr<TSolicitante> solicitante = {});

    TDBEdicao *edtUF = nullptr;
    TDBEdicao *edtSaldoCredorAnterior = nullptr;
    TDBEdicao *edtSaldoCredorAnteriorFCP = nullptr;
    db::Dataset qryApuracaoIT{QStringLiteral("qryApuracaoIT")};
    db::DataSource dtsApuracaoIT{&qryApuracaoIT};
    db::Dataset qryApuracaoITDocs{QStringLiteral("qryApuracaoITDocs")};
    db::DataSource dtsApuracaoITDocs{&qryApuracaoITDocs};
    db::Dataset qryApuracaoITProcs{QStringLiteral("qryApuracaoITProcs")};
    db::DataSource dtsApuracaoITProcs{&qryApuracaoITProcs};
    db::Dataset qryApuracaoOpProp{QStringLiteral("qryApuracaoOpProp")};
    db::DataSource dtsApuracaoOpProp{&qryApuracaoOpProp};
    TGradeEdicao *grdApuracaoIT = nullptr;
    TGradeEdicao *grdProcs = nullptr;
    TGradeEdicao *grdDocs = nullptr;
    TGradeEdicao *grdOpProp = nullptr;
    TwwDBComboBox *cbxCodDocFiscal = nullptr;
    TwwDBComboBox *cbxCodOR = nullptr;
    TwwDBComboBox *cbxOrigemProc = nullptr;
    TwwDBComboBox *cbxOrigemOR = nullptr;

    // A stored adjustment deleted in its grid goes at once, with its documents and processes, in
    // a transaction of its own; the adjustments are then read again.
    void ExcluirAjuste(db::Dataset &ajustes);

protected:
    QStringList ExclusoesDependentes() const override;
};

namespace fiscal {
void AbrirEdicaoApuracaoICMSDifalEFD();
}
