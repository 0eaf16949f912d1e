/*
 * Builds the SQL that lists electronic notes from DOCREC and DOCPAG, together with the column
 * table that describes its result. One table of columns feeds the grid, the filter fields and the
 * check on sort names, so its names have to match the aliases the query returns. The query carries
 * two markers, which SqlComFiltroEOrdemV2 replaces with a condition and an order clause. The text
 * keeps :Dataini, :Datafim and :FILIAL as parameters to be bound before it runs.
 */
#include "nfe/v2/ListaNfeV2.h"

#include "Repositorio/core/Excecoes.h"
#include "nfe/nota/LoteEnvioNFE.h"

namespace nfe::v2 {

namespace {

// The first field of each row is also the SQL alias, accents and spelling included: "Contigência"
// is the column's name, while "Contingência" is only its caption. Renaming one here without the
// query breaks sorting by it.
const ColunaDaLista kColunas[] = {
    {"Movimento", "Movimento", 10},
    {"TIPO", "Tipo", 20},
    {"NUMINT", "Interno", 7},
    {"CODDOC", "Documento", 3},
    {"NUMDOC", "Número", 8},
    {"SERDOC", "Série", 5},
    {"CLIENTE", "Cadastro", 7},
    {"NOMECAD", "Nome", 30},
    {"DATAEMI", "Emissão", 10},
    {"Situação", "Situação", 25},
    {"Recibo", "Recibo do Lote", 15},
    {"Protocolo", "Protocolo da Autorização", 20},
    {"StatusSEFAZ", "Status SEFAZ", 3},
    {"Motivo", "Mensagem", 50},
    {"ProtocoloCancelamento", "Protocolo do Cancelamento", 15},
    {"Contigência", "Contingência", 1},
    {"Chave", "Chave", 44},
    {"CCeNumeroCorreção", "Número CCe", 10},
    {"CCeDataCorreção", "Data / Hora CCe", 12},
    {"CCeProtocolo", "Protocolo CCe", 20},
    {"CCeTextoCorreção", "Texto CCe", 100},
    {"ID_DADOSNFE20", "ID do Lote", 10},
    {"Tabela", "", 6},
    {"StatusInterno", "", 1},
    {"CODFIS", "", 4},
    {"Email", "", 60},
    {"JustificativaCancelamento", "", 60},
    {"SeqCancelamento", "", 9},
    {"DataCancelamento", "", 18},
    {"DestinoCancelamento", "", 1},
};

// Turns the status codes into a SQL case expression. A note with no LoteEnvioNFE row has a null
// status and is treated as '0'; a code outside the list gives an empty text. The trailing comma is
// needed because the record's columns follow directly.
QString CasoDaSituacao()
{
    QString s = QStringLiteral("case coalesce(l.StatusInterno, '0')");
    for (const SituacaoDaNota &x : SituacoesDaNota())
        s += QStringLiteral(" when '%1' then '%2'").arg(QString::fromLatin1(x.Valor), QString::fromUtf8(x.Texto));
    return s + QString::fromUtf8(" else '' end as [Situação],");
}

// The record's columns, the same in both halves. A contingency mark shows as the emission type it
// stands for, so a note of type 6 or 7 is seen as one in contingency.
const char *const kColunasDoRegistro = R"sql(
    coalesce(l.StatusInterno, '0') as StatusInterno,
    case when l.[Contigência] is null or l.[Contigência] = 'N' then 'N' when l.[Contigência] = 'S' then '2' else l.[Contigência] end as [Contigência],
    l.Recibo, l.Protocolo, l.StatusSEFAZ, l.Motivo, l.ProtocoloCancelamento, l.JustificativaCancelamento, l.SeqCancelamento,
    l.DataCancelamento, l.DestinoCancelamento, l.Chave, l.[CCeTextoCorreção], l.[CCeNumeroCorreção], l.CCeProtocolo, l.[CCeDataCorreção])sql";

} // namespace

// The span views a static array, so it stays valid for the whole run and the caller owns nothing.
std::span<const ColunaDaLista> ColunasDaListaV2()
{
    return kColunas;
}

QStringList ColunasDaGradeV2()
{
    return ColunasDaGradeDe(kColunas);
}

std::vector<TInfoCampoFiltro> CamposDoFiltroV2()
{
    return CamposDoFiltroDe(kColunas);
}

