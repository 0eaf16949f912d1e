// The former DOS version's fields converted by the rules in their order: binary doubles and
// extended numbers against the zero tolerance, the statistics counters and their 'i', the
// instalment lists with their bounds, dates of the calendar only, numbered columns taking the
// zero counter, and the asset base values' four slots.
#include "Repositorio/core/Dicionario.h"
#include "Repositorio/core/Excecoes.h"
#include "dbtools/importacao/ConversaoDeCampos.h"
#include "platform/db/Catalog.h"

#include <QtEndian>
#include <gtest/gtest.h>

namespace {

using dbtools::TCampoDeOrigem;
using dbtools::TConversaoDoCampo;

// Eight bytes in little-endian order whatever the machine running the tests.
QByteArray Double(double x)
{
    QByteArray b(8, '\0');
    qToLittleEndian<double>(x, b.data());
    return b;
}

// Builds the ten-byte extended format: a 64-bit significand whose leading 1 is stored, then 16
// bits with the sign on top and the exponent biased by 16383. A double has fewer significant bits,
// so the lowest ones stay zero.
QByteArray Extendido(double x)
{
    // 1500.75 and the like: the significand's top bits and the biased exponent
    QByteArray b(10, '\0');
    // Zero is ten zero bytes; passed through frexp it would get a zero significand with an
    // exponent that is not zero.
    if (x == 0)
        return b;
    int e = 0;
    // For 1500.75, e is 11 and m about 0.7328. As m is at least 0.5, multiplying by 2^64 sets the
    // top bit, the stored leading 1, and as m is below 1 the product fits in 64 bits.
    const double m = std::frexp(std::fabs(x), &e);   // m in [0.5, 1)
    qToLittleEndian<quint64>(quint64(std::ldexp(m, 64)), b.data());
    // The format counts its significand from 1 up to 2 and frexp from 0.5 up to 1, hence the e -
    // 1: 1500.75 gives 10 + 16383 = 16393.
    qToLittleEndian<quint16>(quint16((e - 1 + 16383) | (x < 0 ? 0x8000 : 0)), b.data() + 8);
    return b;
}

// A counter takes four bytes: the 16-bit number, the mark in the third and a blank in the fourth.
QByteArray Contador(qint16 n, char marca)
{
    QByteArray b(4, ' ');
    qToLittleEndian<qint16>(n, b.data());
    b[2] = marca;
    return b;
}

// One entry of an instalment list takes 11 bytes: the kind, the days in 16 bits and the share as a
// double, with nothing between them.
QByteArray Parcela(char tipo, qint16 dias, double parte)
{
    QByteArray b(1, tipo);
    QByteArray n(2, '\0');
    qToLittleEndian<qint16>(dias, n.data());
    return b + n + Double(parte);
}

// The column is described from its declared type, as the destination's catalogue would give it;
// the name is set afterwards, over the description returned.
db::ColumnInfo Coluna(const char *nome, const char *tipo)
{
    db::ColumnInfo c = db::describeDeclaredType(QString::fromLatin1(tipo));
    c.name = QString::fromLatin1(nome);
    return c;
}

class ConversaoDeCampos : public ::testing::Test {
protected:
    // The dictionary is shared by the whole process, so it is started only if nothing before this
    // suite has done so.
    static void SetUpTestSuite()
    {
        if (!DicionarioIniciado())
            IniciarDicionario();
    }
    // One field of CLIENTE (whose DESCONTO the dictionary makes a decimal) converted.
    static TConversaoDoCampo Converter(const TCampoDeOrigem &campo, const char *tabela = "CLIENTE")
    {
        // "Vctos" and "Vendedor" are in mixed case on purpose: a source field must find its column
        // whatever the case, and the result carries the destination's spelling.
        static const std::vector<db::ColumnInfo> colunas{
            Coluna("DESCONTO", "FLOAT"),   Coluna("VALORCB", "NUMERIC(15,2)"), Coluna("VALBEM", "NUMERIC(19,6)"),
            Coluna("Vctos", "TEXT"),       Coluna("NUMATRASO", "INT"),         Coluna("RAMO", "VARCHAR(40)"),
            Coluna("DATACAD", "DATETIME"), Coluna("ANOTACOES", "TEXT"),        Coluna("Vendedor", "INT"),
        };
        // The counter is local, so each call starts again at 1 and no case depends on the ones
        // before it. A test of the counter itself has to call ConverterCampo directly.
        int zeros = 1;
        return dbtools::ConverterCampo(campo, QString::fromLatin1(tabela), colunas, ObterInfoTabela(QString::fromLatin1(tabela)), zeros,
                                       QStringLiteral("C:\\ORIGEM\\CLIENTE"));
    }
};

TEST_F(ConversaoDeCampos, ValoresBinariosDaToleranciaEOsContadores)
{
    // The rule is compared even when the column is left out, so a value dropped by the wrong rule
    // also fails.
    struct Caso {
        const char *descricao;
        TCampoDeOrigem campo;
        QVariant esperado;   // null: the column is left out
        dbtools::ERegraDeCampo regra;
    };
    using R = dbtools::ERegraDeCampo;
    // The zero tolerance lies between the two first cases: 0.0000004 counts as zero and 0.0000005
    // is kept. The C__ values come in two layouts, a double for VALORCB and an extended number for
    // VALBEM, and the same tolerance holds for both. A counter is left out for being 0 or lacking
    // its mark, not for being negative: -3 is kept.
    const Caso casos[] = {
        {"double at the tolerance", {"DESCONTO", 'C', Double(0.0000004)}, {}, R::DoubleBinario},
        {"double just above it", {"DESCONTO", 'C', Double(0.0000005)}, 0.0000005, R::DoubleBinario},
        {"a negative amount keeps its sign", {"DESCONTO", 'C', Double(-1234.5)}, -1234.5, R::DoubleBinario},
        {"15 significant digits", {"DESCONTO", 'C', Double(0.1 + 0.2)}, 0.3, R::DoubleBinario},
        {"a C__ double value", {"C__VALORCB", 'C', Double(1234.5)}, 1234.5, R::ColunaDeValor},
        {"a C__ zero value", {"C__VALORCB", 'C', Double(0)}, {}, R::ColunaDeValor},
        {"a C__ extended value", {"C__VALBEM", 'C', Extendido(1500.75)}, 1500.75, R::ColunaDeValor},
        {"an extended at the tolerance", {"C__VALBEM", 'C', Extendido(0.0000004)}, {}, R::ColunaDeValor},
        {"a counter of 5", {"NUMATRASO", 'C', Contador(5, 'i')}, 5, R::Contador},
        {"a counter of 0", {"NUMATRASO", 'C', Contador(0, 'i')}, {}, R::Contador},
        {"a counter without its i", {"NUMATRASO", 'C', Contador(5, ' ')}, {}, R::Contador},
        {"a negative counter", {"NUMATRASO", 'C', Contador(-3, 'i')}, -3, R::Contador},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.descricao);
        const TConversaoDoCampo r = Converter(c.campo);
        EXPECT_EQ(r.Regra, c.regra);
        if (c.esperado.isNull()) {
            EXPECT_EQ(r.Resultado, TConversaoDoCampo::Omitido);
            // Nothing was converted, so there is no value to compare.
            continue;
        }
        ASSERT_EQ(r.Resultado, TConversaoDoCampo::Valor);
        EXPECT_DOUBLE_EQ(r.ValorConvertido.toDouble(), c.esperado.toDouble());
    }
    EXPECT_EQ(dbtools::TextoDoNumero(1234.5), QStringLiteral("1234.5")) << "the point whatever the settings";
    EXPECT_EQ(Converter({"C__VALORCB", 'C', Double(7)}).Coluna, QStringLiteral("VALORCB"));
}

