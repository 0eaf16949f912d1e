// The bank movement on a company made by the program: the direction and reconciliation rules,
// the categories following a new value, the balances at the close of a day by both the
// procedure and the function, and the closed movement refused by the database to any writer.
#include "banking/movimento/CalcularSaldos.h"
#include "banking/cobranca/DigitoDoBanco.h"
#include "banking/movimento/LancamentoBancario.h"
#include "banking/movimento/MovimentoBancario.h"
#include "platform/db/Dataset.h"
#include "platform/db/Error.h"
#include "platform/db/Param.h"
#include "support/ModuloConectado.h"

#include <gtest/gtest.h>

namespace {

// Checks the bank movement at two levels. The rule tests call plain functions on values. The
// fixture's tests put rows into DIARIO and compare what the program computes with what the
// database's own functions answer, or provoke the database's refusals. Account 1's opening
// balances of 1000 and 400 underlie the expected figures, and the global CalcularSaldos, created
// by the first balance call, has to be gone between tests.
TEST(RegrasDoMovimento, DirecaoEConciliacao)
{
    struct Caso {
        const char *codigo;
        bool debito, ticado;
    };
    // Only E and C, the latter in either case, are money in; a blank, an empty text or another
    // letter counts as money out. Only S, T and V count as ticked. One list feeds both functions
    // although they read different columns, which is why S is a debit and ticked at once.
    const Caso casos[] = {{"E", false, false}, {"C", false, false}, {"c", false, false}, {"S", true, true},
                          {"D", true, false},  {" ", true, false},  {"", true, false},   {"T", true, true},
                          {"V", true, true},   {"P", true, false},  {"N", true, false},  {"F", true, false}};
    for (const Caso &c : casos) {
        const QString codigo = QString::fromLatin1(c.codigo);
        EXPECT_EQ(EhLancamentoDeDebito(codigo), c.debito) << c.codigo;
        EXPECT_EQ(EhLancamentoTicado(codigo), c.ticado) << c.codigo;
    }
    EXPECT_TRUE(EhLancamentoDeDebito(QString())) << "null is money out";
    EXPECT_DOUBLE_EQ(ValorComSinal(QStringLiteral("E"), 10), 10);
    EXPECT_DOUBLE_EQ(ValorComSinal(QString(), 10), -10);
}

TEST(RegrasDoMovimento, CategoriasSeguemOValor)
{
    struct Caso {
        std::vector<double> antes;
        double valor;
        std::vector<double> depois;
    };
    // Shares keep their proportion: 60 and 40 become 60% and 40% of 150, so 90 and 60. Where the
    // old values are all zero there is no proportion and the parts are equal. Cents lost in
    // rounding go to the last line: 100 over three gives 33.33 twice and then 33.34. Without lines
    // nothing is created.
    const Caso casos[] = {
        {{60, 40}, 150, {90, 60}},
        {{0, 0, 0}, 100, {33.33, 33.33, 33.34}},
        {{3.33, 6.67}, 10, {3.33, 6.67}},
        {{}, 10, {}},
        {{10}, 7.5, {7.5}},
        {{1, 1, 1}, 10, {3.33, 3.33, 3.34}},
    };
    for (const Caso &c : casos) {
        const std::vector<double> novas = RedistribuirClassificacao(c.antes, c.valor);
        ASSERT_EQ(novas.size(), c.depois.size());
        for (size_t i = 0; i < novas.size(); ++i)
            EXPECT_NEAR(novas[i], c.depois[i], 1e-9) << "valor " << c.valor << " linha " << i;
        // This holds for the empty case too: a value of 10 without categories counts as matching.
        EXPECT_TRUE(CategoriasConferem(novas, c.valor));
    }
    // The tolerance lies between these two: a sum 0.0000003 over the value still matches, one
    // 0.000001 over does not.
    EXPECT_TRUE(CategoriasConferem({60, 40.0000003}, 100));
    EXPECT_FALSE(CategoriasConferem({60, 40.000001}, 100));
}

class MovimentoNoBanco : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (!ModuloDados)
            return;
        // The two opening balances differ so that the full balance and the ticked one cannot be
        // mistaken for each other. Account 2 leaves both unset, and they have to count as zero.
        Executar("insert into CONTA (CODCONTA, NOMEBANCO, SALDO_N, SALDO_T) values (1, 'Banco Um', 1000, 400)");
        Executar("insert into CONTA (CODCONTA, NOMEBANCO) values (2, 'Banco Dois')");
    }
    void TearDown() override
    {
        // Deleted before the base takes the data module down, while its connection still exists.
        // Deleting null does nothing, so tests that never asked for a balance pass here as well.
        delete CalcularSaldos;
        ModuloConectado::TearDown();
    }
    static int Executar(const char *sql, std::initializer_list<std::pair<const char *, QVariant>> valores = {})
    {
        db::Params p;
        for (const auto &[nome, valor] : valores)
            p.add(db::Param(QString::fromLatin1(nome))).setValue(valor);
        return ModuloDados->Empresa.execute(QString::fromUtf8(sql), p);
    }
    // Writes the entry through the program's own function, and sets the mark by a separate update
    // because the entry's data is given none here. Both writes meet the closing check once a
    // closing date is set. The history "Teste" is what the closed movement's test looks for at its
    // end.
    static int Lancar(const QDate &data, int conta, const char *dc, double valor, const char *ticado = nullptr)
    {
        TDadosLancamentoBancario d;
        d.Data = data;
        d.Conta = conta;
        d.DebitoCredito = QString::fromLatin1(dc);
        d.Valor = valor;
        d.Historico = QStringLiteral("Teste");
        const int numlan = GravarLancamentoBancario(ModuloDados->Empresa, d);
        if (ticado)
            Executar("update DIARIO set TICADO = :T where NUMLAN = :N", {{"T", QString::fromLatin1(ticado)}, {"N", numlan}});
        return numlan;
    }
    // Asks the database's function for the balance of the whole day. "S" gives the balance of
    // ticked entries, while "N" gives the balance of all entries, not that of the unticked ones.
    static double Funcao(const QDate &data, int conta, const char *ticado)
    {
        db::Dataset q;
        q.setConnection(&ModuloDados->Empresa);
        q.setSql(QStringLiteral("select dbo.ObterSaldoConta(:Data, :Conta, :Ticado) as Saldo"));
        q.paramByName(QStringLiteral("Data")).setValue(QDateTime(data, QTime(0, 0)));
        q.paramByName(QStringLiteral("Conta")).setValue(conta);
        q.paramByName(QStringLiteral("Ticado")).setValue(QString::fromLatin1(ticado));
        q.open();
        return q.field(0).value().toDouble();
    }
    static void Fechar(const QDate &data)
    {
        // An invalid date is written as null, which takes the closing away.
        Executar("update PEMPRESA set DataFechamentoBanco = :D", {{"D", data.isValid() ? QVariant(QDateTime(data, QTime(0, 0))) : QVariant()}});
    }
    // Turns the outcome of a write into text: the exception's message when it was refused, an
    // empty text when it went through. One loop can then check both kinds of case.
    static QString Recusa(const std::function<void()> &escrita)
    {
        try {
            escrita();
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
        return {};
    }
};

