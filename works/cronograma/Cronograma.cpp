/*
 * Turns a works' start date and duration in months into calendar dates, spreads percentages over
 * months, and checks and stores a service's schedule. Months are offsets from the start, 0 being
 * the starting month. GravarCronograma does not check what it is given, so ConferirCronograma has
 * to run before it.
 */
#include "works/cronograma/Cronograma.h"

#include "Repositorio/core/Excecoes.h"
#include "database/procedures/Obras.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Transaction.h"

#include <QLocale>
#include <cmath>

// Called inside the transaction after each month is inserted; an exception from it prevents the
// commit.
std::function<void(int mes)> GanchoDaGravacaoDoCronograma;

namespace {

QString rotuloDoMes(const QDate &inicio, int mes)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(DataDoMesDaObra(inicio, mes), QStringLiteral("MMMM/yyyy"));
}

}

QDate DataDoMesDaObra(const QDate &inicio, int mes) { return inicio.addMonths(mes); }

QDate DataFinalDaObra(const QDate &inicio, double duracao)
{
    const int t = int(std::trunc(duracao));
    // The fraction counts on a 30-day month, and the 1 taken off makes the end inclusive: 1.5
    // months from 1 March give 1 April plus 14 days, 15 April.
    const int d = int(database::ArredondarObra((duracao - t) * 30 - 1, 0));
    return inicio.addMonths(t).addDays(d);
}

// Counts calendar months touched, not the duration: one month from 15 January ends on 14 February
// and counts 2. An invalid start gives 0.
int MesesDaObra(const QDate &inicio, double duracao)
{
    if (!inicio.isValid())
        return 0;
    const QDate fim = DataFinalDaObra(inicio, duracao);
    const QDate primeiro(inicio.year(), inicio.month(), 1);
    int m = 0;
    while (primeiro.addMonths(m) <= fim)
        ++m;
    return m;
}

std::vector<int> DistribuirPorcentuais(int meses)
{
    if (meses <= 0)
        throw EErro(QString::fromUtf8("Não há nenhum mês selecionado"));
    if (meses > 100)
        throw EErro(QString::fromUtf8("A distribuição só é possível por até 100 meses"));
    std::vector<int> p(size_t(meses), 100 / meses);
    // The last month takes what the integer division leaves: 7 months get 14 each and the last 16.
    // Beyond 100 months the share would be 0.
    p.back() += 100 - meses * (100 / meses);
    return p;
}

// Throws at the first rule broken. A day of 0 or less means undefined and is not checked.
void ConferirCronograma(const std::vector<TMesDoCronograma> &meses, const QDate &inicio, double duracao)
{
    for (const TMesDoCronograma &m : meses)
        if (m.inicio > 0 && m.final > 0 && m.final < m.inicio)
            throw EErro(QString::fromUtf8("Dia final deve ser igual ou maior que o inicial"));
    int soma = 0;
    // Negative percentages count as 0, as months without a positive share are not stored.
    for (const TMesDoCronograma &m : meses)
        soma += std::max(0, m.porcentual);
    if (soma != 100)
        throw EErro(QString::fromUtf8("Total dos porcentuais não é 100%, a diferença é %1%").arg(100 - soma));
    const QDate fim = DataFinalDaObra(inicio, duracao);
    for (const TMesDoCronograma &m : meses) {
        if (m.porcentual <= 0)
            continue;
        const QDate mes = DataDoMesDaObra(inicio, m.mes);
        for (int dia : {m.inicio, m.final}) {
            if (dia <= 0)
                continue;
            // Only the year and month of the offset date matter; the day comes from the schedule.
            const QDate data(mes.year(), mes.month(), dia);
            if (!data.isValid() || dia > mes.daysInMonth())
                throw EErro(QString::fromUtf8("Período definido no mês %1 contém data inválida").arg(rotuloDoMes(inicio, m.mes)));
            if (data < inicio || data > fim)
                throw EErro(QString::fromUtf8("Período definido no mês %1 está fora dos limites da obra").arg(rotuloDoMes(inicio, m.mes)));
        }
    }
}

// Replaces the whole schedule of one service and Programação; with no positive month it just
// deletes the old one.
void GravarCronograma(db::Connection &conexao, int servico, int programacao, const std::vector<TMesDoCronograma> &meses)
{
    db::TransactionGuard t(conexao);
    db::Dataset apagar(QStringLiteral("qryApagarCronograma"));
    apagar.setConnection(&conexao);
    apagar.setSql(QString::fromUtf8("delete from [CronogramaServiçoObra] where [Id_ServiçosObra] = :Servico and [Programação] = :Programacao"));
    apagar.paramByName(QStringLiteral("Servico")).setValue(servico);
    apagar.paramByName(QStringLiteral("Programacao")).setValue(programacao);
    apagar.execSQL();
    db::Dataset inserir(QStringLiteral("qryGravarCronograma"));
    inserir.setConnection(&conexao);
    inserir.setSql(QString::fromUtf8("insert into [CronogramaServiçoObra] ([Id_ServiçosObra], [Programação], [Mês], Porcentual, Inicio, Final) "
                                     "values (:Servico, :Programacao, :Mes, :Porcentual, :Inicio, :Final)"));
    for (const TMesDoCronograma &m : meses) {
        if (m.porcentual <= 0)
            continue;
        inserir.paramByName(QStringLiteral("Servico")).setValue(servico);
        inserir.paramByName(QStringLiteral("Programacao")).setValue(programacao);
        inserir.paramByName(QStringLiteral("Mes")).setValue(m.mes);
        inserir.paramByName(QStringLiteral("Porcentual")).setValue(m.porcentual);
        // Undefined days are stored as a typed null.
        inserir.paramByName(QStringLiteral("Inicio")).setValue(m.inicio > 0 ? QVariant(m.inicio) : QVariant(QMetaType(QMetaType::Int)));
        inserir.paramByName(QStringLiteral("Final")).setValue(m.final > 0 ? QVariant(m.final) : QVariant(QMetaType(QMetaType::Int)));
        inserir.execSQL();
        if (GanchoDaGravacaoDoCronograma)
            GanchoDaGravacaoDoCronograma(m.mes);
    }
    t.commit();
}
