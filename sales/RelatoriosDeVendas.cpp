#include "sales/RelatoriosDeVendas.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/janela/Solicitante.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/report/Report.h"
#include "platform/ui/MdiHost.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMainWindow>
#include <QPlainTextEdit>

namespace sales {

namespace {

// The pieces the members' statements share.
const QString kSeller = QStringLiteral("coalesce(VND.NOMECAD,'Sem vendedor')");
// Both joins are left joins, so a document with no seller row stays in the report and kSeller
// gives it the name 'Sem vendedor'. A document with several seller rows comes out once for each of
// them. The text ends in a line break because the callers glue the next join or the "where"
// straight onto it.
const QString kJuntaVendedor = QStringLiteral("left join DOCRECVND on DOCRECVND.NUMINT = DOCREC.NUMINT\n"
                                              "left join TabelasQVR..CADASTRO VND on VND.NUMCAD = DOCRECVND.VENDEDOR\n");
// The GROUP BY form, without aliases, which that clause does not accept. It has to list the same
// columns as kProdutoSelecionado below: a column selected there but missing here makes the engine
// refuse the aggregation.
const QString kProduto = QStringLiteral("REF.NUMREF, REF.CODREF, REF.IDENT, REF.Fornecedor, REF.reffor, REF.TIPREF, REF.UNIDADE");
// named as the orders and the layouts name them, whatever case the engine keeps
const QString kProdutoSelecionado = QStringLiteral("REF.NUMREF as NUMREF, REF.CODREF as CODREF, REF.IDENT as IDENT, REF.Fornecedor as Fornecedor, "
                                                   "REF.reffor as reffor, REF.TIPREF as TIPREF, REF.UNIDADE as UNIDADE");
// Drops the rows marked 'S' and keeps the others. The coalesce matters for rows where COMPONENTE
// is null: a bare null<>'S' is unknown, and the row would vanish from the report.
const QString kItem = QStringLiteral("coalesce(DOCRECIT.COMPONENTE,'N')<>'S'");

// Gives the three aggregate columns of a product report. For lines of 2 units at 10 and 3 units at
// 20, Quantidade is 5, Valor is 2*10 + 3*20 = 80 and Valor Médio is 80/5 = 16, an average weighted
// by quantity. When the quantities add up to zero, less than zero or null, the average is 0, so
// there is no division by zero.
QString TotaisDoProduto(const QString &tabela, const QString &valor)
{
    // The line's value, unit price times quantity, for instance DOCRECIT.VALOR*DOCRECIT.QTDE. The
    // orders' items keep the price in VALORVENDA, hence the column name as an argument.
    const QString v = tabela + u'.' + valor + u'*' + tabela + QStringLiteral(".QTDE");
    return QStringLiteral("SUM(%1.QTDE) AS Quantidade, sum(%2) as Valor,\n"
                          "case when coalesce(sum(%1.QTDE),0) > 0 then sum(%2)/sum(%1.QTDE) else 0 end as [Valor Médio]")
        .arg(tabela, v);
}

// An aggregation over the invoiced items of `juntas`, grouped by `grupo` and the product.
QString VendasDeProdutos(const QString &grupoSelecionado, const QString &grupo, const QString &juntas, const QString &condicoes,
                         const QString &extras = {})
{
    // The pieces must bring their own punctuation: both group texts end in a comma, `juntas` ends
    // in a line break and `extras` starts with a comma. `grupo` repeats the expressions of
    // `grupoSelecionado` without aliases. Wrapping the aggregation as v lets an ORDER BY after it
    // use aliases such as Valor, and the closing "\n) v\n" must stay exactly so, because the
    // form's constructor searches for that text.
    return QStringLiteral("select * from (\nselect ") + grupoSelecionado + kProdutoSelecionado + QStringLiteral(",\n")
           + TotaisDoProduto(QStringLiteral("DOCRECIT"), QStringLiteral("VALOR")) + extras
           + QStringLiteral("\nfrom DOCRECIT join REF on REF.NUMREF = DOCRECIT.NUMREF join DOCREC on DOCREC.NUMINT = DOCRECIT.NUMINT\n")
           + juntas + QStringLiteral("where ") + condicoes + QStringLiteral("\ngroup by ") + grupo + kProduto + QStringLiteral("\n) v\n");
}

// Sigla falls back to the registration's IDENT when the customer has no SIGLACLI or no CLIENTE row
// at all. A statement using these columns has to join CADASTRO as C and CLIENTE.
const QString kClienteColunas = QStringLiteral("coalesce(CLIENTE.SIGLACLI, C.IDENT) as Sigla, C.NOMECAD, C.CIDADE, C.ESTADO, "
                                               "CLIENTE.CLASSIFIC, CLIENTE.RAMO, C.CGCCPF");
// The same expressions without the alias, for GROUP BY. Change both constants together, the
// coalesce included, or the engine rejects the statement.
const QString kClienteGrupo = QStringLiteral("coalesce(CLIENTE.SIGLACLI, C.IDENT), C.NOMECAD, C.CIDADE, C.ESTADO, CLIENTE.CLASSIFIC, "
                                             "CLIENTE.RAMO, C.CGCCPF");
// Shared by the reports that add up VALORLCTO by customer, so that both count the same kinds of
// document.
const QString kQuatroTipos = QStringLiteral("DOCREC.TIPO in ('Venda','Nota de Serviço','Conhecimento de Transporte','Simples faturamento')");

// Builds the customer orders by putting `inicio` before each key. With "Order by [Nome do
// vendedor]," the second entry becomes "Order by [Nome do vendedor],Vendas desc", so desc turns
// only the customers and the sellers stay ascending. The keys are result columns, which the
// statement using them must select under these names.
std::vector<OrdemDoMembro> OrdensDoCliente(const char *inicio)
{
    // the keys are fixed texts; nothing the operator types reaches them
    const std::pair<const char *, const char *> itens[] = {
        {"Valor das vendas", "Vendas"},
        {"Descendente por valor das vendas ", "Vendas desc"},
        {"Número do cliente", "CLIENTE"},
        {"Descentente por número do cliente", "CLIENTE desc"},
        {"Nome do cliente", "NOMECAD"},
        {"Descentente por nome do cliente", "NOMECAD desc"},
    };
    // The sequence of this vector is the sequence of the combo box, and ClausulaDaOrdem finds the
    // clause by the chosen index.
    std::vector<OrdemDoMembro> r;
    for (const auto &[texto, chave] : itens)
        r.push_back({texto, QString::fromLatin1(inicio) + QString::fromLatin1(chave)});
    return r;
}

// Builds the table, one block for each report. push_back stores a copy, so a field set after it
// would not reach the table. The marks in the statements are PERIODO, LOCAL, ABC, ORDER and ORDEM;
// a period mark has to follow an existing condition, since its replacement starts with AND.
std::vector<MembroDeVendas> Montar()
{
    std::vector<MembroDeVendas> m;
    const QString comVendedor = kSeller + QStringLiteral(" as [Nome do vendedor], ");

    MembroDeVendas p{"TRelatorioVendasPorProduto", "Vendas por produto", itm::imnRelatorioVendasPorProduto,
                     "Vendas por produto - Visualização", "Vendas", {}};
    p.sql = QStringLiteral("select * from (\nselect ") + kProdutoSelecionado + QStringLiteral(", REF.CODIPI as CODIPI,\n")
            + TotaisDoProduto(QStringLiteral("DOCRECIT"), QStringLiteral("VALOR"))
            + QStringLiteral("\nfrom DOCRECIT join REF on REF.NUMREF = DOCRECIT.NUMREF join DOCREC on DOCREC.NUMINT = DOCRECIT.NUMINT\n"
                             "join LOCAL on LOCAL.LOCAL = DOCREC.LOCAL left join CLIENTE on CLIENTE.CLIENTE = DOCREC.CLIENTE\n"
                             "where coalesce(DOCREC.SITPGTO,'')<>'C'\n/*PERIODO*/\n"
                             "and DOCREC.TIPO in ('Venda','Simples faturamento') and ")
            + kItem + QStringLiteral("\n/*LOCAL*/\n/*ABC*/\ngroup by ") + kProduto + QStringLiteral(", REF.CODIPI\n) v\n/*ORDER*/");
    // The second query adds up the charges of the documents, which belong to no product. It reads
    // DOCREC without the items, because a join to them would repeat each charge for every line.
    // For expenses 10, freight 5, discount 3 and others 2, Outros is 10 + 5 - 3 + 2 = 14. It
    // carries the same period, place and class marks, so both figures answer to the same choices.
    p.segunda = "Outros";
    p.sqlSegunda = QStringLiteral(
        "select * from (\nSELECT sum(coalesce(DOCREC.DESPESAS,0) + coalesce(DOCREC.FRETE,0) - coalesce(DOCREC.DESCinc,0) + "
        "coalesce(DOCREC.OUTRAS,0)) as Outros\nfrom DOCREC join LOCAL on LOCAL.LOCAL = DOCREC.LOCAL left join CLIENTE on CLIENTE.CLIENTE = DOCREC.CLIENTE\n"
        "where coalesce(DOCREC.SITPGTO,'') not in ('C','D')\n/*PERIODO*/\nand DOCREC.TIPO in ('Venda','Simples faturamento')\n/*LOCAL*/\n/*ABC*/\n) o");
    p.periodo = PeriodoDeVendas::SaidaOuEmissao;
    p.ordem = OrdemDeVendas::Lista;
    p.opcoes = OpcoesDeVendas::PeriodoEmissao;
    p.somas = {QStringLiteral("Quantidade"), QStringLiteral("Valor")};
    m.push_back(p);

    MembroDeVendas c{"TRelatorioVendasPorCliente", "Vendas por cliente", itm::imnRelatorioVendasPorCliente,
                     "Vendas por cliente - Visualização", "Vendas", {}};
    // Adds up VALORLCTO, a value of the whole document, and so leaves DOCRECIT out: with the items
    // joined, a document of three lines would count three times. REGIAO hangs on CLIENTE, and both
    // are left joins, so customers without a region stay.
    c.sql = QStringLiteral("select * from (\nselect DOCREC.CLIENTE, ") + kClienteColunas
            + QStringLiteral(", CLIENTE.CODREGIAO, REGIAO.DESCRICAO, SUM(DOCREC.VALORLCTO) AS Vendas\n"
                             "from DOCREC join TabelasQVR..CADASTRO C on C.NUMCAD = DOCREC.CLIENTE left join CLIENTE on CLIENTE.CLIENTE = DOCREC.CLIENTE\n"
                             "left join REGIAO on REGIAO.CODREGIAO = CLIENTE.CODREGIAO\n"
                             "where coalesce(DOCREC.SITPGTO,'') not in ('C','D')\nand ")
            + kQuatroTipos + QStringLiteral("\n/*PERIODO*/\ngroup by DOCREC.CLIENTE, ") + kClienteGrupo
            + QStringLiteral(", CLIENTE.CODREGIAO, REGIAO.DESCRICAO\n) v\n/*ORDER*/");
    // Gives the form the combo box that chooses between issue and exit date, which
    // CondicaoDoPeriodoEscolhido reads by index.
    c.periodo = PeriodoDeVendas::EscolhaEmissaoSaida;
    c.ordem = OrdemDeVendas::Escolha;
    c.ordens = OrdensDoCliente("Order by ");
    c.opcoes = OpcoesDeVendas::PeriodoEmissaoSaida;
    // Makes DescricaoDaOrdem print the text chosen in the combo box instead of the base form's
    // description.
    c.ordemDaEscolha = true;
    c.somas = {QStringLiteral("Vendas")};
    m.push_back(c);

    MembroDeVendas cp{"TVendasPorClienteEProduto", "Vendas por cliente e produto", itm::imnVendasporclienteeproduto,
                      "Vendas Por Cliente e Produto - Visualização", "Movimento", {}};
    // One row for each item, without aggregation. Total is price times quantity plus the unit IPI
    // times quantity: 3 units at 10 with an IPI of 1 give 30 + 3 = 33. The coalesce keeps a null
    // IPI from turning the whole total into null.
    cp.sql = QStringLiteral(
                 "select * from (\nselect DOCREC.NUMINT, DOCREC.DATAEMI, DOCREC.DATSAI, DOCREC.CLIENTE, C.NOMECAD, C.ESTADO, C.CIDADE,\n"
                 "CLIENTE.RAMO, CLIENTE.CLASSIFIC, CLIENTE.CODREGIAO, REGIAO.DESCRICAO, DOCRECIT.NUMREF, REF.IDENT, DOCREC.CODDOC, DOCREC.NUMDOC,\n"
                 "DOCREC.SERDOC, DOCREC.LOCAL, LOCAL.FILIAL, DOCREC.OPERACAO, DOCRECIT.QTDE, DOCRECIT.VALOR,\n"
                 "DOCRECIT.ALIQICMS*DOCRECIT.VALOR/100 AS ICMS, DOCRECIT.IPI,\n"
                 "DOCRECIT.VALOR*DOCRECIT.QTDE + DOCRECIT.QTDE*coalesce(DOCRECIT.IPI,0) as Total\n"
                 "from DOCREC left join TabelasQVR..CADASTRO C on C.NUMCAD = DOCREC.CLIENTE join DOCRECIT on DOCRECIT.NUMINT = DOCREC.NUMINT\n"
                 "join REF on REF.NUMREF = DOCRECIT.NUMREF join LOCAL on LOCAL.LOCAL = DOCREC.LOCAL\n"
                 "left join CLIENTE on CLIENTE.CLIENTE = DOCREC.CLIENTE left join REGIAO on REGIAO.CODREGIAO = CLIENTE.CODREGIAO\n"
                 "where coalesce(DOCREC.SITPGTO,'') not in ('C','D') and DOCREC.TIPO in ('VENDA','NOTA DE SERVIÇO','Simples faturamento')\nand ")
             + kItem + QStringLiteral("\n/*PERIODO*/\n) v\n/*ORDEM*/");
    cp.ordem = OrdemDeVendas::Alfabetica;
    cp.somas = {QStringLiteral("QTDE"), QStringLiteral("Total")};
    m.push_back(cp);

    MembroDeVendas lp{"TRelatorioVendasPorLocalProduto", "Vendas por local e produto", itm::imnRelatorioVendasPorLocalProduto,
                      "Vendas por local e produto - Visualização", "Vendas", {}};
    // The order is fixed and is appended after "\n) v\n", outside the derived table, which is why
    // it can use the aliases LOCAL and DESCLOC. No order control is created for this entry.
    lp.sql = VendasDeProdutos(QStringLiteral("LOCAL.LOCAL as LOCAL, LOCAL.DESCLOC as DESCLOC, "), QStringLiteral("LOCAL.LOCAL, LOCAL.DESCLOC, "),
                              QStringLiteral("join LOCAL on LOCAL.LOCAL = DOCREC.LOCAL\n"),
                              QStringLiteral("coalesce(DOCREC.SITPGTO,'')<>'C'\n/*PERIODO*/\nand ") + kItem
                                  + QStringLiteral(" and DOCREC.TIPO = 'Venda'"))
             + QStringLiteral("ORDER BY LOCAL,DESCLOC,NUMREF");
    lp.periodo = PeriodoDeVendas::Saida;
    lp.somas = {QStringLiteral("Quantidade"), QStringLiteral("Valor")};
    m.push_back(lp);

    MembroDeVendas fp{"TRelatorioVendasPorFilialProduto", "Vendas por filial e produto", itm::imnRelatorioVendasPorFilialProduto,
                      "Vendas por filial e produto - Visualização", "Vendas", {}};
    // A document reaches its branch through its place: DOCREC.LOCAL leads to LOCAL, and
    // LOCAL.FILIAL to FILIAL. Both are inner joins, so a document whose place or branch is not
    // registered does not appear.
    fp.sql = VendasDeProdutos(QStringLiteral("FILIAL.FILIAL as FILIAL, FILIAL.DESCFIL as DESCFIL, "), QStringLiteral("FILIAL.FILIAL, FILIAL.DESCFIL, "),
                              QStringLiteral("join LOCAL on LOCAL.LOCAL = DOCREC.LOCAL join FILIAL on FILIAL.FILIAL = LOCAL.FILIAL\n"),
                              QStringLiteral("coalesce(DOCREC.SITPGTO,'')<>'C'\n/*PERIODO*/\nand ") + kItem
                                  + QStringLiteral(" and DOCREC.TIPO in ('Venda','Simples Faturamento')"))
             + QStringLiteral("/*ORDEM*/");
    fp.periodo = PeriodoDeVendas::Saida;
    // Creates the combo box and the "Ordem decrescente" check box. ClausulaDaOrdem appends " DESC"
    // to the end of the clause, so the key to be turned has to be the last one: "ORDER BY
    // FILIAL,Valor" becomes "ORDER BY FILIAL,Valor DESC".
    fp.ordem = OrdemDeVendas::Decrescente;
    // the branch stays ascending; "decrescente" turns the products within it
    fp.ordens = {{"Produto", "ORDER BY FILIAL,NUMREF"},
                 {"Nome do Produto", "ORDER BY FILIAL,IDENT"},
                 {"Quantidade", "ORDER BY FILIAL,Quantidade"},
                 {"Valor", "ORDER BY FILIAL,Valor"}};
    // DescricaoDasOpcoes names the order from a list of its own, by the same index. A choice
    // added, removed or moved above needs the same change there.
    fp.opcoes = OpcoesDeVendas::PeriodoOrdenado;
    fp.somas = {QStringLiteral("Quantidade"), QStringLiteral("Valor")};
    m.push_back(fp);

    MembroDeVendas vc{"TRelatorioVendasPorVendedorCliente", "Vendas por vendedor e cliente", itm::imnRelatorioVendasPorVendedorCliente,
                      "Vendas por vendedor, cliente - Visualização", "Vendas", {}};
    // The seller's name is a computed expression, so GROUP BY repeats kSeller in full; only the
    // ORDER BY outside v can call it [Nome do vendedor].
    vc.sql = QStringLiteral("select * from (\nselect DOCRECVND.VENDEDOR, ") + comVendedor + QStringLiteral("DOCREC.CLIENTE, ") + kClienteColunas
             + QStringLiteral(", SUM(DOCREC.VALORLCTO) AS Vendas\n"
                              "from DOCREC join TabelasQVR..CADASTRO C on C.NUMCAD = DOCREC.CLIENTE left join CLIENTE on CLIENTE.CLIENTE = DOCREC.CLIENTE\n")
             + kJuntaVendedor + QStringLiteral("where coalesce(DOCREC.SITPGTO,'') not in ('R','C','D')\n/*PERIODO*/\nand ") + kQuatroTipos
             + QStringLiteral("\ngroup by DOCRECVND.VENDEDOR, ") + kSeller + QStringLiteral(", DOCREC.CLIENTE, ") + kClienteGrupo
             + QStringLiteral("\n) v\n/*ORDER*/");
    vc.ordem = OrdemDeVendas::Escolha;
    // The seller comes first in all of these orders, which keeps the rows of one seller together
    // whichever customer order is chosen.
    vc.ordens = OrdensDoCliente("Order by [Nome do vendedor],");
    vc.somas = {QStringLiteral("Vendas")};
    m.push_back(vc);

    // The conditions shared by the two seller and product reports, including the period mark.
    // There is no "where" at the start, because VendasDeProdutos writes it.
    const QString vendedorProduto = QStringLiteral("coalesce(DOCREC.SITPGTO,'') not in ('C','D','R')\n/*PERIODO*/\n"
                                                   "and DOCREC.TIPO in ('VENDA','NOTA DE SERVIÇO','Simples Faturamento') and ")
                                    + kItem;
    MembroDeVendas vp{"TRelatorioVendasPorVendedorProduto", "Vendas por vendedor e produto", itm::imnRelatorioVendasPorVendedorProduto,
                      "Vendas por vendedor e produto - Visualização", "Vendas", {}};
    // The extra columns take the discount, held per unit, off the value. For 4 units at 10 with a
    // discount of 1, DescontoRateio is 4, ValorComDesconto is 40 - 4 = 36 and the average with
    // discount is 36/4 = 9. A null discount counts as zero, and this average has the same guard as
    // the plain one.
    vp.sql = VendasDeProdutos(QStringLiteral("DOCRECVND.VENDEDOR, ") + comVendedor, QStringLiteral("DOCRECVND.VENDEDOR, ") + kSeller + u',',
                              kJuntaVendedor + QStringLiteral("left join LOCAL on LOCAL.LOCAL = DOCREC.LOCAL\n"), vendedorProduto,
                              QStringLiteral(",\nsum(coalesce(DOCRECIT.DescontoItem,0)*DOCRECIT.QTDE) as DescontoRateio,\n"
                                             "sum(DOCRECIT.VALOR*DOCRECIT.QTDE - coalesce(DOCRECIT.DescontoItem,0)*DOCRECIT.QTDE) as ValorComDesconto,\n"
                                             "case when coalesce(sum(DOCRECIT.QTDE),0) > 0 then sum(DOCRECIT.VALOR*DOCRECIT.QTDE - "
                                             "coalesce(DOCRECIT.DescontoItem,0)*DOCRECIT.QTDE)/sum(DOCRECIT.QTDE) else 0 end as [Valor Médio com Desconto]"))
             + QStringLiteral("/*ORDER*/");
    vp.periodo = PeriodoDeVendas::Saida;
    vp.ordem = OrdemDeVendas::Escolha;
    vp.ordens = {{"Número do produto", "Order by [Nome do vendedor],NUMREF"},
                 {"Código do produto", "Order by [Nome do vendedor],CODREF"},
                 {"Identificação do produto", "Order by [Nome do vendedor],IDENT"},
                 {"Grupo do produto", "Order by [Nome do vendedor],TIPREF,NUMREF"}};
    vp.ordemDaEscolha = true;
    vp.somas = {QStringLiteral("Quantidade"), QStringLiteral("Valor")};
    m.push_back(vp);

    MembroDeVendas vcp{"TVendasPorVendedorClienteEProduto", "Vendas por vendedor, cliente e produto", itm::imnVendasPorVendedorClienteEProduto,
                       "Vendas Por Vendedor, Cliente e Produto - Visualização", "Movimento", {}};
    // Item rows with the seller's columns in front. kJuntaVendedor comes after the inner joins and
    // only adds the seller, so items of documents without one are kept. The fixed order goes from
    // seller to customer to document.
    vcp.sql = QStringLiteral("select * from (\nselect DOCRECVND.VENDEDOR, ") + comVendedor
              + QStringLiteral("DOCREC.DATAEMI, DOCREC.DATSAI, DOCREC.CLIENTE, C.NOMECAD, C.ESTADO, C.CIDADE,\n"
                               "DOCRECIT.NUMREF, REF.IDENT, DOCREC.CODDOC, DOCREC.NUMDOC, DOCREC.SERDOC, DOCREC.LOCAL, LOCAL.FILIAL, DOCREC.OPERACAO,\n"
                               "DOCRECIT.QTDE, DOCRECIT.VALOR, DOCRECIT.ALIQICMS*DOCRECIT.VALOR/100 AS ICMS, DOCRECIT.IPI,\n"
                               "DOCRECIT.VALOR*DOCRECIT.QTDE + DOCRECIT.QTDE*coalesce(DOCRECIT.IPI,0) as Total\n"
                               "from DOCREC left join TabelasQVR..CADASTRO C on C.NUMCAD = DOCREC.CLIENTE join DOCRECIT on DOCRECIT.NUMINT = DOCREC.NUMINT\n"
                               "join REF on REF.NUMREF = DOCRECIT.NUMREF join LOCAL on LOCAL.LOCAL = DOCREC.LOCAL\n")
              + kJuntaVendedor
              + QStringLiteral("where coalesce(DOCREC.SITPGTO,'') not in ('C','D','R') and DOCREC.TIPO in ('VENDA','NOTA DE SERVIÇO','Simples Faturamento')\nand ")
              + kItem + QStringLiteral("\n/*PERIODO*/\n) v\nORDER BY [Nome do vendedor],CLIENTE,DATAEMI,CODDOC,NUMDOC,SERDOC");
    vcp.somas = {QStringLiteral("QTDE"), QStringLiteral("Total")};
    m.push_back(vcp);

    MembroDeVendas vlp{"TRelatorioVendasPorVendedorLocalProduto", "Vendas por vendedor, local e produto",
                       itm::imnRelatorioVendasPorVendedorLocalProduto, "Vendas por vendedor, local e produto - Visualização", "Vendas", {}};
    // The place sits between seller and product, in the selected columns, in the grouping and in
    // the order alike; the three have to agree for the rows to come out grouped.
    vlp.sql = VendasDeProdutos(QStringLiteral("DOCRECVND.VENDEDOR, ") + comVendedor + QStringLiteral("LOCAL.LOCAL as LOCAL, LOCAL.DESCLOC as DESCLOC, "),
                               QStringLiteral("DOCRECVND.VENDEDOR, ") + kSeller + QStringLiteral(", LOCAL.LOCAL, LOCAL.DESCLOC, "),
                               kJuntaVendedor + QStringLiteral("join LOCAL on LOCAL.LOCAL = DOCREC.LOCAL\n"), vendedorProduto)
              + QStringLiteral("ORDER BY [Nome do vendedor],LOCAL,DESCLOC,NUMREF");
    vlp.periodo = PeriodoDeVendas::Saida;
    vlp.somas = {QStringLiteral("Quantidade"), QStringLiteral("Valor")};
    m.push_back(vlp);

    MembroDeVendas op{"TRelatorioVendaPorOperacao", "Vendas por Operacação", itm::imnRelatorioVendasPorOperacao,
                      "Vendas por Operação - Visualização", "Venda", {}};
    // The left join to OPERACAO keeps documents whose operation is not registered, with an empty
    // description. A null SITPGTO is read as '' for the same reason as elsewhere: `not in` on a
    // null is unknown and would drop the row.
    op.sql = QStringLiteral("select * from (\nselect DOCREC.OPERACAO, OPERACAO.DESCOPE, SUM(DOCREC.VALORLCTO) AS VENDAS\n"
                            "from DOCREC left join OPERACAO on OPERACAO.OPERACAO = DOCREC.OPERACAO join LOCAL on LOCAL.LOCAL = DOCREC.LOCAL\n"
                            "where DOCREC.TIPO in ('Venda','Simples Faturamento') and coalesce(DOCREC.SITPGTO,'') not in ('C','D')\n/*PERIODO*/\n"
                            "group by DOCREC.OPERACAO, OPERACAO.DESCOPE\n) v\n/*ORDER*/");
    // the average term in whole days: (to the document's due date + to its last instalment) / 2
    op.segunda = "Prazo";
    // With the due date 30 days after issue and the last instalment 90 days after, the document's
    // term is (30 + 90)/2 = 60; without instalments it is just 30. A date before the issue counts
    // as 0 days. The divisions are between integers, so terms of 30 and 45 average 75/2 = 37. A
    // document with no due date gives null and enters neither sum nor count. The period mark sits
    // in the innermost query, the only level where DOCREC can be named.
    op.sqlSegunda = QStringLiteral(
        "select case when count(PRAZO) > 0 then sum(PRAZO)/count(PRAZO) end as [Prazo médio] from (\n"
        "select case when u.ULTIMA is null then u.A\n"
        "else (u.A + case when datediff(day, u.DATAEMI, u.ULTIMA) < 0 then 0 else datediff(day, u.DATAEMI, u.ULTIMA) end)/2 end as PRAZO\n"
        "from (select DOCREC.DATAEMI,\n"
        "case when datediff(day, DOCREC.DATAEMI, DOCREC.DATAVENC) < 0 then 0 else datediff(day, DOCREC.DATAEMI, DOCREC.DATAVENC) end as A,\n"
        "(select max(DOCRECVC.DATAVENC) from DOCRECVC where DOCRECVC.NUMINT = DOCREC.NUMINT) as ULTIMA\n"
        "from DOCREC where DOCREC.TIPO = 'Venda'\n/*PERIODO*/\n) u\n) p");
    op.ordem = OrdemDeVendas::Escolha;
    op.ordens = {{"Valor das vendas", "Order by VENDAS"},
                 {"Descendente por valor das vendas ", "Order by VENDAS desc"},
                 {"Operação", "Order by OPERACAO"},
                 {"Descentente por operação", "Order by OPERACAO desc"},
                 {"Descrição da operação", "Order by DESCOPE"},
                 {"Descentente por descrição da operação", "Order by DESCOPE desc"}};
    op.opcoes = OpcoesDeVendas::Nenhuma;
    op.somas = {QStringLiteral("VENDAS")};
    m.push_back(op);

    MembroDeVendas pc{"TRelatorioPedvendaPorCliente", "Pedidos de Venda por cliente", itm::imnPedvendaPorCliente,
                      "Pedidos de Venda por cliente - Visualização", "Pedvenda", {}};
    // The "where 1=1" gives the period condition, which starts with AND, something to follow, and
    // keeps the statement valid when the mark is emptied for the field list. The words "from
    // PEDVENDA" also tell ColunaDoPeriodo to filter on the orders' date.
    pc.sql = QStringLiteral("select * from (\nselect PEDVENDA.CLIENTE, ") + kClienteColunas
             + QStringLiteral(", SUM(PEDVENDA.VALORLCTO) AS Vendas\n"
                              "from PEDVENDA join TabelasQVR..CADASTRO C on C.NUMCAD = PEDVENDA.CLIENTE left join CLIENTE on CLIENTE.CLIENTE = PEDVENDA.CLIENTE\n"
                              "where 1=1\n/*PERIODO*/\ngroup by PEDVENDA.CLIENTE, ")
             + kClienteGrupo + QStringLiteral("\n) v\n/*ORDER*/");
    pc.ordem = OrdemDeVendas::Escolha;
    pc.ordens = OrdensDoCliente("Order by ");
    pc.ordemDaEscolha = true;
    pc.somas = {QStringLiteral("Vendas")};
    m.push_back(pc);

    MembroDeVendas pp{"TRelatorioPedvendaPorProduto", "Pedidos de Venda por produto", itm::imnPedvendaPorProduto,
                      "Pedidos de Venda por produto - Visualização", "Pedvenda", {}};
    // the average is guarded as in the invoiced reports
    pp.sql = QStringLiteral("select * from (\nselect ") + kProdutoSelecionado + QStringLiteral(",\n")
             + TotaisDoProduto(QStringLiteral("PEDVENDAIT"), QStringLiteral("VALORVENDA"))
             + QStringLiteral("\nfrom PEDVENDAIT join REF on REF.NUMREF = PEDVENDAIT.NUMREF join PEDVENDA on PEDVENDA.NUMPED = PEDVENDAIT.NUMPED\n"
                              "where 1=1\n/*PERIODO*/\ngroup by ")
             + kProduto + QStringLiteral("\n) v\n/*ORDER*/");
    pp.ordem = OrdemDeVendas::Lista;
    pp.opcoes = OpcoesDeVendas::Nenhuma;
    pp.somas = {QStringLiteral("Quantidade"), QStringLiteral("Valor")};
    m.push_back(pp);

    MembroDeVendas pcp{"TPedVendaPorClienteEProduto", "Pedidos de venda por cliente e produto", itm::imnPedVendaPorClienteEProduto,
                       "Pedidos de venda por Cliente e produto - Visualização", "Movimento", {}};
    // Total adds the IPI and takes off the discount, both held per unit: 2 units at 50 with an IPI
    // of 5 and a discount of 3 give 100 + 10 - 6 = 104. IPI and DescontoItem are selected already
    // multiplied by the quantity, while VALORVENDA stays the unit price.
    pcp.sql = QStringLiteral(
        "select * from (\nselect PEDVENDA.NUMPED, PEDVENDA.DATAEMI, PEDVENDA.CLIENTE, C.NOMECAD, PEDVENDAIT.NUMREF, REF.IDENT, PEDVENDA.LOCAL,\n"
        "LOCAL.FILIAL, PEDVENDA.OPERACAO, PEDVENDAIT.QTDE, PEDVENDAIT.VALORVENDA, PEDVENDAIT.IPI*PEDVENDAIT.QTDE as IPI,\n"
        "PEDVENDAIT.DescontoItem*PEDVENDAIT.QTDE as DescontoItem, PEDVENDA.Pedcli,\n"
        "PEDVENDAIT.QTDE*PEDVENDAIT.VALORVENDA + coalesce(PEDVENDAIT.IPI,0)*PEDVENDAIT.QTDE - coalesce(PEDVENDAIT.DescontoItem,0)*PEDVENDAIT.QTDE as Total\n"
        "from PEDVENDA left join TabelasQVR..CADASTRO C on C.NUMCAD = PEDVENDA.CLIENTE join PEDVENDAIT on PEDVENDAIT.NUMPED = PEDVENDA.NUMPED\n"
        "join REF on REF.NUMREF = PEDVENDAIT.NUMREF join LOCAL on LOCAL.LOCAL = PEDVENDA.LOCAL\n"
        "where 1=1\n/*PERIODO*/\n) v\nORDER BY NOMECAD,IDENT,DATAEMI");
    pcp.opcoes = OpcoesDeVendas::Nenhuma;
    pcp.somas = {QStringLiteral("QTDE"), QStringLiteral("Total")};
    m.push_back(pcp);

    MembroDeVendas pv{"TRelatorioPedvendaPorVendedor", "Pedidos de Venda por Vendedor", itm::imrPedidosPorVendedor,
                      "Pedidos de Venda por Vendedor - Visualização", "Pedvenda", {}};
    // Unlike the invoiced reports by seller, these are inner joins: an order with no row in
    // PedVendaVnd is left out instead of going under 'Sem vendedor'. An order with two sellers
    // adds its full value to each of them.
    pv.sql = QStringLiteral("select * from (\nselect V.Vendedor, S.IDENT as [Nome Fantasia], S.NOMECAD, S.CIDADE, S.ESTADO, S.CGCCPF,\n"
                            "SUM(PEDVENDA.VALORLCTO) AS Vendas\n"
                            "from PEDVENDA join PedVendaVnd V on V.NUMPED = PEDVENDA.NUMPED join TabelasQVR..CADASTRO S on S.NUMCAD = V.Vendedor\n"
                            "where 1=1\n/*PERIODO*/\ngroup by V.Vendedor, S.IDENT, S.NOMECAD, S.CIDADE, S.ESTADO, S.CGCCPF\n) v\n/*ORDER*/");
    pv.ordem = OrdemDeVendas::Escolha;
    // the query has no customer: the two customer-number choices order by the seller
    pv.ordens = {{"Valor das vendas", "Order by Vendas"},
                 {"Descendente por valor das vendas ", "Order by Vendas desc"},
                 {"Número do cliente", "Order by Vendedor"},
                 {"Descentente por número do cliente", "Order by Vendedor desc"},
                 {"Nome do cliente", "Order by NOMECAD"},
                 {"Descentente por nome do cliente", "Order by NOMECAD desc"}};
    pv.opcoes = OpcoesDeVendas::Nenhuma;
    pv.somas = {QStringLiteral("Vendas")};
    m.push_back(pv);
    return m;
}

// Picks the date column the period is compared with. `emissao` is the operator's choice and counts
// only in the two cases that offer one.
QString ColunaDoPeriodo(const MembroDeVendas &m, bool emissao)
{
    // The table is read from the statement's own text, and the search is case-sensitive: an entry
    // over the orders must write "from PEDVENDA" in exactly this form, or it would be filtered by
    // DOCREC, a table it does not have. Only the Emissao case uses the result, so an entry over
    // the orders has to keep that kind of period.
    const QString tabela = m.sql.contains(QStringLiteral("from PEDVENDA")) || m.sql.contains(QStringLiteral("from PEDVENDAIT"))
                               ? QStringLiteral("PEDVENDA")
                               : QStringLiteral("DOCREC");
    switch (m.periodo) {
    case PeriodoDeVendas::Emissao:
        return tabela + QStringLiteral(".DATAEMI");
    case PeriodoDeVendas::Saida:
        return QStringLiteral("DOCREC.DATSAI");
    case PeriodoDeVendas::SaidaOuEmissao:
        // a document without exit date counts by its issue date
        return emissao ? QStringLiteral("DOCREC.DATAEMI") : QStringLiteral("coalesce(DOCREC.DATSAI,DOCREC.DATAEMI)");
    case PeriodoDeVendas::EscolhaEmissaoSaida:
        return emissao ? QStringLiteral("DOCREC.DATAEMI") : QStringLiteral("DOCREC.DATSAI");
    }
    return {};
}

} // namespace

// Built on the first call and never changed afterwards, so references and pointers to its entries
// stay valid. Montar reads the QString constants above, which are set up at program start; do not
// call this from the initialiser of a global in another file.
const std::vector<MembroDeVendas> &MembrosDeVendas()
{
    static const std::vector<MembroDeVendas> m = Montar();
    return m;
}

// Compares the whole class name, case included, the leading T too, and gives nullptr when no entry
// has it. The pointer belongs to the table and must not be deleted.
const MembroDeVendas *MembroDeVendasPorClasse(const QString &classe)
{
    for (const MembroDeVendas &m : MembrosDeVendas())
        if (classe == QLatin1String(m.classe))
            return &m;
    return nullptr;
}

// datediff(day) counts midnights crossed, so the time of day has no weight and both ends are
// included. With an end date of the 31st, a document of the 31st at 18:30 gives 0 and stays, and
// one of the 1st at 00:00 gives 1 and is out. A null date makes the comparison unknown and leaves
// the row out.
QString CondicaoDoPeriodo(const QString &coluna)
{
    return QStringLiteral("AND datediff(day,:DATAINI,%1)>=0 and datediff(day,:DATAFIM,%1)<=0").arg(coluna);
}

// Replaces every occurrence of each mark, matching the name's case. A mark not in the list stays
// in the statement, where the engine reads it as a comment. The texts go into the SQL as they are,
// so pass only fixed fragments and leave typed values to parameters.
QString PreencherMarcas(QString sql, const QList<std::pair<QString, QString>> &marcas)
{
    for (const auto &[nome, texto] : marcas)
        sql.replace(QStringLiteral("/*%1*/").arg(nome), texto);
    return sql;
}

// The locale is fixed to Brazil so the printed dates do not change with the settings of the
// machine.
QString LinhaDoPeriodo(const QDate &inicio, const QDate &fim)
{
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    return QStringLiteral("Período de ") + br.toString(inicio, QLocale::ShortFormat) + QStringLiteral(" até ")
           + br.toString(fim, QLocale::ShortFormat);
}

} // namespace sales

