// The database check on a company made by the program: the record rules as a table of documents
// and the lines they give, the conversions of the older layouts, a record whose save fails left
// whole, the IRRF question, a cancel between records, and the refusal while another copy of the
// program is connected or for an operator.
#include "dbtools/ConferenciaDoBanco.h"
#include "dbtools/UsuariosAtivos.h"
#include "platform/db/Dataset.h"
#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "support/ModuloConectado.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// The workstation and process under which Conferir runs the check.
// RecusadaComOutraEstacaoConectada registers this same pair as its own row, which is how the check
// can tell that row from another copy's.
const QString kEstacao = QStringLiteral("ESTACAO-ADM");
constexpr qint64 kProcesso = 4242;

// Tests prepare data with Sql and Pagar, run the check through Conferir, and then judge it twice:
// by the lines it reports (Linhas) and by what it left in the tables (Valor). Both the preparation
// and the reading go through EmpresaAdm.
class ConferenciaDoBanco : public ModuloConectado {
protected:
    static void Sql(const QString &sql) { ModuloDados->EmpresaAdm.execute(sql); }
    static QVariant Valor(const QString &sql)
    {
        db::Dataset q;
        q.setConnection(&ModuloDados->EmpresaAdm);
        q.setSql(sql);
        q.open();
        return q.eof() ? QVariant() : q.field(0).value();
    }
    // Turns on the listed options and leaves the others false, so the order in the list has no
    // effect. The default user is read from UsuarioConexao at every call, not once.
    static dbtools::TResultadoDaConferencia Conferir(std::initializer_list<int> opcoes, bool advertencias,
                                                     dbtools::TGanchosDaConferencia g = {}, const QString &quem = UsuarioConexao)
    {
        dbtools::TOpcoesDaConferencia o{};
        for (const int i : opcoes)
            o[size_t(i)] = true;
        return dbtools::ConferirBancoDeDados(ModuloDados->Empresa, ModuloDados->EmpresaAdm, quem, o, advertencias, g, kEstacao, kProcesso);
    }
    // The lines of one table's record, "Tipo|Descrição" each.
    static QStringList Linhas(const dbtools::TResultadoDaConferencia &r, const QString &fim)
    {
        // A line belongs to a record when its description ends with fim, which is then cut off.
        // "Filial foi preenchida com 02 na conta a pagar com número interno 502" becomes
        // "Advt|Filial foi preenchida com 02". The words before the number are part of the match,
        // so a suffix for record 1 does not pick up 501. When the line has a command it follows as
        // a third part, as in "Erro|falha no teste|ConferirDocumento".
        QStringList l;
        for (const auto &o : r.Ocorrencias)
            if (o.Descricao.endsWith(fim))
                l << (o.Erro ? QStringLiteral("Erro|") : QStringLiteral("Advt|")) + o.Descricao.chopped(fim.size()) +
                         (o.Comando.isEmpty() ? QString() : u'|' + o.Comando);
        return l;
    }
    // A payable complete enough to give no line of its own.
    static void Pagar(int numero, const QString &colunas = {}, const QString &valores = {})
    {
        // Extra columns and values are raw SQL and must agree in count and order; texts need their
        // own quotes. The chained arg calls each fill the lowest marker left, so they must stay in
        // the order columns, number, values. The situation is fixed at 'P', which is why tests
        // that need 'T' update the row afterwards.
        Sql(QStringLiteral("insert into DOCPAG (NUMINT, LOCAL, FILIAL, OPERACAO, FORNECEDOR, DATAEMI, DATAVENC, SITPGTO%1) "
                           "values (%2, '01', '02', '001', 1, '2024-03-01', '2024-03-31', 'P'%3)")
                .arg(colunas.isEmpty() ? QString() : u',' + colunas)
                .arg(numero)
                .arg(valores.isEmpty() ? QString() : u',' + valores));
    }
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // The base set-up may leave ModuloDados null, and Sql would then dereference it. Returning
        // here does not end the test, so each test that uses the fixture begins with its own
        // ASSERT_TRUE(ModuloDados).
        if (!ModuloDados)
            return;
        // Pagar's rows name this place, branch and operation. The branch is also the value the
        // check fills in for payable 502, which has the place but no branch.
        Sql(QStringLiteral("insert into LOCAL (LOCAL, FILIAL) values ('01', '02')"));
        Sql(QStringLiteral("insert into OPERACAO (OPERACAO) values ('001')"));
    }
};

