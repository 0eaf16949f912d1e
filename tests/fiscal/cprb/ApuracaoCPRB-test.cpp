// The CPRB apuração over a real database: its number, the revenue by activity code and rate, the
// computation that replaces items and removes adjustments and processes whole or not at all, and
// the deletion of an apuração with everything it holds.
#include "fiscal/cprb/ApuracaoCPRB.h"

#include "Repositorio/core/Excecoes.h"
#include "database/procedures/Numeracao.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "support/ModuloConectado.h"

#include <functional>

using namespace fiscal::cprb;

namespace {

// Fixture that gives each test the same small data set and three readers, Contar, Itens and
// Totais, which query the tables directly, so the expectations don't rest on the code under test.
class ApuracaoCPRB : public ModuloConectado {
protected:
    void SetUp() override
    {
        database::RegistrarProcedimentosDeNumeracao();
        ModuloConectado::SetUp();
        // A skip or a fatal failure inside the base SetUp returns only from that function, so
        // without this check the inserts below would still run.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The rows go in parents first: branches, places, products, documents, then items. The
        // time of day on document 12 and the midnight of document 14 probe the end of March: the
        // last day counts in full and the first instant of April doesn't. The text holds accented
        // names, hence fromUtf8.
        for (const char *sql : {
                 "delete from FILIAL",
                 "insert into FILIAL (FILIAL, DESCFIL) values ('01', 'Matriz'), ('02', 'Loja')",
                 "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Sede', '01'), ('002', 'Loja', '02')",
                 // two rates of one code, and a product with neither code nor rate
                 "insert into REF (Numref, Ident, Tipo, AtividadeEconomica, \"AlíquotaCPRB\") values "
                 "(20, 'Serviço A', 'S', '12345678', 2.5), (21, 'Serviço B', 'S', '12345678', 1.5), (22, 'Peça', 'G', null, null)",
                 // 10 a sale, 11 cancelled, 12 a sale with services, 13 an exit, 14 out of the period, 15 another branch
                 "insert into DOCREC (NUMINT, Tipo, LOCAL, DATAEMI, SITPGTO) values "
                 "(10, 'Venda', '001', '2026-03-05 00:00:00', 'P'), (11, 'Venda', '001', '2026-03-06 00:00:00', 'C'), "
                 "(12, 'Venda e serviço', '001', '2026-03-31 15:00:00', 'A'), (13, 'Saída', '001', '2026-03-07 00:00:00', 'P'), "
                 "(14, 'Venda', '001', '2026-04-01 00:00:00', 'P'), (15, 'Venda', '002', '2026-03-08 00:00:00', 'P')",
                 "insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR) values "
                 "(10, 20, 2, 300), (10, 21, 1, 100), (10, 22, 3, 10), (11, 20, 1, 5000), (12, 20, 1, 400), "
                 "(13, 20, 1, 7000), (14, 20, 1, 8000), (15, 20, 1, 9000)",
                 // apuração 57 with an old item, an adjustment and a process; 58 another one
                 "insert into ApuracaoContribuicaoReceitaBruta (id, Filial, DataIni, DataFim, VL_REC_TOT_EST, VLRSUSPCPRB) values "
                 "(57, '01', '2026-03-01 00:00:00', '2026-03-31 00:00:00', 1, 10), (58, '01', '2026-02-01 00:00:00', '2026-02-28 00:00:00', 0, 0)",
                 "insert into ApuracaoContribuicaoReceitaBrutaIt (idApuracao, COD_ATIV_ECON, VL_REC_ATIV_ESTAB) values (57, 'VELHO', 1), (58, 'OUTRA', 2)",
                 "insert into ApuracaoContribuicaoReceitaBrutaAjustes (idApuracao, TPAJUSTE, CODAJUSTE, VLRAJUSTE) values (57, 0, '01', 5), (58, 1, '02', 6)",
                 "insert into ApuracaoContribuicaoReceitaBrutaProc (idApuracao, NUM_PROC, IND_PROC, VLRCPRBSUSP) values (57, '123', '9', 10), (58, '456', '1', 7)",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }

    // Counts the rows belonging to one apuração. The header table is keyed by id and its children
    // by idApuracao; qstrcmp gives 0 on a match, so the second name of the conditional is the
    // header's.
    int Contar(const char *tabela, int id)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(QStringLiteral("select count(*) from %1 where %2 = %3")
                     .arg(QString::fromLatin1(tabela), QString::fromLatin1(qstrcmp(tabela, "ApuracaoContribuicaoReceitaBruta") ? "idApuracao" : "id"))
                     .arg(id));
        d.open();
        // A count without grouping yields one row even when nothing matches, so the field can be
        // read without testing for the end.
        return d.field(0).asInteger();
    }

    // Flattens the items into one string so that a single comparison covers number of rows, order
    // and values: columns are split by a space, rows by a bar. The sort on revenue makes the order
    // predictable as long as no two items of an apuração share the same revenue.
    QString Itens(int id)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(QStringLiteral("select COD_ATIV_ECON, VL_REC_ATIV_ESTAB, VL_EXC, VL_BC_CONT, ALIQ_CONT, VL_CONT_APU from "
                                "ApuracaoContribuicaoReceitaBrutaIt where idApuracao = %1 order by VL_REC_ATIV_ESTAB").arg(id));
        d.open();
        QStringList r;
        for (d.first(); !d.eof(); d.next()) {
            QStringList l;
            l << d.field(0).asString();
            // Column 0 is text and 1 to 5 are numbers. A null prints as a dash, which keeps "no
            // rate" distinct from a rate of 0.00.
            for (int c = 1; c < 6; ++c)
                l << (d.field(c).isNull() ? QStringLiteral("-") : QString::number(d.field(c).asFloat(), 'f', 2));
            r << l.join(u' ');
        }
        return r.join(u'|');
    }

