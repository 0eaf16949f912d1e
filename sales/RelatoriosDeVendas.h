#pragma once
// The sales reports: invoiced sales (receivable documents of sale and their items and sellers)
// and sales orders over a period, by product, customer, operation, branch, place and seller.
// Each report is one member of a table: its window's class and caption, its menu item, its
// queries with their marked lines, its own options and orders and its title lines. One window
// class runs every member.
#include "Repositorio/reports/RelatorioFrp.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"
#include "mainwindow/servicos/IdDoItem.h"

#include <QDate>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;

namespace sales {

// Which date the period bounds and how the member lets the operator choose it.
enum class PeriodoDeVendas {
    Emissao,            // the document's (or order's) issue date
    Saida,              // the document's exit date
    SaidaOuEmissao,     // "Considerar data de emissão": unchecked, the exit date, else the issue date
    EscolhaEmissaoSaida // "Considerar período de: " "Emissão" or "Saída"
};
// What the member's order control is.
enum class OrdemDeVendas {
    Guardada,   // the query's own, or none
    Lista,      // the framework's order list
    Escolha,    // a combo box of orders
    Decrescente,// a combo of columns and "Ordem decrescente"
    Alfabetica  // "Ordem alfabética"
};
enum class OpcoesDeVendas { Nenhuma, Periodo, PeriodoEmissao, PeriodoEmissaoSaida, PeriodoOrdenado };

struct OrdemDoMembro {
    const char *texto;
    QString clausula; // the whole ORDER BY
};

struct MembroDeVendas {
    const char *classe;        // the options window's class; its form name is without the "T"
    const char *titulo;        // the options window's caption
    TIdDoItem item;            // the menu item
    const char *visualizacao;  // the data form's caption
    const char *consulta;      // the main query's name
    QString sql;               // the main query, with its marked lines
    const char *segunda = nullptr; // a second query serving the summary, and its text
    QString sqlSegunda;
    PeriodoDeVendas periodo = PeriodoDeVendas::Emissao;
    OrdemDeVendas ordem = OrdemDeVendas::Guardada;
    std::vector<OrdemDoMembro> ordens;
    OpcoesDeVendas opcoes = OpcoesDeVendas::Periodo;
    bool ordemDaEscolha = false; // the order line is "Ordem: " and the chosen item
    QStringList somas;           // the columns the printed layout sums
};

// The fourteen members, in menu order.
const std::vector<MembroDeVendas> &MembrosDeVendas();
const MembroDeVendas *MembroDeVendasPorClasse(const QString &classe);

// The period condition on a date column: whole days from :DATAINI to :DATAFIM, both included.
QString CondicaoDoPeriodo(const QString &coluna);
// A query with each marked line "/*name*/" replaced by its text (the marker goes).
QString PreencherMarcas(QString sql, const QList<std::pair<QString, QString>> &marcas);
// "Período de <início> até <fim>" in the short date format.
QString LinhaDoPeriodo(const QDate &inicio, const QDate &fim);

}

class TRelatorioDeVendasVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    TRelatorioDeVendasVisualizacao(QWidget *dono, const sales::MembroDeVendas &membro);
    db::Dataset Principal;
    db::Dataset Segunda;
};

class TRelatorioDeVendas : public TRelatorioFrp {
    Q_OBJECT
public:
    TRelatorioDeVendas(QWidget *dono, const sales::MembroDeVendas &membro, std::unique_ptr<TSolicitante> solicitante = {});
    const sales::MembroDeVendas &Membro() const { return membro_; }

    QDateEdit *edtDataInicial = nullptr, *edtDataFinal = nullptr;
    // sales by product
    QCheckBox *cbxEmissao = nullptr;
    QLineEdit *edtFilial = nullptr, *edtLocal = nullptr;
    QComboBox *cbxABC = nullptr;
    // the others
    QComboBox *rdbPeriodo = nullptr;
    QComboBox *cbxOrdem = nullptr;
    QCheckBox *cbxDecrescente = nullptr;
    QCheckBox *cbxOrdemAlfabetica = nullptr;

    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void PrepararTelaDeVisualizacao() override;
    void AplicarFiltroNaQueryPrincipal() override;
    void PassarParametros() override;
    QString DescricaoDasOpcoes() override;
    QString DescricaoDaOrdem() override;
    QString ObterDescricaoDoFiltro() override;
    void edtFilialChange();

private:
    QString CondicaoDoPeriodoEscolhido() const;
    QString ClausulaDaOrdem() const;
    const sales::MembroDeVendas &membro_;
};

namespace sales {
void RegistrarRelatoriosDeVendas();
}
