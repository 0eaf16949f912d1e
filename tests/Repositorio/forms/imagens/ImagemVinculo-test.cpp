/*
 * Drives the window that links an image file to a document through a string field of a real table
 * row. Most tests type a path into the window and press OK, then compare the field with the files
 * found under the standard and backup roots. The others press the open button and look at which
 * paths were handed over for opening. Those requests land in a list, because the fixture swaps the
 * shared opener hook for a lambda and restores it afterwards. The row stays in edit state
 * throughout, since the window writes the field and leaves posting to its caller.
 */
#include "VinculoFixture.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/forms/imagens/ImagemVinculo.h"
#include "platform/ui/Modal.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

class ImagemVinculoTest : public VinculoFixture {
protected:
    void SetUp() override
    {
        VinculoFixture::SetUp();
        Criar(QStringLiteral("create table DocTeste (ID integer primary key, NomeArquivoImagemDocumento varchar(250))"));
        // The name starts as null, so the first link made by a test has no earlier file to
        // replace.
        ModuloDados->Empresa.execute(QStringLiteral("insert into DocTeste values (1, null)"));
        doc.setConnection(&ModuloDados->Empresa);
        doc.setSql(QStringLiteral("select * from DocTeste where ID = 1"));
        doc.open();
        doc.edit();
        origem = tmp.caminho(QStringLiteral("origem/nota.pdf"));
        Gravar(origem, "%PDF-1.4 nota 1234");
        // AbrirArquivo() gives access to a hook shared by all windows, so the old value is kept
        // for TearDown.
        abrirAntes = TImagemVinculo::AbrirArquivo();
        TImagemVinculo::AbrirArquivo() = [this](const QString &a) {
            abertos.append(a);
            return true;
        };
    }
    void TearDown() override
    {
        // The lambda holds this fixture's `this`, so it must not stay installed once the fixture
        // is destroyed.
        TImagemVinculo::AbrirArquivo() = abrirAntes;
        doc.close();
        VinculoFixture::TearDown();
    }

    // Each call builds a new window on the same field, so a test can link a file and then see how
    // a later window treats the stored name.
    std::unique_ptr<TImagemVinculo> Janela(const QDate &data = QDate(2024, 3, 5), bool somenteLeitura = false,
                                           const QString &numero = QStringLiteral("1234"),
                                           const QString &codigo = QStringLiteral("NF"))
    {
        return std::make_unique<TImagemVinculo>(Campo(), QStringLiteral("2"), QStringLiteral("77"), codigo, numero,
                                                QString(), data, somenteLeitura);
    }
    db::Field &Campo() { return doc.fieldByName(QStringLiteral("NomeArquivoImagemDocumento")); }

    // Links `arquivo` through the window as the operator does: the edit names the file, then OK.
    QString Vincular(const QString &arquivo)
    {
        auto j = Janela();
        j->edtArquivo->setText(QDir::toNativeSeparators(arquivo));
        // Calling the handler directly needs no event loop and lets an exception from it reach the
        // test.
        j->btnOKClick();
        EXPECT_EQ(j->result(), int(ui::ModalResult::Ok));
        return Campo().asString();
    }

    db::Dataset doc;
    QString origem;
    QStringList abertos;
    std::function<bool(const QString &)> abrirAntes;
};

// The name comes from Janela's default arguments (1234, NF, 2, 77), not from the source file,
// which is called nota.pdf.
const QString kNome = QStringLiteral("1234-NF- - 2 - 77.pdf");

TEST_F(ImagemVinculoTest, CopiaParaAsPastasPadraoEBackupPorAnoEMes)
{
    EXPECT_EQ(Vincular(origem), kNome);
    // The date 5 March 2024 gives the folder 2024/3: the month has no leading zero.
    EXPECT_EQ(Arquivos(raizPadrao), QStringList{QStringLiteral("2024/3/") + kNome});
    EXPECT_EQ(Arquivos(raizBackup), QStringList{QStringLiteral("2024/3/") + kNome});
    EXPECT_EQ(Ler(raizPadrao + QStringLiteral("/2024/3/") + kNome), Ler(origem));
    EXPECT_EQ(Ler(raizBackup + QStringLiteral("/2024/3/") + kNome), Ler(origem));
    EXPECT_EQ(doc.state(), db::DatasetState::Edit) << "the window never posts";

    doc.post();
    // A second dataset reads what reached the table, not the edit buffer of `doc`.
    db::Dataset q;
    q.setConnection(&ModuloDados->Empresa);
    q.setSql(QStringLiteral("select NomeArquivoImagemDocumento from DocTeste where ID = 1"));
    q.open();
    EXPECT_EQ(q.field(0).asString(), kNome) << "only the name is stored, no folder";
}

