/*
 * Turns the period's model-02 sales notes into block C records, in the form that the branch's
 * PerfilEFD asks for. One pass loads the notes with their fiscal rows and sold items, and the
 * writer then works from that memory, note by note in profile A or grouped by day, document type
 * and series in profile B. Fiscal rows feed the totals by tax key, items feed the product lines,
 * and both get their key from the same function, so that a product can be matched to its total.
 * Products are handed to the run's collector as their lines are written.
 */
#include "fiscal/efd/NotasDeConsumidor.h"

#include "fiscal/efd/ExportacaoEFD.h"
#include "fiscal/efd/LeituraDosServicos.h"
#include "fiscal/efd/TabelasEFD.h"

#include "Repositorio/core/Numeros.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

namespace fiscal::efd {

namespace servicos {

// A note's key of a total: the CST (the CSOSN when set), the CFOP and the rate.
using TChaveDoTotal = std::tuple<QString, QString, double>;

// Amounts are whole cents, so sums over many rows carry no floating-point drift. The same shape
// serves as one fiscal row and as the accumulator of a total.
struct TLinhaDaNota {
    TChaveDoTotal chave;
    qint64 valor = 0, base = 0, icms = 0, reducao = 0;
};
// The amounts here are per unit: the writer multiplies each by qtde before rounding it to cents.
struct TItemDaNota {
    QString numref, unidade;
    TChaveDoTotal chave;
    double qtde = 0, valor = 0, desconto = 0, base = 0, icms = 0, pis = 0, cofins = 0;
};
struct TNotaDeConsumidor {
    qint64 numint = 0;
    // Cancelled notes are loaded too, with this flag false, because profile B still reports their
    // numbers.
    bool ativa = false;
    QString serie, numdoc, coddoc, codobs, cpf;
    QDate dia;
    double vlMerc = 0, vlDoc = 0, desconto = 0, pis = 0, cofins = 0;
    std::vector<TLinhaDaNota> linhas;
    std::vector<TItemDaNota> itens;
};

// Gives fiscal rows and items one comparable key. A CSOSN replaces origin and CST altogether;
// without one, origin 0 and code 60 make 060.
TChaveDoTotal Chave(const QString &csosn, const QString &origem, const QString &codicms, const QString &cfop, double aliquota)
{
    // The rate is rounded because keys are compared for exact equality: 18.00001 and 18 must fall
    // on one total.
    return {!csosn.isEmpty() ? csosn : origem + codicms, cfop, ArredondarCasas(aliquota, 4)};
}

// The model-02 notes of the run, each with its fiscal rows and its items (components left out),
// in the order of their numbers.
std::vector<TNotaDeConsumidor> LerNotasDeConsumidor(TGeracaoEFD &g)
{
    // Numint has to lead the order, since the loop below recognises a new note by the change of
    // number. The left join keeps notes whose client is not registered; their CGCCPF is then
    // empty.
    auto linhas = g.Consulta(QString::fromUtf8(
        "select w.Numint, w.[Situação] as SITUACAO, w.SERDOC, w.NUMDOC, w.DataEmi, w.CSOSN, w.Origem, w.CODICMS, w.CODFIS, w.AliqICMS, "
        "w.ValorContabilBloco, w.BaseCalc, w.ICM, w.LF_BaseReduzida, d.CODDOC, d.CODOBS, d.TOTITENS, d.VALORLCTO, d.DESCINC, d.PIS, d.COFINS, "
        "d.CODFIS as CFOPDOC, c.CGCCPF from #EFD w inner join DOCREC d on d.NUMINT = w.Numint left join CADASTRO c on c.NUMCAD = d.CLIENTE "
        "where w.Tabela = 'DOCREC' and w.ModFiscal = '02' order by w.Numint, w.CODFIS, w.Origem, w.CODICMS, w.AliqICMS"));
    // The constant Tabela column gives the cursor the pair it searches by. The cursor only moves
    // forward, so these rows must follow the same Numint order as the fiscal rows above.
    TCursorDosDocumentos itens(g.Consulta(
        QStringLiteral("select 'DOCREC' as Tabela, e.NUMINT as Numint, e.NUMREF, e.QTDE, e.VALOR, e.DescontoItem, e.BASECALC, e.ICM, e.PIS, e.COFINS, "
                       "e.CSOSN, e.CODICMS, e.CODFIS, e.ALIQICMS, r.ORIGEM, r.UNIDADE from DOCRECIT e inner join REF r on r.NUMREF = e.NUMREF "
                       "where e.NUMINT in (select Numint from #EFD where Tabela = 'DOCREC' and ModFiscal = '02') and coalesce(e.Componente, 'N') <> 'S' "
                       "order by e.NUMINT, e.ID_ITEM")));
    std::vector<TNotaDeConsumidor> notas;
    for (; !linhas->eof(); linhas->next()) {
        const db::Dataset &l = *linhas;
        const qint64 numint = l.fieldByName(QStringLiteral("Numint")).asLargeInt();
        // The document's columns repeat on each of its fiscal rows, so they are taken from the
        // first one, and the items are loaded only then.
        if (notas.empty() || notas.back().numint != numint) {
            TNotaDeConsumidor n;
            n.numint = numint;
            n.ativa = T(l, "SITUACAO") == u"Ativo";
            n.serie = T(l, "SERDOC");
            n.numdoc = T(l, "NUMDOC");
            n.dia = D(l, "DataEmi");
            n.coddoc = T(l, "CODDOC");
            n.codobs = T(l, "CODOBS");
            n.cpf = T(l, "CGCCPF");
            n.vlDoc = N(l, "VALORLCTO");
            // Only a NULL total of items falls back to the document's value; a stored zero stays
            // zero.
            n.vlMerc = Nulo(l, "TOTITENS") ? n.vlDoc : N(l, "TOTITENS");
            n.desconto = N(l, "DESCINC");
            n.pis = N(l, "PIS");
            n.cofins = N(l, "COFINS");
            // Ir stops at the note's first item or past it. A note without items gets an empty
            // list, and the cursor waits on the later note's row.
            for (itens.Ir(QStringLiteral("DOCREC"), numint); itens.Em(QStringLiteral("DOCREC"), numint); itens.Proximo()) {
                const db::Dataset &e = *itens;
                // A blank product origin counts as 0, and a longer one is cut to its first
                // character before it enters the key.
                const QString origem = T(e, "ORIGEM").isEmpty() ? QStringLiteral("0") : T(e, "ORIGEM").left(1);
                n.itens.push_back({T(e, "NUMREF"), T(e, "UNIDADE"),
                                   Chave(T(e, "CSOSN"), origem, T(e, "CODICMS"), T(e, "CODFIS").isEmpty() ? T(l, "CFOPDOC") : T(e, "CODFIS"),
                                         N(e, "ALIQICMS")),
                                   N(e, "QTDE"), N(e, "VALOR"), N(e, "DescontoItem"), N(e, "BASECALC"), N(e, "ICM"), N(e, "PIS"), N(e, "COFINS")});
            }
            notas.push_back(std::move(n));
        }
        // Runs for the first row of a note as well as for the following ones; the note was pushed
        // just above, so back() is the current one.
        notas.back().linhas.push_back({Chave(T(l, "CSOSN"), T(l, "Origem"), T(l, "CODICMS"), T(l, "CODFIS"), N(l, "AliqICMS")),
                                       sped::EmCentavos(N(l, "ValorContabilBloco")), sped::EmCentavos(N(l, "BaseCalc")), sped::EmCentavos(N(l, "ICM")),
                                       sped::EmCentavos(N(l, "LF_BaseReduzida"))});
    }
    return notas;
}

// The totals by CST, CFOP and rate of some notes' fiscal rows, in key order.
std::map<TChaveDoTotal, TLinhaDaNota> Totais(const std::vector<const TNotaDeConsumidor *> &notas)
{
    std::map<TChaveDoTotal, TLinhaDaNota> t;
    for (const TNotaDeConsumidor *n : notas)
        for (const TLinhaDaNota &l : n->linhas) {
            // A key met for the first time gets a zeroed entry from the map, which is why the key
            // must be copied into it on the next line.
            TLinhaDaNota &s = t[l.chave];
            s.chave = l.chave;
            s.valor += l.valor;
            s.base += l.base;
            s.icms += l.icms;
            s.reducao += l.reducao;
        }
    return t;
}

QString Aliquota(const TChaveDoTotal &k)
{
    return sped::Numero(std::get<2>(k), 4);
}

// Rounds one item's product to cents before it is summed: 3 units at 1.111 make 3.333, which is
// 333 cents.
qint64 C(double v)
{
    return sped::EmCentavos(v);
}

}

// Answers by the same profile rule as the writer: cancelled notes count in profile B, where they
// are still numbered, but not in profile A, where they are skipped.
bool TemNotasDeConsumidor(TGeracaoEFD &g)
{
    const QString perfil = g.Filial(QStringLiteral("PerfilEFD")).trimmed();
    if (perfil != u"A" && perfil != u"B")
        return false;
    return g.Consulta(QString::fromUtf8("select count(*) from #EFD where Tabela = 'DOCREC' and ModFiscal = '02'%1")
                          .arg(perfil == u"A" ? QString::fromUtf8(" and [Situação] = 'Ativo'") : QString()))
               ->field(0)
               .asInteger()
           > 0;
}

void EscreverNotasDeConsumidor(TGeracaoEFD &g)
{
    using namespace servicos;
    const QString perfil = g.Filial(QStringLiteral("PerfilEFD")).trimmed();
    if (perfil != u"A" && perfil != u"B")
        return;
    TEscritorSped &w = g.Linhas();
    const std::vector<TNotaDeConsumidor> notas = LerNotasDeConsumidor(g);
    if (perfil == u"A") {
        for (const TNotaDeConsumidor &n : notas) {
            if (!n.ativa)
                continue;
            g.Acompanhamento().Item();
            w.Registro(QStringLiteral("C350"), {n.serie, QString(), n.numdoc, sped::Data(n.dia), n.cpf, sped::Numero(n.vlMerc), sped::Numero(n.vlDoc),
                                                sped::Numero(n.desconto), sped::Numero(n.pis), sped::Numero(n.cofins), QString()});
            // Item numbers restart at 1 in each note.
            int numero = 0;
            for (const TItemDaNota &i : n.itens) {
                g.Coletor().Item(i.numref, i.unidade);
                w.Registro(QStringLiteral("C370"), {QString::number(++numero), i.numref, sped::Numero(i.qtde, 5), i.unidade, sped::Centavos(C(i.qtde * i.valor)),
                                                    sped::Centavos(C(i.qtde * i.desconto))});
            }
            if (!n.codobs.isEmpty())
                g.Coletor().Observacoes.insert(n.codobs);
            // Totais gets a list of this one note, so its rows with equal CST, CFOP and rate merge
            // into a single C390.
            for (const auto &[k, t] : Totais({&n}))
                w.Registro(QStringLiteral("C390"), {std::get<0>(k), std::get<1>(k), Aliquota(k), sped::Centavos(t.valor), sped::Centavos(t.base),
                                                    sped::Centavos(t.icms), sped::Centavos(t.reducao), n.codobs});
        }
        return;
    }
    // one group per day, document type and series: its cancelled numbers, its totals and their
    // products are its own, never another series' of the same day
    std::map<std::tuple<QDate, QString, QString>, std::vector<const TNotaDeConsumidor *>> grupos;
    // The groups hold pointers into notas, so that vector must stay unchanged while they are in
    // use.
    for (const TNotaDeConsumidor &n : notas)
        grupos[{n.dia, n.coddoc, n.serie}].push_back(&n);
    for (const auto &[chave, doGrupo] : grupos) {
        g.Acompanhamento().Item();
        std::vector<const TNotaDeConsumidor *> ativas;
        double vlDoc = 0, pis = 0, cofins = 0;
        qint64 menor = 0, maior = 0;
        // Without this flag the lowest number would remain at its initial zero.
        bool primeiro = true;
        for (const TNotaDeConsumidor *n : doGrupo) {
            // Numbers are compared as integers because as text "10" would sort before "9".
            const qint64 numero = n->numdoc.toLongLong();
            menor = primeiro ? numero : std::min(menor, numero);
            maior = primeiro ? numero : std::max(maior, numero);
            primeiro = false;
            // a cancelled note is numbered in the range and counts in no value
            if (!n->ativa)
                continue;
            ativas.push_back(n);
            for (const TItemDaNota &i : n->itens)
                vlDoc += i.qtde * i.valor;
            pis += n->pis;
            cofins += n->cofins;
        }
        // Written even when the whole group is cancelled: the range is then filled, the values are
        // zero, C310 lists the numbers and no C320 follows.
        w.Registro(QStringLiteral("C300"), {QStringLiteral("02"), std::get<2>(chave), QString(), QString::number(menor), QString::number(maior),
                                            sped::Data(std::get<0>(chave)), sped::Numero(vlDoc), sped::Numero(pis), sped::Numero(cofins), QString()});
        for (const TNotaDeConsumidor *n : doGrupo)
            if (!n->ativa)
                w.Registro(QStringLiteral("C310"), {n->numdoc});
        for (const auto &[k, t] : Totais(ativas)) {
            w.Registro(QStringLiteral("C320"), {std::get<0>(k), std::get<1>(k), Aliquota(k), sped::Centavos(t.valor), sped::Centavos(t.base),
                                                sped::Centavos(t.icms), sped::Centavos(t.reducao), QString()});
            // the products sold under the total, by product and unit, each item by its own codes
            struct TProduto {
                QString numref, unidade;
                double qtde = 0;
                qint64 valor = 0, desconto = 0, base = 0, icms = 0, pis = 0, cofins = 0;
            };
            // A vector keeps the products in the order in which they are first met; a map would
            // sort them.
            std::vector<TProduto> produtos;
            for (const TNotaDeConsumidor *n : ativas)
                for (const TItemDaNota &i : n->itens) {
                    // Exact comparison works here because both keys come from Chave with the rate
                    // already rounded.
                    if (i.chave != k)
                        continue;
                    // The unit is part of the match, since quantities in different units cannot be
                    // added: a product sold in two units gets two lines.
                    auto p = std::find_if(produtos.begin(), produtos.end(), [&](const TProduto &x) { return x.numref == i.numref && x.unidade == i.unidade; });
                    if (p == produtos.end())
                        p = produtos.insert(produtos.end(), TProduto{i.numref, i.unidade});
                    p->qtde += ArredondarCasas(i.qtde, 2);
                    p->valor += C(i.qtde * i.valor);
                    p->desconto += C(i.qtde * i.desconto);
                    p->base += C(i.qtde * i.base);
                    p->icms += C(i.qtde * i.icms);
                    p->pis += C(i.qtde * i.pis);
                    p->cofins += C(i.qtde * i.cofins);
                }
            for (const TProduto &p : produtos) {
                g.Coletor().Item(p.numref, p.unidade);
                w.Registro(QStringLiteral("C321"), {p.numref, sped::Numero(p.qtde, 5), p.unidade, sped::Centavos(p.valor), sped::Centavos(p.desconto),
                                                    sped::Centavos(p.base), sped::Centavos(p.icms), sped::Centavos(p.pis), sped::Centavos(p.cofins)});
            }
        }
    }
}

}
