/*
 * Tests the progress window that also gathers occurrences in a list, from the placeholder row to
 * the links offered once a run ends with something listed. One link prints the list through a
 * hook; the other writes a support file, opens the ticket window and removes the file afterwards.
 * The support address, the temporary folder, the address opener and the print hook are state
 * shared by the whole process, so each test replaces them for its own time and puts something
 * back. The modal ticket window is answered by a runner, which is the one moment the file can be
 * read.
 */
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Log.h"
#include "Repositorio/forms/evolucao/EvolucaoComLista.h"
#include "Repositorio/forms/erro/SuporteQVR.h"
#include "platform/ui/Modal.h"
#include "support/ModuloConectado.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

QStringList textos(const QTreeWidget *lista, int coluna = 0)
{
    QStringList t;
    for (int i = 0; i < lista->topLevelItemCount(); ++i)
        t << lista->topLevelItem(i)->text(coluna);
    return t;
}

// Asks about visibility relative to the window, so the answer depends on the labels' own state and
// not on whether the window is on screen.
bool rotulosVisiveis(const TEvolucaoComLista &e)
{
    return e.lblImprimirLista->isVisibleTo(&e) && e.URLdaQVR->isVisibleTo(&e) && e.lblDuvidas->isVisibleTo(&e);
}

// Sets the support address for one scope. The destructor clears it and does not bring back an
// earlier one, so these objects do not nest.
struct Endereco {
    explicit Endereco(const QString &e) { DefinirEnderecoDoSuporte(e); }
    ~Endereco() { DefinirEnderecoDoSuporte({}); }
};

struct PastaTemp {
    // Member initializers run before the constructor's body, so this holds the old value before
    // TMPDIR is replaced.
    QByteArray antes = qgetenv("TMPDIR");
    explicit PastaTemp(const QString &pasta) { qputenv("TMPDIR", pasta.toLocal8Bit()); }
    ~PastaTemp() { qputenv("TMPDIR", antes); }
};

struct Navegador {
    // Must stay declared before antes, whose initializer installs the lambda that appends to this
    // list.
    QList<QUrl> abertos;
    // Installing an opener returns the former one, which the destructor puts back. The lambda
    // keeps this object's address, so the object must not be copied or moved while installed.
    TAbridorDeEndereco antes = DefinirAbridorDeEndereco([this](const QUrl &url) {
        abertos << url;
        return true;
    });
    ~Navegador() { DefinirAbridorDeEndereco(antes); }
};

TEST(EvolucaoComListaTest, ARunWithoutOccurrencesKeepsThePlaceholderAndHidesTheLinks)
{
    // With an address set, the links hidden at the end can be put down to the empty list and not
    // to a missing address.
    Endereco endereco(QStringLiteral("https://suporte.exemplo.com.br/open.php"));
    TEvolucaoComLista e;
    e.LiberarAoFechar = false;
    e.Iniciar();
    EXPECT_EQ(textos(e.lstOcorrencias), QStringList{QStringLiteral("Nenhuma ocorrência encontrada")});
    EXPECT_EQ(e.lstOcorrencias->headerItem()->text(0), QStringLiteral("Ocorrências"));
    e.Terminar(true);
    EXPECT_FALSE(e.Acumulando());
    EXPECT_FALSE(e.lblImprimirLista->isVisibleTo(&e));
    EXPECT_FALSE(e.URLdaQVR->isVisibleTo(&e));
    EXPECT_FALSE(e.lblDuvidas->isVisibleTo(&e));
    e.close();
}

TEST(EvolucaoComListaTest, OccurrencesReplaceThePlaceholderAndAreAllKept)
{
    Endereco endereco(QStringLiteral("https://suporte.exemplo.com.br/open.php"));
    QWidget dono;
    // The caption has to be set before the window is built, as it is compared right after
    // construction.
    dono.setWindowTitle(QStringLiteral("Geração do SPED EFD"));
    auto *e = new TEvolucaoComLista(&dono);
    QPointer<TEvolucaoComLista> guarda(e);
    EXPECT_EQ(e->windowTitle(), QStringLiteral("Geração do SPED EFD")) << "the owner's caption";
    e->Iniciar();
    e->AdicionarOcorrencia(QStringLiteral("Registro 0150 sem CNPJ"));
    EXPECT_TRUE(e->Acumulando());
    e->AdicionarOcorrencia(QStringLiteral("Registro C100 sem chave"), QStringList{QStringLiteral("C100"), QStringLiteral("12")});
    // Two rows and not three: the first occurrence took the placeholder's place, and the second
    // was added below it.
    EXPECT_EQ(textos(e->lstOcorrencias),
              (QStringList{QStringLiteral("Registro 0150 sem CNPJ"), QStringLiteral("Registro C100 sem chave")}));
    // A tree item keeps texts beyond the list's column count, so C100 and 12 are stored although
    // only one column shows.
    EXPECT_EQ(e->lstOcorrencias->topLevelItem(1)->text(1), QStringLiteral("C100"));
    EXPECT_EQ(e->lstOcorrencias->topLevelItem(1)->text(2), QStringLiteral("12"));
    EXPECT_EQ(e->lstOcorrencias->columnCount(), 1) << "sub-items show only in columns the caller adds";

    e->Terminar(true);
    EXPECT_TRUE(rotulosVisiveis(*e));
    EXPECT_EQ(e->URLdaQVR->text(), QStringLiteral("https://suporte.exemplo.com.br/open.php"));
    QTest::mouseClick(e->btnCancelar, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guarda.isNull());
}

