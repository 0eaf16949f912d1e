// "Montar previsão financeira": the grid writes each posted line to its forecast, with one
// cost-centre and one category row, in a transaction of its own; a change another workstation
// made meanwhile, a forecast of several rows or a failing delete refuse the line and keep it as
// typed. The list's orders as a table. On either engine.
#include "Sf/previsao/MontarPrevisaoFinanceira.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "platform/db/Field.h"
#include "platform/ui/Modal.h"
#include "support/ModuloConectado.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <map>
#include <QDateEdit>

namespace montarprevisao_teste {

using sf::montagem::OrdemDaMontagem;

// Builds a small payable side of three forecasts in June 2026, then drives
// TMontarPrevisaoFinanceira through its dataset qryDocfin and compares the tables with what was
// posted. Tests set the period, search, place the cursor with Em, type with Por and call post or
// remove. The result is read back by Linhas over ModuloDados->Empresa, not through the grid, so a
// line that only looks saved is caught. Changes by another workstation are imitated by plain SQL
// run after the list was read. Helpers that walk or locate move the dataset's cursor, so their
// order matters.
class MontagemDePrevisoes : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        ASSERT_NE(ModuloDados, nullptr);
        DesligarTodasAsPersonalizacoes();
        // Codes and descriptions sort differently on purpose for places: code 1 is Sede and code 2
        // is Alfa, so an order by description can be told from one by code.
        Sql(QStringLiteral("insert into LCBA9 (CONTACC, A09_DESCST) values ('ADM', 'Administração'), ('OBR', 'Obras')"));
        Sql(QStringLiteral("insert into EVENTO (CONTAEV, DESCEVENTO) values ('1', 'Aluguel'), ('2', 'Energia')"));
        Sql(QStringLiteral("insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('1', 'Sede', '01'), ('2', 'Alfa', '01')"));
        // one forecast of one row each, and one of two cost-centre rows
        Previsao("Aluguel", "2026-06-10", 100, "ADM", "1", "2");
        // The categories, places and due dates differ between the forecasts, so every order tested
        // below has one expected result.
        Previsao("Energia", "2026-06-20", 50, "OBR", "2", "1");
        Previsao("Dupla", "2026-06-15", 80, "ADM", "1", "1");
        // Gives the newest forecast, Dupla, a second cost-centre row. It must run right after that
        // insert because max(NUMINT) picks the header; the category row stays single.
        Sql(QStringLiteral("insert into DOCPAGCC (NUMDOC, CONTACC, CONTAEV, VALOR, VALPREV) select max(NUMINT), 'OBR', '1', 30, 30 from DOCPAG"));
    }
    // Writes a forecast as header, category row and cost-centre row, with value and forecast
    // amount equal. The two row inserts find their header by max(NUMINT), so nothing else may
    // insert into DOCPAG between the three statements.
    static void Previsao(const char *historico, const char *vencimento, double valor, const char *centro, const char *categoria, const char *local)
    {
        // The single-argument calls fill %1 and then all three %2. The last call fills %3 and %4
        // in one pass, so a percent sign in the history would not be taken for a placeholder.
        Sql(QString::fromUtf8("insert into DOCPAG (Tipo, DATAEMI, DATAVENC, VALORLCTO, VALOR, VALPREV, SITPGTO, HISTORICO, LOCAL) "
                              "values ('Previsão', '2026-01-01', '%1', %2, %2, %2, 'P', '%3', '%4')")
                .arg(QLatin1String(vencimento))
                .arg(valor)
                .arg(QLatin1String(historico), QLatin1String(local)));
        Sql(QStringLiteral("insert into DOCPAGEV (NUMDOC, CONTAEV, VALOR, VALPREV) select max(NUMINT), '%1', %2, %2 from DOCPAG")
                .arg(QLatin1String(categoria))
                .arg(valor));
        Sql(QStringLiteral("insert into DOCPAGCC (NUMDOC, CONTACC, CONTAEV, VALOR, VALPREV) select max(NUMINT), '%1', '%2', %3, %3 from DOCPAG")
                .arg(QLatin1String(centro), QLatin1String(categoria))
                .arg(valor));
    }
    static void Sql(const QString &sql) { ModuloDados->Empresa.execute(sql); }
    // Returns one string per record with the trimmed fields joined by a slash, so a header of 500,
    // 500 and 500 reads 500/500/500. No records give an empty list, which callers use to prove a
    // deletion.
    static QStringList Linhas(const QString &sql)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(sql);
        d.open();
        QStringList r;
        for (d.first(); !d.eof(); d.next()) {
            QStringList l;
            for (int i = 0; i < d.fieldCount(); ++i)
                l << d.field(i).asString().trimmed();
            r << l.join(u'/');
        }
        return r;
    }
    static int Numero(const char *historico)
    {
        // value(0) yields an empty string when no history matches, and that converts to 0. Tests
        // therefore take the number before they rename or delete the forecast.
        return Linhas(QStringLiteral("select NUMINT from DOCPAG where HISTORICO = '%1'").arg(QLatin1String(historico))).value(0).toInt();
    }
    // The forecast and its rows: header value/net value/forecast amount, then each row's.
    static QStringList Previsao(const QString &tabela, int numero)
    {
        // The position of a line tells its table: index 0 is the header, then come the cost-centre
        // rows by id, then the category rows. A plain forecast gives 3 lines and Dupla gives 4.
        // Nothing left in the three tables gives an empty list.
        return Linhas(QStringLiteral("select VALOR, VALORLCTO, VALPREV from %1 where NUMINT = %2").arg(tabela).arg(numero))
               + Linhas(QStringLiteral("select CONTACC, CONTAEV, VALOR, VALPREV from %1CC where NUMDOC = %2 order by id").arg(tabela).arg(numero))
               + Linhas(QStringLiteral("select CONTAEV, VALOR, VALPREV from %1EV where NUMDOC = %2 order by id").arg(tabela).arg(numero));
    }
    // Reads the histories in list order, one for each line, so a forecast with two cost-centre
    // rows appears twice. It leaves the cursor past the last line; go back with first or Em before
    // touching a line.
    static QStringList Historicos(db::Dataset &d)
    {
        QStringList h;
        for (d.first(); !d.eof(); d.next())
            h << d.fieldByName(QStringLiteral("HISTORICO")).asString();
        return h;
    }
    // The range covers the due dates of the fixture, 10, 15 and 20 June. It has to be set before
    // the search whose lines a test compares.
    static void Periodo(TMontarPrevisaoFinanceira &j)
    {
        j.edtDe->setDate(QDate(2026, 6, 1));
        j.edtAte->setDate(QDate(2026, 6, 30));
    }
    static bool Em(db::Dataset &d, const char *historico)
    {
        // Besides answering whether the line exists, this makes it the current one, which the
        // edit, post or remove that follows acts on.
        return d.locate(QStringLiteral("HISTORICO"), QString::fromLatin1(historico));
    }
    static void Por(db::Dataset &d, const char *campo, const QVariant &v)
    {
        // Starting an edit only when none is open lets several calls fill the same line, and a
        // single post then writes them together.
        if (!d.isEditing())
            d.edit();
        d.fieldByName(QString::fromLatin1(campo)).setValue(v);
    }
};

