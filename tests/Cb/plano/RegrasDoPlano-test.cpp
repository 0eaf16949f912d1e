// The chart's own checks: codes under a plan's or the cost centres' mask, the code "Nova"
// proposes, the plan's fields, what may not be deleted while something names it, and the shares
// of an apportionment.
#include "Cb/plano/RegrasDoPlano.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mascaras.h"
#include "support/ModuloConectado.h"

#include <gtest/gtest.h>

namespace {

// Turns the message of an EErro into a value to compare; an empty string means that the check
// accepted its input. Exceptions of other kinds are left to fail the test.
QString Erro(const std::function<void()> &f)
{
    try {
        f();
    } catch (const EErro &e) {
        return e.Mensagem();
    }
    return {};
}

// Three levels of one, two and four characters in all: 1, then 11, then 1101. It is built during
// static initialisation, so it cannot rely on the connection the fixture opens later.
const QStringList kXXXX = ObterNiveis(QStringLiteral("X.X.XX"));

}

TEST(RegrasDoPlano, MascaraInvalidaDeCadaTipo)
{
    // The type only chooses which text opens the message; the rule for the mask is the same for
    // all five.
    const struct {
        int tipo;
        const char *inicio;
    } casos[] = {
        {0, "Máscara do Plano de Contas não está definida ou está definida incorretamente. "},
        {1, "Máscara das Categorias está definida incorretamente. "},
        {2, "Máscara dos Centros de Custo está definida incorretamente. "},
        {3, "Máscara dos Grupos de Produtos está definida incorretamente. "},
        {4, "Máscara dos regiões está definida incorretamente. "},
    };
    for (const auto &c : casos) {
        // An empty mask and a mask with an empty level between two dots are both refused, whatever
        // the type.
        for (const char *mascara : {"", "X..XX"})
            EXPECT_TRUE(Erro([&] { ValidarMascara(ObterNiveis(QString::fromLatin1(mascara)), c.tipo); })
                            .startsWith(QString::fromUtf8(c.inicio)))
                << c.tipo << " " << mascara;
        // The same types accept a well-formed mask, which shows that the refusals above come from
        // the mask and not from the type number.
        EXPECT_EQ(Erro([&] { ValidarMascara(ObterNiveis(QStringLiteral("X.X.XX")), c.tipo); }), QString()) << c.tipo;
    }
}

TEST(RegrasDoPlano, CodigoNaMascaraEOPaiDele)
{
    // 1 and 1.1 synthetic, 1.2 analytic
    const auto tipo = [](const QString &pai) -> std::optional<QString> {
        // Stands in for the lookup of an account's type: S for synthetic, A for analytic, and no
        // value for an account that does not exist. The code check can so be tested without a
        // database.
        if (pai == u"1" || pai == u"11")
            return QStringLiteral("S");
        if (pai == u"12")
            return QStringLiteral("A");
        return std::nullopt;
    };
    // The form of the code is judged level by level. In 110 the third level has one of its two
    // digits; 11011 has a digit beyond the four the mask holds; 1 01 has a blank as its second
    // level. After that the parent is looked up: 1301 needs 13, which is missing, and 1201 needs
    // 12, which exists but is analytic. A first-level code such as 1 has no parent to find.
    const struct {
        const char *codigo;
        const char *erro;
    } casos[] = {
        {"1101", ""},
        {"1101  ", ""},  // trailing blanks are not significant
        {"1", ""},
        {"", "A conta não foi preenchida"},
        {"110", "Nível 3 não foi preenchido corretamente"},
        {"11011", "Nível 4 não foi preenchido corretamente"},
        {"1 01", "Nível 2 não foi preenchido corretamente"},
        {"1301", "Conta de nível anterior não existe"},
        {"21", "Conta de nível anterior não existe"},
        {"1201", "Conta de nível anterior deve ser sintética"},
    };
    // The final true asks for a synthetic parent, as accounts require.
    for (const auto &c : casos)
        EXPECT_EQ(Erro([&] { ValidarCodigoNaMascara(kXXXX, QString::fromLatin1(c.codigo), tipo, true); }), QString::fromUtf8(c.erro))
            << c.codigo;
    // cost centres have no analytic parent rule
    EXPECT_EQ(Erro([&] { ValidarCodigoNaMascara(kXXXX, QStringLiteral("1201"), tipo, false); }), QString());
    // The parent is the code without its last filled level, so 1101 loses two characters, not one.
    // A first-level code gives an empty string, which callers must read as having no parent.
    EXPECT_EQ(CodigoDoPai(kXXXX, QStringLiteral("1101")), QStringLiteral("11"));
    EXPECT_EQ(CodigoDoPai(kXXXX, QStringLiteral("1")), QString());
}

