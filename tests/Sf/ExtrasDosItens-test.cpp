// Around the item grid: the focus leaving a sale's grid at the item limit, the "%" of a service
// discount, an asset's cost centre, whether a document bears PIS and COFINS, and the copy of a
// simple-remittance entry into its return.
#include "Sf/ExtrasDosItens.h"

#include "Sf/EdicaoDocFinanceiro.h"
#include "Repositorio/forms/GradeEdicao.h"
#include "ParametroDaEmpresa.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "support/ModuloConectado.h"

#include <QApplication>
#include <QLocale>

#include <memory>

namespace extrasdositens_teste {

// The focus moves only when the number of lines equals the limit: 3 of 3 moves, 2 and 4 do not. A
// limit of 0 means none, even with 0 lines. Type 14 moves as a receivable but not as a payable,
// and a receivable of type 4 does not move either.
TEST(ExtrasDosItens, OLimiteDeItensSoNasVendasEODescontoPercentual)
{
    struct Caso {
        int Tipo;
        bool Receber;
        int Maximo, Linhas;
        bool Move;
    } casos[] = {
        {14, true, 3, 3, true},  {14, true, 3, 2, false}, {14, true, 3, 4, false}, {14, true, 0, 0, false},
        {30, true, 1, 1, true},  {43, true, 2, 2, true},  {14, false, 3, 3, false}, {4, true, 3, 3, false},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(sf::ItemNoLimiteDaVenda(c.Tipo, c.Receber, c.Maximo, c.Linhas), c.Move) << c.Tipo << " " << c.Linhas;

    EXPECT_NEAR(sf::DescontoPercentualDoServico(QStringLiteral("10"), 250.00), 25.00, 1e-9);
    // The percentage is text as the user types it, so 12.5 is written with the locale's own
    // decimal sign. An empty text gives no discount.
    EXPECT_NEAR(sf::DescontoPercentualDoServico(QLocale().toString(12.5), 80.00), 10.00, 1e-9);
    EXPECT_NEAR(sf::DescontoPercentualDoServico(QString(), 250.00), 0, 1e-9);
    // 3% of 33.33 is 0.9999. The tolerance of 1e-9 accepts only the amount rounded to the cent.
    EXPECT_NEAR(sf::DescontoPercentualDoServico(QStringLiteral("3"), 33.33), 1.00, 1e-9);
}

class ExtrasNoEditor : public ModuloConectado {
protected:
    void TearDown() override
    {
        // A failed set-up may leave no module, hence the test for null. The three company
        // parameters that the tests set are then cleared while the module is still there, so no
        // test sees the value of another.
        if (ModuloDados)
            for (const char *p : {"MáximoItensVendaProdutos", "UsarCategoriaPorItem", "CalcularPIS"})
                sf_teste::DefinirParametroDaEmpresa(p, nullptr);
        ModuloConectado::TearDown();
    }
    static void Sql(const QString &sql) { ModuloDados->Empresa.execute(sql); }
    // Calls edit only when the dataset is not editing yet, so it can be used both on the header
    // and on a row just appended.
    static void Por(db::Dataset &d, const char *campo, const QVariant &v)
    {
        if (!d.isEditing())
            d.edit();
        d.fieldByName(QString::fromUtf8(campo)).setValue(v);
    }
    // Gives each row as one string, its columns trimmed and joined by a space. It walks the
    // dataset from the first row and leaves it at the end, so the current row is lost.
    static QStringList Linhas(db::Dataset &d, const QStringList &colunas)
    {
        QStringList r;
        for (d.first(); !d.eof(); d.next()) {
            QStringList c;
            for (const QString &n : colunas)
                c << d.fieldByName(n).asString().trimmed();
            r << c.join(u' ');
        }
        return r;
    }
};

TEST_F(ExtrasNoEditor, OTerceiroItemDeUmaVendaTiraOFocoDaGrade)
{
    // The limit is set before the editor is created, so the editor has it from the start.
    ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("MáximoItensVendaProdutos", "3"));
    TEdicaoDocFinanceiro e(nullptr, 14, 1, QStringLiteral("DOCREC"));
    ASSERT_FALSE(e.NaoInicializado());
    Por(e.TabelaEdicao, "DATAEMI", QDateTime(QDate(2026, 5, 10), QTime(0, 0)));
    // Only lines entered interactively move the focus. The window also has to be shown and active,
    // or Qt gives the focus to none of its widgets.
    e.Interativo = true;
    e.show();
    e.activateWindow();
    TGradeEdicao *grade = e.GradeDeItens();
    db::Dataset *itens = e.ItensDoDocumento();
    ASSERT_TRUE(grade && itens);
    if (e.pgcInfo)
        e.pgcInfo->setCurrentWidget(e.tbsPrincipal);
    for (int i = 0; i < 3; ++i) {
        // The focus is put back at the start of each round, and the events are processed so that
        // the change has taken effect before the line is appended.
        grade->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(grade->hasFocus() || grade->isAncestorOf(QApplication::focusWidget()));
        itens->append();
        Por(*itens, "QTDE", 1);
        Por(*itens, "VALOR", 1);
        QApplication::processEvents();
        QWidget *foco = QApplication::focusWidget();
        // While a cell is being edited the focus is on a child of the grid, so a descendant counts
        // as the grid.
        const bool naGrade = foco == grade || grade->isAncestorOf(foco);
        EXPECT_EQ(naGrade, i < 2) << "line " << i + 1;
        itens->post();
    }
    // the program's lines move nothing
    e.Interativo = false;
    grade->setFocus();
    itens->append();
    QApplication::processEvents();
    EXPECT_TRUE(grade->hasFocus() || grade->isAncestorOf(QApplication::focusWidget()));
    itens->cancel();
    e.hide();
}

TEST_F(ExtrasNoEditor, OCentroDeCustoDoBemSoPreencheOVazio)
{
    ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("UsarCategoriaPorItem", "S"));
    // Asset 7 has a cost centre. The number 8 used further down is not inserted here.
    Sql(QStringLiteral("insert into BENS (NUMBEM, CONTACC) values (7, '1.01')"));
    TEdicaoDocFinanceiro e(nullptr, 4, 1, QStringLiteral("DOCPAG"));
    ASSERT_FALSE(e.NaoInicializado());
    db::Dataset *itens = e.ItensDoDocumento();
    ASSERT_TRUE(itens && itens->findField(QStringLiteral("BEM")));
    // The setting also depends on the kind of document, so the test is skipped rather than failed
    // where the editor has it off.
    if (!e.Estado.Parametros.UsarCategoriaPorItem)
        GTEST_SKIP() << "no categories per item for this kind";
    e.Interativo = true;
    itens->append();
    // Setting the asset fills the empty cost centre straight away, with no post.
    Por(*itens, "BEM", 7);
    EXPECT_EQ(itens->fieldByName(QStringLiteral("CentroCustoIT")).asString(), QStringLiteral("1.01"));
    Por(*itens, "CentroCustoIT", QStringLiteral("2.02"));
    // Going to 8 and back makes the value of BEM really change, so the rule runs again for asset 7
    // and has to leave the typed 2.02 alone.
    Por(*itens, "BEM", 8);
    Por(*itens, "BEM", 7);
    EXPECT_EQ(itens->fieldByName(QStringLiteral("CentroCustoIT")).asString(), QStringLiteral("2.02"));
    itens->cancel();
}