TEST_F(MovimentoNoBanco, SaldoAoFimDoDiaPeloProcedimentoEPelaFuncao)
{
    ASSERT_TRUE(ModuloDados);
    // For account 1 the entries marked S, T and V move both balances; the unmarked 120.5 and the
    // 30 marked P move only the full one. The 77 of account 2 must not leak into account 1.
    Lancar(QDate(2026, 1, 10), 1, "E", 500, "S");
    Lancar(QDate(2026, 1, 10), 1, "S", 120.5);
    Lancar(QDate(2026, 1, 20), 1, "C", 80, "T");
    Lancar(QDate(2026, 1, 25), 1, "D", 30, "P");
    Lancar(QDate(2026, 1, 31), 1, " ", 9.5, "V");
    Lancar(QDate(2026, 1, 15), 2, "E", 77);
    // the time of a row on its day counts in that day
    Executar("update DIARIO set DATALAN = :D where VALOR = 80", {{"D", QDateTime(QDate(2026, 1, 20), QTime(18, 30))}});

    struct Caso {
        QDate data;
        int conta;
        double saldo, ticado;
    };
    // Full balance: 1000 + 500 - 120.5 = 1379.5, then + 80 = 1459.5, - 30 = 1429.5 and - 9.5 =
    // 1420. Ticked balance: 400 + 500 = 900, + 80 = 980, - 9.5 = 970.5. The day before the first
    // entry gives the opening balances, and account 99, which does not exist, gives zeros without
    // an error.
    const Caso casos[] = {
        {QDate(2026, 1, 9), 1, 1000, 400},
        {QDate(2026, 1, 10), 1, 1379.5, 900},
        {QDate(2026, 1, 20), 1, 1459.5, 980},
        {QDate(2026, 1, 25), 1, 1429.5, 980},
        {QDate(2026, 1, 31), 1, 1420, 970.5},
        {QDate(2026, 12, 31), 1, 1420, 970.5},
        {QDate(2026, 1, 15), 2, 77, 0},
        {QDate(2026, 1, 15), 99, 0, 0},
    };
    for (const Caso &c : casos) {
        // Starting from -1 shows a call that leaves its results unwritten, also where the expected
        // balance is 0.
        double saldo = -1, ticado = -1;
        // Noon is passed while the 80 lies at 18:30 of the same day, so 1459.5 on the 20th comes
        // out only if days are compared and times ignored.
        CalcularSaldo(QDateTime(c.data, QTime(12, 0)), c.conta, saldo, ticado);
        EXPECT_NEAR(saldo, c.saldo, 1e-6) << c.data.toString(Qt::ISODate).toStdString() << " conta " << c.conta;
        EXPECT_NEAR(ticado, c.ticado, 1e-6) << c.data.toString(Qt::ISODate).toStdString() << " conta " << c.conta;
        EXPECT_NEAR(Funcao(c.data, c.conta, "N"), saldo, 1e-6);
        EXPECT_NEAR(Funcao(c.data, c.conta, "S"), ticado, 1e-6);
    }
    double centro = -1;
    // No entry above was given a cost centre, so 0 has to be written over the -1.
    CalcularSaldoCentroCusto(QDateTime(QDate(2026, 1, 31), QTime()), QStringLiteral("0101"), centro);
    EXPECT_DOUBLE_EQ(centro, 0);
}

