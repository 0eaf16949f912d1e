/*
 * Builds the order follow-up report in six groupings, all described by one table of modes. The
 * filter window takes its title and name from the mode and creates the matching view, whose
 * statement SqlDoAcompanhamento assembles: an inner select computes the values of each order line,
 * and an outer one sums the lines by the mode's key columns. Column names in the keys, in the
 * inner select and in the window's Campos query have to agree.
 */
#include "CM/pedidos/AcompanhamentoPedidos.h"

#include "Repositorio/core/Identificadores.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "platform/ui/MdiHost.h"

#include <QMainWindow>

namespace cm {

namespace {

// These name both the aliases of the inner select and the keys and order of the modes; a name
// changed here alone would refer to no column.
const QString kForn = QStringLiteral("Fornecedor"), kNome = QStringLiteral("Nome"), kLocal = QStringLiteral("Local"),
              kDescLocal = QString::fromUtf8("Descrição do local"), kPedido = QStringLiteral("Pedido"), kProduto = QStringLiteral("Produto"),
              kCodigo = QString::fromUtf8("Código"), kDescProduto = QString::fromUtf8("Descrição do produto");

// The line's share of its order's payable total, 0 when the order has no items total.
const QString kValorTotal = QStringLiteral(
    "case when coalesce(p.TOTITENS, 0) = 0 then 0 else 1.0 * coalesce(a.[Qtde pedida], 0) * coalesce(a.[Valor unitário], 0) * coalesce(p.PAGAR, 0) / p.TOTITENS end");

// Several names hold blanks, which the statement accepts only in brackets.
QString Colchetes(const QString &c)
{
    return u'[' + c + u']';
}

}

// The order columns of each mode are also among its keys, as a grouped select needs. The entry at
// index 3 is the fallback of ModoDoAcompanhamento, so a new mode belongs after it.
const std::vector<TModoDoAcompanhamento> &ModosDoAcompanhamento()
{
    // Built on the first call and never changed, so references to its entries stay valid.
    static const std::vector<TModoDoAcompanhamento> modos{
        {QStringLiteral("Fornecedor"), QStringLiteral(" por fornecedor"), QStringLiteral("RelAcompanhamentoPedidosForVisualizacao"),
         QStringLiteral("AcompanhamentoPorFornecedor"), QStringLiteral("RelAcompanhamentoPedidosFor"), {kForn, kNome}, {kForn}},
        {QStringLiteral("Local"), QStringLiteral(" por local"), QStringLiteral("RelAcompanhamentoPedidosLocVisualizacao"),
         QStringLiteral("AcompanhamentoPorLocal"), QStringLiteral("RelAcompanhamentoPedidosLoc"), {kForn, kNome, kLocal, kDescLocal}, {kForn, kLocal}},
        {QStringLiteral("Pedido"), QStringLiteral(" por pedido"), QStringLiteral("RelAcompanhamentoPedidosPedVisualizacao"),
         QStringLiteral("AcompanhamentoPorPedido"), QStringLiteral("RelAcompanhamentoPedidosPed"), {kForn, kNome, kLocal, kDescLocal, kPedido},
         {kForn, kLocal, kPedido}, true},
        {QStringLiteral("PedidoEProduto"), QStringLiteral(" por pedido e produto"), QStringLiteral("RelAcompanhamentoPedidosPedPrVisualizacao"),
         QStringLiteral("AcompanhamentoPorPedidoEProduto"), QStringLiteral("RelAcompanhamentoPedidosPedPr"),
         {kForn, kNome, kLocal, kDescLocal, kPedido, kProduto, kCodigo, kDescProduto}, {kForn, kLocal, kPedido, kProduto, kCodigo}, true, true},
        {QStringLiteral("LocalEProduto"), QStringLiteral(" por local e produto"), QStringLiteral("RelAcompanhamentoPedidosLocPrVisualizacao"),
         QStringLiteral("AcompanhamentoPorLocalEProduto"), QStringLiteral("RelAcompanhamentoPedidosLocPr"),
         {kForn, kNome, kLocal, kDescLocal, kProduto, kCodigo, kDescProduto}, {kForn, kLocal, kProduto, kCodigo}},
        {QStringLiteral("FornecedorEProduto"), QStringLiteral(" por fornecedor e produto"), QStringLiteral("RelAcompanhamentoPedidosForPrVisualizacao"),
         QStringLiteral("AcompanhamentoPorFornecedorEProduto"), QStringLiteral("RelAcompanhamentoPedidosForPr"),
         {kForn, kNome, kProduto, kCodigo, kDescProduto}, {kForn, kProduto, kCodigo}},
    };
    return modos;
}

const TModoDoAcompanhamento &ModoDoAcompanhamento(const QString &modo)
{
    for (const TModoDoAcompanhamento &m : ModosDoAcompanhamento())
        if (m.Modo == modo)
            return m;
    // An unknown mode, compared with case, is treated as PedidoEProduto.
    return ModosDoAcompanhamento()[3];
}

// Returns the statement as lines. A line of 10 at 5.00, in an order with TOTITENS 100 and PAGAR
// 90, is worth 10 * 5 * 90 / 100 = 45; with 4 delivered, the computed delivered value is 45 * 4 /
// 10 = 18. The factor 1.0 keeps whole-number columns from dividing as integers.
QStringList SqlDoAcompanhamento(const TModoDoAcompanhamento &modo)
{
    // the delivered value: the stored one in the view by order and product, else the line's
    // value in the share delivered
    const QString valorEntregue =
        modo.ValorEntregueGuardado
            ? QStringLiteral("coalesce(a.[Valor entregue], 0)")
            : QStringLiteral("case when coalesce(p.TOTITENS, 0) = 0 or coalesce(a.[Qtde entregue], 0) = 0 or coalesce(a.[Qtde pedida], 0) = 0 then 0 "
                             "else 1.0 * (") + kValorTotal + QStringLiteral(") * a.[Qtde entregue] / a.[Qtde pedida] end");
    QStringList chaves;
    for (const QString &c : modo.Chaves)
        chaves << Colchetes(c);
    QStringList ordem;
    for (const QString &c : modo.Ordem)
        ordem << Colchetes(c);
    // The computed form works from the sums of the group: 10 and 30 ordered with 5 and 10
    // delivered give 100 - 15 * 100 / 40 = 62.5, and a group with 0 ordered divides by 1 to avoid
    // a division by zero. The other form adds the percentages of the lines, which for a group of
    // one line is that line's own.
    const QString porcentual = modo.ValorEntregueGuardado
                                   ? QStringLiteral("sum([Porcentual a entregar])")
                                   : QStringLiteral("100 - sum([Qtde entregue]) * 100.0 / (case when sum([Qtde pedida]) = 0 then 1 else sum([Qtde pedida]) end)");
    return {
        QStringLiteral("select ") + chaves.join(QStringLiteral(", ")) + QStringLiteral(","),
        QStringLiteral("sum([Qtde pedida]) as [Qtde pedida], sum([Valor total]) as [Valor total], sum([Qtde entregue]) as [Qtde entregue],"),
        QStringLiteral("sum([Valor entregue]) as [Valor entregue], sum([A entregar]) as [A entregar], ") + porcentual + QStringLiteral(" as [Porcentual a entregar]"),
        QStringLiteral("from (select * from ("),
        QString::fromUtf8("select r.Fornecedor as Fabricante, r.TipRef as Grupo, l.FILIAL as Filial, p.DATAEMI as [Emissão], p.FORNECEDOR as Fornecedor,"),
        QString::fromUtf8("c.NOMECAD as Nome, p.LOCAL as Local, l.DESCLOC as [Descrição do local], p.NUMPED as Pedido, a.NUMREF as Produto,"),
        QString::fromUtf8("r.Codref as [Código], r.Ident as [Descrição do produto], coalesce(a.[Qtde pedida], 0) as [Qtde pedida],"),
        kValorTotal + QStringLiteral(" as [Valor total], coalesce(a.[Qtde entregue], 0) as [Qtde entregue],"),
        valorEntregue + QStringLiteral(" as [Valor entregue],"),
        QStringLiteral("coalesce(a.[Qtde pedida], 0) - coalesce(a.[Qtde entregue], 0) as [A entregar],"),
        QStringLiteral("case when coalesce(a.[Qtde pedida], 0) = 0 then 0 else (1.0 - 1.0 * coalesce(a.[Qtde entregue], 0) / a.[Qtde pedida]) * 100.0 end "
                       "as [Porcentual a entregar]"),
        QStringLiteral("from PEDIDOATD a"),
        QStringLiteral("inner join PEDIDO p on p.NUMPED = a.NUMPED"),
        QStringLiteral("inner join CADASTRO c on c.NUMCAD = p.FORNECEDOR"),
        QStringLiteral("inner join REF r on r.Numref = a.NUMREF"),
        QStringLiteral("inner join LOCAL l on l.LOCAL = p.LOCAL"),
        modo.PedidosParciais ? QStringLiteral("where p.SITPED in ('A', 'P')") : QStringLiteral("where p.SITPED = 'A'"),
        QStringLiteral(") l0"),
        QStringLiteral("/*WHERE*/"),
        QStringLiteral(") t"),
        QStringLiteral("group by ") + chaves.join(QStringLiteral(", ")),
        QStringLiteral("order by ") + ordem.join(QStringLiteral(", ")),
    };
}

}

