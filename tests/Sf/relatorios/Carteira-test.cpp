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
#include "Sf/relatorios/EvolucaoDiaria.h"
#include "Sf/relatorios/ListagensFinanceiras.h"
#include "Sf/relatorios/MembrosFinanceiros.h"
#include "Sf/relatorios/PagamentosERentabilidade.h"
#include "Sf/relatorios/PlanilhaMensal.h"
#include "Sf/relatorios/PosicaoFinanceiraDeFornecedores.h"
#include "Sf/relatorios/PrevistoXRealizado.h"
#include "Sf/relatorios/Processos.h"
#include "Sf/support/CarteiraDosRelatorios.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "support/ModuloConectado.h"
#include "support/PreviaPdfEPlanilha.h"

#include "../../Repositorio/reports/ItensPreparados.h"
#include "platform/report/CellGrid.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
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

QDate D(int d, int m = 3) { return DiaDaCarteira(d, m); }
QDateTime Meia(const QDate &d) { return QDateTime(d, QTime(0, 0)); }

struct Linha {
    std::map<QString, QVariant> v;
    QVariant c(const char *nome) const { return v.at(QString::fromUtf8(nome)); }
    double d(const char *nome) const { return c(nome).toDouble(); }
    int i(const char *nome) const { return c(nome).toInt(); }
};

QString Moeda(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }

class RelatoriosDaCarteira : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (HasFatalFailure() || !ModuloDados)
            return;
        testsupport::MontarCarteiraDosRelatorios(ModuloDados->Empresa, ModuloDados->Geral);
    }

    // A statement with its period bound as the listings bind it (or by the given values).
    static std::vector<Linha> Ler(QString sql, const TPeriodoDaListagem &p = {}, std::initializer_list<std::pair<QString, QVariant>> valores = {})
    {
        db::Dataset q;
        q.setConnection(&ModuloDados->Empresa);
        q.setLockType(db::LockType::ReadOnly);
        q.setSql(sql.replace(QStringLiteral("/*RESTRICAO*/"), QString()).replace(QStringLiteral("/*WHERE*/"), QString()));
        if (p.De.isValid() || p.Ate.isValid())
            PassarPeriodo(q, p);
        for (const auto &[nome, valor] : valores)
            q.paramByName(nome).setValue(valor);
        q.open();
        std::vector<Linha> r;
        for (; !q.eof(); q.next()) {
            Linha l;
            for (int i = 0; i < q.fieldCount(); ++i)
                l.v[q.field(i).fieldName()] = q.field(i).value();
            r.push_back(std::move(l));
        }
        return r;
    }

    // One sum the test writes itself over the document tables.
    static double Somar(const QString &sql, std::initializer_list<std::pair<QString, QVariant>> valores = {})
    {
        const auto linhas = Ler(sql, {}, valores);
        return linhas.empty() ? 0 : linhas.front().v.begin()->second.toDouble();
    }

    static std::multiset<int> Numeros(const std::vector<Linha> &linhas, const char *coluna)
    {
        std::multiset<int> r;
        for (const Linha &l : linhas)
            r.insert(l.i(coluna));
        return r;
    }
    static std::multiset<int> NumerosDe(const QString &sql, std::initializer_list<std::pair<QString, QVariant>> valores = {})
    {
        std::multiset<int> r;
        for (const Linha &l : Ler(sql, {}, valores))
            r.insert(l.v.begin()->second.toInt());
        return r;
    }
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
            const QDate dia = l.c(s == u"Q" ? "DATAPGTO" : "DATAVENC").toDateTime().date();
            const double v = l.d(s == u"Q" ? "VALORPAGO" : "VALOR");
            if (auto it = esperado.find(dia); it != esperado.end())
                (lado == u"DOCREC" ? it->second.first : it->second.second) += lado == u"DOCREC" ? v : -v;
        }
    TOpcoesEvolucao o;
    o.DataInicial = D(1);
    o.DataFinal = D(31);
    o.Quitados = o.Pendentes = true;
    const auto dias = LerEvolucaoDiaria(ModuloDados->Empresa, o);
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
                total += quitadas ? l.Pago : l.Parcela;
            }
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
            const std::initializer_list<std::pair<QString, QVariant>> periodo{{QStringLiteral("DE"), Meia(D(1))}, {QStringLiteral("ATE"), Meia(D(1, 4))}};
            EXPECT_EQ(lidos, NumerosDe(documentos.arg(lado), periodo));
            EXPECT_NEAR(total, Somar(QStringLiteral("select sum(V) from (%1) t").arg(documentos.arg(lado)), periodo), 0.001);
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
    const auto linhas = Ler(SqlDasPrevisoes(false, {D(1), D(31)}), {D(1), D(31)});
    const std::initializer_list<std::pair<QString, QVariant>> periodo{{QStringLiteral("DE"), Meia(D(1))}, {QStringLiteral("ATE"), Meia(D(1, 4))}};
    const QString previsoes = QString::fromUtf8("select NUMINT from DOCPAG where Tipo = 'Previsão' and DATAVENC >= :DE and DATAVENC < :ATE");
    EXPECT_EQ(Numeros(linhas, "NUMINT"), NumerosDe(QStringLiteral("select NUMDOC from DOCPAGCC where NUMDOC in (%1)").arg(previsoes), periodo));
    const auto baixada = std::find_if(linhas.begin(), linhas.end(), [](const Linha &l) { return l.i("NUMINT") == 502; });
    ASSERT_NE(baixada, linhas.end());
    EXPECT_DOUBLE_EQ(baixada->d("VALPREV"), 80);
    EXPECT_DOUBLE_EQ(baixada->d("Disponível"), 0);
    EXPECT_NEAR(Soma(linhas, "VALPREV"), Somar(QStringLiteral("select sum(VALPREV) from DOCPAGCC where NUMDOC in (%1)").arg(previsoes), periodo), 0.001);
    EXPECT_NEAR(Soma(linhas, "Realizado"), Somar(QStringLiteral("select sum(VALOR) from DOCPAGCC where NUMPREV in (%1)").arg(previsoes), periodo), 0.001);
    EXPECT_NEAR(Soma(linhas, "Disponível"), Somar(QStringLiteral("select sum(VALOR) from DOCPAGCC where NUMDOC in (%1)").arg(previsoes), periodo), 0.001);
}

