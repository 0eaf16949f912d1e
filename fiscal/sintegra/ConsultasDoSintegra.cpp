#include "fiscal/sintegra/ConsultasDoSintegra.h"

#include "platform/db/Error.h"

namespace fiscal {

namespace {

// The line is the unit of change: TrocarLinha replaces all of it. Each marked condition in the
// texts below therefore stands on a line of its own, and joining it to other SQL would make the
// swap remove that SQL too.
QStringList Linhas(const char *texto)
{
    return QString::fromUtf8(texto).split(u'\n');
}

// The rows of the period less the entries' substitution blocks, each with its partner, its
// document type's model and the document's own totals; texts never null, a rate of 100 read as 0.
const char *const kCriacao = R"sql(select f.MOVIMENTO, coalesce(f.FILIAL, '') as FILIAL, f.Tabela as TABELA, f.Chave as CHAVE, f.NUMINT,
  f.DATMOV as DATAFISCAL, f.DATAEMI, coalesce(f.CODDOC, '') as CODDOC, coalesce(f.SERDOC, '') as SERDOC, coalesce(f.NUMDOC, 0) as NUMDOC,
  f.NUMCAD as Numcad, coalesce(c.CGCCPF, '') as CGCCPF, coalesce(c.INSCEST, '') as INSCEST, coalesce(f.ESTADO, '') as ESTADO,
  coalesce(t.MODFISCAL, '') as MODFISCAL, coalesce(f.CODFIS, '') as CODFIS,
  case when f.AliqICMS = 100 then 0 else coalesce(f.AliqICMS, 0) end as ALIQICMS,
  coalesce(f.VALORCONTABILbloco, 0) as ValorContabilBloco, coalesce(f.Valorlcto, 0) as VALORLCTO, coalesce(f.BASECALC, 0) as BASECALC,
  coalesce(f.ICM, 0) as ICM, coalesce(f.[Isentas ICMS], 0) as [ISENTAS ICMS], coalesce(f.[Outras ICMS], 0) as [OUTRAS ICMS],
  coalesce(f.IPI, 0) as IPI, coalesce(f.ISENTASIPI, 0) as ISENTASIPI, coalesce(f.OUTRASIPI, 0) as OUTRASIPI,
  coalesce(f.BASESTRIB, 0) as BASESTRIB, coalesce(f.ICMSSTRIB, 0) as ICMSSTRIB,
  coalesce(p.FRETE, r.FRETE, 0) as FRETE, coalesce(p.SEGURO, r.SEGURO, 0) as SEGURO, coalesce(p.DESPESAS, r.DESPESAS, 0) as DESPESAS,
  '' as Respfretectr, '' as UFREMOUDEST, '' as CGCREMOUDEST, '' as INSCESTREMOUDEST,
  coalesce(f.TOTVALORTOTAL, 0) as TOTVALORTOTAL, coalesce(p.BASECALC, r.BASECALC, 0) as TOTBASECALC, coalesce(p.ICM, r.ICM, 0) as TOTICMS,
  coalesce(p.LF_ISENCAO, r.LF_ISENCAO, 0) + coalesce(p.LF_NAOINCI, r.LF_NAOINCI, 0) as TOTISENTASICMS,
  coalesce(p.LF_OUTRAS, r.LF_OUTRAS, 0) as TOTOUTRASICMS,
  case when f.Tabela = 'DOCREC' then 'P' else 'T' end as EMITENTENFENTRADA, 'N' as BeneficioFiscal, 0 as AliquotaInterna,
  '' as MicroEmpresaEPP, f.[Situação], coalesce(f.Tipo, '') as TIPO, f.Bloco as BLOCO, coalesce(p.DESCINC, r.DESCINC, 0) as DESCINC,
  coalesce(f.TOTITENS, 0) as TOTITENS, coalesce(cf.APLICACAO, '') as APLICACAO
into #Sintegra
from FDocfinRegFisNova(:DATAINI, :DATAFIM) f
  left join CADASTRO c on c.NUMCAD = f.NUMCAD
  left join DOCUMENT t on t.CODDOC = f.CODDOC
  left join DOCPAG p on f.Tabela = 'DOCPAG' and p.NUMINT = f.NUMINT
  left join DOCREC r on f.Tabela = 'DOCREC' and r.NUMINT = f.NUMINT
  left join CODFIS cf on cf.CODFIS = f.CODFIS
where f.Bloco not in ('ICMS ST DOCPAG ENTRADA', 'ICMS ST DOCREC ENTRADA'))sql";

const char *const kReg10 = R"sql(select
  f.*, substring(e.CGC, 1, 8) + coalesce(f.ESTAB, '') as CGCMF, e.RAZAO_SOC as [Nome da empresa no PEmpresa]
from FILIAL f cross join (select top 1 CGC, RAZAO_SOC from PEMPRESA) e
where 1 = 1
  and f.FILIAL = :FILIAL /*Filial*/
order by f.FILIAL)sql";

// Record 50 groups a document by CFOP and rate; the branch stays in the grouping for all branches.
// A substitution block carries only the substitution base, which record 53 reads: it writes no
// line of zeros here, nor in records 51, 70 and 88SP03.
const char *const kReg50 = R"sql(select cast(s.CHAVE as varchar(12)) + s.MODFISCAL + s.CODFIS + cast(s.NUMDOC as varchar(12)) as ORDEM,
  s.FILIAL, s.CHAVE, s.CGCCPF, s.INSCEST, s.DATAFISCAL, s.ESTADO, s.MODFISCAL, s.SERDOC, s.NUMDOC, s.CODFIS,
  sum(s.ValorContabilBloco) as VALORTOTAL, sum(s.BASECALC) as BASECALCULO, sum(s.ICM) as ICMS,
  sum(s.[ISENTAS ICMS]) as ISENTASICMS, sum(s.[OUTRAS ICMS]) as OUTRASICMS, s.ALIQICMS, s.[Situação], s.EMITENTENFENTRADA
from #Sintegra s
where s.BLOCO not like 'ICMS ST%' and s.MODFISCAL in ('01', '1A', '04', '06', '21', '22', '55')
  and s.FILIAL = :FILIAL /*Filial*/
  and s.ESTADO = :ESTADO /*Estado*/
  /*Conteudo*/
group by s.FILIAL, s.CHAVE, s.CGCCPF, s.INSCEST, s.DATAFISCAL, s.ESTADO, s.MODFISCAL, s.SERDOC, s.NUMDOC, s.CODFIS, s.ALIQICMS,
  s.[Situação], s.EMITENTENFENTRADA
order by s.FILIAL, s.DATAFISCAL, s.MODFISCAL, s.CHAVE, s.CODFIS, s.CGCCPF, s.INSCEST, s.ESTADO, s.SERDOC, s.NUMDOC, s.ALIQICMS /*Ordem*/)sql";

const char *const kReg50Dif = R"sql(select s.CODFIS,
  floor((avg(s.TOTVALORTOTAL) - sum(s.VALORLCTO)) * 100) / 100 as DIFVALORTOTAL,
  floor((avg(s.TOTBASECALC) - sum(s.BASECALC)) * 100) / 100 as DIFBASECALCULO,
  floor((avg(s.TOTICMS) - sum(s.ICM)) * 100) / 100 as DIFICMS,
  floor((avg(s.TOTISENTASICMS) - sum(s.[ISENTAS ICMS])) * 100) / 100 as DIFISENTASICMS,
  floor((avg(s.TOTOUTRASICMS) - sum(s.[OUTRAS ICMS])) * 100) / 100 as DIFOUTRASICMS
from #Sintegra s
where s.FILIAL = :FILIAL and s.CHAVE = :CHAVE and s.DATAFISCAL = :DATAFISCAL and s.MODFISCAL = :MODFISCAL
group by s.CODFIS)sql";

