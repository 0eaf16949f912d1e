#pragma once
// The subassemblies' useful life (of the mounted units, and fixed by six main compartments), the
// subassemblies' history, the maintenance services listing and the plans' listing and spreadsheet: listings of one class, each
// member a row of `kListagens` (caption, statement, printed columns, filter column map).
#include "Repositorio/reports/RelatorioFrp.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"

#include <optional>
#include <vector>

class QCheckBox;

namespace listagens_de_subconjuntos {

enum class Membro { VidaUtil, VidaUtilFixo, Historico, Servicos, Planos, Planilha };

// A filter field and the statement's column its conditions test.
struct TColunaDoFiltro {
    const char *rotulo, *coluna;
};

struct TColunaImpressa {
    const char *titulo, *campo;
    double largura;
    int formato; // 0 text, 1 day, 2 two decimals
};

struct TListagem {
    Membro membro;
    const char *nome, *titulo;
    // the statement: ":AnoAtual" the server's year, "/*principais*/" the main compartments'
    // place, "/*where*/" the operator's filter
    const char *sql;
    const char *grupo; // the column a group header prints, or none
    std::vector<TColunaImpressa> colunas;
    // empty: the filter tests the outer select's columns by name
    std::vector<TColunaDoFiltro> filtro;
    bool ordemLivre; // the order list visible, its choice appended
};

const TListagem &Listagem(Membro m);
// The plan's name as the plan listing prints it: "Básico" for an item of no plan, else the year,
// environment and complement, a missing year or environment written as a space.
QString NomeDoPlano(const QVariant &numero, const QString &ano, const QString &ambiente, const QString &complemento);
// As the spreadsheet prints it: year, environment and complement apart by spaces, the leading
// ones removed, "Básico" for a missing complement.
QString NomeDoPlanoNaPlanilha(const QString &ano, const QString &ambiente, const QString &complemento);
// The five main compartments the useful life keeps when asked.
extern const char *const kCompartimentosPrincipais[5];

}

class TListagemDeSubconjuntosVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TListagemDeSubconjuntosVisualizacao(listagens_de_subconjuntos::Membro membro, QWidget *dono = nullptr);
    db::Dataset Listagem{QStringLiteral("Listagem")};

private:
    // the lines of the group being printed; the plan listing's last service printed
    int linhasDoGrupo_ = 0;
    std::optional<QString> servicoAnterior_;
    bool servicoRepetido_ = false;
};

class TListagemDeSubconjuntos : public TRelatorioFrp {
    Q_OBJECT
public:
    explicit TListagemDeSubconjuntos(listagens_de_subconjuntos::Membro membro, QWidget *dono = nullptr,
                                     std::unique_ptr<TSolicitante> solicitante = {});

    const listagens_de_subconjuntos::TListagem &Descricao;
    // "Apenas compartimentos principais" of the useful life; none in the other members.
    QCheckBox *cbxPrincipais = nullptr;

    QString DescricaoDasOpcoes() override;
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void AplicarFiltroNaQueryPrincipal() override;
    void PassarParametros() override;

private:
    QList<QPair<QString, QVariant>> valoresDoFiltro_;
};

void AbrirRelatorioVidaUtilSubconjuntos(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirRelatorioVidaUtilSubconjuntosFixo(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirRelatorioHistoricoSubconjunto(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirListagemDeServicosEquipamentos(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirListagemPlanoDeManutencao(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirPlanilhaDePlanosDeIntervencao(std::unique_ptr<TSolicitante> solicitante = {});
