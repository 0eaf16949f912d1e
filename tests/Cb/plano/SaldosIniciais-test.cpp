// The opening balances a plan fetches from the transfer lines dated on its opening-balance date:
// one sign for every account (debit positive, as the balances are read), and all or nothing.
#include "Cb/PlanoDeContas.h"
#include "Cb/plano/SaldosIniciais.h"
#include "database/procedures/PlanoDeContas.h"
#include "platform/db/Field.h"
#include "support/ModuloConectado.h"

#include <gtest/gtest.h>

namespace {

class SaldosIniciais : public ModuloConectado {
protected:
    void SetUp() override
    {
        database::RegistrarFuncoesDoPlanoDeContas();
        anterior = ::PlanoDeContas();
        RegistrarPlanoDeContas();
        ModuloConectado::SetUp();
        if (!ModuloDados)
            return;
        // plan 2 from 2025 is the working plan: its opening balances are of 31/12/2024
        executar(QStringLiteral("insert into LCBA1Hdr (NUMPLC, Data, MASCPCONTA) values (1, '2024-01-01', 'X.X.XX'), "
                                "(2, '2025-01-01', 'X.X.XX')"));
        executar(QStringLiteral("insert into LCBA1 (NUMPLC, A01_CODCTA, A01_DESCTA, A01_TIPCTA, A01_NATCTA, A01_SDOINI) values "
                                "(2, '1', 'Ativo', 'S', 'D', null), (2, '1101', 'Caixa', 'A', 'D', 5), "
                                "(2, '1102', 'Bancos', 'A', 'D', 9), (2, '2101', 'Fornecedores', 'A', 'C', null), "
                                "(2, '2102', 'Impostos', 'A', 'C', 1), (2, '2103', 'Salários', 'A', 'C', 3), "
                                "(1, '1101', 'Caixa', 'A', 'D', 11)"));
        lancamento(1, "2024-12-31", 2, {{"1101", 'D', 100}, {"1101", 'C', 30}, {"2101", 'D', 100}, {"2101", 'C', 30},
                                        {"2102", 'D', 30}, {"2102", 'C', 100}, {"1102", 'D', 50}, {"1102", 'C', 50}});
        lancamento(2, "2024-12-31", 1, {{"1101", 'C', 500}});   // the origin lines, in the former plan
        lancamento(3, "2025-01-02", 2, {{"2103", 'D', 40}});    // a later entry of the working plan
    }
    void TearDown() override
    {
        ModuloConectado::TearDown();
        DefinirPlanoDeContas(anterior);
    }
    static void executar(const QString &sql) { ModuloDados->Empresa.execute(sql); }
    struct Linha {
        const char *conta;
        char lado;
        double valor;
    };
    static void lancamento(int numero, const char *data, int plano, std::initializer_list<Linha> linhas)
    {
        executar(QStringLiteral("insert into LCBA2Hdr (NUMLCT, Data) values (%1, '%2')").arg(numero).arg(QString::fromLatin1(data)));
        for (const Linha &l : linhas)
            executar(QStringLiteral("insert into LCBA2 (A02_NUMLCT, A02_CODCTA, A02_D_C, A02_VALOR, NUMPLC) values (%1, '%2', '%3', %4, %5)")
                         .arg(numero)
                         .arg(QString::fromLatin1(l.conta), QString(QChar::fromLatin1(l.lado)))
                         .arg(l.valor)
                         .arg(plano));
    }
    static QVariant saldo(int plano, const char *conta)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(QStringLiteral("select A01_SDOINI from LCBA1 where NUMPLC=%1 and A01_CODCTA='%2'").arg(plano).arg(QString::fromLatin1(conta)));
        d.open();
        return d.field(0).isNull() ? QVariant() : QVariant(d.field(0).asFloat());
    }
    // Every row of the tables a fetch could touch, as text.
    static QString conteudo()
    {
        QString texto;
        for (const char *sql : {"select * from LCBA1 order by NUMPLC, A01_CODCTA", "select * from LCBA2 order by ID",
                                "select * from LCBA2Hdr order by NUMLCT", "select * from SaldoContaCC order by ID",
                                "select * from SaldoCadastro order by ID", "select * from SaldoSCP order by ID"}) {
            db::Dataset d;
            d.setConnection(&ModuloDados->Empresa);
            d.setSql(QString::fromLatin1(sql));
            d.open();
            for (d.first(); !d.eof(); d.next()) {
                for (int i = 0; i < d.fieldCount(); ++i)
                    texto += d.field(i).asString() + u'|';
                texto += u'\n';
            }
        }
        return texto;
    }
    TPlanoDeContasEmVigor *anterior = nullptr;
    const QDate dataDoSaldo{2024, 12, 31};
};

}