TEST_F(ConversaoDeCampos, ListasDeVencimentos)
{
    // Two entries and a blank third one, 33 bytes in all. The blank entry ends the list without
    // making it invalid and adds no line to the text.
    const QByteArray boa = Parcela('P', 30, 0.25) + Parcela('Q', 60, 0.75) + QByteArray(11, ' ');
    EXPECT_TRUE(dbtools::VctosValidos(boa));
    // Each entry gives three lines, kind, days and share, parted by CR LF with none after the
    // last. The share is written with a decimal comma, unlike the point TextoDoNumero gives.
    EXPECT_EQ(dbtools::VctosParaTexto(boa), QStringLiteral("P\r\n30\r\n0,25\r\nQ\r\n60\r\n0,75"));
    const TConversaoDoCampo r = Converter({"VCTOS", 'C', boa});
    EXPECT_EQ(r.Coluna, QStringLiteral("Vctos")) << "the rule whatever the column's case";
    EXPECT_EQ(r.ValorConvertido.toString(), QStringLiteral("P\r\n30\r\n0,25\r\nQ\r\n60\r\n0,75"));
    EXPECT_EQ(Converter({"C__VCTOS", 'C', boa}).Resultado, TConversaoDoCampo::Valor) << "under its C__ prefix too";

    struct Caso {
        const char *descricao;
        QByteArray bytes;
        bool valida;
    };
    // The bounds themselves are accepted, 9999 days and a share of 100. One bad entry condemns a
    // good one before it. Twenty-two blanks hold no entry at all and are not a list, while an
    // entry with only 6 of its 11 bytes is ignored and the whole one before it stands.
    const Caso casos[] = {
        {"days of 10000", Parcela('P', 30, 0.5) + Parcela('Q', 10000, 0.5), false},
        {"days of 9999", Parcela('P', 9999, 0.5), true},
        {"a share of 100.5", Parcela('P', 30, 100.5), false},
        {"a share of 100", Parcela('P', 30, 100), true},
        {"a share below 0.001", Parcela('P', 30, 0.0009), false},
        {"another kind", Parcela('P', 30, 0.5) + Parcela('X', 30, 0.5), false},
        {"an empty field", QByteArray(22, ' '), false},
        {"an entry cut by the field's end", Parcela('P', 30, 1) + Parcela('Q', 1, 1).left(6), true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.descricao);
        EXPECT_EQ(dbtools::VctosValidos(c.bytes), c.valida);
        // Asked of both functions, so that the check and the conversion cannot come to differ.
        EXPECT_EQ(Converter({"VCTOS", 'C', c.bytes}).Resultado, c.valida ? TConversaoDoCampo::Valor : TConversaoDoCampo::Omitido)
            << "a list that breaks a bound is left out whole";
    }

    // a VCTOS the destination lacks, or one it holds in a column that is not a text
    static const std::vector<db::ColumnInfo> semVctos{Coluna("RAMO", "VARCHAR(40)")};
    static const std::vector<db::ColumnInfo> vctosCurto{Coluna("VCTOS", "VARCHAR(40)")};
    int zeros = 1;
    // The exception is caught by hand because its text matters: it names the table by the path in
    // the last argument, not by the table's name. ADD_FAILURE is reached only if nothing was
    // thrown.
    try {
        dbtools::ConverterCampo({"VCTOS", 'C', boa}, QStringLiteral("CLIENTE"), semVctos, nullptr, zeros, QStringLiteral("C:\\O\\CLIENTE"));
        ADD_FAILURE() << "no VCTOS column";
    } catch (const EErro &e) {
        EXPECT_EQ(e.Mensagem(), QString::fromUtf8("Campo \"VCTOS\" não foi criado na tabela \"C:\\O\\CLIENTE\" portanto não será "
                                                  "convertido. Para converter criá-lo manualmente como 'text'"));
    }
    // VARCHAR(40) holds text but is not the type 'text', so it is refused instead of risking a
    // list that does not fit.
    try {
        dbtools::ConverterCampo({"VCTOS", 'C', boa}, QStringLiteral("CLIENTE"), vctosCurto, nullptr, zeros, QStringLiteral("C:\\O\\CLIENTE"));
        ADD_FAILURE() << "a VCTOS column that is not a text";
    } catch (const EErro &e) {
        EXPECT_EQ(e.Mensagem(), QString::fromUtf8("Campo \"VCTOS\" na tabela \"C:\\O\\CLIENTE\" deve ser do tipo 'text'"));
    }
}

