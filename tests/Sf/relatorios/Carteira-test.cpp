// Every financial report read over one portfolio (tests/Sf/support/CarteiraDosRelatorios): each
// report's rows hold the case its rule is about, and its totals equal sums the test makes itself
// over the document tables, so a report that drops or doubles a row of another report's fixture
// is caught too.
#include "Sf/relatorios/CategoriasPorPeriodo.h"
#include "Sf/relatorios/CentrosDeCusto.h"
#include "Sf/relatorios/ConciliacaoFornecedores.h"
#include "Sf/relatorios/ConsumoPorCentroDeCusto.h"
#include "Sf/relatorios/ContasDiario.h"
#include "Sf/relatorios/DespesasXFaturamento.h"
#include "Sf/relatorios/EdicaoSaldoCentroCusto.h"
#include "Sf/relatorios/EvolucaoDiaria.h"
#include "Sf/relatorios/ListagensFinanceiras.h"
#include "Sf/relatorios/MembrosFinanceiros.h"
#include "Sf/relatorios/PagamentosERentabilidade.h"
#include "Sf/relatorios/PlanilhaMensal.h"
#include "Sf/relatorios/PosicaoFinanceiraDeFornecedores.h"
#include "Sf/relatorios/PrevistoXRealizado.h"
#include "Sf/relatorios/Processos.h"
#include "Sf/support/CarteiraDosRelatorios.h"
#include "Repositorio/core/Conexao.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "support/ModuloConectado.h"
#include "support/PreviaPdfEPlanilha.h"

#include "../../Repositorio/reports/ItensPreparados.h"
#include "platform/report/CellGrid.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QRadioButton>
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

using namespace sf;
using testsupport::DiaDaCarteira;
using testsupport::textos;

namespace carteira_teste {

// The day comes first and the month is March unless given. D(1, 4) is used throughout as the end
// of March: compared with "less than", it takes in the whole of 31/03 at whatever hour.
QDate D(int d, int m = 3) { return DiaDaCarteira(d, m); }
// Midnight at the start of the day, the form in which the limits of a period are bound to the
// test's own statements.
QDateTime Meia(const QDate &d) { return QDateTime(d, QTime(0, 0)); }

// One row of a result, by column name. c() uses at(), so a misspelled name throws instead of
// reading as zero; names must match in case and accents. d() and i() turn a null into 0. The map
// is sorted by name, which matters to Somar and NumerosDe: they take its first entry, the first
// column in alphabetical order and not the first one selected.
struct Linha {
    std::map<QString, QVariant> v;
    QVariant c(const char *nome) const { return v.at(QString::fromUtf8(nome)); }
    double d(const char *nome) const { return c(nome).toDouble(); }
    int i(const char *nome) const { return c(nome).toInt(); }
};

// Writes a figure as the reports print it in Brazilian format, with a dot for thousands, a comma
// and two decimals: 1234.5 becomes "1.234,50". It is for comparing printed texts; sums are
// compared as numbers.
QString Moeda(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }

// Builds the portfolio anew for each test and gives it the means to work out its own expected
// figures. Ler runs a statement and keeps its rows, and Somar, Numeros, NumerosDe and Soma reduce
// such rows to a total or a set of document numbers. A test compares what the report's statement
// or reader gives with what these give over the tables.
class RelatoriosDaCarteira : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // Without a connected module there is nothing to fill, so the portfolio is skipped. The
        // tests repeat the check on ModuloDados at their start, because returning from here does
        // not by itself stop a test's body.
        if (HasFatalFailure() || !ModuloDados)
            return;
        testsupport::MontarCarteiraDosRelatorios(ModuloDados->Empresa, ModuloDados->Geral);
    }

    // a login a test made for another station goes once the company's database is gone
    void TearDown() override
    {
        // The kind of server is asked for while the module is still connected, and the role is
        // dropped after the base class has finished. PostgreSQL refuses to drop a role that still
        // holds privileges in a database, so the order of these steps matters.
        const bool noServidor = NoPostgres();
        ModuloConectado::TearDown();
        if (noServidor && !outroLogin.isEmpty()) {
            db::Connection c(QStringLiteral("limpeza"));
            // Roles belong to the whole server and not to one database, so the role can be dropped
            // from the "postgres" database after the company's own is gone. IF EXISTS covers a
            // test that chose the name and failed before creating the login.
            c.setConnectionString(ServidorPostgres(QStringLiteral("postgres")));
            c.open();
            c.executeNative(QStringLiteral("DROP ROLE IF EXISTS \"%1\"").arg(outroLogin));
        }
    }
    // Stays empty unless a test creates a second login. It is filled in before the login is
    // created, so TearDown knows the name even if the test stops halfway.
    QString outroLogin;

    // A statement with its period bound as the listings bind it (or by the given values).
    static std::vector<Linha> Ler(QString sql, const TPeriodoDaListagem &p = {}, std::initializer_list<std::pair<QString, QVariant>> valores = {})
    {
        db::Dataset q;
        q.setConnection(&ModuloDados->Empresa);
        q.setLockType(db::LockType::ReadOnly);
        // The statement is taken by value because it is changed here: the places reserved for a
        // filter are emptied, so the report's statement runs over the whole portfolio. Both
        // spellings are handled, since the statements do not all use the same one.
        q.setSql(sql.replace(QStringLiteral("/*RESTRICAO*/"), QString()).replace(QStringLiteral("/*WHERE*/"), QString()));
        // The period is bound just when at least one of its dates is valid. A statement that has
        // no period parameters is passed with the default, empty period and never reaches
        // PassarPeriodo; its own parameters, if any, follow from the list.
        if (p.De.isValid() || p.Ate.isValid())
            PassarPeriodo(q, p);
        for (const auto &[nome, valor] : valores)
            q.paramByName(nome).setValue(valor);
        q.open();
        std::vector<Linha> r;
        for (; !q.eof(); q.next()) {
            // The whole result is copied before the dataset goes out of scope. Since the columns
            // go into a map, two columns with the same name would leave the later value, so joined
            // statements need distinct names.
            Linha l;
            for (int i = 0; i < q.fieldCount(); ++i)
                l.v[q.field(i).fieldName()] = q.field(i).value();
            r.push_back(std::move(l));
        }
        return r;
    }

    // The faturas as the report walks them: under each fatura's row its origins ("Origem") and
    // the documents it produced ("Destino"), each with the fatura's columns.
    static std::vector<Linha> LerFaturas(bool receber)
    {
        // Repeats the nesting of the report: one query for the faturas, then for each of them
        // every detail query with the fatura's number bound. A fatura with neither origins nor
        // destinations leaves no row in the result.
        std::vector<Linha> r;
        const auto detalhes = DetalhesDasFaturas(receber);
        for (const Linha &f : Ler(SqlDasFaturas(receber)))
            for (const auto &[nome, sql] : detalhes)
                for (Linha l : Ler(sql, {}, {{QStringLiteral("FATURA"), f.v.at(QStringLiteral("Fatura"))}})) {
                    l.v[QStringLiteral("Papel")] = nome == QLatin1String("Origens") ? QStringLiteral("Origem") : QStringLiteral("Destino");
                    // The detail's number and value are copied under the names the tests use for
                    // the report's columns. This happens before the fatura's columns are added, so
                    // that the detail's own figures hold those names.
                    l.v[QString::fromUtf8("Nº Interno")] = l.v.at(QStringLiteral("NUMINT"));
                    l.v[QStringLiteral("Valor")] = l.v.at(QStringLiteral("VALOR"));
                    // emplace() leaves an existing entry alone. Where fatura and detail share a
                    // column name, the detail's value is the one kept; an assignment here would
                    // replace each origin's figures with those of its fatura.
                    for (const auto &[coluna, valor] : f.v)
                        l.v.emplace(coluna, valor);
                    r.push_back(std::move(l));
                }
        return r;
    }

    // One sum the test writes itself over the document tables.
    static double Somar(const QString &sql, std::initializer_list<std::pair<QString, QVariant>> valores = {})
    {
        // Takes the first column by name of the first row, so the statement should select a single
        // value. A sum over no rows comes back as null and counts as 0, as does an empty result.
        // Tests for which 0 would prove nothing therefore add a check that the figure is above
        // zero or the set not empty.
        const auto linhas = Ler(sql, {}, valores);
        return linhas.empty() ? 0 : linhas.front().v.begin()->second.toDouble();
    }

    // The document numbers as a multiset, so a document listed twice differs from one listed once.
    // This is what catches a join that doubles rows; a plain set would hide it.
    static std::multiset<int> Numeros(const std::vector<Linha> &linhas, const char *coluna)
    {
        std::multiset<int> r;
        for (const Linha &l : linhas)
            r.insert(l.i(coluna));
        return r;
    }
    // The same for a statement of the test's own. A second column is allowed as long as its name
    // sorts after the number's: statements selecting NUMINT or N together with V work because
    // those names come before "V".
    static std::multiset<int> NumerosDe(const QString &sql, std::initializer_list<std::pair<QString, QVariant>> valores = {})
    {
        std::multiset<int> r;
        for (const Linha &l : Ler(sql, {}, valores))
            r.insert(l.v.begin()->second.toInt());
        return r;
    }
    // Adds one column over the rows read. Nulls count as 0, as they do in an SQL sum that skips
    // them.
    static double Soma(const std::vector<Linha> &linhas, const char *coluna)
    {
        double s = 0;
        for (const Linha &l : linhas)
            s += l.d(coluna);
        return s;
    }
};

// The daily evolution: each day's receipts and payments are the rows the test reads of the
// documents and instalments (settled at their payment day and paid value, pending at their due
// day and value, a document split in instalments only by them); March 1st moves nothing and
// prints 0 in, 0 out, and the analytic report has no line on it.
TEST_F(RelatoriosDaCarteira, EvolucaoDiaria)
{
    if (!ModuloDados)
        return;
    // All 31 days are put in beforehand with zeros. This makes the size comparison meaningful,
    // since the report must return quiet days too, and it lets later steps drop whatever falls
    // outside March by simply not finding its day.
    std::map<QDate, std::pair<double, double>> esperado;
    for (QDate d = D(1); d <= D(31); d = d.addDays(1))
        esperado[d] = {0, 0};
    for (const QString lado : {QStringLiteral("DOCREC"), QStringLiteral("DOCPAG")})
        for (const Linha &l : Ler(QStringLiteral("select coalesce(nullif(rtrim(SITPGTO), ''), 'P') as S, DATAVENC, DATAPGTO, VALOR, VALORPAGO from %1 d "
                                                 "where not exists (select 1 from %1VC x where x.NUMINT = d.NUMINT) "
                                                 "union all select coalesce(nullif(rtrim(SITPGTO), ''), 'P'), DATAVENC, DATAPGTO, VALOR, VALORPAGO from %1VC")
                                      .arg(lado))) {
            const QString s = l.c("S").toString();
            if (s != u"P" && s != u"Q")
                continue;
            // The situation decides both the day and the amount. A document due on 5 March for 100
            // and paid on 9 March with 102 counts 102 on the 9th and nothing on the 5th.
            const QDate dia = l.c(s == u"Q" ? "DATAPGTO" : "DATAVENC").toDateTime().date();
            const double v = l.d(s == u"Q" ? "VALORPAGO" : "VALOR");
            // Payments are kept as negative numbers: a payable of 60 adds -60 to the second figure
            // of the pair. That is why the balance further down is Entradas plus Saidas and not
            // their difference.
            if (auto it = esperado.find(dia); it != esperado.end())
                (lado == u"DOCREC" ? it->second.first : it->second.second) += lado == u"DOCREC" ? v : -v;
        }
    TOpcoesEvolucao o;
    o.DataInicial = D(1);
    o.DataFinal = D(31);
    o.Quitados = o.Pendentes = true;
    const auto dias = LerEvolucaoDiaria(ModuloDados->Empresa, o);
    // Stops here if the number of days differs, since the loop looks each day up with at(), and
    // front() below needs a list that is not empty.
    ASSERT_EQ(dias.size(), esperado.size());
    double saldo = 0, saldoEsperado = 0;
    for (const TDiaDoFluxo &d : dias) {
        const auto &[entra, sai] = esperado.at(d.Dia);
        EXPECT_NEAR(d.Entradas, entra, 0.001) << d.Dia.toString(Qt::ISODate).toStdString();
        EXPECT_NEAR(d.Saidas, sai, 0.001) << d.Dia.toString(Qt::ISODate).toStdString();
        saldo += d.Entradas + d.Saidas;
        saldoEsperado += entra + sai;
    }
    EXPECT_NEAR(saldo, saldoEsperado, 0.001);
    EXPECT_EQ(dias.front().Dia, D(1));
    EXPECT_EQ(dias.front().Entradas, 0);
    EXPECT_EQ(dias.front().Saidas, 0);
    // The analytic reading has no entry for a day without movement, unlike the daily one, which
    // returns the day with zeros. The same options serve both readings, so the difference lies in
    // the readers and not in what was asked.
    for (const TMovimentoAnalitico &m : LerEvolucaoAnalitica(ModuloDados->Empresa, o))
        EXPECT_NE(m.Vencimento, D(1)) << m.Interno;
}

// "Relatório financeiro diário": pending lists the 'P' and 'S' documents and the 'P'
// instalments, none of 0 (nor forecasts, renegotiated or cancelled ones); settled lists the 'Q' and 'B'
// documents and the 'Q' instalments; each side's totals equal the test's sums.
TEST_F(RelatoriosDaCarteira, ContasDiario)
{
    if (!ModuloDados)
        return;
    // The four combinations of side and situation share one body. SCOPED_TRACE adds the
    // combination to a failure message, without which the four would look alike.
    for (bool receber : {false, true})
        for (bool quitadas : {false, true}) {
            SCOPED_TRACE(testing::Message() << "receber " << receber << " quitadas " << quitadas);
            const QString lado = receber ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG");
            TOpcoesContasDiario o;
            o.Receber = receber;
            o.Quitadas = quitadas;
            o.PorQuitacao = true;
            o.DataInicial = D(1);
            o.DataFinal = D(31);
            db::Dataset q;
            q.setConnection(&ModuloDados->Empresa);
            q.setSql(QString(SqlDasContasDiario(o)).replace(QStringLiteral("/*RESTRICAO*/"), QString()));
            const auto linhas = LerContasDiario(q, o);
            std::multiset<int> lidos;
            double total = 0;
            for (const TLinhaContasDiario &l : linhas) {
                lidos.insert(int(l.Interno));
                // The amount that counts follows the situation: what was paid for settled rows,
                // the value of the instalment for pending ones. The statement below does the same,
                // giving VALORPAGO or VALOR the common name V.
                total += quitadas ? l.Pago : l.Parcela;
            }
            // A written-off document ("B") is placed in the period by DATASIT, a paid one by
            // DATAPGTO. Instalments have no such case: just "Q" is accepted for them, by their own
            // payment date. The type is always taken from the document, so an instalment of a
            // forecast is excluded through its join.
            const QString documentos = quitadas
                ? QString::fromUtf8("select NUMINT, VALORPAGO as V from %1 d where Tipo <> 'Previsão' and SITPGTO in ('Q','B') and "
                                 "(case when SITPGTO = 'B' then DATASIT else DATAPGTO end) >= :DE and (case when SITPGTO = 'B' then DATASIT else DATAPGTO end) < :ATE "
                                 "and not exists (select 1 from %1VC x where x.NUMINT = d.NUMINT) "
                                 "union all select v.NUMINT, v.VALORPAGO from %1VC v join %1 d on d.NUMINT = v.NUMINT where d.Tipo <> 'Previsão' "
                                 "and v.SITPGTO = 'Q' and v.DATAPGTO >= :DE and v.DATAPGTO < :ATE")
                : QString::fromUtf8("select NUMINT, VALOR as V from %1 d where Tipo <> 'Previsão' and SITPGTO in ('P','S') and VALOR > 0 "
                                 "and DATAVENC >= :DE and DATAVENC < :ATE "
                                 "and not exists (select 1 from %1VC x where x.NUMINT = d.NUMINT) "
                                 "union all select v.NUMINT, v.VALOR from %1VC v join %1 d on d.NUMINT = v.NUMINT where d.Tipo <> 'Previsão' "
                                 "and v.SITPGTO = 'P' and v.VALOR > 0 and v.DATAVENC >= :DE and v.DATAVENC < :ATE");
            // The upper limit is midnight of 1 April and is compared with "less than", so a
            // payment made on 31 March in the afternoon is inside the period and one at the
            // following midnight is outside.
            const std::initializer_list<std::pair<QString, QVariant>> periodo{{QStringLiteral("DE"), Meia(D(1))}, {QStringLiteral("ATE"), Meia(D(1, 4))}};
            // The set of numbers is compared as well as the total, because two mistakes of the
            // same amount, one row missing and another doubled, would leave the sum unchanged.
            EXPECT_EQ(lidos, NumerosDe(documentos.arg(lado), periodo));
            EXPECT_NEAR(total, Somar(QStringLiteral("select sum(V) from (%1) t").arg(documentos.arg(lado)), periodo), 0.001);
            // These documents must be absent from all four listings, whichever side and situation
            // is asked for. Comparing with the test's own query would not show it if the query
            // shared the mistake, so they are named directly.
            for (int fora : {105, 107, 104, 205, 203, 501, 504})
                EXPECT_EQ(lidos.count(fora), 0u) << fora;
        }
}