// ALIQICMS is left out of the grouping, unlike in Reg_50: a document with one CFOP at rates 12 and
// 18 gives two lines there and one here, with the IPI of both added up. A column added to the
// select must also enter the group by, or SQL Server rejects the statement.
const char *const kReg51 = R"sql(select s.FILIAL, s.CHAVE, s.CGCCPF, s.INSCEST, s.DATAFISCAL, s.ESTADO, s.MODFISCAL, s.SERDOC, s.NUMDOC, s.CODFIS,
  sum(s.ValorContabilBloco) as VALORTOTAL, sum(s.IPI) as IPI, sum(s.ISENTASIPI) as ISENTASIPI, sum(s.OUTRASIPI) as OUTRASIPI, s.[Situação]
from #Sintegra s
where s.BLOCO not like 'ICMS ST%' and s.MODFISCAL in ('01', '03', '55')
  and s.TIPO in ('Entrada', 'Entrada só fiscal', 'Simples Remessa', 'Saída', 'Transferência', 'Simples Faturamento', 'Devolução', 'Venda',
    'Retorno', 'Venda só fiscal', 'Transferência só fiscal', 'Nota Complementar')
  and s.FILIAL = :FILIAL /*Filial*/
  and s.ESTADO = :ESTADO /*Estado*/
  /*Conteudo*/
group by s.FILIAL, s.CHAVE, s.CGCCPF, s.INSCEST, s.DATAFISCAL, s.ESTADO, s.MODFISCAL, s.SERDOC, s.NUMDOC, s.CODFIS, s.[Situação]
order by s.FILIAL, s.DATAFISCAL, s.MODFISCAL, s.CHAVE, s.NUMDOC, s.SERDOC, s.CODFIS)sql";

// No grouping here: each work row with a substitution base gives a row. The substitution blocks
// are deliberately not filtered out by BLOCO, since they carry that base. DESPESAS adds the
// document's freight, insurance and expenses, so 10, 2 and 3 give 15 on each of its rows.
const char *const kReg53 = R"sql(select s.FILIAL, s.CHAVE, s.CGCCPF, s.INSCEST, s.DATAFISCAL, s.ESTADO, s.MODFISCAL, s.SERDOC, s.NUMDOC, s.CODFIS,
  s.BASESTRIB, s.ICMSSTRIB, s.FRETE + s.SEGURO + s.DESPESAS as DESPESAS, s.EMITENTENFENTRADA, s.[Situação]
from #Sintegra s
where s.MODFISCAL in ('01', '03', '55') and s.BASESTRIB > 0
  and s.TIPO in ('Entrada', 'Entrada só fiscal', 'Simples Remessa', 'Saída', 'Transferência', 'Devolução', 'Venda', 'Retorno',
    'Venda só fiscal', 'Transferência só fiscal')
  and s.FILIAL = :FILIAL /*Filial*/
  and s.ESTADO = :ESTADO /*Estado*/
  /*Conteudo*/
order by s.FILIAL, s.DATAFISCAL, s.MODFISCAL, s.CHAVE, s.NUMDOC, s.SERDOC, s.CODFIS)sql";

// The item of a block: its document's row of the work table whose CFOP is the item's own, or
// the document's when the item has none. ITEM keeps two equal items of one document apart.
const char *const kBlocoDeItens = R"sql(select s.TABELA, s.[Situação], s.ESTADO, s.FILIAL, s.DATAFISCAL, s.CHAVE, s.CGCCPF, s.MODFISCAL, s.SERDOC,
  s.NUMDOC, s.CODFIS, 0 as SEQUENCIAL, i.ID_ITEM as ITEM, coalesce(i.NUMREF, 0) as CODIGO, coalesce(%COMPL%, '') as COMPLEMENTO,
  %CST% as CST, coalesce(i.QTDE, 0) as QUANTIDADE, round(coalesce(i.VALOR, 0) * coalesce(i.QTDE, 0), 2) as VALORITEM,
  %DESCONTO% as DESCONTODESPESA, %BASE% as BASECALCULO, %BASEST% as BASEST,
  round(coalesce(i.IPI, 0) * coalesce(i.QTDE, 0), 2) as IPI, %ALIQ% as ALIQICMS
from %ITENS% i
  inner join %TABELA% d on d.NUMINT = i.NUMINT
  inner join #Sintegra s on s.TABELA = '%TABELA%' and s.NUMINT = i.NUMINT and s.BLOCO = '%TABELA%'%CFOP%
  left join REF r on r.Numref = i.NUMREF
where coalesce(i.Componente, 'N') = 'N' and s.MODFISCAL in ('01', '04', '55') and coalesce(d.NUMDOC, 0) <> 0
  and s.CODFIS <> '' and coalesce(d.SITPGTO, '') <> 'C' and %CONDICAO%)sql";

// Joined to the work table by document alone, an item would appear under every CFOP of that
// document. With this condition an item with 5405 meets only the 5405 rows, and an item without a
// CFOP meets the rows that have the document's own. It continues the join's "on", so it has to
// begin with "and".
const char *const kCfopDoItem = "\n    and (i.CODFIS = s.CODFIS or (coalesce(i.CODFIS, '') = '' and d.CODFIS = s.CODFIS))";
// Origin and tax code side by side: '0' and '10' give '010'. A null on either side counts as
// empty, because in SQL a null would otherwise make the whole text null.
const char *const kCst = "coalesce(r.Origem, '') + coalesce(i.CODICMS, '')";
const char *const kBase = "round(coalesce(i.BASECALC, 0) * coalesce(i.QTDE, 0), 2)";
const char *const kBaseSt = "round(coalesce(i.BASESTRIB, 0) * coalesce(i.QTDE, 0), 2)";
// Only four tax codes let the rate through: '00' at 18 gives 18, while '40' gives 0 whatever the
// rate. A rate of 100 is read as 0, as in the work table, and a null rate fails the comparison and
// also ends in the else.
const char *const kAliquota = "case when i.CODICMS in ('00', '10', '20', '70') and i.ALIQICMS <> 100 then coalesce(i.ALIQICMS, 0) else 0 end";
const char *const kDesconto = "round(coalesce(i.DescontoItem, 0) * coalesce(i.QTDE, 0), 2)";
// The discount counts only when the document has both an item total and an included discount above
// zero. With 2.50 a unit and 4 units the result is then 10.00, and otherwise 0; a null in either
// document field fails its test and gives 0 as well.
const char *const kDescontoIncluso = "case when d.TOTITENS > 0 and d.DESCINC > 0 then round(coalesce(i.DescontoItem, 0) * coalesce(i.QTDE, 0), 2) else 0 end";
// Written to fit inside "in (...)", quotes and commas included. It serves both the outgoing item
// block and the DOCREC expense blocks, so a type added here changes all of them.
const char *const kSaidas = "'Saída', 'Devolução', 'Venda', 'Simples remessa', 'Venda e serviço', 'Simples Faturamento', 'Nota de Serviço', 'Expedição'";

