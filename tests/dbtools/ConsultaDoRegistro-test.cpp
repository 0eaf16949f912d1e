// The change-log query and a record's history on a company made by the program, over a table of
// the test's own that the administrator adds to the log; and the query window from its menu item.
#include "dbtools/ConsultaDoRegistro.h"
#include "Repositorio/forms/grade/RotinasGrade.h"
#include "database/RegistroDeAlteracoes.h"
#include "platform/db/Dataset.h"
#include "platform/db/Error.h"
#include "platform/db/Param.h"
#include "platform/db/Session.h"
#include "support/JanelaConectada.h"
#include "support/ModuloConectado.h"

#include <QComboBox>
#include <QTableWidget>
#include <QToolButton>
#include <gtest/gtest.h>
#include <set>

namespace {

// Runs the dbtools log functions against a real company database and compares what they return
// with events the tests cause themselves. SetUp makes the example table, lists it for logging and
// has the triggers built, so a statement run afterwards leaves rows in RegTab that the queries
// then read back. Tests that need a slice of the log take the highest ID first and look only above
// it. The second fixture drives the same functions through the main window, where registration has
// to come before the window is opened. The log is shared state within a test, so the order of
// statements decides what each check sees.
class ConsultaDoRegistro : public ModuloConectado {
protected:
    // Without a ModuloDados the setup stops early, and each test's own first assertion then
    // reports it before anything is dereferenced. A failed assertion in here also keeps the test
    // body from running.
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (!ModuloDados)
            return;
        db::Connection &adm = ModuloDados->EmpresaAdm;
        // The order matters: the table has to exist and be listed in TabelasRegistro before the
        // triggers are updated, or later statements on it would leave no rows in the log.
        adm.execute(QStringLiteral("create table ExemploDaConsulta (Codigo int not null primary key, Nome varchar(20), Valor int)"));
        adm.execute(QStringLiteral("insert into TabelasRegistro (Tabela) values ('ExemploDaConsulta')"));
        // One result comes back per table, each with its own error text, so a failure names the
        // table it belongs to.
        for (const auto &r : database::AtualizarTriggersRegistro(adm, u'F'))
            ASSERT_TRUE(r.Erro.isEmpty()) << r.Tabela.toStdString() << ": " << r.Erro.toStdString();
    }
    // Changes go through the Empresa connection, while the log is set up and read through
    // EmpresaAdm. ModuloDados must already be there.
    static void Executar(const QString &sql)
    {
        ModuloDados->Empresa.execute(sql);
    }
    // The log rows of the record moved back in time, as if written minutes earlier.
    static void Recuar(qint64 desde, int minutos)
    {
        db::Dataset q;
        q.setConnection(&ModuloDados->EmpresaAdm);
        // The comparison is strict: desde is the last ID that existed before the statement of
        // interest, so only rows written after it are moved.
        q.setSql(QStringLiteral("select ID, Data from RegTab where ID > :D"));
        q.paramByName(QStringLiteral("D")).setValue(desde);
        q.open();
        // The rows are gathered before any is updated, because the updates write to the very table
        // and column being read.
        std::vector<std::pair<qint64, QDateTime>> linhas;
        for (; !q.eof(); q.next())
            linhas.emplace_back(q.field(0).value().toLongLong(), q.field(1).value().toDateTime());
        for (const auto &[id, data] : linhas) {
            db::Params p;
            // The shift is in seconds: with minutos = 3 a row moves by -180 and keeps its ID, so
            // order by ID is unaffected.
            p.add(db::Param(QStringLiteral("Data"))).setValue(data.addSecs(-60 * minutos));
            p.add(db::Param(QStringLiteral("Id"))).setValue(id);
            ModuloDados->EmpresaAdm.execute(QStringLiteral("update RegTab set Data = :Data where ID = :Id"), p);
        }
    }
    static qint64 UltimoId()
    {
        db::Dataset q;
        q.setConnection(&ModuloDados->EmpresaAdm);
        // An empty log gives 0 rather than null, so the result can be used directly as the lower
        // bound of an "ID >" search.
        q.setSql(QStringLiteral("select coalesce(max(ID), 0) from RegTab"));
        q.open();
        return q.field(0).value().toLongLong();
    }
};

