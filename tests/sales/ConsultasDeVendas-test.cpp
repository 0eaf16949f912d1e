// The sales order and quote lookups on a real company: every document by number, or one alone
// without the search panel; each tab's rows follow the document and an empty one shows its label.
#include "sales/ConsultasDeVendas.h"

#include "Repositorio/core/ModuloDados.h"
#include "platform/db/Dataset.h"
#include "platform/db/FieldFormat.h"
#include "platform/db/Field.h"
#include "support/ModuloConectado.h"

#include <QLabel>
#include <QLineEdit>
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/imagens/DBImage.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Modal.h"
#include "sales/LeiauteDosItens.h"
#include <QTabWidget>
#include <gtest/gtest.h>

namespace consultas_de_vendas_teste {

// Drives the sales order and quote lookup windows on a real company database and reads back their
// datasets, bound boxes and labels. Preparar takes 0 for all documents or the number of one. After
// that, choosing a page of pgcDocumentos opens the detail datasets of that tab and closes those of
// the tab left behind. The tests therefore switch the page before reading detail rows, which they
// reach by name through DetalheDe. SetUp seeds the common rows, and a test that needs more adds
// them before it calls Preparar.
class ConsultasDeVendasNoBanco : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // A fatal assertion inside the base SetUp ends that function alone, so control comes back
        // here. Without this check the inserts below would go on and use a null ModuloDados.
        if (HasFatalFailure() || !ModuloDados)
            return;
        ASSERT_TRUE(ModuloDados->ExecutarSQL(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (7, 'Cliente Sete')"), false,
                                             &ModuloDados->Geral));
        Executar(QStringLiteral("insert into REF (NUMREF, IDENT, CODREF) values (10, 'Filme', 'F')"));
        // Inserted as 3, 1, 2 so that the expected 1, 2, 3 has to come from the window's ordering.
        // Order 2 is closed and is still listed, as this lookup does not filter by state.
        Executar(QStringLiteral("insert into PEDVENDA (NUMPED, CLIENTE, SITPED) values (3, 7, 'A'), (1, 7, 'A'), (2, 7, 'B')"));
        // Order 1 alone gets items here; order 3 stays without them for the empty label.
        Executar(QStringLiteral("insert into PEDVENDAIT (Id_item, NUMPED, NUMREF, QTDE) values (100, 1, 10, 3), (101, 1, 10, 2)"));
        Executar(QStringLiteral("insert into DOCREC (NUMINT, TIPO, CLIENTE) values (5, 'Venda', 7), (6, 'Venda', 7)"));
        // one item by its order item, one by its order, one of another order
        Executar(QStringLiteral("insert into DOCRECIT (NUMINT, NUMREF, QTDE, PedVendaIt, PEDIDO) values (5, 10, 3, 100, null), "
                                "(6, 10, 1, null, 1), (6, 10, 1, null, 3)"));
        Executar(QString::fromUtf8("insert into \"Orçamento\" (NUMORC, CLIENTE) values (40, 7), (41, 7)"));
    }
    // ASSERT_TRUE returns from the enclosing function, which must be void. A failed statement is
    // recorded with its text, but the calling test carries on to its next line.
    static void Executar(const QString &sql) { ASSERT_TRUE(ModuloDados->ExecutarSQL(sql, false, &ModuloDados->Empresa)) << sql.toStdString(); }
    static QList<int> Numeros(db::Dataset &d, const char *campo)
    {
        QList<int> r;
        for (d.first(); !d.eof(); d.next())
            r << d.fieldByName(QString::fromLatin1(campo)).asInteger();
        return r;
    }
    // Finds the first box under the page, at any depth, bound to the field, ignoring case. The
    // fallback text keeps a missing box apart from one that is there but empty.
    static QString Texto(QWidget *pagina, const char *campo)
    {
        for (TDBEdicao *e : pagina->findChildren<TDBEdicao *>())
            if (e->DataField().compare(QString::fromUtf8(campo), Qt::CaseInsensitive) == 0)
                return e->text();
        return QStringLiteral("<sem caixa>");
    }
    // Runs a statement and gives the first column of its first row, so a test can compare the
    // window with what the database itself calculates.
    static QVariant Valor(const QString &sql)
    {
        db::Dataset q;
        q.setConnection(&ModuloDados->Empresa);
        ModuloDados->LigarDataSet(q);
        q.setSql(sql);
        q.open();
        return q.field(0).value();
    }
    // Looks a page up by object name, so the tests do not depend on the order of the tabs; -1
    // means there is no such page.
    static int Aba(TConsultaDeVenda &j, const char *nome)
    {
        for (int i = 0; i < j.pgcDocumentos->count(); ++i)
            if (j.pgcDocumentos->widget(i)->objectName() == QString::fromLatin1(nome))
                return i;
        return -1;
    }
};

