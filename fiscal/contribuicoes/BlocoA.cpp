/*
 * Writes block A, the service notes of a period, branch by branch. EstabelecimentosA finds the
 * branches that have notes to declare, and EscreverA writes one branch: its A010 line, then its
 * issued notes and then its received ones. Both take their notes from NotasDeServico, total the
 * items with SomarItens and ask Entra whether the note goes in, so the branches listed and the
 * notes written follow the same rule. EscreverNota then writes the A100 line and its dependents.
 * On the way it hands the branch's collector the participants, observations and items that those
 * lines mention.
 */
#include "fiscal/contribuicoes/BlocosContribuicoes.h"
#include "fiscal/contribuicoes/CamposContribuicoes.h"

#include <QDateTime>

namespace fiscal::contribuicoes {

namespace {

using namespace campos;
using sped::Centavos;

// One side of the block. The strings are table and column names put into the SQL as text, except
// operacao and emitente, which are the first two fields of A100: "1" and "0" for a service
// rendered on the company's own note, "0" and "1" for one taken on a supplier's note. The flag
// recebida selects what differs between the sides in the SQL, in the test for entry and in A170.
struct LadoA {
    const char *tabela, *itens, *vencimentos, *pessoa, *operacao, *emitente, *complemento;
    bool recebida;
};
// The order here is the order of the output: a branch's issued notes come before its received
// ones.
const LadoA ladosA[] = {
    {"DOCREC", "DOCRECIT", "DOCRECVC", "CLIENTE", "1", "0", "COMPLEMENT", false},
    {"DOCPAG", "DOCPAGIT", "DOCPAGVC", "FORNECEDOR", "0", "1", "COMPLEMENT", true},
};

// The items of a service note that count: not a component, both PIS and COFINS codes filled.
QString ItensDaNota(const LadoA &l)
{
    // Two callers edit this text, so its wording matters. NotasDeServico swaps ":Numint" for
    // "d.NUMINT" to make it a correlated subquery, and EscreverNota finds " e where" to slip in a
    // join with the products. If either piece is reworded, the replacement finds nothing and the
    // statement goes out without it.
    return QString::fromUtf8("from %1 e where e.NUMINT = :Numint and coalesce(e.Componente, 'N') <> 'S' "
                             "and coalesce(ltrim(rtrim(e.CST_PIS)), '') <> '' and coalesce(ltrim(rtrim(e.CST_COFINS)), '') <> ''")
        .arg(QString::fromUtf8(l.itens));
}

// The service notes of the period: of kind "Nota de Serviço", without CFOP, not cancelled, with an
// item of both codes; issued ones not sent to F100, received ones with a PIS base. A received
// note whose items give neither base is left out afterwards (see NotasDoBloco).
QString NotasDeServico(const LadoA &l, bool porFilial)
{
    // The branch is the note's own, else that of its location. DAFATURA counts the notes of the
    // same invoice with this one among them, which is why EscreverNota compares it with 1 and not
    // with 0.
    QString sql = QString::fromUtf8(
        "select d.*, coalesce(d.FILIAL, lo.FILIAL) as FILIALDOC, %VERIFICACAO% as VERIFICACAONFSE, c.ESTADO as ESTADOPESSOA, "
        "(select count(*) from %VENC% v where v.NUMINT = d.NUMINT) as PARCELAS, "
        "(select count(*) from %TABELA% x where d.FATURA is not null and x.FATURA = d.FATURA and coalesce(x.SITPGTO, '') <> 'T') as DAFATURA "
        "from %TABELA% d left join LOCAL lo on lo.LOCAL = d.LOCAL left join CADASTRO c on c.NUMCAD = d.%PESSOA% %JUNCAO% "
        "where d.Tipo = 'Nota de Serviço' and d.CODFIS is null and d.DATAEMI >= :Inicio and d.DATAEMI < :Fim "
        "and coalesce(d.SITPGTO, '') <> 'C' %LADO% and exists (select 1 %ITENS%) ");
    sql.replace(QStringLiteral("%ITENS%"), ItensDaNota(l).replace(QStringLiteral(":Numint"), QStringLiteral("d.NUMINT")));
    // The branch condition has to be added before the order clause, which closes the statement.
    // The markers can still be replaced afterwards, because they are searched for in the whole
    // text.
    if (porFilial)
        sql += QStringLiteral("and coalesce(d.FILIAL, lo.FILIAL) = :Filial ");
    sql += QStringLiteral("order by d.NUMINT");
    sql.replace(QStringLiteral("%LADO%"), l.recebida ? QStringLiteral("and d.[Base PIS] > 0") : QStringLiteral("and coalesce(d.eRegistroF100, 'N') = 'N'"));
    // Only an issued note joins LoteEnvioNFE, so for a received one the column is a plain null;
    // the join marker below has to follow the same choice, or the alias nf would be unknown.
    sql.replace(QStringLiteral("%VERIFICACAO%"), l.recebida ? QStringLiteral("null") : QString::fromUtf8("nf.[CódigoDeVerificação]"));
    sql.replace(QStringLiteral("%JUNCAO%"), l.recebida ? QString() : QStringLiteral("left join LoteEnvioNFE nf on nf.ID_DadosNFE = d.ID_DADOSNFE"));
    sql.replace(QStringLiteral("%TABELA%"), QString::fromUtf8(l.tabela));
    sql.replace(QStringLiteral("%VENC%"), QString::fromUtf8(l.vencimentos));
    sql.replace(QStringLiteral("%PESSOA%"), QString::fromUtf8(l.pessoa));
    return sql;
}

std::vector<std::pair<QString, QVariant>> PeriodoA(const TGeracaoContribuicoes &g)
{
    // The end is exclusive: a period of 1 to 31 January becomes from 1 January 00:00 up to but not
    // including 1 February 00:00, so a note with a time on the last day still counts.
    return {{QStringLiteral("Inicio"), QDateTime(g.Opcoes().DataIni, QTime(0, 0))},
            {QStringLiteral("Fim"), QDateTime(g.Opcoes().DataFim.addDays(1), QTime(0, 0))}};
}

// A note's amounts: each the sum of its items' quantity times unit amount, in cents.
struct Somas {
    // Whole cents, so that adding many items brings in no floating-point drift.
    qint64 valor = 0, desconto = 0, basePIS = 0, pis = 0, baseCOFINS = 0, cofins = 0, pisRetido = 0, cofinsRetida = 0, iss = 0;
};

// Adds up the items chosen by ItensDaNota, the same choice and the same PorQuantidade that A170
// uses. That keeps the A100 totals equal to the sum of the item lines; a change to the rounding or
// the filter on one side must be made on the other. A note without such items gives zeros.
Somas SomarItens(const TGeracaoContribuicoes &g, const LadoA &l, qint64 numint)
{
    Somas s;
    for (auto it = g.Consulta(QStringLiteral("select e.* ") + ItensDaNota(l), {{QStringLiteral("Numint"), numint}}); !it->eof(); it->next()) {
        const double q = N(*it, "QTDE");
        s.valor += PorQuantidade(q, *it, "VALOR");
        s.desconto += PorQuantidade(q, *it, "DescontoItem");
        s.basePIS += PorQuantidade(q, *it, "BasePIS");
        s.pis += PorQuantidade(q, *it, "PIS");
        s.baseCOFINS += PorQuantidade(q, *it, "BaseCOFINS");
        s.cofins += PorQuantidade(q, *it, "COFINS");
        s.pisRetido += PorQuantidade(q, *it, "PISRetido");
        s.cofinsRetida += PorQuantidade(q, *it, "COFINSRetida");
        s.iss += PorQuantidade(q, *it, "ISS");
    }
    return s;
}

// Tells whether a note is declared. An issued note passes whatever its amounts. A received one
// needs a positive PIS or COFINS base in its items: one with 500.00 as the base in its header but
// zero in both item bases gets through the SQL and is dropped here.
bool Entra(const LadoA &l, const Somas &s)
{
    return !l.recebida || s.basePIS > 0 || s.baseCOFINS > 0;
}

// Reads the notes of both sides without the branch filter and keeps the branch of each one that
// enters. A branch with three notes is listed three times, as repeats are not removed here.
QStringList EstabelecimentosA(TGeracaoContribuicoes &g)
{
    QStringList filiais;
    for (const LadoA &l : ladosA)
        for (auto d = g.Consulta(NotasDeServico(l, false), PeriodoA(g)); !d->eof(); d->next())
            if (Entra(l, SomarItens(g, l, I(*d, "NUMINT"))))
                filiais << T(*d, "FILIALDOC");
    return filiais;
}

// Writes one note in the order the layout asks for: A100, then A110 for its observation, A111 for
// its processes and A170 for its items. The caller has already totalled the items and decided that
// the note enters.
void EscreverNota(TGeracaoContribuicoes &g, const LadoA &l, const db::Dataset &d, const Somas &s, TColetorContribuicoes &coletor)
{
    const qint64 numint = I(d, "NUMINT");
    const QString participante = T(d, l.pessoa);
    coletor.Participante(participante.toLongLong());
    // on time when it has instalments or shares its invoice with another live document
    const QString pagamento = I(d, "PARCELAS") > 0 || I(d, "DAFATURA") > 1 ? QStringLiteral("1")
                              : T(d, "SITPGTO") == u"I"                   ? QStringLiteral("9")
                                                                          : QStringLiteral("0");
    // The amounts come from the item totals in s, not from the note's own columns.
    g.Linhas().Registro(QStringLiteral("A100"),
                        {QString::fromUtf8(l.operacao), QString::fromUtf8(l.emitente), participante, QStringLiteral("00"), T(d, "SERDOC"),
                         T(d, "SubSerie"), T(d, "NUMDOC"), T(d, "VERIFICACAONFSE"), sped::Data(D(d, "DATAEMI")), sped::Data(D(d, "DT_EXE_SERV")),
                         Centavos(s.valor), pagamento, Centavos(s.desconto), Centavos(s.basePIS), Centavos(s.pis), Centavos(s.baseCOFINS),
                         Centavos(s.cofins), Centavos(s.pisRetido), Centavos(s.cofinsRetida), Centavos(s.iss)});
    if (!T(d, "CODOBS").isEmpty()) {
        coletor.Observacoes.insert(T(d, "CODOBS"));
        g.Linhas().Registro(QStringLiteral("A110"), {T(d, "CODOBS"), T(d, "ComplementoCodobs")});
    }
    // The process table has one variant per side, named by suffix. Rows with a blank number are
    // left out, and the rest keep their order of entry by ID.
    for (auto p = g.Consulta(QString::fromUtf8("select [Número] as NUMERO, Origem from ProcessoRefPISCOFINS%1 where NUMINT = :Numint "
                                               "and coalesce(ltrim(rtrim([Número])), '') <> '' order by ID")
                                 .arg(l.recebida ? QStringLiteral("PAG") : QStringLiteral("REC")),
                             {{QStringLiteral("Numint"), numint}});
         !p->eof(); p->next())
        g.Linhas().Registro(QStringLiteral("A111"), {T(*p, "NUMERO"), T(*p, "Origem")});
    // a supplier abroad gives credit of imported origin
    const QString origem = l.recebida ? (T(d, "ESTADOPESSOA").compare(QStringLiteral("EX"), Qt::CaseInsensitive) == 0 ? QStringLiteral("1")
                                                                                                                     : QStringLiteral("0"))
                                      : QString();
    // The item query is ItensDaNota with a left join on the products, so an item whose product is
    // missing still gets its line. CATEGORIAREF is the product's cost category for a received note
    // and its revenue category for an issued one.
    auto it = g.Consulta(QString::fromUtf8("select e.*, r.Unidade as UNIDADEREF, r.%1 as CATEGORIAREF ")
                                 .arg(l.recebida ? QStringLiteral("CategoriaDeCusto") : QStringLiteral("CONTAEV")) + ItensDaNota(l).replace(QStringLiteral(" e where"),
                                                                                                   QStringLiteral(" e left join REF r on r.NUMREF = e.NUMREF where"))
                             + QStringLiteral(" order by e.ID_ITEM"),
                         {{QStringLiteral("Numint"), numint}});
    for (int numero = 1; !it->eof(); it->next(), ++numero) {
        const double q = N(*it, "QTDE");
        const QString numref = T(*it, "NUMREF");
        coletor.Item(numref, T(*it, "UNIDADEREF"));
        QString complemento = NumaLinha(T(*it, l.complemento));
        if (!l.recebida)
            complemento = complemento.left(255);
        // the item's category gives the account, else the product's revenue or cost category
        QString regra = g.RegraDaCategoria(T(*it, "CategoriaIT"));
        // An empty rule means the item's category gave none; only then is the product's looked up.
        if (regra.isEmpty())
            regra = g.RegraDaCategoria(T(*it, "CATEGORIAREF"));
        // an item without cost centre takes its note's first one
        const QString conta = g.Conta(regra, T(*it, "CentroCustoIT").isEmpty() ? g.PrimeiroCentroDeCusto(QString::fromUtf8(l.tabela), numint)
                                                                              : T(*it, "CentroCustoIT"));
        // The credit nature and the origin are filled for received notes and stay empty for issued
        // ones.
        g.Linhas().Registro(QStringLiteral("A170"),
                            {QString::number(numero), numref, complemento, Centavos(PorQuantidade(q, *it, "VALOR")),
                             Centavos(PorQuantidade(q, *it, "DescontoItem")), l.recebida ? T(*it, "NAT_BC_CRED") : QString(), origem,
                             T(*it, "CST_PIS"), Centavos(PorQuantidade(q, *it, "BasePIS")), sped::Numero(N(*it, "AlíquotaPIS"), 4),
                             Centavos(PorQuantidade(q, *it, "PIS")), T(*it, "CST_COFINS"), Centavos(PorQuantidade(q, *it, "BaseCOFINS")),
                             sped::Numero(N(*it, "AlíquotaCOFINS"), 4), Centavos(PorQuantidade(q, *it, "COFINS")), conta, QString()});
    }
}

void EscreverA(TGeracaoContribuicoes &g, const QString &filial)
{
    // The establishment's number is the first eight characters of the company's CGC followed by
    // the branch's ESTAB: a CGC starting with 12345678 and ESTAB 000275 give 12345678000275. If
    // the branch isn't found, A010 is still written, with that field empty.
    auto f = g.Consulta(QStringLiteral("select f.ESTAB, e.CGC from FILIAL f cross join PEMPRESA e where f.FILIAL = :Filial"),
                        {{QStringLiteral("Filial"), filial}});
    g.Linhas().Registro(QStringLiteral("A010"), {f->isEmpty() ? QString() : T(*f, "CGC").left(8) + T(*f, "ESTAB")});
    TColetorContribuicoes &coletor = g.Coletor(filial);
    auto p = PeriodoA(g);
    // The statement with the branch filter needs :Filial besides the two dates, so it is added to
    // a copy of the period's parameters.
    p.emplace_back(QStringLiteral("Filial"), filial);
    for (const LadoA &l : ladosA)
        for (auto d = g.Consulta(NotasDeServico(l, true), p); !d->eof(); d->next()) {
            // The totals are worked out once here and serve both the test and the A100 line.
            const Somas s = SomarItens(g, l, I(*d, "NUMINT"));
            if (Entra(l, s))
                EscreverNota(g, l, *d, s, coletor);
        }
}

}

BlocoContribuicoes BlocoA()
{
    // The block's letter, the function that lists its branches and the one that writes a branch.
    return {QStringLiteral("A"), EstabelecimentosA, EscreverA};
}

}
