/*
 * Builds the SQL of the packaging reports and turns the rows into finished text lines, with
 * columns parted by " | ". LerEmbalagens is the way in: it sets the period and the customer, runs
 * the product statement, and then either prints the summary from that alone or reads the
 * packagings twice, per product and in total. The statements share one item condition, so without
 * a filter the gross and packaging weights cover the same items. Rows are read by column position,
 * so a change to a select list must be matched in LerEmbalagens.
 */
#include "PD/embalagem/Embalagens.h"
#include "PD/CamposDaLinha.h"

#include "PD/ficha/FichaDeEstoque.h"
#include "platform/db/Session.h"

#include <map>

namespace pd {

namespace {

// The sale items that count: a gross weight, a document not cancelled of the whole days of the
// period (the detailed report only sales), of the customer when given.
QString condicaoDosItens(TVarianteDaEmbalagem variante, bool porCliente)
{
    // The aliases i (DOCRECIT) and d (DOCREC) must exist in the statement that takes this text.
    // The coalesce keeps a document whose SITPGTO is null, since null <> 'C' would not be true.
    // The end is exclusive: for a period ending on 31/03, DepoisDoFim is 01/04 at 00:00 and a sale
    // of 31/03 at 23:59 still counts.
    QString c = QStringLiteral("i.PesoBruto > 0 and coalesce(d.SITPGTO, '') <> 'C' and d.DATAEMI >= :DataIni and d.DATAEMI < :DepoisDoFim");
    if (variante == TVarianteDaEmbalagem::Detalhado)
        c += QStringLiteral(" and d.Tipo in ('Venda', 'Simples Faturamento')");
    if (porCliente)
        c += QStringLiteral(" and d.CLIENTE = :Cliente");
    return c;
}

double numero(const QVariant &v) { return v.isNull() ? 0.0 : v.toDouble(); }

// One packaging's printed line: its number and name, and its weight split into charged and not
// charged.
struct TEmbalagem {
    QString Descricao;
    double Cobrado = 0, NaoCobrado = 0;
};

// the packaging lines under their titles, the footer of the sums and the two net weights
void linhasDasEmbalagens(QStringList &out, const std::vector<TEmbalagem> &embalagens, double pesoBruto)
{
    out << QString::fromUtf8("Embalagens | Cobrado | Não Cobrado | Total");
    double cobrado = 0, naoCobrado = 0;
    for (const TEmbalagem &e : embalagens) {
        out << QStringList{e.Descricao, FormatarSaldo(e.Cobrado), FormatarSaldo(e.NaoCobrado), FormatarSaldo(e.Cobrado + e.NaoCobrado)}.join(QStringLiteral(" | "));
        cobrado += e.Cobrado;
        naoCobrado += e.NaoCobrado;
    }
    out << QStringList{QStringLiteral("Total"), FormatarSaldo(cobrado), FormatarSaldo(naoCobrado), FormatarSaldo(cobrado + naoCobrado)}.join(QStringLiteral(" | "));
    // With 100 gross, 3 charged and 2 not charged, the real net weight is 95 and the charged one
    // 98, because charged packaging stays in the latter. An empty list still prints the title, a
    // zero total and both net weights equal to the gross weight.
    out << QString::fromUtf8("Peso Líquido Real: ") + FormatarSaldo(pesoBruto - cobrado - naoCobrado);
    out << QString::fromUtf8("Peso Líquido Cobrado: ") + FormatarSaldo(pesoBruto - naoCobrado);
}

}

QString ConsultaDosProdutosEmbalados(TVarianteDaEmbalagem variante, bool porCliente, const QString &filtro)
{
    // by summary each item's packagings are summed on their own, so an item's gross weight is
    // counted once whatever its number of packagings
    const QString embalagem = variante == TVarianteDaEmbalagem::Resumido
        ? QStringLiteral(",\n  sum(coalesce((select sum(e.Peso) from docrecitEmb e where e.ID_Item = i.ID_ITEM), 0)) as Embalagem")
        : QString();
    QString sql = QStringLiteral(
                      "select r.Numref as numref, r.Ident as ident, r.Codref as codref, sum(i.PesoBruto) as PesoBruto%1\n"
                      "from DOCRECIT i inner join DOCREC d on d.NUMINT = i.NUMINT inner join REF r on r.Numref = i.NUMREF\n"
                      "where %2")
                      .arg(embalagem, condicaoDosItens(variante, porCliente));
    // The filter goes in after the other texts were replaced, so a percent sign in it, as in a
    // LIKE pattern, is not taken for a place marker. The parentheses keep an "or" inside it from
    // undoing the item condition.
    if (!filtro.trimmed().isEmpty())
        sql += QStringLiteral(" and (%1)").arg(filtro);
    return sql + QStringLiteral("\ngroup by r.Numref, r.Ident, r.Codref\norder by r.Numref");
}

QString ConsultaDasEmbalagens(bool porProduto, bool porCliente)
{
    // The product column comes first when asked for and moves the others one place: the charged
    // weight is column 4 per product and column 3 in total, counted from 0.
    const QString produto = porProduto ? QStringLiteral("i.NUMREF as numref, ") : QString();
    const QString grupo = porProduto ? QStringLiteral("i.NUMREF, ") : QString();
    // A null Cobrado counts as not charged. REF is joined from the left, so a packaging without a
    // REF row keeps its weight in the sums.
    return QString::fromUtf8(
               "select %1e.Embalagem as [Número embalagem], p.Ident as [Descrição embalagem], p.Codref as codref,\n"
               "  sum(case when e.Cobrado = 'S' then coalesce(e.Peso, 0) else 0 end) as [Peso Cobrado],\n"
               "  sum(case when coalesce(e.Cobrado, 'N') = 'N' then coalesce(e.Peso, 0) else 0 end) as [Peso Não Cobrado]\n"
               "from docrecitEmb e inner join DOCRECIT i on i.ID_ITEM = e.ID_Item inner join DOCREC d on d.NUMINT = i.NUMINT\n"
               "  left outer join REF p on p.Numref = e.Embalagem\n"
               "where %3\n"
               "group by %2e.Embalagem, p.Ident, p.Codref\n"
               "order by %2e.Embalagem")
        .arg(produto, grupo, condicaoDosItens(TVarianteDaEmbalagem::Detalhado, porCliente));
}

QStringList LerEmbalagens(db::Connection &empresa, TVarianteDaEmbalagem variante, const TOpcoesDaEmbalagem &opcoes, const QString &filtro,
                          const QVariantMap &valoresDoFiltro)
{
    QVariantMap valores = valoresDoFiltro;
    valores.insert(QStringLiteral("DataIni"), QDateTime(opcoes.Inicio, QTime(0, 0)));
    // the last day whole
    valores.insert(QStringLiteral("DepoisDoFim"), QDateTime(opcoes.Fim.addDays(1), QTime(0, 0)));
    if (opcoes.Cliente)
        valores.insert(QStringLiteral("Cliente"), *opcoes.Cliente);
    const bool porCliente = opcoes.Cliente.has_value();
    const db::Result produtos = ExecutarComValores(empresa, ConsultaDosProdutosEmbalados(variante, porCliente, filtro), valores);
    QStringList out;
    if (variante == TVarianteDaEmbalagem::Resumido) {
        out << QString::fromUtf8("Produto | Código | Peso Bruto | Embalagem | Peso Líquido");
        double bruto = 0, embalagem = 0;
        for (const QVariantList &l : produtos.rows) {
            const double b = numero(l.value(3)), e = numero(l.value(4));
            out << QStringList{l.value(0).toString().trimmed() + QStringLiteral(" - ") + l.value(1).toString().trimmed(), l.value(2).toString().trimmed(),
                               FormatarSaldo(b), FormatarSaldo(e), FormatarSaldo(b - e)}
                       .join(QStringLiteral(" | "));
            bruto += b;
            embalagem += e;
        }
        out << QStringList{QStringLiteral("Total"), QString(), FormatarSaldo(bruto), FormatarSaldo(embalagem), FormatarSaldo(bruto - embalagem)}.join(QStringLiteral(" | "));
        return out;
    }
    // the packagings are the same whatever filter limits the products listed
    std::map<qint64, std::vector<TEmbalagem>> porProduto;
    for (const QVariantList &l : ExecutarComValores(empresa, ConsultaDasEmbalagens(true, porCliente), valores).rows)
        porProduto[l.value(0).toLongLong()].push_back(
            {l.value(1).toString().trimmed() + QStringLiteral(" - ") + l.value(2).toString().trimmed(), numero(l.value(4)), numero(l.value(5))});
    double brutoTotal = 0;
    for (const QVariantList &l : produtos.rows) {
        const double bruto = numero(l.value(3));
        out << QStringLiteral("Produto acabado: %1 - %2 | Código: %3 | Peso Bruto: %4")
                   .arg(l.value(0).toString().trimmed(), l.value(1).toString().trimmed(), l.value(2).toString().trimmed(), FormatarSaldo(bruto));
        // For a product without packagings the map makes an empty list here, which prints zero
        // sums and the gross weight as both net weights.
        linhasDasEmbalagens(out, porProduto[l.value(0).toLongLong()], bruto);
        brutoTotal += bruto;
    }
    std::vector<TEmbalagem> total;
    // The database groups this total over all products; it is not added up from the lines above.
    // Without the product column each value stands one place earlier.
    for (const QVariantList &l : ExecutarComValores(empresa, ConsultaDasEmbalagens(false, porCliente), valores).rows)
        total.push_back({l.value(0).toString().trimmed() + QStringLiteral(" - ") + l.value(1).toString().trimmed(), numero(l.value(3)), numero(l.value(4))});
    out << QStringLiteral("Peso bruto total de produto acabado vendido: ") + FormatarSaldo(brutoTotal);
    out << QStringLiteral("Consumo total de embalagens na venda de produto acabado");
    linhasDasEmbalagens(out, total, brutoTotal);
    return out;
}

}
