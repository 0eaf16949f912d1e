// Tables copied from another company database made by the program (always a server folder; the
// destination is the suite's company on either engine): the origin's values and identities kept,
// the destination's single row replaced and two rows refused, the origin's extra columns listed
// once, a row the destination refuses listed while the next follows, the former version's values
// stopping the table; the whole copy only into a new database, the origin never written.
#include "Repositorio/core/Dicionario.h"
#include "Repositorio/core/Excecoes.h"
#include "dbtools/importacao/Transferencia.h"
#include "platform/db/Catalog.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/NamedValues.h"
#include "support/ModuloConectado.h"

#include <gtest/gtest.h>

namespace {

using dbtools::TErroDaImportacao;

// The connected module's company is the destination and a second database in the temporary folder
// is the origin. A test writes the origin's rows with NaOrigem, opens `origem` with AbrirOrigem,
// runs the copy inside Erros and compares what Contatos reads back.
class Transferencia : public ModuloConectado {
protected:
    void SetUp() override
    {
        // The base must run first, since it sets ModuloDados and the temporary folder. When it
        // leaves ModuloDados null the origin is not made, and the ASSERT_TRUE that opens each test
        // stops it there.
        ModuloConectado::SetUp();
        if (!ModuloDados)
            return;
        pastaOrigem = tmp.caminho(QStringLiteral("origem"));
        testsupport::CriarBancoNovo(pastaOrigem, QStringLiteral("Empresa"), QStringLiteral("Compartilhado"), QStringLiteral("admin"),
                                    QString::fromLatin1(Senha), QStringLiteral("Origem Ltda"));
        // Both values go in one arg call, which replaces the markers in a single pass: a folder
        // whose path held "%2" would not be taken for the password's place.
        conexaoOrigem = QStringLiteral("Provider=SQLite;Data Source=%1;Initial Catalog=Empresa;User ID=admin;Password=%2")
                            .arg(pastaOrigem, QString::fromLatin1(Senha));
    }
    // the origin's rows, written before it is opened read only (its session is shared)
    void NaOrigem(const QStringList &comandos, bool nativo = false)
    {
        // `origem` stays closed after this, so a test has to call AbrirOrigem again before it
        // reads or copies from it.
        origem.close();
        db::Connection escrita(QStringLiteral("escritaNaOrigem"));
        escrita.setConnectionString(conexaoOrigem);
        escrita.open();
        // `nativo` sends the statement through executeNative, for text written in the engine's own
        // dialect such as ALTER TABLE with ADD COLUMN; otherwise it goes through execute.
        for (const QString &c : comandos)
            nativo ? escrita.executeNative(c) : escrita.execute(c);
    }
    void TearDown() override
    {
        origem.close();
        ModuloConectado::TearDown();
    }

