/*
 * Prepares the statements, the template and the output of the previous generation's Sintegra file,
 * taking over the current generation's and changing what differs. A run goes from
 * GerarArquivoFiscalAntigo, which asks for the options, to GerarArquivoAntigo, which opens the
 * datasets, picks the template and writes the resulting lines. Dataset and column names tie the
 * parts together: the statements define them, and the field expressions, band scripts and
 * adjustment table repeat them as text, so a rename has to reach them too. AbrirConjuntos has to
 * run before Modelo, because a stored template is read from the dataset Parfn.
 */
#include "fiscal/sintegra/SintegraAntigo.h"

#include "fiscal/sintegra/CamposDoModelo.h"

#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/os/AtomicFile.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"

#include <QCheckBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>

namespace fiscal {

namespace {

// A statement's text changed where the previous generation differs; a text no longer found
// is a fault of this table, never a silent no-op.
QStringList Trocado(QStringList linhas, const std::vector<std::pair<const char *, const char *>> &trocas)
{
    // Pairs apply in order, so a later pair searches text that an earlier one may already have
    // changed. The search goes line by line: a fragment spanning a line break is never found and
    // ends in the error below.
    for (const auto &[de, para] : trocas) {
        bool achou = false;
        for (QString &l : linhas)
            if (l.contains(QString::fromUtf8(de))) {
                // Replaces each occurrence in the line, and the loop goes on to the remaining
                // lines, so a fragment repeated in the statement changes everywhere.
                l.replace(QString::fromUtf8(de), QString::fromUtf8(para));
                achou = true;
            }
        // One matching line is enough for the whole statement. If the current text of Reg_53 lost
        // its list of fiscal models, building the table would stop here instead of quietly keeping
        // model 55 in the output.
        if (!achou)
            throw db::Error(QStringLiteral("Trecho %1 não encontrado na consulta do arquivo fiscal anterior").arg(QString::fromUtf8(de)));
    }
    return linhas;
}

// Returns a copy of the lines, so what Trocado changes afterwards stays out of the current
// generation's statement.
QStringList Atual(const char *nome)
{
    return ConsultaDoSintegra(QString::fromUtf8(nome)).Linhas;
}

QStringList Texto(const char *sql)
{
    return QString::fromUtf8(sql).split(u'\n');
}

// What a document's rows leave of its totals, counted once on its first record.
const char *const kDiferencaDoDocumento = R"sql(select
  coalesce(floor((max(s.TOTVALORTOTAL) - sum(s.ValorContabilBloco)) * 100) / 100, 0) as DIFVALORTOTAL,
  coalesce(floor((max(s.TOTBASECALC) - sum(s.BASECALC)) * 100) / 100, 0) as DIFBASECALCULO,
  coalesce(floor((max(s.TOTICMS) - sum(s.ICM)) * 100) / 100, 0) as DIFICMS,
  coalesce(floor((max(s.TOTISENTASICMS) - sum(s.[ISENTAS ICMS])) * 100) / 100, 0) as DIFISENTASICMS,
  coalesce(floor((max(s.TOTOUTRASICMS) - sum(s.[OUTRAS ICMS])) * 100) / 100, 0) as DIFOUTRASICMS
from #Sintegra s
where s.BLOCO not like 'ICMS ST%' and s.FILIAL = :FILIAL and s.CHAVE = :CHAVE and s.DATAFISCAL = :DATAFISCAL and s.MODFISCAL = :MODFISCAL)sql";

// Record 51 and record 70: one row per fiscal row, not summed.
const char *const kReg51 = R"sql(select s.FILIAL, s.CHAVE, s.CGCCPF, s.INSCEST, s.DATAFISCAL, s.ESTADO, s.MODFISCAL, s.SERDOC, s.NUMDOC, s.CODFIS,
  s.VALORLCTO as VALORTOTAL, s.IPI, s.ISENTASIPI, s.OUTRASIPI, s.[Situação]
from #Sintegra s
where s.BLOCO not like 'ICMS ST%' and s.MODFISCAL in ('01', '03')
  and s.TIPO in ('Entrada', 'Entrada só fiscal', 'Simples Remessa', 'Saída', 'Transferência', 'Devolução', 'Venda', 'Retorno',
    'Venda só fiscal', 'Transferência só fiscal')
  and s.FILIAL = :FILIAL /*Filial*/
  and s.ESTADO = :ESTADO /*Estado*/
  /*Conteudo*/
order by s.FILIAL, s.DATAFISCAL, s.MODFISCAL, s.CHAVE, s.NUMDOC, s.SERDOC, s.CODFIS)sql";

// Any Respfretectr other than '1', null included, falls to the else branch and gives CIFFOB '2'.
// The where clause opens with fixed conditions, so it stays valid when the marked lines, which
// begin with "and", are blanked.
const char *const kReg70 = R"sql(select s.FILIAL, s.CHAVE, s.CGCCPF, s.INSCEST, s.DATAFISCAL, s.ESTADO, s.MODFISCAL, s.SERDOC, s.NUMDOC, s.CODFIS,
  s.VALORLCTO as VALORTOTAL, s.BASECALC as BASECALCULO, s.ICM as ICMS, s.[ISENTAS ICMS] as ISENTASICMS, s.[OUTRAS ICMS] as OUTRASICMS,
  case when s.Respfretectr = '1' then '1' else '2' end as CIFFOB, s.[Situação]
from #Sintegra s
where s.BLOCO not like 'ICMS ST%' and s.MODFISCAL in ('07', '08', '09', '10', '11')
  and s.FILIAL = :FILIAL /*Filial*/
  and s.ESTADO = :ESTADO /*Estado*/
  /*Conteudo*/
order by s.DATAFISCAL, s.MODFISCAL, s.CHAVE, s.NUMDOC, s.SERDOC, s.CODFIS)sql";

// Record 50 of this generation splits each document with items again, item by item, from
// each item's value, IPI, tax code, rate and reduction (amounts cut to the cent): %TABELA% is
// the document's table, %PESSOA% its party, %DATA% its fiscal date, %TIPOS% the kinds split.
const char *const kItensDivididos = R"sql(select r4.FILIAL, r4.CHAVE, r4.CGCCPF, r4.INSCEST, r4.DATAFISCAL, r4.ESTADO, r4.MODFISCAL, r4.SERDOC, r4.NUMDOC,
  r4.CODFIS, r4.ALIQICMS, r4.[Situação], r4.EMITENTENFENTRADA, r4.VALORTOTAL, r4.BASECALCULO,
  case when r4.CST in ('00', '20') then round(r4.BASECALCULO * r4.ALIQICMS / 100, 2) else 0 end as ICMS, r4.ISENTASICMS, r4.OUTRASICMS,
  r4.TOTVALORTOTAL, r4.TOTBASECALC, r4.TOTICMS, r4.TOTISENTASICMS, r4.TOTOUTRASICMS