    // Needs the header row to exist, since it reads the first record without checking for one.
    QString Totais(int id)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(QStringLiteral("select VL_REC_TOT_EST, VLRSUSPCPRB from ApuracaoContribuicaoReceitaBruta where id = %1").arg(id));
        d.open();
        return QString::number(d.field(0).asFloat(), 'f', 2) + u' ' + QString::number(d.field(1).asFloat(), 'f', 2);
    }
};

}

TEST_F(ApuracaoCPRB, ONumeroDigitadoOuOProximoDaSequencia)
{
    // Surrounding spaces are accepted, while empty, zero, negative or partly numeric text gives 0,
    // the value that stands for no usable number.
    const struct {
        const char *Texto;
        qint64 Numero;
    } casos[] = {{"57", 57}, {" 12 ", 12}, {"", 0}, {"0", 0}, {"-3", 0}, {"abc", 0}, {"5a", 0}};
    for (const auto &c : casos)
        EXPECT_EQ(NumeroDigitado(QString::fromUtf8(c.Texto)), c.Numero) << c.Texto;
    // A valid typed number comes back as it is, even though 57 is already taken in the seeded
    // data.
    EXPECT_EQ(NumeroDaApuracao(ModuloDados->Empresa, QStringLiteral("57")), 57);
    const qint64 primeiro = NumeroDaApuracao(ModuloDados->Empresa, QStringLiteral("letras"));
    // No apuração is stored between the two calls, so the numbers can differ only if asking for
    // one already uses it up.
    const qint64 segundo = NumeroDaApuracao(ModuloDados->Empresa, QString());
    EXPECT_GT(primeiro, 58) << "the numbers already used are passed over";
    EXPECT_NE(primeiro, segundo);
}

