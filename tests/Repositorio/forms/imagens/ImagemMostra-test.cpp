/*
 * Checks the window that shows one stored DocImagem row, first by loading an id straight into
 * TImagemMostra, then through MostrarImagem and MostrarImagemDoCampo, which open the window
 * themselves. Inserir supplies the rows and returns their ids. In the tests where the window is
 * opened for them, a ScopedModalRunner callback receives it, clicks its buttons and hands back its
 * modal result.
 */
#include "ImagensFixture.h"
#include "Repositorio/forms/imagens/ImagemMostra.h"
#include "Repositorio/forms/imagens/ImagemSelecao.h"
#include "platform/ui/Modal.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

TEST_F(ImagensTest, TheImageWindowShowsAStoredPictureAndLeavesNoFileBehind)
{
    const int id = Inserir(QStringLiteral("Recibo"), QStringLiteral("bmp"), Figura("BMP", Qt::green, QSize(12, 9)),
                           QStringLiteral("Pagamento de março"));
    {
        TImagemMostra janela;
        // Shown first because isVisible() is false for any child of a hidden window, which would
        // make the panel check below pass for nothing.
        janela.show();
        janela.CarregarImagem(id);
        EXPECT_EQ(janela.windowTitle(), QStringLiteral("Imagem número %1").arg(id));
        EXPECT_EQ(janela.edtTitulo->text(), QStringLiteral("Recibo"));
        EXPECT_EQ(janela.edtDescricao->toPlainText(), QStringLiteral("Pagamento de março"));
        EXPECT_EQ(janela.Figura().size(), QSize(12, 9));
        EXPECT_FALSE(janela.pnlImgNaoDisp->isVisible());
        janela.btnCancelar->click();
        EXPECT_EQ(ui::modalResult(&janela), int(ui::ModalResult::Cancel));
        EXPECT_FALSE(janela.isVisible());
    }
    // Checked after the scope has destroyed the window, so files removed as late as its destructor
    // don't count.
    EXPECT_TRUE(ArquivosQVR().isEmpty()) << ArquivosQVR().join(u',').toStdString();
}

TEST_F(ImagensTest, AStoredPdfShowsThePlaceholderWithTheNoticeAtAFifthOfTheHeight)
{
    // The extension is in capitals here and in small letters in a later test; both have to be
    // taken as a PDF.
    const int id = Inserir(QStringLiteral("Nota"), QStringLiteral("PDF"), QByteArray("%PDF-1.4"));
    TImagemMostra janela;
    janela.resize(600, 600);
    janela.show();
    janela.CarregarImagem(id);
    // 512 x 300 is the size of the placeholder, since these eight bytes hold no picture.
    EXPECT_EQ(janela.Figura().size(), QSize(512, 300));
    EXPECT_TRUE(janela.pnlImgNaoDisp->isVisible());
    // At the requested height of 600 the notice takes int(600 * 0.2) = 120 pixels; the actual
    // height is read in case the layout changed it.
    EXPECT_EQ(janela.pnlImgNaoDisp->height(), int(janela.height() * 0.2));

    // a row that is gone: empty texts and the placeholder
    janela.CarregarImagem(id + 100);
    EXPECT_TRUE(janela.edtTitulo->text().isEmpty());
    EXPECT_EQ(janela.Figura().size(), QSize(512, 300));
}

TEST_F(ImagensTest, OkPostsTitleAndDescriptionOnlyWhenOneChanged)
{
    const int id = Inserir(QStringLiteral("Recibo"), QStringLiteral("bmp"), Figura("BMP"), QStringLiteral("antes"));
    int gravacoes = 0;
    {
        TImagemMostra janela;
        // The counter is chained to the dataset's afterPost, so it sees real posts and not just a
        // changed result code.
        janela.qryDocImagem.afterPost.chain([&](db::Dataset &) { ++gravacoes; });
        janela.CarregarImagem(id);
        // Ok with nothing changed still closes with Ok, but must not post.
        janela.btnOk->click();
        EXPECT_EQ(ui::modalResult(&janela), int(ui::ModalResult::Ok));
    }
    EXPECT_EQ(gravacoes, 0);
    {
        TImagemMostra janela;
        janela.qryDocImagem.afterPost.chain([&](db::Dataset &) { ++gravacoes; });
        janela.CarregarImagem(id);
        janela.edtDescricao->setPlainText(QStringLiteral("depois"));
        janela.btnOk->click();
    }
    // The counter runs across both windows: 0 from the first plus 1 from the second.
    EXPECT_EQ(gravacoes, 1);
    EXPECT_EQ(Valor(QStringLiteral("select [Descrição] from DocImagem")).toString(), QStringLiteral("depois"));
    EXPECT_EQ(Valor(QStringLiteral("select [Título] from DocImagem")).toString(), QStringLiteral("Recibo"));
}