// Fills the marks of kBlocoDeItens by plain text replacement, so a fragment that itself held a
// mark replaced further down would be changed too. With peloCfop false the item is joined to every
// row of its document, whatever the CFOP. Every block selects the same columns in the same order,
// which the union in Registro54 relies on.
QString BlocoDeItens(const char *tabela, const char *condicao, bool peloCfop, const char *desconto, const char *cst, const char *base,
                     const char *baseSt, const char *aliquota, const char *complemento)
{
    QString s = QString::fromUtf8(kBlocoDeItens);
    s.replace(QStringLiteral("%CFOP%"), peloCfop ? QString::fromUtf8(kCfopDoItem) : QString());
    s.replace(QStringLiteral("%COMPL%"), QString::fromUtf8(complemento));
    s.replace(QStringLiteral("%CST%"), QString::fromUtf8(cst));
    s.replace(QStringLiteral("%DESCONTO%"), QString::fromUtf8(desconto));
    s.replace(QStringLiteral("%BASE%"), QString::fromUtf8(base));
    s.replace(QStringLiteral("%BASEST%"), QString::fromUtf8(baseSt));
    s.replace(QStringLiteral("%ALIQ%"), QString::fromUtf8(aliquota));
    s.replace(QStringLiteral("%CONDICAO%"), QString::fromUtf8(condicao));
    // The item table is the document table's name plus IT: DOCREC gives DOCRECIT and DOCPAG gives
    // DOCPAGIT.
    s.replace(QStringLiteral("%ITENS%"), QString::fromUtf8(tabela) + QStringLiteral("IT"));
    s.replace(QStringLiteral("%TABELA%"), QString::fromUtf8(tabela));
    return s;
}

// Freight (991), insurance (992) and expenses (999) of a document as lines of their own, with
// their share of the document's base and IPI on expenses.
const char *const kBlocoDeDespesa = R"sql(select '%TABELA%' as TABELA, 'Ativo' as [Situação], coalesce(c.ESTADO, '') as ESTADO,
  coalesce(d.FILIAL, lo.FILIAL, '') as FILIAL, %DATA% as DATAFISCAL, d.NUMINT as CHAVE, coalesce(c.CGCCPF, '') as CGCCPF,
  coalesce(t.MODFISCAL, '') as MODFISCAL, coalesce(d.SERDOC, '') as SERDOC, coalesce(d.NUMDOC, 0) as NUMDOC, coalesce(d.CODFIS, '') as CODFIS,
  %SEQUENCIAL% as SEQUENCIAL, 0 as ITEM, 0 as CODIGO, '' as COMPLEMENTO, '' as CST, 0 as QUANTIDADE, 0 as VALORITEM,
  d.%VALOR% as DESCONTODESPESA,
  case when cf.APLICACAO in ('A', 'C') or c.ESTADO = 'EX' or coalesce(d.BaseICMSDespInc, 0) <= 0 then 0
    else round(d.BaseICMSDespInc * d.%VALOR% / (coalesce(d.FRETE, 0) + coalesce(d.SEGURO, 0) + coalesce(d.DESPESAS, 0)), 2) end as BASECALCULO,
  0 as BASEST,
  round(coalesce(d.IPIDESPINC, 0) * d.%VALOR% / (coalesce(d.FRETE, 0) + coalesce(d.SEGURO, 0) + coalesce(d.DESPESAS, 0)), 2) as IPI,
  case when coalesce(d.BASECALC, 0) = 0 then 0 else round(coalesce(d.ICM, 0) / d.BASECALC * 100, 2) end as ALIQICMS
from %TABELA% d
  left join LOCAL lo on lo.LOCAL = d.LOCAL
  left join CADASTRO c on c.NUMCAD = d.%PESSOA%
  left join DOCUMENT t on t.CODDOC = d.CODDOC
  left join CODFIS cf on cf.CODFIS = d.CODFIS
where d.%VALOR% > 0 and coalesce(d.SITPGTO, '') <> 'C' and coalesce(d.NUMDOC, 0) <> 0 and coalesce(d.CODFIS, '') <> ''
  and d.NUMINT in (select w.NUMINT from #Sintegra w where w.TABELA = '%TABELA%')
  and t.MODFISCAL in (%MODELOS%) and d.Tipo in (%TIPOS%))sql";

// Gives one line per document for one of the three amounts, and none when that amount is not above
// zero. The document's expense base is shared in proportion: with a base of 30, freight 50,
// insurance 10 and expenses 40, freight gets 30 * 50 / 100 = 15.00. As the amount asked for is
// above zero, the divisor is too, as long as none of the three is negative.
QString BlocoDeDespesa(bool receber, const char *valor, const char *sequencial)
{
    QString s = QString::fromUtf8(kBlocoDeDespesa);
    const bool despesas = qstrcmp(valor, "DESPESAS") == 0;
    // An incoming document is dated by its entry and falls back to the issue date when it has
    // none; an outgoing one is dated by its issue.
    s.replace(QStringLiteral("%DATA%"), receber ? QStringLiteral("d.DATAEMI") : QStringLiteral("coalesce(d.DATENT, d.DATAEMI)"));
    s.replace(QStringLiteral("%SEQUENCIAL%"), QString::fromUtf8(sequencial));
    s.replace(QStringLiteral("%VALOR%"), QString::fromUtf8(valor));
    s.replace(QStringLiteral("%PESSOA%"), receber ? QStringLiteral("CLIENTE") : QStringLiteral("FORNECEDOR"));
    s.replace(QStringLiteral("%MODELOS%"), receber && despesas ? QStringLiteral("'01', '03', '55'") : QStringLiteral("'01', '04', '55'"));
    s.replace(QStringLiteral("%TIPOS%"), receber ? QString::fromUtf8(kSaidas) : QString::fromUtf8("'Entrada', 'Simples Remessa', 'Nota de serviço'"));
    // Last, because the table's name is needed in several places of the template: as a text, in
    // the from and in the test against the work table.
    s.replace(QStringLiteral("%TABELA%"), receber ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG"));
    return s;
}

// Complementary notes are taken from the work table alone, without reading the items. The amount
// is VALORLCTO or, when that is zero, the ICMS: 0 and 18.00 give 18.00. The rate is worked out
// from the row, 18.00 over a base of 100.00 giving 18, and the test for a zero base prevents a
// division by zero.
const char *const kBlocoComplementar = R"sql(select s.TABELA, s.[Situação], s.ESTADO, s.FILIAL, s.DATAFISCAL, s.CHAVE, s.CGCCPF, s.MODFISCAL, s.SERDOC,
  s.NUMDOC, s.CODFIS, 997 as SEQUENCIAL, 0 as ITEM, 0 as CODIGO, '' as COMPLEMENTO, '' as CST, 0 as QUANTIDADE, 0 as VALORITEM,
  case when s.VALORLCTO <> 0 then s.VALORLCTO else s.ICM end as DESCONTODESPESA,
  case when s.APLICACAO in ('A', 'C') or s.ESTADO = 'EX' then 0 else s.BASECALC end as BASECALCULO, 0 as BASEST, s.IPI,
  case when s.BASECALC = 0 then 0 else round(s.ICM / s.BASECALC * 100, 2) end as ALIQICMS
from #Sintegra s
where s.TABELA = '%TABELA%' and s.TIPO = 'Nota Complementar' and s.MODFISCAL in ('01', '04', '55') and s.[Situação] <> 'Cancelado')sql";

QString BlocoComplementar(const char *tabela)
{
    return QString::fromUtf8(kBlocoComplementar).replace(QStringLiteral("%TABELA%"), QString::fromUtf8(tabela));
}

