/*
 * Builds the general movement summary: the SQL condition and statement, the opening stock,
 * entries, exits and final stock of each product, and the text lines. LerResumo goes from the
 * statement to the computed lines by itself, while CalcularResumoLido starts from rows already
 * read and asks a stored procedure for the opening stocks. CalcularResumo holds the arithmetic and
 * gets those stocks through a callback, so it needs no connection. The fixed lists of kinds, bases
 * and orders also feed the windows' controls, which ties their names and positions to both sides.
 */
#include "PD/resumo/ResumoGeral.h"
#include "PD/CamposDaLinha.h"

#include "PD/ficha/FichaDeEstoque.h"
#include "platform/db/Procedures.h"
#include "platform/db/Session.h"

#include <algorithm>

namespace pd {

namespace {

QString aspas(QChar c) { return QStringLiteral("'%1'").arg(c); }

}

// Each entry ties a check box name to its label, the code compared with m.tipmov and the starting
// tick.
const std::vector<TTipoDeMovimento> &TiposDeMovimento()
{
    static const std::vector<TTipoDeMovimento> tipos = {
        {"chbEntradas", "Entradas", 'E', true},         {"chbSaidas", "Saídas", 'S', true},
        {"chbAjustes", "Ajustes", 'A', false},          {"chbTransferencias", "Transferências", 'T', false},
        {"chbRetornos", "Retornos", 'R', false},        {"chbDevolucoes", "Devoluções", 'D', false},
    };
    return tipos;
}

const std::vector<TBaseFiscal> &BasesFiscais()
{
    static const std::vector<TBaseFiscal> bases = {
        {"chbConsumo", "Consumo", 'C'}, {"chbRevenda", "Revenda", 'R'}, {"chbIndustrializacao", "Industrialização", 'I'}};
    return bases;
}

// The position is the order's number in ConsultaDoResumo, so inserting an entry in the middle
// renumbers the ones after it.
const std::vector<std::pair<const char *, const char *>> &OrdensDoResumo()
{
    static const std::vector<std::pair<const char *, const char *>> ordens = {
        {"Número", "order by Produto"}, {"Código", "order by Código"}, {"Descrição", "order by Descrição"},
        {"Grupo", "order by Grupo"},    {"Fabricante", "order by Fabricante"}};
    return ordens;
}

// The kinds must hold at least one known letter, or the list comes out as in (). Output follows
// the fixed order of the loop, not the input: "ES" gives m.tipmov in ('S','E'). Letters outside
// the loop are ignored.
QString CondicaoDoResumo(const QString &tipos, const QString &bases, const QString &baseDaEmpresa)
{
    QStringList codigos;
    for (const char c : {'S', 'E', 'A', 'T', 'D', 'R'})
        if (tipos.contains(QLatin1Char(c)))
            codigos << aspas(QLatin1Char(c));
    QString condicao = QStringLiteral("m.tipmov in (%1)").arg(codigos.join(u','));
    QStringList lista;
    const QString empresa = baseDaEmpresa.trimmed().toUpper();
    for (const char c : {'C', 'R', 'I'})
        if (bases.contains(QLatin1Char(c))) {
            lista << aspas(QLatin1Char(c));
            // Rows coded 'U' come along when the company's own base is among the chosen: with
            // bases "CR" and a company base of "r" the list is 'C','R','U'.
            if (empresa == QLatin1Char(c))
                lista << QStringLiteral("'U'");
        }
    if (!lista.isEmpty())
        condicao += QStringLiteral(" and m.[Base Fiscal] in (%1)").arg(lista.join(u','));
    return condicao;
}

// The inner select splits each movement by sign, so a Qtde of -3 becomes an exit of 3, and the
// outer one sums by product. Quantities stay in the product's own unit; Fator goes out beside them
// for CalcularResumo to apply. An auxiliary factor that is null or zero falls back to the own unit
// and factor 1. The filter is wrapped in parentheses so an "or" inside it can't undo the period
// and kind conditions.
QString ConsultaDoResumo(TVarianteDoResumo variante, const QString &condicaoDosTipos, const QString &filtro, int ordem)
{
    QString lugar;
    if (variante == TVarianteDoResumo::PorLocal)
        lugar = QStringLiteral(" and m.Local = :Local");
    // a branch's own places, as its opening stock counts them
    if (variante == TVarianteDoResumo::PorFilial)
        lugar = QStringLiteral(" and m.Local in (select l.LOCAL from LOCAL l where l.FILIAL = :Filial and coalesce(l.Terceiro, 'N') = 'N'"
                               " and l.FilialResponsavel is null)");
    // one line per product, in its own unit or its auxiliary one
    const QStringList linhas = {
        QString::fromUtf8("select t.Produto, t.[Código], t.[Descrição], t.Fabricante, t.Grupo, t.Unidade, t.Fator,"
                          " sum(t.Entrada) as Entrada, sum(t.[Saída]) as [Saída] from ("),
        QString::fromUtf8("  select m.Produto, r.Codref as [Código], r.Ident as [Descrição], r.Fornecedor as Fabricante, r.TipRef as Grupo,"),
        QStringLiteral("    case when :UsarUnidadeAuxiliar = 'S' and r.FATUNIAUX > 0 then r.UNIAUX else r.Unidade end as Unidade,"),
        QStringLiteral("    case when :UsarUnidadeAuxiliar = 'S' and r.FATUNIAUX > 0 then r.FATUNIAUX else 1 end as Fator,"),
        QString::fromUtf8("    case when m.Qtde > 0 then m.Qtde else 0 end as Entrada, case when m.Qtde < 0 then -m.Qtde else 0 end as [Saída]"),
        QStringLiteral("  from MovEstoque m inner join REF r on r.Numref = m.Produto"),
        QStringLiteral("  where (%1) and m.Data >= :DATAINI and m.Data < :DATAFIN%2").arg(condicaoDosTipos, lugar),
        filtro.trimmed().isEmpty() ? QString() : QStringLiteral("    and (%1)").arg(filtro),
        QString::fromUtf8(") t group by t.Produto, t.[Código], t.[Descrição], t.Fabricante, t.Grupo, t.Unidade, t.Fator"),
    };
    // An order past the end is pulled back to the last one: 9 becomes 4, by Fabricante.
    const auto &o = OrdensDoResumo().at(size_t(std::clamp(ordem, 0, int(OrdensDoResumo().size()) - 1)));
    // the product breaks ties, so both engines print the lines alike
    return linhas.join(u'\n') + u'\n' + QString::fromUtf8(o.second) + (ordem == 0 ? QString() : QStringLiteral(", Produto"));
}

// The result opens with the titles line and closes with the totals, so no rows in still gives two
// lines out, the totals at zero.
std::vector<TLinhaDoResumo> CalcularResumo(const std::vector<QVariantMap> &linhas, const std::function<double(int produto)> &estoqueInicial)
{
    std::vector<TLinhaDoResumo> out;
    out.push_back({TLinhaDoResumo::Tipo::Titulos, {}});
    TLinhaDoResumo totais{TLinhaDoResumo::Tipo::Totais, {}};
    for (const QVariantMap &m : linhas) {
        TLinhaDoResumo l{TLinhaDoResumo::Tipo::Produto, m};
        // Opening stock and quantities are all multiplied by the factor before use. With a factor
        // of 0.5, 10 in stock, 4 in and 2 out give 5 + 2 - 1 = 6. A null factor counts as 1, and a
        // missing callback as no opening stock.
        const double fator = CampoDaLinha(m, QStringLiteral("Fator")).isNull() ? 1.0 : NumeroDaLinha(m, "Fator");
        l.Inicial = (estoqueInicial ? estoqueInicial(CampoDaLinha(m, QStringLiteral("Produto")).toInt()) : 0) * fator;
        l.Entradas = NumeroDaLinha(m, "Entrada") * fator;
        l.Saidas = NumeroDaLinha(m, "Saída") * fator;
        l.Final = l.Entradas + l.Inicial - l.Saidas;
        totais.Inicial += l.Inicial;
        totais.Entradas += l.Entradas;
        totais.Saidas += l.Saidas;
        totais.Final += l.Final;
        out.push_back(std::move(l));
    }
    out.push_back(std::move(totais));
    return out;
}

QStringList TextoDoResumo(const std::vector<TLinhaDoResumo> &resumo)
{
    QStringList out;
    const auto texto = [](const QVariantMap &m, const char *c) { return CampoDaLinha(m, QString::fromUtf8(c)).toString().trimmed(); };
    for (const TLinhaDoResumo &l : resumo) {
        const QStringList numeros{FormatarSaldo(l.Inicial), FormatarSaldo(l.Entradas), FormatarSaldo(l.Saidas), FormatarSaldo(l.Final)};
        switch (l.tipo) {
        case TLinhaDoResumo::Tipo::Titulos:
            out << QString::fromUtf8("Número | Código | Identificação | Fabricante | Grupo | UN | Inicial | Entradas | Saídas | Final");
            break;
        case TLinhaDoResumo::Tipo::Produto:
            out << (QStringList{texto(l.Valores, "Produto"), texto(l.Valores, "Código"), texto(l.Valores, "Descrição"),
                                texto(l.Valores, "Fabricante"), texto(l.Valores, "Grupo"), texto(l.Valores, "Unidade")}
                    + numeros)
                       .join(QStringLiteral(" | "));
            break;
        case TLinhaDoResumo::Tipo::Totais:
            // The totals line has no product columns, so its four numbers don't sit under the
            // titles' last four positions.
            out << QStringLiteral("Totais: | ") + numeros.join(QStringLiteral(" | "));
            break;
        }
    }
    return out;
}

std::vector<TLinhaDoResumo> CalcularResumoLido(db::Connection &empresa, TVarianteDoResumo variante, const TOpcoesDoResumo &opcoes,
                                               const std::vector<QVariantMap> &linhas)
{
    // Each variant has its own procedure, and the branch and place ones take one more argument,
    // added below.
    const char *nome = variante == TVarianteDoResumo::Geral       ? "BuscarEstoqueInicial"
                       : variante == TVarianteDoResumo::PorFilial ? "BuscarEstoqueInicialNaFilial"
                                                                  : "BuscarEstoqueInicialNoLocal";
    return CalcularResumo(linhas, [&](int produto) {
        // One call is made per row, with midnight of the first day, the same instant as DATAINI,
        // so the opening stock is asked for the point where the summed movements begin.
        QVariantMap in{{QStringLiteral("NUMREF"), produto}, {QStringLiteral("DATA"), QDateTime(opcoes.Inicio, QTime(0, 0))}}, out;
        if (variante == TVarianteDoResumo::PorFilial)
            in.insert(QStringLiteral("FILIAL"), opcoes.Lugar);
        if (variante == TVarianteDoResumo::PorLocal)
            in.insert(QStringLiteral("LOCAL"), opcoes.Lugar);
        std::vector<db::Rowset> rowsets;
        empresa.session().call(empresa, QString::fromLatin1(nome), in, out, rowsets);
        // A null ESTOQUE counts as zero stock.
        const QVariant v = CampoDaLinha(out, QStringLiteral("ESTOQUE"));
        return v.isNull() ? 0.0 : v.toDouble();
    });
}

// Does without windows what the options window and data form do together. The values bound here
// must match those in TResumoMovGeral::PassarParametros, or the two paths would give different
// figures.
std::vector<TLinhaDoResumo> LerResumo(db::Connection &empresa, TVarianteDoResumo variante, const TOpcoesDoResumo &opcoes,
                                      const QString &filtro, int ordem)
{
    const db::Result base = empresa.session().execute(empresa, QStringLiteral("select max(BaseFiscal) from PEMPRESA"), {}, 0);
    const QString baseDaEmpresa = base.rows.empty() ? QString() : base.rows.front().value(0).toString();
    const QVariantMap valores{{QStringLiteral("DATAINI"), QDateTime(opcoes.Inicio, QTime(0, 0))},
                              {QStringLiteral("DATAFIN"), QDateTime(opcoes.Fim.addDays(1), QTime(0, 0))},
                              {QStringLiteral("Local"), opcoes.Lugar}, {QStringLiteral("Filial"), opcoes.Lugar},
                              {QStringLiteral("UsarUnidadeAuxiliar"), opcoes.UnidadeAuxiliar ? QStringLiteral("S") : QStringLiteral("N")}};
    const db::ParamLookup parametros = [&](const QString &nome) { return CampoDaLinha(valores, nome); };
    const db::Result r = empresa.session().execute(
        empresa, ConsultaDoResumo(variante, CondicaoDoResumo(opcoes.Tipos, opcoes.Bases, baseDaEmpresa), filtro, ordem), parametros, 0);
    std::vector<QVariantMap> linhas = LinhasDoResultado(r);
    return CalcularResumoLido(empresa, variante, opcoes, linhas);
}

}
