/*
 * Calculates and previews the monthly follow-up of a works: one accumulated column and the months
 * after it, with consumption by classification, billing, and the chain of deductions from
 * operating result to net profit. The options window picks the works and the first month and hands
 * the month to the preview. When the preview's Obra query opens, its handler calls
 * AcompanhamentoDaObra and copies the result into local datasets. The printed page is laid out
 * from two of them, Quadro for the lines and Titulos for the headings. Column indexes mean the
 * same throughout: 0 is the time before the first month, 1 onwards the months themselves.
 */
#include "works/relatorios/AcompanhamentoDeObra.h"

#include "platform/ui/MdiHost.h"
#include "works/relatorios/ModelosDaObra_p.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>

#include <cmath>
#include <map>

using namespace obra_modelos;

namespace {

// Accepts a date, a date with time, or text starting with an ISO date: "2024-03-15 00:00:00" is
// cut to its first ten characters. Anything else gives an invalid date, which the column lookup
// rejects.
QDate DataDaColuna(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

// Halves round away from zero: 12.346 becomes 12.35 and -12.346 becomes -12.35.
double EmCentavos(double v) { return std::round(v * 100) / 100; }

using TPorColunaDoAcompanhamento = TValoresDoAcompanhamento;

} // namespace

TAcompanhamentoDaObra AcompanhamentoDaObra(int obra, const QDate &mes)
{
    TAcompanhamentoDaObra a;
    // The day of `mes` is dropped. For 17 March 2024 the accumulated column is titled up to
    // February and columns 1 to 5 are March to July.
    const QDate inicio(mes.year(), mes.month(), 1);
    a.meses[0] = inicio.addMonths(-1);
    a.textos << QStringLiteral("Acum até ") + MesPorExtenso(a.meses[0]);
    for (int i = 1; i < kColunasDoAcompanhamento; ++i) {
        a.meses[size_t(i)] = inicio.addMonths(i - 1);
        a.textos << MesPorExtenso(a.meses[size_t(i)]);
    }
    // the column of a date: every month before the first is the accumulated one, a month after
    // the last is in none
    const auto coluna = [&](const QDate &d) {
        if (!d.isValid())
            return -1;
        // Reduced to the first of its month so that it can be compared for equality with the
        // stored months. With March as the first month, 20 January gives 0, 5 May gives 3 and 1
        // August gives -1.
        const QDate m(d.year(), d.month(), 1);
        if (m < inicio)
            return 0;
        for (int i = 1; i < kColunasDoAcompanhamento; ++i)
            if (m == a.meses[size_t(i)])
                return i;
        return -1;
    };
    const std::vector<std::pair<const char *, QVariant>> p{{"Obra", obra}};

    db::Dataset q;
    // Rows carried by an item are left out, because they are auxiliary to another row and not sold
    // by themselves. The total is rounded, not its parts.
    Consulta(q,
             QString::fromUtf8("select sum(dbo.ObterPrecoUnitarioServico(Identificador) * coalesce(Qtde, 0)) as Total from [ServiçosObra] "
                               "where Obra = :Obra and [Id_ItensServiçoObra] is null"),
             p);
    a.faturamentoPrevisto = q.isEmpty() ? 0 : EmCentavos(q.field(0).value().toDouble());

    // the budget of each classification by its code: the items at their row's quantity, each
    // rounded to cents, and the indirect costs
    std::map<QString, double> orcado;
    db::Dataset itens;
    // The inner join and the condition on ClassDespesas drop items without a registered input or a
    // classification. A null factor counts as fully productive, and a production of null or zero
    // becomes 1 so that the divisions below are defined.
    Consulta(itens,
             QString::fromUtf8("select r.ClassDespesas as Cls, r.TipoInsumo, coalesce(s.Qtde, 0) as SQ, coalesce(i.Qtde, 0) as IQ, "
                               "coalesce(i.Valor, 0) as V, coalesce(i.FatorProdutivo, 1) as F, coalesce(i.CustoImprodutivo, 0) as CI, "
                               "coalesce(nullif(s.[Produção], 0), 1) as P "
                               "from [ItensServiçoObra] i join [ServiçosObra] s on s.Identificador = i.[Id_ServiçosObra] "
                               "join REF r on r.NUMREF = i.Material where s.Obra = :Obra and r.ClassDespesas is not null"),
             p);
    for (; !itens.eof(); itens.next()) {
        const QString tipo = itens.fieldByName(QStringLiteral("TipoInsumo")).asString().trimmed();
        const double sq = itens.fieldByName(QStringLiteral("SQ")).value().toDouble(), iq = itens.fieldByName(QStringLiteral("IQ")).value().toDouble(),
                     v = itens.fieldByName(QStringLiteral("V")).value().toDouble(), f = itens.fieldByName(QStringLiteral("F")).value().toDouble(),
                     ci = itens.fieldByName(QStringLiteral("CI")).value().toDouble(), pr = itens.fieldByName(QStringLiteral("P")).value().toDouble();
        double valor = 0;
        // Equipment costs its value for the productive share and its unproductive cost for the
        // rest, divided by production. With SQ 10, IQ 2, V 50, F 0.8, CI 20 and P 4: (800 + 80) /
        // 4 = 220. Labour is divided by production too, but has no such split; materials and
        // sundries are not divided.
        if (tipo.compare(QStringLiteral("Equipamento"), Qt::CaseInsensitive) == 0)
            valor = (sq * iq * v * f + sq * iq * ci * (1 - f)) / pr;
        else if (tipo.compare(QString::fromUtf8("Mão de obra"), Qt::CaseInsensitive) == 0)
            valor = sq * iq * v / pr;
        else if (tipo.compare(QStringLiteral("Material"), Qt::CaseInsensitive) == 0 || tipo.compare(QStringLiteral("Diversos"), Qt::CaseInsensitive) == 0)
            valor = sq * iq * v;
        else
            continue;
        // The code is trimmed and put in upper case here, in the consumption and in the lookups.
        // The three must agree, or amounts would miss their classification. An input of another
        // kind never gets here, so by itself it creates no budget entry.
        orcado[itens.fieldByName(QStringLiteral("Cls")).asString().trimmed().toUpper()] += EmCentavos(valor);
    }
    db::Dataset indiretos;
    Consulta(indiretos, QString::fromUtf8("select [Classificação], Valor from CustoIndiretoObra where Obra = :Obra and [Classificação] is not null"), p);
    for (; !indiretos.eof(); indiretos.next())
        orcado[indiretos.field(0).asString().trimmed().toUpper()] += indiretos.field(1).value().toDouble();

    // what the bulletins consumed, by classification and column
    std::map<QString, TPorColunaDoAcompanhamento> consumido;
    db::Dataset consumo;
    Consulta(consumo,
             QString::fromUtf8("select c.[Classificação], b.Inicio, coalesce(c.Qtde, 0) * coalesce(c.Valor, 0) as V from Consumo c "
                               "join Boletim b on b.[Número] = c.Boletim where b.Obra = :Obra"),
             p);
    // Consumption falls in the month in which its bulletin starts. Bulletins after the last month,
    // or without a readable date, have column -1 and are left out.
    for (; !consumo.eof(); consumo.next()) {
        const int c = coluna(DataDaColuna(consumo.field(1).value()));
        if (c >= 0)
            consumido[consumo.field(0).asString().trimmed().toUpper()][size_t(c)] += consumo.field(2).value().toDouble();
    }

    db::Dataset classes;
    Consulta(classes, QString::fromUtf8("select [Código], Conta, Tipo, [Descrição] from DespesaCls order by Conta, [Código]"), {});
    for (; !classes.eof(); classes.next())
        a.insumos.push_back({classes.field(0).asString().trimmed(), classes.field(1).asString().trimmed(), classes.field(2).asString().trimmed(),
                             classes.field(3).asString().trimmed()});
    // a classification covers those whose account begins with its own; one without an account
    // covers itself alone
    for (TClassificacaoDoAcompanhamento &l : a.insumos) {
        // Tells a budget of zero from no budget at all: with no entry found, l.orcamento is not
        // assigned.
        bool temOrcamento = false;
        double orcamento = 0;
        for (const TClassificacaoDoAcompanhamento &c : a.insumos) {
            // Account "1" covers "1", "11" and "12" but not "2". Comparing addresses in the other
            // case keeps two classifications without an account apart, even if their codes were
            // equal.
            const bool coberta = l.conta.isEmpty() ? &c == &l : c.conta.startsWith(l.conta, Qt::CaseInsensitive);
            if (!coberta)
                continue;
            const QString chave = c.codigo.toUpper();
            if (auto it = orcado.find(chave); it != orcado.end()) {
                temOrcamento = true;
                orcamento += it->second;
            }
            // Adds from `consumido`, not from c.valores, which may already hold the sums of other
            // classifications. The result therefore does not depend on the order of the rows.
            if (auto it = consumido.find(chave); it != consumido.end())
                for (int i = 0; i < kColunasDoAcompanhamento; ++i)
                    l.valores[size_t(i)] += it->second[size_t(i)];
        }
        if (temOrcamento)
            l.orcamento = EmCentavos(orcamento);
    }

    // the operating result: the month's billing less what it consumed under a known classification
    db::Dataset documentos;
    Consulta(documentos, QStringLiteral("select DATAEMI, Valorlcto from vDocrecObra where Obra = :Obra"), p);
    // The test is c > 0, not c >= 0: documents dated before the first month add nothing to the
    // billing.
    for (; !documentos.eof(); documentos.next())
        if (const int c = coluna(DataDaColuna(documentos.field(0).value())); c > 0)
            a.faturamento[size_t(c)] += documentos.field(1).value().toDouble();
    for (int i = 1; i < kColunasDoAcompanhamento; ++i) {
        // Sums by code from `consumido`, because the values of a classification already include
        // those of the accounts under it and adding them up would count the same expense more than
        // once. Like the billing, the result starts at column 1.
        double despesas = 0;
        for (const TClassificacaoDoAcompanhamento &c : a.insumos)
            if (auto it = consumido.find(c.codigo.toUpper()); it != consumido.end())
                despesas += it->second[size_t(i)];
        a.operacional[size_t(i)] = a.faturamento[size_t(i)] - despesas;
    }

    db::Dataset taxas;
    Consulta(taxas,
             QString::fromUtf8("select coalesce(Iss, 0) as T0, coalesce(Pis, 0) as T1, coalesce(Cofins, 0) as T2, coalesce(Cpmf, 0) as T3, "
                               "coalesce([Over especifico], 0) as T4, coalesce([Over], 0) as T5, coalesce([Despesa Administrativa], 0) as T6, "
                               "coalesce(Irpj, 0) as T7, coalesce(Cssl, 0) as T8 from Obra where [Número] = :Obra"),
             p);
    // The index is the position in the select list, so the order of T0 to T8 must match the
    // assignments below. A works that is not found yields zero rates.
    const auto taxa = [&taxas](int i) { return taxas.isEmpty() ? 0.0 : taxas.field(i).value().toDouble(); };
    const double iss = taxa(0), pis = taxa(1), cofins = taxa(2), cpmf = taxa(3), overEspecifico = taxa(4), over = taxa(5), administrativa = taxa(6),
                 irpj = taxa(7), cssl = taxa(8);
    const double locais = iss + pis + cofins + cpmf;
    a.impostosLocais = {{QStringLiteral("1"), QStringLiteral("IL"), QStringLiteral("IMPOSTOS LOCAIS"), locais},
                        {QStringLiteral("11"), QStringLiteral("ILIS"), QStringLiteral("ISS"), iss},
                        {QStringLiteral("12"), QStringLiteral("ILPI"), QStringLiteral("PIS"), pis},
                        {QStringLiteral("13"), QStringLiteral("ILCO"), QStringLiteral("Cofins"), cofins},
                        {QStringLiteral("14"), QStringLiteral("ILCP"), QStringLiteral("CPMF"), cpmf}};
    a.over = {{QStringLiteral("1"), QStringLiteral("OM"), QStringLiteral("OVER MERCADO OBRAS"), overEspecifico},
              {QStringLiteral("2"), QStringLiteral("OG"), QStringLiteral("OVER GERAL"), over}};
    a.despesas = {{QStringLiteral("1"), QStringLiteral("DA"), QStringLiteral("DESPESAS ADMINISTRATIVAS"), administrativa},
                  {QStringLiteral("2"), QStringLiteral("IC"), QStringLiteral("IMPOSTOS CENTRAIS"), irpj + cssl},
                  {QStringLiteral("21"), QStringLiteral("ICIR"), QStringLiteral("IR"), irpj},
                  {QStringLiteral("22"), QStringLiteral("ICCS"), QStringLiteral("CSLL"), cssl}};
    const double totalDoOver = over + overEspecifico;
    const double centrais = irpj + cssl + administrativa;
    // a deduction only takes from a result above zero: below it, the result goes on as it is and
    // every row that would deduct shows 0
    for (size_t i = 0; i < size_t(kColunasDoAcompanhamento); ++i) {
        // With a result of 1000, local taxes of 10%, over rates of 20% together and final expenses
        // of 10%: taxes are 100, the margin 900, the gross profit 900 - 180 = 720 and the net
        // profit 720 - 72 = 648. A result of -500 with the same rates stays -500 all the way down.
        const double r = a.operacional[i];
        const double impostos = r * locais / 100;
        for (TTaxaDoAcompanhamento &t : a.impostosLocais)
            t.valores[i] = std::max(0.0, r * t.taxa / 100);
        a.margem[i] = impostos < 0 ? r : r - impostos;
        const double m1 = impostos > 0 ? r - impostos : r;
        // Both rates apply to the same margin, not one to what the other left. On a margin of 900,
        // rates of 12 and 8 show 108 and 72, and the 180 they make is what the gross profit
        // deducts at once.
        for (TTaxaDoAcompanhamento &t : a.over) {
            const double m0 = impostos * t.taxa < 0 ? r : r - impostos;
            t.valores[i] = std::max(0.0, m0 * t.taxa / 100);
        }
        // A rate of zero makes the product 0, and the margin passes through unchanged.
        const double b = m1 * totalDoOver > 0 ? m1 - m1 * totalDoOver / 100 : m1;
        a.lucroBruto[i] = b;
        // These lines are all taken from the gross profit, so the two parts of IMPOSTOS CENTRAIS
        // add up to its own line.
        for (TTaxaDoAcompanhamento &t : a.despesas)
            t.valores[i] = std::max(0.0, b * t.taxa / 100);
        a.lucroLiquido[i] = b * centrais > 0 ? b - b * centrais / 100 : b;
    }
    return a;
}

namespace {

const char *const kMes = "Mês";

// Text fields are declared with size 100 and the others with 0. Names arrive as UTF-8 literals
// because several have accents.
void CamposLocais(db::Dataset &d, const std::vector<std::pair<const char *, db::FieldType>> &campos)
{
    for (const auto &[campo, tipo] : campos)
        d.addField(QString::fromUtf8(campo), tipo, tipo == db::FieldType::String ? 100 : 0);
}

// A preview whose additional datasets have no SQL here: the constructor declares their fields and
// Preencher supplies their rows. Field names are repeated as text in the constructor, in Preencher
// and in the layout, so a renamed field has to change in all the places that use it.
class TVisualizacaoAcompanhamento : public TVisualizacaoDeObra {
public:
    explicit TVisualizacaoAcompanhamento(QWidget *dono) : TVisualizacaoDeObra(dono, QStringLiteral("RelatorioAcompanhamentoDeObrasVisualizacao"))
    {
        // the header with the client's name
        Obra.setSql(QString::fromUtf8("select o.*, c.Nomecad, f.Logotipo as [Logotipo Filial], dbo.ObterBDI(o.[Número]) as BDIObra, "
                                      "dbo.ObterBDI(o.[Número]) as TxBDI, cast(:Agrupar as int) as Agrupar "
                                      "from Obra o left join FILIAL f on f.FILIAL = o.Filial left join Cadastro c on c.Numcad = o.Cliente "
                                      "where o.[Número] = :Obra"));
        // One row per month. The account is added where several lines share a dataset, and left
        // out where the dataset holds a single line, such as Margem.
        const auto porMes = [](db::Dataset &d, bool comConta) {
            if (comConta)
                CamposLocais(d, {{"Conta", db::FieldType::String}});
            CamposLocais(d, {{kMes, db::FieldType::DateTime}, {"Valor", db::FieldType::Float}});
        };
        CamposLocais(Meses, {{"Texto", db::FieldType::String}, {kMes, db::FieldType::DateTime}});
        CamposLocais(FaturamentoPrevisto, {{"Valor", db::FieldType::Float}});
        CamposLocais(Insumos, {{"Código", db::FieldType::String}, {"Conta", db::FieldType::String}, {"Tipo", db::FieldType::String},
                         {"Descrição", db::FieldType::String}, {"Orçamento", db::FieldType::Float}});
        for (db::Dataset *d : {&Valores, &ValoresImpostosLocais, &ValoresOver, &ValoresDespesas})
            porMes(*d, true);
        for (db::Dataset *d : {&Faturamento, &Operacional, &Margem, &LucroBruto, &LucroLiquido})
            porMes(*d, false);
        CamposLocais(ImpostosLocais, {{"Conta", db::FieldType::String}, {"Código", db::FieldType::String}, {"Descrição", db::FieldType::String},
                                {"Imposto", db::FieldType::Float}});
        CamposLocais(Over, {{"Conta", db::FieldType::String}, {"Código", db::FieldType::String}, {"Descrição", db::FieldType::String},
                      {"Over", db::FieldType::Float}});
        CamposLocais(Despesas, {{"Conta", db::FieldType::String}, {"Código", db::FieldType::String}, {"Descrição", db::FieldType::String},
                          {"Despesa", db::FieldType::Float}});
        // the default layout's lines, one per row of the datasets above with its six columns
        CamposLocais(Quadro, {{"Conta", db::FieldType::String}, {"Código", db::FieldType::String}, {"Descrição", db::FieldType::String},
                        {"Taxa", db::FieldType::Float}, {"Orçamento", db::FieldType::Float}});
        // The V and T fields follow the column count, but the name arrays in Preencher and in the
        // layout are written out by hand up to 5. A larger count would read past their end.
        for (int i = 0; i < kColunasDoAcompanhamento; ++i)
            Quadro.addField(QStringLiteral("V%1").arg(i), db::FieldType::Float);
        for (int i = 0; i < kColunasDoAcompanhamento; ++i)
            Titulos.addField(QStringLiteral("T%1").arg(i), db::FieldType::String, 40);
        for (db::Dataset *d : Todos())
            AdicionarLocal(*d);
        // Runs at each opening of Obra: the local datasets are reopened before Preencher appends
        // to them, and the works number comes from the query's own parameter. Without ModuloDados
        // they stay open with no rows from here.
        Obra.afterOpen.chain([this](db::Dataset &o) {
            for (db::Dataset *d : Todos()) {
                d->close();
                d->open();
            }
            if (ModuloDados)
                Preencher(AcompanhamentoDaObra(o.paramByName(QStringLiteral("Obra")).value().toInt(), Mes));
            // Goes back to the first row after the filling, so that reading starts at the top.
            for (db::Dataset *d : Todos())
                d->first();
        });
    }

