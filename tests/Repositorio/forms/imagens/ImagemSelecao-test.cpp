/*
 * Covers the window that finds an image for a document, either by importing a file from a folder
 * into DocImagem or by searching the rows already stored there. Preparar gives it the field to
 * fill and the title and description for an import; both ways end by writing the image id into
 * that field and closing with Ok. The tests set the widgets, trigger a refresh or a search, and
 * compare the captions listed. Others check the limits on long lists, the temporary files and the
 * remembered folder.
 */
#include "ImagensFixture.h"
#include "Repositorio/forms/imagens/ImagemSelecao.h"
#include "platform/ui/Modal.h"

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>

namespace {
// Gives the captions in display order, so comparing them also checks the sorting.
QStringList Legendas(const QListWidget *lista)
{
    QStringList legendas;
    for (int i = 0; i < lista->count(); ++i)
        legendas << lista->item(i)->text();
    return legendas;
}

// Selects the one item with exactly this caption. A failed ASSERT leaves just this helper, and the
// test goes on with nothing newly selected. The item is selected without becoming the current one,
// so the window has to work from the selection.
void Selecionar(QListWidget *lista, const QString &texto)
{
    const QList<QListWidgetItem *> achados = lista->findItems(texto, Qt::MatchExactly);
    ASSERT_EQ(achados.size(), 1) << texto.toStdString() << " in " << Legendas(lista).join(u',').toStdString();
    achados.first()->setSelected(true);
}
}

TEST_F(ImagensTest, ImportingAFileStoresItsBytesAndLinksItsIdToTheDocumentField)
{
    const QString pasta = tmp.caminho(QStringLiteral("digitalizadas"));
    // The subfolder is there to prove that folders are not listed as files.
    QDir().mkpath(pasta + QStringLiteral("/sub"));
    const QByteArray png = Figura("PNG");
    Gravar(pasta + QStringLiteral("/Nota.PNG"), png);
    Gravar(pasta + QStringLiteral("/Foto.bmp"), Figura("BMP"));

    TImagemSelecao janela;
    janela.Preparar(&documento.fieldByName(QStringLiteral("ID_Imagem")), QStringLiteral("NF 1-A"), QStringLiteral("Compra de março"));
    janela.show();
    janela.edtDir->setText(pasta);
    // The tests refresh explicitly after setting the folder text.
    janela.AtualizarTela();
    // pictures mode offers the bmp alone; all files mode both, without the subfolder
    EXPECT_EQ(Legendas(janela.imvDocs), QStringList{QStringLiteral("Foto.bmp")});
    EXPECT_FALSE(janela.btnImportar->isEnabled());
    // Index 1 is the mode that lists all files, shown in a plain list in place of the thumbnails.
    janela.DefinirItemIndexMostrar(1);
    EXPECT_TRUE(janela.lstArquivos->isVisible());
    EXPECT_EQ(Legendas(janela.lstArquivos), (QStringList{QStringLiteral("Foto.bmp"), QStringLiteral("Nota.PNG")}));
    Selecionar(janela.lstArquivos, QStringLiteral("Nota.PNG"));
    ASSERT_TRUE(janela.btnImportar->isEnabled());
    janela.btnImportar->click();

    // On an empty table max() is null and toInt() gives 0, which the next line rejects.
    const int id = Valor(QStringLiteral("select max(ID_Imagem) from DocImagem")).toInt();
    ASSERT_GT(id, 0);
    // The file is stored byte for byte, with no conversion to another format.
    EXPECT_EQ(Valor(QStringLiteral("select Imagem from DocImagem")).toByteArray(), png);
    // The extension keeps the case of the file name "Nota.PNG".
    EXPECT_EQ(Valor(QStringLiteral("select [Extensão] from DocImagem")).toString(), QStringLiteral("PNG"));
    EXPECT_EQ(Valor(QStringLiteral("select [Título] from DocImagem")).toString(), QStringLiteral("NF 1-A"));
    EXPECT_EQ(Valor(QStringLiteral("select [Descrição] from DocImagem")).toString(), QStringLiteral("Compra de março"));
    EXPECT_EQ(documento.fieldByName(QStringLiteral("ID_Imagem")).asInteger(), id);
    EXPECT_EQ(documento.state(), db::DatasetState::Edit) << "linked, not posted";
    EXPECT_EQ(ui::modalResult(&janela), int(ui::ModalResult::Ok));
    // After the import the file is moved into a "Histórico" subfolder of its own folder.
    EXPECT_FALSE(QFileInfo::exists(pasta + QStringLiteral("/Nota.PNG")));
    EXPECT_TRUE(QFileInfo::exists(pasta + QStringLiteral("/Histórico/Nota.PNG")));
}

