#pragma once
// "Saldo Bancário: Consulta": the balance and the reconciled balance of every account (or of
// one) at a date, totalled over all lines or the selected ones, limited by the operator's
// search words and by the accounts he may see, and printed as a listing.
#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/forms/janela/Janela.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "platform/db/Dataset.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

// The most accounts the list shows.
constexpr int LimiteDaConsultaSaldo = 1000;

class TConsultaSaldo : public TJanela {
    Q_OBJECT
public:
    explicit TConsultaSaldo(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    QLineEdit *edtData = nullptr;
    QLineEdit *edtCodConta = nullptr;
    QLineEdit *edtNomeConta = nullptr;
    QCheckBox *chkInativas = nullptr;
    QPushButton *btnCalcular = nullptr;
    QPushButton *btnImprimir = nullptr;
    QPushButton *btnFiltros = nullptr;
    QPlainTextEdit *memFiltro = nullptr;
    QTreeWidget *lstSaldos = nullptr;
    QLabel *Painel1 = nullptr;
    QLabel *Painel2 = nullptr;
    QLabel *Painel3 = nullptr;

    void AtualizarControles() override;
    void btnCalcularClick();
    void btnImprimirClick();
    void btnFiltrosClick();
    QDate Data() const;

    db::Dataset qryBase{QStringLiteral("qryBase")};
    db::Dataset qryPesquisa{QStringLiteral("qryPesquisa")};

private:
    // The statement of the accounts asked, its parameters bound.
    void Preparar(db::Dataset &q);
    void DataMudou();
    void ContaMudou();
    bool vazia_ = false;
    bool calculado_ = false;
    TListaRestricao restricao_;
};

void AbrirConsultaSaldo(std::unique_ptr<TSolicitante> solicitante = {});