// Builds the thirteen selects that Registro54 unites. The four DOCREC item blocks are kept apart
// by MOVIMENTO and Tipo, so a joined row meets the condition of at most one of them. A new type of
// document needs the same care, or its items come out of two blocks, and the union removes only
// rows that are equal in every column.
std::vector<TBlocoDoRegistro54> CriarBlocos()
{
    // A service note is taken only when the document itself has a CFOP; the other types in the
    // list pass without that test.
    const QString saidas = QString::fromUtf8("s.MOVIMENTO = 'Saída' and d.Tipo in (%1) and (d.Tipo <> 'Nota de Serviço' or coalesce(d.CODFIS, '') <> '')")
                               .arg(QString::fromUtf8(kSaidas));
    // Holds the UTF-8 bytes for the whole function, because BlocoDeItens receives a bare pointer
    // to them. Taking constData() from a temporary and storing the pointer would leave it
    // dangling.
    const QByteArray saidas8 = saidas.toUtf8();
    // an entry transfer for consumption or fixed assets carries no ICMS
    const char *cstTransferencia = "case when s.APLICACAO in ('C', 'A') then coalesce(r.Origem, '') + '90' else coalesce(r.Origem, '') + coalesce(i.CODICMS, '') end";
    // For an APLICACAO of 'C' or 'A' a base of 250.00 becomes 0; for any other it is the same
    // product as kBase. The tax code, base and rate of block 3 test the same two letters, so
    // change the three together.
    const char *baseTransferencia = "case when s.APLICACAO in ('C', 'A') then 0 else round(coalesce(i.BASECALC, 0) * coalesce(i.QTDE, 0), 2) end";
    const char *aliquotaTransferencia = "case when s.APLICACAO in ('C', 'A') then 0 when i.CODICMS in ('00', '10', '20', '70') and i.ALIQICMS <> 100 "
                                        "then coalesce(i.ALIQICMS, 0) else 0 end";
    // The SEQUENCIAL given to each kind of line decides its place in a document: items have 0,
    // freight 991, insurance 992, complementary notes 997 and expenses 999. Registro54 orders by
    // it, so the items of a document come before its extra lines.
    return {
        {1, "DOCREC", "Saídas com itens", BlocoDeItens("DOCREC", saidas8.constData(), true, kDesconto, kCst, kBase, kBaseSt, kAliquota, "i.COMPLEMENTO")},
        {2, "DOCREC", "Retornos de entrada",
         BlocoDeItens("DOCREC", "s.MOVIMENTO = 'Entrada' and d.Tipo = 'Retorno'", true, kDescontoIncluso, kCst, kBase, kBaseSt, kAliquota,
                      "i.COMPLEMENTO")},
        {3, "DOCREC", "Transferências de entrada",
         BlocoDeItens("DOCREC", "s.MOVIMENTO = 'Entrada' and d.Tipo = 'Transferência'", false, kDescontoIncluso, cstTransferencia,
                      baseTransferencia, kBaseSt, aliquotaTransferencia, "i.COMPLEMENTO")},
        {4, "DOCREC", "Transferências de saída",
         BlocoDeItens("DOCREC", "s.MOVIMENTO = 'Saída' and d.Tipo = 'Transferência'", true, kDescontoIncluso, kCst, kBase,
                      "coalesce(i.BASESTRIB, 0)", kAliquota, "i.COMPLEMENTO")},
        {5, "DOCPAG", "Entradas com itens",
         BlocoDeItens("DOCPAG", "d.Tipo in ('Entrada', 'Simples Remessa', 'Nota de serviço', 'Entrada e Serviço', 'Simples Faturamento')", true,
                      kDescontoIncluso, kCst, kBase, "coalesce(i.BASESTRIB, 0)", kAliquota, "i.COMPLEMENT")},
        {6, "DOCREC", "Frete das saídas", BlocoDeDespesa(true, "FRETE", "991")},
        {7, "DOCREC", "Seguro das saídas", BlocoDeDespesa(true, "SEGURO", "992")},
        {8, "DOCREC", "Despesas das saídas", BlocoDeDespesa(true, "DESPESAS", "999")},
        {9, "DOCPAG", "Frete das entradas", BlocoDeDespesa(false, "FRETE", "991")},
        {10, "DOCPAG", "Seguro das entradas", BlocoDeDespesa(false, "SEGURO", "992")},
        {11, "DOCPAG", "Despesas das entradas", BlocoDeDespesa(false, "DESPESAS", "999")},
        {12, "DOCPAG", "Notas complementares de entrada", BlocoComplementar("DOCPAG")},
        {13, "DOCREC", "Notas complementares de saída", BlocoComplementar("DOCREC")},
    };
}

// Joins the blocks with "union", not "union all", because it must drop equal rows: an item whose
// CFOP has two rates in the work table meets two rows there and comes out twice with the same
// values. ITEM, the item's own number, stops two real items with the same content from being
// merged as well.
QString Registro54()
{
    QString sql = QStringLiteral("select u.* from (\n");
    bool primeiro = true;
    for (const TBlocoDoRegistro54 &b : BlocosDoRegistro54()) {
        if (!primeiro)
            sql += QStringLiteral("\nunion\n");
        primeiro = false;
        sql += b.Sql;
    }
    // The branch, state and content tests stand outside the union, so each mark appears once and
    // covers all the blocks; TrocarLinha changes only the first line it finds. The test on CHAVE
    // keeps the "where" valid when the marked lines are blanked.
    sql += QStringLiteral("\n) u\nwhere u.CHAVE is not null\n"
                          "  and u.FILIAL = :FILIAL /*Filial*/\n"
                          "  and u.ESTADO = :ESTADO /*Estado*/\n"
                          "  /*Conteudo*/\n"
                          "order by u.FILIAL, u.CGCCPF, u.SERDOC, u.NUMDOC, u.SEQUENCIAL, u.ITEM");
    return sql;
}

// The document's items under substitution, for the substitution base of its lines.
const char *const kReg54ST = R"sql(select sum(x.Valor) as TotitensST from (
  select floor(coalesce(i.VALOR, 0) * coalesce(i.QTDE, 0) * 100) / 100 + floor(coalesce(i.IPI, 0) * coalesce(i.QTDE, 0) * 100) / 100 as Valor
  from DOCRECIT i inner join REF r on r.Numref = i.NUMREF
  where :TABELA = 'DOCREC' and i.NUMINT = :CHAVE and r.CodICMS in ('10', '60', '70')
  union all
  select floor(coalesce(i.VALOR, 0) * coalesce(i.QTDE, 0) * 100) / 100 + floor(coalesce(i.IPI, 0) * coalesce(i.QTDE, 0) * 100) / 100
  from DOCPAGIT i inner join REF r on r.Numref = i.NUMREF
  where :TABELA <> 'DOCREC' and i.NUMINT = :CHAVE and r.CodICMS in ('10', '60', '70')) x)sql";

