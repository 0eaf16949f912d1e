/*
 * Writes small HTML pages into temporary folders and checks which of them the help window shows,
 * asked for by topic, by address, by a link or by F1. The loaded help, its window and the list of
 * folders are shared by the whole process, so the fixture unloads the help around each test and
 * empties the list afterwards. A test writes its pages, names the folders with
 * DefinirLocaisDaAjuda, makes a request and reads the window's plain text through Mostrado. The
 * last test looks instead for a real page beside the built program.
 */
#include "Repositorio/forms/dialogos/Ajuda.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

class AjudaTest : public ::testing::Test {
protected:
    // A window left by an earlier test would make the checks for a null JanelaDeAjuda fail.
    void SetUp() override { DescarregarAjudaHtml(); }
    void TearDown() override
    {
        DescarregarAjudaHtml();
        DefinirLocaisDaAjuda({});
    }

    // Missing parents are created too, so a nested name such as "rede/ajuda" works in one call.
    QString Pasta(const QString &nome) const
    {
        const QString p = tmp.caminho(nome);
        QDir().mkpath(p);
        return p;
    }
    // ASSERT_TRUE needs a function that returns void. The body goes in as it is, so it may hold
    // links, and the file is closed on return, before the help reads it.
    static void Pagina(const QString &pasta, const QString &nome, const QString &corpo)
    {
        QFile f(QDir(pasta).filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("<html><body><p>%1</p></body></html>").arg(corpo).toUtf8());
    }
    // Empty both without a window and for an empty page, so tests check the window separately.
    static QString Mostrado()
    {
        return JanelaDeAjuda() ? JanelaDeAjuda()->brwPagina->toPlainText() : QString();
    }

    testsupport::PastaTemporaria tmp;
};

TEST_F(AjudaTest, ATopicWorksOnTheFirstCallOfTheRunAndFollowsLinksOfItsFolder)
{
    const QString pasta = Pasta(QStringLiteral("ajuda"));
    Pagina(pasta, QStringLiteral("Financeiro.htm"), QStringLiteral("Contas a pagar <a href=\"Bancos.htm\">Bancos</a>"));
    Pagina(pasta, QStringLiteral("Bancos.htm"), QStringLiteral("Arquivos do banco"));
    // One level above the help folder, where only an address that climbs out can reach it.
    Pagina(tmp.caminho(), QStringLiteral("segredo.htm"), QStringLiteral("fora da ajuda"));
    DefinirLocaisDaAjuda({pasta});

    EXPECT_FALSE(MostrarAjuda(QStringLiteral("::/Financeiro.htm"))) << "nothing before the help is loaded";
    EXPECT_EQ(JanelaDeAjuda(), nullptr);

    // Unlike MostrarAjuda, this call loads the help by itself and takes the bare topic name, to
    // which .htm is added.
    MostrarTopicoDaAjuda(QStringLiteral("Financeiro"));
    ASSERT_NE(JanelaDeAjuda(), nullptr);
    EXPECT_TRUE(JanelaDeAjuda()->isVisible());
    EXPECT_TRUE(Mostrado().contains(QStringLiteral("Contas a pagar")));

    // Emitting the signal stands for a click on the link, with no need to find its place on the
    // page.
    emit JanelaDeAjuda()->brwPagina->anchorClicked(QUrl(QStringLiteral("Bancos.htm")));
    EXPECT_TRUE(Mostrado().contains(QStringLiteral("Arquivos do banco")));

    // An address that climbs out of the folder is a page the help does not have.
    for (const char *fora : {"::/../segredo.htm", "::/sub/../../segredo.htm"}) {
        // True although the page is refused: a page that says so is shown, and ArquivoExibido
        // stays empty. The second address goes down one folder and up two, so it ends at the same
        // file as the first.
        EXPECT_TRUE(MostrarAjuda(QString::fromLatin1(fora))) << fora;
        EXPECT_FALSE(Mostrado().contains(QStringLiteral("fora da ajuda"))) << fora;
        EXPECT_TRUE(JanelaDeAjuda()->ArquivoExibido().isEmpty()) << fora;
    }
    // A full file address in a link is held to the same folder.
    emit JanelaDeAjuda()->brwPagina->anchorClicked(QUrl::fromLocalFile(QDir(tmp.caminho()).filePath("segredo.htm")));
    EXPECT_FALSE(Mostrado().contains(QStringLiteral("fora da ajuda")));

    DescarregarAjudaHtml();
    EXPECT_EQ(JanelaDeAjuda(), nullptr) << "unloading closes the window";
}

TEST_F(AjudaTest, AMissingTopicShowsAPageThatSaysSo)
{
    const QString pasta = Pasta(QStringLiteral("ajuda"));
    DefinirLocaisDaAjuda({pasta});
    // MostrarAjuda does not load the help, so it is loaded first.
    CarregarAjudaHtml();
    EXPECT_TRUE(MostrarAjuda(QStringLiteral("::/<Inexistente>.htm")));
    EXPECT_TRUE(Mostrado().contains(QStringLiteral("Tópico não encontrado")));
    // Taken as a tag, <Inexistente> would vanish from the plain text and only .htm would be left.
    EXPECT_TRUE(Mostrado().contains(QStringLiteral("<Inexistente>.htm"))) << "the name, escaped, not markup";
}

