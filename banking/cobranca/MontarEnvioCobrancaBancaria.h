#pragma once
// "Cobrança bancária: Remessa": the open receivables searched for a batch value, marked by the
// operator and sent to the bank in one file of the chosen account. The batch value (the day, and
// the hour with "Usar horário") is the remittance's identity: the rows bound to it are listed
// marked again, and "Gerar" with the same value rewrites that batch.
#include "Repositorio/forms/janela/Janela.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <memory>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace db {
class Dataset;
class DataSource;
}
namespace ui {
class DatasetGrid;
}

// What the search needs before it runs, checked in the window's order; the first that fails is
// the message, empty when all hold.
struct TDadosDaPesquisaDaRemessa {
    QString Conta;
    QDateTime DataGeracao;  // invalid when the box is empty
    QVariant DataUltimoArquivo;
    QString CodigoCarteira, NumeroCarteira, CodigoRemessa;
    // the codes came from a portfolio of the account, not from the account itself: a missing
    // one is mended in the portfolio's window
    bool DaCarteira = false;
};
QString ConferirPesquisaDaRemessa(const TDadosDaPesquisaDaRemessa &dados);

// The generation value: the day at midnight, or with `usarHorario` its hours and minutes.
QDateTime DataDeGeracaoDaRemessa(const QDateTime &caixa, bool usarHorario);

// The list's statement: open receivable instalments bound to no batch, or to this one (`:DATAGER`)
// by this account (`:CONTA`) with these codes (`:CODCART`, `:NUMCART`, `:CODREM`), with the
// printed filter ('S' printed, 'N' not printed, anything else both) and the operator's condition.
QString SqlDaRemessa(const QString &condicao, QChar impressos, const QString &ordem = {});

class TMontarEnvioCobrancaBancaria : public TJanela {
    Q_OBJECT
public:
    explicit TMontarEnvioCobrancaBancaria(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    ~TMontarEnvioCobrancaBancaria() override;

    QLineEdit *edtConta = nullptr;
    QCheckBox *cbxHorario = nullptr;
    // "Carnê": the payment booklet instead of the account's model, for the installations that use it
    QCheckBox *cbxCarne = nullptr;
    QDateTimeEdit *edtDataUltimoArquivo = nullptr;
    QDateTimeEdit *edtDataGeracao = nullptr;
    QRadioButton *rbtImpressosSim = nullptr, *rbtImpressosNao = nullptr, *rbtImpressosTodos = nullptr;
    // the account's codes: group "Carteira" ("Código:", "Número:") and group "Remessa" ("Código:")
    QWidget *pnlCodigos = nullptr;
    QLineEdit *edtCodigoCarteira = nullptr, *edtNumeroCarteira = nullptr, *edtCodigoRemessa = nullptr;
    // shown instead of the codes when the account has portfolios
    QGroupBox *pnlCarteira = nullptr;
    QComboBox *edtCarteira = nullptr;
    QPlainTextEdit *memFiltro = nullptr;
    QLineEdit *edtNaoMarcado = nullptr, *edtMarcado = nullptr, *edtDiferenca = nullptr;
    QPushButton *btnFiltrar = nullptr, *btnPesquisar = nullptr;
    ui::DatasetGrid *grdDocfinO = nullptr;
    QPushButton *btnAplicar = nullptr, *btnFechar = nullptr, *btnVisualizar = nullptr;
    db::Dataset &qryDocfinO() const { return *documentos_; }

    // The full path of the last file this window wrote; empty before the first.
    QString UltimoArquivo;

    void edtContaChange();
    // The account's portfolios, by description and code, into the drop-down list.
    void PreencherCarteiras();
    void edtCarteiraChange();
    QDateTime ObterDataGeracao() const;
    void Pesquisar();
    void MostrarTotais();
    // "Gerar": the marked rows bound to the batch and written to the account's file, the others
    // released, all in one transaction.
    void btnAplicarClick();
    void btnVisualizarClick();

private:
    int conta_ = 0;
    // the account's portfolios as listed (id, caption); the chosen one, 0 for none
    std::vector<std::pair<int, QString>> carteiras_;
    int carteira_ = 0;
    std::unique_ptr<db::Dataset> documentos_;
    std::unique_ptr<db::DataSource> fonte_;
    // The batch value the list was searched for: the one its marks belong to.
    QDateTime dataPesquisada_;
    void MarcarVinculados();
    void PassarParametros(const QDateTime &datager);
};

void AbrirMontarEnvioCobrancaBancaria(std::unique_ptr<TSolicitante> solicitante = {});
