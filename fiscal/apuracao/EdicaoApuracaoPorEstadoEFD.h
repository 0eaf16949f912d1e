#pragma once
// The state apurações of the tax file (the ICMS ST's and the DIFAL's): per branch, period and
// state the previous credit balances, the adjustments with their processes and documents, and
// the obligations, over four tables named after the apuração's own ("…IT", "…Docs", "…Procs",
// "…ITOpProp").
#include "fiscal/apuracao/EdicaoApuracaoEFD.h"

#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

#include <QStringList>

class TDBEdicaoPesquisa;
class TwwDBComboBox;

// What sets one state apuração's editor apart from the other's.
struct TFormaDaApuracaoPorEstado {
    QString Tabela;         // the apuração's table: "ApuraçãoICMSSTEFD"
    QStringList Secoes;     // the titles of the adjustments', processes', documents' and obligations' sections
    QStringList Obrigacoes; // the obligations' list; the column keeps an entry's first three characters
    bool SaldoFCP = false;  // the FCP's previous balance beside the apuração's
    bool ChaveDoDocumento = false; // the documents' access key column
};

class TEdicaoApuracaoPorEstadoEFD : public TEdicaoApuracaoEFD {
    Q_OBJECT
public:
    TEdicaoApuracaoPorEstadoEFD(const TDescricaoApuracaoEFD &descricao, const TFormaDaApuracaoPorEstado &forma, QWidget *dono, int modo,
                                std::unique_ptr<TSolicitante> solicitante);

    // the state from the registered states; one of the federative units typed is taken too, so a
    // database without its states registered can still keep its apurações
    TDBEdicaoPesquisa *edtUF = nullptr;
    db::Dataset qryEstados{QStringLiteral("qryEstados")};
    TDBEdicao *edtSaldoCredorAnterior = nullptr;
    TDBEdicao *edtSaldoCredorAnteriorFCP = nullptr; // only where the apuração keeps the FCP's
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
    // the documents' participant and product chosen by name, their names beside the codes
    TDBEdicaoPesquisa *edtEmitente = nullptr;
    TDBEdicaoPesquisa *edtProduto = nullptr;
    db::Dataset qryNomesDosCadastros{QStringLiteral("qryNomesDosCadastros")};
    db::Dataset qryNomesDosProdutos{QStringLiteral("qryNomesDosProdutos")};

    // A stored adjustment deleted in its grid goes at once, with its documents and processes, in
    // a transaction of its own; the adjustments are then read again.
    void ExcluirAjuste(db::Dataset &ajustes);

protected:
    QStringList ExclusoesDependentes() const override;

private:
    QString Tabela(const char *sufixo = "") const { return tabela_ + QString::fromLatin1(sufixo); }
    QString tabela_;
};
