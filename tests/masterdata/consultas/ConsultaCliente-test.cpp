// The customer and supplier lookups opened from the main window's menu: their grids, their
// tabs and what each tab loads.
#include "Consultas.h"

#include "Repositorio/forms/controles/DBEdicao.h"
#include "mainwindow/servicos/DBCaixaMarcacao.h"
#include "masterdata/consultas/ConsultaCliente.h"
#include "masterdata/consultas/ConsultaFornecedor.h"
#include "platform/db/Catalog.h"
#include "platform/ui/DatasetGrid.h"

#include <QPlainTextEdit>
#include <QTabWidget>

namespace {

// Goes through all the indexes because a hidden tab still counts in count(). The titles come in
// tab order, so comparing the list checks the order as well as which tabs are shown.
QStringList abasVisiveis(QTabWidget *pgc)
{
    QStringList r;
    for (int i = 0; i < pgc->count(); ++i)
        if (pgc->isTabVisible(i))
            r << pgc->tabText(i);
    return r;
}

// Lists the fields in dataset order. A field missing here can still be read by name:
// "Relacionamento" is not among the customers' visible fields, yet the first test reads it from
// tblBase.
QStringList camposVisiveis(db::Dataset &d)
{
    QStringList r;
    for (int i = 0; i < d.fieldCount(); ++i)
        if (d.field(i).visible())
            r << d.field(i).fieldName();
    return r;
}

// Each entry of selected() is a tab-separated text that begins with the field name; the rest is
// dropped. An entry without a tab comes back whole.
QStringList colunas(ui::DatasetGrid *g)
{
    QStringList r;
    for (const QString &s : g->selected())
        r << s.section(u'\t', 0, 0);
    return r;
}

// Looks through all the descendants of dono, so passing a tab page confines the search to that
// tab. A box that is not found gives a text such as "<sem edtNome>", which makes the comparison
// fail with the name in its message where a null pointer would crash the test.
QString texto(QWidget *dono, const char *nome)
{
    auto *e = dono->findChild<TDBEdicao *>(QString::fromLatin1(nome));
    return e ? e->text() : QStringLiteral("<sem %1>").arg(QString::fromLatin1(nome));
}

// Adds nothing to Consultas. Each test calls cadastros() itself and can then change rows or tables
// before it opens the window.
class ConsultaDeClientes : public Consultas {};

TEST_F(ConsultaDeClientes, AbreComAsAbasEAGradeDaConsulta)
{
    cadastros();
    auto *consulta = peloMenu<TConsultaCliente>("CadastroGeralConsultaCliente");
    ASSERT_NE(consulta, nullptr);
    // Takes over the window the menu returned, so it is destroyed even when a later ASSERT leaves
    // the test early.
    std::unique_ptr<TConsultaCliente> dono(consulta);
    EXPECT_EQ(consulta->windowTitle(), QStringLiteral("Consulta de clientes: Consulta"));
    // Every tab is there, the financial position over its view, Principal first.
    EXPECT_EQ(abasVisiveis(consulta->pgcComplemento),
              (QStringList{"Principal", "Posição Financeira", "Dados Complementares", "Último pedido"}));
    EXPECT_EQ(consulta->pgcComplemento->currentWidget(), consulta->tbsPrincipal);
    EXPECT_EQ(consulta->tblBase.recordCount(), 3);
    EXPECT_EQ(camposVisiveis(consulta->tblBase),
              (QStringList{"Cliente", "Nome", "Siglacli", "CNPJ ou CPF", "Inscrição ou RG", "Endereço", "Número",
                           "Complemento", "Bairro", "CEP", "Cidade", "Estado", "Telefone", "Fax", "Correio eletrônico",
                           "Nascimento"}));
    // Neither of these two fields is in the visible list above; they are read from the row the
    // grid stands on when it opens.
    EXPECT_EQ(consulta->tblBase.fieldByName(QStringLiteral("Relacionamento")).asString(), QStringLiteral("Cliente"));
    EXPECT_EQ(consulta->tblBase.fieldByName(QStringLiteral("Nome do vendedor")).asString(), QStringLiteral("Vera Vendedora"));

    // Principal follows the grid's row: the customer's own data and billing address.
    EXPECT_TRUE(consulta->Principal.isActive());
    EXPECT_EQ(texto(consulta->tbsPrincipal, "edtNome"), QStringLiteral("Alfa Comércio"));
    EXPECT_EQ(texto(consulta->tbsPrincipal, "edtENDCOB"), QStringLiteral("Rua da Cobrança"));
    EXPECT_EQ(texto(consulta->tbsPrincipal, "edtGrade1"), QStringLiteral("Rua A"));
    // Moving tblBase is all the test does: the boxes and Principal have to follow by themselves.
    // The three rows also go through the three relationship words, Cliente, Prospect and Suspect.
    consulta->tblBase.next();
    EXPECT_EQ(texto(consulta->tbsPrincipal, "edtNome"), QStringLiteral("Beta Ltda"));
    EXPECT_EQ(consulta->Principal.fieldByName(QStringLiteral("Relacionamento")).asString(), QStringLiteral("Prospect"));
    consulta->tblBase.next();
    EXPECT_EQ(consulta->Principal.fieldByName(QStringLiteral("Relacionamento")).asString(), QStringLiteral("Suspect"));
    // Back to the first customer, whose two contacts and note are expected on the next tab.
    consulta->tblBase.first();

    // "Dados Complementares": the contacts and Principal; nothing of the order.
    consulta->pgcComplemento->setCurrentWidget(consulta->tbsDadosComplementares);
    EXPECT_TRUE(consulta->Contatos.isActive());
    EXPECT_TRUE(consulta->Principal.isActive());
    EXPECT_FALSE(consulta->qryPedvenda.isActive());
    EXPECT_EQ(consulta->Contatos.recordCount(), 2);
    EXPECT_EQ(consulta->memAnotacoes->toPlainText(), QStringLiteral("bom pagador"));
    EXPECT_EQ(texto(consulta->tbsDadosComplementares, "edtNomeVendedor"), QStringLiteral("Vera Vendedora"));
    // The second customer has no contacts, so a count still at 2 would mean the contacts had not
    // followed the grid.
    consulta->tblBase.next();
    EXPECT_EQ(consulta->Contatos.recordCount(), 0);
    // No message may have come up on the way; if one did, the failure prints what was shown.
    EXPECT_TRUE(presenter.shown.empty()) << mostrado().toStdString();
}

TEST_F(ConsultaDeClientes, UltimoPedidoVazioSemPedidosEPreenchidoComOMaisRecente)
{
    cadastros();
    auto *consulta = peloMenu<TConsultaCliente>("CadastroGeralConsultaCliente");
    ASSERT_NE(consulta, nullptr);
    std::unique_ptr<TConsultaCliente> dono(consulta);
    // Without colours the items have no colour columns.
    EXPECT_FALSE(colunas(consulta->grdItens).contains(QStringLiteral("Cor")));
    EXPECT_FALSE(colunas(consulta->grdItens).contains(QStringLiteral("DescricaoCor")));

    consulta->pgcComplemento->setCurrentWidget(consulta->tbsUltimoPedido);
    EXPECT_TRUE(consulta->qryPedvenda.isActive());
    // Open but empty: a customer without orders is a normal result, with blank boxes and no
    // message. Being active shows that the tab did run the query.
    EXPECT_TRUE(consulta->qryPedvenda.isEmpty());
    EXPECT_TRUE(consulta->qryPedvendait.isEmpty());
    EXPECT_FALSE(consulta->Principal.isActive());
    EXPECT_FALSE(consulta->Contatos.isActive());
    EXPECT_EQ(consulta->edtNumped->text(), QString());
    EXPECT_EQ(consulta->memHistoricoPedido->toPlainText(), QString());
    consulta->close();
    // The first window is gone before the colour, the orders and the new column are added. The
    // grid's columns are then checked on a window opened after the change.
    dono.reset();

    // Two orders of the customer and one of another; the last order has an item with a
    // component, and only the item is listed.
    empresa(QStringLiteral("insert into COR (Código, Descrição, Linha) values ('AZ', 'Azul', 'L1')"));
    // The colour's description and its line are shown joined, as "Azul Linha L1" below. With this
    // row in COR the items grid also gains its DescricaoCor column.
    empresa(QStringLiteral("insert into PEDVENDA (NUMPED, CLIENTE, DATAEMI, VALORLCTO, ENTREGA, OBSERVACAO) values "
                           "(1, 10, '2026-01-05', 50, '2026-01-20', 'primeiro'), "
                           "(7, 10, '2026-02-10', 123.45, '2026-03-01', 'urgente'), "
                           "(9, 11, '2026-02-11', 10, null, 'de outro')"));
    // Item 101 is in the same order as item 100, and item 102 is in the older order 1. Leaving out
    // the component and the other order is what brings the list down to one row.
    empresa(QStringLiteral("insert into PEDVENDAIT (Id_item, NUMPED, NUMREF, QTDE, VALORVENDA, IPI, COR, COMPLEMENT) values "
                           "(100, 7, 5, 2, 50, 1.5, 'AZ', 'com tampa'), (101, 7, 6, 1, 20, 0, null, 'componente'), "
                           "(102, 1, 5, 1, 50, 0, null, null)"));
    // Set by a separate update, when both items are already there for the link to join.
    empresa(QStringLiteral("update PEDVENDAIT set ComponenteDE = 100 where Id_item = 101"));
    // A characteristic the order items have becomes a column of the items grid; one they
    // lack, or one the orders hide, does not.
    ModuloDados->EmpresaAdm.execute(QStringLiteral("alter table PEDVENDAIT add Acabamento VARCHAR(20)"));
    empresa(QStringLiteral("update PEDVENDAIT set Acabamento = 'fosco' where Id_item = 100"));
    // The name of the characteristic has to match the column of PEDVENDAIT: Acabamento has one,
    // added just above, and its value is read from the item under that same name.
    empresa(QStringLiteral("insert into Características (idCaracterísticas, Nome, Titulo, Ordem, [Pedido de venda]) values "
                           "(1, 'Acabamento', 'Acabamento', 1, 'Exibir'), (2, 'Voltagem', 'Voltagem', 2, 'Editar'), "
                           "(3, 'Interna', 'Interna', 3, 'Ocultar')"));
    consulta = peloMenu<TConsultaCliente>("CadastroGeralConsultaCliente");
    ASSERT_NE(consulta, nullptr);
    // The pointer was emptied by the earlier reset, so this just takes over the second window.
    dono.reset(consulta);
    EXPECT_TRUE(colunas(consulta->grdItens).contains(QStringLiteral("DescricaoCor")));
    EXPECT_TRUE(colunas(consulta->grdItens).contains(QStringLiteral("Acabamento")));
    EXPECT_FALSE(colunas(consulta->grdItens).contains(QStringLiteral("Voltagem")));
    EXPECT_FALSE(colunas(consulta->grdItens).contains(QStringLiteral("Interna")));
    consulta->pgcComplemento->setCurrentWidget(consulta->tbsUltimoPedido);
    EXPECT_EQ(consulta->edtNumped->text(), QStringLiteral("7"));
    EXPECT_EQ(consulta->memHistoricoPedido->toPlainText(), QStringLiteral("urgente"));
    // An ASSERT, because the checks that follow read the fields of this one row.
    ASSERT_EQ(consulta->qryPedvendait.recordCount(), 1);
    EXPECT_EQ(consulta->qryPedvendait.fieldByName(QStringLiteral("Id_item")).asInteger(), 100);
    EXPECT_EQ(consulta->qryPedvendait.fieldByName(QStringLiteral("DescricaoCor")).asString(), QStringLiteral("Azul Linha L1"));
    // IPI counts as an amount per unit, not as a percentage: 2 x (50 + 1.5) = 103, where 1.5 per
    // cent would give 101.5. The order's own VALORLCTO of 123.45 plays no part.
    EXPECT_DOUBLE_EQ(consulta->qryPedvendait.fieldByName(QStringLiteral("Total")).asFloat(), 103);
    EXPECT_EQ(consulta->qryPedvendait.fieldByName(QStringLiteral("Acabamento")).asString(), QStringLiteral("fosco"));
    // The tab follows the grid: the next customer's own last order.
    consulta->tblBase.next();
    // Customer 11's order 9 was given no items, so the items must come out empty rather than keep
    // those of order 7.
    EXPECT_EQ(consulta->edtNumped->text(), QStringLiteral("9"));
    EXPECT_TRUE(consulta->qryPedvendait.isEmpty());
    // Leaving for Principal closes the order again.
    consulta->pgcComplemento->setCurrentWidget(consulta->tbsPrincipal);
    EXPECT_FALSE(consulta->qryPedvenda.isActive());
    EXPECT_FALSE(consulta->qryPedvendait.isActive());
    EXPECT_TRUE(presenter.shown.empty()) << mostrado().toStdString();
}

// The customers' financial position comes from the database's view; its tab closes the contacts
// and Principal, and going back to the complementary data reopens them on the row.
TEST_F(ConsultaDeClientes, PosicaoFinanceiraFechaOQueAOutraAbaAbriu)
{
    cadastros();
    // Alfa paid two titles late, Beta one.
    empresa(QStringLiteral("insert into DOCREC (CLIENTE, DATAEMI, VALORLCTO, VALOR, DATAVENC, SITPGTO, DATAPGTO) values "
                           "(10, '2026-01-02', 30, 30, '2026-01-10', 'Q', '2026-01-15'), "
                           "(10, '2026-02-02', 40, 40, '2026-02-10', 'Q', '2026-02-20'), "
                           "(11, '2026-01-02', 50, 50, '2026-01-10', 'Q', '2026-01-12')"));
    auto *consulta = peloMenu<TConsultaCliente>("CadastroGeralConsultaCliente");
    ASSERT_NE(consulta, nullptr);
    std::unique_ptr<TConsultaCliente> dono(consulta);
    EXPECT_EQ(abasVisiveis(consulta->pgcComplemento),
              (QStringList{"Principal", "Posição Financeira", "Dados Complementares", "Último pedido"}));
    // Goes through this tab first so that Contatos is open, and there is something for the
    // financial tab to close.
    consulta->pgcComplemento->setCurrentWidget(consulta->tbsDadosComplementares);
    ASSERT_TRUE(consulta->Contatos.isActive());
    consulta->pgcComplemento->setCurrentWidget(consulta->tbsPosicaoFinanceira);
    EXPECT_TRUE(consulta->PosicaoFinanceira.isActive());
    EXPECT_FALSE(consulta->Contatos.isActive());
    EXPECT_FALSE(consulta->Principal.isActive());
    EXPECT_EQ(texto(consulta->tbsPosicaoFinanceira, "edtPosicao7_1"), QStringLiteral("2"));
    // Moves the grid while the financial tab is in front. The new count shows that the tab follows
    // the row, and the grid is left on the second customer for the return to the other tab.
    consulta->tblBase.next();
    EXPECT_EQ(texto(consulta->tbsPosicaoFinanceira, "edtPosicao7_1"), QStringLiteral("1"));
    consulta->pgcComplemento->setCurrentWidget(consulta->tbsDadosComplementares);
    EXPECT_FALSE(consulta->PosicaoFinanceira.isActive());
    EXPECT_TRUE(consulta->Contatos.isActive());
    // Principal was closed while the grid moved. Finding the second customer here shows that it
    // was reopened on the current row, not on the one it had when it closed.
    EXPECT_EQ(consulta->Principal.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("Beta Ltda"));
    EXPECT_TRUE(presenter.shown.empty()) << mostrado().toStdString();
}

// The operation, document type, CFOP and product group tables come with later issues; once the
// database has them the lookups show their descriptions.
TEST_F(ConsultaDeClientes, DescricoesDasTabelasDeDocumentosQuandoExistem)
{
    cadastros();
    // Made here only while the schema lacks them; the rows are written by name.
    auto criar = [](db::Connection &conexao, const QString &tabela, const QString &colunas) {
        if (!db::Catalog(conexao).table(tabela))
            conexao.execute(QStringLiteral("create table %1 (%2)").arg(tabela, colunas));
    };
    // The four tables are split between two connections, two on EmpresaAdm and two on GeralAdm,
    // and the rows below go in through the helper of the matching side. A table made on the wrong
    // one would make its insert fail.
    criar(ModuloDados->EmpresaAdm, QStringLiteral("OPERACAO"), QStringLiteral("OPERACAO varchar(3) not null primary key, DESCOPE varchar(40)"));
    criar(ModuloDados->EmpresaAdm, QStringLiteral("TIPREF"), QStringLiteral("TIPREF varchar(20) not null primary key, DESCTIPO varchar(40)"));
    criar(ModuloDados->GeralAdm, QStringLiteral("DOCUMENT"), QStringLiteral("CODDOC varchar(3) not null primary key, DESCDOC varchar(40)"));
    criar(ModuloDados->GeralAdm, QStringLiteral("CODFIS"), QStringLiteral("CODFIS varchar(10) not null primary key, DESCCOD varchar(60)"));
    empresa(QStringLiteral("insert into OPERACAO (OPERACAO, DESCOPE) values ('V01', 'Venda balcão')"));
    empresa(QStringLiteral("insert into TIPREF (TIPREF, DESCTIPO) values ('PARAF', 'Parafusos')"));
    geral(QStringLiteral("insert into DOCUMENT (CODDOC, DESCDOC) values ('DUP', 'Duplicata')"));
    geral(QStringLiteral("insert into CODFIS (CODFIS, DESCCOD) values ('5102', 'Venda de mercadoria')"));
    // Customer 10 gets all three codes and is the row the grid opens on, so the descriptions can
    // be read without moving it.
    empresa(QStringLiteral("update CLIENTE set [Código da Operação] = 'V01', DOCCOB = 'DUP', [Código Fiscal] = '5102' "
                           "where CLIENTE = 10"));
    empresa(QStringLiteral("insert into grupfor (fornecedor, TIPREF) values (20, 'PARAF')"));
    auto *consulta = peloMenu<TConsultaCliente>("CadastroGeralConsultaCliente");
    ASSERT_NE(consulta, nullptr);
    std::unique_ptr<TConsultaCliente> dono(consulta);
    consulta->pgcComplemento->setCurrentWidget(consulta->tbsDadosComplementares);
    EXPECT_EQ(texto(consulta->tbsDadosComplementares, "edtDescricaoOperacao"), QStringLiteral("Venda balcão"));
    EXPECT_EQ(texto(consulta->tbsDadosComplementares, "edtDescricaoDocumento"), QStringLiteral("Duplicata"));
    EXPECT_EQ(texto(consulta->tbsDadosComplementares, "edtDescricaoCFOP"), QStringLiteral("Venda de mercadoria"));

    auto *fornecedores = peloMenu<TConsultaFornecedor>("CadastroGeralConsultaFornecedor");
    ASSERT_NE(fornecedores, nullptr);
    // Has its own owner: the customers' window is still open while the suppliers' one is used.
    std::unique_ptr<TConsultaFornecedor> outro(fornecedores);
    // Supplier 20, the one given a product group, is not the first row of the grid, so the test
    // has to go to it before opening the tab.
    fornecedores->tblBase.locate(QStringLiteral("Fornecedor"), 20);
    fornecedores->pgcComplemento->setCurrentWidget(fornecedores->tbsDadosComplementares);
    EXPECT_EQ(fornecedores->qryGrupo.fieldByName(QStringLiteral("Descrição")).asString(), QStringLiteral("Parafusos"));
    EXPECT_TRUE(presenter.shown.empty()) << mostrado().toStdString();
}

// The suppliers' tests start from the same plain fixture; cadastros() also brings the suppliers
// they use.
class ConsultaDeFornecedores : public Consultas {};

TEST_F(ConsultaDeFornecedores, AbreComAbasGruposEQualificacao)
{
    cadastros();
    // Two groups for one supplier, which the groups grid must show as two rows.
    empresa(QStringLiteral("insert into grupfor (fornecedor, TIPREF) values (20, 'PARAF'), (20, 'CHAPA')"));
    auto *consulta = peloMenu<TConsultaFornecedor>("CadastroGeralConsultaFornecedor");
    ASSERT_NE(consulta, nullptr);
    std::unique_ptr<TConsultaFornecedor> dono(consulta);
    EXPECT_EQ(consulta->windowTitle(), QStringLiteral("Consulta de fornecedores: Consulta"));
    EXPECT_EQ(abasVisiveis(consulta->pgcComplemento),
              (QStringList{"Principal", "Posição Financeira", "Dados Complementares", "Qualificação"}));
    EXPECT_EQ(consulta->pgcComplemento->currentWidget(), consulta->tbsPrincipal);
    EXPECT_EQ(consulta->tblBase.recordCount(), 2);
    EXPECT_FALSE(camposVisiveis(consulta->tblBase).contains(QStringLiteral("Celular")));
    EXPECT_FALSE(camposVisiveis(consulta->tblBase).contains(QStringLiteral("Segmento de mercado")));
    consulta->tblBase.locate(QStringLiteral("Fornecedor"), 20);
    // Box names do not mean the same in both windows: edtGrade1 holds the supplier's name here and
    // the street in the customers' window.
    EXPECT_EQ(texto(consulta->tbsPrincipal, "edtGrade1"), QStringLiteral("Gama Indústria"));
    EXPECT_EQ(texto(consulta->tbsPrincipal, "edtGrade7"), QStringLiteral("Metalurgia"));

    consulta->pgcComplemento->setCurrentWidget(consulta->tbsDadosComplementares);
    // isHidden tells whether the grid itself was hidden. isVisible would also depend on the window
    // and the tab around it being on screen.
    EXPECT_FALSE(consulta->grdGrupo->isHidden());
    EXPECT_EQ(consulta->qryGrupo.recordCount(), 2);
    EXPECT_EQ(consulta->Contatos.recordCount(), 1);
    // The payment form is shown as its code and description in one text.
    EXPECT_EQ(texto(consulta->tbsDadosComplementares, "edtFormaPagamento"), QStringLiteral("2-Crédito em conta corrente"));
    EXPECT_EQ(texto(consulta->tbsDadosComplementares, "edtNUMAGENCIA"), QStringLiteral("1234"));

    consulta->pgcComplemento->setCurrentWidget(consulta->tbsQualificacao);
    // The boxes are picked by position in what findChildren returns, so a box added or moved ahead
    // of the fifth would shift the ones checked below. The size check stops the test before an
    // index can run past the end.
    const QList<TDBCaixaMarcacao *> marcas = consulta->tbsQualificacao->findChildren<TDBCaixaMarcacao *>();
    ASSERT_EQ(marcas.size(), 8);
    EXPECT_EQ(marcas[0]->text(), QStringLiteral("Qualificado por ter sistema da qualidade ABNT NBR ISO 9001:2008"));
    EXPECT_TRUE(marcas[0]->isChecked());
    EXPECT_FALSE(marcas[4]->isChecked());
    EXPECT_EQ(consulta->memQualifObservacao->toPlainText(), QStringLiteral("visitado em março"));
    // A read-only box turns a click back.
    marcas[4]->click();
    EXPECT_FALSE(marcas[4]->isChecked());

    // The other supplier: no payment form is "0-Indefinido", and its own flags.
    consulta->tblBase.locate(QStringLiteral("Fornecedor"), 12);
    EXPECT_EQ(consulta->Principal.fieldByName(QStringLiteral("FormaPagamento")).asString(), QStringLiteral("0-Indefinido"));
    // The first and fifth flags are the reverse of supplier 20's, so boxes that kept the state of
    // the previous row would fail both checks.
    EXPECT_FALSE(marcas[0]->isChecked());
    EXPECT_TRUE(marcas[4]->isChecked());
    EXPECT_TRUE(presenter.shown.empty()) << mostrado().toStdString();
}

TEST_F(ConsultaDeFornecedores, SemGrupforAbreSemAGradeDeGrupos)
{
    cadastros();
    // Dropped before the window opens, because the groups grid is expected to be hidden from the
    // start, before its tab is even chosen.
    ModuloDados->EmpresaAdm.execute(QStringLiteral("drop table grupfor"));
    auto *consulta = peloMenu<TConsultaFornecedor>("CadastroGeralConsultaFornecedor");
    ASSERT_NE(consulta, nullptr);
    std::unique_ptr<TConsultaFornecedor> dono(consulta);
    EXPECT_TRUE(consulta->grdGrupo->isHidden());
    consulta->pgcComplemento->setCurrentWidget(consulta->tbsDadosComplementares);
    // Without the table the tab still loads the contacts, and the groups query stays closed
    // instead of failing with a message.
    EXPECT_TRUE(consulta->Contatos.isActive());
    EXPECT_FALSE(consulta->qryGrupo.isActive());
    EXPECT_TRUE(presenter.shown.empty()) << mostrado().toStdString();
}

// The supplier's financial position comes from the database's view, and "Nº de Atrasos" is the
// count of delays, not the date of the greatest one.
TEST_F(ConsultaDeFornecedores, PosicaoFinanceiraMostraONumeroDeAtrasos)
{
    cadastros();
    // Delta, the first supplier of the grid, paid three titles late.
    empresa(QStringLiteral("insert into DOCPAG (FORNECEDOR, DATAEMI, VALORLCTO, VALOR, DATAVENC, SITPGTO, DATAPGTO) values "
                           "(12, '2026-01-02', 10, 10, '2026-01-10', 'Q', '2026-01-11'), "
                           "(12, '2026-01-03', 20, 20, '2026-01-10', 'Q', '2026-01-30'), "
                           "(12, '2026-01-04', 30, 30, '2026-01-10', 'Q', '2026-01-13')"));
    // Opened after the titles are in. The test then reads the tab without moving the grid, so it
    // depends on supplier 12 staying the first row.
    auto *consulta = peloMenu<TConsultaFornecedor>("CadastroGeralConsultaFornecedor");
    ASSERT_NE(consulta, nullptr);
    std::unique_ptr<TConsultaFornecedor> dono(consulta);
    EXPECT_TRUE(consulta->pgcComplemento->isTabVisible(consulta->pgcComplemento->indexOf(consulta->tbsPosicaoFinanceira)));
    consulta->pgcComplemento->setCurrentWidget(consulta->tbsPosicaoFinanceira);
    ASSERT_TRUE(consulta->PosicaoFinanceira.isActive());
    EXPECT_EQ(texto(consulta->tbsPosicaoFinanceira, "edtPosicao7_1"), QStringLiteral("3"));
    EXPECT_NE(texto(consulta->tbsPosicaoFinanceira, "edtPosicao7_1"), texto(consulta->tbsPosicaoFinanceira, "edtPosicao3_1"));
    consulta->pgcComplemento->setCurrentWidget(consulta->tbsPrincipal);
    // Leaving the tab closes its query, as in the customers' window.
    EXPECT_FALSE(consulta->PosicaoFinanceira.isActive());
    EXPECT_TRUE(presenter.shown.empty()) << mostrado().toStdString();
}

}
