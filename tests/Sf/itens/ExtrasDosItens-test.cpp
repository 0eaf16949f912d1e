// Around the item grid: the focus leaving a sale's grid at the item limit, the "%" of a service
// discount, an asset's cost centre, whether a document bears PIS and COFINS, and the copy of a
// simple-remittance entry into its return.
#include "Sf/itens/ExtrasDosItens.h"

#include "Sf/itens/BensDestino.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/forms/edicao/AgregarCampos.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"
#include "../ParametroDaEmpresa.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "support/ModuloConectado.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QTabWidget>
#include <QTableWidget>

#include <memory>

namespace extrasdositens_teste {

// Two rules that need no editor. The limit holds for types 14, 30 and 43 when receivable, and only
// when the lines equal the maximum exactly: 3 of 3 moves the focus, 2 and 4 do not. A maximum of 0
// means no limit, even with 0 lines. Type 14 as payable and type 4 never move it.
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

    // 10 percent of 250.00 is 25.00.
    EXPECT_NEAR(sf::DescontoPercentualDoServico(QStringLiteral("10"), 250.00), 25.00, 1e-9);
    // The percentage is text as typed, so it is built with the default locale; a fixed "12.5"
    // could be misread where the decimal sign is a comma. 12.5 percent of 80 is 10.
    EXPECT_NEAR(sf::DescontoPercentualDoServico(QLocale().toString(12.5), 80.00), 10.00, 1e-9);
    EXPECT_NEAR(sf::DescontoPercentualDoServico(QString(), 250.00), 0, 1e-9);
    // 3 percent of 33.33 is 0.9999. The tolerance of 1e-9 accepts only 1.00, so the discount has
    // to be rounded to cents.
    EXPECT_NEAR(sf::DescontoPercentualDoServico(QStringLiteral("3"), 33.33), 1.00, 1e-9);
}

// Unlike the stock fixture it seeds nothing: each test inserts its own rows and sets its
// parameters before creating the editor. What is shared is the cleaning up and a few helpers to
// write fields, read rows and simulate focus.
class ExtrasNoEditor : public ModuloConectado {
protected:
    void TearDown() override
    {
        // The list has to name each parameter that a test of this fixture sets, or its value would
        // reach the next test. A test that sets a new one must add it here. This runs before the
        // base TearDown, and is skipped when no module was connected.
        if (ModuloDados)
            for (const char *p : {"MáximoItensVendaProdutos", "UsarCategoriaPorItem", "CalcularPIS", "PedirBemConsumidor", "UsarEspecificacaoProduto",
                                  "DadosFiscaisEmCompraVenda"})
                sf_teste::DefinirParametroDaEmpresa(p, nullptr);
        ModuloConectado::TearDown();
    }
    // Runs on the Empresa connection. Rows of CADASTRO do not go through it: the tests insert them
    // with ModuloDados->Geral.
    static void Sql(const QString &sql) { ModuloDados->Empresa.execute(sql); }
    // Puts the dataset in edit only when it is not editing already, so several fields can be
    // written to one appended item. Field validations run and may throw out of this call.
    static void Por(db::Dataset &d, const char *campo, const QVariant &v)
    {
        if (!d.isEditing())
            d.edit();
        d.fieldByName(QString::fromUtf8(campo)).setValue(v);
    }
    // Turns each row into one text, its trimmed columns joined by a space, in the dataset's own
    // order, so a comparison also checks the sorting. It walks the cursor to the end and does not
    // bring it back.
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
    // The column of the grid that shows `campo`, -1 when none does.
    static int Coluna(TGradeEdicao &grade, const char *campo)
    {
        // A column may have no field behind it, hence the test of the pointer before its name is
        // compared. Upper and lower case are treated as equal.
        for (int c = 0; c < grade.model()->columnCount(); ++c)
            if (db::Field *f = grade.fieldAtColumn(c); f && f->fieldName().compare(QString::fromUtf8(campo), Qt::CaseInsensitive) == 0)
                return c;
        return -1;
    }
    // Delivers the event straight to the widget, so no window has to be shown or active. sendEvent
    // returns after the handlers have run, and the lists can be read at once. The application's
    // real focus does not move.
    static void Foco(QWidget *w, QEvent::Type tipo)
    {
        QFocusEvent evento(tipo, Qt::OtherFocusReason);
        QApplication::sendEvent(w, &evento);
    }
    static QStringList Itens(const QComboBox &c)
    {
        QStringList r;
        for (int i = 0; i < c.count(); ++i)
            r << c.itemText(i);
        return r;
    }
};