TEST(RegrasDoPlano, NovaProximoCodigoDoNivel)
{
    // Only the last filled level counts up, and it keeps its width: 105 under X.XX is 1 and 05, so
    // the next is 1 and 06. In 1199 the last level would become 100, which does not fit in two
    // digits; asterisks fill it instead, and no carry goes into the parent's level, since that
    // would move the account to another parent.
    const struct {
        const char *mascara, *ultimo, *proximo;
    } casos[] = {
        {"X.X.XX", "1109", "1110"},
        {"X.X.XX", "1199", "11**"},  // past the width: the code check refuses it
        {"X.XX", "105", "106"},
        {"X.XX", "109", "110"},
        {"X.X.XX", "1", "2"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(ProximoCodigoDoNivel(ObterNiveis(QString::fromLatin1(c.mascara)), QString::fromLatin1(c.ultimo)),
                  QString::fromLatin1(c.proximo))
            << c.ultimo;
}

TEST(RegrasDoPlano, PadraoDoPrefixoEscapaOsCuringas)
{
    // Builds a LIKE pattern for codes that begin with the given text. The only live wildcard is
    // the final %: a %, _ or [ in the code gets a ! before it, and ! itself is doubled. A query
    // that uses the pattern must therefore name ! as its escape character.
    EXPECT_EQ(PadraoDoPrefixo(QStringLiteral("11")), QStringLiteral("11%"));
    EXPECT_EQ(PadraoDoPrefixo(QStringLiteral("1%_[!")), QStringLiteral("1!%!_![!!%"));
}

TEST(RegrasDoPlano, RateioPoePelaUltimaOResto)
{
    // Each share but the last is rounded to cents and the last takes the remainder, so the parts
    // add up to the value even when the percentages do not add up to 100. 33.3333 % of 100.00
    // gives 33.33 twice and leaves 33.34; half of 0.01 rounds up to 0.01 and leaves 0.00. Without
    // percentages there are no parts, and the value is not assigned to anyone.
    const struct {
        double valor;
        std::vector<double> porcentuais, partes;
    } casos[] = {
        {100.00, {60, 60}, {60.00, 40.00}},
        {100.00, {33.3333, 33.3333, 33.3334}, {33.33, 33.33, 33.34}},
        {10.00, {50, 50}, {5.00, 5.00}},
        {0.01, {50, 50}, {0.01, 0.00}},
        {100.00, {}, {}},
        {100.00, {90}, {100.00}},  // the only share takes the whole value
    };
    for (const auto &c : casos) {
        const std::vector<double> partes = RatearPorPorcentuais(c.valor, c.porcentuais);
        // Stops the test when the sizes differ, because the loop below indexes both vectors with
        // the same i.
        ASSERT_EQ(partes.size(), c.partes.size()) << c.valor;
        // The tolerance absorbs the noise of double arithmetic but is far smaller than a cent, so
        // a part wrong by one cent still fails.
        for (std::size_t i = 0; i < partes.size(); ++i)
            EXPECT_NEAR(partes[i], c.partes[i], 0.0000004) << c.valor << " " << i;
    }
}

namespace {

class RegrasDoPlanoNoBanco : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // Without a ModuloDados there is no connection for executar to use, so the inserts are
        // left out.
        if (!ModuloDados)
            return;
        executar(QStringLiteral("insert into LCBA1Hdr (NUMPLC, Data, MASCPCONTA) values (1, '2024-01-01', 'X.X.XX'), "
                                "(2, '2025-01-01', 'X.X.XX')"));
        // The gaps in this chart matter to the tests. Plan 2 has 1 and 1101 but no 11 between
        // them; 12 is analytic and has nothing below it; and 1_ is a real code made of a LIKE
        // wildcard.
        executar(QStringLiteral("insert into LCBA1 (NUMPLC, A01_CODCTA, A01_DESCTA, A01_TIPCTA, A01_NATCTA) values "
                                "(1, '1', 'Ativo', 'S', 'D'), (1, '11', 'Circulante', 'S', 'D'), (1, '1101', 'Caixa', 'A', 'D'), "
                                "(1, '1102', 'Bancos', 'A', 'D'), (1, '12', 'Imobilizado', 'A', 'D'), "
                                "(1, '1_', 'Curinga', 'S', 'D'), (2, '1', 'Ativo', 'S', 'D'), (2, '1101', 'Caixa', 'A', 'D')"));
    }
    static void executar(const QString &sql) { ModuloDados->Empresa.execute(sql); }
};

}