// Six payables, each with a different state of the data, go through the check twice. The lines are
// compared record by record and in order, and the stored values are read at the end to show that a
// reported correction was really saved.
TEST_F(ConferenciaDoBanco, RegrasDosDocumentosPorRegistro)
{
    ASSERT_TRUE(ModuloDados);
    // 40.00 of its own and 60.00 of instalments under a total of 90.00
    Pagar(501, QStringLiteral("VALOR, VALORLCTO"), QStringLiteral("40, 90"));
    // 40 of its own plus this 60 make 100, not the 90 recorded. The category and centre rows below
    // already add up to 100, so the corrected total is the one line this record gives.
    Sql(QStringLiteral("insert into DOCPAGVC (NUMINT, DATAVENC, VALOR, SITPGTO) values (501, '2024-04-30', 60, 'P')"));
    Sql(QStringLiteral("insert into DOCPAGEV (NUMDOC, CONTAEV, VALOR) values (501, '1', 100)"));
    Sql(QStringLiteral("insert into DOCPAGCC (NUMDOC, CONTACC, VALOR) values (501, '1', 100)"));
    // a place with a branch, and the branch missing
    Sql(QStringLiteral("insert into DOCPAG (NUMINT, LOCAL, OPERACAO, FORNECEDOR, DATAEMI, DATAVENC, SITPGTO) "
                       "values (502, '01', '001', 1, '2024-03-01', '2024-03-31', 'P')"));
    // nothing about where, no dates, no party
    Sql(QStringLiteral("insert into DOCPAG (NUMINT, SITPGTO) values (503, 'P')"));
    // exempt from the due date and the party by its lower-case i
    Sql(QStringLiteral("insert into DOCPAG (NUMINT, LOCAL, FILIAL, OPERACAO, DATAEMI, SITPGTO) values (504, '01', '02', '001', '2024-03-01', 'i')"));
    // a category split 0.01 away from the total
    Pagar(505, QStringLiteral("VALOR, VALORLCTO"), QStringLiteral("100, 100"));
    // A difference of one cent is enough: 99.99 against 100 is reported as an error. The centres
    // match exactly and give nothing.
    Sql(QStringLiteral("insert into DOCPAGEV (NUMDOC, CONTAEV, VALOR) values (505, '1', 99.99)"));
    Sql(QStringLiteral("insert into DOCPAGCC (NUMDOC, CONTACC, VALOR) values (505, '1', 100)"));
    // zero and no instalments: the total stays
    Pagar(506, QStringLiteral("VALOR, VALORLCTO"), QStringLiteral("0, 70"));

    const QString d = QString::fromUtf8(" na conta a pagar com número interno %1");
    const QString semCategorias = QString::fromUtf8("Erro|Não foi feita distribuição por categorias");
    const QString semCentros = QString::fromUtf8("Erro|Não foi feita distribuição por centros de custos");
    // What payable 503 lacks whichever way the check runs. The first run puts the missing place in
    // front, because "Verificar local" is on, and the two missing distributions behind.
    const QStringList faltas{QString::fromUtf8("Erro|Filial não está informada"), QString::fromUtf8("Erro|Data de vencimento não foi informada"),
                             QString::fromUtf8("Erro|Data de emissão não foi informada"), QString::fromUtf8("Erro|Operação não foi informada"),
                             QString::fromUtf8("Erro|Fornecedor não foi informado")};
    const QString difere = QString::fromUtf8("Erro|Valor da distribuição por categorias difere do valor");
    // first with warnings and "Verificar local", then again without either: what the first run
    // corrected gives no line the second time
    const auto primeira = Conferir({dbtools::ocAnalisarPagar, dbtools::ocVerificarLocal}, true);
    // Runs on the data as the first run left it, so the two calls cannot change places.
    const auto segunda = Conferir({dbtools::ocAnalisarPagar}, false);
    struct TCaso {
        // A reference, not a copy: the loop below compares its address with that of primeira to
        // say in the message which run failed.
        const dbtools::TResultadoDaConferencia &r;
        int numero;
        QStringList linhas;
    };
    // 501 and 502 go silent in the second run because the total and the branch were saved in the
    // first. 505 repeats its line, as the check reports the differing split but does not change
    // it. The missing distributions are errors, yet they too are absent from the second run.
    const std::vector<TCaso> casos{
        {primeira, 501, {QString::fromUtf8("Advt|Valor total do lançamento foi corrigido para R$ 100,00")}},
        {primeira, 502, {QStringLiteral("Advt|Filial foi preenchida com 02"), semCategorias, semCentros}},
        {primeira, 503, QStringList{QString::fromUtf8("Erro|Local não está informado")} + faltas + QStringList{semCategorias, semCentros}},
        {primeira, 504, {semCategorias, semCentros}},
        {primeira, 505, {difere}},
        {primeira, 506, {semCategorias, semCentros}},
        {segunda, 501, {}},
        {segunda, 502, {}},
        {segunda, 503, faltas},
        {segunda, 504, {}},
        {segunda, 505, {difere}},
    };
    for (const TCaso &c : casos)
        EXPECT_EQ(Linhas(c.r, d.arg(c.numero)), c.linhas) << "payable " << c.numero << (&c.r == &primeira ? " first" : " second");
    EXPECT_EQ(primeira.Registros, 6);
    // The stored values behind the two corrections, and the one left alone: 506 adds up to 0
    // without instalments, and its 70 is not overwritten with that sum.
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select VALORLCTO from DOCPAG where NUMINT = 501")).toDouble(), 100.0);
    EXPECT_EQ(Valor(QStringLiteral("select FILIAL from DOCPAG where NUMINT = 502")).toString(), u"02");
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select VALORLCTO from DOCPAG where NUMINT = 506")).toDouble(), 70.0);
}

