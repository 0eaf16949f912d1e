#pragma once
// The renegotiation's windows: "Fatura: Renegociação" (the faturas with pending billing documents,
// "Renegociar..." over the selected ones), the rows' dialog "Parcela faturada: Novos vencimentos"
// (or "Documento devolvido: Novos vencimentos" for a returned document), and the return road the
// document save calls, with the credit's editor.
#include "Sf/faturas/FaturaConsulta.h"
#include "Sf/faturas/Renegociacao.h"

#include <QDialog>

class QTableWidget;
class QPushButton;

// The rows as typed: "Valor devolvido" (return mode only), "Doc.", "Número", "Série", "Emissão"
// (billing documents only), "Valor", "Vencimento", "Histórico". Insert adds a row, Ctrl+Delete
// removes the current one. OK only when the total is the starting one.
class TRenegociacaoDocfin : public QDialog {
    Q_OBJECT
public:
    TRenegociacaoDocfin(QWidget *dono, const std::vector<sf::faturas::TParcelaRenegociada> &linhas, bool devolucao, bool comEmissao);

    std::vector<sf::faturas::TParcelaRenegociada> Linhas() const;
    double TotalInicial() const { return totalInicial_; }
    // "OK": false, the total's message shown and the dialog open, when the total changed.
    bool btnOKClick();
    void InserirLinha();
    void ExcluirLinha();

    QTableWidget *grdDocfin = nullptr;
    QPushButton *btnOK = nullptr, *btnCancelar = nullptr;

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    int Coluna(const QString &titulo) const;
    void Linha(int r, const sf::faturas::TParcelaRenegociada &l);
    bool devolucao_, comEmissao_;
    double totalInicial_ = 0;
    QStringList colunas_;
};

namespace sf::faturas {
// The billing documents' dialog and its writing; true when it was confirmed and the writing ran
// (an error of the writing is shown and gives false).
bool RenegociarParcelas(const QList<int> &numeros, bool pagar, bool devolucao);
// The widgets of the return road, the credit in the financial-document editor (kind 41).
TInterfaceDaDevolucao InterfaceDaDevolucao();
bool CriarCreditoNoEditor(const TCreditoDaDevolucao &credito);
// What the document save calls after a new return.
void InstalarRenegociacaoDoDevolvido();
void AbrirRenegociacaoFaturas(int tipo);
}

// "Fatura: Renegociação": the faturas with a pending billing document, their pending billing
// documents (several may be selected) and their origins; "Renegociar..." opens the dialog.
class TRenegociacaoFaturas : public TExclusaoFaturas {
    Q_OBJECT
public:
    TRenegociacaoFaturas(QWidget *dono, int tipo);
    void btnRenegociarClick();
};
