#pragma once
#include <QPointer>
#include <QString>

class QAbstractButton;
class QWidget;
class TChavePixFornecedor;
class TEdicaoBase;
namespace db {
class Dataset;
class Field;
}

// The controls of the client's and the supplier's "Tributos" and of their posting accounts that
// the rules read or change. Any may be null: a rule leaves a missing control alone, and a check
// box that is missing is read from its field.
struct TControlesTributos {
    // Client, sub-tab "Tributos"
    QAbstractButton *chkClienteContribuinteIPI = nullptr;   // "Calcular IPI" (ContribuinteIPI)
    QWidget *edtObsNaoContribuinteIPI = nullptr;            // observation code
    QWidget *cbxObsNaoContribuinteIPI = nullptr;            // and its look-up
    QWidget *cbxCSTIPI = nullptr;
    QAbstractButton *cbxGerarDebitoPISCOFINS = nullptr;     // "Não gerar débito de PIS/COFINS" (RetemPISCOFINS, 'N' ticked)
    QWidget *cbxCSTPISCOFINS = nullptr;
    QWidget *chkRetemISS = nullptr;
    QAbstractButton *chkRetemTributosFederaisVenda = nullptr;  // "Retem Tributos Federais"
    QWidget *pnlRetemTributosFederaisVenda = nullptr;       // its panel
    QAbstractButton *chkRetentorPIS = nullptr;
    QAbstractButton *chkRetentorCOFINS = nullptr;
    QAbstractButton *chkRetentorCSLL = nullptr;
    // Client posting accounts
    QAbstractButton *cbxContabilizarProvisaoCliente = nullptr;
    QWidget *edtContabilizacaoCliente = nullptr;
    QWidget *lblContabilizacaoAdiantamentoCliente = nullptr;
    QWidget *edtContabilizacaoAdiantamentoCliente = nullptr;
    // Supplier, sub-tab "Tributos"
    QWidget *chkCreditoPIS = nullptr;                       // "Não gerar crédito de PIS/COFINS"
    QWidget *chkRetemPIS = nullptr;
    QWidget *chkRetemCOFINS = nullptr;
    QWidget *chkRetemCSLL = nullptr;
    QWidget *chkETerceiro = nullptr;
    QWidget *chkOptanteSimplesNacional = nullptr;           // always disabled here
    QWidget *chkProdutorRuralFornecedor = nullptr;          // always disabled here
    // Supplier posting accounts
    QAbstractButton *cbxContabilizarProvisaoFornecedor = nullptr;
    QWidget *edtContabilizacaoFornecedor = nullptr;
    QWidget *lblContabilizacaoAdiantamentoFornec = nullptr;
    QWidget *edtContabilizacaoAdiantamentoFornec = nullptr;
    // The registration's kind ("CP&F"); without it a CGCCPF shorter than 14 is a person
    QAbstractButton *rbtCPF = nullptr;
    // The role tabs; a missing tab counts as shown
    QWidget *tbsCliente = nullptr;
    QWidget *tbsFornecedor = nullptr;
};

// The tax and accounting settings of the client and supplier roles of a registration: what the
// company's parameters show and enable, the defaults and resets that keep the client's flags in
// line with the kind of person, the Simples Nacional rule of the supplier, the posting-rule
// dialogs of the four accounts and the checks before a save.
//
// Wiring in the registration window (TabelaEdicao on CADASTRO, qryCliente on CLIENTE,
// qryFornecedor on FORNEC):
//   constructor, after the role datasets are opened (construction step "tax visibility"):
//       Tributos = std::make_unique<TCadastroTributos>(*this, TabelaEdicao, qryCliente, qryFornecedor, controles);
//       Tributos->UsarChavePix(Pix.get());  Tributos->AplicarVisibilidade();
//   the click of each control named like a method below -> that method;
//   the click of "Não informar GTIN das mercadorias na NFe" -> cbxGerarDebitoPISCOFINSClick();
//   the click of "Não precisa informar OS...", "Contribuinte do IPI", "Contribuinte ICMS", "Produtor Rural",
//       "Nota de serviço emitida pela PBH", "Optante pela CPRB" -> chkClienteContribuinteIPIClick();
//   the click of the eight supplier qualification boxes -> cbxContabilizarProvisaoClienteClick();
//   the click of ETerceiro -> cbxContabilizarProvisaoFornecedorClick();
//   the ellipsis button of each of the four account editors -> its edtContabilizacao...ButtonClick();
//   leaving "Simples Nacional" -> edtTipoSimplesNacionalExit();
//   a new client row, after its addresses -> NovoCliente();  a new supplier row -> NovoFornecedor();
//   every role change while "FORNECEDOR" is listed -> AplicarSimplesNacional();
//   the client tab shown, after its addresses -> ClienteMostrado();
//   AntesDeGravarRegistro -> AntesDeGravarRegistro() (client checks, delivery-city warning, PIX key).
class TCadastroTributos {
public:
    TCadastroTributos(TEdicaoBase &janela, db::Dataset &TabelaEdicao, db::Dataset &qryCliente,
                      db::Dataset &qryFornecedor, const TControlesTributos &controles);

    // The supplier's PIX key checked last before a save.
    void UsarChavePix(TChavePixFornecedor *pix) { chavePix_ = pix; }

    // What the company's parameters show and enable, at construction.
    void AplicarVisibilidade();

    void chkClienteContribuinteIPIClick();
    void cbxGerarDebitoPISCOFINSClick();
    void chkRetemTributosFederaisVendaClick();
    void cbxContabilizarProvisaoClienteClick();
    void cbxContabilizarProvisaoFornecedorClick();
    void edtTipoSimplesNacionalExit();

    void edtContabilizacaoClienteButtonClick();
    void edtContabilizacaoFornecedorButtonClick();
    void edtContabilizacaoAdiantamentoClienteButtonClick();
    void edtContabilizacaoAdiantamentoFornecButtonClick();

    // A new client row: the flags that a person cannot have, the ICMS contributor of a company
    // with a state registration, then the account defaults.
    void NovoCliente();
    // A new supplier row: the account defaults.
    void NovoFornecedor();
    // The client tab shown: a person withholds nothing.
    void ClienteMostrado();
    // The company's default accounts of a new role row; raises when the parameters lack them.
    void PadroesContabeisCliente();
    void PadroesContabeisFornecedor();
    // Simples Nacional "2" or "3" withholds no PIS, COFINS or CSLL of the supplier; only when
    // the supplier dataset holds a row.
    void AplicarSimplesNacional();

    // Raises the first client check that fails; warns of a delivery address without a city;
    // then the supplier's PIX key.
    void AntesDeGravarRegistro();

private:
    bool PessoaFisica() const;
    bool Marcado(QAbstractButton *caixa, db::Dataset &dataset, const char *campo, const char *valorMarcado) const;
    void EditarConta(db::Dataset &dataset, const char *campo);
    void PadroesContabeis(db::Dataset &dataset, const char *conta, const char *adiantamento);

    TEdicaoBase &janela_;
    db::Dataset &TabelaEdicao_;
    db::Dataset &qryCliente_;
    db::Dataset &qryFornecedor_;
    TControlesTributos c_;
    TChavePixFornecedor *chavePix_ = nullptr;
};
