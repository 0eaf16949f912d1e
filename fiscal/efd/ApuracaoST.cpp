/*
 * Builds the ST apuração state by state in two stages. The first gathers into one map, keyed by
 * state, the ST of the active documents, their adjustment lines and the header of each stored
 * apuração; a state enters the map from whichever source names it first. The second walks the map
 * in key order, adds the stored apuração's adjustments, computes the balance with SaldosE210 and
 * writes the state's records, parents before children. Amounts are held in cents throughout, and
 * participants and items named by adjustment documents are passed to the collector on the way.
 */
#include "fiscal/efd/ApuracaoST.h"

#include "fiscal/efd/ExportacaoEFD.h"
#include "fiscal/efd/TabelasEFD.h"

#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

#include <QDateTime>

#include <map>
#include <set>

namespace fiscal::efd {

namespace apuracao_st {

// A missing or null column reads as empty text, so callers need only test isEmpty().
QString TextoST(const db::Dataset &d, const char *campo)
{
    const db::Field *f = d.findField(QString::fromUtf8(campo));
    return f && !f->isNull() ? f->asString().trimmed() : QString();
}

// Converts at the point of reading, so that everything added up per state is a whole number of
// cents; null counts as zero.
qint64 CentsST(const db::Dataset &d, const char *campo)
{
    const db::Field *f = d.findField(QString::fromUtf8(campo));
    return f && !f->isNull() ? sped::EmCentavos(f->asFloat()) : 0;
}

// A null date becomes a blank field rather than a formatted invalid date.
QString DiaST(const db::Dataset &d, const char *campo)
{
    const db::Field *f = d.findField(QString::fromUtf8(campo));
    return f && !f->isNull() ? sped::Data(f->asDateTime().date()) : QString();
}

// Gates the return and refund credits only; retained ST is counted whatever the document's model.
// "1b" is accepted as well as "1B".
bool ModeloDeNota(const QString &modelo)
{
    return modelo == u"01" || modelo.compare(u"1B", Qt::CaseInsensitive) == 0 || modelo == u"04" || modelo == u"55";
}

// What one state adds up to, in cents.
struct TEstado {
    qint64 devolucao = 0, ressarcimento = 0, retencao = 0;
    // Holds document and apuração adjustments together, by class. A class not yet present reads as
    // zero through operator[].
    std::map<TClasseDoAjusteST, qint64> ajustes;
    bool movimento = false;
    qint64 numApuracao = 0, saldoAnterior = 0;
    // Tells whether a stored apuração was found; numApuracao and saldoAnterior keep their zeros
    // when it is false.
    bool apuracao = false;
};

}

// mid(2, 2) takes the third and fourth characters, so a code starting "SP31" gives "31" and counts
// as a debit. A code too short to have them, or with a pair not in the table, gives Nenhuma.
TClasseDoAjusteST ClasseDoAjusteSTDoDocumento(const QString &codAjuste)
{
    using C = TClasseDoAjusteST;
    static const std::map<QString, C> classes = {{"31", C::TotalAjusteDeb}, {"41", C::TotalAjusteDeb}, {"51", C::TotalAjusteDeb},
                                                 {"01", C::TotalAjusteCred}, {"11", C::TotalAjusteCred}, {"21", C::TotalAjusteCred},
                                                 {"61", C::Deducoes},       {"71", C::DebEspeciais}};
    const auto i = classes.find(codAjuste.trimmed().mid(2, 2));
    return i == classes.end() ? C::Nenhuma : i->second;
}

// Same position in the code but a different table, so the two functions are not interchangeable:
// "11" is a credit on a document's line and a credit reversal here.
TClasseDoAjusteST ClasseDoAjusteSTDaApuracao(const QString &codAjuste)
{
    using C = TClasseDoAjusteST;
    static const std::map<QString, C> classes = {{"10", C::EstornosCred}, {"11", C::EstornosCred}, {"12", C::EstornosDeb},
                                                 {"13", C::EstornosDeb},  {"14", C::Deducoes},     {"15", C::DebEspeciais}};
    const auto i = classes.find(codAjuste.trimmed().mid(2, 2));
    return i == classes.end() ? C::Nenhuma : i->second;
}

bool CFOPDeDevolucaoST(const QString &cfop)
{
    // Compared as whole codes after trimming, so a CFOP written with a dot, such as "1.410", would
    // not match.
    static const std::set<QString> cfops = {"1410", "1411", "1415", "1660", "1661", "1662", "2410", "2411", "2415", "2660", "2661", "2662"};
    return cfops.count(cfop.trimmed()) > 0;
}

bool CFOPDeRessarcimentoST(const QString &cfop)
{
    return cfop.trimmed() == u"1603" || cfop.trimmed() == u"2603";
}

// Example in cents: retention 10000 and debits 500 against a return of 2000, credits 1000 and an
// earlier credit of 3000 leave a saldo of 10500 - 6000 = 4500. With deductions of 5000 the ST to
// collect would be -500, so it is set to 0 and deducoesExcedem is raised.
TSaldosE210 SaldosE210(qint64 retencao, qint64 totalAjusteDeb, qint64 estornosCred, qint64 devolucao, qint64 ressarcimento, qint64 totalAjusteCred,
                       qint64 estornosDeb, qint64 saldoCredorAnterior, qint64 deducoes)
{
    TSaldosE210 s;
    const qint64 debitos = retencao + totalAjusteDeb + estornosCred;
    const qint64 creditos = devolucao + ressarcimento + totalAjusteCred + estornosDeb;
    s.saldo = debitos - (saldoCredorAnterior + creditos);
    // A credit balance moves to credorATransportar as a positive number and saldo goes to zero, so
    // deductions never enlarge the credit carried. Deductions above zero then exceed the balance
    // by definition and set the flag.
    if (s.saldo <= 0) {
        s.credorATransportar = -s.saldo;
        s.saldo = 0;
    }
    s.aRecolher = s.saldo - deducoes;
    if (s.aRecolher < 0) {
        s.deducoesExcedem = true;
        s.aRecolher = 0;
    }
    return s;
}

void EscreverApuracaoST(TGeracaoEFD &g)
{
    using namespace apuracao_st;
    using C = TClasseDoAjusteST;
    TEscritorSped &w = g.Linhas();
    const TOpcoesEFD &o = g.Opcoes();
    // The map's key order is what puts the groups in state order, so keys are upper-cased before
    // use; "sp" and "SP" would otherwise become two groups.
    std::map<QString, TEstado> estados; // by state, in the states' order

    // the active documents' ST, by the state of their participant; a cancelled or denied
    // document's ST counts nowhere, as in the ICMS
    const QString ativos = QString::fromUtf8(" from #EFD e left join CADASTRO c on c.NUMCAD = e.Numcad where e.[Situação] = 'Ativo'");
    // The left join keeps documents without a registered participant; they come with no state and
    // are skipped in the loop. Rows with null or zero ST are filtered out here and so add no state
    // by themselves.
    auto st = g.Consulta(QStringLiteral("select c.ESTADO, e.CODFIS, e.ModFiscal, e.ICMSSTRIB") + ativos + QStringLiteral(" and e.ICMSSTRIB <> 0"));
    for (; !st->eof(); st->next()) {
        const QString uf = TextoST(*st, "ESTADO").toUpper(), cfop = TextoST(*st, "CODFIS");
        const bool nota = ModeloDeNota(TextoST(*st, "ModFiscal"));
        const qint64 v = CentsST(*st, "ICMSSTRIB");
        if (uf.isEmpty())
            continue;
        // Creates the state's entry even when the CFOP falls in none of the three cases below.
        // Such a state still gets its E200 and E210, with nothing added from that row.
        TEstado &e = estados[uf];
        // Returns and refunds are inbound CFOPs (1 or 2) and retention outbound (5 or 6), so the
        // cases cannot overlap and a row is counted at most once.
        if (nota && CFOPDeDevolucaoST(cfop))
            e.devolucao += v, e.movimento = true;
        else if (nota && CFOPDeRessarcimentoST(cfop))
            e.ressarcimento += v, e.movimento = true;
        else if (cfop.startsWith(u'5') || cfop.startsWith(u'6'))
            e.retencao += v, e.movimento = true;
    }
    // each adjustment line of an active document once, however many fiscal rows its document has
    std::map<std::pair<QString, qint64>, QString> ufDoDocumento;
    auto docs = g.Consulta(QStringLiteral("select distinct e.Tabela, e.Numint, c.ESTADO") + ativos);
    for (; !docs->eof(); docs->next())
        ufDoDocumento[{TextoST(*docs, "Tabela").toUpper(), docs->fieldByName(QStringLiteral("Numint")).asLargeInt()}] = TextoST(*docs, "ESTADO").toUpper();
    // The table names double as keys into ufDoDocumento, which were upper-cased when stored, so
    // they must stay in capitals here.
    for (const auto &[tabela, obs] : {std::pair{"DOCPAG", "[ObservaçãoFiscalPAG]"}, std::pair{"DOCREC", "[ObservaçãoFiscalREC]"}}) {
        // The observation table's name is put in by text replacement because SQL parameters can
        // stand for values but not for tables.
        auto a = g.Consulta(QString::fromUtf8("select o.ID, o.NUMINT, o.CodAjuste, o.ValorICMS from %O% o where o.CodAjuste is not null and o.NUMINT in "
                                              "(select Numint from #EFD where Tabela = :Tabela and [Situação] = 'Ativo') order by o.ID")
                                .replace(QStringLiteral("%O%"), QString::fromUtf8(obs)),
                            {{QStringLiteral("Tabela"), QString::fromUtf8(tabela)}});
        for (; !a->eof(); a->next()) {
            const C classe = ClasseDoAjusteSTDoDocumento(TextoST(*a, "CodAjuste"));
            const auto uf = ufDoDocumento.find({QString::fromUtf8(tabela), a->fieldByName(QStringLiteral("NUMINT")).asLargeInt()});
            // Lines whose code has no ST class are left out before the state is touched, so they
            // cannot open a group for a state with no other ST.
            if (classe == C::Nenhuma || uf == ufDoDocumento.end() || uf->second.isEmpty())
                continue;
            TEstado &e = estados[uf->second];
            e.ajustes[classe] += CentsST(*a, "ValorICMS");
            e.movimento = true;
        }
    }
    // the apurações the operator keeps, one per state
    auto apuracoes = g.Consulta(QString::fromUtf8("select [NumApuração], UF, SaldoCredorAnterior from [ApuraçãoICMSSTEFD] where Filial = :Filial and "
                                                  "DataInicial = :DataIni and DataFinal = :DataFim order by UF"),
                                {{QStringLiteral("DataIni"), QDateTime(o.DataIni, QTime(0, 0))},
                                 {QStringLiteral("DataFim"), QDateTime(o.DataFim, QTime(0, 0))},
                                 {QStringLiteral("Filial"), o.Filial.trimmed()}});
    for (; !apuracoes->eof(); apuracoes->next()) {
        // A stored apuração adds its state even when no document moved ST there, which lets an
        // earlier credit be carried through a period without movement.
        TEstado &e = estados[TextoST(*apuracoes, "UF").toUpper()];
        e.apuracao = true;
        e.numApuracao = apuracoes->fieldByName(QString::fromUtf8("NumApuração")).asLargeInt();
        e.saldoAnterior = CentsST(*apuracoes, "SaldoCredorAnterior");
    }

    // Runs a query that takes a single key; the SQL must name it :Chave.
    const auto consulta = [&g](const char *sql, qint64 chave) {
        return g.Consulta(QString::fromUtf8(sql), {{QStringLiteral("Chave"), chave}});
    };
    for (auto &[uf, e] : estados) {
        // An apuração stored without a UF lands under the empty key, which the document loops
        // above avoid; no group is written for it.
        if (uf.isEmpty())
            continue;
        struct TAjuste {
            qint64 id;
            QStringList campos;
        };
        // E210 comes before the E220 lines but needs their totals, so the lines are kept here,
        // already formatted, until E210 is out. The id finds each line's processes and documents
        // later.
        std::vector<TAjuste> ajustes;
        if (e.apuracao) {
            auto a = consulta("select [NumApuraçãoIT], CodAjuste, ComplementoAjuste, ValorAjuste from [ApuraçãoICMSSTEFDIT] where [NumApuração] = :Chave "
                              "order by CodAjuste, [NumApuraçãoIT]",
                              e.numApuracao);
            for (; !a->eof(); a->next()) {
                // Adds to the same map as the document lines: a class Deducoes amount of 1000 from
                // a document and one of 300 from the apuração reach E210 as 1300. An unlisted code
                // goes under Nenhuma, which E210 does not read, while its E220 is still written.
                e.ajustes[ClasseDoAjusteSTDaApuracao(TextoST(*a, "CodAjuste"))] += CentsST(*a, "ValorAjuste");
                ajustes.push_back({a->fieldByName(QString::fromUtf8("NumApuraçãoIT")).asLargeInt(),
                                   {TextoST(*a, "CodAjuste"), TextoST(*a, "ComplementoAjuste"), sped::Centavos(CentsST(*a, "ValorAjuste"))}});
            }
        }
        w.Registro(QStringLiteral("E200"), {uf, sped::Data(o.DataIni), sped::Data(o.DataFim)});
        // Must follow the loop above, or the apuração's own adjustments would be missing from the
        // balance. Special debits are not passed in: E210 shows them in a field of their own,
        // outside the balance.
        const TSaldosE210 s = SaldosE210(e.retencao, e.ajustes[C::TotalAjusteDeb], e.ajustes[C::EstornosCred], e.devolucao, e.ressarcimento,
                                         e.ajustes[C::TotalAjusteCred], e.ajustes[C::EstornosDeb], e.saldoAnterior, e.ajustes[C::Deducoes]);
        // Reported as an occurrence only; the group is written all the same, with nothing to
        // collect.
        if (s.deducoesExcedem)
            g.OcorrenciaDoArquivo(QString::fromUtf8("As deduções da apuração do ICMS ST de %1 excedem o saldo devedor.").arg(uf));
        using sped::Centavos;
        w.Registro(QStringLiteral("E210"),
                   {QStringLiteral("1"), Centavos(e.saldoAnterior), Centavos(e.devolucao), Centavos(e.ressarcimento), Centavos(e.ajustes[C::EstornosDeb]),
                    Centavos(e.ajustes[C::TotalAjusteCred]), Centavos(e.retencao), Centavos(e.ajustes[C::EstornosCred]),
                    Centavos(e.ajustes[C::TotalAjusteDeb]), Centavos(s.saldo), Centavos(e.ajustes[C::Deducoes]), Centavos(s.aRecolher),
                    Centavos(s.credorATransportar), Centavos(e.ajustes[C::DebEspeciais])});
        // Each E220 is followed at once by its own E230 and E240 lines, since a child record
        // belongs to the parent last written.
        for (const TAjuste &a : ajustes) {
            w.Registro(QStringLiteral("E220"), a.campos);
            auto p = consulta("select * from [ApuraçãoICMSSTEFDProcs] where [NumApuraçãoIT] = :Chave order by ID", a.id);
            for (; !p->eof(); p->next())
                w.Registro(QStringLiteral("E230"), {TextoST(*p, "NúmeroDA"), TextoST(*p, "NúmeroProc"), TextoST(*p, "Origem"), TextoST(*p, "DescriçãoProcesso"),
                                                    TextoST(*p, "DescriçãoComplementar")});
            auto d = consulta("select * from [ApuraçãoICMSSTEFDDocs] where [NumApuraçãoIT] = :Chave order by ID", a.id);
            for (; !d->eof(); d->next()) {
                // block 0 describes the participants and items these lines name
                g.Coletor().Participante(TextoST(*d, "NumEmitente"));
                g.Coletor().Item(TextoST(*d, "ItemNumref"));
                QStringList l = {TextoST(*d, "NumEmitente"), TextoST(*d, "CodDocFiscal"), TextoST(*d, "Série"), TextoST(*d, "Subsérie"), TextoST(*d, "Número"),
                                 DiaST(*d, "Emissão"), TextoST(*d, "ItemNumref"), Centavos(CentsST(*d, "ValorAjuste"))};
                // The eight values above and the record's name make nine fields; the tenth is
                // added, blank, only where the layout in force at the period's start has it. A
                // line with the wrong number of fields would not match the layout.
                if (CampoExiste(QStringLiteral("E240"), 10, o.DataIni))
                    l << QString();
                w.Registro(QStringLiteral("E240"), l);
            }
        }
        // The obligations hang from a stored apuração, so a state known only from its documents
        // ends here.
        if (!e.apuracao)
            continue;
        auto ob = consulta("select * from [ApuraçãoICMSSTEFDITOpProp] where [NumApuração] = :Chave order by CodOR, ID", e.numApuracao);
        for (; !ob->eof(); ob->next()) {
            // Origin and description describe the process, so they are left blank when there is no
            // process number.
            const bool processo = !TextoST(*ob, "NúmeroProc").isEmpty();
            QStringList l = {TextoST(*ob, "CodOR"),      Centavos(CentsST(*ob, "ValorOR")),
                             DiaST(*ob, "VencimentoOR"), TextoST(*ob, "CodReceita"),
                             TextoST(*ob, "NúmeroProc"), processo ? TextoST(*ob, "Origem") : QString(),
                             processo ? TextoST(*ob, "DescriçãoProcesso") : QString(), TextoST(*ob, "DescriçãoComplementar")};
            // The reference month is the tenth field, counting the record's name, and follows the
            // same layout test as E240.
            if (CampoExiste(QStringLiteral("E250"), 10, o.DataIni))
                l << TextoST(*ob, "MêsReferência");
            w.Registro(QStringLiteral("E250"), l);
        }
    }
}

}