TEST_F(ExtrasNoEditor, OTerceiroItemDeUmaVendaTiraOFocoDaGrade)
{
    ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("MáximoItensVendaProdutos", "3"));
    TEdicaoDocFinanceiro e(nullptr, 14, 1, QStringLiteral("DOCREC"));
    ASSERT_FALSE(e.NaoInicializado());
    Por(e.TabelaEdicao, "DATAEMI", QDateTime(QDate(2026, 5, 10), QTime(0, 0)));
    e.Interativo = true;
    // This test looks at the real focus, which Qt gives only to a widget in an active, shown
    // window, so the editor has to be visible here.
    e.show();
    e.activateWindow();
    TGradeEdicao *grade = e.GradeDeItens();
    db::Dataset *itens = e.ItensDoDocumento();
    ASSERT_TRUE(grade && itens);
    // The grid must be on the page in front, because a widget on a hidden page does not receive
    // the focus.
    if (e.pgcInfo)
        e.pgcInfo->setCurrentWidget(e.tbsPrincipal);
    for (int i = 0; i < 3; ++i) {
        // Each pass starts with the focus in the grid, so that a line which leaves it there can be
        // told from one that moves it out.
        grade->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(grade->hasFocus() || grade->isAncestorOf(QApplication::focusWidget()));
        itens->append();
        Por(*itens, "QTDE", 1);
        Por(*itens, "VALOR", 1);
        // Lets a focus change that was queued while the line was being filled take place before
        // the focus is read.
        QApplication::processEvents();
        QWidget *foco = QApplication::focusWidget();
        // A cell being typed in has an editor that is a child of the grid, so the focus on a child
        // counts as being in the grid. With no focus widget isAncestorOf answers false.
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
    // Only asset 7 is registered, with the account '1.01'. Asset 8 has no row and serves below
    // just to change the field's value.
    Sql(QStringLiteral("insert into BENS (NUMBEM, CONTACC) values (7, '1.01')"));
    TEdicaoDocFinanceiro e(nullptr, 4, 1, QStringLiteral("DOCPAG"));
    ASSERT_FALSE(e.NaoInicializado());
    db::Dataset *itens = e.ItensDoDocumento();
    ASSERT_TRUE(itens && itens->findField(QStringLiteral("BEM")));
    // The parameter alone does not settle it: the editor works out whether this kind of document
    // uses categories per item. When it does not, there is nothing to check and the test is
    // skipped.
    if (!e.Estado.Parametros.UsarCategoriaPorItem)
        GTEST_SKIP() << "no categories per item for this kind";
    e.Interativo = true;
    itens->append();
    Por(*itens, "BEM", 7);
    EXPECT_EQ(itens->fieldByName(QStringLiteral("CentroCustoIT")).asString(), QStringLiteral("1.01"));
    Por(*itens, "CentroCustoIT", QStringLiteral("2.02"));
    // Going through asset 8 makes the return to 7 a real change of value. Writing 7 over 7 might
    // not set off the rule, and the check would pass without testing it.
    Por(*itens, "BEM", 8);
    Por(*itens, "BEM", 7);
    EXPECT_EQ(itens->fieldByName(QStringLiteral("CentroCustoIT")).asString(), QStringLiteral("2.02"));
    itens->cancel();
}