TEST_F(ImagensTest, TheReadOnlyLookWritesNothingAndOpensTheFileInTheViewer)
{
    const int id = Inserir(QStringLiteral("Nota 7/8"), QStringLiteral("pdf"), QByteArray("%PDF-1.4"));
    // Collects the files handed to the system viewer in `arquivos`.
    AberturasDoSistema sistema;
    bool somenteLeitura = false;
    ui::ScopedModalRunner runner([&](QWidget *w) {
        auto *janela = qobject_cast<TImagemMostra *>(w);
        EXPECT_NE(janela, nullptr);
        // isHidden() tells whether the button itself was hidden, so it works even if the window
        // was never shown; isVisible() would not.
        somenteLeitura = janela->edtTitulo->isReadOnly() && janela->btnOk->isHidden() && janela->btnLimpar->isHidden()
                         && janela->btnAlterar->isHidden() && janela->btnCancelar->text() == QStringLiteral("Fechar");
        // A read-only QLineEdit still accepts setText from code, so this forces a changed title
        // that closing must not save.
        janela->edtTitulo->setText(QStringLiteral("mudou"));
        janela->btnVisualizar->click();
        return ui::modalResult(w);
    });
    MostrarImagem(id);
    // The flag starts false, so this also fails if the window never opened.
    EXPECT_TRUE(somenteLeitura);
    EXPECT_EQ(Valor(QStringLiteral("select [Título] from DocImagem")).toString(), QStringLiteral("Nota 7/8"));
    ASSERT_EQ(sistema.arquivos.size(), 1);
    // the viewer reads it after we return, so it stays while the program runs
    EXPECT_EQ(QFileInfo(sistema.arquivos[0]).fileName(), QStringLiteral("Nota 7_8 (i%1).pdf").arg(id));
    EXPECT_TRUE(QFileInfo::exists(sistema.arquivos[0]));
}

TEST_F(ImagensTest, TheDocumentsImageLinkUnlinksOrChoosesAnother)
{
    const int id = Inserir(QStringLiteral("Recibo"), QStringLiteral("bmp"), Figura("BMP"));
    documento.edit();
    documento.fieldByName(QStringLiteral("ID_Imagem")).setValue(id);
    documento.post();

    QStringList janelas;
    // Picks the button the callback clicks: No for Limpar, any other value for Alterar.
    int resposta = int(ui::ModalResult::No);
    ui::ScopedModalRunner runner([&](QWidget *w) {
        // Recording the names shows which windows opened and in what order.
        janelas << w->objectName();
        if (auto *mostra = qobject_cast<TImagemMostra *>(w)) {
            (resposta == int(ui::ModalResult::No) ? mostra->btnLimpar : mostra->btnAlterar)->click();
            return ui::modalResult(w);
        }
        // Reached by the selection window, which is cancelled so that no new image is linked.
        return int(ui::ModalResult::Cancel);
    });
    MostrarImagemDoCampo(documento.fieldByName(QStringLiteral("ID_Imagem")), QStringLiteral("NF 1"), QString());
    EXPECT_EQ(janelas, QStringList{QStringLiteral("ImagemMostra")});
    EXPECT_TRUE(documento.fieldByName(QStringLiteral("ID_Imagem")).isNull());
    EXPECT_EQ(documento.state(), db::DatasetState::Edit) << "the document window saves it";
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DocImagem")).toInt(), 1) << "the row stays";

    // "Alterar" goes on to the selection window; with no link it opens straight away
    documento.cancel();
    resposta = int(ui::ModalResult::All);
    janelas.clear();
    MostrarImagemDoCampo(documento.fieldByName(QStringLiteral("ID_Imagem")), QStringLiteral("NF 1"), QString());
    EXPECT_EQ(janelas, (QStringList{QStringLiteral("ImagemMostra"), QStringLiteral("ImagemSelecao")}));
    // Clearing the field in Edit is enough; the null link is read from the dataset's buffer,
    // without a post.
    documento.edit();
    documento.fieldByName(QStringLiteral("ID_Imagem")).clear();
    janelas.clear();
    MostrarImagemDoCampo(documento.fieldByName(QStringLiteral("ID_Imagem")), QStringLiteral("NF 1"), QString());
    EXPECT_EQ(janelas, QStringList{QStringLiteral("ImagemSelecao")});
}
