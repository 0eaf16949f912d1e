/*
 * Exercises the way from an error to the help desk: the link in the error window writes a support
 * file, a web page is opened with the topic and message in its query, and a support window waits
 * for the operator. Small scope objects replace the browser opener, the support address and the
 * temporary folder, which are process-wide settings, and put something back on destruction. Campos
 * decodes the captured address so the tests compare what the server would receive. JanelasDeErro
 * runs the modal windows through callbacks, which must be set before the call that opens them.
 */
#include "JanelasDeErro.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Log.h"
#include "platform/os/SystemUser.h"
#include "platform/ui/RecordingPresenter.h"
#include "support/ModuloConectado.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTest>

namespace {

// Captures the addresses sent to the browser instead of opening them.
struct Navegador {
    // Addresses in the order they were opened. An entry is added before aoAbrir runs, so the
    // callback already finds its own address here.
    QList<QUrl> abertos;
    std::function<void(const QUrl &)> aoAbrir;
    // Installs the replacement when the object is built and keeps the previous opener. It comes
    // after the members the lambda uses, and the captured this means the object must not be copied
    // or moved.
    TAbridorDeEndereco antes = DefinirAbridorDeEndereco([this](const QUrl &url) {
        abertos << url;
        if (aoAbrir)
            aoAbrir(url);
        // Reports success, so the caller behaves as if a browser had taken the address.
        return true;
    });
    ~Navegador() { DefinirAbridorDeEndereco(antes); }
};

// Sets the support address for a scope. The destructor clears it and does not restore an earlier
// one, so nesting two of these would leave the outer scope without an address.
struct Endereco {
    explicit Endereco(const QString &e) { DefinirEnderecoDoSuporte(e); }
    ~Endereco() { DefinirEnderecoDoSuporte({}); }
};

// TEMP for a scope, so the support files land in a folder of the test.
struct PastaTemp {
    // Member initializers run before the constructor body, so the old value is read before TMPDIR
    // is overwritten.
    QByteArray antes = qgetenv("TMPDIR");
    explicit PastaTemp(const QString &pasta) { qputenv("TMPDIR", pasta.toLocal8Bit()); }
    ~PastaTemp() { qputenv("TMPDIR", antes); }
};

// The query as the help desk's server decodes it.
QMap<QString, QStringList> Campos(const QUrl &url)
{
    // Keeps a list for each name, so an item sent twice shows up as two values and does not hide
    // behind the last one.
    QMap<QString, QStringList> campos;
    // Works on the encoded form and splits before decoding, so an escaped & or = inside a message
    // stays part of its value. Dropping the fragment means an unescaped # would cut the message
    // short and fail the comparison.
    const QString consulta = QString::fromLatin1(url.toEncoded(QUrl::RemoveFragment)).section(u'?', 1);
    for (const QString &item : consulta.split(u'&', Qt::SkipEmptyParts)) {
        QString valor = item.section(u'=', 1);
        // Has to come before the percent decoding. A space sent as + becomes a space, while a real
        // plus sent as %2B is decoded afterwards and survives; the reverse order would lose it.
        valor.replace(u'+', u' ');
        campos[item.section(u'=', 0, 0)] << QUrl::fromPercentEncoding(valor.toLatin1());
    }
    return campos;
}

struct CasoPagina {
    const char *endereco;
    const char *mensagem;
    const char *topico;
    const char *esperado; // the address without its query; null: refused
    QStringList outrosItens;
};

class PaginaTest : public ::testing::TestWithParam<CasoPagina> {};

TEST_P(PaginaTest, ThePageReceivesTheTopicAndTheWholeMessage)
{
    const CasoPagina &c = GetParam();
    Endereco endereco(QString::fromUtf8(c.endereco));
    Navegador navegador;
    TSuporteQVR janela;
    janela.Iniciar(QString::fromUtf8(c.mensagem), QString::fromUtf8(c.topico));
    const bool aberta = janela.AbrirPagina();
    // A refused address must not reach the opener at all. The window then explains the failure and
    // keeps the message.
    if (!c.esperado) {
        EXPECT_FALSE(aberta);
        EXPECT_TRUE(navegador.abertos.isEmpty()) << "only a web page is opened";
        EXPECT_TRUE(janela.lblInstrucoes->text().startsWith(QStringLiteral("Não foi possível abrir a página de suporte")));
        EXPECT_EQ(janela.edtMensagem->toPlainText(), QString::fromUtf8(c.mensagem)) << "still there to copy";
        return;
    }
    EXPECT_TRUE(aberta);
    ASSERT_EQ(navegador.abertos.size(), 1);
    const QUrl &url = navegador.abertos[0];
    EXPECT_EQ(url.adjusted(QUrl::RemoveQuery).toString(), QString::fromUtf8(c.esperado));
    const auto campos = Campos(url);
    // Comparing whole lists also proves that the item occurs once: an address that already had
    // topicId=9 must arrive with 2 alone, not with both.
    EXPECT_EQ(campos.value(QStringLiteral("topicId")), QStringList{QString::fromUtf8(c.topico)});
    EXPECT_EQ(campos.value(QStringLiteral("message")), QStringList{QString::fromUtf8(c.mensagem)});
    QStringList outros;
    // The map iterates in key order, so a case with several items of its own must list them sorted
    // by name.
    for (auto it = campos.begin(); it != campos.end(); ++it)
        if (it.key() != u"topicId" && it.key() != u"message")
            outros << it.key() + u'=' + it.value().join(u',');
    EXPECT_EQ(outros, c.outrosItens);

    // Reopening sends the same values, as a page loaded again is filled again.
    janela.btnAbrirPagina->click();
    ASSERT_EQ(navegador.abertos.size(), 2);
    EXPECT_EQ(navegador.abertos[1], url);
}

// The first three cases are web addresses that must open; the second fills the message with
// characters that have a meaning in a query, plus a line break. The remaining ones are refused: an
// empty address, three other schemes and an address with no scheme.
INSTANTIATE_TEST_SUITE_P(
    Casos, PaginaTest,
    ::testing::Values(
        CasoPagina{"https://suporte.exemplo.com.br/open.php",
                   "Favor detalhar sua dúvida aqui e anexar o arquivo no campo abaixo 'C:\\Temp\\QVR\\exception1\\LogQVR.txt'",
                   "5", "https://suporte.exemplo.com.br/open.php", {}},
        CasoPagina{"http://suporte.exemplo.com.br/open.php", "a \"b\" & c=d + e # f % g\r\nsegunda linha", "2",
                   "http://suporte.exemplo.com.br/open.php", {}},
        // the address's own items stay; those the ticket fills are replaced
        CasoPagina{"https://suporte.exemplo.com.br/open.php?lang=pt_BR&topicId=9", "m", "2",
                   "https://suporte.exemplo.com.br/open.php", {QStringLiteral("lang=pt_BR")}},
        CasoPagina{"", "m", "5", nullptr, {}}, CasoPagina{"file:///etc/passwd", "m", "5", nullptr, {}},
        CasoPagina{"javascript:alert(1)", "m", "5", nullptr, {}}, CasoPagina{"ftp://exemplo.com.br/x", "m", "5", nullptr, {}},
        CasoPagina{"suporte.exemplo.com.br/open.php", "m", "5", nullptr, {}}));

TEST(SuporteQVRTest, AbrirSuporteOpensThePageAndHoldsTheWindowModalUntilTheOperatorCloses)
{
    Endereco endereco(QStringLiteral("https://suporte.exemplo.com.br/open.php"));
    Navegador navegador;
    JanelasDeErro janelas;
    // Minus one tells a callback that never ran apart from one that ran before a page was opened.
    int abertasDuranteAJanela = -1;
    janelas.aoMostrarSuporte = [&](TSuporteQVR &janela) {
        abertasDuranteAJanela = int(navegador.abertos.size());
        EXPECT_EQ(janela.objectName(), QStringLiteral("SuporteQVR"));
        EXPECT_EQ(janela.windowTitle(), QStringLiteral("Suporte QVR"));
        EXPECT_EQ(janela.codigoDaSolicitacao, QStringLiteral("2"));
    };
    AbrirSuporte(QStringLiteral("Anexe o arquivo 'x.txt'"), QStringLiteral("2"));
    EXPECT_EQ(janelas.suportes, 1);
    EXPECT_EQ(abertasDuranteAJanela, 1) << "the page opens before the window waits";
    EXPECT_EQ(janelas.mensagemDoSuporte, QStringLiteral("Anexe o arquivo 'x.txt'"));
}

// The support link of the error window on a connected program.
class LinkDeSuporteTest : public ModuloConectado {};

// The steps nest: MostrarException runs the error window, its callback clicks the link, the file
// is written and the page opened, and only then does the support window run and close. The file is
// therefore read inside the browser callback, since it is gone by the time MostrarException
// returns.
TEST_F(LinkDeSuporteTest, TheSupportFileHoldsTheErrorAndTheDetailsButNoPasswordAndGoesAwayAfterwards)
{
    testsupport::PastaTemporaria temp;
    // Declared after the folder object, so TMPDIR is put back before that folder object is
    // destroyed.
    PastaTemp pastaTemp(temp.caminho());
    Endereco endereco(QStringLiteral("https://suporte.exemplo.com.br/open.php"));
    RegistrarLog(QStringLiteral("linha de antes do erro"), 0, true, false);

    // A window with a password typed in, as the login dialog has.
    QWidget login;
    login.setObjectName(QStringLiteral("ConexaoDeTeste"));
    auto *senha = new QLineEdit(&login);
    senha->setObjectName(QStringLiteral("edtSenha"));
    senha->setEchoMode(QLineEdit::Password);
    senha->setText(QString::fromLatin1(Senha));
    login.show();

    Navegador navegador;
    QString arquivo;
    QStringList conteudo;
    QString permissaoDaPasta;
    // A failed assertion in here leaves just the lambda, not the test. The path would then stay
    // empty, which the later check on arquivo catches for a wrong message.
    navegador.aoAbrir = [&](const QUrl &url) {
        const QString mensagem = Campos(url).value(QStringLiteral("message")).value(0);
        const QString prefixo = QStringLiteral("Favor detalhar sua dúvida aqui e anexar o arquivo no campo abaixo '");
        ASSERT_TRUE(mensagem.startsWith(prefixo) && mensagem.endsWith(u'\'')) << mensagem.toStdString();
        // Cuts the known prefix and the closing quote off the message, leaving the path as the
        // operator sees it, then turns its separators into the form Qt uses.
        arquivo = QDir::fromNativeSeparators(mensagem.mid(prefixo.size()).chopped(1));
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "the file is there while the page is open";
        // Read as Latin-1 with CR LF line ends. The details searched for below contain accented
        // words, so a file in another encoding would not match.
        conteudo = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
    };
    JanelasDeErro janelas;
    janelas.aoMostrar = [](TMostrarException &janela) {
        // The runner does not show the window itself, and a child counts as visible only once its
        // window is shown.
        janela.show();
        ASSERT_TRUE(janela.URLdaQVR->isVisible());
        EXPECT_EQ(janela.URLdaQVR->text(), QStringLiteral("https://suporte.exemplo.com.br/open.php"));
        QTest::mouseClick(janela.URLdaQVR, Qt::LeftButton);
        janela.hide();
    };
    // "not found" makes the message technical, so the window opens without a short box to answer.
    // The login window is the owner, which puts the typed password within reach of the details.
    MostrarException(&login, EErro(QStringLiteral("Documento not found")), QStringLiteral("TEdicaoDocumento::Gravar"));

    ASSERT_EQ(janelas.vezes, 1);
    ASSERT_EQ(janelas.suportes, 1);
    ASSERT_EQ(navegador.abertos.size(), 1);
    EXPECT_EQ(Campos(navegador.abertos[0]).value(QStringLiteral("topicId")), QStringList{QStringLiteral("5")});
    ASSERT_FALSE(arquivo.isEmpty());
    const QFileInfo info(arquivo);
    EXPECT_EQ(info.fileName(), QStringLiteral("LogQVR.txt"));
    EXPECT_TRUE(info.absolutePath().startsWith(QDir(temp.caminho()).filePath(QStringLiteral("QVR")) + QStringLiteral("/exception")))
        << arquivo.toStdString();
    EXPECT_FALSE(info.exists()) << "removed when the support window closed";
    EXPECT_FALSE(QFileInfo::exists(info.absolutePath()));

    const QString texto = conteudo.join(u'\n');
    ASSERT_FALSE(conteudo.isEmpty());
    EXPECT_TRUE(conteudo[0].endsWith(QStringLiteral(",Documento not found"))) << conteudo[0].toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("linha de antes do erro"))) << "the log starts again with the error";
    ASSERT_TRUE(janelas.informacoes.value(0).startsWith(QStringLiteral("Erro gerado no método 'TEdicaoDocumento::Gravar' linha ")));
    // Looks for the whole line. Zero would mean that it came before the error and -1 that it is
    // missing; both fail.
    EXPECT_GT(conteudo.indexOf(janelas.informacoes[0]), 0) << "the details follow the error: " << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Owner: Name=ConexaoDeTeste Classe=QWidget")));
    EXPECT_TRUE(texto.contains(QStringLiteral("conectado a Empresa"))) << "the system information is there";
    EXPECT_FALSE(texto.contains(QString::fromLatin1(Senha)));
    EXPECT_FALSE(navegador.abertos[0].toString().contains(QString::fromLatin1(Senha)));
}

