// dBASE and FoxPro tables of the former system read through the table interface: the header's
// fields, deletion marks, the code page the header names, binary doubles, FoxPro's binary fields, the memo files of
// both, the extended and counter layouts, the index by a number kept in memory, and a file cut
// short reported as a failed step.
#include "platform/xbase/Dbf.h"
#include "support/ArquivoDbf.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <cmath>
#include <optional>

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

// Each page as its header names it: the bytes written are the page's own, and the reader takes
// the page from the language driver. No driver, or one naming a page not kept, reads as 850.
TEST(DbfTable, PaginaDeCodigoDoCabecalho)
{
    struct Caso {
        int pagina;
        int driver;          // byte 29 as written
        const char *texto;   // UTF-8
        const char *hex;     // the field's bytes in the file
    };
    const Caso casos[] = {
        {437, 0x01, "Größe ½ £", "47 72 94 E1 65 20 AB 20 9C"},
        {850, 0x02, "Ação Útil", "41 87 C6 6F 20 E9 74 69 6C"},
        {852, 0x64, "Łódź", "9D A2 64 AB"},
        {1250, 0xC8, "Łódź", "A3 F3 64 9F"},
        {1252, 0x03, "Ação €", "41 E7 E3 6F 20 80"},
        {737, 0x6A, "Αθήνα", "80 9F E3 A4 98"},
        {860, 0x24, "Ação Útil", "41 87 84 6F 20 96 74 69 6C"},
        {861, 0x67, "Þórður", "8D A2 72 8C 75 72"},
        {863, 0x6C, "Été Ça", "90 74 82 20 80 61"},
        {865, 0x66, "Øl på", "9D 6C 20 70 86"},
        {866, 0x65, "Москва", "8C AE E1 AA A2 A0"},
        {1251, 0xC9, "Москва", "CC EE F1 EA E2 E0"},
        {1253, 0xCB, "Αθήνα", "C1 E8 DE ED E1"},
        {1254, 0xCA, "Işık ğ", "49 FE FD 6B 20 F0"},
        {1257, 0xCC, "Rīga Ž", "52 EE 67 61 20 DE"},
        {10000, 0x04, "Ação €", "41 8D 8B 6F 20 DB"},
        {0, 0x00, "Ação Útil", "41 87 C6 6F 20 E9 74 69 6C"},
        {-932, 0x7B, "Ação Útil", "41 87 C6 6F 20 E9 74 69 6C"},   // a double-byte page is not kept
    };
    const std::vector<CampoDbf> campos{{"NOME", 'C', 12}};
    testsupport::PastaTemporaria tmp;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.pagina);
        const QString texto = QString::fromUtf8(c.texto);
        QByteArray b = teste::ConteudoDbf(campos, {{{texto}}}, c.pagina > 0 ? c.pagina : 0);
        if (c.pagina < 0)
            b[29] = char(c.driver);
        EXPECT_EQ(uchar(b[29]), c.driver);
        const QByteArray esperado = QByteArray::fromHex(QByteArray(c.hex).replace(' ', ""));
        EXPECT_EQ(b.mid(32 + 32 + 1 + 1, esperado.size()), esperado) << "the page's own bytes";

        const QString caminho = tmp.caminho(QStringLiteral("p%1.dbf").arg(c.driver));
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(b);
        f.close();
        auto t = xbase::DbfTable::open(caminho);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->languageDriver(), c.driver);
        EXPECT_EQ(t->codePage(), c.pagina > 0 ? c.pagina : 850);
        ASSERT_EQ(t->top(), xbase::Success);
        EXPECT_EQ(t->fieldText(0).trimmed(), texto);
    }

    // One byte, five readings; what a page lacks is written as "?".
    const QByteArray a3("\xA3", 1);
    EXPECT_EQ(xbase::fromCodePage(437, a3), QString::fromUtf8("ú"));
    EXPECT_EQ(xbase::fromCodePage(850, a3), QString::fromUtf8("ú"));
    EXPECT_EQ(xbase::fromCodePage(852, a3), QString::fromUtf8("ú"));
    EXPECT_EQ(xbase::fromCodePage(1250, a3), QString::fromUtf8("Ł"));
    EXPECT_EQ(xbase::fromCodePage(1252, a3), QString::fromUtf8("£"));
    EXPECT_EQ(xbase::toCodePage(437, QString::fromUtf8("ã")), QByteArray("?"));
    EXPECT_EQ(xbase::toCodePage(1252, QString::fromUtf8("Ł")), QByteArray("?"));
    // A byte that reads in each page as in no other.
    const struct {
        int pagina;
        unsigned char byte;
        const char *letra;
    } proprios[] = {{437, 0x9D, "¥"}, {737, 0x80, "Α"}, {850, 0xA9, "®"}, {852, 0x85, "ů"}, {860, 0x84, "ã"}, {861, 0x8B, "Ð"},
                    {863, 0x84, "Â"}, {865, 0xAF, "¤"}, {866, 0x80, "А"}, {1250, 0x8C, "Ś"}, {1251, 0x80, "Ђ"}, {1252, 0xD0, "Ð"},
                    {1253, 0xA1, "΅"}, {1254, 0xD0, "Ğ"}, {1257, 0x8D, "¨"}, {10000, 0x80, "Ä"}};
    for (const auto &p : proprios)
        for (const auto &outra : proprios) {
            const QString lido = xbase::fromCodePage(outra.pagina, QByteArray(1, char(p.byte)));
            if (outra.pagina == p.pagina)
                EXPECT_EQ(lido, QString::fromUtf8(p.letra)) << p.pagina;
            else
                EXPECT_NE(lido, QString::fromUtf8(p.letra)) << p.pagina << " read in " << outra.pagina;
        }
    // Every byte of every page comes back as itself.
    for (const auto &p : proprios) {
        const int pagina = p.pagina;
        QByteArray todos;
        for (int i = 0; i < 256; ++i)
            todos += char(i);
        EXPECT_EQ(xbase::toCodePage(pagina, xbase::fromCodePage(pagina, todos)), todos) << pagina;
    }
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