from (select r3.*, r3.VALORITEM + r3.IPIITEM - r3.DESCONTO as VALORTOTAL,
    case when r3.CANCELADO = 1 or (r3.CAPAGAR = 1 and r3.CST in ('00', '20')) then 0 when r3.CST = '00' then r3.LIQUIDO
      when r3.CST = '20' then r3.LIQUIDO - r3.REDUZIDO else 0 end as BASECALCULO,
    case when r3.CANCELADO = 1 then 0 when r3.CST = '20' then r3.REDUZIDO + r3.IPIISENTO
      when r3.CST in ('30', '40', '41') then r3.LIQUIDO + r3.IPIISENTO else r3.IPIISENTO end as ISENTASICMS,
    case when r3.CANCELADO = 1 then 0 when r3.CST in ('10', '50', '51', '60', '70', '90') then r3.LIQUIDO
      when r3.CAPAGAR = 1 and r3.CST in ('00', '20') then r3.LIQUIDO else 0 end as OUTRASICMS
  from (select r2.*, r2.BASEITEM - r2.DESCONTO as LIQUIDO, floor((r2.BASEITEM - r2.DESCONTO) * r2.REDUCAO / 100 * 100) / 100 as REDUZIDO
    from (select r1.*, case when r1.ESPECIAL = 1 then r1.VALORITEM + r1.IPIITEM else r1.VALORITEM end as BASEITEM,
        case when r1.ESPECIAL = 1 then 0 else r1.IPIITEM end as IPIISENTO,
        case when r1.DOCTOTITENS > 0 and r1.DESCINC > 0 then
          round(case when r1.ESPECIAL = 1 then r1.DESCINC * (r1.VALORITEM + r1.IPIITEM) / r1.DOCTOTITENS
            else coalesce(r1.DESCINC * r1.VALORITEM / nullif(r1.DOCTOTITENS - (r1.DOCIPI - r1.DOCIPIDESPINC), 0), 0) end, 2)
        else 0 end as DESCONTO
      from (select coalesce(d.FILIAL, lo.FILIAL, '') as FILIAL, d.NUMINT as CHAVE, coalesce(c.CGCCPF, '') as CGCCPF,
          coalesce(c.INSCEST, '') as INSCEST, %DATA% as DATAFISCAL, coalesce(c.ESTADO, '') as ESTADO, coalesce(t.MODFISCAL, '') as MODFISCAL,
          coalesce(d.SERDOC, '') as SERDOC, coalesce(d.NUMDOC, 0) as NUMDOC, coalesce(nullif(i.CODFIS, ''), d.CODFIS, '') as CODFIS,
          case when coalesce(i.ALIQICMS, 0) = 100 then 0 else coalesce(i.ALIQICMS, 0) end as ALIQICMS,
          case when d.SITPGTO = 'C' then 'Cancelado' else 'Ativo' end as [Situação], '%EMITENTE%' as EMITENTENFENTRADA,
          case when d.SITPGTO = 'C' then 1 else 0 end as CANCELADO, %CAPAGAR% as CAPAGAR,
          case when cf.APLICACAO in ('A', 'C') or c.ESTADO = 'EX' then 1 else 0 end as ESPECIAL,
          case when i.BASECALC is null then coalesce(r.CodICMS, '') else coalesce(i.CODICMS, '') end as CST, coalesce(i.REDICMS, 0) as REDUCAO,
          floor(coalesce(i.VALOR, 0) * coalesce(i.QTDE, 0) * 100) / 100 as VALORITEM,
          floor(coalesce(i.IPI, 0) * coalesce(i.QTDE, 0) * 100) / 100 as IPIITEM,
          coalesce(d.TOTITENS, 0) as DOCTOTITENS, coalesce(d.DESCINC, 0) as DESCINC, coalesce(d.IPI, 0) as DOCIPI,
          coalesce(d.IPIDESPINC, 0) as DOCIPIDESPINC, coalesce(d.VALORLCTO, 0) as TOTVALORTOTAL, coalesce(d.BASECALC, 0) as TOTBASECALC,
          coalesce(d.ICM, 0) as TOTICMS, coalesce(d.LF_ISENCAO, 0) + coalesce(d.LF_NAOINCI, 0) as TOTISENTASICMS,
          coalesce(d.LF_OUTRAS, 0) as TOTOUTRASICMS
        from %TABELA%IT i
          inner join %TABELA% d on d.NUMINT = i.NUMINT
          left join LOCAL lo on lo.LOCAL = d.LOCAL
          left join CADASTRO c on c.NUMCAD = d.%PESSOA%
          left join DOCUMENT t on t.CODDOC = d.CODDOC
          left join CODFIS cf on cf.CODFIS = coalesce(nullif(i.CODFIS, ''), d.CODFIS)
          left join REF r on r.Numref = i.NUMREF
        where %COMPONENTE% d.Tipo in (%TIPOS%) and t.MODFISCAL in ('01', '03', '06', '22')
          and %DATA% >= :DATAINI and %DATA% < dateadd(day, 1, :DATAFIM)) r1) r2) r3) r4)sql";

// A document's freight, insurance and expenses with their included IPI, as a row of its own.
const char *const kAcessoriosDivididos = R"sql(select a.FILIAL, a.CHAVE, a.CGCCPF, a.INSCEST, a.DATAFISCAL, a.ESTADO, a.MODFISCAL, a.SERDOC, a.NUMDOC, a.CODFIS,
  a.ALIQICMS, a.[Situação], a.EMITENTENFENTRADA, a.MONTANTE + a.IPIDESPINC as VALORTOTAL,
  case when a.CANCELADO = 1 then 0 when a.ESPECIAL = 1 then %BASEESPECIAL% else a.MONTANTE end as BASECALCULO,
  case when a.CANCELADO = 1 or a.DOCBASE = 0 then 0 else floor(a.MONTANTE * a.DOCICM / a.DOCBASE * 100) / 100 end as ICMS,
  case when a.CANCELADO = 1 or a.ESPECIAL = 1 then 0 else a.IPIDESPINC end as ISENTASICMS,
  case when a.CANCELADO = 0 and a.ESPECIAL = 1 and %CAPAGAR% = 1 then a.MONTANTE else 0 end as OUTRASICMS,
  a.TOTVALORTOTAL, a.TOTBASECALC, a.TOTICMS, a.TOTISENTASICMS, a.TOTOUTRASICMS
from (select coalesce(d.FILIAL, lo.FILIAL, '') as FILIAL, d.NUMINT as CHAVE, coalesce(c.CGCCPF, '') as CGCCPF, coalesce(c.INSCEST, '') as INSCEST,
    %DATA% as DATAFISCAL, coalesce(c.ESTADO, '') as ESTADO, coalesce(t.MODFISCAL, '') as MODFISCAL, coalesce(d.SERDOC, '') as SERDOC,
    coalesce(d.NUMDOC, 0) as NUMDOC, coalesce(d.CODFIS, '') as CODFIS,
    case when coalesce(d.ALIQICMS, 0) = 100 then 0 else coalesce(d.ALIQICMS, 0) end as ALIQICMS,
    case when d.SITPGTO = 'C' then 'Cancelado' else 'Ativo' end as [Situação], '%EMITENTE%' as EMITENTENFENTRADA,
    case when d.SITPGTO = 'C' then 1 else 0 end as CANCELADO, case when cf.APLICACAO in ('A', 'C') or c.ESTADO = 'EX' then 1 else 0 end as ESPECIAL,
    coalesce(d.FRETE, 0) + coalesce(d.SEGURO, 0) + coalesce(d.DESPESAS, 0) as MONTANTE, coalesce(d.IPIDESPINC, 0) as IPIDESPINC,
    coalesce(d.BASECALC, 0) as DOCBASE, coalesce(d.ICM, 0) as DOCICM, coalesce(d.VALORLCTO, 0) as TOTVALORTOTAL,
    coalesce(d.BASECALC, 0) as TOTBASECALC, coalesce(d.ICM, 0) as TOTICMS, coalesce(d.LF_ISENCAO, 0) + coalesce(d.LF_NAOINCI, 0) as TOTISENTASICMS,
    coalesce(d.LF_OUTRAS, 0) as TOTOUTRASICMS
  from %TABELA% d
    left join LOCAL lo on lo.LOCAL = d.LOCAL
    left join CADASTRO c on c.NUMCAD = d.%PESSOA%
    left join DOCUMENT t on t.CODDOC = d.CODDOC
    left join CODFIS cf on cf.CODFIS = d.CODFIS
  where d.Tipo in (%TIPOS%) and t.MODFISCAL in ('01', '03', '06', '22')
    and %DATA% >= :DATAINI and %DATA% < dateadd(day, 1, :DATAFIM)
    and coalesce(d.FRETE, 0) + coalesce(d.SEGURO, 0) + coalesce(d.DESPESAS, 0) > 0) a)sql";