TEST_F(ImagemVinculoTest, ArquivoDeOutroDocumentoNaoESobrescrito)
{
    // Another document's file under the same name, in either folder.
    for (const QString &raiz : {raizPadrao, raizBackup}) {
        SCOPED_TRACE(raiz.toStdString());
        // Both trees are emptied so that the foreign file sits in just one root on each pass.
        for (const QString &r : {raizPadrao, raizBackup})
            QDir(r).removeRecursively();
        // After the first pass the field still holds the "(2)" name, which would count as the
        // document's own file on the second.
        Campo().clear();
        const QString alheio = raiz + QStringLiteral("/2024/3/") + kNome;
        Gravar(alheio, "%PDF-1.4 outro documento");

        const QString nome = Vincular(origem);
        // A clash in one root renames the copy in both, so the single stored name fits either
        // folder.
        EXPECT_EQ(nome, QStringLiteral("1234-NF- - 2 - 77 (2).pdf"));
        EXPECT_EQ(Ler(alheio), QByteArray("%PDF-1.4 outro documento"));
        EXPECT_EQ(Ler(raizPadrao + QStringLiteral("/2024/3/") + nome), Ler(origem));
        EXPECT_EQ(Ler(raizBackup + QStringLiteral("/2024/3/") + nome), Ler(origem));
    }
}

TEST_F(ImagemVinculoTest, ODocumentoSubstituiOProprioArquivo)
{
    ASSERT_EQ(Vincular(origem), kNome);
    const QString outro = tmp.caminho(QStringLiteral("origem/nota-corrigida.pdf"));
    Gravar(outro, "%PDF-1.4 nota 1234 corrigida");
    // The field already holds kNome, so the window takes the file as the document's own and
    // replaces it instead of adding "(2)".
    EXPECT_EQ(Vincular(outro), kNome);
    EXPECT_EQ(Ler(raizPadrao + QStringLiteral("/2024/3/") + kNome), Ler(outro));
    EXPECT_EQ(Ler(raizBackup + QStringLiteral("/2024/3/") + kNome), Ler(outro));
    EXPECT_EQ(Arquivos(raizPadrao).size(), 1);

    // The same bytes linked again by a document whose field was cleared reuse the file.
    Campo().clear();
    // With a null field, ownership can't explain the reuse; equal content does. Different content
    // under this name would have led to "(2)".
    EXPECT_EQ(Vincular(outro), kNome);
    EXPECT_EQ(Arquivos(raizPadrao).size(), 1);
}

TEST_F(ImagemVinculoTest, CopiaQueNaoSeFazNaoMudaOVinculo)
{
    // An earlier value shows that a failed copy leaves the field alone, which a null field could
    // not prove.
    Campo().setValue(QStringLiteral("anterior.pdf"));
    // `preparar` runs before the window is built, and `arquivo` is the text typed into it.
    struct Caso {
        const char *nome;
        std::function<void()> preparar;
        QString arquivo;
    };
    const std::vector<Caso> casos{
        {"origem inexistente", [] {}, tmp.caminho(QStringLiteral("origem/nao-existe.pdf"))},
        {"origem é uma pasta", [] {}, tmp.caminho(QStringLiteral("origem"))},
        {"pasta backup não informada",
         [] {
             // This case stays last because the null path remains in force for the rest of the
             // test.
             ModuloDados->Empresa.execute(QStringLiteral("update PEMPRESA set CaminhoBackupImagens = null"));
             ModuloDados->ReabrirParametrosEmpresa();
         },
         origem},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        c.preparar();
        auto j = Janela();
        j->edtArquivo->setText(c.arquivo);
        EXPECT_THROW(j->btnOKClick(), EErro);
        EXPECT_NE(j->result(), int(ui::ModalResult::Ok)) << "the window stays open";
        EXPECT_EQ(Campo().asString(), QStringLiteral("anterior.pdf"));
        // With no backup path the standard root must be empty as well, so no half-made pair of
        // copies is left behind.
        EXPECT_TRUE(Arquivos(raizPadrao).isEmpty());
    }
}

TEST_F(ImagemVinculoTest, OKSemPastaNaoCopiaEVazioDesfazOVinculo)
{
    ASSERT_EQ(Vincular(origem), kNome);
    {
        auto j = Janela();
        EXPECT_EQ(j->edtArquivo->text(), kNome);
        // The text is a bare name with no folder, so OK keeps the link and looks for no source
        // file.
        j->btnOKClick();
        EXPECT_EQ(Campo().asString(), kNome);
    }
    {
        auto j = Janela();
        j->edtArquivo->clear();
        j->btnOKClick();
        // An emptied edit stores null, not an empty string.
        EXPECT_TRUE(Campo().isNull());
        EXPECT_EQ(Arquivos(raizPadrao).size(), 1) << "the copies stay where they are";
    }
}

