#pragma once
#include "Cb/plano/EdicaoEmArvore.h"

class TDBCaixaMarcacao;
class TDBDataHora;
class TDBEdicaoPesquisa;
class TDBListaDeValores;
class TGradeEdicao;
namespace ui {
class DatasetGrid;
}

// The accounts of the working plan as a tree under the plan's mask, the selected account beside
// it and, with cost centres in the accounting, its apportionment: a template or rows of its own.
class TEdicaoPlanoContas : public TEdicaoEmArvore {
    Q_OBJECT
public:
    explicit TEdicaoPlanoContas(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    int Plano() const { return plano_; }
    bool RateioLigado() const { return rateio_; }
    double SomaDosPorcentuais() const { return soma_; }

    TDBCaixaMarcacao *chkResultado = nullptr;
    TDBEdicao *edtCodigoReduzido = nullptr;
    TDBListaDeValores *cbxNatureza = nullptr;
    TDBListaDeValores *cbxTipo = nullptr;
    TDBEdicao *edtContaReferencial = nullptr;
    TDBEdicao *edtContaReferencialFCONT = nullptr;
    // the referential accounts picked from the referential charts, by description
    TDBEdicaoPesquisa *cbxContaReferencial = nullptr;
    TDBEdicaoPesquisa *cbxContaReferencialFCONT = nullptr;
    TDBListaDeValores *cbxNaturezaSPED = nullptr;
    TDBListaDeValores *cbxNaturezaMANAD = nullptr;
    TDBEdicao *edtDemonstrativo = nullptr;
    TDBDataHora *edtInativa = nullptr;
    QWidget *pnlFilial = nullptr;
    TDBEdicao *edtFilial = nullptr;
    QWidget *pnlDIME = nullptr;
    TDBEdicao *edtItemAPD = nullptr;
    TDBEdicao *edtItemDRE = nullptr;
    TDBEdicao *edtGrupoSubConta = nullptr;
    TDBEdicao *edtContaCorrelata = nullptr;
    // the other accounts of the plan in the group typed beside it
    TDBEdicaoPesquisa *cbxContaCorrelata = nullptr;
    QWidget *pnlRateio = nullptr;
    TDBEdicao *edtRateio = nullptr;
    TDBEdicaoPesquisa *cbxRateio = nullptr;
    TGradeEdicao *grdRateioProprio = nullptr;
    ui::DatasetGrid *grdRatPorcentuais = nullptr;

    db::Dataset qryRatCCCtb{QStringLiteral("qryRatCCCtb")};
    db::DataSource dtsRatCCCtb{&qryRatCCCtb};
    db::Dataset qryRatPorcentuais{QStringLiteral("qryRatPorcentuais")};
    db::DataSource dtsRatPorcentuais{&qryRatPorcentuais};
    db::Dataset qryCCusto{QStringLiteral("qryCCusto")};
    db::Dataset qryPlanoReferencial{QStringLiteral("qryPlanoReferencial")};
    db::Dataset qryPlanoReferencialFCONT{QStringLiteral("qryPlanoReferencialFCONT")};
    db::Dataset qryContaCorrelata{QStringLiteral("qryContaCorrelata")};

    void AtualizarControles() override;

protected:
    void ValidarCodigo(const QString &codigo) override;
    void VerificarExclusao(const QString &codigo) override;
    QString PerguntaDeExclusao(const QString &codigoFormatado, db::Dataset &nivel) override;
    void AntesDePostar() override;
    void AposPostar(const QString &codigo) override;
    void AntesDeExcluir(const QString &codigo) override;
    void AoCarregar() override;
    void AoNovo(const QString &irmao) override;
    bool OutrasAlteracoes() const override;
    void DescartarOutrasAlteracoes() override;
    void AposGravar(const QString &codigo) override;
    bool TeclaEnterPropria(QWidget *foco) override;
    void AposLerArvore() override;
    void FormClose(TAcaoFechamento &acao) override;

private:
    bool Analitica() const;
    void AbrirRateio();
    void ColocarContaEmEdicao();
    // The correlated-account list read again for the group and the account shown.
    void AbrirContasCorrelatas();
    int plano_ = 0;
    bool rateio_ = false;
    bool alterado_ = false;
    double soma_ = 0;
    double valorDaLinha_ = 0;
    double valorAoEditar_ = 0;
};

void AbrirEdicaoPlanoContas(std::unique_ptr<TSolicitante> solicitante = {});
