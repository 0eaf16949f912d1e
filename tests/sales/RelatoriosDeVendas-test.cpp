// The sales reports over one company: cancelled, returned, renegotiated and component
// documents, two sellers and none, two branches, a place code with an apostrophe; each
// report's total against the sum the fixture gives.
#include "sales/RelatoriosDeVendas.h"

#include "Repositorio/core/ModuloDados.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "support/ModuloConectado.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

namespace relatorios_de_vendas_teste {

using namespace sales;

// Checks the table of reports without a database. The sets drop duplicates, so 14 entries left in
// each prove that no two reports share a class or a menu item.
TEST(RelatoriosDeVendas, MembrosComItemClasseETituloProprios)
{
    const auto &m = MembrosDeVendas();
    ASSERT_EQ(m.size(), 14u);
    QSet<QString> classes;
    QSet<int> itens;
    for (const MembroDeVendas &x : m) {
        classes << QString::fromLatin1(x.classe);
        itens << x.item.Indice;
        EXPECT_TRUE(QString::fromUtf8(x.visualizacao).endsWith(QStringLiteral(" - Visualização"))) << x.classe;
        // the period reaches every statement as parameters only
        EXPECT_TRUE(x.sql.contains(QStringLiteral("/*PERIODO*/"))) << x.classe;
    }
    EXPECT_EQ(classes.size(), 14);
    EXPECT_EQ(itens.size(), 14);
    // Both differences run from the bound to the document's date, so a document dated on the first
    // or the last day gives 0 and is inside the period.
    EXPECT_EQ(CondicaoDoPeriodo(QStringLiteral("DOCREC.DATAEMI")),
              QStringLiteral("AND datediff(day,:DATAINI,DOCREC.DATAEMI)>=0 and datediff(day,:DATAFIM,DOCREC.DATAEMI)<=0"));
    EXPECT_EQ(LinhaDoPeriodo(QDate(2026, 3, 1), QDate(2026, 3, 31)), QStringLiteral("Período de 01/03/2026 até 31/03/2026"));
}

// Fills the databases with a handful of documents and orders whose sums can be worked out by hand,
// and runs a report on them without showing its window. The expected totals of all the tests below
// rest on these rows, so a changed row changes several of them.
class RelatoriosNoBanco : public ModuloConectado {
protected:
    void SetUp() override
    {
        // The base fixture goes first because the next lines already use ModuloDados.
        ModuloConectado::SetUp();
        for (const char *sql : {"insert into CADASTRO (NUMCAD, NOMECAD, CIDADE, ESTADO) values (7, 'Cliente Sete', 'Vitória', 'ES'), "
                                "(8, 'Cliente Oito', 'Serra', 'ES'), (50, 'Vendedor A', '', ''), (51, 'Vendedor B', '', '')"})
            ASSERT_TRUE(ModuloDados->ExecutarSQL(QString::fromUtf8(sql), false, &ModuloDados->Geral));
        // The server's date is the origin of both the documents' dates and the reports' period, so
        // a local clock that disagrees cannot move a document out of the period.
        hoje = ModuloDados->ObterDataServidor();
        // Returns the date at midnight with its SQL quotes included, which is why the placeholders
        // in the statements below stand unquoted.
        const auto dia = [this](int d) { return QStringLiteral("'") + hoje.addDays(d).toString(QStringLiteral("yyyy-MM-dd 00:00:00")) + u'\''; };
        const QString h = dia(0);
        // Customer 8 gets no row here and so has no class; the test of the ABC filter depends on
        // that.
        Executar(QStringLiteral("insert into CLIENTE (CLIENTE, CLASSIFIC) values (7, 'A')"));
        Executar(QStringLiteral("insert into FILIAL (FILIAL, DESCFIL) values ('01', 'Matriz'), ('02', 'Loja')"));
        // The doubled apostrophe is SQL's escape: the stored code is B'2, and the documents below
        // repeat the escape to refer to it.
        Executar(QStringLiteral("insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('A1', 'Fábrica', '01'), ('B''2', 'Loja da praça', '02')"));
        Executar(QStringLiteral("insert into OPERACAO (OPERACAO, DESCOPE) values ('V1', 'Venda'), ('V2', 'Remessa')"));
        Executar(QStringLiteral("insert into REF (NUMREF, IDENT, CODREF, TIPREF, Unidade) values (10, 'Filme', 'F', 'G1', 'KG'), "
                                "(11, 'Tampa', 'T', 'G2', 'UN')"));
        // 1 pending, two sellers; 2 cancelled; 3 returned, without exit date; 4 renegotiated;
        // 5 a plain invoice without seller, with a component item; 6 of another month
        Executar(QStringLiteral("insert into DOCREC (NUMINT, TIPO, SITPGTO, DATAEMI, DATSAI, CLIENTE, LOCAL, OPERACAO, VALORLCTO, DESPESAS, "
                                "FRETE, DATAVENC) values "
                                "(1, 'Venda', null, %1, %1, 7, 'A1', 'V1', 100, 5, null, %2), "
                                "(2, 'Venda', 'C', %1, %1, 7, 'A1', 'V1', 50, 9, null, null), "
                                "(3, 'Venda', 'D', %1, null, 8, 'B''2', 'V1', 20, 4, null, null), "
                                "(4, 'Venda', 'R', %1, %1, 8, 'B''2', 'V2', 50, null, null, %3), "
                                "(5, 'Simples faturamento', null, %1, %1, 8, 'B''2', 'V2', 30, null, 2, null), "
                                "(6, 'Venda', null, %4, %4, 7, 'A1', 'V1', 70, 1, null, null)")
                     .arg(h, dia(30), dia(10), dia(-40)));
        // A second due date for document 1, besides the one 30 days ahead in its own row; the
        // average term in the last test needs both.
        Executar(QStringLiteral("insert into DOCRECVC (NUMINT, DATAVENC, VALOR) values (1, %1, 50)").arg(dia(60)));
        // Document 1 comes to 2 x 30 + 1 x 40 = 100, so its item with a null COMPONENTE must count
        // like 'N'. In document 5 the 'S' item, 9 x 1, must stay out and leave 30.
        Executar(QStringLiteral("insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR, COMPONENTE) values "
                                "(1, 10, 2, 30, 'N'), (1, 11, 1, 40, null), (2, 10, 5, 10, 'N'), (3, 10, 1, 20, 'N'), (4, 11, 2, 30, 'N'), "
                                "(5, 10, 3, 10, 'N'), (5, 11, 9, 1, 'S'), (6, 10, 7, 10, 'N')"));
        Executar(QStringLiteral("insert into DOCRECVND (NUMINT, Vendedor) values (1, 50), (1, 51), (2, 50), (6, 50)"));
        // orders of every status count; the second has no seller
        Executar(QStringLiteral("insert into PEDVENDA (NUMPED, CLIENTE, LOCAL, SITPED, DATAEMI, VALORLCTO) values "
                                "(1, 7, 'A1', 'A', %1, 100), (2, 8, 'B''2', 'C', %1, 20), (3, 8, 'A1', 'A', %2, 99)")
                     .arg(h, dia(-40)));
        Executar(QStringLiteral("insert into PEDVENDAIT (NUMPED, NUMREF, QTDE, VALORVENDA) values (1, 10, 2, 30), (1, 11, 1, 40), (2, 10, 1, 20), "
                                "(3, 10, 9, 11)"));
        Executar(QStringLiteral("insert into PedVendaVnd (NUMPED, Vendedor) values (1, 50), (1, 51)"));
    }
    // Runs on the company's connection, while the names in CADASTRO above go to Geral. It returns
    // void because the ASSERT macros need that.
    static void Executar(const QString &sql) { ASSERT_TRUE(ModuloDados->ExecutarSQL(sql, false, &ModuloDados->Empresa)) << sql.toStdString(); }