// The fiscal rows of the other kinds, with their own values.
const char *const kOutrasEspecies = R"sql(select s.FILIAL, s.CHAVE, s.CGCCPF, s.INSCEST, s.DATAFISCAL, s.ESTADO, s.MODFISCAL, s.SERDOC, s.NUMDOC, s.CODFIS,
  s.ALIQICMS, s.[Situação], s.EMITENTENFENTRADA, s.VALORLCTO as VALORTOTAL, s.BASECALC as BASECALCULO, s.ICM as ICMS,
  s.[ISENTAS ICMS] as ISENTASICMS, s.[OUTRAS ICMS] as OUTRASICMS, s.TOTVALORTOTAL, s.TOTBASECALC, s.TOTICMS, s.TOTISENTASICMS, s.TOTOUTRASICMS
from #Sintegra s
where s.BLOCO not like 'ICMS ST%' and s.MODFISCAL in ('01', '03', '06', '22') and s.TIPO not in (%RECEBER%, %PAGAR%))sql";

// Quoted SQL text for an in (...) list, used in two opposite senses: the split statements take
// these kinds from DOCREC, while kOutrasEspecies excludes them from the fiscal rows. Sharing the
// constant keeps a kind such as 'Venda' from being counted twice, or from being lost when the list
// changes.
const char *const kEspeciesAReceber = "'Saída', 'Transferência', 'Devolução', 'Venda', 'Retorno', 'Venda só fiscal', 'Transferência só fiscal', 'Simples remessa'";
// The counterpart for DOCPAG. Records 50 and 54 use it unchanged, whereas Para54 adds a kind to
// the receivable list.
const char *const kEspeciesAPagar = "'Entrada', 'Entrada só fiscal', 'Simples Remessa'";