QString SqlDaListaV2()
{
    // Both fragments go into both halves in the same place, because union all pairs columns by
    // position, not by name. A column added to one half needs its counterpart at the same position
    // in the other.
    const QString situacao = CasoDaSituacao();
    // :Datafim is exclusive: to list 1 to 31 January, bind 1 February, or notes of the 31st are
    // lost. The left joins keep notes that have no CADASTRO or LoteEnvioNFE row.
    const QString registro = QString::fromUtf8(kColunasDoRegistro);
    // the period's last day whole: up to the next day's start
    return QString::fromUtf8(R"sql(select * from (
  select case when d.TIPO = 'Retorno' then 'Entrada' else 'Saída' end as Movimento, 'DOCREC' as Tabela,
    case when d.TIPO = 'Simples Faturamento' and d.DocSaidaEstornado is not null then 'Nota complementar de valor'
         when d.TIPO = 'Simples Faturamento' and d.CODFIS = '5929' then 'NF vinculada a ECF'
         else d.TIPO end as TIPO,
    d.NUMINT, d.CODDOC, d.NUMDOC, d.DATAEMI, d.CODFIS, d.ID_DADOSNFE20,
    case when ltrim(rtrim(coalesce(d.SERDOC, ''))) = '' then '0' else ltrim(rtrim(d.SERDOC)) end as SERDOC,
    d.CLIENTE, c.NOMECAD, c.EMAIL as Email, )sql") + situacao + registro + QString::fromUtf8(R"sql(
  from DOCREC d
    inner join DOCUMENT t on t.CODDOC = d.CODDOC
    left join CADASTRO c on c.NUMCAD = d.CLIENTE
    left join LoteEnvioNFE l on l.ID_DadosNFE = d.ID_DADOSNFE20
  where d.DATAEMI >= :Dataini and d.DATAEMI < :Datafim and d.CODFIS is not null and t.MODFISCAL = '55'
    and d.LOCAL in (select LOCAL from LOCAL where FILIAL = :FILIAL)
    and ((d.TIPO = 'Retorno' and coalesce(d.[EmissãoNotaFiscal], 'T') = 'P')
      or (d.TIPO <> 'Retorno' and coalesce(t.[EmissãoTerceiros], 'N') <> 'S'))
  union all
  select 'Entrada' as Movimento, 'DOCPAG' as Tabela, d.TIPO,
    d.NUMINT, d.CODDOC, d.NUMDOC, d.DATAEMI, d.CODFIS, d.ID_DADOSNFE20,
    case when ltrim(rtrim(coalesce(d.SERDOC, ''))) = '' then '0' else ltrim(rtrim(d.SERDOC)) end as SERDOC,
    d.FORNECEDOR as CLIENTE, c.NOMECAD, c.EMAIL as Email, )sql") + situacao + registro + QString::fromUtf8(R"sql(
  from DOCPAG d
    inner join DOCUMENT t on t.CODDOC = d.CODDOC
    left join CADASTRO c on c.NUMCAD = d.FORNECEDOR
    left join LoteEnvioNFE l on l.ID_DadosNFE = d.ID_DADOSNFE20
  where d.DATAEMI >= :Dataini and d.DATAEMI < :Datafim and d.CODFIS is not null and t.MODFISCAL = '55'
    and d.LOCAL in (select LOCAL from LOCAL where FILIAL = :FILIAL)
    and coalesce(d.[EmissãoNotaFiscal], 'T') = 'P'
) x
/*FILTRO*/
/*ORDEM*/)sql");
}

// Gives the order clause for a column name, ignoring case and outer spaces: " cliente " yields
// "ORDER BY [CLIENTE], NUMINT ".
QString ClausulaDeOrdemV2(const QString &coluna)
{
    const QString c = coluna.trimmed();
    // NUMINT is handled apart because SQL Server rejects a column repeated in ORDER BY, and the
    // general case below appends it as the tie-breaker.
    if (c.isEmpty() || c.compare(QLatin1String("NUMINT"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("ORDER BY NUMINT");
    // The clause takes the name from the table, not the caller's text, so an unknown name never
    // reaches the SQL and ends in the exception.
    for (const ColunaDaLista &k : kColunas)
        if (c.compare(QString::fromUtf8(k.Nome), Qt::CaseInsensitive) == 0)
            return QStringLiteral("ORDER BY [") + QString::fromUtf8(k.Nome) + QStringLiteral("], NUMINT ");
    throw EErro(QString::fromUtf8("A lista não pode ser ordenada por \"%1\"").arg(c));
}

QString SqlComFiltroEOrdemV2(const QString &condicao, const QString &clausulaDeOrdem)
{
    QString sql = SqlDaListaV2();
    // The marker sits outside the union, so the condition applies to both halves and must use the
    // result's aliases: CLIENTE also finds a DOCPAG supplier, and computed columns such as
    // Situação can be tested.
    sql.replace(QStringLiteral("/*FILTRO*/"), LinhaDoFiltro(condicao));
    // The clause is inserted as it stands, so it has to be complete, as ClausulaDeOrdemV2 returns
    // it.
    sql.replace(QStringLiteral("/*ORDEM*/"), clausulaDeOrdem);
    return sql;
}

} // namespace nfe::v2
