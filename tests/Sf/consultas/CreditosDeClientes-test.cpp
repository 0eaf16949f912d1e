// The customers' credits on a real company: a credit saved through its editor, and the balance
// at a date counting the credits less the orders' use of them, exactly the movements the
// customer's statement lists.
#include "Sf/consultas/EdicaoCreditoCliente.h"
#include "Sf/consultas/ExtratoCreditoCliente.h"
#include "platform/db/Dataset.h"
#include "support/ModuloConectado.h"

#include <QDateEdit>
#include <QLineEdit>

namespace creditos_de_clientes_teste {

// Checks customers' credits against a real database, from saving one in its editor to the balance
// at a date and the statement built on it. Each test seeds its own customers, credits, orders and
// uses of credit through a shared SQL helper, then compares the computed figures with sums done by
// hand. The balance function ties the tests together: it confirms the saved credit, supplies the
// statement's opening amount and must equal the statement's last line.
class CreditosDeClientes : public ModuloConectado {
protected:
    static void Sql(const QString &sql) { ModuloDados->EmpresaAdm.execute(sql); }
    // Returns the first column of the first row, or a null QVariant when the query finds nothing.
    // The value is taken out before the local dataset goes away.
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
    // The registry entry is needed for the balance at the end: a customer without one has a
    // balance of 0, as 702 shows in the next test.
    Sql(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (700, 'Cliente Sete')"));
    TEdicaoCreditoCliente e;
    ASSERT_FALSE(e.NaoInicializado());
    db::Dataset &t = e.TabelaEdicao;
    // An editor that already starts on a new row keeps it; append is for one that is merely
    // browsing.
    if (t.state() == db::DatasetState::Browse)
        t.append();
    t.fieldByName(QStringLiteral("CLIENTE")).setValue(700);
    t.fieldByName(QStringLiteral("DATA")).setValue(QDateTime(QDate(2026, 3, 3), QTime(0, 0)));
    // 150.25 has an exact binary form, so the equality in the SQL below can be relied on.
    t.fieldByName(QStringLiteral("VALOR")).setValue(150.25);
    t.fieldByName(QStringLiteral("HISTORICO")).setValue(QStringLiteral("Devolução de mercadoria"));
    QString mensagem;
    int chave = 0;
    e.GravarRegistro(false, mensagem, &chave, true);
    // A failed save is reported in this text, so it is compared with an empty string to show the
    // reason on failure.
    ASSERT_EQ(mensagem, QString());
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from CREDCLI where CLIENTE = 700 and VALOR = 150.25")).toInt(), 1);
    EXPECT_DOUBLE_EQ(SaldoCreditoCliente(QDate(2026, 3, 3), 700), 150.25);
}

TEST_F(CreditosDeClientes, SaldoNaDataComoOExtrato)
{
    Sql(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (700, 'Cliente Sete'), (701, 'Outro')"));
    // A reversal is a credit with a negative value. The rows of 701 and 702 would distort the
    // balance of 700 if the customer filter were lost.
    Sql(QStringLiteral("insert into CREDCLI (CLIENTE, DATA, VALOR, HISTORICO) values "
                       "(700, '2026-03-03', 100, 'Crédito'), (700, '2026-03-05', -10, 'Estorno'), (701, '2026-03-03', 999, 'De outro'), "
                       "(702, '2026-03-03', 500, 'Sem cadastro')"));
    // Order 90 is issued at 15:00 and must still count in the balance of that same day, so the
    // date limit has to take in the whole day.
    Sql(QStringLiteral("insert into PEDVENDA (NUMPED, CLIENTE, DATAEMI, OBSERVACAO) values (90, 700, '2026-03-03 15:00', 'Pedido'), "
                       "(91, 700, '2026-03-08', 'Depois'), (92, 702, '2026-03-03', 'Sem cadastro')"));
    // A use of credit has no date of its own here; it counts from its order's issue date.
    Sql(QStringLiteral("insert into DEBCLIPV (PedVenda, VALOR) values (90, 30), (91, 5), (92, 1)"));
    struct Caso {
        QDate data;
        int cliente;
        double saldo;
    };
    // For customer 700: nothing on the 2nd, 100 - 30 = 70 on the 3rd, 70 - 10 = 60 on the 5th and
    // 60 - 5 = 55 on the 8th.
    const Caso casos[] = {
        {QDate(2026, 3, 2), 700, 0},  {QDate(2026, 3, 3), 700, 70}, {QDate(2026, 3, 5), 700, 60},
        {QDate(2026, 3, 8), 700, 55}, {QDate(2026, 3, 8), 701, 999},
        // a customer without a registry entry lists nothing, so it has nothing
        {QDate(2026, 3, 8), 702, 0},
    };
    for (const Caso &c : casos)
        EXPECT_DOUBLE_EQ(SaldoCreditoCliente(c.data, c.cliente), c.saldo) << c.data.toString(Qt::ISODate).toStdString() << " " << c.cliente;
}

// A credit and a use on one day print the credit first; the last line's balance is the balance.
TEST_F(CreditosDeClientes, ExtratoComSaldoPorLinha)
{
    Sql(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (700, 'Cliente Sete')"));
    Sql(QStringLiteral("insert into CREDCLI (CLIENTE, DATA, VALOR, HISTORICO) values "
                       "(700, '2026-02-20', 40, 'Antes'), (700, '2026-03-03', 100, 'Crédito'), (700, '2026-03-31', 7, 'No último dia')"));
    Sql(QStringLiteral("insert into PEDVENDA (NUMPED, CLIENTE, DATAEMI, OBSERVACAO) values (90, 700, '2026-03-03', 'Pedido'), (91, 700, '2026-03-01', 'Primeiro dia')"));
    Sql(QStringLiteral("insert into DEBCLIPV (PedVenda, VALOR) values (90, 30), (91, 5)"));
    // The opening balance is taken on the day before the period; a later date would count the
    // first day's movements twice.
    const double inicial = SaldoCreditoCliente(QDate(2026, 2, 28), 700);
    EXPECT_DOUBLE_EQ(inicial, 40);
    const auto linhas = LinhasDoExtratoDeCredito(700, QDate(2026, 3, 1), QDate(2026, 3, 31), inicial);
    // The credit of 20 February is already inside the opening 40, so four movements remain, those
    // of the first and last days included.
    ASSERT_EQ(linhas.size(), 4u);
    QStringList texto;
    for (const auto &l : linhas)
        texto << QStringLiteral("%1 %2 %3").arg(l.Numero).arg(l.Valor).arg(l.Saldo);
    // 40 - 5 = 35, and each following line carries on from the balance before it.
    EXPECT_EQ(texto[0], QStringLiteral("91 -5 35"));
    // The credit's number is generated by the database, so section drops it and compares just
    // value and balance: 35 + 100 = 135.
    EXPECT_EQ(texto[1].section(u' ', 1), QStringLiteral("100 135"));
    EXPECT_EQ(texto[2], QStringLiteral("90 -30 105"));
    EXPECT_EQ(texto[3].section(u' ', 1), QStringLiteral("7 112"));
    EXPECT_DOUBLE_EQ(linhas.back().Saldo, SaldoCreditoCliente(QDate(2026, 3, 31), 700));

    // the statement's window lays it out from the same lines
    TExtratoCreditoCliente janela;
    janela.edtCliente->setText(QStringLiteral("700"));
    janela.edtDataInicial->setDate(QDate(2026, 3, 1));
    janela.edtDataFinal->setDate(QDate(2026, 3, 31));
    ASSERT_NE(janela.Visualizar(), nullptr);
    // Ends the preview that Visualizar opened before the window itself is destroyed.
    janela.EncerrarTelaDeVisualizacao();
}

} // namespace creditos_de_clientes_teste
