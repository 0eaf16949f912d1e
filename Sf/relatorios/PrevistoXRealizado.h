#pragma once
// "Relatório Previsto X Realizado": by side and category, what was forecast for the period
// against what the real documents brought, their difference and the realised share.
#include "Repositorio/reports/RelatorioFrp.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"

#include <QDate>
#include <memory>
#include <vector>

class QCheckBox;
class QDateEdit;
class QRadioButton;

namespace sf {

// Which date places a row in the period: the realised rows' and the forecasts'.
struct TModalidade {
    const char *Nome, *DataRealizada, *DataPrevista;
};
// "Emissão", "Caixa", "Competência"
const TModalidade &Modalidade(int i);
// The realised rows' situation: its condition and the value it takes.
struct TSituacaoRealizada {
    const char *Nome, *Condicao, *Valor;
};
// "Pendentes", "Quitados", "Ambas"
const TSituacaoRealizada &SituacaoRealizada(int i);

struct TOpcoesPrevisto {
    QDate DataInicial, DataFinal;
    int Modalidade = 0, Situacao = 2;
    int Origem = 0; // 0 receipts, 1 expenses, 2 both
    bool TodasAsCategorias = false;
    // The operator's filter over the view's Local, Filial, CONTACC and CONTAEV, as the filter
    // builds it (its values quoted); each part takes it with the values bound.
    QString Filtro;
};

struct TLinhaPrevisto {
    QString Origem, Categoria, Descricao;
    double Previsto = 0, Realizado = 0, Diferenca = 0, Porcentual = 0;
};

// The totals of one side as the layout sums them while the lines print.
struct TResumoPrevisto {
    double Previsto = 0, Realizado = 0, NaoPrevisto = 0;
    double Total() const { return Realizado + NaoPrevisto; }
};

struct TPrevistoXRealizado {
    std::vector<TLinhaPrevisto> Linhas; // "Receitas" first, then by category
    TResumoPrevisto Receitas, Despesas;
};

TPrevistoXRealizado LerPrevistoXRealizado(db::Connection &conexao, const TOpcoesPrevisto &o);

// The sides framed of a line of a box of ratios: its caption's line ("Topo") open below, the
// ratios ("Meio") at both sides, the last one ("Base") closing it; any other line none.
int LadosDaMoldura(const QString &moldura);
// A line whose side did worse than forecast: receipts below it, expenses above it.
bool LinhaDesfavoravel(const TLinhaPrevisto &l);

class TRelatorioPrevistoXRealizadoVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TRelatorioPrevistoXRealizadoVisualizacao(QWidget *dono = nullptr);
    // the printed rows, as text
    db::Dataset Linhas{QStringLiteral("Linhas")};
    // for a stored model: a row per category and side, `Origem`, `CONTAEV`, `DESCEVENTO`,
    // `VALPREV`, `VALOR`, `Diferença`, `Porcentual`
    db::Dataset Movimento{QStringLiteral("Movimento")};
    void MontarRelatorio(const TPrevistoXRealizado &d, int origem);
};

class TRelatorioPrevistoXRealizado : public TRelatorioFrp {
    Q_OBJECT
public:
    explicit TRelatorioPrevistoXRealizado(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    QDateEdit *edtDataInicial, *edtDataFinal;
    QRadioButton *rdbModalidades[3];
    QRadioButton *rdbOrigem[3];
    QRadioButton *rdbSituacao[3];
    QCheckBox *cbxCategorias;

    QString DescricaoDasOpcoes() override;
    QString DescricaoDaOrdem() override { return {}; }
    void AplicarFiltroNaQueryPrincipal() override {}
    void AplicarOrdem() override {}
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void PrepararTelaDeVisualizacao() override;
    void AbrirDataSets() override;
    TOpcoesPrevisto Opcoes() const;
};

void AbrirRelatorioPrevistoXRealizado(std::unique_ptr<TSolicitante> solicitante = {});

} // namespace sf
