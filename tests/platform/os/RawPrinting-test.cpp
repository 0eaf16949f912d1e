// Raw printer queues: the capture tests print through, and the system's opener refusing what
// it cannot reach.
#include "platform/os/RawPrinting.h"

#include <cups/cups.h>
#include <gtest/gtest.h>

namespace {

TEST(CapturaBruta, GuardaCadaDocumentoComFilaNomeEBytes)
{
    os::RawPrintCapture captura;
    captura.missing = {QStringLiteral("Sumida")};
    EXPECT_EQ(os::openRawPrinter(QStringLiteral("Sumida")), nullptr);

    auto impressora = os::openRawPrinter(QStringLiteral("Matricial"));
    ASSERT_NE(impressora, nullptr);
    // Nothing is taken outside a document.
    EXPECT_FALSE(impressora->write("antes"));
    EXPECT_FALSE(impressora->endDocument());
    ASSERT_TRUE(impressora->startDocument(QStringLiteral("ImpDir")));
    EXPECT_TRUE(impressora->write(QByteArray("\x1B\x0F", 2)));
    EXPECT_TRUE(impressora->write(QByteArray("a\0b", 3)));
    EXPECT_TRUE(impressora->endDocument());
    ASSERT_TRUE(impressora->startDocument(QStringLiteral("Segundo")));
    EXPECT_TRUE(impressora->write("\f"));

    ASSERT_EQ(captura.documents.size(), 2);
    EXPECT_EQ(captura.documents[0].printer, QStringLiteral("Matricial"));
    EXPECT_EQ(captura.documents[0].name, QStringLiteral("ImpDir"));
    EXPECT_EQ(captura.documents[0].bytes, QByteArray("\x1B\x0F" "a\0b", 5));
    EXPECT_TRUE(captura.documents[0].ended);
    EXPECT_FALSE(captura.documents[1].ended);
    EXPECT_EQ(captura.allBytes(), QByteArray("\x1B\x0F" "a\0b\f", 6));
}

TEST(CapturaBruta, FalhaDeEscritaEOAberturaAnteriorDevolvida)
{
    os::RawPrintCapture externa;
    {
        os::RawPrintCapture interna;
        interna.failAfterBytes = 4;
        auto impressora = os::openRawPrinter(QStringLiteral("Fila"));
        ASSERT_TRUE(impressora->startDocument(QStringLiteral("d")));
        EXPECT_TRUE(impressora->write("abc"));
        EXPECT_FALSE(impressora->write("de"));
        EXPECT_EQ(interna.allBytes(), QByteArray("abc"));
    }
    // The inner capture gone, its predecessor receives again.
    auto impressora = os::openRawPrinter(QStringLiteral("Fila"));
    ASSERT_TRUE(impressora->startDocument(QStringLiteral("d")));
    EXPECT_TRUE(impressora->write("xyz"));
    EXPECT_EQ(externa.allBytes(), QByteArray("xyz"));
}

TEST(FilaDoSistema, SemNomeOuSemServidorNaoAbre)
{
    EXPECT_EQ(os::openRawPrinter(QString()), nullptr);
    // A server nobody listens on: the queue cannot be found, and no system queue is touched.
    cupsSetServer("127.0.0.1:1");
    EXPECT_EQ(os::openRawPrinter(QStringLiteral("tessela-fila-inexistente")), nullptr);
    cupsSetServer(nullptr);
}

}