// The same sums for every document of the work table at once, a row a document (null when none
// of its items is under substitution): what the per-document statement gives, read in one run.
const char *const kReg54STDosDocumentos = R"sql(select w.TABELA as TABELA, w.CHAVE as CHAVE, x.TotitensST as TotitensST
from (select distinct s.TABELA as TABELA, s.CHAVE as CHAVE from #Sintegra s where s.TABELA in ('DOCREC', 'DOCPAG')) w
left join (select y.TABELA as TABELA, y.CHAVE as CHAVE, sum(y.Valor) as TotitensST from (
    select 'DOCREC' as TABELA, i.NUMINT as CHAVE,
      floor(coalesce(i.VALOR, 0) * coalesce(i.QTDE, 0) * 100) / 100 + floor(coalesce(i.IPI, 0) * coalesce(i.QTDE, 0) * 100) / 100 as Valor
    from DOCRECIT i inner join REF r on r.Numref = i.NUMREF
    where i.NUMINT in (select t.CHAVE from #Sintegra t where t.TABELA = 'DOCREC') and r.CodICMS in ('10', '60', '70')
    union all
    select 'DOCPAG', i.NUMINT,
      floor(coalesce(i.VALOR, 0) * coalesce(i.QTDE, 0) * 100) / 100 + floor(coalesce(i.IPI, 0) * coalesce(i.QTDE, 0) * 100) / 100
    from DOCPAGIT i inner join REF r on r.Numref = i.NUMREF
    where i.NUMINT in (select t.CHAVE from #Sintegra t where t.TABELA = 'DOCPAG') and r.CodICMS in ('10', '60', '70')) y
  group by y.TABELA, y.CHAVE) x on x.TABELA = w.TABELA and x.CHAVE = w.CHAVE)sql";

// The payments are selected in an inner query so that the marked lines can filter by its column
// names, among them the CODFIS that CondicaoDoConteudo writes without an alias. The end of the
// period is tested with <, which is why DefinirParametros gives this dataset the following day as
// DATAFIM. The state that is filtered is the one of the payment's FORNECEDOR.
const char *const kReg55 = R"sql(select x.* from (
  select p.FILIAL as Filial, substring(e.CGC, 1, 8) + coalesce(fi.ESTAB, '') as CNPJ, coalesce(es.[InscriçãoEstadual], '') as [Inscrição Estadual],
    p.DATAPGTO as Datapgto, coalesce(fi.ESTADO, '') as UFSubstituto, coalesce(c.ESTADO, '') as UFFavorecida,
    coalesce(co.NUMBANCO, '') as Banco, coalesce(co.NUMAGENCIA, '') as [Agência], coalesce(p.[NúmeroGNRE], '') as [Número GNRE],
    coalesce(p.VALORLCTO, 0) as Valor, p.DATAVENC as Vencimento, p.[Referência], coalesce(p.Protocolo, '') as Protocolo,
    coalesce(p.CODFIS, '') as CODFIS, coalesce(c.ESTADO, '') as ESTADO
  from DOCPAG p cross join (select top 1 CGC from PEMPRESA) e
    left join CADASTRO c on c.NUMCAD = p.FORNECEDOR
    left join Estados es on es.Estado = c.ESTADO
    left join FILIAL fi on fi.FILIAL = p.FILIAL
    left join DIARIO di on di.NUMLAN = p.NUMLANBCO
    left join CONTA co on co.CODCONTA = di.CODCONTA
  where p.Tipo = 'GNRE' and p.SITPGTO = 'Q' and p.DATAPGTO >= :DATAINI and p.DATAPGTO < :DATAFIM) x
where 1 = 1
  and x.Filial = :FILIAL /*Filial*/
  and x.ESTADO = :ESTADO /*Estado*/
  /*Conteudo*/
order by x.Filial, x.Datapgto)sql";

// Master of Reg_60A, Reg_60D and Reg_60I, which take DataFiscal, Filial and SerieECF from its row
// by name; renaming one of these columns would leave the details without their value. The series
// is the one given in the options, returned on every row and not used as a filter.
const char *const kReg60M = R"sql(select m.[Emissão], m.[Emissão] as DataFiscal, m.ContadorInicioDia, m.ContadorFimDia, m.ContadorRZ, m.ContadorRO,
  m.VendaBruta, m.TotalizadorGeral, m.Filial, :SERIEECF as SerieECF
from Registro60M m
where m.[Emissão] >= :DATAINI and m.[Emissão] < :DATAFIMMAIS1
  and m.Filial = :FILIAL /*Filial*/
order by m.[Emissão])sql";

// The day is compared for equality with the value from the master, so both tables must hold the
// same date and time. The parameters are spelled as the master's columns, and ReabrirDetalhes
// fills them before each reading.
const char *const kReg60A = R"sql(select a.[SituaçãoAlíquota], a.TotalizadorParcial, a.[Emissão], a.Filial, :SerieECF as SerieECF
from Registro60A a
where a.[Emissão] = :DataFiscal and a.[SituaçãoAlíquota] <> 'AT'
  and a.Filial = :Filial /*Filial*/)sql";

// The coupon items of the day: their situation letter, or the rate as four digits.
const char *const kItensDosCupons = R"sql(select 'DOCREC' as TABELA, d.SITPGTO as [Situação], lo.FILIAL, d.DATAEMI as DATAFISCAL, :SerieECF as SerieECF,
    d.NUMINT as CHAVE, t.MODFISCAL, d.NUMDOC, 0 as SEQUENCIAL, i.ID_ITEM as ITEM, i.NUMREF as CODIGO, coalesce(i.QTDE, 0) as QUANTIDADE,
    round(coalesce(i.VALOR, 0) * coalesce(i.QTDE, 0), 2) as VALORITEM, round(coalesce(i.BASECALC, 0) * coalesce(i.QTDE, 0), 2) as BASECALCULO,
    case i.CODICMS when '40' then 'I' when '41' then 'N' when '60' then 'F'
      when '00' then right('0' + cast(cast(coalesce(i.ALIQICMS, 0) * 100 as int) as varchar(10)), 4) end as STALIQ,
    case when i.CODICMS = '00' then coalesce(i.ICM, 0) else 0 end as ICMS
  from DOCRECIT i inner join DOCREC d on d.NUMINT = i.NUMINT inner join DOCUMENT t on t.CODDOC = d.CODDOC
    left join LOCAL lo on lo.LOCAL = d.LOCAL
  where coalesce(i.Componente, 'N') = 'N' and d.Tipo = 'Venda' and coalesce(d.SITPGTO, '') <> 'C' and coalesce(d.NUMDOC, 0) <> 0
    and t.MODFISCAL in ('2B', '2C', '2D') and d.DATSAI >= :DATAINI and d.DATSAI < :DATAFIMMAIS1
    and d.DATAEMI >= :DataFiscal and d.DATAEMI < dateadd(day, 1, :DataFiscal))sql";

// One row per coupon item of the master's day, ordered by coupon and then by item. The day and
// branch come from the Reg_60M row, while DATAINI and DATAFIMMAIS1 stay as set for the whole
// period, so both date ranges in kItensDosCupons apply.
QString Registro60I()
{
    return QStringLiteral("select x.* from (\n") + QString::fromUtf8(kItensDosCupons)
           + QStringLiteral(") x\nwhere 1 = 1\n  and x.FILIAL = :Filial /*Filial*/\norder by x.FILIAL, x.NUMDOC, x.ITEM");
}

// Uses the same items as Reg_60I, added up by product and STALIQ, so a change to kItensDosCupons
// reaches both records and keeps them in step. Two items of one product at rates 7 and 18 stay
// apart as '0700' and '1800': the rate times 100 gets a leading zero and is cut to its last four
// digits. DATAFISCAL must not enter the grouping, or coupons issued at different hours would no
// longer be added together.
QString Registro60D()
{
    // the coupons of the master's day, whatever their hour, summed together
    return QStringLiteral("select x.FILIAL, min(x.DATAFISCAL) as DATAFISCAL, x.SerieECF, x.CODIGO, x.STALIQ, sum(x.QUANTIDADE) as QUANTIDADE,\n"
                          "  sum(x.VALORITEM) as VALOR, sum(x.BASECALCULO) as BASECALCULO, sum(x.ICMS) as ICMS from (\n")
           + QString::fromUtf8(kItensDosCupons)
           + QStringLiteral(") x\nwhere 1 = 1\n  and x.FILIAL = :Filial /*Filial*/\n"
                            "group by x.FILIAL, x.SerieECF, x.CODIGO, x.STALIQ\n"
                            "order by x.FILIAL, x.SerieECF, x.CODIGO, x.STALIQ");
}

// One row per transport document and CFOP, whatever the rates: 100.00 at 12 and 50.00 at 7 give a
// single row of 150.00. The order starts with the date, not the branch, so with all branches their
// documents are mixed by day.
const char *const kReg70 = R"sql(select s.FILIAL, s.CHAVE, s.CGCCPF, s.INSCEST, s.DATAFISCAL, s.ESTADO, s.MODFISCAL, s.SERDOC, s.NUMDOC, s.CODFIS,
  sum(s.ValorContabilBloco) as VALORTOTAL, sum(s.BASECALC) as BASECALCULO, sum(s.ICM) as ICMS, sum(s.[ISENTAS ICMS]) as ISENTASICMS,
  sum(s.[OUTRAS ICMS]) as OUTRASICMS, case when s.Respfretectr = '1' then '1' else '2' end as CIFFOB, s.[Situação]
