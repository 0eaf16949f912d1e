/*
 * Prints the list of sales orders, either as the relation or as the listing, from one master query
 * with child queries for each order's details. The options window opens an empty version of that
 * query for its fields, adds a choice of order status to the base report's options and remembers
 * it. When the report is run, the base class applies its filter to the main query and the status
 * condition is appended to the resulting SQL. The preview window owns the master query and the
 * children, which take the order number from it. Menu registration hands over a function that
 * builds the options window on demand.
 */
#include "sales/RelacaoPedVenda.h"

#include "Repositorio/core/Identificadores.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/janela/Solicitante.h"
#include "Repositorio/reports/ModelosRelatorio.h"
#include "platform/db/Field.h"
#include "platform/report/Report.h"
#include "platform/ui/MdiHost.h"
#include "sales/PedidosDeVenda.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QMainWindow>
#include <QTabWidget>

namespace sales {

// The chosen position is what gets remembered between uses, so inserting or reordering entries
// changes the meaning of choices already saved. The texts must also stay equal to those compared
// in CondicaoDaSituacaoDoPedido.
const QStringList &SituacoesDaRelacaoDePedidos()
{
    static const QStringList s = {QStringLiteral("Todos"), QStringLiteral("Abertos"), QStringLiteral("Baixados"),
                                  QStringLiteral("Cancelados"), QStringLiteral("Baixados com saldo")};
    return s;
}

QString CondicaoDaSituacaoDoPedido(const QString &situacao)
{
    if (situacao == u"Abertos")
        return QStringLiteral("(sitped='A')");
    if (situacao == u"Baixados")
        return QStringLiteral("(sitped='B')");
    if (situacao == u"Cancelados")
        return QStringLiteral("(sitped='C')");
    if (situacao == u"Baixados com saldo")
        return QStringLiteral("(sitped='S')");
    return {};
}

// The condition goes at the very end, so the SQL passed in must not finish with an ORDER BY. Plain
// kPedidos gains " WHERE (sitped='A')", while one already filtered gains " AND (sitped='A')". The
// search covers the whole text, so a WHERE inside a subquery would count too; kPedidos has none.
QString AcrescentarCondicao(const QString &sql, const QString &condicao)
{
    if (condicao.isEmpty())
        return sql;
    return sql + (sql.toUpper().contains(QStringLiteral("WHERE")) ? QStringLiteral(" AND ") : QStringLiteral(" WHERE ")) + condicao;
}

} // namespace sales

namespace {

// The joins are wrapped in a derived table so that a filter can name a column such as NUMPED or
// VALOR without its table, and can be added after the closing "p". Left joins keep an order in the
// list when its customer, agreement, operation or place has no matching record.
const char *const kPedidos =
    "select * from (select PEDVENDA.NUMPED, PEDVENDA.CLIENTE, C.NOMECAD as Nomecliente, PEDVENDA.OPERACAO, OPERACAO.DESCOPE,\n"
    "PEDVENDA.LOCAL, LOCAL.DESCLOC, PEDVENDA.[Data baixa], PEDVENDA.DATAEMI, PEDVENDA.ENTREGA, PEDVENDA.VALOR, PEDVENDA.DATAVENC,\n"
    "PEDVENDA.SITPGTO, PEDVENDA.BASEVENC, PEDVENDA.DESCONTO, PEDVENDA.FRETE, PEDVENDA.SEGURO, PEDVENDA.DESPESAS, PEDVENDA.VALORLCTO,\n"
    "PEDVENDA.TOTITENS, PEDVENDA.SITPED as sitped, PEDVENDA.PEDCLI, PEDVENDA.OBSERVACAO, PEDVENDA.TipoFrete,\n"
    "CLIENTE.[Convênio], CONV.Nome\n"
    "from PEDVENDA left join TabelasQVR..CADASTRO C on C.NUMCAD = PEDVENDA.CLIENTE\n"
    "left join CLIENTE on CLIENTE.CLIENTE = PEDVENDA.CLIENTE left join [Convênio] CONV on CONV.[Número] = CLIENTE.[Convênio]\n"
    "left join OPERACAO on OPERACAO.OPERACAO = PEDVENDA.OPERACAO left join LOCAL on LOCAL.LOCAL = PEDVENDA.LOCAL) p";

// Numbers the order's categories from 1 so they can be paired by position with the cost centres,
// to which they have no other link.
const QString kCategoriasNumeradas = QStringLiteral(
    "(select row_number() over (order by V.CONTAEV) as N, V.CONTAEV, E.DESCEVENTO as descevento, V.VALOR from PEDVENDAEV V "
    "left join EVENTO E on E.CONTAEV = V.CONTAEV where V.NUMPED = :NUMPED)");
const QString kCentrosNumerados = QStringLiteral(
    "(select row_number() over (order by V.CONTACC) as N, V.CONTACC, C.A09_DESCST as a09_descst, V.VALOR from PEDVENDACC V "
    "left join LCBA9 C on C.CONTACC = V.CONTACC where V.NUMPED = :NUMPED)");
// Pairs the two numbered lists, then adds the cost centres numbered beyond the last category. Two
// categories and three centres give rows 1 and 2 filled on both sides and row 3 with the centre
// alone; with more categories than centres, the left join leaves the centre columns null. The two
// strings used here must stay defined above this one, as they are initialised in that order.
const QString kClassificacao =
    QStringLiteral("select e.N, e.CONTAEV, e.descevento, e.VALOR as ValorEv, c.CONTACC, c.a09_descst, c.VALOR as ValorCc from ") + kCategoriasNumeradas
    + QStringLiteral(" e left join ") + kCentrosNumerados + QStringLiteral(" c on c.N = e.N union all "
                                                                           "select c.N, null, null, null, c.CONTACC, c.a09_descst, c.VALOR from ")
    + kCentrosNumerados + QStringLiteral(" c where c.N > (select count(*) from PEDVENDAEV where NUMPED = :NUMPED) order by 1");

} // namespace