TEST_F(ConsultasDeVendasNoBanco, OPedidoDeVenda)
{
    TPedVendaConsulta todos;
    todos.Preparar(0);
    ASSERT_TRUE(todos.tblBase.isActive());
    EXPECT_EQ(Numeros(todos.tblBase, "NUMPED"), (QList<int>{1, 2, 3}));
    // isHidden reads the panel's own flag. isVisible would also be false just because the window
    // around it is not on screen.
    EXPECT_FALSE(todos.pnlSuperior->isHidden());
    EXPECT_TRUE(todos.btnConfigurar->isHidden());

    TPedVendaConsulta um;
    um.Preparar(1);
    EXPECT_EQ(Numeros(um.tblBase, "NUMPED"), (QList<int>{1}));
    EXPECT_TRUE(um.pnlSuperior->isHidden());
    // only the shown tab's rows are open
    for (const auto &d : um.Detalhes)
        EXPECT_FALSE(d.Dados->isActive());
    um.pgcDocumentos->setCurrentIndex(Aba(um, "tbsItens"));
    db::Dataset &itens = *um.DetalheDe(QStringLiteral("qryItens"))->Dados;
    ASSERT_TRUE(itens.isActive());
    EXPECT_EQ(itens.recordCount(), 2);
    um.pgcDocumentos->setCurrentIndex(Aba(um, "tbsNotas"));
    // The reference stays good after the page change: leaving the tab closes the dataset but does
    // not destroy it.
    EXPECT_FALSE(itens.isActive());
    // the output documents by the order item and by the order
    db::Dataset &notas = *um.DetalheDe(QStringLiteral("qryNotas"))->Dados;
    // Document 5 is reached through order item 100 and document 6 through its item with PEDIDO 1.
    // The other item of document 6 belongs to order 3 and must not add a second 6.
    EXPECT_EQ(Numeros(notas, "NUMINT"), (QList<int>{5, 6}));

    // an order without items shows the label in place of the grid
    TPedVendaConsulta semItens;
    semItens.Preparar(3);
    semItens.pgcDocumentos->setCurrentIndex(Aba(semItens, "tbsItens"));
    const auto &d = *semItens.DetalheDe(QStringLiteral("qryItens"));
    ASSERT_TRUE(d.Vazio);
    EXPECT_FALSE(d.Vazio->isHidden());
    EXPECT_TRUE(d.Grade->isHidden());
    EXPECT_EQ(d.Vazio->text(), QString::fromUtf8("Não há itens para este documento"));
    // the items' total goes with their grid
    ASSERT_TRUE(semItens.findChild<QWidget *>(QStringLiteral("pnlTotalDosItens")));
    EXPECT_TRUE(semItens.findChild<QWidget *>(QStringLiteral("pnlTotalDosItens"))->isHidden());
}

TEST_F(ConsultasDeVendasNoBanco, OOrcamento)
{
    TOrcamentoConsulta todos;
    todos.Preparar(0);
    EXPECT_EQ(todos.windowTitle(), QString::fromUtf8("Orçamento"));
    EXPECT_EQ(Numeros(todos.tblBase, "NUMORC"), (QList<int>{40, 41}));
    TOrcamentoConsulta um;
    um.Preparar(41);
    EXPECT_EQ(Numeros(um.tblBase, "NUMORC"), (QList<int>{41}));
}

