// The planner creates a works budget through the budget menu: a name and a base date typed, saved
// under the next works number, and found again by that number. With a new quotation he prices an
// input in every composition of the budget and replaces another one everywhere. He starts a
// budget's spreadsheet from a client's file of services, in the import's progress window.
#include "operador/Operador.h"

#include "Repositorio/forms/evolucao/Evolucao.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

using namespace operador;

namespace {

// Every test here runs on the same connected fixture and follows one pattern. It inserts its own
// rows by SQL, works the windows with clicks and keys, and then reads the tables back, so a test
// passes on what was stored and not merely on what a window shows. Answers to the windows and
// messages that a click brings up are registered on `respostas` before that click. Most checks
// stream the texts shown so far, so that a failure also tells which message the program gave.
class OrcamentoDeObra : public SuiteConectada {};

// The program picks the works number, so the test reads it back from the database by name and type
// before it can search for the budget. The second half then uses that number in the same window,
// which exercises both saving and finding.
TEST_F(OrcamentoDeObra, OrcamentoCriadoEEncontrado)
{
    EscolherSistema(QString::fromUtf8("Orçamento de Obras"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"), {QString::fromUtf8("Orçamento"), QString::fromUtf8("Edição...")},
                                  QString::fromUtf8("Orçamento de obra: Edição"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    PreencherEmOrdem(janela, {{QStringLiteral("Nome"), QString::fromUtf8("Escola Municipal")}, {QStringLiteral("Data base"), QStringLiteral("01/03/2024")}});
    Clicar(janela, QStringLiteral("Salvar"));
    respostas.Concluir(300);
    // When nothing was saved, `max` gives null, which `toInt` turns into 0, so the next assertion
    // stops the test before a search with a meaningless number.
    const int numero = Valor(QString::fromUtf8("select max([Número]) from Obra where Nome = 'Escola Municipal' and Tipo = 'Orçamento'")).toInt();
    ASSERT_GT(numero, 0) << respostas.TextosMostrados().join(u'\n').toStdString();
    auto *chave = janela->findChild<QLineEdit *>(QStringLiteral("edtNumero"));
    ASSERT_NE(chave, nullptr);
    EXPECT_EQ(chave->text(), QString::number(numero));
    // The window is emptied first so that the name checked at the end has to come from the search.
    // Without this step the box could still hold the name typed at the start and the last check
    // would pass with nothing found.
    Clicar(janela, QStringLiteral("Limpar"));
    respostas.Concluir(300);
    // A default-constructed QString compares equal to an empty one, so this checks that the number
    // box is blank.
    EXPECT_EQ(chave->text(), QString());
    PreencherEmOrdem(janela, {{QString::fromUtf8("Número"), QString::number(numero)}});
    respostas.Concluir(300);
    auto *nome = janela->findChild<QLineEdit *>(QStringLiteral("edtNome"));
    ASSERT_NE(nome, nullptr);
    EXPECT_EQ(nome->text(), QString::fromUtf8("Escola Municipal")) << respostas.TextosMostrados().join(u'\n').toStdString();
}

// Two windows open one inside the other here: "Alterar cotação" brings up the quotation, and its
// replace button brings up the participation window, which ends in a question. The handlers for
// all three are therefore in place before the single click that starts the chain.
TEST_F(OrcamentoDeObra, CotacaoESubstituicaoEmTodasAsComposicoes)
{
    Executar(QString::fromUtf8("insert into Obra (\"Número\", Nome, Tipo, DataInicio) values (9, 'Creche', 'Orçamento', '2024-03-01')"));
    // Inputs 46 and 47 go into the compositions below. Input 48 is in none of them, so any row
    // that carries it at the end can only come from the replacement.
    Executar(QString::fromUtf8("insert into REF (NUMREF, IDENT, CODREF, TipoInsumo, Inativo) values (46, 'Cimento', 'CI-9', 'Material', 'N')"));
    Executar(QString::fromUtf8("insert into REF (NUMREF, IDENT, CODREF, TipoInsumo, Inativo) values (47, 'Areia', 'AR-9', 'Material', 'N')"));
    Executar(QString::fromUtf8("insert into REF (NUMREF, IDENT, CODREF, TipoInsumo, Inativo) values (48, 'Brita', 'BR-9', 'Material', 'N')"));
    // `arg` replaces both `%1` markers with the same code, which gives the services 'Concreto 01'
    // and 'Concreto 02'.
    for (const char *codigo : {"01", "02"})
        Executar(QString::fromUtf8("insert into \"ServiçosObra\" (Obra, \"Código\", Titulo, Qtde, \"Produção\") values (9, '%1', 'Concreto %1', 10, 1)").arg(QString::fromUtf8(codigo)));
    // The select yields one line for each service of works 9, so a single statement puts the
    // cement into both compositions at 20. The next one does the same for the sand, which makes
    // four item lines from two inputs.
    Executar(QString::fromUtf8("insert into \"ItensServiçoObra\" (\"Id_ServiçosObra\", Material, Qtde, Valor) select Identificador, 46, 3, 20 from \"ServiçosObra\" where Obra = 9"));
    Executar(QString::fromUtf8("insert into \"ItensServiçoObra\" (\"Id_ServiçosObra\", Material, Qtde, Valor) select Identificador, 47, 1, 5 from \"ServiçosObra\" where Obra = 9"));
    EscolherSistema(QString::fromUtf8("Orçamento de Obras"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"), {QString::fromUtf8("Orçamento"), QString::fromUtf8("Edição...")},
                                  QString::fromUtf8("Orçamento de obra: Edição"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    PreencherEmOrdem(janela, {{QString::fromUtf8("Número"), QStringLiteral("9")}});
    respostas.Concluir(300);

    // the cement at 22 in both compositions; the sand, found by typing its code, replaced by gravel
    respostas.Quando(
        [](QWidget *cotacao) {
            QAbstractItemView *insumos = Grade(cotacao, 0);
            ASSERT_NE(insumos, nullptr);
            // The budget has four item lines but the grid must show two rows, one for each
            // different input. An ASSERT in a lambda leaves only the lambda, so after a failure
            // here the test body still goes on to its database checks.
            ASSERT_EQ(insumos->model()->rowCount(), 2);
            ClicarEm(cotacao->findChild<QLineEdit *>(QStringLiteral("edtPesquisa")));
            Digitar(QStringLiteral("ci"));
            // The row is taken from the grid's current index after the search text is typed, so
            // the test depends on the search selecting the cement and not on the order in which
            // the inputs are listed.
            ClicarNaCelula(insumos, insumos->currentIndex().row(), QStringLiteral("Novo valor"));
            Digitar(QStringLiteral("22"));
            Tecla(Qt::Key_Return);
            ClicarEm(cotacao->findChild<QLineEdit *>(QStringLiteral("edtPesquisa")));
            // The box was already used to search for "ci", so the new text has to take its place.
            // Appended to the old one it would read "ciar", which matches neither input.
            DigitarSobre(QStringLiteral("ar"));
            Clicar(cotacao, QStringLiteral("Substituir o insumo selecionado"));
            // This comes after the replacement so that one pass through the window covers both
            // changes: the new cement price and the sand replaced by gravel.
            Clicar(cotacao, QStringLiteral("Alterar registrando esta data"));
        },
        QString::fromUtf8("cotação"));
    respostas.Quando(
        [](QWidget *participacao) {
            // The title names the sand, which shows that the second search moved the selection off
            // the cement before the replace button was clicked.
            EXPECT_EQ(participacao->windowTitle(), QString::fromUtf8("Participação do insumo Areia em "));
            Preencher(participacao, QStringLiteral("Substituir por"), QStringLiteral("48"));
            Clicar(participacao, QStringLiteral("Substituir"));
        },
        QString::fromUtf8("participação"));
    respostas.Mensagem(QString::fromUtf8("Substituir este insumo em todas as composições ?"), QStringLiteral("Sim"));
    Clicar(janela, QString::fromUtf8("Alterar cotação"));
    respostas.Concluir(500);
    // Both lines started at 20, so a count of 2 at 22 means that one typed value reached every
    // composition of the budget. A count of 1 would mean that only one service was repriced.
    EXPECT_EQ(Valor(QString::fromUtf8("select count(*) from \"ItensServiçoObra\" where Material = 46 and Valor = 22")).toInt(), 2)
        << respostas.TextosMostrados().join(u'\n').toStdString();
    // The two counts belong together: no line may keep the sand, and the gravel must stand in both
    // compositions. Deleting the sand lines without replacing them would satisfy the first check
    // and fail the second.
    EXPECT_EQ(Valor(QString::fromUtf8("select count(*) from \"ItensServiçoObra\" where Material = 47")).toInt(), 0);
    EXPECT_EQ(Valor(QString::fromUtf8("select count(*) from \"ItensServiçoObra\" where Material = 48")).toInt(), 2);
}

// The import window and the progress window are both opened by one click. The first is filled in
// and confirmed by its handler, while the second is deliberately left open so that the test body
// can wait for the import to end and read its result.
TEST_F(OrcamentoDeObra, PlanilhaImportadaDeUmArquivoDeServicos)
{
    Executar(QString::fromUtf8("insert into Obra (\"Número\", Nome, Tipo) values (12, 'Ginásio', 'Orçamento')"));
    const QString pasta = tmp.caminho(QStringLiteral("planilhas"));
    QDir().mkpath(pasta);
    {
        // The file lives in a block of its own because the QFile destructor flushes and closes it.
        // The import must find the complete line on disk, so the block has to end before the
        // window is opened.
        QFile f(QDir(pasta).filePath(QStringLiteral("ginasio.txt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The line has fixed columns: the code fills positions 0 to 19, the title 20 to 119, the
        // unit 120 to 139, and the quantity starts at 140. These widths must agree with the format
        // chosen in the import window. The text is plain ASCII, so bytes and characters line up
        // after the UTF-8 conversion.
        f.write((QStringLiteral("01.02.03").leftJustified(20) + QStringLiteral("Alvenaria de tijolos").leftJustified(100) + QStringLiteral("m2").leftJustified(20)
                 + QStringLiteral("125,50") + QStringLiteral("\r\n"))
                    .toUtf8());
    }
    EscolherSistema(QString::fromUtf8("Orçamento de Obras"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"), {QString::fromUtf8("Orçamento"), QString::fromUtf8("Criação...")},
                                  QString::fromUtf8("Orçamento: Criação de planilha"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    PreencherEmOrdem(janela, {{QString::fromUtf8("Número"), QStringLiteral("12")}});
    respostas.Concluir(300);
    respostas.Quando(
        [&](QWidget *opcoes) {
            EXPECT_EQ(opcoes->windowTitle(), QString::fromUtf8("Serviços para orçamento: Importação"));
            auto *formato = opcoes->findChild<QComboBox *>(QStringLiteral("edtFormato"));
            ASSERT_NE(formato, nullptr);
            ClicarEm(formato);
            // The format is picked with the keyboard, so it depends on the order of the list. The
            // check that follows makes a changed order fail here, by name, and not later as a
            // badly split line.
            Tecla(Qt::Key_Down);
            Tecla(Qt::Key_Return);
            EXPECT_EQ(formato->currentText(), QStringLiteral("C<20>S<100>U<20>Q<20>"));
            // `std::pair` deduces `const char *` for both labels although the literals differ in
            // length, so the two pairs share one type and can stand in the same braced list.
            for (const auto &[rotulo, texto] : {std::pair{"Pasta", pasta}, std::pair{"Máscara do arquivo", QStringLiteral("*.txt")}}) {
                QWidget *w = Campo(opcoes, QString::fromUtf8(rotulo));
                ASSERT_NE(w, nullptr) << rotulo << ": " << Rotulos(opcoes).join(u'|').toStdString();
                ClicarEm(w);
                DigitarSobre(texto);
            }
            Clicar(opcoes, QStringLiteral("OK"));
        },
        QString::fromUtf8("importação"));
    // The handler does nothing on purpose. It accepts the progress window as expected and leaves
    // it open, because its title, its summary and its OK button are checked further down.
    respostas.Quando([](QWidget *) {}, QString::fromUtf8("evolução"));
    Clicar(janela, QString::fromUtf8("Abrir planilha de serviços para iniciar o orçamento"));
    respostas.Concluir();
    TEvolucao *evolucao = nullptr;
    // The program creates the progress window itself, so each attempt scans the top-level widgets
    // again. Being visible is not enough: `Terminado` must also be set, otherwise the title and
    // the summary could be read while the import is still running.
    ASSERT_TRUE(Esperar([&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *e = qobject_cast<TEvolucao *>(w); e && e->isVisible() && e->Terminado)
                evolucao = e;
        return evolucao != nullptr;
    }, 5000)) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(evolucao->windowTitle(), QString::fromUtf8("Importação concluída"));
    EXPECT_EQ(evolucao->lblFase->text(), QString::fromUtf8("Foram importado(s) 1 item(ns) de 1 válido(s) analisado(s) em 1 arquivo(s)"));
    // The window may be destroyed when it closes, and the plain pointer would then dangle. The
    // QPointer becomes null in that case, so the wait below accepts either a destroyed window or
    // one that is merely hidden.
    QPointer<TEvolucao> aberta(evolucao);
    Clicar(evolucao, QStringLiteral("OK"));
    EXPECT_TRUE(Esperar([&] { return !aberta || !aberta->isVisible(); }, 3000));
    // posted through the spreadsheet's rows, whose rule gives a new row its production of 1
    EXPECT_EQ(Valor(QString::fromUtf8("select count(*) from \"ServiçosObra\" where Obra = 12 and \"Código\" = '010203' and Qtde = 125.5 "
                                      "and \"Produção\" = 1")).toInt(), 1)
        << respostas.TextosMostrados().join(u'\n').toStdString();
    QAbstractItemView *planilha = Grade(janela, 0);
    ASSERT_NE(planilha, nullptr);
    // The grid belongs to the window that started the import and was never reopened or searched
    // again, so the single row shows that the window takes in the new service by itself.
    EXPECT_EQ(planilha->model()->rowCount(), 1);
    // The file must be found in a "Histórico" subfolder of the folder it was read from, under the
    // same name.
    EXPECT_TRUE(QFile::exists(QDir(pasta).filePath(QString::fromUtf8("Histórico/ginasio.txt"))));
}

// The planner opens a budget row's composition and adds the cement by its code with the crew's
// consumption; the input comes at the budget's price and the row is saved as he closes.
TEST_F(OrcamentoDeObra, ComposicaoDeUmServicoComUmInsumoNovo)
{
    Executar(QString::fromUtf8("insert into Obra (\"Número\", Nome, Tipo, BDI) values (14, 'Posto', 'Orçamento', 1)"));
    // This 20 is the only place the price is given, since the test types just a code and a
    // consumption. The final check for an item with Valor 20 therefore proves that the price was
    // brought in with the input.
    Executar(QString::fromUtf8("insert into REF (NUMREF, IDENT, CODREF, TipoInsumo, Inativo, VALTABEXT) values (56, 'Cimento', 'CI-5', 'Material', 'N', 20)"));
    Executar(QString::fromUtf8("insert into \"Serviço\" (\"Número\", \"Descrição\", Unidade) values (30, 'Reboco', 'm2')"));
    Executar(QString::fromUtf8("insert into \"ServiçosObra\" (Obra, \"Código\", Titulo, Qtde, \"Serviço\", \"Produção\") values (14, '01', 'Reboco', 10, 30, 1)"));
    EscolherSistema(QString::fromUtf8("Orçamento de Obras"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"), {QString::fromUtf8("Orçamento"), QString::fromUtf8("Edição...")},
                                  QString::fromUtf8("Orçamento de obra: Edição"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    PreencherEmOrdem(janela, {{QString::fromUtf8("Número"), QStringLiteral("14")}});
    respostas.Concluir(300);
    QAbstractItemView *planilha = Grade(janela, 0);
    ASSERT_NE(planilha, nullptr);
    ASSERT_EQ(planilha->model()->rowCount(), 1);
    // The click makes the service the current row of the grid before the composition is asked for,
    // as the button itself names no row.
    ClicarNaCelula(planilha, 0, QStringLiteral("Qtde"));
    respostas.Quando(
        [](QWidget *composicao) {
            EXPECT_EQ(composicao->windowTitle(), QString::fromUtf8("CUSTO UNITÁRIO: Composição"));
            // The grids are counted from zero, so this takes the third one in the window. The
            // service was inserted without items, which is why the line added next can be
            // addressed as row 0.
            QAbstractItemView *materiais = Grade(composicao, 2);
            ASSERT_NE(materiais, nullptr);
            NovaLinha(materiais, QString::fromUtf8("Código"), {QStringLiteral("CI-5")});
            ClicarNaCelula(materiais, 0, QStringLiteral("Consumo"));
            Digitar(QStringLiteral("3"));
            // Tab leaves the cell so that the typed 3 is taken as its value before "Fechar" is
            // clicked.
            Tecla(Qt::Key_Tab);
            Clicar(composicao, QStringLiteral("Fechar"));
        },
        QString::fromUtf8("composição"));
    Clicar(janela, QString::fromUtf8("Ver composição do custo unitário"));
    respostas.Concluir();
    // The join leads from the item to its service and on to works 14, so an item stored under some
    // other budget does not count. Consumption and price are matched in the same row as the
    // material.
    EXPECT_EQ(Valor(QString::fromUtf8("select count(*) from \"ItensServiçoObra\" i join \"ServiçosObra\" s on s.Identificador = i.\"Id_ServiçosObra\" "
                                      "where s.Obra = 14 and i.Material = 56 and i.Qtde = 3 and i.Valor = 20")).toInt(), 1)
        << respostas.TextosMostrados().join(u'\n').toStdString();
}

// The budget approved: its cost centre and client typed by code beside their names, "Aprovar",
// and the budget is a works, the approval logged.
TEST_F(OrcamentoDeObra, OrcamentoAprovadoComCentroDeCustoECliente)
{
    Executar(QString::fromUtf8("insert into Obra (\"Número\", Nome, Tipo) values (15, 'Quadra', 'Orçamento')"));
    Executar(QStringLiteral("insert into LCBA9 (CONTACC, A09_DESCST, Inativo) values ('7.01', 'Obras civis', 'N')"));
    Executar(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (715, 'Prefeitura Quinze')"));
    EscolherSistema(QString::fromUtf8("Orçamento de Obras"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"), {QString::fromUtf8("Orçamento"), QString::fromUtf8("Aprovação...")},
                                  QString::fromUtf8("Orçamento: Aprovação"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    // The budget is found first and the pending work is let finish. Only then are the cost centre
    // and the client typed, so that loading the record can't overwrite them.
    PreencherEmOrdem(janela, {{QString::fromUtf8("Número"), QStringLiteral("15")}});
    respostas.Concluir(300);
    PreencherEmOrdem(janela, {{QStringLiteral("Centro de custo"), QStringLiteral("7.01")}, {QStringLiteral("Cliente"), QStringLiteral("715")}});
    respostas.Concluir(300);
    auto *cliente = janela->findChild<QComboBox *>(QStringLiteral("cbxCliente"));
    ASSERT_NE(cliente, nullptr);
    // Only the code 715 was typed, so the name in the box shows that the client was looked up in
    // the register.
    EXPECT_EQ(cliente->currentText(), QStringLiteral("Prefeitura Quinze"));
    respostas.Mensagem(QString::fromUtf8("Aprovação do orçamento realizada com sucesso"));
    Clicar(janela, QStringLiteral("Aprovar"));
    respostas.Concluir();
    // The type is read from number 15 itself: approval turns the same row from 'Orçamento' into
    // 'Obra' and keeps its number. It does not create a second record.
    EXPECT_EQ(Valor(QString::fromUtf8("select Tipo from Obra where \"Número\" = 15")).toString(), QStringLiteral("Obra"))
        << respostas.TextosMostrados().join(u'\n').toStdString();
    // The value is trimmed so that any blanks padding the column do not count as a difference.
    EXPECT_EQ(Valor(QString::fromUtf8("select \"Centro de custo\" from Obra where \"Número\" = 15")).toString().trimmed(), QStringLiteral("7.01"));
    EXPECT_EQ(Valor(QString::fromUtf8("select count(*) from RegMov where Tabela = 'Obra' and Tipo = 'Aprovação de orçamento'")).toInt(), 1);
}

// The planner prices a budget by its rates: a click on its BDI opens "Cálculo do BDI", the PIS
// and the profit typed, OK; the budget's factor follows and its constant BDI goes.
TEST_F(OrcamentoDeObra, BDICalculadoPelasTaxasDigitadas)
{
    // The budget starts with a factor of its own, 1.1, which is why the label first reads "BDI
    // constante". That gives the test a stored value that has to disappear.
    Executar(QString::fromUtf8("insert into Obra (\"Número\", Nome, Tipo, BDI) values (16, 'Praça', 'Orçamento', 1.1)"));
    Executar(QString::fromUtf8("insert into REF (NUMREF, IDENT, CODREF, TipoInsumo, Inativo) values (57, 'Areia', 'AR-7', 'Material', 'N')"));
    Executar(QString::fromUtf8("insert into \"ServiçosObra\" (Obra, \"Código\", Titulo, Qtde, \"Produção\") values (16, '01', 'Aterro', 10, 1)"));
    Executar(QString::fromUtf8("insert into \"ItensServiçoObra\" (\"Id_ServiçosObra\", Material, Qtde, Valor) "
                               "select Identificador, 57, 1, 100 from \"ServiçosObra\" where Obra = 16"));
    EscolherSistema(QString::fromUtf8("Orçamento de Obras"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"), {QString::fromUtf8("Orçamento"), QString::fromUtf8("Edição...")},
                                  QString::fromUtf8("Orçamento de obra: Edição"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    PreencherEmOrdem(janela, {{QString::fromUtf8("Número"), QStringLiteral("16")}});
    respostas.Concluir(300);
    auto *bdi = janela->findChild<QLabel *>(QStringLiteral("lblBDI"));
    ASSERT_NE(bdi, nullptr);
    EXPECT_EQ(bdi->text(), QStringLiteral("BDI constante"));
    respostas.Quando(
        [](QWidget *calculo) {
            EXPECT_EQ(calculo->windowTitle(), QString::fromUtf8("Cálculo do BDI"));
            // Both rates are percentages. Taken together off the selling price they give 1 / (1 -
            // 0.10 - 0.10) = 1.25, the factor expected at the end. Adding them to the cost would
            // give 1.20 and compounding them 1.21, so the chosen numbers tell the three ways
            // apart.
            Preencher(calculo, QStringLiteral("PIS"), QStringLiteral("10"));
            Preencher(calculo, QStringLiteral("Lucro"), QStringLiteral("10"));
            Tecla(Qt::Key_Tab);
            Clicar(calculo, QStringLiteral("OK"));
        },
        QString::fromUtf8("cálculo do BDI"));
    ClicarEm(bdi);
    respostas.Concluir();
    // The constant must become null and not merely change, because from here on the factor comes
    // from the rates. Writing 1.25 into the column would fail this check.
    EXPECT_TRUE(Valor(QString::fromUtf8("select BDI from Obra where \"Número\" = 16")).isNull()) << respostas.TextosMostrados().join(u'\n').toStdString();
    // The rate is kept as typed, 10 and not 0.10.
    EXPECT_NEAR(Valor(QString::fromUtf8("select Lucro from Obra where \"Número\" = 16")).toDouble(), 10, 1e-9);
    EXPECT_EQ(bdi->text(), QStringLiteral("BDI: 1,2500"));
}

// The planner schedules a budget row: F4 on its "Cronograma" cell opens the months of the works,
// all chosen for a new schedule, "Distribuir" shares 100 % among them and OK keeps them.
TEST_F(OrcamentoDeObra, CronogramaDeUmServicoDistribuido)
{
    // The works starts on 15 March and lasts 2, yet the test expects three rows. Counted in months
    // from the middle of March, it runs to the middle of May and so touches March, April and May.
    Executar(QString::fromUtf8("insert into Obra (\"Número\", Nome, Tipo, DataInicio, \"Duração\") values (17, 'Creche', 'Orçamento', '2024-03-15', 2)"));
    Executar(QString::fromUtf8("insert into \"Serviço\" (\"Número\", \"Descrição\", Unidade) values (31, 'Pintura', 'm2')"));
    Executar(QString::fromUtf8("insert into \"ServiçosObra\" (Obra, \"Código\", Titulo, Qtde, \"Serviço\", \"Produção\") values (17, '01', 'Pintura', 10, 31, 1)"));
    EscolherSistema(QString::fromUtf8("Orçamento de Obras"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"), {QString::fromUtf8("Orçamento"), QString::fromUtf8("Edição...")},
                                  QString::fromUtf8("Orçamento de obra: Edição"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    PreencherEmOrdem(janela, {{QString::fromUtf8("Número"), QStringLiteral("17")}});
    respostas.Concluir(300);
    QAbstractItemView *planilha = Grade(janela, 0);
    ASSERT_NE(planilha, nullptr);
    // A service without schedule rows reads "Indefinido", which confirms that the window opened
    // below starts a new schedule and does not show an existing one.
    EXPECT_EQ(TextoDaCelula(planilha, 0, QStringLiteral("Cronograma")), QStringLiteral("Indefinido"));
    respostas.Quando(
        [](QWidget *cronograma) {
            EXPECT_EQ(cronograma->windowTitle(), QString::fromUtf8("Cronograma número 1"));
            Clicar(cronograma, QStringLiteral("Distribuir"));
            Clicar(cronograma, QStringLiteral("OK"));
        },
        QStringLiteral("cronograma"));
    // The cell must be the current one before F4 is pressed, since the key acts on the cell that
    // has the focus.
    ClicarNaCelula(planilha, 0, QStringLiteral("Cronograma"));
    Tecla(Qt::Key_F4);
    respostas.Concluir();
    // 100 does not divide evenly by three, so the test does not look at single shares. It requires
    // them to add up to the whole and, in the next check, to be spread over three rows.
    EXPECT_EQ(Valor(QString::fromUtf8("select sum(Porcentual) from \"CronogramaServiçoObra\" g join \"ServiçosObra\" s on s.Identificador = "
                                      "g.\"Id_ServiçosObra\" where s.Obra = 17")).toInt(), 100)
        << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(Valor(QString::fromUtf8("select count(*) from \"CronogramaServiçoObra\" g join \"ServiçosObra\" s on s.Identificador = "
                                      "g.\"Id_ServiçosObra\" where s.Obra = 17")).toInt(), 3);
}

// A new budget made as a copy of another: the source found by its number, "Criar novo orçamento
// cópia deste", the question answered; the copy is shown under a new number with the rows and
// their compositions of the source.
TEST_F(OrcamentoDeObra, NovoOrcamentoComoCopiaDeOutro)
{
    Executar(QString::fromUtf8("insert into Obra (\"Número\", Nome, Tipo) values (18, 'Escola', 'Orçamento')"));
    Executar(QString::fromUtf8("insert into REF (NUMREF, IDENT, CODREF, TipoInsumo, Inativo) values (58, 'Cal', 'CA-8', 'Material', 'N')"));
    Executar(QString::fromUtf8("insert into \"ServiçosObra\" (Obra, \"Código\", Titulo, Qtde, \"Produção\") values (18, '01', 'Caiação', 4, 1)"));
    Executar(QString::fromUtf8("insert into \"ItensServiçoObra\" (\"Id_ServiçosObra\", Material, Qtde, Valor) "
                               "select Identificador, 58, 2, 3 from \"ServiçosObra\" where Obra = 18"));
    EscolherSistema(QString::fromUtf8("Orçamento de Obras"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"), {QString::fromUtf8("Orçamento"), QString::fromUtf8("Criação como cópia...")},
                                  QString::fromUtf8("Orçamento de obra: Criação de um novo como cópia de outro"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    PreencherEmOrdem(janela, {{QString::fromUtf8("Número"), QStringLiteral("18")}});
    respostas.Concluir(300);
    // The question quotes the number of the source, so the expected text also confirms that budget
    // 18 was the one loaded when the copy was asked for.
    respostas.Mensagem(QString::fromUtf8("Você confirma a criação de um novo orçamento que será cópia do orçamento/obra número 18 ?"), QStringLiteral("Sim"));
    Clicar(janela, QString::fromUtf8("Criar novo orçamento cópia deste"));
    respostas.Concluir();
    // The copy keeps the name of its source, so both rows match and the highest number is the
    // copy's. If no copy was made, the result is 18 itself and the strict comparison below fails.
    const int nova = Valor(QString::fromUtf8("select max(\"Número\") from Obra where Nome = 'Escola'")).toInt();
    ASSERT_GT(nova, 18) << respostas.TextosMostrados().join(u'\n').toStdString();
    auto *chave = janela->findChild<QLineEdit *>(QStringLiteral("edtNumero"));
    ASSERT_NE(chave, nullptr);
    EXPECT_EQ(chave->text(), QString::number(nova));
    // The count runs over the new number only. One item means that the copy got a service row of
    // its own with the composition under it, as items still tied to budget 18 would not be found.
    EXPECT_EQ(Valor(QString::fromUtf8("select count(*) from \"ItensServiçoObra\" i join \"ServiçosObra\" s on s.Identificador = "
                                      "i.\"Id_ServiçosObra\" where s.Obra = %1 and i.Material = 58").arg(nova)).toInt(), 1);
}

// The planner links a composition to an imported row of a budget: its number typed in the row,
// and as he leaves the grid the row takes the catalogue composition's items.
TEST_F(OrcamentoDeObra, ComposicaoVinculadaAUmaLinhaImportada)
{
    Executar(QString::fromUtf8("insert into Obra (\"Número\", Nome, Tipo) values (19, 'Ginásio', 'Orçamento')"));
    Executar(QString::fromUtf8("insert into REF (NUMREF, IDENT, CODREF, TipoInsumo, Inativo) values (59, 'Tinta', 'TI-9', 'Material', 'N')"));
    Executar(QString::fromUtf8("insert into \"Serviço\" (\"Número\", \"Descrição\", Unidade) values (33, 'Pintura acrílica', 'm2')"));
    // The catalogue composition holds one item, so exactly one line is expected in the budget row
    // once it is linked.
    Executar(QString::fromUtf8("insert into \"ItensServiço\" (\"Serviço\", Material, Qtde) values (33, 59, 0.5)"));
    // The row has a title and a unit but no "Serviço", which is the state before linking. The
    // final check on that column can therefore only be met by the number typed in the grid.
    Executar(QString::fromUtf8("insert into \"ServiçosObra\" (Obra, \"Código\", Titulo, UnidSol, Qtde, \"Produção\") values (19, '010203', 'Pintura', 'm2', 120, 1)"));
    EscolherSistema(QString::fromUtf8("Orçamento de Obras"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"), {QString::fromUtf8("Orçamento"), QString::fromUtf8("Vincular composição...")},
                                  QString::fromUtf8("Orçamento: Vínculo serviço composição"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    PreencherEmOrdem(janela, {{QString::fromUtf8("Número"), QStringLiteral("19")}});
    respostas.Concluir(300);
    QAbstractItemView *planilha = Grade(janela, 0);
    ASSERT_NE(planilha, nullptr);
    ASSERT_EQ(planilha->model()->rowCount(), 1);
    // The column is found by its header text, and that header spans two lines, so the line break
    // is part of the name.
    ClicarNaCelula(planilha, 0, QString::fromUtf8("Composição de preço unitário\nNúmero"));
    Digitar(QStringLiteral("33"));
    Tecla(Qt::Key_Tab);
    // Tab only leaves the cell. The click on a box outside the grid takes the focus away from the
    // row as well, and that is when the row is saved and the items are brought in.
    ClicarEm(janela->findChild<QLineEdit *>(QStringLiteral("edtNome")));
    respostas.Concluir(300);
    EXPECT_EQ(Valor(QString::fromUtf8("select count(*) from \"ItensServiçoObra\" i join \"ServiçosObra\" s on s.Identificador = "
                                      "i.\"Id_ServiçosObra\" where s.Obra = 19 and s.\"Serviço\" = 33 and i.Material = 59")).toInt(), 1)
        << respostas.TextosMostrados().join(u'\n').toStdString();
}

// An approved works without bulletins found through "Localizar" and its approval reversed: the
// works is a budget again and the reversal logged.
TEST_F(OrcamentoDeObra, AprovacaoEstornadaDeUmaObraSemBoletins)
{
    // The row is inserted directly as an approved works, with the cost centre and client that an
    // approval fills in, so the test does not depend on the approval window.
    Executar(QString::fromUtf8("insert into Obra (\"Número\", Nome, Tipo, \"Centro de custo\", Cliente) values (20, 'Viaduto', 'Obra', '7.02', 716)"));
    EscolherSistema(QStringLiteral("Acompanhamento de Obras"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"), {QString::fromUtf8("Estorno de aprovação...")},
                                  QString::fromUtf8("Obra: Estorno de orçamento aprovado"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    respostas.Quando(
        [](QWidget *localizar) {
            QAbstractItemView *grade = Grade(localizar);
            ASSERT_NE(grade, nullptr);
            // The list must show works 20 and nothing else, so row 0 is certain to be the right
            // one. Another works left in the table would stop the test here and not reverse the
            // wrong approval.
            ASSERT_EQ(grade->model()->rowCount(), 1);
            ClicarNaCelula(grade, 0, QStringLiteral("Nome"));
            Clicar(localizar, QStringLiteral("OK"));
        },
        QStringLiteral("Localizar registro"));
    Clicar(janela, QStringLiteral("Localizar"));
    respostas.Concluir(1000);
    respostas.Mensagem(QString::fromUtf8("Estorno da aprovação realizado com sucesso"));
    Clicar(janela, QStringLiteral("Estornar"));
    respostas.Concluir();
    // The same row goes back from 'Obra' to 'Orçamento', the exact opposite of what approval does
    // to it.
    EXPECT_EQ(Valor(QString::fromUtf8("select Tipo from Obra where \"Número\" = 20")).toString(), QString::fromUtf8("Orçamento"))
        << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(Valor(QString::fromUtf8("select count(*) from RegMov where Tabela = 'Obra' and Tipo = 'Estorno aprovação de orçamento'")).toInt(), 1);
}

}