from #Sintegra s
where s.BLOCO not like 'ICMS ST%' and s.MODFISCAL in ('07', '08', '09', '10', '11', '57')
  and s.FILIAL = :FILIAL /*Filial*/
  and s.ESTADO = :ESTADO /*Estado*/
  /*Conteudo*/
group by s.FILIAL, s.CHAVE, s.CGCCPF, s.INSCEST, s.DATAFISCAL, s.ESTADO, s.MODFISCAL, s.SERDOC, s.NUMDOC, s.CODFIS, s.Respfretectr, s.[Situação]
order by s.DATAFISCAL, s.MODFISCAL, s.CHAVE, s.NUMDOC, s.SERDOC, s.CODFIS)sql";

const char *const kReg71 = R"sql(select s.FILIAL, s.CHAVE, s.CGCCPF, s.INSCEST, s.DATAFISCAL, s.ESTADO, s.MODFISCAL, s.SERDOC, s.NUMDOC, s.CODFIS,
  s.UFREMOUDEST, s.CGCREMOUDEST, s.INSCESTREMOUDEST, o.DATAEMI as [EMISSÃONF], coalesce(td.MODFISCAL, '') as MODELONF,
  coalesce(o.SERDOC, '') as [SÉRIENF], coalesce(o.NUMDOC, 0) as [NÚMERONF], coalesce(o.VALOR, 0) as [VALORNF]
from #Sintegra s
  inner join docori o on o.NUMINT = s.CHAVE
  left join DOCUMENT td on td.CODDOC = o.CODDOC
where s.TABELA = 'DOCREC' and s.TIPO = 'Conhecimento de Transporte' and s.MODFISCAL in ('08', '09', '10', '11')
  and s.FILIAL = :FILIAL /*Filial*/
  and s.ESTADO = :ESTADO /*Estado*/
order by s.DATAFISCAL, s.MODFISCAL, s.CHAVE, s.NUMDOC, s.SERDOC)sql";

const char *const kReg74 = R"sql(select x.* from (select r.* from Registro74(:DATA) r
/*where*/
) x
where 1 = 1
  and x.Filial = :FILIAL /*Filial*/
order by x.Posse, x.Numref)sql";

// The products of the period's documents and, with the inventory, the inventoried ones.
const char *const kReg75 = R"sql(select distinct r.Numref as CODIGO, coalesce(substring(r.Codipi, 1, 8), '') as CODIGONCM,
  coalesce(substring(r.Ident, 1, 53), '') as DESCRICAO, coalesce(r.Unidade, '') as UNIDADE,
  coalesce(r.Origem, '') + coalesce(r.CodICMS, '') as [Situação Tributária], coalesce(r.IPI, 0) as ALIQIPI, coalesce(r.ICMS, 0) as ALIQICMS,
  coalesce(r.REDICMS, 0) as REDUCAO, 0 as BASEST
from (
  select i.NUMREF, s.FILIAL, s.ESTADO, s.CODFIS from DOCRECIT i inner join #Sintegra s on s.TABELA = 'DOCREC' and s.NUMINT = i.NUMINT
  where s.MODFISCAL in ('01', '04', '2D', '55') and s.TIPO not in ('Comum', 'Saída só fiscal', 'Nota Complementar', 'Nota de Serviço')
    and coalesce(i.Componente, 'N') = 'N' and s.[Situação] <> 'Cancelado'
  union
  select i.NUMREF, s.FILIAL, s.ESTADO, s.CODFIS from DOCPAGIT i inner join #Sintegra s on s.TABELA = 'DOCPAG' and s.NUMINT = i.NUMINT
  where s.MODFISCAL in ('01', '04', '55') and s.TIPO not in ('Comum', 'Entrada só fiscal', 'Nota Complementar', 'Nota de Serviço')
    and s.[Situação] <> 'Cancelado'
  union /*Inventario*/
  select v.Numref, v.Filial, v.UF, '' from Registro74(:DATAINI) v /*Inventario*/
  /*where*/
) x inner join REF r on r.Numref = x.NUMREF
where 1 = 1
  and x.FILIAL = :FILIAL /*Filial*/
  and x.ESTADO = :ESTADO /*Estado*/
  /*Conteudo*/
order by r.Numref)sql";

// Reads DOCREC directly, not the work table: what counts is the date in DataAverbacao, so a
// document issued before the period can appear. The end is tested with < against the following
// day, which keeps an hour such as 15:30 on the last day inside. The branch comes from the
// document's LOCAL.
const char *const kReg85 = R"sql(select d.DeclaracaoExportacao, d.DataDeclaracao, d.NaturezaExportacao, d.RegistroExportacao, d.DataRegistro,
  d.ConhecimentoEmbarque, d.DataConhecimento, d.TipoConhecimento, d.PaisDestino, pa.[Código] as [Código do País], d.DataAverbacao,
  d.numdoc, d.dataemi, t.modfiscal, d.serdoc
from DOCREC d
  left join LOCAL lo on lo.LOCAL = d.LOCAL
  left join DOCUMENT t on t.CODDOC = d.CODDOC
  left join [País] pa on pa.Nome = d.PaisDestino
where d.DataAverbacao >= :DATAINI and d.DataAverbacao < :DATAFIMMAIS1
  and lo.FILIAL = :FILIAL /*Filial*/
order by d.DataAverbacao, d.numdoc)sql";

// The stock of 1 January by possession: own places (1), the branch's goods at others (2), others'
// goods held here (3).
const char *const kReg88SP02 = R"sql(select x.Filial, x.Numref, x.[Descrição], x.Unidade, x.CodigoPosse, x.CNPJPossuidor, x.IEPossuidor, x.UFPossuidor,
  x.DataDoEstoque, sum(x.Quantidade) as Quantidade, max(x.ValorUnitario) as ValorUnitario,
  sum(x.Quantidade) * max(x.ValorUnitario) as ValorTotal
from (
  select case when lo.NUMCAD is not null then lo.FilialResponsavel else lo.FILIAL end as Filial, r.Numref, r.Ident as [Descrição], r.Unidade,
    case when lo.NUMCAD is not null then '2' when lo.Terceiro = 'S' then '3' else '1' end as CodigoPosse,
    case when lo.NUMCAD is not null then coalesce(c.CGCCPF, '') when lo.Terceiro = 'S' then coalesce(ct.CGCCPF, '')
      else substring(e.CGC, 1, 8) + coalesce(fi.ESTAB, '') end as CNPJPossuidor,
    case when lo.NUMCAD is not null then coalesce(c.INSCEST, '') when lo.Terceiro = 'S' then coalesce(ct.INSCEST, '') else coalesce(fi.INCEST, '') end as IEPossuidor,
    case when lo.NUMCAD is not null then coalesce(c.ESTADO, '') when lo.Terceiro = 'S' then coalesce(ct.ESTADO, '') else coalesce(fi.ESTADO, '') end as UFPossuidor,
    :DATAESTOQUE as DataDoEstoque,
    dbo.FBuscarEstoqueInicialNoLocal(lo.LOCAL, r.Numref, :PRIMEIRODIA) as Quantidade,
    dbo.FBuscarCustoMedioInicialNaFilial(lo.FILIAL, r.Numref, :PRIMEIRODIA, null, null, null) as ValorUnitario
  from ESTOQUE es inner join LOCAL lo on lo.LOCAL = es.LOCAL inner join REF r on r.Numref = es.NUMREF
    cross join (select top 1 CGC from PEMPRESA) e
    left join FILIAL fi on fi.FILIAL = lo.FILIAL
    left join CADASTRO c on c.NUMCAD = lo.NUMCAD
    left join CADASTRO ct on ct.NUMCAD = lo.ResponsavelTerceiros) x
