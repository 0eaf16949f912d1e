/*
 * Lists the inputs used by the items of a works and rewrites an input across those items: a new
 * price, a removal, or a replacement by another input. The three writers follow one path: open a
 * transaction, lock the works row, collect the item ids, write item by item, run the hook if one
 * is set, reprice the auxiliary rows and commit. Repricing comes last because it derives the cost
 * of an item from the rows beneath it, which the writes have just changed. An exception on the way
 * leaves the commit unreached.
 */
#include "works/precos/PrecosDosInsumos.h"

#include "Repositorio/core/Excecoes.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "works/composicao/ComposicaoObra.h"

#include <QDateTime>

std::function<void()> GanchoDosPrecos;

namespace obras_precos {

// Value i goes to the parameter named P followed by i, so {valor, item} fills :P0 and :P1. The SQL
// therefore has to number its parameters from zero, in the order of the list.
void prepararDosPrecos(db::Dataset &d, db::Connection &c, const QString &sql, const QVariantList &valores)
{
    d.setConnection(&c);
    d.setSql(sql);
    for (int i = 0; i < valores.size(); ++i)
        d.paramByName(QStringLiteral("P%1").arg(i)).setValue(valores.at(i));
}

void executarNosPrecos(db::Connection &c, const QString &sql, const QVariantList &valores)
{
    db::Dataset d(QStringLiteral("qryPrecosDosInsumos"));
    prepararDosPrecos(d, c, sql, valores);
    d.execSQL();
}

// Reads the whole first column into memory before returning, so callers can update or delete in
// the same tables while they loop over the ids. A query with no rows gives an empty vector.
std::vector<int> inteirosDosPrecos(db::Connection &c, const QString &sql, const QVariantList &valores)
{
    db::Dataset d(QStringLiteral("qryPrecosDosInsumos"));
    prepararDosPrecos(d, c, sql, valores);
    d.open();
    std::vector<int> r;
    for (; !d.eof(); d.next())
        r.push_back(d.field(0).value().toInt());
    return r;
}

// Setting Tipo to itself changes no data, but the update takes a write lock on the works row that
// lasts until the transaction ends. Call it inside the transaction and before the other writes, so
// that two of these operations on the same works run one after the other.
void travarObraDosPrecos(db::Connection &c, int obra)
{
    executarNosPrecos(c, QString::fromUtf8("update Obra set Tipo = Tipo where [Número] = :P0"), {obra});
}

// the item's auxiliary row priced first, then the item at its unit cost
void atualizarValorDoItemAuxiliar(db::Connection &c, int item, int nivel)
{
    // The top call passes level 1. The limit also ends the recursion if auxiliary rows ever refer
    // to each other in a circle.
    if (nivel > TComposicaoObra::kNiveis)
        throw EErro(QString::fromUtf8("Serviço auxiliar não poder ter mais de 32 níveis..."));
    // An item that carries no auxiliary row ends the recursion and keeps its own Valor. If it
    // carried several, the one with the lowest Identificador would count.
    const std::vector<int> auxiliar = inteirosDosPrecos(c, QString::fromUtf8("select Identificador from [ServiçosObra] where [Id_ItensServiçoObra] = :P0 order by Identificador"), {item});
    if (auxiliar.empty())
        return;
    for (const int i : inteirosDosPrecos(c, QString::fromUtf8("select Identificador from [ItensServiçoObra] where [Id_ServiçosObra] = :P0 order by Identificador"), {auxiliar.front()}))
        atualizarValorDoItemAuxiliar(c, i, nivel + 1);
    // Runs on the way back from the recursion. If item A carries row 7, and item B of row 7
    // carries row 9, B takes the cost of row 9 first and A then takes the cost of row 7 with B
    // already updated.
    executarNosPrecos(c, QString::fromUtf8("update [ItensServiçoObra] set Valor = dbo.ObterCustoUnitarioServico(:P0) where Identificador = :P1"),
                      {auxiliar.front(), item});
}

// There is no condition on Id_ItensServiçoObra, so items inside auxiliary rows of the works match
// as well as those of the main rows.
const char *const itensDoInsumoNaObra =
    "select i.Identificador from [ItensServiçoObra] i join [ServiçosObra] s on s.Identificador = i.[Id_ServiçosObra] "
    "where s.Obra = :P0 and i.Material = :P1 order by i.Identificador";

}

