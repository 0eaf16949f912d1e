#pragma once
// "Extrato de créditos de cliente": a customer's credits and the sales orders' use of them over
// a period, in date order (on one day the credits first), each line with the balance after it,
// starting from the balance at the close of the day before the period.
#include "Repositorio/reports/RelatorioFrp.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"

#include <QDate>

class QDateEdit;
class QLineEdit;

// The statement's lines, each with its running balance from `saldoInicial`.
struct TLinhaDoExtratoDeCredito {
    int Numero = 0;
    int Cliente = 0;
    QString Nome, Historico;
    QDate Data;
    double Valor = 0, Saldo = 0;
};
std::vector<TLinhaDoExtratoDeCredito> LinhasDoExtratoDeCredito(int cliente, const QDate &de, const QDate &ate, double saldoInicial);

class TExtratoCreditoClienteVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TExtratoCreditoClienteVisualizacao(QWidget *dono = nullptr);
    db::Dataset Extrato{QStringLiteral("Extrato")};
    void Preencher(int cliente, const QDate &de, const QDate &ate);
};

class TExtratoCreditoCliente : public TRelatorioFrp {
    Q_OBJECT
public:
    explicit TExtratoCreditoCliente(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    QLineEdit *edtCliente = nullptr;
    QLineEdit *edtNomeCliente = nullptr;
    QDateEdit *edtDataInicial = nullptr;
    QDateEdit *edtDataFinal = nullptr;

    QString DescricaoDasOpcoes() override;
    QString DescricaoDaOrdem() override { return {}; }
    QString ObterDescricaoDoFiltro() override { return {}; }
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void PrepararTelaDeVisualizacao() override;
    void AbrirDataSets() override;
    void FecharDataSets() override;

private:
    int Cliente() const;
};

void AbrirExtratoCreditoCliente(std::unique_ptr<TSolicitante> solicitante = {});
