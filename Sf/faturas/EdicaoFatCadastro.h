#pragma once
// The billing templates typed in the document editor itself: "Geração de cobrança" (a
// receivable of kind 6, the plain charge) and "Faturamento de serviço" (an output service note,
// kind 1). The template is the editor's own record, with its lookups, classification, transfer,
// items, instalments and withholdings; "Gerar" reads it and runs the batch (CobrancaEmLote.h)
// behind the progress window.
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/faturas/CobrancaEmLote.h"

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class TDBDataHora;
class TDBEdicao;
class QFormLayout;
class TEvolucaoGeracaoCobranca;

class TEdicaoFatCadastro : public TEdicaoDocFinanceiro {
    Q_OBJECT
public:
    // direta: "Geração direta..." (the same plain charge here).
    TEdicaoFatCadastro(QWidget *dono, bool direta);

    // "Gerar": false when nothing ran (no one selected, or the template refused), the window
    // open and the template as typed.
    bool GerarClick();
    // "Limpar": a new empty template through the editor.
    void LimparClick();
    TEvolucaoGeracaoCobranca *Evolucao() const { return evolucao_; }
    bool Direta() const { return direta_; }

    // The template as the run takes it, read from the editor's record and its details.
    sf::faturas::TModeloDeCobranca Modelo();
    sf::faturas::TOpcoesDaCobranca Opcoes() const;
    // The first person of the selection goes into the template's customer, so the editor gives
    // it what a customer brings (its classification among it).
    void BuscarPrimeiroCadastro();
    // Shows the classification, transfer and accounting tabs only while the template's own
    // classification is kept.
    void cbxFixarClassificacaoClick();
    // The company transfers between cost centres (`UsarTransfEntreCentroCusto`).
    bool Transferencia() const { return transferencia_; }
    // The company posts its documents' provisions (`CtbIntegradaFin` 'S' or 'O').
    bool ContabilidadeIntegrada() const;

    // The class mode (switch 9 or 10, not direct): "Turma" lists the active classes and "Gerar"
    // charges their students (GerarMensalidades); with 10 the class's formula sets what may be
    // typed.
    bool ModoTurma() const { return turma_; }
    QString CodigoDaTurma() const;
    int FormulaDaTurma() const;
    // The "Parâmetros" tab of the class charges (switch 10, not direct): the scholarships' categories,
    // the monitor payment and the enrolment, each group kept in the options table under its
    // name, one "edit.Text=value" line per edit.
    QWidget *tbsParametros = nullptr;
    QLineEdit *edtCentroDeCusto = nullptr;  // the single cost centre of the class charges
    QLineEdit *edtIncentivo = nullptr, *edtSeguro = nullptr, *edtDA = nullptr, *edtCreditoEducativo = nullptr, *edtBolsaFamilia = nullptr,
              *edtBolsaSindicato = nullptr, *edtBolsaEmpresa = nullptr, *edtBolsaConvenio = nullptr, *edtContraPartidaBC = nullptr;
    QLineEdit *edtContaMonitoria = nullptr, *edtHistoricoMonitoria = nullptr, *edtDocumentoMonitoria = nullptr, *edtOperacaoMonitoria = nullptr,
              *edtCategoriaMonitoria = nullptr;
    QLineEdit *edtContaMatricula = nullptr, *edtHistoricoMatricula = nullptr, *edtDocumentoMatricula = nullptr, *edtOperacaoMatricula = nullptr,
              *edtCategoriaMatricula = nullptr;
    bool ComParametros() const { return tbsParametros != nullptr; }
    void LerOpcoesDaTurma();
    void GravarOpcoesDaTurma();
    sf::faturas::TOpcoesDaTurma OpcoesDaTurma() const;
    struct TGrupoDeOpcoes {
        QString Identificador;
        QList<QLineEdit *> Edicoes;
    };
    QList<TGrupoDeOpcoes> GruposDeOpcoes() const;

    // Own controls on the main tab.
    TDBEdicao *edtContaCobranca = nullptr, *edtValorCobranca = nullptr;
    TDBDataHora *edtVencCobranca = nullptr;
    QComboBox *edtClasse = nullptr;
    QLineEdit *edtCobrancaCadastro = nullptr, *edtCodigoCobranca = nullptr;
    QCheckBox *cbxIgnorarClasse = nullptr, *cbxFixarClassificacao = nullptr, *cbxVerificarDuplicidade = nullptr,
              *cbxFixarEmissao = nullptr;
    QDateEdit *edtMesfin = nullptr;