TEST_F(ExtrasNoEditor, PISCOFINSPeloClienteOuPeloFornecedorEOLocal)
{
    ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("CalcularPIS", "S"));
    // NULL and 'N' are the two values that matter: a local with no mark gives the credit, and only
    // an 'N' takes it away.
    Sql(QString::fromUtf8("insert into LOCAL (LOCAL, DESCLOC, \"Crédito PIS\") values ('001', 'Com crédito', NULL), ('002', 'Sem crédito', 'N')"));
    for (int n : {1, 2, 3})
        ModuloDados->Geral.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (%1, 'Parte %1')").arg(n));
    // Customer 1 has a lower-case 'n', which must count as no; customer 2 has NULL, which counts
    // as yes.
    Sql(QStringLiteral("insert into CLIENTE (CLIENTE, RetemPISCOFINS) values (1, 'n'), (2, NULL)"));
    Sql(QString::fromUtf8("insert into FORNEC (FORNECEDOR, \"Crédito PIS\") values (3, NULL)"));
    {
        // The sale lives in its own block, so its editor is destroyed before the purchase opens.
        // The skip inside the block leaves the whole test, not just the block.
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
    // Supplier 3 also has a NULL mark and stays the same for both checks. Only the local changes,
    // from '001' to '002', so the answer turning false is due to the local alone.
    Por(entrada.TabelaEdicao, "FORNECEDOR", 3);
    Por(entrada.TabelaEdicao, "PISCOFINSCumulativo", QStringLiteral("N"));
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
    // The entry differs from the return on purpose: local '002' and 1 May against '001' and 20
    // May. That makes it visible which header fields are copied and which stay.
    Sql(QString::fromUtf8(
        "insert into DOCPAG (NUMINT, TIPO, FORNECEDOR, LOCAL, CODDOC, NUMDOC, DATAEMI, VALORLCTO, HISTORICO, PESOLIQ) "
        "values (900, 'Simples remessa', 5, '002', 'NF', 77, '2026-05-01', 30, 'Remessa para conserto', 12)"));
    Sql(QString::fromUtf8("insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR, COMPLEMENT, Complemento) values "
                          "(900, 1, 2, 10, 'curto 1', 'longo 1'), (900, 2, 1, 10, 'curto 2', 'longo 2')"));
    Sql(QStringLiteral("insert into DOCPAGEV (NUMDOC, CONTAEV, VALOR) values (900, '3.01', 30)"));
    TEdicaoDocFinanceiro e(nullptr, 28, 1, QStringLiteral("DOCREC"));
    ASSERT_FALSE(e.NaoInicializado());
    e.Interativo = false;
    db::Dataset &m = e.TabelaEdicao;
    // Customer, local and date are filled before the copy, because the point is that the copy
    // respects what the return already has.
    Por(m, "CLIENTE", 5);
    Por(m, "LOCAL", QStringLiteral("001"));
    Por(m, "DATAEMI", QDateTime(QDate(2026, 5, 20), QTime(0, 0)));
    db::Dataset *categorias = e.Conjunto(QStringLiteral("qryDocpagev"));
    ASSERT_TRUE(categorias && categorias->isActive());
    // This category is there to be replaced. Were the copy to add to the list instead, 9.99 would
    // still be found beside 3.01 in the last check.
    categorias->append();
    Por(*categorias, "CONTAEV", QStringLiteral("9.99"));
    Por(*categorias, "VALOR", 1);
    categorias->post();

    sf::CopiarEntradaSimplesRemessa(e, 900);
    // The return keeps its own local and date, while the history text comes from the entry.
    EXPECT_EQ(m.fieldByName(QStringLiteral("LOCAL")).asString(), QStringLiteral("001"));
    EXPECT_EQ(m.fieldByName(QStringLiteral("DATAEMI")).asDateTime().date(), QDate(2026, 5, 20));
    EXPECT_EQ(m.fieldByName(QStringLiteral("HISTORICO")).asString(), QStringLiteral("Remessa para conserto"));
    db::Dataset *itens = e.ItensDoDocumento();
    ASSERT_TRUE(itens);
    // The two text columns change places on the way: the entry's COMPLEMENT, 'curto 1', arrives in
    // COMPLEMENTO, and its Complemento, 'longo 1', arrives in COMPLEMENT. Copying by equal names
    // would swap the texts.
    EXPECT_EQ(Linhas(*itens, {"NUMREF", "QTDE", "COMPLEMENTO", "COMPLEMENT"}),
              (QStringList{"1 2 curto 1 longo 1", "2 1 curto 2 longo 2"}));
    EXPECT_EQ(Linhas(*categorias, {"CONTAEV"}), QStringList{"3.01"});
}