TEST_F(ConsultaDoRegistro, EventosFiltrados)
{
    ASSERT_TRUE(ModuloDados);
    // These four statements are the whole material of the cases below. An insertion shows only
    // Codigo as its field, an update only the column that changed, and a deletion all three
    // columns, which is why the expected texts differ in their field lists.
    Executar(QStringLiteral("insert into ExemploDaConsulta (Codigo, Nome, Valor) values (1, 'um', 10)"));
    Executar(QStringLiteral("insert into ExemploDaConsulta (Codigo, Nome, Valor) values (2, 'dois', 20)"));
    Executar(QStringLiteral("update ExemploDaConsulta set Valor = 11 where Codigo = 1"));
    Executar(QStringLiteral("delete from ExemploDaConsulta where Codigo = 2"));
    db::Connection &adm = ModuloDados->EmpresaAdm;
    EXPECT_TRUE(dbtools::TabelasDaConsulta(adm).contains(QStringLiteral("ExemploDaConsulta")));

    // Taken after the statements have run, so a day later lies past all of them and a day earlier
    // lies before them.
    const QDateTime agora = QDateTime::currentDateTime();
    // Members a case leaves out keep their defaults and do not filter. The first case gives the
    // table in lower case and still expects its events. Filtering by "nome" finds just the
    // deletion of record 2, since the insertions list only Codigo and the update only Valor, yet
    // the event found still shows its full field list.
    const struct Caso {
        const char *descricao;
        dbtools::TFiltroDoRegTab filtro;
        std::vector<QString> eventos; // id:operation:fields
    } casos[] = {
        {"the table, every record", {.Tabela = QStringLiteral("exemplodaconsulta")},
         {QString::fromUtf8("1:Inclusão:Codigo"), QString::fromUtf8("1:Alteração:Valor"), QString::fromUtf8("2:Inclusão:Codigo"),
          QString::fromUtf8("2:Exclusão:Codigo, Nome, Valor")}},
        {"one record", {.Tabela = QStringLiteral("ExemploDaConsulta"), .Id = 2},
         {QString::fromUtf8("2:Inclusão:Codigo"), QString::fromUtf8("2:Exclusão:Codigo, Nome, Valor")}},
        {"one operation", {.Tabela = QStringLiteral("ExemploDaConsulta"), .Operacao = QString::fromUtf8("Exclusão")},
         {QString::fromUtf8("2:Exclusão:Codigo, Nome, Valor")}},
        {"a field", {.Tabela = QStringLiteral("ExemploDaConsulta"), .Campos = QStringLiteral("nome")}, {QString::fromUtf8("2:Exclusão:Codigo, Nome, Valor")}},
        {"another operator", {.Tabela = QStringLiteral("ExemploDaConsulta"), .Operador = QStringLiteral("ninguém")}, {}},
        {"from tomorrow", {.Tabela = QStringLiteral("ExemploDaConsulta"), .De = agora.addDays(1)}, {}},
        {"up to yesterday", {.Tabela = QStringLiteral("ExemploDaConsulta"), .Ate = agora.addDays(-1)}, {}},
        {"today from its start", {.Tabela = QStringLiteral("ExemploDaConsulta"), .Id = 1, .De = QDateTime(agora.date().addDays(-1), QTime(0, 0))},
         {QString::fromUtf8("1:Inclusão:Codigo"), QString::fromUtf8("1:Alteração:Valor")}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.descricao);
        std::vector<QString> eventos;
        for (const auto &e : dbtools::ListaRegTab(adm, c.filtro)) {
            // The name comes back as the table was created and listed, even when the filter spelt
            // it in lower case.
            EXPECT_EQ(e.Tabela, u"ExemploDaConsulta");
            EXPECT_FALSE(e.Operador.isEmpty());
            // An event can gather several log rows, as a deletion does with its three columns, so
            // it carries a range of IDs. The two ends may be equal.
            EXPECT_LE(e.IdMin, e.IdMax);
            // Flattens an event into one comparable text, for example "2:Exclusão:Codigo, Nome,
            // Valor".
            eventos.push_back(QStringLiteral("%1:%2:%3").arg(e.IdTabela).arg(e.Operacao, e.Campos));
        }
        // one second may hold several events: compare them without their order there
        std::sort(eventos.begin(), eventos.end());
        // A copy is sorted because the cases are const. Both sides then have the same order and
        // the comparison checks content and number of events, duplicates included.
        std::vector<QString> esperados = c.eventos;
        std::sort(esperados.begin(), esperados.end());
        EXPECT_EQ(eventos, esperados);
    }
}

