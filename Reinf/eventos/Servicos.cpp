/*
 * Reads the service documents of a head office's month and turns each provider or taker into the
 * text of its event. ParticipantesDosServicos finds the head office and month of an apuração and
 * hands them to ParticipantesDoMes, which runs one query for either side and folds its rows into
 * participants, documents and service types. The fold compares each row with the last one kept, so
 * it depends on the order by of the query. TotaisDosServicos and MontarEventoDeServicos both split
 * the payable side's withholding through RetencaoR2010, which keeps the event's totals in step
 * with its lines.
 */
#include "Reinf/eventos/Servicos.h"

#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"

#include <QDateTime>
#include <cmath>

namespace reinf {

namespace {

// %1 the document table, %2 its items, %3 the participant's column, %4 the kinds, %5 the CPRB
// option, %6 its join and %7 the option among the groups.
const char *const kServicos = R"sql(select CADASTRO.CGCCPF as Inscricao, %5 as indCPRB, D.NUMINT, D.SERDOC, D.NUMDOC, D.DATAEMI, D.TOTITENS,
  REF.COD_SER_REINF as tpServico, CADASTRO.NOMECAD, D.CODDOC, T.[Descrição] as Descricao, sum(I.VALOR * I.QTDE) as Bruto,
  sum(coalesce(I.BaseSegSocial, 0) * I.QTDE) as Base, sum(coalesce(I.ValorSegSocial, 0) * I.QTDE) as Retido
from FILIAL M
  cross join PEMPRESA P
  inner join %1 D on D.DATAEMI >= :Inicio and D.DATAEMI < :Seguinte
  inner join %2 I on I.NUMINT = D.NUMINT
  inner join CADASTRO on CADASTRO.NUMCAD = D.%3
  left outer join LOCAL L on L.LOCAL = D.LOCAL
  inner join FILIAL B on B.FILIAL = coalesce(D.FILIAL, L.FILIAL)
  left outer join REF on REF.NUMREF = I.NUMREF
  left outer join cod_ser_reinf T on T.[CÓDIGO] = REF.COD_SER_REINF
  %6
where M.FILIAL = :Matriz and D.Tipo in (%4)
  and coalesce(B.RaizCNPJ, left(P.CGC, 8)) = coalesce(M.RaizCNPJ, left(P.CGC, 8))
  and coalesce(I.ValorSegSocial, 0) * I.QTDE > 0
group by CADASTRO.CGCCPF%7, D.NUMINT, D.SERDOC, D.NUMDOC, D.DATAEMI, D.TOTITENS, REF.COD_SER_REINF, CADASTRO.NOMECAD, D.CODDOC, T.[Descrição]
order by CADASTRO.CGCCPF%7, D.DATAEMI, D.NUMDOC, D.NUMINT, REF.COD_SER_REINF)sql";

// Rounds to two places, halves away from zero. The 1e-7 lifts a product that binary arithmetic
// leaves just under the half: 1.005 * 100 is stored as 100.49999999999999, which would round to
// 100, and with the nudge gives 101, so 1.01.
double Arredondado(double v) { return std::round(v * 100.0 + (v < 0 ? -1e-7 : 1e-7)) / 100.0; }

// Null becomes an empty string and padding is cut, so that the comparisons of ParticipantesDoMes
// are not upset by trailing blanks.
QString Texto(const db::Field &f) { return f.isNull() ? QString() : f.asString().trimmed(); }

// The head office and month of an apuração; none when it does not exist.
std::optional<std::pair<QString, QDate>> PeriodoDaApuracao(db::Connection &conexao, qint64 interno)
{
    db::Dataset d(QStringLiteral("qryPeriodoReinf"));
    d.setConnection(&conexao);
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(QString::fromUtf8(R"sql(select FILIAL, perApur from "Reinf_Apurações" where Interno = :Interno)sql"));
    d.paramByName(QStringLiteral("Interno")).setValue(interno);
    d.open();
    if (d.isEmpty())
        return std::nullopt;
    // Read by position: field 0 is FILIAL and field 1 is perApur, in the order of the select
    // above.
    return std::pair{d.field(0).asString().trimmed(), d.field(1).asDateTime().date()};
}

}

// With a base of 1000 and 130 withheld the rate is 13: the principal is 110, the special rate 2
// and the additional 20. A base of zero or less gives rate 0, which avoids the division and leaves
// the whole amount withheld as principal.
RetencaoDoGrupo RetencaoR2010(double base, double retido)
{
    RetencaoDoGrupo r;
    r.Aliquota = base > 0 ? Arredondado(retido / base * 100.0) : 0;
    if (r.Aliquota > 11) {
        r.Principal = Arredondado(base * 11 / 100.0);
        r.AliquotaEspecial = Arredondado(r.Aliquota - 11);
    } else {
        // The amount withheld is kept as it is, not worked out again from the rounded rate. A base
        // of 333.33 with 36.67 withheld is 11.0011 points, rounded to 11, and the principal stays
        // 36.67. The special rate stays 0 here, and so does the additional below.
        r.Principal = Arredondado(retido);
    }
    r.Adicional = Arredondado(base * r.AliquotaEspecial / 100.0);
    return r;
}