// The specification combo lists only the item's product's while it has the focus, the customer's
// and those of no customer again once left; the end-product combo only its item's order's.
TEST_F(ExtrasNoEditor, EspecificacoesEProdutosFinaisFiltradosSoComOFoco)
{
    // Each row has a part in the lists below. Specification 11 is for another product, 12 has no
    // customer and 13 belongs to customer 99. The last order item is a component of another,
    // marked by ComponenteDE.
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
    sf::cbxNumespEnter(*e, especificacoes);
    // Product 1 with customer 20 gives 10, and 12 comes along because it has no customer. 13 is
    // for the right product but another customer, so it stays out.
    EXPECT_EQ(Linhas(especificacoes, {"NUMESP"}), (QStringList{"10", "12"}));
    sf::cbxNumespExit(*e, especificacoes);
    // Leaving drops the product filter and 11 appears; the customer filter remains and 13 is still
    // absent.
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
    sf::AjustarQryProdutoFinal(*compra, produtos);
    // Order 5 has three rows, but the component is not offered as an end product, so two remain.
    // They come sorted by description, and the colour is added only where the item has one.
    EXPECT_EQ(Linhas(produtos, {QString::fromUtf8("Descrição")}), (QStringList{"Cadeira", "Mesa Cor: Azul"}));
    sf::LiberarQryProdutoFinal(*compra, produtos);
    // Without the order filter the chair of order 6 joins the list. The component is still left
    // out; otherwise there would be four rows.
    EXPECT_EQ(Linhas(produtos, {QString::fromUtf8("Descrição")}), (QStringList{"Cadeira", "Cadeira", "Mesa Cor: Azul"}));
    daCompra.cancel();
}

// The item grid lends its specification and end-product cells their combos, whose lists hold only
// the item's product (or order) while they have the focus.
TEST_F(ExtrasNoEditor, AGradeEmprestaOsCombosDaEspecificacaoEDoProdutoFinal)
{
    Sql(QString::fromUtf8("insert into REF (Numref, Ident, Codref, Tipo) values (1, 'Mesa', 'M1', 'G'), (2, 'Cadeira', 'C1', 'G')\n"
                          "insert into REFESP (NUMESP, NUMREF, CLIENTE) values (10, 1, 20), (11, 2, 20), (12, 1, null), (13, 1, 99)\n"
                          "insert into COR (\"Código\", \"Descrição\") values ('AZ', 'Azul')\n"
                          "insert into PEDVENDA (NUMPED) values (5), (6)\n"
                          "insert into PEDVENDAIT (NUMPED, NUMREF, COR) values (5, 1, 'AZ'), (6, 2, null)"));
    // Set before the editor is created, since the grid column and its combo are looked for right
    // after.
    ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("UsarEspecificacaoProduto", "S"));
    auto e = std::make_unique<TEdicaoDocFinanceiro>(nullptr, 14, 1, QStringLiteral("DOCREC"));
    ASSERT_FALSE(e->NaoInicializado());
    e->Interativo = false;
    Por(e->TabelaEdicao, "CLIENTE", 20);
    auto *numesp = e->findChild<TDBEdicaoPesquisa *>(QStringLiteral("cbxNumesp"));
    ASSERT_TRUE(numesp);
    TGradeEdicao &grade = *e->GradeDeItens();
    const int coluna = Coluna(grade, "NUMESP");
    ASSERT_GE(coluna, 0);
    // The column refers to its combo by object name, so renaming the widget without the column
    // would break the link.
    EXPECT_EQ(grade.ControleDaColuna(coluna).controle, QStringLiteral("cbxNumesp"));
    EXPECT_EQ(e->findChild<QWidget *>(QStringLiteral("cbxProdutoFinal")), nullptr) << "a sale has no end product";
    db::Dataset &itens = *e->ItensDoDocumento();
    itens.append();
    Por(itens, "NUMREF", 1);
    // The dataset is opened and filtered by the combo's own focus handling, not by a direct call
    // as in the test before; this checks that the events are connected.
    Foco(numesp, QEvent::FocusIn);
    EXPECT_EQ(Itens(*numesp), (QStringList{"10", "12"}));
    Foco(numesp, QEvent::FocusOut);
    EXPECT_EQ(Linhas(*e->Conjunto(QStringLiteral("qryREFESP")), {"NUMESP"}), (QStringList{"10", "11", "12"}));
    itens.cancel();

    auto baixa = std::make_unique<TEdicaoDocFinanceiro>(nullptr, 32, 1, QStringLiteral("DOCPAG"));
    ASSERT_FALSE(baixa->NaoInicializado());
    baixa->Interativo = false;
    auto *final = baixa->findChild<TDBEdicaoPesquisa *>(QStringLiteral("cbxProdutoFinal"));
    ASSERT_TRUE(final);
    // Here the end product is held in PedVendaIt and its order in PedVenda, not in the PEDIDO used
    // by the purchase of the test before.
    const int colunaFinal = Coluna(*baixa->GradeDeItens(), "PedVendaIt");
    ASSERT_GE(colunaFinal, 0);
    EXPECT_EQ(baixa->GradeDeItens()->ControleDaColuna(colunaFinal).controle, QStringLiteral("cbxProdutoFinal"));
    db::Dataset &daBaixa = *baixa->ItensDoDocumento();
    daBaixa.append();
    // Order 5 is given only to drive the filter, so the field's own validation is detached first.
    daBaixa.fieldByName(QStringLiteral("PedVenda")).onValidate.clear();
    Por(daBaixa, "PedVenda", 5);
    Foco(final, QEvent::FocusIn);
    EXPECT_EQ(Itens(*final), QStringList{QStringLiteral("Mesa Cor: Azul")});
    Foco(final, QEvent::FocusOut);
    // With the focus gone the list is free again: one item of order 5 and one of order 6.
    EXPECT_EQ(baixa->Conjunto(QStringLiteral("qryProdutoFinal"))->recordCount(), 2);
    daBaixa.cancel();
}