TRelAcompanhamentoPedidosVisualizacao::TRelAcompanhamentoPedidosVisualizacao(QWidget *dono, const cm::TModoDoAcompanhamento &modo)
    : TVisualizacaoDeUmaConsulta(dono, modo.Visualizacao, QStringLiteral("Acompanhamento de pedidos") + modo.Sufixo, modo.Consulta,
                                 cm::SqlDoAcompanhamento(modo), modo.Modelo)
{
}

TRelAcompanhamentoPedidos::TRelAcompanhamentoPedidos(QWidget *dono, const QString &modo, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp(dono, false, std::move(solicitante)), Modo(modo)
{
    // The common name, to which the mode is added below before Inicializar and RestaurarMemorias
    // run: Local is joined to it as RelAcompanhamentoPedidosLocal.
    setObjectName(QStringLiteral("RelAcompanhamentoPedidos"));
    QString titulo = QStringLiteral("Acompanhamento de pedidos");
    for (const cm::TModoDoAcompanhamento &m : cm::ModosDoAcompanhamento())
        if (m.Modo == modo)
            titulo += m.Sufixo;
    setWindowTitle(titulo);
    // each view keeps its own options and model
    setObjectName(CriarIdentificadorValido(this, objectName() + modo));
    if (ModuloDados)
        Campos.setConnection(&ModuloDados->EmpresaAdm);
    // the filter names the lines' own columns
    Campos.setSql(QString::fromUtf8(
        "select * from (select a.NUMREF as Produto, r.Fornecedor as Fabricante, r.TipRef as Grupo, l.FILIAL as Filial, p.DATAEMI as [Emissão], "
        // a number column, so the filter compares numbers
        "p.FORNECEDOR as Fornecedor, p.LOCAL as Local, p.PAGAR as [Porcentual a entregar] from PEDIDOATD a inner join PEDIDO p on p.NUMPED = a.NUMPED "
        "inner join REF r on r.Numref = a.NUMREF inner join LOCAL l on l.LOCAL = p.LOCAL where 1=0) t"));
    // The condition 1=0 returns no rows: only the names and types of the columns are wanted. Each
    // of them is also an alias of the inner select in SqlDoAcompanhamento, so a filter on it is
    // valid there too.
    Campos.open();
    Inicializar();
    RestaurarMemorias();
}

// The window keeps only the mode's name, and the table entry is looked up again here.
TVisualizacaoDeRelatorio *TRelAcompanhamentoPedidos::CriarTelaDeVisualizacao()
{
    return new TRelAcompanhamentoPedidosVisualizacao(ui::mainWindow(), cm::ModoDoAcompanhamento(Modo));
}

// The solicitante is moved on into the window, so the caller no longer holds it.
void AbrirRelAcompanhamentoPedidos(const QString &modo, std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TRelAcompanhamentoPedidos(ui::mainWindow(), modo, std::move(solicitante)));
}