TEST_F(ExtrasNoEditor, PISCOFINSPeloClienteOuPeloFornecedorEOLocal)
{
    ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("CalcularPIS", "S"));
    // The column name has a space and an accent, so it is quoted in the SQL and the whole text is
    // read as UTF-8. Place 001 has NULL there and 002 has 'N'.
    Sql(QString::fromUtf8("insert into LOCAL (LOCAL, DESCLOC, \"Crédito PIS\") values ('001', 'Com crédito', NULL), ('002', 'Sem crédito', 'N')"));
    // The registry entries go to the Geral database, while the customer, supplier and place rows
    // that use their numbers go to Empresa.
    for (int n : {1, 2, 3})
        ModuloDados->Geral.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (%1, 'Parte %1')").arg(n));
    // A lower-case 'n' for customer 1 must rule the taxes out, and a NULL for customer 2 must
    // leave them in.
    Sql(QStringLiteral("insert into CLIENTE (CLIENTE, RetemPISCOFINS) values (1, 'n'), (2, NULL)"));
    Sql(QString::fromUtf8("insert into FORNEC (FORNECEDOR, \"Crédito PIS\") values (3, NULL)"));
    {
        // The block ends the sale's editor before the purchase's is created.
        TEdicaoDocFinanceiro venda(nullptr, 14, 1, QStringLiteral("DOCREC"));
        ASSERT_FALSE(venda.NaoInicializado());
        if (!venda.Estado.Parametros.CalcularPIS)
            GTEST_SKIP() << "no PIS/COFINS for this kind";
        venda.Interativo = false;
        Por(venda.TabelaEdicao, "CLIENTE", 1);
        EXPECT_FALSE(venda.TemPISCOFINS());
        Por(venda.TabelaEdicao, "CLIENTE", 2);
        EXPECT_TRUE(venda.TemPISCOFINS());
    }
    TEdicaoDocFinanceiro entrada(nullptr, 7, 1, QStringLiteral("DOCPAG"));
    ASSERT_FALSE(entrada.NaoInicializado());
    entrada.Interativo = false;
    Por(entrada.TabelaEdicao, "FORNECEDOR", 3);
    Por(entrada.TabelaEdicao, "PISCOFINSCumulativo", QStringLiteral("N"));
    // Supplier and regime stay the same in both checks, so the answer changes from yes to no
    // through the place alone.
    Por(entrada.TabelaEdicao, "LOCAL", QStringLiteral("001"));
    EXPECT_TRUE(entrada.TemPISCOFINS());
    Por(entrada.TabelaEdicao, "LOCAL", QStringLiteral("002"));
    EXPECT_FALSE(entrada.TemPISCOFINS());
}