TEST_F(ImagensTest, WithoutATargetFieldTheWindowStaysOpenAfterImporting)
{
    const QString pasta = tmp.caminho(QStringLiteral("fotos"));
    QDir().mkpath(pasta);
    Gravar(pasta + QStringLiteral("/Foto.bmp"), Figura("BMP"));
    TImagemSelecao janela;
    // With no field there is nothing to link, so an import doesn't end the dialog, and its cancel
    // buttons read "Fechar".
    janela.Preparar(nullptr, QStringLiteral("Avulsa"), QString());
    EXPECT_EQ(janela.btnCancelar->text(), QStringLiteral("Fechar"));
    EXPECT_EQ(janela.btnCancelar2->text(), QStringLiteral("Fechar"));
    janela.show();
    // Unticking this turns off the move to the history folder, as the last check confirms.
    janela.cbxHistorico->setChecked(false);
    janela.edtDir->setText(pasta);
    janela.AtualizarTela();
    Selecionar(janela.imvDocs, QStringLiteral("Foto.bmp"));
    janela.btnImportar->click();
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DocImagem")).toInt(), 1);
    EXPECT_TRUE(janela.isVisible());
    EXPECT_TRUE(QFileInfo::exists(pasta + QStringLiteral("/Foto.bmp"))) << "not moved when unticked";
}

// Tests both sides of the limit: 50 files are still listed, the 51st switches to the prompt.
TEST_F(ImagensTest, AFolderOfMoreThanFiftyFilesShowsOnlyTheSingleFilePrompt)
{
    const QString pasta = tmp.caminho(QStringLiteral("muitas"));
    QDir().mkpath(pasta);
    const QByteArray bmp = Figura("BMP");
    // The two-digit padding turns 7 into "f07.bmp", so name order matches number order and f00.bmp
    // is the first file.
    for (int i = 0; i < 50; ++i)
        Gravar(pasta + QStringLiteral("/f%1.bmp").arg(i, 2, 10, QLatin1Char('0')), bmp);
    TImagemSelecao janela;
    janela.show();
    janela.edtDir->setText(pasta);
    janela.AtualizarTela();
    EXPECT_TRUE(janela.imvDocs->isVisible());
    EXPECT_EQ(janela.imvDocs->count(), 50);
    EXPECT_EQ(janela.pnlInferior->height(), 66);

    Gravar(pasta + QStringLiteral("/f50.bmp"), bmp);
    // The trailing slash names the same folder with a different text, so this refresh doesn't see
    // the value it has already shown.
    janela.edtDir->setText(pasta + u'/');
    janela.AtualizarTela();
    EXPECT_TRUE(janela.pnlBusca->isVisible());
    EXPECT_FALSE(janela.imvDocs->isVisible());
    EXPECT_FALSE(janela.tbrZoom->isVisible());
    // The bottom panel shrinks from 66 to 38 once the zoom bar is gone.
    EXPECT_EQ(janela.pnlInferior->height(), 38);
    EXPECT_TRUE(janela.lblArquivoASerImportado->text().startsWith(QStringLiteral("Esta pasta possui mais de 50 arquivos")));
    // The prompt starts out filled with the first file of the folder.
    EXPECT_EQ(QFileInfo(janela.edtArquivoASerImportado->text()).fileName(), QStringLiteral("f00.bmp"));
    // Without a file name there is nothing to import or view, so both buttons go off.
    janela.edtArquivoASerImportado->clear();
    EXPECT_FALSE(janela.btnImportar->isEnabled());
    EXPECT_FALSE(janela.btnVisualizar->isEnabled());
}