std::vector<ParticipanteDosServicos> ParticipantesDosServicos(db::Connection &conexao, LadoDosServicos lado, qint64 interno)
{
    const auto periodo = PeriodoDaApuracao(conexao, interno);
    if (!periodo)
        return {};
    return ParticipantesDoMes(conexao, lado, periodo->first, periodo->second);
}

std::vector<ParticipanteDosServicos> ParticipantesDoMes(db::Connection &conexao, LadoDosServicos lado, const QString &matriz, const QDate &mes)
{
    if (!mes.isValid())
        return {};
    // The period runs from the first day of the month, included, to the first day of the next,
    // excluded. For May 2026 a document stamped 31 May at 18:00 still counts, which a limit of 31
    // May at midnight would lose.
    const QDate inicio(mes.year(), mes.month(), 1);
    const bool tomados = lado == LadoDosServicos::Tomados;
    // The seven markers are filled in one call, so text put in for one is not searched for the
    // others. The CPRB expression appears twice because a column selected beside sums must also be
    // grouped; for the receivable side it is a constant and the join and the extra group are
    // empty.
    const QString sql =
        QString::fromUtf8(kServicos)
            .arg(tomados ? QStringLiteral("DOCPAG") : QStringLiteral("DOCREC"), tomados ? QStringLiteral("DOCPAGIT") : QStringLiteral("DOCRECIT"),
                 tomados ? QStringLiteral("FORNECEDOR") : QStringLiteral("CLIENTE"),
                 tomados ? QString::fromUtf8("'Nota de Serviço', 'Entrada e Serviço'") : QString::fromUtf8("'Nota de Serviço', 'Venda e Serviço'"),
                 tomados ? QStringLiteral("case when FORNEC.OptanteCPRB = 'S' then '1' else '0' end") : QStringLiteral("'0'"),
                 tomados ? QStringLiteral("left outer join FORNEC on FORNEC.FORNECEDOR = D.FORNECEDOR") : QString(),
                 tomados ? QStringLiteral(", case when FORNEC.OptanteCPRB = 'S' then '1' else '0' end") : QString());
    db::Dataset d(tomados ? QStringLiteral("qryR2010Notas") : QStringLiteral("qryR2020Notas"));
    d.setConnection(&conexao);
    d.setLockType(db::LockType::ReadOnly);
    d.setCommandTimeout(0);
    d.setSql(sql);
    d.paramByName(QStringLiteral("Matriz")).setValue(matriz);
    d.paramByName(QStringLiteral("Inicio")).setValue(QDateTime(inicio, QTime(0, 0)));
    d.paramByName(QStringLiteral("Seguinte")).setValue(QDateTime(inicio.addMonths(1), QTime(0, 0)));
    d.open();
    std::vector<ParticipanteDosServicos> r;
    const db::Field &inscricao = d.fieldByName(QStringLiteral("Inscricao")), &cprb = d.fieldByName(QStringLiteral("indCPRB")),
                    &numint = d.fieldByName(QStringLiteral("NUMINT"));
    for (d.first(); !d.eof(); d.next()) {
        // A new participant starts when the inscription or the CPRB option changes, which works
        // because the query sorts by these two first. Two registrations with the same CGCCPF and
        // option fall into one participant, under the name of the first row.
        if (r.empty() || r.back().Inscricao != Texto(inscricao) || r.back().IndicadorCPRB != Texto(cprb))
            r.push_back({Texto(inscricao), Texto(cprb), {}, Texto(d.fieldByName(QStringLiteral("NOMECAD")))});
        auto &notas = r.back().Notas;
        // The query gives a row per service type, so a document with two types comes as two
        // neighbouring rows: the first creates the document and both add a service to it.
        if (notas.empty() || notas.back().Numint != numint.asLargeInt()) {
            NotaDeServico n;
            n.Numint = numint.asLargeInt();
            const QString serie = Texto(d.fieldByName(QStringLiteral("SERDOC")));
            n.Serie = serie.isEmpty() ? QStringLiteral("0") : serie;
            n.Numero = Texto(d.fieldByName(QStringLiteral("NUMDOC")));
            n.Emissao = d.fieldByName(QStringLiteral("DATAEMI")).asDateTime().date().toString(QStringLiteral("yyyy-MM-dd"));
            n.Total = d.fieldByName(QStringLiteral("TOTITENS")).asFloat();
            n.Codigo = Texto(d.fieldByName(QStringLiteral("CODDOC")));
            notas.push_back(n);
        }
        // Filled by position in the order of ServicoDaNota: type, base, withheld, gross,
        // description. The three amounts have the same type, so the compiler would not notice two
        // of them exchanged.
        notas.back().Servicos.push_back({Texto(d.fieldByName(QStringLiteral("tpServico"))), d.fieldByName(QStringLiteral("Base")).asFloat(),
                                         d.fieldByName(QStringLiteral("Retido")).asFloat(), d.fieldByName(QStringLiteral("Bruto")).asFloat(),
                                         Texto(d.fieldByName(QStringLiteral("Descricao")))});
    }
    return r;
}

