#pragma once
// "Bens: Edição" and "Bens: Aquisição": the asset record with its rates, opening balances,
// acquisition, posting accounts of its account, CIAP and PIS/COFINS data. In acquisition mode
// only new assets are entered, each with its acquisition occurrence.
#include "Repositorio/forms/edicao/EdicaoBase.h"
#include "platform/db/DataSource.h"

#include <QStringList>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TDBChave;
class TDBCheckBox;
class TDBEdicao;
class TDBEdicaoPesquisa;
class TGradeEdicao;
class TwwDBComboBox;

class TEdicaoBens : public TEdicaoBase {
    Q_OBJECT
public:
    TEdicaoBens(QWidget *dono, bool manutencao, std::unique_ptr<TSolicitante> solicitante = {});
    ~TEdicaoBens() override;

    void AntesDeGravarRegistro() override;
    void AposGravarRegistro() override;
    void AposIncluir() override;
    void AposAlterar() override;
    void AtualizarControles();
    // Models '55' and '57' (electronic documents) need the access key; the others take none.
    static void VerificarChaveDoDocumentoDeEntrada(db::Dataset &documento);
    void edtTaxadepButtonClick();
    void lblCentrosDeCustoClick();

    bool ModoAquisicao() const { return modoAquisicao_; }

    QTabWidget *pgcBens = nullptr;
    TDBChave *edtNumbem = nullptr;
    // the master's boxes by column
    QMap<QString, TDBEdicao *> Campos;
    // the asset account's lookup: the analytic accounts of the plan in force
    TDBEdicaoPesquisa *cbxCodcta = nullptr;
    db::Dataset qryContasAnaliticas{QStringLiteral("qryContasAnaliticas")};
    // the acquisition's counter-account lookup, on its own list: the box moves it as typed
    TDBEdicaoPesquisa *cbxContaAquisicao = nullptr;
    db::Dataset qryContasContraPartida{QStringLiteral("qryContasContraPartida")};
    // the lookups beside the record's code boxes, by column: the attached and the constructed
    // asset, place, responsible person, cost centre, manufacturer and vehicle
    QMap<QString, TDBEdicaoPesquisa *> Pesquisas;
    db::Dataset qryAgregados{QStringLiteral("qryAgregados")};
    db::Dataset qryLocais{QStringLiteral("qryLocais")};
    db::Dataset qryCadastros{QStringLiteral("qryCadastros")};
    db::Dataset qryNomesCadastro{QStringLiteral("qryNomesCadastro")};
    db::Dataset qryCentrosDeCusto{QStringLiteral("qryCentrosDeCusto")};
    db::Dataset qryVeiculos{QStringLiteral("qryVeiculos")};
    db::Dataset qryBensConstruidos{QStringLiteral("qryBensConstruidos")};
    // "Depreciação não gera crédito de PIS/COFINS", and the combos of the depreciation account,
    // the situation and two yes-or-no columns of the CIAP
    TDBCheckBox *chkSemCreditoPIS = nullptr;
    TwwDBComboBox *cbxContaDepreciacao = nullptr, *cbxSituacao = nullptr, *cbxOrigemAtivoCirculante = nullptr, *cbxEBemConstruido = nullptr;
    // what the CIAP documents' grids lend their emitter and issuer indicator cells
    TDBEdicaoPesquisa *cbxEmitenteEntrada = nullptr, *cbxEmitenteSaida = nullptr;
    TwwDBComboBox *cbxIndEmitenteEntrada = nullptr, *cbxIndEmitenteSaida = nullptr;
    QLabel *lblLocalAtual = nullptr;
    QLabel *lblCentroDeCustoAtual = nullptr;
    QPushButton *btnTaxas = nullptr;
    QPushButton *lblCentrosDeCusto = nullptr;
    QWidget *grpSaldos = nullptr;
    QWidget *grpAquisicao = nullptr;
    // "Saldos iniciais": VALBEM and VALDEP of the four groups
    QLineEdit *edtValBem[4] = {};
    QLineEdit *edtValDep[4] = {};
    // "Registro da adição": the acquisition's history and counter-account
    QLineEdit *edtHistoricoAquisicao = nullptr;
    QLineEdit *edtContaAquisicao = nullptr;
    // the posting accounts of the asset account (TABCTA), typed only when it has none, each
    // beside its lookup: credit accounts for the accumulated depreciation, debit ones for
    // expense and cost, any analytic account for the rest
    QMap<QString, QLineEdit *> ContasDoBem;
    QMap<QString, TDBEdicaoPesquisa *> PesquisasDasContas;
    db::Dataset qryContasDoBem{QStringLiteral("qryContasDoBem")};
    db::Dataset qryContasCredorasDoBem{QStringLiteral("qryContasCredorasDoBem")};
    db::Dataset qryContasDevedorasDoBem{QStringLiteral("qryContasDevedorasDoBem")};
    // "CIAP": its pages, the boxes of the constructed asset and the document grids
    QTabWidget *pgcCIAP = nullptr;
    QWidget *tbsDocsEntrada = nullptr, *tbsOutrosCreditos = nullptr, *tbsSaidaCIAP = nullptr;
    QWidget *grpBemConstruido = nullptr, *grpEBemConstruido = nullptr;
    TwwDBComboBox *cbxTipoCIAP = nullptr, *cbxMotivoSaidaCIAP = nullptr;
    TGradeEdicao *grdDocsEntrada = nullptr, *grdOutrosCreditos = nullptr, *grdDocsSaida = nullptr;
    // "PIS/COFINS": its data only with the credit, the credit base only for nature '10'
    TDBCheckBox *cbxTemCredPIS = nullptr;
    QWidget *pnlPISCOFINS = nullptr, *pnlBaseCredito = nullptr;

    db::Dataset qryTxdepbem{QStringLiteral("qryTxdepbem")};
    db::DataSource dtsTxdepbem{&qryTxdepbem};
    // The cost centres the allocations' descriptions come from, declared first: the
    // allocations' lookup column reads it.
    db::Dataset qryNomesDosCentrosDeCusto{QStringLiteral("qryNomesDosCentrosDeCusto")};
    db::Dataset qryBensContacc{QStringLiteral("qryBensContacc")};
    db::DataSource dtsBensContacc{&qryBensContacc};
    db::Dataset qryDocsEntrada{QStringLiteral("qryDocsEntrada")};
    db::DataSource dtsDocsEntrada{&qryDocsEntrada};
    db::Dataset qryOutrosCreditos{QStringLiteral("qryOutrosCreditos")};
    db::DataSource dtsOutrosCreditos{&qryOutrosCreditos};
    db::Dataset qryDocsSaida{QStringLiteral("qryDocsSaida")};
    db::DataSource dtsDocsSaida{&qryDocsSaida};

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void CarregarComplementos();
    void RecarregarListasDeBens();
    bool modoAquisicao_ = false;
    bool tabctaExiste_ = false;
    bool incluindoBem_ = false;
    QStringList digitado_, contasDigitadas_;
    QWidget *edtDataUltimaApuracao_ = nullptr;
    db::SourceListener ouvinte_;
};

namespace assets {
// The TABCTA columns of the four groups, in the order the "Ativo" page shows them.
const QStringList &ColunasDeContasDoBem();
void RegistrarEdicaoDosBens();
}
