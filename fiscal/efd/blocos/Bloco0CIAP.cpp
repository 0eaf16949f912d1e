/*
 * Writes the CIAP assets and then describes the accounts and cost centres that were named. Both
 * functions read the assets from the temporary table #EFDCIAP, which has to be filled on the
 * connection beforehand. The first leaves the accounts and centres it writes in the collector's
 * sets, and the second compares those sets with what the database describes, so it has to run
 * last. Gaps in the data become occurrences and do not stop the records.
 */
#include "fiscal/efd/blocos/Bloco0CIAP.h"

#include "fiscal/efd/ExportacaoEFD.h"
#include "fiscal/efd/LeituraDosServicos.h"
#include "fiscal/efd/blocos/BlocoG.h"

#include <QDateTime>
#include <QSet>

#include <algorithm>

namespace fiscal::efd {

void EscreverBensDoCIAP(TGeracaoEFD &g)
{
    using namespace servicos;
    // The flag is compared exactly after trimming, so a null, empty or lower-case value writes no
    // asset. A period starting on 31/12/2010 has none either, whatever the flag says.
    if (g.Opcoes().DataIni < QDate(2011, 1, 1) || !TemApuracaoCIAP(g) || g.Filial(QStringLiteral("GerarCIAPEFD")).trimmed() != u"S")
        return;
    auto bens = g.Consulta(QString::fromUtf8("select b.NUMBEM, b.Tipo_CIAP, b.DESBEM, b.AGREGADO, b.[BemConstruído], b.CODCTA, b.NR_PARC, b.CONTACC, "
                                             "b.FUNC, b.VIDA_UTIL from BENS b where b.NUMBEM in (select Numbem from #EFDCIAP) order by b.NUMBEM"));
    for (; !bens->eof(); bens->next()) {
        // Any kind other than "B" is taken as a component, written with "2".
        const bool bem = T(*bens, "Tipo_CIAP") == u"B";
        const QString numbem = T(*bens, "NUMBEM"), conta = T(*bens, "CODCTA"), centro = T(*bens, "CONTACC");
        // An asset's parent comes from AGREGADO and may be blank; a component's comes from
        // BemConstruído, and a blank there is listed below.
        const QString principal = bem ? T(*bens, "AGREGADO") : T(*bens, "BemConstruído");
        g.Linhas().Registro(QStringLiteral("0300"), {numbem, bem ? QStringLiteral("1") : QStringLiteral("2"), T(*bens, "DESBEM").left(2000), principal,
                                                     conta, T(*bens, "NR_PARC")});
        // the account and the cost centre named here must be described by 0500 and 0600
        if (conta.isEmpty())
            g.OcorrenciaDoArquivo(QString::fromUtf8("O bem %1 do CIAP não tem conta contábil.").arg(numbem));
        else
            g.Coletor().Contas.insert(conta);
        if (T(*bens, "DESBEM").isEmpty())
            g.OcorrenciaDoArquivo(QString::fromUtf8("O bem %1 do CIAP não tem descrição.").arg(numbem));
        if (!bem && principal.isEmpty())
            g.OcorrenciaDoArquivo(QString::fromUtf8("O componente %1 do CIAP não diz o bem a que pertence.").arg(numbem));
        // A component gets no 0305 and leaves no cost centre in the collector, which agrees with
        // the 0600 query reading only kind "B".
        if (!bem)
            continue;
        // This has to follow its own 0300 directly, because the line holds no asset number to tie
        // it to its parent.
        g.Linhas().Registro(QStringLiteral("0305"), {centro, T(*bens, "FUNC"), T(*bens, "VIDA_UTIL")});
        if (centro.isEmpty())
            g.OcorrenciaDoArquivo(QString::fromUtf8("O bem %1 do CIAP não tem centro de custo.").arg(numbem));
        else
            g.Coletor().CentrosDeCusto.insert(centro);
        if (T(*bens, "FUNC").isEmpty())
            g.OcorrenciaDoArquivo(QString::fromUtf8("O bem %1 do CIAP não tem a sua função.").arg(numbem));
    }
}

void EscreverContasDoCIAP(TGeracaoEFD &g)
{
    using namespace servicos;
    const QDate inicio = g.Opcoes().DataIni;
    if (inicio < QDate(2011, 1, 1)) {
        // the file describes no account before 2011; one that a line names is left undescribed
        QStringList nomeadas(g.Coletor().Contas.begin(), g.Coletor().Contas.end());
        // Sorted so that the occurrences come out in account order, however the collector holds
        // them.
        std::sort(nomeadas.begin(), nomeadas.end());
        for (const QString &conta : nomeadas)
            g.OcorrenciaDoArquivo(QString::fromUtf8("A conta %1 não é descrita no bloco 0 de um período anterior a 2011.").arg(conta));
        // Leaving here skips the cost centres as well, so such a period gets neither 0500 nor
        // 0600.
        return;
    }
    // When no plan is found for the start date, no 0500 is written and every collected account
    // ends up as an occurrence further down.
    auto plano = g.Consulta(QStringLiteral("select dbo.ObterNUMPLC(:DataContabil) as Plano"),
                            {{QStringLiteral("DataContabil"), QDateTime(inicio, QTime(0, 0))}});
    // the accounts the items and the inventory name, besides those of the CIAP assets
    QStringList nomeadas(g.Coletor().Contas.begin(), g.Coletor().Contas.end());
    std::sort(nomeadas.begin(), nomeadas.end());
    // Serves twice: to write an account once only, and to find afterwards the named ones that the
    // plan does not have.
    QSet<QString> descritas;
    if (!plano->eof() && !Nulo(*plano, "Plano")) {
        std::vector<std::pair<QString, QVariant>> parametros = {{QStringLiteral("Plano"), plano->fieldByName(QStringLiteral("Plano")).asLargeInt()}};
        QStringList marcas;
        // Each account becomes its own bound parameter, so two accounts give ":Conta0, :Conta1"
        // and no value enters the SQL text.
        for (qsizetype k = 0; k < nomeadas.size(); ++k) {
            marcas << QStringLiteral(":Conta%1").arg(k);
            parametros.emplace_back(QStringLiteral("Conta%1").arg(k), nomeadas.at(k));
        }
        // With no collected account the second condition is left out, since an empty "in ()" is
        // not valid SQL. The parenthesis opened after "and" is closed only in the last piece: it
        // keeps the "or" inside the plan's filter, without which accounts of other plans would
        // come in.
        auto contas = g.Consulta(QString::fromUtf8("select distinct h.Data, c.NaturezaSPED, c.A01_TIPCTA, dbo.ObterNivelDaConta(c.NUMPLC, c.A01_CODCTA) "
                                                   "as Nivel, c.A01_CODCTA, c.A01_DESCTA from LCBA1 c inner join LCBA1Hdr h on h.NUMPLC = c.NUMPLC "
                                                   "where c.NUMPLC = :Plano and (c.A01_CODCTA in (select b.CODCTA from BENS b "
                                                   "where b.NUMBEM in (select Numbem from #EFDCIAP))")
                                     + (marcas.isEmpty() ? QString() : QStringLiteral(" or c.A01_CODCTA in (") + marcas.join(QStringLiteral(", ")) + u')')
                                     + QStringLiteral(") order by c.A01_CODCTA"),
                                 parametros);
        for (; !contas->eof(); contas->next()) {
            // The distinct covers all the columns, so an account can return on several rows, for
            // instance with different header dates; the first one read is kept.
            if (descritas.contains(T(*contas, "A01_CODCTA")))
                continue;
            descritas.insert(T(*contas, "A01_CODCTA"));
            g.Linhas().Registro(QStringLiteral("0500"), {sped::Data(D(*contas, "Data")), T(*contas, "NaturezaSPED"), T(*contas, "A01_TIPCTA"),
                                                         T(*contas, "Nivel"), T(*contas, "A01_CODCTA"), T(*contas, "A01_DESCTA")});
        }
    }
    for (const QString &conta : nomeadas)
        if (!descritas.contains(conta))
            g.OcorrenciaDoArquivo(QString::fromUtf8("A conta %1 não foi encontrada no plano de contas do início do período.").arg(conta));
    // The centres come from the assets themselves; the collector's set is used only for the check
    // at the end.
    auto centros = g.Consulta(QStringLiteral("select distinct l.CONTACC, l.A09_DESCST from LCBA9 l where l.CONTACC in (select b.CONTACC from BENS b "
                                             "where b.Tipo_CIAP = 'B' and b.NUMBEM in (select Numbem from #EFDCIAP)) order by l.CONTACC"));
    QSet<QString> centrosDescritos;
    for (; !centros->eof(); centros->next()) {
        centrosDescritos.insert(T(*centros, "CONTACC"));
        g.Linhas().Registro(QStringLiteral("0600"), {sped::Data(inicio), T(*centros, "CONTACC"), T(*centros, "A09_DESCST")});
    }
    QStringList centrosNomeados(g.Coletor().CentrosDeCusto.begin(), g.Coletor().CentrosDeCusto.end());
    std::sort(centrosNomeados.begin(), centrosNomeados.end());
    for (const QString &centro : centrosNomeados)
        if (!centrosDescritos.contains(centro))
            g.OcorrenciaDoArquivo(QString::fromUtf8("O centro de custo %1 não foi encontrado.").arg(centro));
}

}
