#pragma once
// "Apuração do ICMS ST- EFD - Registros E200/E210": per branch, period and state the previous
// credit balance, the adjustments (E220) with their processes (E230) and documents (E240), and the
// obligations (E250), which the tax file's ST apuração reads.
#include "fiscal/apuracao/EdicaoApuracaoEFD.h"

#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

#include <QStringList>

class TwwDBComboBox;

namespace fiscal {
// The obligations of the ST; the column keeps the entry's first three characters.
const QStringList &ObrigacoesDoICMSST();
}

class TEdicaoApuracaoICMSSTEFD : public TEdicaoApuracaoEFD {
    Q_OBJECT
public:
    explicit TEdicaoApuracaoICMSSTEFD(QWidget *dono = nullptr, int modo = 2, std::unique_ptr<TSolicitante> solicitante = {});

    TDBEdicao *edtUF = nullptr;
    TDBEdicao *edtSaldoCredorAnterior = nullptr;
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
void AbrirEdicaoApuracaoICMSSTEFD();
}
