/*
 * Keeps the measurement bulletins of a works: their period, the production of services in it and
 * the consumption of inputs that follows from that production. GravarBoletim stores the period,
 * IncluirProducao adds quantities, MontarConsumo explodes them into inputs matched with the stock,
 * and GravarConsumoDistribuido then assigns consumption to services or equipment. Production can
 * be changed only while the bulletin has no consumption, so LimparConsumo comes before a
 * correction. Writers work in a transaction that first updates the works row, which makes
 * concurrent changes to one works wait for each other.
 */
#include "works/boletim/Boletim.h"

#include "Repositorio/core/Excecoes.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Transaction.h"

#include <QDateTime>
#include <cmath>
#include <map>

// Called by travarObraDoBoletim with the works row locked and its approval checked, before the
// caller goes on with its own work. An exception from it ends the operation; an empty hook is
// skipped.
std::function<void()> GanchoDoBoletim;

namespace obras_boletim {

// A query with its values bound by position: the first goes to :P0, the second to :P1 and so on.
// The SQL must name its parameters that way, in the order of the list. The constructor only
// prepares it; the caller opens or executes d.
struct ConsultaDoBoletim {
    ConsultaDoBoletim(db::Connection &c, const QString &sql, const QVariantList &valores = {}) : d(QStringLiteral("qryBoletim"))
    {
        d.setConnection(&c);
        d.setSql(sql);
        for (int i = 0; i < valores.size(); ++i)
            d.paramByName(QStringLiteral("P%1").arg(i)).setValue(valores.at(i));
    }
    QVariant operator[](const char *nome) { return d.fieldByName(QString::fromUtf8(nome)).value(); }
    db::Dataset d;
};

void executarNoBoletim(db::Connection &c, const QString &sql, const QVariantList &valores = {})
{
    ConsultaDoBoletim q(c, sql, valores);
    q.d.execSQL();
}

// First column of the first row. No row and a null column both come back as a null value, so
// callers that test isNull() treat the two alike.
QVariant valorNoBoletim(db::Connection &c, const QString &sql, const QVariantList &valores = {})
{
    ConsultaDoBoletim q(c, sql, valores);
    q.d.open();
    return q.d.eof() ? QVariant() : q.d.field(0).value();
}

QDate dataDoBoletim(const QVariant &v) { return v.isNull() ? QDate() : v.toDateTime().date(); }

// Year and month as one number that sorts by time: March 2024 is 202403, below 202404 and above
// 202312. An invalid date gives 0, which is why the callers test validity before comparing.
int mesDoBoletim(const QDate &d) { return d.year() * 100 + d.month(); }

// The works row locked for the rest of the transaction; raises unless it is an approved works.
void travarObraDoBoletim(db::Connection &c, int obra)
{
    // The update changes no value; it is there for the write lock it takes. It must run inside the
    // caller's transaction, or the lock would end with the statement, and before the reads whose
    // results have to stay true until the commit.
    executarNoBoletim(c, QString::fromUtf8("update Obra set Tipo = Tipo where [Número] = :P0"), {obra});
    const QVariant tipo = valorNoBoletim(c, QString::fromUtf8("select Tipo from Obra where [Número] = :P0"), {obra});
    if (tipo.isNull())
        throw EErro(QString::fromUtf8("Obra não encontrada"));
    if (tipo.toString().trimmed().compare(QStringLiteral("Obra"), Qt::CaseInsensitive) != 0)
        throw EErro(QString::fromUtf8("Obra %1 não está aprovada").arg(obra));
    // a copy: the hook may clear itself while it runs
    if (const auto gancho = GanchoDoBoletim)
        gancho();
}

int obraDoBoletim(db::Connection &c, int boletim)
{
    const QVariant obra = valorNoBoletim(c, QString::fromUtf8("select Obra from Boletim where [Número] = :P0"), {boletim});
    if (obra.isNull())
        throw EErro(QString::fromUtf8("Boletim %1 não encontrado").arg(boletim));
    return obra.toInt();
}

// One future row of Consumo. A null producao marks stock that no service called for, and a null
// qtde or comprada marks an input that had no stock to draw on.
struct PrevistoDoBoletim {
    int insumo;
    QVariant producao, classificacao;
    QVariant prevista;  // null: bought, predicted by no service
    QVariant qtde, comprada, valorNoBoletim;
};

// Collects the predicted inputs of a bulletin in linhas, one call of explodir for each production
// row. It keeps only a reference to the connection, which has to outlive it.
class MontagemDoConsumo {
public:
    MontagemDoConsumo(db::Connection &c) : c_(c) {}

