/*
 * Builds the SQL text of the desk's list and describes its columns. The column table serves both
 * the grid and the ordering: a requested order is looked up in it, and the table's own spelling
 * goes into the clause. SqlComFiltroEOrdemCTe then puts the condition and that clause in place of
 * the two markers.
 */
#include "CTE/balcao/ListaDoCTe.h"

#include "CTE/balcao/EstadosDoCTe.h"
#include "Repositorio/core/Excecoes.h"

namespace cte {

namespace {

// A name here must match a column of the statement below, since it is used in ORDER BY. Columns
// with an empty title can still be sorted by.
constexpr ColunaDaListaCTe kColunasCTe[] = {
    {"TIPO", "Tipo"},
    {"NUMINT", "Interno"},
    {"CODDOC", "Documento"},
    {"NUMDOC", "Número"},
    {"SERDOC", "Série"},
    {"CLIENTE", "Cadastro"},
    {"NOMECAD", "Nome"},
    {"DATAEMI", "Emissão"},
    {"Situação", "Situação"},
    {"Recibo", "Recibo do Lote"},
    {"Protocolo", "Protocolo da Autorização"},
    {"StatusSEFAZ", "Status SEFAZ"},
    {"Motivo", "Mensagem"},
    {"ProtocoloCancelamento", "Protocolo do Cancelamento"},
    {"Contigência", "Contingência"},
    {"Chave", "Chave"},
    {"ID_DADOSNFE20", "ID do Lote"},
    {"CODFIS", ""},
    {"Email", ""},
    {"StatusInterno", ""},
    {"JustificativaCancelamento", ""},
    {"SeqCancelamento", ""},
    {"DataCancelamento", ""},
    {"DestinoCancelamento", ""},
    {"CCeTextoCorreção", ""},
    {"CCeNumeroCorreção", ""},
    {"CCeProtocolo", ""},
    {"CCeDataCorreção", ""},
};

QString casoDaSituacaoCTe()
{
    // The texts come from StatusDoBalcao, so list and desk agree. There is no else branch: a
    // status without a text, such as "8", gives null.
    QString s = QStringLiteral("case coalesce(l.StatusInterno, '0')");
    for (const auto &st : StatusDoBalcao())
        s += QStringLiteral(" when '%1' then '%2'").arg(QLatin1Char(st.Codigo)).arg(QString::fromUtf8(st.Texto));
    return s + QStringLiteral(" end as [Situação]");
}

}

std::span<const ColunaDaListaCTe> ColunasDaListaCTe() { return kColunasCTe; }

QString SqlDaListaCTe()
{
    // The inner select is wrapped as t so that the filter and the order can use computed columns
    // such as Situação by name. Datafim is exclusive: to include the 31st, pass the 1st of the
    // next month.
    return QString::fromUtf8(R"sql(select * from (
  select d.TIPO, d.NUMINT, d.CODDOC, d.NUMDOC,
    case when ltrim(rtrim(coalesce(d.SERDOC, ''))) = '' then '0' else ltrim(rtrim(d.SERDOC)) end as SERDOC,
    d.CLIENTE, c.NOMECAD, c.EMAIL as Email, d.DATAEMI, d.CODFIS, d.ID_DADOSNFE20,
    coalesce(l.StatusInterno, '0') as StatusInterno, l.Recibo, l.Protocolo, l.StatusSEFAZ, l.Motivo, l.ProtocoloCancelamento,
    l.JustificativaCancelamento, l.SeqCancelamento, l.DataCancelamento, l.DestinoCancelamento, l.Chave,
    l.[CCeTextoCorreção], l.[CCeNumeroCorreção], l.CCeProtocolo, l.[CCeDataCorreção],
    )sql") + casoDaSituacaoCTe() + QString::fromUtf8(R"sql(,
    case when coalesce(l.[Contigência], 'N') in ('N', '') then 'N' when l.[Contigência] = 'S' then '2' else l.[Contigência] end as [Contigência]
  from DOCREC d
    left join CADASTRO c on c.NUMCAD = d.CLIENTE
    left join LoteEnvioNFE l on l.ID_DadosNFE = d.ID_DADOSNFE20
    inner join DOCUMENT t on t.CODDOC = d.CODDOC
  where d.DATAEMI >= :Dataini and d.DATAEMI < :Datafim and d.CODFIS is not null and t.MODFISCAL = '57'
    and d.LOCAL in (select LOCAL from LOCAL where FILIAL = :FILIAL)
) t
/*FILTRO*/
/*ORDEM*/)sql");
}

QString ClausulaDeOrdemCTe(const QString &coluna)
{
    const QString c = coluna.trimmed();
    // Handled apart, or NUMINT would appear twice in the clause. In the other orders it breaks
    // ties, so equal values keep a fixed sequence.
    if (c.isEmpty() || c.compare(QLatin1String("NUMINT"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("ORDER BY NUMINT");
    for (const auto &k : kColunasCTe)
        if (c.compare(QString::fromUtf8(k.Nome), Qt::CaseInsensitive) == 0)
            return QStringLiteral("ORDER BY [") + QString::fromUtf8(k.Nome) + QStringLiteral("], NUMINT ");
    throw EErro(QStringLiteral("A lista não pode ser ordenada por \"%1\"").arg(c));
}

QString SqlComFiltroEOrdemCTe(const QString &condicao, const QString &clausulaDeOrdem)
{
    QString sql = SqlDaListaCTe();
    // An empty condition removes the marker without leaving a bare "where".
    sql.replace(QStringLiteral("/*FILTRO*/"), condicao.trimmed().isEmpty() ? QString() : QStringLiteral("where ") + condicao);
    sql.replace(QStringLiteral("/*ORDEM*/"), clausulaDeOrdem);
    return sql;
}

} // namespace cte