using namespace sales;

// Prepares the datasets but does not open them: the statements still hold their marks. An entry
// without a second query gives Segunda a placeholder name and no statement.
TRelatorioDeVendasVisualizacao::TRelatorioDeVendasVisualizacao(QWidget *dono, const MembroDeVendas &membro)
    : TVisualizacaoDeRelatorio(dono), Principal(QString::fromLatin1(membro.consulta)),
      Segunda(QString::fromLatin1(membro.segunda ? membro.segunda : "Segunda"))
{
    // Drops the leading T and adds the suffix, so "TVendasPorClienteEProduto" gives
    // "VendasPorClienteEProdutoVisualizacao".
    setObjectName(QString::fromLatin1(membro.classe).mid(1) + QStringLiteral("Visualizacao"));
    setWindowTitle(QString::fromUtf8(membro.visualizacao));
    // Both datasets are connected even when the second goes unused; its empty statement is what
    // later makes the loops over the two skip it.
    for (db::Dataset *d : {&Principal, &Segunda}) {
        d->setLockType(db::LockType::ReadOnly);
        if (ModuloDados) {
            d->setConnection(&ModuloDados->Empresa);
            ModuloDados->LigarDataSet(*d);
        }
    }
    // the aggregations run as long as they need, but sales by product and by customer
    if (QLatin1String(membro.classe) != u"TRelatorioVendasPorProduto" && QLatin1String(membro.classe) != u"TRelatorioVendasPorCliente")
        Principal.setCommandTimeout(0);
    Principal.setSql(membro.sql);
    Consultas << &Principal;
    // Only an entry with a second query puts Segunda among the queries and offers it to the
    // layout, under "frp" plus its name, such as frpOutros or frpPrazo.
    if (membro.segunda) {
        Segunda.setSql(membro.sqlSegunda);
        Consultas << &Segunda;
        Relatorio.addDataset(QStringLiteral("frp") + QString::fromLatin1(membro.segunda), Segunda);
    }
    // In the preview, frpCampos has to mean the report's rows, so whatever is registered under
    // that name is removed before Principal takes it.
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), Principal);
}

