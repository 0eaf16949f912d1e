/*
 * Turns the operator's checked order items and filter text into SQL and places both in a report's
 * statement. Labels are resolved to full SQL names through the filter fields before the order
 * clause is built. The filter step works on a whole dataset: it blanks the auxiliary lines,
 * splices in the condition and binds the condition's values as parameters. The other functions
 * take text and return new text, so they touch no dataset.
 */
#include "Repositorio/reports/OrdemEFiltro.h"

#include "Repositorio/core/TextoSQL.h"
#include "Repositorio/forms/consulta/ReescritaConsulta.h"
#include "platform/db/Dataset.h"

QString DescricaoDaOrdem(const QStringList &marcados)
{
    if (marcados.isEmpty())
        return QStringLiteral("Ordem natural");
    return QStringLiteral("Ordem: ") + marcados.join(QStringLiteral(", "));
}

QString NomeDoCampoPorRotulo(const QString &rotulo, const std::vector<TInfoCampoFiltro> &lista)
{
    for (const TInfoCampoFiltro &c : lista)
        if (c.Nome == rotulo)
            return c.NomeCompleto;
    return {};
}

QString MontarClausulaDeOrdem(const QStringList &marcados, const std::vector<TInfoCampoFiltro> &campos)
{
    QString clausula;
    for (QString item : marcados) {
        const bool descendente = item.startsWith(PrefixoDescendente);
        // The prefix is cut before the lookup because the fields are listed by plain label:
        // "Descendente por Nome" is looked up as "Nome" and gets DESC after its SQL name.
        if (descendente)
            item = item.mid(PrefixoDescendente.size());
        const QString nome = NomeDoCampoPorRotulo(item, campos);
        if (nome.isEmpty())
            continue;
        clausula += clausula.isEmpty() ? QStringLiteral(" ORDER BY ") : QStringLiteral(",");
        clausula += CitarIdentificadorSQL(nome);
        if (descendente)
            clausula += QStringLiteral(" DESC");
    }
    return clausula;
}

QString AplicarOrdemNoSQL(const QString &sql, const QString &clausula)
{
    const QString maiusculo = sql.toUpper();
    const int marca = maiusculo.indexOf(MarcaOrder);
    if (maiusculo.contains(QLatin1String("ORDER")) && marca < 0)
        return sql;
    if (clausula.isEmpty())
        return sql;
    if (marca >= 0) {
        QString r = sql;
        // The mark is used up here: a second call on the result finds ORDER without a mark and
        // returns it unchanged.
        r.replace(marca, MarcaOrder.size(), u' ' + clausula + u' ');
        return r;
    }
    return sql + clausula;
}

QString RemoverFiltroAuxiliar(const QString &sql)
{
    QStringList linhas = sql.split(u'\n');
    // Lines are emptied, not removed, so the others keep their line numbers.
    for (QString &l : linhas)
        if (l.toUpper().contains(MarcaFiltroAuxiliar))
            l.clear();
    return linhas.join(u'\n');
}

QString AplicarCondicaoNoSQL(const QString &sql, const QString &condicao)
{
    // On the statement's tokens, as the lookup window places its conditions: the statement's
    // own condition is parenthesised too, so an OR of its own cannot escape the operator's
    // filter, and a WHERE inside a sub-query, a literal or a comment is not taken for its own.
    return InserirCondicao(sql, condicao);
}

QString TextoDoFiltro(const QString &memo, bool ignorar)
{
    if (ignorar || memo.trimmed().isEmpty() || memo.startsWith(TextoSemFiltro))
        return {};
    return memo;
}

void AplicarFiltroNoDataset(db::Dataset &dataset, const QString &filtro, bool ignorar,
                            const std::vector<TInfoCampoFiltro> &campos)
{
    QString sql = RemoverFiltroAuxiliar(dataset.sqlText());
    const QString texto = TextoDoFiltro(filtro, ignorar);
    TCondicaoParametrizada condicao;
    if (!texto.isEmpty()) {
        condicao = ParametrizarCondicao(MontarFiltroSQL(texto, campos));
        if (!condicao.texto.isEmpty())
            sql = AplicarCondicaoNoSQL(sql, condicao.texto);
    }
    // Unchanged text leaves an open dataset open.
    if (sql != dataset.sqlText()) {
        dataset.close();
        dataset.setSql(sql);
    }
    // Bound after setSql, because these parameters are named in the condition that the new text
    // brings.
    for (const auto &[nome, valor] : condicao.valores)
        dataset.paramByName(nome).setValue(valor);
}
