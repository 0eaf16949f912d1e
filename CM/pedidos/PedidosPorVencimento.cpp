#include "CM/pedidos/PedidosPorVencimento.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/core/Identificadores.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/reports/ModelosRelatorio.h"
#include "platform/db/Param.h"
#include "platform/report/Band.h"
#include "platform/settings/Storage.h"
#include "platform/ui/MdiHost.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Every due date of an order: the first kept in its header (number 0), then its instalments.
const QString kLinhasDosVencimentos = QString::fromUtf8(
    "select v.Id as Id, v.DATAVENC as Vencimento, datediff(day, p.DATAEMI, v.DATAVENC) as [Dias até último vencimento],\n"
    "p.NUMPED as Pedido, p.FORNECEDOR as Fornecedor, c.NOMECAD as Nome, v.VALOR as [Valor total], p.LOCAL as Local,\n"
    "p.DATAEMI as Dataemi, p.SITPED as Sitped, p.OBS as Obs, coalesce(cc.CONTAEV, ev.CONTAEV) as Categoria, cc.CONTACC as [Centro de custo]\n"
    "from PEDIDO p\n"
    "inner join CADASTRO c on c.NUMCAD = p.FORNECEDOR\n"
    "inner join PEDIDOCC cc on cc.NUMPED = p.NUMPED\n"
    "inner join PEDIDOEV ev on ev.NUMPED = p.NUMPED\n"
    "inner join (select 0 as Id, NUMPED, DATAVENC, VALOR from PEDIDO where DATAVENC is not null\n"
    "            union all select id, NUMPED, DATAVENC, VALOR from PEDIDOVC) v on v.NUMPED = p.NUMPED");

// One row a due date, however many categories and cost centres the order has.
QStringList VencimentosAgrupados()
{
    // The joins repeat a due date once for each pair of category and cost centre: with 3
    // categories and 2 cost centres a value of 100 comes 6 times and would add up to 600, while
    // the group by leaves it once. Id is grouped too, so two instalments with the same date and
    // value but different ids stay two rows. The place of the filter lies before the group by,
    // where Categoria and Centro de custo can still be named although the result drops them.
    QStringList sql{QStringLiteral("select Id, Vencimento, [Dias até último vencimento], Pedido, Fornecedor, Nome, [Valor total], Local, Dataemi, "
                                   "Sitped, Obs from (select * from (")};
    sql << kLinhasDosVencimentos.split(u'\n') << QStringLiteral("/*Situacao*/") << QStringLiteral(") j) t") << QStringLiteral("/*WHERE*/")
        << QString::fromUtf8("group by Id, Vencimento, [Dias até último vencimento], Pedido, Fornecedor, Nome, [Valor total], Local, Dataemi, "
                             "Sitped, Obs");
    return sql;
}

int LinhaDaSituacao()
{
    return int(kLinhasDosVencimentos.split(u'\n').size()) + 1;
}

const QStringList &EscolhasDosPedidos()
{
    static const QStringList e{QStringLiteral("Todos"), QStringLiteral("Abertos"), QStringLiteral("Baixados")};
    return e;
}

}

TRelPedidosPorVencimentoAnaVisualizacao::TRelPedidosPorVencimentoAnaVisualizacao(QWidget *dono)
    : TVisualizacaoDeUmaConsulta(dono, QStringLiteral("RelPedidosPorVencimentoAnaVisualizacao"), QStringLiteral("Pedidos por vencimento"),
                                 QStringLiteral("PedidosPorVencimentoAnalitico"), VencimentosAgrupados() << QStringLiteral("/*Ordem*/"),
                                 QStringLiteral("RelPedidosPorVencimentoAnalitico"))
{
}