// Each service is rounded before it is added, so the total matches the sum of two-place lines: two
// bases of 10.004 give 20.00, where rounding the sum would give 20.01. On the receivable side
// Adicional stays 0.
TotaisDoParticipante TotaisDosServicos(LadoDosServicos lado, const ParticipanteDosServicos &p)
{
    TotaisDoParticipante t;
    for (const NotaDeServico &n : p.Notas) {
        t.Bruto += n.Total;
        for (const ServicoDaNota &s : n.Servicos) {
            t.Base += Arredondado(s.Base);
            if (lado == LadoDosServicos::Tomados) {
                const RetencaoDoGrupo r = RetencaoR2010(s.Base, s.Retido);
                t.Principal += r.Principal;
                t.Adicional += r.Adicional;
            } else {
                t.Principal += Arredondado(s.Retido);
            }
        }
    }
    return t;
}

// Single values go to Campos, while documents and services go to two flat groups. The "#chave" of
// a document and the "#pai" of its services carry the same Numint, which is what ties the two
// groups together.
QStringList MontarEventoDeServicos(LadoDosServicos lado, const LinhaDeValores &contribuinte, const ParticipanteDosServicos &p, const QString &recibo)
{
    const bool tomados = lado == LadoDosServicos::Tomados;
    ValoresTx2 v;
    v.Campos = contribuinte;
    v.Campos[QStringLiteral("perApurFormatada")] = contribuinte.value(QStringLiteral("perApur"));
    v.Campos[QStringLiteral("nrRecibo")] = recibo;
    v.Campos[QStringLiteral("indObra")] = QStringLiteral("0");
    const TotaisDoParticipante t = TotaisDosServicos(lado, p);
    v.Campos[QStringLiteral("vlrTotalBruto")] = ValorTx2(t.Bruto);
    v.Campos[QStringLiteral("vlrTotalBaseRet")] = ValorTx2(t.Base);
    v.Campos[QStringLiteral("vlrTotalRetPrinc")] = ValorTx2(t.Principal);
    if (tomados) {
        v.Campos[QStringLiteral("cnpjPrestador")] = p.Inscricao;
        v.Campos[QStringLiteral("vlrTotalRetAdic")] = ValorTx2(t.Adicional);
        v.Campos[QStringLiteral("indCPRB")] = p.IndicadorCPRB;
    } else {
        // The length decides the kind of inscription: the 14 digits of a CNPJ give "1", any other
        // length gives "2".
        v.Campos[QStringLiteral("tpInscTomador")] = p.Inscricao.size() == 14 ? QStringLiteral("1") : QStringLiteral("2");
        v.Campos[QStringLiteral("nrInscTomador")] = p.Inscricao;
    }
    auto &notas = v.Grupos[QStringLiteral("nota")];
    auto &servicos = v.Grupos[QStringLiteral("servico")];
    for (const NotaDeServico &n : p.Notas) {
        const QString chave = QString::number(n.Numint);
        notas << LinhaDeValores{{QStringLiteral("#chave"), chave},
                                {QStringLiteral("serie"), n.Serie},
                                {QStringLiteral("numDocto"), n.Numero},
                                {QStringLiteral("dtEmissaoNF"), n.Emissao},
                                {QStringLiteral("vlrBruto"), ValorTx2(n.Total)}};
        for (const ServicoDaNota &s : n.Servicos) {
            LinhaDeValores l{{QStringLiteral("#pai"), chave}, {QStringLiteral("tpServico"), s.TipoDeServico},
                             {QStringLiteral("vlrBaseRet"), ValorTx2(s.Base)}};
            if (tomados) {
                const RetencaoDoGrupo r = RetencaoR2010(s.Base, s.Retido);
                l[QStringLiteral("vlrRetencao")] = ValorTx2(r.Principal);
                // the additional rate of 2, 3 or 4 points names the services of 25, 20 or 15 years
                const struct {
                    double Pontos;
                    const char *Campo;
                } especiais[] = {{2, "vlrServicos25"}, {3, "vlrServicos20"}, {4, "vlrServicos15"}};
                // With a base of 1000 and 140 withheld the special rate is 3, so vlrServicos20
                // receives the base and the other two fields are present but empty. The comparison
                // has a tolerance because the rate is a double.
                for (const auto &e : especiais)
                    l[QString::fromLatin1(e.Campo)] = std::abs(r.AliquotaEspecial - e.Pontos) < 0.001 ? ValorTx2(s.Base) : QString();
                l[QStringLiteral("vlrAdicional")] = ValorTx2(r.Adicional);
            } else {
                // The receivable side reports what was withheld as a whole, with no split at 11
                // points, as its totals do.
                l[QStringLiteral("vlrRetencao")] = ValorTx2(s.Retido);
            }
            servicos << l;
        }
    }
    return LinhasTx2(Layout(tomados ? EventoTx2::R2010 : EventoTx2::R2020), v);
}

}