    // Runs `rodar` with a progress object that turns each reported error into four texts: table,
    // field, description and command, at indexes 0 to 3. The callbacks refer to locals of this
    // call, so the object must not be kept after `rodar` returns. An exception leaving `rodar`
    // would lose the list, which is why the tests catch inside their lambda.
    std::vector<QStringList> Erros(const std::function<void(const dbtools::TAndamentoDaImportacao &)> &rodar, QStringList *fases = nullptr)
    {
        std::vector<QStringList> erros;
        dbtools::TAndamentoDaImportacao a;
        a.Erro = [&](const TErroDaImportacao &e) { erros.push_back({e.Tabela, e.Campo, e.Descricao, e.Comando}); };
        // The phase callback is set even when no list was given, so the pointer is tested at each
        // phase.
        a.Fase = [fases](const QString &f) {
            if (fases)
                *fases << f;
        };
        // The member is read at each question, not copied, so a test can raise it in the middle of
        // a run.
        a.Cancelado = [this] { return cancelar; };
        rodar(a);
        return erros;
    }
    // Gives one text per row, as "7 1 O'Brien" for key, Numcad and Nome. The order by key makes
    // the result independent of the order in which rows were copied.
    static QStringList Contatos(db::Connection &c)
    {
        db::Dataset q;
        q.setConnection(&c);
        q.setSql(QStringLiteral("select IdContato, Numcad, Nome from CONTATOS order by IdContato"));
        q.open();
        QStringList l;
        for (; !q.eof(); q.next())
            l << QStringLiteral("%1 %2 %3").arg(q.field(0).asInteger()).arg(q.field(1).asString(), q.field(2).asString());
        return l;
    }
    // the dictionary's tables of a database that hold rows
    static QStringList ComLinhas(db::Connection &c)
    {
        QStringList r;
        const db::Catalog catalogo(c);
        const auto &tabelas = TabelasDoDicionario();
        // The list ends at its size or at the first entry with a null Nome, whichever comes first.
        // A dictionary table this database does not have is passed over, since findTable finds no
        // name to count.
        for (size_t i = 0; i < tabelas.size() && !tabelas[i].Nome.isNull(); ++i)
            if (const auto nome = catalogo.findTable(tabelas[i].Nome))
                if (db::firstRow(c, QStringLiteral("select count(*) from ") + *nome, {}).value(0).toInt() > 0)
                    r << nome->toUpper();
        // Upper case and sorting let the result be compared with a list kept in another case or
        // order.
        r.sort();
        return r;
    }