    // One item of a composition: an auxiliary row below it is expanded in its place.
    void explodir(int servico, const QVariant &producao, double m, int nivel)
    {
        // The top service is level 1, so level 33 raises. This also stops a composition that leads
        // back to itself, which would otherwise recurse without end.
        if (nivel > 32)
            throw EErro(QString::fromUtf8("Serviço auxiliar não poder ter mais de 32 níveis..."));
        ConsultaDoBoletim itens(c_,
                       QString::fromUtf8("select i.Identificador, i.Material, i.Qtde, s.[Produção] as Producao, r.TipoInsumo, r.ClassDespesas, "
                                         "(select min(x.Identificador) from [ServiçosObra] x where x.[Id_ItensServiçoObra] = i.Identificador) as Auxiliar "
                                         "from [ItensServiçoObra] i join [ServiçosObra] s on s.Identificador = i.[Id_ServiçosObra] "
                                         "left join REF r on r.NUMREF = i.Material where i.[Id_ServiçosObra] = :P0 order by i.Identificador"),
                       {servico});
        itens.d.open();
        struct Item {
            QVariant material, auxiliar, classe;
            double qtde, d;
        };
        // The items are read to the end before the recursion starts, because the nested calls run
        // their own queries on the same connection.
        std::vector<Item> lidos;
        for (; !itens.d.eof(); itens.d.next()) {
            const QString tipo = itens["TipoInsumo"].toString().trimmed();
            double d = 1;
            if (tipo.compare(QString::fromUtf8("Mão de obra"), Qt::CaseInsensitive) == 0 || tipo.compare(QStringLiteral("Equipamento"), Qt::CaseInsensitive) == 0) {
                const double p = itens["Producao"].toDouble();
                // Labour and equipment quantities are divided by the production of the service
                // they belong to; other inputs are not. A zero or missing production divides by 1,
                // which avoids a division by zero.
                d = p < 0.0000004 ? 1 : p;
            }
            lidos.push_back({itens["Material"], itens["Auxiliar"], itens["ClassDespesas"], itens["Qtde"].toDouble(), d});
        }
        for (const Item &i : lidos) {
            if (!i.auxiliar.isNull()) {
                // The auxiliary service stands in for the item, so its own inputs are multiplied
                // by the item's quantity: 10 units of a service using 2 of the auxiliary expand it
                // with m = 20.
                explodir(i.auxiliar.toInt(), producao, m * i.qtde, nivel + 1);
                continue;
            }
            if (i.material.isNull())
                continue;
            // The reference points into linhas and is used at once; a later push_back may move the
            // rows and leave it dangling.
            PrevistoDoBoletim &p = linha(i.material.toInt(), producao, i.classe);
            // Repeated uses of an input add up, the first one starting from null, read as 0. With
            // m = 10, an item quantity of 8 and a production of 4, labour gains 10 * 8 / 4 = 20.
            p.prevista = p.prevista.toDouble() + m * i.qtde / i.d;
        }
    }

    PrevistoDoBoletim &linha(int insumo, const QVariant &producao, const QVariant &classe)
    {
        for (PrevistoDoBoletim &p : linhas)
            if (p.insumo == insumo)
                return p;
        linhas.push_back({insumo, producao, classe});
        return linhas.back();
    }

    std::vector<PrevistoDoBoletim> linhas;

private:
    db::Connection &c_;
};

}

using namespace obras_boletim;

// Both dates are required, in order and within one month. GravarBoletim relies on the single month
// when it tests only the start of a period against the closing.
void ConferirPeriodoDoBoletim(const QDate &inicio, const QDate &final)
{
    if (!inicio.isValid() || !final.isValid())
        throw EErro(QString::fromUtf8("Período do boletim deve ser informado"));
    if (inicio > final)
        throw EErro(QString::fromUtf8("Data inicial do período deve ser menor ou igual a data final"));
    if (mesDoBoletim(inicio) != mesDoBoletim(final))
        throw EErro(QString::fromUtf8("Data inicial do período deve ser no mesmo mês da data final"));
}