// The free fields of the NF-e: their grid on the fiscal tab, the name chosen among those other
// documents used or typed anew.
TEST_F(ExtrasNoEditor, CamposLivresComONomeEscolhidoOuNovo)
{
    Sql(QStringLiteral("insert into DOCREC (NUMINT, TIPO) values (900, 'Venda')\n"
                       "insert into CamposLivresRec (Numint, xCampo, xValor) values (900, 'Pedido', 'P-1'), (900, 'Contrato', 'C-1')"));
    // The free fields are on the fiscal tab, which has to be visible for this kind of document.
    // The ASSERT on GuiaFiscalVisivel confirms that before the page is looked for.
    ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("DadosFiscaisEmCompraVenda", "Só ICMS"));
    auto e = std::make_unique<TEdicaoDocFinanceiro>(nullptr, 14, 1, QStringLiteral("DOCREC"));
    ASSERT_FALSE(e->NaoInicializado());
    ASSERT_TRUE(e->GuiaFiscalVisivel());
    auto *pagina = e->findChild<QWidget *>(QStringLiteral("tbsCamposLivres"));
    ASSERT_TRUE(pagina);
    EXPECT_EQ(e->pgcFiscal->tabText(e->pgcFiscal->indexOf(pagina)), QStringLiteral("Campos livres"));
    // The cast gives null both when no child has the name and when it is of another class, so the
    // ASSERTs below cover the two cases.
    auto *grade = qobject_cast<TGradeEdicao *>(e->FilhoPeloNome(QStringLiteral("grdCamposLivres")));
    auto *campos = qobject_cast<TDBEdicaoPesquisa *>(e->FilhoPeloNome(QStringLiteral("cbxxCampos")));
    ASSERT_TRUE(grade && pagina->isAncestorOf(grade));
    ASSERT_TRUE(grade && campos);
    EXPECT_EQ(grade->dataSource(), e->FonteDoConjunto(QStringLiteral("qryCamposLivres")));
    ASSERT_TRUE(e->Conjunto(QStringLiteral("qryCamposLivres"))->isActive());
    const int coluna = Coluna(*grade, "xCampo");
    ASSERT_GE(coluna, 0);
    EXPECT_EQ(grade->ControleDaColuna(coluna).controle, QStringLiteral("cbxxCampos"));
    Foco(campos, QEvent::FocusIn);
    // The names come from document 900 and not from the new one being edited. They are sorted, as
    // 'Pedido' was inserted first and is listed second.
    EXPECT_EQ(Itens(*campos), (QStringList{"Contrato", "Pedido"}));
    // Starts as false, so the handler itself has to turn it on for a name that no document has
    // used yet.
    bool aceitar = false;
    campos->OnNotInList(campos, QStringLiteral("Lote"), aceitar);
    EXPECT_TRUE(aceitar);
}