WHERE Filial=:FILIAL /*Posição 85*/
group by x.Filial, x.Numref, x.[Descrição], x.Unidade, x.CodigoPosse, x.CNPJPossuidor, x.IEPossuidor, x.UFPossuidor, x.DataDoEstoque
having sum(x.Quantidade) > 0
order by x.Numref)sql";

// Groups as Reg_50 does, with the issue date and a few more columns added, and takes entries only.
// The partner's number is named CNPJ here, unlike in the other statements, and a cancelled
// document is shown as 'S'. FILIAL, CHAVE, DATAFISCAL and MODFISCAL must keep their names, because
// Reg_88SP03Dif takes them from this row.
const char *const kReg88SP03 = R"sql(select s.FILIAL, s.CHAVE, s.CGCCPF as CNPJ, s.INSCEST, s.DATAFISCAL, s.ESTADO, s.MODFISCAL, s.SERDOC, s.NUMDOC, s.CODFIS,
  sum(s.ValorContabilBloco) as VALORTOTAL, sum(s.BASECALC) as BASECALCULO, sum(s.ICM) as ICMS, sum(s.[ISENTAS ICMS]) as ISENTASICMS,
  sum(s.[OUTRAS ICMS]) as OUTRASICMS, s.ALIQICMS as AliqICMS, case when s.[Situação] = 'Cancelado' then 'S' else 'N' end as [Situação],
  s.EMITENTENFENTRADA, s.BeneficioFiscal, s.AliquotaInterna, s.DATAEMI as [DataEmissão], s.MicroEmpresaEPP
from #Sintegra s
where s.BLOCO not like 'ICMS ST%' and s.MOVIMENTO = 'Entrada' and s.MODFISCAL in ('01', '04', '06', '21', '22')
  and s.FILIAL = :FILIAL /*Filial*/
  and s.ESTADO = :ESTADO /*Estado*/
group by s.FILIAL, s.CHAVE, s.CGCCPF, s.INSCEST, s.DATAFISCAL, s.ESTADO, s.MODFISCAL, s.SERDOC, s.NUMDOC, s.CODFIS, s.ALIQICMS, s.[Situação],
  s.EMITENTENFENTRADA, s.BeneficioFiscal, s.AliquotaInterna, s.DATAEMI, s.MicroEmpresaEPP
order by s.FILIAL, s.DATAFISCAL, s.MODFISCAL, s.CHAVE, s.CODFIS, s.CGCCPF, s.INSCEST, s.ESTADO, s.SERDOC, s.NUMDOC, s.ALIQICMS)sql";

// One row per row of the work table, without adding up. AliquotaInterna is the ICMSI of MG, or 0
// when the partner is in MG or EX. MicroEmpresaEPP follows the same split: a partner in MG gives
// '0', one in SP with Porte '2' gives '1', and one in SP with any other Porte, or with no FORNEC
// row, gives '2'.
const char *const kReg88SP04 = R"sql(select s.FILIAL, s.CHAVE, s.CGCCPF, s.INSCEST, s.DATAFISCAL, s.ESTADO, s.MODFISCAL, s.SERDOC, s.NUMDOC, s.CODFIS,
  s.ValorContabilBloco as VALORTOTAL, s.BASECALC as BASECALCULO, s.ICM as ICMS, s.[ISENTAS ICMS] as ISENTASICMS, s.[OUTRAS ICMS] as OUTRASICMS,
  case when s.Respfretectr = '1' then '1' else '2' end as CIFFOB, s.[Situação], coalesce(s.ALIQICMS, 0) as [Alíquota],
  case when s.ESTADO in ('MG', 'EX') then 0 else coalesce((select max(u.ICMSI) from Estados u where u.Estado = 'MG'), 0) end as AliquotaInterna,
  s.DATAEMI as [DataEmissão],
  case when s.ESTADO in ('MG', 'EX') then '0' when fo.Porte in ('1', '2') then '1' else '2' end as MicroEmpresaEPP
from #Sintegra s left join FORNEC fo on fo.FORNECEDOR = s.Numcad
where s.MOVIMENTO = 'Entrada' and s.MODFISCAL in ('07', '08', '09', '10', '11', '26')
  and s.FILIAL = :FILIAL /*Filial*/
  and s.ESTADO = :ESTADO /*Estado*/
order by s.FILIAL, s.DATAFISCAL, s.MODFISCAL, s.CHAVE, s.NUMDOC, s.SERDOC, s.CODFIS)sql";

// Each entry has the dataset's name, its master and the lines. An empty master means that
// AbrirConjuntos opens the dataset at once; a filled one makes it a detail, read again as the
// master's rows pass. Reg_50Dif and Reg_88SP03Dif share one statement, since their masters offer
// the same four columns.
std::vector<TConsultaDoSintegra> CriarConsultas()
{
    return {
        {"Reg_10_11_90", "", Linhas(kReg10)},
        {"Reg_50", "", Linhas(kReg50)},
        {"Reg_50Dif", "Reg_50", Linhas(kReg50Dif)},
        {"Reg_51", "", Linhas(kReg51)},
        {"Reg_53", "", Linhas(kReg53)},
        {"Reg_54", "", Registro54().split(u'\n')},
        {"Reg_54ST", "Reg_54", Linhas(kReg54ST)},
        {"Reg_55", "", Linhas(kReg55)},
        {"Reg_60M", "", Linhas(kReg60M)},
        {"Reg_60A", "Reg_60M", Linhas(kReg60A)},
        {"Reg_60D", "Reg_60M", Registro60D().split(u'\n')},
        {"Reg_60I", "Reg_60M", Registro60I().split(u'\n')},
        {"Reg_70", "", Linhas(kReg70)},
        {"Reg_71", "", Linhas(kReg71)},
        {"Reg_74", "", Linhas(kReg74)},
        {"Reg_75", "", Linhas(kReg75)},
        {"Reg_85", "", Linhas(kReg85)},
        {"Reg_88SP02", "", Linhas(kReg88SP02)},
        {"Reg_88SP03", "", Linhas(kReg88SP03)},
        {"Reg_88SP03Dif", "Reg_88SP03", Linhas(kReg50Dif)},
        {"Reg_88SP04", "", Linhas(kReg88SP04)},
    };
}

}

// Its TABELA and CHAVE columns are the key under which the generator finds a document's row, so
// they have to stay in the select.
QStringList Registro54STDosDocumentos()
{
    return Linhas(kReg54STDosDocumentos);
}

// Takes DATAINI and DATAFIM and creates the table by selecting into it. It must run before the
// statements that read #Sintegra, and the table must not exist yet.
QString CriacaoDaTabelaDoSintegra()
{
    return QString::fromUtf8(kCriacao);
}

QString RemocaoDaTabelaDoSintegra()
{
    return QStringLiteral("drop table #Sintegra");
}

// The static is built on the first call, and C++ guarantees that two threads calling at once build
// it only once.
const std::vector<TBlocoDoRegistro54> &BlocosDoRegistro54()
{
    static const std::vector<TBlocoDoRegistro54> blocos = CriarBlocos();
    return blocos;
}

// The generator compares the address of this list with the one it was given to know whether it
// runs on the standard statements. It must therefore stay a single object returned by reference; a
// copy would turn off the reading of Reg_54ST for all documents at once.
const std::vector<TConsultaDoSintegra> &ConsultasDoSintegra()
{
    static const std::vector<TConsultaDoSintegra> consultas = CriarConsultas();
    return consultas;
}

// Ignores case in the name. An unknown name raises, so the reference returned is always valid, and
// it stays so because the list is a static.
const TConsultaDoSintegra &ConsultaDoSintegra(const QString &nome)
{
    for (const TConsultaDoSintegra &c : ConsultasDoSintegra())
        if (nome.compare(QString::fromUtf8(c.Nome), Qt::CaseInsensitive) == 0)
            return c;
    throw db::Error(QStringLiteral("Conjunto de dados do arquivo fiscal desconhecido: %1").arg(nome));
}