    // Registration, reopening and rewinding all go through this list. A dataset added to the class
    // must be added here too, or it gets none of the three.
    std::vector<db::Dataset *> Todos()
    {
        return {&Meses,  &FaturamentoPrevisto, &Insumos, &Valores,    &Faturamento, &Operacional,     &ImpostosLocais, &ValoresImpostosLocais,
                &Margem, &Over,                &ValoresOver, &LucroBruto, &Despesas, &ValoresDespesas, &LucroLiquido,   &Quadro, &Titulos};
    }

    void Preencher(const TAcompanhamentoDaObra &a)
    {
        const auto mes = [&a](int i) { return QVariant(QDateTime(a.meses[size_t(i)], QTime(0, 0))); };
        for (int i = 0; i < kColunasDoAcompanhamento; ++i)
            Linha(Meses, {{"Texto", a.textos[i]}, {kMes, mes(i)}});
        Linha(FaturamentoPrevisto, {{"Valor", a.faturamentoPrevisto}});
        std::vector<std::pair<const char *, QVariant>> titulos;
        // `titulos` holds bare pointers to the names, so they come from static literals; the text
        // of a temporary string would be gone before Linha reads it.
        static const char *const nomesDosTitulos[] = {"T0", "T1", "T2", "T3", "T4", "T5"};
        for (int i = 0; i < kColunasDoAcompanhamento; ++i)
            titulos.emplace_back(nomesDosTitulos[i], a.textos[i]);
        Linha(Titulos, titulos);

        static const char *const colunas[] = {"V0", "V1", "V2", "V3", "V4", "V5"};
        // Appends one printed line. Its callers also write the same figures to the separate
        // datasets, so both forms carry the same values.
        const auto quadro = [this](const QString &conta, const QString &codigo, const QString &descricao, const QVariant &taxa,
                                   const QVariant &orcamento, const TValoresDoAcompanhamento &v) {
            std::vector<std::pair<const char *, QVariant>> l{
                {"Conta", conta}, {"Código", codigo}, {"Descrição", descricao}, {"Taxa", taxa}, {"Orçamento", orcamento}};
            for (int i = 0; i < kColunasDoAcompanhamento; ++i)
                l.emplace_back(colunas[i], v[size_t(i)]);
            Linha(Quadro, l);
        };
        const auto porMes = [&](db::Dataset &d, const QString &conta, const TValoresDoAcompanhamento &v) {
            for (int i = 0; i < kColunasDoAcompanhamento; ++i) {
                // The marker is a null account, not an empty one: `total` passes QString() because
                // its datasets have no Conta field.
                if (conta.isNull())
                    Linha(d, {{kMes, mes(i)}, {"Valor", v[size_t(i)]}});
                else
                    Linha(d, {{"Conta", conta}, {kMes, mes(i)}, {"Valor", v[size_t(i)]}});
            }
        };
        for (const TClassificacaoDoAcompanhamento &c : a.insumos) {
            Linha(Insumos, {{"Código", c.codigo}, {"Conta", c.conta}, {"Tipo", c.tipo}, {"Descrição", c.descricao}, {"Orçamento", c.orcamento}});
            porMes(Valores, c.conta, c.valores);
            quadro(c.conta, c.codigo, c.descricao, {}, c.orcamento, c.valores);
        }
        // Used for lines that have neither account nor rate. The budget column is filled for the
        // billing alone, with the planned billing.
        const auto total = [&](db::Dataset &d, const char *descricao, const TValoresDoAcompanhamento &v, const QVariant &orcamento = {}) {
            porMes(d, QString(), v);
            quadro(QString(), QString(), QString::fromUtf8(descricao), {}, orcamento, v);
        };
        // `campo` names the rate field, which differs between the datasets: Imposto, Over or
        // Despesa. The rate goes to the Taxa column in Quadro whichever it is.
        const auto taxas = [&](db::Dataset &linhas, const char *campo, db::Dataset &valores, const std::vector<TTaxaDoAcompanhamento> &t) {
            for (const TTaxaDoAcompanhamento &x : t) {
                Linha(linhas, {{"Conta", x.conta}, {"Código", x.codigo}, {"Descrição", x.descricao}, {campo, x.taxa}});
                porMes(valores, x.conta, x.valores);
                quadro(x.conta, x.codigo, x.descricao, x.taxa, {}, x.valores);
            }
        };
        // Lines enter Quadro in the order of these calls, after the classifications. The order
        // follows the calculation, each result coming after the deductions that lead to it.
        total(Faturamento, "FATURAMENTO", a.faturamento, a.faturamentoPrevisto);
        total(Operacional, "RESULTADO OPERACIONAL", a.operacional);
        taxas(ImpostosLocais, "Imposto", ValoresImpostosLocais, a.impostosLocais);
        total(Margem, "MARGEM", a.margem);
        taxas(Over, "Over", ValoresOver, a.over);
        total(LucroBruto, "LUCRO BRUTO", a.lucroBruto);
        taxas(Despesas, "Despesa", ValoresDespesas, a.despesas);
        total(LucroLiquido, "LUCRO LÍQUIDO", a.lucroLiquido);
    }

