/*
 * Exercises the registry wrapper and the storage of window sizes on a root redirected to a
 * temporary folder. Values go in through the global Registro object or a FormStorage and are often
 * read back through a separate settings::Registry, which shows they were stored under the expected
 * key. Errors go to a replaced exception display that collects them in a list, so a test can
 * assert that a failure was reported or that none was. The root, the display and the hooks are
 * global and are put back after each test.
 */
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Ganchos.h"
#include "Repositorio/core/MostrarExcecao.h"
#include "Repositorio/core/Registro.h"
#include "platform/settings/FormStorage.h"
#include "platform/settings/Paths.h"
#include "platform/settings/Registry.h"
#include "platform/settings/Storage.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// The registry of every test is a file in a private folder; errors are collected, not shown.
class RegistroTest : public ::testing::Test {
protected:
    // The root is redirected before a test touches the registry. The hooks start empty, so paths
    // begin with neither a system nor a database in them.
    void SetUp() override
    {
        settings::setRootForTests(pasta.caminho());
        anterior = DefinirMostradorDeExcecao(
            [this](QObject *, const std::exception &e, const QString &metodo, const std::source_location &) {
                mostradas << metodo + QStringLiteral(": ") + MensagemDaExcecao(e);
            });
        Ganchos().obterSistemaSelecionado = nullptr;
        Ganchos().obterNomeBancoEmpresa = nullptr;
    }
    void TearDown() override
    {
        // Registro outlives the fixture, so a key a test left open is closed while the redirected
        // root still holds. The display must be restored too, because the replacement captures
        // this fixture.
        Registro.Fechar();
        DefinirMostradorDeExcecao(anterior);
        Ganchos().obterSistemaSelecionado = nullptr;
        Ganchos().obterNomeBancoEmpresa = nullptr;
        settings::setRootForTests({});
    }
    testsupport::PastaTemporaria pasta;
    TMostradorDeExcecao anterior;
    QStringList mostradas;
};

TEST_F(RegistroTest, ValoresAusentesDaoFalsoVazioEZeroSemErro)
{
    // A missing value is an ordinary answer, not an error: false, empty text or zero, with nothing
    // sent to the display.
    EXPECT_FALSE(Registro.LerBooleano(QStringLiteral("ConexaoAutomatica")));
    EXPECT_EQ(Registro.LerTexto(QStringLiteral("PastaLogQVR")), QString());
    EXPECT_EQ(Registro.LerInteiro(QStringLiteral("PrimeiraNota")), 0);
    EXPECT_FALSE(Registro.ChaveAberta()); // each call opened and closed the key
    EXPECT_TRUE(mostradas.isEmpty()) << mostradas.join(u'\n').toStdString();
}

TEST_F(RegistroTest, GravaELeCadaTipoNaChaveDoProduto)
{
    Registro.GravarBooleano(QStringLiteral("ConexaoAutomatica"), true);
    Registro.GravarTexto(QStringLiteral("PastaLogQVR"), QStringLiteral("/tmp/log ç"));
    Registro.GravarInteiro(QStringLiteral("PrimeiraNFE"), 1234);
    EXPECT_TRUE(Registro.LerBooleano(QStringLiteral("ConexaoAutomatica")));
    EXPECT_EQ(Registro.LerTexto(QStringLiteral("PastaLogQVR")), QStringLiteral("/tmp/log ç"));
    EXPECT_EQ(Registro.LerInteiro(QStringLiteral("PrimeiraNFE")), 1234);
    EXPECT_TRUE(mostradas.isEmpty());

    // a fresh reader of the same key sees them, and they live in the redirected folder
    settings::Registry r;
    EXPECT_TRUE(QFileInfo(r.location()).absoluteFilePath().startsWith(pasta.caminho()));
    EXPECT_EQ(r.value(settings::Registry::productKey(), QStringLiteral("PrimeiraNFE")).toInt(), 1234);
}

TEST_F(RegistroTest, SubChaveAbertaRecebeAsLeiturasEGravacoesAteFechar)
{
    Registro.Abrir(QStringLiteral("Opcoes"));
    EXPECT_TRUE(Registro.ChaveAberta());
    EXPECT_TRUE(Registro.SubChaveAberta());
    EXPECT_EQ(Registro.CaminhoAtual(), QStringLiteral("Software/QVR/Tessela/Opcoes"));
    Registro.Abrir(QStringLiteral("Outra")); // already open: stays where it is
    EXPECT_EQ(Registro.CaminhoAtual(), QStringLiteral("Software/QVR/Tessela/Opcoes"));
    Registro.GravarInteiro(QStringLiteral("Valor"), 7);
    EXPECT_EQ(Registro.LerInteiro(QStringLiteral("Valor")), 7);
    Registro.Fechar();
    EXPECT_FALSE(Registro.ChaveAberta());
    EXPECT_FALSE(Registro.SubChaveAberta());
    EXPECT_EQ(Registro.CaminhoAtual(), QStringLiteral("Software/QVR/Tessela"));
    // Valor was written under Opcoes. With the subkey closed the same name is looked up in the
    // product key, where it does not exist, so the answer is 0.
    EXPECT_EQ(Registro.LerInteiro(QStringLiteral("Valor")), 0);
    Registro.Fechar(); // nothing open: nothing happens

    settings::Registry r;
    EXPECT_EQ(r.value(settings::Registry::productKey() + QStringLiteral("\\Opcoes"), QStringLiteral("Valor")).toInt(), 7);
}