// States which marked lines change when all branches or all states are wanted, and which line
// takes the content condition. A statement not listed stays as written: Reg_50Dif, Reg_54ST and
// Reg_88SP03Dif get their values from the master's row. For all branches Reg_50 also changes its
// order, moving FILIAL from first to last so that documents run by date across branches. Each mark
// named here must exist in its statement.
const std::vector<TAjusteDaConsulta> &AjustesDasConsultas()
{
    static const std::vector<TAjusteDaConsulta> ajustes = {
        {"Reg_10_11_90", {{"/*Filial*/", ""}}, {}, ""},
        {"Reg_50", {{"/*Filial*/", ""}, {"/*Ordem*/", "order by s.DATAFISCAL, s.MODFISCAL, s.CHAVE, s.CODFIS, s.CGCCPF, s.INSCEST, s.ESTADO, s.SERDOC, "
                                                       "s.NUMDOC, s.ALIQICMS, s.FILIAL"}},
         {{"/*Estado*/", ""}}, "/*Conteudo*/"},
        {"Reg_51", {{"/*Filial*/", ""}}, {{"/*Estado*/", ""}}, "/*Conteudo*/"},
        {"Reg_53", {{"/*Filial*/", ""}}, {{"/*Estado*/", ""}}, "/*Conteudo*/"},
        {"Reg_54", {{"/*Filial*/", ""}}, {{"/*Estado*/", ""}}, "/*Conteudo*/"},
        {"Reg_55", {{"/*Filial*/", ""}}, {{"/*Estado*/", ""}}, "/*Conteudo*/"},
        {"Reg_70", {{"/*Filial*/", ""}}, {{"/*Estado*/", ""}}, "/*Conteudo*/"},
        {"Reg_71", {{"/*Filial*/", ""}}, {{"/*Estado*/", ""}}, ""},
        {"Reg_60M", {{"/*Filial*/", ""}}, {}, ""},
        {"Reg_60A", {{"/*Filial*/", ""}}, {}, ""},
        {"Reg_60I", {{"/*Filial*/", ""}}, {}, ""},
        {"Reg_60D", {{"/*Filial*/", ""}}, {}, ""},
        {"Reg_74", {{"/*Filial*/", ""}}, {}, ""},
        {"Reg_75", {{"/*Filial*/", ""}}, {{"/*Estado*/", ""}}, "/*Conteudo*/"},
        {"Reg_85", {{"/*Filial*/", ""}}, {}, ""},
        {"Reg_88SP02", {{"/*Posição 85*/", ""}}, {}, ""},
        {"Reg_88SP03", {{"/*Filial*/", ""}}, {{"/*Estado*/", ""}}, ""},
        {"Reg_88SP04", {{"/*Filial*/", ""}}, {{"/*Estado*/", ""}}, ""},
    };
    return ajustes;
}

namespace {

void TrocarLinha(QStringList &linhas, const char *marca, const QString &texto)
{
    const QString m = QString::fromUtf8(marca);
    for (QString &l : linhas)
        if (l.contains(m)) {
            l = texto;
            return;
        }
    // Raising here makes a mark lost while editing the SQL show up at once. Passing over it would
    // leave a condition on a branch or state for which no value is set.
    throw db::Error(QStringLiteral("Linha marcada %1 não encontrada na consulta do arquivo fiscal").arg(m));
}

}

QStringList LinhasAjustadas(const TConsultaDoSintegra &consulta, bool todasAsFiliais, bool todosOsEstados, const QString &condicaoDoConteudo)
{
    return LinhasAjustadas(consulta, AjustesDasConsultas(), todasAsFiliais, todosOsEstados, condicaoDoConteudo);
}

// Changes are made one after the other on the same lines, so a replacement text must not contain a
// mark that a later step looks for. A statement without an entry in ajustes comes back as it was.
QStringList LinhasAjustadas(const TConsultaDoSintegra &consulta, const std::vector<TAjusteDaConsulta> &ajustes, bool todasAsFiliais,
                            bool todosOsEstados, const QString &condicaoDoConteudo)
{
    // A copy, so the shared statement keeps its marks for the next generation with other options.
    QStringList linhas = consulta.Linhas;
    for (const TAjusteDaConsulta &a : ajustes) {
        // Conjunto may name several datasets separated by a comma and one space. The names are
        // compared whole after the split, so an entry for Reg_50 does not touch Reg_50Dif.
        if (!QString::fromUtf8(a.Conjunto).split(QStringLiteral(", ")).contains(QString::fromUtf8(consulta.Nome)))
            continue;
        if (todasAsFiliais)
            for (const TTrocaDeLinha &t : a.SemFilial)
                TrocarLinha(linhas, t.Marca, QString::fromUtf8(t.Texto));
        if (todosOsEstados)
            for (const TTrocaDeLinha &t : a.SemEstado)
                TrocarLinha(linhas, t.Marca, QString::fromUtf8(t.Texto));
        // Done for every choice of content: without a condition the marked line becomes blank.
        // With "Entradas" it becomes "  AND substring(CODFIS,1,1) in ('1', '2', '3')".
        if (*a.LinhaDoConteudo)
            TrocarLinha(linhas, a.LinhaDoConteudo, condicaoDoConteudo.isEmpty() ? QString() : QStringLiteral("  ") + condicaoDoConteudo);
    }
    return linhas;
}

// The digit at the start of each text is what reaches the layout as NATUREZA, through
// NumeroDoTexto, so it must stay the first character.
const QStringList &NaturezasDasOperacoes()
{
    static const QStringList l{QString::fromUtf8("1 - Interestaduais - apenas as sujeitas ao regime de ST"),
                               QString::fromUtf8("2 - Interestaduais - com ou sem Substituiçao Tributária"),
                               QString::fromUtf8("3 - Totalidade das operaçoes do informante")};
    return l;
}

// As with the natures, only the leading digit is passed on, here as FINALIDADE: "3. Retificaçao
// aditiva" gives 3.
const QStringList &FinalidadesDoArquivo()
{
    static const QStringList l{QString::fromUtf8("1. Normal"), QString::fromUtf8("2. Retificaçao total"), QString::fromUtf8("3. Retificaçao aditiva"),
                               QString::fromUtf8("4. Retificaçao corretiva"), QString::fromUtf8("5. Desfazimento de negócio")};
    return l;
}

// CondicaoDoConteudo compares with the second and third texts by position, so changing the order
// here would exchange entries and exits.
const QStringList &ConteudosDoArquivo()
{
    static const QStringList l{QString::fromUtf8("Entradas e Saídas"), QString::fromUtf8("Entradas"), QString::fromUtf8("Saídas")};
    return l;
}

// Reads a single digit: "2 - Interestaduais" gives 2 and "12" would give 1. An empty text, or one
// that starts with anything else, even a space, gives 0.
int NumeroDoTexto(const QString &texto)
{
    return !texto.isEmpty() && texto[0].isDigit() ? texto[0].digitValue() : 0;
}

// Chooses by the first digit of the CFOP: 1102 passes for entries and 5102 for exits. The text
// must be equal to the one in the list, and any other, an empty one included, gives no condition.
// CODFIS has no alias because the same condition goes into statements that call their source s, u
// or x.
QString CondicaoDoConteudo(const QString &conteudo)
{
    if (conteudo == ConteudosDoArquivo()[1])
        return QStringLiteral("AND substring(CODFIS,1,1) in ('1', '2', '3')");
    if (conteudo == ConteudosDoArquivo()[2])
        return QStringLiteral("AND substring(CODFIS,1,1) in ('5', '6', '7')");
    return {};
}

}
