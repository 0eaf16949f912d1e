/*
 * Supplies the desk's list of service invoices: its columns, its SELECT and its ordering, in a
 * national and a municipal form. The column tables drive both the grid and the accepted order
 * names, and the SELECT must deliver each name in them. Filter and order enter the statement at
 * two marks that are SQL comments, so it remains valid if they are left in place.
 */
#include "NFSENacional/balcao/ListaDaNFSe.h"

#include "NFSENacional/balcao/PassosDoBalcao.h"
#include "NFSENacional/municipal/EstadosDaNFSeMunicipal.h"
#include "Repositorio/core/Excecoes.h"

namespace nfsenacional {

namespace {

// An empty title keeps a column out of the grid, but it is still selected and can still be used to
// order the list.
constexpr ColunaDaListaNFSe kColunas[] = {
    {"NUMINT", "Interno"},
    {"CODDOC", "Documento"},
    {"NUMDOC", "Nº Documento"},
    {"CLIENTE", "Cliente"},
    {"NOMECAD", "Nome"},
    {"DATAEMI", "Emissão"},
    {"Chave", "Chave"},
    {"Situação", "Situação"},
    {"Motivo", "Motivo"},
    {"DataCancelamento", "Data de Cancelamento"},
    {"ID_DADOSNFE", "ID do Lote"},
    {"TIPO", ""},
    {"SERDOC", ""},
    {"StatusInterno", ""},
    {"Protocolo", ""},
    {"CódigoDeVerificação", ""},
    {"JustificativaCancelamento", ""},
};

// Holds the same names as the national table, in another order and with other titles; Chave is
// hidden here, while Protocolo and CódigoDeVerificação are shown. A name added to one table
// belongs in the other too, since ordering consults only the first.
constexpr ColunaDaListaNFSe kColunasMunicipais[] = {
    {"NUMINT", "Interno"},
    {"CODDOC", "Documento"},
    {"NUMDOC", "Nº Documento"},
    {"CLIENTE", "Cliente"},
    {"NOMECAD", "Nome"},
    {"DATAEMI", "Emissão"},
    {"Situação", "Situação"},
    {"Protocolo", "Protocolo do Lote"},
    {"CódigoDeVerificação", "Código de Verificação"},
    {"Motivo", "Motivo"},
    {"DataCancelamento", "Data de Cancelamento"},
    {"ID_DADOSNFE", "ID do Lote"},
    {"TIPO", ""},
    {"SERDOC", ""},
    {"StatusInterno", ""},
    {"Chave", ""},
    {"JustificativaCancelamento", ""},
};

// Writes the status texts into the statement as a CASE, so the situation is an ordinary column
// that can be filtered and ordered. A missing lot row counts as '0', and a status outside the
// table gives an empty text.
QString casoDaSituacao(bool municipal)
{
    QString s = QStringLiteral("case coalesce(l.StatusInterno, '0')");
    if (municipal)
        for (const municipal::SituacaoMunicipal &st : municipal::SituacoesNFSeMunicipal())
            s += QStringLiteral(" when '%1' then '%2'").arg(QString::fromLatin1(st.Status), QString::fromUtf8(st.Texto));
    else
        for (const SituacaoNFSe &st : SituacoesNFSeNacional())
            s += QStringLiteral(" when '%1' then '%2'").arg(QString::fromLatin1(st.Status), QString::fromUtf8(st.Texto));
    return s + QStringLiteral(" else '' end as [Situação]");
}

} // namespace

std::span<const ColunaDaListaNFSe> ColunasDaListaNFSe(bool municipal)
{
    return municipal ? std::span<const ColunaDaListaNFSe>(kColunasMunicipais) : std::span<const ColunaDaListaNFSe>(kColunas);
}

QStringList ColunasDaGradeNFSe(bool municipal)
{
    QStringList l;
    // Each visible column becomes name, 12 and title separated by tabs, as "DATAEMI", 12,
    // "Emissão".
    for (const ColunaDaListaNFSe &c : ColunasDaListaNFSe(municipal))
        if (*c.Titulo)
            l << QStringLiteral("%1\t%2\t%3").arg(QString::fromUtf8(c.Nome)).arg(12).arg(QString::fromUtf8(c.Titulo));
    return l;
}

QString SqlDaListaNFSe(bool municipal)
{
    // The outer select lets the filter and the order name computed columns such as Situação, which
    // a WHERE at the inner level could not. The end date is exclusive: to include the whole of a
    // last day, Datafim must be the start of the next one.
    return QString::fromUtf8(R"sql(select * from (
  select d.TIPO, d.NUMINT, d.CODDOC, d.NUMDOC, d.SERDOC, d.CLIENTE, c.NOMECAD, d.DATAEMI, d.ID_DADOSNFE,
    coalesce(l.StatusInterno, '0') as StatusInterno, l.Chave, l.Protocolo, l.[CódigoDeVerificação], l.Motivo,
    l.JustificativaCancelamento, l.DataCancelamento,
    )sql") + casoDaSituacao(municipal) + QString::fromUtf8(R"sql(
  from DOCREC d
    inner join CADASTRO c on c.NUMCAD = d.CLIENTE
    left join LoteEnvioNFE l on l.ID_DadosNFE = d.ID_DADOSNFE
  where d.TIPO = 'Nota de Serviço' and d.DATAEMI >= :Dataini and d.DATAEMI < :Datafim
    and d.LOCAL in (select LOCAL from LOCAL where FILIAL = :FILIAL)
) t
/*FILTRO*/
/*ORDEM*/)sql");
}

QString ClausulaDeOrdemNFSe(const QString &coluna)
{
    const QString c = coluna.trimmed();
    // NUMINT is handled apart because it is also the tie-breaker, and SQL Server refuses a column
    // repeated in ORDER BY.
    if (c.isEmpty() || c.compare(QLatin1String("NUMINT"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("ORDER BY NUMINT");
    // The name is matched without regard to case and written as the table spells it, in brackets
    // for the accented ones: "chave" gives "ORDER BY [Chave], NUMINT ". The caller's own text does
    // not reach the statement, and an unknown name raises an error.
    for (const ColunaDaListaNFSe &k : kColunas)
        if (c.compare(QString::fromUtf8(k.Nome), Qt::CaseInsensitive) == 0)
            return QStringLiteral("ORDER BY [") + QString::fromUtf8(k.Nome) + QStringLiteral("], NUMINT ");
    throw EErro(QStringLiteral("A lista não pode ser ordenada por \"%1\"").arg(c));
}

QString SqlComFiltroEOrdemNFSe(const QString &condicao, const QString &clausulaDeOrdem, bool municipal)
{
    QString sql = SqlDaListaNFSe(municipal);
    // The condition comes without "where", which is added only if there is something to filter; a
    // blank one just removes the mark. The order clause, in contrast, must bring its own ORDER BY,
    // as ClausulaDeOrdemNFSe returns it.
    sql.replace(QStringLiteral("/*FILTRO*/"), condicao.trimmed().isEmpty() ? QString() : QStringLiteral("where ") + condicao);
    sql.replace(QStringLiteral("/*ORDEM*/"), clausulaDeOrdem);
    return sql;
}

} // namespace nfsenacional
