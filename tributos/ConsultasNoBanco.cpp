/*
 * Reads what the tax rules need from two connections, the company's (c_) and the general one (g_),
 * and turns rows into plain structures. Registers go through cadastro, which reuses a row while a
 * LeiturasDaOperacao is alive; the movement, the IRRF table, the autonomous worker and the IRRF
 * minimum go straight to linha. Both give back at most one row, and no row becomes an empty
 * optional or a zero result. Columns are taken by position, so a select list and the indexes under
 * it must change together. Business days come from stored procedures on the general connection.
 */
#include "tributos/ConsultasNoBanco.h"

#include "platform/db/Connection.h"
#include "platform/db/Session.h"

#include <QDateTime>
#include <QHash>

namespace tributos {

namespace {

// An index past the end gives a null value, read as an empty text, so an empty list can stand for
// a missing row.
QString texto(const QVariantList &l, int i) { return l.value(i).toString().trimmed(); }
// Null becomes 0, so columns where the two must differ are taken with value(i) instead.
double numero(const QVariantList &l, int i) { return l.value(i).toDouble(); }
// Goes through text, so only a whole number counts: "12" gives 12, while "12.5" or an empty text
// gives 0.
int inteiro(const QVariantList &l, int i) { return l.value(i).toString().trimmed().toInt(); }

}

// Runs the statement and keeps just its first row; where several could match, the statement itself
// must order or limit them.
std::optional<QVariantList> ConsultasNoBanco::linha(db::Connection &c, const QString &sql, const QVariantMap &valores)
{
    // Parameter names match without regard to case; a name that is not in the map yields a null
    // value.
    const db::ParamLookup parametros = [&](const QString &nome) {
        for (auto it = valores.cbegin(); it != valores.cend(); ++it)
            if (it.key().compare(nome, Qt::CaseInsensitive) == 0)
                return it.value();
        return QVariant();
    };
    db::Result r = c.session().execute(c, sql, parametros, 30);
    if (r.rows.empty())
        return std::nullopt;
    return r.rows.front();
}

namespace {

// Holds rows by key, including the empty optional of a search that found nothing, so a missing row
// is not asked for again.
struct Leituras {
    QHash<QString, std::optional<QVariantList>> linhas;
};
// Null while no LeiturasDaOperacao is alive, which is what tells cadastro to read directly. One
// store serves every connection, hence the connection in the key.
Leituras *leiturasAtuais = nullptr;

}

// The first one alive creates the store and owns it. With an outer and an inner one, the inner
// finds the pointer set, keeps dona_ false and leaves the store alone when it ends.
LeiturasDaOperacao::LeiturasDaOperacao()
{
    if (!leiturasAtuais) {
        leiturasAtuais = new Leituras;
        dona_ = true;
    }
}

LeiturasDaOperacao::~LeiturasDaOperacao()
{
    // The pointer is cleared after the delete so that the next cadastro reads directly and the
    // next object starts an empty store. The owner has to outlive the nested ones, as objects in
    // nested scopes do.
    if (dona_) {
        delete leiturasAtuais;
        leiturasAtuais = nullptr;
    }
}

std::optional<QVariantList> ConsultasNoBanco::cadastro(db::Connection &c, const QString &sql, const QVariantMap &valores)
{
    if (!leiturasAtuais)
        return linha(c, sql, valores);
    // the connection, the statement and each value with its type: "10" and 10 may read apart
    QString chave = QString::number(quintptr(&c), 16) + u'\x1f' + sql;
    // QVariantMap walks its keys in order, so the same values give the same text however they were
    // put in. Control characters keep the parts apart, and null has a mark of its own so that it
    // does not share an entry with an empty text.
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        chave += u'\x1f' + it.key() + u'\x1e' + QString::number(it.value().typeId()) + u'\x1e'
                 + (it.value().isNull() ? QStringLiteral("\x1d") : it.value().toString());
    if (const auto i = leiturasAtuais->linhas.constFind(chave); i != leiturasAtuais->linhas.cend())
        return i.value();
    std::optional<QVariantList> l = linha(c, sql, valores);
    // Stored only once the read has returned: if it throws, nothing is kept and the next call
    // tries again.
    leiturasAtuais->linhas.insert(chave, l);
    return l;
}

std::optional<DadosCFOP> ConsultasNoBanco::CFOP(const QString &codfis)
{
    const auto l = cadastro(g_, QStringLiteral("select APLICACAO, DESTORIG from CODFIS where CODFIS = :C"),
                         {{QStringLiteral("C"), codfis.trimmed()}});
    if (!l)
        return std::nullopt;
    return DadosCFOP{texto(*l, 0), texto(*l, 1)};
}

std::optional<DadosLocal> ConsultasNoBanco::Local(const QString &local)
{
    // The inner join makes a place without its branch row count as not found. TipoSimplesNacional
    // 2 and 3 become S and everything else, null included, becomes N.
    const auto l = cadastro(c_,
        QStringLiteral("select f.FILIAL, f.ESTADO, f.CIDADE, f.\"BaseCálculoICMSReduzida\", f.SemCreditoIPI, "
                       "case when f.TipoSimplesNacional in ('2', '3') then 'S' else 'N' end, f.LimiteSimplesEstourado, "
                       "f.\"AlíquotaAplicávelSN\", f.PedTributDeICMSEmConhDeTransp, "
                       "f.\"ObservaçãoFiscalDébitoSubApuração\", f.\"ObservaçãoFiscalCréditoSubApuração\", "
                       "f.\"ObservaçãoFiscalEstornoCréditoSubApuração\" "
                       "from LOCAL l join FILIAL f on f.FILIAL = l.FILIAL where l.LOCAL = :L"),
        {{QStringLiteral("L"), local.trimmed()}});
    if (!l)
        return std::nullopt;
    DadosLocal d;
    d.Filial = texto(*l, 0);
    d.estado = texto(*l, 1);
    d.Cidade = texto(*l, 2);
    d.BaseCalculoICMSReduzida = texto(*l, 3);
    d.SemCreditoIPI = texto(*l, 4);
    d.OptanteSimplesNacional = texto(*l, 5);
    // An unfilled flag becomes N here, while SemCreditoIPI and PedTributDeICMSEmConhDeTransp stay
    // empty when unfilled.
    d.LimiteSimplesEstourado = texto(*l, 6).isEmpty() ? QStringLiteral("N") : texto(*l, 6);
    d.AliquotaAplicavelSN = numero(*l, 7);
    d.PedTributDeICMSEmConhDeTransp = texto(*l, 8);
    d.ObservacaoFiscalDebitoSubApuracao = inteiro(*l, 9);
    d.ObservacaoFiscalCreditoSubApuracao = inteiro(*l, 10);
    d.ObservacaoFiscalEstornoCreditoSubApuracao = inteiro(*l, 11);
    return d;
}

std::optional<DadosCliente> ConsultasNoBanco::Cliente(const QVariant &cliente)
{
    if (cliente.isNull())
        return std::nullopt;
    // the register and the customer's own row, either of which may be missing
    const auto k = cadastro(g_, QStringLiteral("select ESTADO, CGCCPF from CADASTRO where NUMCAD = :C"), {{QStringLiteral("C"), cliente}});
    const auto l = cadastro(c_, QStringLiteral("select ContribuinteICMS, ESTADOENT, APLICACAO, CSTPISCOFINS, RetemPISCOFINS "
                                        "from CLIENTE where CLIENTE = :C"),
                         {{QStringLiteral("C"), cliente}});
    if (!k && !l)
        return std::nullopt;
    const QVariantList c = l.value_or(QVariantList{}), r = k.value_or(QVariantList{});
    const QString entrega = texto(c, 1);
    // The delivery state wins over the register's, which is also passed on by itself: with RJ for
    // delivery and SP in the register the second value is RJ and the third SP; with no delivery
    // state both are SP.
    return DadosCliente{texto(c, 0), entrega.isEmpty() ? texto(r, 0) : entrega, texto(r, 0), texto(c, 2),
                        texto(c, 3), texto(c, 4), texto(r, 1)};
}

std::optional<DadosFornecedor> ConsultasNoBanco::Fornecedor(const QVariant &fornecedor)
{
    if (fornecedor.isNull())
        return std::nullopt;
    const auto k = cadastro(g_, QStringLiteral("select ESTADO from CADASTRO where NUMCAD = :F"), {{QStringLiteral("F"), fornecedor}});
    // Unlike a customer, a supplier has to be in the register; only the company's own row may be
    // missing.
    if (!k)
        return std::nullopt;
    const auto l = cadastro(c_, QStringLiteral("select ContribuinteICMS, OptanteSimplesNacional from FORNEC where FORNECEDOR = :F"),
                         {{QStringLiteral("F"), fornecedor}});
    const QVariantList f = l.value_or(QVariantList{});
    // An unfilled or missing ContribuinteICMS is taken as S, while OptanteSimplesNacional is
    // passed on as read and can be empty.
    return DadosFornecedor{texto(*k, 0), texto(f, 0).isEmpty() ? QStringLiteral("S") : texto(f, 0), texto(f, 1)};
}

std::optional<DadosEstado> ConsultasNoBanco::Estado(const QString &uf)
{
    const auto l = cadastro(g_, QStringLiteral("select ICMS, ICMSI, ReceitaEstadual from Estados where Estado = :E"),
                         {{QStringLiteral("E"), uf.trimmed()}});
    if (!l)
        return std::nullopt;
    return DadosEstado{numero(*l, 0), numero(*l, 1), texto(*l, 2)};
}

std::optional<DadosProduto> ConsultasNoBanco::Produto(qint64 numref)
{
    // The left join keeps a product with no matching TIPREF row, whose group rate is then null.
    // The list has 24 columns, read below as 0 to 23.
    const auto l = cadastro(c_,
        QStringLiteral("select r.Ident, r.CodICMS, r.ICMS, r.ICMS2, r.ICMS3, r.REDICMS, r.REDICMS2, r.REDICMS3, r.ipi, r.irrf, "
                       "r.iss, r.AliquotaSegSocial, r.PercentualBaseSegSocial, r.\"AlíquotaTributos\", "
                       "t.\"AlíquotaTributosGrupo\", r.PIS, r.COFINS, r.\"AlíquotaPISCumulativa\", "
                       "r.\"AlíquotaCOFINSCumulativa\", r.CST_PISEntrada, r.CST_COFINSEntrada, r.NAT_BC_CRED, "
                       "r.\"AlíquotaEfetivaICMSOpInterna\", r.\"AlíquotaEfetivaICMSOpInterestadual\" "
                       "from REF r left join TIPREF t on t.TIPREF = r.TipRef where r.Numref = :N"),
        {{QStringLiteral("N"), numref}});
    if (!l)
        return std::nullopt;
    DadosProduto p;
    p.ident = texto(*l, 0);
    p.CODICMS = texto(*l, 1);
    p.ICMS = numero(*l, 2);
    p.ICMS2 = numero(*l, 3);
    p.ICMS3 = numero(*l, 4);
    p.REDICMS = numero(*l, 5);
    p.REDICMS2 = numero(*l, 6);
    p.REDICMS3 = numero(*l, 7);
    p.ipi = numero(*l, 8);
    p.IRRF = numero(*l, 9);
    p.ISS = numero(*l, 10);
    // These four stay as variants so that a null can be told from a rate of 0; numero would make
    // both 0.
    p.AliquotaSegSocial = l->value(11);
    p.PercentualBaseSegSocial = l->value(12);
    p.AliquotaTributos = l->value(13);
    p.AliquotaTributosGrupo = l->value(14);
    p.PIS = numero(*l, 15);
    p.COFINS = numero(*l, 16);
    p.AliquotaPISCumulativa = numero(*l, 17);
    p.AliquotaCOFINSCumulativa = numero(*l, 18);
    p.CST_PISEntrada = texto(*l, 19);
    p.CST_COFINSEntrada = texto(*l, 20);
    p.NAT_BC_CRED = texto(*l, 21);
    p.AliquotaEfetivaICMSOpInterna = numero(*l, 22);
    p.AliquotaEfetivaICMSOpInterestadual = numero(*l, 23);
    return p;
}

std::optional<DadosICMSProduto> ConsultasNoBanco::DadosICMS(qint64 numref, const QString &ufOrigem,
                                                            const QString &ufDestino, const QString &aplicacao)
{
    // The database function chooses the row. All four arguments enter the key of the stored reads,
    // so another state pair or application is a read of its own.
    const auto l = cadastro(c_, QStringLiteral("select CST, \"AlíquotaICMS\", \"ReduçãoBase\", MVA, FEM, CSOSN, "
                                        "AliquotaCargaTributaria, PMPF, cBenef, \"AlíquotaICMSST\" "
                                        "from dbo.FBuscarDadosIcmsProduto(:Numref, :UFOrigem, :UFDestino, :Aplicacao)"),
                         {{QStringLiteral("Numref"), numref},
                          {QStringLiteral("UFOrigem"), ufOrigem},
                          {QStringLiteral("UFDestino"), ufDestino},
                          {QStringLiteral("Aplicacao"), aplicacao}});
    if (!l)
        return std::nullopt;
    DadosICMSProduto d;
    d.CST = texto(*l, 0);
    d.AliquotaICMS = numero(*l, 1);
    d.ReducaoBase = numero(*l, 2);
    d.MVA = numero(*l, 3);
    d.FEM = numero(*l, 4);
    d.CSOSN = texto(*l, 5);
    d.AliquotaCargaTributaria = numero(*l, 6);
    d.PMPF = numero(*l, 7);
    d.cBenef = texto(*l, 8);
    d.AliquotaICMSST = numero(*l, 9);
    return d;
}

std::optional<CSTExcecoes> ConsultasNoBanco::Excecoes(qint64 produto, const QString &cfop, const QString &eRemessa)
{
    const auto l = cadastro(c_, QStringLiteral("select CSTIPI, CSTPIS, CSTCOFINS from dbo.FBuscarCSTExcecoes(:Produto, :CFOP, :eRemessa)"),
                         {{QStringLiteral("Produto"), produto},
                          {QStringLiteral("CFOP"), cfop.trimmed()},
                          {QStringLiteral("eRemessa"), eRemessa}});
    if (!l)
        return std::nullopt;
    // A row with empty codes is still a result, distinct from finding no row at all.
    return CSTExcecoes{texto(*l, 0), texto(*l, 1), texto(*l, 2)};
}

std::optional<ReducoesClassTrib> ConsultasNoBanco::ClassTrib(const QString &cClassTrib)
{
    const auto l = cadastro(c_, QStringLiteral("select pRedCBS, pRedIBS from cClassTrib where cClassTrib = :C"),
                         {{QStringLiteral("C"), cClassTrib.trimmed()}});
    if (!l)
        return std::nullopt;
    return ReducoesClassTrib{numero(*l, 0), numero(*l, 1)};
}

std::optional<ISSDoMunicipio> ConsultasNoBanco::ISSMunicipal(qint64 numref, const QString &uf, const QString &cidade)
{
    const auto l = cadastro(c_, QStringLiteral("select ISS, \"Redução\" from ISSRefMunicipio where NUMREF = :N and UF = :U and Cidade = :C"),
                         {{QStringLiteral("N"), numref}, {QStringLiteral("U"), uf.trimmed()}, {QStringLiteral("C"), cidade.trimmed()}});
    if (!l)
        return std::nullopt;
    // Kept as variants, so a row with a null rate or reduction differs from one holding 0.
    return ISSDoMunicipio{l->value(0), l->value(1)};
}

std::optional<TabelaIRRF> ConsultasNoBanco::TabIRRF(const QDate &data)
{
    // Picks the newest table already in force: with starts on 1 May and on 1 February of the next
    // year, 15 January gets the May one. A null reduction column takes the fixed value in its
    // coalesce, so the last four numbers are filled for any row found.
    const auto l = linha(
        QStringLiteral("select top 1 \"Vigência\", \"DeduçãoSimplificada\", Dependente, LimiteIsento, LimiteFaixa1, PercFaixa1, "
                       "DedFaixa1, LimiteFaixa2, PercFaixa2, DedFaixa2, LimiteFaixa3, PercFaixa3, DedFaixa3, PercSup, DedSup, "
                       "coalesce(\"ReduçãoParcelaFixa\", 978.61), coalesce(\"ReduçãoFator\", 0.133145), "
                       "coalesce(\"ReduçãoLimiteIsento\", 5000), coalesce(\"ReduçãoLimite\", 7350) "
                       "from TabIRRF where \"Vigência\" <= :D order by \"Vigência\" desc"),
        {{QStringLiteral("D"), QDateTime(data, QTime(0, 0))}});
    if (!l)
        return std::nullopt;
    TabelaIRRF t;
    t.Vigencia = l->value(0).toDate();
    t.DeducaoSimplificada = numero(*l, 1);
    t.Dependente = numero(*l, 2);
    t.LimiteIsento = numero(*l, 3);
    // Each band takes three columns, limit, percentage and deduction: band 0 reads 4 to 6, band 1
    // reads 7 to 9, band 2 reads 10 to 12, and PercSup follows at 13.
    for (int f = 0; f < 3; ++f)
        t.Faixas[f] = {numero(*l, 4 + 3 * f), numero(*l, 5 + 3 * f), numero(*l, 6 + 3 * f)};
    t.PercSup = numero(*l, 13);
    t.DedSup = numero(*l, 14);
    t.ReducaoParcelaFixa = numero(*l, 15);
    t.ReducaoFator = numero(*l, 16);
    t.ReducaoLimiteIsento = numero(*l, 17);
    t.ReducaoLimite = numero(*l, 18);
    return t;
}

MovimentoDoMes ConsultasNoBanco::RPAsDoMes(const QVariant &pessoa, const QDate &data, qint64 excetoNumint)
{
    // only the person's receipts, not every payable of the register
    const QDate inicio(data.year(), data.month(), 1);
    // The taxes are summed in subqueries, not joined: a receipt of 1000 with IRRF rows of 30 and
    // 20 adds 1000 and 50, where a join would count the 1000 twice. A Numint of 0 or less excludes
    // nothing; a positive one leaves that receipt out of the sums.
    const auto l = linha(
        QStringLiteral("select coalesce(sum(d.TOTITENS), 0), "
                       "coalesce(sum((select sum(i.VALORLCTO) from DOCPAG i where i.DespesaPag = d.NUMINT and i.Tipo = 'IRRF')), 0), "
                       "coalesce(sum((select sum(i.VALORLCTO) from DOCPAG i where i.DespesaPag = d.NUMINT and i.Tipo = 'INSSRPA')), 0) "
                       "from DOCPAG d where d.FORNECEDOR = :P and d.Tipo = :Tipo and d.SITPGTO in ('P', 'Q') "
                       "and d.DATAEMI >= :Inicio and d.DATAEMI < :Fim and (:Numint <= 0 or d.NUMINT <> :Numint)"),
        {{QStringLiteral("P"), pessoa},
         {QStringLiteral("Tipo"), QString::fromLatin1(TipoDoRPA)},
         {QStringLiteral("Inicio"), QDateTime(inicio, QTime(0, 0))},
         {QStringLiteral("Fim"), QDateTime(inicio.addMonths(1), QTime(0, 0))},
         {QStringLiteral("Numint"), excetoNumint}});
    if (!l)
        return {};
    return MovimentoDoMes{numero(*l, 0), numero(*l, 1), numero(*l, 2)};
}

std::optional<DadosAutonomo> ConsultasNoBanco::Autonomo(const QVariant &pessoa)
{
    if (pessoa.isNull())
        return std::nullopt;
    const auto l = linha(QStringLiteral("select Dependentes, \"AlíquotaINSSRPADiferenciada\" from \"Autônomo\" where numcad = :N"),
                         {{QStringLiteral("N"), pessoa}});
    if (!l)
        return std::nullopt;
    // Dependants not filled in become 0; the differentiated rate stays a variant, so null and 0
    // remain apart.
    return DadosAutonomo{inteiro(*l, 0), l->value(1)};
}

double ConsultasNoBanco::IRRFMin()
{
    const auto l = linha(QStringLiteral("select IRRFMin from PARFN"), {});
    // No parameter row, or a null in it, means a minimum of 0.
    return l ? numero(*l, 0) : 0;
}

// The procedure takes Data at midnight and answers in the output value DataUtil; rowsets it
// returns are ignored. If that output is absent or null the date comes back invalid.
QDate ConsultasNoBanco::diaUtil(const char *procedimento, const QDate &data)
{
    QVariantMap entradas{{QStringLiteral("Data"), QDateTime(data, QTime(0, 0))}}, saidas;
    std::vector<db::Rowset> resultados;
    g_.session().call(g_, QString::fromLatin1(procedimento), entradas, saidas, resultados);
    return saidas.value(QStringLiteral("DataUtil")).toDate();
}

QDate ConsultasNoBanco::DiaUtilAnterior(const QDate &data) { return diaUtil("DiaUtilAnterior", data); }
QDate ConsultasNoBanco::ProximoDiaUtil(const QDate &data) { return diaUtil("ProximoDiaUtil", data); }

}