// Checks the ordering rule alone, without a window or database. The fixed orders are accepted
// though colunas does not hold their names; another title must match a column of the list.
TEST(OrdemDaMontagem, SeisOrdensEUmaColunaDaLista)
{
    const QStringList colunas{QStringLiteral("CONTACC"), QStringLiteral("HISTORICO"), QStringLiteral("DATAVENC")};
    // Matching ignores case and the clause carries the list's own spelling: historico gives
    // [HISTORICO], followed by cost centre, category and due date to settle ties.
    const std::vector<std::pair<const char *, const char *>> casos{
        {"", ""},
        {"CONTACC", "ORDER BY CONTACC,CONTAEV,DATAVENC"},
        {"contaev", "ORDER BY CONTAEV,CONTACC,DATAVENC"},
        {"_DESCEV", "ORDER BY _DESCEV,_DESCCC,DATAVENC"},
        {"_DESCCC", "ORDER BY _DESCCC,_DESCEV,DATAVENC"},
        {"_DESCLC", "ORDER BY _DESCLC,_DESCCC,_DESCEV,DATAVENC"},
        {"historico", "ORDER BY [HISTORICO],CONTACC,CONTAEV,DATAVENC"},
        // a title that is no column of the list orders nothing, and never reaches the statement
        {"VALOR] desc; drop table DOCPAG --", ""},
    };
    for (const auto &[coluna, ordem] : casos)
        EXPECT_EQ(OrdemDaMontagem(QString::fromLatin1(coluna), colunas), QString::fromLatin1(ordem)) << coluna;
}