// The rows one statement logs carry its moment to the second, as the log's own default gives it:
// a change of two columns of two records is one moment. On SQLite the triggers stamp it
// themselves; the searches the query window, the histories and the deleted details run find
// their rows through an index.
TEST_F(ConsultaDoRegistro, MomentoDoComandoEBuscasPorIndice)
{
    ASSERT_TRUE(ModuloDados);
    Executar(QStringLiteral("insert into ExemploDaConsulta (Codigo, Nome, Valor) values (1, 'um', 10), (2, 'dois', 20)"));
    // Read after the insertion, so the rows examined below are the update's alone.
    const qint64 antes = UltimoId();
    // This moment and the one taken after the update enclose the statement, giving the bounds for
    // the logged time.
    const QDateTime de = QDateTime::currentDateTime();
    Executar(QStringLiteral("update ExemploDaConsulta set Nome = Nome + 'x', Valor = Valor + 1"));
    const QDateTime ate = QDateTime::currentDateTime();
    db::Dataset q;
    q.setConnection(&ModuloDados->EmpresaAdm);
    q.setSql(QStringLiteral("select Data, Campo from RegTab where ID > :D order by ID"));
    q.paramByName(QStringLiteral("D")).setValue(antes);
    q.open();
    // Equal moments collapse into one entry, so the size of the set tells how many distinct times
    // the statement was logged with.
    std::set<QDateTime> momentos;
    int linhas = 0;
    for (; !q.eof(); q.next(), ++linhas)
        momentos.insert(q.field(0).value().toDateTime());
    // Two records times two changed columns make four rows, one for each column of each record.
    EXPECT_EQ(linhas, 4);
    ASSERT_EQ(momentos.size(), 1u);
    const QDateTime momento = *momentos.begin();
    EXPECT_EQ(momento.time().msec(), 0);
    // The lower bound is cut to the whole second as the log is: a statement begun at 10:20:30.700
    // is logged as 10:20:30.000, which would otherwise seem to come before its own start.
    EXPECT_GE(momento, QDateTime(de.date(), QTime(de.time().hour(), de.time().minute(), de.time().second())));
    EXPECT_LE(momento, ate);
    // What follows uses SQLite's own functions and query plans, which mean nothing to PostgreSQL.
    if (NoPostgres())
        return;

    db::Connection &adm = ModuloDados->EmpresaAdm;
    // the stamp's text is the engine's own local time of the same moment, milliseconds dropped
    for (const char *instante : {"2026-03-05 10:20:30.999", "2026-12-31 23:59:59.500", "2000-02-29 00:00:00.000"}) {
        // Both columns start from the same instant, so the expected text comes from SQLite itself
        // and the check holds in whatever time zone the machine is set to.
        const auto r = adm.session().queryNative(adm, QStringLiteral("SELECT tessela_hora_local(julianday('%1')), "
                                                                     "strftime('%Y-%m-%d %H:%M:%S', '%1', 'localtime')").arg(QLatin1String(instante)));
        ASSERT_EQ(r.rows.size(), 1u);
        EXPECT_EQ(r.rows.front().value(0).toString(), r.rows.front().value(1).toString()) << instante;
    }
    // Each search is paired with the index its plan must name. The statements are only explained,
    // not run, so no matching rows have to exist.
    const struct {
        const char *descricao, *sql, *indice;
    } buscas[] = {
        {"a record's history", "SELECT ID FROM RegTab WHERE Tabela = 'ExemploDaConsulta' AND idTabela = 1 ORDER BY ID", "RegTab_Tabela"},
        {"a table's rows", "SELECT ID FROM RegTab WHERE Tabela = 'ExemploDaConsulta' ORDER BY ID", "RegTab_Tabela"},
        {"a day's rows", "SELECT ID FROM RegTab WHERE Data >= '2026-03-05 00:00:00' AND Data <= '2026-03-05 23:59:59' ORDER BY ID", "RegTab_Data"},
        {"a document's deleted details",
         "SELECT d.idTabela FROM RegTab d WHERE d.Tabela = 'PEDVENDAIT' AND d.Operacao = 'D' AND d.Campo = 'NUMPED' AND d.ValorEmString = '7'",
         "RegTab_Apagados"},
    };
    for (const auto &b : buscas) {
        QStringList plano;
        // In SQLite's plan output the last column is the readable description of a step. The steps
        // are joined because a plan may have more than one.
        for (const auto &linha : adm.session().queryNative(adm, QStringLiteral("EXPLAIN QUERY PLAN ") + QString::fromUtf8(b.sql)).rows)
            plano << linha.back().toString();
        // Looking for "INDEX" and the name accepts a covering index as well, since SQLite writes
        // "COVERING INDEX" before the same name.
        EXPECT_TRUE(plano.join(u'\n').contains(QStringLiteral("INDEX %1").arg(QLatin1String(b.indice)))) << b.descricao << ": "
                                                                                                        << plano.join(u'\n').toStdString();
    }
}