// Turns a split template into the statement of one side, receivable or payable. Replacing a marker
// that is absent does nothing, so the same sequence serves items and accessories. A new marker in
// a template needs its line here, or it reaches the server as literal text.
QString Dividido(const char *modelo, bool receber)
{
    QString s = QString::fromUtf8(modelo);
    // The base of accessories under a special application: an amount of 100 with 10 of included
    // IPI gives 110 on a receivable and 0 on a payable, where the 100 goes to OUTRASICMS instead.
    s.replace(QStringLiteral("%BASEESPECIAL%"), receber ? QStringLiteral("a.MONTANTE + a.IPIDESPINC") : QStringLiteral("0"));
    // Receivable items flagged as components are left out, a null flag counting as 'N'; the
    // payable side has no such condition. The inserted text ends in "and" because the marker
    // stands directly before the next condition.
    s.replace(QStringLiteral("%COMPONENTE%"), receber ? QStringLiteral("coalesce(i.Componente, 'N') = 'N' and") : QString());
    // On payables, applications 'A' and 'C' move the net amount of codes 00 and 20 out of the
    // base: a LIQUIDO of 80 gives BASECALCULO 0 and OUTRASICMS 80. The constant 0 switches those
    // branches off for receivables.
    s.replace(QStringLiteral("%CAPAGAR%"), receber ? QStringLiteral("0") : QStringLiteral("case when cf.APLICACAO in ('A', 'C') then 1 else 0 end"));
    // The issue date stands in when the exit or entry date is null. The same expression fills the
    // column and the period test, so a document is selected by the very date it is written with.
    s.replace(QStringLiteral("%DATA%"), receber ? QStringLiteral("coalesce(d.DATSAI, d.DATAEMI)") : QStringLiteral("coalesce(d.DATENT, d.DATAEMI)"));
    s.replace(QStringLiteral("%EMITENTE%"), receber ? QStringLiteral("P") : QStringLiteral("T"));
    s.replace(QStringLiteral("%PESSOA%"), receber ? QStringLiteral("CLIENTE") : QStringLiteral("FORNECEDOR"));
    s.replace(QStringLiteral("%TIPOS%"), QString::fromUtf8(receber ? kEspeciesAReceber : kEspeciesAPagar));
    // The item template follows this marker with IT, so one replacement names both tables: DOCREC
    // and DOCRECIT, or DOCPAG and DOCPAGIT.
    s.replace(QStringLiteral("%TABELA%"), receber ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG"));
    return s;
}

// The split rows of the period: items, accessories and the other kinds' own rows.
QString RegistrosDivididos()
{
    QString outras = QString::fromUtf8(kOutrasEspecies);
    outras.replace(QStringLiteral("%RECEBER%"), QString::fromUtf8(kEspeciesAReceber));
    outras.replace(QStringLiteral("%PAGAR%"), QString::fromUtf8(kEspeciesAPagar));
    // the accessories' payables: a special application shows the amount as other
    QString acessoriosPagar = Dividido(kAcessoriosDivididos, false);
    // Dividido puts the payable test into the outer select, where the alias cf is out of reach
    // because it exists only inside the derived table a. The test on a.ESPECIAL beside it still
    // decides the case. The searched text must match what Dividido inserts, character for
    // character, since a miss raises no error here.
    acessoriosPagar.replace(QStringLiteral("case when cf.APLICACAO in ('A', 'C') then 1 else 0 end = 1"), QStringLiteral("1 = 1"));
    // Union all keeps equal rows, so two identical items of a document both enter the sums; the
    // selects must list their columns in the same order. An ordinary item of 100 with IPI 10, code
    // 20, reduction 40, rate 18 and no discount gives base 60, ICMS 10.80, exempt 40 + 10 = 50 and
    // total 110.
    return QStringList{Dividido(kItensDivididos, true), Dividido(kItensDivididos, false), Dividido(kAcessoriosDivididos, true), acessoriosPagar, outras}
        .join(QStringLiteral("\nunion all\n"));
}

// Groups the split rows by document, CODFIS and rate: two items at 18 and one at 12 under the same
// CODFIS become two rows. The accessories' row carries the document's own CODFIS and rate, and
// merges with the items that share both.
QStringList Registro50Antigo()
{
    return (QStringLiteral("select cast(s.CHAVE as varchar(12)) + s.MODFISCAL + s.CODFIS + cast(s.NUMDOC as varchar(12)) as ORDEM,\n"
                           "  s.FILIAL, s.CHAVE, s.CGCCPF, s.INSCEST, s.DATAFISCAL, s.ESTADO, s.MODFISCAL, s.SERDOC, s.NUMDOC, s.CODFIS,\n"
                           "  sum(s.VALORTOTAL) as VALORTOTAL, sum(s.BASECALCULO) as BASECALCULO, sum(s.ICMS) as ICMS,\n"
                           "  sum(s.ISENTASICMS) as ISENTASICMS, sum(s.OUTRASICMS) as OUTRASICMS, s.ALIQICMS, s.[Situação], s.EMITENTENFENTRADA\n"
                           "from (\n")
            + RegistrosDivididos()
            + QStringLiteral("\n) s\nwhere 1 = 1\n"
                             "  and s.FILIAL = :FILIAL /*Filial*/\n"
                             "  and s.ESTADO = :ESTADO /*Estado*/\n"
                             "  /*Conteudo*/\n"
                             "group by s.FILIAL, s.CHAVE, s.CGCCPF, s.INSCEST, s.DATAFISCAL, s.ESTADO, s.MODFISCAL, s.SERDOC, s.NUMDOC, s.CODFIS, s.ALIQICMS,\n"
                             "  s.[Situação], s.EMITENTENFENTRADA\n"
                             "order by s.FILIAL, s.DATAFISCAL, s.MODFISCAL, s.CHAVE, s.CODFIS, s.CGCCPF, s.INSCEST, s.ESTADO, s.SERDOC, s.NUMDOC, "
                             "s.ALIQICMS /*Ordem*/"))
        .split(u'\n');
}

// What a document's split rows leave of its totals.
QStringList Registro50DifAntigo()
{
    // Each split row repeats the document's totals, so max takes them once while sum adds the
    // rows: a total of 100.00 over rows adding to 99.98 leaves 0.02. Without a group by there is
    // one row even when nothing matches, and coalesce turns its nulls into 0. The same split rows
    // as in record 50 must be used, or the differences would not close that record's totals.
    return (QStringLiteral("select\n"
                           "  coalesce(floor((max(s.TOTVALORTOTAL) - sum(s.VALORTOTAL)) * 100) / 100, 0) as DIFVALORTOTAL,\n"
                           "  coalesce(floor((max(s.TOTBASECALC) - sum(s.BASECALCULO)) * 100) / 100, 0) as DIFBASECALCULO,\n"
                           "  coalesce(floor((max(s.TOTICMS) - sum(s.ICMS)) * 100) / 100, 0) as DIFICMS,\n"
                           "  coalesce(floor((max(s.TOTISENTASICMS) - sum(s.ISENTASICMS)) * 100) / 100, 0) as DIFISENTASICMS,\n"
                           "  coalesce(floor((max(s.TOTOUTRASICMS) - sum(s.OUTRASICMS)) * 100) / 100, 0) as DIFOUTRASICMS\n"
                           "from (\n")
            + RegistrosDivididos()
            + QStringLiteral("\n) s\nwhere s.FILIAL = :FILIAL and s.CHAVE = :CHAVE and s.DATAFISCAL = :DATAFISCAL and s.MODFISCAL = :MODFISCAL"))
        .split(u'\n');
}

// Record 54 of this generation: each item split as record 50 splits it, the substitute taxpayer's
// receivables also with the base of codes 10, 60 and 70; then the freight, insurance and expenses
// of each document as lines 991, 992 and 999 with their IPI share.
const char *const kItens54 = R"sql(select r3.TABELA, r3.[Situação], r3.ESTADO, r3.FILIAL, r3.DATAFISCAL, r3.CHAVE, r3.CGCCPF, r3.MODFISCAL, r3.SERDOC,
  r3.NUMDOC, r3.CODFIS, 0 as SEQUENCIAL, r3.ITEM, r3.CODIGO, r3.COMPLEMENTO, r3.CSTPRODUTO as CST, r3.QUANTIDADE, r3.VALORITEM,
  r3.DESCONTO as DESCONTODESPESA,
  case when r3.CANCELADO = 1 or (r3.CAPAGAR = 1 and r3.CST in ('00', '20')) then 0 when r3.CST = '00' then r3.LIQUIDO
    when r3.CST = '20' then r3.LIQUIDO - r3.REDUZIDO
    when r3.SUBSTITUTO = 1 and r3.CST in ('10', '60') then r3.LIQUIDO when r3.SUBSTITUTO = 1 and r3.CST = '70' then r3.LIQUIDO - r3.REDUZIDO
    else 0 end as BASECALCULO,
  case when r3.CST in ('10', '60', '70') then (r3.VALORITEM + r3.IPIITEM) * r3.DOCBASESTRIB else 0 end as BASEST,
  r3.IPIDOITEM as IPI, r3.ALIQICMS
from (select r2.*, r2.BASEITEM - r2.DESCONTO as LIQUIDO, floor((r2.BASEITEM - r2.DESCONTO) * r2.REDUCAO / 100 * 100) / 100 as REDUZIDO
  from (select r1.*, case when r1.ESPECIAL = 1 then r1.VALORITEM + r1.IPIITEM else r1.VALORITEM end as BASEITEM,
      case when r1.DOCTOTITENS > 0 and r1.DESCINC > 0 then
        round(case when r1.ESPECIAL = 1 then r1.DESCINC * (r1.VALORITEM + r1.IPIITEM) / r1.DOCTOTITENS
          else coalesce(r1.DESCINC * r1.VALORITEM / nullif(r1.DOCTOTITENS - (r1.DOCIPI - r1.DOCIPIDESPINC), 0), 0) end, 2)
      else 0 end as DESCONTO
    from (select '%TABELA%' as TABELA, case when d.SITPGTO = 'C' then 'Cancelado' else 'Ativo' end as [Situação], coalesce(c.ESTADO, '') as ESTADO,
        coalesce(d.FILIAL, lo.FILIAL, '') as FILIAL, %DATA% as DATAFISCAL, d.NUMINT as CHAVE, coalesce(c.CGCCPF, '') as CGCCPF,
        coalesce(t.MODFISCAL, '') as MODFISCAL, coalesce(d.SERDOC, '') as SERDOC, coalesce(d.NUMDOC, 0) as NUMDOC,
        coalesce(nullif(i.CODFIS, ''), d.CODFIS, '') as CODFIS, i.ID_ITEM as ITEM, coalesce(i.NUMREF, 0) as CODIGO,
        coalesce(%COMPL%, '') as COMPLEMENTO, coalesce(r.Origem, '') + coalesce(r.CodICMS, '') as CSTPRODUTO, coalesce(i.QTDE, 0) as QUANTIDADE,
        case when coalesce(i.ALIQICMS, 0) = 100 then 0 else coalesce(i.ALIQICMS, 0) end as ALIQICMS,
        case when d.SITPGTO = 'C' then 1 else 0 end as CANCELADO, %CAPAGAR% as CAPAGAR, %SUBSTITUTO% as SUBSTITUTO,
        case when cf.APLICACAO in ('A', 'C') or c.ESTADO = 'EX' then 1 else 0 end as ESPECIAL,
        case when i.BASECALC is null then coalesce(r.CodICMS, '') else coalesce(i.CODICMS, '') end as CST, coalesce(i.REDICMS, 0) as REDUCAO,
        floor(coalesce(i.VALOR, 0) * coalesce(i.QTDE, 0) * 100) / 100 as VALORITEM,
        floor(coalesce(i.IPI, 0) * coalesce(i.QTDE, 0) * 100) / 100 as IPIITEM, %IPIDOITEM% as IPIDOITEM,
        coalesce(d.BASESTRIB, 0) as DOCBASESTRIB, coalesce(d.TOTITENS, 0) as DOCTOTITENS, coalesce(d.DESCINC, 0) as DESCINC,
        coalesce(d.IPI, 0) as DOCIPI, coalesce(d.IPIDESPINC, 0) as DOCIPIDESPINC
      from %TABELA%IT i
        inner join %TABELA% d on d.NUMINT = i.NUMINT
        left join LOCAL lo on lo.LOCAL = d.LOCAL
        left join CADASTRO c on c.NUMCAD = d.%PESSOA%
        left join DOCUMENT t on t.CODDOC = d.CODDOC
        left join CODFIS cf on cf.CODFIS = coalesce(nullif(i.CODFIS, ''), d.CODFIS)
        left join REF r on r.Numref = i.NUMREF
        cross join (select max(coalesce(SubstitutoTributario, 'N')) as SubstitutoTributario from PARFN) pf
      where coalesce(i.Componente, 'N') = 'N' and d.Tipo in (%TIPOS%) and t.MODFISCAL in ('01', '03', '06', '22') and coalesce(d.NUMDOC, 0) <> 0
        and %DATA% >= :DATAINI and %DATA% < dateadd(day, 1, :DATAFIM)) r1) r2) r3)sql";