// The order's header, classification, delivery and served quantities, as the database holds them.
TEST_F(ConsultasDeVendasNoBanco, AsAbasDoPedidoDeVenda)
{
    // The carrier's name is in Geral while the order that refers to it is in Empresa, so the
    // delivery tab has to bring the two together.
    ASSERT_TRUE(ModuloDados->ExecutarSQL(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (8, 'Transportes Oito')"), false,
                                         &ModuloDados->Geral));
    Executar(QStringLiteral("insert into LOCAL (LOCAL, DESCLOC) values ('L1', 'Loja um')"));
    Executar(QStringLiteral("update PEDVENDA set OBSERVACAO = 'Urgente', LOCAL = 'L1', Transportadora = 8, ENDENT = 'Rua A', CIDADEENT = 'Recife' "
                            "where NUMPED = 1"));
    Executar(QStringLiteral("insert into PEDVENDAEV (NUMPED, CONTAEV, VALOR) values (1, 'V01', 5)"));
    // This makes document 6 count as a delivery. Document 5 is left without the mark, so its 3
    // units stay out and the delivered quantity is 1, not 4.
    Executar(QStringLiteral("update DOCREC set TIPMOV = 'S' where NUMINT = 6"));
    Executar(QString::fromUtf8("insert into COR (\"Código\", \"Descrição\") values ('AZ', 'Azul')"));
    Executar(QStringLiteral("update PEDVENDAIT set COR = 'AZ' where Id_item = 100"));
    // an order of a product with no ordered quantity
    Executar(QStringLiteral("insert into PEDVENDAIT (NUMPED, NUMREF, QTDE) values (2, 10, 0)"));

    TPedVendaConsulta j;
    j.Preparar(1);
    // The header and delivery boxes are read without changing page, since only the detail datasets
    // wait for their tab.
    EXPECT_EQ(Texto(j.tbsPrincipal, "OBSERVACAO"), QStringLiteral("Urgente"));
    EXPECT_EQ(Texto(j.tbsPrincipal, "DESCLOC"), QStringLiteral("Loja um"));
    EXPECT_EQ(Texto(j.tbsEntrega, "NomeTransportadora"), QStringLiteral("Transportes Oito"));
    EXPECT_EQ(Texto(j.tbsEntrega, "ENDENT"), QStringLiteral("Rua A"));
    EXPECT_EQ(Texto(j.tbsEntrega, "CIDADEENT"), QStringLiteral("Recife"));

    // no cost centres: their label; one category: its grid
    j.pgcDocumentos->setCurrentWidget(j.tbsClassificacao);
    auto *centros = j.DetalheDe(QStringLiteral("qryCentroDeCustos"));
    auto *categorias = j.DetalheDe(QStringLiteral("qryCategorias"));
    // One page can carry several details. Both open together, yet each chooses between its grid
    // and its label by its own rows.
    ASSERT_TRUE(centros->Dados->isActive() && categorias->Dados->isActive());
    EXPECT_TRUE(centros->Grade->isHidden());
    EXPECT_EQ(centros->Vazio->text(), QString::fromUtf8("Este documento não possui Centros de Custos"));
    EXPECT_FALSE(centros->Vazio->isHidden());
    EXPECT_FALSE(categorias->Grade->isHidden());
    EXPECT_TRUE(categorias->Vazio->isHidden());
    EXPECT_EQ(categorias->Dados->fieldByName(QStringLiteral("CONTAEV")).asString(), QStringLiteral("V01"));
    EXPECT_FALSE(j.DetalheDe(QStringLiteral("qryItens"))->Dados->isActive());

    // the item's colour by its description
    j.pgcDocumentos->setCurrentWidget(j.tbsItens);
    db::Dataset &itens = *j.DetalheDe(QStringLiteral("qryItens"))->Dados;
    ASSERT_TRUE(itens.isActive());
    EXPECT_EQ(itens.fieldByName(QStringLiteral("DESCRICAO")).asString(), QStringLiteral("Azul"));
    EXPECT_FALSE(j.findChild<QWidget *>(QStringLiteral("pnlTotalDosItens"))->isHidden());

    // 5 ordered, 1 delivered: 20.0 %; none ordered: no percentage
    j.pgcDocumentos->setCurrentWidget(j.tbsAtendimento);
    EXPECT_FALSE(centros->Dados->isActive());
    db::Dataset &atd = *j.DetalheDe(QStringLiteral("qryPedVendaAtd"))->Dados;
    ASSERT_TRUE(atd.isActive());
    // The two items of order 1 have the same product, so they come as one row with 3 + 2 = 5
    // ordered.
    ASSERT_EQ(atd.recordCount(), 1);
    EXPECT_DOUBLE_EQ(atd.fieldByName(QStringLiteral("Qtde pedida")).asFloat(), 5);
    EXPECT_DOUBLE_EQ(atd.fieldByName(QStringLiteral("Qtde entregue")).asFloat(), 1);
    EXPECT_EQ(atd.fieldByName(QStringLiteral("%")).displayText(), QStringLiteral("20,0"));
    TPedVendaConsulta outro;
    outro.Preparar(2);
    outro.pgcDocumentos->setCurrentWidget(outro.tbsAtendimento);
    db::Dataset &semQtde = *outro.DetalheDe(QStringLiteral("qryPedVendaAtd"))->Dados;
    // The row must remain although its ordered quantity is zero; only the percentage, which would
    // divide by that zero, is null.
    ASSERT_EQ(semQtde.recordCount(), 1);
    EXPECT_TRUE(semQtde.fieldByName(QStringLiteral("%")).isNull());
}

