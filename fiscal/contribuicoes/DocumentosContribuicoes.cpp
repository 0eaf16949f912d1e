/*
 * Builds the SQL texts that create, drop and read the run's table of documents; nothing is
 * executed here. The creation statement has to run before a text from DocumentosDoPeriodo can be
 * opened, and on the same session, under the same table name given to all three functions.
 */
#include "fiscal/contribuicoes/DocumentosContribuicoes.h"

namespace fiscal::contribuicoes {

QString CriacaoDosDocumentos(const QString &tabela)
{
    // The join conditions let p or r match, not both, so coalesce takes the base of whichever side
    // the document is on. An entry with base 0 yields 0 and is left out, while a return going out
    // with base 150 reaches the else and stays.
    return QString::fromUtf8(
               "select distinct f.Tabela as TABELA, f.NUMINT as NUMINT, f.MOVIMENTO as MOVIMENTO, f.FILIAL as FILIAL, f.DATMOV as DATMOV "
               "into %1 from FDocfinRegFisNova(:DataIni, :DataFim) f "
               "left join DOCPAG p on f.Tabela = 'DOCPAG' and p.NUMINT = f.NUMINT left join DOCREC r on f.Tabela = 'DOCREC' and r.NUMINT = f.NUMINT "
               // one case, not an "or": the engine would then try to read the book without its period. The
               // kind is compared as its own column compares, in any letter case ("Simples remessa" as the
               // editor writes it); a null kind, a plain document, is in no list
               "where f.Bloco not in ('ICMS ST DOCPAG ENTRADA', 'ICMS ST DOCREC ENTRADA') "
               "and case when f.MOVIMENTO = 'Entrada' then case when coalesce(p.[Base PIS], r.[Base PIS], 0) > 0 then 1 else 0 end "
               "when p.Tipo in (%2) or r.Tipo in (%2) then 0 "
               "when (p.Tipo = 'Devolução' or r.Tipo = 'Devolução') and coalesce(p.[Base PIS], r.[Base PIS], 0) <= 0 then 0 else 1 end = 1")
        .arg(tabela, QString::fromUtf8("'Simples Remessa', 'Transferência', 'Nota Complementar', 'Simples remessa não tributada'"));
}

QString RemocaoDosDocumentos(const QString &tabela)
{
    return QStringLiteral("drop table %1").arg(tabela);
}

QString DocumentosDoPeriodo(const QString &tabela, const char *tabelaDoDocumento, const char *modelos, const QString &condicao, bool porFilial)
{
    QString sql = QString::fromUtf8(
        "select d.*, t.MODFISCAL as MODELO, f.FILIAL as FILIALDOC, f.DATMOV as DATAMOV, coalesce(d.Tipo, 'Comum') as TIPODOC, "
        "f.MOVIMENTO as MOVIMENTODOC, fl.[CálculoPISCOFINS] as CALCULOPISCOFINS, nf.StatusInterno as STATUSNFE, nf.Chave as CHAVELOTE "
        "from %TRABALHO% f join %TABELA% d on d.NUMINT = f.NUMINT left join DOCUMENT t on t.CODDOC = d.CODDOC "
        "left join LoteEnvioNFE nf on nf.ID_DadosNFE = coalesce(d.ID_DADOSNFE20, d.ID_DADOSNFE) left join FILIAL fl on fl.FILIAL = f.FILIAL "
        "where f.TABELA = '%TABELA%' and t.MODFISCAL in (%MODELOS%) ");
    // The condition goes in bare after "and", so one with an "or" at its top level must bring its
    // own brackets.
    if (!condicao.isEmpty())
        sql += QStringLiteral("and ") + condicao + u' ';
    if (porFilial)
        sql += QStringLiteral("and f.FILIAL = :Filial order by d.NUMINT");
    // The marks are replaced after the condition is appended, so they are also filled in inside
    // it.
    sql.replace(QStringLiteral("%TRABALHO%"), tabela);
    sql.replace(QStringLiteral("%TABELA%"), QString::fromUtf8(tabelaDoDocumento));
    sql.replace(QStringLiteral("%MODELOS%"), QString::fromUtf8(modelos));
    return sql;
}

}