// Rows another tool wrote keep their day: a date without its time, with a "T", or (on SQLite,
// where the column holds what it is given) a number of days is compared as a date.
TEST_F(MovimentoNoBanco, SaldoLeDatasGravadasPorOutrosMeios)
{
    ASSERT_TRUE(ModuloDados);
    // The entries are written on 1 March and moved to the 6th by the updates. The balance of the
    // 5th staying at 1000 shows that the new texts are read as dates.
    const int semHora = Lancar(QDate(2026, 3, 1), 1, "E", 10);
    const int comT = Lancar(QDate(2026, 3, 1), 1, "E", 20);
    Executar("update DIARIO set DATALAN = '2026-03-06' where NUMLAN = :N", {{"N", semHora}});
    Executar("update DIARIO set DATALAN = '2026-03-06T09:30:00' where NUMLAN = :N", {{"N", comT}});
    // The opening 1000 plus 10 and 20; with the row dated by a number it becomes 1070.
    double esperadoNoDia = 1030;
    // NoPostgres() is true when the tests run on PostgreSQL, so this block is for SQLite only.
    if (!NoPostgres()) {
        const int numero = Lancar(QDate(2026, 3, 1), 1, "E", 40);
        Executar("update DIARIO set DATALAN = 46085 where NUMLAN = :N", {{"N", numero}});  // 6 March 2026 in days from 1900
        esperadoNoDia += 40;
    }
    struct Caso {
        QDate data;
        double saldo;
    };
    for (const Caso &c : {Caso{QDate(2026, 3, 5), 1000}, Caso{QDate(2026, 3, 6), esperadoNoDia}, Caso{QDate(2026, 3, 7), esperadoNoDia}}) {
        double saldo = -1, ticado = -1;
        CalcularSaldo(QDateTime(c.data, QTime(0, 0)), 1, saldo, ticado);
        EXPECT_NEAR(saldo, c.saldo, 1e-6) << c.data.toString(Qt::ISODate).toStdString();
        EXPECT_NEAR(Funcao(c.data, 1, "N"), c.saldo, 1e-6) << c.data.toString(Qt::ISODate).toStdString();
    }
}