// The forecasts: the written-off one listed with its planned amount and "Disponível" 0; the
// planned and realised totals equal the cost-centre rows of the forecasts due in the period and
// what documents realised of them.
TEST_F(RelatoriosDaCarteira, Previsoes)
{
    if (!ModuloDados)
        return;
    // The period is passed twice for different purposes: first to build the statement, then to
    // bind the dates to its parameters. The two must be the same.
    const auto linhas = Ler(SqlDasPrevisoes(false, {D(1), D(31)}), {D(1), D(31)});
    const std::initializer_list<std::pair<QString, QVariant>> periodo{{QStringLiteral("DE"), Meia(D(1))}, {QStringLiteral("ATE"), Meia(D(1, 4))}};
    const QString previsoes = QString::fromUtf8("select NUMINT from DOCPAG where Tipo = 'Previsão' and DATAVENC >= :DE and DATAVENC < :ATE");
    // The report has a line for each cost-centre row of a forecast and not for each forecast, so
    // the expected numbers come from DOCPAGCC. A forecast divided over two centres must appear
    // twice.
    EXPECT_EQ(Numeros(linhas, "NUMINT"), NumerosDe(QStringLiteral("select NUMDOC from DOCPAGCC where NUMDOC in (%1)").arg(previsoes), periodo));
    // Looks for the written-off forecast by its number. The ASSERT comes before the reads because
    // the iterator cannot be followed when nothing was found.
    const auto baixada = std::find_if(linhas.begin(), linhas.end(), [](const Linha &l) { return l.i("NUMINT") == 502; });
    ASSERT_NE(baixada, linhas.end());
    EXPECT_DOUBLE_EQ(baixada->d("VALPREV"), 80);
    EXPECT_DOUBLE_EQ(baixada->d("Disponível"), 0);
    // The three totals come from the same table through different links. What was planned is
    // VALPREV on the forecast's own rows; what was realised is VALOR on the rows of other
    // documents that name the forecast in NUMPREV; what is available is the VALOR left on the
    // forecast's own rows.
    EXPECT_NEAR(Soma(linhas, "VALPREV"), Somar(QStringLiteral("select sum(VALPREV) from DOCPAGCC where NUMDOC in (%1)").arg(previsoes), periodo), 0.001);
    EXPECT_NEAR(Soma(linhas, "Realizado"), Somar(QStringLiteral("select sum(VALOR) from DOCPAGCC where NUMPREV in (%1)").arg(previsoes), periodo), 0.001);
    EXPECT_NEAR(Soma(linhas, "Disponível"), Somar(QStringLiteral("select sum(VALOR) from DOCPAGCC where NUMDOC in (%1)").arg(previsoes), periodo), 0.001);
}

// The faturas of each side: under each fatura its origins of the register that carry its number
// (an origin row carrying another fatura's number is not listed under it) and the documents
// carrying its number outside its register, those it produced; each fatura's origin and
// produced sums equal the test's.
TEST_F(RelatoriosDaCarteira, FaturasComOrigens)
{
    if (!ModuloDados)
        return;
    for (bool receber : {true, false}) {
        const auto linhas = LerFaturas(receber);
        const QString lado = receber ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG");
        // The numbers are shared between the sides in the portfolio: 1 and 2 are receivable, 3 is
        // payable. Each is examined on its own, so a row listed under the wrong fatura shows up
        // even when the grand total is right.
        for (int fatura : receber ? std::vector<int>{1, 2} : std::vector<int>{3}) {
            SCOPED_TRACE(fatura);
            std::vector<Linha> origens, destinos;
            for (const Linha &l : linhas)
                if (l.i("Fatura") == fatura)
                    (l.c("Papel").toString().trimmed() == u"Origem" ? origens : destinos).push_back(l);
            const std::initializer_list<std::pair<QString, QVariant>> f{{QStringLiteral("F"), fatura}};
            // An origin counts when the register holds it under this fatura and the document
            // itself also carries the same number. The second condition is in the join; with the
            // register alone, a document now belonging to another fatura would be expected here.
            const QString daFatura =
                QStringLiteral("select o.NUMINT from %1OF o join %1 d on d.NUMINT = o.NUMINT and d.FATURA = o.FATURA where o.FATURA = :F").arg(lado);
            const auto listados = Numeros(origens, "Nº Interno"), doRegistro = NumerosDe(daFatura, f);
            // Fatura 2 is left out of this check because an empty list is right for it. For the
            // others an empty list would make the comparisons that follow agree on nothing.
            if (fatura != 2) // 2's only origin row is in 1's register
                EXPECT_FALSE(doRegistro.empty());
            // Compared as sets because a document divided into instalments is listed on its own
            // row and again for each instalment, all with the same number. Whether the repetitions
            // are right is settled by the sum that follows.
            EXPECT_EQ(std::set<int>(listados.begin(), listados.end()), std::set<int>(doRegistro.begin(), doRegistro.end()));
            // Three parts: documents without instalments, the instalments, and the own rows of the
            // documents that have them. A document of 100 in two instalments of 50 therefore adds
            // 200 to this sum, 100 for its row and 50 twice.
            EXPECT_NEAR(Soma(origens, "Valor"),
                        Somar(QStringLiteral("select sum(VALOR) from %2 where NUMINT in (%1) and not exists (select 1 from %2VC v where v.NUMINT = %2.NUMINT)")
                                  .arg(daFatura, lado),
                              f)
                            + Somar(QStringLiteral("select sum(VALOR) from %2VC where NUMINT in (%1)").arg(daFatura, lado), f)
                            + Somar(QStringLiteral("select sum(VALOR) from %2 where NUMINT in (%1) and exists (select 1 from %2VC v where v.NUMINT = %2.NUMINT)")
                                        .arg(daFatura, lado),
                                    f),
                        0.001);
            // A produced document carries the fatura's number but has no register row for it.
            // These are listed once each, so here the numbers are compared with their repetitions
            // and the sum takes VALOR directly.
            const QString produzidos =
                QStringLiteral("from %1 d where FATURA = :F and not exists (select 1 from %1OF o where o.NUMINT = d.NUMINT and o.FATURA = d.FATURA)").arg(lado);
            EXPECT_EQ(Numeros(destinos, "Nº Interno"), NumerosDe(QStringLiteral("select NUMINT ") + produzidos, f));
            EXPECT_NEAR(Soma(destinos, "Valor"), Somar(QStringLiteral("select sum(VALOR) ") + produzidos, f), 0.001);
            // Document 712 must not be an origin of any of the faturas examined, on either side.
            EXPECT_EQ(Numeros(origens, "Nº Interno").count(712), 0u);
        }
    }
}

// The overdue items of the last ten days: due yesterday is 1 day late, due today not listed;
// the total equals the pending documents of value due before today.
TEST_F(RelatoriosDaCarteira, Atrasos)
{
    if (!ModuloDados)
        return;
    // This test is tied to the day it runs and not to March, as the delay is counted up to today.
    // The period goes from ten days ago to today, and today's midnight is an open limit, so what
    // falls due today is outside it.
    const QDate hoje = QDate::currentDate();
    const auto linhas = Ler(SqlDosAtrasos(false, {hoje.addDays(-10), hoje}), {hoje.addDays(-10), hoje});
    const std::initializer_list<std::pair<QString, QVariant>> periodo{{QStringLiteral("DE"), Meia(hoje.addDays(-10))}, {QStringLiteral("ATE"), Meia(hoje)}};
    const QString vencidos = QString::fromUtf8("from DOCPAG where SITPGTO = 'P' and VALOR > 0 and Tipo <> 'Previsão' and DATAVENC >= :DE and DATAVENC < :ATE");
    EXPECT_EQ(Numeros(linhas, "Nº Interno"), NumerosDe(QStringLiteral("select NUMINT ") + vencidos, periodo));
    EXPECT_NEAR(Soma(linhas, "Valor"), Somar(QStringLiteral("select sum(VALOR) ") + vencidos, periodo), 0.001);
    const auto ontem = std::find_if(linhas.begin(), linhas.end(), [](const Linha &l) { return l.i("Nº Interno") == 801; });
    ASSERT_NE(ontem, linhas.end());
    // The delay is counted in whole days: due yesterday, 1. Number 802 is then checked by name, so
    // that a limit taken as "up to and including" today would be noticed.
    EXPECT_EQ(ontem->i("Atraso"), 1);
    EXPECT_EQ(Numeros(linhas, "Nº Interno").count(802), 0u);
}

// The cancelled receivables of March: the one without cost centre, place or customer and the
// one over three cost centres each listed once; the total equals the cancelled documents'.
TEST_F(RelatoriosDaCarteira, Cancelados)
{
    if (!ModuloDados)
        return;
    const auto linhas = Ler(SqlDosCancelados(0, {D(1), D(31)}), {D(1), D(31)});
    const std::initializer_list<std::pair<QString, QVariant>> periodo{{QStringLiteral("DE"), Meia(D(1))}, {QStringLiteral("ATE"), Meia(D(1, 4))}};
    // Cancelled documents are placed in the period by DATAALT and not by their due date, and they
    // are valued by VALORLCTO. Both choices must match those of the report's statement.
    const QString cancelados = QStringLiteral("from DOCREC where SITPGTO = 'C' and DATAALT >= :DE and DATAALT < :ATE");
    EXPECT_EQ(Numeros(linhas, "Interno"), NumerosDe(QStringLiteral("select NUMINT ") + cancelados, periodo));
    // The two documents test opposite dangers of the joins. One has no centre, place or customer
    // and would vanish with inner joins; the other has three centres and would appear three times
    // if each of them gave a row. Each must be found exactly once.
    EXPECT_EQ(Numeros(linhas, "Interno").count(203), 1u);
    EXPECT_EQ(Numeros(linhas, "Interno").count(204), 1u);
    EXPECT_NEAR(Soma(linhas, "Valor"), Somar(QStringLiteral("select sum(VALORLCTO) ") + cancelados, periodo), 0.001);
}

// The discounted titles of March: a receivable never discounted is not listed; a title's own
// amounts count on its first line however often it was reversed, so the totals equal the titles'
// values, their discounts and their receipts; the reversals equal the reversal documents'.
TEST_F(RelatoriosDaCarteira, TitulosDescontados)
{
    if (!ModuloDados)
        return;
    const auto linhas = Ler(SqlDosTitulosDescontados({D(1), D(31)}), {D(1), D(31)});
    const std::initializer_list<std::pair<QString, QVariant>> periodo{{QStringLiteral("DE"), Meia(D(1))}, {QStringLiteral("ATE"), Meia(D(1, 4))}};
    // The discounts are documents themselves, of type "Desconto", and point at their title through
    // NUMDESC. The period applies to the date of the discount and not to any date of the title.
    const QString descontados = QStringLiteral("select NUMDESC from DOCREC where Tipo = 'Desconto' and DATAPGTO >= :DE and DATAPGTO < :ATE");
    const auto lidos = Numeros(linhas, "Numint");
    // A title reversed more than once has several lines, so its number repeats and the comparison
    // is made between sets. The titles are worked out in a lambda so that both sides can be turned
    // into sets in one expression.
    EXPECT_EQ(std::set<int>(lidos.begin(), lidos.end()), [&] { const auto n = NumerosDe(descontados, periodo); return std::set<int>(n.begin(), n.end()); }());
    EXPECT_EQ(lidos.count(1005), 0u);
    double original = 0, desconto = 0, recebido = 0;
    // The title's own amounts are taken from the line numbered 1. A title of 500 with two
    // reversals has its 500 repeated in meaning but counted once; adding every line would give
    // 1000. The reversals differ from line to line, so they are added over all lines further down.
    for (const Linha &l : linhas)
        if (l.i("Linha") == 1) {
            original += l.d("Valor Original");
            desconto += l.d("ValorDesconto");
            recebido += l.d("Valor Recebimento");
        }
    EXPECT_NEAR(original, Somar(QStringLiteral("select sum(VALORLCTO) from DOCREC where NUMINT in (%1)").arg(descontados), periodo), 0.001);
    EXPECT_NEAR(desconto, Somar(QStringLiteral("select sum(VALORPAGO) from DOCREC where Tipo = 'Desconto' and DATAPGTO >= :DE and DATAPGTO < :ATE"), periodo), 0.001);
    // What was received depends on the situation of the title. A settled one counts what was paid
    // on it; for a written-off one the amount comes from the discount documents pointing at it.
    // The two situations exclude each other, so no title is counted in both parts.
    EXPECT_NEAR(recebido,
                Somar(QStringLiteral("select sum(VALORPAGO) from DOCREC where NUMINT in (%1) and SITPGTO = 'Q'").arg(descontados), periodo)
                    + Somar(QStringLiteral("select sum(b.VALORPAGO) from DOCREC t join DOCREC b on b.NUMDESC = t.NUMINT and b.Tipo = 'Desconto' "
                                           "where t.NUMINT in (%1) and t.SITPGTO = 'B'").arg(descontados), periodo),
                0.001);
    // A reversal is on the payable side: a DOCPAG document of type "Desconto" whose NUMDESC names
    // the title. No date is asked of it here, just that its title was discounted in the period.
    EXPECT_NEAR(Soma(linhas, "Valor Estornado"),
                Somar(QStringLiteral("select sum(VALORPAGO) from DOCPAG where Tipo = 'Desconto' and NUMDESC in (%1)").arg(descontados), periodo), 0.001);
}

// Profitability of March by account group: revenue 1,000.00 and expense 750.00 on centre 01 give
// "Resultado" 250,00 and "Rentabilidade" 25,00 %; the report's revenue and expenses equal the
// journal's lines of groups 3 and 4 in the period (April's entry left out).
TEST_F(RelatoriosDaCarteira, Rentabilidade)
{
    if (!ModuloDados)
        return;
    TRelatorioRentabilidade janela(nullptr);
    janela.edtDataIni->setDate(D(1));
    janela.edtDataFim->setDate(D(31));
    // The groups are given as patterns, with the percent sign standing for the rest of the account
    // code. The test's own sums use the same form with LIKE, so "3%" covers each account whose
    // code starts with 3.
    janela.edtReceitas->setText(QStringLiteral("3%"));
    janela.edtDespesas->setText(QStringLiteral("4%"));
    // The preview returned by Visualizar() is held in a unique_ptr and goes away with the test.
    // What is read from it are the printed texts, so rounding and number format are checked along
    // with the amounts.
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
    const report::PreparedReport &r = tela->Preparado();
    // Checked before front() is called, which needs a non-empty list. The first total belongs to
    // the first group printed, so this also expects centre 01 to open the report.
    ASSERT_FALSE(textos(r, QStringLiteral("totResultado")).isEmpty());
    EXPECT_EQ(textos(r, QStringLiteral("totResultado")).front(), QStringLiteral("250,00"));
    EXPECT_EQ(textos(r, QStringLiteral("totRentabilidade")).front(), QStringLiteral("25,00 %"));
    const std::initializer_list<std::pair<QString, QVariant>> periodo{{QStringLiteral("DE"), Meia(D(1))}, {QStringLiteral("ATE"), Meia(D(1, 4))}};
    // Adds the journal lines of one account group. The arg() call replaces %1 and leaves the last
    // percent sign in place, so the prefix "3" gives like '3%'. The date is on the entry's header
    // and the amount on its lines, hence the join.
    const auto grupo = [&](const char *prefixo) {
        return Somar(QStringLiteral("select sum(l.A02_VALOR) from LCBA2 l join LCBA2Hdr h on h.NUMLCT = l.A02_NUMLCT "
                                    "where l.A02_CODCTA like '%1%' and h.Data >= :DE and h.Data < :ATE").arg(QLatin1String(prefixo)),
                     periodo);
    };
    const double receitas = grupo("3"), despesas = grupo("4");
    // The texts are joined before comparing, so the total must be printed exactly once: a second
    // copy would give two figures with a bar between them, and a missing one an empty text.
    EXPECT_EQ(textos(r, QStringLiteral("geralReceitas")).join(u'|'), Moeda(receitas));
    EXPECT_EQ(textos(r, QStringLiteral("geralDespesas")).join(u'|'), Moeda(despesas));
    EXPECT_EQ(textos(r, QStringLiteral("geralResultado")).join(u'|'), Moeda(receitas - despesas));
    EXPECT_EQ(textos(r, QStringLiteral("geralRentabilidade")).join(u'|'), Moeda((receitas - despesas) / receitas * 100) + QStringLiteral(" %"));
}