    QString pastaOrigem, conexaoOrigem;
    db::Connection origem{QStringLiteral("Origem")};
    bool cancelar = false;
};

TEST_F(Transferencia, OrigemSomenteLeituraEOProprioBancoRecusado)
{
    ASSERT_TRUE(ModuloDados);
    // The last argument lists the connections whose databases the origin must not be, here the
    // destination alone.
    dbtools::AbrirOrigem(origem, conexaoOrigem, {&ModuloDados->EmpresaAdm});
    EXPECT_ANY_THROW(origem.execute(QStringLiteral("insert into CONTATOS (Numcad, Nome) values (1, 'x')"))) << "read only";
    EXPECT_EQ(Contatos(origem), QStringList{});

    db::Connection propria(QStringLiteral("propria"));
    // The destination's own connection string is offered as the origin. The exception is caught by
    // hand so that its message can be compared too.
    try {
        dbtools::AbrirOrigem(propria, ModuloDados->EmpresaAdm.connectionString(), {&ModuloDados->EmpresaAdm});
        ADD_FAILURE() << "its own database";
    } catch (const EErro &e) {
        EXPECT_EQ(e.Mensagem(), QString::fromUtf8("O banco de dados origem é o próprio banco de dados de destino"));
    }
    // Checks that neither the read-only opening nor the refused one has left the destination
    // unable to write.
    EXPECT_NO_THROW(ModuloDados->EmpresaAdm.execute(QStringLiteral("delete from CONTATOS"))) << "the destination still writes";
}

TEST_F(Transferencia, TabelaDoModoTransferenciaMantemValoresEIdentidades)
{
    ASSERT_TRUE(ModuloDados);
    db::Connection &destino = ModuloDados->EmpresaAdm;
    const TInfoTabelaDicionario &contatos = *ObterInfoTabela(QStringLiteral("CONTATOS"));
    // The doubled quote is SQL's way to write one, so the stored name is O'Brien and the copy has
    // to carry a quote inside a value. The keys 7 and 42 have a gap, so a copy that renumbered the
    // rows would show.
    NaOrigem({QStringLiteral("insert into CONTATOS (IdContato, Numcad, Nome) values (7, 1, 'O''Brien')"),
              QStringLiteral("insert into CONTATOS (IdContato, Numcad, Nome) values (42, 2, 'b')")});
    // One row is what the copy may replace. It takes a key of its own, which must not remain
    // beside 7 and 42.
    destino.execute(QStringLiteral("insert into CONTATOS (Numcad, Nome) values (9, 'a linha que veio com o banco')"));
    dbtools::AbrirOrigem(origem, conexaoOrigem, {&destino});

    dbtools::TResultadoDaCopia r;
    auto erros = Erros([&](const auto &a) { r = dbtools::ImportarTabela(origem, destino, contatos, a); });
    EXPECT_EQ(erros, std::vector<QStringList>{});
    EXPECT_EQ(r.Copiadas, 2);
    EXPECT_EQ(Contatos(destino), (QStringList{"7 1 O'Brien", "42 2 b"})) << "the single row replaced, the identities kept";
    // No IdContato is given, so the destination numbers the row itself: the highest copied key is
    // 42 and the next must be 43. A counter that ignored the copied keys could give a key already
    // in use.
    destino.execute(QStringLiteral("insert into CONTATOS (Numcad, Nome) values (3, 'digitado')"));
    EXPECT_EQ(Contatos(destino).last(), QStringLiteral("43 3 digitado")) << "the numbering follows the copied keys";

    // The destination now holds keys 7, 42 and 43, more than the one row that may be replaced, so
    // the same call is refused.
    erros = Erros([&](const auto &a) {
        try {
            dbtools::ImportarTabela(origem, destino, contatos, a);
            ADD_FAILURE() << "three rows";
        } catch (const EErro &e) {
            EXPECT_EQ(e.Mensagem(), QString::fromUtf8("Tabela destino já contém mais de um registro"));
        }
    });
    // The refusal has to come before the old rows are deleted: all three are still there.
    EXPECT_EQ(Contatos(destino).size(), 3);
}

TEST_F(Transferencia, ColunasQueFaltamLinhaRecusadaEValoresDaVersaoDOS)
{
    ASSERT_TRUE(ModuloDados);
    db::Connection &destino = ModuloDados->EmpresaAdm;
    const TInfoTabelaDicionario &contatos = *ObterInfoTabela(QStringLiteral("CONTATOS"));
    // X and Y exist only in the origin and are filled in different rows, the first and the third,
    // so a check made row by row would report them separately. The first row's VCTOS holds only
    // blanks.
    NaOrigem({QStringLiteral("ALTER TABLE CONTATOS ADD COLUMN X TEXT"), QStringLiteral("ALTER TABLE CONTATOS ADD COLUMN Y TEXT"),
              QStringLiteral("ALTER TABLE CONTATOS ADD COLUMN VCTOS TEXT"),
              QStringLiteral("INSERT INTO CONTATOS (IdContato, Numcad, Nome, X, VCTOS) VALUES (1, 1, 'um', 'x', '  ')"),
              // a text where the destination keeps a number: that row is refused, the next follows
              QStringLiteral("INSERT INTO CONTATOS (IdContato, Numcad, Nome) VALUES (2, 'dois', 'dois')"),
              QStringLiteral("INSERT INTO CONTATOS (IdContato, Numcad, Nome, Y) VALUES (3, 3, 'tres', 'y')")},
             true);
    // the former version's instalment list, as an older destination still keeps it
    destino.execute(QStringLiteral("alter table CONTATOS add VCTOS varchar(200) null"));
    dbtools::AbrirOrigem(origem, conexaoOrigem, {&destino});

    auto erros = Erros([&](const auto &a) { dbtools::ImportarTabela(origem, destino, contatos, a); });
    // Two errors are expected from three rows: one for the missing columns and one for the second
    // row.
    ASSERT_EQ(erros.size(), 2u);
    // VCTOS is not in this list because the destination has that column as well. The field and the
    // command are empty, since the error belongs to the table and not to a row.
    EXPECT_EQ(erros[0], (QStringList{"CONTATOS", "", QString::fromUtf8("Campos não encontrados na tabela de destino: X;Y"), ""}))
        << "once per table; a blank VCTOS is no former version's value";
    EXPECT_EQ(erros[1][0], QStringLiteral("CONTATOS"));
    // The refused row names the field at fault, and its command shows the value that was sent, so
    // the row can be found in the origin.
    EXPECT_EQ(erros[1][1], QStringLiteral("Numcad"));
    EXPECT_TRUE(erros[1][3].contains(QStringLiteral("'dois'"))) << erros[1][3].toStdString();
    // Key 2 is missing and key 3 is present: a refused row does not end the table.
    EXPECT_EQ(Contatos(destino), (QStringList{"1 1 um", "3 3 tres"}));

    // a filled VCTOS stops the table under its field; the rows before stay
    destino.execute(QStringLiteral("delete from CONTATOS"));
    // Only the third row gets a value, so the first has already been copied when the check stops
    // the table. This call also closes the origin, which is opened again on the next line.
    NaOrigem({QStringLiteral("update CONTATOS set VCTOS = '01/02/2003 10,00' where IdContato = 3")});
    dbtools::AbrirOrigem(origem, conexaoOrigem, {&destino});
    erros = Erros([&](const auto &a) { dbtools::ImportarTabela(origem, destino, contatos, a); });
    ASSERT_FALSE(erros.empty());
    // The last error is the one to look at, because the missing columns and the second row's
    // refusal are reported again before it.
    EXPECT_EQ(erros.back()[1], QStringLiteral("VCTOS"));
    EXPECT_EQ(erros.back()[2], QString::fromUtf8("A tabela \"CONTATOS\" possui o campo VCTOS preenchido, você deve marcar a opção "
                                                 "'Versão DOS' para fazer a importação corretamente"));
    // What was copied before the stop is not undone, so the first row stays in the destination.
    EXPECT_EQ(Contatos(destino), QStringList{"1 1 um"});
}

TEST_F(Transferencia, BancoInteiroSoParaUmBancoNovo)
{
    ASSERT_TRUE(ModuloDados);
    db::Connection &destino = ModuloDados->EmpresaAdm;
    // A new database is not empty. Its filled tables are compared with TabelasDoBancoNovo, so a
    // table that creation starts to fill without being added to that list fails here.
    EXPECT_EQ(ComLinhas(destino), [] {
        QStringList l;
        for (const QString &t : dbtools::TabelasDoBancoNovo())
            l << t.toUpper();
        l.sort();
        return l;
    }()) << "the tables a new database fills";
    // The tables a new database fills do not count as rows in use, otherwise no destination could
    // ever be accepted.
    EXPECT_EQ(dbtools::TabelasComLinhas(destino), QStringList{});

    // The origin's company row gets its own name and revision 1, so the checks below can tell
    // which columns came from it.
    NaOrigem({QStringLiteral("insert into CONTATOS (IdContato, Numcad, Nome) values (7, 1, 'sete')"),
              QStringLiteral("insert into CONTATOS (IdContato, Numcad, Nome) values (42, 2, 'quarenta e dois')"),
              QStringLiteral("update PEMPRESA set RAZAO_SOC = 'Origem Ltda', RevisaoDoBD = 1")});
    // Read before either run, to be compared as a whole after the copy.
    const QVariantList revisao = db::firstRow(destino, QStringLiteral("select RevisaoDoBD, Geral from PEMPRESA"), {});

    // a destination holding rows is refused before anything
    destino.execute(QStringLiteral("insert into CONTATOS (Numcad, Nome) values (9, 'vivo')"));
    dbtools::AbrirOrigem(origem, conexaoOrigem, {&destino});
    // The list of errors is not used here: the refusal comes as an exception, whose message ends
    // with the names of the tables that hold rows.
    Erros([&](const auto &a) {
        try {
            dbtools::TransferirTabelas(origem, destino, a);
            ADD_FAILURE() << "a database in use";
        } catch (const EErro &e) {
            EXPECT_TRUE(e.Mensagem().endsWith(QStringLiteral(": CONTATOS"))) << e.Mensagem().toStdString();
        }
    });
    // Neither the contact nor the company row has changed, so the refusal came before the first
    // table was written.
    EXPECT_EQ(Contatos(destino), QStringList{"1 9 vivo"});
    EXPECT_NE(db::firstRow(destino, QStringLiteral("select RAZAO_SOC from PEMPRESA"), {}).value(0).toString(), QStringLiteral("Origem Ltda"));
    // With its only contact gone the destination counts as new again, and the origin that is
    // already open can be used for the second run.
    destino.execute(QStringLiteral("delete from CONTATOS"));

    QStringList fases;
    dbtools::TResultadoDaTransferencia r;
    const auto erros = Erros([&](const auto &a) { r = dbtools::TransferirTabelas(origem, destino, a); }, &fases);
    EXPECT_EQ(erros, std::vector<QStringList>{});
    EXPECT_EQ(r.TabelasComErro, 0);
    EXPECT_EQ(fases.last(), QString::fromUtf8("Transferência concluída com sucesso"));
    EXPECT_EQ(Contatos(destino), (QStringList{"7 1 sete", "42 2 quarenta e dois"}));
    EXPECT_EQ(db::firstRow(destino, QStringLiteral("select RAZAO_SOC from PEMPRESA"), {}).value(0).toString(), QStringLiteral("Origem Ltda"))
        << "the origin's row in place of the new one";
    EXPECT_EQ(db::firstRow(destino, QStringLiteral("select RevisaoDoBD, Geral from PEMPRESA"), {}), revisao)
        << "the destination's revision and general database stay";
    // The company row was replaced and not added beside the new database's own, so there is still
    // one.
    EXPECT_EQ(db::firstRow(destino, QStringLiteral("select count(*) from PEMPRESA"), {}).value(0).toInt(), 1);

    struct Caso {
        dbtools::TResultadoDaTransferencia r;
        const char *fase;
    };
    // Each case gives the cancelled flag and the number of tables with errors. A cancel wins over
    // the errors, as {true, 2} shows; otherwise 0 means success and 3 appears in the text.
    for (const Caso &c : {Caso{{true, 2}, "Transferência cancelada"}, Caso{{false, 0}, "Transferência concluída com sucesso"},
                          Caso{{false, 3}, "Transferência concluída com ocorrências(s), 3 tabela(s) devem ser verificadas"}})
        EXPECT_EQ(dbtools::FaseFinalDaTransferencia(c.r), QString::fromUtf8(c.fase));
}

TEST_F(Transferencia, CancelamentoTerminaATabelaEParaAntesDaProxima)
{
    ASSERT_TRUE(ModuloDados);
    db::Connection &destino = ModuloDados->EmpresaAdm;
    // Two rows are needed to tell a table that was finished from one that stopped at its first
    // row.
    NaOrigem({QStringLiteral("insert into CONTATOS (IdContato, Numcad, Nome) values (7, 1, 'sete')"),
              QStringLiteral("insert into CONTATOS (IdContato, Numcad, Nome) values (8, 1, 'oito')")});
    dbtools::AbrirOrigem(origem, conexaoOrigem, {&destino});
    QStringList fases;
    dbtools::TResultadoDaTransferencia r;
    Erros(
        [&](const auto &a) {
            // The copy keeps the other callbacks from Erros, among them Cancelado, which reads
            // `cancelar`. Only the phase callback is replaced, to raise that flag.
            dbtools::TAndamentoDaImportacao b = a;
            b.Fase = [&](const QString &f) {
                fases << f;
                // The cancel is asked for as soon as CONTATOS is announced. Both of its rows must
                // still arrive, because the request takes effect between tables.
                if (f.contains(QStringLiteral("\"CONTATOS\"")))
                    cancelar = true;
            };
            r = dbtools::TransferirTabelas(origem, destino, b);
        },
        nullptr);
    EXPECT_TRUE(r.Cancelada);
    // The request is acknowledged by a phase of its own, and the final one comes when the run has
    // really stopped.
    EXPECT_TRUE(fases.contains(QString::fromUtf8("Transferência será cancelada, aguarde...")));
    EXPECT_EQ(fases.last(), QString::fromUtf8("Transferência cancelada"));
    EXPECT_EQ(Contatos(destino), (QStringList{"7 1 sete", "8 1 oito"})) << "the table under way finishes";
}

}
