#pragma once
// "Apuração do ICMS - EFD - Registros E100/E110": per branch and period the previous credit
// balance, the adjustments with their documents and processes, the declaratory values, the
// obligations and the card operations, which the tax file's block E and block 1 read.
#include "fiscal/apuracao/EdicaoApuracaoEFD.h"

#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

#include <QDate>
#include <QString>
#include <utility>
#include <vector>

class QAbstractItemModel;
class QTabWidget;
class TwwDBComboBox;
class TDBEdicaoPesquisa;

namespace fiscal {

// The document models of an adjustment's documents {code, description}, in the list's order.
const std::vector<std::pair<QString, QString>> &ModelosDeDocumentoDoAjuste();
// The obligations' entries; the column keeps the entry's first three characters.
const QStringList &ObrigacoesDoICMS();
// The first day on which the card operations carry the intermediary's columns.
inline QDate InicioDasOperacoesComIntermediario() { return QDate(2022, 1, 1); }
// Whether a period starting on `inicio` (none counts as earlier) uses the columns of 2022.
bool UsaGradeComIntermediario(const QVariant &inicio);
// The sum of a column of a grid's rows in whole cents, exact at any size.
qint64 SomaEmCentavos(const QAbstractItemModel &linhas, int coluna);
QString TextoDosCentavos(qint64 centavos);

}

class TEdicaoApuracaoICMSEFD : public TEdicaoApuracaoEFD {
    Q_OBJECT
public:
    explicit TEdicaoApuracaoICMSEFD(QWidget *dono = nullptr, int modo = 2, std::unique_ptr<TSolicitante> solicitante = {});

    TDBEdicao *edtSaldoCredorAnterior = nullptr;
    QTabWidget *pgcApuracao = nullptr;

    db::Dataset qryApuracaoIT{QStringLiteral("qryApuracaoIT")};
    db::DataSource dtsApuracaoIT{&qryApuracaoIT};
    db::Dataset qryApuracaoITDocs{QStringLiteral("qryApuracaoITDocs")};
    db::DataSource dtsApuracaoITDocs{&qryApuracaoITDocs};
    db::Dataset qryApuracaoITProcs{QStringLiteral("qryApuracaoITProcs")};
    db::DataSource dtsApuracaoITProcs{&qryApuracaoITProcs};
    db::Dataset qryApuracaoValDec{QStringLiteral("qryApuracaoValDec")};
    db::DataSource dtsApuracaoValDec{&qryApuracaoValDec};
    db::Dataset qryApuracaoOpProp{QStringLiteral("qryApuracaoOpProp")};
    db::DataSource dtsApuracaoOpProp{&qryApuracaoOpProp};
    db::Dataset qryApuracao1600{QStringLiteral("qryApuracao1600")};
    db::DataSource dtsApuracao1600{&qryApuracao1600};

    TGradeEdicao *grdApuracaoIT = nullptr;
    TGradeEdicao *grdDocs = nullptr;
    TGradeEdicao *grdProcs = nullptr;
    TGradeEdicao *grdValDec = nullptr;
    TGradeEdicao *grdOpProp = nullptr;
    TGradeEdicao *grdApuracao1600 = nullptr;
    TGradeEdicao *grdApuracao1601 = nullptr;

    // The lists the cells choose from: the document models, the obligations and the two origins.
    TwwDBComboBox *cbxCodDocFiscal = nullptr;
    TwwDBComboBox *cbxCodOR = nullptr;
    TwwDBComboBox *cbxOrigemProc = nullptr;
    TwwDBComboBox *cbxOrigemOR = nullptr;
    // The cells of the participant, the product, the card operator and the intermediary: a code
    // chosen from the registrations or the products by name.
    TDBEdicaoPesquisa *edtEmitente = nullptr;
    TDBEdicaoPesquisa *edtProduto = nullptr;
    TDBEdicaoPesquisa *edtOperadora = nullptr;
    TDBEdicaoPesquisa *edtIntermediario = nullptr;
    // The names shown beside the participants', card operators' and products' codes.
    db::Dataset qryNomesDosCadastros{QStringLiteral("qryNomesDosCadastros")};
    db::Dataset qryNomesDosProdutos{QStringLiteral("qryNomesDosProdutos")};

    // The 1600 grid before 2022, the 1601 grid from then on.
    void EscolherGradeDeCartoes();
    // The totals under the adjustments, declaratory values and obligations grids.
    void AtualizarTotais();
    void Ajustar() override;
    // A stored adjustment deleted in its grid goes at once, with its documents and processes, in
    // a transaction of its own; the adjustments are then read again.
    void ExcluirAjuste(db::Dataset &ajustes);

protected:
    QStringList ExclusoesDependentes() const override;

};

namespace fiscal {
void AbrirEdicaoApuracaoICMSEFD();
}
