/*
 * Builds four reports, three over purchase orders and one over transfers in transit, each as a
 * pair of windows. The options window holds the dates and the filter; the viewing window it
 * creates holds the single query and the report layout. PassarParametros carries the dates from
 * the first into the query of the second, and each query keeps a marked comment line as the place
 * for the filter. Each options window also opens a field query that returns no rows, which
 * supplies the columns a filter can name. For all but the supplier report, both queries are built
 * from the same SQL text, so a changed alias reaches both.
 */
#include "CM/relatorios/RelatoriosDePedidos.h"

#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/core/Identificadores.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/reports/ModelosRelatorio.h"
#include "mainwindow/servicos/ModelosDosRelatorios_p.h"
#include "platform/db/Param.h"
#include "platform/settings/Storage.h"
#include "platform/ui/MdiHost.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QRegularExpression>

namespace {

// The rows of the order reports: orders issued from the first day to the last, whole days.
const QString kPeriodoDosPedidos = QStringLiteral("PEDIDO.DATAEMI >= :DATAINI and PEDIDO.DATAEMI < :DATAFIM");

const QStringList kPedidosPorFornecedor{
    // each supplier's share of all the rows listed
    QStringLiteral("select t.*, case when sum(t.Pedidos) over () = 0 then 0 else t.Pedidos * 100.0 / sum(t.Pedidos) over () end as Porcentual from ("),
    QStringLiteral("select PEDIDO.FORNECEDOR as Fornecedor, coalesce(FORNEC.SIGLAFOR, CADASTRO.IDENT) as Sigla, CADASTRO.NOMECAD as NOMECAD,"),
    QStringLiteral("CADASTRO.CIDADE as CIDADE, CADASTRO.ESTADO as ESTADO, FORNEC.SegmentodeMercado as SegmentoDeMercado,"),
    QStringLiteral("CADASTRO.CGCCPF as CGCCPF, sum(PEDIDO.PAGAR) as Pedidos"),
    QStringLiteral("from PEDIDO"),
    QStringLiteral("inner join CADASTRO on CADASTRO.NUMCAD = PEDIDO.FORNECEDOR"),
    QStringLiteral("left join FORNEC on FORNEC.FORNECEDOR = PEDIDO.FORNECEDOR"),
    QStringLiteral("where ") + kPeriodoDosPedidos,
    QStringLiteral("/*Filtro*/"),
    QStringLiteral("group by PEDIDO.FORNECEDOR, coalesce(FORNEC.SIGLAFOR, CADASTRO.IDENT), CADASTRO.NOMECAD, CADASTRO.CIDADE, CADASTRO.ESTADO,"),
    QStringLiteral("FORNEC.SegmentodeMercado, CADASTRO.CGCCPF) t"),
};

// Field list for the filter, with 1=0 so that no row is read. It offers LOCAL and OPERACAO, which
// the grouped report doesn't return, because the filter works on single orders. Pedidos is here
// the value of one order, not a supplier's sum. The aliases must stay in step with the names that
// CondicaoSobreOsPedidos translates.
const QString kCamposPorFornecedor = QStringLiteral(
    "select * from (select PEDIDO.FORNECEDOR as Fornecedor, coalesce(FORNEC.SIGLAFOR, CADASTRO.IDENT) as Sigla, CADASTRO.NOMECAD as NOMECAD, "
    "CADASTRO.CIDADE as CIDADE, CADASTRO.ESTADO as ESTADO, FORNEC.SegmentodeMercado as SegmentoDeMercado, PEDIDO.PAGAR as Pedidos, "
    "PEDIDO.LOCAL as LOCAL, PEDIDO.OPERACAO as OPERACAO, CADASTRO.CGCCPF as CGCCPF from PEDIDO "
    "inner join CADASTRO on CADASTRO.NUMCAD = PEDIDO.FORNECEDOR left join FORNEC on FORNEC.FORNECEDOR = PEDIDO.FORNECEDOR where 1=0) t");

// The filter applies to the lines before they are summed.
const QString kLinhasPorProduto = QString::fromUtf8(
    "select REF.NUMREF as NUMREF, REF.CODREF as CODREF, REF.IDENT as IDENT, REF.FORNECEDOR as Fornecedor, REF.REFFOR as reffor,\n"
    "REF.TIPREF as TIPREF, REF.UNIDADE as UNIDADE, PEDIDOIT.QTDE as Quantidade, PEDIDOIT.VALOR * PEDIDOIT.QTDE as Valor,\n"
    "PEDIDOIT.VALOR as [Valor Médio]\n"
    "from PEDIDOIT\n"
    "inner join REF on REF.NUMREF = PEDIDOIT.NUMREF\n"
    "inner join PEDIDO on PEDIDO.NUMPED = PEDIDOIT.NUMPED\n"
    "where ");

// Ends in an open where, as the product lines do: the report completes it with the period and the
// field list with 1=0. An order whose LOCAL has no match drops out through the inner join, while
// one whose supplier is not in CADASTRO stays, with a null NOMECAD. Null quantities, prices and
// IPI arrive as 0.
const QString kLinhasPorFornecedorEProduto = QStringLiteral(
    "select PEDIDO.NUMPED as NUMPED, PEDIDO.DATAEMI as DATAEMI, PEDIDO.FORNECEDOR as FORNECEDOR, CADASTRO.NOMECAD as NOMECAD,\n"
    "PEDIDOIT.NUMREF as NUMREF, REF.IDENT as IDENT, PEDIDO.LOCAL as LOCAL, LOCAL.FILIAL as FILIAL, PEDIDO.OPERACAO as OPERACAO,\n"
    "coalesce(PEDIDOIT.QTDE, 0) as QTDE, coalesce(PEDIDOIT.VALOR, 0) as VALOR, coalesce(PEDIDOIT.IPI, 0) as IPI\n"
    "from PEDIDOIT\n"
    "inner join PEDIDO on PEDIDO.NUMPED = PEDIDOIT.NUMPED\n"
    "inner join REF on REF.NUMREF = PEDIDOIT.NUMREF\n"
    "inner join LOCAL on LOCAL.LOCAL = PEDIDO.LOCAL\n"
    "left join CADASTRO on CADASTRO.NUMCAD = PEDIDO.FORNECEDOR\n"
    "where ");

// In transit at the date: left on or before it and not arrived by then.
const QString kTransferenciasEmTransito = QString::fromUtf8(
    "select DOCREC.DESTINO as Destino, LOCAL.DESCLOC as DESCLOC, DOCRECIT.NUMREF as Numref, REF.IDENT as Ident, DOCRECIT.QTDE as QTDE\n"
    "from DOCRECIT\n"
    "inner join DOCREC on DOCREC.NUMINT = DOCRECIT.NUMINT\n"
    "inner join REF on REF.NUMREF = DOCRECIT.NUMREF\n"
    "inner join LOCAL on LOCAL.LOCAL = DOCREC.DESTINO\n"
    "where DOCREC.Tipo = 'Transferência' and DOCREC.DATSAI < :DIASEGUINTE\n"
    "and (DOCREC.DATENTTRF is null or DOCREC.DATENTTRF >= :DIASEGUINTE)");

QStringList Linhas(const QString &texto)
{
    return texto.split(u'\n');
}

}