// The faturas: under each fatura its origins of the register that carry its number (an origin
// row carrying another fatura's number is not listed under it) and the documents carrying its
// number outside its register, those it produced;
// each fatura's origin and produced sums equal the test's.
TEST_F(RelatoriosDaCarteira, FaturasComOrigens)
{
    if (!ModuloDados)
        return;
    const auto linhas = Ler(SqlDasFaturas(true));
    for (int fatura : {1, 2}) {
        SCOPED_TRACE(fatura);
        std::vector<Linha> origens, destinos;
        for (const Linha &l : linhas)
            if (l.i("Fatura") == fatura)
                (l.c("Papel").toString().trimmed() == u"Origem" ? origens : destinos).push_back(l);
        const std::initializer_list<std::pair<QString, QVariant>> f{{QStringLiteral("F"), fatura}};
        const QString daFatura = QStringLiteral("select o.NUMINT from DOCRECOF o join DOCREC d on d.NUMINT = o.NUMINT and d.FATURA = o.FATURA where o.FATURA = :F");
        const auto listados = Numeros(origens, "Nº Interno"), doRegistro = NumerosDe(daFatura, f);
        EXPECT_EQ(std::set<int>(listados.begin(), listados.end()), std::set<int>(doRegistro.begin(), doRegistro.end()));
        EXPECT_NEAR(Soma(origens, "Valor"),
                    Somar(QStringLiteral("select sum(VALOR) from DOCREC where NUMINT in (%1) and not exists (select 1 from DOCRECVC v where v.NUMINT = DOCREC.NUMINT)").arg(daFatura), f)
                        + Somar(QStringLiteral("select sum(VALOR) from DOCRECVC where NUMINT in (%1)").arg(daFatura), f)
                        + Somar(QStringLiteral("select sum(VALOR) from DOCREC where NUMINT in (%1) and exists (select 1 from DOCRECVC v where v.NUMINT = DOCREC.NUMINT)").arg(daFatura), f),
                    0.001);
        EXPECT_NEAR(Soma(destinos, "Valor"),
                    Somar(QStringLiteral("select sum(VALOR) from DOCREC d where FATURA = :F and not exists (select 1 from DOCRECOF o where o.NUMINT = d.NUMINT "
                                         "and o.FATURA = d.FATURA)"),
                          f),
                    0.001);
        EXPECT_EQ(Numeros(origens, "Nº Interno").count(712), 0u);
    }
}