// Returns the number the bulletin is stored under. A number already stored is updated, a positive
// one not yet stored is inserted as given, and zero or less takes a new number from the procedure.
int GravarBoletim(db::Connection &conexao, int numero, int obra, const QDate &inicio, const QDate &final)
{
    ConferirPeriodoDoBoletim(inicio, final);
    db::TransactionGuard t(conexao);
    travarObraDoBoletim(conexao, obra);
    const QVariant gravada = numero > 0 ? valorNoBoletim(conexao, QString::fromUtf8("select Obra from Boletim where [Número] = :P0"), {numero}) : QVariant();
    // The production rows point at services of the stored works, so a bulletin cannot move to
    // another one.
    if (!gravada.isNull() && gravada.toInt() != obra)
        throw EErro(QString::fromUtf8("Obra não pode ser alterada. Caso necessário, exclua este boletim e inclua um novo"));
    const QDate fechamento = dataDoBoletim(valorNoBoletim(conexao, QString::fromUtf8("select Fechamento from Obra where [Número] = :P0"), {obra}));
    // neither the new period nor the one stored may lie in a closed month
    const QDate antes = gravada.isNull() ? inicio : dataDoBoletim(valorNoBoletim(conexao, QString::fromUtf8("select Inicio from Boletim where [Número] = :P0"), {numero}));
    // Months up to and including the closing month are shut. With a closing in March 2024, a
    // bulletin stored in March cannot be moved to April, since its old start fails the test. A
    // works without a closing date passes.
    for (const QDate &d : {inicio, antes})
        if (fechamento.isValid() && d.isValid() && mesDoBoletim(d) <= mesDoBoletim(fechamento))
            throw EErro(QString::fromUtf8("O mês %1 da obra %2 já está fechado").arg(d.toString(QStringLiteral("MM/yyyy"))).arg(obra));
    ConsultaDoBoletim outros(conexao, QString::fromUtf8("select [Número], Inicio, Final from Boletim where Obra = :P0 order by [Número]"), {obra});
    outros.d.open();
    for (; !outros.d.eof(); outros.d.next()) {
        // The stored period of the bulletin being saved must not count as an overlap with its new
        // one.
        if (outros["Número"].toInt() == numero)
            continue;
        // Both ends belong to the period: one ending on the 10th collides with one starting on the
        // 10th, while a start on the 11th is accepted.
        if (dataDoBoletim(outros["Inicio"]) <= final && dataDoBoletim(outros["Final"]) >= inicio)
            throw EErro(QString::fromUtf8("Período se sobrepõe ao do boletim %1").arg(outros["Número"].toInt()));
    }
    if (gravada.isNull()) {
        if (numero <= 0) {
            db::Dataset p(QStringLiteral("stpBuscaNumeracao"));
            p.setConnection(&conexao);
            p.setProcedureName(QStringLiteral("PrxNumBoletim;1"));
            p.params().add(db::Param(QStringLiteral("NUMERO"), db::FieldType::Integer, db::ParamDirection::Output));
            p.execProc();
            numero = p.paramByName(QStringLiteral("NUMERO")).value().toInt();
        }
        executarNoBoletim(conexao, QString::fromUtf8("insert into Boletim ([Número], Obra, Inicio, Final) values (:P0, :P1, :P2, :P3)"),
                 {numero, obra, QDateTime(inicio, QTime(0, 0)), QDateTime(final, QTime(0, 0))});
    } else {
        executarNoBoletim(conexao, QString::fromUtf8("update Boletim set Inicio = :P0, Final = :P1 where [Número] = :P2"),
                 {QDateTime(inicio, QTime(0, 0)), QDateTime(final, QTime(0, 0)), numero});
    }
    t.commit();
    return numero;
}