// A record inserted, changed in two minutes and deleted: each change's column holds what the
// fields were before it, the deletion's what they were at the end.
TEST_F(ConsultaDoRegistro, HistoricoDeUmRegistro)
{
    ASSERT_TRUE(ModuloDados);
    // The insertion is moved back three minutes and the first update two, while the second update
    // stays at the present. Run without these shifts, the statements could all fall within one
    // second and their moments would not tell them apart.
    qint64 antes = UltimoId();
    Executar(QStringLiteral("insert into ExemploDaConsulta (Codigo, Nome) values (5, 'a')"));
    Recuar(antes, 3);
    // Read again so that the next shift touches only the first update's rows and leaves the
    // insertion at three minutes.
    antes = UltimoId();
    Executar(QStringLiteral("update ExemploDaConsulta set Nome = 'b', Valor = 3 where Codigo = 5"));
    Recuar(antes, 2);
    Executar(QStringLiteral("update ExemploDaConsulta set Nome = '' where Codigo = 5"));
    // a crafted field name in the log is never run nor shown as a field
    ModuloDados->EmpresaAdm.execute(QStringLiteral("insert into RegTab (Operacao, Tabela, idTabela, Campo, ValorEmString) "
                                                   "values ('U', 'ExemploDaConsulta', 5, 'x]; drop table DOCPAG; --', 'z')"));

    auto h = dbtools::HistoricoDoRegistro(ModuloDados->EmpresaAdm, QStringLiteral("exemplodaconsulta"), 5);
    EXPECT_EQ(h.Titulo, QString::fromUtf8("Histórico do registro 5 da tabela 'ExemploDaConsulta'"));
    EXPECT_EQ(h.Campos, (QStringList{QStringLiteral("Codigo"), QStringLiteral("Nome"), QStringLiteral("Valor")}));
    // The current value, two changes and the insertion make four columns, newest first. The extra
    // log row above adds neither a column nor an entry to Campos.
    ASSERT_EQ(h.Colunas.size(), 4);
    EXPECT_EQ(h.Colunas[0], u"Valor atual");
    EXPECT_TRUE(h.Colunas[1].startsWith(u"Alterado em ")) << h.Colunas[1].toStdString();
    EXPECT_TRUE(h.Colunas[2].startsWith(u"Alterado em ")) << h.Colunas[2].toStdString();
    EXPECT_TRUE(h.Colunas[3].startsWith(QString::fromUtf8("Incluído em "))) << h.Colunas[3].toStdString();
    // Row 1 is Nome, read from now back to the insertion: currently empty, 'b' before the last
    // update, 'a' before the first one, and nothing under the insertion.
    EXPECT_EQ(h.Celulas[1], (QStringList{QString(), QStringLiteral("b"), QStringLiteral("a"), QString()}));
    // Valor was not touched by the last update, so that cell is empty. The first update found it
    // null, which is shown as "<nulo>" to tell it apart from a field that did not change.
    EXPECT_EQ(h.Celulas[2], (QStringList{QStringLiteral("3"), QString(), QStringLiteral("<nulo>"), QString()}));

    Executar(QStringLiteral("delete from ExemploDaConsulta where Codigo = 5"));
    h = dbtools::HistoricoDoRegistro(ModuloDados->EmpresaAdm, QStringLiteral("ExemploDaConsulta"), 5);
    // The deletion adds a column right after the current value and pushes the earlier ones along
    // by one.
    ASSERT_EQ(h.Colunas.size(), 5);
    EXPECT_TRUE(h.Colunas[1].startsWith(QString::fromUtf8("Excluído em "))) << h.Colunas[1].toStdString();
    EXPECT_EQ(h.Celulas[0], (QStringList{QString(), QStringLiteral("5"), QString(), QString(), QString()})) << "no current value";
    // The deletion's column holds Nome as it stood at the end. An empty string appears there as
    // "<em branco>", so it is not mistaken for a cell with nothing to tell.
    EXPECT_EQ(h.Celulas[1], (QStringList{QString(), QStringLiteral("<em branco>"), QStringLiteral("b"), QStringLiteral("a"), QString()}));
    EXPECT_EQ(h.Celulas[2], (QStringList{QString(), QStringLiteral("3"), QString(), QStringLiteral("<nulo>"), QString()}));

    EXPECT_NO_THROW(ModuloDados->EmpresaAdm.execute(QStringLiteral("select count(*) from DOCPAG"))) << "DOCPAG still there";
    // A name that matches no table is refused with an error instead of giving an empty history,
    // whether it is a plain word or contains SQL text.
    for (const char *t : {"ExemploQueNaoHa", "x]; drop table DOCPAG; --"})
        EXPECT_THROW(dbtools::HistoricoDoRegistro(ModuloDados->EmpresaAdm, QString::fromUtf8(t), 5), db::Error) << t;
}

