// The small registers beside the financial documents, typed into the real windows.
#include "operador/Operador.h"
#include "platform/db/Connection.h"

#include <QAbstractItemView>

using namespace operador;

// Types records into small register windows, applies them and reads them back by SQL, except for
// one test that searches a seeded row instead. Registers belonging to another system need
// EscolherSistema before their menu is opened. Tests on this fixture can use the main window at
// once, while the last one uses a different base so that it can set a parameter before logging in.
class Registros : public SuiteConectada {
protected:
};

// A collection type typed and saved lands in the shared database.
TEST_F(Registros, TipoDeDocumento)
{
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Tabela"), {QStringLiteral("Documento"), QString::fromUtf8("Edição...")},
                                  QString::fromUtf8("Documento: Edição"));
    ASSERT_NE(janela, nullptr);
    Preencher(janela, QString::fromUtf8("Código"), QStringLiteral("BOL"));
    Preencher(janela, QString::fromUtf8("Descrição"), QStringLiteral("Boleto bancario"));
    Clicar(janela, QStringLiteral("Aplicar"));
    respostas.Concluir(500);
    // The two dots name a table in the database TabelasQVR under its default schema, so the row is
    // looked for there and not in the company's own tables.
    EXPECT_EQ(Valor(QStringLiteral("select DESCDOC from TabelasQVR..DOCUMENT where CODDOC = 'BOL'")).toString(),
              QStringLiteral("Boleto bancario"))
        << respostas.TextosMostrados().join(u'\n').toStdString();
}

// An operation typed with its advanced terms: three instalments, then "Interna" ticked, and
// what the advanced window took is saved with the record.
TEST_F(Registros, OperacaoComercial)
{
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Tabela"), {QString::fromUtf8("Operação"), QString::fromUtf8("Edição...")},
                                  QString::fromUtf8("Operação: Edição"));
    ASSERT_NE(janela, nullptr);
    Preencher(janela, QString::fromUtf8("Código"), QStringLiteral("P3"));
    Preencher(janela, QString::fromUtf8("Descrição"), QStringLiteral("Tres vezes"));
    // The count agrees with the advanced terms typed below: three due days, 30/60/90, and three
    // shares, 40, 30 and 30, which add up to 100.
    Preencher(janela, QString::fromUtf8("Número de parcelas"), QStringLiteral("3"));
    Tecla(Qt::Key_Tab);
    // Registered before "Avançado..." is clicked, because the advanced window is filled in and
    // confirmed from within this answer.
    respostas.Quando(
        [](QWidget *avancado) {
            EXPECT_EQ(avancado->windowTitle(), QString::fromUtf8("Opções avançadas para distribuição dos vencimentos"));
            Preencher(avancado, QStringLiteral("Dias"), QStringLiteral("30/60/90"));
            Preencher(avancado, QStringLiteral("Porcentual"), QStringLiteral("40/30/30"));
            Clicar(avancado, QStringLiteral("OK"));
        },
        QString::fromUtf8("Opções avançadas"));
    Clicar(janela, QString::fromUtf8("Avançado..."));
    // Ticked after the advanced window has closed, so the check below also shows that this later
    // change does not lose the terms.
    Clicar(janela, QStringLiteral("Interna"));
    Clicar(janela, QStringLiteral("Aplicar"));
    respostas.Concluir(500);
    // Joining the columns checks four values at once. In SQL Server a null joined with + normally
    // makes the whole result null, so a single unsaved column is enough to fail the comparison.
    EXPECT_EQ(Valor(QStringLiteral("select DESCOPE + '|' + MODOCTRL + '|' + DIASACERTO + '|' + PERCACERTO from OPERACAO "
                                   "where OPERACAO = 'P3'"))
                  .toString(),
              QStringLiteral("Tres vezes|I|30/60/90|40/30/30"))
        << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select NUMPARCELA from OPERACAO where OPERACAO = 'P3'")).toInt(), 3);
}