namespace {

QByteArray Hex(const char *texto)
{
    return QByteArray::fromHex(QByteArray(texto).replace(' ', ""));
}

void Gravar(const QString &caminho, const QByteArray &conteudo)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
}

// A Visual FoxPro table of one record, byte by byte: NOME C(6), VALOR B (double), QTDE I,
// PRECO Y (currency), OBS M (block number as four bytes); the .FPT beside it has 64-byte blocks
// and the memo in block 8.
QByteArray TabelaFoxPro()
{
    QByteArray b = Hex("30 7F0101 01000000 C801 1F00 00000000000000000000000000000000 00 02 0000");
    b += Hex("4E4F4D4500000000000000430100000006000000000000000000000000000000");   // NOME C 6
    b += Hex("56414C4F52000000000000420700000008040000000000000000000000000000");   // VALOR B 8
    b += Hex("5154444500000000000000490F00000004000000000000000000000000000000");   // QTDE I 4
    b += Hex("505245434F000000000000591300000008040000000000000000000000000000");   // PRECO Y 8
    b += Hex("4F425300000000000000004D1B00000004000000000000000000000000000000");   // OBS M 4
    b += '\r';
    b += QByteArray(263, '\0');   // FoxPro's link to a database container
    // the record: not deleted, "Maçã" in code page 850, 1234.5, -7, 12.3456, memo block 8
    b += Hex("20 4D6187C62020 00000000004A9340 F9FFFFFF 40E2010000000000 08000000");
    b += char(0x1A);
    return b;
}

QByteArray MemoFoxPro()
{
    QByteArray m = Hex("00000009 0000 0040") + QByteArray(504, '\0');   // next free block 9, blocks of 64
    const QByteArray texto("A\x87\xC6o e mem\xA2ria", 14);   // "Ação e memória"
    m += Hex("00000001 0000000E") + texto + QByteArray(64 - 8 - 14, '\0');
    return m;
}


}