TEST_F(MontagemDePrevisoes, ListaPorLadoPeriodoEOrdem)
{
    TMontarPrevisaoFinanceira janela;
    EXPECT_EQ(janela.windowTitle(), QString::fromUtf8("Montar previsão financeira"));
    Periodo(janela);
    // Aluguel is at Alfa and comes first. At Sede, Dupla's Administração row precedes the two
    // under Obras, where category Aluguel puts Dupla's second row ahead of Energia.
    janela.Pesquisar(QStringLiteral("_DESCLC"));
    // by place description (Alfa before Sede), then cost centre and category descriptions, then due date;
    // the forecast of two cost-centre rows gives two lines
    EXPECT_EQ(Historicos(janela.qryDocfin), (QStringList{QStringLiteral("Aluguel"), QStringLiteral("Dupla"), QStringLiteral("Dupla"),
                                                          QStringLiteral("Energia")}));
    EXPECT_EQ(janela.Ordem(), QStringLiteral("_DESCLC"));
    // Historicos left the cursor at the end, so the description checks need this step back to the
    // Aluguel line.
    janela.qryDocfin.first();
    EXPECT_EQ(janela.qryDocfin.fieldByName(QStringLiteral("_DESCCC")).asString(), QString::fromUtf8("Administração"));
    EXPECT_EQ(janela.qryDocfin.fieldByName(QStringLiteral("_DESCEV")).asString(), QStringLiteral("Aluguel"));
    // By due date the ends of the list are 10 June and 20 June, with both Dupla lines of 15 June
    // between them.
    janela.Pesquisar(QStringLiteral("DATAVENC"));
    EXPECT_EQ(Historicos(janela.qryDocfin).first(), QStringLiteral("Aluguel"));
    EXPECT_EQ(Historicos(janela.qryDocfin).last(), QStringLiteral("Energia"));
    // the code cells choose from the cost centres, categories and places, code first
    std::map<QString, QString> controles;
    // Columns without a field are skipped, as are those without a custom control. The map is keyed
    // by field name, so moving a column in the grid does not break the comparison, but a further
    // custom control does.
    for (int c = 0; c < janela.grdPrevisoes->model()->columnCount(); ++c)
        if (db::Field *f = janela.grdPrevisoes->fieldAtColumn(c))
            if (const auto controle = janela.grdPrevisoes->ControleDaColuna(c); controle.tipo == TGradeEdicao::TControleDaColuna::ControlePersonalizado)
                controles[f->fieldName()] = controle.controle;
    EXPECT_EQ(controles, (std::map<QString, QString>{{QStringLiteral("CONTACC"), QStringLiteral("edtCentroCusto")},
                                                     {QStringLiteral("CONTAEV"), QStringLiteral("edtCategoria")},
                                                     {QStringLiteral("LOCAL"), QStringLiteral("edtLocal")}}));
    ASSERT_TRUE(janela.edtCentroCusto->LookupTable()->isActive());
    EXPECT_EQ(janela.edtCentroCusto->LookupTable()->recordCount(), 2);
    // An entry of Selected holds tab-separated parts; the one before the first tab is the field
    // name, and the code has to be the first column offered.
    EXPECT_EQ(janela.edtCentroCusto->Selected.value(0).section(u'\t', 0, 0), QStringLiteral("CONTACC"));
    // Index 1 is the receivable side. The fixture writes no receivables, so an empty list shows
    // that the payables were left out, and Receber is checked once the search has run.
    janela.cbxOrigem->setCurrentIndex(1);
    janela.Pesquisar(QString());
    EXPECT_TRUE(janela.qryDocfin.isEmpty());
    EXPECT_TRUE(janela.Receber);
}