// The customisation tables' log: an operator is refused and no trigger follows; the
// administrator's run records the rows already there once, and later changes as they come.
TEST_F(ConsultaDoRegistro, TriggersDasCustomizacoes)
{
    ASSERT_TRUE(ModuloDados);
    db::Connection &adm = ModuloDados->EmpresaAdm;
    // Reads the log of TabAgr as "operation:field=value" texts. The value comes from
    // ValorEmString, or from ValorEmTexto when that is null. Ordering by ID puts new rows at the
    // end, which the last check depends on.
    const auto linhas = [&adm] {
        db::Dataset q;
        q.setConnection(&adm);
        q.setSql(QStringLiteral("select Operacao, Campo, coalesce(ValorEmString, ValorEmTexto) from RegVer where Tabela = 'TabAgr' order by ID"));
        q.open();
        QStringList r;
        for (; !q.eof(); q.next())
            r << QStringLiteral("%1:%2=%3").arg(q.field(0).asString(), q.field(1).asString(), q.field(2).asString());
        return r;
    };
    adm.execute(QStringLiteral("insert into TabAgr (NUMERO, NOME) values (1, 'Obras')"));
    EXPECT_THROW(dbtools::AtualizarTriggersDasCustomizacoes(adm, QStringLiteral("operador_qualquer")), db::Error);
    // A change made after the refusal: had the refused call left a trigger behind, this update
    // would appear in the log.
    adm.execute(QStringLiteral("update TabAgr set TITULO = 'antes' where NUMERO = 1"));
    EXPECT_TRUE(linhas().isEmpty()) << "nothing logged before the administrator's run";

    EXPECT_EQ(dbtools::AtualizarTriggersDasCustomizacoes(adm, UsuarioConexao), QStringList{});
    const QStringList base = linhas();
    // The "B" rows hold the values at the time of the run, so TITULO is "antes" although the
    // update that set it was never logged.
    EXPECT_TRUE(base.contains(QStringLiteral("B:NOME=Obras"))) << base.join(u' ').toStdString();
    EXPECT_TRUE(base.contains(QStringLiteral("B:TITULO=antes"))) << base.join(u' ').toStdString();
    EXPECT_EQ(dbtools::AtualizarTriggersDasCustomizacoes(adm, UsuarioConexao), QStringList{});
    EXPECT_EQ(linhas(), base) << "no second baseline";
    adm.execute(QStringLiteral("update TabAgr set TITULO = 'depois' where NUMERO = 1"));
    // Skipping the baseline leaves just what the last update wrote: one row, for the one column
    // changed, with its new value.
    EXPECT_EQ(linhas().mid(base.size()), QStringList{QStringLiteral("U:TITULO=depois")});
}