// A direct-consumption entry asking for the consuming asset: editing an item's quantity in the
// grid opens its destination assets, and the quantity becomes their sum; another column is typed
// into as ever.
TEST_F(ExtrasNoEditor, AQuantidadeDoConsumoDiretoVemDosBensDestino)
{
    ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("PedirBemConsumidor", "S"));
    Sql(QStringLiteral("insert into REF (Numref, Ident, Tipo) values (1, 'Diesel', 'G')"));
    auto e = std::make_unique<TEdicaoDocFinanceiro>(nullptr, 8, 1, QStringLiteral("DOCPAG"));
    ASSERT_FALSE(e->NaoInicializado());
    e->Interativo = true;
    e->show();
    e->activateWindow();
    TGradeEdicao &grade = *e->GradeDeItens();
    const int coluna = Coluna(grade, "QTDE");
    ASSERT_GE(coluna, 0);
    db::Dataset &itens = *e->ItensDoDocumento();
    if (!e->TabelaEdicao.isEditing())
        e->TabelaEdicao.edit();
    itens.append();
    itens.fieldByName(QStringLiteral("NUMREF")).onValidate.clear();
    Por(itens, "NUMREF", 1);
    // The quantity starts at 5 and the assets will add up to 3, so the result shows that the sum
    // replaces the old quantity and is not added to it.
    Por(itens, "QTDE", 5);
    int janelas = 0;
    // While this object lives, a modal window is handed to the lambda instead of waiting for an
    // operator. For the destination assets it includes one row, asset 70 with quantity 3, and
    // confirms; any other window is cancelled and not counted.
    ui::ScopedModalRunner operador([&](QWidget *w) {
        auto *j = qobject_cast<TEdicaoDocFinBensDestino *>(w);
        if (!j)
            return int(ui::ModalResult::Cancel);
        ++janelas;
        j->btnIncluirClick();
        j->grdBens->item(0, 0)->setText(QStringLiteral("70"));
        j->grdBens->item(0, 1)->setText(QStringLiteral("3"));
        j->btnOKClick();
        return j->result();
    });
    grade.setFocus();
    grade.setCurrentIndex(grade.model()->index(0, coluna));
    // the quantity is read-only: a digit typed on it opens the window instead
    QKeyEvent digito(QEvent::KeyPress, Qt::Key_3, Qt::NoModifier, QStringLiteral("3"));
    QApplication::sendEvent(&grade, &digito);
    // The digit typed is 3, the same as the sum, so the quantity alone would not prove that the
    // window was used. The count of windows and the total stored for the item do.
    EXPECT_EQ(janelas, 1);
    EXPECT_DOUBLE_EQ(itens.fieldByName(QStringLiteral("QTDE")).asFloat(), 3.0);
    // The item is not posted yet, so its assets are tied to it by this temporary number, which
    // must have been given by now.
    const int id = itens.fieldByName(QStringLiteral("ID_TEMP")).asInteger();
    EXPECT_GT(id, 0);
    EXPECT_DOUBLE_EQ(TEdicaoDocFinBensDestino::ObterTotalDoItem(*e, id), 3.0);
    // The same key on the VALOR column must not open the window, so the count stays at 1.
    grade.setCurrentIndex(grade.model()->index(0, Coluna(grade, "VALOR")));
    QApplication::sendEvent(&grade, &digito);
    EXPECT_EQ(janelas, 1);
    itens.cancel();
}

