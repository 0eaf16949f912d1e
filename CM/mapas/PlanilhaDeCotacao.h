#pragma once
// "Planilha de cotação": quotation maps printed one by one for comparison. For each map, a line
// per item with every supplier's unit value in a column of its own, the best value of the line
// (or the winner's) and the last purchase with the variation against it; per supplier the
// totals, freight, other costs, discount, value to pay, condition and delivery; and the best
// combination of them. The maps are chosen by the filter and each one is a run of its own:
// previewed, printed, or exported to a file named after the map.
#include "CM/relatorios/RelatorioComMemoria.h"
#include "Repositorio/reports/RelatorioFrp.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"
#include "platform/settings/FormStorage.h"

#include <QDate>
#include <optional>
#include <vector>

class QCheckBox;
class QGroupBox;
class QRadioButton;

namespace db {
class Connection;
}

namespace cm {

struct FornecedorDaPlanilha {
    int Numero = 0;
    QString Nome, Contato, Telefone;
    double Valor = 0, Frete = 0, Outros = 0, Desconto = 0, Pagar = 0;
    QString Condicao, Entrega;  // of the last item that had one
};

struct CelulaDaPlanilha {
    bool Cotou = false;
    double Valor = 0;        // unit value with its IPI
    double Disponivel = 0;   // what the supplier has when below the item's quantity, else 0
    bool Vencedor = false;
    bool Acordo = false;     // an active supply agreement with a price
    double IndiceDeflacao = 1;  // the bid's present value over its nominal one
};

struct LinhaDaPlanilha {
    QString Descricao;
    double Qtde = 0;
    std::vector<CelulaDaPlanilha> Celulas;  // one per supplier, in the sheet's supplier order
    std::optional<double> Melhor;
    QString MelhorFornecedor;
    double UltimaCompra = 0, Porcentual = 0;
    // the product's last purchase and last entry as stored, and what the company's correction
    // index makes of each today over its value (1 without index or value)
    std::optional<double> ValorUltimaCompra, QtdeUltimaCompra, ValorUltimaEntrada, QtdeUltimaEntrada;
    QDate DataUltimaCompra, DataUltimaEntrada;
    double IndiceCorrecaoCompra = 1, IndiceCorrecaoEntrada = 1;
};

// The lowest freight, other costs and the highest discount among suppliers that quoted anything.
struct MelhorDoRodape {
    std::optional<double> Valor;
    QString Fornecedor;
};

struct PlanilhaDoMapa {
    int Mapa = 0;
    QDate Abertura, Previsao;
    int Itens = 0;
    QVariant Taxa;
    QString Observacao;
    std::vector<FornecedorDaPlanilha> Fornecedores;
    std::vector<LinhaDaPlanilha> Linhas;
    double ValorTotal = 0;
    MelhorDoRodape Frete, Outros, Desconto;
    double Final() const
    {
        return ValorTotal + Frete.Valor.value_or(0) + Outros.Valor.value_or(0) - Desconto.Valor.value_or(0);
    }
};

// The sheet of one map. `ordem`: 0 insertion, 1 product number, 2 description. The conditions
// are the filter's over "MAPCOTIT.NUMREF" and "MAPCOTSI.FORNECEDOR" (empty for none).
PlanilhaDoMapa MontarPlanilhaDoMapa(db::Connection &empresa, int mapa, bool usarVencedor, int ordem,
                                    const QString &condicaoProduto = {}, const QString &condicaoFornecedor = {});

// A past value brought to today by the company's correction index, over the value itself: 1
// without index, without value or without index values on both dates.
double IndiceDeCorrecao(db::Connection &empresa, const QString &indice, double valor, const QDate &data, const QDate &hoje);

// The export file of one map: "planilha.pdf" for map 101 is "planilha(101).pdf".
QString ArquivoDoMapa(const QString &arquivo, int mapa);

}

class TCotacaoPlanilhaVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TCotacaoPlanilhaVisualizacao(QWidget *dono = nullptr);
    // The sheet's lines, published as "frpCampos".
    db::Dataset Planilha{QStringLiteral("Planilha")};
    // Lays out the report for this map: one column per supplier between the item's and the best.
    void Montar(const cm::PlanilhaDoMapa &planilha);
};

class TCotacaoPlanilha : public TRelatorioFrpComMemoria {
    Q_OBJECT
public:
    explicit TCotacaoPlanilha(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    QCheckBox *cbxUsarVencedor = nullptr;
    QGroupBox *rdbOrdem = nullptr;
    QRadioButton *rbtInsercao = nullptr, *rbtNumero = nullptr, *rbtIdentificacao = nullptr;

    int Ordem() const;
    // The maps the filter selects, in number order, counted first.
    std::vector<int> SelecionarMapas();
    // One run per map: previews kept in the main area, or prints and exports one by one.
    void VisualizarMapas();
    void ImprimirMapas();

    QString DescricaoDaOrdem() override;
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void PassarParametros() override;
    // The filter reaches the sheet's own statements: the map selection, the products and suppliers.
    void AplicarFiltroNaQueryPrincipal() override {}
    void AplicarOrdem() override {}

private:
    bool ConfirmarQuantidade(int mapas, const QString &acao);
    void PercorrerMapas(const QString &acao, const std::function<void(int)> &porMapa);
    QString Condicao(const QString &nome, const QString &coluna);
    int mapaAtual_ = 0;
    std::vector<TInfoCampoFiltro> camposDaPlanilha_;
};

void AbrirCotacaoPlanilha(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirCotacaoPlanilhaDoMapa(int mapa);
