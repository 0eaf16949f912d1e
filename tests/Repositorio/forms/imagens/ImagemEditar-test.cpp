/*
 * Exercises the picture editor TImagemEditar against the blob column of a one-row table, checking
 * which buttons each state enables and what reaches the field. The fixture opens a dataset on that
 * row and swaps the editor's static hooks for the file dialog and the viewer, so a test picks a
 * file through `escolhido` and finds opened paths in `abertos`. Data goes from file to editor to
 * the dataset's edit buffer; posting or cancelling is left to the test.
 */
#include "VinculoFixture.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/SistemaOperacional.h"
#include "Repositorio/forms/imagens/ImagemEditar.h"
#include "platform/ui/Modal.h"

#include <QBuffer>
#include <QImage>
#include <QPushButton>

namespace {

// Builds a solid-colour picture and encodes it in memory. BMP output is the same for the same
// arguments, so tests call this again to get the expected bytes; JPG is lossy and allows no exact
// colour check.
QByteArray Figura(const char *formato, QColor cor, QSize tamanho = QSize(40, 30))
{
    QImage img(tamanho, QImage::Format_RGB32);
    // A new QImage has uninitialised pixels, so the fill must come before the save.
    img.fill(cor);
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    img.save(&b, formato);
    return bytes;
}

class ImagemEditarTest : public VinculoFixture {
protected:
    void SetUp() override
    {
        VinculoFixture::SetUp();
        Criar(QStringLiteral("create table Foto (ID integer primary key, Imagem image)"));
        // The row starts with a null picture: edit() has a record to work on, and a test can begin
        // from an empty field.
        ModuloDados->Empresa.execute(QStringLiteral("insert into Foto values (1, null)"));
        foto.setConnection(&ModuloDados->Empresa);
        foto.setSql(QStringLiteral("select * from Foto where ID = 1"));
        foto.open();
        // The hooks are static and outlive the test, so the current ones are kept here before
        // being replaced.
        dialogoAntes = TImagemEditar::dlgImagem();
        abrirAntes = TImagemEditar::AbrirArquivo();
        // Reads `escolhido` at call time, so a test may set it after Preparar. An empty string
        // stands for a dialog closed without a choice.
        TImagemEditar::dlgImagem() = [this](QWidget *) { return escolhido; };
        TImagemEditar::AbrirArquivo() = [this](const QString &a) {
            abertos.append(a);
            return true;
        };
    }
    void TearDown() override
    {
        // The replacement lambdas capture `this`; left in place, they would point to a destroyed
        // fixture.
        TImagemEditar::dlgImagem() = dialogoAntes;
        TImagemEditar::AbrirArquivo() = abrirAntes;
        foto.close();
        VinculoFixture::TearDown();
    }
    db::Field &Campo() { return foto.fieldByName(QStringLiteral("Imagem")); }
    // Runs a full edit and post, so the dataset is back in Browse when the editor opens.
    void Guardar(const QByteArray &bytes)
    {
        foto.edit();
        Campo().setValue(bytes);
        foto.post();
    }
    // The flags follow the order Buscar, Limpar, Ok, Visualizar.
    static void Estado(TImagemEditar &e, bool buscar, bool limpar, bool confirmar, bool abrir)
    {
        EXPECT_EQ(e.btnBuscar->isEnabled(), buscar);
        EXPECT_EQ(e.btnLimpar->isEnabled(), limpar);
        EXPECT_EQ(e.btnOk->isEnabled(), confirmar);
        EXPECT_EQ(e.btnVisualizar->isEnabled(), abrir);
    }