// Prepares the query but doesn't open it: the dates are still missing and come later through
// PassarParametros. The text in consulta names the dataset, and modelo names the layout to load.
TVisualizacaoDeUmaConsulta::TVisualizacaoDeUmaConsulta(QWidget *dono, const QString &nome, const QString &titulo, const QString &consulta,
                                                       const QStringList &sql, const QString &modelo)
    : TVisualizacaoDeRelatorio(dono), Consulta(consulta)
{
    setObjectName(nome);
    setWindowTitle(titulo + QStringLiteral(" - Visualização"));
    // Without the data module the window is still built, only with no connection on its query.
    if (ModuloDados)
        Consulta.setConnection(&ModuloDados->EmpresaAdm);
    Consulta.setLockType(db::LockType::ReadOnly);
    Consulta.setCommandTimeout(0);
    Consulta.setSql(sql);
    // The list receives the address of a member, so the entry is valid only as long as this window
    // lives.
    Consultas << &Consulta;
    // The name is freed first and then given to this query, so frpCampos stands for Consulta when
    // the layout is loaded below.
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), Consulta);
    CarregarModeloDoPrograma(modelo, Relatorio);
}

TRelatorioPedidosPorFornecedorVisualizacao::TRelatorioPedidosPorFornecedorVisualizacao(QWidget *dono)
    : TVisualizacaoDeUmaConsulta(dono, QStringLiteral("RelatorioPedidosPorFornecedorVisualizacao"), QStringLiteral("Pedidos por Fornecedor"),
                                 QStringLiteral("Pedidos"), kPedidosPorFornecedor + QStringList{QStringLiteral("/*WHERE*/")},
                                 QStringLiteral("RelatorioPedidosPorFornecedor"))
{
}