// Fixed bytes, as FoxPro and dBASE write them: no writer of ours stands between the file and
// the reader.
TEST(DbfTable, FoxProCamposBinariosEMemo)
{
    testsupport::PastaTemporaria tmp;
    const QByteArray tabela = TabelaFoxPro();
    ASSERT_EQ(tabela.size(), 0x1C8 + 0x1F + 1) << "the golden header's lengths agree with its bytes";
    Gravar(tmp.caminho(QStringLiteral("VENDAS.DBF")), tabela);
    Gravar(tmp.caminho(QStringLiteral("vendas.fpt")), MemoFoxPro());

    QString erro;
    auto t = xbase::DbfTable::open(tmp.caminho(QStringLiteral("VENDAS.DBF")), &erro);
    ASSERT_NE(t, nullptr) << erro.toStdString();
    EXPECT_EQ(t->languageDriver(), 2) << "code page 850";
    ASSERT_EQ(t->fieldCount(), 5);
    EXPECT_EQ(t->field(1).name, QStringLiteral("VALOR"));
    EXPECT_EQ(t->field(1).type, 'B');
    ASSERT_EQ(t->top(), xbase::Success);
    EXPECT_EQ(t->fieldText(0), QString::fromUtf8("Maçã  "));
    EXPECT_DOUBLE_EQ(t->number(1), 1234.5);
    EXPECT_DOUBLE_EQ(t->number(2), -7);
    EXPECT_DOUBLE_EQ(t->number(3), 12.3456);
    EXPECT_EQ(t->memo(4), QString::fromUtf8("Ação e memória"));
    EXPECT_TRUE(t->memoError().isEmpty());
    EXPECT_EQ(t->memo(0), QString()) << "a character field has no memo";
}

