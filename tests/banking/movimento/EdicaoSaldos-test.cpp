// The base balances of a bank account, on a company made by the program: typed at a date, the
// base moves so that the balance at that date is the typed one; typed without a date they are
// the base itself; two desks adjusting at once keep both adjustments; no new account here.
#include "banking/movimento/CalcularSaldos.h"
#include "banking/movimento/EdicaoSaldos.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "support/ModuloConectado.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

class EdicaoDeSaldos : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (!ModuloDados)
            return;
        Sql(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO, SALDO_N, SALDO_T) values (1, 'Banco Um', 1000, 1000)"));
        // 500 moved up to 31 January, 300 of it reconciled; a later entry out of the date
        Sql(QStringLiteral("insert into DIARIO (DATALAN, CODCONTA, CODDOC, D_C, VALOR, HISTORICO, TICADO) values "
                           "('2026-01-10', 1, 'DEP', 'E', 300, 'Depósito', 'S'), ('2026-01-20', 1, 'DEP', 'E', 200, 'Depósito', 'N'), "
                           "('2026-02-05', 1, 'DEP', 'E', 70, 'Depósito', 'N')"));
    }
    static void Sql(const QString &sql) { ModuloDados->EmpresaAdm.execute(sql); }
    static double Valor(const QString &sql)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->EmpresaAdm);
        d.setSql(sql);
        d.open();
        return d.field(0).asFloat();
    }
    static QString Gravar(TEdicaoSaldos &e)
    {
        QString mensagem;
        int chave = 0;
        e.GravarRegistro(false, mensagem, &chave, true);
        return mensagem;
    }
    static void Abrir(TEdicaoSaldos &e, int conta)
    {
        e.DefinirTextoDaChave(QString::number(conta));
        e.BuscarRegistroDaChave();
    }
    static void Digitar(TEdicaoSaldos &e, double saldo, double ticado)
    {
        db::Dataset &m = e.TabelaEdicao;
        if (m.state() != db::DatasetState::Edit)
            m.edit();
        m.fieldByName(QStringLiteral("SALDO_N")).setValue(saldo);
        m.fieldByName(QStringLiteral("SALDO_T")).setValue(ticado);
    }
    static double Saldo(double *ticado = nullptr)
    {
        double saldo = 0, t = 0;
        CalcularSaldo(QDateTime(QDate(2026, 1, 31), QTime(0, 0)), 1, saldo, t);
        if (ticado)
            *ticado = t;
        return saldo;
    }
};

TEST_F(EdicaoDeSaldos, SaldoNaDataAjustaABase)
{
    TEdicaoSaldos e;
    ASSERT_FALSE(e.NaoInicializado());
    Abrir(e, 1);
    db::Dataset &m = e.TabelaEdicao;
    ASSERT_NE(m.state(), db::DatasetState::Insert);
    e.edtData->setText(QStringLiteral("31/01/2026"));
    EXPECT_DOUBLE_EQ(m.fieldByName(QStringLiteral("SALDO_N")).asFloat(), 1500);
    EXPECT_DOUBLE_EQ(m.fieldByName(QStringLiteral("SALDO_T")).asFloat(), 1300);
    Digitar(e, 2000, 1250);
    ASSERT_EQ(Gravar(e), QString());
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select SALDO_N from CONTA where CODCONTA = 1")), 1500);
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select SALDO_T from CONTA where CODCONTA = 1")), 950);
    double ticado = 0;
    EXPECT_DOUBLE_EQ(Saldo(&ticado), 2000);
    EXPECT_DOUBLE_EQ(ticado, 1250);
    // the date box is empty again and the row shows the stored base
    EXPECT_FALSE(e.Data().isValid());
    EXPECT_DOUBLE_EQ(m.fieldByName(QStringLiteral("SALDO_N")).asFloat(), 1500);

    // without a date the typed amounts are the base balances themselves
    Digitar(e, 1234.56, 99);
    ASSERT_EQ(Gravar(e), QString());
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select SALDO_N from CONTA where CODCONTA = 1")), 1234.56);
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select SALDO_T from CONTA where CODCONTA = 1")), 99);
}

TEST_F(EdicaoDeSaldos, DuasMesasAjustandoGuardamAsDuas)
{
    TEdicaoSaldos a, b;
    Abrir(a, 1);
    Abrir(b, 1);
    a.edtData->setText(QStringLiteral("31/01/2026"));
    b.edtData->setText(QStringLiteral("31/01/2026"));
    Digitar(a, 2000, 1300);   // +500 over what it was shown
    Digitar(b, 1600, 1300);   // +100 over what it was shown
    ASSERT_EQ(Gravar(a), QString());
    ASSERT_EQ(Gravar(b), QString());
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select SALDO_N from CONTA where CODCONTA = 1")), 1600);
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select SALDO_T from CONTA where CODCONTA = 1")), 1000);
}

TEST_F(EdicaoDeSaldos, ContaNovaRecusada)
{
    TEdicaoSaldos e;
    Abrir(e, 9);
    ASSERT_EQ(e.TabelaEdicao.state(), db::DatasetState::Insert);
    e.TabelaEdicao.fieldByName(QStringLiteral("SALDO_N")).setValue(5);
    EXPECT_EQ(Gravar(e), QString::fromUtf8("Esta conta não está cadastrada e você não pode incluir uma nova conta nesta edição"));
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select count(*) from CONTA where CODCONTA = 9")), 0);
}

} // namespace
