#pragma once
// What the cost centres consumed: "Consumo por Centro de Custo" (twelve months from a first one),
// "Consumo por Centro de Custo com variação" (five months and the change from each to the next)
// and "Consumo por produto por centro de custo" (each product's quantity and value in each
// ticked cost centre over a period).
#include "Repositorio/reports/RelatorioFrp.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"

#include <QDate>
#include <QStringList>
#include <memory>
#include <vector>

class QDateEdit;
class QListWidget;

namespace sf {

// `meses` whole calendar months from the month of the first date: Mes1 … MesN and Total per cost
// centre (a row without one under an empty code), with Variação1 … VariaçãoN−1 when asked, only
// the rows whose total is above 0.
QString SqlDoConsumoPorCentroDeCusto(int meses, bool variacao);
void PassarMesesDoConsumo(db::Dataset &consumo, const QDate &inicio, int meses);
// The month variables of the layout: the first date plus n − 1 months, clamped to the month's end.
QDate MesDoConsumo(const QDate &inicio, int n);

// The ticked cost centres are rows of a temporary table of the connection, never text of the
// statement. Titulo: a row per product consumed in one of them over the period (both days
// whole), with Qtde<i> and Valor<i> for the i-th column, the code bound as CC<i> (0 where it
// consumed nothing), and Total, the value over all of them. Cabecalho: the ticked cost
// centres. Consumo: one product's (NUMREF, TIPREF) row per ticked cost centre, zero ones too.
QString SqlDoTituloDoConsumo(int centros);
QString SqlDoCabecalhoDoConsumo();
QString SqlDoConsumoPorProduto();
void PrepararCentrosDoConsumo(db::Connection &conexao, const QStringList &codigos);
void PassarPeriodoDoConsumo(db::Dataset &consumo, const QDate &inicio, const QDate &fim, const QStringList &centros = {});

// A column of the cross-table: the stored code, the code as shown, the description.
struct TCentroDoConsumo {
    QString Contacc, Codigo, Descricao;
};

class TConsumoPorCentroDeCustoVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    TConsumoPorCentroDeCustoVisualizacao(int meses, QWidget *dono = nullptr);
    db::Dataset Consumo{QStringLiteral("Consumo")};
    const int Meses;
};

class TConsumoPorCentroDeCusto : public TRelatorioFrp {
    Q_OBJECT
public:
    // 12 months, or 5 with the variation
    TConsumoPorCentroDeCusto(bool variacao, QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    QDateEdit *edtDataIni;
    const bool Variacao;

    QString DescricaoDasOpcoes() override;
    QString DescricaoDaOrdem() override { return {}; }
    void AplicarOrdem() override {}
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void PrepararTelaDeVisualizacao() override;
    void PassarParametros() override;
};

class TConsumoPorProdutoCentroDeCustoVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TConsumoPorProdutoCentroDeCustoVisualizacao(const std::vector<TCentroDoConsumo> &centros, QWidget *dono = nullptr);
    const std::vector<TCentroDoConsumo> Centros; // the columns, by code
    db::Dataset Titulo{QStringLiteral("Titulo")};
    db::Dataset Cabecalho{QStringLiteral("Cabecalho")};
    db::Dataset Consumo{QStringLiteral("Consumo")};
    db::DataSource dtsTitulo{&Titulo};
};

class TConsumoPorProdutoCentroDeCusto : public TRelatorioFrp {
    Q_OBJECT
public:
    explicit TConsumoPorProdutoCentroDeCusto(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    QDateEdit *edtDataIni, *edtDataFim;
    QListWidget *clbCCusto;
    QStringList Codigos;    // the plain codes, in the list's order
    QStringList Descricoes; // their descriptions

    QStringList CodigosMarcados() const;
    QString DescricaoDasOpcoes() override;
    QString DescricaoDaOrdem() override { return {}; }
    void AplicarOrdem() override {}
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void PrepararTelaDeVisualizacao() override;
    void PassarParametros() override;
};

void AbrirConsumoPorCentroDeCusto(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirConsumoPorCentroDeCustoVariacao(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirConsumoPorProdutoCentroDeCusto(std::unique_ptr<TSolicitante> solicitante = {});

} // namespace sf