// The marker sits between two nested selects, so a condition there can use the aliases of the
// lines and still acts before the sum. The average is weighted by quantity: 10 units at 2 and 30
// units at 4 give 140 / 40 = 3.5, not 3. A total quantity of zero gives null instead of a division
// error.
TRelatorioPedidosPorProdutoVisualizacao::TRelatorioPedidosPorProdutoVisualizacao(QWidget *dono)
    : TVisualizacaoDeUmaConsulta(
          dono, QStringLiteral("RelatorioPedidosPorProdutoVisualizacao"), QStringLiteral("Pedidos por produto"), QStringLiteral("Pedidos"),
          QStringList{QStringLiteral("select NUMREF, CODREF, IDENT, Fornecedor, reffor, TIPREF, UNIDADE, sum(Quantidade) as Quantidade,"),
                      QString::fromUtf8("sum(Valor) as Valor, case when sum(Quantidade) = 0 then null else sum(Valor) / sum(Quantidade) end as "
                                        "[Valor Médio]"),
                      QStringLiteral("from (select * from (")}
              + Linhas(kLinhasPorProduto + kPeriodoDosPedidos)
              + QStringList{QStringLiteral(") l"), QStringLiteral("/*WHERE*/"), QStringLiteral(") t"),
                            QStringLiteral("group by NUMREF, CODREF, IDENT, Fornecedor, reffor, TIPREF, UNIDADE")},
          QStringLiteral("RelatorioPedidosPorProduto"))
{
}

// Nothing is summed here, so the marker simply follows the wrapped lines, where their aliases can
// be used. It has to stay before ORDER BY for a where clause to be valid there.
TPedidosPorFornecedorEProdutoVisualizacao::TPedidosPorFornecedorEProdutoVisualizacao(QWidget *dono)
    : TVisualizacaoDeUmaConsulta(dono, QStringLiteral("PedidosPorFornecedorEProdutoVisualizacao"), QStringLiteral("Pedidos por fornecedor e produto"),
                                 QStringLiteral("Movimento"),
                                 QStringList{QStringLiteral("select * from (")} + Linhas(kLinhasPorFornecedorEProduto + kPeriodoDosPedidos)
                                     + QStringList{QStringLiteral(") t"), QStringLiteral("/*WHERE*/"),
                                                   QStringLiteral("ORDER BY NOMECAD, IDENT, DATAEMI, NUMPED")},
                                 QStringLiteral("PedidosPorFornecedorEProduto"))
{
}