using namespace obras_precos;

std::vector<TInsumoDaObra> InsumosDaObra(db::Connection &conexao, int obra, bool custoImprodutivo, const QString &tipo)
{
    const QString coluna = custoImprodutivo ? QStringLiteral("i.CustoImprodutivo") : QStringLiteral("i.Valor");
    QString filtro = custoImprodutivo ? QStringLiteral(" and r.TipoInsumo = 'Equipamento'") : QString();
    QVariantList valores{obra};
    // The unproductive cost has its fixed equipment filter, so `tipo` is ignored there. The text
    // of `tipo` travels as a parameter; what is spliced into the SQL is fixed text chosen here.
    if (!custoImprodutivo && !tipo.isEmpty()) {
        filtro = QStringLiteral(" and r.TipoInsumo = :P1");
        valores << tipo;
    }
    db::Dataset d(QStringLiteral("qryPrecosDosInsumos"));
    // The left join keeps an input that has no row in REF, with empty code and description, but a
    // filter on TipoInsumo drops it. Items carrying an auxiliary row are left out because their
    // value is calculated, not quoted.
    prepararDosPrecos(d, conexao,
                                      QString::fromUtf8("select i.Material, r.CODREF, r.IDENT, r.Unidade, r.TipoInsumo, min(coalesce(%1, 0)) as Valor "
                                                        "from [ItensServiçoObra] i join [ServiçosObra] s on s.Identificador = i.[Id_ServiçosObra] "
                                                        "left join REF r on r.NUMREF = i.Material where s.Obra = :P0 and i.Material is not null "
                                                        "and not exists (select 1 from [ServiçosObra] x where x.[Id_ItensServiçoObra] = i.Identificador)%2 "
                                                        "group by i.Material, r.CODREF, r.IDENT, r.Unidade, r.TipoInsumo order by r.CODREF, i.Material")
                                          .arg(coluna, filtro),
                                      valores);
    d.open();
    std::vector<TInsumoDaObra> r;
    for (; !d.eof(); d.next())
        r.push_back({d.field(0).value().toInt(), d.field(1).asString(), d.field(2).asString(), d.field(3).asString(), d.field(4).asString(),
                     d.field(5).value().toDouble()});
    return r;
}

void RecalcularServicosAuxiliares(db::Connection &conexao, int obra)
{
    // Starts at the rows that no item carries; the auxiliary ones are reached by recursion through
    // the items that carry them.
    for (const int linha : inteirosDosPrecos(conexao, QString::fromUtf8("select Identificador from [ServiçosObra] where Obra = :P0 and [Id_ItensServiçoObra] is null "
                                                                        "order by Identificador"),
                                             {obra}))
        for (const int item : inteirosDosPrecos(conexao, QString::fromUtf8("select Identificador from [ItensServiçoObra] where [Id_ServiçosObra] = :P0 "
                                                                           "order by Identificador"),
                                                {linha}))
            atualizarValorDoItemAuxiliar(conexao, item, 1);
}

void AlterarValoresDosInsumos(db::Connection &conexao, int obra, const std::vector<std::pair<int, double>> &novos, const QDate &data, bool custoImprodutivo)
{
    db::TransactionGuard t(conexao);
    travarObraDosPrecos(conexao, obra);
    // Pairs are applied in order, so an input given twice ends with its last value.
    for (const auto &[insumo, valor] : novos)
        for (const int item : inteirosDosPrecos(conexao, QString::fromUtf8(itensDoInsumoNaObra), {obra, insumo})) {
            if (custoImprodutivo)
                executarNosPrecos(conexao, QString::fromUtf8("update [ItensServiçoObra] set CustoImprodutivo = :P0 where Identificador = :P1"), {valor, item});
            else
                executarNosPrecos(conexao, QString::fromUtf8("update [ItensServiçoObra] set Valor = :P0, Data = :P1 where Identificador = :P2"),
                                  {valor, QDateTime(data, QTime(0, 0)), item});
        }
    if (GanchoDosPrecos)
        GanchoDosPrecos();
    // The loop above also writes items that carry an auxiliary row. Repricing then replaces their
    // typed Valor with the unit cost of that row.
    RecalcularServicosAuxiliares(conexao, obra);
    t.commit();
}