    // The names given here are the ones layout expressions use, as in [Quadro."V0"].
    db::Dataset Meses{QStringLiteral("Meses")}, FaturamentoPrevisto{QStringLiteral("FaturamentoPrevisto")}, Insumos{QStringLiteral("Insumos")},
        Valores{QStringLiteral("Valores")}, Faturamento{QStringLiteral("Faturamento")}, Operacional{QStringLiteral("Operacional")},
        ImpostosLocais{QStringLiteral("ImpostosLocais")}, ValoresImpostosLocais{QStringLiteral("ValoresImpostosLocais")},
        Margem{QStringLiteral("Margem")}, Over{QStringLiteral("Over")}, ValoresOver{QStringLiteral("ValoresOver")},
        LucroBruto{QStringLiteral("LucroBruto")}, Despesas{QStringLiteral("Despesas")}, ValoresDespesas{QStringLiteral("ValoresDespesas")},
        LucroLiquido{QStringLiteral("LucroLiquido")}, Quadro{QStringLiteral("Quadro")}, Titulos{QStringLiteral("Titulos")};
    // First month of the report, read when Obra opens, so it has to be set before that.
    QDate Mes;
};

} // namespace

TRelatorioAcompanhamentoDeObras::TRelatorioAcompanhamentoDeObras(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioDeObraDoMes(dono, std::move(solicitante), QStringLiteral("RelatorioAcompanhamentoDeObras"), QStringLiteral("Acompanhamento de obra"),
                            true)
{
    // Rewords the label found in the first cell of the options grid. An empty cell, or one holding
    // another kind of widget, is left alone.
    if (auto *rotulo = qobject_cast<QLabel *>(OpcoesDoMembro->itemAtPosition(0, 0) ? OpcoesDoMembro->itemAtPosition(0, 0)->widget() : nullptr))
        rotulo->setText(QStringLiteral("5 (cinco) meses a partir do mês inicial:"));
    // works only, by number
    cbxObra->clear();
    if (ModuloDados) {
        db::Dataset obras;
        Consulta(obras, QString::fromUtf8("select Nome, [Número] from Obra where Tipo = 'Obra' order by [Número]"), {});
        // The works number is stored as the data of each entry, behind the name that is shown.
        for (; !obras.eof(); obras.next())
            cbxObra->addItem(obras.field(0).asString().trimmed(), obras.field(1).value().toInt());
    }
    // Adding entries to an empty combo box selects the first, so the selection is cleared and the
    // user has to choose a works.
    cbxObra->setCurrentIndex(-1);
    Concluir();
}

TVisualizacaoDeRelatorio *TRelatorioAcompanhamentoDeObras::CriarTelaDeVisualizacao()
{
    auto *tela = new TVisualizacaoAcompanhamento(ui::mainWindow());
    constexpr double largura = 780;
    report::Page &pagina = PaginaDaObra(tela->Relatorio, QStringLiteral("ACOMPANHAMENTO DE OBRA"), report::Orientation::Landscape, largura);
    if (report::Band *t = pagina.findBand(QStringLiteral("bndTitulo"))) {
        // The band is 44 high to hold the memos added below, which start at 30 and are 12 high,
        // ending at 42.
        t->setBounds(QRectF(0, 20, largura, 44));
        t->addMemo(QStringLiteral("memCliente"), QRectF(0, 30, largura / 2, 12), QStringLiteral("Cliente: [Obra.\"Nomecad\"]"));
        report::Memo &previsto =
            t->addMemo(QStringLiteral("memFaturamentoPrevisto"), QRectF(largura / 2, 30, largura / 2, 12), QStringLiteral("[FaturamentoPrevisto.\"Valor\"]"));
        previsto.setDisplayFormat(Numero("#,##0.00"));
        previsto.setAlignment(Qt::AlignRight | Qt::AlignTop);
        // The label starts at the same left edge as the value. They stay apart because the value
        // is aligned to the right of a box 390 wide and the label takes the first 140.
        t->addMemo(QStringLiteral("memRotuloFaturamentoPrevisto"), QRectF(largura / 2, 30, 140, 12), QStringLiteral("Faturamento previsto:"));
    }
    // The headings are expressions, not fixed text, because the month names change with the chosen
    // month. They are read from Titulos.
    static const char *const titulos[] = {"[Titulos.\"T0\"]", "[Titulos.\"T1\"]", "[Titulos.\"T2\"]",
                                          "[Titulos.\"T3\"]", "[Titulos.\"T4\"]", "[Titulos.\"T5\"]"};
    static const char *const nomes[] = {"V0", "V1", "V2", "V3", "V4", "V5"};
    std::vector<modelos::TColuna> colunas{{"Conta", "Conta", Campo("Quadro", "Conta"), 44},
                                          {"Descricao", "Descrição", Campo("Quadro", "Descrição"), 170},
                                          {"Taxa", "%", Campo("Quadro", "Taxa"), 36, Numero("#,##0.00"), true},
                                          {"Orcamento", "Orçamento", Campo("Quadro", "Orçamento"), 74, Numero("#,##0.00"), true}};
    // The four fixed columns take 44 + 170 + 36 + 74 = 324 and the six value columns 6 × 72 = 432.
    // Together they make 756 of the 780 available, so one more column of 72 would not fit.
    for (int i = 0; i < kColunasDoAcompanhamento; ++i)
        colunas.push_back({nomes[i], titulos[i], QStringLiteral("[Quadro.\"V%1\"]").arg(i), 72, Numero("#,##0.00"), true});
    modelos::Colunas(pagina, QStringLiteral("Quadro"), colunas, 70);
    return tela;
}

void TRelatorioAcompanhamentoDeObras::PassarParametros()
{
    TRelatorioDeObraDoMes::PassarParametros();
    // ObterTelaDeVisualizacao returns the general type, and the month belongs to this preview
    // alone, hence the cast. With no such window, nothing is passed.
    if (auto *tela = dynamic_cast<TVisualizacaoAcompanhamento *>(ObterTelaDeVisualizacao()))
        tela->Mes = Mes();
}

void AbrirRelatorioAcompanhamentoDeObras()
{
    MostrarRelatorioDeObra([] { return new TRelatorioAcompanhamentoDeObras(ui::mainWindow()); });
}