TEST_F(ImagemVinculoTest, NomesDeForaNaoSaemDasPastas)
{
    // Parts of the document that look like paths stay inside the file name.
    auto j = Janela(QDate(2024, 3, 5), false, QStringLiteral("../../../fora"), QStringLiteral("C:\\x"));
    EXPECT_FALSE(j->NomeArquivo().contains(u'/'));
    EXPECT_FALSE(j->NomeArquivo().contains(u'\\'));
    EXPECT_FALSE(j->NomeArquivo().startsWith(u'.'));
    j->edtArquivo->setText(origem);
    j->btnOKClick();
    // "imagens" is the parent of both roots, so a count of two means one copy in each and nothing
    // beside them.
    EXPECT_EQ(Arquivos(tmp.caminho(QStringLiteral("imagens"))).size(), 2);
    EXPECT_EQ(Arquivos(raizPadrao), QStringList{QStringLiteral("2024/3/") + j->NomeArquivo()});

    // A stored name that points elsewhere is refused, even when such a file exists.
    Gravar(tmp.caminho(QStringLiteral("imagens/segredo.pdf")), "segredo");
    // The file just written lies one level above the roots, so "../segredo.pdf" would reach it.
    // The error must therefore come from the name, not from a missing file.
    for (const char *hostil : {"../segredo.pdf", "..\\segredo.pdf", "..", "/etc/passwd"}) {
        SCOPED_TRACE(hostil);
        Campo().setValue(QString::fromLatin1(hostil));
        auto r = Janela(QDate(), true);
        EXPECT_THROW(r->btnAbrirClick(), EErro);
    }
    EXPECT_TRUE(abertos.isEmpty());
}

TEST_F(ImagemVinculoTest, AbrirArquivoProcuraNasPastasEmOrdem)
{
    const QString nome = QStringLiteral("doc.pdf");
    Campo().setValue(nome);
    struct Caso {
        const char *onde;
        QString caminho;
        QDate data;
    };
    // Each case puts the file in one place only, so it passes just when that place is searched.
    const std::vector<Caso> casos{
        {"padrão por ano e mês", raizPadrao + QStringLiteral("/2024/3/doc.pdf"), QDate(2024, 3, 5)},
        {"backup por ano e mês", raizBackup + QStringLiteral("/2024/3/doc.pdf"), QDate(2024, 3, 5)},
        {"raiz padrão", raizPadrao + QStringLiteral("/doc.pdf"), QDate(2024, 3, 5)},
        {"raiz backup", raizBackup + QStringLiteral("/doc.pdf"), QDate(2024, 3, 5)},
        // the query windows know no date
        {"sem data, em qualquer ano e mês", raizBackup + QStringLiteral("/2023/11/doc.pdf"), QDate()},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.onde);
        QDir(raizPadrao).removeRecursively();
        QDir(raizBackup).removeRecursively();
        Gravar(c.caminho, "x");
        abertos.clear();
        auto j = Janela(c.data, true);
        // The window is never shown, so isVisible() would be false for any child; isVisibleTo()
        // tells whether the button itself was hidden.
        EXPECT_FALSE(j->btnOK->isVisibleTo(j.get()));
        EXPECT_FALSE(j->edtArquivo->isEnabled());
        EXPECT_TRUE(j->btnAbrir->isEnabled());
        j->btnAbrirClick();
        // Comparing the whole list also proves that the file was opened exactly once.
        EXPECT_EQ(abertos, QStringList{c.caminho});
    }

    QDir(raizPadrao).removeRecursively();
    QDir(raizBackup).removeRecursively();
    auto j = Janela(QDate(2024, 3, 5), true);
    try {
        j->btnAbrirClick();
        FAIL() << "no file";
    } catch (const EErro &e) {
        // When no place has the file, the message names the path directly under the standard root,
        // without 2024/3.
        EXPECT_EQ(e.Mensagem(),
                  QStringLiteral("Arquivo ") + QDir::toNativeSeparators(raizPadrao + QStringLiteral("/doc.pdf")) + QStringLiteral(" não encontrado."));
    }
}

TEST_F(ImagemVinculoTest, VinculoNuloNaoAbreNada)
{
    auto j = Janela(QDate(), true);
    EXPECT_FALSE(j->btnAbrir->isEnabled());
    // The handler is called although the button is disabled, which shows that the method itself
    // copes with a null field.
    j->btnAbrirClick();
    EXPECT_TRUE(abertos.isEmpty());
}

TEST_F(ImagemVinculoTest, VincularImagemAoDocumentoMostraAJanelaModal)
{
    // The runner's lambda stands in for the modal loop: it receives the window, acts as the
    // operator and returns the result.
    ui::ScopedModalRunner runner([this](QWidget *w) {
        auto *j = qobject_cast<TImagemVinculo *>(w);
        EXPECT_NE(j, nullptr);
        EXPECT_EQ(j->windowTitle(), QStringLiteral("Vínculo de imagem do documento"));
        j->edtArquivo->setText(origem);
        // A real click is used here, so the button's connection to its handler is covered too.
        j->btnOK->click();
        return j->result();
    });
    VincularImagemAoDocumento(Campo(), QStringLiteral("2"), QStringLiteral("77"), QStringLiteral("NF"),
                              QStringLiteral("1234"), QString(), QDate(2024, 3, 5), false);
    EXPECT_EQ(Campo().asString(), kNome);
    EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'\n').toStdString();
}

}