// The quote's billing tab reads the responsible party's credit, position and overdue documents
// when there is one, the customer's otherwise, and follows the list's moves.
TEST_F(ConsultasDeVendasNoBanco, ACobrancaDoOrcamento)
{
    ASSERT_TRUE(ModuloDados->ExecutarSQL(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (9, 'Responsavel Nove')"), false,
                                         &ModuloDados->Geral));
    Executar(QStringLiteral("insert into CLIENTE (CLIENTE, LIMCREDIT) values (7, 1000), (9, 300)"));
    // Due in 2020 and still pending, this document is overdue whenever the test runs. It also
    // takes 50 from the 300 limit of person 9, which leaves the 250 expected further down.
    Executar(QStringLiteral("insert into DOCREC (NUMINT, TIPO, CLIENTE, SITPGTO, DATAEMI, DATAVENC, VALOR, VALORLCTO, CODDOC, NUMDOC) "
                            "values (20, 'Venda', 9, 'P', '2020-01-01', '2020-02-01', 50, 50, 'NF', 123)"));
    Executar(QString::fromUtf8("update \"Orçamento\" set RESPONSAVEL = 9, ENDCOB = 'Rua da Cobrança' where NUMORC = 41"));
    Executar(QString::fromUtf8("update \"Orçamento\" set ENDENT = 'Rua da Entrega', DATAEMI = '2026-02-25', PRAZOENTREGA = 5 where NUMORC = 40"));

    TOrcamentoConsulta j;
    j.Preparar(0);
    ASSERT_EQ(j.tblBase.fieldByName(QStringLiteral("NUMORC")).asInteger(), 40);
    EXPECT_EQ(Texto(j.tbsEntrega, "ENDENT"), QStringLiteral("Rua da Entrega"));
    // issued on 25 February, delivered in 5 calendar days
    EXPECT_EQ(j.edtDataEntrega->text(), QStringLiteral("02/03/2026"));
    db::Dataset &pendentes = *j.DetalheDe(QStringLiteral("qryValoresPendentes"))->Dados;
    EXPECT_FALSE(pendentes.isActive());
    j.pgcDocumentos->setCurrentWidget(j.tbsCobranca);
    // the customer's: no overdue documents
    EXPECT_EQ(j.PessoaDaCobranca().toInt(), 7);
    ASSERT_TRUE(pendentes.isActive());
    EXPECT_EQ(pendentes.recordCount(), 0);
    // The expected text comes from the database function, so this checks whose balance is shown
    // and how it is formatted, without repeating the calculation.
    EXPECT_EQ(j.edtLimiteCredito->text(),
              db::formatFloat(QStringLiteral("#,##0.00;-#,##0.00"), Valor(QStringLiteral("select dbo.CalcularSaldoLimiteCredito(7)")).toDouble()));
    ASSERT_TRUE(j.PosicaoFinanceira.isActive());
    EXPECT_EQ(j.PosicaoFinanceira.fieldByName(QStringLiteral("Atrasos")).asInteger(), 0);

    // a move of the list reads the responsible party's
    j.tblBase.next();
    // The billing tab stays open during the move, so everything below must have been read again
    // for quote 41 with no page change.
    ASSERT_EQ(j.tblBase.fieldByName(QStringLiteral("NUMORC")).asInteger(), 41);
    EXPECT_EQ(j.PessoaDaCobranca().toInt(), 9);
    // Quote 41 has no issue date or delivery term, so the box must be cleared and not keep the
    // date of quote 40.
    EXPECT_TRUE(j.edtDataEntrega->text().isEmpty());
    EXPECT_EQ(Texto(j.tbsCobranca, "ENDCOB"), QString::fromUtf8("Rua da Cobrança"));
    EXPECT_EQ(Texto(j.tbsCobranca, "NomeResponsavel"), QStringLiteral("Responsavel Nove"));
    EXPECT_EQ(Numeros(pendentes, "NUMINT"), (QList<int>{20}));
    const double saldo = Valor(QStringLiteral("select dbo.CalcularSaldoLimiteCredito(9)")).toDouble();
    EXPECT_DOUBLE_EQ(saldo, 250);
    EXPECT_EQ(j.edtLimiteCredito->text(), QStringLiteral("250,00")) << "in reais, as the financial position beside it";
    EXPECT_EQ(j.PosicaoFinanceira.fieldByName(QStringLiteral("Atrasos")).asInteger(), 1);
    EXPECT_EQ(Texto(j.findChild<QWidget *>(QStringLiteral("gbxPosicaoFinanceira")), "Atrasos"), QStringLiteral("1"));

    // another tab closes the billing data
    j.pgcDocumentos->setCurrentWidget(j.tbsItens);
    EXPECT_FALSE(pendentes.isActive());
    EXPECT_FALSE(j.PosicaoFinanceira.isActive());
}

