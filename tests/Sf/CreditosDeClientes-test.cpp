// The customers' credits on a real company: a credit saved through its editor, and the balance
// at a date counting the credits less the orders' use of them, exactly the movements the
// customer's statement lists.
#include "Sf/EdicaoCreditoCliente.h"
#include "platform/db/Dataset.h"
#include "support/ModuloConectado.h"

namespace creditos_de_clientes_teste {

// Rows are written and read directly on ModuloDados->EmpresaAdm, so what the editor and the
// balance do is checked from outside them.
class CreditosDeClientes : public ModuloConectado {
protected:
    static void Sql(const QString &sql) { ModuloDados->EmpresaAdm.execute(sql); }
    // Returns the first column of the first row, or an invalid QVariant when the query finds
    // nothing, which toInt would turn into 0.
    static QVariant Valor(const QString &sql)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->EmpresaAdm);
        d.setSql(sql);
        d.open();
        return d.isEmpty() ? QVariant() : d.field(0).value();
    }
};

TEST_F(CreditosDeClientes, CreditoGravadoPeloEditor)
{
    // The registry row is required: a customer without one has a balance of zero, whatever credits
    // it holds.
    Sql(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (700, 'Cliente Sete')"));
    TEdicaoCreditoCliente e;
    ASSERT_FALSE(e.NaoInicializado());
    db::Dataset &t = e.TabelaEdicao;
    // Appends only from browse, so a record the editor has already begun is used instead of being
    // replaced.
    if (t.state() == db::DatasetState::Browse)
        t.append();
    t.fieldByName(QStringLiteral("CLIENTE")).setValue(700);
    t.fieldByName(QStringLiteral("DATA")).setValue(QDateTime(QDate(2026, 3, 3), QTime(0, 0)));
    t.fieldByName(QStringLiteral("VALOR")).setValue(150.25);
    t.fieldByName(QStringLiteral("HISTORICO")).setValue(QStringLiteral("Devolução de mercadoria"));
    QString mensagem;
    int chave = 0;
    // A refusal comes back in mensagem, so the text must be empty before the table is looked at.
    e.GravarRegistro(false, mensagem, &chave, true);
    ASSERT_EQ(mensagem, QString());
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from CREDCLI where CLIENTE = 700 and VALOR = 150.25")).toInt(), 1);
    // The credit counts from its own day, not from the day after.
    EXPECT_DOUBLE_EQ(SaldoCreditoCliente(QDate(2026, 3, 3), 700), 150.25);
}

TEST_F(CreditosDeClientes, SaldoNaDataComoOExtrato)
{
    Sql(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (700, 'Cliente Sete'), (701, 'Outro')"));
    Sql(QStringLiteral("insert into CREDCLI (CLIENTE, DATA, VALOR, HISTORICO) values "
                       "(700, '2026-03-03', 100, 'Crédito'), (700, '2026-03-05', -10, 'Estorno'), (701, '2026-03-03', 999, 'De outro'), "
                       "(702, '2026-03-03', 500, 'Sem cadastro')"));
    // Order 90 is issued at 15:00, yet its use must count in the balance asked for 3 March, a date
    // without a time.
    Sql(QStringLiteral("insert into PEDVENDA (NUMPED, CLIENTE, DATAEMI, OBSERVACAO) values (90, 700, '2026-03-03 15:00', 'Pedido'), "
                       "(91, 700, '2026-03-08', 'Depois'), (92, 702, '2026-03-03', 'Sem cadastro')"));
    Sql(QStringLiteral("insert into DEBCLIPV (PedVenda, VALOR) values (90, 30), (91, 5), (92, 1)"));
    struct Caso {
        QDate data;
        int cliente;
        double saldo;
    };
    // For customer 700: nothing on the 2nd; 100 less the 30 of order 90 makes 70 on the 3rd; the
    // -10 entry makes 60 on the 5th; the 5 of order 91 makes 55 on the 8th. The 999 of customer
    // 701 stays apart. Customer 702 would have 500 less 1, but has no row in CADASTRO and gets 0.
    const Caso casos[] = {
        {QDate(2026, 3, 2), 700, 0},  {QDate(2026, 3, 3), 700, 70}, {QDate(2026, 3, 5), 700, 60},
        {QDate(2026, 3, 8), 700, 55}, {QDate(2026, 3, 8), 701, 999},
        // a customer without a registry entry lists nothing, so it has nothing
        {QDate(2026, 3, 8), 702, 0},
    };
    for (const Caso &c : casos)
        EXPECT_DOUBLE_EQ(SaldoCreditoCliente(c.data, c.cliente), c.saldo) << c.data.toString(Qt::ISODate).toStdString() << " " << c.cliente;
}

} // namespace creditos_de_clientes_teste
