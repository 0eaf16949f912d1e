#pragma once
// "Faturas: Edição": the fatura prepared from the grouped documents before it is generated: its
// row filled from the first document, the billing documents proposed per due date (or one on a
// fixed date) with code, number and series, edited in the grid (bar codes on the payable side),
// validated by "Faturar" (mrYes); the caller then asks GerarFatura.
#include "Sf/faturas/Faturas.h"

#include "Repositorio/forms/evolucao/EvolucoesFinanceiras.h"

#include <QDialog>
#include <QStringList>

#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class TDBEdicaoPesquisa;
namespace db {
class Dataset;
}
class QTableWidget;
class QTreeWidget;

class TEdicaoFaturas : public QDialog {
    Q_OBJECT
public:
    // The arguments in their order: owner, side, the grouped documents' internal numbers (the
    // first the reference), the origin document code, a fixed due date (invalid: one per due
    // date), the return-negotiation mode and whether to offer the withholding choice.
    TEdicaoFaturas(QWidget *dono, bool receber, const QStringList &numeros, const QString &codigoDeOrigem, const QDate &vencimento,
                   bool negociacaoDeDevolucao, bool oferecerRetencao);
    ~TEdicaoFaturas() override;

    bool NaoInicializado() const { return naoInicializado_; }
    // The callers' name for the same: the window could not be built and is freed unshown.
    bool FalhaNaCriacaoDoFaturamento() const { return NaoInicializado(); }
    bool Receber() const { return receber_; }
    double TotalAgrupado() const { return total_; }
    QDate UltimoVencimento() const { return ultimoVencimento_; }

    // The fatura row and its billing rows as the window holds them.
    sf::faturas::TCabecalhoDaFatura Cabecalho() const;
    std::vector<sf::faturas::TCobranca> &Cobrancas() { return cobrancas_; }
    // The grid shows the rows again after a program changed them.
    void MostrarCobrancas();

    // The bar code typed into a payable's billing row: read, checked and taken, or refused with
    // its message (false, the row as it was).
    bool DefinirCodigoDeBarras(int linha, const QString &codigo);
    // "Tipo de título": "99" opens "Descrição (Outros)", any other clears it.
    void TipoTituloChange();
    // The supplier's number, with derived numbering, numbers every billing row.
    void FaturaForChange();

    // The payable's payment form: "TED" needs the supplier's bank details, "PIX" its key; a
    // refusal is told and the form goes back to none.
    bool FormaDePagamentoChange();
    // The receivable's account: its portfolios ("Carteira"), or the account's own codes.
    void CarregarCarteiras();
    void CarteiraChange();

    // A billing row added at `linha` (the billing code, nothing else), or deleted.
    void InserirCobranca(int linha);
    void ExcluirCobranca(int linha);
    static bool CobrancaEmBranco(const sf::faturas::TCobranca &c);

    // "Faturar": true (and mrYes) when the fatura may be generated; rows left blank are dropped.
    bool Validar();
    // What a generation of the window as it stands writes.
    sf::faturas::TPedidoDeFatura Pedido();
    // Writes the fatura behind the progress window; false after a cancel or an error (shown).
    bool GerarFatura();
    // What the last generation wrote.
    const sf::faturas::TResultadoDaFatura &Resultado() const { return resultado_; }
    // A test's stand-in for the progress window's list and cancel button; none: the window.
    sf::faturas::TAcompanhamento *Acompanhamento = nullptr;

    QLineEdit *edtParte = nullptr, *edtFaturaFor = nullptr, *edtDescricaoOutros = nullptr, *edtLocal = nullptr,
              *edtOperacao = nullptr, *edtConta = nullptr, *edtHistorico = nullptr, *edtFilial = nullptr;
    QComboBox *cbxTipoTitulo = nullptr, *cbxFormaDePagamento = nullptr, *cbxCarteira = nullptr;
    // the names beside the party's and the account's codes
    TDBEdicaoPesquisa *cbxParte = nullptr, *cbxConta = nullptr;
    QDateEdit *edtDataEmi = nullptr;
    QLineEdit *edtCodigoCarteira = nullptr, *edtNumeroCarteira = nullptr, *edtCodigoRemessa = nullptr;
    QCheckBox *chkReterNaPrimeira = nullptr, *chkIgnorarDiferenca = nullptr;
    QTableWidget *grdCobrancas = nullptr;
    QLabel *lblTotal = nullptr;
    QPushButton *btnFaturar = nullptr, *btnCancelar = nullptr;

protected:
    // Enter moves through the header's controls instead of pressing "Faturar"; in the grid,
    // Insert, Down past the last row and Ctrl+Delete (asked) add and delete billing rows.
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void Construir(const QDate &vencimento);
    void PreencherCabecalho();
    void MontarGrade();
    void PreencherTiposDeTitulo();
    void LerDocumentosDeCobranca();
    QString DescricaoDoDocumento(const QString &codigo) const;
    void LerDaGrade();
    int Coluna(const char *campo) const;
    static db::Dataset *ListaDePesquisa(std::unique_ptr<db::Dataset> &propria, const QString &sql);

    bool receber_;
    QList<int> numeros_;
    QString codigoDeOrigem_;
    bool devolucao_, oferecerRetencao_, personalizacao17_;
    bool naoInicializado_ = false;
    bool mostrando_ = false;
    sf::faturas::TNumeracaoDaCobranca numeracao_;
    std::map<int, double> pendentes_;
    std::vector<sf::faturas::TCobranca> cobrancas_;
    double total_ = 0;
    QDate ultimoVencimento_;
    QStringList colunas_;
    QVariant parte_;
    sf::faturas::TResultadoDaFatura resultado_;
    QList<QWidget *> controlesDoCabecalho_;
    // the billing codes (`DOCUMENT` of type "Cobrança"): description, code
    QStandardItemModel *documentosDeCobranca_ = nullptr;
    std::unique_ptr<db::Dataset> listaDePartes_, listaDeContas_;
    QList<QWidget *> pesquisas_;
};

namespace sf::faturas {
// What the document save calls for a document paid by "Parcelamento Bancário": this editor over
// the saved document on its own side, confirmed and generated inside the save's transaction.
void InstalarFaturamentoNaGravacao();
}