// A works expense class typed into its register lands in the company's table.
TEST_F(Registros, ClassificacaoDeDespesas)
{
    // The system is chosen first, so that the menu opened next is the one of the works system.
    EscolherSistema(QStringLiteral("Acompanhamento de Obras"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Tabela"),
                                  {QString::fromUtf8("Classificação de despesas"), QString::fromUtf8("Edição...")},
                                  QString::fromUtf8("Classificação de despesas: Edição"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Preencher(janela, QString::fromUtf8("Código"), QStringLiteral("MAO"));
    Preencher(janela, QString::fromUtf8("Descrição"), QString::fromUtf8("Mão de obra"));
    Preencher(janela, QString::fromUtf8("Ordenação"), QStringLiteral("01"));
    Clicar(janela, QStringLiteral("Aplicar"));
    respostas.Concluir(500);
    // What is typed under the label "Ordenação" is stored in the column Conta, hence the 01 after
    // the slash.
    EXPECT_EQ(Valor(QString::fromUtf8("select \"Descrição\" + '/' + Conta from DespesaCls where \"Código\" = 'MAO'")).toString(),
              QString::fromUtf8("Mão de obra/01"))
        << respostas.TextosMostrados().join(u'\n').toStdString();
}

// The ICMS book's additional data of a branch, searched by a typed period in the fiscal books'
// system, list the period that starts inside it under the list's own titles.
TEST_F(Registros, DadosAdicionaisDoICMS)
{
    Executar(QStringLiteral("insert into FILIAL (FILIAL, DESCFIL) values ('01', 'Matriz')"));
    // The row runs from 1 to 31 March while the search below goes from 1 February to 15 March. Its
    // start lies inside the search and its end outside, so it is found only if the start date
    // decides.
    Executar(QStringLiteral("insert into DadosAdicionaisICMS (Filial, DataInicial, DataFinal, SaldoCredorPeriodoAnterior) values "
                            "('01', '2025-03-01 00:00:00.000', '2025-03-31 00:00:00.000', 10)"));
    EscolherSistema(QString::fromUtf8("Escrituração Fiscal"));
    QWidget *janela = Abrir(*principal, QStringLiteral("Movimento"), {QStringLiteral("Dados adicionais"), QStringLiteral("ICMS...")},
                            QStringLiteral("Dados adicionais do ICMS"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Preencher(janela, QStringLiteral("Data inicial"), QStringLiteral("01/02/2025"));
    Preencher(janela, QStringLiteral("Data final"), QStringLiteral("15/03/2025"));
    Clicar(janela, QStringLiteral("Pesquisar"));
    respostas.Concluir(500);
    QAbstractItemView *grade = Grade(janela);
    ASSERT_NE(grade, nullptr);
    ASSERT_EQ(grade->model()->rowCount(), 1) << respostas.TextosMostrados().join(u'\n').toStdString();
    // Titles are gathered from the model's header, and the raw column name must not be among them:
    // it would mean that the list fell back on the field's name.
    QStringList titulos;
    for (int c = 0; c < grade->model()->columnCount(); ++c)
        titulos << grade->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_FALSE(titulos.contains(QStringLiteral("SaldoCredorPeriodoAnterior"))) << titulos.join(u'|').toStdString();
}

// With the company's categorisation of service expenses, a line typed into its grid in the
// services system is saved.
class RegistrosComParametro : public SuiteDoOperador {};

TEST_F(RegistrosComParametro, CategorizacaoDeDespesas)
{
    // The program is started but not yet logged in, which leaves room to write the parameter
    // before the login.
    Iniciar();
    {
        db::Connection c(QStringLiteral("preparo"));
        c.setConnectionString(Conexao(kAdmin, kSenha));
        c.open();
        // Adds a parameter row only when the table is empty; the update that follows handles a row
        // that already exists. Together they leave the parameter at 'S' in both cases.
        c.execute(QStringLiteral("insert into PARFN (\"UsarCategorizaçãoDespesasCS\") select 'S' where not exists (select 1 from PARFN)"));
        c.execute(QStringLiteral("update PARFN set \"UsarCategorizaçãoDespesasCS\" = 'S'"));
    }
    // The block above has ended by now, so the preparation connection is gone before the login
    // begins.
    EntrarNaSuite();
    respostas.Concluir();
    EscolherSistema(QString::fromUtf8("Serviços"));
    QWidget *janela = Abrir(*principal, QStringLiteral("Tabela"), {QString::fromUtf8("Categorização de despesas"), QString::fromUtf8("Edição...")},
                            QString::fromUtf8("Categorização de Despesas nas Contratações de Serviços: Edição"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    QAbstractItemView *grade = Grade(janela);
    ASSERT_NE(grade, nullptr);
    // Typing starts in the first row's number cell. Tab ends that edit and moves on to the
    // description, so the second text needs no click of its own.
    ClicarNaCelula(grade, 0, QString::fromUtf8("Número"));
    Digitar(QStringLiteral("1"));
    Tecla(Qt::Key_Tab);
    Digitar(QStringLiteral("Obras civis"));
    Tecla(Qt::Key_Tab);
    Clicar(janela, QStringLiteral("Aplicar"));
    respostas.Concluir(500);
    // Looking the row up by the typed number checks both cells: the number finds the row and the
    // description is compared.
    EXPECT_EQ(Valor(QString::fromUtf8("select \"Descrição\" from \"CategorizaçãoDespesas\" where \"Número\" = 1")).toString(),
              QStringLiteral("Obras civis"))
        << respostas.TextosMostrados().join(u'\n').toStdString();
}