// One line per document and kind of expense, filled in by Para54. With an expense of 50, a
// document IPI of 10 and a BASEIPI of 100 the share is 5.00; BASECALCULO is then 55.00 for a
// special application or state 'EX', and 50 otherwise. A null or zero BASEIPI gives a share of 0
// instead of a division by zero. Null expenses fail the "> 0" test and produce no line.
const char *const kDespesa54 = R"sql(select '%TABELA%' as TABELA, 'Ativo' as [Situação], coalesce(c.ESTADO, '') as ESTADO, coalesce(d.FILIAL, lo.FILIAL, '') as FILIAL,
  %DATA% as DATAFISCAL, d.NUMINT as CHAVE, coalesce(c.CGCCPF, '') as CGCCPF, coalesce(t.MODFISCAL, '') as MODFISCAL,
  coalesce(d.SERDOC, '') as SERDOC, coalesce(d.NUMDOC, 0) as NUMDOC, coalesce(d.CODFIS, '') as CODFIS, %SEQUENCIAL% as SEQUENCIAL, 0 as ITEM,
  0 as CODIGO, '' as COMPLEMENTO, '' as CST, 0 as QUANTIDADE, 0 as VALORITEM, d.%VALOR% as DESCONTODESPESA,
  d.%VALOR% + case when (cf.APLICACAO in ('A', 'C') or c.ESTADO = 'EX') and coalesce(d.BASEIPI, 0) > 0
    then floor(d.%VALOR% * coalesce(d.IPI, 0) / d.BASEIPI * 100) / 100 else 0 end as BASECALCULO, 0 as BASEST,
  case when coalesce(d.BASEIPI, 0) > 0 then floor(d.%VALOR% * coalesce(d.IPI, 0) / d.BASEIPI * 100) / 100 else 0 end as IPI,
  case when coalesce(d.ALIQICMS, 0) = 100 then 0 else coalesce(d.ALIQICMS, 0) end as ALIQICMS
from %TABELA% d
  left join LOCAL lo on lo.LOCAL = d.LOCAL
  left join CADASTRO c on c.NUMCAD = d.%PESSOA%
  left join DOCUMENT t on t.CODDOC = d.CODDOC
  left join CODFIS cf on cf.CODFIS = d.CODFIS
where d.%VALOR% > 0 and coalesce(d.SITPGTO, '') <> 'C' and coalesce(d.NUMDOC, 0) <> 0 and t.MODFISCAL in ('01', '03', '06', '22')
  and d.Tipo in (%TIPOS%) and %DATA% >= :DATAINI and %DATA% < dateadd(day, 1, :DATAFIM))sql";

