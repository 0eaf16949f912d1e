// dBASE tables of the former system read through the table interface: the header's fields,
// deletion marks, code page 850, binary doubles, the index by a number kept in memory, and a
// file cut short reported as a failed step.
#include "platform/xbase/Dbf.h"
#include "support/ArquivoDbf.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

using teste::CampoDbf;
using teste::RegistroDbf;

const std::vector<CampoDbf> kCampos{{"NUMMAP", 'N', 6}, {"NOME", 'C', 12}, {"QTDE", 'B', 8}};

TEST(CodePage850, LetrasAcentuadasNosDoisSentidos)
{
    // "Ação Útil" as DOS kept it: c-cedilla 0x87, a-tilde 0xC6, U-acute 0xE9.
    const QByteArray oem("A\x87\xC6o \xE9til", 9);
    EXPECT_EQ(xbase::fromCodePage850(oem), QString::fromUtf8("Ação Útil"));
    EXPECT_EQ(xbase::toCodePage850(QString::fromUtf8("Ação Útil")), oem);
    EXPECT_EQ(xbase::toCodePage850(QString::fromUtf8("€")), QByteArray("?")) << "a character the page lacks";
}

TEST(DbfTable, CamposRegistrosMarcasEDoubles)
{
    testsupport::PastaTemporaria tmp;
    const QString caminho = tmp.caminho(QStringLiteral("itens.dbf"));
    teste::GravarDbf(caminho, kCampos,
                     {{{7, QString::fromUtf8("Cabeça"), 2.5}}, {{3, QStringLiteral("apagado"), 1.0}, true}, {{7, QStringLiteral("b"), 0.125}}});
    QString erro;
    auto t = xbase::DbfTable::open(caminho, &erro);
    ASSERT_NE(t, nullptr) << erro.toStdString();
    EXPECT_EQ(t->alias(), QStringLiteral("ITENS"));
    ASSERT_EQ(t->fieldCount(), 3);
    EXPECT_EQ(t->field(1).name, QStringLiteral("NOME"));
    EXPECT_EQ(t->field(1).length, 12);
    EXPECT_EQ(t->recordCount(), 3);

    ASSERT_EQ(t->top(), xbase::Success);
    EXPECT_FALSE(t->deleted());
    EXPECT_DOUBLE_EQ(t->number(0), 7);
    EXPECT_EQ(t->fieldText(1).trimmed(), QString::fromUtf8("Cabeça"));
    EXPECT_DOUBLE_EQ(t->binaryDouble(2), 2.5);
    EXPECT_DOUBLE_EQ(t->binaryDouble(1), 0) << "only an 8-byte field is a binary double";
    ASSERT_EQ(t->skip(), xbase::Success);
    EXPECT_TRUE(t->deleted());
    ASSERT_EQ(t->skip(), xbase::Success);
    EXPECT_EQ(t->skip(), xbase::EndOfFile);
    EXPECT_TRUE(t->eof());
    EXPECT_EQ(t->recordNumber(), 0);

    // The index keeps equal keys in record order, the deleted record too.
    xbase::NumericIndex indice;
    ASSERT_EQ(indice.build(*t, 0), xbase::Success);
    ASSERT_EQ(indice.seek(7), xbase::Success);
    EXPECT_EQ(t->recordNumber(), 1);
    ASSERT_EQ(indice.skip(), xbase::Success);
    EXPECT_EQ(t->recordNumber(), 3);
    EXPECT_EQ(indice.skip(), xbase::EndOfFile);
    ASSERT_EQ(indice.seek(3), xbase::Success);
    EXPECT_TRUE(t->deleted());
    EXPECT_EQ(indice.seek(5), xbase::EndOfFile) << "no record has the key";
}

TEST(DbfTable, ArquivoAusenteInvalidoOuCortado)
{
    testsupport::PastaTemporaria tmp;
    QString erro;
    EXPECT_EQ(xbase::DbfTable::open(tmp.caminho(QStringLiteral("nada.dbf")), &erro), nullptr);
    EXPECT_FALSE(erro.isEmpty());

    {
        QFile f(tmp.caminho(QStringLiteral("texto.dbf")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a table at all");
    }
    EXPECT_EQ(xbase::DbfTable::open(tmp.caminho(QStringLiteral("texto.dbf")), &erro), nullptr);

    // The header counts three records, the file holds one and a half.
    QByteArray b = teste::ConteudoDbf(kCampos, {{{1, QStringLiteral("a"), 1.0}}, {{2, QStringLiteral("b"), 2.0}}, {{3, QStringLiteral("c"), 3.0}}});
    b.chop(1 + 27 + 13);
    {
        QFile f(tmp.caminho(QStringLiteral("cortado.dbf")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(b);
    }
    auto t = xbase::DbfTable::open(tmp.caminho(QStringLiteral("cortado.dbf")), &erro);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->top(), xbase::Success);
    EXPECT_EQ(t->skip(), xbase::ReadError);
}

}