TEST(EvolucaoComListaTest, TerminarFalseAfterOccurrencesClosesWithoutTheLinks)
{
    TEvolucaoComLista e;
    // Needed for an object on the stack, which must not be handed to a deferred delete when
    // Terminar closes it.
    e.LiberarAoFechar = false;
    e.Iniciar();
    e.AdicionarOcorrencia(QStringLiteral("Falta o inventário"));
    e.Terminar(false);
    EXPECT_FALSE(e.isVisible());
    EXPECT_FALSE(e.lblImprimirLista->isVisibleTo(&e));
    EXPECT_FALSE(e.URLdaQVR->isVisibleTo(&e));
}

TEST(EvolucaoComListaTest, ThePrintLinkPrintsTheListUnderTheCaption)
{
    QString titulo;
    const QTreeWidget *impressa = nullptr;
    // The hook captures locals by reference, so it is cleared right after the click, before any
    // check and before they go out of scope.
    GanchosEvolucao().imprimirListaFrp4 = [&](const QString &t, const QTreeWidget &l) {
        titulo = t;
        impressa = &l;
    };
    QWidget dono;
    dono.setWindowTitle(QStringLiteral("Exportação FCONT"));
    TEvolucaoComLista e(&dono);
    e.LiberarAoFechar = false;
    e.Iniciar();
    e.AdicionarOcorrencia(QStringLiteral("Conta sem referencial"));
    e.Terminar(true);
    QTest::mouseClick(e.lblImprimirLista, Qt::LeftButton);
    GanchosEvolucao().imprimirListaFrp4 = nullptr;
    EXPECT_EQ(titulo, QStringLiteral("Exportação FCONT: Ocorrências"));
    // Compares addresses: the hook must receive the window's own list, not a copy.
    EXPECT_EQ(impressa, e.lstOcorrencias);
    e.close();
}

// The support file of a connected program.
class SuporteDaEvolucaoTest : public ModuloConectado {};

