/*
 * Writes the IPI group for the run's branch: the period, the totals by CST and CFOP, the balance,
 * then the adjustments behind it. Debits and credits come from the active rows of #EFDIPI, the
 * earlier credit and the adjustments from the stored apuração of exactly the same dates. Amounts
 * become whole cents as they are read, and SaldosE520 works out the balance from those cents. The
 * adjustments are read twice, because their totals belong in E520, which precedes their own E530
 * lines.
 */
#include "fiscal/efd/ApuracaoIPI.h"

#include "fiscal/efd/ExportacaoEFD.h"

#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

#include <QDateTime>

namespace fiscal::efd {

namespace apuracao_ipi {

// A missing or null column gives an empty string, which leaves that field of the record blank.
QString TextoIPI(const db::Dataset &d, const char *campo)
{
    const db::Field *f = d.findField(QString::fromUtf8(campo));
    return f && !f->isNull() ? f->asString().trimmed() : QString();
}

// A missing or null amount counts as zero. Whole cents keep the later sums exact, which adding
// doubles would not.
qint64 CentsIPI(const db::Dataset &d, const char *campo)
{
    const db::Field *f = d.findField(QString::fromUtf8(campo));
    return f && !f->isNull() ? sped::EmCentavos(f->asFloat()) : 0;
}

}

// Only one side can be non-zero, and both are zero when debits equal credits. With debits 10000
// and 500, credits 7000 and 0 and an earlier credit of 4000, r is 10500 - 11000 = -500, so credor
// is 500 and devedor 0.
TSaldosE520 SaldosE520(qint64 debitos, qint64 outrosDebitos, qint64 creditos, qint64 outrosCreditos, qint64 saldoCredorAnterior)
{
    const qint64 r = (debitos + outrosDebitos) - (creditos + outrosCreditos + saldoCredorAnterior);
    return r > 0 ? TSaldosE520{0, r} : TSaldosE520{-r, 0};
}

void EscreverApuracaoIPI(TGeracaoEFD &g)
{
    using namespace apuracao_ipi;
    // Returns before the first record, so a branch with another activity gets not even an E500.
    if (g.Filial(QStringLiteral("AtividadeEFD")).trimmed() != u"0")
        return;
    TEscritorSped &w = g.Linhas();
    const TOpcoesEFD &o = g.Opcoes();
    // Shared by the two queries built on doPeriodo, which name exactly these three parameters. The
    // stored dates are matched for equality, hence midnight.
    const std::vector<std::pair<QString, QVariant>> periodo = {{QStringLiteral("DataIni"), QDateTime(o.DataIni, QTime(0, 0))},
                                                               {QStringLiteral("DataFim"), QDateTime(o.DataFim, QTime(0, 0))},
                                                               {QStringLiteral("Filial"), o.Filial.trimmed()}};
    // Starts with a space and gives the table the alias a, because it is appended both to a plain
    // select and inside a subquery.
    const QString doPeriodo = QString::fromUtf8(" from [ApuraçãoIPIEFD] a where a.Filial = :Filial and a.DataInicial = :DataIni "
                                                "and a.DataFinal = :DataFim");
    // the period's own dates, also when the branch keeps no IPI apuração for it
    w.Registro(QStringLiteral("E500"), {QStringLiteral("0"), sped::Data(o.DataIni), sped::Data(o.DataFim)});

    // a cancelled or denied document's IPI is neither a debit nor a credit, as in the ICMS
    const QString ativos = QString::fromUtf8(" from #EFDIPI where [Situação] = 'Ativo'");
    // The coalesce in the order sorts rows without a CST together with those whose CST is empty,
    // rather than where the database would put nulls.
    auto e510 = g.Consulta(QStringLiteral("select CST_IPI, CODFIS, sum(ValorLcto) as ValorLcto, sum(coalesce(BaseIPI, 0)) as BaseIPI, "
                                          "sum(coalesce(IPI, 0)) as IPI")
                           + ativos + QStringLiteral(" group by CST_IPI, CODFIS order by coalesce(CST_IPI, ''), CODFIS"));
    for (; !e510->eof(); e510->next())
        w.Registro(QStringLiteral("E510"), {TextoIPI(*e510, "CODFIS"), TextoIPI(*e510, "CST_IPI"), sped::Centavos(CentsIPI(*e510, "ValorLcto")),
                                            sped::Centavos(CentsIPI(*e510, "BaseIPI")), sped::Centavos(CentsIPI(*e510, "IPI"))});

    qint64 debitos = 0, creditos = 0, outrosDebitos = 0, outrosCreditos = 0, anterior = 0;
    auto movimento = g.Consulta(QStringLiteral("select Movimento, sum(coalesce(IPI, 0)) as IPI") + ativos + QStringLiteral(" group by Movimento"));
    // A row whose Movimento is neither of the two names counts on neither side of the balance.
    for (; !movimento->eof(); movimento->next()) {
        const QString m = TextoIPI(*movimento, "Movimento");
        if (m == QString::fromUtf8("Saída"))
            debitos += CentsIPI(*movimento, "IPI");
        else if (m == u"Entrada")
            creditos += CentsIPI(*movimento, "IPI");
    }
    auto cabecalho = g.Consulta(QStringLiteral("select a.SaldoCredorAnterior") + doPeriodo, periodo);
    // Without a stored apuração the earlier credit stays zero and E520 is still written from the
    // fiscal rows.
    if (!cabecalho->eof())
        anterior = CentsIPI(*cabecalho, "SaldoCredorAnterior");
    // each adjustment row once, by its own key
    auto ajustes = g.Consulta(QString::fromUtf8("select j.TipoAjuste, j.ValorAjuste, j.CodAjuste, j.Origem, j.[NúmeroDoc], j.[DescriçãoAjuste] "
                                                "from [ApuraçãoIPIEFDAjustes] j where j.[NumApuração] in (select a.[NumApuração]")
                                  + doPeriodo + QString::fromUtf8(") order by j.CodAjuste, j.[NumApuraçãoAjustes]"),
                              periodo);
    // First pass, for the totals only: type "0" adds to the debits and "1" to the credits. Other
    // types enter neither total, though the second pass still writes their E530.
    for (; !ajustes->eof(); ajustes->next()) {
        const QString tipo = TextoIPI(*ajustes, "TipoAjuste");
        if (tipo == u"0")
            outrosDebitos += CentsIPI(*ajustes, "ValorAjuste");
        else if (tipo == u"1")
            outrosCreditos += CentsIPI(*ajustes, "ValorAjuste");
    }
    const TSaldosE520 s = SaldosE520(debitos, outrosDebitos, creditos, outrosCreditos, anterior);
    w.Registro(QStringLiteral("E520"), {sped::Centavos(anterior), sped::Centavos(debitos), sped::Centavos(creditos), sped::Centavos(outrosDebitos),
                                        sped::Centavos(outrosCreditos), sped::Centavos(s.credor), sped::Centavos(s.devedor)});

    // The first pass left the cursor at the end, so it must be rewound or no E530 would be
    // written.
    for (ajustes->first(); !ajustes->eof(); ajustes->next())
        w.Registro(QStringLiteral("E530"), {TextoIPI(*ajustes, "TipoAjuste"), sped::Centavos(CentsIPI(*ajustes, "ValorAjuste")), TextoIPI(*ajustes, "CodAjuste"),
                                            TextoIPI(*ajustes, "Origem"), TextoIPI(*ajustes, "NúmeroDoc"), TextoIPI(*ajustes, "DescriçãoAjuste")});
}

}
