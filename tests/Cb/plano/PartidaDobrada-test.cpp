// The entries typed by hand: the value and footer rules of the entry editors, and the double
// entry written by the posting engine on a real company, split over a template's cost centres.
#include "Cb/plano/PartidaDobrada.h"
#include "Repositorio/core/Excecoes.h"
#include "database/procedures/PlanoDeContas.h"
#include "platform/db/Error.h"
#include "support/ModuloConectado.h"

#include <gtest/gtest.h>

namespace partida_teste {

// Runs f and hands back the message of the exception it throws, so that a table can hold the
// expected text; an empty string stands for a call that went through. Both the application's EErro
// and the database layer's db::Error are turned into text, while an exception of another kind
// escapes and fails the test.
QString Erro(const std::function<void()> &f)
{
    try {
        f();
    } catch (const EErro &e) {
        return e.Mensagem();
    } catch (const db::Error &e) {
        return e.message();
    }
    return {};
}

}



TEST(RegrasDaPartida, ValoresDasLinhas)
{
    // 0.001 is above zero, so its refusal is about the decimals and not about the sign. 10.01 and
    // 0.3 have no exact binary form and must still pass, so the rule has to tolerate the rounding
    // of a double.
    const struct {
        double valor;
        const char *erro;
    } casos[] = {
        {10.005, "Você só pode usar duas casas decimais"},
        {0.001, "Você só pode usar duas casas decimais"},
        {0, "Valor deve ser maior que zero"},
        {-5, "Valor deve ser maior que zero"},
        {10.01, ""},
        {0.3, ""},
        {1234567.89, ""},
    };
    for (const auto &c : casos)
        EXPECT_EQ(partida_teste::Erro([&] { ctb::ValidarValorDaPartida(c.valor); }), QString::fromUtf8(c.erro)) << c.valor;
}

TEST(RegrasDaPartida, RodapeDosTotais)
{
    // Two equal totals can be written only when they are above zero: 0 and 0 balance, yet give the
    // invalid footer. The last case holds the tolerance: 0.1 + 0.2 is 0.30000000000000004 as a
    // double, not equal to 0.3, and still counts as balanced.
    const struct {
        double debito, credito;
        const char *rodape;
        bool grava;
    } casos[] = {
        {0, 0, "<Inválido>", false},
        {100, 60, "DB a maior: R$ 40,00", false},
        {60, 100, "CR a maior: R$ 40,00", false},
        {1234.5, 1234.5, "1.234,50", true},
        {0.1 + 0.2, 0.3, "0,30", true},
    };
    for (const auto &c : casos) {
        // Footer and permission are asked with the same totals, so the text the user reads and the
        // right to save cannot drift apart.
        EXPECT_EQ(ctb::RodapeDosTotais(c.debito, c.credito), QString::fromUtf8(c.rodape)) << c.debito << " " << c.credito;
        EXPECT_EQ(ctb::PodeGravarTotais(c.debito, c.credito), c.grava) << c.debito << " " << c.credito;
    }
}

namespace {

class PartidaDobrada : public ModuloConectado {
protected:
    // The functions are registered before the base class sets up its connection. A skip or fatal
    // failure in the base SetUp only leaves that function, so the null check on ModuloDados is
    // what stops the inserts below from running without a company.
    void SetUp() override
    {
        database::RegistrarFuncoesDoPlanoDeContas();
        ModuloConectado::SetUp();
        if (!ModuloDados)
            return;
        // Both plan headers below carry a null mask, so the mask has to come from the company.
        // X.X.XX splits 1101 into 1, 1 and 01.
        Adm(QStringLiteral("update PEMPRESA set MASCPCONTA='X.X.XX'"));
        // Plan 1 from 2024, plan 2 from 1 July 2025; 1102 is an account of plan 2 only.
        Adm(QStringLiteral("insert into LCBA1Hdr (NUMPLC, Data, MASCPCONTA) values (1, '2024-01-01', null), (2, '2025-07-01', null)"));
        // Account 11 is the one with type 'S'; the refusal test posts to it. Account 1101 is in
        // both plans, so its code alone does not tell which plan an entry used.
        Adm(QStringLiteral("insert into LCBA1 (NUMPLC, A01_CODCTA, A01_DESCTA, A01_NATCTA, A01_TIPCTA) values "
                           "(1, '1101', 'Caixa', 'D', 'A'), (1, '3070', 'Despesas', 'D', 'A'), (1, '11', 'Disponível', 'D', 'S'), "
                           "(2, '1101', 'Caixa', 'D', 'A'), (2, '1102', 'Bancos', 'D', 'A'), (2, '3070', 'Despesas', 'D', 'A')"));
        Adm(QStringLiteral("insert into LCBA9 (CONTACC, A09_DESCST) values ('1', 'Obras'), ('101', 'Obra A'), ('102', 'Obra B')"));
        Adm(QStringLiteral("insert into Rateio (\"Código\", \"Descrição\") values ('R1', 'Meio a meio')"));
        // The shares add up to 120 on purpose: the split then shows whether the last centre gets
        // its own percentage or what is left.
        Adm(QStringLiteral("insert into RatPorcentuais (\"Código\", \"Centro de Custos\", Porcentual) values ('R1', '101', 60), "
                           "('R1', '102', 60)"));
        // Comes last, because PEMPRESA was changed by plain SQL and the parameters must be
        // reopened after that.
        ModuloDados->ReabrirParametrosEmpresa();
    }
    static void Adm(const QString &sql) { ModuloDados->EmpresaAdm.execute(sql); }
    // Gives each row as its fields joined by '|', in the order the query returns them, so a query
    // of several rows needs an order by. Null is written as the word null, which keeps it apart
    // from an empty text; blanks around a value are trimmed and do not count in a comparison.
    static QStringList Linhas(const QString &sql)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(sql);
        d.open();
        QStringList r;
        for (d.first(); !d.eof(); d.next()) {
            QStringList campos;
            for (int i = 0; i < d.fieldCount(); ++i)
                campos << (d.field(i).isNull() ? QStringLiteral("null") : d.field(i).asString().trimmed());
            r << campos.join(u'|');
        }
        return r;
    }
};

}