// The suppliers' position on 31/03: paid on that date (at any hour) not listed, paid at midnight
// after it listed; each listed document's value is what was still open of it on that date (a
// split one's instalments not yet paid).
TEST_F(RelatoriosDaCarteira, PosicaoDosFornecedores)
{
    if (!ModuloDados)
        return;
    db::Dataset q;
    q.setConnection(&ModuloDados->Empresa);
    // The reserved place is in small letters in this statement, so it is emptied here and not
    // through Ler. This report also takes a single date and not a period, bound by
    // PassarDataDaPosicao.
    q.setSql(SqlDaPosicaoFinanceira(false).replace(QStringLiteral("/*where*/"), QString()));
    PassarDataDaPosicao(q, D(31));
    q.open();
    std::map<int, double> lidos;
    // The value is added up by document, as a divided document may come back in several rows. The
    // comparison below is made against what the whole document still owed.
    for (; !q.eof(); q.next())
        lidos[q.fieldByName(QStringLiteral("numint")).asInteger()] += q.fieldByName(QStringLiteral("Valor")).asFloat();
    // The pair marks the limit of the day. Both documents are paid, one on 31/03 and the other at
    // the midnight that begins 1 April; on the date asked the first owes nothing and the second is
    // still open.
    EXPECT_EQ(lidos.count(5002), 0u);
    EXPECT_EQ(lidos.count(5003), 1u);
    // For a divided document the inner sum takes the instalments that were not paid before 1
    // April. Without instalments that sum is null and coalesce() falls back on the value of the
    // document. A document of two instalments of 50, one paid in March, must therefore show 50.
    for (const auto &[numint, valor] : lidos)
        EXPECT_NEAR(valor,
                    Somar(QStringLiteral("select coalesce((select sum(v.VALOR) from DOCPAGVC v where v.NUMINT = :N and not (v.SITPGTO = 'Q' and v.DATAPGTO < :ATE)), "
                                         "(select VALOR from DOCPAG where NUMINT = :N))"),
                          {{QStringLiteral("N"), numint}, {QStringLiteral("ATE"), Meia(D(1, 4))}}),
                    0.001)
            << numint;
}

// Categories by period: each category's sum is its rows' share of their documents (by the
// cost-centre values), a settled document at its payment date and paid value, an open one at
// its due date; so 601, paid on 12/03, is in March and 801, due yesterday, is not.
TEST_F(RelatoriosDaCarteira, CategoriasPorPeriodo)
{
    if (!ModuloDados)
        return;
    std::map<std::pair<QString, QString>, double> esperado;
    for (const QString lado : {QStringLiteral("DOCREC"), QStringLiteral("DOCPAG")})
        for (const Linha &l : Ler(QStringLiteral("select c.CONTAEV, c.VALOR as CC, (select sum(y.VALOR) from %1CC y where y.NUMDOC = c.NUMDOC) as TOTAL, "
                                                 "d.SITPGTO, d.DATAVENC, d.DATAPGTO, d.VALOR, d.VALORPAGO from %1CC c join %1 d on d.NUMINT = c.NUMDOC "
                                                 "where not exists (select 1 from %1VC x where x.NUMINT = d.NUMINT)")
                                      .arg(lado))) {
            const bool quitado = l.c("SITPGTO").toString().trimmed() == u"Q";
            const QDate dia = l.c(quitado ? "DATAPGTO" : "DATAVENC").toDateTime().date();
            // Both ends are inside the period here, because the comparison is made on dates
            // without the hour. This matches the open limit of 1 April used in the statements that
            // compare date and time.
            if (dia < D(1) || dia > D(31))
                continue;
            // A row's share is its value over the sum of the document's rows: 30 in a document
            // whose rows add up to 120 takes a quarter of what was paid, whatever that was. A
            // total of zero would divide by zero, so the row then takes the whole.
            const double parte = l.d("TOTAL") != 0 ? l.d("CC") / l.d("TOTAL") : 1;
            // The amount paid is preferred and the value is used while nothing has been recorded
            // as paid. The key carries the side as a sign, so a category found on both sides keeps
            // two separate sums.
            esperado[{lado == u"DOCREC" ? QStringLiteral("+") : QStringLiteral("-"), l.c("CONTAEV").toString().trimmed()}]
                += (l.c("VALORPAGO").isNull() ? l.d("VALOR") : l.d("VALORPAGO")) * parte;
        }
    // Makes sure that the portfolio still has payables in category 201 in March. The check at the
    // end reads this entry with at() and would throw without it.
    ASSERT_TRUE(esperado.count({QStringLiteral("-"), QStringLiteral("201")}));
    db::Dataset q;
    q.setConnection(&ModuloDados->Empresa);
    q.setSql(SqlDasCategoriasPorPeriodo(2, true).replace(QStringLiteral("/*WHERE*/"), QString()));
    PassarPeriodoDasCategorias(q, D(1), D(31));
    q.open();
    std::map<std::pair<QString, QString>, double> lidos;
    for (; !q.eof(); q.next())
        lidos[{q.field(0).asString().trimmed(), q.field(1).asString().trimmed()}] += q.fieldByName(QStringLiteral("Valor")).asFloat();
    // With the same number of keys on both sides, looking up a missing one with lidos[chave]
    // cannot pass unnoticed: it gives 0, which then differs from the expected sum, and an extra
    // category fails here.
    ASSERT_EQ(lidos.size(), esperado.size());
    for (const auto &[chave, valor] : esperado)
        EXPECT_NEAR(lidos[chave], valor, 0.001) << chave.first.toStdString() << chave.second.toStdString();
    // the payable category holds 601's 60 paid on 12/03 and not 801's 50 due yesterday
    EXPECT_NEAR(esperado.at({QStringLiteral("-"), QStringLiteral("201")}),
                Somar(QStringLiteral("select sum(VALOR) from DOCPAGCC where CONTAEV = '201' and NUMDOC <> 801")), 0.001);
}

// Payments by form in March: each form's sum is the bank movements of the period paying a
// payable or an instalment; the one at midnight after the period is left out.
TEST_F(RelatoriosDaCarteira, PagamentosPorForma)
{
    if (!ModuloDados)
        return;
    db::Dataset q;
    q.setConnection(&ModuloDados->Empresa);
    q.setSql(SqlDosPagamentosPorForma().replace(QStringLiteral("/*WHERE*/"), QString()));
    PassarPeriodoDosPagamentos(q, D(1), D(31));
    q.open();
    std::map<QString, double> porForma;
    std::set<int> lancamentos;
    for (; !q.eof(); q.next()) {
        // The report may give more than one row per movement, so the amounts are added by form
        // while the movement numbers go into a set, where a repeated number counts once.
        porForma[q.fieldByName(QStringLiteral("Forma de Pagamento")).asString()] += q.fieldByName(QStringLiteral("VALOR")).asFloat();
        lancamentos.insert(q.fieldByName(QStringLiteral("NUMLAN")).asInteger());
    }
    const std::initializer_list<std::pair<QString, QVariant>> periodo{{QStringLiteral("DE"), Meia(D(1))}, {QStringLiteral("ATE"), Meia(D(1, 4))}};
    // A bank movement is a payment when a payable or an instalment names it in NUMLANBCO. Other
    // movements of the same period, such as receipts, are left out by this link and not by the
    // sign of their amount.
    const QString movimentos = QStringLiteral("from DIARIO where DATALAN >= :DE and DATALAN < :ATE and (NUMLAN in (select NUMLANBCO from DOCPAG) "
                                              "or NUMLAN in (select NUMLANBCO from DOCPAGVC))");
    // The document codes "BOL" and "CHQ" are paired with the names the report prints for them.
    // Comparing whole maps also fails on any third form, as well as on an amount that is missing.
    const std::map<QString, double> esperado{
        {QString::fromUtf8("Boleto bancário"), Somar(QStringLiteral("select sum(VALOR) ") + movimentos + QStringLiteral(" and CODDOC = 'BOL'"), periodo)},
        {QStringLiteral("Cheque"), Somar(QStringLiteral("select sum(VALOR) ") + movimentos + QStringLiteral(" and CODDOC = 'CHQ'"), periodo)}};
    EXPECT_EQ(porForma, esperado);
    // Names the movements that must be found. Number 3 is absent from the list, and a movement
    // accepted by mistake would show here even if its amount were zero.
    EXPECT_EQ(lancamentos, (std::set<int>{1, 2, 4}));
}

// Forecast by realised, by issue date, both sides and situations: each category's planned sum
// is its forecasts' cost-centre rows, its realised sum its pending and settled documents' shares
// (a cancelled, written-off or renegotiated one realised nothing); the category realised
// without forecast shows 0 %.
TEST_F(RelatoriosDaCarteira, PrevistoXRealizado)
{
    if (!ModuloDados)
        return;
    std::map<std::pair<QString, QString>, std::pair<double, double>> esperado;
    for (const QString lado : {QStringLiteral("DOCREC"), QStringLiteral("DOCPAG")})
        for (const Linha &l : Ler(QStringLiteral("select c.CONTAEV, c.VALOR as CC, c.VALPREV as PREV, (select sum(y.VALOR) from %1CC y where y.NUMDOC = c.NUMDOC) as TOTAL, "
                                                 "d.Tipo, d.SITPGTO, d.DATAEMI, d.VALOR, d.VALORPAGO from %1CC c join %1 d on d.NUMINT = c.NUMDOC "
                                                 "where not exists (select 1 from %1VC x where x.NUMINT = d.NUMINT)")
                                      .arg(lado))) {
            // The issue date places every document in this comparison, whatever its situation. A
            // document issued in February and paid in March is therefore outside, unlike in the
            // reports that go by payment.
            const QDate emissao = l.c("DATAEMI").toDateTime().date();
            if (emissao < D(1) || emissao > D(31))
                continue;
            // Asking for the entry creates it with zeros, and this happens before the situation is
            // looked at. A category whose single document was cancelled is thus still expected as
            // a line, with nothing realised, and counts in the size compared below.
            auto &[previsto, realizado] = esperado[{lado == u"DOCREC" ? QStringLiteral("Receitas") : QStringLiteral("Despesas"), l.c("CONTAEV").toString().trimmed()}];
            const QString situacao = l.c("SITPGTO").toString().trimmed();
            const double parte = l.d("TOTAL") != 0 ? l.d("CC") / l.d("TOTAL") : 1;
            // A forecast adds its planned amount and nothing to the realised side. For other
            // documents the situation decides: settled ones count what was paid, pending or blank
            // ones their value, and any other situation adds nothing.
            if (l.c("Tipo").toString() == QString::fromUtf8("Previsão"))
                previsto += l.d("PREV");
            else if (situacao == u"Q")
                realizado += l.d("VALORPAGO") * parte;
            else if (situacao == u"P" || situacao.isEmpty())
                realizado += l.d("VALOR") * parte;
        }
    // The options are the numbers the window would pass. The expectation above was worked out for
    // this one choice, by issue date with both sides and both situations, so changing a number
    // here means changing the conditions there.
    TOpcoesPrevisto o;
    o.DataInicial = D(1);
    o.DataFinal = D(31);
    o.Modalidade = 0;
    o.Origem = 2;
    o.Situacao = 2;
    const TPrevistoXRealizado r = LerPrevistoXRealizado(ModuloDados->Empresa, o);
    ASSERT_EQ(r.Linhas.size(), esperado.size());
    double receitas = 0;
    for (const TLinhaPrevisto &l : r.Linhas) {
        SCOPED_TRACE((l.Origem + u' ' + l.Categoria).toStdString());
        // at() throws for a line whose side and category the test did not expect. Together with
        // the size checked before, this pairs each line of the report with one expected entry.
        const auto [previsto, realizado] = esperado.at({l.Origem, l.Categoria});
        EXPECT_NEAR(l.Previsto, previsto, 0.001);
        EXPECT_NEAR(l.Realizado, realizado, 0.001);
        // The percentage is realised over planned: 80 realised of 100 planned gives 80. Without a
        // plan the division has no meaning, and the report is expected to show 0 rather than an
        // infinite value.
        EXPECT_NEAR(l.Porcentual, previsto == 0 ? 0 : realizado / previsto * 100, 0.001);
        if (l.Origem == u"Receitas")
            receitas += l.Realizado;
    }
    EXPECT_NEAR(r.Receitas.Total(), receitas, 0.001);
    // Category 102 is the case of something realised with no forecast: 200 realised, 0 planned and
    // therefore 0 %. It is checked by name because the loop above would agree even if the
    // portfolio lost the case.
    const auto servicos = std::find_if(r.Linhas.begin(), r.Linhas.end(), [](const TLinhaPrevisto &l) { return l.Categoria == u"102"; });
    ASSERT_NE(servicos, r.Linhas.end());
    EXPECT_EQ(servicos->Porcentual, 0);
    EXPECT_NEAR(servicos->Realizado, 200, 0.001);
    // the cancelled sale over three centres realised nothing of "Vendas"
    EXPECT_NEAR(esperado.at({QStringLiteral("Receitas"), QStringLiteral("101")}).second,
                Somar(QString::fromUtf8("select sum(VALOR) from DOCRECCC where CONTAEV = '101' and NUMDOC <> 204 "
                                        "and NUMDOC in (select NUMINT from DOCREC where Tipo <> 'Previsão')")),
                0.001);
}

// Expenses against billing, settled, from 15/01 to 10/03: three whole months, January and
// February with nothing in them a column of zeros on every line; March's billing, receipts and
// expenses the test's sums over the documents and instalments of the period.
TEST_F(RelatoriosDaCarteira, DespesasXFaturamento)
{
    if (!ModuloDados)
        return;
    TOpcoesDespesas o;
    // The period begins and ends in the middle of a month. The columns are still whole calendar
    // months touched by it, January, February and March, in positions 0, 1 and 2, but what is
    // added to them is limited to the days asked for.
    o.DataInicial = D(15, 1);
    o.DataFinal = D(10);
    o.Modo = ModoDespesas::Quitados;
    o.Nivel = 3;
    const TDespesasXFaturamento r = LerDespesasXFaturamento(ModuloDados->Empresa, o);
    // An ASSERT, because the loops and sums that follow index the months directly, up to position
    // 2.
    ASSERT_EQ(r.Meses.size(), 3);
    // The summary lines are checked one by one for the two empty months, and the categories after
    // them. A month without movement has to keep its column, otherwise March would slip into an
    // earlier position.
    for (const TLinhaDespesas *l : {&r.Faturamento, &r.Recebimento, &r.Inadimplencia, &r.Totais})
        for (int mes : {0, 1})
            EXPECT_EQ(l->Meses[mes], 0) << mes;
    for (const TLinhaDespesas &l : r.Categorias)
        for (int mes : {0, 1})
            EXPECT_EQ(l.Meses[mes], 0) << l.Codigo.toStdString() << mes;
    // The upper limit is 11 March at midnight, so the whole of 10 March, the last day asked for,
    // is included.
    const std::initializer_list<std::pair<QString, QVariant>> periodo{{QStringLiteral("DE"), Meia(D(15, 1))}, {QStringLiteral("ATE"), Meia(D(11))}};
    // every row of a side: a document not split, or each instalment with its document's kind
    const auto linhas = [](const char *lado) {
        // Gives a side as a table of single rows ready for a sum. An instalment brings its own
        // situation, payment date and amounts, but the type and issue date of its document. The
        // closing alias t is required by the statements, which select from this text as if it were
        // a table.
        return QStringLiteral("(select d.Tipo, d.SITPGTO, d.DATAEMI, d.DATAPGTO, d.VALOR, d.VALORPAGO from %1 d where not exists "
                              "(select 1 from %1VC x where x.NUMINT = d.NUMINT) union all select d.Tipo, v.SITPGTO, d.DATAEMI, v.DATAPGTO, v.VALOR, "
                              "v.VALORPAGO from %1VC v join %1 d on d.NUMINT = v.NUMINT) t")
            .arg(QLatin1String(lado));
    };
    // Billing goes by issue date and ignores the situation: what was invoiced counts whether or
    // not it was received. Forecasts and the type "Padrão" are not billing. Receipts, just below,
    // go by payment date and need the situation "Q".
    EXPECT_NEAR(r.Faturamento.Meses[2],
                Somar(QString::fromUtf8("select sum(VALOR) from %1 where Tipo not in ('Previsão', 'Padrão') and DATAEMI >= :DE and DATAEMI < :ATE").arg(linhas("DOCREC")), periodo),
                0.001);
    EXPECT_NEAR(r.Recebimento.Meses[2],
                Somar(QStringLiteral("select sum(VALORPAGO) from %1 where SITPGTO = 'Q' and DATAPGTO >= :DE and DATAPGTO < :ATE").arg(linhas("DOCREC")), periodo), 0.001);
    // the expenses are the classified rows, each its share of what its document paid
    EXPECT_NEAR(r.Totais.Meses[2],
                Somar(QStringLiteral("select sum(d.VALORPAGO * c.VALOR / (select sum(y.VALOR) from DOCPAGCC y where y.NUMDOC = c.NUMDOC)) from DOCPAGCC c "
                                     "join DOCPAG d on d.NUMINT = c.NUMDOC where d.SITPGTO = 'Q' and d.DATAPGTO >= :DE and d.DATAPGTO < :ATE "
                                     "and not exists (select 1 from DOCPAGVC x where x.NUMINT = d.NUMINT)"),
                      periodo),
                0.001);
    // Both sides of the comparison above would be 0 if March held no settled expense, so this
    // keeps it from passing on nothing.
    EXPECT_GT(r.Totais.Meses[2], 0);
}