TEST_F(ImagensTest, SearchFindsTitleDescriptionKeywordsAndTheIdItself)
{
    const QByteArray bmp = Figura("BMP");
    QList<int> ids;
    ids << Inserir(QStringLiteral("Parafuso (inox)"), QStringLiteral("bmp"), bmp);
    ids << Inserir(QStringLiteral("Porca"), QStringLiteral("bmp"), bmp, QStringLiteral("lote 12"));
    ids << Inserir(QStringLiteral("Arruela"), QStringLiteral("bmp"), bmp, QString(), QStringLiteral("caixa d'água"));
    ids << Inserir(QString(), QStringLiteral("pdf"), QByteArray("%PDF"));
    // Builds the caption the window should show, title plus id: with id 2, "Porca" gives "Porca
    // (i2)". The untitled row would start with a space, which trimmed() removes, leaving "(i4)"
    // for id 4.
    const auto caption = [&](int i) {
        const QStringList titulos{QStringLiteral("Parafuso (inox)"), QStringLiteral("Porca"), QStringLiteral("Arruela"), QString()};
        return (titulos[i] + QStringLiteral(" (i%1)").arg(ids[i])).trimmed();
    };

    TImagemSelecao janela;
    janela.Preparar(&documento.fieldByName(QStringLiteral("ID_Imagem")), QString(), QString());
    janela.show();
    // Switching to this tab runs a search by itself, with the search box still empty.
    janela.pgcImagem->setCurrentWidget(janela.tbsArquivo);
    // the first visit selects the rows where a column is the empty text
    EXPECT_EQ(Legendas(janela.lstDocImagem).size(), 4) << Legendas(janela.lstDocImagem).join(u',').toStdString();

    // Between them the cases cover a word inside the title, a different letter case, an apostrophe
    // that must not break the SQL, the description, an id typed as a number, a negative number and
    // a word found nowhere.
    const struct {
        QString texto;
        QStringList esperadas;
    } casos[] = {
        {QStringLiteral("inox"), {caption(0)}},
        {QStringLiteral("PARAFUSO"), {caption(0)}},
        {QStringLiteral("d'água"), {caption(2)}},
        {QStringLiteral("lote"), {caption(1)}},
        {QString::number(ids[3]), {caption(3)}},
        {QStringLiteral("-3"), {}},
        {QStringLiteral("nada"), {}},
    };
    for (const auto &c : casos) {
        janela.edtPesquisa->setText(c.texto);
        janela.btnPesquisar->click();
        EXPECT_EQ(Legendas(janela.lstDocImagem), c.esperadas) << c.texto.toStdString();
    }
    // "12" is the id 12 too, when there is one, and the description "lote 12"
    janela.edtPesquisa->setText(QStringLiteral("12"));
    janela.btnPesquisar->click();
    // Four rows were inserted, so with low ids there is no row 12 and just the description
    // matches.
    EXPECT_EQ(Legendas(janela.lstDocImagem), QStringList{caption(1)});
    // Confirms that the helper itself yields a bare "(iN)" for the row without a title.
    EXPECT_EQ(caption(3), QStringLiteral("(i%1)").arg(ids[3]));
}

TEST_F(ImagensTest, LinkingAndDeletingUseTheIdOfTheCaptionAndALinkedRowStays)
{
    // Declares DocTeste.ID_Imagem as a column that holds image links; together with the document
    // inserted below, it gives the deletion a link to find.
    RegistrarColunaDeImagem(QStringLiteral("DocTeste"), QStringLiteral("ID_Imagem"));
    const QByteArray bmp = Figura("BMP");
    const int parafuso = Inserir(QStringLiteral("Parafuso (inox)"), QStringLiteral("bmp"), bmp);
    const int porca = Inserir(QStringLiteral("Porca"), QStringLiteral("bmp"), bmp);
    // Written straight to the database as a second document, apart from the one whose field the
    // window fills.
    ModuloDados->Empresa.executeNative(QStringLiteral("INSERT INTO DocTeste (Codigo, ID_Imagem) VALUES (2, %1)").arg(porca));
    // Any modal window opened from here on fails the test; the refusal has to arrive as a message
    // through the presenter.
    ui::ScopedModalRunner semJanelas([](QWidget *w) {
        ADD_FAILURE() << "unexpected window " << w->objectName().toStdString();
        return int(ui::ModalResult::Cancel);
    });

    TImagemSelecao janela;
    janela.Preparar(&documento.fieldByName(QStringLiteral("ID_Imagem")), QString(), QString());
    janela.show();
    janela.pgcImagem->setCurrentWidget(janela.tbsArquivo);
    // Both titles contain an "r", so both rows are listed.
    janela.edtPesquisa->setText(QStringLiteral("r"));
    janela.btnPesquisar->click();
    EXPECT_FALSE(janela.btnVincular->isEnabled());

    // the row another document links is refused, with the reason
    Selecionar(janela.lstDocImagem, QStringLiteral("Porca (i%1)").arg(porca));
    // Called directly because no menu is really opened. trigger() does nothing on a disabled
    // action, hence the ASSERT before it; otherwise the row would survive for the wrong reason.
    janela.PopupMenuPopup();
    ASSERT_TRUE(janela.btnExcluir->isEnabled());
    janela.btnExcluir->trigger();
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DocImagem")).toInt(), 2);
    ASSERT_FALSE(presenter.texts().isEmpty());
    EXPECT_TRUE(presenter.texts().last().contains(QStringLiteral("não pode ser excluída"))) << presenter.texts().last().toStdString();

    // The title has parentheses of its own, so the id must be taken from the last pair: "Parafuso
    // (inox) (i1)" means 1, not "inox".
    Selecionar(janela.lstDocImagem, QStringLiteral("Parafuso (inox) (i%1)").arg(parafuso));
    janela.btnExcluir->trigger();
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DocImagem")).toInt(), 1);
    // The deleted row leaves the list without a new search.
    EXPECT_EQ(Legendas(janela.lstDocImagem), QStringList{QStringLiteral("Porca (i%1)").arg(porca)});

    // Being linked elsewhere prevents deleting the image, not linking it to one more document.
    Selecionar(janela.lstDocImagem, QStringLiteral("Porca (i%1)").arg(porca));
    ASSERT_TRUE(janela.btnVincular->isEnabled());
    janela.btnVincular->click();
    EXPECT_EQ(documento.fieldByName(QStringLiteral("ID_Imagem")).asInteger(), porca);
    EXPECT_EQ(ui::modalResult(&janela), int(ui::ModalResult::Ok));
}