TEST_F(ExtrasNoEditor, AEntradaDeSimplesRemessaCopiadaNoRetorno)
{
    Sql(QStringLiteral("insert into LOCAL (LOCAL, DESCLOC) values ('001', 'Depósito'), ('002', 'Loja')"));
    ModuloDados->Geral.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (5, 'Cliente remetente')"));
    Sql(QStringLiteral("insert into REF (Numref, Ident, Tipo) values (1, 'Parafuso', 'G'), (2, 'Porca', 'G')"));
    // The entry to be copied has its own place 002 and issue date of 1 May, both unlike those
    // given to the return below.
    Sql(QString::fromUtf8(
        "insert into DOCPAG (NUMINT, TIPO, FORNECEDOR, LOCAL, CODDOC, NUMDOC, DATAEMI, VALORLCTO, HISTORICO, PESOLIQ) "
        "values (900, 'Simples remessa', 5, '002', 'NF', 77, '2026-05-01', 30, 'Remessa para conserto', 12)"));
    // The short and the long text of each item are distinct, so that it can be seen which column
    // each one ends up in.
    Sql(QString::fromUtf8("insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR, COMPLEMENT, Complemento) values "
                          "(900, 1, 2, 10, 'curto 1', 'longo 1'), (900, 2, 1, 10, 'curto 2', 'longo 2')"));
    Sql(QStringLiteral("insert into DOCPAGEV (NUMDOC, CONTAEV, VALOR) values (900, '3.01', 30)"));
    TEdicaoDocFinanceiro e(nullptr, 28, 1, QStringLiteral("DOCREC"));
    ASSERT_FALSE(e.NaoInicializado());
    e.Interativo = false;
    db::Dataset &m = e.TabelaEdicao;
    // Customer, place and issue date are filled before the copy; the last two must survive it,
    // while the history, left blank, is taken from the entry.
    Por(m, "CLIENTE", 5);
    Por(m, "LOCAL", QStringLiteral("001"));
    Por(m, "DATAEMI", QDateTime(QDate(2026, 5, 20), QTime(0, 0)));
    db::Dataset *categorias = e.Conjunto(QStringLiteral("qryDocpagev"));
    ASSERT_TRUE(categorias && categorias->isActive());
    // A category already on the return, there to be replaced: after the copy only 3.01 from the
    // entry may remain.
    categorias->append();
    Por(*categorias, "CONTAEV", QStringLiteral("9.99"));
    Por(*categorias, "VALOR", 1);
    categorias->post();

    sf::CopiarEntradaSimplesRemessa(e, 900);
    EXPECT_EQ(m.fieldByName(QStringLiteral("LOCAL")).asString(), QStringLiteral("001"));
    EXPECT_EQ(m.fieldByName(QStringLiteral("DATAEMI")).asDateTime().date(), QDate(2026, 5, 20));
    EXPECT_EQ(m.fieldByName(QStringLiteral("HISTORICO")).asString(), QStringLiteral("Remessa para conserto"));
    db::Dataset *itens = e.ItensDoDocumento();
    ASSERT_TRUE(itens);
    // The two texts change places: what the entry had in COMPLEMENT arrives in COMPLEMENTO, and
    // the reverse. The first item reads product 1, quantity 2, then the short and the long text.
    EXPECT_EQ(Linhas(*itens, {"NUMREF", "QTDE", "COMPLEMENTO", "COMPLEMENT"}),
              (QStringList{"1 2 curto 1 longo 1", "2 1 curto 2 longo 2"}));
    EXPECT_EQ(Linhas(*categorias, {"CONTAEV"}), QStringList{"3.01"});
}