// Does for record 54 what Dividido does for record 50. The last two arguments matter to kDespesa54
// alone: kItens54 has neither marker, so the empty defaults change nothing there.
QString Para54(const char *modelo, bool receber, const char *valor = "", const char *sequencial = "")
{
    QString s = QString::fromUtf8(modelo);
    s.replace(QStringLiteral("%CAPAGAR%"), receber ? QStringLiteral("0") : QStringLiteral("case when cf.APLICACAO in ('A', 'C') then 1 else 0 end"));
    // The alias pf is one aggregated row of PARFN, so its cross join does not multiply the items.
    // As max picks 'S' over 'N', a single row with 'S' is enough to turn the substitute's base on.
    s.replace(QStringLiteral("%SUBSTITUTO%"), receber ? QStringLiteral("case when pf.SubstitutoTributario = 'S' then 1 else 0 end") : QStringLiteral("0"));
    // Receivables cut the item's IPI to the cent and payables round it: 0.417 × 4 = 1.668 gives
    // 1.66 on the first and 1.67 on the second.
    s.replace(QStringLiteral("%IPIDOITEM%"), receber ? QStringLiteral("floor(coalesce(i.IPI, 0) * coalesce(i.QTDE, 0) * 100) / 100")
                                                     : QStringLiteral("round(coalesce(i.IPI, 0) * coalesce(i.QTDE, 0), 2)"));
    // The complement column has a different name in each of the two item tables.
    s.replace(QStringLiteral("%COMPL%"), receber ? QStringLiteral("i.COMPLEMENTO") : QStringLiteral("i.COMPLEMENT"));
    s.replace(QStringLiteral("%DATA%"), receber ? QStringLiteral("coalesce(d.DATSAI, d.DATAEMI)") : QStringLiteral("coalesce(d.DATENT, d.DATAEMI)"));
    s.replace(QStringLiteral("%PESSOA%"), receber ? QStringLiteral("CLIENTE") : QStringLiteral("FORNECEDOR"));
    s.replace(QStringLiteral("%VALOR%"), QString::fromUtf8(valor));
    s.replace(QStringLiteral("%SEQUENCIAL%"), QString::fromUtf8(sequencial));
    // 'Expedição' is added for record 54 only; Dividido does not split that kind for record 50.
    s.replace(QStringLiteral("%TIPOS%"), receber ? QString::fromUtf8(kEspeciesAReceber) + QStringLiteral(", 'Expedição'") : QString::fromUtf8(kEspeciesAPagar));
    s.replace(QStringLiteral("%TABELA%"), receber ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG"));
    return s;
}

QStringList Registro54Dividido()
{
    // The items of both sides come first and fix the column names of the union; the expense
    // selects must keep the same 23 columns in the same order.
    QStringList partes{Para54(kItens54, true), Para54(kItens54, false)};
    // Adds six selects, three expenses for each side, which makes eight parts with the items.
    for (bool receber : {true, false})
        for (const auto &[valor, sequencial] : {std::pair{"FRETE", "991"}, std::pair{"SEGURO", "992"}, std::pair{"DESPESAS", "999"}})
            partes << Para54(kDespesa54, receber, valor, sequencial);
    return (QStringLiteral("select u.* from (\n") + partes.join(QStringLiteral("\nunion all\n"))
            + QStringLiteral("\n) u\nwhere u.CHAVE is not null\n"
                             "  and u.FILIAL = :FILIAL /*Filial*/\n"
                             "  and u.ESTADO = :ESTADO /*Estado*/\n"
                             "  /*Conteudo*/\n"
                             "order by u.FILIAL, u.CGCCPF, u.SERDOC, u.NUMDOC, u.SEQUENCIAL, u.ITEM"))
        .split(u'\n');
}

// Each entry holds a name, the master's name and the lines. An entry with a master, such as
// Reg_50Dif, is left closed by AbrirConjuntos. The names are also the keys of
// AjustesDoSintegraAntigo and the dataset names in the template. An error from Trocado leaves this
// function, and no table is built.
std::vector<TConsultaDoSintegra> CriarConsultasAntigas()
{
    return {
        {"Reg_10_11_90", "", Atual("Reg_10_11_90")},
        {"Reg_50", "", Registro50Antigo()},
        {"Reg_50Dif", "Reg_50", Registro50DifAntigo()},
        {"Reg_51", "", Texto(kReg51)},
        {"Reg_53", "", Trocado(Atual("Reg_53"), {{"s.MODFISCAL in ('01', '03', '55')", "s.MODFISCAL in ('01', '03')"}})},
        {"Reg_54", "", Registro54Dividido()},
        {"Reg_54ST", "Reg_54", Atual("Reg_54ST")},
        {"Reg_55", "", Atual("Reg_55")},
        {"Reg_70", "", Texto(kReg70)},
        {"Reg_71", "", Atual("Reg_71")},
        {"Reg_75", "", Atual("Reg_75")},
        {"Parfn", "", QStringList{QStringLiteral("select * from PARFN")}},
        {"Reg_88SP02", "", Atual("Reg_88SP02")},
        {"Reg_88SP03", "", Atual("Reg_88SP03")},
        {"Reg_88SP03Dif", "Reg_88SP03", Texto(kDiferencaDoDocumento)},
        {"Reg_88SP04", "", Trocado(Atual("Reg_88SP04"), {{"s.ValorContabilBloco as VALORTOTAL", "s.VALORLCTO as VALORTOTAL"}})},
    };
}

// The period's fiscal rows as the current generation's work table holds them, read by each
// statement for itself.
QString FonteDasLinhasFiscais()
{
    // The removed text includes the line break, so the creation statement must keep "into
    // #Sintegra" at the end of a line. If it stayed, the select could not stand as a subquery.
    QString s = CriacaoDaTabelaDoSintegra();
    s.remove(QStringLiteral("into #Sintegra\n"));
    // With the parentheses, "from #Sintegra s" becomes "from (select ...) s" after AbrirConjuntos
    // replaces the name. A derived table needs an alias, so statements must go on naming one after
    // #Sintegra.
    return u'(' + s + u')';
}

using namespace campos;

// Builds a band of record 88 whose script counts the line in TOTAL and in TIPO88. The 88 subtypes
// share that one counter, which the totals band reads through the type "88" in TiposContados.
TBandaDoArquivo BandaSAPI(const char *nome, const char *dados, std::vector<TCampoDoRegistro> campos)
{
    TBandaDoArquivo b;
    b.Nome = QString::fromUtf8(nome);
    b.Dados = QString::fromUtf8(dados);
    b.Campos = std::move(campos);
    b.Script = {{QStringLiteral("TOTAL"), QStringLiteral("TOTAL + 1")}, {QStringLiteral("TIPO88"), QStringLiteral("TIPO88 + 1")}};
    return b;
}
// Appends the two fields that identify the party. The CNPJ column is passed by name because
// Reg_88SP03 calls it CNPJ, while Reg_50 and Reg_88SP04 call it CGCCPF.
void Participante(std::vector<TCampoDoRegistro> &c, const char *d, const char *cnpj)
{
    c.push_back(Z(F(d, cnpj), 14));
    // The length is tested on the dataset's value, not on the padded field before it: 14
    // characters write INSCEST, and anything else, such as a CPF of 11 digits, writes 'ISENTO'.
    c.push_back(S(QStringLiteral("IF(LENGTH(%1) = 14, %2, 'ISENTO')").arg(F(d, cnpj), F(d, "INSCEST")), 14));
}

// The fields of record 50 from the CNPJ to the situation over `d`, the first record of a
// document adding what `dif` says its rows leave.
void CamposDoRegistro50(std::vector<TCampoDoRegistro> &c, const char *d, const char *cnpj, const char *aliquota, const char *dif, const char *privez,
                        bool situacaoEscrita)
{
    // The order and widths here are the record's layout: 14 + 14 + 8 + 2 + 2 + 3 + 6 + 4 + 1 + 5 ×
    // 13 + 4 + 1 = 124, which with the literal "50" makes 126 characters. Changing one width
    // shifts the fields after it, in records 50 and 88SP03 alike.
    Participante(c, d, cnpj);
    c.push_back(Data(F(d, "DATAFISCAL")));
    c.push_back(S(F(d, "ESTADO"), 2));
    c.push_back(S(F(d, "MODFISCAL"), 2));
    c.push_back(S(F(d, "SERDOC"), 3));
    c.push_back(Z(F(d, "NUMDOC"), 6, true));
    c.push_back(Z(F(d, "CODFIS"), 4));
    c.push_back(S(F(d, "EMITENTENFENTRADA"), 1));
    // The variable named by `privez` is 0 on the row that takes the differences and 1 on the
    // others. With a row value of 40.00 and a difference of 0.02, the field is 40.02 on that row;
    // a later row writes its own value unchanged.
    for (const auto &[campo, diferenca] : {std::pair{"VALORTOTAL", "DIFVALORTOTAL"}, std::pair{"BASECALCULO", "DIFBASECALCULO"},
                                           std::pair{"ICMS", "DIFICMS"}, std::pair{"ISENTASICMS", "DIFISENTASICMS"},
                                           std::pair{"OUTRASICMS", "DIFOUTRASICMS"}})
        c.push_back(V(QStringLiteral("%1 + IF(%2 = 0, %3, 0)").arg(F(d, campo), QString::fromUtf8(privez), F(dif, diferenca)), 13, true));
    c.push_back(V(F(d, aliquota), 4, true));
    // record 88SP03's statement writes the situation's letter itself
    c.push_back(situacaoEscrita ? S(F(d, "Situação"), 1) : S(QStringLiteral("IF(%1 = 'Ativo', 'N', 'S')").arg(F(d, "Situação")), 1));
}

// Derives the template from the current standard one: drops some bands, rewrites records 50 and
// 54, adds the record 88 bands and puts the totals band back at the end.
TModeloDoArquivoFiscal CriarModeloAntigo()
{
    // A copy, so the edits below do not reach the shared standard template.
    TModeloDoArquivoFiscal m = ModeloPadraoDoSintegra();
    // Must agree with the bands kept below: types 60 and 74 are missing because their bands are
    // dropped.
    m.TiposContados = QStringList{"50", "51", "53", "54", "55", "70", "71", "75", "88"};
    // First values are expressions, so an empty text is written as two quotes. REGISTRODOC50
    // starts empty and matches no document key, which lets the first row of the file count as a
    // document's first.
    m.Variaveis.push_back({QStringLiteral("PRIVEZ8803"), QStringLiteral("0")});
    m.Variaveis.push_back({QStringLiteral("CHAVEDOC50"), QStringLiteral("''")});
    m.Variaveis.push_back({QStringLiteral("REGISTRODOC50"), QStringLiteral("''")});
    std::vector<TBandaDoArquivo> bandas;
    TBandaDoArquivo noventa;
    for (TBandaDoArquivo &b : m.Bandas) {
        if (b.Nome.startsWith(QStringLiteral("Registro60")) || b.Nome == u"Registro74" || b.Nome.startsWith(QStringLiteral("Registro88SM")))
            continue;
        if (b.Totais) {
            // Held back because the record 88 bands are added after this loop and have to print
            // before their lines are counted.
            noventa = b;
            continue;
        }
        if (b.Nome == u"Registro50") {
            // the differences go with the document's first record, whatever its CFOPs
            std::vector<TCampoDoRegistro> c{Literal("50")};
            CamposDoRegistro50(c, "Reg_50", "CGCCPF", "ALIQICMS", "Reg_50Dif", "PRIVEZ", false);
            b.Campos = c;
            // The order of the steps matters: the new key is compared with the previous row's
            // before it replaces it, otherwise PRIVEZ would be 1 on every row. Keys A, A, B give
            // PRIVEZ 0, 1, 0. This needs a document's rows to be consecutive, which the order by
            // of Reg_50 provides. CHAVE 120, model 01 and number 345 make the key 12001345.
            b.Script = {{QStringLiteral("TOTAL"), QStringLiteral("TOTAL + 1")},
                        {QStringLiteral("TIPO50"), QStringLiteral("TIPO50 + 1")},
                        {QStringLiteral("CHAVEDOC50"), QStringLiteral("TRIM(STR(Reg_50.\"CHAVE\")) + TRIM(Reg_50.\"MODFISCAL\") + TRIM(STR(Reg_50.\"NUMDOC\"))")},
                        {QStringLiteral("PRIVEZ"), QStringLiteral("IF(CHAVEDOC50 = REGISTRODOC50, 1, 0)")},
                        {QStringLiteral("REGISTRODOC50"), QStringLiteral("CHAVEDOC50")}};
        } else if (b.Nome == u"Registro54") {
            for (TCampoDoRegistro &c : b.Campos) {
                // Fields are found by their expression, not by position. One that no longer
                // matches keeps the standard width without raising an error.
                if (c.Expressao == F("Reg_54", "CST"))
                    c = Z(F("Reg_54", "CST"), 3);
                else if (c.Expressao.contains(QStringLiteral("QUANTIDADE")))
                    c = V(c.Expressao, 11);
            }
        }
        bandas.push_back(b);
    }
    const char *f = "Reg_10_11_90";
    // Has no dataset and so prints at most once, reading CGCMF from Reg_10_11_90. The widths add
    // up to 3 + 14 + 34 + 75 = 126; a change to the sentence has to be made up in the blanks.
    TBandaDoArquivo semMovimento = BandaSAPI("Registro88M", "", {Literal("88M"), Z(F(f, "CGCMF"), 14), Literal("SEM MOVIMENTO DE ENTRADAS / SAIDAS"),
                                                                 Brancos(75)});
    semMovimento.Condicao = QStringLiteral("MOVIMENTO = 0");
    bandas.push_back(semMovimento);
    const char *e = "Reg_88SP02";
    // The quantity goes out in thousandths, so 2.5 becomes 2500. The owner's state registration is
    // cut to 14 characters and gives way to 'ISENTO' when the CNPJ is not 14 characters long.
    bandas.push_back(BandaSAPI("Registro88SP02", e,
                               {Literal("88SP02"), Data(F(e, "DataDoEstoque")), S(F(e, "Numref"), 14), S(F(e, "Descrição"), 53),
                                S(F(e, "Unidade"), 6), V(F(e, "Quantidade"), 13, false, E::Milesimos), V(F(e, "ValorUnitario"), 13),
                                V(F(e, "ValorTotal"), 13), Z(F(e, "CodigoPosse"), 1), Z(F(e, "CNPJPossuidor"), 14, true),
                                S(QStringLiteral("IF(LENGTH(%1) = 14, COPY(%2, 1, 14), 'ISENTO')").arg(F(e, "CNPJPossuidor"), F(e, "IEPossuidor")), 14),
                                S(F(e, "UFPossuidor"), 2)}));
    {
        const char *d = "Reg_88SP03";
        std::vector<TCampoDoRegistro> c{Literal("88SP03")};
        // Shares record 50's layout but uses a first-row variable and a difference dataset of its
        // own, so the two records do not disturb each other's state.
        CamposDoRegistro50(c, d, "CNPJ", "AliqICMS", "Reg_88SP03Dif", "PRIVEZ8803", true);
        for (TCampoDoRegistro x : {Z(F(d, "BeneficioFiscal"), 1), V(F(d, "AliquotaInterna"), 4, true), Data(F(d, "DataEmissão")),
                                   Z(F(d, "MicroEmpresaEPP"), 1)})
            c.push_back(x);
        TBandaDoArquivo b = BandaSAPI("Registro88SP03", d, c);
        // a row without rate takes no difference and leaves it to the document's first row with one
        b.Script.push_back({QStringLiteral("CHAVE8803"),
                            QStringLiteral("TRIM(STR(Reg_88SP03.\"CHAVE\")) + TRIM(Reg_88SP03.\"MODFISCAL\") + TRIM(STR(Reg_88SP03.\"NUMDOC\"))")});
        // For one document with rates 0, 18 and 12 the results are 1, 0 and 1: the differences go
        // to the row at 18. A document whose rows all have rate 0 takes none.
        b.Script.push_back({QStringLiteral("PRIVEZ8803"), QStringLiteral("IF(CHAVE8803 = REGISTRO8803, 1, IF(Reg_88SP03.\"AliqICMS\" = 0, 1, 0))")});
        // Remembers the document only once its differences are placed. Storing the key on the row
        // without rate as well would make the row at 18 look like a repeat.
        b.Script.push_back({QStringLiteral("REGISTRO8803"), QStringLiteral("IF(PRIVEZ8803 = 0, CHAVE8803, REGISTRO8803)")});
        bandas.push_back(b);
    }
    {
        const char *d = "Reg_88SP04";
        std::vector<TCampoDoRegistro> c{Literal("88SP04")};
        Participante(c, d, "CGCCPF");
        // Does not use CamposDoRegistro50 because this record has wider amounts after the total, a
        // CIFFOB field, no issuer field and no differences.
        for (TCampoDoRegistro x : {Data(F(d, "DATAFISCAL")), S(F(d, "ESTADO"), 2), S(F(d, "MODFISCAL"), 2), S(F(d, "SERDOC"), 3),
                                   Z(F(d, "NUMDOC"), 6, true), Z(F(d, "CODFIS"), 4), V(F(d, "VALORTOTAL"), 13), V(F(d, "BASECALCULO"), 14),
                                   V(F(d, "ICMS"), 14), V(F(d, "ISENTASICMS"), 14), V(F(d, "OUTRASICMS"), 14), S(F(d, "CIFFOB"), 1),
                                   S(QStringLiteral("IF(%1 = 'Ativo', 'N', 'S')").arg(F(d, "Situação")), 1), V(F(d, "Alíquota"), 4, true),
                                   V(F(d, "AliquotaInterna"), 4, true), Data(F(d, "DataEmissão")), Z(F(d, "MicroEmpresaEPP"), 1)})
            c.push_back(x);
        bandas.push_back(BandaSAPI("Registro88SP04", d, c));
    }
    // Last on purpose: the totals band prints the counters as they stand when it is reached, so a
    // band placed after it would be missing from them.
    bandas.push_back(noventa);
    m.Bandas = std::move(bandas);
    return m;
}

}