TEST(DbfTable, MemosDoDBaseTresEQuatro)
{
    testsupport::PastaTemporaria tmp;
    // One field OBS M(10) and two records: the memo in block 1, and none.
    QByteArray tabela = Hex("83 7F 01 01 02000000 4100 0B00 0000 00 00 000000000000000000000000 00 00 0000");
    tabela += Hex("4F425300000000000000 00 4D 00000000 0A 00 00 00000000000000000000000000");
    tabela += '\r';
    tabela += QByteArray(" ") + QByteArray("         1");
    tabela += QByteArray(" ") + QByteArray("          ");
    tabela += char(0x1A);

    // dBASE III: 512-byte blocks, a text longer than a block runs on to its end mark.
    const QByteArray longo = QByteArray(600, 'x') + "\x82";
    QByteArray tres = Hex("02000000") + QByteArray(508, '\0');
    tres += longo + char(0x1A) + char(0x1A);
    // dBASE IV: the block size in the header, each block marked and counted.
    QByteArray quatro = Hex("02000000 00000000 4F4253202020202000000000 4000") + QByteArray(64 - 22, '\0');
    quatro += Hex("FFFF0800 0E000000") + QByteArray("curto\x87", 6) + QByteArray(64 - 14, '\0');

    struct Caso {
        const char *nome;
        QByteArray memo;
        QString esperado;
    };
    const Caso casos[] = {
        {"tres", tres, QString(600, u'x') + QString::fromUtf8("é")},
        {"quatro", quatro, QString::fromUtf8("curtoç")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const QString base = tmp.caminho(QString::fromLatin1(c.nome));
        QByteArray cab = tabela;
        cab[0] = c.memo == quatro ? char(0x8B) : char(0x83);
        Gravar(base + QStringLiteral(".dbf"), cab);
        Gravar(base + QStringLiteral(".DBT"), c.memo);
        QString erro;
        auto t = xbase::DbfTable::open(base + QStringLiteral(".dbf"), &erro);
        ASSERT_NE(t, nullptr) << erro.toStdString();
        ASSERT_EQ(t->top(), xbase::Success);
        EXPECT_EQ(t->memo(0), c.esperado);
        ASSERT_EQ(t->skip(), xbase::Success);
        EXPECT_EQ(t->memo(0), QString()) << "a blank block number is no memo";
    }

    // A table whose memo file is missing is not opened: its memos would read as empty.
    Gravar(tmp.caminho(QStringLiteral("sem.dbf")), tabela);
    QString erro;
    EXPECT_EQ(xbase::DbfTable::open(tmp.caminho(QStringLiteral("sem.dbf")), &erro), nullptr);
    EXPECT_TRUE(erro.contains(QStringLiteral("memo"))) << erro.toStdString();
}

TEST(LayoutsBinarios, DoubleExtendidoEContador)
{
    // x87 extended numbers as the former system wrote them.
    struct Caso {
        const char *bytes;
        double valor;
    };
    const Caso estendidos[] = {
        {"0000000000000080 FF3F", 1.0},
        {"00000000000000A0 00C0", -2.5},
        {"00000000000098BB 0940", 1500.75},
        {"0000000000000000 0000", 0.0},
        {"0000000000000000 0080", -0.0},
        {"CDCCCCCCCCCCCCCC FB3F", 0.1},
    };
    for (const Caso &c : estendidos) {
        SCOPED_TRACE(c.bytes);
        const auto v = xbase::readExtended(Hex(c.bytes));
        ASSERT_TRUE(v.has_value());
        EXPECT_DOUBLE_EQ(*v, c.valor);
    }
    EXPECT_TRUE(std::isinf(*xbase::readExtended(Hex("0000000000000080 FF7F"))));
    EXPECT_FALSE(xbase::readExtended(Hex("0000000000000080 FF")).has_value()) << "nine bytes hold no extended";
    EXPECT_DOUBLE_EQ(*xbase::readExtended(Hex("AA 00000000000098BB 0940"), 1), 1500.75) << "read from an offset";

    EXPECT_DOUBLE_EQ(*xbase::readDouble(Hex("00000000004A9340")), 1234.5);
    EXPECT_FALSE(xbase::readDouble(Hex("00000000004993")).has_value());

    struct Contador {
        const char *bytes;
        std::optional<int> valor;
    };
    const Contador contadores[] = {
        {"0500 69", 5}, {"0000 69", 0}, {"FFFF 69", -1}, {"0500 20", std::nullopt}, {"0500", std::nullopt}, {"0A00 6920", 10},
    };
    for (const Contador &c : contadores) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(xbase::readCounter(Hex(c.bytes)), c.valor);
    }
}

TEST(DbfTable, DataEHoraDoFoxPro)
{
    const auto bytes = [](qint32 dia, qint32 ms) {
        QByteArray b(8, '\0');
        qToLittleEndian<qint32>(dia, b.data());
        qToLittleEndian<qint32>(ms, b.data() + 4);
        return b;
    };
    struct Caso {
        QByteArray campo;
        QDateTime esperado;
    };
    // 2451545 is the Julian day of 1 January 2000
    const Caso casos[] = {
        {bytes(2451545, 0), QDateTime(QDate(2000, 1, 1), QTime(0, 0))},
        {bytes(2451545 + 59, 12 * 3600000 + 34 * 60000 + 56 * 1000 + 789), QDateTime(QDate(2000, 2, 29), QTime(12, 34, 56, 789))},
        {bytes(0, 0), {}},
        {QByteArray(8, ' '), {}},
        {bytes(2451545, 86400000), {}},
    };
    testsupport::PastaTemporaria tmp;
    const QString caminho = tmp.caminho(QStringLiteral("hora.dbf"));
    std::vector<RegistroDbf> registros;
    for (const Caso &c : casos)
        registros.push_back({{c.campo}});
    teste::GravarDbf(caminho, {{"QUANDO", 'T', 8}}, registros);
    auto t = xbase::DbfTable::open(caminho);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->top(), xbase::Success);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.campo.toHex().toStdString());
        EXPECT_EQ(t->dateTime(0), c.esperado);
        EXPECT_EQ(t->dateTime(0).isValid(), c.esperado.isValid());
        t->skip();
    }
}