TEST_F(ImagensTest, ThumbnailFilesGoWhenTheWindowCloses)
{
    Inserir(QStringLiteral("Foto"), QStringLiteral("bmp"), Figura("BMP"));
    Inserir(QStringLiteral("Nota"), QStringLiteral("pdf"), QByteArray("%PDF"));
    // Declared outside the scope so the paths can be checked after the window is gone.
    QStringList escritos;
    {
        TImagemSelecao janela;
        janela.show();
        janela.pgcImagem->setCurrentWidget(janela.tbsArquivo);
        janela.btnPesquisar->click();
        // Copied while the window is open; the files must exist now and be gone after it closes.
        escritos = janela.ArquivosTemporarios();
        // the pdf itself and its placeholder picture, beside the bmp
        EXPECT_EQ(escritos.size(), 3) << escritos.join(u',').toStdString();
        for (const QString &arquivo : escritos) {
            EXPECT_TRUE(QFileInfo::exists(arquivo)) << arquivo.toStdString();
            EXPECT_EQ(QFileInfo(arquivo).absolutePath(), QFileInfo(PastaQVR()).absoluteFilePath());
        }
        // Thumbnails start at 120 pixels; the slider at 0 gives 72.
        EXPECT_EQ(janela.lstDocImagem->iconSize(), QSize(120, 120));
        janela.tbrZoom2->setValue(0);
        EXPECT_EQ(janela.lstDocImagem->iconSize(), QSize(72, 72));
        janela.close();
    }
    for (const QString &arquivo : escritos) {
        EXPECT_FALSE(QFileInfo::exists(arquivo)) << arquivo.toStdString();
    }
    // Looks at the whole folder, so a file the window wrote but failed to list is caught too.
    EXPECT_TRUE(ArquivosQVR().isEmpty()) << ArquivosQVR().join(u',').toStdString();
}

TEST_F(ImagensTest, MoreThanAHundredRowsShowAHundredAndSaySo)
{
    // The pictures are 2 x 2 to keep 101 inserts and thumbnails cheap.
    const QByteArray bmp = Figura("BMP", Qt::red, QSize(2, 2));
    for (int i = 0; i < 101; ++i)
        Inserir(QStringLiteral("Foto %1").arg(i), QStringLiteral("bmp"), bmp);
    TImagemSelecao janela;
    // The window is never shown here; searching and filling the list work without it.
    janela.pgcImagem->setCurrentWidget(janela.tbsArquivo);
    janela.edtPesquisa->setText(QStringLiteral("Foto"));
    janela.btnPesquisar->click();
    // The list stops at 100, while the message still reports the full 101 matches.
    EXPECT_EQ(janela.lstDocImagem->count(), 100);
    ASSERT_FALSE(presenter.texts().isEmpty());
    EXPECT_EQ(presenter.texts().last(),
              QStringLiteral("101 imagens foram selecionadas mas apenas 100 serão mostradas para evitar queda de desempenho"));
}

TEST_F(ImagensTest, TheFolderTypedBeforeClosingIsTheOneShownNextTime)
{
    const QString pasta = tmp.caminho(QStringLiteral("notas"));
    QDir().mkpath(pasta);
    {
        TImagemSelecao janela;
        janela.show();
        // No refresh follows: closing must save the text as typed, even if the folder was never
        // listed.
        janela.edtDir->setText(pasta);
        janela.close();
    }
    QStringList opcoes;
    ModuloDados->LerOpcoes(QStringLiteral("ImagemSelecao"), opcoes);
    // The option is saved as a single "edtDir.Text=<folder>" entry under the name "ImagemSelecao".
    EXPECT_EQ(opcoes, QStringList{QStringLiteral("edtDir.Text=") + pasta});
    TImagemSelecao outra;
    // The second window is neither prepared nor shown, so the saved folder must be restored during
    // construction.
    EXPECT_EQ(outra.edtDir->text(), pasta);
}