TEST_F(ApuracaoCPRB, OItemRecalculado)
{
    TItemCPRB i;
    i.Receita = 1000;
    i.Excluido = 100;
    i.Aliquota = 2.5;
    // The revenue changes after the first assignment to show an edited item: 800 - 100 = 700, and
    // 2.5% of 700 is 17.5.
    i.Receita = 800;
    i = RecalcularItem(i);
    EXPECT_DOUBLE_EQ(i.Base, 700);
    EXPECT_DOUBLE_EQ(i.Contribuicao.toDouble(), 17.5);
    // The item still carries the 17.5 from before, so the recalculation has to clear the old
    // contribution and not merely skip it.
    i.Aliquota = QVariant();
    EXPECT_TRUE(RecalcularItem(i).Contribuicao.isNull()) << "a product without a rate";
}

TEST_F(ApuracaoCPRB, OCalculoTrocaOsItensERemoveAjustesEProcessos)
{
    CalcularApuracao(ModuloDados->Empresa, 57, QStringLiteral("01"), QDate(2026, 3, 1), QDate(2026, 3, 31));
    // VALOR is a unit price: at 2.5 the revenue is 2 x 300 from document 10 plus 1 x 400 from
    // document 12, or 1000, giving 25.00. At 1.5 it is 100, giving 1.50. The product without code
    // or rate yields 3 x 10 = 30, with a leading space for its empty code and dashes for rate and
    // contribution.
    EXPECT_EQ(Itens(57), QString::fromUtf8(" 30.00 0.00 30.00 - -|12345678 100.00 0.00 100.00 1.50 1.50|12345678 1000.00 0.00 1000.00 2.50 25.00"))
        << "by code and rate; the cancelled, the exit, the next month and the other branch left out";
    // 30 + 100 + 1000 = 1130. The second total falls from 10 to 0 along with the processes.
    EXPECT_EQ(Totais(57), QStringLiteral("1130.00 0.00"));
    EXPECT_EQ(Contar("ApuracaoContribuicaoReceitaBrutaAjustes", 57), 0);
    EXPECT_EQ(Contar("ApuracaoContribuicaoReceitaBrutaProc", 57), 0);
    EXPECT_EQ(Itens(58), QStringLiteral("OUTRA 2.00 - - - -")) << "another apuração untouched";
    EXPECT_EQ(Contar("ApuracaoContribuicaoReceitaBrutaProc", 58), 1);

    // The seeded documents have none in February. The exception is caught by hand because its
    // message is checked too.
    try {
        CalcularApuracao(ModuloDados->Empresa, 58, QStringLiteral("01"), QDate(2026, 2, 1), QDate(2026, 2, 28));
        ADD_FAILURE() << "computed without revenue";
    } catch (const EErro &e) {
        EXPECT_EQ(e.Mensagem(), QString::fromUtf8("Não foi encontrada receita no período selecionado."));
    }
    EXPECT_EQ(Contar("ApuracaoContribuicaoReceitaBrutaAjustes", 58), 1) << "nothing changed";
}

