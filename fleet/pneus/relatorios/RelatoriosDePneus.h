#pragma once
// The tyre reports: listings, situation lists, missing tyres, distributions, replacement cost,
// balance, financial analysis and cost per km by life. One class, each member a row of
// `Relatorios()` (caption, statement, printed columns, options).
#include "Repositorio/reports/RelatorioFrp.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"
#include "fleet/relatorios/RelatorioDeOS.h"
#include "platform/report/Objects.h"

#include <array>
#include <vector>

class QCheckBox;
class QComboBox;
class QRadioButton;

namespace relatorios_de_pneus {

enum class Membro {
    ListagemDePneus,
    PneusEmEstoque,
    PneusSucateados,
    PneusEmRecapagemEConserto,
    VeiculosFaltandoPneu,
    PorMarca,
    PorDimensao,
    PorDimensaoETipo,
    CustoAtualizadoDeReposicao,
    BalancoDePneus,
    AnaliseFinanceira,
    Borracha,
    Carcaca,
    Desenho,
    Recapador,
};

// The options a member's window shows besides the free filter.
enum Opcao : unsigned {
    FilialELocal = 1,          // edtFilial/cbxFilial and edtLocal/cbxLocal, the places of the branch
    SerieEObservacoes = 2,     // "Mostrar série e observações"
    Situacoes = 4,             // the six situations and "Todas as situações"
    TiposDeGrafico = 8,        // "Tipos de gráfico"
    Dimensao = 16,             // cbxDimensao
    RecapagemOuConserto = 32,  // " Situação ": "Conserto", "Recapagem", "Ambos"
    SemFiltro = 64,            // no free filter, no order
};

struct TColuna {
    const char *titulo, *campo;
    double largura;
    int formato; // 0 text, 1 day, 2 two decimals, 3 four decimals, 4 "R$ " two, 5 "R$ " four
};

struct TRelatorio {
    Membro membro;
    const char *nome;    // the window's name, its data form's with "Visualizacao"
    const char *legenda; // the window's caption
    const char *titulo;  // the layout's title
    // the statement: "/*where*/" the operator's filter; "/*filial*/", "/*local*/",
    // "/*situacao*/", "/*situacoes*/" the options' places
    QString sql;
    const char *grupo; // the column a group header prints, or none
    std::vector<TColuna> colunas;
    unsigned opcoes;
};

const TRelatorio &Relatorio(Membro m);
const std::vector<TRelatorio> &Relatorios();

// The description of a tyre position: 2 and 3 characters by their whole code, 4 by the first
// two (axle) and the last two (side); any other code has none.
struct TPalavra {
    const char *codigo, *texto;
};
const std::array<TPalavra, 15> &PosicoesPorExtenso();
const std::array<TPalavra, 10> &PrefixosDaPosicao();
const std::array<TPalavra, 7> &SufixosDaPosicao();
QString DescricaoDoEixo(const QString &posicao);

// The six situations of the distributions: caption of the box and the situation it selects,
// in the order the condition lists them.
struct TSituacaoDaDistribuicao {
    const char *caixa, *legenda, *situacao;
};
const std::array<TSituacaoDaDistribuicao, 6> &SituacoesDaDistribuicao();

// The charts of the distributions and the replacement cost, in the order of "Tipos de gráfico";
// each printed as "grf" + its type's name ("grfBarra", "grfHorizontal", "grfPizza") under the list.
const std::array<report::Chart::Type, 3> &TiposDosGraficos();
QString NomeDoGrafico(report::Chart::Type t);
inline constexpr double AlturaDoGrafico = 300;

// The cost per km by life: each member's key, its header and its orders.
struct TChaveDoCusto {
    Membro membro;
    const char *colunas;  // the key's columns in the history rows' select
    const char *agrupar;  // the same, as the group by lists them
    const char *chave;    // the key's output columns
    const char *rotulo;   // the header's text of the key, before its value
    const char *ordem;    // the rows' order
    const char *titulo;
};
const std::array<TChaveDoCusto, 4> &ChavesDoCustoPorKm();
// The statement of one member: one row per key, Eixo, Dimensão and Modelo, with Qtde n,
// Acumulado n, Valor n, ValorPorKm n and Média n for the lives 1 to 4.
QString CustoPorKmPorVida(Membro m);

}

class TRelatorioDePneusVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TRelatorioDePneusVisualizacao(relatorios_de_pneus::Membro membro, QWidget *dono = nullptr);
    db::Dataset Pneus{QStringLiteral("Pneus")};
    // One row with the chart type ("Barra", "Horizontal" or "Pizza") and the options' texts.
    db::Dataset Parametros{QStringLiteral("Parametros")};
};

class TRelatorioDePneus : public TRelatorioFrp {
    Q_OBJECT
public:
    explicit TRelatorioDePneus(relatorios_de_pneus::Membro membro, QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    const relatorios_de_pneus::TRelatorio &Descricao;
    TCodigoEDescricao Filial, Local;
    QCheckBox *cbxMostrar = nullptr;
    // the situations in the order of SituacoesDaDistribuicao(), and "Todas as situações"
    std::array<QCheckBox *, 6> cbxSituacoes{};
    QCheckBox *cbxTodas = nullptr;
    QRadioButton *rbBarra = nullptr, *rbHorizontal = nullptr, *rbPizza = nullptr;
    QComboBox *cbxDimensao = nullptr;
    QRadioButton *rbConserto = nullptr, *rbRecapagem = nullptr, *rbAmbos = nullptr;

    QString DescricaoDasOpcoes() override;
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void AplicarFiltroNaQueryPrincipal() override;
    void PassarParametros() override;

private:
    QString TipoDeGrafico() const;
    QList<QPair<QString, QVariant>> valoresDoFiltro_;
};

void AbrirListagemDePneus(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirRelatorioPneusEmEstoque(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirRelatorioPneusSucateados(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirRelatorioPneusEmRecapagemEConserto(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirListagemVeiculosFaltandoPneu(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirDistribuicaoDePneusPorMarca(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirDistribuicaoDePneusPorDimensao(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirDistribuicaoDePneusPorDimensaoETipo(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirCustoAtualizadoDeReposicao(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirBalancoDePneus(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirRelatorioAnaliseFinanceira(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirAnaliseBorrachaCustoKMSintetico(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirAnaliseCarcacaCustoKMSintetico(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirAnaliseDesenhoCustoKMSintetico(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirAnaliseRecapadorCustoKMSintetico(std::unique_ptr<TSolicitante> solicitante = {});