// Covers the conversion of the old instalment text, with a usable text (601), two that must be
// left alone (602 and 603), and a usable one whose save is made to fail (604).
TEST_F(ConferenciaDoBanco, ParcelasDoTextoAntigoEFalhaAoGravar)
{
    ASSERT_TRUE(ModuloDados);
    // the instalment text the older versions kept, on a database converted from one
    Sql(QStringLiteral("alter table DOCPAG add VCTOS varchar(250)"));
    // The older layout's single category. 601 fills it with '7', which the check must turn into a
    // row of DOCPAGEV; the other payables leave it null.
    Sql(QStringLiteral("alter table DOCPAG add CONTAEV varchar(20)"));
    // Three lines per instalment: its situation, the days counted from the issue date, and its
    // share of the total with a decimal comma. From 2024-03-01, 30, 60 and 90 days fall on 03-31,
    // 04-30 and 05-30. On a total of 100 each share gives 33.33, and the last instalment takes
    // what is left: 100 - 66.66 = 33.34.
    const QString tres = QStringLiteral("P\n30\n0,3333\nQ\n60\n0,3333\nP\n90\n0,3333");
    Pagar(601, QStringLiteral("VALORLCTO, VCTOS, CONTAEV"), QStringLiteral("100, '%1', '7'").arg(tres));
    Pagar(602, QStringLiteral("VALORLCTO, VCTOS"), QStringLiteral("100, 'P\n30'"));    // fewer than three lines
    Pagar(603, QStringLiteral("VALORLCTO, VCTOS"), QStringLiteral("100, ' P\n30\n1'")); // begins with a blank
    Pagar(604, QStringLiteral("VALORLCTO, VCTOS"), QStringLiteral("100, '%1'").arg(tres));
    // The text of 604 begins with P, so a conversion that reached the row would replace this T.
    // The test reads it again at the end.
    Sql(QStringLiteral("update DOCPAG set SITPGTO = 'T' where NUMINT = 604"));

    // The hook throws just for 604, before its record is saved. The check has to catch the error
    // and turn it into a line: if it escaped, Conferir would not return and the expectations on
    // 601 could not run.
    const auto r = Conferir({dbtools::ocAnalisarPagar}, true, {.antesDeGravar = [](const QString &, qint64 n) {
                                if (n == 604)
                                    throw db::Error(QStringLiteral("falha no teste"));
                            }});
    const QString d601 = QString::fromUtf8(" na conta a pagar com número interno 601");
    EXPECT_EQ(Linhas(r, d601), (QStringList{QStringLiteral("Advt|Campo VCTOS convertido"),
                                            QString::fromUtf8("Advt|Distribuição por categoria única feita"),
                                            QString::fromUtf8("Erro|Não foi feita distribuição por centros de custos")}));
    // The first instalment stays in the payable itself, with its share, situation and due date;
    // the other two go to DOCPAGVC, which is read next.
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select VALOR from DOCPAG where NUMINT = 601")).toDouble(), 33.33);
    EXPECT_EQ(Valor(QStringLiteral("select SITPGTO from DOCPAG where NUMINT = 601")).toString(), u"P");
    EXPECT_EQ(Valor(QStringLiteral("select DATAVENC from DOCPAG where NUMINT = 601")).toDate(), QDate(2024, 3, 31));
    db::Dataset vc;
    vc.setConnection(&ModuloDados->EmpresaAdm);
    // The expected list is compared by position, so the rows need a fixed order.
    vc.setSql(QStringLiteral("select VALOR, SITPGTO, DATAVENC from DOCPAGVC where NUMINT = 601 order by DATAVENC"));
    vc.open();
    QStringList parcelas;
    for (; !vc.eof(); vc.next())
        parcelas << QStringLiteral("%1 %2 %3").arg(vc.field(0).value().toDouble(), 0, 'f', 2).arg(vc.field(1).asString(),
                                                                                               vc.field(2).value().toDate().toString(Qt::ISODate));
    EXPECT_EQ(parcelas, (QStringList{QStringLiteral("33.33 Q 2024-04-30"), QStringLiteral("33.34 P 2024-05-30")}))
        << "the last instalment takes the rounding";
    // The single category receives the whole total of 100, not the 33.33 that stays in the
    // payable.
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select sum(VALOR) from DOCPAGEV where NUMDOC = 601")).toDouble(), 100.0);
    // Neither text may leave instalments behind: the one of 602 has two lines where an instalment
    // takes three, and the one of 603 starts with a blank.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCPAGVC where NUMINT in (602, 603)")).toInt(), 0);

    // the failed save: the line, and nothing of the record written
    EXPECT_EQ(Linhas(r, QString::fromUtf8(" na conta a pagar com número interno 604")).filter(QStringLiteral("ConferirDocumento")),
              (QStringList{QStringLiteral("Erro|falha no teste|ConferirDocumento")}));
    // Three signs that nothing was saved: no instalments, VALOR still null because Pagar did not
    // fill it, and the situation still T.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCPAGVC where NUMINT = 604")).toInt(), 0);
    EXPECT_TRUE(Valor(QStringLiteral("select VALOR from DOCPAG where NUMINT = 604")).isNull());
    EXPECT_EQ(Valor(QStringLiteral("select SITPGTO from DOCPAG where NUMINT = 604")).toString(), u"T");
}

// In this layout an entry is a set of DOCPAG rows with the same NUMLCT, and the row with situation
// T holds the total. The conversion keeps the T row, turns the others into its instalments in
// DOCPAGVC and deletes them, provided their sum equals the total.
TEST_F(ConferenciaDoBanco, Estrutura1NComSeusDetalhes)
{
    ASSERT_TRUE(ModuloDados);
    // one row per instalment: the total row (T) and three of 30.00, one with a category
    Pagar(701, QStringLiteral("NUMLCT, VALOR"), QStringLiteral("77, 90"));
    Sql(QStringLiteral("update DOCPAG set SITPGTO = 'T' where NUMINT = 701"));
    // Three times 30 equals the 90 of the T row, so entry 77 can be converted.
    for (int n : {702, 703, 704})
        Pagar(n, QStringLiteral("NUMLCT, VALOR"), QStringLiteral("77, 30"));
    // Belongs to a row that the conversion deletes, so it has to be moved to 701 or the category
    // would be lost.
    Sql(QStringLiteral("insert into DOCPAGEV (NUMDOC, CONTAEV, VALOR) values (703, '5', 30)"));
    // and one whose rows do not add up
    Pagar(801, QStringLiteral("NUMLCT, VALOR"), QStringLiteral("88, 90"));
    Sql(QStringLiteral("update DOCPAG set SITPGTO = 'T' where NUMINT = 801"));
    // The entry's one other row: 30 against a total of 90, so entry 88 must be refused as a whole.
    Pagar(802, QStringLiteral("NUMLCT, VALOR"), QStringLiteral("88, 30"));

    const auto r = Conferir({dbtools::ocAnalisarPagar, dbtools::ocConverter1N}, true);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCPAGVC where NUMINT = 701")).toInt(), 3);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCPAG where NUMINT in (702, 703, 704)")).toInt(), 0);
    // The 90 moves from VALOR to VALORLCTO. VALOR becomes null because the three parts are now
    // instalments and the document keeps no part of its own.
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select VALORLCTO from DOCPAG where NUMINT = 701")).toDouble(), 90.0);
    EXPECT_TRUE(Valor(QStringLiteral("select VALOR from DOCPAG where NUMINT = 701")).isNull());
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCPAGEV where NUMDOC = 701 and CONTAEV = '5'")).toInt(), 1)
        << "a removed row's category goes to the document";
    EXPECT_TRUE(Linhas(r, QString::fromUtf8(" na conta a pagar com número interno 702")).isEmpty()) << "removed before the walk reached it";
    EXPECT_TRUE(r.Ocorrencias.end() != std::find_if(r.Ocorrencias.begin(), r.Ocorrencias.end(), [](const auto &o) {
        return o.Erro && o.Descricao == QString::fromUtf8("Valor do lançamento não confere na conta a pagar com número interno 801");
    }));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCPAG where NUMINT = 802")).toInt(), 1) << "a sum that differs undoes the record";
    // The other half of the undo: 802 is still in DOCPAG, and no instalment was left under 801.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCPAGVC where NUMINT = 801")).toInt(), 0);
}