// Builds the master query and its details, then loads the layout. The queries are set up even
// without ModuloDados, but are connected only when it exists.
TRelacaoPedVendaVisualizacao::TRelacaoPedVendaVisualizacao(QWidget *dono) : TVisualizacaoDeRelatorio(dono)
{
    setObjectName(QStringLiteral("RelacaoPedVendaVisualizacao"));
    if (ModuloDados) {
        Pedidos.setConnection(&ModuloDados->Empresa);
        ModuloDados->LigarDataSet(Pedidos);
    }
    Pedidos.setLockType(db::LockType::ReadOnly);
    Pedidos.setCommandTimeout(0);
    Pedidos.setSql(QString::fromUtf8(kPedidos));
    Consultas << &Pedidos;
    // The layout refers to its main data as frpCampos, so that name is released and given to this
    // window's own query.
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), Pedidos);
    // Each child filters by :NUMPED, so the master query has to keep a column of that name. Itens
    // repeats an order item once per matching invoice row: a quantity of 10 served by two invoices
    // appears twice, and adding up QTDE over those rows would give 20. ProdutosNaoPedidos treats a
    // product with no invoice as zero, so 5 delivered and none invoiced is listed, while 5 and 5
    // isn't.
    for (db::Dataset *d :
         {&CriarDataSetFilho(&Pedidos, QStringLiteral("Itens"),
                             // one row per invoice item that served the order's item, one without when none did
                             QStringLiteral("select PEDVENDAIT.*, REF.CODREF, REF.IDENT, COR.[Descrição] as DESCRICAO, D.CODDOC as coddoc, "
                                            "D.NUMDOC as numdoc, D.SERDOC as serdoc, D.DATAEMI as dataemi, D.DATSAI as datsai, "
                                            "N.QTDE as QtdePedida, N.VALOR as ValorPedido from PEDVENDAIT "
                                            "left join REF on REF.NUMREF = PEDVENDAIT.NUMREF left join COR on COR.[Código] = PEDVENDAIT.COR "
                                            "left join DOCRECIT N on N.PEDIDO = PEDVENDAIT.NUMPED and N.NUMREF = PEDVENDAIT.NUMREF "
                                            "left join DOCREC D on D.NUMINT = N.NUMINT "
                                            "where PEDVENDAIT.NUMPED = :NUMPED order by PEDVENDAIT.Id_item, D.DATAEMI, D.NUMDOC")),
          &CriarDataSetFilho(&Pedidos, QStringLiteral("Vencimentos"),
                             QStringLiteral("select * from PEDVENDAVC where NUMPED = :NUMPED order by DATAVENC")),
          &CriarDataSetFilho(&Pedidos, QStringLiteral("Eventos"),
                             QStringLiteral("select V.NUMPED, V.CONTAEV, V.VALOR, E.DESCEVENTO as descevento from PEDVENDAEV V "
                                            "left join EVENTO E on E.CONTAEV = V.CONTAEV where V.NUMPED = :NUMPED order by V.CONTAEV")),
          &CriarDataSetFilho(&Pedidos, QStringLiteral("CentrosDeCusto"),
                             QStringLiteral("select V.NUMPED, V.CONTACC, V.VALOR, C.A09_DESCST as a09_descst from PEDVENDACC V "
                                            "left join LCBA9 C on C.CONTACC = V.CONTACC where V.NUMPED = :NUMPED order by V.CONTACC")),
          // the categories and the cost centres side by side, row by row, as long as the longer list
          &CriarDataSetFilho(&Pedidos, QStringLiteral("Classificacao"), kClassificacao),
          // the products invoiced against the order below what was delivered of them
          &CriarDataSetFilho(&Pedidos, QStringLiteral("ProdutosNaoPedidos"),
                             QStringLiteral("select a.NUMREF, R.CODREF as codref, R.IDENT as ident, coalesce(f.Qtde, 0) as Quantidade "
                                            "from (select NUMREF, sum([Qtde entregue]) as Entregue from PedVendaAtd where NUMPED = :NUMPED "
                                            "group by NUMREF) a left join (select NUMREF, sum(QTDE) as Qtde from DOCRECIT where PEDIDO = :NUMPED "
                                            "group by NUMREF) f on f.NUMREF = a.NUMREF left join REF R on R.NUMREF = a.NUMREF "
                                            "where coalesce(f.Qtde, 0) < a.Entregue order by a.NUMREF")),
          &CriarDataSetFilho(&Pedidos, QStringLiteral("Vendedores"),
                             QStringLiteral("select V.NUMPED, C.NOMECAD, V.Vendedor, V.[Participação], V.[Observação] from PedVendaVnd V "
                                            "left join TabelasQVR..CADASTRO C on C.NUMCAD = V.Vendedor where V.NUMPED = :NUMPED"))})
        if (ModuloDados)
            ModuloDados->LigarDataSet(*d);
    // Loaded last, when all the datasets the layout names have been registered.
    CarregarModeloDoPrograma(QStringLiteral("RelacaoPedVenda"), Relatorio);
}