// The statement's two texts from the database, alike on both engines: the forms of payment of
// what an entry settled (by itself or through an instalment, each once, in order), and a
// document's categories and cost centres.
TEST_F(MovimentoNoBanco, FormaDeQuitacaoEHistoricoDeCategoriasNoBanco)
{
    ASSERT_TRUE(ModuloDados);
    const int pago = Lancar(QDate(2026, 3, 2), 1, "S", 300);
    const int vazio = Lancar(QDate(2026, 3, 2), 1, "S", 1);
    const auto ultimo = [](const char *tabela) {
        db::Dataset q;
        q.setConnection(&ModuloDados->Empresa);
        q.setSql(QStringLiteral("select max(NUMINT) from %1").arg(QLatin1String(tabela)));
        q.open();
        return q.field(0).asInteger();
    };
    Executar("insert into DOCREC (CODDOC, NUMDOC, FormaDePagamento, NUMLANBCO) values ('DP', 1, 'Pix', :N)", {{"N", pago}});
    Executar("insert into DOCPAG (CODDOC, NUMDOC, FormaDePagamento, NUMLANBCO) values ('NF', 2, 'Boleto', :N)", {{"N", pago}});
    Executar("insert into DOCPAG (CODDOC, NUMDOC, FormaDePagamento) values ('NF', 3, 'Cheque')");
    // Has to be read before the next insert into DOCPAG, which would make another document the
    // highest.
    const int comParcela = ultimo("DOCPAG");
    Executar("insert into DOCPAGVC (NUMINT, VALOR, NUMLANBCO) values (:I, 10, :N)", {{"I", comParcela}, {"N", pago}});
    Executar("insert into DOCPAG (CODDOC, NUMDOC, FormaDePagamento, NUMLANBCO) values ('NF', 4, 'Boleto  ', :N)", {{"N", pago}});
    // The categories are inserted in reverse, so 3.01 ahead of 3.02 in the expected text comes
    // from the function's own ordering.
    Executar("insert into DOCPAGEV (NUMDOC, CONTAEV, VALOR) values (:I, '3.02', 50), (:I, '3.01', 100)", {{"I", comParcela}});
    Executar("insert into DOCPAGCC (NUMDOC, CONTACC, VALOR) values (:I, '01', 150)", {{"I", comParcela}});

    // B is bound only when given, since the expression for the form of payment has no such
    // parameter. A null answer becomes "<null>" so that it cannot pass for an empty text.
    const auto texto = [](const QString &expressao, const QVariant &a, const QVariant &b = {}) {
        db::Dataset q;
        q.setConnection(&ModuloDados->Empresa);
        q.setSql(QStringLiteral("select %1 as T").arg(expressao));
        q.paramByName(QStringLiteral("A")).setValue(a);
        if (b.isValid())
            q.paramByName(QStringLiteral("B")).setValue(b);
        q.open();
        return q.field(0).isNull() ? QStringLiteral("<null>") : q.field(0).asString();
    };
    const QString forma = QString::fromUtf8("dbo.ObterFormaDeQuitação(:A)");
    // Four documents give three names: Pix from a receivable, Boleto from a payable, Cheque
    // through the instalment, and the Boleto with trailing blanks folded into the first one. The
    // order is alphabetical, not that of insertion.
    EXPECT_EQ(texto(forma, pago), QStringLiteral("Boleto, Cheque, Pix"));
    EXPECT_EQ(texto(forma, vazio), QStringLiteral("<null>"));
    const QString historico = QStringLiteral("dbo.MontarHistoricoCatCC(:A, :B)");
    const QString esperado = QStringLiteral("Categorias: 3.01 = 100,00; 3.02 = 50,00. Centros de custo: 01 = 150,00");
    EXPECT_EQ(texto(historico, QStringLiteral("DOCPAG"), comParcela), esperado);
    // The table's name is given in small letters here and still has to be recognised.
    EXPECT_EQ(texto(historico, QStringLiteral("docpagvc"), comParcela), esperado) << "an instalment names its document";
    EXPECT_EQ(texto(historico, QStringLiteral("DOCPAG"), comParcela + 1), QStringLiteral("<null>"));
    EXPECT_EQ(texto(historico, QStringLiteral("DIARIO"), comParcela), QStringLiteral("<null>")) << "no other table is read";
    // With the categories gone, the cost centres stand alone, without a leading full stop or an
    // empty "Categorias:".
    Executar("delete from DOCPAGEV");
    EXPECT_EQ(texto(historico, QStringLiteral("DOCPAG"), comParcela), QStringLiteral("Centros de custo: 01 = 150,00"));
}