// One row per destination and product: two transfers of 5 and 7 units of the same product to the
// same place show 12 in transit. The stock is asked of the database function per group, outside
// the sum, so several transfers don't multiply it; a null answer counts as 0.
TRelatorioProdutosEmTransitoVisualizacao::TRelatorioProdutosEmTransitoVisualizacao(QWidget *dono)
    : TVisualizacaoDeUmaConsulta(
          dono, QStringLiteral("RelatorioProdutosEmTransitoVisualizacao"), QString::fromUtf8("Relatório de produtos em trânsito"),
          QStringLiteral("Movimento"),
          QStringList{QStringLiteral("select Destino, DESCLOC, Numref, Ident,"),
                      QStringLiteral("coalesce(dbo.FBuscarEstoqueInicialNoLocal(Destino, Numref, :DATA), 0) as Estoque,"),
                      QString::fromUtf8("sum(QTDE) as [Estoque em trânsito]"), QStringLiteral("from (select * from (")}
              + Linhas(kTransferenciasEmTransito)
              + QStringList{QStringLiteral(") m"), QStringLiteral("/*WHERE*/"), QStringLiteral(") t"),
                            QStringLiteral("group by Destino, DESCLOC, Numref, Ident"), QStringLiteral("ORDER BY Numref, Destino")},
          QStringLiteral("RelatorioProdutosEmTransito"))
{
}

