/*
 * Provides five budget reports of a works: indirect cost, input list, quantity and unit price
 * sheet, and the ABC curves of services and of inputs. Each dialog's CriarTelaDeVisualizacao
 * creates a screen, says how its movement is filled and lays out the page over that movement.
 * Indirect cost reads its rows straight from a statement; the other four fill a movement with
 * declared columns through a lambda that receives the works' number. Both curves share
 * PreencherCurvaABC and ColunasDaCurva, and differ in their statements and leading columns. Field
 * names tie statement, movement and layout together, so a renamed field has to change in all of
 * them.
 */
#include "works/relatorios/RelatoriosDoOrcamento.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "mainwindow/servicos/ModelosDosRelatorios_p.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/ui/MdiHost.h"
#include "works/boletim/EdicaoBoletim.h"
#include "works/relatorios/DadosDoOrcamento.h"
#include "works/relatorios/ModelosDaObra_p.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>

namespace {

using modelos::TColuna;
using namespace obra_modelos;

// The ABC curve of a statement's rows (largest `Valor Total` first) with the columns it keeps.
void PreencherCurvaABC(db::Dataset &movimento, int obra, const QString &sql, const std::vector<const char *> &colunas)
{
    // Works in two passes, because a row's share depends on the total of all rows: the first reads
    // everything into memory, the second classifies and writes. The statement must take an `Obra`
    // parameter, return `Valor Total` and every name in `colunas`, and come sorted by that total,
    // since the rows are neither sorted nor checked here.
    db::Dataset q;
    q.setConnection(&ModuloDados->Empresa);
    q.setLockType(db::LockType::ReadOnly);
    q.setSql(sql);
    q.paramByName(QStringLiteral("Obra")).setValue(obra);
    q.open();
    std::vector<std::vector<QVariant>> linhas;
    std::vector<double> totais;
    for (; !q.eof(); q.next()) {
        std::vector<QVariant> l;
        for (const char *c : colunas)
            l.push_back(q.fieldByName(QString::fromUtf8(c)).value());
        // A null total counts as zero, so a row without price or quantity still appears in the
        // curve. `totais` and `linhas` must grow together, one entry per row read, because the
        // second pass joins them by position.
        totais.push_back(q.fieldByName(QStringLiteral("Valor Total")).value().toDouble());
        linhas.push_back(std::move(l));
    }
    // The result is read by the same index as the rows, so it has to keep the order of `totais`.
    const std::vector<TClasseABC> classes = ClassesABC(totais);
    for (size_t i = 0; i < linhas.size(); ++i) {
        movimento.append();
        // A null is skipped and not written, which leaves the field unset, so a missing quantity
        // is not recorded as a zero.
        for (size_t k = 0; k < colunas.size(); ++k)
            if (!linhas[i][k].isNull())
                movimento.fieldByName(QString::fromUtf8(colunas[k])).setValue(linhas[i][k]);
        // These three fields come from the classification and not from the statement. They
        // therefore must exist in the movement but must not be listed in `colunas`.
        movimento.fieldByName(QStringLiteral("Percentual")).setValue(classes[i].percentual);
        movimento.fieldByName(QStringLiteral("Acumulado")).setValue(classes[i].acumulado);
        movimento.fieldByName(QStringLiteral("Classe")).setValue(classes[i].classe);
        movimento.post();
    }
}

// The closing columns of both curves, kept in one place so that the two print alike. The list is
// built on the first call and lives until the program ends, so callers may hold the reference;
// they copy from it into their own list.
const std::vector<TColuna> &ColunasDaCurva()
{
    static const std::vector<TColuna> c{
        {"Percentual", "%", Campo("Movimento", "Percentual"), 40, Numero("#,##0.00"), true},
        {"Acumulado", "% acum.", Campo("Movimento", "Acumulado"), 44, Numero("#,##0.00"), true},
        {"Classe", "Classe", Campo("Movimento", "Classe"), 30, {}, false},
    };
    return c;
}

} // namespace

// --- Custo indireto

