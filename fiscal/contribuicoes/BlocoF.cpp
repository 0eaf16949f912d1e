#include "fiscal/contribuicoes/BlocosContribuicoes.h"
#include "fiscal/contribuicoes/CamposContribuicoes.h"
#include "fiscal/contribuicoes/TabelasContribuicoes.h"

#include <QDateTime>

#include <algorithm>

namespace fiscal::contribuicoes {

namespace {

using namespace campos;
using sped::Centavos;
using sped::EmCentavos;

const char *const cstsPreenchidos = "coalesce(ltrim(rtrim(%1.CST_PIS)), '') <> '' and coalesce(ltrim(rtrim(%1.CST_COFINS)), '') <> ''";

QString Preenchidos(const char *apelido)
{
    return QString::fromUtf8(cstsPreenchidos).arg(QString::fromUtf8(apelido));
}

// Other operations (F100): plain documents without CFOP and with both codes (received ones with
// a PIS base, issued ones either without invoice or with its destination), and the service notes
// sent to F100. A document without kind is a plain one ("Comum").
QString Operacoes(const char *tabela, bool porFilial)
{
    const bool pagar = QByteArray(tabela) == "DOCPAG";
    QString sql = QString::fromUtf8(
                      "select d.*, lo.FILIAL as FILIALDOC, c.ESTADO as ESTADOPESSOA from %1 d join LOCAL lo on lo.LOCAL = d.LOCAL "
                      "left join CADASTRO c on c.NUMCAD = d.%2 "
                      "where (d.Tipo is null or d.Tipo = 'Comum') and d.CODFIS is null and d.DATAEMI >= :Inicio and d.DATAEMI < :Fim and %3 %4 ")
                      .arg(QString::fromUtf8(tabela), pagar ? QStringLiteral("FORNECEDOR") : QStringLiteral("CLIENTE"), Preenchidos("d"),
                           pagar ? QStringLiteral("and d.[Base PIS] > 0")
                                 : QStringLiteral("and (d.FATURA is null or exists (select 1 from DOCRECOF o where o.NUMINT = d.NUMINT))"));
    if (porFilial)
        sql += QStringLiteral("and lo.FILIAL = :Filial ");
    return sql + QStringLiteral("order by d.NUMINT");
}

QString NotasDoF100(bool porFilial)
{
    QString sql = QString::fromUtf8("select d.*, lo.FILIAL as FILIALDOC from DOCREC d join LOCAL lo on lo.LOCAL = d.LOCAL "
                                    "where d.Tipo = 'Nota de Serviço' and d.CODFIS is null and coalesce(d.SITPGTO, '') <> 'C' "
                                    "and coalesce(d.eRegistroF100, 'N') = 'S' and d.DATAEMI >= :Inicio and d.DATAEMI < :Fim "
                                    "and exists (select 1 from DOCRECIT e where e.NUMINT = d.NUMINT and %1) ")
                      .arg(Preenchidos("e"));
    if (porFilial)
        sql += QStringLiteral("and lo.FILIAL = :Filial ");
    return sql + QStringLiteral("order by d.NUMINT");
}

// The assets with PIS credit whose place gives credit, of one nature of credit base.
QString Bens(const char *natureza)
{
    return QString::fromUtf8("join LOCAL lo on lo.LOCAL = b.LOCAL where b.NAT_BC_CRED = '%1' and coalesce(b.TemCredPIS, 'N') = 'S' "
                             "and coalesce(lo.[Crédito PIS], 'N') = 'S' ")
        .arg(QString::fromLatin1(natureza));
}

QString Depreciacoes(bool porFilial)
{
    return QStringLiteral("select b.*, l.VALORDP, lo.FILIAL as FILIALDOC from LCTBEM l join BENS b on b.NUMBEM = l.NUMBEM ") + Bens("09")
           + QStringLiteral("and l.OCORRENCIA = '1' and l.DATALCT >= :Inicio and l.DATALCT < :Fim ")
           + (porFilial ? QStringLiteral("and lo.FILIAL = :Filial ") : QString()) + QStringLiteral("order by l.DATALCT, l.NUMLCT");
}

QString Aquisicoes(bool porFilial)
{
    return QStringLiteral("select b.*, lo.FILIAL as FILIALDOC from BENS b ") + Bens("10") + QStringLiteral("and b.DTAAQS >= :Inicio and b.DTAAQS < :Fim ")
           + (porFilial ? QStringLiteral("and lo.FILIAL = :Filial ") : QString()) + QStringLiteral("order by b.NUMBEM");
}

std::vector<std::pair<QString, QVariant>> PeriodoF(const TGeracaoContribuicoes &g, const QString &filial = {})
{
    std::vector<std::pair<QString, QVariant>> p = {{QStringLiteral("Inicio"), QDateTime(g.Opcoes().DataIni, QTime(0, 0))},
                                                   {QStringLiteral("Fim"), QDateTime(g.Opcoes().DataFim.addDays(1), QTime(0, 0))}};
    if (!filial.isNull())
        p.emplace_back(QStringLiteral("Filial"), filial);
    return p;
}

// The branches of the records themselves, so that every branch with a line has its F010 and no
// F010 stands alone.
QStringList EstabelecimentosF(TGeracaoContribuicoes &g)
{
    QStringList l;
    for (const QString &sql : {Operacoes("DOCREC", false), Operacoes("DOCPAG", false), NotasDoF100(false), Depreciacoes(false), Aquisicoes(false)})
        for (auto d = g.Consulta(QStringLiteral("select distinct x.FILIALDOC from (") + sql.left(sql.lastIndexOf(QStringLiteral("order by")))
                                     + QStringLiteral(") x"),
                                 PeriodoF(g));
             !d->eof(); d->next())
            l << d->field(0).asString();
    return l;
}

QString Aliquota(double base, double aliquota)
{
    return sped::Numero(base > 0 ? aliquota : 0, 4);
}

void EscreverOperacoes(TGeracaoContribuicoes &g, const QString &filial, TColetorContribuicoes &coletor)
{
    for (const char *tabela : {"DOCREC", "DOCPAG"}) {
        const bool pagar = QByteArray(tabela) == "DOCPAG";
        for (auto d = g.Consulta(Operacoes(tabela, true), PeriodoF(g, filial)); !d->eof(); d->next()) {
            const QString participante = T(*d, pagar ? "FORNECEDOR" : "CLIENTE");
            coletor.Participante(participante.toLongLong());
            const double base = N(*d, "Base PIS");
            const QString origem = !pagar ? QString()
                                   : T(*d, "ESTADOPESSOA").compare(QStringLiteral("EX"), Qt::CaseInsensitive) == 0 ? QStringLiteral("1")
                                                                                                                   : QStringLiteral("0");
            g.Linhas().Registro(QStringLiteral("F100"),
                                {pagar ? QStringLiteral("0") : OperacaoDoF100(T(*d, "CST_PIS")), participante, QString(), sped::Data(D(*d, "DATAEMI")),
                                 Centavos(EmCentavos(N(*d, "VALORLCTO"))), T(*d, "CST_PIS"), Centavos(EmCentavos(base)),
                                 Aliquota(base, N(*d, "AlíquotaPIS")), Centavos(EmCentavos(N(*d, "PIS"))), T(*d, "CST_COFINS"),
                                 Centavos(EmCentavos(N(*d, "BASECOFINS"))), Aliquota(base, N(*d, "AlíquotaCOFINS")),
                                 Centavos(EmCentavos(N(*d, "COFINS"))), pagar ? T(*d, "NAT_BC_CRED") : QString(), origem,
                                 g.Conta(g.ContaDaProvisao(QString::fromUtf8(tabela), I(*d, "NUMINT")),
                                         g.PrimeiroCentroDeCusto(QString::fromUtf8(tabela), I(*d, "NUMINT"))),
                                 QString(), T(*d, "OBSERVACAO")});
        }
    }
    // a service note's items by their codes: each line its items' value, bases and taxes, the
    // quantity times the unit amounts
    for (auto d = g.Consulta(NotasDoF100(true), PeriodoF(g, filial)); !d->eof(); d->next()) {
        struct Grupo {
            QString cstPIS, cstCOFINS, regra, centro;
            qint64 valor = 0, basePIS = 0, pis = 0, baseCOFINS = 0, cofins = 0;
        };
        std::vector<Grupo> grupos;
        for (auto it = g.Consulta(QStringLiteral("select e.*, r.CategoriaDeCusto as CATEGORIAREF from DOCRECIT e left join REF r on r.NUMREF = e.NUMREF "
                                                 "where e.NUMINT = :Numint and %1 order by e.ID_ITEM")
                                      .arg(Preenchidos("e")),
                                  {{QStringLiteral("Numint"), I(*d, "NUMINT")}});
             !it->eof(); it->next()) {
            // the item's category gives the account, else its product's cost category
            QString regra = g.RegraDaCategoria(T(*it, "CategoriaIT"));
            if (regra.isEmpty())
                regra = g.RegraDaCategoria(T(*it, "CATEGORIAREF"));
            const QString centro = T(*it, "CentroCustoIT");
            auto gr = std::find_if(grupos.begin(), grupos.end(), [&](const Grupo &x) {
                return x.cstPIS == T(*it, "CST_PIS") && x.cstCOFINS == T(*it, "CST_COFINS") && x.regra == regra && x.centro == centro;
            });
            if (gr == grupos.end()) {
                grupos.push_back({T(*it, "CST_PIS"), T(*it, "CST_COFINS"), regra, centro});
                gr = grupos.end() - 1;
            }
            const double q = N(*it, "QTDE");
            gr->valor += PorQuantidade(q, *it, "VALOR");
            gr->basePIS += PorQuantidade(q, *it, "BasePIS");
            gr->pis += PorQuantidade(q, *it, "PIS");
            gr->baseCOFINS += PorQuantidade(q, *it, "BASECOFINS");
            gr->cofins += PorQuantidade(q, *it, "COFINS");
        }
        const QString participante = T(*d, "CLIENTE");
        coletor.Participante(participante.toLongLong());
        for (const Grupo &x : grupos)
            g.Linhas().Registro(QStringLiteral("F100"),
                                {OperacaoDoF100(x.cstPIS), participante, QString(), sped::Data(D(*d, "DATAEMI")), Centavos(x.valor), x.cstPIS,
                                 Centavos(x.basePIS), Aliquota(x.basePIS, N(*d, "AlíquotaPIS")), Centavos(x.pis), x.cstCOFINS,
                                 Centavos(x.baseCOFINS), Aliquota(x.baseCOFINS, N(*d, "AlíquotaCOFINS")), Centavos(x.cofins), QString(), QString(),
                                 g.Conta(x.regra, x.centro.isEmpty() ? g.PrimeiroCentroDeCusto(QStringLiteral("DOCREC"), I(*d, "NUMINT")) : x.centro),
                                 QString(), T(*d, "OBSERVACAO").left(2000)});
    }
}

void EscreverBens(TGeracaoContribuicoes &g, const QString &filial)
{
    for (auto b = g.Consulta(Depreciacoes(true), PeriodoF(g, filial)); !b->eof(); b->next()) {
        const double valor = N(*b, "VALORDP");
        g.Linhas().Registro(QStringLiteral("F120"),
                            {T(*b, "NAT_BC_CRED"), T(*b, "Tipo"), T(*b, "Origem"), T(*b, "Utilização"), Centavos(EmCentavos(valor)), QStringLiteral("0"),
                             T(*b, "CSTPIS"), Centavos(EmCentavos(valor)), sped::Numero(N(*b, "ALIQPIS"), 4),
                             Centavos(EmCentavos(valor * N(*b, "ALIQPIS") / 100)), T(*b, "CSTCOFINS"), Centavos(EmCentavos(valor)),
                             sped::Numero(N(*b, "ALIQCOFINS"), 4), Centavos(EmCentavos(valor * N(*b, "ALIQCOFINS") / 100)), g.Conta(T(*b, "CODCTA"), QString()),
                             QString(), T(*b, "DESRESBEM")});
    }
    for (auto b = g.Consulta(Aquisicoes(true), PeriodoF(g, filial)); !b->eof(); b->next()) {
        // the month's share of the credit, its taxes on the share not yet rounded
        const double base = N(*b, "BaseCredPIS");
        const double parcela = base / ParcelasDoCredito(T(*b, "ParcelasCredPIS"));
        g.Linhas().Registro(QStringLiteral("F130"),
                            {QStringLiteral("10"), T(*b, "Tipo"), T(*b, "Origem"), T(*b, "Utilização"), D(*b, "DTAAQS").toString(QStringLiteral("MMyyyy")),
                             Centavos(EmCentavos(N(*b, "VALAQS"))), Centavos(EmCentavos(N(*b, "VALAQS")) - EmCentavos(base)), Centavos(EmCentavos(base)),
                             T(*b, "ParcelasCredPIS"), T(*b, "CSTPIS"), Centavos(EmCentavos(parcela)), sped::Numero(N(*b, "ALIQPIS"), 4),
                             Centavos(EmCentavos(parcela * N(*b, "ALIQPIS") / 100)), T(*b, "CSTCOFINS"), Centavos(EmCentavos(parcela)),
                             sped::Numero(N(*b, "ALIQCOFINS"), 4), Centavos(EmCentavos(parcela * N(*b, "ALIQCOFINS") / 100)), g.Conta(T(*b, "CODCTA"), QString()),
                             QString(), T(*b, "DESRESBEM")});
    }
}

void EscreverF(TGeracaoContribuicoes &g, const QString &filial)
{
    auto f = g.Consulta(QStringLiteral("select f.ESTAB, e.CGC from FILIAL f cross join PEMPRESA e where f.FILIAL = :Filial"),
                        {{QStringLiteral("Filial"), filial}});
    g.Linhas().Registro(QStringLiteral("F010"), {f->isEmpty() ? QString() : T(*f, "CGC").left(8) + T(*f, "ESTAB")});
    EscreverOperacoes(g, filial, g.Coletor(filial));
    EscreverBens(g, filial);
}

}

BlocoContribuicoes BlocoF()
{
    return {QStringLiteral("F"), EstabelecimentosF, EscreverF};
}

}