// A process's statement: the payable over two categories gives two rows, its expenses are the
// document's value, the last balance the process's receipts less its expenses as the test sums
// them; the workbook has the grid's columns and a row per line, the balance read back.
TEST_F(RelatoriosDaCarteira, ExtratoDoProcesso)
{
    if (!ModuloDados)
        return;
    TExtratoDeProcessos janela;
    janela.edtProcesso->setText(QStringLiteral("P-1"));
    // The search is run by calling the slot of the button directly. The window then holds the
    // result in its own dataset, which the rest of the test reads and the export further down
    // writes out.
    janela.btnPesquisarClick();
    db::Dataset &m = janela.Movimento();
    std::multiset<int> lidos;
    double despesas = 0, saldo = 0;
    for (m.first(); !m.eof(); m.next()) {
        lidos.insert(m.fieldByName(QString::fromUtf8("Número interno")).asInteger());
        despesas += m.fieldByName(QStringLiteral("Despesa")).asFloat();
        // Overwritten on every row, so after the loop it holds the balance of the last one, which
        // is the balance of the whole process.
        saldo = m.fieldByName(QStringLiteral("Saldo")).asFloat();
    }
    // The statement has one line for each classified row, so the expected numbers are read from
    // the cost-centre tables of both sides. Document 101, with two categories, must be there
    // twice.
    EXPECT_EQ(lidos, NumerosDe(QStringLiteral("select c.NUMDOC from DOCPAGCC c join DOCPAG d on d.NUMINT = c.NUMDOC where d.Processo = 'P-1' "
                                              "union all select c.NUMDOC from DOCRECCC c join DOCREC d on d.NUMINT = c.NUMDOC where d.Processo = 'P-1'")));
    EXPECT_EQ(lidos.count(101), 2u);
    const double pago = Somar(QStringLiteral("select sum(coalesce(VALORPAGO, VALOR)) from DOCPAG where Processo = 'P-1'"));
    // The two lines of document 101 are shares of the same value. Their sum has to give that value
    // once, which is why the expected figure is read from DOCPAG without joining the
    // classification.
    EXPECT_NEAR(despesas, pago, 0.001);
    const double esperado = Somar(QStringLiteral("select sum(coalesce(VALORPAGO, VALOR)) from DOCREC where Processo = 'P-1'")) - pago;
    EXPECT_NEAR(saldo, esperado, 0.001);

    const QString arquivo = tmp.caminho(QStringLiteral("processos.xlsx"));
    janela.edtFileName->setText(arquivo);
    janela.btnExportarClick();
    // A workbook is a zip archive, and unzip with -p writes one of its parts to standard output.
    // The test thus reads the file without the library that wrote it, and needs the unzip program
    // in the path.
    const auto ler = [&](const char *parte) {
        QProcess unzip;
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), arquivo, QLatin1String(parte)});
        EXPECT_TRUE(unzip.waitForFinished());
        return QString::fromUtf8(unzip.readAllStandardOutput());
    };
    // Texts in a workbook are stored once in a shared list and the cells refer to them by
    // position. As the header is the first row written, its titles open the list in column order;
    // other texts follow, hence the "at least" in the size check.
    QStringList cabecalho;
    const QRegularExpression t(QStringLiteral("<t[^>]*>([^<]*)</t>"));
    for (auto k = t.globalMatch(ler("xl/sharedStrings.xml")); k.hasNext();)
        cabecalho << k.next().captured(1);
    const QStringList grade = ColunasDaGradeDosProcessos(TTipoDeProcessos::Extrato);
    ASSERT_GE(cabecalho.size(), grade.size());
    EXPECT_EQ(cabecalho.mid(0, grade.size()), grade);
    const QString folha = ler("xl/worksheets/sheet1.xml");
    // The space after "row" keeps other elements whose names begin the same way out of the count.
    // The extra one is the header.
    EXPECT_EQ(folha.count(QStringLiteral("<row ")), int(lidos.size()) + 1);
    EXPECT_TRUE(folha.contains(QRegularExpression(QStringLiteral("<c r=\"I%1\"[^>]*><v>%2</v>").arg(lidos.size() + 1).arg(esperado)))) << folha.toStdString();
}

// The process windows by cost centre and by category: a row per classified line of the process
// (the payable over two categories twice), grouped by their first column, the signed values
// summing to the receipts less the expenses as the test sums them; the workbook holds the grid
// cell for cell in the grid's order (texts as shown, figures and dates as the numbers they are).
TEST_F(RelatoriosDaCarteira, ProcessosPorCentroEPorCategoria)
{
    if (!ModuloDados)
        return;
    // Receipts less payments of the process, valued at what was paid or, failing that, at the
    // document's value. It is worked out once, because grouping by centre or by category must not
    // change it.
    const double esperado = Somar(QStringLiteral("select sum(coalesce(VALORPAGO, VALOR)) from DOCREC where Processo = 'P-1'"))
                            - Somar(QStringLiteral("select sum(coalesce(VALORPAGO, VALOR)) from DOCPAG where Processo = 'P-1'"));
    const std::multiset<int> classificados =
        NumerosDe(QStringLiteral("select c.NUMDOC from DOCPAGCC c join DOCPAG d on d.NUMINT = c.NUMDOC where d.Processo = 'P-1' "
                                 "union all select c.NUMDOC from DOCRECCC c join DOCREC d on d.NUMINT = c.NUMDOC where d.Processo = 'P-1'"));
    for (TTipoDeProcessos tipo : {TTipoDeProcessos::PorCentroDeCusto, TTipoDeProcessos::PorCategoria}) {
        const bool porCentro = tipo == TTipoDeProcessos::PorCentroDeCusto;
        SCOPED_TRACE(porCentro ? "por centro de custo" : "por categoria");
        // The two windows are different classes handled through their common base, so everything
        // from the search to the export is the same code and the variants cannot drift apart.
        std::unique_ptr<TJanelaDeProcessos> janela;
        if (porCentro)
            janela = std::make_unique<TProcessosPorCentroDeCusto>();
        else
            janela = std::make_unique<TProcessosPorCategoria>();
        janela->edtProcesso->setText(QStringLiteral("P-1"));
        janela->btnPesquisarClick();
        const QStringList grade = ColunasDaGradeDosProcessos(tipo);
        const QString primeira = porCentro ? QStringLiteral("Centro de custo") : QStringLiteral("Categoria");
        // The rest of the test groups by this column, so its position is fixed first: grouping by
        // a column that is not the first would look unordered on the screen.
        ASSERT_EQ(grade.value(0), primeira);
        db::Dataset &m = janela->Movimento();
        std::vector<std::vector<QVariant>> linhas;
        std::multiset<int> lidos;
        std::set<QString> grupos;
        QString anterior;
        double total = 0;
        for (m.first(); !m.eof(); m.next()) {
            std::vector<QVariant> l;
            // Each row is copied in the order of the grid's columns, which is the order expected
            // in the sheet. A null becomes an empty QVariant, so it can later be told from a zero
            // or an empty text.
            for (const QString &c : grade)
                l.push_back(m.fieldByName(c).isNull() ? QVariant() : m.fieldByName(c).value());
            linhas.push_back(l);
            lidos.insert(m.fieldByName(QString::fromUtf8("Número interno")).asInteger());
            total += m.fieldByName(QStringLiteral("Valor")).asFloat();
            const QString grupo = m.fieldByName(primeira).asString();
            // Checks that the rows of a group stay together. A new group is entered when the value
            // changes, and insert() fails if it was there already: 01, 01, 02 passes, while 01,
            // 02, 01 fails at the third row.
            if (grupo != anterior)
                EXPECT_TRUE(grupos.insert(grupo).second) << grupo.toStdString() << " comes back after another";
            anterior = grupo;
        }
        EXPECT_EQ(lidos, classificados);
        EXPECT_EQ(lidos.count(101), 2u);
        EXPECT_NEAR(total, esperado, 0.001);

        const QString arquivo = tmp.caminho(porCentro ? QStringLiteral("por-centro.xlsx") : QStringLiteral("por-categoria.xlsx"));
        janela->edtFileName->setText(arquivo);
        janela->btnExportarClick();
        const auto ler = [&](const char *parte) {
            QProcess unzip;
            unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), arquivo, QLatin1String(parte)});
            EXPECT_TRUE(unzip.waitForFinished());
            return QString::fromUtf8(unzip.readAllStandardOutput());
        };
        // Turns the XML entities back into characters. The ampersand must come last: a cell
        // containing the text "&lt;" is stored as "&amp;lt;", and undoing the ampersand first
        // would turn it into "<".
        const auto desfazer = [](QString t) {
            return t.replace(QStringLiteral("&lt;"), QStringLiteral("<")).replace(QStringLiteral("&gt;"), QStringLiteral(">"))
                .replace(QStringLiteral("&quot;"), QStringLiteral("\"")).replace(QStringLiteral("&apos;"), QStringLiteral("'"))
                .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        };
        QStringList compartilhados;
        // Each <si> is one shared text, but it may be cut into several <t> pieces, which are
        // joined here. One entry is added for every <si>, even an empty one, because the cells
        // refer to them by position and a skipped entry would shift all that follow.
        const QRegularExpression si(QStringLiteral("<si>(.*?)</si>"), QRegularExpression::DotMatchesEverythingOption);
        const QRegularExpression t(QStringLiteral("<t[^>]*>([^<]*)</t>"));
        for (auto k = si.globalMatch(ler("xl/sharedStrings.xml")); k.hasNext();) {
            QString texto;
            for (auto j = t.globalMatch(k.next().captured(1)); j.hasNext();)
                texto += desfazer(j.next().captured(1));
            compartilhados << texto;
        }
        // (row, column) → the cell as written: a text for a shared string, else its number
        std::map<std::pair<int, int>, QVariant> celulas;
        // Captures the column letters, the row number, the attributes and the value if there is
        // one. The value is optional, so a cell that has just a style is still recognised.
        const QRegularExpression c(QStringLiteral("<c r=\"([A-Z]+)(\\d+)\"([^>]*)>(?:<v>([^<]*)</v>)?</c>"));
        for (auto k = c.globalMatch(ler("xl/worksheets/sheet1.xml")); k.hasNext();) {
            const auto r = k.next();
            // Column letters are read as a number in base 26 with digits from 1 to 26: "A" is 1,
            // "Z" is 26 and "AA" is 27. One is then taken off, as is done for the row, so the
            // header is row 0 and the first column is 0.
            int coluna = 0;
            for (QChar ch : r.captured(1))
                coluna = coluna * 26 + (ch.unicode() - 'A' + 1);
            // The attribute t="s" says that the value is a position in the shared list and not a
            // figure. Without this distinction a text would be compared as its position number.
            const bool texto = r.captured(3).contains(QStringLiteral("t=\"s\""));
            celulas[{r.captured(2).toInt() - 1, coluna - 1}] =
                texto ? QVariant(compartilhados.value(r.captured(4).toInt())) : QVariant(r.captured(4).toDouble());
        }
        for (int k = 0; k < grade.size(); ++k)
            EXPECT_EQ(celulas[std::make_pair(0, k)].toString(), grade[k]) << k;
        // Day zero of the spreadsheet's dates. A date is stored as the number of days since then,
        // with the hour as a fraction: noon on 31/12/1899 is 1.5.
        const QDateTime zero(QDate(1899, 12, 30), QTime(0, 0));
        for (size_t l = 0; l < linhas.size(); ++l)
            for (int k = 0; k < grade.size(); ++k) {
                SCOPED_TRACE(testing::Message() << "row " << l + 1 << " " << grade[k].toStdString());
                const QVariant &v = linhas[l][size_t(k)];
                const auto achada = celulas.find({int(l) + 1, k});
                // A field without content may have no cell at all or one with an empty text. Both
                // are accepted, and the row goes on to the next column, since there is nothing to
                // compare.
                if (v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty())) {
                    EXPECT_TRUE(achada == celulas.end() || achada->second.toString().isEmpty());
                    continue;
                }
                ASSERT_TRUE(achada != celulas.end());
                // The kind of the value decides how it is compared. Dates go through the day
                // count, with a tolerance of about a tenth of a second; texts must be identical;
                // all other kinds are compared as numbers, so a figure exported as text would not
                // pass.
                if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate)
                    EXPECT_NEAR(achada->second.toDouble(), zero.secsTo(v.toDateTime()) / 86400.0, 1e-6);
                else if (v.typeId() == QMetaType::QString)
                    EXPECT_EQ(achada->second.toString(), v.toString());
                else
                    EXPECT_NEAR(achada->second.toDouble(), v.toDouble(), 1e-9);
            }
        // With n rows of data, indexes 1 to n are used and 0 is the header. A cell beyond n would
        // be a total or a leftover that the grid does not show.
        EXPECT_EQ(std::count_if(celulas.begin(), celulas.end(), [&](const auto &e) { return e.first.first > int(linhas.size()); }), 0);
    }
}

// The supplier's reconciliation on his account in March: the payable provisioned on another
// account is a group-3 line naming that account; every group-3 line is a payable of a supplier
// of the account without a provision on it.
TEST_F(RelatoriosDaCarteira, ConciliacaoDoFornecedor)
{
    if (!ModuloDados)
        return;
    // MontarConciliacao prepares two datasets, one for the lines and one for the balance, and both
    // need the connection beforehand. Just the lines are opened and read in this test.
    db::Dataset conciliacao, saldo;
    for (db::Dataset *d : {&conciliacao, &saldo})
        d->setConnection(&ModuloDados->Empresa);
    MontarConciliacao(conciliacao, saldo, TOpcoesDaConciliacao{QStringLiteral("2.1.1"), {}, {}, D(1), D(31)});
    conciliacao.open();
    std::map<int, QString> grupo3;
    // The group is recognised by the first character of the type, so the wording after the digit
    // does not matter. For each document the account printed on the line is kept.
    for (; !conciliacao.eof(); conciliacao.next())
        if (conciliacao.fieldByName(QStringLiteral("Tipo")).asString().startsWith(u'3'))
            grupo3[conciliacao.fieldByName(QStringLiteral("Interno")).asInteger()] = conciliacao.fieldByName(QStringLiteral("a02_codcta")).asString().trimmed();
    // Document 101 has its provision on 2.1.9 while its supplier is kept on 2.1.1, the account
    // asked for, and the line has to show the account where the provision really is. Document 102
    // serves as the opposite case and must not be in the group.
    ASSERT_TRUE(grupo3.count(101));
    EXPECT_EQ(grupo3.at(101), QStringLiteral("2.1.9"));
    EXPECT_EQ(grupo3.count(102), 0u);
    // Each line of the group is checked against the tables by two counts. The first must be 1: the
    // payable exists and its supplier has this account. The second must be 0: none of its
    // provision entries has a line on the account.
    for (const auto &[numint, conta] : grupo3) {
        SCOPED_TRACE(numint);
        EXPECT_EQ(Somar(QStringLiteral("select count(*) from DOCPAG d join FORNEC f on f.FORNECEDOR = d.FORNECEDOR where d.NUMINT = :N and f.CODCTA = '2.1.1'"),
                        {{QStringLiteral("N"), numint}}),
                  1);
        EXPECT_EQ(Somar(QStringLiteral("select count(*) from LCBA2Hdr h join LCBA2 l on l.A02_NUMLCT = h.NUMLCT where h.ChaveDocpag = :N "
                                       "and h.Tipo = 'Provisão' and l.A02_CODCTA = '2.1.1'"),
                        {{QStringLiteral("N"), numint}}),
                  0);
    }
}

// Consumption by cost centre over four months from December: each centre's month is the exits'
// lines of that month as the test sums them (not the exit of another kind); January and February,
// with nothing, are 0.
TEST_F(RelatoriosDaCarteira, ConsumoPorCentroDeCusto)
{
    if (!ModuloDados)
        return;
    // December of the year before the portfolio's, so the four months cross the turn of the year:
    // December, January, February and March. A month worked out without carrying the year would
    // fail here.
    const QDate inicio = D(1, 12).addYears(-1);
    db::Dataset q;
    q.setConnection(&ModuloDados->Empresa);
    q.setSql(SqlDoConsumoPorCentroDeCusto(4, false).replace(QStringLiteral("/*WHERE*/"), QString()));
    PassarMesesDoConsumo(q, inicio, 4);
    q.open();
    int centros = 0;
    // The centres are counted in the header of the loop, along with the step to the next row, and
    // the count is compared at the end.
    for (; !q.eof(); q.next(), ++centros) {
        const QString centro = q.fieldByName(QStringLiteral("Contacc")).asString().trimmed();
        SCOPED_TRACE(centro.toStdString());
        double total = 0;
        for (int m = 1; m <= 4; ++m) {
            // The month runs from its first day to the first day of the next, with the end left
            // open. Column 1 is December and column 4 is March, so the columns 2 and 3 tested for
            // zero are January and February.
            const QDate de = inicio.addMonths(m - 1);
            const double esperado = Somar(QString::fromUtf8("select sum(i.QTDE * i.VALOR) from DOCRECIT i join DOCREC d on d.NUMINT = i.NUMINT "
                                                            "where d.Tipo = 'Saída' and i.CentroCustoIT = :C and d.DATAEMI >= :DE and d.DATAEMI < :ATE"),
                                          {{QStringLiteral("C"), centro}, {QStringLiteral("DE"), Meia(de)}, {QStringLiteral("ATE"), Meia(de.addMonths(1))}});
            EXPECT_NEAR(q.fieldByName(QString::fromUtf8("Mês%1").arg(m)).asFloat(), esperado, 0.001) << m;
            if (m == 2 || m == 3)
                EXPECT_EQ(q.fieldByName(QString::fromUtf8("Mês%1").arg(m)).asFloat(), 0) << m;
            total += esperado;
        }
        EXPECT_NEAR(q.fieldByName(QStringLiteral("Total")).asFloat(), total, 0.001);
    }
    // The number of centres is counted over every exit of the portfolio, without a period. This
    // holds while all its exits fall within the four months, so an exit added outside them would
    // need this count narrowed.
    EXPECT_EQ(centros, int(Somar(QString::fromUtf8("select count(distinct i.CentroCustoIT) from DOCRECIT i join DOCREC d on d.NUMINT = i.NUMINT "
                                                   "where d.Tipo = 'Saída'"))));
}

