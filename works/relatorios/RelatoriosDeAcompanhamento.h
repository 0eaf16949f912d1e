#pragma once
// The follow-up reports of one works and one month: its economic data (billing, expenses and
// gross profit, real against what the real production predicts) and the direct expenses that the
// month's production predicts, by service and input kind.
#include "works/relatorios/RelatorioDeObra.h"

#include <QDate>
#include <QVariant>

class QDateEdit;
class QListWidget;

// A works report of one month ("Mês:"), the server's date until one is kept; with `mesEmBranco`
// the box opens blank until the operator types a month or one is kept.
class TRelatorioDeObraDoMes : public TRelatorioDeObra {
    Q_OBJECT
public:
    TRelatorioDeObraDoMes(QWidget *dono, std::unique_ptr<TSolicitante> solicitante, const QString &nome, const QString &titulo,
                          bool mesEmBranco = false);
    QDateEdit *edtMes = nullptr;
    // The first day of the month chosen; raises while the box is blank.
    QDate Mes() const;
    // `Inicio` and `Fim`, the month's bounds (the last second before it and its own last), into
    // the datasets that ask.
    void PassarParametros() override;
};

// One line of the economic data: an empty side (no rows) is a null value.
struct TDadoEconomico {
    QString tipo;
    QVariant real, previsto;
};
// " Faturamento", "Despesas Totais" and "Lucro Bruto" of a works in the month of `mes`.
std::vector<TDadoEconomico> DadosEconomicosDaObra(int obra, const QDate &mes);

class TRelatorioDadosEconomicos : public TRelatorioDeObraDoMes {
    Q_OBJECT
public:
    explicit TRelatorioDadosEconomicos(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void PassarParametros() override;
};

// "Despesas diretas prev. produção real": the services of the works to tick, each with its share
// of the works' price; the analytic one shows each kind's unit cost and quantity.
class TRelatorioDespesasDiretasPrevistasProducaoReal : public TRelatorioDeObraDoMes {
    Q_OBJECT
public:
    explicit TRelatorioDespesasDiretasPrevistasProducaoReal(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {},
                                                            bool analitico = false);
    QListWidget *clbServicos = nullptr;
    // The composition numbers ticked; raises when none is.
    QList<int> Servicos() const;
    // The works' own services with their share, largest first.
    void PreencherServicos();
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void PassarParametros() override;

private:
    bool analitico_;
};

// The statement of the direct expenses over the services given (bound, never spliced).
QString SqlDasDespesasDiretas(int servicos);

void AbrirRelatorioDadosEconomicos();
void AbrirRelatorioDespesasDiretasPrevistasProducaoReal();
void AbrirRelatorioDespesasDiretasPrevistasProducaoRealAnalitico();