TEST_F(AjudaTest, F1AsksForThePageOfTheActiveFormInTheFirstFolderFound)
{
    const QString primeira = Pasta(QStringLiteral("rede/ajuda"));
    const QString segunda = Pasta(QStringLiteral("programa/ajuda"));
    Pagina(primeira, QStringLiteral("EdicaoCadastro.htm"), QStringLiteral("Cadastro da rede"));
    Pagina(segunda, QStringLiteral("EdicaoCadastro.htm"), QStringLiteral("Cadastro do programa"));
    // The first folder does not exist and is passed over; of the two that do, the earlier wins,
    // though both have the page.
    DefinirLocaisDaAjuda({tmp.caminho(QStringLiteral("C/ausente")), primeira, segunda});
    InstalarAjudaDaTela();

    // A second instance of the window asks for the same page.
    QWidget outra;
    outra.setObjectName(QStringLiteral("EdicaoCadastro"));
    QWidget janela;
    // The suffix of a second instance is dropped: EdicaoCadastro_1 asks for EdicaoCadastro.htm.
    janela.setObjectName(QStringLiteral("EdicaoCadastro_1"));
    janela.show();
    janela.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    QTest::keyClick(&janela, Qt::Key_F1);

    ASSERT_NE(JanelaDeAjuda(), nullptr);
    EXPECT_TRUE(Mostrado().contains(QStringLiteral("Cadastro da rede"))) << Mostrado().toStdString();
    // Both paths are normalised, so a difference in how the folders were joined does not matter.
    EXPECT_EQ(QDir::cleanPath(JanelaDeAjuda()->ArquivoExibido()),
              QDir::cleanPath(QDir(primeira).absoluteFilePath(QStringLiteral("EdicaoCadastro.htm"))));
}

// A control that gives F1 a meaning of its own keeps the key, for itself and the editors inside it;
// elsewhere in the window F1 is still the help.
TEST_F(AjudaTest, AControlWithItsOwnF1KeepsTheKey)
{
    const QString pasta = Pasta(QStringLiteral("programa/ajuda"));
    Pagina(pasta, QStringLiteral("EdicaoCadastro.htm"), QStringLiteral("Cadastro"));
    DefinirLocaisDaAjuda({pasta});
    InstalarAjudaDaTela();
    QWidget janela;
    janela.setObjectName(QStringLiteral("EdicaoCadastro"));
    auto *proprio = new QWidget(&janela);
    // The property is on the container while the key goes to the editor inside it, so the parents
    // of the focused control count too.
    proprio->setProperty("TeclaF1DaJanela", true);
    auto *dentro = new QLineEdit(proprio);
    auto *fora = new QLineEdit(&janela);
    fora->move(0, 40);
    janela.show();
    janela.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    dentro->setFocus();
    QTest::keyClick(dentro, Qt::Key_F1);
    // Checked before the second key press, which does open the window.
    EXPECT_EQ(JanelaDeAjuda(), nullptr);
    fora->setFocus();
    QTest::keyClick(fora, Qt::Key_F1);
    ASSERT_NE(JanelaDeAjuda(), nullptr);
    EXPECT_TRUE(Mostrado().contains(QStringLiteral("Cadastro"))) << Mostrado().toStdString();
}

TEST_F(AjudaTest, WithoutAnyHelpFolderTheLastIsTakenAndNothingIsShown)
{
    const QStringList locais{tmp.caminho(QStringLiteral("C")), tmp.caminho(QStringLiteral("M")),
                             tmp.caminho(QStringLiteral("programa/ajuda"))};
    DefinirLocaisDaAjuda(locais);
    // None of the three folders was created, so the choice falls on the last of the list.
    EXPECT_EQ(PastaDaAjuda(), locais.last());
    // Starts false, so that the true seen below must have been written by AjudaDaTela.
    bool chamarAjuda = false;
    EXPECT_TRUE(AjudaDaTela(0, 0, chamarAjuda)) << "the platform's own help may run";
    EXPECT_TRUE(chamarAjuda);
    EXPECT_EQ(JanelaDeAjuda(), nullptr);
    MostrarTopicoDaAjuda(QStringLiteral("introducao"));
    EXPECT_EQ(JanelaDeAjuda(), nullptr);
}

TEST_F(AjudaTest, TheInstallationsIntroductionIsBesideTheProgram)
{
    const QString dicionario = qEnvironmentVariable("TESSELA_DICIONARIO");
    // The variable names a file of the build; without it there is no folder to look in, and the
    // test is skipped, not failed.
    if (dicionario.isEmpty())
        GTEST_SKIP() << "run outside the build";
    const QString pagina = QDir(QFileInfo(dicionario).absolutePath()).filePath(QStringLiteral("ajuda/introducao.htm"));
    EXPECT_TRUE(QFileInfo::exists(pagina)) << pagina.toStdString();
}

}