TEST_F(RegrasDoPlanoNoBanco, ContaSobAMascaraDoPlano)
{
    // The object is tied to one plan when it is built. 1103 passes although it is not in the
    // table: the check is about a code's form and its parent, here 11, and not about the code
    // being there already.
    TRegrasDoPlano regras(ModuloDados->Empresa, 1);
    EXPECT_EQ(Erro([&] { regras.ValidarConta(kXXXX, QStringLiteral("1103")); }), QString());
    EXPECT_EQ(Erro([&] { regras.ValidarConta(kXXXX, QStringLiteral("1301")); }), QStringLiteral("Conta de nível anterior não existe"));
    EXPECT_EQ(Erro([&] { regras.ValidarConta(kXXXX, QStringLiteral("1201")); }),
              QStringLiteral("Conta de nível anterior deve ser sintética"));
    // the parent is looked for in the editor's plan only
    TRegrasDoPlano outro(ModuloDados->Empresa, 2);
    EXPECT_EQ(Erro([&] { outro.ValidarConta(kXXXX, QStringLiteral("1103")); }), QStringLiteral("Conta de nível anterior não existe"));
}

TEST_F(RegrasDoPlanoNoBanco, AnaliticaSoSemSubcontasEPrefixoEscapado)
{
    TRegrasDoPlano regras(ModuloDados->Empresa, 1);
    // 11 has 1101 and 1102 below it, so it must stay synthetic; 1101 has no longer code under it
    // and may be analytic.
    EXPECT_EQ(Erro([&] { regras.ValidarTipoAnalitico(QStringLiteral("11")); }), QStringLiteral("Conta não pode ser analítica"));
    EXPECT_EQ(Erro([&] { regras.ValidarTipoAnalitico(QStringLiteral("1101")); }), QString());
    // "1_" is a code, not a pattern: it has no sub-accounts though "11" matches "1_" as a pattern
    EXPECT_EQ(regras.ContarContasComPrefixo(QStringLiteral("1_")), 1);
    // Quotes in the text are part of the prefix and not of the SQL. No code starts like that,
    // hence zero.
    EXPECT_EQ(regras.ContarContasComPrefixo(QStringLiteral("1' or '1'='1")), 0);
    // The account itself is counted along with those below it: 11, 1101 and 1102. A count of 1
    // therefore means no sub-accounts, as for 1_ above, where an unescaped pattern would have
    // counted 5.
    EXPECT_EQ(regras.ContarContasComPrefixo(QStringLiteral("11")), 3);
}