int IncluirProducao(db::Connection &conexao, int boletim, int servico, double qtde)
{
    db::TransactionGuard t(conexao);
    const int obra = obraDoBoletim(conexao, boletim);
    travarObraDoBoletim(conexao, obra);
    // The service must belong to the bulletin's works and not be an auxiliary one, since explodir
    // reaches auxiliaries through the services that use them.
    if (valorNoBoletim(conexao, QString::fromUtf8("select count(*) from [ServiçosObra] where Identificador = :P0 and Obra = :P1 and [Id_ItensServiçoObra] is null"),
              {servico, obra})
            .toInt()
        == 0)
        throw EErro(QString::fromUtf8("Serviço não pertence à obra %1").arg(obra));
    // Consumption is derived from the production and is not recalculated here, so a change now
    // would leave the two in disagreement.
    if (valorNoBoletim(conexao, QStringLiteral("select count(*) from Consumo where Boletim = :P0"), {boletim}).toInt() > 0)
        throw EErro(QString::fromUtf8("Boletim já tem consumo. Limpe o consumo antes de alterar a produção"));
    executarNoBoletim(conexao, QString::fromUtf8("insert into [Produção] (Boletim, [Id_ServiçosObra], Qtde) values (:P0, :P1, :P2)"), {boletim, servico, qtde});
    // The new row's key is read back as the highest of the bulletin. The works row is still
    // locked, so another call of this function for the same works cannot insert in between.
    const int id = valorNoBoletim(conexao, QString::fromUtf8("select max([Id_Produção]) from [Produção] where Boletim = :P0"), {boletim}).toInt();
    t.commit();
    return id;
}

void AlterarProducao(db::Connection &conexao, int producao, double qtde)
{
    db::TransactionGuard t(conexao);
    const QVariant boletim = valorNoBoletim(conexao, QString::fromUtf8("select Boletim from [Produção] where [Id_Produção] = :P0"), {producao});
    if (boletim.isNull())
        throw EErro(QString::fromUtf8("Produção %1 não encontrada").arg(producao));
    // The production row leads to its bulletin and the bulletin to the works, the row that is
    // locked. The consumption count comes after the lock so that a build under way elsewhere is
    // waited for.
    travarObraDoBoletim(conexao, obraDoBoletim(conexao, boletim.toInt()));
    if (valorNoBoletim(conexao, QStringLiteral("select count(*) from Consumo where Boletim = :P0"), {boletim}).toInt() > 0)
        throw EErro(QString::fromUtf8("Boletim já tem consumo. Limpe o consumo antes de alterar a produção"));
    executarNoBoletim(conexao, QString::fromUtf8("update [Produção] set Qtde = :P0 where [Id_Produção] = :P1"), {qtde, producao});
    t.commit();
}

void ExcluirProducao(db::Connection &conexao, int producao)
{
    db::TransactionGuard t(conexao);
    const QVariant boletim = valorNoBoletim(conexao, QString::fromUtf8("select Boletim from [Produção] where [Id_Produção] = :P0"), {producao});
    if (boletim.isNull())
        throw EErro(QString::fromUtf8("Produção %1 não encontrada").arg(producao));
    travarObraDoBoletim(conexao, obraDoBoletim(conexao, boletim.toInt()));
    // the consumption names its production rows: it is cleared first, as a change of quantity asks
    if (valorNoBoletim(conexao, QStringLiteral("select count(*) from Consumo where Boletim = :P0"), {boletim}).toInt() > 0)
        throw EErro(QString::fromUtf8("Boletim já tem consumo. Limpe o consumo antes de excluir a produção"));
    executarNoBoletim(conexao, QString::fromUtf8("delete from [Produção] where [Id_Produção] = :P0"), {producao});
    t.commit();
}