// Built on the first call and kept until the program ends, so generators may hold the reference.
// If building throws, nothing is stored and the next call tries again.
const std::vector<TConsultaDoSintegra> &ConsultasDoSintegraAntigo()
{
    static const std::vector<TConsultaDoSintegra> consultas = CriarConsultasAntigas();
    return consultas;
}

// Each entry names its statements, then the marker replacements for all branches, those for all
// states, and the marker of the content condition. The replacements are whole lines, so an empty
// one removes the filter. Over all branches record 50 also changes its order, FILIAL moving from
// the first key to the last, so the branches are interleaved by date. Detail statements and Parfn
// have no entry, as they carry none of these markers.
const std::vector<TAjusteDoSintegraAntigo> &AjustesDoSintegraAntigo()
{
    static const std::vector<TAjusteDoSintegraAntigo> ajustes = {
        {"Reg_10_11_90", {{"/*Filial*/", ""}}, {}, ""},
        {"Reg_50",
         {{"/*Filial*/", ""},
          {"/*Ordem*/", "order by s.DATAFISCAL, s.MODFISCAL, s.CHAVE, s.CODFIS, s.CGCCPF, s.INSCEST, s.ESTADO, s.SERDOC, s.NUMDOC, s.ALIQICMS, s.FILIAL"}},
         {{"/*Estado*/", ""}},
         "/*Conteudo*/"},
        {"Reg_51, Reg_53", {{"/*Filial*/", ""}}, {{"/*Estado*/", ""}}, "/*Conteudo*/"},
        {"Reg_54", {{"/*Filial*/", ""}}, {{"/*Estado*/", ""}}, "/*Conteudo*/"},
        {"Reg_55", {{"/*Filial*/", ""}}, {{"/*Estado*/", ""}}, "/*Conteudo*/"},
        {"Reg_70", {{"/*Filial*/", ""}}, {{"/*Estado*/", ""}}, "/*Conteudo*/"},
        {"Reg_71", {{"/*Filial*/", ""}}, {{"/*Estado*/", ""}}, ""},
        {"Reg_75", {{"/*Filial*/", ""}}, {{"/*Estado*/", ""}}, "/*Conteudo*/"},
        {"Reg_88SP02", {{"/*Posição 85*/", ""}}, {}, ""},
        {"Reg_88SP03", {{"/*Filial*/", ""}}, {{"/*Estado*/", ""}}, ""},
        {"Reg_88SP04", {{"/*Filial*/", ""}}, {{"/*Estado*/", ""}}, ""},
    };
    return ajustes;
}