// Shared set-up of the three order reports. It stops short of Inicializar and RestaurarMemorias,
// which each derived constructor calls itself: while a base constructor runs, virtual calls don't
// reach the derived overrides.
TRelatorioDePedidosDoPeriodo::TRelatorioDePedidosDoPeriodo(QWidget *dono, const QString &nome, const QString &titulo, const QString &campos,
                                                           std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrpComMemoria(dono, false, std::move(solicitante))
{
    setObjectName(nome);
    setWindowTitle(titulo);
    if (ModuloDados)
        Campos.setConnection(&ModuloDados->EmpresaAdm);
    Campos.setSql(campos);
    // Opened at once, since the filter needs the fields and not the rows.
    Campos.open();
    edtDataInicial = modelos::CampoDeData(pgnOpcoes, QStringLiteral("edtDataInicial"));
    edtDataFinal = modelos::CampoDeData(pgnOpcoes, QStringLiteral("edtDataFinal"));
    const QDate hoje = QDate::currentDate();
    // The default period runs from the first of the current month to today, so on 17 May it is 1
    // May to 17 May. It is set before the derived constructor restores the stored values, which
    // would otherwise be overwritten by it.
    edtDataInicial->setDate(QDate(hoje.year(), hoje.month(), 1));
    edtDataFinal->setDate(hoje);
    auto *de = new QLabel(QStringLiteral("De:"), pgnOpcoes);
    de->setBuddy(edtDataInicial);
    auto *ate = new QLabel(QString::fromUtf8("Até:"), pgnOpcoes);
    ate->setBuddy(edtDataFinal);
    // The rows are numbered from 4 on, in the grid that pgnOpcoes already has. With any other kind
    // of layout this step is skipped.
    if (auto *grade = qobject_cast<QGridLayout *>(pgnOpcoes->layout())) {
        grade->addWidget(de, 4, 0);
        grade->addWidget(edtDataInicial, 5, 0);
        grade->addWidget(ate, 6, 0);
        grade->addWidget(edtDataFinal, 7, 0);
    }
    modelos::GuardarDatas(MemoriaLocal, {edtDataInicial, edtDataFinal});
}

// Does nothing while there is no viewing window, as the query belongs to the report shown there.
// The upper limit is exclusive: 1 May to 31 May becomes from 1 May 00:00 up to, but not including,
// 1 June 00:00, so an order of 31 May at 18:30 counts. A first day later than the last selects no
// rows.
void TRelatorioDePedidosDoPeriodo::PassarParametros()
{
    TVisualizacaoDeRelatorio *tela = ObterTelaDeVisualizacao();
    if (!tela)
        return;
    db::Dataset &q = ObterQueryPrincipal();
    // Closed before the values change, so that the next opening runs with the new period.
    q.close();
    q.paramByName(QStringLiteral("DATAINI")).setValue(QDateTime(edtDataInicial->date(), QTime(0, 0)));
    // the last day whole
    q.paramByName(QStringLiteral("DATAFIM")).setValue(QDateTime(edtDataFinal->date().addDays(1), QTime(0, 0)));
}

TRelatorioPedidosPorFornecedor::TRelatorioPedidosPorFornecedor(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioDePedidosDoPeriodo(dono, QStringLiteral("RelatorioPedidosPorFornecedor"), QStringLiteral("Pedidos por Fornecedor"),
                                   kCamposPorFornecedor, std::move(solicitante))
{
    // Called here, once the fields and date editors exist, so that any virtual call made on the
    // way finds this class's overrides.
    Inicializar();
    RestaurarMemorias();
}

TVisualizacaoDeRelatorio *TRelatorioPedidosPorFornecedor::CriarTelaDeVisualizacao()
{
    return new TRelatorioPedidosPorFornecedorVisualizacao(ui::mainWindow());
}

// Rewrites the names the filter uses into ones that are valid inside the inner where, where the
// select's aliases Sigla and Pedidos don't exist and FORNECEDOR belongs to two of the joined
// tables. For example, ([Pedidos] > 1000) becomes (PEDIDO.[PAGAR] > 1000), which tests each order
// and not the supplier's total. Only a bracketed name directly after an opening parenthesis is
// replaced, in any letter case; other columns pass unchanged.
QString TRelatorioPedidosPorFornecedor::CondicaoSobreOsPedidos(const QString &condicao)
{
    QString c = condicao;
    c.replace(QRegularExpression(QStringLiteral("\\(\\[FORNECEDOR\\]"), QRegularExpression::CaseInsensitiveOption), QStringLiteral("(PEDIDO.[FORNECEDOR]"));
    c.replace(QRegularExpression(QStringLiteral("\\(\\[Sigla\\]"), QRegularExpression::CaseInsensitiveOption),
              QStringLiteral("(coalesce(FORNEC.SIGLAFOR, CADASTRO.IDENT)"));
    c.replace(QRegularExpression(QStringLiteral("\\(\\[Pedidos\\]"), QRegularExpression::CaseInsensitiveOption), QStringLiteral("(PEDIDO.[PAGAR]"));
    // The captured name is put back as it was written, only with its table in front.
    c.replace(QRegularExpression(QStringLiteral("\\(\\[(LOCAL|OPERACAO)\\]"), QRegularExpression::CaseInsensitiveOption), QStringLiteral("(PEDIDO.[\\1]"));
    return c;
}

void TRelatorioPedidosPorFornecedor::AplicarFiltroNaQueryPrincipal()
{
    db::Dataset &q = ObterQueryPrincipal();
    QString linha;
    if (!cbxIgnorarFiltro->isChecked() && !memFiltro->toPlainText().trimmed().isEmpty())
        if (const QString c = MontarFiltroSQL(memFiltro->toPlainText(), CamposDoFiltroComExtras()); !c.isEmpty())
            linha = QStringLiteral("AND ") + CondicaoSobreOsPedidos(c);
    q.close();
    q.setSqlLine(TRelatorioPedidosPorFornecedorVisualizacao::LinhaDoFiltro, linha.isEmpty() ? QStringLiteral("/*Filtro*/") : linha);
}

// The field list reuses the report's own line query, closed with 1=0 in place of the period. In it
// [Valor Médio] is the price of a single line, so a filter on that column compares line prices and
// not the average printed.
TRelatorioPedidosPorProduto::TRelatorioPedidosPorProduto(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioDePedidosDoPeriodo(dono, QStringLiteral("RelatorioPedidosPorProduto"), QStringLiteral("Pedidos por produto"),
                                   QStringLiteral("select * from (") + kLinhasPorProduto + QStringLiteral("1=0) t"), std::move(solicitante))
{
    Inicializar();
    RestaurarMemorias();
}

TVisualizacaoDeRelatorio *TRelatorioPedidosPorProduto::CriarTelaDeVisualizacao()
{
    return new TRelatorioPedidosPorProdutoVisualizacao(ui::mainWindow());
}

TPedidosPorFornecedorEProduto::TPedidosPorFornecedorEProduto(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioDePedidosDoPeriodo(dono, QStringLiteral("PedidosPorFornecedorEProduto"), QStringLiteral("Pedidos por fornecedor e produto"),
                                   QStringLiteral("select * from (") + kLinhasPorFornecedorEProduto + QStringLiteral("1=0) t"), std::move(solicitante))
{
    Inicializar();
    RestaurarMemorias();
}

TVisualizacaoDeRelatorio *TPedidosPorFornecedorEProduto::CriarTelaDeVisualizacao()
{
    return new TPedidosPorFornecedorEProdutoVisualizacao(ui::mainWindow());
}

// Repeats the set-up of the order reports for a single date, since this report derives directly
// from TRelatorioFrpComMemoria.
TRelatorioProdutosEmTransito::TRelatorioProdutosEmTransito(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrpComMemoria(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("RelatorioProdutosEmTransito"));
    setWindowTitle(QString::fromUtf8("Relatório de produtos em trânsito"));
    if (ModuloDados)
        Campos.setConnection(&ModuloDados->EmpresaAdm);
    // The condition is added with and, because this SQL already has a complete where clause.
    Campos.setSql(QStringLiteral("select * from (") + kTransferenciasEmTransito + QStringLiteral(" and 1=0) t"));
    // The parameter needs a value before the query opens; which day it is makes no difference, as
    // 1=0 excludes every row.
    Campos.paramByName(QStringLiteral("DIASEGUINTE")).setValue(QDateTime(QDate::currentDate(), QTime(0, 0)));
    Campos.open();
    edtData = modelos::CampoDeData(pgnOpcoes, QStringLiteral("edtData"));
    edtData->setDate(QDate::currentDate());
    auto *rotulo = new QLabel(QStringLiteral("Data"), pgnOpcoes);
    rotulo->setBuddy(edtData);
    if (auto *grade = qobject_cast<QGridLayout *>(pgnOpcoes->layout())) {
        grade->addWidget(rotulo, 4, 0);
        grade->addWidget(edtData, 5, 0);
    }
    modelos::GuardarDatas(MemoriaLocal, {edtData});
    Inicializar();
    RestaurarMemorias();
}

TVisualizacaoDeRelatorio *TRelatorioProdutosEmTransito::CriarTelaDeVisualizacao()
{
    return new TRelatorioProdutosEmTransitoVisualizacao(ui::mainWindow());
}

void TRelatorioProdutosEmTransito::PassarParametros()
{
    if (!ObterTelaDeVisualizacao())
        return;
    db::Dataset &q = ObterQueryPrincipal();
    q.close();
    // the stock before the date; a transfer that left that day is in transit, one that arrived is not
    q.paramByName(QStringLiteral("DATA")).setValue(QDateTime(edtData->date(), QTime(0, 0)));
    // For 10 May this is 11 May 00:00: a transfer that left on 10 May at 15:00 counts, unless it
    // also arrived by the end of that day.
    q.paramByName(QStringLiteral("DIASEGUINTE")).setValue(QDateTime(edtData->date().addDays(1), QTime(0, 0)));
}

// The solicitante is taken by value and moved on into the window, so the caller keeps nothing; by
// default it is empty.
void AbrirRelatorioPedidosPorFornecedor(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TRelatorioPedidosPorFornecedor(ui::mainWindow(), std::move(solicitante)));
}

void AbrirRelatorioPedidosPorProduto(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TRelatorioPedidosPorProduto(ui::mainWindow(), std::move(solicitante)));
}

void AbrirPedidosPorFornecedorEProduto(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TPedidosPorFornecedorEProduto(ui::mainWindow(), std::move(solicitante)));
}

void AbrirRelatorioProdutosEmTransito(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TRelatorioProdutosEmTransito(ui::mainWindow(), std::move(solicitante)));
}