// A failure half-way through the computation or the deletion leaves the apuração as it was, on
// both engines: the trigger refuses the items' insertion or the processes' deletion, which run
// after other rows were already replaced or removed.
TEST_F(ApuracaoCPRB, UmaFalhaNoMeioDeixaAApuracaoComoEstava)
{
    // The insertion is refused only for the item of revenue 100, one of the three computed for
    // March. The deletion is refused for the process of 57.
    const struct {
        const char *Caso, *Tabela, *Evento, *Condicao;
        std::function<void()> Executar;
    } casos[] = {
        {"computation", "ApuracaoContribuicaoReceitaBrutaIt", "INSERT", "NEW.\"VL_REC_ATIV_ESTAB\" = 100",
         [] { CalcularApuracao(ModuloDados->Empresa, 57, QStringLiteral("01"), QDate(2026, 3, 1), QDate(2026, 3, 31)); }},
        {"deletion", "ApuracaoContribuicaoReceitaBrutaProc", "DELETE", "OLD.\"idApuracao\" = 57",
         [] { ExcluirApuracao(ModuloDados->Empresa, 57); }},
    };
    // Both cases run on the same database, so the second relies on the first having left 57
    // intact.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.Caso);
        const QString tabela = QString::fromLatin1(c.Tabela), evento = QString::fromLatin1(c.Evento), condicao = QString::fromLatin1(c.Condicao);
        // In PostgreSQL a BEFORE trigger that returns null silently skips the row, and NEW is null
        // on a deletion, so that case must return OLD.
        const QString linha = evento == u"DELETE" ? QStringLiteral("OLD") : QStringLiteral("NEW");
        // Despite how it reads in English, NoPostgres() is true when running on PostgreSQL.
        if (NoPostgres()) {
            // The quotes in the condition keep the mixed-case column names, which PostgreSQL would
            // otherwise fold to lower case.
            ModuloDados->Empresa.executeNative(QStringLiteral("CREATE FUNCTION falha_cprb() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                                                              "IF %1 THEN RAISE EXCEPTION 'falha injetada'; END IF; RETURN %2; END $$")
                                                   .arg(condicao, linha));
            ModuloDados->Empresa.executeNative(
                QStringLiteral("CREATE TRIGGER falha_cprb BEFORE %1 ON \"%2\" FOR EACH ROW EXECUTE FUNCTION falha_cprb()").arg(evento, tabela));
        } else {
            // ABORT undoes just the failing statement and leaves an open transaction active, so
            // the earlier changes come back only if the called code rolls back. The condition is
            // copied before its quotes are removed because remove edits the string in place.
            ModuloDados->Empresa.executeNative(
                QStringLiteral("CREATE TRIGGER falha_cprb BEFORE %1 ON %2 WHEN %3 BEGIN SELECT RAISE(ABORT, 'falha injetada'); END")
                    .arg(evento, tabela, QString(condicao).remove(u'"')));
        }
        EXPECT_ANY_THROW(c.Executar());
        // The failed call must also close its transaction, not just throw.
        EXPECT_FALSE(ModuloDados->Empresa.inTransaction());
        EXPECT_EQ(Contar("ApuracaoContribuicaoReceitaBruta", 57), 1);
        EXPECT_EQ(Itens(57), QStringLiteral("VELHO 1.00 - - - -"));
        EXPECT_EQ(Totais(57), QStringLiteral("1.00 10.00"));
        EXPECT_EQ(Contar("ApuracaoContribuicaoReceitaBrutaAjustes", 57), 1);
        EXPECT_EQ(Contar("ApuracaoContribuicaoReceitaBrutaProc", 57), 1);
        if (NoPostgres()) {
            // The trigger goes before the function it depends on, and both must go because the
            // next case creates them under the same names. The checks above don't stop the test on
            // failure, so this cleanup is still reached.
            ModuloDados->Empresa.executeNative(QStringLiteral("DROP TRIGGER falha_cprb ON \"%1\"").arg(tabela));
            ModuloDados->Empresa.executeNative(QStringLiteral("DROP FUNCTION falha_cprb()"));
        } else {
            ModuloDados->Empresa.executeNative(QStringLiteral("DROP TRIGGER falha_cprb"));
        }
    }
}

TEST_F(ApuracaoCPRB, ExcluirLevaItensAjustesEProcessos)
{
    ExcluirApuracao(ModuloDados->Empresa, 57);
    // Each of the four tables was seeded with one row for 57 and one for 58, so a deletion that
    // ignored the number would show up in the second count.
    for (const char *tabela : {"ApuracaoContribuicaoReceitaBruta", "ApuracaoContribuicaoReceitaBrutaIt", "ApuracaoContribuicaoReceitaBrutaAjustes",
                               "ApuracaoContribuicaoReceitaBrutaProc"}) {
        EXPECT_EQ(Contar(tabela, 57), 0) << tabela;
        EXPECT_EQ(Contar(tabela, 58), 1) << tabela;
    }
}
