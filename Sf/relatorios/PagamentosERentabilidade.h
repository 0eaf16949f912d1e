#pragma once
// "Relatório de pagamentos por forma": the bank movements that paid payables or their instalments
// in a period, by payment form with each form's total. "Relatório de Rentabilidade": per cost
// centre, the journal's revenue and expense of two groups of accounts, the result and the
// profitability over the revenue.
#include "Repositorio/reports/RelatorioFrp3.h"
#include "Repositorio/reports/VisualizacaoDeRelatorioFrp3.h"

#include <QDate>
#include <memory>
#include <span>

class QCheckBox;
class QDateEdit;
class QLineEdit;

namespace sf {

// The text of a form of payment of a "Pagamento Escritural" document code; null takes the
// code's own description.
struct TFormaDePagamento {
    const char *Codigo, *Texto;
};
std::span<const TFormaDePagamento> FormasDePagamento();

QString SqlDosPagamentosPorForma();
// The period, whole days, and whether the lines print: the statement's MostrarDetalhes column,
// which a stored model reads (the built-in layout reads the report variable of that name).
void PassarPeriodoDosPagamentos(db::Dataset &movimento, const QDate &inicio, const QDate &fim, bool detalhes = true);

class TRelatorioDePagamentosPorFormaVisualizacao : public TVisualizacaoDeRelatorioFrp3 {
    Q_OBJECT
public:
    explicit TRelatorioDePagamentosPorFormaVisualizacao(QWidget *dono = nullptr);
    db::Dataset Movimento{QStringLiteral("Movimento")};
};

class TRelatorioDePagamentosPorForma : public TRelatorioFrp3 {
    Q_OBJECT
public:
    explicit TRelatorioDePagamentosPorForma(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    QDateEdit *edtDataIni, *edtDataFim;
    QCheckBox *cbxMostrarDetalhes;

    QString DescricaoDasOpcoes() override;
    QString DescricaoDaOrdem() override { return {}; }
    void AplicarOrdem() override {}
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void PrepararTelaDeVisualizacao() override;
    void PassarParametros() override;
};

// The group conditions stand at "/*Receitas*/" and "/*Despesas*/", the operator's filter at both
// "/*where*/"; the journal dates are whole days.
QString SqlDaRentabilidade();
// The condition of a group of account patterns ("Receitas:" or "Despesas:"), over A01_CODCTA;
// an empty text is refused, naming the group.
QString CondicaoDoGrupoDeContas(const QString &grupo, const QString &padroes);
void PassarPeriodoDaRentabilidade(db::Dataset &movimento, const QDate &inicio, const QDate &fim);

class TRelatorioRentabilidadeVisualizacao : public TVisualizacaoDeRelatorioFrp3 {
    Q_OBJECT
public:
    explicit TRelatorioRentabilidadeVisualizacao(QWidget *dono = nullptr);
    db::Dataset Movimento{QStringLiteral("Movimento")};
};

class TRelatorioRentabilidade : public TRelatorioFrp3 {
    Q_OBJECT
public:
    explicit TRelatorioRentabilidade(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    QDateEdit *edtDataIni, *edtDataFim;
    QLineEdit *edtReceitas, *edtDespesas;

    QString DescricaoDasOpcoes() override;
    QString DescricaoDaOrdem() override { return {}; }
    void AplicarOrdem() override {}
    void AplicarFiltroNaQueryPrincipal() override;
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void PassarParametros() override;
};

void AbrirRelatorioDePagamentosPorForma(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirRelatorioRentabilidade(std::unique_ptr<TSolicitante> solicitante = {});

} // namespace sf
