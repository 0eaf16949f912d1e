/*
 * Describes the list of documents to issue and builds its statement. One table of columns feeds
 * the grid, the filter's fields and the columns allowed for ordering, while SqlDaLista supplies
 * values under the same names. A search goes through ClausulaDeOrdem, which turns a column into a
 * clause or raises, and then SqlComFiltroEOrdem, which puts condition and clause in the places the
 * statement marks for them.
 */
#include "nfe/balcao/ListaDeDocumentos.h"

#include "Repositorio/core/Excecoes.h"
#include "nfe/nota/LoteEnvioNFE.h"

namespace nfe {

namespace {

// Each name must match a column of SqlDaLista. An empty title keeps the column out of the grid,
// yet it can still be filtered and ordered by. The width also sets the filter's text size, so it
// is more than a matter of looks.
const ColunaDaLista kColunas[] = {
    {"Movimento", "Movimento", 7},
    {"TIPO", "Tipo", 37},
    {"NUMINT", "Interno", 9},
    {"CODDOC", "Documento", 3},
    {"NUMDOC", "Número", 9},
    {"SERDOC", "Série", 3},
    {"CLIENTE", "Cadastro", 9},
    {"NOMECAD", "Nome", 50},
    {"DATAEMI", "Emissão", 10},
    {"Situação", "Situação", 21},
    {"Recibo", "Recibo do Lote", 15},
    {"Protocolo", "Protocolo da Autorização", 15},
    {"StatusSEFAZ", "Status SEFAZ", 3},
    {"Motivo", "Mensagem", 60},
    {"ProtocoloCancelamento", "Protocolo do Cancelamento", 15},
    {"Contigência", "Contingência", 1},
    {"Chave", "Chave", 44},
    {"CCeProtocolo", "Protocolo CCe", 20},
    {"ID_DADOSNFE20", "ID do Lote", 9},
    {"CCeDataCorreção", "Data / Hora CCe", 18},
    {"CCeNumeroCorreção", "Número CCe", 9},
    {"CCeTextoCorreção", "Texto CCe", 60},
    {"Tabela", "", 6},
    {"StatusInterno", "", 1},
    {"JustificativaCancelamento", "", 60},
    {"SeqCancelamento", "", 9},
    {"DataCancelamento", "", 18},
    {"DestinoCancelamento", "", 1},
    {"Email", "", 60},
    {"ComplementoRetornoDeVenda", "", 1},
    {"CODFIS", "", 4},
    {"MODFISCAL", "", 2},
};

// Each half names the same columns; the record's are the same in both.
const char *const kColunasDoRegistro = R"sql(
    l.Recibo, l.Protocolo, l.StatusSEFAZ, l.Motivo, l.ProtocoloCancelamento,
    case when l.[Contigência] is null then 'N' when l.[Contigência] = 'S' then '2' else l.[Contigência] end as [Contigência],
    l.Chave, l.CCeProtocolo, d.ID_DADOSNFE20, l.[CCeDataCorreção], l.[CCeNumeroCorreção], l.[CCeTextoCorreção],)sql";

const char *const kColunasDoCancelamento = R"sql(
    l.JustificativaCancelamento, l.SeqCancelamento, l.DataCancelamento, l.DestinoCancelamento, c.EMAIL as Email,)sql";

// A document with no row in LoteEnvioNFE has a null status, which counts as '0'; a status missing
// from SituacoesDaNota shows as blank. The texts go between quotes as they are, so none may
// contain an apostrophe.
QString CasoDaSituacao()
{
    QString s = QStringLiteral("case coalesce(l.StatusInterno, '0')");
    for (const SituacaoDaNota &x : SituacoesDaNota())
        s += QStringLiteral(" when '%1' then '%2'").arg(QString::fromLatin1(x.Valor), QString::fromUtf8(x.Texto));
    return s + QString::fromUtf8(" else '' end as [Situação],");
}

} // namespace

std::span<const ColunaDaLista> ColunasDaLista()
{
    return kColunas;
}