// Sums the grouped due dates by date. The select put in front moves the situation line down by
// one, which the form's AplicarFiltroNaQueryPrincipal allows for. The order is fixed in the last
// line, so there is no marker for it.
TRelPedidosPorVencimentoSinVisualizacao::TRelPedidosPorVencimentoSinVisualizacao(QWidget *dono)
    : TVisualizacaoDeUmaConsulta(dono, QStringLiteral("RelPedidosPorVencimentoSinVisualizacao"), QStringLiteral("Pedidos por vencimento"),
                                 QStringLiteral("PedidosPorVencimentoSintetico"),
                                 QStringList{QStringLiteral("select Vencimento, sum([Valor total]) as [Valor Total] from (")} + VencimentosAgrupados()
                                     + QStringList{QStringLiteral(") d"), QStringLiteral("group by Vencimento"), QStringLiteral("order by Vencimento")},
                                 QStringLiteral("RelPedidosPorVencimentoSintetico"))
{
}

// Modo is set before the body runs, since the visibility of the order group depends on it. Only
// the exact text "Sintético" makes the report synthetic; another text, or none, gives the analytic
// one, with the title left bare if the mode is not one of the two known.
TRelPedidosPorVencimento::TRelPedidosPorVencimento(QWidget *dono, const QString &modo, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrpComMemoria(dono, false, std::move(solicitante)), Modo(modo)
{
    setObjectName(QStringLiteral("RelPedidosPorVencimento"));
    setWindowTitle(QStringLiteral("Pedidos por vencimento")
                   + (modo == u"Analítico" || modo == u"Sintético" ? QStringLiteral(" - ") + modo : QString()));
    // each mode keeps its own choices
    setObjectName(CriarIdentificadorValido(this, objectName() + modo));
    if (ModuloDados)
        Campos.setConnection(&ModuloDados->EmpresaAdm);
    // The condition 1=0 returns no row: the query is opened for its columns alone, which bear the
    // same aliases as the rows of the report. The constant ends in a join without a where, so one
    // can be appended directly.
    Campos.setSql(QStringLiteral("select * from (") + kLinhasDosVencimentos + QStringLiteral("\nwhere 1=0) t"));
    Campos.open();
    cbxConsiderarPedidos = new QComboBox(pgnOpcoes);
    cbxConsiderarPedidos->setObjectName(QStringLiteral("cbxConsiderarPedidos"));
    cbxConsiderarPedidos->addItems(EscolhasDosPedidos());
    auto *rotulo = new QLabel(QStringLiteral("Considerar pedidos"), pgnOpcoes);
    rotulo->setBuddy(cbxConsiderarPedidos);
    auto *grupo = new QGroupBox(QStringLiteral("Ordem"), pgnOpcoes);
    grupo->setObjectName(QStringLiteral("rgpOrdem"));
    auto *l = new QVBoxLayout(grupo);
    rbVencimento = new QRadioButton(QStringLiteral("Vencimento"), grupo);
    rbNome = new QRadioButton(QStringLiteral("Nome"), grupo);
    l->addWidget(rbVencimento);
    l->addWidget(rbNome);
    rbVencimento->setChecked(true);
    rgpOrdem = grupo;
    // Hidden, not left out: the memory registered below reads and sets these buttons in the
    // synthetic mode as well.
    rgpOrdem->setVisible(!Sintetico());
    if (auto *grade = qobject_cast<QGridLayout *>(pgnOpcoes->layout())) {
        grade->addWidget(rotulo, 4, 0);
        grade->addWidget(cbxConsiderarPedidos, 5, 0);
        grade->addWidget(grupo, 6, 0);
    }
    MemoriaLocal.addText(QStringLiteral("cbxConsiderarPedidos.Text"), [this] { return cbxConsiderarPedidos->currentText(); },
                         [this](const QString &t) { cbxConsiderarPedidos->setCurrentIndex(std::max(0, cbxConsiderarPedidos->findText(t))); });
    // Saved as a number: 1 is the name, and a value other than 1 selects the due date, so exactly
    // one button ends up checked.
    MemoriaLocal.addInteger(QStringLiteral("rgpOrdem.ItemIndex"), [this] { return rbNome->isChecked() ? 1 : 0; },
                            [this](int v) { (v == 1 ? rbNome : rbVencimento)->setChecked(true); });
    // Stays at the end: a memory can be restored only into controls that exist and entries already
    // registered, and it has to come after the defaults set above so that it replaces them.
    Inicializar();
    RestaurarMemorias();
}

// The result takes the place of a line inside the innermost select, straight after its joins;
// hence the word where and the alias p, which is unknown further out. An empty result means no
// restriction, so orders of other situations than A and B come along too.
QString TRelPedidosPorVencimento::CondicaoDosPedidos(const QString &escolha)
{
    if (escolha == u"Abertos")
        return QStringLiteral("where (p.sitped='A')");
    if (escolha == u"Baixados")
        return QStringLiteral("where (p.sitped='B')");
    return {};
}

TVisualizacaoDeRelatorio *TRelPedidosPorVencimento::CriarTelaDeVisualizacao()
{
    if (Sintetico())
        return new TRelPedidosPorVencimentoSinVisualizacao(ui::mainWindow());
    return new TRelPedidosPorVencimentoAnaVisualizacao(ui::mainWindow());
}

// A group band starts anew when the value of its condition changes, so the condition has to be the
// first column that AplicarOrdem sorts by. With rows sorted by due date but grouped by name, one
// supplier would be split over several groups. A model without a band called bndGrupo is left as
// it is.
void TRelPedidosPorVencimento::PrepararTelaDeVisualizacao()
{
    if (Sintetico())
        return;
    if (TVisualizacaoDeRelatorio *tela = ObterTelaDeVisualizacao())
        if (report::Band *grupo = tela->Relatorio.findBand(QStringLiteral("bndGrupo")))
            grupo->setCondition(rbNome->isChecked() ? QStringLiteral("[frpCampos.\"Nome\"]")
                                                    : QStringLiteral("[frpCampos.\"Vencimento\"]"));
}

void TRelPedidosPorVencimento::AplicarFiltroNaQueryPrincipal()
{
    db::Dataset &q = ObterQueryPrincipal();
    q.close();
    // 10 in the analytic statement, 11 in the synthetic one, which has one more select line at the
    // top.
    const int linha = LinhaDaSituacao() + (Sintetico() ? 1 : 0);
    const QString condicao = CondicaoDosPedidos(cbxConsiderarPedidos->currentText());
    q.setSqlLine(linha, condicao.isEmpty() ? QStringLiteral("/*Situacao*/") : condicao);
    TRelatorioFrp::AplicarFiltroNaQueryPrincipal();
}

// Overwrites the last line, first the marker and on later calls the previous order. The synthetic
// statement must be skipped: its last line is its own order by, and its result has neither Nome
// nor Pedido. Pedido ends both orders so that orders sharing a date, or a name and date, come in
// order of number.
void TRelPedidosPorVencimento::AplicarOrdem()
{
    if (Sintetico())
        return;
    db::Dataset &q = ObterQueryPrincipal();
    q.close();
    QStringList sql = q.sql();
    sql.last() = rbNome->isChecked() ? QStringLiteral("order by Nome, Vencimento, Pedido") : QStringLiteral("order by Vencimento, Pedido");
    q.setSql(sql);
}

QString TRelPedidosPorVencimento::DescricaoDasOpcoes()
{
    return QStringLiteral("Pedidos: ") + cbxConsiderarPedidos->currentText();
}

QString TRelPedidosPorVencimento::DescricaoDaOrdem()
{
    if (Sintetico())
        return {};
    return QStringLiteral("Ordem: ") + (rbNome->isChecked() ? rbNome->text() : rbVencimento->text());
}

TRelacaoUltimosPedidosDeCompraVisualizacao::TRelacaoUltimosPedidosDeCompraVisualizacao(QWidget *dono)
    : TVisualizacaoDeUmaConsulta(dono, QStringLiteral("RelacaoUltimosPedidosDeCompraVisualizacao"),
                                 QStringLiteral("Relação dos últimos pedidos de compra"), QStringLiteral("Produtos"),
                                 {QStringLiteral("select NUMREF, IDENT, UNIDADE from REF"), QStringLiteral("/*WHERE*/"), QStringLiteral("order by NUMREF")},
                                 QStringLiteral("RelacaoUltimosPedidosDeCompra"))
{
    if (ModuloDados)
        Pedidos.setConnection(&ModuloDados->EmpresaAdm);
    Pedidos.setLockType(db::LockType::ReadOnly);
    // the N lines of the highest order numbers, listed in ascending order
    Pedidos.setSql(QStringList{
        QStringLiteral("select * from ("),
        QStringLiteral("select /*TOP*/ p.NUMPED as NUMPED, p.DATAEMI as DATAEMI, p.FORNECEDOR as FORNECEDOR, p.LOCAL as LOCAL, c.NOMECAD as NOMECAD,"),
        QStringLiteral("i.QTDE as QTDE, i.Valor as VALOR, i.ID_ITEM as ID_ITEM"),
        QStringLiteral("from Pedidoit i inner join PEDIDO p on p.NUMPED = i.NUMPED left join CADASTRO c on c.NUMCAD = p.FORNECEDOR"),
        QStringLiteral("where i.NUMREF = :NUMREF and p.SITPED in (/*SITPED*/)"),
        QStringLiteral("/*WHERE*/"),
        QStringLiteral("order by p.NUMPED desc, i.ID_ITEM desc) t"),
        QStringLiteral("order by NUMPED, ID_ITEM"),
    });
    // Supplies :NUMREF from the current product, so the Top limit counts for each product by
    // itself and not for the report as a whole.
    Pedidos.setMasterSource(&dtsProdutos);
    Consultas << &Pedidos;
    Relatorio.addDataset(QStringLiteral("frpPedidos"), Pedidos);
}

TRelacaoUltimosPedidosDeCompra::TRelacaoUltimosPedidosDeCompra(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrpComMemoria(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("RelacaoUltimosPedidosDeCompra"));
    setWindowTitle(QString::fromUtf8("Relação dos últimos pedidos de compra"));
    if (ModuloDados)
        Campos.setConnection(&ModuloDados->EmpresaAdm);
    Campos.setSql(QStringLiteral("select p.FORNECEDOR as FORNECEDOR, p.LOCAL as LOCAL, p.DATAEMI as DATAEMI from PEDIDO p where 1=0"));
    Campos.open();
    // The product's number is no column of the query above, so it is named apart.
    // AplicarFiltroNaQueryPrincipal picks the conditions on it out of the filter by this same
    // name.
    CamposExtras = QStringList{QStringLiteral("REF.NUMREF")};
    edtPedidos = new QSpinBox(pgnOpcoes);
    edtPedidos->setObjectName(QStringLiteral("edtPedidos"));
    edtPedidos->setRange(0, 9999);
    auto *rotulo = new QLabel(QString::fromUtf8("Mostrar apenas os últimos pedidos de compra por produto"), pgnOpcoes);
    rotulo->setBuddy(edtPedidos);
    edtSituacao = new QComboBox(pgnOpcoes);
    edtSituacao->setObjectName(QStringLiteral("edtSituacao"));
    edtSituacao->addItems(EscolhasDosPedidos());
    edtSituacao->setCurrentIndex(-1);
    auto *situacao = new QLabel(QString::fromUtf8("Considerar os pedidos com situação:"), pgnOpcoes);
    situacao->setBuddy(edtSituacao);
    if (auto *grade = qobject_cast<QGridLayout *>(pgnOpcoes->layout())) {
        grade->addWidget(rotulo, 4, 0);
        grade->addWidget(edtPedidos, 5, 0);
        grade->addWidget(situacao, 6, 0);
        grade->addWidget(edtSituacao, 7, 0);
    }
    MemoriaLocal.addInteger(QStringLiteral("edtPedidos.Value"), [this] { return edtPedidos->value(); }, [this](int v) { edtPedidos->setValue(v); });
    // Unlike the due date report, an unknown saved text leaves the box without a choice (-1) and
    // does not select the first entry.
    MemoriaLocal.addText(QStringLiteral("edtSituacao.Text"), [this] { return edtSituacao->currentText(); },
                         [this](const QString &t) { edtSituacao->setCurrentIndex(edtSituacao->findText(t)); });
    Inicializar();
    RestaurarMemorias();
}

QString TRelacaoUltimosPedidosDeCompra::SituacoesDosPedidos(const QString &escolha)
{
    if (escolha == u"Abertos")
        return QStringLiteral("'A'");
    if (escolha == u"Baixados")
        return QStringLiteral("'B'");
    return QStringLiteral("'A','B'");
}

TVisualizacaoDeRelatorio *TRelacaoUltimosPedidosDeCompra::CriarTelaDeVisualizacao()
{
    return new TRelacaoUltimosPedidosDeCompraVisualizacao(ui::mainWindow());
}

void TRelacaoUltimosPedidosDeCompra::PrepararTelaDeVisualizacao()
{
    auto *tela = qobject_cast<TRelacaoUltimosPedidosDeCompraVisualizacao *>(ObterTelaDeVisualizacao());
    if (!tela)
        return;
    // a spin box holds a whole number of zero or more: nothing else reaches the statement
    const int n = edtPedidos->value();
    if (n < 0)
        throw EErro(QString::fromUtf8("O número de pedidos deve ser zero ou mais"));
    tela->Pedidos.close();
    tela->Pedidos.setSql(tela->Pedidos.sqlText()
                             .replace(QStringLiteral("/*TOP*/"), QStringLiteral(" Top ") + QString::number(n) + u' ')
                             .replace(QStringLiteral("/*SITPED*/"), SituacoesDosPedidos(edtSituacao->currentText())));
}

// Does not call the base method, because one filter text serves two statements: conditions on the
// order go to the detail query, those on the product to the main one. A filter on the supplier
// alone therefore narrows the lines shown but not the list of products.
void TRelacaoUltimosPedidosDeCompra::AplicarFiltroNaQueryPrincipal()
{
    auto *tela = qobject_cast<TRelacaoUltimosPedidosDeCompraVisualizacao *>(ObterTelaDeVisualizacao());
    if (!tela || cbxIgnorarFiltro->isChecked() || memFiltro->toPlainText().trimmed().isEmpty())
        return;
    const QString texto = memFiltro->toPlainText();
    if (const QString c = MontarFiltroSQL(texto, CamposDoFiltro); !c.isEmpty()) {
        // the order's columns, under the line's own aliases
        QString nosPedidos = c;
        for (const char *coluna : {"FORNECEDOR", "LOCAL", "DATAEMI"})
            nosPedidos.replace(QStringLiteral("[%1]").arg(QLatin1String(coluna)), QStringLiteral("p.[%1]").arg(QLatin1String(coluna)), Qt::CaseInsensitive);
        // Joined with AND because the marker here follows an existing where. A condition on
        // [LOCAL] arrives as p.[LOCAL], so a column of that name in another joined table cannot
        // make it ambiguous.
        tela->Pedidos.close();
        tela->Pedidos.setSql(tela->Pedidos.sqlText().replace(QStringLiteral("/*WHERE*/"), QStringLiteral(" AND (") + nosPedidos + QStringLiteral(") ")));
    }
    // Second pass over the same text, this time for the product's number alone. The product query
    // has no where of its own, so the word comes with the condition.
    if (const QString c = MontarFiltroSQL(texto, QStringLiteral("REF.NUMREF"), false); !c.isEmpty()) {
        tela->Consulta.close();
        tela->Consulta.setSql(tela->Consulta.sqlText().replace(QStringLiteral("/*WHERE*/"), QStringLiteral(" WHERE (") + c + QStringLiteral(") ")));
    }
}

namespace {

const QStringList &EscolhasDaRelacao()
{
    static const QStringList e{QStringLiteral("Todos"), QStringLiteral("Abertos"), QStringLiteral("Baixados"), QStringLiteral("Cancelados")};
    return e;
}

}

// The join is wrapped as t so that filter, situation and order can use plain column names, SITPED
// or NUMPED for instance, with no alias and no ambiguity between the tables. The inner joins leave
// out an order whose supplier or place has no row in FORNEC or LOCAL.
TRelacaoPedidosVisualizacao::TRelacaoPedidosVisualizacao(QWidget *dono)
    : TVisualizacaoDeUmaConsulta(dono, QStringLiteral("RelacaoPedidosVisualizacao"), QString::fromUtf8("Relação de pedidos"), QStringLiteral("Pedidos"),
                                 {QStringLiteral("select * from (select p.*, f.SIGLAFOR as siglafor, l.DESCLOC as descloc"),
                                  QStringLiteral("from PEDIDO p"),
                                  QStringLiteral("inner join FORNEC f on f.FORNECEDOR = p.FORNECEDOR"),
                                  QStringLiteral("inner join LOCAL l on l.LOCAL = p.LOCAL) t"),
                                  QStringLiteral("/*WHERE*/")},
                                 QStringLiteral("RelacaoPedidos"))
{
    for (db::Dataset *d : {&Itens, &Atendimento, &Vencimentos, &Eventos, &CentrosDeCusto, &ProdutosNaoPedidos}) {
        if (ModuloDados)
            d->setConnection(&ModuloDados->EmpresaAdm);
        d->setLockType(db::LockType::ReadOnly);
    }
    // each line with its own delivery row: two lines of one product keep their own figures
    Itens.setSql(QStringList{
        QStringLiteral("select i.ID_ITEM as ID_ITEM, i.NUMPED as NUMPED, i.NUMREF as NUMREF, i.ENTREGA as ENTREGA, i.IPI as IPI, i.QTDE as QTDE,"),
        QStringLiteral("i.Complemento as Complemento, i.Valor as VALOR, coalesce(i.COMPLEMENT, '') as COMPLEMENT, i.NUMMAPIT as NUMMAPIT, i.COR as COR,"),
        QStringLiteral("r.CODREF as codref, r.IDENT as ident,"),
        QString::fromUtf8("a.[Qtde entregue] as [qtde entregue], a.[Qtde faturada] as [qtde faturada], a.[Qtde a entregar] as [qtde a entregar],"),
        QString::fromUtf8("a.[Qtde a faturar] as [qtde a faturar], a.[Valor entregue] as [Valor entregue], a.[Valor faturado] as [Valor faturado],"),
        QStringLiteral("1.0 * coalesce(i.QTDE, 0) * coalesce(i.Valor, 0) as ValorDoItem,"),
        QStringLiteral("1.0 * coalesce(i.QTDE, 0) * coalesce(i.Valor, 0) - coalesce(a.[Valor entregue], 0) as ValorAEntregar"),
        QStringLiteral("from Pedidoit i"),
        QStringLiteral("inner join PEDIDOATD a on a.NUMPED = i.NUMPED and a.ID_ITEM = i.ID_ITEM"),
        QStringLiteral("left join REF r on r.NUMREF = i.NUMREF"),
        QStringLiteral("where i.NUMPED = :NUMPED"),
        QStringLiteral("order by i.ID_ITEM"),
    });
    // Of the columns above, ValorAEntregar is the line's value less what was delivered: 10 pieces
    // at 5 with 20 delivered give 50 - 20 = 30. Missing figures count as zero, so a null does not
    // blank the result.
    Itens.setMasterSource(&dtsPedidos);
    Atendimento.setSql(QStringList{
        QStringLiteral("select d.NUMINT as numint, d.CODDOC as coddoc, d.NUMDOC as numdoc, d.SERDOC as serdoc, d.DATAEMI as dataemi,"),
        QStringLiteral("d.DATENT as datent, e.QTDE as qtde, e.VALOR as valor, 1.0 * coalesce(e.QTDE, 0) * coalesce(e.VALOR, 0) as ValorTotal"),
        QStringLiteral("from DOCPAGIT e inner join DOCPAG d on d.NUMINT = e.NUMINT"),
        QStringLiteral("where e.PEDIDO = :NUMPED and e.NUMREF = :NUMREF and coalesce(e.COMPLEMENT, '') = :COMPLEMENT"),
        QStringLiteral("order by d.DATENT, d.NUMINT, e.ID_ITEM"),
    });
    // A second level of detail: it follows the current item, not the order. Itens therefore has to
    // go on selecting NUMPED, NUMREF and COMPLEMENT under these names. COMPLEMENT goes through the
    // same coalesce on both sides because in SQL a null never equals a null.
    Atendimento.setMasterSource(&dtsItens);
    // Holds the instalments only; the first due date is in the order's header and comes with the
    // main query's p.*.
    Vencimentos.setSql(QStringLiteral("select * from PEDIDOVC where NUMPED = :NUMPED order by DATAVENC"));
    Vencimentos.setMasterSource(&dtsPedidos);
    // The left join keeps a category that has no row in EVENTO, with a null description; the cost
    // centres below are read in the same way.
    Eventos.setSql(QStringLiteral("select e.*, v.DESCEVENTO as descevento from PEDIDOEV e left join EVENTO v on v.CONTAEV = e.CONTAEV "
                                  "where e.NUMPED = :NUMPED"));
    Eventos.setMasterSource(&dtsPedidos);
    CentrosDeCusto.setSql(QStringLiteral("select c.*, s.A09_DESCST as a09_descst from PEDIDOCC c left join LCBA9 s on s.CONTACC = c.CONTACC "
                                         "where c.NUMPED = :NUMPED"));
    CentrosDeCusto.setMasterSource(&dtsPedidos);
    // what the entry documents naming the order hold of a product, below what was delivered of it
    ProdutosNaoPedidos.setSql(QStringList{
        QStringLiteral("select n.NUMREF as NUMREF, r.CODREF as codref, r.IDENT as ident, n.Qtde as Qtde, a.Entregue as [Qtde entregue]"),
        QStringLiteral("from (select e.NUMREF as NUMREF, sum(e.QTDE) as Qtde from DOCPAGIT e where e.PEDIDO = :NUMPED group by e.NUMREF) n"),
        QString::fromUtf8("inner join (select NUMREF, sum([Qtde entregue]) as Entregue from PEDIDOATD where NUMPED = :NUMPED group by NUMREF) a"),
        QStringLiteral("on a.NUMREF = n.NUMREF"),
        QStringLiteral("left join REF r on r.NUMREF = n.NUMREF"),
        QStringLiteral("where n.Qtde < a.Entregue"),
    });
    // Both sides are summed by product before they are joined; joined row by row, 2 order lines
    // and 3 entries of a product would count as 6. With 10 delivered and 7 in the entry documents
    // the product is listed, with 10 and 10 it is not.
    ProdutosNaoPedidos.setMasterSource(&dtsPedidos);
    Consultas << &Itens << &Atendimento << &Vencimentos << &Eventos << &CentrosDeCusto << &ProdutosNaoPedidos;
    // The model finds a dataset by the name given to it in the header, so renaming one there also
    // means changing the models that use it.
    for (db::Dataset *d : {&Itens, &Atendimento, &Vencimentos, &Eventos, &CentrosDeCusto, &ProdutosNaoPedidos})
        Relatorio.addDataset(d->name(), *d);
}

TRelacaoPedidos::TRelacaoPedidos(QWidget *dono, const QString &modo, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrpComMemoria(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("RelacaoPedidos"));
    setWindowTitle(QString::fromUtf8("Relação de pedidos"));
    // The listing gets an object name of its own before RestaurarMemorias runs, which keeps its
    // choices apart from those of the ordinary report. Any other mode keeps the plain name and
    // title.
    if (modo == u"Listagem") {
        setWindowTitle(QStringLiteral("Listagem de pedidos"));
        setObjectName(CriarIdentificadorValido(this, objectName() + QStringLiteral("Lst")));
    }
    if (ModuloDados)
        Campos.setConnection(&ModuloDados->EmpresaAdm);
    // the order and filter fields, under the names the order's table gives them
    Campos.setSql(QStringLiteral("select DATAINC, Dataalt, DATAEMI, ENTREGA, LOCAL, FORNECEDOR, NUMPED, OPERACAO, PEDFOR from PEDIDO where 1=0"));
    Campos.open();
    cbxImprimirPedidos = new QComboBox(pgnOpcoes);
    cbxImprimirPedidos->setObjectName(QStringLiteral("cbxImprimirPedidos"));
    cbxImprimirPedidos->addItems(EscolhasDaRelacao());
    auto *rotulo = new QLabel(QStringLiteral("Imprimir pedidos"), pgnOpcoes);
    rotulo->setBuddy(cbxImprimirPedidos);
    if (auto *grade = qobject_cast<QGridLayout *>(pgnOpcoes->layout())) {
        grade->addWidget(rotulo, 4, 0);
        grade->addWidget(cbxImprimirPedidos, 5, 0);
    }
    MemoriaLocal.addText(QStringLiteral("cbxImprimirPedidos.Text"), [this] { return cbxImprimirPedidos->currentText(); },
                         [this](const QString &t) { cbxImprimirPedidos->setCurrentIndex(std::max(0, cbxImprimirPedidos->findText(t))); });
    Inicializar();
    RestaurarMemorias();
}

// Written without an alias, as it is applied outside the derived table t. "Abertos" takes in P as
// well as A here, unlike in the other two reports, so the functions cannot stand in for one
// another.
QString TRelacaoPedidos::CondicaoDaSituacao(const QString &escolha)
{
    if (escolha == u"Abertos")
        return QStringLiteral("(SITPED in ('A','P'))");
    if (escolha == u"Baixados")
        return QStringLiteral("(SITPED='B')");
    if (escolha == u"Cancelados")
        return QStringLiteral("(SITPED='C')");
    return {};
}

// The marker itself contains the word WHERE, so it is removed from a copy before the search;
// otherwise an unfiltered query would get AND with nothing before it. Without a filter the text
// ends in "WHERE (SITPED='B')", after one in "AND (SITPED='B')". The condition goes at the very
// end, so sql must not yet have an order by.
QString TRelacaoPedidos::AcrescentarCondicao(const QString &sql, const QString &condicao)
{
    if (condicao.isEmpty())
        return sql;
    // the rows are a derived table without a WHERE of its own: one here is the operator's filter
    const bool temWhere = QString(sql).remove(QStringLiteral("/*WHERE*/"), Qt::CaseInsensitive).toUpper().contains(QLatin1String("WHERE"));
    return sql + (temWhere ? QStringLiteral(" AND ") : QStringLiteral(" WHERE ")) + condicao;
}

TVisualizacaoDeRelatorio *TRelacaoPedidos::CriarTelaDeVisualizacao()
{
    return new TRelacaoPedidosVisualizacao(ui::mainWindow());
}

void TRelacaoPedidos::AplicarFiltroNaQueryPrincipal()
{
    TRelatorioFrp::AplicarFiltroNaQueryPrincipal();
    db::Dataset &q = ObterQueryPrincipal();
    const QString sql = AcrescentarCondicao(q.sqlText(), CondicaoDaSituacao(cbxImprimirPedidos->currentText()));
    if (sql != q.sqlText()) {
        q.close();
        q.setSql(sql);
    }
}

// Compares the text before and after the base method to learn whether an order was chosen. The
// search for ORDER BY in the earlier text keeps a repeated call from appending a second one; it is
// done in upper case because the line added here is in lower case.
void TRelacaoPedidos::AplicarOrdem()
{
    db::Dataset &q = ObterQueryPrincipal();
    const QString antes = q.sqlText();
    TRelatorioFrp::AplicarOrdem();
    // without a chosen order the orders follow their numbers, on every engine alike
    if (q.sqlText() == antes && !antes.toUpper().contains(QLatin1String("ORDER BY"))) {
        q.close();
        q.setSql(antes + QStringLiteral("\norder by NUMPED"));
    }
}

QString TRelacaoPedidos::DescricaoDasOpcoes()
{
    return QStringLiteral("Imprimir pedidos: ") + cbxImprimirPedidos->currentText();
}

// The form gets the main window as its dono. The solicitante is moved into it, so the caller's
// pointer is empty afterwards; the two functions below work alike.
void AbrirRelPedidosPorVencimento(const QString &modo, std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TRelPedidosPorVencimento(ui::mainWindow(), modo, std::move(solicitante)));
}

void AbrirRelacaoUltimosPedidosDeCompra(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TRelacaoUltimosPedidosDeCompra(ui::mainWindow(), std::move(solicitante)));
}

void AbrirRelacaoPedidos(const QString &modo, std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TRelacaoPedidos(ui::mainWindow(), modo, std::move(solicitante)));
}