// The specification combo lists only the item's product's while it has the focus, the customer's
// and those of no customer again once left; the end-product combo only its item's order's.
TEST_F(ExtrasNoEditor, EspecificacoesEProdutosFinaisFiltradosSoComOFoco)
{
    // Specification 10 is of product 1 and customer 20, 11 of product 2 and the same customer, 12
    // of product 1 with no customer, and 13 of product 1 and another customer. Order 5 has both
    // products, plus product 2 once more as a component of product 1; order 6 has only product 2.
    Sql(QString::fromUtf8("insert into REF (Numref, Ident, Tipo) values (1, 'Mesa', 'G'), (2, 'Cadeira', 'G')\n"
                          "insert into REFESP (NUMESP, NUMREF, CLIENTE) values (10, 1, 20), (11, 2, 20), (12, 1, null), (13, 1, 99)\n"
                          "insert into COR (\"Código\", \"Descrição\") values ('AZ', 'Azul')\n"
                          "insert into PEDVENDA (NUMPED) values (5), (6)\n"
                          "insert into PEDVENDAIT (NUMPED, NUMREF, COR) values (5, 1, 'AZ'), (5, 2, null), (6, 2, null)\n"
                          "insert into PEDVENDAIT (NUMPED, NUMREF, ComponenteDE) values (5, 2, 1)"));
    auto e = std::make_unique<TEdicaoDocFinanceiro>(nullptr, 14, 1, QStringLiteral("DOCREC"));
    ASSERT_FALSE(e->NaoInicializado());
    e->Interativo = false;
    Por(e->TabelaEdicao, "CLIENTE", 20);
    db::Dataset &itens = *e->ItensDoDocumento();
    itens.append();
    Por(itens, "NUMREF", 1);
    db::Dataset especificacoes;
    // The dataset arrives without connection or statement, and the call makes it readable. With
    // customer 20 and product 1 on the current item, 10 and 12 remain; 11 is of another product.
    sf::cbxNumespEnter(*e, especificacoes);
    EXPECT_EQ(Linhas(especificacoes, {"NUMESP"}), (QStringList{"10", "12"}));
    // Leaving drops the product filter only: 11 returns, while 13 stays out because it belongs to
    // customer 99.
    sf::cbxNumespExit(*e, especificacoes);
    EXPECT_EQ(Linhas(especificacoes, {"NUMESP"}), (QStringList{"10", "11", "12"}));
    itens.cancel();

    auto compra = std::make_unique<TEdicaoDocFinanceiro>(nullptr, 7, 1, QStringLiteral("DOCPAG"));
    ASSERT_FALSE(compra->NaoInicializado());
    compra->Interativo = false;
    db::Dataset &daCompra = *compra->ItensDoDocumento();
    daCompra.append();
    // the order's own validation is not what is tested here
    daCompra.fieldByName(QStringLiteral("PEDIDO")).onValidate.clear();
    Por(daCompra, "PEDIDO", 5);
    db::Dataset produtos;
    // For order 5 the list has one line per product, with the colour's description added where
    // there is one. The line with ComponenteDE is left out, or Cadeira would appear twice.
    sf::AjustarQryProdutoFinal(*compra, produtos);
    EXPECT_EQ(Linhas(produtos, {QString::fromUtf8("Descrição")}), (QStringList{"Cadeira", "Mesa Cor: Azul"}));
    // Without the order filter the Cadeira of order 6 joins the list, making two. The component
    // line stays out here too, as it would make a third.
    sf::LiberarQryProdutoFinal(*compra, produtos);
    EXPECT_EQ(Linhas(produtos, {QString::fromUtf8("Descrição")}), (QStringList{"Cadeira", "Cadeira", "Mesa Cor: Azul"}));
    daCompra.cancel();
}

} // namespace extrasdositens_teste
