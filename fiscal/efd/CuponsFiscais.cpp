/*
 * Writes the sales of the fiscal printers, starting from the daily reductions in Registro60M and
 * not from the coupons. Partial totals, coupons and fiscal rows of the period are read up front
 * into maps keyed by printer and day. The writer then walks printers and reductions side by side,
 * both sorted by printer code, and looks each day up in those maps. The branch's profile picks the
 * detail, totals with their products for B or single coupons with their items for A, while the
 * day's analytical lines are written whatever the profile.
 */
#include "fiscal/efd/CuponsFiscais.h"

#include "fiscal/efd/ExportacaoEFD.h"
#include "fiscal/efd/LeituraDosServicos.h"
#include "fiscal/efd/TabelasEFD.h"

#include "Repositorio/core/Numeros.h"
#include "platform/db/Catalog.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

namespace fiscal::efd {

namespace servicos {

// The run's reductions: the printers' tables read once, each row kept by printer and day.
struct TItemDoCupom {
    // codicms is the item's own code or, when that is empty, the product's; cst puts one origin
    // character in front of it, so origin 0 and code 60 give 060. Printer totals are matched on
    // codicms, while C470 prints cst.
    QString numref, unidade, cst, codicms, cfop;
    double qtde = 0, aliquota = 0, aliquotaEfetiva = 0;
    qint64 valor = 0; // cents, each of its parts rounded
};
// A cancelled coupon stays in the list because profile A still reports it, so whoever reads the
// list has to test cancelado.
struct TCupom {
    qint64 numint = 0;
    QString modelo, numdoc, cpf, nome;
    QDate emissao;
    bool cancelado = false;
    std::vector<TItemDoCupom> itens;
};
using TDiaDoECF = std::pair<QString, QDate>; // the printer's document type and the day

bool TemReducoes(TGeracaoEFD &g)
{
    // A query on Registro60M fails in a database without that table, so both public functions ask
    // this before running any query of their own.
    return db::Catalog(g.Conexao()).findTable(QStringLiteral("Registro60M")) != nullptr;
}

std::vector<std::pair<QString, QVariant>> Periodo(TGeracaoEFD &g)
{
    // A half-open interval: for a period from 1 to 31 January, Fim is midnight of 1 February and
    // the queries compare with < :Fim, so a reduction timed at 23:59 on the 31st is included. The
    // names must match the parameters in the query texts.
    return {{QStringLiteral("Inicio"), QDateTime(g.Opcoes().DataIni, QTime(0, 0))},
            {QStringLiteral("Fim"), QDateTime(g.Opcoes().DataFim.addDays(1), QTime(0, 0))},
            {QStringLiteral("Filial"), g.Opcoes().Filial.trimmed()}};
}

// The coupons of the branch's printers in the period, as the work table lists them, by printer
// and day, each with its items in the order typed.
std::map<TDiaDoECF, std::vector<TCupom>> LerCupons(TGeracaoEFD &g)
{
    const QString cupons = QStringLiteral("(select distinct Numint from #EFD where Tabela = 'DOCREC')");
    const QString impressoras = QString::fromUtf8("(select Coddoc from Registro60M where [Emissão] >= :Inicio and [Emissão] < :Fim and Filial = :Filial)");
    // min(DATMOV) gives one row per coupon even when it has several fiscal rows, and the left join
    // keeps coupons without a registered customer. The order by NUMINT must stay equal to that of
    // the items query, since the two are walked together.
    auto docs = g.Consulta(QString::fromUtf8("select d.NUMINT, d.CODDOC, d.NUMDOC, d.DATAEMI, d.SITPGTO, d.CODFIS, t.MODFISCAL, c.CGCCPF, c.NOMECAD, w.DATMOV "
                                             "from DOCREC d inner join (select Numint, min(DATMOV) as DATMOV from #EFD where Tabela = 'DOCREC' "
                                             "group by Numint) w on w.Numint = d.NUMINT inner join DOCUMENT t on t.CODDOC = d.CODDOC "
                                             "left join CADASTRO c on c.NUMCAD = d.CLIENTE where d.CODDOC in %1 order by d.NUMINT")
                               .arg(impressoras),
                           Periodo(g));
    TCursorDosDocumentos itens(g.Consulta(
        QString::fromUtf8("select 'DOCREC' as Tabela, e.NUMINT as Numint, e.NUMREF, e.QTDE, e.BASECALC, e.LF_ISENCAO, e.LF_NAOINCI, e.LF_BASEREDUZIDA, "
                          "e.LF_SUBSTRB, e.LF_DIFERIM, e.LF_SUSPENS, e.LF_OUTRAS, e.CODICMS, e.REDICMS, e.ICM, e.ALIQICMS, e.CODFIS, r.UNIDADE, "
                          "r.ORIGEM, r.CODICMS as CODICMSREF from DOCRECIT e inner join REF r on r.NUMREF = e.NUMREF "
                          "where e.NUMINT in (select d.NUMINT from DOCREC d where d.NUMINT in %1 and d.CODDOC in %2) order by e.NUMINT, e.ID_ITEM")
            .arg(cupons, impressoras),
        Periodo(g)));
    std::map<TDiaDoECF, std::vector<TCupom>> m;
    for (; !docs->eof(); docs->next()) {
        const db::Dataset &d = *docs;
        TCupom c;
        c.numint = d.fieldByName(QStringLiteral("NUMINT")).asLargeInt();
        c.modelo = T(d, "MODFISCAL");
        c.numdoc = T(d, "NUMDOC");
        c.emissao = D(d, "DATAEMI");
        c.cancelado = T(d, "SITPGTO") == u"C";
        c.cpf = T(d, "CGCCPF");
        c.nome = c.cpf.isEmpty() ? QString() : T(d, "NOMECAD");
        for (itens.Ir(QStringLiteral("DOCREC"), c.numint); itens.Em(QStringLiteral("DOCREC"), c.numint); itens.Proximo()) {
            const db::Dataset &e = *itens;
            TItemDoCupom i;
            i.numref = T(e, "NUMREF");
            i.unidade = T(e, "UNIDADE");
            i.qtde = N(e, "QTDE");
            // The eight columns are amounts per unit. Each is multiplied by the quantity and
            // turned into cents before it is added: 3 units with 1.10 in BASECALC and 0.50 in
            // LF_ISENCAO give 330 + 150 = 480.
            for (const char *parte : {"BASECALC", "LF_ISENCAO", "LF_NAOINCI", "LF_BASEREDUZIDA", "LF_SUBSTRB", "LF_DIFERIM", "LF_SUSPENS", "LF_OUTRAS"})
                i.valor += sped::EmCentavos(i.qtde * N(e, parte));
            i.codicms = T(e, "CODICMS").isEmpty() ? T(e, "CODICMSREF") : T(e, "CODICMS");
            i.cst = (T(e, "ORIGEM").isEmpty() ? QStringLiteral("0") : T(e, "ORIGEM").left(1)) + i.codicms;
            i.cfop = T(e, "CODFIS").isEmpty() ? T(d, "CODFIS") : T(e, "CODFIS");
            // The stated rate is kept because C470 prints it; the effective rate set next serves
            // only to match the item with a printer total. The test of valor there also prevents a
            // division by zero.
            i.aliquota = N(e, "ALIQICMS");
            // an item of a reduced base is sold at its effective rate
            i.aliquotaEfetiva = N(e, "REDICMS") > 0 && N(e, "BASECALC") > 0 && i.valor > 0 ? ArredondarCasas(N(e, "ICM") / (i.valor / 100.0) * 100.0, 2)
                                                                                            : i.aliquota;
            c.itens.push_back(i);
        }
        // The key uses the movement day, not the issue date that C460 prints. The coupon is moved
        // into the map, so c must not be read after this.
        m[{T(d, "CODDOC"), D(d, "DATMOV")}].push_back(std::move(c));
    }
    return m;
}

}

bool TemCuponsFiscais(TGeracaoEFD &g)
{
    using namespace servicos;
    // The table test has to stay first: && keeps the count from running when Registro60M does not
    // exist.
    return TemReducoes(g)
           && g.Consulta(QString::fromUtf8("select count(*) from Registro60M where [Emissão] >= :Inicio and [Emissão] < :Fim and Filial = :Filial "
                                           "and Coddoc <> ''"),
                         Periodo(g))
                      ->field(0)
                      .asInteger()
                  > 0;
}

void EscreverCuponsFiscais(TGeracaoEFD &g)
{
    using namespace servicos;
    if (!TemReducoes(g))
        return;
    TEscritorSped &w = g.Linhas();
    const QString perfil = g.Filial(QStringLiteral("PerfilEFD")).trimmed();
    const QString uf = g.Filial(QStringLiteral("ESTADO")).trimmed();
    g.Acompanhamento().Fase(FasesDaGeracao()[2]);
    // Sorted by Coddoc like the reductions below. The main loop merges the two, so a different
    // order in either would make it pass over reductions.
    auto impressoras = g.Consulta(QString::fromUtf8("select distinct m.Coddoc, t.MODFISCAL, t.ECF_Modelo, t.[ECF_Série] as SERIE, t.ECF_Caixa "
                                                    "from Registro60M m inner join DOCUMENT t on t.CODDOC = m.Coddoc "
                                                    "where m.[Emissão] >= :Inicio and m.[Emissão] < :Fim and m.Filial = :Filial order by m.Coddoc"),
                                  Periodo(g));
    auto reducoes = g.Consulta(QString::fromUtf8("select * from Registro60M where [Emissão] >= :Inicio and [Emissão] < :Fim and Filial = :Filial "
                                                 "and Coddoc <> '' order by Coddoc, [Emissão]"),
                               Periodo(g));
    // the partial totals by printer and day, in the order the printer reports them
    std::map<TDiaDoECF, std::vector<std::pair<QString, QString>>> totais;
    {
        // The order decides the numbers in C420, which are counted by position. Rows without Ordem
        // count as 0, and ties go by situation.
        auto a = g.Consulta(QString::fromUtf8("select Coddoc, [Emissão], [SituaçãoAlíquota] as SITUACAO, TotalizadorParcial from Registro60A "
                                              "where [Emissão] >= :Inicio and [Emissão] < :Fim and Filial = :Filial and Coddoc <> '' "
                                              "order by Coddoc, [Emissão], coalesce(Ordem, 0), [SituaçãoAlíquota]"),
                            Periodo(g));
        for (; !a->eof(); a->next())
            totais[{T(*a, "Coddoc"), D(*a, "Emissão")}].emplace_back(T(*a, "SITUACAO"), NV(*a, "TotalizadorParcial"));
    }
    const std::map<TDiaDoECF, std::vector<TCupom>> cupons = LerCupons(g);
    // the day's fiscal rows of the printer's coupons, by CST, CFOP, effective rate and observation
    std::map<TDiaDoECF, std::map<std::tuple<QString, QString, double, QString>, std::array<qint64, 3>>> analiticos;
    {
        auto r = g.Consulta(QString::fromUtf8("select d.CODDOC, w.DATMOV, w.Origem + w.CODICMS as CST, w.CODFIS, w.AliqICMS, w.ValorContabilBloco, "
                                              "w.BaseCalc, w.ICM, d.CODOBS from #EFD w inner join DOCREC d on d.NUMINT = w.Numint "
                                              "where w.Tabela = 'DOCREC' and w.[Situação] <> 'Cancelado' and d.CODDOC in "
                                              "(select Coddoc from Registro60M where [Emissão] >= :Inicio and [Emissão] < :Fim and Filial = :Filial)"),
                            Periodo(g));
        for (; !r->eof(); r->next()) {
            // The first access creates the entry with its three sums at zero. The rate is a double
            // inside the key and is compared exactly, so only rows with an identical effective
            // rate are added together.
            auto &s = analiticos[{T(*r, "CODDOC"), D(*r, "DATMOV")}][{T(*r, "CST"), T(*r, "CODFIS"),
                                                                       AliquotaEfetiva(N(*r, "AliqICMS"), N(*r, "BaseCalc"), N(*r, "ValorContabilBloco")),
                                                                       T(*r, "CODOBS")}];
            s[0] += sped::EmCentavos(N(*r, "ValorContabilBloco"));
            s[1] += sped::EmCentavos(N(*r, "BaseCalc"));
            s[2] += sped::EmCentavos(N(*r, "ICM"));
        }
    }
    // With neither flag set, as for profile A in Bahia, a reduction still gives its C405 and C490
    // lines, but no totals and no coupons.
    const bool perfilB = perfil == u"B";
    // Bahia keeps the coupons of profile A out of the file
    const bool perfilA = perfil == u"A" && uf != u"BA";
    for (; !impressoras->eof(); impressoras->next()) {
        g.Acompanhamento().Item();
        const QString coddoc = T(*impressoras, "Coddoc");
        w.Registro(QStringLiteral("C400"), {T(*impressoras, "MODFISCAL"), T(*impressoras, "ECF_Modelo"), T(*impressoras, "SERIE"), T(*impressoras, "ECF_Caixa")});
        // Passes over the reductions of a printer missing from the list, such as one whose code
        // has no row in DOCUMENT. Both inner loops advance the same dataset, which is not rewound
        // between printers.
        for (; !reducoes->eof() && T(*reducoes, "Coddoc") != coddoc; reducoes->next()) {
        }
        for (; !reducoes->eof() && T(*reducoes, "Coddoc") == coddoc; reducoes->next()) {
            g.Acompanhamento().Item();
            const db::Dataset &z = *reducoes;
            const QDate dia = D(z, "Emissão");
            const TDiaDoECF chave{coddoc, dia};
            w.Registro(QStringLiteral("C405"),
                       {sped::Data(dia), T(z, "ContadorRO"), T(z, "ContadorRZ"), T(z, "ContadorFimDia"), NV(z, "TotalizadorGeral"), NV(z, "VendaBruta")});
            const auto doDia = cupons.find(chave);
            if (perfilB) {
                int numero = 0;
                const auto t = totais.find(chave);
                // A day without partial totals loops over an empty vector. The count above
                // restarts with each reduction.
                for (const auto &[situacao, valor] : t == totais.end() ? std::vector<std::pair<QString, QString>>() : t->second) {
                    const TTotalizadorDoECF tot = TotalizadorDoECF(situacao, uf);
                    // A numbered total takes the next number even when its code is AT, which is
                    // written without the prefix. If the first three totals are numbered and the
                    // second is AT, the codes get the prefix 01, none and 03, while the number
                    // field shows 1, 2 and 3.
                    if (tot.numerado)
                        ++numero;
                    const bool comNumero = tot.numerado && tot.codigo != u"AT";
                    w.Registro(QStringLiteral("C420"), {comNumero ? QStringLiteral("%1").arg(numero, 2, 10, QChar(u'0')) + tot.codigo : tot.codigo, valor,
                                                        tot.numerado ? QString::number(numero) : QString(), QString()});
                    // Products are listed only for totals with a tax code, other than AT, on days
                    // with coupons. The last test also protects doDia->second below, which must
                    // not be read at end().
                    if (tot.cst.isEmpty() || tot.codigo == u"AT" || doDia == cupons.end())
                        continue;
                    // the products sold under the total that day, by product and unit
                    std::vector<std::tuple<QString, QString, double, qint64>> produtos;
                    for (const TCupom &c : doDia->second) {
                        if (c.cancelado)
                            continue;
                        for (const TItemDoCupom &i : c.itens) {
                            // An item belongs to the total when the tax code matches, ignoring
                            // case, and the rates differ by no more than 0.001: 18.0005 matches
                            // 18, 17.99 does not. The tolerance is there because both are doubles.
                            if (i.codicms.compare(tot.cst, Qt::CaseInsensitive) != 0 || std::abs(i.aliquotaEfetiva - tot.aliquota) > 0.001)
                                continue;
                            // The linear search keeps the products in the order first sold. insert
                            // may move the vector's contents, so p is taken anew from its result.
                            auto p = std::find_if(produtos.begin(), produtos.end(),
                                                  [&](const auto &x) { return std::get<0>(x) == i.numref && std::get<1>(x) == i.unidade; });
                            if (p == produtos.end())
                                p = produtos.insert(produtos.end(), {i.numref, i.unidade, 0.0, 0});
                            std::get<2>(*p) += i.qtde;
                            std::get<3>(*p) += i.valor;
                        }
                    }
                    for (const auto &[numref, unidade, qtde, valor] : produtos) {
                        g.Coletor().Item(numref, unidade);
                        w.Registro(QStringLiteral("C425"), {numref, sped::Numero(qtde, 3), unidade, sped::Centavos(valor), QStringLiteral("0"), QStringLiteral("0")});
                    }
                }
            }
            // the coupons of the reduction's own day
            if (perfilA && doDia != cupons.end()) {
                for (const TCupom &c : doDia->second) {
                    if (c.cancelado) {
                        // Three values and six blanks make nine, the same length as the C460 of a
                        // valid coupon below.
                        w.Registro(QStringLiteral("C460"), QStringList{c.modelo, QStringLiteral("02"), c.numdoc} + QStringList(6));
                        continue;
                    }
                    // The coupon's value is the sum of its items in cents, so it agrees exactly
                    // with the C470 lines that follow.
                    qint64 total = 0;
                    for (const TItemDoCupom &i : c.itens)
                        total += i.valor;
                    w.Registro(QStringLiteral("C460"), {c.modelo, QStringLiteral("00"), c.numdoc, sped::Data(c.emissao), sped::Centavos(total), QString(),
                                                        QString(), c.cpf, c.nome});
                    for (const TItemDoCupom &i : c.itens) {
                        g.Coletor().Item(i.numref, i.unidade);
                        w.Registro(QStringLiteral("C470"), {i.numref, sped::Numero(i.qtde, 3), QStringLiteral("0"), i.unidade, sped::Centavos(i.valor), i.cst,
                                                            i.cfop, sped::Numero(i.aliquota, 2), QStringLiteral("0"), QStringLiteral("0")});
                    }
                }
            }
            // Written for both profiles, after the other children of the C405. The map's order
            // sorts the lines by CST, CFOP, rate and observation; a day without fiscal rows has
            // none.
            const auto a = analiticos.find(chave);
            if (a != analiticos.end())
                for (const auto &[k, s] : a->second) {
                    if (!std::get<3>(k).isEmpty())
                        g.Coletor().Observacoes.insert(std::get<3>(k));
                    w.Registro(QStringLiteral("C490"), {std::get<0>(k), std::get<1>(k), sped::Numero(std::get<2>(k), 2), sped::Centavos(s[0]),
                                                        sped::Centavos(s[1]), sped::Centavos(s[2]), std::get<3>(k)});
                }
        }
    }
}

}
