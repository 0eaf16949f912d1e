// "Relatório" > "Fluxo de Caixa" > "Geral...": the operator types the base date and two months,
// ticks the pending documents and previews the flow of the company's receivable and payable with
// the running balance from the bank accounts' balance; "Conferência..." lists the documents of
// one category typed by the operator; "Agrupável" > "Fluxo agrupável..." prints a model's lines
// month by month and opens the models' editor from its link, "Agrupável" > "Centro de custo X
// categoria agrupável..." prints a model's lines by cost centre, and "Agrupável" > "Modelos..."
// keeps a model typed with its lines; "Categoria por Centro de Custo..." sets the categories
// against the cost centres ticked.
#include "operador/Operador.h"
#include "../Repositorio/reports/ItensPreparados.h"

#include "Repositorio/reports/VisualizacaoDeRelatorio.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QTest>

using namespace operador;

namespace {

// Runs the cash-flow reports and the model editor from the menu, against documents that each test
// inserts for itself. The report tests share one path: insert categories, documents and their
// splits, fill in the window, preview, and compare the texts of named objects in the prepared
// report. The preview is read while it is still open and is closed before the window that made it.
// The last test goes the other way, typing a model into the editor and checking it in the tables
// and then in a reopened window.
class FluxoDeCaixaPeloMenu : public SuiteConectada {};

TEST_F(FluxoDeCaixaPeloMenu, DoisMesesComOSaldoDasContas)
{
    Executar(QStringLiteral("insert into EVENTO (CONTAEV, DESCEVENTO) values ('1', 'Receitas'), ('2', 'Despesas')"));
    // Both balance columns hold 500, so the opening balance expected below is the same whichever
    // of them is read.
    Executar(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO, SALDO_N, SALDO_T) values (1, 'Banco A', 500, 500)"));
    // Both documents are issued on 1 March, and it is the due date that places them: this one on
    // 20 March, the payable on 10 April.
    Executar(QStringLiteral("insert into DOCREC (NUMINT, Tipo, CLIENTE, DATAEMI, DATAVENC, VALOR, SITPGTO) "
                            "values (801, 'Comum', 8, '2026-03-01', '2026-03-20', 300, 'P')"));
    // The split carries the category. The document's whole 300 goes to category '1', as the
    // payable's 120 goes to '2'.
    Executar(QStringLiteral("insert into DOCRECCC (NUMDOC, CONTAEV, CONTACC, VALOR) values (801, '1', '01', 300)"));
    Executar(QStringLiteral("insert into DOCPAG (NUMINT, Tipo, FORNECEDOR, DATAEMI, DATAVENC, VALOR, SITPGTO) "
                            "values (901, 'Comum', 7, '2026-03-01', '2026-04-10', 120, 'P')"));
    Executar(QStringLiteral("insert into DOCPAGCC (NUMDOC, CONTAEV, CONTACC, VALOR) values (901, '2', '01', 120)"));
    QWidget *janela = AbrirNaArea(*principal, QString::fromUtf8("Relatório"), {QStringLiteral("Fluxo de Caixa"), QStringLiteral("Geral...")},
                                  QStringLiteral("Fluxo de Caixa"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    DigitarData(janela, QStringLiteral("edtDatabase"), QStringLiteral("01032026"));
    // The field is found by the caption "semanas, +", but the value counts months here: from 1
    // March, 2 gives the columns mar/2026 and abr/2026.
    Preencher(janela, QStringLiteral("semanas, +"), QStringLiteral("2"));
    Clicar(janela, QStringLiteral("Pendentes"));
    // the engine's progress window closes by itself when the run ends
    respostas.Deixar(QStringLiteral("Fluxo de Caixa"));
    Clicar(janela, QStringLiteral("Visualizar"));
    TVisualizacaoDeRelatorio *previa = PreviaMostrada();
    ASSERT_NE(previa, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    // A reference, not a copy, so everything is compared before the preview is closed.
    const report::PreparedReport &r = previa->Preparado();
    EXPECT_EQ(testsupport::textos(r, QStringLiteral("mhdPeriodo1")), (QStringList{"mar/2026"}));
    EXPECT_EQ(testsupport::textos(r, QStringLiteral("mhdPeriodo2")), (QStringList{"abr/2026"}));
    // One text for each category, with the payment shown without a sign. The sign appears only in
    // the net line of the monthly summary.
    EXPECT_EQ(testsupport::textos(r, QStringLiteral("mdtTotal")), (QStringList{"300,00", "120,00"}));
    // receipts, payments, opening, net and closing balance of each month
    EXPECT_EQ(testsupport::textos(r, QStringLiteral("mdtResumo1")), (QStringList{"300,00", "0,00", "500,00", "300,00", "800,00"}));
    // April opens with March's closing balance: 500 + 300 = 800, then 800 - 120 = 680. A month
    // that did not carry the balance over would show another opening.
    EXPECT_EQ(testsupport::textos(r, QStringLiteral("mdtResumo2")), (QStringList{"0,00", "120,00", "800,00", "-120,00", "680,00"}));
    previa->close();
    respostas.Concluir();
    janela->close();
    respostas.Concluir();
}

TEST_F(FluxoDeCaixaPeloMenu, ConferenciaDeUmaCategoria)
{
    Executar(QStringLiteral("insert into EVENTO (CONTAEV, DESCEVENTO) values ('1', 'Receitas'), ('2', 'Despesas')"));
    // The two receivables share type, customer and issue date, so the category in their splits is
    // what must separate them.
    Executar(QStringLiteral("insert into DOCREC (NUMINT, Tipo, CLIENTE, DATAEMI, DATAVENC, VALOR, SITPGTO) "
                            "values (801, 'Comum', 8, '2026-03-01', '2026-03-20', 300, 'P'), (802, 'Comum', 8, '2026-03-01', '2026-03-21', 40, 'P')"));
    // Document 802 goes to category '2'. Were it let in, its 40 would turn the totals below into
    // 340.
    Executar(QStringLiteral("insert into DOCRECCC (NUMDOC, CONTAEV, CONTACC, VALOR) values (801, '1', '01', 300), (802, '2', '01', 40)"));
    QWidget *janela = AbrirNaArea(*principal, QString::fromUtf8("Relatório"), {QStringLiteral("Fluxo de Caixa"), QString::fromUtf8("Conferência...")},
                                  QString::fromUtf8("Fluxo de Caixa: Listagem para conferência"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Clicar(janela, QStringLiteral("Pendentes"));
    Preencher(janela, QStringLiteral("Categoria"), QStringLiteral("1"));
    // Tab takes the focus out of the category field, so the typed code has been entered before the
    // preview is asked for.
    Tecla(Qt::Key_Tab);
    Clicar(janela, QStringLiteral("Visualizar"));
    TVisualizacaoDeRelatorio *previa = PreviaMostrada();
    ASSERT_NE(previa, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    // The object is printed on five rows, and just the middle one is a document. The blanks hold
    // the places of the other rows and have to be matched too.
    EXPECT_EQ(testsupport::textos(previa->Preparado(), QStringLiteral("mdtInterno")), (QStringList{"", "", "801", "", ""}));
    // The same five rows: two without a value, the document's 300,00, and two totals that repeat
    // it because it is the only one listed.
    EXPECT_EQ(testsupport::textos(previa->Preparado(), QStringLiteral("mdtValor")), (QStringList{"", "", "300,00", "300,00", "300,00"}));
    previa->close();
    respostas.Concluir();
    janela->close();
    respostas.Concluir();
}

TEST_F(FluxoDeCaixaPeloMenu, AgrupavelMensalPeloModelo)
{
    Executar(QStringLiteral("insert into EVENTO (CONTAEV, DESCEVENTO) values ('1', 'Receitas'), ('2', 'Despesas')"));
    Executar(QStringLiteral("insert into DOCREC (NUMINT, Tipo, CLIENTE, DATAEMI, DATAVENC, VALOR, SITPGTO) "
                            "values (801, 'Comum', 8, '2026-03-01', '2026-03-20', 300, 'P')"));
    Executar(QStringLiteral("insert into DOCRECCC (NUMDOC, CONTAEV, CONTACC, VALOR) values (801, '1', '01', 300)"));
    Executar(QStringLiteral("insert into DOCPAG (NUMINT, Tipo, FORNECEDOR, DATAEMI, DATAVENC, VALOR, SITPGTO) "
                            "values (901, 'Comum', 7, '2026-03-01', '2026-04-10', 120, 'P')"));
    Executar(QStringLiteral("insert into DOCPAGCC (NUMDOC, CONTAEV, CONTACC, VALOR) values (901, '2', '01', 120)"));
    Executar(QString::fromUtf8("insert into ModeloFluxo ([Número], [Descrição]) values (3, 'Geral')"));
    // Each line picks its categories by a code pattern: '+1%' takes in category 1 and '+2%'
    // category 2. The order numbers 1 and 2 set the order in which the titles are expected.
    Executar(QString::fromUtf8("insert into ModeloFluxoItens ([Número], Ordem, [Título], [Combinação], Tipo, Totalizador) values "
                               "(3, 1, 'Entradas', '+1%', 'Receita', 'Não'), (3, 2, 'Saídas', '+2%', 'Despesa', 'Não')"));
    QWidget *janela = AbrirNaArea(*principal, QString::fromUtf8("Relatório"),
                                  {QStringLiteral("Fluxo de Caixa"), QString::fromUtf8("Agrupável"), QString::fromUtf8("Fluxo agrupável...")},
                                  QString::fromUtf8("Fluxo de Caixa Agrupável"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Preencher(janela, QStringLiteral("Modelo"), QStringLiteral("3"));
    Tecla(Qt::Key_Tab);
    // The period starts and ends inside a month. The receivable due on 20 March falls within it,
    // and the payable is due on its very last day, 10 April, so the end date must be included.
    DigitarData(janela, QStringLiteral("edtDataIni"), QStringLiteral("15032026"));
    DigitarData(janela, QStringLiteral("edtDataFim"), QStringLiteral("10042026"));
    // Monthly grouping gives one column for each month touched, though neither March nor April is
    // covered in full.
    Clicar(janela, QStringLiteral("Mensal"));
    Clicar(janela, QStringLiteral("Pendentes"));
    Clicar(janela, QStringLiteral("Visualizar"));
    TVisualizacaoDeRelatorio *previa = PreviaMostrada();
    ASSERT_NE(previa, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    const report::PreparedReport &r = previa->Preparado();
    EXPECT_EQ(testsupport::textos(r, QStringLiteral("mhdColuna1")), (QStringList{"mar/2026"}));
    EXPECT_EQ(testsupport::textos(r, QStringLiteral("mhdColuna2")), (QStringList{"abr/2026"}));
    EXPECT_EQ(testsupport::textos(r, QStringLiteral("mdtTitulo")), (QStringList{"Entradas", QString::fromUtf8("Saídas")}));
    // Payments come out negative here, unlike the category totals of the "Geral..." report. The
    // evolution checked next can then be a plain sum: 300 - 120 = 180.
    EXPECT_EQ(testsupport::textos(r, QStringLiteral("mdtRealizadoTotal")), (QStringList{"300,00", "-120,00"}));
    // the balance of every account on the day before: none on a new company
    EXPECT_EQ(testsupport::textos(r, QStringLiteral("mdtEvolucao2")), (QStringList{"300,00", "-120,00", "180,00"}));
    previa->close();
    respostas.Concluir();
    // "Incluir novo modelo" opens the models' editor
    QWidget *link = janela->findChild<QWidget *>(QStringLiteral("lblIncluirNovoModelo"));
    ASSERT_NE(link, nullptr);
    Ativar(link);
    // The click goes 10 pixels from the left edge at mid height. Without a point QTest clicks the
    // centre of the widget, which on a wide label need not lie on the text.
    QTest::mouseClick(link, Qt::LeftButton, Qt::NoModifier, QPoint(10, link->height() / 2));
    respostas.Concluir(300);
    // The editor is looked for from the main window, not from the report window that holds the
    // link.
    QWidget *editor = JanelaAberta(*principal, QString::fromUtf8("Edição modelo de fluxo de caixa agrupável"));
    ASSERT_NE(editor, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    // The editor is closed first, then the report window that opened it, so that neither is left
    // over.
    Clicar(editor, QStringLiteral("Fechar"));
    respostas.Concluir(300);
    janela->close();
    respostas.Concluir();
}

// The operator types the model and the period, ticks every cost centre from the list's popup
// and previews one row per centre, each value under its own code, with the running balance.
TEST_F(FluxoDeCaixaPeloMenu, CentroDeCustoPorCategoriaPeloModelo)
{
    Executar(QStringLiteral("insert into EVENTO (CONTAEV, DESCEVENTO) values ('1', 'Receitas'), ('2', 'Despesas')"));
    // Codes are stored without a separator. The rows of the report are expected by description,
    // Obras for '71' and then Vendas for '72'.
    Executar(QString::fromUtf8("insert into LCBA9 (CONTACC, A09_DESCST) values ('71', 'Obras'), ('72', 'Vendas')"));
    Executar(QStringLiteral("insert into DOCREC (NUMINT, Tipo, CLIENTE, DATAEMI, DATAVENC, VALOR, SITPGTO) "
                            "values (801, 'Comum', 8, '2026-03-01', '2026-03-20', 300, 'P')"));
    // The receipt goes to centre 72 and the payment below to 71, so each centre has a single
    // figure and a value under the wrong centre or column would show.
    Executar(QStringLiteral("insert into DOCRECCC (NUMDOC, CONTAEV, CONTACC, VALOR) values (801, '1', '72', 300)"));
    Executar(QStringLiteral("insert into DOCPAG (NUMINT, Tipo, FORNECEDOR, DATAEMI, DATAVENC, VALOR, SITPGTO) "
                            "values (901, 'Comum', 7, '2026-03-01', '2026-03-10', 120, 'P')"));
    Executar(QStringLiteral("insert into DOCPAGCC (NUMDOC, CONTAEV, CONTACC, VALOR) values (901, '2', '71', 120)"));
    Executar(QString::fromUtf8("insert into ModeloFluxo ([Número], [Descrição]) values (3, 'Geral')"));
    // In this report the model's lines become the columns and the cost centres the rows, whereas
    // in the monthly one the lines are the rows.
    Executar(QString::fromUtf8("insert into ModeloFluxoItens ([Número], Ordem, [Título], [Combinação], Tipo, Totalizador) values "
                               "(3, 1, 'Entradas', '+1%', 'Receita', 'Não'), (3, 2, 'Saídas', '+2%', 'Despesa', 'Não')"));
    QWidget *janela = AbrirNaArea(*principal, QString::fromUtf8("Relatório"),
                                  {QStringLiteral("Fluxo de Caixa"), QString::fromUtf8("Agrupável"),
                                   QString::fromUtf8("Centro de custo X categoria agrupável...")},
                                  QString::fromUtf8("Centro de custo X Categoria Agrupável"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Preencher(janela, QStringLiteral("Modelo"), QStringLiteral("3"));
    Tecla(Qt::Key_Tab);
    DigitarData(janela, QStringLiteral("edtDataIni"), QStringLiteral("01032026"));
    DigitarData(janela, QStringLiteral("edtDataFim"), QStringLiteral("31032026"));
    Clicar(janela, QStringLiteral("Pendentes"));
    // nothing to print until a cost centre is ticked
    EXPECT_EQ(Botao(janela, QStringLiteral("Visualizar")), nullptr);
    QWidget *centros = janela->findChild<QWidget *>(QStringLiteral("clbCCusto"));
    ASSERT_NE(centros, nullptr);
    // Must come before "Visualizar", which is on offer only once something in the list is ticked.
    MenuDeContexto(centros, QStringLiteral("Marcar todas"));
    Clicar(janela, QStringLiteral("Visualizar"));
    TVisualizacaoDeRelatorio *previa = PreviaMostrada();
    ASSERT_NE(previa, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    const report::PreparedReport &r = previa->Preparado();
    EXPECT_EQ(testsupport::textos(r, QStringLiteral("mhdColuna1")), (QStringList{"Entradas"}));
    EXPECT_EQ(testsupport::textos(r, QStringLiteral("mhdColuna2")), (QStringList{QString::fromUtf8("Saídas")}));
    EXPECT_EQ(testsupport::textos(r, QStringLiteral("mdtDescricao")), (QStringList{"Obras", "Vendas"}));
    // A centre with nothing in a column shows 0,00, not a blank: Obras has no receipt, Vendas has
    // the 300.
    EXPECT_EQ(testsupport::textos(r, QStringLiteral("mdtRealizado1")), (QStringList{"0,00", "300,00"}));
    // The payment is negative, so the running balance checked next is a sum down the rows: 0 - 120
    // = -120 after Obras, then -120 + 300 = 180 after Vendas.
    EXPECT_EQ(testsupport::textos(r, QStringLiteral("mdtRealizado2")), (QStringList{"-120,00", "0,00"}));
    // no account on a new company: the balance starts from zero
    EXPECT_EQ(testsupport::textos(r, QStringLiteral("mdtSaldo")), (QStringList{"-120,00", "180,00"}));
    previa->close();
    respostas.Concluir();
    janela->close();
    respostas.Concluir();
}

// "Relatório" > "Categoria por Centro de Custo...": the operator types the period, ticks the
// pending documents and, by the list's pop-up, every cost centre, and previews each category
// under the cost centres of its documents, with receipts, payments and their difference.
TEST_F(FluxoDeCaixaPeloMenu, CategoriaPorCentroDeCustoMarcandoTodos)
{
    Executar(QStringLiteral("insert into EVENTO (CONTAEV, DESCEVENTO) values ('1', 'Receitas'), ('2', 'Despesas')"));
    Executar(QString::fromUtf8("insert into LCBA9 (CONTACC, A09_DESCST) values ('71', 'Obras'), ('72', 'Vendas')"));
    Executar(QStringLiteral("insert into DOCREC (NUMINT, Tipo, CLIENTE, DATAEMI, DATAVENC, VALOR, SITPGTO) "
                            "values (801, 'Comum', 8, '2026-03-01', '2026-03-20', 300, 'P')"));
    // Category and cost centre are crossed: category 1 appears only under 72, and the payable
    // below puts category 2 only under 71. Every other cell must be zero.
    Executar(QStringLiteral("insert into DOCRECCC (NUMDOC, CONTAEV, CONTACC, VALOR) values (801, '1', '72', 300)"));
    Executar(QStringLiteral("insert into DOCPAG (NUMINT, Tipo, FORNECEDOR, DATAEMI, DATAVENC, VALOR, SITPGTO) "
                            "values (901, 'Comum', 7, '2026-03-01', '2026-03-10', 120, 'P')"));
    Executar(QStringLiteral("insert into DOCPAGCC (NUMDOC, CONTAEV, CONTACC, VALOR) values (901, '2', '71', 120)"));
    QWidget *janela = AbrirNaArea(*principal, QString::fromUtf8("Relatório"), {QStringLiteral("Categoria por Centro de Custo...")},
                                  QStringLiteral("Categoria por Centro de Custo"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    // both documents and the settled ones come ticked
    Clicar(janela, QStringLiteral("Pendentes"));
    // The period covers the whole of March, with both due dates, the 10th and the 20th, inside it.
    DigitarData(janela, QStringLiteral("edtDataini"), QStringLiteral("01032026"));
    DigitarData(janela, QStringLiteral("edtDatafin"), QStringLiteral("31032026"));
    // nothing to print until a cost centre is ticked
    EXPECT_EQ(Botao(janela, QStringLiteral("Visualizar")), nullptr);
    QWidget *centros = janela->findChild<QWidget *>(QStringLiteral("clbCCusto"));
    ASSERT_NE(centros, nullptr);
    MenuDeContexto(centros, QStringLiteral("Marcar todas"));
    // The window to be left alone has the title "Fluxo de Caixa", not this report's own title. It
    // is named before the click, since it appears during the run.
    respostas.Deixar(QStringLiteral("Fluxo de Caixa"));
    Clicar(janela, QStringLiteral("Visualizar"));
    TVisualizacaoDeRelatorio *previa = PreviaMostrada();
    ASSERT_NE(previa, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    const report::PreparedReport &r = previa->Preparado();
    // the codes through the company's cost-centre mask
    EXPECT_EQ(testsupport::textos(r, QStringLiteral("cabCC1")), (QStringList{"7.1"}));
    // Stored as '72' and printed as 7.2, so the heading has to be compared in its masked form.
    EXPECT_EQ(testsupport::textos(r, QStringLiteral("cabCC2")), (QStringList{"7.2"}));
    // Here the categories are the rows and the cost centres the columns, the other way round from
    // the model's report.
    EXPECT_EQ(testsupport::textos(r, QStringLiteral("detItem")), (QStringList{"1", "2"}));
    // Column 1 is centre 71: nothing for category 1, and 120 for category 2. The payment has no
    // minus sign in this report.
    EXPECT_EQ(testsupport::textos(r, QStringLiteral("mdtValor1")), (QStringList{"0,00", "120,00"}));
    EXPECT_EQ(testsupport::textos(r, QStringLiteral("mdtValor2")), (QStringList{"300,00", "0,00"}));
    // Receipts, payments and their difference over both centres: 300 - 120 = 180. The payment is
    // subtracted here although it is printed as a positive value.
    EXPECT_EQ(testsupport::textos(r, QStringLiteral("mdtFluxoTotal")), (QStringList{"300,00", "120,00", "180,00"}));
    previa->close();
    respostas.Concluir();
    janela->close();
    respostas.Concluir();
}

// A new model typed with two lines, each cell of a line typed and left with Tab, applied; the
// window closed, opened again and the model found by its number with its lines in their order.
TEST_F(FluxoDeCaixaPeloMenu, ModeloDigitadoComDuasLinhasEReaberto)
{
    // Path and title are kept because the same window is opened twice, and both openings must go
    // the same way.
    const QStringList caminho{QStringLiteral("Fluxo de Caixa"), QString::fromUtf8("Agrupável"), QStringLiteral("Modelos...")};
    const QString titulo = QString::fromUtf8("Edição modelo de fluxo de caixa agrupável");
    QWidget *janela = AbrirNaArea(*principal, QString::fromUtf8("Relatório"), caminho, titulo);
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Clicar(janela, QStringLiteral("Novo"));
    respostas.Concluir(300);
    // The description is also how the test finds the model's number later, so it must be unique in
    // ModeloFluxo.
    Preencher(janela, QString::fromUtf8("Descrição"), QStringLiteral("Gerencial"));
    Tecla(Qt::Key_Tab);
    QAbstractItemView *grade = janela->findChild<QAbstractItemView *>(QStringLiteral("wwDBGrid1"));
    ASSERT_NE(grade, nullptr);
    // The values follow the columns from "Ordem" on: order, title, combination, type and
    // totalizer. The line with order 2 is typed first, so the order seen after reopening cannot be
    // just the order of typing.
    NovaLinha(grade, QStringLiteral("Ordem"), {QStringLiteral("2"), QStringLiteral("Pessoal"), QStringLiteral("+2.01%, -2.01.005"),
                                               QStringLiteral("Despesa"), QString::fromUtf8("Não")});
    NovaLinha(grade, QStringLiteral("Ordem"), {QStringLiteral("1"), QStringLiteral("Vendas"), QStringLiteral("+1%"),
                                               QStringLiteral("Receita"), QStringLiteral("Sim")});
    respostas.Concluir(300);
    // The tables are read straight after this, so the model and its lines must have been saved by
    // then.
    Clicar(janela, QStringLiteral("Aplicar"));
    respostas.Concluir(500);
    // The number is not typed by the test but read back from the table. If nothing was saved, the
    // value converts to 0 and the next check stops the test.
    const int numero = Valor(QString::fromUtf8("select [Número] from ModeloFluxo where [Descrição] = 'Gerencial'")).toInt();
    ASSERT_GT(numero, 0) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(Valor(QString::fromUtf8("select count(*) from ModeloFluxoItens where [Número] = %1").arg(numero)).toInt(), 2);
    // The combination has two terms with a comma between them and must come back whole, not cut at
    // the comma.
    EXPECT_EQ(Valor(QString::fromUtf8("select [Combinação] from ModeloFluxoItens where [Número] = %1 and [Título] = 'Pessoal'").arg(numero))
                  .toString(),
              QStringLiteral("+2.01%, -2.01.005"));
    // One count tests several columns of the same row: it is 1 only if order 1, 'Receita' and
    // 'Sim' were kept together on one line.
    EXPECT_EQ(Valor(QString::fromUtf8("select count(*) from ModeloFluxoItens where [Número] = %1 and Ordem = 1 and Tipo = 'Receita' "
                                      "and Totalizador = 'Sim'")
                        .arg(numero))
                  .toInt(),
              1);
    // Closing the window drops what its grid held, so the reading after the reopening shows what
    // was saved.
    Clicar(janela, QStringLiteral("Fechar"));
    respostas.Concluir(300);

    janela = AbrirNaArea(*principal, QString::fromUtf8("Relatório"), caminho, titulo);
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    // The model is called up by the number found in the table, and Tab leaves the field so that
    // the record is looked up.
    Preencher(janela, QString::fromUtf8("Número"), QString::number(numero));
    Tecla(Qt::Key_Tab);
    respostas.Concluir(300);
    EXPECT_EQ(qobject_cast<QLineEdit *>(Campo(janela, QString::fromUtf8("Descrição")))->text(), QStringLiteral("Gerencial"));
    // The earlier pointer belonged to the grid of the closed window, so the grid has to be found
    // again in the new one.
    grade = janela->findChild<QAbstractItemView *>(QStringLiteral("wwDBGrid1"));
    ASSERT_NE(grade, nullptr);
    // The loop below reads rows 0 and 1, so the test stops here if they are not both there.
    ASSERT_EQ(grade->model()->rowCount(), 2);
    const QStringList colunas{QStringLiteral("Ordem"), QString::fromUtf8("Título"), QString::fromUtf8("Combinação"), QStringLiteral("Tipo"),
                              QStringLiteral("Totalizador")};
    // Listed by "Ordem", not as typed: "Vendas", typed second, is expected in the first row.
    const QStringList esperado[] = {{"1", "Vendas", "+1%", "Receita", "Sim"},
                                    {"2", "Pessoal", "+2.01%, -2.01.005", "Despesa", QString::fromUtf8("Não")}};
    for (int linha = 0; linha < 2; ++linha) {
        QStringList lido;
        // Spaces around a cell's text are dropped, so padding does not count as a difference.
        for (const QString &c : colunas)
            lido << TextoDaCelula(grade, linha, c).trimmed();
        // The whole row is compared at once, and the row index is added to the message so that a
        // failure tells which line differs.
        EXPECT_EQ(lido, esperado[linha]) << linha;
    }
    Clicar(janela, QStringLiteral("Fechar"));
    respostas.Concluir(300);
}

}
