/*
 * Works out the unit price of a service row from its items, production and BDI, and an input's
 * hourly wage with social charges. LerCustoUnitario reads the row and its items and hands them to
 * CalcularCustoUnitario, which totals them by kind through ValorTotalDoItem. The calculations
 * touch no database, so they can also be run on items held in memory.
 */
#include "works/composicao/CustoUnitario.h"

#include "database/procedures/Obras.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

#include <cmath>

namespace {

bool eh(const QString &tipo, const char *nome) { return tipo.trimmed().compare(QString::fromUtf8(nome), Qt::CaseInsensitive) == 0; }

double cent(double v) { return database::ArredondarObra(v, 2); }

}

// Equipment is charged at its value for the productive share of the time and at the unproductive
// cost for the rest: factor 0.75, value 100, unproductive cost 20 and quantity 2 give (0.25 * 20 +
// 100 * 0.75) * 2 = 160. The result is rounded per item, before any summing.
double ValorTotalDoItem(const TItemDaComposicao &item)
{
    if (eh(item.tipo, "Equipamento"))
        return cent(((1 - item.fatorProdutivo) * item.custoImprodutivo + item.valor * item.fatorProdutivo) * item.qtde);
    return cent(item.qtde * item.valor);
}

TCustoUnitario CalcularCustoUnitario(const std::vector<TItemDaComposicao> &itens, double producao, double bdi)
{
    TCustoUnitario c;
    for (const TItemDaComposicao &i : itens) {
        const double v = ValorTotalDoItem(i);
        if (eh(i.tipo, "Equipamento"))
            c.A += v;
        else if (eh(i.tipo, "Mão de obra"))
            c.B += v;
        else if (eh(i.tipo, "Material"))
            c.E += v;
        else if (eh(i.tipo, "Diversos"))
            c.F += v;
    }
    // A production of zero, as an empty field reads, counts as 1 to avoid dividing by zero.
    c.C = std::fabs(producao) < 0.0000004 ? 1 : producao;
    // Only equipment and labour are divided by production; material and sundries are already per
    // unit. With A 160, B 40 and C 50, D is 4; adding E 10 and a bdi of 1.25, ldi is 14 * 0.25 =
    // 3.50 and the price 17.50.
    c.D = (c.B + c.A) / c.C;
    c.bdi = bdi;
    c.ldi = cent((c.D + c.F + c.E) * (bdi - 1));
    c.preco = cent(c.D + c.F + c.E + c.ldi);
    return c;
}

TCustoUnitario LerCustoUnitario(db::Connection &conexao, int linha)
{
    db::Dataset s(QStringLiteral("qryServicoDaComposicao"));
    s.setConnection(&conexao);
    s.setLockType(db::LockType::ReadOnly);
    s.setSql(QString::fromUtf8("select [Produção], BDI, [Id_ItensServiçoObra], dbo.ObterBDI(Obra) as BDIdaObra from [ServiçosObra] where Identificador = :Linha"));
    s.paramByName(QStringLiteral("Linha")).setValue(linha);
    s.open();
    if (s.isEmpty())
        return {};
    // An auxiliary row keeps 1, which makes its ldi zero, so the margin is not charged again at
    // each level. A spreadsheet row uses its own BDI, or that of the works when it has none.
    double bdi = 1;
    if (s.fieldByName(QString::fromUtf8("Id_ItensServiçoObra")).value().isNull())
        bdi = !s.fieldByName(QStringLiteral("BDI")).value().isNull() ? s.fieldByName(QStringLiteral("BDI")).value().toDouble()
                                                                     : s.fieldByName(QStringLiteral("BDIdaObra")).value().toDouble();
    db::Dataset i(QStringLiteral("qryItensDaComposicao"));
    i.setConnection(&conexao);
    i.setLockType(db::LockType::ReadOnly);
    i.setSql(QString::fromUtf8("select r.TipoInsumo, i.Qtde, i.Valor, i.FatorProdutivo, i.CustoImprodutivo from [ItensServiçoObra] i "
                               "left join REF r on r.NUMREF = i.Material where i.[Id_ServiçosObra] = :Linha order by i.Identificador"));
    i.paramByName(QStringLiteral("Linha")).setValue(linha);
    i.open();
    std::vector<TItemDaComposicao> itens;
    // Filled by position, so the select's column order must match the fields of the struct. Nulls
    // read as 0.
    for (; !i.eof(); i.next())
        itens.push_back({i.field(0).asString(), i.field(1).value().toDouble(), i.field(2).value().toDouble(), i.field(3).value().toDouble(),
                         i.field(4).value().toDouble()});
    return CalcularCustoUnitario(itens, s.field(0).value().toDouble(), bdi);
}

TEncargosDoInsumo LerEncargosDoInsumo(db::Connection &conexao, int insumo)
{
    static const std::pair<const char *, const char *> kGrupos[] = {
        {"A", "A-Encargos Sociais básicos"},
        {"B", "B-Encargos Sociais que recebem as incidências de A"},
        {"C", "C-Encargos Sociais que não recebem as incidências de A"},
        {"D", "D-Taxas de reincidência"}};
    db::Dataset q(QStringLiteral("qryEncargos"));
    q.setConnection(&conexao);
    q.setLockType(db::LockType::ReadOnly);
    q.setSql(QString::fromUtf8("select e.[Código], sum(e.Porcentual) from ItensEncargosSociaisObra e "
                               "join REF r on r.EncargoSocialObra = e.Id_EncargosSociaisObra where r.NUMREF = :Insumo "
                               "group by e.[Código] order by e.[Código]"));
    q.paramByName(QStringLiteral("Insumo")).setValue(insumo);
    q.open();
    TEncargosDoInsumo e;
    for (; !q.eof(); q.next()) {
        const QString codigo = q.field(0).asString().trimmed().toUpper();
        const double soma = q.field(1).value().toDouble();
        e.total += soma;
        QString texto = codigo;
        // A code outside the four groups keeps its own text. Names and sums are pushed together,
        // so equal indexes belong to the same group.
        for (const auto &[g, t] : kGrupos)
            if (codigo == QString::fromLatin1(g))
                texto = QString::fromUtf8(t);
        e.grupos << texto;
        e.somas.push_back(soma);
    }
    return e;
}

// The charges are a percentage: a base of 10 with a total of 80 gives 10 * 1.8 = 18.
double CalcularSalarioHora(double base, double totalPorcentual, bool semEncargos)
{
    return semEncargos ? base : base * (totalPorcentual * 0.01 + 1);
}