// The monthly sheet by due date of the purchase orders: "Atendido" values each order by what
// was delivered of each line, never more than was ordered (12 delivered of 10 count 10), so each
// cell is the bought one times the share the test works out from the order's lines.
TEST_F(RelatoriosDaCarteira, PlanilhaDosPedidosAtendidos)
{
    if (!ModuloDados)
        return;
    double pedido = 0, atendido = 0;
    // For each ordered line the quantity delivered is added up over the receipts that point at it.
    // A line with no delivery gives null, which d() reads as 0. The unit price includes the IPI
    // tax, taken as 0 when absent.
    for (const Linha &l : Ler(QStringLiteral("select i.QTDE, i.Valor + coalesce(i.IPI, 0) as UNITARIO, (select sum(e.QTDE) from DOCPAGIT e "
                                             "where e.Id_ItemPedidoIt = i.ID_ITEM) as ENTREGUE from Pedidoit i where i.NUMPED = 1"))) {
        pedido += l.d("QTDE") * l.d("UNITARIO");
        // The delivery counts up to what was ordered, line by line. Taking the smaller of the
        // totals instead would let an excess on one line make up for a shortage on another.
        atendido += std::min(l.d("QTDE"), l.d("ENTREGUE")) * l.d("UNITARIO");
    }
    ASSERT_GT(pedido, 0);
    // The share of the order that was met. It must be below 1: with everything delivered the two
    // sheets would be equal, and the comparison could not tell one base from the other.
    const double k = atendido / pedido;
    EXPECT_LT(k, 1);
    const auto ler = [](TBaseDoPedido base) {
        db::Dataset q;
        q.setConnection(&ModuloDados->Empresa);
        q.setSql(SqlDaPlanilhaPorVencimento(base).replace(QStringLiteral("/*WHERE*/"), QString()));
        // The list mixes a group title with category codes, which are marked by the space in
        // front. The same three entries are expected elsewhere in these tests to give two lines,
        // so "Compras" is a heading and not a line of its own.
        return LerPlanilhaDePagamentos(q, LerListaDaPlanilha({QStringLiteral("Compras"), QStringLiteral(" 201"), QStringLiteral(" 202")}));
    };
    const TPlanilhaMensal comprado = ler(TBaseDoPedido::Comprado), atendidos = ler(TBaseDoPedido::Atendido);
    // The loops index both sheets with the same positions, so months and number of lines have to
    // agree first.
    ASSERT_EQ(comprado.Meses, atendidos.Meses);
    ASSERT_EQ(comprado.Linhas.size(), atendidos.Linhas.size());
    double total = 0;
    for (size_t l = 0; l < comprado.Linhas.size(); ++l)
        for (int m = 0; m < comprado.Meses.size(); ++m) {
            // One factor serves for every cell: the order's value is spread over categories and
            // months in the same proportions on both bases, and just the amount spread changes.
            // With k = 0.8, a cell of 50 becomes 40.
            EXPECT_NEAR(atendidos.Linhas[l].Meses[m], comprado.Linhas[l].Meses[m] * k, 0.001) << l << " " << m;
            total += comprado.Linhas[l].Meses[m];
        }
    // the bought cells are the order's categories
    EXPECT_NEAR(total, Somar(QStringLiteral("select sum(VALOR) from PEDIDOEV where NUMPED = 1")), 0.001);
}

// The same portfolio's figures in preview, print, PDF and workbook: the daily listing on both
// sides and situations, the document and fatura listings, the cost-centre management and
// checking reports, the overdue, cancelled and discounted listings, profitability, the
// suppliers' position, the three daily evolutions, the monthly sheets on each base, consumption
// by cost centre (with and without the variation) and by product, expenses against billing, the
// forecasts with their realised amounts, forecast against realised, the categories by period
// and by fortnight and the supplier's reconciliation.
TEST_F(RelatoriosDaCarteira, SaidasComOsMesmosValores)
{
    if (!ModuloDados)
        return;
    // Answers "Yes" to whatever message the windows show, so that a question does not stop the
    // run. The answer is set before the first window is created.
    presenter.responder = [](const ui::Message &) -> std::optional<ui::ModalResult> { return ui::ModalResult::Yes; };
    for (bool receber : {false, true})
        for (bool quitadas : {false, true}) {
            SCOPED_TRACE(testing::Message() << "receber " << receber << " quitadas " << quitadas);
            // A new window for each combination, so that no option is carried over from the one
            // before. Each time the pending or settled choice is set together with the matching
            // date: due date for pending, settlement date for settled.
            TRelatorioContasDiario janela;
            (receber ? janela.rdbReceber : janela.rdbPagar)->setChecked(true);
            (quitadas ? janela.rdbQuitadas : janela.rdbPendentes)->setChecked(true);
            (quitadas ? janela.rdbQuitacao : janela.rdbVencimento)->setChecked(true);
            janela.edtInicioPeriodo->setDate(D(1));
            janela.edtFimPeriodo->setDate(D(31));
            // The names are those of the objects whose texts are compared between the preview and
            // the other outputs. They pick the columns that identify a row and the ones with
            // amounts; whether the amounts themselves are right is what the other tests of this
            // fixture check.
            testsupport::ConferirPdfEPlanilhaComAPrevia(janela, {QStringLiteral("mdt0"), QStringLiteral("mdt1"), QStringLiteral("mdt4"), QStringLiteral("mdt5")});
        }
    for (bool receber : {false, true}) {
        SCOPED_TRACE(testing::Message() << "documentos e faturas, receber " << receber);
        {
            TListagemDeDocumentos janela(receber);
            testsupport::ConferirPdfEPlanilhaComAPrevia(janela, {QStringLiteral("memNome"), QStringLiteral("detVencimentos3"), QStringLiteral("detClassificacao5")});
        }
        TRelatorioFaturas janela(receber);
        testsupport::ConferirPdfEPlanilhaComAPrevia(janela, {QStringLiteral("detOrigens0"), QStringLiteral("detOrigens4"), QStringLiteral("detDestinos0"),
                                                             QStringLiteral("detDestinos5")});
    }
    {
        TRelatorioDeAtrasos janela;
        // The overdue listing needs dates around today, as its rows in the portfolio are placed
        // relative to the current day. With the March dates used by the other windows it could
        // come out without them.
        janela.edtDataIni->setDate(QDate::currentDate().addDays(-10));
        janela.edtDataFim->setDate(QDate::currentDate());
        testsupport::ConferirPdfEPlanilhaComAPrevia(janela, {QStringLiteral("Det0"), QStringLiteral("Det510"), QStringLiteral("Tot510")});
    }
    {
        TRelatorioDocumentosCancelados janela;
        testsupport::ConferirPdfEPlanilhaComAPrevia(janela, {QStringLiteral("Det0"), QStringLiteral("Det510"), QStringLiteral("Tot510")});
    }
    {
        TRelatorioTitulosEstornados janela;
        janela.edtDataInicial->setDate(D(1));
        janela.edtDataFinal->setDate(D(31));
        testsupport::ConferirPdfEPlanilhaComAPrevia(janela, {QStringLiteral("Det0"), QStringLiteral("Det380"), QStringLiteral("Det690"), QStringLiteral("Tot380"),
                                                             QStringLiteral("Tot505"), QStringLiteral("Tot690"), QStringLiteral("Tot905")});
    }
    {
        TRelatorioRentabilidade janela(nullptr);
        janela.edtDataIni->setDate(D(1));
        janela.edtDataFim->setDate(D(31));
        janela.edtReceitas->setText(QStringLiteral("3%"));
        janela.edtDespesas->setText(QStringLiteral("4%"));
        testsupport::ConferirPdfEPlanilhaComAPrevia(janela, {QStringLiteral("totValorTipo"), QStringLiteral("totResultado"), QStringLiteral("totRentabilidade"),
                                                             QStringLiteral("geralReceitas"), QStringLiteral("geralDespesas"), QStringLiteral("geralResultado")});
    }
    {
        TRelatorioDePagamentosPorForma janela(nullptr);
        janela.edtDataIni->setDate(D(1));
        janela.edtDataFim->setDate(D(31));
        janela.cbxMostrarDetalhes->setChecked(true);
        testsupport::ConferirPdfEPlanilhaComAPrevia(janela, {QStringLiteral("detValor"), QStringLiteral("totValorForma"), QStringLiteral("totGeral")});
    }
    {
        TRelatorioPosicaoFinanceiraDeFornecedores janela(nullptr);
        janela.edtData->setDate(D(31));
        testsupport::ConferirPdfEPlanilhaComAPrevia(janela, {QStringLiteral("detValorTotal"), QStringLiteral("detValorPago"), QStringLiteral("detValor"),
                                                             QStringLiteral("totValor")});
    }
    // the account the portfolio's documents are kept on, as a bank account of the list
    const int conta = int(Somar(QStringLiteral("select min(CODCONTA) from DOCPAG where CODCONTA is not null")));
    // The account number comes from the portfolio, but the list on the window is filled from
    // CONTA. The row inserted next gives the account a name, which is then looked for in the
    // combo.
    ASSERT_GT(conta, 0);
    ModuloDados->Empresa.execute(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO) values (%1, 'Banco da carteira')").arg(conta));
    // Three reports come from one window class, set up by the member found under each name. The
    // tests of the controls for null further down are needed because the forecast box and the
    // account combo are not present for every member.
    for (const char *membro : {"TRelatorioEvolucaoDiariaFluxo", "TRelatorioEvolucaoDiariaPorContaCorrente", "TRelatorioEvolucaoAnaliticaDiariaFluxo"}) {
        SCOPED_TRACE(membro);
        const TMembroFinanceiro &m = *MembroFinanceiro(QLatin1String(membro));
        TRelatorioEvolucaoDiaria janela(m, nullptr, {});
        janela.edtDataInicial->setDate(D(1));
        janela.edtDataFinal->setDate(D(31));
        janela.ckbQuitados->setChecked(true);
        janela.ckbPendentes->setChecked(true);
        if (janela.ckbPrevisoes)
            janela.ckbPrevisoes->setChecked(true);
        if (janela.cbxConta) {
            ASSERT_GE(janela.cbxConta->findText(QStringLiteral("Banco da carteira")), 0);
            janela.cbxConta->setCurrentIndex(janela.cbxConta->findText(QStringLiteral("Banco da carteira")));
            // The account is given in both controls, by name in the combo and by number in the
            // edit, so the selection is complete whichever of them the report reads.
            janela.edtConta->setText(QString::number(conta));
        }
        QStringList valores{QStringLiteral("mdt0")};
        // The columns differ between the members, so they are chosen by their titles: receipts,
        // payments, balances, totals and the type. The loop starts at 1 because column 0 has
        // already been added, and the position in the titles is also the number in the object's
        // name.
        for (int i = 1; i < m.Titulos.size(); ++i)
            if (m.Titulos.at(i).startsWith(QStringLiteral("Entradas")) || m.Titulos.at(i).startsWith(QString::fromUtf8("Saídas"))
                || m.Titulos.at(i).startsWith(QStringLiteral("Saldo")) || m.Titulos.at(i).startsWith(QStringLiteral("Total"))
                || m.Titulos.at(i) == u"Tipo")
                valores << QStringLiteral("mdt%1").arg(i);
        testsupport::ConferirPdfEPlanilhaComAPrevia(janela, valores);
    }
    // The categories of each sheet are kept as a saved option under its own key, so the list is
    // stored twice. It has to be there before the windows below prepare their reports.
    ModuloDados->GravarOpcoes(QString::fromUtf8(kCategoriasDaPlanilhaDePagamentos), {QStringLiteral("Compras"), QStringLiteral(" 201"), QStringLiteral(" 202")});
    ModuloDados->GravarOpcoes(QString::fromUtf8(kCategoriasDaPlanilhaPorVencimento), {QStringLiteral("Compras"), QStringLiteral(" 201"), QStringLiteral(" 202")});
    // The number of columns depends on how many months have payments, so it cannot be written down
    // here. A first preview is created to count the fields and is destroyed at the end of the
    // inner block, before the comparison creates its own.
    const auto planilha = [](TRelatorioFrp &janela) {
        QStringList objetos;
        {
            std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.CriarTelaDeVisualizacao());
            auto *v = qobject_cast<TPlanilhaMensalPGVencQuiVisualizacao *>(tela.get());
            ASSERT_TRUE(v);
            for (int i = 0; i < v->Planilha.fieldCount(); ++i)
                objetos << QStringLiteral("mdt%1").arg(i);
        }
        // Requires at least three columns. With fewer there would be little besides the fixed
        // ones, and the comparison would say nothing about the amounts by month.
        ASSERT_GE(objetos.size(), 3);
        testsupport::ConferirPdfEPlanilhaComAPrevia(janela, objetos);
    };
    // The payments sheet is tried on two bases and the sheet by due date on three, through the
    // same lambda. The base is set before it is called, because the preview it creates already
    // depends on it.
    for (int base : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "planilha de pagamentos " << base);
        TPlanilhaMensalPGVencQui janela;
        janela.edtBase->setCurrentIndex(base);
        planilha(janela);
    }
    for (int base : {0, 1, 2}) {
        SCOPED_TRACE(testing::Message() << "planilha por vencimento " << base);
        TPlanilhaMensalPorVencimento janela;
        janela.edtBase->setCurrentIndex(base);
        planilha(janela);
    }
    for (bool pendentes : {false, true}) {
        SCOPED_TRACE(testing::Message() << "despesas, pendentes " << pendentes);
        TFluxoDespesasXFaturamento janela;
        janela.edtDataInicial->setDate(D(15, 1));
        janela.edtDataFinal->setDate(D(10, 3));
        janela.edtNivel->setValue(3);
        // The chart is turned off, leaving the figures as the subject of the comparison. The
        // period is the one from 15/01 to 10/03, whose first two months are empty on the settled
        // side.
        janela.cbxExibirGrafico->setChecked(false);
        (pendentes ? janela.rdbPendentes : janela.rdbQuitados)->setChecked(true);
        testsupport::ConferirPdfEPlanilhaComAPrevia(janela, {QStringLiteral("mdt1"), QStringLiteral("mdt2"), QStringLiteral("mdt3"), QStringLiteral("mdt4"),
                                                             QStringLiteral("mdt5"), QStringLiteral("mdt6")});
    }
    for (bool receber : {false, true}) {
        SCOPED_TRACE(testing::Message() << "previsoes, receber " << receber);
        TRelatorioDePrevisoes janela;
        (receber ? janela.rdbReceber : janela.rdbPagar)->setChecked(true);
        janela.edtDataIni->setDate(D(1));
        janela.edtDataFim->setDate(D(31));
        testsupport::ConferirPdfEPlanilhaComAPrevia(janela, {QStringLiteral("DetInterno"), QStringLiteral("DetPrevisto"), QStringLiteral("DetRealizado"),
                                                             QStringLiteral("bndTotaisGeraisVALPREV")});
    }
    {
        TRelatorioPrevistoXRealizado janela;
        janela.edtDataInicial->setDate(D(1));
        janela.edtDataFinal->setDate(D(31));
        // The radio buttons are reached by their position in the arrays. Index 2 of the origin and
        // of the situation corresponds to the value 2 passed in the options of the forecast test,
        // where it means both.
        janela.rdbModalidades[1]->setChecked(true);
        janela.rdbOrigem[2]->setChecked(true);
        janela.rdbSituacao[2]->setChecked(true);
        testsupport::ConferirPdfEPlanilhaComAPrevia(janela, {QStringLiteral("mdt2"), QStringLiteral("mdt3"), QStringLiteral("mdt4"), QStringLiteral("mdt5")});
    }
    {
        TCategoriasPorPeriodo janela(nullptr);
        janela.edtDataIni->setDate(D(1));
        janela.edtDataFim->setDate(D(31));
        janela.rdbOrigem[2]->setChecked(true);
        testsupport::ConferirPdfEPlanilhaComAPrevia(janela, {QStringLiteral("detCategoria"), QStringLiteral("detValor"), QStringLiteral("totValor"),
                                                             QStringLiteral("totResultado")});
    }
    {
        TCategoriaPorQuinzena janela(nullptr);
        janela.edtDataBase->setDate(D(16));
        testsupport::ConferirPdfEPlanilhaComAPrevia(janela, {QStringLiteral("detCategoria"), QStringLiteral("detAnterior"), QStringLiteral("detAtual"),
                                                             QStringLiteral("detTotal"), QStringLiteral("totTotal")});
    }
    for (bool variacao : {false, true}) {
        SCOPED_TRACE(testing::Message() << "consumo, variacao " << variacao);
        TConsumoPorCentroDeCusto janela(variacao, nullptr);
        janela.edtDataIni->setDate(D(1, 12).addYears(-1));
        // Four months give three variations, each between a month and the next, so the objects go
        // up to detMes4 but to detVariacao3. The variation objects are added just when the window
        // is created with them; asked for otherwise they would have nothing to show.
        QStringList objetos{QStringLiteral("detCentro"), QStringLiteral("detMes1"), QStringLiteral("detMes4"), QStringLiteral("detTotal"),
                            QStringLiteral("totMes1"), QStringLiteral("totMes4"), QStringLiteral("totTotal")};
        if (variacao)
            objetos << QStringLiteral("detVariacao1") << QStringLiteral("detVariacao3");
        testsupport::ConferirPdfEPlanilhaComAPrevia(janela, objetos);
    }
    {
        TConsumoPorProdutoCentroDeCusto janela(nullptr);
        janela.edtDataIni->setDate(D(1, 12).addYears(-1));
        janela.edtDataFim->setDate(D(31));
        // item() returns a null pointer for a position that does not exist, so the number of
        // centres is checked before two of them are ticked. Each ticked centre becomes a value
        // column, detValor1 and detValor2.
        ASSERT_GE(janela.clbCCusto->count(), 2);
        janela.clbCCusto->item(0)->setCheckState(Qt::Checked);
        janela.clbCCusto->item(1)->setCheckState(Qt::Checked);
        testsupport::ConferirPdfEPlanilhaComAPrevia(janela, {QStringLiteral("detProduto"), QStringLiteral("detValor1"), QStringLiteral("detValor2"),
                                                             QStringLiteral("detTotal"), QStringLiteral("totGeral1"), QStringLiteral("totGeral")});
    }
    {
        struct Caso {
            std::unique_ptr<TRelatorioPorCentroDeCusto> janela;
            QStringList celulas;
        };
        // The cases are added one at a time because each owns its window through a unique_ptr. An
        // initializer list would have to copy them, which a unique_ptr does not allow.
        std::vector<Caso> casos;
        casos.push_back({std::make_unique<TGerencialPorCentrodeCusto>(), {QStringLiteral("detValor"), QStringLiteral("totReceitas"),
                                                                          QStringLiteral("totDespesas"), QStringLiteral("totTotal")}});
        casos.push_back({std::make_unique<TGerencialPorCentrodeCustoConferencia>(), {QStringLiteral("detInterno"), QStringLiteral("detValor"),
                                                                                     QStringLiteral("totCategoria")}});
        for (Caso &c : casos) {
            SCOPED_TRACE(c.janela->objectName().toStdString());
            c.janela->edtDataInicial->setDate(D(1));
            c.janela->edtDataFinal->setDate(D(31));
            c.janela->edtCentrodeCusto->setText(QStringLiteral("01"));
            testsupport::ConferirPdfEPlanilhaComAPrevia(*c.janela, c.celulas);
        }
    }
    {
        TRelatorioConciliacaoFornecedores janela(nullptr);
        janela.edtConta->setText(QStringLiteral("2.1.1"));
        janela.edtDataini->setDate(D(1));
        janela.edtDatafim->setDate(D(31));
        testsupport::ConferirPdfEPlanilhaComAPrevia(janela, {QStringLiteral("memSaldoInicial"), QStringLiteral("detValor"), QStringLiteral("memSaldoFinal")});
    }
}