// The instalments refuse a series that is not a number above zero, as a converted database may:
// a refused row takes the entry's highest series so far, and a second refusal undoes the record.
TEST_F(ConferenciaDoBanco, Estrutura1NRenumeraASerieRecusada)
{
    ASSERT_TRUE(ModuloDados);
    // Each engine gets the rule in its own dialect, hence executeNative: a CHECK on PostgreSQL, a
    // trigger that aborts the insert on SQLite. Both accept '7' and refuse 'AB', 'XY' and '0'. A
    // null series passes both, since a CHECK that yields null is met and a WHEN that yields null
    // does not fire.
    if (NoPostgres())
        ModuloDados->EmpresaAdm.executeNative(
            QStringLiteral("ALTER TABLE \"DOCPAGVC\" ADD CONSTRAINT serie_numerica CHECK (\"SERDOC\" COLLATE \"C\" ~ '^[1-9][0-9]*$')"));
    else
        ModuloDados->EmpresaAdm.executeNative(
            QStringLiteral("CREATE TRIGGER serie_numerica BEFORE INSERT ON DOCPAGVC WHEN NEW.SERDOC GLOB '*[^0-9]*' OR NEW.SERDOC "
                           "NOT GLOB '[1-9]*' BEGIN SELECT RAISE(ABORT, 'serie recusada'); END"));
    // 1001: rows of series 7 and AB; 1011: a single row of series XY, so no number to take
    Pagar(1001, QStringLiteral("NUMLCT, VALOR"), QStringLiteral("91, 60"));
    Pagar(1002, QStringLiteral("NUMLCT, VALOR, SERDOC"), QStringLiteral("91, 30, '7'"));
    Pagar(1003, QStringLiteral("NUMLCT, VALOR, SERDOC"), QStringLiteral("91, 30, 'AB'"));
    // Pagar gives the two rows the same due date. Moving the AB row to May gives the query by
    // DATAVENC below a definite order, with series 7 first.
    Sql(QStringLiteral("update DOCPAG set DATAVENC = '2024-05-30' where NUMINT = 1003"));
    Pagar(1011, QStringLiteral("NUMLCT, VALOR"), QStringLiteral("92, 30"));
    // With no numeric series in the entry there is nothing valid to take, so the second attempt is
    // refused as well.
    Pagar(1012, QStringLiteral("NUMLCT, VALOR, SERDOC"), QStringLiteral("92, 30, 'XY'"));
    // Done last because Pagar writes P. Without a T row these would not be entries with a total.
    Sql(QStringLiteral("update DOCPAG set SITPGTO = 'T' where NUMINT in (1001, 1011)"));

    const auto r = Conferir({dbtools::ocAnalisarPagar, dbtools::ocConverter1N}, true);
    db::Dataset vc;
    vc.setConnection(&ModuloDados->EmpresaAdm);
    vc.setSql(QStringLiteral("select SERDOC from DOCPAGVC where NUMINT = 1001 order by DATAVENC"));
    vc.open();
    QStringList series;
    // Any padding the column brings back is cut, so the comparison sees the bare series.
    for (; !vc.eof(); vc.next())
        series << vc.field(0).asString().trimmed();
    // AB was refused and took 7, the highest series so far in the entry, so the number appears
    // twice.
    EXPECT_EQ(series, (QStringList{QStringLiteral("7"), QStringLiteral("7")}));
    // One refusal does not stop the conversion: both rows became instalments and left DOCPAG, and
    // the total is 30 + 30 = 60.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCPAG where NUMINT in (1002, 1003)")).toInt(), 0);
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select VALORLCTO from DOCPAG where NUMINT = 1001")).toDouble(), 60.0);

    // the second refusal: the line, and the entry as it was
    EXPECT_EQ(Linhas(r, QString::fromUtf8(" na conta a pagar com número interno 1011")).filter(QStringLiteral("ConferirDocumento")).size(), 1);
    // The record is undone as a whole: no instalments, row 1012 still in place, and the T of 1011
    // unchanged.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCPAGVC where NUMINT = 1011")).toInt(), 0);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCPAG where NUMINT = 1012")).toInt(), 1);
    EXPECT_EQ(Valor(QStringLiteral("select SITPGTO from DOCPAG where NUMINT = 1011")).toString(), u"T");
}