    db::Dataset foto;
    QString escolhido;
    QStringList abertos;
    std::function<QString(QWidget *)> dialogoAntes;
    std::function<bool(const QString &)> abrirAntes;
};

TEST_F(ImagemEditarTest, FiguraCarregadaNoCampoEGravadaDeVolta)
{
    // A file into the blob field, through the database and back out, byte for byte.
    const QString entrada = tmp.caminho(QStringLiteral("foto.jpg"));
    Gravar(entrada, Figura("JPG", Qt::red));
    foto.edit();
    Campo().loadFromFile(entrada);
    foto.post();
    // Reopening makes the bytes come from the database, not from the row buffer just posted.
    foto.close();
    foto.open();
    const QString saida = tmp.caminho(QStringLiteral("saida.jpg"));
    Campo().saveToFile(saida);
    EXPECT_EQ(Ler(saida), Ler(entrada));

    // The editor shows it and stores a new picture as a bitmap.
    TImagemEditar e;
    e.Preparar(Campo());
    EXPECT_TRUE(e.TemFigura());
    EXPECT_EQ(e.Figura().size(), QSize(40, 30));
    // Ok stays disabled until something changes.
    Estado(e, true, true, false, true);

    escolhido = tmp.caminho(QStringLiteral("nova.jpeg"));
    Gravar(escolhido, Figura("JPG", Qt::blue, QSize(64, 48)));
    e.btnBuscarClick();
    Estado(e, true, true, true, true);
    e.btnOkClick();
    EXPECT_EQ(e.result(), int(ui::ModalResult::Ok));
    ASSERT_EQ(foto.state(), db::DatasetState::Edit) << "the caller posts";
    foto.post();
    foto.close();
    foto.open();
    const QByteArray gravado = Campo().asBytes();
    // "BM" opens every BMP file; the chosen file was a JPG, so the editor converted it.
    EXPECT_TRUE(gravado.startsWith("BM"));
    const QImage lido = QImage::fromData(gravado);
    EXPECT_EQ(lido.size(), QSize(64, 48));
    // JPG may shift the colour a little: a blue of 250 gives a difference of 5 and passes, 247
    // gives 8 and fails.
    EXPECT_LT(qAbs(QColor(lido.pixel(10, 10)).blue() - 255), 8);
}

TEST_F(ImagemEditarTest, CampoNuloLimparECancelar)
{
    {
        TImagemEditar e;
        e.Preparar(Campo());
        EXPECT_FALSE(e.TemFigura());
        Estado(e, true, false, false, false);
        EXPECT_EQ(e.windowTitle(), QStringLiteral("Imagem"));
    }
    Guardar(Figura("BMP", Qt::green));
    {
        // "Limpar" then "Confirmar" leaves the field null.
        TImagemEditar e;
        e.Preparar(Campo());
        e.btnLimparClick();
        // With the picture cleared there is nothing to clear or view, but the change itself can be
        // confirmed.
        Estado(e, true, false, true, false);
        e.btnOkClick();
        EXPECT_TRUE(Campo().isNull());
        // Drops the unposted null, so the next block finds the green bitmap again.
        foto.cancel();
    }
    {
        // "Cancelar" after "Buscar..." leaves the field and the dataset alone.
        TImagemEditar e;
        e.Preparar(Campo());
        escolhido = tmp.caminho(QStringLiteral("outra.jpg"));
        Gravar(escolhido, Figura("JPG", Qt::blue));
        e.btnBuscarClick();
        e.btnCancelar->click();
        EXPECT_EQ(e.result(), int(ui::ModalResult::Cancel));
        // Choosing a file changes the editor alone; the dataset enters Edit when Ok stores a
        // change.
        EXPECT_EQ(foto.state(), db::DatasetState::Browse);
        EXPECT_EQ(Campo().asBytes(), Figura("BMP", Qt::green));
    }
}

TEST_F(ImagemEditarTest, ArquivosQueNaoSaoFigurasNaoMudamOCampo)
{
    Guardar("isto não é uma figura");
    {
        TImagemEditar e;
        // Bytes that don't decode as a picture are refused as soon as the editor loads the field.
        EXPECT_THROW(e.Preparar(Campo()), EErro);
    }
    Guardar(Figura("BMP", Qt::green));
    TImagemEditar e;
    e.Preparar(Campo());
    // One file exists with PDF content under a jpg name, the other is never written; both must
    // raise the same error type and leave the editor usable.
    for (const QString &arquivo : {tmp.caminho(QStringLiteral("falsa.jpg")), tmp.caminho(QStringLiteral("nao-existe.jpg"))}) {
        escolhido = arquivo;
        if (arquivo.endsWith(QStringLiteral("falsa.jpg")))
            Gravar(arquivo, "%PDF-1.4");
        EXPECT_THROW(e.btnBuscarClick(), EErro);
        EXPECT_FALSE(e.Alterado());
    }
    escolhido.clear();
    e.btnBuscarClick();  // nothing chosen
    EXPECT_FALSE(e.Alterado());
    // Ok without a change must not put the dataset in Edit.
    e.btnOkClick();
    EXPECT_EQ(foto.state(), db::DatasetState::Browse);
    EXPECT_EQ(Campo().asBytes(), Figura("BMP", Qt::green));
}

TEST_F(ImagemEditarTest, SomenteLeituraAbreNoVisualizadorEApagaOTemporarioAoFechar)
{
    Guardar(Figura("BMP", Qt::green));
    // The picture is stored first, while the dataset still accepts edits; the lock type is then
    // set between close and open.
    foto.close();
    foto.setLockType(db::LockType::ReadOnly);
    foto.open();
    QString temporario;
    {
        TImagemEditar e;
        e.Preparar(Campo());
        Estado(e, false, false, false, true);
        EXPECT_EQ(e.btnCancelar->text(), QStringLiteral("OK"));
        e.btnVisualizarClick();
        // Fatal on purpose: first() on an empty list is invalid.
        ASSERT_EQ(abertos.size(), 1);
        temporario = abertos.first();
        EXPECT_EQ(QFileInfo(temporario).absolutePath(), QFileInfo(ObterPastaTempQVR()).absoluteFilePath());
        // The name is built from the field, the table and the picture type.
        EXPECT_EQ(QFileInfo(temporario).fileName(), QStringLiteral("Imagem_em_Foto.bmp"));
        EXPECT_EQ(Ler(temporario), Figura("BMP", Qt::green));
        e.btnCancelar->click();
        EXPECT_FALSE(QFileInfo::exists(temporario)) << "removed when the window closes";
    }
}

TEST_F(ImagemEditarTest, EditarImagemDoCampoSoParaBlobs)
{
    int mostrados = 0;
    // The callback stands in for the modal loop: it gets the window, clicks through it and returns
    // the result.
    ui::ScopedModalRunner runner([&](QWidget *w) {
        ++mostrados;
        auto *e = qobject_cast<TImagemEditar *>(w);
        EXPECT_NE(e, nullptr);
        escolhido = tmp.caminho(QStringLiteral("nova.jpg"));
        Gravar(escolhido, Figura("JPG", Qt::blue));
        e->btnBuscar->click();
        e->btnOk->click();
        return e->result();
    });
    // ID is an integer column, so the call returns without showing a window and the counter stays
    // at 0.
    EditarImagemDoCampo(&foto.fieldByName(QStringLiteral("ID")));
    EXPECT_EQ(mostrados, 0);
    EditarImagemDoCampo(&Campo());
    EXPECT_EQ(mostrados, 1);
    EXPECT_TRUE(Campo().asBytes().startsWith("BM"));
    EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'\n').toStdString();
}

}
