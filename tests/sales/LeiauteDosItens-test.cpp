// The layout picture of an order item on a real company: a bitmap kept as it is whatever the
// case of its extension, a JPEG stored as a bitmap, anything else refused with the item's
// picture kept, and an item without product left alone.
#include "sales/LeiauteDosItens.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/imagens/DBImage.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"
#include "support/ModuloConectado.h"

#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace leiaute_dos_itens_teste {

// Keeps a dataset open on an order with two items: 100, which has a product, and 101, whose NUMREF
// is 0. Tests choose the item by moving the dataset, and the window works on the picture field of
// the current row.
class LeiauteNoBanco : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        Executar(QStringLiteral("insert into PEDVENDA (NUMPED, SITPED) values (1, 'A')"));
        Executar(QStringLiteral("insert into PEDVENDAIT (Id_item, NUMPED, NUMREF) values (100, 1, 10), (101, 1, 0)"));
        itens.setConnection(&ModuloDados->Empresa);
        // The order by is what lets first() mean item 100 and last() item 101. After open() the
        // dataset stands on item 100.
        itens.setSql(QStringLiteral("select Id_item, NUMREF, Leiaute from PEDVENDAIT where NUMPED = 1 order by Id_item"));
        itens.open();
        // Width and height differ so that comparing sizes would notice them swapped. The pixels of
        // a new QImage are uninitialised, hence the fill.
        figura = QImage(4, 3, QImage::Format_RGB32);
        figura.fill(Qt::red);
    }
    static void Executar(const QString &sql) { ASSERT_TRUE(ModuloDados->ExecutarSQL(sql, false, &ModuloDados->Empresa)) << sql.toStdString(); }
    // Writes `figura` in the given format, whatever extension the name has. A null format writes
    // plain text instead, for a file that has a picture's name but no picture in it.
    QString Arquivo(const QString &nome, const char *formato)
    {
        const QString caminho = tmp.caminho(nome);
        if (formato)
            EXPECT_TRUE(figura.save(caminho, formato));
        else {
            QFile f(caminho);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("isto não é uma figura");
        }
        return caminho;
    }
    // A file that can't be opened gives an empty array.
    static QByteArray Bytes(const QString &caminho)
    {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Looked up at each call, and its value is that of the row the dataset is on at the time.
    db::Field &Leiaute() { return itens.fieldByName(QStringLiteral("Leiaute")); }
    db::Dataset itens{QStringLiteral("Itens")};
    QImage figura;
    ui::RecordingPresenter presenter;
};

TEST(ExtensaoDoLeiaute, UltimosTresOuAntesDaAspa)
{
    EXPECT_EQ(sales::ExtensaoDoLeiaute(QStringLiteral("c:/x/planta.bmp")), QStringLiteral("bmp"));
    // Just the last three characters are taken, so "jpeg" comes out as "peg", and a closing quote
    // is dropped first. The case is kept, which leaves it to the caller to compare without regard
    // to it.
    EXPECT_EQ(sales::ExtensaoDoLeiaute(QStringLiteral("\"c:/x/planta.jpeg\"")), QStringLiteral("peg"));
    EXPECT_EQ(sales::ExtensaoDoLeiaute(QStringLiteral("\"c:/x/PLANTA.BMP\"")), QStringLiteral("BMP"));
}

TEST_F(LeiauteNoBanco, BitmapComoEstaJpegConvertidoOutroRecusado)
{
    TEdicaoLeiautePedVenda janela(nullptr, Leiaute());
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Edicao do leiaute"));

    const QString bmp = Arquivo(QStringLiteral("planta.BMP"), "BMP");
    janela.edtArquivoASerImportado->setText(bmp);
    janela.btnImportarClick();
    // Equal byte for byte: the file's content is stored directly and not decoded and saved again.
    EXPECT_EQ(Leiaute().asBytes(), Bytes(bmp)) << "a bitmap by any case of its extension";
    EXPECT_FALSE(janela.dbiLeiaute->Imagem().isNull()) << "shown at once";

    const QString jpeg = Arquivo(QStringLiteral("foto.jpeg"), "JPG");
    // The path goes in between quotes, so the import has to remove them before it opens the file.
    janela.edtArquivoASerImportado->setText(QStringLiteral("\"") + jpeg + u'"');
    janela.btnImportarClick();
    const QByteArray convertida = Leiaute().asBytes();
    // "BM" are the two bytes a BMP file starts with.
    EXPECT_TRUE(convertida.startsWith("BM")) << "stored as a bitmap";
    EXPECT_EQ(QImage::fromData(convertida).size(), figura.size());

    janela.edtArquivoASerImportado->setText(Arquivo(QStringLiteral("texto.jpg"), nullptr));
    // The extension is one that is accepted, so the refusal has to come from the content. It must
    // happen before the field is written, as the next check shows.
    EXPECT_THROW(janela.btnImportarClick(), EErro);
    EXPECT_EQ(Leiaute().asBytes(), convertida) << "the former picture kept";

    // The import only changes the field of the row being edited; post() sends it to the database.
    // It is then read through a second dataset, so the check doesn't rest on what `itens` holds in
    // memory.
    itens.post();
    db::Dataset lido(QStringLiteral("lido"));
    lido.setConnection(&ModuloDados->Empresa);
    lido.setSql(QStringLiteral("select Leiaute from PEDVENDAIT where Id_item = 100"));
    lido.open();
    EXPECT_EQ(lido.field(0).asBytes(), convertida);
}

TEST_F(LeiauteNoBanco, ItemSemProdutoNaoAbreEImportadoFicaAoCancelar)
{
    int abertas = 0;
    const QString bmp = Arquivo(QStringLiteral("planta.bmp"), "BMP");
    // Plays the operator: it runs in place of each modal window, imports the picture and closes
    // with Cancel. Counting the calls shows whether a window was opened at all.
    ui::ScopedModalRunner operador([&](QWidget *w) {
        ++abertas;
        auto *j = qobject_cast<TEdicaoLeiautePedVenda *>(w);
        EXPECT_TRUE(j);
        if (j) {
            j->edtArquivoASerImportado->setText(bmp);
            j->btnImportarClick();
        }
        return int(ui::ModalResult::Cancel);
    });
    // Item 101, the one without a product.
    itens.last();
    sales::EditarLeiautePedVenda(nullptr, Leiaute());
    EXPECT_EQ(abertas, 0) << "NUMREF 0";
    itens.first();
    sales::EditarLeiautePedVenda(nullptr, Leiaute());
    EXPECT_EQ(abertas, 1);
    // Cancel closes the window but does not cancel the edit on the item. The picture stays in the
    // field, unposted, and whoever owns the dataset still has to post or cancel it.
    EXPECT_EQ(itens.state(), db::DatasetState::Edit);
    EXPECT_EQ(Leiaute().asBytes(), Bytes(bmp)) << "cancelling keeps the imported picture";
}

}