// The solicitante is handed on to the base class, which takes over its ownership.
TRelacaoPedVenda::TRelacaoPedVenda(QWidget *dono, bool listagem, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp(dono, false, std::move(solicitante))
{
    // the listing keeps its own placement and options beside the relation's
    // a second listing open beside the first keeps its own name, and with it its own options
    setObjectName(listagem ? CriarIdentificadorValido(this, QStringLiteral("RelacaoPedVendaLst")) : QStringLiteral("RelacaoPedVenda"));
    setWindowTitle(listagem ? QStringLiteral("Listagem de pedidos") : QStringLiteral("Relação de pedidos"));
    // The impossible order number opens the query with its columns but no rows, so the fields are
    // known without reading every order.
    Campos.setSql(QString::fromUtf8(kPedidos) + QStringLiteral(" where NUMPED = -1"));
    if (ModuloDados) {
        Campos.setConnection(&ModuloDados->Empresa);
        ModuloDados->LigarDataSet(Campos);
    }
    Campos.open();
    auto *rotulo = new QLabel(QStringLiteral("Imprimir pedidos"), pgnOpcoes);
    cbxImprimirPedidos = new QComboBox(pgnOpcoes);
    cbxImprimirPedidos->setObjectName(QStringLiteral("cbxImprimirPedidos"));
    cbxImprimirPedidos->addItems(sales::SituacoesDaRelacaoDePedidos());
    cbxImprimirPedidos->setCurrentIndex(0);
    // If the options page has no grid layout, the label and the box still exist as its children
    // but aren't placed.
    if (auto *grade = qobject_cast<QGridLayout *>(pgnOpcoes->layout())) {
        grade->addWidget(rotulo, 4, 0);
        grade->addWidget(cbxImprimirPedidos, 5, 0);
    }
    Memoria.addInteger(QStringLiteral("cbxImprimirPedidos.ItemIndex"), [this] { return cbxImprimirPedidos->currentIndex(); },
                       [this](int i) {
                           if (i >= 0 && i < cbxImprimirPedidos->count())
                               cbxImprimirPedidos->setCurrentIndex(i);
                       });
    // The status box must be created and registered in Memoria before this point, otherwise
    // RestaurarMemorias would have no entry through which to bring back its choice.
    Inicializar();
    RestaurarMemorias();
}

// The main window is passed as the owner rather than this options window, so the preview isn't
// tied to the options window's lifetime.
TVisualizacaoDeRelatorio *TRelacaoPedVenda::CriarTelaDeVisualizacao()
{
    return new TRelacaoPedVendaVisualizacao(ui::mainWindow());
}

void TRelacaoPedVenda::AplicarFiltroNaQueryPrincipal()
{
    TRelatorioFrp::AplicarFiltroNaQueryPrincipal();
    db::Dataset &principal = ObterQueryPrincipal();
    const QString condicao = sales::CondicaoDaSituacaoDoPedido(cbxImprimirPedidos->currentText());
    if (condicao.isEmpty())
        return;
    // The query is closed before its SQL is replaced, so no rows from the earlier text stay open
    // under the new one.
    principal.close();
    principal.setSql(sales::AcrescentarCondicao(principal.sqlText(), condicao));
}

QString TRelacaoPedVenda::DescricaoDasOpcoes()
{
    return QStringLiteral("Imprimir pedidos: ") + cbxImprimirPedidos->currentText();
}

namespace sales {

// Only the function is registered here; a window is created each time it is called, with listagem
// choosing between the two forms. Passing it this way lets callers ask for the report through
// sales/PedidosDeVenda.h without knowing the window's class.
void RegistrarRelacaoPedVendaNoMenu()
{
    RegistrarRelacaoPedVenda([](bool listagem, std::unique_ptr<TSolicitante> solicitante) {
        MostrarForm(new TRelacaoPedVenda(ui::mainWindow(), listagem, std::move(solicitante)));
    });
}

} // namespace sales