// The memo of two lines and the order go to table Opções when the window closes and come back
// to the next window before its first search, which they order and filter.
TEST_F(MontagemDePrevisoes, FiltroEOrdemGuardadosEmOpcoes)
{
    {
        // Created on the heap and never deleted here, because closing is what disposes of it.
        auto *janela = new TMontarPrevisaoFinanceira;
        Periodo(*janela);
        janela->show();
        janela->Pesquisar(QStringLiteral("_DESCLC"));
        janela->memFiltro->setPlainText(QStringLiteral("Centro de Custo: ADM\nCategoria: 1"));
        janela->close();
        // Runs the deletion that closing scheduled without waiting for an event loop, so the first
        // window is gone before the stored options are read.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    const QString guardado = Linhas(QString::fromUtf8("select [Opções] from [Opções] where Identificador = 'MontarPrevisaoFinanceira'")).value(0);
    // The memo's line break is stored as __qdl__, which keeps the two filter lines inside one
    // option.
    EXPECT_TRUE(guardado.contains(QStringLiteral("memFiltro.Lines=Centro de Custo: ADM__qdl__Categoria: 1"))) << guardado.toStdString();
    EXPECT_TRUE(guardado.contains(QStringLiteral("Info.Strings=Ordem=_DESCLC"))) << guardado.toStdString();
    // Replaces what the first window stored with a different filter and order, so the next window
    // can only match by reading the table.
    ModuloDados->GravarOpcoes(QStringLiteral("MontarPrevisaoFinanceira"),
                              {QStringLiteral("memFiltro.Lines=Centro de Custo: ADM"), QStringLiteral("Info.Strings=Ordem=DATAVENC")});
    TMontarPrevisaoFinanceira outra;
    // The period goes in before show because the test makes no search call of its own; the window
    // has to search by itself with the restored options.
    Periodo(outra);
    outra.show();
    EXPECT_EQ(outra.memFiltro->toPlainText(), QStringLiteral("Centro de Custo: ADM"));
    EXPECT_EQ(outra.Ordem(), QStringLiteral("DATAVENC"));
    // The filter keeps cost centre ADM, so Energia and Dupla's OBR row drop out. Dupla is
    // therefore listed once, after Aluguel by due date.
    EXPECT_EQ(Historicos(outra.qryDocfin), (QStringList{QStringLiteral("Aluguel"), QStringLiteral("Dupla")}));
}

TEST_F(MontagemDePrevisoes, LinhaNovaEDepoisAlteradaEscreveUmaPrevisao)
{
    // Follows one new line through two posts on the payable side, then a new line on the
    // receivable side, using the same window and dataset.
    TMontarPrevisaoFinanceira janela;
    Periodo(janela);
    janela.Pesquisar(QString());
    db::Dataset &d = janela.qryDocfin;
    d.append();
    Por(d, "CONTACC", QStringLiteral("OBR"));
    Por(d, "CONTAEV", QStringLiteral("2"));
    Por(d, "DATAVENC", QDateTime(QDate(2026, 6, 25), QTime(0, 0)));
    Por(d, "HISTORICO", QStringLiteral("Nova"));
    Por(d, "VALOR", 500);
    EXPECT_EQ(d.fieldByName(QStringLiteral("VALPREV")).asFloat(), 500.0) << "a new line's forecast amount follows its value";
    // The description already follows the typed code before the line is posted.
    EXPECT_EQ(d.fieldByName(QStringLiteral("_DESCCC")).asString(), QStringLiteral("Obras"));
    // This post creates the header, the cost-centre row and the category row, all with 500 as
    // value and as forecast amount.
    d.post();
    const int nova = Numero("Nova");
    ASSERT_GT(nova, 0);
    EXPECT_EQ(Previsao(QStringLiteral("DOCPAG"), nova),
              (QStringList{QStringLiteral("500/500/500"), QStringLiteral("OBR/2/500/500"), QStringLiteral("2/500/500")}));
    EXPECT_EQ(Linhas(QStringLiteral("select Tipo, SITPGTO from DOCPAG where NUMINT = %1").arg(nova)),
              QStringList{QString::fromUtf8("Previsão/P")});
    // The line receives the number of the forecast it created. The second post below relies on it
    // to update that forecast instead of inserting another.
    EXPECT_EQ(d.fieldByName(QStringLiteral("Chave")).asInteger(), nova);

    // changed again before any new search: the same forecast, its forecast amount kept
    Por(d, "VALOR", 300);
    // Value and net value go from 500 to 300 in the header, and the value in both rows, while the
    // forecast amount stays 500 in all three places.
    d.post();
    EXPECT_EQ(Previsao(QStringLiteral("DOCPAG"), nova),
              (QStringList{QStringLiteral("300/300/500"), QStringLiteral("OBR/2/300/500"), QStringLiteral("2/300/500")}));
    EXPECT_EQ(Linhas(QStringLiteral("select count(*) from DOCPAG where HISTORICO = 'Nova'")), QStringList{QStringLiteral("1")});

    // a line of the receivable side goes to the receivable tables with its person as customer
    janela.cbxOrigem->setCurrentIndex(1);
    // d refers to the window's own dataset, so after this search it holds the receivable list and
    // the next append belongs to that side.
    janela.Pesquisar(QString());
    d.append();
    Por(d, "CONTACC", QStringLiteral("ADM"));
    Por(d, "CONTAEV", QStringLiteral("1"));
    Por(d, "DATAVENC", QDateTime(QDate(2026, 6, 5), QTime(0, 0)));
    Por(d, "HISTORICO", QStringLiteral("Venda"));
    Por(d, "NUMCAD", 70);
    Por(d, "VALOR", 80);
    d.post();
    // The person typed as NUMCAD 70 is stored in CLIENTE, and the forecast amount again follows
    // the value of a new line.
    EXPECT_EQ(Linhas(QString::fromUtf8("select CLIENTE, VALOR, VALPREV from DOCREC where Tipo = 'Previsão'")), QStringList{QStringLiteral("70/80/80")});
    EXPECT_EQ(Linhas(QStringLiteral("select count(*) from DOCRECCC")), QStringList{QStringLiteral("1")});
}

TEST_F(MontagemDePrevisoes, MudancaDeOutraEstacaoRecusaSoOQueElaTocou)
{
    TMontarPrevisaoFinanceira janela;
    Periodo(janela);
    janela.Pesquisar(QStringLiteral("DATAVENC"));
    db::Dataset &d = janela.qryDocfin;
    // Taken now because the history is renamed further down, after which a lookup by Aluguel would
    // give 0.
    const int aluguel = Numero("Aluguel");

    // another workstation changes the value after the list was read: typing a value over it is refused
    Sql(QStringLiteral("update DOCPAGCC set VALOR = 90 where NUMDOC = %1").arg(aluguel));
    ASSERT_TRUE(Em(d, "Aluguel"));
    Por(d, "VALOR", 120);
    // A try block is used instead of EXPECT_THROW because the category and the text are checked
    // too: the error must be a conflict and must name the forecast.
    try {
        d.post();
        ADD_FAILURE() << "wrote over a change it did not see";
    } catch (const db::Error &e) {
        EXPECT_EQ(e.category(), db::ErrorCategory::Conflict);
        EXPECT_TRUE(QString::fromStdString(e.what()).contains(QString::number(aluguel))) << e.what();
    }
    EXPECT_TRUE(d.isEditing()) << "the line stays as typed";
    EXPECT_EQ(d.fieldByName(QStringLiteral("VALOR")).asFloat(), 120.0);
    // Index 1 is the cost-centre row: the other workstation's 90 stands, the typed 120 was not
    // written and the forecast amount is still 100.
    EXPECT_EQ(Previsao(QStringLiteral("DOCPAG"), aluguel).value(1), QStringLiteral("ADM/1/90/100"));
    // Discards the typed 120 and leaves the cursor on Aluguel, so the next edit needs no new Em.
    d.cancel();

    // a column the other did not touch is written, and what the other wrote stays
    Sql(QStringLiteral("update DOCPAG set TOLPREV = 7 where NUMINT = %1").arg(aluguel));
    Por(d, "HISTORICO", QStringLiteral("Aluguel novo"));
    // The line was read when the cost-centre value was 100 and the table now has 90, yet this post
    // passes. Only the history changed here, so only that column is compared and written, and the
    // other's TOLPREV of 7 survives.
    d.post();
    EXPECT_EQ(Linhas(QStringLiteral("select HISTORICO, TOLPREV from DOCPAG where NUMINT = %1").arg(aluguel)),
              QStringList{QStringLiteral("Aluguel novo/7")});

    // deleted meanwhile: the change is refused
    const int energia = Numero("Energia");
    Sql(QStringLiteral("delete from DOCPAGCC where NUMDOC = %1").arg(energia));
    Sql(QStringLiteral("delete from DOCPAGEV where NUMDOC = %1").arg(energia));
    Sql(QStringLiteral("delete from DOCPAG where NUMINT = %1").arg(energia));
    ASSERT_TRUE(Em(d, "Energia"));
    Por(d, "VALOR", 55);
    EXPECT_THROW(d.post(), db::Error);
    // A count of 0 shows that the refused post did not bring the deleted forecast back.
    EXPECT_EQ(Linhas(QStringLiteral("select count(*) from DOCPAG where NUMINT = %1").arg(energia)), QStringList{QStringLiteral("0")});
}

TEST_F(MontagemDePrevisoes, VariasLinhasRecusadasEExclusaoQueFalhaFica)
{
    TMontarPrevisaoFinanceira janela;
    Periodo(janela);
    janela.Pesquisar(QStringLiteral("DATAVENC"));
    db::Dataset &d = janela.qryDocfin;
    const int dupla = Numero("Dupla");

    // a forecast of two cost-centre rows is neither changed nor deleted here, and is named
    ASSERT_TRUE(Em(d, "Dupla"));
    try {
        // The refusal comes on entering the edit, before a value can be typed, so there is nothing
        // to cancel afterwards.
        d.edit();
        ADD_FAILURE() << "edited a forecast of two rows";
    } catch (const EErro &e) {
        EXPECT_TRUE(e.Mensagem().contains(QString::number(dupla))) << e.Mensagem().toStdString();
    }
    EXPECT_ANY_THROW(d.remove());
    EXPECT_EQ(Historicos(d).count(QStringLiteral("Dupla")), 2);
    // One header, two cost-centre rows and one category row make 4, so the refused delete removed
    // none of them.
    EXPECT_EQ(Previsao(QStringLiteral("DOCPAG"), dupla).size(), 4);

    // a delete the database refuses keeps the line and the forecast
    const int aluguel = Numero("Aluguel");
    // The trigger makes the database itself fail when the header is deleted. Both engines need
    // their own form: a function that raises an exception on Postgres, raise(abort) in the other.
    Criar(NoPostgres() ? QStringLiteral("CREATE FUNCTION falha_na_exclusao() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                                        "RAISE EXCEPTION 'falha injetada'; END $$; "
                                        "CREATE TRIGGER falha_na_exclusao BEFORE DELETE ON \"DOCPAG\" FOR EACH ROW EXECUTE FUNCTION falha_na_exclusao()")
                       : QStringLiteral("create trigger falha_na_exclusao before delete on DOCPAG begin select raise(abort, 'falha injetada'); end"));
    ASSERT_TRUE(Em(d, "Aluguel"));
    EXPECT_ANY_THROW(d.remove());
    EXPECT_TRUE(Em(d, "Aluguel")) << "the line stays";
    // One header and one row of each kind make 3. Rows already deleted when the header fails must
    // come back with the transaction.
    EXPECT_EQ(Previsao(QStringLiteral("DOCPAG"), aluguel).size(), 3) << "and so do the forecast and its rows";
    // Without this drop the successful delete at the end of the test would fail as well.
    Criar(NoPostgres() ? QStringLiteral("DROP TRIGGER falha_na_exclusao ON \"DOCPAG\"") : QStringLiteral("drop trigger falha_na_exclusao"));

    // a forecast a document realised stays: the document would name nothing
    const int energia = Numero("Energia");
    Sql(QStringLiteral("insert into DOCPAG (Tipo, DATAEMI, DATAVENC, VALORLCTO, VALOR, SITPGTO) values ('Comum', '2026-06-01', '2026-06-20', 10, 10, 'P')"));
    // NUMPREV on the cost-centre row is what marks Energia as realised. max(NUMINT) is the
    // ordinary document inserted just before.
    Sql(QStringLiteral("insert into DOCPAGCC (NUMDOC, CONTACC, CONTAEV, VALOR, NUMPREV) select max(NUMINT), 'OBR', '2', 10, %1 from DOCPAG").arg(energia));
    ASSERT_TRUE(Em(d, "Energia"));
    try {
        d.remove();
        ADD_FAILURE() << "deleted a realised forecast";
    } catch (const EErro &e) {
        EXPECT_TRUE(e.Mensagem().contains(QString::number(energia)));
    }
    EXPECT_TRUE(Em(d, "Energia"));

    // a delete that succeeds takes the forecast and its rows
    ASSERT_TRUE(Em(d, "Aluguel"));
    // Aluguel has one row of each kind, no document naming it and no trigger in the way, so this
    // delete goes through.
    d.remove();
    EXPECT_FALSE(Em(d, "Aluguel"));
    // An empty list covers header, cost-centre and category rows at once, so no orphan row
    // remains.
    EXPECT_TRUE(Previsao(QStringLiteral("DOCPAG"), aluguel).isEmpty());
}

// "Dados da previsão" by F3 in the grid: the line's fields, the number of the forecast and the
// person's caption of the side; what is typed there is written when the line is posted.
TEST_F(MontagemDePrevisoes, DadosDaPrevisaoEmTelaCheia)
{
    TMontarPrevisaoFinanceira janela;
    Periodo(janela);
    janela.Pesquisar(QStringLiteral("DATAVENC"));
    db::Dataset &d = janela.qryDocfin;
    const int aluguel = Numero("Aluguel");
    ASSERT_TRUE(Em(d, "Aluguel"));
    QStringList vistos;
    {
        // Has to be in place before the key is sent, because the dialog opens inside that call.
        // The runner receives the dialog and acts as the user would.
        ui::ScopedModalRunner dados([&](QWidget *w) {
            vistos << w->windowTitle();
            if (auto *interno = w->findChild<QLineEdit *>(QStringLiteral("edtInterno")))
                vistos << interno->text();
            // Both captions are looked for and either would be recorded, so the comparison below
            // also fails if the payable side showed Cliente.
            for (QLabel *l : w->findChildren<QLabel *>())
                if (l->text() == u"Fornecedor" || l->text() == u"Cliente")
                    vistos << l->text();
            // the operation, the account and the document have their lookups beside their codes
            for (const char *nome : {"cbxOperacao", "cbxConta", "cbxDocumento"}) {
                auto *pesquisa = w->findChild<TDBEdicaoPesquisa *>(QString::fromLatin1(nome));
                EXPECT_TRUE(pesquisa && pesquisa->LookupTable() && pesquisa->LookupTable()->isActive()) << nome;
            }
            auto *historico = w->findChild<QLineEdit *>(QStringLiteral("edtHISTORICO"));
            EXPECT_NE(historico, nullptr);
            if (historico) {
                EXPECT_EQ(historico->text(), QStringLiteral("Aluguel"));
                // Selecting the old text makes the typed keys replace it; otherwise they would be
                // added to Aluguel.
                historico->selectAll();
                QTest::keyClicks(historico, QStringLiteral("Aluguel de junho"));
            }
            w->findChild<QPushButton *>(QStringLiteral("btnFechar"))->click();
            return int(ui::ModalResult::Ok);
        });
        QKeyEvent f3(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier);
        // sendEvent delivers the key at once and does not take ownership, so the event can live on
        // the stack and the dialog has closed when the call returns.
        QApplication::sendEvent(janela.grdPrevisoes, &f3);
    }
    EXPECT_EQ(vistos, (QStringList{QString::fromUtf8("Dados da previsão"), QString::number(aluguel), QStringLiteral("Fornecedor")}));
    // Closing the dialog leaves the typed history in the line, still being edited; the table
    // changes only with the post that follows.
    ASSERT_TRUE(d.isEditing());
    d.post();
    EXPECT_EQ(Linhas(QStringLiteral("select HISTORICO from DOCPAG where NUMINT = %1").arg(aluguel)), QStringList{QStringLiteral("Aluguel de junho")});
}

} // namespace montarprevisao_teste