class JanelaDaConsultaDoRegistro : public JanelaConectada {
protected:
    void SetUp() override
    {
        JanelaConectada::SetUp();
        // Done during setup so that it comes before any abrir() in the tests, which then look for
        // the registered items in the menu.
        dbtools::RegistrarConsultaDoRegistro();
    }
};

// "Atualizar triggers das customizações...": off for an operator, and the administrator told.
TEST_F(JanelaDaConsultaDoRegistro, TriggersDasCustomizacoesPeloMenu)
{
    operador(QStringLiteral("maria"), QStringLiteral("G1"), {});
    abrir(QStringLiteral("maria"), QStringLiteral("senha-maria"));
    // The item must be present even for an operator; it is disabled, not hidden. The assertion
    // also guards the dereference that follows.
    ASSERT_TRUE(item(QStringLiteral("imbAtualizaTriggersCustomizacao")));
    EXPECT_FALSE(item(QStringLiteral("imbAtualizaTriggersCustomizacao"))->isEnabled()) << "an administrator's only";
    // The operator's window goes away before the administrator's is opened, so item() below looks
    // in the new one.
    janela.reset();

    abrir();
    QAction *acao = item(QStringLiteral("imbAtualizaTriggersCustomizacao"));
    ASSERT_TRUE(acao);
    EXPECT_EQ(acao->text(), QString::fromUtf8("Atualizar triggers das customizações..."));
    ASSERT_TRUE(acao->isEnabled());
    acao->trigger();
    EXPECT_TRUE(mostrado().contains(QStringLiteral("Triggers atualizadas"))) << mostrado().toStdString();
    executar(QStringLiteral("insert into MenuAgr (Grupo, Legenda) values ('G', 'Novo item')"));
    // Counting only 'I' rows keeps the baseline out, so a result above zero proves that a trigger
    // caught the insertion just made. The exact number is left open because one insertion may log
    // several fields.
    EXPECT_GT(valor(QStringLiteral("select count(*) from RegVer where Tabela = 'MenuAgr' and Operacao = 'I'")).toInt(), 0);
}

