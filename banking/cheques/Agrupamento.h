#pragma once
// Outgoing cheque entries of one account and document, without a cheque number yet, grouped
// under one grouping number (`DIARIO.NUMCHQ`) so that one cheque pays them all:
// "Agrupamento de contas: Seleção" and its dialog "Gerar agrupamento".
#include "Repositorio/forms/janela/Janela.h"

#include <QDate>
#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;
namespace db {
class Connection;
}

namespace banking {

// The most rows the selection lists.
constexpr int LimiteDoAgrupamento = 1000;

struct TLancamentoAgrupavel {
    int Numlan = 0;
    QDateTime Data;
    double Valor = 0;
    QString Favorecido, Historico;
};

// The entries that can be grouped: no cheque number, not grouped, outgoing ('D', 'S' or none),
// reconciled 'N' or 'P', of the account and document; of one day (`dia`), or between two
// optional dates. At most LimiteDoAgrupamento rows; `cortado` tells when more existed.
std::vector<TLancamentoAgrupavel> PesquisarAgrupaveis(int conta, const QString &documento, const QDate &dia, const QDate &de,
                                                      const QDate &ate, bool *cortado = nullptr);

// What the dialog proposes for the entries still found: their total, the latest date and the
// bank name of the first one's account.
struct TPropostaDeAgrupamento {
    double Valor = 0;
    QDate Data;
    QString Favorecido;
    int Encontrados = 0;
};
TPropostaDeAgrupamento ProporAgrupamento(const QStringList &numlans);

// Groups the entries in one transaction on the company connection under a number above every
// grouping number in use, reserved inside it: each member checked again (not grouped, not
// reconciled, still without a cheque number, outgoing, of the first one's account and document)
// and given the number, the payee and the date, reconciliation 'N'. An entry no longer found
// is skipped. Returns the number and how many were grouped; 0 when `cancelado` said so (nothing
// written). Raises, writing nothing, at the first refusal.
struct TResultadoDoAgrupamento {
    int Numero = 0;
    int Agrupados = 0;
};
TResultadoDoAgrupamento GerarAgrupamento(const QStringList &numlans, const QDate &data, const QString &favorecido,
                                         const std::function<bool()> &cancelado = {});
// The same on another connection (a second desk).
TResultadoDoAgrupamento GerarAgrupamento(db::Connection &conexao, const QStringList &numlans, const QDate &data, const QString &favorecido,
                                         const std::function<bool()> &cancelado = {});

} // namespace banking

class TGerarAgrupamento : public QDialog {
    Q_OBJECT
public:
    TGerarAgrupamento(QWidget *dono, const QStringList &numlans);

    QLineEdit *edtValor = nullptr;
    QDateEdit *edtDatalan = nullptr;
    QLineEdit *edtFavorecido = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancelar = nullptr;

    // Writes the grouping; false when it failed (the error shown) and nothing was written.
    bool Gerar();
    banking::TResultadoDoAgrupamento Resultado() const { return resultado_; }

private:
    QStringList numlans_;
    banking::TResultadoDoAgrupamento resultado_;
};

class TAgrupamento : public TJanela {
    Q_OBJECT
public:
    explicit TAgrupamento(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    QLineEdit *EdtCodConta = nullptr;
    QLineEdit *EdtNomebanco = nullptr;
    QLineEdit *EdtCodDoc = nullptr;
    QLineEdit *EdtDescDoc = nullptr;
    QRadioButton *rdbHoje = nullptr;
    QRadioButton *rdbDia = nullptr;
    QRadioButton *rdbPeriodo = nullptr;
    QDateEdit *EdtDataDia = nullptr;
    QDateEdit *EdtDataIni = nullptr;
    QDateEdit *EdtDataFin = nullptr;
    QPushButton *BtnPesquisar = nullptr;
    QPushButton *BtnAgrupar = nullptr;
    QTreeWidget *LstDocs = nullptr;
    QLabel *Painel0 = nullptr;
    QLabel *Painel1 = nullptr;

    void AtualizarControles() override;
    void BtnPesquisarClick();
    void BtnAgruparClick();
    // For tests: the dialog's answer instead of showing it (false: cancelled).
    std::function<bool(TGerarAgrupamento &)> Dialogo;

private:
    void Invalidar();
    void ContaMudou();
    void DocumentoMudou();
    bool pesquisado_ = false;
    bool invalida_ = true;
};

void AbrirAgrupamento(std::unique_ptr<TSolicitante> solicitante = {});
