#pragma once
// "Edição de situação de documentos a pagar": a follow-up situation (SITUACAO) assigned to
// payables typed by their internal number, on the instalment due (or paid) in a period; the
// save writes the column Situação of the payable or instalment and one HistoricoSituacao row
// per grid row with the operator's name, all in one transaction. SITPGTO is only read.
#include <QDate>
#include <QDateTime>
#include <QDialog>
#include <QString>

#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace db {
class Connection;
}

namespace sf {

// One instalment of a payable as DOCFINO gives it.
struct TParcelaDaSituacao {
    int Numint = 0;
    QString Documento;
    QVariant Numero;
    int Fornecedor = 0;
    QString Nome;
    QDateTime Vencimento;
    double Valor = 0;
    QString Tabela;  // "DOCPAG" or "DOCPAGVC"
    int IdTabela = 0;
    QString Historico;
};

// The instalments of `numint` pending and due in the period, or settled and paid in it.
std::vector<TParcelaDaSituacao> ParcelasDaSituacao(db::Connection &c, int numint, const QDate &de, const QDate &ate, bool quitados);
// "Documento não encontrado, ou não está pendente." / "... quitado."
QString RecusaDaParcela(bool quitados);
// The supplier has an advance with a balance still to be used.
bool FornecedorComAdiantamentos(db::Connection &c, int fornecedor);

struct TLinhaDaSituacao {
    TParcelaDaSituacao Parcela;
    int Situacao = 0;
    QDateTime Data;
};
// One transaction: each row's column Situação and its history row; the last row of one
// instalment wins.
void GravarSituacoes(db::Connection &c, const std::vector<TLinhaDaSituacao> &linhas, const QString &operador);

}

// "Seleção de parcela": the instalments of one payable due in the period, one chosen.
class TSituacaoDocumentoSelecionarParcela : public QDialog {
    Q_OBJECT
public:
    TSituacaoDocumentoSelecionarParcela(QWidget *dono, const std::vector<sf::TParcelaDaSituacao> &parcelas);
    QTableWidget *grdParcelas = nullptr;
    QPushButton *btnOK = nullptr;
    int Escolhida() const;
};

class TEdicaoSituacaoDocumentosAPagar : public QDialog {
    Q_OBJECT
public:
    explicit TEdicaoSituacaoDocumentosAPagar(QWidget *dono = nullptr);

    QLineEdit *edtSituacao = nullptr;
    QComboBox *cbxSituacao = nullptr;
    QLineEdit *edtDataIni = nullptr;
    QLineEdit *edtDataFim = nullptr;
    QRadioButton *rdgPendentes = nullptr;
    QRadioButton *rdgQuitados = nullptr;
    QTableWidget *grdDocumentos = nullptr;
    QPushButton *btnAdicionar = nullptr;
    QPushButton *btnExcluir = nullptr;
    QPushButton *btnAplicar = nullptr;
    QPushButton *btnFechar = nullptr;

    // The row's typed number looked up and the row filled; a refusal clears the row.
    void NumintDigitado(int linha);
    void btnAplicarClick();
    void btnFecharClick();
    std::vector<sf::TLinhaDaSituacao> Linhas;  // the filled rows, in grid order

private:
    void AjustarEdicao();
    void MostrarLinha(int linha);
    bool preenchendo_ = false;
};

void AbrirEdicaoSituacaoDocumentosAPagar();