    // "Limpar" and closing drop nothing without a word and ask nothing: the template is never
    // saved by the editor.
    void DataSetsCancel() override {}
    void AbrirNovoregistro() override;
    // The provision a template's copy balances to: its value (the class mode adds its grants).
    double CalcularValorLiquido() override;
    // One charge of the plain run through the editor's own save, inside the run's transaction:
    // a new record with the copy's header and lines, saved with every check a typed receivable
    // passes; after it the editor shows the run's first charge (primeiro), or this one.
    int GravarCopia(const sf::faturas::TCopiaDaCobranca &c, int primeiro);
    // "Gerar" does not wait for a change, as a save does: it is on until a notes' run is over.
    void AtualizarControles() override;

protected:
    void FormCloseQuery(bool &podeFechar) override;
    // "Gerar" on (off once the notes ran, until "Limpar").
    void LigarGerar(bool ligar);
    // Called by the constructors once the editor is built: the template's kind, its caption.
    TEdicaoFatCadastro(QWidget *dono, int tipo, const QString &legenda);
    void MontarControles(bool notas);
    // The run over the selected persons; the notes run theirs.
    virtual sf::faturas::TResultadoDaCobranca Executar(const sf::faturas::TModeloDeCobranca &m, const sf::faturas::TOpcoesDaCobranca &o,
                                                       const std::vector<sf::faturas::TPessoaDaCobranca> &pessoas,
                                                       sf::faturas::TAcompanhamentoDaCobranca &a);
    virtual bool Notas() const { return false; }
    // What the window does once the run is over: the charges close it.
    virtual void AposGerar() { Fechar(); }

private:
    void MontarTurma(QWidget *painel, QFormLayout *f);
    // the formula box and the chosen class set what may be typed (switch 10)
    void AjustarPelaTurma();
    // The template's provision lines (their columns by name) and its customer, taken as the run
    // starts: a copy whose classification is kept takes them, scaled to its value.
    std::vector<QVariantMap> provisaoDoModelo_;
    QVariant clienteDoModelo_;
    void CopiarProvisaoDoModelo(int cliente);
    // The provision lines given, on a header of their own, as the copy's entry.
    void LancarProvisao(const std::vector<QVariantMap> &linhas, const std::function<void(db::Dataset &, const QVariantMap &)> &ajustar);
    // What the copy being saved balances its provision entry to (0: its value).
    double valorLiquido_ = 0;
    // The enrolments' own receivable editor (kind 0), made on the first one, hidden.
    std::unique_ptr<TEdicaoDocFinanceiro> matricula_;
    // The monitors' payable editor (kind 0), likewise.
    std::unique_ptr<TEdicaoDocFinanceiro> pagamento_;
    bool direta_ = false, transferencia_ = false, turma_ = false, comFormula_ = false, gerar_ = true;
    TEvolucaoGeracaoCobranca *evolucao_ = nullptr;
};

class TEdicaoFatSVCadastro : public TEdicaoFatCadastro {
    Q_OBJECT
public:
    explicit TEdicaoFatSVCadastro(QWidget *dono);
    // The note as the run copies it: the header, its items, instalments and ISS withheld.
    sf::faturas::TModeloDeNota ModeloDaNota();

protected:
    sf::faturas::TResultadoDaCobranca Executar(const sf::faturas::TModeloDeCobranca &m, const sf::faturas::TOpcoesDaCobranca &o,
                                               const std::vector<sf::faturas::TPessoaDaCobranca> &pessoas,
                                               sf::faturas::TAcompanhamentoDaCobranca &a) override;
    bool Notas() const override { return true; }
    // the window stays for the next template, "Gerar" off until it is cleared
    void AposGerar() override;
};

namespace sf::faturas {
// The window made, or null (and freed) when the editor refused to start.
TEdicaoFatCadastro *CriarGeracaoCobranca(QWidget *dono, bool direta);
TEdicaoFatSVCadastro *CriarFaturamentoDeServico(QWidget *dono);
}