TEST_F(ConversaoDeCampos, DatasTextosEColunasNumeradas)
{
    // The fields of TCampoDeOrigem are filled by position: name, type, raw bytes, text, memo,
    // number. The empty braces skip the ones a case does not use.
    struct Caso {
        const char *descricao;
        TCampoDeOrigem campo;
        QVariant esperado;
    };
    // A date becomes the start of its day, as the column is a DATETIME. One that the calendar
    // lacks is left out and not moved to a neighbouring day: 31 April does not turn into 1 May.
    // Texts lose the blanks at both ends, and the memo its final line break.
    const Caso casos[] = {
        {"29 February of a leap year", {"DATACAD", 'D', "20240229"}, QDate(2024, 2, 29).startOfDay()},
        {"29 February of another year", {"DATACAD", 'D', "20230229"}, {}},
        {"31 April", {"DATACAD", 'D', "20050431"}, {}},
        {"month 0", {"DATACAD", 'D', "20050031"}, {}},
        {"a blank date", {"DATACAD", 'D', "        "}, {}},
        {"31 December 2005", {"DATACAD", 'D', "20051231"}, QDate(2005, 12, 31).startOfDay()},
        {"leading blanks of a text go", {"RAMO", 'C', {}, QStringLiteral("   Padaria   ")}, QStringLiteral("Padaria")},
        {"a text of blanks is left out", {"RAMO", 'C', {}, QStringLiteral("      ")}, {}},
        {"a C__ text under its remaining name", {"C__RAMO", 'C', {}, QStringLiteral("Bar")}, QStringLiteral("Bar")},
        {"a memo's text", {"ANOTACOES", 'M', {}, {}, QString::fromUtf8("Ação\r\n")}, QString::fromUtf8("Ação")},
        {"a numeric field", {"Vendedor", 'N', {}, {}, {}, 12}, qint64(12)},
        {"a numeric 0 of a plain column", {"Vendedor", 'N', {}, {}, {}, 0}, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.descricao);
        const TConversaoDoCampo r = Converter(c.campo);
        EXPECT_EQ(r.ValorConvertido, c.esperado);
        EXPECT_EQ(r.Resultado, c.esperado.isNull() ? TConversaoDoCampo::Omitido : TConversaoDoCampo::Valor);
    }
    // A field without a column has a result of its own, apart from Omitido, and does not throw as
    // VCTOS does.
    EXPECT_EQ(Converter({"OUTRO", 'C', {}, QStringLiteral("x")}).Resultado, TConversaoDoCampo::SemColuna);

    // a numbered column's zeros take the table's counter, 1, 2, ...
    const std::vector<db::ColumnInfo> colunas{Coluna("ID", "INT")};
    const TInfoTabelaDicionario *conexoes = ObterInfoTabela(QStringLiteral("ConexoesDoPrograma"));
    // Without the dictionary's entry the column would not be known as a numbered one, and the
    // checks below would mean nothing.
    ASSERT_NE(conexoes, nullptr);
    int zeros = 1;
    // zeros is captured by reference, so the count goes on from one call to the next.
    const auto numero = [&](double n) {
        return dbtools::ConverterCampo({"ID", 'N', {}, {}, {}, n}, QStringLiteral("ConexoesDoPrograma"), colunas, conexoes, zeros, {})
            .ValorConvertido;
    };
    EXPECT_EQ(numero(0), QVariant(1));
    // A number that is not zero is kept and uses up no count, so the next zero takes 2 and not 3.
    EXPECT_EQ(numero(7), QVariant(qint64(7)));
    EXPECT_EQ(numero(0), QVariant(2));
}