// With the installation's layout pictures, the link shows the picture of the item under the cursor.
TEST_F(ConsultasDeVendasNoBanco, OLeiauteDoItemSelecionado)
{
    Executar(QStringLiteral("update PEDVENDAIT set Leiaute = 0x424D where Id_item = 101"));
    // The setting is on only while the first window is built. The link exists after it is switched
    // off again, and the window built later has none, so the choice is made at construction.
    // Switching it back also keeps it from reaching later tests.
    DefinirPersonalizacaoCliente(14, true);
    TPedVendaConsulta j;
    DefinirPersonalizacaoCliente(14, false);
    j.Preparar(1);
    ASSERT_TRUE(j.lblLeiaute);
    j.pgcDocumentos->setCurrentWidget(j.tbsItens);
    db::Dataset &itens = *j.DetalheDe(QStringLiteral("qryItens"))->Dados;
    // Item 101 is the last row and the one given a picture, so a link that took the first row
    // would show 100.
    itens.last();
    QVariant visto;
    QString classe;
    // The runner must be in place before the link is activated, as it receives the modal window
    // that would otherwise wait for a user. The values are copied out inside the callback, while
    // that window is sure to exist.
    ui::ScopedModalRunner runner([&](QWidget *w) {
        classe = QString::fromLatin1(w->metaObject()->className());
        if (auto *v = qobject_cast<TConsultaLeiaute *>(w))
            visto = v->dbiLeiaute->DataSource()->dataset()->fieldByName(QStringLiteral("Id_item")).value();
        return 0;
    });
    emit j.lblLeiaute->linkActivated(QStringLiteral("#"));
    // The class name tells the exact type opened, while the cast above accepts anything derived
    // from TConsultaLeiaute.
    EXPECT_EQ(classe, QStringLiteral("TConsultaLeiautePedVenda"));
    EXPECT_EQ(visto.toInt(), 101);
    TPedVendaConsulta sem;
    EXPECT_FALSE(sem.lblLeiaute);
}

// The characteristics the order's items show come after the quantity, with their values; the
// ones hidden or unused stay out.
TEST_F(ConsultasDeVendasNoBanco, AsCaracteristicasDosItens)
{
    // A characteristic's value is kept in an item column that bears its name, so Medida needs this
    // column before the window reads the items.
    Executar(QStringLiteral("alter table PEDVENDAIT add Medida int"));
    Executar(QString::fromUtf8("insert into [Características] ([idCaracterísticas], Nome, Tipo, Tamanho, Decimais, Ordem, [Pedido de venda], "
                               "[CalcPreço]) values (1, 'Medida', 'I', 4, 0, 1, 'Exibir', 'N'), (2, 'Oculta', 'C', 10, 0, 2, 'Ocultar', 'N')"));
    Executar(QStringLiteral("update PEDVENDAIT set Medida = 30 where Id_item = 100"));
    TPedVendaConsulta j;
    j.Preparar(1);
    TConsultaDeVenda::Detalhe &itens = *j.DetalheDe(QStringLiteral("qryItens"));
    QStringList campos;
    // Each selected entry is a tab-separated description of a column whose first part is the field
    // name.
    for (const QString &c : itens.Grade->selected())
        campos << c.section(u'\t', 0, 0);
    const qsizetype medida = campos.indexOf(QStringLiteral("Medida"));
    ASSERT_GE(medida, 0) << campos.join(u',').toStdString();
    EXPECT_EQ(medida, campos.indexOf(QStringLiteral("QTDE")) + 1);
    EXPECT_FALSE(campos.contains(QStringLiteral("Oculta")));
    // no colours: no colour columns
    EXPECT_FALSE(campos.contains(QStringLiteral("COR")));
    EXPECT_FALSE(campos.contains(QStringLiteral("DESCRICAO")));
    j.pgcDocumentos->setCurrentWidget(j.tbsItens);
    ASSERT_TRUE(itens.Dados->isActive());
    // The dataset opens on item 100, the one given 30; the new column is null on the other item.
    EXPECT_EQ(itens.Dados->fieldByName(QStringLiteral("Medida")).asInteger(), 30);
}

}