TEST_F(MovimentoNoBanco, UmaInstanciaEnquantoConectado)
{
    ASSERT_TRUE(ModuloDados);
    // The earlier tests leave no instance behind; the first balance call below creates it, and the
    // second must reuse it.
    EXPECT_EQ(CalcularSaldos, nullptr);
    double s = 0, t = 0;
    CalcularSaldo(QDateTime(QDate(2026, 1, 1), QTime()), 1, s, t);
    ASSERT_NE(CalcularSaldos, nullptr);
    TCalcularSaldos *primeira = CalcularSaldos;
    CalcularSaldo(QDateTime(QDate(2026, 1, 2), QTime()), 1, s, t);
    EXPECT_EQ(CalcularSaldos, primeira);
    // The module is deleted in mid-test and its pointer cleared by hand, so that nothing
    // afterwards, the teardown included, meets a dangling pointer.
    delete ModuloDados;
    ModuloDados = nullptr;
    EXPECT_EQ(CalcularSaldos, nullptr) << "gone with the data module";
    // Set to 5 to show that the results are zeroed even though the call then throws for want of a
    // connection.
    s = t = 5;
    EXPECT_THROW(CalcularSaldo(QDateTime(QDate(2026, 1, 2), QTime()), 1, s, t), std::exception);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(t, 0);
}

TEST_F(MovimentoNoBanco, MovimentoFechadoRecusadoAQualquerEscritor)
{
    ASSERT_TRUE(ModuloDados);
    const int antigo = Lancar(QDate(2026, 1, 10), 1, "E", 100);
    const int fechadoNoDia = Lancar(QDate(2026, 1, 31), 1, "E", 50);
    const int aberto = Lancar(QDate(2026, 2, 5), 1, "S", 20);
    // The time is given before the closing date is set; afterwards this same update would be
    // refused. At 17:45 the row is later than midnight of the closing day and still has to count
    // as closed.
    Executar("update DIARIO set DATALAN = :D where NUMLAN = :N", {{"D", QDateTime(QDate(2026, 1, 31), QTime(17, 45))}, {"N", fechadoNoDia}});
    Fechar(QDate(2026, 1, 31));
    const QString mensagem = QStringLiteral("Movimentação bancária fechada até 31/01/2026");

    // The cases run in order against the same rows. A refused write must leave its row whole,
    // because later cases and the final count use it again.
    struct Caso {
        const char *escritor;
        std::function<void()> escrita;
        bool recusada;
    };
    const Caso casos[] = {
        {"a new entry in the closed days", [] { Lancar(QDate(2026, 1, 31), 1, "E", 1); }, true},
        {"a new entry after the closing", [] { Lancar(QDate(2026, 2, 1), 1, "E", 1); }, false},
        {"a statement changing a closed row", [&] { Executar("update DIARIO set HISTORICO = 'x' where NUMLAN = :N", {{"N", antigo}}); }, true},
        {"a row of the closing day with its time", [&] { Executar("update DIARIO set TICADO = 'S' where NUMLAN = :N", {{"N", fechadoNoDia}}); }, true},
        {"an open row moved into the closed days", [&] {
             // The new date is what closes this row: it is open on 5 February and would land on 15
             // January.
             Executar("update DIARIO set DATALAN = :D where NUMLAN = :N", {{"D", QDateTime(QDate(2026, 1, 15), QTime())}, {"N", aberto}});
         }, true},
        {"a closed row moved out of them", [&] {
             // Here the old date decides: the target in March is open, but the row leaves a closed
             // day.
             Executar("update DIARIO set DATALAN = :D where NUMLAN = :N", {{"D", QDateTime(QDate(2026, 3, 1), QTime())}, {"N", antigo}});
         }, true},
        {"the value of a closed entry grown by a settlement", [&] { SomarAoLancamentoBancario(ModuloDados->Empresa, antigo, 5); }, true},
        {"a closed entry removed", [&] { ExcluirLancamentoBancario(ModuloDados->Empresa, antigo); }, true},
        {"a dataset posting a closed row", [&] {
             // The dataset builds its own update on post, without the program's entry functions,
             // and the refusal still has to come out of post as an exception.
             db::Dataset d;
             d.setConnection(&ModuloDados->Empresa);
             d.setSql(QStringLiteral("select * from DIARIO where NUMLAN = %1").arg(antigo));
             d.open();
             d.edit();
             d.fieldByName(QStringLiteral("FAVORECIDO")).setValue(QStringLiteral("Outro"));
             d.post();
         }, true},
        {"an open row changed", [&] { Executar("update DIARIO set HISTORICO = 'y' where NUMLAN = :N", {{"N", aberto}}); }, false},
    };
    for (const Caso &c : casos) {
        const QString recusa = Recusa(c.escrita);
        if (c.recusada)
            EXPECT_TRUE(recusa.contains(mensagem)) << c.escritor << ": " << recusa.toStdString();
        else
            EXPECT_TRUE(recusa.isEmpty()) << c.escritor << ": " << recusa.toStdString();
    }
    db::Dataset d;
    d.setConnection(&ModuloDados->Empresa);
    // Three of the refused writes would show here: 'x' in the history, 105 in the value, or no row
    // at all after the removal.
    d.setSql(QStringLiteral("select count(*) from DIARIO where NUMLAN = %1 and HISTORICO = 'Teste' and VALOR = 100").arg(antigo));
    d.open();
    EXPECT_EQ(d.field(0).value().toInt(), 1) << "the closed row is as it was";

    // Texts no date reading makes sense of are refused, not let past the closing: by the check on
    // SQLite, whose column takes any text, by the column's type on the server (which reads
    // "20260601" as a date, where SQLite would keep it as a number).
    for (const char *invalida : {"20260601", "2026-06-01x", "2026-13-01", "amanhã"}) {
        const bool noServidor = NoPostgres();
        if (noServidor && QByteArray(invalida) == "20260601")
            continue;
        // On the server any refusal is enough, as the wording is the engine's own. On SQLite the
        // message has to quote the text that was given.
        const auto recusada = [&](const QString &recusa) {
            return noServidor ? !recusa.isEmpty() : recusa.contains(QStringLiteral("Data inválida no lançamento bancário: '%1'").arg(QString::fromUtf8(invalida)));
        };
        // The open entry is used, and the insert names no closed day, so a refusal can only come
        // from the text itself.
        const QString alteracao = Recusa([&] {
            Executar("update DIARIO set DATALAN = :D where NUMLAN = :N", {{"D", QString::fromUtf8(invalida)}, {"N", aberto}});
        });
        EXPECT_TRUE(recusada(alteracao)) << invalida << ": " << alteracao.toStdString();
        const QString inclusao = Recusa([&] {
            Executar("insert into DIARIO (CODCONTA, DATALAN, D_C, VALOR, HISTORICO) values (1, :D, 'E', 1, 'x')",
                     {{"D", QString::fromUtf8(invalida)}});
        });
        EXPECT_TRUE(recusada(inclusao)) << invalida << ": " << inclusao.toStdString();
    }
    EXPECT_TRUE(Recusa([&] {
        Executar("update DIARIO set DATALAN = '2026-06-01' where NUMLAN = :N", {{"N", aberto}});
    }).isEmpty()) << "a date as text is read";

    // without a closing date nothing is refused
    Fechar(QDate());
    EXPECT_TRUE(Recusa([&] { Executar("update DIARIO set HISTORICO = 'z' where NUMLAN = :N", {{"N", antigo}}); }).isEmpty());
}