TEST_F(ConversaoDeCampos, ValoresBaseDoBemPorSlot)
{
    // A slot takes 17 bytes: a mark, the base value and the depreciation, both doubles.
    const auto slot = [](char marca, double valor, double depreciacao) { return QByteArray(1, marca) + Double(valor) + Double(depreciacao); };
    struct Caso {
        const char *descricao;
        QByteArray bytes;
        std::vector<int> grupos;
    };
    // Only slots marked 'I' count, whatever the others hold, and one of the two values above the
    // tolerance is enough: 0 with a depreciation of 2 is kept. Grupo is the position in the field
    // counted from 0, skipped slots included, so leaving out slot 1 gives 0, 2, 3 and not 0, 1, 2.
    const Caso casos[] = {
        {"four free slots", slot(' ', 1, 1) + slot(' ', 1, 1) + slot(' ', 1, 1) + slot(' ', 1, 1), {}},
        {"in use with both values zero", slot('I', 0, 0) + slot('I', 0.0000004, 0), {}},
        {"slots in their order", slot('I', 10, 0) + slot('X', 5, 5) + slot('I', 0, 2) + slot('I', 3, 3), {0, 2, 3}},
        {"a slot cut by the field's end", slot('I', 1, 0) + slot('I', 1, 0).left(10), {0}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.descricao);
        std::vector<int> grupos;
        for (const auto &v : dbtools::ValoresBaseDoBem(c.bytes))
            grupos.push_back(v.Grupo);
        EXPECT_EQ(grupos, c.grupos);
    }
    // A field with a single slot is read as well; the four slots need not all be there.
    const auto v = dbtools::ValoresBaseDoBem(slot('I', 1500.75, 0));
    ASSERT_EQ(v.size(), 1u);
    EXPECT_DOUBLE_EQ(v[0].Valor, 1500.75);
    EXPECT_DOUBLE_EQ(v[0].Depreciacao, 0);
}

}
