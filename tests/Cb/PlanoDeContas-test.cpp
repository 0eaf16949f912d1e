// The plan of accounts valid at a date (the database's ObterNUMPLC), its mask, and the masks
// of chart-of-accounts codes that depend on both, asked through the shared routines of the
// core with the accounting library's chart of accounts installed.
#include "Cb/PlanoDeContas.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mascaras.h"
#include "Repositorio/core/filtro/ModuloConectado.h"
#include "database/procedures/PlanoDeContas.h"
#include "mainwindow/servicos/MDConsultas.h"

#include "platform/db/Error.h"

#include <gtest/gtest.h>

namespace {

QDate D(const char *ddmmyyyy) { return QDate::fromString(QString::fromLatin1(ddmmyyyy), QStringLiteral("dd/MM/yyyy")); }

QString Erro(const std::function<void()> &f)
{
    try {
        f();
    } catch (const EErro &e) {
        return e.Mensagem();
    }
    return {};
}

class PlanoDeContas : public ModuloConectado {
protected:
    void SetUp() override
    {
        database::RegistrarFuncoesDoPlanoDeContas();
        anterior = ::PlanoDeContas();
        RegistrarPlanoDeContas();
        ModuloConectado::SetUp();
        ModuloDados->EmpresaAdm.execute(QStringLiteral("update PEMPRESA set MASCPCONTA='X.X'"));
        ModuloDados->ReabrirParametrosEmpresa();
    }
    void TearDown() override
    {
        LiberarMDConsultas();
        DefinirPlanoDeContas(anterior);
        ModuloConectado::TearDown();
    }
    // Plan 4 has no first day and is never in force.
    static void CriarPlanos()
    {
        // The chart of this test replaces the company's empty one.
        Criar(QStringLiteral("DROP TABLE IF EXISTS LCBA1"));
        Criar(QStringLiteral("DROP TABLE IF EXISTS LCBA1Hdr"));
        Criar(QStringLiteral("CREATE TABLE LCBA1Hdr (NUMPLC INTEGER PRIMARY KEY, Data DATETIME, MASCPCONTA VARCHAR(30) COLLATE PTBR_CI_AI)"));
        Criar(QStringLiteral("INSERT INTO LCBA1Hdr VALUES (1, '2019-01-01 00:00:00', NULL), (2, '2020-01-01 00:00:00', 'X.XX.XXX'), "
                             "(3, '2021-07-01 00:00:00', '  '), (4, NULL, 'X')"));
        Criar(QStringLiteral("CREATE TABLE LCBA1 (NUMPLC INTEGER NOT NULL, A01_CODCTA VARCHAR(30) COLLATE PTBR_CI_AI NOT NULL, "
                             "A01_TIPCTA CHAR(1) COLLATE PTBR_CI_AI, A01_DESCTA VARCHAR(50) COLLATE PTBR_CI_AI, "
                             "A01_NATCTA CHAR(1) COLLATE PTBR_CI_AI, PRIMARY KEY (NUMPLC, A01_CODCTA))"));
        Criar(QStringLiteral("INSERT INTO LCBA1 VALUES (2, '1', 'S', 'Ativo', 'D'), (2, '101', 'A', 'Caixa', 'D'), "
                             "(2, '2', 'S', 'Passivo', 'C'), (2, '201', 'S', 'Circulante', 'C'), "
                             "(1, '1', 'S', 'Ativo', 'D'), (1, '11', 'A', 'Caixa', 'D')"));
    }

    // The shared lookup module of the connection, its working plan switched to `numero`.
    static TMDConsultas &ModuloComPlano(int numero)
    {
        CriarMDConsultas();
        EXPECT_NE(MDConsultas, nullptr);
        MDConsultas->SelecionarPlanoDeContas(numero);
        return *MDConsultas;
    }

