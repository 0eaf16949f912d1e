#pragma once
// "Planilha mensal por vencimento": the open purchase orders spread over the months of their due
// dates, valued by what was bought, delivered or is still pending.
// "Planilha mensal de pagamentos": the settled payments of each category of a list the users
// keep (in blocks), one column per month of their due or settlement dates, with each block's
// total and each line's variation from its first to its last month.
#include "Repositorio/reports/RelatorioFrp.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"

#include <QDate>
#include <memory>
#include <vector>

class QComboBox;
class QLabel;

namespace sf {

// One line of the kept list: its block and category code, in list order (a line beginning with
// a space is a category, any other names the block of those after it).
struct TLinhaDaPlanilha {
    QString Bloco, Categoria, Descricao;
    QVector<double> Meses;
    double Variacao = 0;
    int Ordem = 0; // the category line's number in the list, from 1
};
std::vector<TLinhaDaPlanilha> LerListaDaPlanilha(const QStringList &lista);
// (last / first - 1) x 100 of the months that are not 0; 0 when it gives -100 or there is none.
double VariacaoDaLinha(const QVector<double> &meses);

struct TPlanilhaMensal {
    QList<QDate> Meses;
    std::vector<TLinhaDaPlanilha> Linhas; // codes not in EVENTO left out
};

// The statement, the operator's filter at "/*WHERE*/" (bound by the caller); by due month, or
// by settlement month with `quitacao`.
QString SqlDaPlanilhaDePagamentos(bool quitacao);
TPlanilhaMensal LerPlanilhaDePagamentos(db::Dataset &consulta, std::vector<TLinhaDaPlanilha> linhas);

inline constexpr const char *kCategoriasDaPlanilhaDePagamentos = "Categorias da planilha mensal de pagamentos";
inline constexpr const char *kCategoriasDaPlanilhaPorVencimento = "Categorias da planilha mensal por vencimento";

// The quantity of each order line that values the order: ordered, delivered (never more than
// ordered) or still to deliver (the whole ordered quantity once delivered in full).
enum class TBaseDoPedido { Comprado, Atendido, Pendente };
// The open orders ('A' or 'B') by category and due month, one row per order's due date and one
// per instalment, each filtered by its own due date; the operator's filter at "/*WHERE*/" over
// FORNECEDOR, CONTACC, DATAVENC, DATAEMI, NUMPED, LOCAL and PEDFOR. An order without a line of
// quantity and price, or with nothing to pay, is left out.
QString SqlDaPlanilhaPorVencimento(TBaseDoPedido base);

// "Editar": the kept list of `identificador` in the text editor, written when saved.
void EditarCategoriasDaPlanilha(const QString &identificador);

class TPlanilhaMensalPGVencQuiVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TPlanilhaMensalPGVencQuiVisualizacao(QWidget *dono = nullptr);
    db::Dataset Planilha{QStringLiteral("Planilha")};
    // for a stored model: `Categoria` (`Bloco`, `Descrição`, `Ordem`, `CONTAEV`) a line, `Meses`
    // (`Mês`), and `Valores` (`Mês`, `Valor`) of the current line, published with them
    db::Dataset Categoria{QStringLiteral("Categoria")}, Meses{QStringLiteral("Meses")};
    void MontarRelatorio(const TPlanilhaMensal &p);
};

class TPlanilhaMensalPGVencQui : public TRelatorioFrp {
    Q_OBJECT
public:
    explicit TPlanilhaMensalPGVencQui(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    QComboBox *edtBase;
    QLabel *lblEditar;
    QString DescricaoDasOpcoes() override;
    QString DescricaoDaOrdem() override { return {}; }
    void AplicarFiltroNaQueryPrincipal() override {}
    void AplicarOrdem() override {}
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void AbrirDataSets() override;
};

// The orders sheet; its value base is kept in table Opções under its name and "Local" (the
// operator's own when reports are by user).
class TPlanilhaMensalPorVencimento : public TRelatorioFrp {
    Q_OBJECT
public:
    explicit TPlanilhaMensalPorVencimento(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    QComboBox *edtBase;
    QLabel *lblEditar;
    QString DescricaoDasOpcoes() override;
    QString DescricaoDaOrdem() override { return {}; }
    void AplicarFiltroNaQueryPrincipal() override {}
    void AplicarOrdem() override {}
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void AbrirDataSets() override;
    void RestaurarMemorias() override;
    void GravarMemorias() override;
    QString IdentificadorDaBase() const;
};

void AbrirPlanilhaMensalPGVencQui(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirPlanilhaMensalPorVencimento(std::unique_ptr<TSolicitante> solicitante = {});

} // namespace sf