// From the menu: the grid empty until the first search, Enter searching from the server's day,
// the history of the current row opened by its button.
TEST_F(JanelaDaConsultaDoRegistro, PesquisaEHistoricoPeloMenu)
{
    executar(QStringLiteral("create table ExemploDaJanela (Codigo int not null primary key, Nome varchar(20))"));
    executar(QStringLiteral("insert into TabelasRegistro (Tabela) values ('ExemploDaJanela')"));
    abrir();
    // The row with code 7 is inserted only after this, since the search below expects its
    // insertion in the log.
    database::AtualizarTriggersRegistro(ModuloDados->EmpresaAdm, u'F');
    ModuloDados->Empresa.execute(QStringLiteral("insert into ExemploDaJanela (Codigo, Nome) values (7, 'sete')"));

    auto *consulta = peloMenu<TManutencaoRegTab>("imbRegistroDeMovimentacoesTabelaConsulta");
    ASSERT_TRUE(consulta) << mostrado().toStdString();
    EXPECT_EQ(consulta->windowTitle(), QString::fromUtf8("Registro de modificações em tabelas"));
    EXPECT_EQ(consulta->grdEdicao->rowCount(), 0) << "closed until the first search";
    const int indice = consulta->edtTabela->findText(QStringLiteral("ExemploDaJanela"));
    // Index 0 is not accepted: the table must be found, where -1 means it was not, and must come
    // after the first entry of the list.
    ASSERT_GT(indice, 0);
    consulta->edtTabela->setFocus();
    QTest::keyClicks(consulta->edtTabela, QStringLiteral("ExemploDaJ"));
    // Typing part of the name may or may not settle the selection, so the index is set outright if
    // it did not. The search then always runs on the intended table.
    if (consulta->edtTabela->currentIndex() != indice)
        consulta->edtTabela->setCurrentIndex(indice);
    digitar(consulta->edtId, QStringLiteral("7"));
    QTest::keyClick(consulta->edtId, Qt::Key_Return);
    // The table has seen one insertion, so one event is listed, with the record's ID in column 1
    // and the operation in column 3.
    ASSERT_EQ(consulta->grdEdicao->rowCount(), 1) << mostrado().toStdString();
    EXPECT_EQ(consulta->grdEdicao->item(0, 1)->text(), u"7");
    EXPECT_EQ(consulta->grdEdicao->item(0, 3)->text(), QString::fromUtf8("Inclusão"));
    {
        // "Imprimir lote": the listed rows under the window's caption
        QString titulo;
        QStringList impresso;
        // Puts a capturing function in place of the listing's print routine and keeps the former
        // one. The capture holds references to the two locals above, so it must not stay installed
        // after this block.
        auto anterior = DefinirImprimirListagem([&](const QString &t, db::Dataset &lista) {
            titulo = t;
            for (lista.first(); !lista.eof(); lista.next())
                impresso << lista.fieldByName(QStringLiteral("id")).asString() + u' ' + lista.fieldByName(QString::fromUtf8("Operação")).asString();
        });
        QTest::mouseClick(consulta->spbImprimir, Qt::LeftButton);
        // Restored before the checks, so the former routine is back whatever they find.
        DefinirImprimirListagem(anterior);
        EXPECT_EQ(titulo, QString::fromUtf8("Registro de modificações em tabelas")) << mostrado().toStdString();
        EXPECT_EQ(impresso, QStringList{QString::fromUtf8("7 Inclusão")});
    }

    QTest::mouseClick(consulta->edtIdTabela, Qt::LeftButton);
    THistoricoRegTab *historico = nullptr;
    // Looks for the history as a child of some top-level window and keeps the first one found.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *h = w->findChild<THistoricoRegTab *>(); h && !historico)
            historico = h;
    // findChild does not consider the widget it is called on, so a history that is itself a window
    // would be missed above. This pass tests every widget directly.
    if (!historico)
        for (QWidget *w : QApplication::allWidgets())
            if (auto *h = qobject_cast<THistoricoRegTab *>(w))
                historico = h;
    ASSERT_TRUE(historico) << mostrado().toStdString();
    EXPECT_EQ(historico->windowTitle(), QString::fromUtf8("Histórico do registro 7 da tabela 'ExemploDaJanela'"));
    // The record was inserted and never changed, so its history has just the current value and the
    // insertion.
    EXPECT_EQ(historico->strGrid->columnCount(), 2);
}

}
