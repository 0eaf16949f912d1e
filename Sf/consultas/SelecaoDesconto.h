#pragma once
// "Desconto - Antecipação de recebíveis": the receivables of each step of a discount at the bank
// (received, written off, reversed) and of its undoing, in six modes. The steps go through the
// settlement; the undoing is the window's own, each in one transaction that changes a
// receivable only from the state it was listed in.
#include "Quitacao/Quitacao.h"
#include "Repositorio/forms/janela/Janela.h"

#include <QDate>
#include <functional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

enum class TModoDesconto { Recebimento, Baixa, Estorno, CancelamentoRecebimento, CancelamentoBaixa, CancelamentoEstorno };
// The mode of a menu item's text ("Recebimento", ..., "CancelamentoEstorno").
TModoDesconto ModoDeDesconto(const QString &texto);

struct TLinhaDeDesconto {
    int Cliente = 0, Interno = 0, Conta = 0;
    QString Nome, Documento, Numero, Serie, Historico, Situacao, Filial, Tipo;
    QDate Emissao, Vencimento;
    double Valor = 0;
    // the discount document, the write-off and the reversal payable, where the mode lists them
    QDate DataDoDesconto, DataDaBaixa, DataDoEstorno;
    double ValorDoDesconto = 0, ValorDoEstorno = 0;
    int InternoDoDesconto = 0, LancamentoBancario = 0, InternoDoEstorno = 0;
};
std::vector<TLinhaDeDesconto> PesquisarDescontos(TModoDesconto modo, const QDate &de, const QDate &ate);

// The three undo steps, on a listed row. The receipt of several receivables under one bank entry
// is undone for all of them, after `confirmar` agreed to the question naming them (asked before
// anything is written). A row changed since it was listed is refused with "Situação do documento
// <n> foi alterada por outro usuário. Refaça a pesquisa". A journal entry of the closed
// accounting period the step deletes (the write-off's, the receipt's discount documents', the
// charge-back payable's) goes only with an authoriser, asked before the transaction and logged;
// without one the step is refused.
void CancelarRecebimento(const TLinhaDeDesconto &linha, const std::function<bool(const QString &)> &confirmar);
void CancelarBaixa(const TLinhaDeDesconto &linha);
void CancelarEstorno(const TLinhaDeDesconto &linha);

class TSelecaoDesconto : public TJanela {
    Q_OBJECT
public:
    TSelecaoDesconto(QWidget *dono, TModoDesconto modo, std::unique_ptr<TSolicitante> solicitante = {});
    TModoDesconto Modo;
    QLineEdit *edtDe = nullptr, *edtAte = nullptr;
    QPushButton *btnPesquisar = nullptr, *btnExecutar = nullptr, *btnFechar = nullptr;
    QTreeWidget *grdDocumentos = nullptr;
    QLabel *lblTotal = nullptr;
    std::vector<TLinhaDeDesconto> Linhas;
    double TotalSelecionado = 0;

    void Pesquisar(bool avisar = true);
    void btnExecutarClick();
    // The settlement request of the step (modes 1 to 3) for the selected rows, on `data` through
    // account `conta` and bank document `documento`.
    TPedidoDeQuitacao PedidoDoPasso(const QDate &data, int conta, const QString &documento) const;
    // Asks the step's date, account and document; false when cancelled. Tests replace it.
    static std::function<bool(QWidget *, TModoDesconto, QDate &, int &, QString &)> PedirDadosDoPasso;

    // The write-off of each receivable is reviewed first; the reviewed lines go in the request.
    // False when the operator leaves a review without OK: nothing is written off.
    bool RevisarBaixa(TPedidoDeQuitacao &pedido);
    // A discount's receipt and its charge-back open a 'Desconto' document each: every one is
    // reviewed first, over the row in memory as the step will write it, and its reviewed lines
    // go in the request. False when the operator leaves a review without OK: nothing is written.
    bool RevisarDocumentosDeDesconto(TPedidoDeQuitacao &pedido);

private:
    std::vector<const TLinhaDeDesconto *> selecionadas() const;
};

void AbrirSelecaoDesconto(const QString &modo, std::unique_ptr<TSolicitante> solicitante = {});
