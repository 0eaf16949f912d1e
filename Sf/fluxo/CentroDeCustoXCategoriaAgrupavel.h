#pragma once
// "Centro de custo X Categoria Agrupável": a cash-flow model applied to one period split by cost
// centre: one row per chosen cost centre, one column per model line (realised, and forecasts
// and orders apart), a total per row and a running balance from an initial balance.
#include "Sf/fluxo/FluxoCaixaAgrupavel.h"

class QFont;

namespace sf {

// One cost centre's row: its cells in the model lines' order.
struct TCentroDoFluxoAgrupavel {
    QString Contacc, Descricao;
    QVector<TCelulaDoFluxo> Celulas;
};
struct TCentrosDoFluxoLidos {
    std::vector<TLinhaDoModeloFluxo> Linhas;
    std::vector<TCentroDoFluxoAgrupavel> Centros;
};

// The cells of the checked cost centres (stored codes), each value under its own code only;
// a centre with no values has a row of zeros.
TCentrosDoFluxoLidos LerCentrosDoFluxo(db::Connection &empresa, const TFluxoAgrupavel &fluxo, const QStringList &centros);

class TCentroDeCustoXCategoriaAgrupavelVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TCentroDeCustoXCategoriaAgrupavelVisualizacao(QWidget *dono = nullptr);
    ~TCentroDeCustoXCategoriaAgrupavelVisualizacao() override;

    db::Dataset Centros{QStringLiteral("Centros")};
    db::Dataset Parametros{QStringLiteral("Parametros")};
    // For a stored layout: the model's lines ("frpTitulos") and, following each row of
    // "frpCampos", that cost centre's realised value per line ("frpValores") from the run's table.
    db::Dataset Titulos{QStringLiteral("Titulos")};
    db::Dataset Valores{QStringLiteral("Valores")};
    db::DataSource dtsCentros{&Centros};
    std::unique_ptr<TFluxoAgrupavel> Fluxo;
    double SaldoInicial = 0;
    int Modelo = 0;

    void MontarRelatorio(const TCentrosDoFluxoLidos &lido);
};

class TCentroDeCustoXCategoriaAgrupavel : public TRelatorioFluxoAgrupavel {
    Q_OBJECT
public:
    explicit TCentroDeCustoXCategoriaAgrupavel(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    ~TCentroDeCustoXCategoriaAgrupavel() override;

    QListWidget *clbCCusto;

    void PrepararOpcoes() override;
    void AtualizarControles() override;
    QString DescricaoDasOpcoes() override;
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void AbrirDataSets() override;

    OpcoesDoFluxoAgrupavel Opcoes();
    // The stored codes of the checked cost centres, in the list's order.
    QStringList CentrosMarcados() const;
    // The same, each in single quotes, joined by commas.
    QString MontarListaDeCentrosDeCusto() const;

private:
    QStringList codigos_;
};

void AbrirCentroDeCustoXCategoriaAgrupavel(std::unique_ptr<TSolicitante> solicitante = {});

} // namespace sf
