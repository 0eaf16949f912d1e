/*
 * Builds the asset ledger of one month: for each asset its opening and closing balances by group,
 * and the month's postings summed by kind with a running balance. LerRazaoDoAtivo reads everything
 * into a TDadosDoRazao, and GravarRazaoDoAtivo writes that into three temporary tables. The
 * postings are worked out twice by LinhasDoBem, once as they stand and once divided by the month's
 * index value. The opening balances found while the balance rows are built are the starting point
 * of those running balances, so the balances come first for each asset.
 */
#include "assets/relatorios/RazaoDoAtivo.h"

#include "assets/contabilizacao/ContabilizacaoDoAtivo.h"

#include "Cb/PlanoDeContas.h"
#include "Repositorio/core/Datas.h"
#include "Repositorio/core/Excecoes.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

#include <QDateTime>
#include <cmath>
#include <map>
#include <memory>
#include <set>

namespace assets {

// Each row says which posting codes (Codigos) feed a kind of line, and from which column. One
// posting can feed several kinds: code 1 gives Correção from VALORCB, Depreciação from VALORDP and
// Correção da depreciação from VALORCD. The two Depreciação rows agree in Tipo, Ordem and
// description, so their amounts end up in one line. The callers pass the number of rows, 7, by
// hand.
const TTipoDeLinhaDoRazao kLinhasDoRazao[7] = {
    {"Adição", '0', '1', "VALORDP", "Q02", false},
    {"Correção", '0', '2', "VALORCB", "1", false},
    {"Depreciação", '1', '3', "VALORDP", "1", false},
    {"Depreciação", '1', '3', "VALORCB", "2", false},
    {"Correção da depreciação", '1', '4', "VALORCD", "1", false},
    {"Baixa", '0', '5', "VALORDP", "89A", true},
    {"Baixa da depreciação", '1', '6', "VALORCB", "89A", true},
};

// The kinds for the index section of the analytic ledger: no corrections, and Ordem numbered again
// without them. Here too the number of rows, 5, is repeated at the call.
const TTipoDeLinhaDoRazao kLinhasDoRazaoComIndice[5] = {
    {"Adição", '0', '1', "VALORDP", "Q02", false},
    {"Depreciação", '1', '2', "VALORDP", "1", false},
    {"Depreciação", '1', '2', "VALORCB", "2", false},
    {"Baixa", '0', '3', "VALORDP", "89A", true},
    {"Baixa da depreciação", '1', '4', "VALORCB", "89A", true},
};

// Group 0 and any unknown group are described as "Custo".
QString DescricaoDoGrupo(const QString &grupo)
{
    if (grupo == u"1")
        return QString::fromUtf8("Reavaliação");
    if (grupo == u"2")
        return QStringLiteral("Dif. IPC custo");
    if (grupo == u"3")
        return QString::fromUtf8("Dif. IPC reavaliação");
    return QStringLiteral("Custo");
}

namespace {

// An invalid date becomes a null value, so that a missing date is written to the tables as null.
QVariant MomentoDoRazao(const QDate &d) { return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant(); }

std::unique_ptr<db::Dataset> ConsultaDoRazao(db::Connection &c, const char *nome, const QString &sql)
{
    auto d = std::make_unique<db::Dataset>(QString::fromLatin1(nome));
    d->setConnection(&c);
    d->setCommandTimeout(0);
    d->setSql(sql);
    return d;
}

// Trimmed, because the codes are compared and used as map keys, where padding would make equal
// codes differ.
QString TextoDoRazao(const db::Dataset &d, const char *campo) { return d.fieldByName(QString::fromUtf8(campo)).asString().trimmed(); }
// Null gives an invalid QDate, which MomentoDoRazao turns back into null on writing.
QDate DiaDoRazao(const db::Dataset &d, const char *campo)
{
    const db::Field &f = d.fieldByName(QString::fromUtf8(campo));
    return f.isNull() ? QDate() : f.asDateTime().date();
}

using TSaldosDoMes = std::map<QString, std::pair<TValor, TValor>>;  // by group: VALBEM, VALDEP

// Runs the shared balance query for one asset and one month. A group without a balance is simply
// absent from the map, and if a group came twice in the month the later row would replace the
// earlier.
TSaldosDoMes SaldosDoMes(db::Dataset &q, int bem, const QDate &mes)
{
    q.close();
    q.paramByName(QStringLiteral("NUMBEM")).setValue(bem);
    q.paramByName(QStringLiteral("Ini")).setValue(MomentoDoRazao(PrimeiroDiaDoMes(mes)));
    q.paramByName(QStringLiteral("Fim")).setValue(MomentoDoRazao(UltimoDiaDoMes(mes).addDays(1)));
    q.open();
    TSaldosDoMes r;
    for (; !q.eof(); q.next())
        r[TextoDoRazao(q, "GRUPO")] = {TValor::DeVariant(q.fieldByName(QStringLiteral("VALBEM")).value()),
                                       TValor::DeVariant(q.fieldByName(QStringLiteral("VALDEP")).value())};
    return r;
}

QString SituacaoDoBem(const QString &sit, const QDate &data)
{
    const QString dia = data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("?");
    if (sit == u"B")
        return QStringLiteral("Baixado em ") + dia;
    if (sit == u"X")
        return QStringLiteral("Excluido em ") + dia;
    if (sit == u"I")
        return QStringLiteral("Inativo em ") + dia;
    return QStringLiteral("Ativo");
}

// The lines of a table of kinds, summed and with the running balance from the opening one.
std::vector<TLinhaDoRazao> LinhasDoBem(db::Dataset &lct, const TTipoDeLinhaDoRazao *tipos, int quantos, TMembroDoRazao membro,
                                       const QString &descricao, const std::map<std::pair<QString, QString>, TValor> &abertura,
                                       double divisor)
{
    // The order of the key matters: group, type, then Ordem. The second loop walks the map in that
    // order, so within a group and type the additions come before the write-offs, which decides
    // each running balance.
    std::map<std::tuple<QString, QString, QChar, QString>, TValor> somas;
    // Starts from the first row, because the same open dataset is read twice for each asset.
    for (lct.first(); !lct.eof(); lct.next()) {
        const QString codigo = TextoDoRazao(lct, "OCORRENCIA");
        const QString grupo = TextoDoRazao(lct, "GRUPO");
        for (int i = 0; i < quantos; ++i) {
            const TTipoDeLinhaDoRazao &t = tipos[i];
            // The length test comes first so that codigo[0] is not read from an empty code.
            if (codigo.size() != 1 || !QString::fromLatin1(t.Codigos).contains(codigo[0]))
                continue;
            const TValor v = TValor::DeVariant(lct.fieldByName(QString::fromLatin1(t.Coluna)).value());
            // Zero amounts are dropped, so a kind without movement gets no line.
            if (!v.Positivo())
                continue;
            const QString d = QString::fromUtf8(t.Descricao);
            // only lines described exactly as asked: "Correção" is not "Correção da depreciação"
            if (!descricao.isEmpty() && d != descricao)
                continue;
            // Write-offs are turned negative so that they lower the running balance, except in the
            // ledger of depreciated assets, where they keep their sign.
            const bool negativa = t.Baixa && membro != TMembroDoRazao::Depreciados;
            somas[{grupo, QString(QChar::fromLatin1(t.Tipo)), QChar::fromLatin1(t.Ordem), d}] += negativa ? -v : v;
        }
    }
    std::vector<TLinhaDoRazao> r;
    std::map<std::pair<QString, QString>, double> saldo;
    for (const auto &[k, v] : somas) {
        const auto &[grupo, tipo, ordem, d] = k;
        const std::pair<QString, QString> chave{grupo, tipo};
        // The first line of each group and type takes up the opening balance; if none was found it
        // starts from zero. With an opening of 1000, an addition of 200 and a write-off of 300 the
        // lines show 1200 and then 900.
        if (!saldo.count(chave)) {
            const auto a = abertura.find(chave);
            saldo[chave] = (a == abertura.end() ? 0.0 : a->second.ParaDouble()) / divisor;
        }
        TLinhaDoRazao l;
        l.Grupo = grupo;
        l.Tipo = tipo;
        l.Ordem = ordem;
        l.Descricao = d;
        // Divided after summing, by the same divisor as the opening. With a divisor of 2, an
        // opening of 1000 and a line of 200 give a value of 100 and a balance of 600.
        l.Valor = v.ParaDouble() / divisor;
        saldo[chave] += l.Valor;
        l.SaldoCorrente = saldo[chave];
        r.push_back(l);
    }
    return r;
}

// Replaces a temporary table and inserts the rows one at a time. Each row must hold one value per
// column, in the order of colunas.
void GravarTabelaDoRazao(db::Connection &empresa, const QString &nome, const QStringList &colunas, const std::vector<QVariantList> &linhas)
{
    // On the first run there is no table to drop; the error is expected and ignored.
    try {
        empresa.execute(QStringLiteral("drop table ") + nome);
    } catch (const std::exception &) {
        // none yet on this connection
    }
    empresa.execute(QStringLiteral("create table %1 (%2)").arg(nome, colunas.join(QStringLiteral(", "))));
    QStringList nomes, parametros;
    for (int i = 0; i < colunas.size(); ++i) {
        // Cuts off the last word, the type, to get the name: "[Data base] datetime" gives "[Data
        // base]". A name may therefore contain spaces, but a type may not.
        nomes << colunas[i].section(u' ', 0, -2);
        parametros << QStringLiteral(":P%1").arg(i);
    }
    auto d = ConsultaDoRazao(empresa, "insRazao",
                             QStringLiteral("insert into %1 (%2) values (%3)").arg(nome, nomes.join(u','), parametros.join(u',')));
    for (const QVariantList &l : linhas) {
        for (int i = 0; i < l.size(); ++i)
            d->paramByName(QStringLiteral("P%1").arg(i)).setValue(l[i]);
        d->execSQL();
    }
}

}

// Reads the index, the accounts and the reductions once, then goes through the assets. mes can be
// any day of the month; descricao, when not empty, limits the posting lines to that one
// description but leaves the balances untouched.
TDadosDoRazao LerRazaoDoAtivo(db::Connection &empresa, db::Connection &geral, const QDate &mes, TMembroDoRazao membro,
                              const QString &descricao)
{
    TDadosDoRazao r;
    const QDate fim = UltimoDiaDoMes(mes), inicio = PrimeiroDiaDoMes(mes);
    auto p = ConsultaDoRazao(empresa, "qryIndiceAtivo", QStringLiteral("select IndiceCorrecaoAtivo from PEMPRESA"));
    p->open();
    r.Indice = p->isEmpty() ? QString() : p->field(0).asString().trimmed();
    // Sorted by date descending, so the first row is the latest value within the month.
    auto i = ConsultaDoRazao(geral, "qryValorIndice",
                             QStringLiteral("select A05_VALDIA from LCBA5 where A05_CODMOE=:INDICE and A05_DATMOE>=:Ini and "
                                            "A05_DATMOE<:Fim order by A05_DATMOE desc"));
    i->paramByName(QStringLiteral("INDICE")).setValue(r.Indice);
    i->paramByName(QStringLiteral("Ini")).setValue(MomentoDoRazao(inicio));
    i->paramByName(QStringLiteral("Fim")).setValue(MomentoDoRazao(fim.addDays(1)));
    i->open();
    r.ValorIndice = i->isEmpty() ? 0 : i->field(0).asFloat();
    // The value is used as a divisor for the index section, so a missing or practically zero one
    // stops the ledger here, before the assets are read.
    if (std::fabs(r.ValorIndice) < 4e-07)
        throw EErro(QString::fromUtf8("Moeda para o mês não foi encontrada"));

    // The accounts of each asset account, and their descriptions in the plan of the month.
    std::map<QString, std::map<QString, QString>> tabcta;
    // The columns are kept by upper-case name, because which one is needed depends on the group
    // and is looked up by name further down.
    auto t = ConsultaDoRazao(empresa, "qryTabctaRazao", QStringLiteral("select * from TABCTA"));
    t->open();
    for (; !t->eof(); t->next()) {
        std::map<QString, QString> l;
        for (int c = 0; c < t->fieldCount(); ++c)
            l[t->field(c).fieldName().toUpper()] = t->field(c).isNull() ? QString() : t->field(c).asString().trimmed();
        // Upper case here and in the find below, so that a difference of case does not lose the
        // account.
        tabcta[TextoDoRazao(*t, "CODCTA").toUpper()] = l;
    }
    std::map<QString, QString> descricoes;
    auto c = ConsultaDoRazao(empresa, "qryContasRazao", QStringLiteral("select A01_CODCTA, A01_DESCTA from LCBA1 where NUMPLC=:NUMPLC"));
    c->paramByName(QStringLiteral("NUMPLC")).setValue(ObterNumeroPlano(fim));
    c->open();
    for (; !c->eof(); c->next())
        descricoes[c->field(0).asString().trimmed().toUpper()] = c->field(1).asString().trimmed();
    std::vector<std::pair<QDate, double>> reducoes;
    auto red = ConsultaDoRazao(empresa, "qryReducoesRazao", QStringLiteral("select DATINI, PERCRED from REDTXDEP order by DATINI"));
    red->open();
    for (; !red->eof(); red->next())
        reducoes.emplace_back(DiaDoRazao(*red, "DATINI"), red->field(1).asFloat());
    double percred = 0;
    // Relies on the query's order by DATINI: the last reduction that started by the month's end
    // wins. With 20 from January and 50 from July, a ledger for May uses 20; with none yet started
    // it stays 0.
    for (const auto &[d, pr] : reducoes)
        if (d <= fim)
            percred = pr;

    // The rate and the cost centre are those on the month's last day. The query has no condition
    // on the situation, so written-off assets are read as well.
    auto bens = ConsultaDoRazao(empresa, "qryBensRazao",
                                QStringLiteral("select NUMBEM, DESRESBEM, AGREGADO, DTAAQS, VALAQS, DTABSE, SITBEM, DATASIT, CODCTA, "
                                               "dbo.ObterTaxaBem(NUMBEM, :MES) as TAXA, dbo.ObterCentroDeCustoBem(NUMBEM, :MES) as CC "
                                               "from BENS order by NUMBEM"));
    bens->paramByName(QStringLiteral("MES")).setValue(MomentoDoRazao(fim));
    bens->open();
    // This query and the next are created once and run again for each asset with new parameters.
    auto saldos = ConsultaDoRazao(empresa, "qrySaldosRazao",
                                  QStringLiteral("select GRUPO, VALBEM, VALDEP from SDOBEM where NUMBEM=:NUMBEM and DATASDO>=:Ini and "
                                                 "DATASDO<:Fim order by GRUPO"));
    auto lct = ConsultaDoRazao(empresa, "qryLctRazao",
                               QStringLiteral("select GRUPO, OCORRENCIA, VALORDP, VALORCB, VALORCD from LCTBEM where NUMBEM=:NUMBEM and "
                                              "DATALCT>=:Ini and DATALCT<:Fim order by NUMLCT"));
    for (; !bens->eof(); bens->next()) {
        const int bem = bens->fieldByName(QStringLiteral("NUMBEM")).asInteger();
        // Both calls use the same dataset, which is possible because each returns its rows in a
        // map of its own.
        const TSaldosDoMes anterior = SaldosDoMes(*saldos, bem, SomarMeses(inicio, -1));
        const TSaldosDoMes atual = SaldosDoMes(*saldos, bem, inicio);
        // One group whose VALDEP has reached its VALBEM is enough to keep the asset: 1000 against
        // 1000 does, 999 against 1000 does not. An asset with no balance in the month is skipped.
        if (membro == TMembroDoRazao::Depreciados) {
            bool depreciado = false;
            for (const auto &[g, v] : atual)
                depreciado = depreciado || v.second >= v.first;
            if (!depreciado)
                continue;
        }
        // The depreciated ledger takes the groups present in both months; the others take those
        // present in either. With groups 0 and 1 last month and 0 and 2 now, that is 0 alone
        // against 0, 1 and 2.
        std::set<QString> grupos;
        for (const auto &[g, v] : atual)
            if (membro != TMembroDoRazao::Depreciados || anterior.count(g))
                grupos.insert(g);
        if (membro != TMembroDoRazao::Depreciados)
            for (const auto &[g, v] : anterior)
                grupos.insert(g);
        const QString conta = TextoDoRazao(*bens, "CODCTA");
        const auto tab = tabcta.find(conta.toUpper());
        TSaldoDoRazao base;
        base.Bem = bem;
        base.Descricao = TextoDoRazao(*bens, "DESRESBEM");
        base.Agregado = TextoDoRazao(*bens, "AGREGADO");
        // The reduction is a percentage of the rate itself: a rate of 10 with a reduction of 20
        // gives 8.
        base.Taxa = bens->fieldByName(QStringLiteral("TAXA")).asFloat() * (1 - percred / 100);
        base.Aquisicao = DiaDoRazao(*bens, "DTAAQS");
        base.ValorDeAquisicao = bens->fieldByName(QStringLiteral("VALAQS")).asFloat();
        base.Base = DiaDoRazao(*bens, "DTABSE");
        base.DataDaSituacao = DiaDoRazao(*bens, "DATASIT");
        base.Situacao = SituacaoDoBem(TextoDoRazao(*bens, "SITBEM").toUpper(), base.DataDaSituacao);
        base.CentroDeCusto = TextoDoRazao(*bens, "CC");
        base.ContaDoBem = conta;
        // Opening balances by group and type, filled along with the balance rows and then used by
        // both calls of LinhasDoBem.
        std::map<std::pair<QString, QString>, TValor> abertura;
        // Two rows for each group: type 0 for the asset's value and type 1 for its accumulated
        // depreciation.
        for (const QString &g : grupos)
            for (const QString tipo : {QStringLiteral("0"), QStringLiteral("1")}) {
                TSaldoDoRazao s = base;
                s.Grupo = g;
                s.DescricaoDoGrupo = DescricaoDoGrupo(g);
                s.Tipo = tipo;
                // When the asset's account is not in TABCTA, Conta stays empty and is written as
                // null. That differs from an account that is listed there but has nothing for the
                // group, which gets kContaIndefinida.
                if (tab != tabcta.end()) {
                    // a row of accounts with the group's column empty names none
                    const int n = g.size() == 1 && g[0] >= u'0' && g[0] <= u'3' ? g[0].unicode() - u'0' : -1;
                    // n is the group's digit, 0 to 3, used as index into kContasDosGrupos; any
                    // other group gives -1 and must not reach the array.
                    const QString coluna = n < 0 ? QString() : QString::fromLatin1(tipo == u"0" ? kContasDosGrupos[n].Bem : kContasDosGrupos[n].Acumulada);
                    const auto v = tab->second.find(coluna);
                    s.Conta = v == tab->second.end() || v->second.isEmpty() ? QString::fromUtf8(kContaIndefinida) : v->second;
                    const auto d = descricoes.find(s.Conta.toUpper());
                    if (d != descricoes.end())
                        s.DescricaoDaConta = d->second;
                }
                const auto a = anterior.find(g), m = atual.find(g);
                // A group absent from one of the two months gets a default TValor there, as with a
                // group that first appears this month.
                s.SaldoAnterior = a == anterior.end() ? TValor() : tipo == u"0" ? a->second.first : a->second.second;
                s.Saldo = m == atual.end() ? TValor() : tipo == u"0" ? m->second.first : m->second.second;
                abertura[{g, tipo}] = s.SaldoAnterior;
                r.Saldos.push_back(s);
            }
        lct->close();
        lct->paramByName(QStringLiteral("NUMBEM")).setValue(bem);
        lct->paramByName(QStringLiteral("Ini")).setValue(MomentoDoRazao(inicio));
        lct->paramByName(QStringLiteral("Fim")).setValue(MomentoDoRazao(fim.addDays(1)));
        lct->open();
        // The lines in plain currency, hence the divisor 1. A group that has postings but no
        // balance still gives lines, starting from zero.
        for (TLinhaDoRazao &l : LinhasDoBem(*lct, kLinhasDoRazao, 7, membro, descricao, abertura, 1)) {
            l.Bem = bem;
            r.Lancamentos.push_back(l);
        }
        // the index section: the analytic ledger's own kinds, the others' lines
        const bool comIndice = membro == TMembroDoRazao::Analitico;
        // The row count must go with the table chosen, 5 or 7. The same openings are passed
        // undivided, since LinhasDoBem divides them itself.
        for (TLinhaDoRazao &l : LinhasDoBem(*lct, comIndice ? kLinhasDoRazaoComIndice : kLinhasDoRazao, comIndice ? 5 : 7, membro, descricao,
                                            abertura, r.ValorIndice)) {
            l.Bem = bem;
            r.LancamentosComIndice.push_back(l);
        }
    }
    return r;
}

// Writes to temporary tables, so whoever reads them must use this same connection.
void GravarRazaoDoAtivo(db::Connection &empresa, const TDadosDoRazao &dados)
{
    std::vector<QVariantList> saldos;
    // Eighteen values in the order of the column list below; moving one means moving the other.
    for (const TSaldoDoRazao &s : dados.Saldos)
        saldos.push_back({s.Bem, s.Descricao, s.Agregado, s.Taxa, MomentoDoRazao(s.Aquisicao), s.ValorDeAquisicao, MomentoDoRazao(s.Base),
                          s.Situacao, MomentoDoRazao(s.DataDaSituacao), s.CentroDeCusto, s.ContaDoBem, s.Grupo, s.DescricaoDoGrupo, s.Tipo,
                          s.Conta.isEmpty() ? QVariant() : QVariant(s.Conta), s.DescricaoDaConta, s.SaldoAnterior.ParaDouble(),
                          s.Saldo.ParaDouble()});
    GravarTabelaDoRazao(empresa, QStringLiteral("#tmpSaldos"),
                        {QStringLiteral("NUMBEM int"), QString::fromUtf8("[Descrição] varchar(100)"), QStringLiteral("Agregado varchar(100)"),
                         QString::fromUtf8("[Taxa de depreciação] float"), QString::fromUtf8("[Data de aquisição] datetime"),
                         QString::fromUtf8("[Valor de aquisição] float"), QStringLiteral("[Data base] datetime"),
                         QString::fromUtf8("[Situação] varchar(30)"), QString::fromUtf8("[Data da situação] datetime"),
                         QStringLiteral("[Centro de custo] varchar(30)"), QStringLiteral("[Conta do bem] varchar(30)"),
                         QStringLiteral("Grupo char(1)"), QString::fromUtf8("[Descrição do grupo] varchar(30)"), QStringLiteral("Tipo char(1)"),
                         QStringLiteral("Conta varchar(30)"), QString::fromUtf8("[Descrição da conta] varchar(100)"),
                         QStringLiteral("SaldoAnterior float"), QStringLiteral("Saldo float")},
                        saldos);
    // The pairs hold pointers, so the two lists of lines are not copied. Both tables get the same
    // columns.
    for (const auto &[nome, linhas] : {std::pair{QStringLiteral("#tmpLancamentos"), &dados.Lancamentos},
                                       std::pair{QStringLiteral("#tmpLancamentosComIndice"), &dados.LancamentosComIndice}}) {
        std::vector<QVariantList> l;
        // The last value, the running balance, goes into the column named Saldo, while in
        // #tmpSaldos a column of that name holds the month's balance.
        for (const TLinhaDoRazao &x : *linhas)
            l.push_back({x.Bem, x.Grupo, x.Tipo, x.Descricao, QString(x.Ordem), x.Valor, x.SaldoCorrente});
        GravarTabelaDoRazao(empresa, nome,
                            {QStringLiteral("NUMBEM int"), QStringLiteral("Grupo char(1)"), QStringLiteral("Tipo char(1)"),
                             QString::fromUtf8("[Descrição] varchar(60)"), QStringLiteral("Ordem char(1)"), QStringLiteral("Valor float"),
                             QStringLiteral("Saldo float")},
                            l);
    }
}

}