    TPlanoDeContasEmVigor *anterior = nullptr;
};

TEST_F(PlanoDeContas, PlanoEMascaraValidosNaData)
{
    CriarPlanos();
    const struct {
        const char *data;
        int plano;
        const char *mascara;
    } casos[] = {
        {"31/12/2018", 0, "X.X"},      // before every plan: the company's mask
        {"01/01/2019", 1, "X.X"},      // a plan without a mask of its own
        {"31/12/2019", 1, "X.X"},
        {"01/01/2020", 2, "X.XX.XXX"},
        {"30/06/2021", 2, "X.XX.XXX"},
        {"01/07/2021", 3, "X.X"},      // a blank mask is none
        {"15/03/2030", 3, "X.X"},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(ObterNumeroPlano(D(c.data)), c.plano) << c.data;
        EXPECT_EQ(ObterMascaraPlano(D(c.data)), QString::fromLatin1(c.mascara)) << c.data;
    }
    // For no date, the working plan's mask: the company's without the shared lookup module.
    EXPECT_EQ(ObterMascaraPlano(QDate()), QStringLiteral("X.X"));
    ModuloComPlano(2);
    EXPECT_EQ(ObterMascaraPlano(QDate()), QStringLiteral("X.XX.XXX"));
    MDConsultas->SelecionarPlanoDeContas(1);
    EXPECT_EQ(ObterMascaraPlano(QDate()), QStringLiteral("X.X"));
}

TEST_F(PlanoDeContas, FuncaoDoBancoAceitaAsFormasDeData)
{
    CriarPlanos();
    db::Dataset d(QStringLiteral("qryPlano"));
    d.setConnection(&ModuloDados->Empresa);
    d.setSql(QStringLiteral("select dbo.ObterNUMPLC('2020-06-15'), dbo.ObterNUMPLC('15/06/2020'), dbo.ObterNUMPLC(NULL), "
                            "dbo.ObterNUMPLC(getdate()), ObterNumPlc('2019-01-01 12:00')"));
    d.open();
    EXPECT_EQ(d.field(0).asInteger(), 2);
    EXPECT_EQ(d.field(1).asInteger(), 2);
    EXPECT_TRUE(d.field(2).isNull());
    EXPECT_EQ(d.field(3).asInteger(), 3);
    EXPECT_EQ(d.field(4).asInteger(), 1);

    db::Dataset contas(QStringLiteral("qryContas"));
    contas.setConnection(&ModuloDados->Empresa);
    contas.setSql(QStringLiteral("select count(*) from LCBA1 where NUMPLC=dbo.ObterNUMPLC(:Data)"));
    contas.paramByName(QStringLiteral("Data")).setValue(QDateTime(D("01/02/2019"), QTime(0, 0)));
    contas.open();
    EXPECT_EQ(contas.field(0).asInteger(), 2);

    db::Dataset errado(QStringLiteral("qryErrado"));
    errado.setConnection(&ModuloDados->Empresa);
    errado.setSql(QStringLiteral("select dbo.ObterNUMPLC('ontem')"));
    EXPECT_ANY_THROW(errado.open());
}

TEST_F(PlanoDeContas, BancoSemPlanosNaoTemPlanoEmVigor)
{
    EXPECT_EQ(ObterNumeroPlano(D("01/01/2020")), 0);
}

TEST_F(PlanoDeContas, CodigosDoPlanoDeContasSeguemOPlanoDaData)
{
    CriarPlanos();
    TMascara mascara;
    const struct {
        const char *codigo, *data, *erro;
    } casos[] = {
        {"1.01", "01/05/2020", ""},
        {"2.01.001", "01/05/2020", ""},
        {"1.01.001", "01/05/2020", "Conta de nível anterior deve ser sintética"},
        {"3.01", "01/05/2020", "Conta de nível anterior não existe"},
        {"1.1", "01/06/2019", ""},
        {"1.01", "01/06/2019", "Nível 2 não foi preenchido corretamente"},
        {"1.1.1", "01/06/2019", "Nível 3 não foi preenchido corretamente"},
        {"1.01", "01/01/2022", "Nível 2 não foi preenchido corretamente"},
        {"1.1", "01/01/2022", "Conta de nível anterior não existe"},
        {"1.1", "01/01/2018", "Conta de nível anterior não existe"},
        {"7", "01/01/2018", ""},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(Erro([&] { mascara.ValidarCodigo(QString::fromLatin1(c.codigo), 0, D(c.data)); }), QString::fromUtf8(c.erro))
            << c.codigo << " " << c.data;
    }

    const struct {
        const char *codigo, *data;
        bool recusado;
    } exclusoes[] = {
        {"1", "01/05/2020", true}, {"101", "01/05/2020", false}, {"2", "01/05/2020", true},
        {"1", "01/05/2019", true}, {"11", "01/05/2019", false}, {"1", "01/01/2022", false},
    };
    for (const auto &c : exclusoes) {
        EXPECT_EQ(Erro([&] { mascara.VerificarExclusaoCodigo(QString::fromLatin1(c.codigo), 0, D(c.data)); }),
                  c.recusado ? QStringLiteral("Conta não pode ser excluída porque é raiz de outras contas") : QString())
            << c.codigo << " " << c.data;
    }

    EXPECT_EQ(FormatarCodigo(QStringLiteral("101001"), D("01/03/2020")), QStringLiteral("1.01.001"));
    EXPECT_EQ(FormatarCodigo(QStringLiteral("11"), D("01/03/2019")), QStringLiteral("1.1"));
}

// The road of the program: the core's routines ask the installed chart of accounts, which
// follows the shared lookup module's working plan while it lives and the plan in force at the
// server's date once it is freed.
TEST_F(PlanoDeContas, SemDataValeOPlanoDeTrabalho)
{
    CriarPlanos();
    TMascara mascara;
    db::Dataset campos(QStringLiteral("qryCampos"));
    campos.setConnection(&ModuloDados->Empresa);
    campos.setSql(QStringLiteral("select 'x' as mascpconta"));
    campos.open();
    db::Field &campo = campos.field(0);
    auto semModulo = [&] {
        // The plan in force today (3) and the company's mask.
        EXPECT_EQ(::PlanoDeContas()->NumeroDoPlanoDeTrabalho(), 3);
        EXPECT_EQ(Erro([&] { mascara.ValidarCodigo(QStringLiteral("1.1"), 0); }), QStringLiteral("Conta de nível anterior não existe"));
        EXPECT_EQ(Erro([&] { mascara.ValidarCodigo(QStringLiteral("1.01"), 0); }), QStringLiteral("Nível 2 não foi preenchido corretamente"));
        EXPECT_EQ(FormatarCodigo(QStringLiteral("2010"), QDate()), QStringLiteral("2.0"));
        EXPECT_EQ(::PlanoDeContas()->CampoDaMascaraDoPlanoDeTrabalho(), nullptr);
        ModuloDados->AplicarMascaraCampo(campo, nullptr);
        EXPECT_EQ(campo.editMask(), QString());
    };
    semModulo();

    TMDConsultas &modulo = ModuloComPlano(2);
    EXPECT_EQ(::PlanoDeContas()->NumeroDoPlanoDeTrabalho(), 2);
    EXPECT_EQ(Erro([&] { mascara.ValidarCodigo(QStringLiteral("1.01"), 0); }), QString());
    EXPECT_EQ(Erro([&] { mascara.ValidarCodigo(QStringLiteral("1.01.001"), 0); }),
              QStringLiteral("Conta de nível anterior deve ser sintética"));
    EXPECT_EQ(Erro([&] { mascara.VerificarExclusaoCodigo(QStringLiteral("1"), 0); }),
              QStringLiteral("Conta não pode ser excluída porque é raiz de outras contas"));
    EXPECT_EQ(FormatarCodigo(QStringLiteral("2010"), QDate()), QStringLiteral("2.01.0"));
    // A date still asks the database, not the working plan.
    EXPECT_EQ(FormatarCodigo(QStringLiteral("11"), D("01/03/2019")), QStringLiteral("1.1"));
    // The data module masks the fields named after the plan's mask by the plan's own mask.
    ASSERT_NE(::PlanoDeContas()->CampoDaMascaraDoPlanoDeTrabalho(), nullptr);
    EXPECT_EQ(::PlanoDeContas()->CampoDaMascaraDoPlanoDeTrabalho()->asString(), QStringLiteral("X.XX.XXX"));
    ModuloDados->AplicarMascaraCampo(campo, nullptr);
    EXPECT_EQ(campo.editMask(), QStringLiteral("a.aa.aaa;0;_"));

    // A working plan without a mask of its own: the company's, and no field to mask by.
    modulo.SelecionarPlanoDeContas(1);
    EXPECT_EQ(::PlanoDeContas()->NumeroDoPlanoDeTrabalho(), 1);
    EXPECT_EQ(FormatarCodigo(QStringLiteral("2010"), QDate()), QStringLiteral("2.0"));
    EXPECT_EQ(Erro([&] { mascara.VerificarExclusaoCodigo(QStringLiteral("1"), 0); }),
              QStringLiteral("Conta não pode ser excluída porque é raiz de outras contas"));
    EXPECT_EQ(::PlanoDeContas()->CampoDaMascaraDoPlanoDeTrabalho(), nullptr);
    modulo.SelecionarPlanoDeContas(3);  // a blank mask is none
    EXPECT_EQ(::PlanoDeContas()->CampoDaMascaraDoPlanoDeTrabalho(), nullptr);
    EXPECT_EQ(FormatarCodigo(QStringLiteral("2010"), QDate()), QStringLiteral("2.0"));
    // No plan at all: none, even though one is in force today.
    modulo.SelecionarPlanoDeContas(99);
    EXPECT_EQ(::PlanoDeContas()->NumeroDoPlanoDeTrabalho(), 0);
    EXPECT_EQ(Erro([&] { mascara.VerificarExclusaoCodigo(QStringLiteral("1"), 0); }), QString());

    modulo.SelecionarPlanoDeContas(2);
    LiberarMDConsultas();
    semModulo();
}

}