// The overdue items of the last ten days: due yesterday is 1 day late, due today not listed;
// the total equals the pending documents of value due before today.
TEST_F(RelatoriosDaCarteira, Atrasos)
{
    if (!ModuloDados)
        return;
    const QDate hoje = QDate::currentDate();
    const auto linhas = Ler(SqlDosAtrasos(false, {hoje.addDays(-10), hoje}), {hoje.addDays(-10), hoje});
    const std::initializer_list<std::pair<QString, QVariant>> periodo{{QStringLiteral("DE"), Meia(hoje.addDays(-10))}, {QStringLiteral("ATE"), Meia(hoje)}};
    const QString vencidos = QString::fromUtf8("from DOCPAG where SITPGTO = 'P' and VALOR > 0 and Tipo <> 'Previsão' and DATAVENC >= :DE and DATAVENC < :ATE");
    EXPECT_EQ(Numeros(linhas, "Nº Interno"), NumerosDe(QStringLiteral("select NUMINT ") + vencidos, periodo));
    EXPECT_NEAR(Soma(linhas, "Valor"), Somar(QStringLiteral("select sum(VALOR) ") + vencidos, periodo), 0.001);
    const auto ontem = std::find_if(linhas.begin(), linhas.end(), [](const Linha &l) { return l.i("Nº Interno") == 801; });
    ASSERT_NE(ontem, linhas.end());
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
    const QString cancelados = QStringLiteral("from DOCREC where SITPGTO = 'C' and DATAALT >= :DE and DATAALT < :ATE");
    EXPECT_EQ(Numeros(linhas, "Interno"), NumerosDe(QStringLiteral("select NUMINT ") + cancelados, periodo));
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
    const QString descontados = QStringLiteral("select NUMDESC from DOCREC where Tipo = 'Desconto' and DATAPGTO >= :DE and DATAPGTO < :ATE");
    const auto lidos = Numeros(linhas, "Numint");
    EXPECT_EQ(std::set<int>(lidos.begin(), lidos.end()), [&] { const auto n = NumerosDe(descontados, periodo); return std::set<int>(n.begin(), n.end()); }());
    EXPECT_EQ(lidos.count(1005), 0u);
    double original = 0, desconto = 0, recebido = 0;
    for (const Linha &l : linhas)
        if (l.i("Linha") == 1) {
            original += l.d("Valor Original");
            desconto += l.d("ValorDesconto");
            recebido += l.d("Valor Recebimento");
        }
    EXPECT_NEAR(original, Somar(QStringLiteral("select sum(VALORLCTO) from DOCREC where NUMINT in (%1)").arg(descontados), periodo), 0.001);
    EXPECT_NEAR(desconto, Somar(QStringLiteral("select sum(VALORPAGO) from DOCREC where Tipo = 'Desconto' and DATAPGTO >= :DE and DATAPGTO < :ATE"), periodo), 0.001);
    EXPECT_NEAR(recebido,
                Somar(QStringLiteral("select sum(VALORPAGO) from DOCREC where NUMINT in (%1) and SITPGTO = 'Q'").arg(descontados), periodo)
                    + Somar(QStringLiteral("select sum(b.VALORPAGO) from DOCREC t join DOCREC b on b.NUMDESC = t.NUMINT and b.Tipo = 'Desconto' "
                                           "where t.NUMINT in (%1) and t.SITPGTO = 'B'").arg(descontados), periodo),
                0.001);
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
    janela.edtReceitas->setText(QStringLiteral("3%"));
    janela.edtDespesas->setText(QStringLiteral("4%"));
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
    const report::PreparedReport &r = tela->Preparado();
    ASSERT_FALSE(textos(r, QStringLiteral("totResultado")).isEmpty());
    EXPECT_EQ(textos(r, QStringLiteral("totResultado")).front(), QStringLiteral("250,00"));
    EXPECT_EQ(textos(r, QStringLiteral("totRentabilidade")).front(), QStringLiteral("25,00 %"));
    const std::initializer_list<std::pair<QString, QVariant>> periodo{{QStringLiteral("DE"), Meia(D(1))}, {QStringLiteral("ATE"), Meia(D(1, 4))}};
    const auto grupo = [&](const char *prefixo) {
        return Somar(QStringLiteral("select sum(l.A02_VALOR) from LCBA2 l join LCBA2Hdr h on h.NUMLCT = l.A02_NUMLCT "
                                    "where l.A02_CODCTA like '%1%' and h.Data >= :DE and h.Data < :ATE").arg(QLatin1String(prefixo)),
                     periodo);
    };
    const double receitas = grupo("3"), despesas = grupo("4");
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
    q.setSql(SqlDaPosicaoFinanceira(false).replace(QStringLiteral("/*where*/"), QString()));
    PassarDataDaPosicao(q, D(31));
    q.open();
    std::map<int, double> lidos;
    for (; !q.eof(); q.next())
        lidos[q.fieldByName(QStringLiteral("numint")).asInteger()] += q.fieldByName(QStringLiteral("Valor")).asFloat();
    EXPECT_EQ(lidos.count(5002), 0u);
    EXPECT_EQ(lidos.count(5003), 1u);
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
            if (dia < D(1) || dia > D(31))
                continue;
            const double parte = l.d("TOTAL") != 0 ? l.d("CC") / l.d("TOTAL") : 1;
            esperado[{lado == u"DOCREC" ? QStringLiteral("+") : QStringLiteral("-"), l.c("CONTAEV").toString().trimmed()}]
                += (l.c("VALORPAGO").isNull() ? l.d("VALOR") : l.d("VALORPAGO")) * parte;
        }
    ASSERT_TRUE(esperado.count({QStringLiteral("-"), QStringLiteral("201")}));
    db::Dataset q;
    q.setConnection(&ModuloDados->Empresa);
    q.setSql(SqlDasCategoriasPorPeriodo(2, true).replace(QStringLiteral("/*WHERE*/"), QString()));
    PassarPeriodoDasCategorias(q, D(1), D(31));
    q.open();
    std::map<std::pair<QString, QString>, double> lidos;
    for (; !q.eof(); q.next())
        lidos[{q.field(0).asString().trimmed(), q.field(1).asString().trimmed()}] += q.fieldByName(QStringLiteral("Valor")).asFloat();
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
        porForma[q.fieldByName(QStringLiteral("Forma de Pagamento")).asString()] += q.fieldByName(QStringLiteral("VALOR")).asFloat();
        lancamentos.insert(q.fieldByName(QStringLiteral("NUMLAN")).asInteger());
    }
    const std::initializer_list<std::pair<QString, QVariant>> periodo{{QStringLiteral("DE"), Meia(D(1))}, {QStringLiteral("ATE"), Meia(D(1, 4))}};
    const QString movimentos = QStringLiteral("from DIARIO where DATALAN >= :DE and DATALAN < :ATE and (NUMLAN in (select NUMLANBCO from DOCPAG) "
                                              "or NUMLAN in (select NUMLANBCO from DOCPAGVC))");
    const std::map<QString, double> esperado{
        {QString::fromUtf8("Boleto bancário"), Somar(QStringLiteral("select sum(VALOR) ") + movimentos + QStringLiteral(" and CODDOC = 'BOL'"), periodo)},
        {QStringLiteral("Cheque"), Somar(QStringLiteral("select sum(VALOR) ") + movimentos + QStringLiteral(" and CODDOC = 'CHQ'"), periodo)}};
    EXPECT_EQ(porForma, esperado);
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
            const QDate emissao = l.c("DATAEMI").toDateTime().date();
            if (emissao < D(1) || emissao > D(31))
                continue;
            auto &[previsto, realizado] = esperado[{lado == u"DOCREC" ? QStringLiteral("Receitas") : QStringLiteral("Despesas"), l.c("CONTAEV").toString().trimmed()}];
            const QString situacao = l.c("SITPGTO").toString().trimmed();
            const double parte = l.d("TOTAL") != 0 ? l.d("CC") / l.d("TOTAL") : 1;
            if (l.c("Tipo").toString() == QString::fromUtf8("Previsão"))
                previsto += l.d("PREV");
            else if (situacao == u"Q")
                realizado += l.d("VALORPAGO") * parte;
            else if (situacao == u"P" || situacao.isEmpty())
                realizado += l.d("VALOR") * parte;
        }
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
        const auto [previsto, realizado] = esperado.at({l.Origem, l.Categoria});
        EXPECT_NEAR(l.Previsto, previsto, 0.001);
        EXPECT_NEAR(l.Realizado, realizado, 0.001);
        EXPECT_NEAR(l.Porcentual, previsto == 0 ? 0 : realizado / previsto * 100, 0.001);
        if (l.Origem == u"Receitas")
            receitas += l.Realizado;
    }
    EXPECT_NEAR(r.Receitas.Total(), receitas, 0.001);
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
    o.DataInicial = D(15, 1);
    o.DataFinal = D(10);
    o.Modo = ModoDespesas::Quitados;
    o.Nivel = 3;
    const TDespesasXFaturamento r = LerDespesasXFaturamento(ModuloDados->Empresa, o);
    ASSERT_EQ(r.Meses.size(), 3);
    for (const TLinhaDespesas *l : {&r.Faturamento, &r.Recebimento, &r.Inadimplencia, &r.Totais})
        for (int mes : {0, 1})
            EXPECT_EQ(l->Meses[mes], 0) << mes;
    for (const TLinhaDespesas &l : r.Categorias)
        for (int mes : {0, 1})
            EXPECT_EQ(l.Meses[mes], 0) << l.Codigo.toStdString() << mes;
    const std::initializer_list<std::pair<QString, QVariant>> periodo{{QStringLiteral("DE"), Meia(D(15, 1))}, {QStringLiteral("ATE"), Meia(D(11))}};
    // every row of a side: a document not split, or each instalment with its document's kind
    const auto linhas = [](const char *lado) {
        return QStringLiteral("(select d.Tipo, d.SITPGTO, d.DATAEMI, d.DATAPGTO, d.VALOR, d.VALORPAGO from %1 d where not exists "
                              "(select 1 from %1VC x where x.NUMINT = d.NUMINT) union all select d.Tipo, v.SITPGTO, d.DATAEMI, v.DATAPGTO, v.VALOR, "
                              "v.VALORPAGO from %1VC v join %1 d on d.NUMINT = v.NUMINT) t")
            .arg(QLatin1String(lado));
    };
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
    janela.btnPesquisarClick();
    db::Dataset &m = janela.Movimento();
    std::multiset<int> lidos;
    double despesas = 0, saldo = 0;
    for (m.first(); !m.eof(); m.next()) {
        lidos.insert(m.fieldByName(QString::fromUtf8("Número interno")).asInteger());
        despesas += m.fieldByName(QStringLiteral("Despesa")).asFloat();
        saldo = m.fieldByName(QStringLiteral("Saldo")).asFloat();
    }
    EXPECT_EQ(lidos, NumerosDe(QStringLiteral("select c.NUMDOC from DOCPAGCC c join DOCPAG d on d.NUMINT = c.NUMDOC where d.Processo = 'P-1' "
                                              "union all select c.NUMDOC from DOCRECCC c join DOCREC d on d.NUMINT = c.NUMDOC where d.Processo = 'P-1'")));
    EXPECT_EQ(lidos.count(101), 2u);
    const double pago = Somar(QStringLiteral("select sum(coalesce(VALORPAGO, VALOR)) from DOCPAG where Processo = 'P-1'"));
    EXPECT_NEAR(despesas, pago, 0.001);
    const double esperado = Somar(QStringLiteral("select sum(coalesce(VALORPAGO, VALOR)) from DOCREC where Processo = 'P-1'")) - pago;
    EXPECT_NEAR(saldo, esperado, 0.001);

    const QString arquivo = tmp.caminho(QStringLiteral("processos.xlsx"));
    janela.edtFileName->setText(arquivo);
    janela.btnExportarClick();
    const auto ler = [&](const char *parte) {
        QProcess unzip;
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), arquivo, QLatin1String(parte)});
        EXPECT_TRUE(unzip.waitForFinished());
        return QString::fromUtf8(unzip.readAllStandardOutput());
    };
    QStringList cabecalho;
    const QRegularExpression t(QStringLiteral("<t[^>]*>([^<]*)</t>"));
    for (auto k = t.globalMatch(ler("xl/sharedStrings.xml")); k.hasNext();)
        cabecalho << k.next().captured(1);
    const QStringList grade = ColunasDaGradeDosProcessos(TTipoDeProcessos::Extrato);
    ASSERT_GE(cabecalho.size(), grade.size());
    EXPECT_EQ(cabecalho.mid(0, grade.size()), grade);
    const QString folha = ler("xl/worksheets/sheet1.xml");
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
    const double esperado = Somar(QStringLiteral("select sum(coalesce(VALORPAGO, VALOR)) from DOCREC where Processo = 'P-1'"))
                            - Somar(QStringLiteral("select sum(coalesce(VALORPAGO, VALOR)) from DOCPAG where Processo = 'P-1'"));
    const std::multiset<int> classificados =
        NumerosDe(QStringLiteral("select c.NUMDOC from DOCPAGCC c join DOCPAG d on d.NUMINT = c.NUMDOC where d.Processo = 'P-1' "
                                 "union all select c.NUMDOC from DOCRECCC c join DOCREC d on d.NUMINT = c.NUMDOC where d.Processo = 'P-1'"));
    for (TTipoDeProcessos tipo : {TTipoDeProcessos::PorCentroDeCusto, TTipoDeProcessos::PorCategoria}) {
        const bool porCentro = tipo == TTipoDeProcessos::PorCentroDeCusto;
        SCOPED_TRACE(porCentro ? "por centro de custo" : "por categoria");
        std::unique_ptr<TJanelaDeProcessos> janela;
        if (porCentro)
            janela = std::make_unique<TProcessosPorCentroDeCusto>();
        else
            janela = std::make_unique<TProcessosPorCategoria>();
        janela->edtProcesso->setText(QStringLiteral("P-1"));
        janela->btnPesquisarClick();
        const QStringList grade = ColunasDaGradeDosProcessos(tipo);
        const QString primeira = porCentro ? QStringLiteral("Centro de custo") : QStringLiteral("Categoria");
        ASSERT_EQ(grade.value(0), primeira);
        db::Dataset &m = janela->Movimento();
        std::vector<std::vector<QVariant>> linhas;
        std::multiset<int> lidos;
        std::set<QString> grupos;
        QString anterior;
        double total = 0;
        for (m.first(); !m.eof(); m.next()) {
            std::vector<QVariant> l;
            for (const QString &c : grade)
                l.push_back(m.fieldByName(c).isNull() ? QVariant() : m.fieldByName(c).value());
            linhas.push_back(l);
            lidos.insert(m.fieldByName(QString::fromUtf8("Número interno")).asInteger());
            total += m.fieldByName(QStringLiteral("Valor")).asFloat();
            const QString grupo = m.fieldByName(primeira).asString();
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
        const auto desfazer = [](QString t) {
            return t.replace(QStringLiteral("&lt;"), QStringLiteral("<")).replace(QStringLiteral("&gt;"), QStringLiteral(">"))
                .replace(QStringLiteral("&quot;"), QStringLiteral("\"")).replace(QStringLiteral("&apos;"), QStringLiteral("'"))
                .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        };
        QStringList compartilhados;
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
        const QRegularExpression c(QStringLiteral("<c r=\"([A-Z]+)(\\d+)\"([^>]*)>(?:<v>([^<]*)</v>)?</c>"));
        for (auto k = c.globalMatch(ler("xl/worksheets/sheet1.xml")); k.hasNext();) {
            const auto r = k.next();
            int coluna = 0;
            for (QChar ch : r.captured(1))
                coluna = coluna * 26 + (ch.unicode() - 'A' + 1);
            const bool texto = r.captured(3).contains(QStringLiteral("t=\"s\""));
            celulas[{r.captured(2).toInt() - 1, coluna - 1}] =
                texto ? QVariant(compartilhados.value(r.captured(4).toInt())) : QVariant(r.captured(4).toDouble());
        }
        for (int k = 0; k < grade.size(); ++k)
            EXPECT_EQ(celulas[std::make_pair(0, k)].toString(), grade[k]) << k;
        const QDateTime zero(QDate(1899, 12, 30), QTime(0, 0));
        for (size_t l = 0; l < linhas.size(); ++l)
            for (int k = 0; k < grade.size(); ++k) {
                SCOPED_TRACE(testing::Message() << "row " << l + 1 << " " << grade[k].toStdString());
                const QVariant &v = linhas[l][size_t(k)];
                const auto achada = celulas.find({int(l) + 1, k});
                if (v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty())) {
                    EXPECT_TRUE(achada == celulas.end() || achada->second.toString().isEmpty());
                    continue;
                }
                ASSERT_TRUE(achada != celulas.end());
                if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate)
                    EXPECT_NEAR(achada->second.toDouble(), zero.secsTo(v.toDateTime()) / 86400.0, 1e-6);
                else if (v.typeId() == QMetaType::QString)
                    EXPECT_EQ(achada->second.toString(), v.toString());
                else
                    EXPECT_NEAR(achada->second.toDouble(), v.toDouble(), 1e-9);
            }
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
    db::Dataset conciliacao, saldo;
    for (db::Dataset *d : {&conciliacao, &saldo})
        d->setConnection(&ModuloDados->Empresa);
    MontarConciliacao(conciliacao, saldo, TOpcoesDaConciliacao{QStringLiteral("2.1.1"), {}, {}, D(1), D(31)});
    conciliacao.open();
    std::map<int, QString> grupo3;
    for (; !conciliacao.eof(); conciliacao.next())
        if (conciliacao.fieldByName(QStringLiteral("Tipo")).asString().startsWith(u'3'))
            grupo3[conciliacao.fieldByName(QStringLiteral("Interno")).asInteger()] = conciliacao.fieldByName(QStringLiteral("a02_codcta")).asString().trimmed();
    ASSERT_TRUE(grupo3.count(101));
    EXPECT_EQ(grupo3.at(101), QStringLiteral("2.1.9"));
    EXPECT_EQ(grupo3.count(102), 0u);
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
    const QDate inicio = D(1, 12).addYears(-1);
    db::Dataset q;
    q.setConnection(&ModuloDados->Empresa);
    q.setSql(SqlDoConsumoPorCentroDeCusto(4, false).replace(QStringLiteral("/*WHERE*/"), QString()));
    PassarMesesDoConsumo(q, inicio, 4);
    q.open();
    int centros = 0;
    for (; !q.eof(); q.next(), ++centros) {
        const QString centro = q.fieldByName(QStringLiteral("Contacc")).asString().trimmed();
        SCOPED_TRACE(centro.toStdString());
        double total = 0;
        for (int m = 1; m <= 4; ++m) {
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
    for (const Linha &l : Ler(QStringLiteral("select i.QTDE, i.Valor + coalesce(i.IPI, 0) as UNITARIO, (select sum(e.QTDE) from DOCPAGIT e "
                                             "where e.Id_ItemPedidoIt = i.ID_ITEM) as ENTREGUE from Pedidoit i where i.NUMPED = 1"))) {
        pedido += l.d("QTDE") * l.d("UNITARIO");
        atendido += std::min(l.d("QTDE"), l.d("ENTREGUE")) * l.d("UNITARIO");
    }
    ASSERT_GT(pedido, 0);
    const double k = atendido / pedido;
    EXPECT_LT(k, 1);
    const auto ler = [](TBaseDoPedido base) {
        db::Dataset q;
        q.setConnection(&ModuloDados->Empresa);
        q.setSql(SqlDaPlanilhaPorVencimento(base).replace(QStringLiteral("/*WHERE*/"), QString()));
        return LerPlanilhaDePagamentos(q, LerListaDaPlanilha({QStringLiteral("Compras"), QStringLiteral(" 201"), QStringLiteral(" 202")}));
    };
    const TPlanilhaMensal comprado = ler(TBaseDoPedido::Comprado), atendidos = ler(TBaseDoPedido::Atendido);
    ASSERT_EQ(comprado.Meses, atendidos.Meses);
    ASSERT_EQ(comprado.Linhas.size(), atendidos.Linhas.size());
    double total = 0;
    for (size_t l = 0; l < comprado.Linhas.size(); ++l)
        for (int m = 0; m < comprado.Meses.size(); ++m) {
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
    presenter.responder = [](const ui::Message &) -> std::optional<ui::ModalResult> { return ui::ModalResult::Yes; };
    for (bool receber : {false, true})
        for (bool quitadas : {false, true}) {
            SCOPED_TRACE(testing::Message() << "receber " << receber << " quitadas " << quitadas);
            TRelatorioContasDiario janela;
            (receber ? janela.rdbReceber : janela.rdbPagar)->setChecked(true);
            (quitadas ? janela.rdbQuitadas : janela.rdbPendentes)->setChecked(true);
            (quitadas ? janela.rdbQuitacao : janela.rdbVencimento)->setChecked(true);
            janela.edtInicioPeriodo->setDate(D(1));
            janela.edtFimPeriodo->setDate(D(31));
            testsupport::ConferirPdfEPlanilhaComAPrevia(janela, {QStringLiteral("mdt0"), QStringLiteral("mdt1"), QStringLiteral("mdt4"), QStringLiteral("mdt5")});
        }
    for (bool receber : {false, true}) {
        SCOPED_TRACE(testing::Message() << "documentos e faturas, receber " << receber);
        {
            TListagemDeDocumentos janela(receber);
            testsupport::ConferirPdfEPlanilhaComAPrevia(janela, {QStringLiteral("memNome"), QStringLiteral("detVencimentos3"), QStringLiteral("detClassificacao5")});
        }
        if (!receber)
            continue; // the portfolio's faturas are receivables
        TRelatorioFaturas janela(receber);
        testsupport::ConferirPdfEPlanilhaComAPrevia(janela, {QStringLiteral("Det0"), QStringLiteral("Det560_4"), QStringLiteral("Det560_8")});
    }
    {
        TRelatorioDeAtrasos janela;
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
    ASSERT_GT(conta, 0);
    ModuloDados->Empresa.execute(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO) values (%1, 'Banco da carteira')").arg(conta));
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
            janela.edtConta->setText(QString::number(conta));
        }
        QStringList valores{QStringLiteral("mdt0")};
        for (int i = 1; i < m.Titulos.size(); ++i)
            if (m.Titulos.at(i).startsWith(QStringLiteral("Entradas")) || m.Titulos.at(i).startsWith(QString::fromUtf8("Saídas"))
                || m.Titulos.at(i).startsWith(QStringLiteral("Saldo")) || m.Titulos.at(i).startsWith(QStringLiteral("Total"))
                || m.Titulos.at(i) == u"Tipo")
                valores << QStringLiteral("mdt%1").arg(i);
        testsupport::ConferirPdfEPlanilhaComAPrevia(janela, valores);
    }
    ModuloDados->GravarOpcoes(QString::fromUtf8(kCategoriasDaPlanilhaDePagamentos), {QStringLiteral("Compras"), QStringLiteral(" 201"), QStringLiteral(" 202")});
    ModuloDados->GravarOpcoes(QString::fromUtf8(kCategoriasDaPlanilhaPorVencimento), {QStringLiteral("Compras"), QStringLiteral(" 201"), QStringLiteral(" 202")});
    const auto planilha = [](TRelatorioFrp &janela) {
        QStringList objetos;
        {
            std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.CriarTelaDeVisualizacao());
            auto *v = qobject_cast<TPlanilhaMensalPGVencQuiVisualizacao *>(tela.get());
            ASSERT_TRUE(v);
            for (int i = 0; i < v->Planilha.fieldCount(); ++i)
                objetos << QStringLiteral("mdt%1").arg(i);
        }
        ASSERT_GE(objetos.size(), 3);
        testsupport::ConferirPdfEPlanilhaComAPrevia(janela, objetos);
    };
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
    const auto numero = [](const QString &t) { return report::parseDisplayedNumber(t.trimmed()).value_or(report::DisplayedNumber{}).value; };
    for (bool receber : {false, true}) {
        SCOPED_TRACE(receber);
        const QString cancelados = QStringLiteral("from %1 where SITPGTO = 'C'").arg(receber ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG"));
        TRelatorioDocsCancelados janela(receber);
        {
            std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
            ASSERT_TRUE(tela);
            std::multiset<int> lidos;
            for (const QString &t : textos(tela->Preparado(), QStringLiteral("detnumint")))
                lidos.insert(t.trimmed().toInt());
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

} // namespace carteira_teste