    // One run of the report as the framework runs it, up to the opened queries: the main
    // query's rows, each as its columns' values.
    struct Resultado {
        std::vector<QVariantMap> linhas;
        // The first field of the second query's first row; stays an invalid QVariant when that
        // query is not open or has no rows.
        QVariant segunda;
        // The column name must be in capitals, as Rodar stores it. An unknown name adds 0 for each
        // row, so a misspelt column shows up as a total of 0.
        double Soma(const QString &coluna) const
        {
            double s = 0;
            for (const QVariantMap &l : linhas)
                s += l.value(coluna).toDouble();
            return s;
        }
    };
    // The order matters: filter and sort order are applied to the query before its parameters are
    // passed, and all of that comes before the data sets open. Closing the window's object at the
    // end lets a test change an option and run the same report again.
    Resultado Rodar(TRelatorioDeVendas &r)
    {
        Resultado x;
        r.TelaDeVisualizacao = r.CriarTelaDeVisualizacao();
        r.PrepararTelaDeVisualizacao();
        r.AplicarFiltroNaQueryPrincipal();
        r.AplicarOrdem();
        r.PassarParametros();
        r.AbrirDataSets();
        // The cast is unchecked and relies on CriarTelaDeVisualizacao having made this type.
        auto *tela = static_cast<TRelatorioDeVendasVisualizacao *>(r.TelaDeVisualizacao);
        for (tela->Principal.first(); !tela->Principal.eof(); tela->Principal.next()) {
            QVariantMap l;
            // Values are copied out under capitalised names, so the rows outlive the queries and
            // lookups do not depend on how a statement spells its columns.
            for (int i = 0; i < tela->Principal.fieldCount(); ++i)
                l.insert(tela->Principal.field(i).fieldName().toUpper(), tela->Principal.field(i).value());
            x.linhas.push_back(l);
        }
        // isActive comes first, since a report may leave the second query closed.
        if (tela->Segunda.isActive() && !tela->Segunda.isEmpty())
            x.segunda = tela->Segunda.field(0).value();
        r.EncerrarTelaDeVisualizacao();
        return x;
    }
    // Builds a new report with a period from five days ago to today. Documents dated today fall
    // inside it; document 6 and order 3, dated 40 days back, fall outside.
    std::unique_ptr<TRelatorioDeVendas> Relatorio(const char *classe)
    {
        const MembroDeVendas *m = MembroDeVendasPorClasse(QString::fromLatin1(classe));
        EXPECT_NE(m, nullptr) << classe;
        auto r = std::make_unique<TRelatorioDeVendas>(nullptr, *m);
        r->edtDataInicial->setDate(hoje.addDays(-5));
        r->edtDataFinal->setDate(hoje);
        return r;
    }
    QDate hoje;
    ui::RecordingPresenter presenter;
};

// Runs each of the 14 reports with its default options. The row count is checked beside the sum
// because a wrong grouping can leave the sum intact: by seller and product, 230 must come in five
// rows, two for each seller and one without seller.
TEST_F(RelatoriosNoBanco, CadaTotalIgualAoDasVendasDoPeriodo)
{
    struct Caso {
        const char *classe;
        const char *coluna;
        double total;
        int linhas;
    };
    // 1: 100 (60 + 40), twice for its two sellers; 3: 20 by issue date where the exit date counts
    // and is missing (sales by product); 4: 60 in items, 50 in its value; 5: 30, its component
    // left out; cancelled and other months never
    const Caso casos[] = {
        {"TRelatorioVendasPorProduto", "VALOR", 100 + 20 + 60 + 30, 2},
        {"TRelatorioVendasPorCliente", "VENDAS", 100 + 50 + 30, 2},
        {"TVendasPorClienteEProduto", "TOTAL", 100 + 60 + 30, 4},
        {"TRelatorioVendasPorLocalProduto", "VALOR", 100 + 60, 3},
        {"TRelatorioVendasPorFilialProduto", "VALOR", 100 + 60 + 30, 4},
        {"TRelatorioVendasPorVendedorCliente", "VENDAS", 2 * 100 + 30, 3},
        {"TRelatorioVendasPorVendedorProduto", "VALOR", 2 * 100 + 30, 5},
        {"TVendasPorVendedorClienteEProduto", "TOTAL", 2 * 100 + 30, 5},
        {"TRelatorioVendasPorVendedorLocalProduto", "VALOR", 2 * 100 + 30, 5},
        {"TRelatorioVendaPorOperacao", "VENDAS", 100 + 50 + 30, 2},
        {"TRelatorioPedvendaPorCliente", "VENDAS", 100 + 20, 2},
        {"TRelatorioPedvendaPorProduto", "VALOR", 60 + 40 + 20, 2},
        {"TPedVendaPorClienteEProduto", "TOTAL", 60 + 40 + 20, 3},
        {"TRelatorioPedvendaPorVendedor", "VENDAS", 2 * 100, 2},
    };
    for (const Caso &c : casos) {
        auto r = Relatorio(c.classe);
        const Resultado x = Rodar(*r);
        EXPECT_DOUBLE_EQ(x.Soma(QString::fromLatin1(c.coluna)), c.total) << c.classe;
        EXPECT_EQ(int(x.linhas.size()), c.linhas) << c.classe;
    }
}

TEST_F(RelatoriosNoBanco, VendasPorProdutoLocalFilialEClasse)
{
    auto r = Relatorio("TRelatorioVendasPorProduto");
    // The second query adds 5 of DESPESAS from document 1 and 2 of FRETE from document 5. The 9 of
    // the cancelled document, the 4 of the returned one and the 1 of the other month stay out.
    Resultado x = Rodar(*r);
    // the additions of the documents not cancelled nor returned, also those without items here
    EXPECT_DOUBLE_EQ(x.segunda.toDouble(), 5 + 2);
    // Quantities in the order of documents 1, 3, 4 and 5; the 9 units of document 5's component
    // are not among them.
    EXPECT_DOUBLE_EQ(x.Soma(QStringLiteral("QUANTIDADE")), 3 + 1 + 2 + 3);
    EXPECT_EQ(r->DescricaoDasOpcoes(), LinhaDoPeriodo(hoje.addDays(-5), hoje));

    // Branch 01 has just the place A1, which leaves document 1.
    r->edtFilial->setText(QStringLiteral("01"));
    EXPECT_DOUBLE_EQ(Rodar(*r).Soma(QStringLiteral("VALOR")), 100);
    // a place beats the branch; its apostrophe is part of the value
    r->edtLocal->setText(QStringLiteral("B'2"));
    // Branch 01 is still set although B'2 belongs to branch 02. Applying both filters would find
    // nothing, so 110 proves that the branch was ignored, even though the description still lists
    // the two.
    x = Rodar(*r);
    EXPECT_DOUBLE_EQ(x.Soma(QStringLiteral("VALOR")), 20 + 60 + 30);
    EXPECT_DOUBLE_EQ(x.segunda.toDouble(), 2);
    EXPECT_EQ(r->ObterDescricaoDoFiltro(), QStringLiteral("Filial: 01 - Matriz\nLocal: B'2 - Loja da praça"));

    r->edtFilial->clear();
    r->edtLocal->clear();
    // class C takes the customers without class
    r->cbxABC->setCurrentText(QStringLiteral("C"));
    // On a combo box that is not editable, setCurrentText does nothing when the text is not in the
    // list; the item is then added and selected.
    if (r->cbxABC->currentText() != u"C") {
        r->cbxABC->addItem(QStringLiteral("C"));
        r->cbxABC->setCurrentText(QStringLiteral("C"));
    }
    // Customer 8's documents 3, 4 and 5 make 110; customer 7, of class A, makes the other 100.
    EXPECT_DOUBLE_EQ(Rodar(*r).Soma(QStringLiteral("VALOR")), 20 + 60 + 30);
    r->cbxABC->setCurrentText(QStringLiteral("A"));
    EXPECT_DOUBLE_EQ(Rodar(*r).Soma(QStringLiteral("VALOR")), 100);
    EXPECT_EQ(r->ObterDescricaoDoFiltro(), QStringLiteral("Classificação ABC de Clientes: 'A'"));

    // by issue date the returned document without exit date still counts; the average is guarded
    r->cbxABC->setCurrentText(QStringLiteral("Todas"));
    // Document 3 has an issue date but no exit date, so the total must stay at the 210 of the
    // default run.
    r->cbxEmissao->setChecked(true);
    x = Rodar(*r);
    EXPECT_DOUBLE_EQ(x.Soma(QStringLiteral("VALOR")), 210);
    EXPECT_TRUE(r->DescricaoDasOpcoes().endsWith(QStringLiteral(" considerando data de emissão")));
}

TEST_F(RelatoriosNoBanco, VendedoresSemVendedorOrdemEPrazo)
{
    // Each name appears once because each seller sold to a single customer: both sellers of
    // document 1 to customer 7, and the documents without seller to customer 8.
    auto vc = Relatorio("TRelatorioVendasPorVendedorCliente");
    Resultado x = Rodar(*vc);
    QStringList nomes;
    for (const QVariantMap &l : x.linhas)
        nomes << l.value(QStringLiteral("NOME DO VENDEDOR")).toString();
    EXPECT_EQ(nomes, (QStringList{QStringLiteral("Sem vendedor"), QStringLiteral("Vendedor A"), QStringLiteral("Vendedor B")}));

    // products descend within ascending branches
    auto f = Relatorio("TRelatorioVendasPorFilialProduto");
    f->cbxDecrescente->setChecked(true);
    x = Rodar(*f);
    QStringList ordem;
    for (const QVariantMap &l : x.linhas)
        ordem << l.value(QStringLiteral("FILIAL")).toString() + u'/' + l.value(QStringLiteral("NUMREF")).toString();
    // The option turns round the products alone: 11 comes before 10 within each branch, but branch
    // 01 still comes before 02.
    EXPECT_EQ(ordem, (QStringList{QStringLiteral("01/11"), QStringLiteral("01/10"), QStringLiteral("02/11"), QStringLiteral("02/10")}));
    EXPECT_TRUE(f->DescricaoDasOpcoes().endsWith(QStringLiteral("\nOrdenado por produto decrescente")));

    auto c = Relatorio("TRelatorioVendasPorCliente");
    // Index 1 sorts by value, largest first: customer 7 with 100 precedes customer 8 with 50 + 30.
    // Sorted by name, "Cliente Oito" would lead instead.
    c->cbxOrdem->setCurrentIndex(1);
    x = Rodar(*c);
    ASSERT_EQ(x.linhas.size(), 2u);
    EXPECT_DOUBLE_EQ(x.linhas[0].value(QStringLiteral("VENDAS")).toDouble(), 100);
    EXPECT_EQ(c->DescricaoDaOrdem(), QStringLiteral("Ordem: Descendente por valor das vendas "));
    c->rdbPeriodo->setCurrentIndex(1);
    EXPECT_TRUE(c->DescricaoDasOpcoes().endsWith(QStringLiteral(" considerando data de saída")));

    // (30 + 60) / 2 and 10 days, in whole days
    auto o = Relatorio("TRelatorioVendaPorOperacao");
    x = Rodar(*o);
    // Terms are averaged per document first: document 1 gives 45, document 4 gives 10, and 55 / 2
    // = 27.5 is cut to 27. Averaging the three due dates directly would give 33, and counting
    // document 5, which has none, as zero would give 18.
    EXPECT_EQ(x.segunda.toInt(), 27);

    // the operator's filter lands on the report's rows
    auto p = Relatorio("TRelatorioPedvendaPorProduto");
    // Product 10 sold 60 in order 1 and 20 in order 2; the 40 of product 11 must drop out.
    p->memFiltro->setPlainText(QStringLiteral("NUMREF: 10"));
    x = Rodar(*p);
    EXPECT_DOUBLE_EQ(x.Soma(QStringLiteral("VALOR")), 80) << p->memFiltro->toPlainText().toStdString();
}

}