// Produces one line per titled column with name, width and title parted by tabs: NUMDOC gives
// "NUMDOC", "9" and "Número".
QStringList ColunasDaGradeDe(std::span<const ColunaDaLista> colunas)
{
    QStringList l;
    for (const ColunaDaLista &c : colunas)
        if (*c.Titulo)
            l << QStringLiteral("%1\t%2\t%3").arg(QString::fromUtf8(c.Nome)).arg(c.Largura).arg(QString::fromUtf8(c.Titulo));
    return l;
}

QStringList ColunasDaGrade()
{
    return ColunasDaGradeDe(kColunas);
}

// A column in neither list below is taken as text, so a new number or date column must be added
// there too. Text gets one character more than its width: Chave, 44 wide, gets 45. The brackets
// let accented names stand in the condition.
std::vector<TInfoCampoFiltro> CamposDoFiltroDe(std::span<const ColunaDaLista> colunas)
{
    static const QStringList inteiros{"NUMINT", "NUMDOC", "CLIENTE", "ID_DADOSNFE20", QString::fromUtf8("CCeNumeroCorreção"), "SeqCancelamento"};
    static const QStringList datas{"DATAEMI", QString::fromUtf8("CCeDataCorreção"), "DataCancelamento"};
    std::vector<TInfoCampoFiltro> campos;
    for (const ColunaDaLista &c : colunas) {
        const QString nome = QString::fromUtf8(c.Nome);
        TInfoCampoFiltro f;
        f.Nome = *c.Titulo ? QString::fromUtf8(c.Titulo) : nome;
        f.NomeCompleto = u'[' + nome + u']';
        if (inteiros.contains(nome)) {
            f.TipoDado = db::FieldType::Integer;
        } else if (datas.contains(nome)) {
            f.TipoDado = db::FieldType::DateTime;
        } else {
            f.TipoDado = db::FieldType::String;
            f.Tamanho = c.Largura + 1;
        }
        campos.push_back(f);
    }
    return campos;
}

std::vector<TInfoCampoFiltro> CamposDoFiltro()
{
    return CamposDoFiltroDe(kColunas);
}