// The booklet's check character, by the program and by the database alike.
TEST_F(MovimentoNoBanco, DigitoNossoNumeroNoProgramaENoBanco)
{
    ASSERT_TRUE(ModuloDados);
    struct Caso {
        const char *numero, *digito;
    };
    // The results agree with a modulo 11 sum whose weights run from 2 to 9 from the right and
    // start again at 2. For 123456789 the sum is 202, the remainder 4 and the character 11 - 4 =
    // 7. For 6 it is 12, remainder 1, and the resulting 10 is written X. A remainder of 0 gives 0,
    // as does an empty number. Leading zeros change nothing, and a letter or a blank yields no
    // character.
    const Caso casos[] = {{"1", "9"}, {"2", "7"}, {"10", "8"}, {"6", "X"}, {"0", "0"}, {"", "0"},
                          {"00000000001", "9"}, {"123456789", "7"}, {"1111111111", "6"}, {"12A", ""}, {" 1", ""}};
    for (const Caso &c : casos) {
        const QString numero = QString::fromUtf8(c.numero);
        EXPECT_EQ(CalcularDigitoNossoNumero(numero), QString::fromUtf8(c.digito)) << c.numero;
        db::Dataset q;
        q.setConnection(&ModuloDados->Empresa);
        q.setSql(QStringLiteral("select dbo.DigitoNossoNumero(:N) as D"));
        q.paramByName(QStringLiteral("N")).setValue(numero);
        q.open();
        EXPECT_EQ(q.field(0).asString(), QString::fromUtf8(c.digito)) << "database: " << c.numero;
    }
}

}