TEST_F(SuporteDaEvolucaoTest, TheSupportFileHoldsOneBlockPerOccurrenceAndIsRemovedWhenTheTicketCloses)
{
    testsupport::PastaTemporaria temp;
    // Declared after temp, so TMPDIR is restored before the folder is destroyed.
    PastaTemp pastaTemp(temp.caminho());
    Endereco endereco(QStringLiteral("https://suporte.exemplo.com.br/open.php"));
    Navegador navegador;
    // Leaves a line in the log that must not turn up in the support file.
    RegistrarLog(QStringLiteral("linha de antes da lista"), 0, true, false);

    QString mensagem, arquivo;
    QStringList conteudo;
    // Runs in place of the modal loop while URLdaQVR's click is still being handled. The file is
    // gone once the click returns, so its content is copied out here.
    ui::ScopedModalRunner runner([&](QWidget *w) {
        auto *suporte = qobject_cast<TSuporteQVR *>(w);
        // An ASSERT macro returns nothing and will not compile in a lambda that returns int, hence
        // the check followed by a plain return.
        EXPECT_NE(suporte, nullptr) << "an unexpected modal window";
        if (!suporte)
            return 0;
        mensagem = suporte->mensagem;
        EXPECT_EQ(suporte->codigoDaSolicitacao, QStringLiteral("2"));
        const QString prefixo = QStringLiteral("Favor detalhar sua dúvida aqui e no campo abaixo anexar o arquivo '");
        EXPECT_TRUE(mensagem.startsWith(prefixo) && mensagem.endsWith(u'\'')) << mensagem.toStdString();
        // The prefix ends with the opening quote, so mid leaves the path and the closing quote,
        // and chopped(1) drops that quote.
        arquivo = QDir::fromNativeSeparators(mensagem.mid(prefixo.size()).chopped(1));
        QFile f(arquivo);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << "the file is there while the ticket is open";
        conteudo = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
        return int(ui::ModalResult::Ok);
    });

    TEvolucaoComLista e;
    e.LiberarAoFechar = false;
    e.Iniciar();
    for (const char *texto : {"Primeira", "Segunda", "Terceira"})
        e.AdicionarOcorrencia(QString::fromLatin1(texto));
    e.Terminar(true);
    QTest::mouseClick(e.URLdaQVR, Qt::LeftButton);
    e.close();

    // Still empty if the runner was never called, in which case the checks below would prove
    // nothing.
    ASSERT_FALSE(arquivo.isEmpty());
    EXPECT_EQ(navegador.abertos.size(), 1);
    const QFileInfo info(arquivo);
    EXPECT_EQ(info.fileName(), QStringLiteral("LogQVR.txt"));
    EXPECT_TRUE(info.absolutePath().startsWith(QDir(temp.caminho()).filePath(QStringLiteral("QVR")) + QStringLiteral("/evolucao")))
        << arquivo.toStdString();
    EXPECT_FALSE(info.exists()) << "removed when the ticket window closed";
    // The folder made for the file has to go too, not just the file.
    EXPECT_FALSE(QFileInfo::exists(info.absolutePath()));

    const QString texto = conteudo.join(QStringLiteral("\r\n"));
    EXPECT_FALSE(texto.contains(QStringLiteral("linha de antes da lista"))) << "the log starts again with the list";
    // Each block has a numbered title, the column headings, a dashed line as long as the headings
    // (11 for Ocorrências) and the row. An empty line parts one block from the next.
    const QString blocos = QStringLiteral("\r\n<<< Ocorrência nº 1 >>>\r\nOcorrências\r\n-----------\r\nPrimeira"
                                          "\r\n\r\n<<< Ocorrência nº 2 >>>\r\nOcorrências\r\n-----------\r\nSegunda"
                                          "\r\n\r\n<<< Ocorrência nº 3 >>>\r\nOcorrências\r\n-----------\r\nTerceira");
    ASSERT_FALSE(conteudo.isEmpty());
    const int primeiraLinha = texto.indexOf(QStringLiteral("<<< Ocorrência nº 1 >>>"));
    EXPECT_NE(primeiraLinha, -1) << texto.toStdString();
    EXPECT_TRUE(texto.contains(blocos)) << texto.toStdString();
    EXPECT_EQ(texto.count(QStringLiteral("<<< Ocorrência nº ")), 3);
}

TEST_F(SuporteDaEvolucaoTest, TheFileGoesAwayAlsoWhenTheTicketFails)
{
    testsupport::PastaTemporaria temp;
    PastaTemp pastaTemp(temp.caminho());
    Endereco endereco(QStringLiteral("https://suporte.exemplo.com.br/open.php"));
    Navegador navegador;
    QString pastaQVR;
    // The return type is spelled out because a body that only throws would be deduced as void.
    ui::ScopedModalRunner runner([&](QWidget *) -> int {
        pastaQVR = QDir(temp.caminho()).filePath(QStringLiteral("QVR"));
        throw EErro(QStringLiteral("falhou"));
    });
    TEvolucaoComLista e;
    e.LiberarAoFechar = false;
    e.Iniciar();
    e.AdicionarOcorrencia(QStringLiteral("Uma"));
    e.Terminar(true);
    // Called directly and not by a mouse click, since Qt does not support exceptions passing
    // through its event delivery.
    EXPECT_THROW(e.URLdaQVRClick(), EErro);
    e.close();
    ASSERT_FALSE(pastaQVR.isEmpty());
    // The QVR folder itself may stay or go; entryList is empty in both cases.
    EXPECT_TRUE(QDir(pastaQVR).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

}

namespace {

TEST_F(SuporteDaEvolucaoTest, ColumnsTheCallerAddsCarryTheSubItemsIntoTheFile)
{
    TEvolucaoComLista e;
    e.LiberarAoFechar = false;
    e.lstOcorrencias->setHeaderLabels({QStringLiteral("Ocorrências"), QStringLiteral("Registro")});
    e.Iniciar();
    // Two sub-items for one extra column: 0150 falls under Registro, while sobra has no column and
    // stays out of the expected line.
    e.AdicionarOcorrencia(QStringLiteral("Sem CNPJ"), QStringList{QStringLiteral("0150"), QStringLiteral("sobra")});
    const QString texto = e.ObterInformacoesTecnicas().join(QStringLiteral("\r\n"));
    // Headings and cells are joined by commas, and the dashes cover the whole heading line: 11 + 1
    // + 8 = 20.
    EXPECT_TRUE(texto.contains(QStringLiteral("<<< Ocorrência nº 1 >>>\r\nOcorrências,Registro\r\n--------------------\r\n"
                                              "Sem CNPJ,0150\r\n")))
        << texto.toStdString();
    e.Terminar(false);
}

}
