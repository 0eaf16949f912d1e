/*
 * Checks the routines behind stored images, from plain text helpers to work on DocImagem rows. The
 * first group passes strings in and needs no database. The second inserts rows with the fixture's
 * Inserir, then extracts, deletes or decodes them and compares the outcome with the original
 * bytes, the table and the temporary folder. Titles and extensions are treated as untrusted text
 * throughout, because they end up in file names.
 */
#include "ImagensFixture.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/forms/imagens/ImagemSelecao.h"

#include <QFileInfo>
#include <QRegularExpression>

TEST(ImagensRotinasTest, PicturesAreWholeEntriesOfTheListWithoutRegardToCase)
{
    // "pe" and "jp" are parts of "jpeg", and "c" is part of "ico". A plain substring search in the
    // list would accept them, and the empty extension as well.
    const struct {
        const char *extensao;
        bool figura;
    } casos[] = {{"JPG", true}, {"jpeg", true}, {"bmp", true}, {"Ico", true}, {"wmf", true},
                 {"pdf", false}, {"png", false}, {"", false}, {"c", false}, {"pe", false}, {"jp", false}};
    for (const auto &c : casos) {
        EXPECT_EQ(EhFigura(QString::fromLatin1(c.extensao)), c.figura) << c.extensao;
    }
}

TEST(ImagensRotinasTest, QuotesComeOffOnlyAroundAName)
{
    EXPECT_EQ(RemoverAspas(QStringLiteral("\"C:\\Notas\\NF 1.pdf\"")), QStringLiteral("C:\\Notas\\NF 1.pdf"));
    EXPECT_EQ(RemoverAspas(QStringLiteral("C:\\Notas\\NF 1.pdf")), QStringLiteral("C:\\Notas\\NF 1.pdf"));
    // An empty string has no first or last character to inspect, so it must come back unchanged.
    EXPECT_EQ(RemoverAspas(QString()), QString());
}

TEST(ImagensRotinasTest, TheIdOfACaptionIsTheNumberInItsLastParenthesis)
{
    // The earlier "(inox)" is passed over; from "(i42)" the "i" is dropped and 42 is returned.
    EXPECT_EQ(ObterIdDaLegenda(QStringLiteral("Parafuso (inox) (i42)")), 42);
    EXPECT_EQ(ObterIdDaLegenda(QStringLiteral("(i7)")), 7);
    // "(inox)" starts with the right letter, but "nox" is no number, so the result is -1, the
    // value for no id.
    EXPECT_EQ(ObterIdDaLegenda(QStringLiteral("Parafuso (inox)")), -1);
    EXPECT_EQ(ObterIdDaLegenda(QStringLiteral("Nota (ix)")), -1);
    EXPECT_EQ(ObterIdDaLegenda(QStringLiteral("Nota (i12")), -1);
}

TEST(ImagensRotinasTest, TemporaryNamesAreMadeFromTitleIdSuffixAndExtension)
{
    // The slash in "NF 12/3" becomes "_", then come the id as "(i57)", the suffix and the
    // extension.
    EXPECT_EQ(NomeDoArquivoDaImagem(QStringLiteral("NF 12/3"), 57, QStringLiteral("_tmp_"), QStringLiteral("jpg")),
              QStringLiteral("NF 12_3 (i57)_tmp_.jpg"));
    EXPECT_EQ(NomeDoArquivoDaImagem(QString(), 5, QString(), QStringLiteral("pdf")), QStringLiteral("Imagem nº 5.pdf"));
    for (const char *titulo : {"../../fora", "/etc/passwd", "..\\..\\fora", "..", "a:b*c?<d>|\"e\""}) {
        // The extension is hostile here too, since it is stored text just like the title.
        const QString nome = NomeDoArquivoDaImagem(QString::fromUtf8(titulo), 3, QString(), QStringLiteral("../x"));
        EXPECT_FALSE(nome.contains(u'/') || nome.contains(u'\\') || nome.startsWith(u'.') || nome.contains(QStringLiteral("..")))
            << nome.toStdString();
        // Windows does not allow these characters in file names.
        EXPECT_FALSE(nome.contains(QRegularExpression(QStringLiteral("[:*?<>|\"]")))) << nome.toStdString();
    }
}