TRelatorioCustoIndireto::TRelatorioCustoIndireto(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioDeObra(dono, std::move(solicitante), QStringLiteral("RelatorioCustoIndireto"), QStringLiteral("Custo indireto:Listagem"), true)
{
    // Nothing is added to the base dialog: choosing the works is all this report needs.
    Concluir();
}

// The one report here whose movement is bound directly to a statement, with no calculation in
// code.
TVisualizacaoDeRelatorio *TRelatorioCustoIndireto::CriarTelaDeVisualizacao()
{
    auto *tela = new TVisualizacaoComMovimento(ui::mainWindow(), QStringLiteral("RelatorioCustoIndiretoVisualizacao"));
    // The left join keeps an item whose expense class is missing or not registered; only its
    // description comes out blank. The total is worked out per item, 3 units at 12.50 giving
    // 37.50, and is null when either factor is null.
    tela->Adicionar(tela->Movimento, QString::fromUtf8("select i.*, d.[Descrição] as [Descriçao da Despesa], i.Qtde * i.Valor as Total "
                                                  "from ItensCustoIndireto i left join DespesaCls d on d.[Código] = i.DespesaCls "
                                                  "where i.Obra = :Obra order by i.Identificador"));
    tela->Principal = &tela->Movimento;
    report::Page &pagina = PaginaDaObra(tela->Relatorio, QStringLiteral("Custo indireto"), report::Orientation::Portrait, 540);
    // The data band is kept in a variable because the totals below are tied to it.
    const report::Band &dados = modelos::Colunas(pagina, QStringLiteral("Movimento"),
                                                 {{"Classificacao", "Classificação", Campo("Movimento", "DespesaCls"), 70},
                                                  {"Despesa", "Despesa", Campo("Movimento", "Descriçao da Despesa"), 130},
                                                  {"Descricao", "Descrição", Campo("Movimento", "Descrição"), 150},
                                                  {"Qtde", "Qtde", Campo("Movimento", "Qtde"), 50, Numero("#,##0.####"), true},
                                                  {"Valor", "Valor", Campo("Movimento", "Valor"), 60, Numero("#,##0.00"), true},
                                                  {"Total", "Total", Campo("Movimento", "Total"), 64, Numero("#,##0.00"), true}},
                                                 60);
    Totais(pagina, dados, "Movimento", 100, {{"Total", "Total"}});
    return tela;
}

// --- Lista de insumos

TRelatorioListaInsumo::TRelatorioListaInsumo(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioDeObra(dono, std::move(solicitante), QStringLiteral("RelatorioListaInsumo"), QStringLiteral("Lista de insumos"), false)
{
    // The boxes of input kinds have to be there before Concluir closes the construction of the
    // dialog.
    MontarTiposDeInsumo();
    Concluir();
}

QStringList TRelatorioListaInsumo::Tipos() const
{
    const QStringList t = TiposDeInsumo();
    return t;
}

namespace {

// Holds its own copy of the chosen kinds, since the fill runs inside the screen and has no access
// to the dialog.
class TVisualizacaoDaListaDeInsumos : public TVisualizacaoCalculada {
public:
    explicit TVisualizacaoDaListaDeInsumos(QWidget *dono)
        : TVisualizacaoCalculada(dono, QStringLiteral("RelatorioListaInsumoVisualizacao"),
                                 {{"Codigo", db::FieldType::String},
                                  {"Descrição", db::FieldType::String},
                                  {"Unidade", db::FieldType::String},
                                  {"TipoInsumo", db::FieldType::String},
                                  {"Número", db::FieldType::Integer},
                                  {"Qtde", db::FieldType::Float},
                                  {"Valor", db::FieldType::Float},
                                  {"Data", db::FieldType::DateTime}},
                                 [this](db::Dataset &m, int obra) {
                                     // `Tipos` is read when the fill runs and not when the screen
                                     // is built, so a choice passed later still takes effect.
                                     // Being a member initialised after the base class, it also
                                     // means that the lambda must not run during construction.
                                     for (const TInsumoDaLista &i : ListaDeInsumosDaObra(ModuloDados->Empresa, obra, Tipos))
                                         Linha(m, {{"Codigo", i.codigo}, {"Descrição", i.descricao}, {"Unidade", i.unidade}, {"TipoInsumo", i.tipo},
                                                   {"Número", i.numero}, {"Qtde", i.qtde}, {"Valor", i.valor}, {"Data", i.data}});
                                 })
    {
    }
    // Empty until the dialog's PassarParametros assigns it.
    QStringList Tipos;
};

}

TVisualizacaoDeRelatorio *TRelatorioListaInsumo::CriarTelaDeVisualizacao()
{
    auto *tela = new TVisualizacaoDaListaDeInsumos(ui::mainWindow());
    report::Page &pagina = PaginaDaObra(tela->Relatorio, QStringLiteral("Lista de insumos"), report::Orientation::Portrait, 540);
    // `Número` is filled in the movement but has no column on the page.
    modelos::Colunas(pagina, QStringLiteral("Movimento"),
                     {{"Tipo", "Tipo", Campo("Movimento", "TipoInsumo"), 70},
                      {"Codigo", "Código", Campo("Movimento", "Codigo"), 60},
                      {"Descricao", "Descrição", Campo("Movimento", "Descrição"), 170},
                      {"Unidade", "Unid.", Campo("Movimento", "Unidade"), 30},
                      {"Qtde", "Qtde", Campo("Movimento", "Qtde"), 60, Numero("#,##0.0000"), true},
                      {"Valor", "Valor", Campo("Movimento", "Valor"), 60, Numero("#,##0.00"), true},
                      {"Data", "Data", Campo("Movimento", "Data"), 56, report::DisplayFormat::date(QStringLiteral("dd/mm/yyyy"))}},
                     60);
    return tela;
}

// Copies the kinds ticked at this moment into the screen. It has to run before the movement is
// filled, or the list would be made with the kinds of an earlier run, or with none. When the
// screen is absent or of another type the cast gives null and nothing is copied.
void TRelatorioListaInsumo::PassarParametros()
{
    TRelatorioDeObra::PassarParametros();
    if (auto *tela = dynamic_cast<TVisualizacaoDaListaDeInsumos *>(ObterTelaDeVisualizacao()))
        tela->Tipos = Tipos();
}

// --- Planilha de quantidade e preço unitário

TRelatorioPlanilhaQuantidadePrecoUnitario::TRelatorioPlanilhaQuantidadePrecoUnitario(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioDeObra(dono, std::move(solicitante), QStringLiteral("RelatorioPlanilhaQuantidadePrecoUnitario"),
                       QString::fromUtf8("Planilha de quantidade e preço unitário"), true)
{
    Concluir();
}

// The rows come from PlanilhaDaObra, already in the order they print, and mix titles with
// services. The lambda only formats the code and blanks the fields that make no sense on a title.
TVisualizacaoDeRelatorio *TRelatorioPlanilhaQuantidadePrecoUnitario::CriarTelaDeVisualizacao()
{
    auto *tela = new TVisualizacaoCalculada(ui::mainWindow(), QStringLiteral("RelatorioPlanilhaQuantidadePrecoUnitarioVisualizacao"),
                                            {{"Código", db::FieldType::String},
                                             {"Número", db::FieldType::Integer},
                                             {"Descrição", db::FieldType::String},
                                             {"Unidade", db::FieldType::String},
                                             {"UnidSol", db::FieldType::String},
                                             {"Custo", db::FieldType::Float},
                                             {"Valor", db::FieldType::Float},
                                             {"Qtde", db::FieldType::Float},
                                             {"Custo com BDI", db::FieldType::Float},
                                             {"BDI", db::FieldType::Float},
                                             {"Grupo", db::FieldType::String}},
                                            [](db::Dataset &m, int obra) {
                                                // The code mask belongs to the works and not to the
                                                // row, so it is read once before the loop. A works
                                                // that is not found, or whose mask is null, gives an
                                                // empty mask.
                                                db::Dataset q;
                                                q.setConnection(&ModuloDados->Empresa);
                                                q.setLockType(db::LockType::ReadOnly);
                                                q.setSql(QStringLiteral("select Mascara from Obra where [Número] = :Obra"));
                                                q.paramByName(QStringLiteral("Obra")).setValue(obra);
                                                q.open();
                                                const QString mascara = q.isEmpty() ? QString() : q.field(0).asString().trimmed();
                                                // On a title, `Número`, `Qtde` and `BDI` go in as
                                                // null variants and not as zeros. For instance, a
                                                // title over two services shows the cost and price
                                                // that PlanilhaDaObra gives it, and nothing under
                                                // quantity.
                                                for (const TLinhaDaPlanilha &l : PlanilhaDaObra(ModuloDados->Empresa, obra)) {
                                                    // a title shows its sums only
                                                    const auto servico = [&l](const QVariant &v) { return l.grupo ? QVariant() : v; };
                                                    // The mask applies only to the code as shown; the
                                                    // row itself keeps its plain code. `Grupo` marks
                                                    // titles with S and services with N, and is
                                                    // available to the layout although no column prints
                                                    // it.
                                                    Linha(m, {{"Código", CodigoNaMascara(l.codigo, mascara)},
                                                              {"Número", servico(l.numero)},
                                                              {"Descrição", l.descricao},
                                                              {"Unidade", l.unidade},
                                                              {"UnidSol", l.unidSol},
                                                              {"Custo", l.custo},
                                                              {"Valor", l.valor},
                                                              {"Qtde", servico(l.qtde)},
                                                              {"Custo com BDI", l.custoComBDI},
                                                              {"BDI", servico(l.bdi)},
                                                              {"Grupo", l.grupo ? QStringLiteral("S") : QStringLiteral("N")}});
                                                }
                                            });
    report::Page &pagina =
        PaginaDaObra(tela->Relatorio, QString::fromUtf8("Planilha de quantidade e preço unitário"), report::Orientation::Landscape, 780);
    // There is no totals band here, unlike in the curves: title rows already carry the sums of
    // their services, so adding up a whole column would count the same amounts more than once.
    modelos::Colunas(pagina, QStringLiteral("Movimento"),
                     {{"Codigo", "Código", Campo("Movimento", "Código"), 60},
                      {"Numero", "Número", Campo("Movimento", "Número"), 40, {}, true},
                      {"Descricao", "Descrição", Campo("Movimento", "Descrição"), 230},
                      {"Unidade", "Unid.", Campo("Movimento", "Unidade"), 30},
                      {"UnidSol", "Unid. sol.", Campo("Movimento", "UnidSol"), 40},
                      {"Qtde", "Qtde", Campo("Movimento", "Qtde"), 60, Numero("#,##0.00"), true},
                      {"Custo", "Custo", Campo("Movimento", "Custo"), 70, Numero("#,##0.00"), true},
                      {"Valor", "Preço", Campo("Movimento", "Valor"), 70, Numero("#,##0.00"), true},
                      {"CustoComBDI", "Custo com BDI", Campo("Movimento", "Custo com BDI"), 80, Numero("#,##0.00"), true},
                      {"BDI", "BDI", Campo("Movimento", "BDI"), 40, Numero("#,##0.0000"), true}},
                     60);
    return tela;
}

// --- ABC curves

QString SqlDaCurvaABCDeServicos()
{
    // Rows tied to an item through `Id_ItensServiçoObra` are left out, as they detail an input of
    // another row, and so are rows without a service. The total is price times quantity, 12.50 by
    // 40 giving 500. The descending order is what PreencherCurvaABC depends on; the code only
    // settles ties and keeps the listing stable.
    return QString::fromUtf8("select s.[Código], s.[Serviço] as [Número], v.[Descrição], v.Unidade, s.UnidSol, "
                             "dbo.ObterPrecoUnitarioServico(s.Identificador) as Valor, s.Qtde, "
                             "dbo.ObterPrecoUnitarioServico(s.Identificador) * s.Qtde as [Valor Total] "
                             "from [ServiçosObra] s left join [Serviço] v on v.[Número] = s.[Serviço] "
                             "where s.Obra = :Obra and s.[Id_ItensServiçoObra] is null and s.[Serviço] is not null "
                             "order by [Valor Total] desc, s.[Código]");
}

// An item's quantity is multiplied by that of the item its auxiliary row details, or by 1 when the
// row is no auxiliary: 2 units at 3.00, under an item of quantity 5, enter as 10 units and 30.00.
// The detailed item itself is excluded, or the same cost would count twice. `Valor` is the average
// weighted by quantity: 10 units at 3.00 and 30 at 5.00 give 180 / 40 = 4.50. A zero quantity
// gives a null and not a division error.
QString SqlDaCurvaABCDeInsumos()
{
    // an item an auxiliary row details enters through that row's own items
    return QString::fromUtf8("select r.CODREF as [Código], r.IDENT as [Descrição], r.Unidade, s.UnidSol, "
                             "sum(coalesce(i.Qtde, 0) * coalesce(p.Qtde, 1)) as Qtde, "
                             "sum(coalesce(i.Valor, 0) * coalesce(i.Qtde, 0) * coalesce(p.Qtde, 1)) as [Valor Total], "
                             "sum(coalesce(i.Valor, 0) * coalesce(i.Qtde, 0) * coalesce(p.Qtde, 1)) / "
                             "nullif(sum(coalesce(i.Qtde, 0) * coalesce(p.Qtde, 1)), 0) as Valor "
                             "from [ItensServiçoObra] i join [ServiçosObra] s on s.Identificador = i.[Id_ServiçosObra] "
                             "left join [ItensServiçoObra] p on p.Identificador = s.[Id_ItensServiçoObra] "
                             "left join REF r on r.NUMREF = i.Material "
                             "where s.Obra = :Obra and not exists (select 1 from [ServiçosObra] a where a.[Id_ItensServiçoObra] = i.Identificador) "
                             "group by r.CODREF, r.IDENT, r.Unidade, s.UnidSol order by [Valor Total] desc, r.CODREF");
}

TCurvaABCDeServicos::TCurvaABCDeServicos(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioDeObra(dono, std::move(solicitante), QStringLiteral("CurvaABCDeServicos"), QString::fromUtf8("Curva ABC de Serviços"), true)
{
    Concluir();
}

// The movement has eight fields that come from the statement and three that PreencherCurvaABC
// works out. All eleven must be declared here, since the fill looks each one up by name.
TVisualizacaoDeRelatorio *TCurvaABCDeServicos::CriarTelaDeVisualizacao()
{
    auto *tela = new TVisualizacaoCalculada(
        ui::mainWindow(), QStringLiteral("CurvaABCDeServicosVisualizacao"),
        {{"Código", db::FieldType::String},
         {"Número", db::FieldType::Integer},
         {"Descrição", db::FieldType::String},
         {"Unidade", db::FieldType::String},
         {"UnidSol", db::FieldType::String},
         {"Valor", db::FieldType::Float},
         {"Qtde", db::FieldType::Float},
         {"Valor Total", db::FieldType::Float},
         {"Percentual", db::FieldType::Float},
         {"Acumulado", db::FieldType::Float},
         {"Classe", db::FieldType::String}},
        [](db::Dataset &m, int obra) {
            // Each name is used twice, to read from the statement and to write to the movement, so
            // both must spell it the same way. The order of the list does not matter.
            PreencherCurvaABC(m, obra, SqlDaCurvaABCDeServicos(), {"Código", "Número", "Descrição", "Unidade", "UnidSol", "Valor", "Qtde", "Valor Total"});
        });
    report::Page &pagina = PaginaDaObra(tela->Relatorio, QString::fromUtf8("Curva ABC de Serviços"), report::Orientation::Landscape, 780);
    // Only part of the movement is printed: `Número` and `UnidSol` are filled but have no column
    // here.
    std::vector<TColuna> colunas{{"Codigo", "Código", Campo("Movimento", "Código"), 60},
                                 {"Descricao", "Descrição", Campo("Movimento", "Descrição"), 250},
                                 {"Unidade", "Unid.", Campo("Movimento", "Unidade"), 30},
                                 {"Qtde", "Qtde", Campo("Movimento", "Qtde"), 60, Numero("#,##0.00"), true},
                                 {"Valor", "Preço", Campo("Movimento", "Valor"), 70, Numero("#,##0.00"), true},
                                 {"ValorTotal", "Valor total", Campo("Movimento", "Valor Total"), 80, Numero("#,##0.00"), true}};
    // The shared columns are copied to the end, after the total they are derived from.
    colunas.insert(colunas.end(), ColunasDaCurva().begin(), ColunasDaCurva().end());
    const report::Band &dados = modelos::Colunas(pagina, QStringLiteral("Movimento"), colunas, 60);
    // Only the total value is summed; quantities are in different units and prices are per unit,
    // so their sums would mean nothing.
    Totais(pagina, dados, "Movimento", 100, {{"ValorTotal", "Valor Total"}});
    return tela;
}

TCurvaABCDeInsumos::TCurvaABCDeInsumos(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioDeObra(dono, std::move(solicitante), QStringLiteral("CurvaABCDeInsumos"), QString::fromUtf8("Curva ABC de Insumos"), true)
{
    Concluir();
}

// Same construction as the services curve over the statement of inputs, which groups the items, so
// a line stands for an input across the whole works and not for one use of it.
TVisualizacaoDeRelatorio *TCurvaABCDeInsumos::CriarTelaDeVisualizacao()
{
    auto *tela = new TVisualizacaoCalculada(ui::mainWindow(), QStringLiteral("CurvaABCDeInsumosVisualizacao"),
                                            {{"Código", db::FieldType::String},
                                             {"Descrição", db::FieldType::String},
                                             {"Unidade", db::FieldType::String},
                                             {"UnidSol", db::FieldType::String},
                                             {"Qtde", db::FieldType::Float},
                                             {"Valor", db::FieldType::Float},
                                             {"Valor Total", db::FieldType::Float},
                                             {"Percentual", db::FieldType::Float},
                                             {"Acumulado", db::FieldType::Float},
                                             {"Classe", db::FieldType::String}},
                                            [](db::Dataset &m, int obra) {
                                                // The list has no `Número`, because the statement of
                                                // inputs does not select one. Here `Valor` is the
                                                // weighted average worked out by the statement and
                                                // not a registered price.
                                                PreencherCurvaABC(m, obra, SqlDaCurvaABCDeInsumos(),
                                                                  {"Código", "Descrição", "Unidade", "UnidSol", "Qtde", "Valor", "Valor Total"});
                                            });
    report::Page &pagina = PaginaDaObra(tela->Relatorio, QString::fromUtf8("Curva ABC de Insumos"), report::Orientation::Landscape, 780);
    // The statement also groups by `UnidSol`, which is not printed. An input used under services
    // with different `UnidSol` values therefore takes several lines that look alike except for
    // their figures, each classified on its own. Quantities show four decimals here, against two
    // in the services curve.
    std::vector<TColuna> colunas{{"Codigo", "Código", Campo("Movimento", "Código"), 70},
                                 {"Descricao", "Descrição", Campo("Movimento", "Descrição"), 240},
                                 {"Unidade", "Unid.", Campo("Movimento", "Unidade"), 30},
                                 {"Qtde", "Qtde", Campo("Movimento", "Qtde"), 60, Numero("#,##0.0000"), true},
                                 {"Valor", "Valor", Campo("Movimento", "Valor"), 70, Numero("#,##0.00"), true},
                                 {"ValorTotal", "Valor total", Campo("Movimento", "Valor Total"), 80, Numero("#,##0.00"), true}};
    colunas.insert(colunas.end(), ColunasDaCurva().begin(), ColunasDaCurva().end());
    const report::Band &dados = modelos::Colunas(pagina, QStringLiteral("Movimento"), colunas, 60);
    Totais(pagina, dados, "Movimento", 100, {{"ValorTotal", "Valor Total"}});
    return tela;
}

// Like the four openers below, it hands over a function that builds the dialog and not a dialog
// already built, so MostrarRelatorioDeObra decides when the construction happens. The main window
// is passed as owner.
void AbrirRelatorioCustoIndireto()
{
    MostrarRelatorioDeObra([] { return new TRelatorioCustoIndireto(ui::mainWindow()); });
}

void AbrirRelatorioListaInsumo()
{
    MostrarRelatorioDeObra([] { return new TRelatorioListaInsumo(ui::mainWindow()); });
}

void AbrirRelatorioPlanilhaQuantidadePrecoUnitario()
{
    MostrarRelatorioDeObra([] { return new TRelatorioPlanilhaQuantidadePrecoUnitario(ui::mainWindow()); });
}

void AbrirCurvaABCDeServicos()
{
    MostrarRelatorioDeObra([] { return new TCurvaABCDeServicos(ui::mainWindow()); });
}

// Differs from the services curve only in the dialog it creates; the choice of statement and
// columns lies in that class.
void AbrirCurvaABCDeInsumos()
{
    MostrarRelatorioDeObra([] { return new TCurvaABCDeInsumos(ui::mainWindow()); });
}