// Applies the current generation's routine with this generation's table, so the two share the
// handling of markers and differ in the entries.
QStringList LinhasAjustadasAntigo(const TConsultaDoSintegra &consulta, bool todasAsFiliais, bool todosOsEstados, const QString &condicaoDoConteudo)
{
    return LinhasAjustadas(consulta, AjustesDoSintegraAntigo(), todasAsFiliais, todosOsEstados, condicaoDoConteudo);
}

const TModeloDoArquivoFiscal &ModeloPadraoDoSintegraAntigo()
{
    static const TModeloDoArquivoFiscal m = CriarModeloAntigo();
    return m;
}

// A null connection falls back to the company connection of ModuloDados, which must exist by then.
// gerador_ is built from conexao_, so conexao_ has to be declared before it in the class.
TArquivoFiscalGerarAntigo::TArquivoFiscalGerarAntigo(db::Connection *conexao)
    : conexao_(conexao ? conexao : &ModuloDados->Empresa), gerador_(conexao_, ConsultasDoSintegraAntigo())
{
}

// Prepares the datasets in a fixed order: adjust the lines by their markers, close, insert the
// source of the fiscal rows, set the text, set the parameters, open.
void TArquivoFiscalGerarAntigo::AbrirConjuntos(const TOpcoesDoSintegra &o)
{
    // A blank branch, or one made of spaces, means all branches; the state works the same way.
    const bool todasAsFiliais = o.Filial.trimmed().isEmpty();
    const bool todosOsEstados = o.Estado.trimmed().isEmpty();
    const QString conteudo = CondicaoDoConteudo(o.Conteudo);
    const QString fonte = FonteDasLinhasFiscais();
    for (const TConsultaDoSintegra &c : ConsultasDoSintegraAntigo()) {
        db::Dataset &d = *gerador_.Conjunto(QString::fromUtf8(c.Nome));
        const QString nome = QString::fromUtf8(c.Nome);
        QStringList linhas = LinhasAjustadasAntigo(c, todasAsFiliais, todosOsEstados, conteudo);
        // Blanks the lines that carry the inventory markers. The elements stay in the list as
        // empty lines, which SQL ignores.
        if (nome == u"Reg_75") {
            // no inventory in this generation
            for (QString &l : linhas)
                if (l.contains(QStringLiteral("/*Inventario*/")) || l.contains(QStringLiteral("/*where*/")))
                    l.clear();
        } else {
            LinhasForaDoSAPI(c, o, linhas);
        }
        // The dataset may still be open from an earlier run with other options, so it is closed
        // before its text changes.
        d.close();
        // Has to follow the marker handling: the source puts many lines into a single element, and
        // blanking that element for a marker would then remove the source as well.
        for (QString &l : linhas)
            l.replace(QStringLiteral("#Sintegra"), fonte);
        d.setSql(linhas);
        DefinirParametros(d, nome, o, false);
        // Statements with a master stay closed here, since they ask for one document, for example
        // by FILIAL, CHAVE, DATAFISCAL and MODFISCAL, and those values depend on the master's row.
        if (!*c.Mestre)
            d.open();
    }
}

// Uses the template stored in Parfn when there is one, otherwise this generation's standard. A
// stored template that cannot be read raises the db::Error of Ler; it does not fall back to the
// standard.
TModeloDoArquivoFiscal TArquivoFiscalGerarAntigo::Modelo() const
{
    db::Dataset &p = *gerador_.Conjunto(QStringLiteral("Parfn"));
    QByteArray modelo;
    // A closed dataset, no row, a missing column and an empty value all leave `modelo` empty and
    // so select the standard template.
    if (p.isActive() && !p.isEmpty())
        if (const db::Field *f = p.findField(QStringLiteral("ModeloArquivoFiscalInt")))
            modelo = f->value().toByteArray();
    return modelo.isEmpty() ? ModeloPadraoDoSintegraAntigo() : TModeloDoArquivoFiscal::Ler(modelo);
}

void TArquivoFiscalGerarAntigo::GerarArquivoAntigo(const TOpcoesDoSintegra &o)
{
    AbrirConjuntos(o);
    const TModeloDoArquivoFiscal modelo = Modelo();
    // The whole content is built in memory before the file is opened, so an error in a dataset or
    // in the template leaves the destination untouched.
    const QByteArray bytes = TArquivoFiscalGerar::Conteudo(gerador_.Linhas(modelo, o));
    os::AtomicFile arquivo(o.Arquivo.trimmed());
    // The conditions run in order and stop at the first failure: a write that takes fewer bytes
    // than given counts as a failure, and commit is not reached.
    if (!arquivo.open() || arquivo.write(bytes) != bytes.size() || !arquivo.commit())
        throw db::Error(QStringLiteral("Não foi possível gravar o arquivo '%1': %2").arg(o.Arquivo.trimmed(), arquivo.failure()));
}

// Reuses the current dialog, hiding the inputs this generation does not use.
TArquivoFiscalDadosGeracaoAntigo::TArquivoFiscalDadosGeracaoAntigo(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TArquivoFiscalDadosGeracao(dono, std::move(solicitante))
{
    setObjectName(QStringLiteral("ArquivoFiscalDadosGeracaoAntigo"));
    for (QWidget *w : std::initializer_list<QWidget *>{lblSerieECF, edtSerieECF, cbxGerarInventario, edtFiltroPorGrupos})
        w->hide();
    // Hiding a control does not empty it, so the values are reset as well; otherwise one filled in
    // by the base dialog could still reach the options.
    edtSerieECF->clear();
    cbxGerarInventario->setChecked(false);
    edtFiltroPorGrupos->clear();
    // These labels are found through their buddy, the input each belongs to. One without a buddy
    // set is left as it is.
    for (QLabel *l : findChildren<QLabel *>()) {
        if (l->buddy() == edtFiltroPorGrupos)
            l->hide();
        else if (l->buddy() == edtEstado)
            l->setText(QStringLiteral("Estado (sem preenchimento para todos os estados)"));
    }
}

// Runs the whole task from the dialog to the final message. A cancelled dialog ends it with
// nothing written, and an error from the generator goes on to the caller, so the success message
// appears only after the file was written.
void GerarArquivoFiscalAntigo(std::unique_ptr<TSolicitante> solicitante)
{
    TArquivoFiscalDadosGeracaoAntigo dialogo(ui::mainWindow(), std::move(solicitante));
    if (ui::runModal(&dialogo) != QDialog::Accepted)
        return;
    TOpcoesDoSintegra o = dialogo.Opcoes();
    // Repeats the dialog's reset on the options themselves, so the generator gets no ECF series,
    // inventory or group filter whatever the hidden controls return.
    o.SerieECF.clear();
    o.Inventario = false;
    o.FiltroPorGrupos.clear();
    TArquivoFiscalGerarAntigo gerador;
    gerador.GerarArquivoAntigo(o);
    MensagemInformacao(QString::fromUtf8("Arquivo '%1' foi gerado com sucesso").arg(o.Arquivo.trimmed()));
}

}