// The characteristics of an item: the order item's colour and characteristic values come with
// it, and a value typed is checked by the characteristic's validation over the item and its
// product.
TEST_F(ExtrasNoEditor, CorECaracteristicasDoPedidoEAValidacaoNoItem)
{
    // The validation is an expression in which ItemAcabamento is the item's field and ProdutoIdent
    // its product's. Any finish but 'Liso' passes on any product, and 'Liso' passes only on
    // 'Mesa'. The message is an expression too, which is why it carries its own quotes.
    Sql(QString::fromUtf8("alter table DOCRECIT add Acabamento varchar(10)\n"
                          "alter table PEDVENDAIT add Acabamento varchar(10)\n"
                          "insert into [Características] ([idCaracterísticas], Nome, Tipo, Tamanho, Ordem, Venda, Compra, [Validação], "
                          "[TipoErroValidação], [MsgErroValidação]) values (1, 'Acabamento', 'C', 10, 1, 'Editar', 'Não usar', "
                          "'(ItemAcabamento <> ''Liso'') or (ProdutoIdent = ''Mesa'')', 'E', '''Acabamento recusado''')\n"
                          "insert into COR (\"Código\", \"Descrição\") values ('AZ', 'Azul')\n"
                          "insert into REF (Numref, Ident, Tipo) values (1, 'Mesa', 'G'), (2, 'Cadeira', 'G')\n"
                          "insert into PEDVENDA (NUMPED) values (5)\n"
                          "insert into PEDVENDAIT (NUMPED, NUMREF, COR, Acabamento) values (5, 1, 'AZ', 'Fosco')"));
    auto e = std::make_unique<TEdicaoDocFinanceiro>(nullptr, 14, 1, QStringLiteral("DOCREC"));
    ASSERT_FALSE(e->NaoInicializado());
    e->Interativo = false;
    db::Dataset &itens = *e->ItensDoDocumento();
    ASSERT_TRUE(itens.findField(QStringLiteral("Acabamento")));
    // The order's item is read by a dataset of its own, as the copy takes its values from the
    // current row of whatever dataset it is given.
    db::Dataset pedido;
    pedido.setConnection(&ModuloDados->Empresa);
    pedido.setSql(QStringLiteral("select * from PEDVENDAIT where NUMPED = 5"));
    pedido.open();
    itens.append();
    itens.fieldByName(QStringLiteral("NUMREF")).onValidate.clear();
    // The item has the chair although the order's row is for the table. The copy brings colour and
    // finish but leaves the product alone, and the refusal below depends on that.
    Por(itens, "NUMREF", 2);
    sf::CopiarCorECaracteristicasDoPedido(*e, itens, pedido);
    EXPECT_EQ(itens.fieldByName(QStringLiteral("COR")).asString().trimmed(), QStringLiteral("AZ"));
    EXPECT_EQ(itens.fieldByName(QStringLiteral("Acabamento")).asString(), QStringLiteral("Fosco"));
    // "Liso" is refused on a chair, taken on a table
    try {
        // 'Liso' on 'Cadeira' makes both halves of the expression false, so the write throws.
        Por(itens, "Acabamento", QStringLiteral("Liso"));
        ADD_FAILURE() << "the characteristic's validation let the value through";
    } catch (const EErro &x) {
        EXPECT_TRUE(x.Mensagem().startsWith(QStringLiteral("Acabamento recusado"))) << x.Mensagem().toStdString();
    }
    // After the refusal the field holds the earlier value and the item is still open for editing.
    EXPECT_EQ(itens.fieldByName(QStringLiteral("Acabamento")).asString(), QStringLiteral("Fosco"));
    // With the product changed to 'Mesa' the second half becomes true, and the very value refused
    // before is accepted.
    Por(itens, "NUMREF", 1);
    Por(itens, "Acabamento", QStringLiteral("Liso"));
    EXPECT_EQ(itens.fieldByName(QStringLiteral("Acabamento")).asString(), QStringLiteral("Liso"));
    itens.cancel();
}