// DOCREC and DOCPAG each give one half, and the union pairs columns by position, so a column added
// to one half must go in the same place in the other. The outer select exists so that filter and
// order can use names such as Situação, which are only made inside. The left join on LoteEnvioNFE
// keeps documents that were never sent. Besides the period and branch, the desk has to set
// :ModFiscal.
QString SqlDaLista()
{
    const QString situacao = CasoDaSituacao();
    const QString registro = QString::fromUtf8(kColunasDoRegistro);
    const QString cancelamento = QString::fromUtf8(kColunasDoCancelamento);
    return QString::fromUtf8(R"sql(select * from (
  select case when d.TIPO = 'Retorno' then 'Entrada' else 'Saída' end as Movimento,
    case when d.TIPO = 'Simples Faturamento' and d.DocSaidaEstornado is not null then 'Nota complementar de valor ou ICMS ST'
         when d.TIPO in ('Simples Faturamento', 'Simples Remessa') and d.CODFIS = '5929' then 'NF vinculada a ECF'
         when d.TIPO = 'Simples remessa' and d.DocEntradaEstornado is not null then 'Simples Remessa Devolução'
         when d.TIPO = 'Transferência' and d.DocSaidaEstornado is not null then 'Transferência Devolução'
         else d.TIPO end as TIPO,
    d.NUMINT, d.CODDOC, d.NUMDOC,
    case when ltrim(rtrim(coalesce(d.SERDOC, ''))) = '' then '0' else ltrim(rtrim(d.SERDOC)) end as SERDOC,
    d.CLIENTE, c.NOMECAD, d.DATAEMI, )sql") + situacao + registro + QString::fromUtf8(R"sql(
    'DOCREC' as Tabela, coalesce(l.StatusInterno, '0') as StatusInterno,)sql") + cancelamento + QString::fromUtf8(R"sql(
    'N' as ComplementoRetornoDeVenda, d.CODFIS, t.MODFISCAL
  from DOCREC d
    left join CADASTRO c on c.NUMCAD = d.CLIENTE
    left join LoteEnvioNFE l on l.ID_DadosNFE = d.ID_DADOSNFE20
    inner join DOCUMENT t on t.CODDOC = d.CODDOC
  where d.DATAEMI >= :Dataini and d.DATAEMI < :Datafim and d.CODFIS is not null and t.MODFISCAL = :ModFiscal
    and d.LOCAL in (select LOCAL from LOCAL where FILIAL = :FILIAL)
    and ((d.TIPO = 'Retorno' and coalesce(d.[EmissãoNotaFiscal], 'T') = 'P')
      or (d.TIPO <> 'Retorno' and coalesce(t.[EmissãoTerceiros], 'N') <> 'S'))
  union all
  select 'Entrada' as Movimento,
    case when d.TIPO = 'Simples remessa' and d.DocSaidaEstornado is not null then 'Simples Remessa Retorno' else d.TIPO end as TIPO,
    d.NUMINT, d.CODDOC, d.NUMDOC,
    case when ltrim(rtrim(coalesce(d.SERDOC, ''))) = '' then '0' else ltrim(rtrim(d.SERDOC)) end as SERDOC,
    d.FORNECEDOR as CLIENTE, c.NOMECAD, d.DATAEMI, )sql") + situacao + registro + QString::fromUtf8(R"sql(
    'DOCPAG' as Tabela, coalesce(l.StatusInterno, '0') as StatusInterno,)sql") + cancelamento + QString::fromUtf8(R"sql(
    d.ComplementoRetornoDeVenda, d.CODFIS, t.MODFISCAL
  from DOCPAG d
    left join CADASTRO c on c.NUMCAD = d.FORNECEDOR
    left join LoteEnvioNFE l on l.ID_DadosNFE = d.ID_DADOSNFE20
    inner join DOCUMENT t on t.CODDOC = d.CODDOC
  where d.DATAEMI >= :Dataini and d.DATAEMI < :Datafim and d.CODFIS is not null and t.MODFISCAL = :ModFiscal
    and d.LOCAL in (select LOCAL from LOCAL where FILIAL = :FILIAL)
    and coalesce(d.[EmissãoNotaFiscal], 'T') = 'P'
) x
/*FILTRO*/
/*ORDEM*/)sql");
}

// A blank condition removes the whole where line, since the keyword alone would not be valid SQL.
QString LinhaDoFiltro(const QString &condicao)
{
    return condicao.trimmed().isEmpty() ? QString() : QStringLiteral("where ") + condicao;
}

QString ClausulaDeOrdem(const QString &coluna)
{
    const QString c = coluna.trimmed();
    // NUMINT is handled apart because the general form would name it twice in one ORDER BY, which
    // SQL Server refuses.
    if (c.isEmpty() || c.compare(QLatin1String("NUMINT"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("ORDER BY NUMINT");
    // The clause is built from the table's own spelling and never from the caller's text:
    // "nomecad" gives "ORDER BY [NOMECAD], NUMINT ". The internal number comes second so that rows
    // with equal values keep a steady order.
    for (const ColunaDaLista &k : kColunas)
        if (c.compare(QString::fromUtf8(k.Nome), Qt::CaseInsensitive) == 0)
            return QStringLiteral("ORDER BY [") + QString::fromUtf8(k.Nome) + QStringLiteral("], NUMINT ");
    throw EErro(QString::fromUtf8("A lista não pode ser ordenada por \"%1\"").arg(c));
}

// The clause is inserted as given, so it should come from ClausulaDeOrdem, and the condition must
// use the outer column names.
QString SqlComFiltroEOrdem(const QString &condicao, const QString &clausulaDeOrdem)
{
    QString sql = SqlDaLista();
    sql.replace(QStringLiteral("/*FILTRO*/"), LinhaDoFiltro(condicao));
    sql.replace(QStringLiteral("/*ORDEM*/"), clausulaDeOrdem);
    return sql;
}

} // namespace nfe