// Builds the consumption in three passes: the production is exploded into predicted inputs, the
// stock balance of the works is spread over them, and equipment gets its value from depreciation.
// False means the bulletin already had consumption and nothing was written.
bool MontarConsumo(db::Connection &conexao, int boletim)
{
    db::TransactionGuard t(conexao);
    const int obra = obraDoBoletim(conexao, boletim);
    // locked before the stock is read: a second build of the works waits and sees this one's consumption
    travarObraDoBoletim(conexao, obra);
    if (valorNoBoletim(conexao, QStringLiteral("select count(*) from Consumo where Boletim = :P0"), {boletim}).toInt() > 0)
        return false;
    MontagemDoConsumo m(conexao);
    {
        ConsultaDoBoletim producao(conexao, QString::fromUtf8("select [Id_Produção] as Id, [Id_ServiçosObra] as Servico, Qtde from [Produção] where Boletim = :P0 "
                                                     "order by [Id_Produção]"),
                          {boletim});
        producao.d.open();
        std::vector<std::tuple<int, QVariant, double>> linhas;
        for (; !producao.d.eof(); producao.d.next())
            linhas.emplace_back(producao["Servico"].toInt(), producao["Id"], producao["Qtde"].toDouble());
        for (const auto &[servico, id, qtde] : linhas)
            m.explodir(servico, id, qtde, 1);
    }
    // Acquired quantity q and value v of an input, with the parts already consumed in qc and vc.
    struct Estoque {
        int insumo;
        double q, qc, v, vc;
        QVariant classe;
    };
    std::vector<Estoque> estoques;
    // The first query brings materials and sundries, the second labour, whose quantity is the
    // people paid times the input's production. Both keep only balances above zero, and the unit
    // value below depends on that because it divides by the balance.
    for (const char *sql :
         {"select s.Insumo, s.QtdeComprada as Q, s.ValorComprado as V, s.QtdeConsumida as QC, s.ValorConsumido as VC, r.ClassDespesas "
          "from SaldoInsumo s join REF r on r.NUMREF = s.Insumo where s.Obra = :P0 and r.TipoInsumo in ('Material', 'Diversos') "
          "and coalesce(s.QtdeComprada, 0) - coalesce(s.QtdeConsumida, 0) > 0 order by s.Insumo",
          "select s.Insumo, s.PessoasPagas * r.[Produção] as Q, s.ValorPago as V, s.QtdeConsumida as QC, s.ValorConsumido as VC, r.ClassDespesas "
          "from SaldoMaoDeObra s join REF r on r.NUMREF = s.Insumo where s.Obra = :P0 and r.TipoInsumo = 'Mão de obra' "
          "and coalesce(s.PessoasPagas * r.[Produção], 0) - coalesce(s.QtdeConsumida, 0) > 0 order by s.Insumo"}) {
        ConsultaDoBoletim e(conexao, QString::fromUtf8(sql), {obra});
        e.d.open();
        for (; !e.d.eof(); e.d.next())
            estoques.push_back({e["Insumo"].toInt(), e["Q"].toDouble(), e["QC"].toDouble(), e["V"].toDouble(), e["VC"].toDouble(), e["ClassDespesas"]});
    }
    std::vector<PrevistoDoBoletim> sobras;
    for (const Estoque &e : estoques) {
        double r = e.q - e.qc;
        // Unit value of what is left, not of all that was acquired: 100 acquired for 500, with 40
        // consumed at 200, leaves 60 worth 300, or 5 each.
        const double u = (e.v - e.vc) / r;
        double k = r;
        for (PrevistoDoBoletim &p : m.linhas) {
            if (r <= 0)
                break;
            if (p.insumo != e.insumo)
                continue;
            // Consumption is the prediction, capped by the balance. Of a balance of 60, a
            // prediction of 45 takes 45 and a prediction of 80 takes 60; prevista keeps the full
            // figure either way.
            const double q = std::min(p.prevista.toDouble(), r);
            r -= q;
            p.qtde = q;
            p.comprada = k;
            p.valorNoBoletim = u;
            // The whole balance is recorded on one row only. GravarConsumoDistribuido adds up
            // QtdeComprada as the stock of the input, and repeating it would inflate that stock.
            k = 0;
        }
        // No row took this balance, so no service predicted the input. It still gets a row,
        // without quantity or production, which leaves it available for distribution by hand.
        if (k > 0)
            sobras.push_back({e.insumo, QVariant(), e.classe, QVariant(), QVariant(), k, u});
    }
    m.linhas.insert(m.linhas.end(), sobras.begin(), sobras.end());
    std::map<int, double> equipamentos;
    for (const PrevistoDoBoletim &p : m.linhas) {
        ConsultaDoBoletim eq(conexao, QString::fromUtf8("select [Depreciação] as D from REF where NUMREF = :P0 and coalesce(Inativo, 'N') = 'N' "
                                               "and TipoInsumo = 'Equipamento'"),
                    {p.insumo});
        eq.d.open();
        // Only active equipment is found here. A depreciation of 600 gives a value of 20.
        if (!eq.d.eof())
            equipamentos[p.insumo] = eq["D"].toDouble() / 30;
    }
    for (PrevistoDoBoletim &p : m.linhas)
        if (const auto e = equipamentos.find(p.insumo); e != equipamentos.end())
            p.valorNoBoletim = e->second;
    // Nulls are sent with the type of their column instead of as untyped values.
    const QVariant nulo(QMetaType(QMetaType::Double));
    const auto ou = [&](const QVariant &v) { return v.isNull() ? nulo : v; };
    for (const PrevistoDoBoletim &p : m.linhas)
        executarNoBoletim(conexao,
                 QString::fromUtf8("insert into Consumo (Boletim, Insumo, [Id_Produção], Qtde, Valor, QtdePrevista, QtdeComprada, [Classificação]) "
                                   "values (:P0, :P1, :P2, :P3, :P4, :P5, :P6, :P7)"),
                 {boletim, p.insumo, p.producao.isNull() ? QVariant(QMetaType(QMetaType::Int)) : p.producao, ou(p.qtde), ou(p.valorNoBoletim), ou(p.prevista),
                  ou(p.comprada), p.classificacao.isNull() ? QVariant(QMetaType(QMetaType::QString)) : p.classificacao});
    t.commit();
    return true;
}