// A characteristic applies to the products whose group starts with one of its groups; in the
// item grid a column the product's group does not use is stepped over. "Voltagem" has no column
// in the items yet: its grid column is left out and the items still open.
TEST_F(ExtrasNoEditor, ColunaDeCaracteristicaForaDoGrupoEPulada)
{
    // The groups are prefixes: 'MOV' matches 'MOVEIS' and 'FER' matches 'FERRAGEM'. Largura has
    // both, Acabamento only the first, and Voltagem has 'X', which matches none of the products.
    // Peso is not used in sales or purchases.
    Sql(QString::fromUtf8("alter table DOCPAGIT add Acabamento varchar(10)\n"
                          "alter table DOCPAGIT add Largura varchar(10)\n"
                          "insert into [Características] ([idCaracterísticas], Nome, Tipo, Tamanho, Ordem, Venda, Compra) values "
                          "(1, 'Acabamento', 'C', 10, 1, 'Não usar', 'Editar'), (2, 'Largura', 'C', 10, 2, 'Não usar', 'Editar'), "
                          "(3, 'Voltagem', 'C', 10, 3, 'Não usar', 'Exibir'), (4, 'Peso', 'C', 10, 4, 'Não usar', 'Não usar')\n"
                          "insert into CaracGrupo ([idCaracterísticas], Grupo) values (1, 'MOV'), (2, 'MOV'), (2, 'FER'), (3, 'X')\n"
                          "insert into REF (Numref, Ident, Tipo, TipRef) values (1, 'Mesa', 'G', 'MOVEIS'), (2, 'Prego', 'G', 'FERRAGEM'), "
                          "(3, 'Pano', 'G', NULL)"));
    struct Caso {
        int Produto;
        // Product 1 is outside Voltagem's group only; product 2 is outside Acabamento's as well.
        // Product 3 has no group, so each characteristic with groups is outside. Product 0,
        // meaning no product, excludes nothing. Peso appears in none of the lists.
        QStringList Fora;
    } casos[] = {
        {1, {QStringLiteral("Voltagem")}},
        {2, {QStringLiteral("Acabamento"), QStringLiteral("Voltagem")}},
        {3, {QStringLiteral("Acabamento"), QStringLiteral("Largura"), QStringLiteral("Voltagem")}},
        {0, {}},
    };
    for (const Caso &c : casos) {
        QStringList fora = TAgregarCampos::CaracteristicasForaDoGrupo(c.Produto, {QStringLiteral("Compra"), QStringLiteral("Venda")});
        // Sorted so that the comparison does not depend on the order in which the names are
        // returned.
        fora.sort();
        EXPECT_EQ(fora, c.Fora) << c.Produto;
    }

    auto e = std::make_unique<TEdicaoDocFinanceiro>(nullptr, 7, 1, QStringLiteral("DOCPAG"));
    ASSERT_FALSE(e->NaoInicializado());
    e->Interativo = false;
    db::Dataset &itens = *e->ItensDoDocumento();
    TGradeEdicao &grade = *e->GradeDeItens();
    const int acabamento = Coluna(grade, "Acabamento");
    ASSERT_GE(acabamento, 0);
    // Largura has to sit right after Acabamento, since it is the column where the cursor must land
    // when Acabamento is stepped over.
    EXPECT_EQ(Coluna(grade, "Largura"), acabamento + 1);
    EXPECT_EQ(Coluna(grade, "Voltagem"), -1);
    ASSERT_TRUE(itens.isActive());
    ASSERT_LT(acabamento + 1, grade.model()->columnCount());
    itens.append();
    itens.fieldByName(QStringLiteral("NUMREF")).onValidate.clear();
    // The table, product 1, uses Acabamento and the cursor stays there; the nail, product 2, does
    // not, and the cursor goes on to Largura.
    for (const auto &[produto, esperada] : {std::pair{1, acabamento}, std::pair{2, acabamento + 1}}) {
        Por(itens, "NUMREF", produto);
        // Going back to the first column makes each pass enter Acabamento from the left, the
        // direction in which the next column is the one to its right. Row 0 is used while the grid
        // has no current row.
        grade.setCurrentIndex(grade.model()->index(grade.currentIndex().row() < 0 ? 0 : grade.currentIndex().row(), 0));
        grade.setCurrentIndex(grade.model()->index(grade.currentIndex().row(), acabamento));
        EXPECT_EQ(grade.currentIndex().column(), esperada) << produto;
    }
    itens.cancel();
}

} // namespace extrasdositens_teste