// The simple cancelled listing (the generated layout) of each side: the cancelled documents of
// that side each once, their sum and count as the test's; the same figures in print, PDF and
// workbook.
TEST_F(RelatoriosDaCarteira, CanceladosSimples)
{
    if (!ModuloDados)
        return;
    // Reads a printed figure as a number. A text that cannot be read gives 0, which then differs
    // from the sum of the tables.
    const auto numero = [](const QString &t) { return report::parseDisplayedNumber(t.trimmed()).value_or(report::DisplayedNumber{}).value; };
    for (bool receber : {false, true}) {
        SCOPED_TRACE(receber);
        // No dates here: this listing covers every cancelled document of the side, unlike the
        // cancelled listing of March tested above.
        const QString cancelados = QStringLiteral("from %1 where SITPGTO = 'C'").arg(receber ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG"));
        TRelatorioDocsCancelados janela(receber);
        {
            // The preview lives just inside this block. Its texts are read, it is destroyed, and
            // the window is then told to close its preview before the comparison prepares the
            // report again from the same window.
            std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
            ASSERT_TRUE(tela);
            std::multiset<int> lidos;
            for (const QString &t : textos(tela->Preparado(), QStringLiteral("detnumint")))
                lidos.insert(t.trimmed().toInt());
            // Each printed number is compared with its repetitions, and the printed counter must
            // equal the number of rows read. A counter that counted pages or groups would differ
            // as soon as there were several rows.
            EXPECT_EQ(lidos, NumerosDe(QStringLiteral("select NUMINT ") + cancelados));
            const QStringList soma = textos(tela->Preparado(), QStringLiteral("sumvalorlcto"));
            ASSERT_EQ(soma.size(), 1);
            EXPECT_NEAR(numero(soma.front()), Somar(QStringLiteral("select sum(VALORLCTO) ") + cancelados), 0.001);
            EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("Contador")), QStringList{QString::number(lidos.size())});
        }
        janela.EncerrarTelaDeVisualizacao();
        testsupport::ConferirPdfEPlanilhaComAPrevia(janela, {QStringLiteral("detnumint"), QStringLiteral("detvalorlcto"), QStringLiteral("sumvalorlcto"),
                                                             QStringLiteral("Contador")});
    }
}

// The figures a listing prints in one object, read as numbers.
double SomaDosTextos(const QStringList &lidos)
{
    // Texts that are not numbers, such as an empty cell, are passed over and not treated as
    // errors. A caller that needs every text to be a figure has to check that separately.
    double s = 0;
    for (const QString &t : lidos)
        if (const auto n = report::parseDisplayedNumber(t.trimmed()))
            s += n->value;
    return s;
}

// The settled rows of a side's classified documents on one cost centre (all when empty), each
// its share of what was paid, signed by side: a document not split at its payment date, an
// instalment at its own.
QString MovimentosDosCentros(const char *desde, const char *ate)
{
    QStringList partes;
    for (const QString lado : {QStringLiteral("DOCREC"), QStringLiteral("DOCPAG")}) {
        const QString sinal = lado == u"DOCREC" ? QString() : QStringLiteral("-");
        // The sum of the document's rows, against which each row is weighed. It is a piece of text
        // placed in both halves below, so that documents and instalments are divided in the same
        // way.
        const QString parte = QStringLiteral("(select sum(y.VALOR) from %1CC y where y.NUMDOC = c.NUMDOC)").arg(lado);
        // For each side there are two statements, one for documents without instalments and one
        // for instalments. An empty :C turns the condition on the centre off, which is how the
        // statement serves one centre or all. The sign goes before the amount, so payments come
        // out negative and a plain sum gives the balance.
        partes << QStringLiteral("select d.NUMINT as N, %2coalesce(d.VALORPAGO, d.VALOR) * c.VALOR / %3 as V, d.DATAPGTO as DIA from %1CC c "
                                 "join %1 d on d.NUMINT = c.NUMDOC where d.SITPGTO = 'Q' and (:C = '' or c.CONTACC = :C) "
                                 "and not exists (select 1 from %1VC x where x.NUMINT = d.NUMINT)")
                      .arg(lado, sinal, parte)
               << QStringLiteral("select v.NUMINT, %2coalesce(v.VALORPAGO, v.VALOR) * c.VALOR / %3, v.DATAPGTO from %1CC c join %1VC v on v.NUMINT = c.NUMDOC "
                                 "where v.SITPGTO = 'Q' and (:C = '' or c.CONTACC = :C)")
                      .arg(lado, sinal, parte);
    }
    // Rows without a payment date cannot be placed in time and are dropped. The columns are N and
    // V, in that alphabetical order, so the result can go directly to NumerosDe, and to Somar once
    // summed over V.
    QString sql = QStringLiteral("select N, V from (%1) t where t.DIA is not null").arg(partes.join(QStringLiteral(" union all ")));
    // The arguments are names of parameters and not dates; a null pointer leaves that side of the
    // period open. With nullptr and "DE" the statement covers what happened before the first day,
    // which gives the opening balance.
    if (desde)
        sql += QStringLiteral(" and t.DIA >= :%1").arg(QLatin1String(desde));
    if (ate)
        sql += QStringLiteral(" and t.DIA < :%1").arg(QLatin1String(ate));
    return sql;
}

// The cost centre's statement of March on one centre and on all: every settled classified
// document of the period once per centre row with its share of what was paid, the balance
// carried from the kept balances and what moved before the first day, the running balance
// after each row as printed; then the same figures in print, PDF and workbook.
TEST_F(RelatoriosDaCarteira, ExtratoDoCentroDeCusto)
{
    if (!ModuloDados)
        return;
    // Turns on the keeping of balances by cost centre, which the portfolio does not rely on
    // elsewhere. It comes before the statement and the window are prepared.
    ModuloDados->Empresa.execute(QStringLiteral("update PEMPRESA set UsarSaldoPorCentroCusto = 'S'"));
    // The empty text stands for all centres, in the report's parameter as well as in the test's
    // statement. A document divided over several centres then appears once for each of them.
    for (const QString centro : {QStringLiteral("01"), QString()}) {
        SCOPED_TRACE(centro.toStdString());
        db::Dataset q;
        q.setConnection(&ModuloDados->Empresa);
        q.setSql(SqlDoExtratoCentroCusto());
        q.paramByName(QStringLiteral("Conta")).setValue(centro);
        q.paramByName(QStringLiteral("DataInicial")).setValue(D(1));
        q.paramByName(QStringLiteral("DataFinal")).setValue(D(31));
        q.open();
        std::multiset<int> lidos;
        double soma = 0, anterior = 0;
        std::vector<double> saldos;
        for (; !q.eof(); q.next()) {
            lidos.insert(q.fieldByName(QStringLiteral("NUMINT")).asInteger());
            soma += q.fieldByName(QStringLiteral("Valor")).asFloat();
            // The opening balance is a column repeated on every row, so the value left after the
            // loop is the one used further down. The running balance adds to it the rows read so
            // far: from 100, rows of 50 and -30 give 150 and 120.
            anterior = q.fieldByName(QStringLiteral("Saldo anterior")).asFloat();
            saldos.push_back(anterior + soma);
        }
        const std::initializer_list<std::pair<QString, QVariant>> periodo{
            {QStringLiteral("C"), centro}, {QStringLiteral("DE"), Meia(D(1))}, {QStringLiteral("ATE"), Meia(D(1, 4))}};
        // The lower limit is taken in and the upper one, midnight of 1 April, is left out. The
        // next line makes sure that there are rows, since two empty sets would be equal and the
        // opening balance would never have been read.
        EXPECT_EQ(lidos, NumerosDe(MovimentosDosCentros("DE", "ATE"), periodo));
        ASSERT_FALSE(lidos.empty());
        EXPECT_NEAR(soma, Somar(QStringLiteral("select sum(V) from (%1) s").arg(MovimentosDosCentros("DE", "ATE")), periodo), 0.001);
        const double guardado = Somar(QStringLiteral("select sum(SALDO) from LCBA9 where (:C = '' or CONTACC = :C)"), {{QStringLiteral("C"), centro}});
        // The opening balance has two parts: the balances kept in LCBA9 and everything settled
        // before 1 March. Here the parameter DE is used as the upper limit, left open, so a
        // payment on 1 March itself belongs to the rows and not to the opening.
        EXPECT_NEAR(anterior,
                    guardado + Somar(QStringLiteral("select sum(V) from (%1) s").arg(MovimentosDosCentros(nullptr, "DE")),
                                     {{QStringLiteral("C"), centro}, {QStringLiteral("DE"), Meia(D(1))}}),
                    0.001);

        TExtratoCentroCusto janela;
        janela.edtCCusto->setText(centro);
        janela.edtDataInicial->setDate(D(1));
        janela.edtDataFinal->setDate(D(31));
        {
            std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
            ASSERT_TRUE(tela);
            QStringList esperados;
            // The balances worked out from the rows are formatted as money and compared with the
            // printed texts in order. This checks that the report adds in the same order in which
            // it prints.
            for (double s : saldos)
                esperados << Moeda(s);
            EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("detSaldo")), esperados);
        }
        janela.EncerrarTelaDeVisualizacao();
        testsupport::ConferirPdfEPlanilhaComAPrevia(janela, {QStringLiteral("valSaldoAnterior"), QStringLiteral("detValor"), QStringLiteral("detSaldo")});
    }
}

// The balance editor over the portfolio: the balance at 31/03 is the kept one and what the
// settled documents moved up to that day; another station changes the kept balance between the
// open and the save, and the typed balance is still reached at the date from the balance held at
// the save; the audit row holds both balances, the date and the balance found there.
TEST_F(RelatoriosDaCarteira, EdicaoDoSaldoComOutraEstacao)
{
    if (!ModuloDados)
        return;
    ModuloDados->Empresa.execute(QStringLiteral("update PEMPRESA set UsarSaldoPorCentroCusto = 'S'"));
    // Logins are shared by the whole server, so the process number is part of the name and test
    // processes running side by side do not meet. The member is set first, for TearDown to drop
    // the login even if its creation is followed by a failure.
    outroLogin = QStringLiteral("carteira_%1").arg(QCoreApplication::applicationPid());
    const QString login = outroLogin;
    // The password used for the connection is the one CriarLogin returns, not the one handed to
    // it. The login is then given access to the database before the second connection is opened.
    const QString senha = ModuloDados->CriarLogin(login, QStringLiteral("0utr@Estacao"));
    ModuloDados->ConcederAcessoBanco(login);
    // The second station uses a copy of the company's connection string with its own user and
    // password, so it reaches the same database under a different session and login.
    QString conexao = ModuloDados->Empresa.connectionString();
    DefinirValorConexao(conexao, QStringLiteral("User ID"), login);
    DefinirValorConexao(conexao, QStringLiteral("Password"), senha);
    auto outra = std::make_unique<db::Connection>(QStringLiteral("OutraEstacao"));
    outra->setConnectionString(conexao);
    outra->open();

    // Reads the table on each call and keeps nothing, as the stored balance changes twice during
    // the test: by the other station and by the save.
    const auto guardado = [] { return Somar(QStringLiteral("select SALDO from LCBA9 where CONTACC = '01'")); };
    // What the settled documents moved on centre 01 up to the end of 31/03, with no lower limit.
    // The stored balance is the starting point, and the balance at a date is that value plus this
    // movement.
    const double movido = Somar(QStringLiteral("select sum(V) from (%1) s").arg(MovimentosDosCentros(nullptr, "ATE")),
                                {{QStringLiteral("C"), QStringLiteral("01")}, {QStringLiteral("ATE"), Meia(D(1, 4))}});
    const double antes = guardado();
    {
        TEdicaoSaldoCentroCusto editor;
        editor.edtContacc->setText(QStringLiteral("01"));
        editor.Carregar(editor.edtContacc->text());
        EXPECT_NEAR(editor.SaldoArmazenado, antes, 0.001);
        editor.edtData->setText(QStringLiteral("31/03/2026"));
        // The handler for leaving the date is called directly, since setting the text does not
        // move the focus. It must recompute the balance shown: with 100 stored and 40 moved, the
        // editor shows 140.
        editor.edtDataExit();
        EXPECT_NEAR(editor.TabelaEdicao.fieldByName(QStringLiteral("SALDO")).asFloat(), antes + movido, 0.001);
        editor.TabelaEdicao.fieldByName(QStringLiteral("SALDO")).setValue(5000.0);
        // The other station adds 25 after the editor has loaded its figure and before it saves.
        // The editor still holds the old stored balance, so a save that relied on it would record
        // the wrong previous balance.
        db::Dataset mais;
        mais.setConnection(outra.get());
        mais.setSql(QStringLiteral("update LCBA9 set SALDO = SALDO + 25 where CONTACC = '01'"));
        mais.execSQL();
        QString mensagem;
        // An empty message means that the save was accepted. The block then ends and the editor is
        // destroyed, before the results are read through fresh queries.
        editor.GravarRegistro(false, mensagem, nullptr, true);
        EXPECT_TRUE(mensagem.isEmpty()) << mensagem.toStdString();
    }
    // 5000 at the date: the kept balance less what moved up to it
    EXPECT_NEAR(guardado(), 5000 - movido, 0.001);
    // The newest audit row is read first, by descending ID. In figures, with 100 stored, 40 moved,
    // 25 added by the other station and 5000 typed: the previous balance is 125, the new one 4960,
    // and the balance found at the date 165.
    db::Dataset a;
    a.setConnection(&ModuloDados->Empresa);
    a.setSql(QStringLiteral("select SaldoAnterior, SaldoNovo, DataDoSaldo, SaldoNaData from SaldoCentroCustoAlteracao where CONTACC = '01' order by ID desc"));
    a.open();
    ASSERT_FALSE(a.eof());
    EXPECT_NEAR(a.field(0).asFloat(), antes + 25, 0.001);
    EXPECT_NEAR(a.field(1).asFloat(), 5000 - movido, 0.001);
    EXPECT_EQ(a.field(2).asDateTime().date(), D(31));
    EXPECT_NEAR(a.field(3).asFloat(), antes + 25 + movido, 0.001);
    // The second connection is closed before the test ends, so it is no longer using the company's
    // database when TearDown runs.
    outra.reset();
}