void ExcluirInsumoDaObra(db::Connection &conexao, int obra, int insumo)
{
    db::TransactionGuard t(conexao);
    travarObraDosPrecos(conexao, obra);
    TComposicaoObra composicao(conexao);
    for (const int item : inteirosDosPrecos(conexao, QString::fromUtf8(itensDoInsumoNaObra), {obra, insumo})) {
        // an auxiliary row the item carried would be left hanging on nothing
        composicao.ExcluirServicoAuxiliar(item, 1);
        executarNosPrecos(conexao, QString::fromUtf8("delete from [ItensServiçoObra] where Identificador = :P0"), {item});
    }
    if (GanchoDosPrecos)
        GanchoDosPrecos();
    RecalcularServicosAuxiliares(conexao, obra);
    t.commit();
}

void SubstituirInsumoDaObra(db::Connection &conexao, int obra, int insumo, int substituto)
{
    db::Dataset r(QStringLiteral("qryPrecosDosInsumos"));
    // A null Inativo counts as active. The check comes before the transaction, so an unsuitable
    // replacement raises with no lock taken.
    prepararDosPrecos(r, conexao,
                                      QString::fromUtf8("select TipoInsumo, CustoOpImprodutivo from REF where NUMREF = :P0 and coalesce(Inativo, 'N') = 'N' "
                                                        "and TipoInsumo in ('Diversos', 'Mão de obra', 'Equipamento', 'Material') and [Serviço] is null"),
                                      {substituto});
    r.open();
    if (r.eof())
        throw EErro(QString::fromUtf8("Insumo para substituição não encontrado"));
    const bool equipamento = r.field(0).asString().trimmed() == u"Equipamento";
    const QVariant improdutivo = r.field(1).value();
    db::TransactionGuard t(conexao);
    travarObraDosPrecos(conexao, obra);
    TComposicaoObra composicao(conexao);
    // Looked up once, before the first item changes, so that all the items receive the same price.
    const TComposicaoObra::PrecoInsumo preco = composicao.BuscarPrecoInsumoObra(substituto, obra);
    for (const int item : inteirosDosPrecos(conexao, QString::fromUtf8(itensDoInsumoNaObra), {obra, insumo})) {
        executarNosPrecos(conexao, QString::fromUtf8("update [ItensServiçoObra] set Material = :P0 where Identificador = :P1"), {substituto, item});
        // The cost from REF goes in first, and a positive unproductive cost found for the works
        // overwrites it below. With 12 in REF and 15 for the works the item ends at 15; with 0 for
        // the works it stays at 12.
        if (equipamento && !improdutivo.isNull())
            executarNosPrecos(conexao, QString::fromUtf8("update [ItensServiçoObra] set CustoImprodutivo = :P0 where Identificador = :P1"), {improdutivo, item});
        // A price of zero, or too small to matter, is not written and Valor stays as it was.
        if (preco.valor > 0.0000004)
            executarNosPrecos(conexao, QString::fromUtf8("update [ItensServiçoObra] set Valor = :P0 where Identificador = :P1"), {preco.valor, item});
        if (preco.data.isValid())
            executarNosPrecos(conexao, QString::fromUtf8("update [ItensServiçoObra] set Data = :P0 where Identificador = :P1"),
                              {QDateTime(preco.data, QTime(0, 0)), item});
        if (preco.custoImprodutivo > 0)
            executarNosPrecos(conexao, QString::fromUtf8("update [ItensServiçoObra] set CustoImprodutivo = :P0 where Identificador = :P1"),
                              {preco.custoImprodutivo, item});
    }
    if (GanchoDosPrecos)
        GanchoDosPrecos();
    RecalcularServicosAuxiliares(conexao, obra);
    t.commit();
}