// Removes the rows typed by hand along with the built ones. Afterwards the production can be
// changed and MontarConsumo will build again.
void LimparConsumo(db::Connection &conexao, int boletim)
{
    db::TransactionGuard t(conexao);
    travarObraDoBoletim(conexao, obraDoBoletim(conexao, boletim));
    executarNoBoletim(conexao, QStringLiteral("delete from Consumo where Boletim = :P0"), {boletim});
    t.commit();
}

void ExcluirBoletim(db::Connection &conexao, int boletim)
{
    db::TransactionGuard t(conexao);
    const int obra = obraDoBoletim(conexao, boletim);
    executarNoBoletim(conexao, QString::fromUtf8("update Obra set Tipo = Tipo where [Número] = :P0"), {obra});
    const QDate fechamento = dataDoBoletim(valorNoBoletim(conexao, QString::fromUtf8("select Fechamento from Obra where [Número] = :P0"), {obra}));
    const QDate inicio = dataDoBoletim(valorNoBoletim(conexao, QString::fromUtf8("select Inicio from Boletim where [Número] = :P0"), {boletim}));
    // As in GravarBoletim, a bulletin of a closed month stays as it is; without a closing date
    // there is no limit.
    if (fechamento.isValid() && inicio.isValid() && mesDoBoletim(inicio) <= mesDoBoletim(fechamento))
        throw EErro(QString::fromUtf8("O mês %1 da obra %2 já está fechado").arg(inicio.toString(QStringLiteral("MM/yyyy"))).arg(obra));
    // Consumption refers to production and production to the bulletin, so the rows go in that
    // order, dependents first.
    executarNoBoletim(conexao, QStringLiteral("delete from Consumo where Boletim = :P0"), {boletim});
    executarNoBoletim(conexao, QString::fromUtf8("delete from [Produção] where Boletim = :P0"), {boletim});
    executarNoBoletim(conexao, QString::fromUtf8("delete from Boletim where [Número] = :P0"), {boletim});
    t.commit();
}

void ConferirConsumoDistribuido(double estoque, double consumo, double antes, double q, bool equipamento)
{
    if (!equipamento && estoque - (q + (consumo - antes)) < -0.0000004)
        throw EErro(QString::fromUtf8("Estoque final não pode ser negativo"));
}