TEST_F(ImagensTest, ARowWithAHostileTitleIsWrittenInsideTheQVRFolderAndNowhereElse)
{
    const int id = Inserir(QStringLiteral("../../fora/NF 1"), QStringLiteral("jpg"), Figura("JPG"));
    const int semTitulo = Inserir(QString(), QStringLiteral("/../pdf"), QByteArray("%PDF-1.4"));
    db::Dataset ds;
    ds.setConnection(&ModuloDados->Empresa);
    // The order ties the first row read to `id` and the second to `semTitulo`, as ids rise with
    // each insert.
    ds.setSql(QStringLiteral("select * from DocImagem order by ID_Imagem"));
    ds.open();
    const QString primeiro = ExtrairImagemParaArquivoTemporario(ds, QStringLiteral("_tmp_"));
    ds.next();
    const QString segundo = ExtrairImagemParaArquivoTemporario(ds, QString());
    for (const QString &caminho : {primeiro, segundo}) {
        // The parent folder is compared for equality, so a file in a subfolder would fail as well.
        EXPECT_EQ(QFileInfo(caminho).absolutePath(), QFileInfo(PastaQVR()).absoluteFilePath()) << caminho.toStdString();
        EXPECT_TRUE(QFileInfo::exists(caminho));
    }
    // Only the end is compared, which leaves open what the leading "../../" turns into.
    EXPECT_TRUE(QFileInfo(primeiro).fileName().endsWith(QStringLiteral("fora_NF 1 (i%1)_tmp_.jpg").arg(id)))
        << primeiro.toStdString();
    EXPECT_FALSE(QFileInfo(primeiro).fileName().contains(QStringLiteral("..")));
    EXPECT_TRUE(QFileInfo(segundo).fileName().startsWith(QStringLiteral("Imagem nº %1.").arg(semTitulo)));
    EXPECT_FALSE(QFileInfo::exists(tmp.caminho(QStringLiteral("fora"))));
    EXPECT_FALSE(QFileInfo::exists(tmp.caminho(QStringLiteral("temp/fora"))));
    QFile f(primeiro);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), Figura("JPG"));
}

TEST_F(ImagensTest, ARowThatADocumentStillLinksIsNotDeleted)
{
    // Registering the column makes DocTeste count among the tables that can link an image; the
    // fixture's TearDown takes it out again.
    RegistrarColunaDeImagem(QStringLiteral("DocTeste"), QStringLiteral("ID_Imagem"));
    const int ligada = Inserir(QStringLiteral("Ligada"), QStringLiteral("bmp"), Figura("BMP"));
    const int solta = Inserir(QStringLiteral("Solta"), QStringLiteral("bmp"), Figura("BMP"));
    ModuloDados->Empresa.executeNative(QStringLiteral("UPDATE DocTeste SET ID_Imagem = %1").arg(ligada));

    EXPECT_EQ(DocumentosQueUsamImagem(ligada), QStringList{QStringLiteral("DocTeste.ID_Imagem")});
    try {
        ExcluirDocImagem(ligada);
        ADD_FAILURE() << "a linked row was deleted";
    } catch (const EErro &e) {
        EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("não pode ser excluída"))) << e.Mensagem().toStdString();
        EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("DocTeste.ID_Imagem")));
    }
    // the document being edited links it, though not saved yet
    documento.edit();
    // This link exists only in the edit buffer, where no query can find it, so the field is passed
    // to the delete call.
    documento.fieldByName(QStringLiteral("ID_Imagem")).setValue(solta);
    EXPECT_THROW(ExcluirDocImagem(solta, &documento.fieldByName(QStringLiteral("ID_Imagem"))), EErro);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DocImagem")).toInt(), 2);

    // Without the field argument only saved links count, so the row goes although the buffer still
    // names it.
    ExcluirDocImagem(solta);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DocImagem")).toInt(), 1);
    EXPECT_EQ(Valor(QStringLiteral("select ID_Imagem from DocImagem")).toInt(), ligada);
}

TEST_F(ImagensTest, AStoredPictureIsReadFromItsBytesAndAnyOtherFileShowsThePlaceholder)
{
    // Size and colour differ from Figura's defaults, and BMP is lossless, so the pixel can be
    // compared exactly.
    Inserir(QStringLiteral("Foto"), QStringLiteral("BMP"), Figura("BMP", Qt::blue, QSize(10, 4)));
    Inserir(QStringLiteral("Nota"), QStringLiteral("pdf"), QByteArray("%PDF-1.4"));
    Inserir(QStringLiteral("Quebrada"), QStringLiteral("jpg"), QByteArray("não é jpeg"));
    db::Dataset ds;
    ds.setConnection(&ModuloDados->Empresa);
    ds.setSql(QStringLiteral("select * from DocImagem order by ID_Imagem"));
    ds.open();
    QImage figura;
    CarregarFiguraDoRegistro(ds, figura);
    EXPECT_EQ(figura.size(), QSize(10, 4));
    EXPECT_EQ(figura.pixelColor(0, 0), QColor(Qt::blue));
    ds.next();
    CarregarFiguraDoRegistro(ds, figura);
    // 512 x 300 is the placeholder's size; a pdf gets it without an error.
    EXPECT_EQ(figura.size(), QSize(512, 300));
    ds.next();
    // The extension promises a picture but the bytes don't decode, which raises an error instead
    // of showing the placeholder.
    EXPECT_THROW(CarregarFiguraDoRegistro(ds, figura), EErro);
    // Decoding works from memory, so nothing may appear in the temporary folder.
    EXPECT_TRUE(ArquivosQVR().isEmpty()) << ArquivosQVR().join(u',').toStdString();
}