TEST_F(PartidaDobrada, GravaPeloMotorComRateioNoUltimoCentro)
{
    ctb::TPartidaDobrada p;
    // One day after plan 2 begins, hence NUMPLC 2 on the three lines, and credit account 1102
    // exists there.
    p.Data = QDate(2025, 7, 2);
    p.ContaDebito = QStringLiteral("3070");
    // The debit side names a template and no cost centre, the credit side a cost centre and no
    // template: one debit becomes two lines and the credit stays whole.
    p.RateioDebito = QStringLiteral("R1");
    p.ContaCredito = QStringLiteral("1102");
    p.CentroDeCustoCredito = QStringLiteral("1");
    p.Valor = 100.00;
    // Comes back in A02_CODDOC on each line, not in A02_HISTOR.
    p.Observacao = QStringLiteral("NF 12");
    const int numlct = ctb::GravarPartidaDobrada(p);
    EXPECT_EQ(Linhas(QStringLiteral("select Tipo from LCBA2Hdr where NUMLCT=%1").arg(numlct)), QStringList{QStringLiteral("Comum")});
    // 60 % and 60 % of 100.00: 60.00, and the rest, 40.00, on the template's last cost centre; an
    // empty history stays null on both lines.
    EXPECT_EQ(Linhas(QStringLiteral("select A02_D_C, A02_CODCTA, CONTACC, A02_VALOR, NUMPLC, A02_HISTOR, A02_CODDOC from LCBA2 "
                                    "where A02_NUMLCT=%1 order by ID")
                         .arg(numlct)),
              (QStringList{QStringLiteral("D|3070|101|60|2|null|NF 12"), QStringLiteral("D|3070|102|40|2|null|NF 12"),
                           QStringLiteral("C|1102|1|100|2|null|NF 12")}));
}

TEST_F(PartidaDobrada, RecusasNaoGravamNada)
{
    // A valid entry on the last day of plan 1. Each case below spoils one thing in a fresh copy,
    // so a refusal can only come from that change.
    const auto base = [] {
        ctb::TPartidaDobrada p;
        p.Data = QDate(2025, 6, 30);
        p.ContaDebito = QStringLiteral("3070");
        p.ContaCredito = QStringLiteral("1101");
        p.Valor = 50;
        return p;
    };
    const struct {
        const char *nome;
        std::function<void(ctb::TPartidaDobrada &)> muda;
        // Only the start of the message is compared. An empty text fits whatever message comes,
        // and the separate check that the error is not empty still demands a refusal.
        const char *inicioDoErro;
    } casos[] = {
        {"sem crédito", [](auto &p) { p.ContaCredito.clear(); }, "Faltam informações para processar o lançamento da partida dobrada"},
        {"três casas", [](auto &p) { p.Valor = 10.005; }, "Você só pode usar duas casas decimais"},
        {"zero", [](auto &p) { p.Valor = 0; }, "Valor deve ser maior que zero"},
        // 1102 only exists from 1 July: the plan at the entry's date holds.
        {"conta de outro plano", [](auto &p) { p.ContaCredito = QStringLiteral("1102"); }, ""},
        {"conta sintética", [](auto &p) { p.ContaDebito = QStringLiteral("11"); }, ""},
        {"conta inexistente", [](auto &p) { p.ContaDebito = QStringLiteral("9999"); }, ""},
        {"antes de todo plano", [](auto &p) { p.Data = QDate(2023, 12, 31); }, "Não há plano de contas em vigor em 31/12/2023"},
        {"rateio vazio", [](auto &p) { p.RateioDebito = QStringLiteral("ZZ"); }, "Rateio ZZ não tem centros de custo"},
    };
    for (const auto &c : casos) {
        ctb::TPartidaDobrada p = base();
        c.muda(p);
        const QString erro = partida_teste::Erro([&] { ctb::GravarPartidaDobrada(p); });
        EXPECT_FALSE(erro.isEmpty()) << c.nome;
        EXPECT_TRUE(erro.startsWith(QString::fromUtf8(c.inicioDoErro))) << c.nome << ": " << erro.toStdString();
        // The counts cover the whole tables, so a header left behind without lines would show as
        // well. For the same reason the valid entry is posted only after the loop: earlier, it
        // would make these counts differ from zero.
        EXPECT_EQ(Linhas(QStringLiteral("select count(*) from LCBA2Hdr")), QStringList{QStringLiteral("0")}) << c.nome;
        EXPECT_EQ(Linhas(QStringLiteral("select count(*) from LCBA2")), QStringList{QStringLiteral("0")}) << c.nome;
    }
    // The same entry with its accounts in the plan is written.
    EXPECT_GT(ctb::GravarPartidaDobrada(base()), 0);
}
