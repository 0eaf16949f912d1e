// The balances the transfer reads in a plan, as database routines: "SaldoContaContabil;1" over every
// line and the plan's opening balances, FSaldoContaContabilPorSCP over one partnership's; the
// opening-balance day's own lines are never counted again.
#include "database/procedures/PlanoDeContas.h"
#include "database/procedures/SaldosContabeis.h"
#include "platform/db/Session.h"
#include "support/ModuloConectado.h"

#include <gtest/gtest.h>

namespace {

class SaldosContabeis : public ModuloConectado {
protected:
    void SetUp() override
    {
        database::RegistrarFuncoesDoPlanoDeContas();
        database::RegistrarSaldosContabeis();
        ModuloConectado::SetUp();
        if (!ModuloDados)
            return;
        // plan 2 opens on 1 July (balances of 30 June); 3070 has 100 of opening balance in it and
        // 40 for partnership 1
        Adm(QStringLiteral("insert into LCBA1Hdr (NUMPLC, Data) values (1, '2024-01-01 00:00:00'), (2, '2025-07-01 00:00:00')"));
        Adm(QStringLiteral("insert into LCBA1 (NUMPLC, A01_CODCTA, A01_DESCTA, A01_NATCTA, A01_TIPCTA, A01_SDOINI) values "
                           "(2, '30', 'Despesas', 'D', 'S', null), (2, '3070', 'Despesas', 'D', 'A', 100), "
                           "(2, '3080', 'Taxas', 'D', 'A', 5), (2, '3190', 'Outras', 'D', 'A', 7)"));
        Adm(QStringLiteral("insert into SCP (SCP, Nome) values (1, 'Um'), (2, 'Dois')"));
        Adm(QStringLiteral("insert into SaldoSCP (NUMPLC, Conta, SCP, Saldo) values (2, '3070', 1, 40)"));
        // the 30 June transfer line (already in the opening balance), July's lines, and August's
        Adm(QStringLiteral("insert into LCBA2Hdr (NUMLCT, Data, Tipo, SCP) values (1, '2025-06-30 00:00:00', 'Comum', null), "
                           "(2, '2025-07-10 00:00:00', 'Comum', 1), (3, '2025-07-20 00:00:00', 'Comum', 2), "
                           "(4, '2025-08-05 00:00:00', 'Comum', 1)"));
        Adm(QStringLiteral("insert into LCBA2 (A02_NUMLCT, A02_CODCTA, A02_D_C, A02_VALOR, NUMPLC) values "
                           "(1, '3070', 'D', 100, 2), (2, '3070', 'D', 30, 2), (2, '3080', 'C', 2, 2), "
                           "(3, '3070', 'C', 12, 2), (4, '3070', 'D', 1000, 2), (2, '3190', 'D', 1, 2)"));
    }
    static void Adm(const QString &sql) { ModuloDados->EmpresaAdm.execute(sql); }
    static double Saldo(const char *conta, const QDate &dia)
    {
        QVariantMap entradas{{QStringLiteral("Conta"), QString::fromLatin1(conta)},
                             {QStringLiteral("NUMPLC"), 2},
                             {QStringLiteral("Data"), QDateTime(dia, QTime(0, 0))},
                             {QStringLiteral("Numcad"), QVariant()},
                             {QStringLiteral("Filial"), QVariant()}},
            saidas;
        std::vector<db::Rowset> conjuntos;
        ModuloDados->Empresa.session().call(ModuloDados->Empresa, QStringLiteral("SaldoContaContabil;1"), entradas, saidas, conjuntos);
        return saidas.value(QStringLiteral("Saldo")).toDouble();
    }
    static double PorSCP(const char *conta, int scp, const QDate &dia)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(QStringLiteral("select dbo.FSaldoContaContabilPorSCP(:Conta, :SCP, :Data, :NUMPLC) as Saldo"));
        d.paramByName(QStringLiteral("Conta")).setValue(QString::fromLatin1(conta));
        d.paramByName(QStringLiteral("SCP")).setValue(scp);
        d.paramByName(QStringLiteral("Data")).setValue(QDateTime(dia, QTime(0, 0)));
        d.paramByName(QStringLiteral("NUMPLC")).setValue(2);
        d.open();
        return d.field(0).asFloat();
    }
};

} // namespace

TEST_F(SaldosContabeis, ContaNoPlanoEPorSCP)
{
    const QDate julho(2025, 7, 31);
    const struct {
        const char *conta;
        int scp; // 0: every line
        QDate dia;
        double saldo;
    } casos[] = {
        {"3070", 0, julho, 100 + 30 - 12},        // not the 30 June line again, not August's
        {"3080", 0, julho, 5 - 2},
        {"30", 0, julho, 100 + 30 - 12 + 5 - 2},  // a synthetic code sums those under it
        {"3070", 0, QDate(2025, 7, 15), 130},     // through the end of the day
        // a prefix: the codes under it and no other, whatever digits end it
        {"3", 0, julho, 100 + 30 - 12 + 5 - 2 + 7 + 1},
        {"319", 0, julho, 7 + 1},
        {"3199", 0, julho, 0},
        {"309", 0, julho, 0},
        {"9", 0, julho, 0},
        {"3070", 1, julho, 40 + 30},
        {"3070", 2, julho, -12},
        {"3070", 1, QDate(2025, 8, 31), 40 + 30 + 1000},
        {"3080", 2, julho, 0},
    };
    for (const auto &c : casos) {
        const double saldo = c.scp == 0 ? Saldo(c.conta, c.dia) : PorSCP(c.conta, c.scp, c.dia);
        EXPECT_NEAR(saldo, c.saldo, 0.0000004) << c.conta << " SCP " << c.scp << " " << c.dia.toString().toStdString();
    }
}