TEST_F(RegrasDoPlanoNoBanco, ContaUsadaNaoEExcluida)
{
    executar(QStringLiteral("insert into LCBA9 (CONTACC, A09_DESCST) values ('1', 'Geral')"));
    executar(QStringLiteral("insert into LCBA2Hdr (NUMLCT, Data) values (1, '2024-02-01')"));
    executar(QStringLiteral("insert into LCBA2 (A02_NUMLCT, A02_CODCTA, A02_D_C, A02_VALOR, NUMPLC) values (1, '1102', 'D', 10, 1)"));
    // Opening balances are kept in two places, here per cost centre and in A01_SDOINI on the
    // account itself. Either one blocks the deletion with the same message, so 12 and plan 2's
    // 1101 test one place each.
    executar(QStringLiteral("insert into SaldoContaCC (Conta, [Centro de custo], Saldo, NUMPLC) values ('12', '1', 5, 1)"));
    executar(QStringLiteral("update LCBA1 set A01_SDOINI = 7 where A01_CODCTA = '1101' and NUMPLC = 2"));
    TRegrasDoPlano regras(ModuloDados->Empresa, 1);
    // Each use counts only within its own plan: 1101 is blocked in plan 2 by its opening balance
    // and free in plan 1. The last case names an account plan 2 does not even have, and it passes,
    // because the check asks for uses and not for existence.
    const struct {
        int plano;
        const char *conta, *erro;
    } casos[] = {
        {1, "11", "Conta não pode ser excluída porque é raiz de outras contas"},
        {1, "1102", "Conta não pode ser excluída porque tem lançamentos contábeis (1 linha)"},
        {1, "12", "Conta não pode ser excluída porque tem saldos iniciais"},
        {2, "1101", "Conta não pode ser excluída porque tem saldos iniciais"},
        {1, "1101", ""},
        {2, "1102", ""},  // the line is of plan 1
    };
    // The plan is fixed in the constructor, so each case needs an object of its own.
    for (const auto &c : casos)
        EXPECT_EQ(Erro([&] { TRegrasDoPlano(ModuloDados->Empresa, c.plano).VerificarExclusaoDaConta(QString::fromLatin1(c.conta)); }),
                  QString::fromUtf8(c.erro))
            << c.plano << " " << c.conta;
}

TEST_F(RegrasDoPlanoNoBanco, CentroDeCustoSobAMascaraEUsado)
{
    executar(QStringLiteral("insert into LCBA9 (CONTACC, A09_DESCST) values ('1', 'Geral'), ('105', 'Obras'), ('106', 'Frota'), "
                            "('2', 'Outros')"));
    // The template puts a share on 106 only, so of the two centres below 1 one is in use and the
    // other, 105, is free.
    executar(QStringLiteral("insert into Rateio ([Código], [Descrição]) values ('R1', 'Meio a meio')"));
    executar(QStringLiteral("insert into RatPorcentuais ([Código], [Centro de Custos], Porcentual) values ('R1', '106', 50)"));
    const QStringList mascara = ObterNiveis(QStringLiteral("X.XX"));
    TRegrasDoPlano regras(ModuloDados->Empresa, 1);
    // Under X.XX the parent of 305 is 3, which is missing, while 107 has 1 as its parent. The code
    // 10 fails earlier, on its form: the second level needs two digits.
    EXPECT_EQ(Erro([&] { regras.ValidarCentroDeCusto(mascara, QStringLiteral("305")); }), QStringLiteral("Conta de nível anterior não existe"));
    EXPECT_EQ(Erro([&] { regras.ValidarCentroDeCusto(mascara, QStringLiteral("107")); }), QString());
    EXPECT_EQ(Erro([&] { regras.ValidarCentroDeCusto(mascara, QStringLiteral("10")); }),
              QStringLiteral("Nível 2 não foi preenchido corretamente"));
    // 1 and 106 are refused for different reasons, one for the centres below it and one for its
    // use in a template. 2 has neither and can go.
    const struct {
        const char *codigo, *erro;
    } casos[] = {
        {"1", "Conta não pode ser excluída porque é raiz de outras contas"},
        {"106", "Centro de custo não pode ser excluído porque está sendo usado nas tabelas de rateio (1 registro)"},
        {"105", ""},  // every use the list names was asked: each is a column the database has
        {"2", ""},
    };
    for (const auto &c : casos)
        EXPECT_EQ(Erro([&] { regras.VerificarExclusaoDoCentroDeCusto(QString::fromLatin1(c.codigo)); }), QString::fromUtf8(c.erro))
            << c.codigo;
}

