#pragma once

#include <map>
// The printed views of lubrication and fuelling: one options window class and one data form
// class, each report a row of the members' table.
#include "Repositorio/reports/RelatorioFrp.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"
#include "Repositorio/core/FiltroSQL.h"
#include "platform/db/Dataset.h"

#include <QDateTime>
#include <QVariant>

#include <optional>

#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QLineEdit;

namespace combustivel_relatorios {

enum class Membro { ConsumoMensal, ConsumoMensalPorHora, ConsumoElevado, HistoricoInterno, HistoricoExterno, TotaisExternos, PorVeiculo, PorMotorista,
                     Comboio, MediaDeConsumoPorViagem, ControleDeViagens, ValorEstoqueCombustivel,
                     ConsumoDiario };

// A printed column: its memo is "Det" + nome, its group sum "Gru" + nome, its overall sum "Tot" + nome.
struct TColunaDoRelatorio {
    const char *nome, *titulo, *campo;
    double x, largura;
    bool numero;  // right aligned, "#,##0.00" (or with `casas` decimals)
    bool somada;  // summed per group and overall
    bool media = false; // the mean instead of the sum
    int casas = 2;
    bool maiusculas = false; // printed in upper case
};

struct TDescricaoDoMembro {
    Membro membro;
    const char *nome, *titulo;
    // the statement: its rows filtered at "/*WHERE*/" over its own columns, then "order by"
    const char *sql, *ordem;
    bool periodo, apenasConsumo, veiculo;
    const char *grupo; // the field the rows are grouped by, or null
    std::vector<TColunaDoRelatorio> colunas;
    bool local = false; // the place, bound as :Local
    bool estoque = false; // the date and unit options of the stock value
    // the daily sheet: the statement of "Apenas lubrificações e abastecimentos"
    const char *sqlDasLubrificacoes = nullptr;
};

const TDescricaoDoMembro &DescricaoDoMembro(Membro m);

// A fuelling row of one vehicle, in the report's order, and what the per-vehicle report prints
// for it: the distance from the previous reading and the km per litre, which keeps the row
// before's when the reading did not increase; per vehicle (on each of its rows) the distance
// from the first to the last reading and that over the litres after the first fuelling.
struct TLeituraDoAbastecimento {
    int veiculo;
    double acumulado, quantidade;
};
struct TMediaDoAbastecimento {
    double distancia = 0, media = 0, distanciaDoVeiculo = 0, mediaDoVeiculo = 0;
    double distanciaNoTotal = 0; // the vehicle's distance on its last row, 0 on the others
};
std::vector<TMediaDoAbastecimento> CalcularMedias(const std::vector<TLeituraDoAbastecimento> &linhas);

// A cross table: the source rows (a group, the line's values, the column, the quantity) summed
// per line and column. A group's columns are its own and the extra ones it is given, one per
// code (per description without a code), by code then description; they are cut into strips of
// `porFaixa`, and each strip lists every line of its group, sorted by its values when asked.
struct TColunaCruzada {
    QString codigo, descricao;
};
struct TLinhaDeOrigem {
    QString grupo;
    QVariantList linha;
    TColunaCruzada coluna;
    double quantidade = 0;
};
struct TFaixaCruzada {
    QString grupo;
    int faixa = 0;
    std::vector<TColunaCruzada> colunas;
    std::vector<QVariantList> linhas;
    std::vector<std::vector<std::optional<double>>> celulas;  // per line, per column of the strip
};
std::vector<TFaixaCruzada> CruzarLinhas(const std::vector<TLinhaDeOrigem> &origem,
                                        const std::map<QString, std::vector<TColunaCruzada>> &extras, int porFaixa, bool ordenarLinhas);

// A trip's days and meals by the hour pairs of the trip parameters (lunch, dinner, overnight;
// the hour part only): a meal counts at the start when the journey began before its first hour,
// at the end when it ended after its second, and once a day between; a same-day trip counts the
// start alone. `Diarias` is the length in days rounded, plus 1; `Toco` the site stay beyond 24 hours.
struct THorasDaRefeicao {
    int inicio, fim;
};
struct TViagemCalculada {
    int diarias = 0, dias = 0, almoco = 0, jantar = 0, pernoite = 0, toco = 0;
};
TViagemCalculada CalcularViagem(const QDateTime &inicio, const QDateTime &fim, const QDateTime &chegada, const QDateTime &saida,
                                const THorasDaRefeicao (&refeicoes)[3]);

}

class TRelatorioDeCombustivelVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    TRelatorioDeCombustivelVisualizacao(combustivel_relatorios::Membro membro, QWidget *dono = nullptr);
    db::Dataset Linhas{QStringLiteral("Linhas")};
    // The cross tables' rows, made from Linhas once it is read: one per line and strip of
    // columns, each strip a group with its columns' titles and totals in every row.
    db::Dataset Cruzada{QStringLiteral("Cruzada")};
    int ColunasPorFaixa = 0;
    // the daily sheet's type of lubrication, as the averages of replenishment read it
    QString ModoDasMedias;
    // The page space below which the daily sheet's averages go to the next page.
    static constexpr double kEspacoDasMedias = 182;
    TCondicaoParametrizada FiltroDasMedias;

private:
    void MontarCruzada();
    void MontarLeiauteCruzado(const combustivel_relatorios::TDescricaoDoMembro &d);
    // under each trip's line: its customer and route, the stay at the site, the driver's note and
    // the meals and overnight stays each by its own value
    void MontarDetalheDaViagem(report::Page &pagina, report::Band &dados, double largura);
    combustivel_relatorios::Membro membro_;
    std::vector<combustivel_relatorios::TMediaDoAbastecimento> medias_;
    struct TMediaDeReposicao {
        combustivel_relatorios::TColunaCruzada coluna;
        double qtde, media;
    };
    std::map<int, std::vector<TMediaDeReposicao>> mediasDeReposicao_;
    size_t lidas_ = 0;
};

class TRelatorioDeCombustivel : public TRelatorioFrp {
    Q_OBJECT
public:
    TRelatorioDeCombustivel(combustivel_relatorios::Membro membro, QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    const combustivel_relatorios::TDescricaoDoMembro &Descricao;
    QDateEdit *edtDataini = nullptr, *edtDatafim = nullptr;
    QCheckBox *cbxApenasConsumo = nullptr;
    QLineEdit *edtVeiculo = nullptr, *edtLocal = nullptr;
    QDateTimeEdit *edtData = nullptr;
    // the daily sheet's equipment: the prefix typed or picked from the equipment's list
    QLineEdit *edtEquipamento = nullptr;
    QComboBox *cbxEquipamento = nullptr;
    db::Dataset qryEquipamentos{QStringLiteral("qryEquipamentos")};
    QCheckBox *cbxApenasLubrificacoes = nullptr;
    QComboBox *cbxTipoLubrificacao = nullptr;
    QCheckBox *cbxConsiderarHora = nullptr, *cbxEstoqueAtual = nullptr, *cbxUnidadeAuxiliar = nullptr;
    // the moment the stock is read at: the picked date (with its time under "Considerar hora"),
    // the server's now under "Estoque atual"
    QDateTime MomentoDoEstoque() const;

    QString DescricaoDasOpcoes() override;
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void AplicarFiltroNaQueryPrincipal() override;
    void PassarParametros() override;
    // A cross table prints rows made in memory; the rows read are what may come back empty.
    db::Dataset &ObterQueryPrincipal() override;

private:
    void AtualizarControlesDoEstoque();
    QList<QPair<QString, QVariant>> valoresDoFiltro_;
};

void AbrirRelatorioConsumoMensal(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirRelatorioConsumoMensalPorHora(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirRelatorioConsumoElevado(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirHistoricoDeAbastecimentosInternos(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirRelatorioHistoricoAbastecimentoExterno(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirTotaisDeAbastecimentosExternos(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirAbastecimentosPorVeiculo(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirAbastecimentosPorMotorista(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirRelatorioAbastecimentoComboio(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirRelatorioMediaDeConsumoPorViagem(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirRelatorioDeControleDeViagens(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirRelValorEstoqueCombustivel(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirRelatorioConsumoDiario(std::unique_ptr<TSolicitante> solicitante = {});
