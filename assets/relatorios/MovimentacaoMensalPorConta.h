#pragma once
// "Movimentação Mensal Por Conta": per asset account of the month's plan ("Custo") and per
// accumulated-depreciation account ("Depreciações"), the opening balance, the month's
// acquisitions, transfers, additions, write-offs and depreciation, and the closing balance.
#include "Repositorio/reports/RelatorioFrp.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"

#include <QDate>
#include <vector>

class QDateEdit;
class QSpinBox;
namespace db {
class Connection;
}

namespace assets {
struct TMovimentoDaConta {
    QString Tipo, Conta, Descricao;
    double Saldo = 0, Aquisicao = 0, Transferencia = 0, Adicao = 0, Baixa = 0, Depreciacao = 0;
    // "Custo": Saldo - Baixa + Adição + Transferência + Aquisição; "Depreciações": Saldo + Depreciação - Baixa
    double SaldoFinal() const;
};
// Every account of the plan of the month named in TABCTA, moved or not, by Tipo and account.
std::vector<TMovimentoDaConta> MovimentoDasContas(db::Connection &empresa, const QDate &mes);
}

class TMovimentacaoMensalPorContaVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TMovimentacaoMensalPorContaVisualizacao(QWidget *dono = nullptr, bool anual = false);

    db::Dataset Movimento{QStringLiteral("Movimento")};
};

class TMovimentacaoMensalPorConta : public TRelatorioFrp {
    Q_OBJECT
public:
    explicit TMovimentacaoMensalPorConta(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    QDateEdit *edtMes = nullptr;

    QString DescricaoDasOpcoes() override;
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void AplicarOrdem() override {}
    void PassarParametros() override;
};

// "Movimentação Anual Por Conta": the same, month by month of a year.
class TMovimentacaoAnualPorConta : public TRelatorioFrp {
    Q_OBJECT
public:
    explicit TMovimentacaoAnualPorConta(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    QSpinBox *edtAno = nullptr;

    QString DescricaoDasOpcoes() override;
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void AplicarOrdem() override {}
    void PassarParametros() override;
};

void AbrirMovimentacaoMensalPorConta(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirMovimentacaoAnualPorConta(std::unique_ptr<TSolicitante> solicitante = {});
