/*
 * Builds and reads two stock lists, the products against their minimum stock by place and the
 * products without sales in a period, and turns each into lines of text. For the first,
 * ConsultaDoEstoqueMinimo composes the SQL from a filter and an order, LerEstoqueMinimo runs it,
 * and TextoDoEstoqueMinimo formats the rows. The second follows the same path with a fixed query
 * on a database function. The reading needs the company connection; the text functions work on the
 * rows alone.
 */
#include "PD/ressuprimento/EstoqueMinimo.h"
#include "PD/CamposDaLinha.h"

#include "PD/ficha/FichaDeEstoque.h"
#include "PD/valor/ValorDoEstoque.h"
#include "Repositorio/core/Mascaras.h"
#include "platform/db/Session.h"

namespace pd {


// The position in this list is the `ordem` that ConsultaDoEstoqueMinimo takes, so moving a row
// changes what a given number means. The clauses use the column names the query gives its result.
const std::vector<TOrdemDoEstoqueMinimo> &OrdensDoEstoqueMinimo()
{
    // ties broken by product and place, so both engines print the same order
    static const std::vector<TOrdemDoEstoqueMinimo> ordens = {
        {"Maior defasagem", "order by Defasagem desc, Produto, Local"},
        {"Menor defasagem", "order by Defasagem, Produto, Local"},
        {"Descrição", "order by [Descrição], Produto, Local"},
        {"Grupo", "order by Grupo, [Descrição], Produto, Local"},
        {"Produto", "order by Produto, Local"},
        {"Código", "order by [Código], Produto, Local"},
        {"Fabricante", "order by Fabricante, Produto, Local"},
    };
    return ordens;
}

QString ConsultaDoEstoqueMinimo(const QString &filtro, int ordem)
{
    const auto &ordens = OrdensDoEstoqueMinimo();
    // A negative or too large order falls back to the first, 'Maior defasagem'.
    const size_t i = ordem >= 0 && size_t(ordem) < ordens.size() ? size_t(ordem) : 0;
    // The nesting makes the computed names usable: t lets Defasagem be worked out from the summed
    // stock, and u lets the filter and the order name Defasagem like any column. Minimum 10 with
    // stock 4 gives 6; with stock 12 it gives 0, not -2. The inner joins leave out a product and
    // place without a minimum.
    QString sql = QString::fromUtf8(
        "select u.* from (\n"
        "  select t.*, case when t.[Estoque mínimo] - t.Estoque > 0 then t.[Estoque mínimo] - t.Estoque else 0 end as Defasagem from (\n"
        "    select s.LOCAL as Local, s.NUMREF as Produto, r.Codref as [Código], r.Ident as [Descrição], r.Fornecedor as Fabricante,\n"
        "      r.TipRef as Grupo, r.FATUNIAUX as FATUNIAUX, dbo.CalcularCustoLiquido(s.NUMREF, :Data) as [Custo Líquido], r.Unidade as Unidade,\n"
        "      s.Estoque as Estoque, e.Estmin as [Estoque mínimo]\n"
        "    from (select LOCAL, NUMREF, sum(ESTINST) as Estoque from ESTOQUE where ESTINST is not null group by LOCAL, NUMREF) s\n"
        "    inner join Estloc e on e.LOCAL = s.LOCAL and e.NUMREF = s.NUMREF and e.Estmin is not null\n"
        "    inner join REF r on r.Numref = s.NUMREF\n"
        "  ) t\n"
        ") u");
    // The filter is joined as SQL text and must name columns of u; its values travel apart, as
    // named parameters.
    if (!filtro.trimmed().isEmpty())
        sql += QStringLiteral("\nwhere ") + filtro;
    return sql + u'\n' + QString::fromUtf8(ordens.at(i).Ordem);
}

std::vector<TLinhaDoEstoqueMinimo> LerEstoqueMinimo(db::Connection &empresa, const QDateTime &agora, const QString &filtro, int ordem,
                                                    const QVariantMap &valoresDoFiltro)
{
    QVariantMap valores = valoresDoFiltro;
    // Inserted after the filter's values, so it replaces one that was also named Data.
    valores.insert(QStringLiteral("Data"), agora);
    const db::Result r = ExecutarComValores(empresa, ConsultaDoEstoqueMinimo(filtro, ordem), valores);
    std::vector<TLinhaDoEstoqueMinimo> out;
    for (const QVariantList &l : r.rows) {
        TLinhaDoEstoqueMinimo linha;
        // Each column is kept under its name in the result, so the names read below must match the
        // aliases in the query, accents included.
        for (size_t i = 0; i < r.columns.size() && qsizetype(i) < l.size(); ++i)
            linha.Valores.insert(r.columns.at(i).name, l.at(qsizetype(i)));
        linha.Estoque = NumeroDaLinha(linha.Valores, "Estoque");
        linha.Minimo = NumeroDaLinha(linha.Valores, "Estoque mínimo");
        linha.Custo = NumeroDaLinha(linha.Valores, "Custo Líquido");
        linha.Defasagem = NumeroDaLinha(linha.Valores, "Defasagem");
        out.push_back(std::move(linha));
    }
    return out;
}

QStringList TextoDoEstoqueMinimo(const std::vector<TLinhaDoEstoqueMinimo> &linhas, const QString &mascaraDoGrupo)
{
    QStringList out{QString::fromUtf8("Produto | Código | Descrição | Grupo | UND | Estoque Mínimo | Custo | Estoque | Defasagem")};
    for (const TLinhaDoEstoqueMinimo &l : linhas) {
        const QString grupo = TextoDaLinha(l.Valores, "Grupo");
        // The cells must follow the heading's order, which differs from the query's. The group is
        // split by the mask only when both have content; otherwise it goes out as stored.
        out << QStringList{TextoDaLinha(l.Valores, "Produto"), TextoDaLinha(l.Valores, "Código"), TextoDaLinha(l.Valores, "Descrição"),
                           mascaraDoGrupo.trimmed().isEmpty() || grupo.isEmpty() ? grupo : DividirCodigo(ObterNiveis(mascaraDoGrupo.trimmed()), grupo),
                           TextoDaLinha(l.Valores, "Unidade"), FormatarSaldo(l.Minimo), FormatarValor(l.Custo, 2), FormatarSaldo(l.Estoque),
                           FormatarSaldo(l.Defasagem)}
                   .join(QStringLiteral(" | "));
    }
    return out;
}

std::vector<TLinhaSemSaida> LerProdutosSemSaida(db::Connection &empresa, const TOpcoesSemSaida &opcoes)
{
    const db::Result r = ExecutarComValores(empresa, QString::fromUtf8(
        "select Produto, [Identificação], Unidade, Movimento, Estoque from dbo.ProdutoSemVenda(:DATAINI, :DATAFIM, :DataBase, :Filial)\n"
        "order by [Identificação], Produto"),
        {{QStringLiteral("DATAINI"), QDateTime(opcoes.Inicio, QTime(0, 0))}, {QStringLiteral("DATAFIM"), QDateTime(opcoes.Fim, QTime(0, 0))},
         {QStringLiteral("DataBase"), QDateTime(opcoes.Base, QTime(0, 0))}, {QStringLiteral("Filial"), opcoes.Filial.trimmed()}});
    std::vector<TLinhaSemSaida> out;
    for (const QVariantList &l : r.rows) {
        TLinhaSemSaida s;
        // Read by position, so these indexes must follow the select list above. A missing value
        // becomes 0, an empty text or an invalid date.
        s.Produto = l.value(0).toLongLong();
        s.Identificacao = l.value(1).toString().trimmed();
        s.Unidade = l.value(2).toString().trimmed();
        s.Movimento = l.value(3).toDateTime();
        s.Estoque = l.value(4).toDouble();
        out.push_back(std::move(s));
    }
    return out;
}

QStringList TextoDosProdutosSemSaida(const std::vector<TLinhaSemSaida> &linhas)
{
    QStringList out{QString::fromUtf8("Produto | Descrição | Und. | Ult. Mov. | Estoque")};
    for (const TLinhaSemSaida &l : linhas)
        out << QStringList{QString::number(l.Produto), l.Identificacao, l.Unidade,
                           l.Movimento.isValid() ? l.Movimento.date().toString(QStringLiteral("dd/MM/yyyy")) : QString(), FormatarSaldo(l.Estoque)}
                   .join(QStringLiteral(" | "));
    return out;
}

}