// "Contas Resumido" of March on each side and in each situation, always by due date: pending
// lists the 'P' and 'S' documents and the 'P' instalments of a value, settled the 'Q' and 'B'
// documents and the 'Q' instalments, all of them both, none a forecast; the lines and their
// sum the test's, then the same figures in print, PDF and workbook.
TEST_F(RelatoriosDaCarteira, ContasResumido)
{
    if (!ModuloDados)
        return;
    presenter.responder = [](const ui::Message &) -> std::optional<ui::ModalResult> { return ui::ModalResult::Yes; };
    // Each situation has one condition for documents and another for instalments, as "S" and "B"
    // are accepted for documents alone. The first letter of the name picks the radio button, p, q
    // or anything else for all, so a new entry must keep these initials apart.
    struct Situacao {
        const char *nome, *documentos, *parcelas;
    };
    const Situacao situacoes[] = {
        {"pendentes", "d.SITPGTO in ('P','S') and d.VALOR > 0", "v.SITPGTO = 'P' and v.VALOR > 0"},
        {"quitadas", "d.SITPGTO in ('Q','B')", "v.SITPGTO = 'Q'"},
        {"todas", "d.SITPGTO in ('P','Q','S','B') and d.VALOR > 0", "v.SITPGTO in ('P','Q') and v.VALOR > 0"},
    };
    for (bool receber : {false, true})
        for (const Situacao &s : situacoes) {
            SCOPED_TRACE(testing::Message() << "receber " << receber << " " << s.nome);
            TRelContasResumido janela;
            (receber ? janela.rdbReceber : janela.rdbPagar)->setChecked(true);
            (s.nome[0] == 'p' ? janela.rdbPendentes : s.nome[0] == 'q' ? janela.rdbQuitadas : janela.rdbTodas)->setChecked(true);
            janela.edtDataInicial->setDate(D(1));
            janela.edtDataFinal->setDate(D(31));
            // The options are taken from the window and not filled in by hand, so the reading
            // below uses what the controls produce. The same window is later printed, and both
            // checks concern the same choice.
            const TOpcoesContasDiario o = janela.Opcoes();
            db::Dataset q;
            q.setConnection(&ModuloDados->Empresa);
            q.setSql(SqlDoResumido(o).replace(QStringLiteral("/*RESTRICAO*/"), QString()));
            std::multiset<int> lidos;
            double total = 0;
            for (const TLinhaContasDiario &l : LerContasDiario(q, o)) {
                lidos.insert(int(l.Interno));
                // The value of the instalment is added in every situation, also for settled rows.
                // The daily listing differs: there the settled rows count what was paid.
                total += l.Parcela;
            }
            const QString lado = receber ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG");
            // DATAVENC limits the period in both halves, whatever the situation, so a settled
            // document due in March is listed even when it was paid in another month. An
            // instalment goes by its own due date.
            const QString linhas = QString::fromUtf8("select d.NUMINT as N, d.VALOR as V from %1 d where d.Tipo <> 'Previsão' and %2 "
                                                     "and d.DATAVENC >= :DE and d.DATAVENC < :ATE and not exists (select 1 from %1VC x where x.NUMINT = d.NUMINT) "
                                                     "union all select v.NUMINT, v.VALOR from %1VC v join %1 d on d.NUMINT = v.NUMINT "
                                                     "where d.Tipo <> 'Previsão' and %3 and v.DATAVENC >= :DE and v.DATAVENC < :ATE")
                                       .arg(lado, QLatin1String(s.documentos), QLatin1String(s.parcelas));
            const std::initializer_list<std::pair<QString, QVariant>> periodo{{QStringLiteral("DE"), Meia(D(1))}, {QStringLiteral("ATE"), Meia(D(1, 4))}};
            EXPECT_EQ(lidos, NumerosDe(linhas, periodo));
            // Guards against an agreement between two empty lists. Each of the six combinations
            // must have at least one row in the portfolio.
            EXPECT_FALSE(lidos.empty());
            EXPECT_NEAR(total, Somar(QStringLiteral("select sum(V) from (%1) t").arg(linhas), periodo), 0.001);
            testsupport::ConferirPdfEPlanilhaComAPrevia(janela, {QStringLiteral("mdt0"), QStringLiteral("mdt1"), QStringLiteral("mdt4"), QStringLiteral("mdt5")});
        }
}

// The document listings: the receivables of the financial kinds (of every kind when asked) and
// the payables 'Comum' and 'Entrada', each document's block once; their totals, their
// instalments with the document's own row, and their cost centres are the test's sums; then the
// same figures in print, PDF and workbook.
TEST_F(RelatoriosDaCarteira, ListagensDeDocumentos)
{
    if (!ModuloDados)
        return;
    presenter.responder = [](const ui::Message &) -> std::optional<ui::ModalResult> { return ui::ModalResult::Yes; };
    struct Caso {
        bool receber, todos;
        const char *tipos;
    };
    for (const Caso &c : {Caso{true, false, "'Comum', 'Saída', 'Conhecimento de transporte', 'Nota de serviço', 'Simples faturamento'"},
                          Caso{true, true, nullptr}, Caso{false, false, "'Comum', 'Entrada'"}}) {
        SCOPED_TRACE(testing::Message() << "receber " << c.receber << " todos " << c.todos);
        const QString lado = c.receber ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG");
        // Without a list of types there is no WHERE at all and every document of the side is
        // expected, forecasts included. The resulting text is used as a subquery by all the sums
        // below.
        const QString listados = QStringLiteral("select NUMINT from %1").arg(lado)
                                 + (c.tipos ? QString::fromUtf8(" where Tipo in (%1)").arg(QString::fromUtf8(c.tipos)) : QString());
        TListagemDeDocumentos janela(c.receber);
        // The box is set just for receivables, the side on which the choice between the financial
        // kinds and every kind is tested.
        if (c.receber)
            janela.cbxTipo->setChecked(c.todos);
        // The texts are copied out by object name while the preview exists. The preview is then
        // destroyed and closed, and the checks work on the copies.
        std::map<QString, QStringList> previa;
        {
            std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
            ASSERT_TRUE(tela);
            for (const char *o : {"memNome", "memValores", "detVencimentos3", "detClassificacao5"})
                previa[QLatin1String(o)] = textos(tela->Preparado(), QLatin1String(o));
        }
        janela.EncerrarTelaDeVisualizacao();
        // The name is printed once in the block of each document, so the number of names is the
        // number of documents. A document repeated by its instalments or centres would raise it.
        EXPECT_EQ(previa[QStringLiteral("memNome")].size(), int(Somar(QStringLiteral("select count(*) from (%1) t").arg(listados))));
        double total = 0;
        // The total is inside a longer text, so the part after "Total: " is taken: from "...
        // Total: 1.234,50" it reads 1234.5. A text without that mark gives 0 and makes the sum
        // fall short.
        for (const QString &t : previa[QStringLiteral("memValores")])
            total += report::parseDisplayedNumber(t.section(QStringLiteral("Total: "), 1).trimmed()).value_or(report::DisplayedNumber{}).value;
        EXPECT_NEAR(total, Somar(QStringLiteral("select sum(VALORLCTO) from %1 where NUMINT in (%2)").arg(lado, listados)), 0.001);
        // The due dates of a document start with its own row and go on with its instalments. A
        // document of 100 in two instalments of 50 therefore prints three figures that add up to
        // 200, and the expected sum is built in the same way.
        EXPECT_NEAR(SomaDosTextos(previa[QStringLiteral("detVencimentos3")]),
                    Somar(QStringLiteral("select sum(VALOR) from %1 where NUMINT in (%2)").arg(lado, listados))
                        + Somar(QStringLiteral("select sum(VALOR) from %1VC where NUMINT in (%2)").arg(lado, listados)),
                    0.001);
        EXPECT_NEAR(SomaDosTextos(previa[QStringLiteral("detClassificacao5")]),
                    Somar(QStringLiteral("select sum(VALOR) from %1CC where NUMDOC in (%2)").arg(lado, listados)), 0.001);
        testsupport::ConferirPdfEPlanilhaComAPrevia(janela, {QStringLiteral("memNome"), QStringLiteral("detVencimentos3"), QStringLiteral("detClassificacao5")});
    }
}

// The expenses by fortnight around 16/03: each category's earlier fortnight (01/03 to 15/03) and
// current one (16/03 to 30/03) are its payables' shares, a settled one at its payment date and
// paid value, an open one at its due date; then the same figures in print, PDF and workbook.
TEST_F(RelatoriosDaCarteira, CategoriaPorQuinzena)
{
    if (!ModuloDados)
        return;
    std::map<QString, std::pair<double, double>> esperado;
    for (const Linha &l : Ler(QStringLiteral("select c.CONTAEV, c.VALOR as CC, (select sum(y.VALOR) from DOCPAGCC y where y.NUMDOC = c.NUMDOC) as TOTAL, "
                                             "d.SITPGTO, d.DATAVENC, d.DATAPGTO, d.VALOR, d.VALORPAGO from DOCPAGCC c join DOCPAG d on d.NUMINT = c.NUMDOC "
                                             "where not exists (select 1 from DOCPAGVC x where x.NUMINT = d.NUMINT)"))) {
        const bool quitado = l.c("SITPGTO").toString().trimmed() == u"Q";
        const QDate dia = l.c(quitado ? "DATAPGTO" : "DATAVENC").toDateTime().date();
        // The two fortnights together cover 30 days, from 1 to 30 March. The 31st belongs to
        // neither, so what falls on it is dropped here.
        if (dia < D(1) || dia > D(30))
            continue;
        const double parte = l.d("TOTAL") != 0 ? l.d("CC") / l.d("TOTAL") : 1;
        // One pair per category, earlier and current. The base date itself opens the current
        // fortnight: a payment on the 15th goes to the first figure and one on the 16th to the
        // second.
        auto &[anterior, atual] = esperado[l.c("CONTAEV").toString().trimmed()];
        (dia < D(16) ? anterior : atual) += (l.c("VALORPAGO").isNull() ? l.d("VALOR") : l.d("VALORPAGO")) * parte;
    }
    // Makes sure that the current fortnight has something in category 202. Without it the second
    // column could be wrong throughout and still agree at zero.
    ASSERT_GT(esperado.at(QStringLiteral("202")).second, 0);
    db::Dataset q;
    q.setConnection(&ModuloDados->Empresa);
    q.setSql(SqlDaCategoriaPorQuinzena().replace(QStringLiteral("/*WHERE*/"), QString()));
    PassarDataBaseDaQuinzena(q, D(16));
    q.open();
    std::map<QString, std::pair<double, double>> lidos;
    for (; !q.eof(); q.next()) {
        auto &[anterior, atual] = lidos[q.fieldByName(QStringLiteral("CATEGORIA")).asString().trimmed()];
        anterior += q.fieldByName(QStringLiteral("Quinzena Anterior")).asFloat();
        atual += q.fieldByName(QStringLiteral("Quinzena Atual")).asFloat();
        // The row's own total is checked against its two columns as it is read, so an error in the
        // total is reported apart from an error in a fortnight.
        EXPECT_NEAR(q.fieldByName(QStringLiteral("VALOR")).asFloat(),
                    q.fieldByName(QStringLiteral("Quinzena Anterior")).asFloat() + q.fieldByName(QStringLiteral("Quinzena Atual")).asFloat(), 0.001);
    }
    ASSERT_EQ(lidos.size(), esperado.size());
    for (const auto &[categoria, valores] : esperado) {
        SCOPED_TRACE(categoria.toStdString());
        EXPECT_NEAR(lidos[categoria].first, valores.first, 0.001);
        EXPECT_NEAR(lidos[categoria].second, valores.second, 0.001);
    }
    TCategoriaPorQuinzena janela(nullptr);
    janela.edtDataBase->setDate(D(16));
    testsupport::ConferirPdfEPlanilhaComAPrevia(janela, {QStringLiteral("detCategoria"), QStringLiteral("detAnterior"), QStringLiteral("detAtual"),
                                                         QStringLiteral("detTotal"), QStringLiteral("totTotal")});
}

// Centre 01 in March: the management report's revenues and expenses by category are its
// documents' shares of their values (issued in the period, not cancelled, a payable's out), its
// checking report lists each such row once with the same sums, and its stock movement holds the
// exits of the period booked to it, valued at what went out and at the store's average cost;
// then the movement's figures in print, PDF and workbook.
TEST_F(RelatoriosDaCarteira, CentroDeCustoGerencialConferenciaEMovimento)
{
    if (!ModuloDados)
        return;
    const std::initializer_list<std::pair<QString, QVariant>> periodo{{QStringLiteral("DE"), Meia(D(1))}, {QStringLiteral("ATE"), Meia(D(1, 4))}};
    std::map<std::pair<QString, QString>, double> esperado;
    std::multiset<int> linhas;
    for (const QString lado : {QStringLiteral("DOCREC"), QStringLiteral("DOCPAG")})
        for (const Linha &l : Ler(QString::fromUtf8("select c.NUMDOC, c.CONTAEV, d.VALOR * c.VALOR / nullif((select sum(y.VALOR) from %1CC y where y.NUMDOC = c.NUMDOC), 0) as V "
                                                    "from %1CC c join %1 d on d.NUMINT = c.NUMDOC where c.CONTACC = '01' and d.SITPGTO <> 'C' "
                                                    "and d.Tipo <> 'Saída' and d.DATAEMI >= :DE and d.DATAEMI < :ATE")
                                      .arg(lado),
                                  {}, periodo)) {
            linhas.insert(l.i("NUMDOC"));
            // Expenses are kept negative, as the report gives them. The numbers of the rows are
            // collected alongside, to be compared with the checking report, which lists them one
            // by one.
            esperado[{lado == u"DOCREC" ? QStringLiteral("RECEITAS") : QStringLiteral("DESPESAS"), l.c("CONTAEV").toString().trimmed()}] +=
                (lado == u"DOCREC" ? 1 : -1) * l.d("V");
        }
    ASSERT_FALSE(esperado.empty());
    // One reader for the three reports on the centre. They take the same parameters, and just the
    // statement and the columns asked for differ, so the values come back by the position of the
    // column in the list.
    const auto ler = [](TRelatorioDoCentro tipo, const QStringList &colunas) {
        db::Dataset q;
        q.setConnection(&ModuloDados->Empresa);
        q.setSql(SqlDoCentroDeCusto(tipo).replace(QStringLiteral("/*WHERE*/"), QString()));
        PassarParametrosDoCentroDeCusto(q, D(1), D(31), QStringLiteral("01"));
        q.open();
        std::vector<QVariantList> r;
        for (; !q.eof(); q.next()) {
            QVariantList l;
            for (const QString &c : colunas)
                l << q.fieldByName(c).value();
            r.push_back(l);
        }
        return r;
    };
    std::map<std::pair<QString, QString>, double> gerencial, conferencia;
    for (const QVariantList &l : ler(TRelatorioDoCentro::Gerencial, {QStringLiteral("Tipo"), QStringLiteral("Categoria"), QStringLiteral("Valor")}))
        gerencial[{l.value(0).toString().trimmed(), l.value(1).toString().trimmed()}] += l.value(2).toDouble();
    std::multiset<int> listadas;
    for (const QVariantList &l : ler(TRelatorioDoCentro::Conferencia,
                                     {QStringLiteral("Tipo"), QStringLiteral("Categoria"), QStringLiteral("Valor"), QStringLiteral("Interno")})) {
        conferencia[{l.value(0).toString().trimmed(), l.value(1).toString().trimmed()}] += l.value(2).toDouble();
        listadas.insert(l.value(3).toInt());
    }
    EXPECT_EQ(listadas, linhas);
    // The management report gives the sums by category and the checking report the rows behind
    // them. Both are reduced to the same keys, so each must agree with the tables and thereby with
    // the other.
    ASSERT_EQ(gerencial.size(), esperado.size());
    for (const auto &[chave, valor] : esperado) {
        SCOPED_TRACE((chave.first + u' ' + chave.second).toStdString());
        EXPECT_NEAR(gerencial[chave], valor, 0.001);
        EXPECT_NEAR(conferencia[chave], valor, 0.001);
    }

    // the exits booked to 01 in the period, and the store's average cost of each item then
    const QString saidas = QString::fromUtf8(
        "from DOCRECIT i join DOCREC d on d.NUMINT = i.NUMINT where d.TIPMOV = 'S' and d.SITPGTO <> 'C' and i.CentroCustoIT = '01' "
        "and d.DATSAI >= :DE and d.DATSAI < :ATE");
    const auto movimento = ler(TRelatorioDoCentro::Movimento, {QStringLiteral("Interno"), QStringLiteral("total"), QStringLiteral("Total Saida")});
    std::multiset<int> internos;
    double total = 0, saida = 0;
    for (const QVariantList &l : movimento) {
        internos.insert(l.value(0).toInt());
        total += l.value(1).toDouble();
        saida += l.value(2).toDouble();
    }
    // The movement has a row for each item that went out, so the document number repeats as often
    // as it has items booked to the centre. The items carry their own centre, and it is this one
    // that counts.
    EXPECT_EQ(internos, NumerosDe(QStringLiteral("select i.NUMINT ") + saidas, periodo));
    EXPECT_FALSE(internos.empty());
    // Two valuations of the same quantities. This one is at the price of the exit; the next is at
    // the average cost held by the store.
    EXPECT_NEAR(saida, Somar(QStringLiteral("select sum(i.QTDE * i.VALOR) ") + saidas, periodo), 0.001);
    // The cost is the latest one recorded for the item in that store up to the date of the exit.
    // With costs dated 1 and 10 March, an exit on the 8th takes the one of the 1st; a plain join
    // would multiply the exit by every cost on record.
    EXPECT_NEAR(total,
                Somar(QStringLiteral("select sum(i.QTDE * (select m.CustoMedio from CustoMedioLocal m where m.LOCAL = d.LOCAL and m.NUMREF = i.NUMREF "
                                     "and m.DATA = (select max(x.DATA) from CustoMedioLocal x where x.LOCAL = d.LOCAL and x.NUMREF = i.NUMREF and x.DATA <= d.DATSAI))) ")
                          + saidas,
                      periodo),
                0.001);
    // The average cost comes from a subquery that gives null when no cost is found, and such rows
    // would add nothing. This check ensures that at least some exit was really valued.
    EXPECT_GT(total, 0);
    TMovPorCentrodeCusto janela;
    janela.edtDataInicial->setDate(D(1));
    janela.edtDataFinal->setDate(D(31));
    janela.edtCentrodeCusto->setText(QStringLiteral("01"));
    testsupport::ConferirPdfEPlanilhaComAPrevia(janela, {QStringLiteral("detTotal"), QStringLiteral("detTotalSaida"), QStringLiteral("bndTotalCentroTotal"),
                                                         QStringLiteral("bndTotalCentroTotalSaida")});
}