// Updates the row when linha.id is positive and otherwise inserts one, returning its key. The
// checks run under the works lock, so the stock they read cannot be taken by another call before
// the commit.
int GravarConsumoDistribuido(db::Connection &conexao, int boletim, int insumo, const TLinhaDeConsumo &linha)
{
    db::TransactionGuard t(conexao);
    travarObraDoBoletim(conexao, obraDoBoletim(conexao, boletim));
    const bool ehEquipamento =
        valorNoBoletim(conexao, QStringLiteral("select TipoInsumo from REF where NUMREF = :P0"), {insumo}).toString().trimmed() == QStringLiteral("Equipamento");
    if (ehEquipamento && linha.producao.isNull())
        throw EErro(QString::fromUtf8("O serviço deve ser apontado"));
    if (linha.producao.isNull() && linha.equipamento.isNull())
        throw EErro(QString::fromUtf8("O serviço ou o equipamento deve ser apontado"));
    // the stock checked again here: another window may have consumed it meanwhile
    const double estoque = valorNoBoletim(conexao, QStringLiteral("select sum(QtdeComprada) from Consumo where Boletim = :P0 and Insumo = :P1"), {boletim, insumo}).toDouble();
    const double outros =
        valorNoBoletim(conexao, QStringLiteral("select sum(Qtde) from Consumo where Boletim = :P0 and Insumo = :P1 and Id_Consumo <> :P2"), {boletim, insumo, linha.id})
            .toDouble();
    // The row being saved is already left out of outros, so there is no former quantity to
    // subtract and antes is 0.
    ConferirConsumoDistribuido(estoque, outros, 0, linha.qtde, ehEquipamento);
    // a row goes to a service or to an equipment, never to both
    const QVariant producao = linha.producao.isNull() ? QVariant(QMetaType(QMetaType::Int)) : linha.producao;
    // When both are given the service wins and the equipment is dropped.
    const QVariant equipamento = linha.producao.isNull() ? linha.equipamento : QVariant(QMetaType(QMetaType::Int));
    const QVariant classe = linha.classificacao.isNull() ? QVariant(QMetaType(QMetaType::QString)) : linha.classificacao;
    int id = linha.id;
    if (id > 0) {
        executarNoBoletim(conexao,
                 QString::fromUtf8("update Consumo set [Id_Produção] = :P0, Equipamento = :P1, Qtde = :P2, [Classificação] = :P3 "
                                   "where Id_Consumo = :P4 and Boletim = :P5 and Insumo = :P6"),
                 {producao, equipamento, linha.qtde, classe, id, boletim, insumo});
    } else {
        // A new row takes the unit value of the earliest row of the same input that has one, or
        // null if there is none. An update leaves Valor untouched.
        const QVariant unitario = valorNoBoletim(conexao,
                                        QStringLiteral("select Valor from Consumo where Boletim = :P0 and Insumo = :P1 and Valor is not null "
                                                       "order by Id_Consumo"),
                                        {boletim, insumo});
        executarNoBoletim(conexao,
                 QString::fromUtf8("insert into Consumo (Boletim, Insumo, [Id_Produção], Equipamento, Qtde, Valor, [Classificação]) "
                                   "values (:P0, :P1, :P2, :P3, :P4, :P5, :P6)"),
                 {boletim, insumo, producao, equipamento, linha.qtde, unitario.isNull() ? QVariant(QMetaType(QMetaType::Double)) : unitario, classe});
        id = valorNoBoletim(conexao, QStringLiteral("select max(Id_Consumo) from Consumo where Boletim = :P0 and Insumo = :P1"), {boletim, insumo}).toInt();
    }
    // Equipment that receives an input needs a row of its own in the bulletin. If it has none, one
    // is added with its depreciation value and no quantity; inactive equipment gets none.
    if (!ehEquipamento && !equipamento.isNull()
        && valorNoBoletim(conexao, QStringLiteral("select count(*) from Consumo where Boletim = :P0 and Insumo = :P1"), {boletim, equipamento}).toInt() == 0) {
        ConsultaDoBoletim eq(conexao, QString::fromUtf8("select [Depreciação] as D from REF where NUMREF = :P0 and coalesce(Inativo, 'N') = 'N' "
                                               "and TipoInsumo = 'Equipamento'"),
                    {equipamento});
        eq.d.open();
        if (!eq.d.eof())
            executarNoBoletim(conexao, QStringLiteral("insert into Consumo (Boletim, Insumo, Valor) values (:P0, :P1, :P2)"),
                     {boletim, equipamento, eq["D"].toDouble() / 30});
    }
    t.commit();
    return id;
}

void ExcluirConsumoDistribuido(db::Connection &conexao, int boletim, int insumo, int id)
{
    db::TransactionGuard t(conexao);
    travarObraDoBoletim(conexao, obraDoBoletim(conexao, boletim));
    // Bulletin and input must match as well as the key; otherwise no row is deleted and no error
    // is raised.
    executarNoBoletim(conexao, QStringLiteral("delete from Consumo where Id_Consumo = :P0 and Boletim = :P1 and Insumo = :P2"), {id, boletim, insumo});
    t.commit();
}