// The steps over the older layout's columns: without them nothing happens and nothing is said;
// on a database that keeps them (the categories' code is kept by every one), the reversals find their documents, the cancelled bank movements
// after the closing date go with their categories, and the categories follow their codes.
TEST_F(ConferenciaDoBanco, PassosDoLeiauteAntigo)
{
    ASSERT_TRUE(ModuloDados);
    // The same steps run twice, first on the tables as the program makes them and then with the
    // older columns added, so the columns and the data are the one difference between the runs.
    const std::initializer_list<int> passos{dbtools::ocDocumentosEstornados, dbtools::ocDiarioCancelados, dbtools::ocCategoriaBancaria};
    auto r = Conferir(passos, true);
    EXPECT_EQ(r.Fim, dbtools::EFimDaConferencia::Concluida);
    // Google Test evaluates the streamed message just when the expectation fails, so front() is
    // not called on an empty list.
    EXPECT_TRUE(r.Ocorrencias.empty()) << r.Ocorrencias.front().Descricao.toStdString();

    for (const char *c : {"DOCREC add NUMCTRL int", "DOCREC add NUMCTRLEST int", "DOCPAG add NUMCTRL int", "DIARIO add SITUACAO char(1)"})
        Sql(QStringLiteral("alter table ") + QLatin1String(c));
    // The first reversal pair. 1102, of type R, carries 50 in NUMCTRLEST and 1101 has 50 in
    // NUMCTRL, so 1102 must get 1101 in DocSaidaEstornado.
    Sql(QStringLiteral("insert into DOCREC (NUMINT, NUMCTRL) values (1101, 50)"));
    Sql(QStringLiteral("insert into DOCREC (NUMINT, TIPMOV, NUMCTRLEST) values (1102, 'R', 50)"));
    // The second pair crosses tables: receivable 1103, of type d, points to control number 60,
    // which is that of payable 1201, and the link goes to DocEntradaEstornado. The lower-case
    // letter has to be accepted.
    Pagar(1201, QStringLiteral("NUMCTRL"), QStringLiteral("60"));
    Sql(QStringLiteral("insert into DOCREC (NUMINT, TIPMOV, NUMCTRLEST) values (1103, 'd', 60)"));
    // No document has control number 99, so the link stays null, and the run says nothing about
    // it.
    Sql(QStringLiteral("insert into DOCREC (NUMINT, TIPMOV, NUMCTRLEST) values (1104, 'R', 99)"));
    // Three movements around the closing date of 2024-01-31 set below. 1 is cancelled and later,
    // so it is deleted. 2 is cancelled but falls on the closing date itself, so it stays. 3 is
    // later but not cancelled, so it stays.
    Sql(QStringLiteral("insert into DIARIO (NUMLAN, DATALAN, VALOR, SITUACAO) values (1, '2024-02-10', 10, 'C')"));
    Sql(QStringLiteral("insert into DIARIO (NUMLAN, DATALAN, VALOR, SITUACAO) values (2, '2024-01-31', 20, 'C')"));
    Sql(QStringLiteral("insert into DIARIO (NUMLAN, DATALAN, VALOR, SITUACAO) values (3, '2024-02-10', 30, 'N')"));
    Sql(QStringLiteral("update PEMPRESA set DataFechamentoBanco = '2024-01-31'"));
    Sql(QStringLiteral("insert into EVENTO (CONTAEV, CODEVENTO) values ('3.1', 31)"));
    // Goes away together with movement 1. The next row, of movement 3, has code 31 and no CONTAEV,
    // and takes '3.1' from EVENTO.
    Sql(QStringLiteral("insert into diaevent (NUMLAN, CODEVENTO, VALOR) values (1, 31, 10)"));
    Sql(QStringLiteral("insert into diaevent (NUMLAN, CODEVENTO, VALOR) values (3, 31, 30)"));
    // Code 77 is not inserted into EVENTO here, so the row must keep its 'x' and not be blanked by
    // the lookup that finds nothing.
    Sql(QStringLiteral("insert into diaevent (NUMLAN, CODEVENTO, CONTAEV, VALOR) values (3, 77, 'x', 0)"));

    // The steps change the data and still report nothing, even with warnings on, so the tables are
    // the sole evidence of what they did.
    r = Conferir(passos, true);
    EXPECT_TRUE(r.Ocorrencias.empty()) << r.Ocorrencias.front().Descricao.toStdString();
    struct TCaso {
        const char *sql;
        // Both sides are compared as text, which lets one table of cases hold numbers and strings.
        QVariant esperado;
    };
    const std::vector<TCaso> casos{
        {"select DocSaidaEstornado from DOCREC where NUMINT = 1102", 1101},
        {"select DocEntradaEstornado from DOCREC where NUMINT = 1103", 1201},
        {"select count(*) from DOCREC where NUMINT = 1104 and DocSaidaEstornado is null", 1},
        {"select count(*) from DIARIO where NUMLAN = 1", 0},
        {"select count(*) from diaevent where NUMLAN = 1", 0},
        {"select count(*) from DIARIO where NUMLAN = 2", 1},
        {"select count(*) from DIARIO where NUMLAN = 3", 1},
        {"select CONTAEV from diaevent where NUMLAN = 3 and CODEVENTO = 31", QStringLiteral("3.1")},
        {"select CONTAEV from diaevent where NUMLAN = 3 and CODEVENTO = 77", QStringLiteral("x")},
    };
    for (const TCaso &c : casos)
        EXPECT_EQ(Valor(QString::fromLatin1(c.sql)).toString(), c.esperado.toString()) << c.sql;
}

// The quotation maps: a supplier line without instalments gets them from its text of the older
// layout (the last taking the rounding) or one for the whole, due at its own date or else the
// map's closing; a line with instalments is left; the available quantity comes from the item.
TEST_F(ConferenciaDoBanco, MapasDeCotacao)
{
    // Four supplier lines of one map item cover the four sources of an instalment: its own due
    // date (601), the map's closing date (602), the old text (603), and instalments already there
    // (604).
    ASSERT_TRUE(ModuloDados);
    Sql(QStringLiteral("alter table MapcotSI add VCTOS varchar(250)"));
    Sql(QStringLiteral("insert into MAPCOT (NUMMAP, DATFECMAP) values (5, '2024-03-01')"));
    // The quantity of 8 is what the supplier lines without an available quantity must receive.
    Sql(QStringLiteral("insert into MapcotIt (NUMMAPIT, NUMMAP, NUMREF, QTDE) values (51, 5, 1, 8)"));
    Sql(QStringLiteral("insert into MapcotSI (NUMMAPSI, NUMMAPIT, PAGAR, DATAVENC) values (601, 51, 100, '2024-03-10')"));
    Sql(QStringLiteral("insert into MapcotSI (NUMMAPSI, NUMMAPIT, PAGAR) values (602, 51, 50)"));
    // The days count from the map's closing date, 2024-03-01, which gives 03-31, 04-30 and 05-30.
    // The amounts are 33.33, 33.33 and 100 - 66.66 = 33.34.
    Sql(QStringLiteral("insert into MapcotSI (NUMMAPSI, NUMMAPIT, PAGAR, VCTOS) values (603, 51, 100, 'P\n30\n0,3333\nQ\n60\n0,3333\nP\n90\n0,3333')"));
    // Already has both an available quantity and, below, an instalment. Neither may change: 3 must
    // not become the item's 8.
    Sql(QStringLiteral("insert into MapcotSI (NUMMAPSI, NUMMAPIT, PAGAR, [Qtde disponível]) values (604, 51, 70, 3)"));
    Sql(QStringLiteral("insert into MapcotSIVC (NUMMAPSI, Data, Valor) values (604, '2024-04-01', 70)"));

    const auto r = Conferir({dbtools::ocMapasDeCotacao}, true);
    // The count is of supplier lines, not of maps: there is one map here.
    EXPECT_EQ(r.Registros, 4);
    // The line names the map and not the supplier line, so 601, 602 and 603 give the same text
    // three times. 604 gives none.
    EXPECT_EQ(Linhas(r, QString::fromUtf8(" mapa de cotação número 5")),
              QStringList(3, QStringLiteral("Advt|Campo VCTOS convertido no")));
    db::Dataset vc;
    vc.setConnection(&ModuloDados->EmpresaAdm);
    vc.setSql(QStringLiteral("select NUMMAPSI, Data, Valor from MapcotSIVC order by NUMMAPSI, Data"));
    vc.open();
    QStringList parcelas;
    for (; !vc.eof(); vc.next())
        parcelas << QStringLiteral("%1 %2 %3").arg(vc.field(0).asString(), vc.field(1).value().toDate().toString(Qt::ISODate))
                        .arg(vc.field(2).value().toDouble(), 0, 'f', 2);
    EXPECT_EQ(parcelas, (QStringList{QStringLiteral("601 2024-03-10 100.00"), QStringLiteral("602 2024-03-01 50.00"),
                                     QStringLiteral("603 2024-03-31 33.33"), QStringLiteral("603 2024-04-30 33.33"),
                                     QStringLiteral("603 2024-05-30 33.34"), QStringLiteral("604 2024-04-01 70.00")}));
    // The three lines that had no quantity took the item's 8.
    EXPECT_EQ(Valor(QString::fromUtf8("select count(*) from MapcotSI where [Qtde disponível] = 8")).toInt(), 3);
    EXPECT_EQ(Valor(QString::fromUtf8("select [Qtde disponível] from MapcotSI where NUMMAPSI = 604")).toInt(), 3);
}