TEST_F(SaldosIniciais, TotaisPorContaDoPlanoNaData)
{
    const std::vector<TTotalDaTransferencia> totais = TotaisDasTransferencias(ModuloDados->Empresa, 2, dataDoSaldo);
    ASSERT_EQ(totais.size(), 4u);
    const struct {
        const char *conta;
        double saldo;
    } esperados[] = {{"1101", 70}, {"1102", 0}, {"2101", 70}, {"2102", -70}};
    for (std::size_t i = 0; i < totais.size(); ++i) {
        EXPECT_EQ(totais[i].conta, QString::fromLatin1(esperados[i].conta));
        EXPECT_NEAR(totais[i].saldo, esperados[i].saldo, 0.0000004) << esperados[i].conta;
    }
    // offered only while a former plan is in force on the date
    EXPECT_TRUE(HaTransferenciasABuscar(ModuloDados->Empresa, 2, dataDoSaldo));
    EXPECT_FALSE(HaTransferenciasABuscar(ModuloDados->Empresa, 1, dataDoSaldo));
    EXPECT_FALSE(HaTransferenciasABuscar(ModuloDados->Empresa, 2, QDate(2024, 12, 30)));
}

TEST_F(SaldosIniciais, BuscarGravaUmSoSinal)
{
    EXPECT_EQ(BuscarTransferencias(ModuloDados->Empresa, 2, dataDoSaldo), 3);
    const struct {
        int plano;
        const char *conta;
        QVariant saldo;
    } casos[] = {
        {2, "1101", 70.0},   // "Devedora", 100 D and 30 C
        {2, "2101", 70.0},   // "Credora" with the same lines: a debit balance all the same
        {2, "2102", -70.0},  // "Credora", 30 D and 100 C: a credit balance
        {2, "1102", {}},     // lines that cancel out leave no balance
        {2, "2103", {}},     // no lines on the date: the former balance is cleared
        {2, "1", {}},
        {1, "1101", 11.0},   // the former plan is not touched
    };
    for (const auto &c : casos)
        EXPECT_EQ(saldo(c.plano, c.conta), c.saldo) << c.plano << " " << c.conta;
}

TEST_F(SaldosIniciais, FalhaNoMeioNaoMudaNada)
{
    const QString antes = conteudo();
    ModuloDados->Empresa.executeNative(
        NoPostgres() ? QStringLiteral("CREATE FUNCTION falha_saldo() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                                      "IF new.\"A01_CODCTA\" = '2102' AND new.\"A01_SDOINI\" IS NOT NULL THEN "
                                      "RAISE EXCEPTION 'falha injetada'; END IF; RETURN new; END $$; "
                                      "CREATE TRIGGER falha_saldo BEFORE UPDATE ON \"LCBA1\" FOR EACH ROW EXECUTE FUNCTION falha_saldo()")
                     : QStringLiteral("CREATE TRIGGER falha_saldo BEFORE UPDATE ON LCBA1 WHEN new.A01_CODCTA = '2102' AND "
                                      "new.A01_SDOINI IS NOT NULL BEGIN SELECT RAISE(ABORT, 'falha injetada'); END"));
    EXPECT_ANY_THROW(BuscarTransferencias(ModuloDados->Empresa, 2, dataDoSaldo));
    EXPECT_EQ(conteudo(), antes) << "the balances cleared and written before the failure are back";
    EXPECT_EQ(saldo(2, "1102"), QVariant(9.0));
}
