#pragma once
// "Apuração do IPI - EFD - Registro E500/E520": per branch and period the credit balance brought
// forward and the adjustments (E530) that the tax file's IPI apuração reads.
#include "fiscal/apuracao/EdicaoApuracaoEFD.h"

#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

class TwwDBComboBox;

class TEdicaoApuracaoIPIEFD : public TEdicaoApuracaoEFD {
    Q_OBJECT
public:
    explicit TEdicaoApuracaoIPIEFD(QWidget *dono = nullptr, int modo = 2, std::unique_ptr<TSolicitante> solicitante = {});

    TDBEdicao *edtSaldoCredorAnterior = nullptr;
    db::Dataset qryApuracaoAjustes{QStringLiteral("qryApuracaoAjustes")};
    db::DataSource dtsApuracaoAjustes{&qryApuracaoAjustes};
    TGradeEdicao *grdAjustes = nullptr;
    // The kind ("0" a debit, "1" a credit) and the document's origin, from the data dictionary's lists.
    TwwDBComboBox *cbxTipoAjuste = nullptr;
    TwwDBComboBox *cbxOrigem = nullptr;
};

namespace fiscal {
void AbrirEdicaoApuracaoIPIEFD();
}