TEST_F(ConferenciaDoBanco, PerguntaDoIRRFECancelamento)
{
    ASSERT_TRUE(ModuloDados);
    // The limit lies between the two receivables, 5 and 50. Their flags start as the opposite of
    // what the step writes, so a run that applies it changes both, from SN to NS.
    Sql(QStringLiteral("update PARFN set IRRFMin = 10"));
    Sql(QStringLiteral("insert into DOCREC (NUMINT, IRRF, IRRFRecolhido) values (901, 5, 'S')"));
    Sql(QStringLiteral("insert into DOCREC (NUMINT, IRRF, IRRFRecolhido) values (902, 50, 'N')"));
    QString pergunta;
    // Builds hooks that give a fixed answer and store the question in pergunta, which is captured
    // by reference and so must outlive the run. The runs below show the effect of each answer: 2
    // ends the check, 7 skips the change, 6 applies it.
    const auto responder = [&pergunta](int resposta) {
        dbtools::TGanchosDaConferencia g;
        g.perguntar = [&pergunta, resposta](const QString &t) {
            pergunta = t;
            return resposta;
        };
        return g;
    };
    // The flags of 901 and 902, in that order, as two letters; SN is the starting state.
    const auto estado = [] {
        return Valor(QStringLiteral("select IRRFRecolhido from DOCREC where NUMINT = 901")).toString() +
               Valor(QStringLiteral("select IRRFRecolhido from DOCREC where NUMINT = 902")).toString();
    };
    // The analysis of receivables is on as well, so that a Registros of 0 proves the cancel
    // stopped it too. Alone, the IRRF step would not show that.
    auto r = Conferir({dbtools::ocIndicadorIRRF, dbtools::ocAnalisarReceber}, false, responder(2));
    EXPECT_EQ(r.Fim, dbtools::EFimDaConferencia::Interrompida);
    EXPECT_TRUE(r.AntesDosPassos);
    EXPECT_EQ(r.Registros, 0) << "cancel ends the run before any step";
    // The limit of 10 from PARFN appears in the question formatted as money.
    EXPECT_EQ(pergunta, QString::fromUtf8("Todas as notas com IRRF inferior a R$ 10,00 terão indicador de recolhimento alterado para \"Não\". Você confirma ?"));
    r = Conferir({dbtools::ocIndicadorIRRF, dbtools::ocAnalisarReceber}, false, responder(7));
    EXPECT_EQ(r.Fim, dbtools::EFimDaConferencia::Concluida);
    // Refusing the change is not a cancel: both receivables are still analysed, and the flags stay
    // as they were.
    EXPECT_EQ(r.Registros, 2);
    EXPECT_EQ(estado(), u"SN");
    Conferir({dbtools::ocIndicadorIRRF}, false, responder(6));
    EXPECT_EQ(estado(), u"NS");

    // a cancel asked during the first record stops before the next one, and no later step runs
    Sql(QStringLiteral("update DOCREC set IRRFRecolhido = 'S'"));
    int perguntas = 0;
    dbtools::TGanchosDaConferencia g;
    // Answers no twice and yes from the third question on. The expected single record therefore
    // depends on how often the check asks: one more question before the first record would change
    // the count.
    g.cancelado = [&perguntas] { return ++perguntas > 2; };
    r = Conferir({dbtools::ocAnalisarReceber, dbtools::ocIndicadorIRRF}, false, g);
    EXPECT_EQ(r.Fim, dbtools::EFimDaConferencia::Interrompida);
    EXPECT_EQ(r.Registros, 1);
    // Both flags were set to S beforehand because the IRRF step would turn 901 to N. SS shows that
    // it did not run.
    EXPECT_EQ(estado(), u"SS");
}