// The monthly payments sheet on each base: a column per month of a settled payment, and each
// category's month its settled payables' shares of what was paid, by due month or by settlement
// month as the test sums them over the classified documents and instalments; a month without a
// payment of the category is 0.
TEST_F(RelatoriosDaCarteira, PlanilhaDePagamentos)
{
    if (!ModuloDados)
        return;
    // The two bases take the same payments and differ in the month they are put in. A document due
    // in February and paid in March is in the February column on one base and in the March column
    // on the other.
    for (bool quitacao : {false, true}) {
        SCOPED_TRACE(quitacao);
        std::map<std::pair<QDate, QString>, double> esperado;
        const QString parte = QStringLiteral("(select sum(y.VALOR) from DOCPAGCC y where y.NUMDOC = c.NUMDOC)");
        for (const Linha &l : Ler(QStringLiteral("select c.CONTAEV, d.DATAVENC, d.DATAPGTO, d.VALORPAGO * c.VALOR / %1 as V from DOCPAGCC c join DOCPAG d on d.NUMINT = c.NUMDOC "
                                                 "where d.SITPGTO = 'Q' and not exists (select 1 from DOCPAGVC x where x.NUMINT = d.NUMINT) "
                                                 "union all select c.CONTAEV, v.DATAVENC, v.DATAPGTO, v.VALORPAGO * c.VALOR / %1 from DOCPAGCC c "
                                                 "join DOCPAGVC v on v.NUMINT = c.NUMDOC where v.SITPGTO = 'Q'")
                                      .arg(parte))) {
            const QDate dia = l.c(quitacao ? "DATAPGTO" : "DATAVENC").toDateTime().date();
            // The month is represented by its first day, the form in which the sheet gives its
            // columns, so the key can be compared directly with p.Meses.
            esperado[{QDate(dia.year(), dia.month(), 1), l.c("CONTAEV").toString().trimmed()}] += l.d("V");
        }
        ASSERT_FALSE(esperado.empty());
        db::Dataset q;
        q.setConnection(&ModuloDados->Empresa);
        q.setSql(SqlDaPlanilhaDePagamentos(quitacao).replace(QStringLiteral("/*WHERE*/"), QString()));
        // Two lines are expected from three entries in the list, which the ASSERT further down
        // confirms. Categories outside the list may be in the test's sums but are never looked up.
        const TPlanilhaMensal p = LerPlanilhaDePagamentos(q, LerListaDaPlanilha({QStringLiteral("Compras"), QStringLiteral(" 201"), QStringLiteral(" 202")}));
        // the months are those of every settled payment, classified or not
        std::set<QDate> meses;
        for (const Linha &l : Ler(QStringLiteral("select DATAVENC, DATAPGTO from DOCPAG d where SITPGTO = 'Q' and not exists (select 1 from DOCPAGVC x "
                                                 "where x.NUMINT = d.NUMINT) union all select DATAVENC, DATAPGTO from DOCPAGVC where SITPGTO = 'Q'"))) {
            const QDate dia = l.c(quitacao ? "DATAPGTO" : "DATAVENC").toDateTime().date();
            meses.insert(QDate(dia.year(), dia.month(), 1));
        }
        // Compared as sets, so the order of the columns is not what is tested here. A month can be
        // present because of a payment without classification, and its cells are then all zero.
        EXPECT_EQ(std::set<QDate>(p.Meses.begin(), p.Meses.end()), meses);
        ASSERT_EQ(p.Linhas.size(), 2u);
        for (const TLinhaDaPlanilha &l : p.Linhas)
            for (int m = 0; m < p.Meses.size(); ++m) {
                SCOPED_TRACE((l.Categoria + u' ' + p.Meses[m].toString(Qt::ISODate)).toStdString());
                // A missing key means that the category had no payment in that month. The sheet
                // must show 0 there and not leave the cell out.
                const auto it = esperado.find({p.Meses[m], l.Categoria.trimmed()});
                EXPECT_NEAR(l.Meses[m], it == esperado.end() ? 0 : it->second, 0.001);
            }
    }
}

// The daily evolution of the bank account the portfolio's documents are kept on: each day's
// receipts and payments are that account's documents (not forecasts unless asked) and the
// instalments of its documents; another account moves nothing and still has every day.
TEST_F(RelatoriosDaCarteira, EvolucaoDiariaPorConta)
{
    if (!ModuloDados)
        return;
    const int conta = int(Somar(QStringLiteral("select min(CODCONTA) from DOCPAG where CODCONTA is not null")));
    ASSERT_GT(conta, 0);
    // The second account is the next number after the one in use, for which no movement is
    // expected. The four runs thus check the filter in both directions, with and without
    // forecasts.
    for (bool previsoes : {false, true})
        for (int c : {conta, conta + 1}) {
            SCOPED_TRACE(testing::Message() << "previsoes " << previsoes << " conta " << c);
            std::map<QDate, std::pair<double, double>> esperado;
            for (QDate d = D(1); d <= D(31); d = d.addDays(1))
                esperado[d] = {0, 0};
            for (const QString lado : {QStringLiteral("DOCREC"), QStringLiteral("DOCPAG")})
                for (const Linha &l : Ler(QString::fromUtf8("select coalesce(nullif(rtrim(d.SITPGTO), ''), 'P') as S, d.DATAVENC, d.DATAPGTO, d.VALOR, d.VALORPAGO from %1 d "
                                                            "where d.CODCONTA = :C and (:F = 1 or coalesce(d.Tipo, '') <> 'Previsão') "
                                                            "and not exists (select 1 from %1VC x where x.NUMINT = d.NUMINT) "
                                                            "union all select coalesce(nullif(rtrim(v.SITPGTO), ''), 'P'), v.DATAVENC, v.DATAPGTO, v.VALOR, v.VALORPAGO "
                                                            "from %1VC v join %1 d on d.NUMINT = v.NUMINT where d.CODCONTA = :C")
                                              .arg(lado),
                                          {}, {{QStringLiteral("C"), QString::number(c)}, {QStringLiteral("F"), previsoes ? 1 : 0}})) {
                    const QString s = l.c("S").toString();
                    if (s != u"P" && s != u"Q")
                        continue;
                    const QDate dia = l.c(s == u"Q" ? "DATAPGTO" : "DATAVENC").toDateTime().date();
                    const double v = l.d(s == u"Q" ? "VALORPAGO" : "VALOR");
                    // A negative amount changes sides. A receivable of -20 adds -20 to the
                    // payments, and a payable of -20 adds 20 to the receipts, so receipts never go
                    // below zero and payments never above it.
                    if (auto it = esperado.find(dia); it != esperado.end()) {
                        if (v > 0)
                            (lado == u"DOCREC" ? it->second.first : it->second.second) += lado == u"DOCREC" ? v : -v;
                        else if (v < 0)
                            (lado == u"DOCREC" ? it->second.second : it->second.first) += lado == u"DOCREC" ? v : -v;
                    }
                }
            TOpcoesEvolucao o;
            o.DataInicial = D(1);
            o.DataFinal = D(31);
            o.Quitados = o.Pendentes = true;
            o.Previsoes = previsoes;
            o.Conta = c;
            const auto dias = LerEvolucaoDiaria(ModuloDados->Empresa, o);
            ASSERT_EQ(dias.size(), esperado.size());
            double movido = 0;
            for (const TDiaDoFluxo &d : dias) {
                const auto &[entra, sai] = esperado.at(d.Dia);
                EXPECT_NEAR(d.Entradas, entra, 0.001) << d.Dia.toString(Qt::ISODate).toStdString();
                EXPECT_NEAR(d.Saidas, sai, 0.001) << d.Dia.toString(Qt::ISODate).toStdString();
                // Both figures are added by their size, since receipts and payments have opposite
                // signs and could cancel each other out. The result is above zero as soon as
                // anything moved at all.
                movido += std::abs(d.Entradas) + std::abs(d.Saidas);
            }
            EXPECT_EQ(movido > 0, c == conta);
        }
}

// The per-account evolution marks each day's total and running balance below zero, and the
// opening balance when it is; the analytic one marks its forecast lines and no other.
TEST_F(RelatoriosDaCarteira, DestaquesDasEvolucoes)
{
    if (!ModuloDados)
        return;
    const int conta = int(Somar(QStringLiteral("select min(CODCONTA) from DOCPAG where CODCONTA is not null")));
    // The account is given a row in CONTA before the window for the current account is created,
    // under the name used by the output test as well.
    ModuloDados->Empresa.execute(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO) values (%1, 'Banco da carteira')").arg(conta));
    // Collects every printed copy of an object, over all pages, with its text and whether it has a
    // background colour. The colour itself is not examined, so the shade may change without
    // touching this test.
    const auto marcados = [](const report::PreparedReport &r, const QString &nome) {
        std::vector<std::pair<QString, bool>> v;
        for (const report::PreparedPage &p : r.pages)
            for (const auto &i : p.items)
                if (i.name == nome)
                    v.emplace_back(i.text(), i.fill.isValid());
        return v;
    };
    {
        TRelatorioEvolucaoDiaria janela(*MembroFinanceiro(QStringLiteral("TRelatorioEvolucaoDiariaPorContaCorrente")), nullptr, {});
        janela.edtDataInicial->setDate(D(1));
        janela.edtDataFinal->setDate(D(31));
        janela.ckbQuitados->setChecked(true);
        janela.ckbPendentes->setChecked(true);
        janela.edtConta->setText(QString::number(conta));
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
        ASSERT_TRUE(tela);
        int negativos = 0;
        for (const char *nome : {"mdt3", "mdt4", "memSaldoInicial"})
            for (const auto &[texto, marcado] : marcados(tela->Preparado(), QLatin1String(nome))) {
                SCOPED_TRACE(testing::Message() << nome << " " << texto.toStdString());
                // The minus sign in the printed text decides what is expected, so a figure above
                // zero must be without colour just as one below must have it.
                const bool negativo = texto.contains(u'-');
                EXPECT_EQ(marcado, negativo);
                negativos += negativo;
            }
        // Counts the negative figures found. If there were none, the loop would have checked
        // nothing but unmarked cells, and a report that never marks anything would pass.
        EXPECT_GT(negativos, 0);
    }
    TRelatorioEvolucaoDiaria janela(*MembroFinanceiro(QStringLiteral("TRelatorioEvolucaoAnaliticaDiariaFluxo")), nullptr, {});
    janela.edtDataInicial->setDate(D(1));
    janela.edtDataFinal->setDate(D(31));
    janela.ckbQuitados->setChecked(true);
    janela.ckbPendentes->setChecked(true);
    janela.cbxPrevisoes->setChecked(true);
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
    ASSERT_TRUE(tela);
    // Two columns of the same lines are read, the type and one other, to see that the mark covers
    // more than the cell that names the forecast. They are paired by position, which is why their
    // sizes must match first.
    const auto tipos = marcados(tela->Preparado(), QStringLiteral("mdt7"));
    const auto documentos = marcados(tela->Preparado(), QStringLiteral("mdt2"));
    ASSERT_EQ(tipos.size(), documentos.size());
    int previsoes = 0;
    for (size_t i = 0; i < tipos.size(); ++i) {
        const bool previsao = tipos[i].first == QString::fromUtf8("Previsão");
        EXPECT_EQ(tipos[i].second, previsao) << i;
        EXPECT_EQ(documentos[i].second, previsao) << i;
        previsoes += previsao;
    }
    // At least one forecast has to be among the lines, for the same reason as with the negative
    // balances above.
    EXPECT_GT(previsoes, 0);
}

// The faturas' filter picks faturas: it offers the fatura's own fields only, and a fatura it
// keeps is listed with every origin and destination, whatever their own values.
TEST_F(RelatoriosDaCarteira, FiltroDasFaturas)
{
    if (!ModuloDados)
        return;
    presenter.responder = [](const ui::Message &) -> std::optional<ui::ModalResult> { return ui::ModalResult::Yes; };
    TRelatorioFaturas janela(true);
    QString valorDaFatura;
    // Goes through the fields offered by the filter with two aims: none may be the internal number
    // of an origin or destination, and the one for the value of the fatura is remembered by its
    // short name, which is what the filter text uses.
    for (const TInfoCampoFiltro &c : janela.CamposDoFiltro) {
        EXPECT_FALSE(c.NomeCompleto.contains(QString::fromUtf8("Nº Interno"))) << c.NomeCompleto.toStdString();
        if (c.NomeCompleto.contains(QStringLiteral("Valor da fatura")))
            valorDaFatura = c.Nome;
    }
    ASSERT_FALSE(valorDaFatura.isEmpty());
    // The condition is written as the user would leave it in the memo, the field's name followed
    // by the value. It has to be in place before Visualizar(), which prepares the report with it.
    janela.memFiltro->setPlainText(valorDaFatura + QStringLiteral(": 100"));
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
    ASSERT_TRUE(tela);
    // Origins and destinations are put together in one multiset, as the question is whether the
    // fatura kept by the filter still shows everything under it, including rows whose own value is
    // not 100.
    std::multiset<int> lidos;
    for (const char *coluna : {"detOrigens0", "detDestinos0"})
        for (const QString &t : textos(tela->Preparado(), QString::fromLatin1(coluna)))
            lidos.insert(t.trimmed().toInt());
    const QString daFatura = QStringLiteral("select o.NUMINT from DOCRECOF o join DOCREC d on d.NUMINT = o.NUMINT and d.FATURA = o.FATURA where o.FATURA = 1");
    // Three parts make up the expected rows of fatura 1: its origins, the instalments of those
    // origins, which repeat the number of their document, and the documents it produced, which
    // carry its number without being in its register.
    std::multiset<int> esperados = NumerosDe(daFatura + QStringLiteral(" union all select v.NUMINT from DOCRECVC v where v.NUMINT in (") + daFatura
                                             + QStringLiteral(") union all select NUMINT from DOCREC d where FATURA = 1 and not exists (select 1 from DOCRECOF o "
                                                              "where o.NUMINT = d.NUMINT and o.FATURA = 1)"));
    EXPECT_EQ(lidos, esperados);
    // More than one distinct document is required. With a single one, a filter that had wrongly
    // cut the details by value could not be told from one that kept them.
    EXPECT_GE(std::set<int>(lidos.begin(), lidos.end()).size(), 2u);
}

} // namespace carteira_teste