TEST_F(RegrasDoPlanoNoBanco, CamposDoPlano)
{
    const QDate jan24(2024, 1, 1), jul24(2024, 7, 1);
    // The last two fields hold the number and mask the plan was stored with; the rows that leave
    // them out describe a new plan. For a new plan the number and the date must both be free. A
    // stored plan must not collide with itself, so plan 1 keeps its own number and date without
    // complaint, but with accounts in it neither its number nor its mask may change.
    const struct {
        TCabecalhoDoPlano plano;
        const char *erro;
    } casos[] = {
        {{3, jul24, QStringLiteral("X.X.XX")}, ""},
        {{3, jul24, QString()}, ""},  // the company's mask
        {{0, jul24, QString()}, "Informe o número do plano de contas"},
        {{3, QDate(), QString()}, "Informe a data de vigência do plano de contas"},
        {{3, jul24, QStringLiteral("X..XX")}, "Máscara do Plano de Contas não está definida ou está definida incorretamente. "},
        {{2, jul24, QString()}, "Já existe um plano de contas com o número 2"},
        {{3, jan24, QString()}, "Já existe um plano de contas com vigência em 01/01/2024"},
        // the stored plan itself, its date kept and its mask unchanged
        {{1, jan24, QStringLiteral("X.X.XX"), 1, QStringLiteral("X.X.XX")}, ""},
        {{1, jan24, QStringLiteral("X.XX"), 1, QStringLiteral("X.X.XX")}, "A máscara do plano não pode ser alterada porque o plano já tem contas"},
        {{5, jan24, QStringLiteral("X.X.XX"), 1, QStringLiteral("X.X.XX")}, "O número do plano não pode ser alterado porque o plano já tem contas"},
    };
    for (const auto &c : casos) {
        const QString erro = Erro([&] { ValidarCabecalhoDoPlano(ModuloDados->Empresa, c.plano); });
        // Every text starts with an empty one, so startsWith alone would let an unexpected error
        // pass where none is wanted. *c.erro is zero for an empty literal, and that case asks for
        // an empty message instead.
        EXPECT_TRUE(*c.erro ? erro.startsWith(QString::fromUtf8(c.erro)) : erro.isEmpty())
            << c.plano.numero << " " << c.erro << " / " << erro.toStdString();
    }
    EXPECT_EQ(Erro([] { VerificarExclusaoDoPlano(ModuloDados->Empresa, 1); }), QStringLiteral("Plano de contas não pode ser excluído porque tem contas"));
    executar(QStringLiteral("insert into LCBA2Hdr (NUMLCT, Data) values (9, '2024-02-01')"));
    // The line names plan 7, which has no accounts here, so only the check on postings can refuse
    // its deletion. Plan 1 above is stopped by its accounts.
    executar(QStringLiteral("insert into LCBA2 (A02_NUMLCT, A02_CODCTA, A02_D_C, A02_VALOR, NUMPLC) values (9, '1', 'D', 10, 7)"));
    EXPECT_EQ(Erro([] { VerificarExclusaoDoPlano(ModuloDados->Empresa, 7); }),
              QStringLiteral("Plano de contas não pode ser excluído porque tem lançamentos contábeis"));
    // Plan 8 has neither accounts nor postings. It passes without existing at all, so this check
    // does not tell the caller whether there is a plan to delete.
    EXPECT_EQ(Erro([] { VerificarExclusaoDoPlano(ModuloDados->Empresa, 8); }), QString());
}
