#pragma once

#include <map>
// The printed views of lubrication and fuelling: one options window class and one data form
// class, each report a row of the members' table.
#include "Repositorio/reports/RelatorioFrp.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"
#include "Repositorio/core/FiltroSQL.h"
#include "platform/db/Dataset.h"

#include <QDateTime>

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
    bool numero;  // right aligned, "#,##0.00"
    bool somada;  // summed per group and overall
    bool media = false; // the mean instead of the sum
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
    // the daily sheet's type of lubrication, as the averages of replenishment read it
    QString ModoDasMedias;
    // The page space below which the daily sheet's averages go to the next page.
    static constexpr double kEspacoDasMedias = 182;
    TCondicaoParametrizada FiltroDasMedias;

private:
    std::vector<combustivel_relatorios::TMediaDoAbastecimento> medias_;
    std::map<int, QString> mediasDeReposicao_;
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