TEST(LinkDeSuporteFalhaTest, AFolderThatCannotBeMadeIsShownAsAnErrorAndNoPageOpens)
{
    testsupport::PastaTemporaria temp;
    // Neither the QVR folder nor the user's own variant can be made: files hold both names.
    for (const QString &nome : {QStringLiteral("QVR"), QStringLiteral("QVR-") + os::currentUserName()}) {
        QFile f(temp.caminho(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    PastaTemp pastaTemp(temp.caminho());
    Endereco endereco(QStringLiteral("https://suporte.exemplo.com.br/open.php"));
    Navegador navegador;
    ui::RecordingPresenter rec;
    JanelasDeErro janelas;
    // May be called for a second window, opened for the link's own failure, which has a parent.
    // Clicking the link there would raise the same failure again.
    janelas.aoMostrar = [](TMostrarException &janela) {
        if (janela.parent())
            return; // the second window, of the link's own error
        janela.show();
        QTest::mouseClick(janela.URLdaQVR, Qt::LeftButton);
        janela.hide();
    };
    // This message is technical and goes straight to the window. The folder error raised by the
    // click is not, so it is the one box the presenter records.
    MostrarException(nullptr, std::runtime_error("Arquivo not found"), QStringLiteral("T::M"));
    EXPECT_TRUE(navegador.abertos.isEmpty());
    EXPECT_EQ(janelas.suportes, 0);
    ASSERT_EQ(rec.shown.size(), 1u) << "the link's error is an ordinary one: the short box";
    EXPECT_TRUE(rec.shown[0].message.text.startsWith(QStringLiteral("Erro ao criar pasta temporária '")));
    EXPECT_TRUE(rec.shown[0].message.text.endsWith(QStringLiteral("' em 'TMostrarException::URLdaQVRClick'")));
}

TEST(LinkDeSuporteFalhaTest, WithoutAnAddressTheLinkIsHidden)
{
    Endereco endereco(QString{});
    TMostrarException janela;
    // isHidden is asked because the window is never shown here: isVisible would be false for any
    // child and prove nothing.
    EXPECT_TRUE(janela.URLdaQVR->isHidden());
}

}
