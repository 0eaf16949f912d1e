/*
 * Builds the entry and exit summaries in three steps: a statement per direction, its rows turned
 * into valued lines, and those lines turned into text. LerResumoMov binds the period, runs what
 * ConsultaDoResumoMov composes and values each row; TextoDoResumoMov then formats the result
 * without touching the database. The fixed tables of kinds, values and orders tie the steps
 * together, since the options carry codes and indexes into them. Both the statement and the text
 * must therefore be given the same direction and options, or the title will not match the figures.
 */
#include "PD/resumo/ResumoMov.h"
#include "PD/CamposDaLinha.h"

#include "PD/ficha/FichaDeEstoque.h"
#include "PD/valor/ValorDoEstoque.h"
#include "Repositorio/core/Mascaras.h"
#include "platform/db/Session.h"

namespace pd {

namespace {

// The last sale of each product: the item of the latest 'Venda' exit not cancelled.
const char kUltimaVenda[] =
    "select i.NUMREF, i.VALOR as valor from DOCRECIT i inner join DOCREC d on d.NUMINT = i.NUMINT\n"
    "  where d.Tipo = 'Venda' and coalesce(d.SITPGTO, '') <> 'C' and not exists (select 1 from DOCRECIT o inner join DOCREC q on q.NUMINT = o.NUMINT\n"
    "    where o.NUMREF = i.NUMREF and q.Tipo = 'Venda' and coalesce(q.SITPGTO, '') <> 'C' and (coalesce(q.DATSAI, q.DATAEMI) > coalesce(d.DATSAI, d.DATAEMI)\n"
    "      or (coalesce(q.DATSAI, q.DATAEMI) = coalesce(d.DATSAI, d.DATAEMI) and o.ID_ITEM > i.ID_ITEM)))";

}

// The kinds differ by direction: adjustments and transfers are in both lists, returns ('R') just
// among the entries and 'D' just among the exits. ConsultaDoResumoMov walks this list to build its
// condition, so a code left out here cannot reach the statement.
const std::vector<TTipoDoResumoMov> &TiposDoResumoMov(TSentidoDoResumo sentido)
{
    static const std::vector<TTipoDoResumoMov> entradas = {
        {"chbEntradas", "Entradas", 'E', true}, {"chbAjustes", "Ajustes", 'A', false},
        {"chbTransferencias", "Transferências", 'T', false}, {"chbRetornos", "Retornos", 'R', false}};
    static const std::vector<TTipoDoResumoMov> saidas = {
        {"chbSaidas", "Saídas", 'S', true}, {"chbAjustes", "Ajustes", 'A', false},
        {"chbTransferencias", "Transferências", 'T', false}, {"chbDevolucoes", "Devoluções", 'D', false}};
    return sentido == TSentidoDoResumo::Entradas ? entradas : saidas;
}

// The position in the list is what TOpcoesDoResumoMov::Valor holds, so reordering the items
// changes the meaning of an index kept elsewhere. Coluna has to match a column name of the
// statement of the same direction, because LerResumoMov finds the figure by that name.
const std::vector<TValorDoResumoMov> &ValoresDoResumoMov(TSentidoDoResumo sentido)
{
    static const std::vector<TValorDoResumoMov> entradas = {
        {"Custo na Tabela", "Preço de Custo", "Preço de Custo", false}, {"Preço na Tabela", "Preço de Venda", "Preço de Venda", false},
        {"Último Custo", "Última Entrada", "Último custo", false},      {"Última Venda", "Última Venda", "Última venda", false},
        {"Custo Líquido", "Custo Líquido", "Custo Líquido", false},    {"Custo Original", "Custo Original", "Custo Original", false}};
    // With PeloValor the row's summed Valor is already the line's total. Without it the column is
    // a unit price, still to be multiplied by the quantity.
    static const std::vector<TValorDoResumoMov> saidas = {{"Último custo", "Preço de Custo", "Preço de custo", false},
                                                          {"Custo médio", "Valor", "Custo médio", true}};
    return sentido == TSentidoDoResumo::Entradas ? entradas : saidas;
}

// Each clause is appended after the outer select, so it must name the columns as that select
// exposes them, such as [Código], and not those of the tables inside.
const std::vector<std::pair<const char *, const char *>> &OrdensDoResumoMov(TSentidoDoResumo sentido)
{
    // ties broken by product, so both engines print the same order
    static const std::vector<std::pair<const char *, const char *>> entradas = {
        {"Número", "order by Produto"}, {"Código", "order by [Código], Produto"}, {"Descrição", "order by [Descrição], Produto"},
        {"Grupo", "order by Grupo, Produto"}};
    // The exits take the first three orders and leave "Grupo" out. This reads the list above, so
    // it has to stay declared after it, and a new order inserted before "Grupo" would change what
    // the exits offer.
    static const std::vector<std::pair<const char *, const char *>> saidas(entradas.begin(), entradas.begin() + 3);
    return sentido == TSentidoDoResumo::Entradas ? entradas : saidas;
}

// The test on TabItem stands in the joins and not in a where, so movements of other kinds of
// document stay in the result with these columns null. It also keeps an IdDoc or Ordem of another
// table from meeting a DOCREC or DOCRECIT row that happens to have the same number. The callers
// wrap this text as a derived table named m again.
QString MovimentosComOrigemEDestino()
{
    // each join meets one row by its key (the document, the item), so no movement is repeated;
    // a transfer leaves its document's place for its destination; the asset is an exit item's
    return QString::fromUtf8(
        "select m.*, case when dr.DESTINO is not null then dr.LOCAL end as [Local Origem], case when dr.DESTINO is not null then lo.FILIAL end as [Filial Origem],\n"
        "    dr.DESTINO as [Local Destino], ld.FILIAL as [Filial Destino], ir.BEM as Bem\n"
        "  from MovEstoque m\n"
        "  left outer join DOCREC dr on m.TabItem = 'R' and dr.NUMINT = m.IdDoc\n"
        "  left outer join LOCAL lo on lo.LOCAL = dr.LOCAL\n"
        "  left outer join LOCAL ld on ld.LOCAL = dr.DESTINO\n"
        "  left outer join DOCRECIT ir on m.TabItem = 'R' and ir.ID_ITEM = m.Ordem");
}

// The names carry the m. prefix because the filter lands in the where of the inner select, where m
// is the derived table of MovimentosComOrigemEDestino. The exits add the destination and the asset
// at the end, so the shared fields keep their positions in both directions.
QStringList CamposDoFiltroDoResumoMov(TSentidoDoResumo sentido)
{
    QStringList campos{QStringLiteral("m.Documento"), QString::fromUtf8("m.[Número]"), QString::fromUtf8("m.[Série]"), QString::fromUtf8("m.[Operação]"),
                       QStringLiteral("m.Local"), QStringLiteral("m.[Local Origem]"), QStringLiteral("m.Filial"), QStringLiteral("m.[Filial Origem]"),
                       QStringLiteral("m.Cadastro"), QStringLiteral("m.Produto"), QString::fromUtf8("m.[Descrição]"), QString::fromUtf8("m.[Código]"),
                       QStringLiteral("m.Grupo"), QStringLiteral("m.Fabricante"), QStringLiteral("m.unidade")};
    if (sentido == TSentidoDoResumo::Saidas)
        campos << QStringLiteral("m.[Local Destino]") << QStringLiteral("m.[Filial Destino]") << QStringLiteral("m.Bem");
    return campos;
}

// Composes the text alone; the parameters stay as names for LerResumoMov to bind. The filter goes
// in as written, so any parameter it names must come in that method's valoresDoFiltro.
QString ConsultaDoResumoMov(TSentidoDoResumo sentido, const TOpcoesDoResumoMov &opcoes, const QString &filtro)
{
    const bool entradas = sentido == TSentidoDoResumo::Entradas;
    // the ticked kinds' codes come from the fixed table, in its order
    QStringList codigos;
    // Codes of the other direction are dropped here: "EAD" asked of the entries gives 'E','A', as
    // 'D' is not in their list.
    for (const TTipoDoResumoMov &t : TiposDoResumoMov(sentido))
        if (opcoes.Tipos.contains(QLatin1Char(t.Codigo)))
            codigos << QStringLiteral("'%1'").arg(QLatin1Char(t.Codigo));
    // With nothing ticked the list would be "in ()", which is not valid SQL.
    if (codigos.isEmpty())
        codigos << QStringLiteral("''");
    // The sign of Qtde separates the directions, which kinds such as 'A' and 'T' need because both
    // directions offer them. The period is half open: for an end of 31 January the bound is 1
    // February at 00:00, so a movement of the 31st at 15:30 counts and one at midnight of the 1st
    // does not.
    QString onde = QStringLiteral("m.tipmov in (%1) and %2 and m.Data >= :DataIni and m.Data < :DepoisDoFim")
                       .arg(codigos.join(u','), entradas ? QStringLiteral("m.Qtde > 0") : QStringLiteral("m.Qtde < 0"));
    // The parentheses matter when the filter has an "or": "and" binds tighter, so without them its
    // second half would escape the period and the kinds.
    if (!filtro.trimmed().isEmpty())
        onde += QStringLiteral(" and (%1)").arg(filtro);
    const auto &ordens = OrdensDoResumoMov(sentido);
    // An index outside the list falls back to the first order. Index 3 is "Grupo" for the entries,
    // but for the exits it is past the end and sorts by product.
    const size_t o = opcoes.Ordem >= 0 && size_t(opcoes.Ordem) < ordens.size() ? size_t(opcoes.Ordem) : 0;
    QString sql;
    if (entradas) {
        // each source gives one row per product (and branch): none multiplies a movement
        const QString preco = opcoes.PrecoDaFilial
            ? QStringLiteral("left outer join (select Produto, Filial, min(Preco) as Preco from [Preço] group by Produto, Filial) p\n"
                             "    on p.Produto = m.Produto and p.Filial = l.FILIAL")
            : QStringLiteral("left outer join (select Produto, min(Preco) as Preco from [Preço] group by Produto) p on p.Produto = m.Produto");
        // The inner select groups the movements, and the outer one calls the two cost functions on
        // the grouped rows, once per product instead of once per movement. The min and max over
        // REF's prices read the product's own row and just satisfy the grouping. With
        // PrecoDaFilial a product moved in two branches can meet two prices, and min keeps the
        // lower: 9.50 and 10.00 give 9.50 in [Tabela de Venda].
        sql = QString::fromUtf8(
                  "select t.*, dbo.CalcularCustoLiquido(t.Produto, :FimDoDia) as [Custo Líquido], dbo.CalcularCustoOriginal(t.Produto, :FimDoDia) as [Custo Original]\n"
                  "from (\n"
                  "  select m.Produto as Produto, r.Codref as [Código], r.Ident as [Descrição], r.TipRef as Grupo, r.Fornecedor as Fabricante,\n"
                  "    r.Unidade as Unidade, r.UNIAUX as Uniaux, r.FATUNIAUX as FatUniaux, sum(m.Qtde) as Qtde,\n"
                  "    min(coalesce(r.VALTABEXT, 0)) as [Preço de Custo], max(coalesce(r.Valorserv, 0)) as [Preço de Venda],\n"
                  "    min(coalesce(ue.valor, 0)) as [Última Entrada], min(coalesce(us.valor, 0)) as [Última Venda], min(coalesce(p.Preco, 0)) as [Tabela de Venda]\n"
                  "  from (%9) m inner join LOCAL l on l.LOCAL = m.Local inner join REF r on r.Numref = m.Produto\n"
                  "  left outer join UltimaEntrada ue on ue.NUMREF = m.Produto\n"
                  "  left outer join (%1) us on us.NUMREF = m.Produto\n"
                  "  %2\n"
                  "  where %3\n"
                  "  group by m.Produto, r.Codref, r.Ident, r.TipRef, r.Fornecedor, r.Unidade, r.UNIAUX, r.FATUNIAUX\n"
                  ") t\n")
                  .arg(QLatin1String(kUltimaVenda), preco, onde)
                  .replace(QStringLiteral("%9"), MovimentosComOrigemEDestino());
    } else {
        // Exits are stored negative, so the signs are turned for printing. Movements of -3 at an
        // average cost of 2.00 and -1 at 4.00 give Qtde 4 and Valor 6 + 4 = 10, hence a unit value
        // of 2.50. A movement without average cost adds nothing to Valor but still counts in Qtde.
        sql = QString::fromUtf8(
                  "select t.* from (\n"
                  "  select m.Produto as Produto, r.Codref as [Código], r.Ident as [Descrição], r.TipRef as Grupo, r.Unidade as Unidade,\n"
                  "    r.UNIAUX as Uniaux, r.FATUNIAUX as FatUniaux, sum(-m.Qtde) as Qtde, sum(coalesce(m.[Custo médio], 0) * -m.Qtde) as Valor,\n"
                  "    min(coalesce(r.VALTABEXT, 0)) as [Preço de Custo]\n"
                  "  from (%9) m inner join REF r on r.Numref = m.Produto\n"
                  "  where %1\n"
                  "  group by m.Produto, r.Codref, r.Ident, r.TipRef, r.Unidade, r.UNIAUX, r.FATUNIAUX\n"
                  ") t\n")
                  .arg(onde)
                  .replace(QStringLiteral("%9"), MovimentosComOrigemEDestino());
    }
    return sql + QString::fromUtf8(ordens.at(o).second);
}

// Without an end date it returns an empty summary with a zero total before using the connection.
TResumoMovCalculado LerResumoMov(db::Connection &empresa, TSentidoDoResumo sentido, const TOpcoesDoResumoMov &opcoes, const QString &filtro,
                        const QVariantMap &valoresDoFiltro)
{
    TResumoMovCalculado resumo;
    if (opcoes.Fim.isNull())
        return resumo;
    // The period's values are inserted after the filter's, so they replace a filter value of the
    // same name.
    QVariantMap valores = valoresDoFiltro;
    valores.insert(QStringLiteral("DataIni"), QDateTime(opcoes.Inicio.isNull() ? QDate(1900, 1, 1) : opcoes.Inicio, QTime(0, 0)));
    valores.insert(QStringLiteral("DataFim"), QDateTime(opcoes.Fim, QTime(0, 0)));
    // the costs at the last entry through the whole last day
    valores.insert(QStringLiteral("FimDoDia"), QDateTime(opcoes.Fim, QTime(23, 59, 59, 999)));
    // the last day whole
    valores.insert(QStringLiteral("DepoisDoFim"), QDateTime(opcoes.Fim.addDays(1), QTime(0, 0)));
    // Names are compared without regard to case, and a name not found yields a null value instead
    // of an error.
    const db::ParamLookup p = [&](const QString &nome) {
        for (auto it = valores.cbegin(); it != valores.cend(); ++it)
            if (it.key().compare(nome, Qt::CaseInsensitive) == 0)
                return it.value();
        return QVariant();
    };
    const db::Result r = empresa.session().execute(empresa, ConsultaDoResumoMov(sentido, opcoes, filtro), p, 0);
    const auto &escolhas = ValoresDoResumoMov(sentido);
    const TValorDoResumoMov &escolha = escolhas.at(opcoes.Valor >= 0 && size_t(opcoes.Valor) < escolhas.size() ? size_t(opcoes.Valor) : 0);
    for (const QVariantList &l : r.rows) {
        TLinhaDoResumoMov linha;
        // Cells are kept by column name, as the value choice and the text look them up that way.
        for (size_t i = 0; i < r.columns.size() && qsizetype(i) < l.size(); ++i)
            linha.Valores.insert(r.columns.at(i).name, l.at(qsizetype(i)));
        const double qtde = NumeroDaLinha(linha.Valores, "Qtde");
        const double fator = NumeroDaLinha(linha.Valores, "FatUniaux");
        // A factor that is zero or negative cannot convert, so such a product prints in its own
        // unit even when the auxiliary one was asked.
        const bool auxiliar = opcoes.UnidadeAuxiliar && fator > 0;
        // the value of the own-unit quantity, whichever unit prints
        linha.Total = escolha.PeloValor ? NumeroDaLinha(linha.Valores, "Valor") : NumeroDaLinha(linha.Valores, escolha.Coluna) * qtde;
        // Only the printed quantity is converted, after the total is set. With 10 units at 4.00
        // and a factor of 0.5 the total is 40.00, the quantity 5 and the unit value 8.00.
        linha.Qtde = auxiliar ? qtde * fator : qtde;
        linha.Unidade = auxiliar ? TextoDaLinha(linha.Valores, "Uniaux") : TextoDaLinha(linha.Valores, "Unidade");
        // Dividing the total by the printed quantity keeps the two consistent in either unit; the
        // test avoids a division by zero.
        linha.ValorUnitario = linha.Qtde != 0 ? linha.Total / linha.Qtde : 0.0;
        resumo.TotalGeral += linha.Total;
        resumo.Linhas.push_back(std::move(linha));
    }
    return resumo;
}

// Gives a title line, one line per product and the grand total, which comes out even when there
// are no products. The group is split into levels just when both it and the mask have content;
// otherwise it prints as stored.
QStringList TextoDoResumoMov(TSentidoDoResumo sentido, const TOpcoesDoResumoMov &opcoes, const TResumoMovCalculado &resumo, const QString &mascaraDoGrupo)
{
    const auto &escolhas = ValoresDoResumoMov(sentido);
    const TValorDoResumoMov &escolha = escolhas.at(opcoes.Valor >= 0 && size_t(opcoes.Valor) < escolhas.size() ? size_t(opcoes.Valor) : 0);
    QStringList out{QStringList{QString::fromUtf8("Número"), QString::fromUtf8("Código"), QString::fromUtf8("Identificação"), QStringLiteral("Grupo"),
                                QStringLiteral("UN"), QStringLiteral("Qtde"), QString::fromUtf8(escolha.Titulo), QStringLiteral("Valor Total")}
                        .join(QStringLiteral(" | "))};
    for (const TLinhaDoResumoMov &l : resumo.Linhas) {
        const QString grupo = TextoDaLinha(l.Valores, "Grupo");
        out << QStringList{TextoDaLinha(l.Valores, "Produto"), TextoDaLinha(l.Valores, "Código"), TextoDaLinha(l.Valores, "Descrição"),
                           mascaraDoGrupo.trimmed().isEmpty() || grupo.isEmpty() ? grupo : DividirCodigo(ObterNiveis(mascaraDoGrupo.trimmed()), grupo),
                           l.Unidade, FormatarSaldo(l.Qtde), FormatarValor(l.ValorUnitario, 2), FormatarValor(l.Total, 2)}
                   .join(QStringLiteral(" | "));
    }
    out << QStringLiteral("Total Geral: ") + FormatarValor(resumo.TotalGeral, 2);
    return out;
}

}
