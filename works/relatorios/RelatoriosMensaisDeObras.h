#pragma once
// The month's lists over every works: their expenses, their billing, and both with the profit,
// under the framework's filter on the works.
#include "Repositorio/reports/RelatorioFrp.h"

#include <QDate>

class QDateEdit;

enum class TListaMensalDeObras { Despesas, Faturamento, Resultado };

class TRelatorioMensalDeObras : public TRelatorioFrp {
    Q_OBJECT
public:
    TRelatorioMensalDeObras(TListaMensalDeObras tipo, QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    QDateEdit *edtMes = nullptr;
    QDate Mes() const;
    // The filter's line "Número da obra: " with the works of an open works editor, in place of
    // the line that begins so, or first.
    static QString FiltroComObra(const QString &filtro, int obra);
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void PassarParametros() override;
    db::Dataset &ObterQueryPrincipal() override;

private:
    TListaMensalDeObras tipo_;
};

// The statement of each list; "/*where*/" is where the filter goes.
QString SqlDaListaMensalDeObras(TListaMensalDeObras tipo);

void AbrirRelatorioDespesasAcumuladas();
void AbrirRelatorioFaturamentoAcumulado();
void AbrirRelatorioResultadoAcumulado();