TEST_F(ConferenciaDoBanco, RecusadaComOutraEstacaoConectada)
{
    ASSERT_TRUE(ModuloDados);
    db::Connection &adm = ModuloDados->EmpresaAdm;
    // Serves as a probe. With 40 of its own and no instalments, the check corrects the total from
    // 90 to 40, so a 90 read later means it did not touch the data.
    Pagar(1001, QStringLiteral("VALOR, VALORLCTO"), QStringLiteral("40, 90"));
    // this copy's own row does not count; another copy, on its own connection, does
    const qint64 propria = dbtools::RegistrarConexaoDoPrograma(adm, ModuloDados->Empresa, UsuarioConexao, kEstacao, kProcesso);
    db::Connection outra(QStringLiteral("outra"));
    // Pooling=false asks for a session of its own, apart from the one behind Empresa.
    outra.setConnectionString(ModuloDados->Empresa.connectionString() + QStringLiteral(";Pooling=false"));
    outra.open();
    // The row is written through adm but describes outra, with a user, a workstation and a process
    // that all differ from this copy's.
    const qint64 ana = dbtools::RegistrarConexaoDoPrograma(adm, outra, QStringLiteral("ana"), QStringLiteral("ESTACAO2"), 55);
    // EXPECT_THROW would not give access to the message, which must name the user and the
    // workstation so that the person running the check knows whom to ask.
    try {
        Conferir({dbtools::ocAnalisarPagar}, true);
        ADD_FAILURE() << "ran with another workstation connected";
    } catch (const db::Error &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("ana em ESTACAO2"))) << e.what();
    }
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select VALORLCTO from DOCPAG where NUMINT = 1001")).toDouble(), 90.0);
    // Must come before the next expectation: while ana's row stands the check is refused anyway,
    // and the refusal for the user's lack of rights would prove nothing.
    dbtools::RemoverConexaoDoPrograma(adm, ana);
    EXPECT_THROW(Conferir({dbtools::ocAnalisarPagar}, true, {}, QStringLiteral("operador_sem_direito")), db::Error);
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select VALORLCTO from DOCPAG where NUMINT = 1001")).toDouble(), 90.0);
    // The check runs now although outra is still open and this copy's own row is still registered.
    // The total falls from 90 to 40, so the earlier refusals were what protected it.
    EXPECT_EQ(Conferir({dbtools::ocAnalisarPagar}, true).Registros, 1);
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select VALORLCTO from DOCPAG where NUMINT = 1001")).toDouble(), 40.0);
    dbtools::RemoverConexaoDoPrograma(adm, propria);
}

// Order 301 tests the correction of the amount to pay. Order 302 tests the values filled in
// without a line: its two errors concern the missing distributions, and none of the three changes
// to it is reported, even with warnings on.
TEST_F(ConferenciaDoBanco, PedidosDeCompra)
{
    ASSERT_TRUE(ModuloDados);
    // 40.00 of its own and 60.00 of instalments under 90.00 to pay
    Sql(QStringLiteral("insert into PEDIDO (NUMPED, LOCAL, OPERACAO, FORNECEDOR, DATAEMI, DATAVENC, SITPED, VALOR, PAGAR, TOTITENS) "
                       "values (301, '01', '001', 1, '2024-03-01', '2024-03-31', 'A', 40, 90, 40)"));
    // 40 + 60 = 100, which replaces the 90 to pay. The categories and centres are already split
    // for 100, so the correction is the one line for this order.
    Sql(QStringLiteral("insert into PEDIDOVC (NUMPED, DATAVENC, VALOR) values (301, '2024-04-30', 60)"));
    Sql(QStringLiteral("insert into PEDIDOEV (NUMPED, CONTAEV, VALOR) values (301, '1', 100)"));
    Sql(QStringLiteral("insert into PEDIDOCC (NUMPED, CONTACC, VALOR) values (301, '1', 100)"));
    // no items' total yet; settled without its date
    Sql(QStringLiteral("insert into PEDIDO (NUMPED, LOCAL, OPERACAO, FORNECEDOR, DATAEMI, DATAVENC, SITPED, VALOR, PAGAR) "
                       "values (302, '01', '001', 1, '2024-03-01', '2024-03-31', 'B', 25, 30)"));
    const auto r = Conferir({dbtools::ocPedidosDeCompra}, true);
    EXPECT_EQ(r.Registros, 2);
    EXPECT_EQ(Linhas(r, QString::fromUtf8(" no pedido com número 301")),
              QStringList{QString::fromUtf8("Advt|Valor total do lançamento foi corrigido para R$ 100,00")});
    EXPECT_EQ(Linhas(r, QString::fromUtf8(" no pedido com número 302")),
              (QStringList{QString::fromUtf8("Erro|Não foi feita distribuição por categorias"),
                           QString::fromUtf8("Erro|Não foi feita distribuição por centros de custos")}));
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select PAGAR from PEDIDO where NUMPED = 301")).toDouble(), 100.0);
    // 302 begins with a value of 25 and 30 to pay. The items' total takes the 25 and the value
    // then becomes 30, so the old value has to be read before it is overwritten; the other way
    // round both would be 30.
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select TOTITENS from PEDIDO where NUMPED = 302")).toDouble(), 25.0);
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select VALOR from PEDIDO where NUMPED = 302")).toDouble(), 30.0) << "the order's value is what it pays";
    // The settled order without a date receives this fixed one. 301 is not settled, and its date
    // must stay null.
    EXPECT_EQ(Valor(QStringLiteral("select [Data baixa] from PEDIDO where NUMPED = 302")).toDate(), QDate(2000, 1, 1));
    EXPECT_TRUE(Valor(QStringLiteral("select [Data baixa] from PEDIDO where NUMPED = 301")).isNull());
    // Linhas sees just the lines that end with an order's suffix. This loop goes through the whole
    // run, so a line with that command is caught whatever its description.
    for (const auto &o : r.Ocorrencias)
        EXPECT_NE(o.Comando, u"batPedido") << o.Descricao.toStdString();
}