// Builds the form in a set sequence: field list and totals, then the controls, then their
// memories, then Inicializar and at last the restoring of the memories. Controls an entry does not
// call for stay null, and the other methods test the pointers to learn which options exist.
TRelatorioDeVendas::TRelatorioDeVendas(QWidget *dono, const MembroDeVendas &membro, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp(dono, false, std::move(solicitante)), membro_(membro)
{
    setObjectName(QString::fromLatin1(membro.classe).mid(1));
    setWindowTitle(QString::fromUtf8(membro.titulo));
    // the field list: the report's rows, none of them
    Campos.setSql(PreencherMarcas(membro.sql, {{QStringLiteral("PERIODO"), {}}, {QStringLiteral("LOCAL"), {}},
                                               {QStringLiteral("ABC"), {}}, {QStringLiteral("ORDER"), {}}, {QStringLiteral("ORDEM"), {}}})
                      .replace(QStringLiteral("\n) v\n"), QStringLiteral("\n) v where 1=0\n")));
    if (ModuloDados) {
        Campos.setConnection(&ModuloDados->Empresa);
        ModuloDados->LigarDataSet(Campos);
    }
    // This can open without values: the emptied period, place and class marks leave no parameter
    // in the text. The "where 1=0" put after v returns the columns with no rows, which is all a
    // field list needs.
    Campos.open();
    Somas = membro.somas;

    // Null if the page's layout is not a grid; the controls are then created all the same, but not
    // placed in it.
    auto *grade = qobject_cast<QGridLayout *>(pgnOpcoes->layout());
    auto *periodo = new QGroupBox(membro.periodo == PeriodoDeVendas::EscolhaEmissaoSaida ? QString() : QStringLiteral("Periodo"), pgnOpcoes);
    periodo->setObjectName(QStringLiteral("gbxPeriodo"));
    auto *lp = new QHBoxLayout(periodo);
    // Creates a date field with its label and stores it through the reference, so the same code
    // serves both members. The group box is the parent and deletes them.
    const auto data = [periodo, lp](QDateEdit *&e, const char *nome, const QString &rotulo) {
        e = new QDateEdit(periodo);
        e->setObjectName(QString::fromLatin1(nome));
        e->setCalendarPopup(true);
        e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        auto *l = new QLabel(rotulo, periodo);
        l->setBuddy(e);
        lp->addWidget(l);
        lp->addWidget(e);
    };
    data(edtDataInicial, "edtDataInicial", QStringLiteral("De:"));
    data(edtDataFinal, "edtDataFinal", QStringLiteral("Até:"));
    // Takes the day from the server when there is a data module, so a wrong clock on the
    // workstation does not move the default period.
    const QDate hoje = ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate();
    // The default period runs from the first of the month to today: opened on the 17th, it covers
    // the 1st to the 17th.
    edtDataInicial->setDate(QDate(hoje.year(), hoje.month(), 1));
    edtDataFinal->setDate(hoje);
    // The new controls start at row 4 of the grid and leave rows 0 to 3 alone; each one placed
    // moves the counter on.
    int linha = 4;
    if (grade)
        grade->addWidget(periodo, linha++, 0, 1, 2);
    const auto novaLinha = [&](QWidget *w) {
        if (grade)
            grade->addWidget(w, linha++, 0, 1, 2);
    };
    // Puts a label and a control side by side in one grid row. The control moves from pgnOpcoes to
    // the new box, which owns it from then on.
    const auto rotulado = [&](const QString &texto, QWidget *w) {
        auto *caixa = new QWidget(pgnOpcoes);
        auto *l = new QHBoxLayout(caixa);
        l->setContentsMargins(0, 0, 0, 0);
        auto *r = new QLabel(texto, caixa);
        r->setBuddy(w);
        l->addWidget(r);
        w->setParent(caixa);
        l->addWidget(w, 1);
        novaLinha(caixa);
    };

    // The check box, branch, place and class are created together or not at all. Later code relies
    // on this: it tests cbxEmissao or edtFilial alone and then uses the others.
    if (membro.periodo == PeriodoDeVendas::SaidaOuEmissao) {
        cbxEmissao = new QCheckBox(QStringLiteral("Considerar data de emissão"), periodo);
        cbxEmissao->setObjectName(QStringLiteral("cbxEmissao"));
        lp->addWidget(cbxEmissao);
        edtFilial = new QLineEdit(pgnOpcoes);
        edtFilial->setObjectName(QStringLiteral("edtFilial"));
        edtFilial->setMaxLength(3);
        rotulado(QStringLiteral("Filial"), edtFilial);
        edtLocal = new QLineEdit(pgnOpcoes);
        edtLocal->setObjectName(QStringLiteral("edtLocal"));
        edtLocal->setMaxLength(3);
        edtLocal->setProperty("MenuConsulta", QStringLiteral("TabelaLocalConsulta"));
        rotulado(QStringLiteral("Local"), edtLocal);
        cbxABC = new QComboBox(pgnOpcoes);
        cbxABC->setObjectName(QStringLiteral("cbxABC"));
        // "Todas" is also the value that means no class filter: PrepararTelaDeVisualizacao and
        // ObterDescricaoDoFiltro compare the current text with it. Changing the text here means
        // changing it there.
        cbxABC->addItem(QStringLiteral("Todas"));
        if (ModuloDados) {
            db::Dataset classes(QStringLiteral("qryClassific"));
            classes.setConnection(&ModuloDados->Empresa);
            classes.setLockType(db::LockType::ReadOnly);
            classes.setSql(QStringLiteral("select distinct CLASSIFIC from CLIENTE where CLASSIFIC is not null order by CLASSIFIC"));
            classes.open();
            // Blank classes are skipped, as they would show as empty choices. Null ones are
            // already out through the statement.
            for (; !classes.eof(); classes.next())
                if (!classes.field(0).asString().trimmed().isEmpty())
                    cbxABC->addItem(classes.field(0).asString());
        }
        cbxABC->setCurrentText(QStringLiteral("Todas"));
        rotulado(QStringLiteral("Classificação ABC dos clientes:"), cbxABC);
        connect(edtFilial, &QLineEdit::textChanged, this, [this] { edtFilialChange(); });
    }
    if (membro.periodo == PeriodoDeVendas::EscolhaEmissaoSaida) {
        rdbPeriodo = new QComboBox(pgnOpcoes);
        rdbPeriodo->setObjectName(QStringLiteral("rdbPeriodo"));
        // Index 0 must stay the issue date and index 1 the exit date; the condition and the
        // printed description both go by the number, not by the text.
        rdbPeriodo->addItems({QStringLiteral("Emissão"), QStringLiteral("Saída")});
        rotulado(QStringLiteral("Considerar período de: "), rdbPeriodo);
    }
    if (membro.ordem == OrdemDeVendas::Escolha || membro.ordem == OrdemDeVendas::Decrescente) {
        // One pointer serves both kinds of ordering. Only the object name differs, rdbOrdem or
        // cbxOrdem.
        cbxOrdem = new QComboBox(pgnOpcoes);
        cbxOrdem->setObjectName(membro.ordem == OrdemDeVendas::Decrescente ? QStringLiteral("rdbOrdem") : QStringLiteral("cbxOrdem"));
        for (const OrdemDoMembro &o : membro.ordens)
            cbxOrdem->addItem(QString::fromUtf8(o.texto));
        rotulado(membro.ordem == OrdemDeVendas::Decrescente ? QStringLiteral("Ordenar por")
                 : QLatin1String(membro.classe) == u"TRelatorioVendasPorVendedorProduto" ? QStringLiteral("Ordem:")
                                                                                          : QStringLiteral("Ordenar relatório por:"),
                 cbxOrdem);
    }
    if (membro.ordem == OrdemDeVendas::Decrescente) {
        cbxDecrescente = new QCheckBox(QStringLiteral("Ordem decrescente"), pgnOpcoes);
        cbxDecrescente->setObjectName(QStringLiteral("cbxDecrescente"));
        novaLinha(cbxDecrescente);
    }
    if (membro.ordem == OrdemDeVendas::Alfabetica) {
        cbxOrdemAlfabetica = new QCheckBox(QStringLiteral("Ordem alfabética"), pgnOpcoes);
        cbxOrdemAlfabetica->setObjectName(QStringLiteral("cbxOrdemAlfabetica"));
        novaLinha(cbxOrdemAlfabetica);
    }

    // Dates are remembered as ISO text, which reads back the same under any locale. A stored text
    // that is no valid date is ignored and the default above stays.
    Memoria.addText(QStringLiteral("edtDataInicial.Date"), [this] { return edtDataInicial->date().toString(Qt::ISODate); },
                    [this](const QString &s) {
                        if (const QDate d = QDate::fromString(s, Qt::ISODate); d.isValid())
                            edtDataInicial->setDate(d);
                    });
    Memoria.addText(QStringLiteral("edtDataFinal.Date"), [this] { return edtDataFinal->date().toString(Qt::ISODate); },
                    [this](const QString &s) {
                        if (const QDate d = QDate::fromString(s, Qt::ISODate); d.isValid())
                            edtDataFinal->setDate(d);
                    });
    if (cbxEmissao) {
        Memoria.addBoolean(QStringLiteral("cbxEmissao.Checked"), [this] { return cbxEmissao->isChecked(); },
                           [this](bool b) { cbxEmissao->setChecked(b); });
        // The branch is registered before the place on purpose of the signal: setting a branch
        // fires edtFilialChange, which clears the place, so a place restored earlier would be
        // lost. Keep the two in this sequence.
        Memoria.addText(QStringLiteral("edtFilial.Text"), [this] { return edtFilial->text(); }, [this](const QString &s) {
            edtFilial->setText(s);
        });
        Memoria.addText(QStringLiteral("edtLocal.Text"), [this] { return edtLocal->text(); }, [this](const QString &s) { edtLocal->setText(s); });
    }
    // Called once the field list, the totals, the controls and the memories exist. The hiding of
    // the field list comes after it.
    Inicializar();
    if (membro.ordem != OrdemDeVendas::Lista) {
        // the order is the report's own
        clbCampos->hide();
        lblOrdem->hide();
    }
    // Comes last so that remembered values replace the defaults set above, with the controls
    // already complete.
    RestaurarMemorias();
}

void TRelatorioDeVendas::edtFilialChange()
{
    // a place of another branch would contradict the branch: the place starts over
    if (!edtFilial->text().trimmed().isEmpty())
        edtLocal->clear();
}

// PrepararTelaDeVisualizacao and PassarParametros cast TelaDeVisualizacao to this class without a
// check, so this must go on returning a TRelatorioDeVendasVisualizacao.
TVisualizacaoDeRelatorio *TRelatorioDeVendas::CriarTelaDeVisualizacao()
{
    return new TRelatorioDeVendasVisualizacao(ui::mainWindow(), membro_);
}

// Reads whichever control the entry has. In the report by product, the box unticked gives
// coalesce(DATSAI,DATAEMI) and ticked gives DATAEMI; in the report by customer, index 0 gives the
// issue date. With neither control the value is true, which the fixed periods ignore.
QString TRelatorioDeVendas::CondicaoDoPeriodoEscolhido() const
{
    const bool emissao = cbxEmissao ? cbxEmissao->isChecked() : rdbPeriodo ? rdbPeriodo->currentIndex() == 0 : true;
    return CondicaoDoPeriodo(ColunaDoPeriodo(membro_, emissao));
}

// Gives the ORDER BY text for the current choice, or an empty text for an entry with no order
// control. The text comes only from fixed clauses, so it can go straight into the statement.
QString TRelatorioDeVendas::ClausulaDaOrdem() const
{
    if (membro_.ordem == OrdemDeVendas::Alfabetica)
        return cbxOrdemAlfabetica->isChecked() ? QStringLiteral("ORDER BY NOMECAD,IDENT,DATSAI,CODDOC,NUMDOC,SERDOC")
                                               : QStringLiteral("ORDER BY CLIENTE,IDENT,DATSAI,CODDOC,NUMDOC,SERDOC");
    if (!cbxOrdem)
        return {};
    // With nothing selected the combo box gives -1, which is read as the first order. The check
    // after it covers an entry with an empty list of orders.
    const int i = std::max(0, cbxOrdem->currentIndex());
    if (i >= int(membro_.ordens.size()))
        return {};
    QString c = membro_.ordens[size_t(i)].clausula;
    if (cbxDecrescente && cbxDecrescente->isChecked())
        c += QStringLiteral(" DESC");
    return c;
}

// Turns the choices into statement text, on the preview's own datasets. A filled place goes before
// the branch: with place and branch both filled, only LOCAL.LOCAL = :LOCAL is added. Nothing typed
// enters the text here, just parameter names that PassarParametros fills afterwards.
void TRelatorioDeVendas::PrepararTelaDeVisualizacao()
{
    auto *tela = static_cast<TRelatorioDeVendasVisualizacao *>(TelaDeVisualizacao);
    QString local, abc;
    if (edtLocal && !edtLocal->text().trimmed().isEmpty())
        local = QStringLiteral("and LOCAL.LOCAL = :LOCAL");
    else if (edtFilial && !edtFilial->text().trimmed().isEmpty())
        local = QStringLiteral("and LOCAL.FILIAL = :FILIAL");
    // a customer without class counts as class C
    if (cbxABC && cbxABC->currentText() != u"Todas")
        abc = QStringLiteral("and coalesce(CLIENTE.CLASSIFIC,'C') = :CLASSIFIC");
    const QString ordem = ClausulaDaOrdem();
    // ORDER is not in this list. For an entry ordered by the field list the mark has to survive
    // for the base form, and the loop below fills it only for a chosen order.
    const QList<std::pair<QString, QString>> marcas = {{QStringLiteral("PERIODO"), CondicaoDoPeriodoEscolhido()},
                                                       {QStringLiteral("LOCAL"), local},
                                                       {QStringLiteral("ABC"), abc},
                                                       {QStringLiteral("ORDEM"), ordem}};
    // The second query gets the same conditions, so its figures cover the same documents as the
    // rows. A mark missing from a statement is simply not found.
    for (db::Dataset *d : {&tela->Principal, &tela->Segunda}) {
        if (d->sqlText().isEmpty())
            continue;
        d->close();
        // The filled text replaces the marked one in the dataset, so this works once for each
        // preview. A second pass over the same screen would find no marks and keep the old
        // conditions.
        QString sql = PreencherMarcas(d->sqlText(), marcas);
        // a chosen order takes the framework's place, which then leaves the statement alone
        if (d == &tela->Principal && membro_.ordem == OrdemDeVendas::Escolha)
            sql = PreencherMarcas(sql, {{QStringLiteral("ORDER"), ordem}});
        d->setSql(sql);
    }
}

void TRelatorioDeVendas::AplicarFiltroNaQueryPrincipal()
{
    // the filter lands on the report's rows, whose columns are the field list's
    TRelatorioFrp::AplicarFiltroNaQueryPrincipal();
}

// Runs after the statements are filled, and findParam shows which conditions went in. A LOCAL,
// FILIAL or CLASSIFIC parameter exists only if its control does, so the controls are used here
// without a null test.
void TRelatorioDeVendas::PassarParametros()
{
    auto *tela = static_cast<TRelatorioDeVendasVisualizacao *>(TelaDeVisualizacao);
    for (db::Dataset *d : {&tela->Principal, &tela->Segunda}) {
        if (d->sqlText().isEmpty())
            continue;
        // An empty QTime with a valid date means midnight. That is enough for the end date too,
        // because CondicaoDoPeriodo compares days and still takes in the whole last day.
        if (db::Param *p = d->findParam(QStringLiteral("DATAINI")))
            p->setValue(QDateTime(edtDataInicial->date(), QTime()));
        if (db::Param *p = d->findParam(QStringLiteral("DATAFIM")))
            p->setValue(QDateTime(edtDataFinal->date(), QTime()));
        // the place, branch and class are values, never statement text
        if (db::Param *p = d->findParam(QStringLiteral("LOCAL")))
            p->setValue(edtLocal->text().trimmed());
        if (db::Param *p = d->findParam(QStringLiteral("FILIAL")))
            p->setValue(edtFilial->text().trimmed());
        if (db::Param *p = d->findParam(QStringLiteral("CLASSIFIC")))
            p->setValue(cbxABC->currentText());
    }
}

// The line printed about the options, in the form the entry asks for; empty for Nenhuma.
QString TRelatorioDeVendas::DescricaoDasOpcoes()
{
    const QString periodo = LinhaDoPeriodo(edtDataInicial->date(), edtDataFinal->date());
    switch (membro_.opcoes) {
    case OpcoesDeVendas::Nenhuma:
        return {};
    case OpcoesDeVendas::Periodo:
        return periodo;
    case OpcoesDeVendas::PeriodoEmissao:
        return periodo + (cbxEmissao && cbxEmissao->isChecked() ? QStringLiteral(" considerando data de emissão") : QString());
    case OpcoesDeVendas::PeriodoEmissaoSaida:
        return periodo + QStringLiteral(" considerando data de ")
               + (rdbPeriodo && rdbPeriodo->currentIndex() == 1 ? QStringLiteral("saída") : QStringLiteral("emissão"));
    case OpcoesDeVendas::PeriodoOrdenado: {
        // Parallel to the orders of the sales by branch and product, in the same sequence. The
        // clamp turns -1, nothing selected, into 0, the first order, just as ClausulaDaOrdem does,
        // so text and rows agree.
        static const char *const nomes[] = {" produto", " nome do produto", " quantidade", " valor"};
        const int i = std::clamp(cbxOrdem ? cbxOrdem->currentIndex() : 0, 0, 3);
        return periodo + QStringLiteral("\nOrdenado por") + QString::fromUtf8(nomes[i])
               + (cbxDecrescente && cbxDecrescente->isChecked() ? QStringLiteral(" decrescente") : QString());
    }
    }
    return {};
}

// The alphabetical box comes first, then the combo box for entries with ordemDaEscolha. The rest,
// among them entries with a fixed order, get the base form's description.
QString TRelatorioDeVendas::DescricaoDaOrdem()
{
    if (membro_.ordem == OrdemDeVendas::Alfabetica)
        return cbxOrdemAlfabetica->isChecked() ? QStringLiteral("Clientes em ordem alfabetica.") : QStringLiteral("Ordem natural.");
    if (membro_.ordemDaEscolha && cbxOrdem)
        return QStringLiteral("Ordem: ") + cbxOrdem->currentText();
    return TRelatorioFrp::DescricaoDaOrdem();
}

// Adds the branch, place and class to the base form's description, one to a line. Only the report
// by product has these controls, so the others return the base text unchanged.
QString TRelatorioDeVendas::ObterDescricaoDoFiltro()
{
    const QString doFiltro = TRelatorioFrp::ObterDescricaoDoFiltro();
    if (!edtFilial)
        return doFiltro;
    // Looks up the name for a typed code, passed as a parameter. An unknown code gives an empty
    // name and the line reads "Filial: 12 - ", so the code still shows.
    const auto nome = [](const QString &sql, const QString &codigo) {
        db::Dataset d(QStringLiteral("qryNome"));
        d.setConnection(&ModuloDados->Empresa);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(sql);
        d.paramByName(QStringLiteral("C")).setValue(codigo);
        d.open();
        return d.isEmpty() ? QString() : d.field(0).asString();
    };
    QStringList proprias;
    const QString filial = edtFilial->text().trimmed(), local = edtLocal->text().trimmed();
    if (!filial.isEmpty())
        proprias << QStringLiteral("Filial: ") + filial + QStringLiteral(" - ")
                        + nome(QStringLiteral("select DESCFIL from FILIAL where FILIAL = :C"), filial);
    if (!local.isEmpty())
        proprias << QStringLiteral("Local: ") + local + QStringLiteral(" - ")
                        + nome(QStringLiteral("select DESCLOC from LOCAL where LOCAL = :C"), local);
    if (cbxABC->currentText() != u"Todas")
        proprias << QStringLiteral("Classificação ABC de Clientes: '") + cbxABC->currentText() + u'\'';
    if (proprias.isEmpty())
        return doFiltro;
    // Joins the two parts with a line break only when both have text, so no blank line is printed.
    return doFiltro.isEmpty() ? proprias.join(u'\n') : doFiltro + u'\n' + proprias.join(u'\n');
}

namespace sales {

// Ties each entry's menu item to an action that opens its form. A new entry in Montar is therefore
// registered without a change here.
void RegistrarRelatoriosDeVendas()
{
    std::vector<TAcaoDoModulo> acoes;
    for (const MembroDeVendas &m : MembrosDeVendas()) {
        // The action runs long after this loop, so it captures the pointer to the entry in the
        // static table by value; capturing the loop variable by reference would leave it dangling.
        // The requester is taken from each menu request, so every opening has its own.
        const MembroDeVendas *membro = &m;
        acoes.emplace_back(m.item, TAcaoDoMenu([membro](const TPedidoDoMenu &p) {
                               MostrarForm(new TRelatorioDeVendas(ui::mainWindow(), *membro, p.Solicitante()));
                           }));
    }
    RegistrarAcoesDoModulo(QStringLiteral("sales"), std::span<const TAcaoDoModulo>(acoes));
}

} // namespace sales