TEST_F(RegistroTest, FalhaDoRegistroEMostradaENaoParaQuemChamou)
{
    // a file where the folder of the registry should be: nothing can be written there
    QFile bloqueio(pasta.caminho(QStringLiteral("QVR")));
    // An empty file named QVR occupies the place of the first folder in Software/QVR/Tessela's
    // redirected tree.
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    Registro.GravarTexto(QStringLiteral("PastaLogQVR"), QStringLiteral("x"));
    EXPECT_EQ(Registro.LerTexto(QStringLiteral("PastaLogQVR")), QString());
    ASSERT_FALSE(mostradas.isEmpty());
    // The first message names the write, since that is the first call to fail. Both calls return
    // normally to the caller, the read with empty text, and the key is not left open.
    EXPECT_TRUE(mostradas.first().startsWith(QStringLiteral("TRegistro::GravarTexto: Não foi possível "))) << mostradas.first().toStdString();
    EXPECT_FALSE(Registro.ChaveAberta());
}

TEST_F(RegistroTest, RaizDasJanelasGanhaSistemaEBancoQuandoExistem)
{
    EXPECT_EQ(ObterRaizRegistro(), QStringLiteral("Software\\QVR\\Tessela"));
    QString sistema = QStringLiteral("Financeiro"), banco;
    // The hooks are asked on every call, so changing the captured variables changes the next path.
    // An empty part is left out together with its separator, as the cases with only a system or
    // only a database show.
    Ganchos().obterSistemaSelecionado = [&] { return sistema; };
    Ganchos().obterNomeBancoEmpresa = [&] { return banco; };
    EXPECT_EQ(ObterRaizRegistro(), QStringLiteral("Software\\QVR\\Tessela\\Financeiro"));
    banco = QStringLiteral("Empresa1");
    EXPECT_EQ(ObterRaizRegistro(), QStringLiteral("Software\\QVR\\Tessela\\Financeiro\\Empresa1"));
    sistema.clear();
    EXPECT_EQ(ObterRaizRegistro(), QStringLiteral("Software\\QVR\\Tessela\\Empresa1"));
}

TEST_F(RegistroTest, DuasInstanciasDaJanelaGuardamNoMesmoCaminhoPorBanco)
{
    QString banco;
    Ganchos().obterNomeBancoEmpresa = [&] { return banco; };
    int largura = 0;
    // Builds a window's storage with one integer tied to largura. Saving reads the variable and
    // restoring writes it, so the test sets it to 0 before a restore to tell a loaded value from a
    // leftover.
    auto memoria = [&](const QString &nomeDaJanela) {
        auto m = std::make_unique<settings::FormStorage>(nullptr, nomeDaJanela);
        m->addInteger(QStringLiteral("Width"), [&] { return largura; }, [&](int v) { largura = v; });
        // The path is set up again before each restore, since the connected database may have
        // changed. The callback holds a plain pointer to the object that owns it, which avoids an
        // ownership cycle.
        m->beforeRestore = [p = m.get()] { ConfigurarMemoriaRegistro(*p); };
        ConfigurarMemoriaRegistro(*m);
        return m;
    };

    auto primeira = memoria(QStringLiteral("EdicaoCadastro"));
    auto segunda = memoria(QStringLiteral("EdicaoCadastro_1"));
    // The _1 of the second instance is dropped from the path, so both windows share one stored
    // size.
    EXPECT_EQ(primeira->path(), QStringLiteral("EdicaoCadastro\\"));
    EXPECT_EQ(segunda->path(), QStringLiteral("EdicaoCadastro\\"));

    largura = 640;
    ASSERT_TRUE(segunda->save());
    largura = 0;
    primeira->restore();
    EXPECT_EQ(largura, 640);

    // connected to a company database, the same window keeps a size of its own there
    banco = QStringLiteral("Empresa1");
    largura = 0;
    primeira->restore();
    // Nothing is stored under Empresa1 yet, so the restore leaves the variable at 0 and does not
    // fall back to the 640 saved without a database.
    EXPECT_EQ(largura, 0);
    largura = 800;
    ASSERT_TRUE(primeira->save());
    banco.clear();
    segunda->restore();
    // The 800 saved under Empresa1 did not touch the size kept without a database.
    EXPECT_EQ(largura, 640);

    settings::Registry r;
    EXPECT_EQ(r.value(QStringLiteral("Software\\QVR\\Tessela\\Empresa1\\EdicaoCadastro"), QStringLiteral("Width")).toInt(), 800);
}

}