TEST_F(ConferenciaDoBanco, BensComProdutosELancamentosDoAtivo)
{
    ASSERT_TRUE(ModuloDados);
    Sql(QStringLiteral("insert into REF (Numref, Ident, Tipo) values (7000, 'Produto', 'G')"));
    // Has no product, so the check must create one. The two descriptions differ to show which of
    // them becomes its identification: the short one, 'Trator'.
    Sql(QStringLiteral("insert into BENS (NUMBEM, NUMREF, DESRESBEM, DESBEM) values (51, null, 'Trator', 'Trator agrícola')"));
    Sql(QStringLiteral("insert into BENS (NUMBEM, NUMREF, DESRESBEM) values (52, 7000, 'Com produto')"));
    // one occurrence for the first posting, two alike for the second
    Sql(QStringLiteral("insert into OCORBEM (NUMOCO, NUMBEM, DATAOCOR, OCORRENCIA) values (11, 51, '2024-01-31', 'D')"));
    // This occurrence and the next agree in asset, date and letter and differ in SEQ alone, which
    // the posting inserted below does not give. Posting 22 therefore matches both.
    Sql(QStringLiteral("insert into OCORBEM (NUMOCO, NUMBEM, DATAOCOR, OCORRENCIA, SEQ) values (12, 52, '2024-01-31', 'D', '1')"));
    Sql(QStringLiteral("insert into OCORBEM (NUMOCO, NUMBEM, DATAOCOR, OCORRENCIA, SEQ) values (13, 52, '2024-01-31', 'D', '2')"));
    Sql(QStringLiteral("insert into LCTBEM (NUMLCT, NUMBEM, GRUPO, DATALCT, OCORRENCIA) values (21, 51, 'A', '2024-01-31', 'D')"));
    Sql(QStringLiteral("insert into LCTBEM (NUMLCT, NUMBEM, GRUPO, DATALCT, OCORRENCIA) values (22, 52, 'A', '2024-01-31', 'D')"));
    // Read before the check, since the new product should take the next number. The table may hold
    // higher numbers than 7000, so the test does not assume 7001.
    const qint64 maior = Valor(QStringLiteral("select max(Numref) from REF")).toLongLong();

    const auto r = Conferir({dbtools::ocBensComProdutos, dbtools::ocLancamentosDoAtivo}, true);
    // No line is expected; reporting each one as a failure shows its table and text, which a
    // comparison of counts would not.
    for (const auto &o : r.Ocorrencias)
        ADD_FAILURE() << o.Tabela.toStdString() << ": " << o.Descricao.toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select NUMREF from BENS where NUMBEM = 51")).toLongLong(), maior + 1);
    // An asset that already has a product keeps it.
    EXPECT_EQ(Valor(QStringLiteral("select NUMREF from BENS where NUMBEM = 52")).toLongLong(), 7000);
    EXPECT_EQ(Valor(QStringLiteral("select Ident from REF where Numref = %1").arg(maior + 1)).toString(), u"Trator");
    EXPECT_EQ(Valor(QStringLiteral("select Tipo from REF where Numref = %1").arg(maior + 1)).toString(), u"A");
    // Posting 21 has one occurrence with the same asset, date and letter, so it is linked to it.
    EXPECT_EQ(Valor(QStringLiteral("select NUMOCO from LCTBEM where NUMLCT = 21")).toInt(), 11);
    EXPECT_TRUE(Valor(QStringLiteral("select NUMOCO from LCTBEM where NUMLCT = 22")).isNull()) << "two occurrences alike: left as it was";
}

// The movement type comes from a letter kept in the operation. The same steps run without that
// column and then with it, over a payable and a receivable that share operation 001.
TEST_F(ConferenciaDoBanco, TipoDeMovimentoPelaOperacao)
{
    ASSERT_TRUE(ModuloDados);
    Pagar(1101, QStringLiteral("VALOR, VALORLCTO"), QStringLiteral("0, 0"));
    Sql(QStringLiteral("insert into DOCREC (NUMINT, LOCAL, FILIAL, OPERACAO, CLIENTE, DATAEMI, DATAVENC, SITPGTO) "
                       "values (1102, '01', '02', '001', 1, '2024-03-01', '2024-03-31', 'P')"));
    // without the operations' movement letter the type stays unknown, and nothing fails
    auto r = Conferir({dbtools::ocAnalisarPagar, dbtools::ocAnalisarReceber, dbtools::ocTipoDeMovimento}, false);
    // Without the column the type stays null, as opposed to the receivable in the second run,
    // which is written.
    EXPECT_TRUE(Valor(QStringLiteral("select Tipo from DOCPAG where NUMINT = 1101")).isNull());
    for (const auto &o : r.Ocorrencias)
        EXPECT_NE(o.Comando, u"ConferirDocumento") << o.Descricao.toStdString();
    // a database converted from the older layout keeps it
    Sql(QStringLiteral("alter table OPERACAO add TIPMOV char(1)"));
    // One letter for both documents: E suits the payable, which becomes "Entrada", and contradicts
    // the receivable, which gives an error.
    Sql(QStringLiteral("update OPERACAO set TIPMOV = 'E' where OPERACAO = '001'"));
    r = Conferir({dbtools::ocAnalisarPagar, dbtools::ocAnalisarReceber, dbtools::ocTipoDeMovimento}, false);
    EXPECT_EQ(Valor(QStringLiteral("select Tipo from DOCPAG where NUMINT = 1101")).toString(), u"Entrada");
    EXPECT_EQ(Valor(QStringLiteral("select Tipo from DOCREC where NUMINT = 1102")).toString(), QString());
    // toString() gives an empty text for null as well, so this is the expectation that shows the
    // column was written.
    EXPECT_FALSE(Valor(QStringLiteral("select Tipo from DOCREC where NUMINT = 1102")).isNull());
    EXPECT_EQ(Linhas(r, QString::fromUtf8(" na conta a receber com número interno 1102")),
              QStringList{QString::fromUtf8("Erro|Operação incoerente com movimento")});
}

// Checks the confirmation window alone, with no database behind it: when its button may be
// pressed, and which options it hands over.
TEST(ConfirmaConferencia, ExecutarSoComUmaOpcao)
{
    TConfirmaConferencia janela;
    EXPECT_EQ(janela.clbOpcoes->count(), dbtools::kOpcoesDaConferencia);
    EXPECT_FALSE(janela.btnSim->isEnabled());
    janela.chbMostrarAdvertencias->setChecked(true);
    EXPECT_FALSE(janela.btnSim->isEnabled()) << "the warnings alone run nothing";
    janela.cbxVerificarTudo->setChecked(true);
    // Checking everything is enough to run, without marking options one by one. The list is locked
    // meanwhile, so a single mark cannot contradict it.
    EXPECT_TRUE(janela.btnSim->isEnabled());
    EXPECT_FALSE(janela.clbOpcoes->isEnabled());
    // Copied now, to be compared after the box is cleared. Checking everything selects exactly the
    // options reported as available; the others stay false.
    const auto o = janela.Opcoes();
    for (int i = 0; i < dbtools::kOpcoesDaConferencia; ++i)
        EXPECT_EQ(o[size_t(i)], dbtools::OpcaoDaConferenciaDisponivel(i)) << i;
    // Clearing the box unlocks the list but does not restore the earlier marks, so the user can
    // start from the full selection and take options out.
    janela.cbxVerificarTudo->setChecked(false);
    EXPECT_TRUE(janela.clbOpcoes->isEnabled());
    EXPECT_EQ(janela.Opcoes(), o) << "the checks stay";
}

}
