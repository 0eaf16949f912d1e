// Parameter texts and field-type letters as routines and windows pass them around.
#include "Repositorio/custom/LibCamposAgregados.h"

#include "Repositorio/core/Excecoes.h"
#include "JanelasDeTeste.h"

#include <QDateTime>
#include <QLocale>
#include <gtest/gtest.h>

namespace {

using testes_custom::MensagemDe;

// Numbers and dates in the operator's format, as the program sets it at start.
class TextosDeParametros : public ::testing::Test {
protected:
    // The default locale belongs to the whole process, and the texts below are written for it: a
    // comma before the decimals (1,5) and the day before the month (02/01/2024 is 2 January).
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }
    void TearDown() override { QLocale::setDefault(antes_); }
    // Default-constructed with the fixture, so it holds the locale in force before SetUp changes
    // it; TearDown hands that one back to the tests that follow.
    QLocale antes_;
};

// One call reads one item: the name up to the "=", then the value up to a blank or comma, unless
// quotes hold the item together. Both results come back through the reference arguments.
TEST_F(TextosDeParametros, SepararNomeValor)
{
    struct Caso {
        const char *texto, *nome, *valor;
    };
    // In the second row the quotes keep the blanks inside the value and the comma after them ends
    // the item, so b=2 is left unread. In the last row there is no "=", so the whole text is the
    // name and the value is blank.
    const Caso casos[] = {
        {"Nome=Valor com espaço", "Nome", "Valor"},          // a blank ends the item
        {"\"Nome=Valor com espaço\",b=2", "Nome", "Valor com espaço"},
        {"Conta=1.1.01,Outra=2", "Conta", "1.1.01"},
        {"SemIgual", "SemIgual", ""},
    };
    for (const Caso &k : casos) {
        // Fresh for each row, so a name or value left by the row before cannot satisfy an
        // expectation.
        QString nome, valor;
        SepararNomeValor(QString::fromUtf8(k.texto), nome, valor);
        EXPECT_EQ(nome, QString::fromUtf8(k.nome)) << k.texto;
        EXPECT_EQ(valor, QString::fromUtf8(k.valor)) << k.texto;
    }
    QString nome, valor;
    // MensagemDe gives an empty text when nothing is raised, so a text here proves that the empty
    // input raises instead of returning a blank name.
    EXPECT_FALSE(MensagemDe([&] { SepararNomeValor(QString(), nome, valor); }).isEmpty()) << "an empty text holds no item";
}

// A matrix has its rows between "|" and its columns, name, type and value, between "~". Rows are
// read in order until the name is found, so a malformed row matters only when the search reaches
// it.
TEST_F(TextosDeParametros, LerMatrizComParametros)
{
    const QString matriz = QStringLiteral("A~Numérico~1,5|B~Data|C~Data~02/01/2024 10:30");
    QVariant v;
    ASSERT_TRUE(TLibCamposAgregados::LerMatrizComParametros(matriz, QStringLiteral("a"), v));
    EXPECT_EQ(v.typeId(), QMetaType::Double);
    EXPECT_DOUBLE_EQ(v.toDouble(), 1.5) << "the user's number format";
    // B has a type but no value column. The message counts rows from 0, so the second row is item
    // 1, and the whole matrix follows the number.
    const QString b = MensagemDe([&] { TLibCamposAgregados::LerMatrizComParametros(matriz, QStringLiteral("B"), v); });
    EXPECT_TRUE(b.startsWith(QStringLiteral("Lista de parâmetros está com formato irregular no item 1: ") + matriz))
        << b.toStdString();
    EXPECT_TRUE(MensagemDe([&] { TLibCamposAgregados::LerMatrizComParametros(matriz, QStringLiteral("C"), v); })
                    .startsWith(QStringLiteral("Lista de parâmetros está com formato irregular no item 1")))
        << "rows before the one sought are read";
    // Z lacks both type and value, but it lies after the two rows sought here.
    const QString boa = QStringLiteral("Inicio~Data~02/01/2024 10:30|Conta~Texto~1.1.01|Z");
    ASSERT_TRUE(TLibCamposAgregados::LerMatrizComParametros(boa, QStringLiteral("Inicio"), v));
    EXPECT_EQ(v.toDateTime(), QDateTime(QDate(2024, 1, 2), QTime(10, 30)));
    ASSERT_TRUE(TLibCamposAgregados::LerMatrizComParametros(boa, QStringLiteral("CONTA"), v))
        << "a malformed row after the one found is never read";
    // A Texto value stays a string: 1.1.01 is not taken for a number or a date.
    EXPECT_EQ(v, QVariant(QStringLiteral("1.1.01")));
    // A name missing from a well-formed matrix is an ordinary answer, false; exceptions are for
    // text that cannot be read, as the "x" given for a number below.
    EXPECT_FALSE(TLibCamposAgregados::LerMatrizComParametros(QStringLiteral("A~Texto~1"), QStringLiteral("X"), v));
    EXPECT_FALSE(MensagemDe([&] { TLibCamposAgregados::LerMatrizComParametros(QStringLiteral("A~Numérico~x"), QStringLiteral("A"), v); })
                     .isEmpty());
}

// The sources are tried in order: the plain entries of the list, the matrix stored in its
// Parâmetros entry, then the arguments within the given bounds. A name found in none of them gives
// a blank text.
TEST_F(TextosDeParametros, ObterValorDoParametro)
{
    // Taxa has a different value in each source, 2 as an entry, 3 in the matrix and 9 in the
    // arguments, so the result tells which source answered.
    const QStringList lista{QStringLiteral("Taxa=2"), QStringLiteral("Parâmetros=Taxa~Numérico~3|Juros~Numérico~1,25|Dia~Data~05/03/2024")};
    // Positions count from 0 and matter to the cases: Conta is at 2, Taxa at 3 and Fim at 4. With
    // a count of 4 the search ends at position 3 and misses Fim.
    const QVariantList argumentos{42, QString(), QStringLiteral("Conta=1.1.01"), QStringLiteral("Taxa=9"), QStringLiteral("Fim=x")};
    struct Caso {
        const char *nome;
        int quantidade, primeiro;
        bool comLista;
        const char *valor;
    };
    const Caso casos[] = {
        {"Taxa", 5, 0, true, "2"},          // the plain entry wins over the matrix and the arguments
        {"juros", 5, 0, true, "1,25"},      // the matrix's number back as text
        {"Dia", 5, 0, true, "05/03/2024"},
        {"conta", 5, 0, true, "1.1.01"},    // the arguments, ignoring case; 42 and the blank skipped
        {"Taxa", 5, 0, false, "9"},
        {"Conta", 5, 3, false, ""},         // before the first index
        {"Fim", 4, 0, false, ""},           // past the count
        {"Fim", 99, 0, false, "x"},         // a count beyond the arguments stops at their end
        {"Nada", 5, 0, true, ""},
    };
    for (const Caso &k : casos) {
        // The list goes by pointer; null leaves only the arguments to search, which is how Taxa
        // comes to give 9.
        EXPECT_EQ(ObterValorDoParametro(QString::fromUtf8(k.nome), argumentos, k.quantidade, k.primeiro,
                                        k.comLista ? &lista : nullptr),
                  QString::fromUtf8(k.valor))
            << k.nome << ' ' << k.quantidade << ' ' << k.primeiro;
    }
}

TEST_F(TextosDeParametros, LetrasDosTiposDeCampo)
{
    using db::FieldType;
    struct Caso {
        const char *letra;
        int tamanho, decimais;
        FieldType tipo;
    };
    // N depends on its size: without decimals, 9 digits give an integer and 10 a float, while any
    // decimals, as in 5,2, give a float. The letter's case matters, since "c" is unknown, and only
    // the first letter of a longer text counts, as in Caractere.
    const Caso casos[] = {
        {"N", 9, 0, FieldType::Integer}, {"N", 10, 0, FieldType::Float}, {"N", 5, 2, FieldType::Float},
        {"c", 10, 0, FieldType::Unknown}, {"", 0, 0, FieldType::Unknown}, {"B", 0, 0, FieldType::Blob},
        {"Caractere", 10, 0, FieldType::String}, {"D", 0, 0, FieldType::DateTime}, {"I", 0, 0, FieldType::Integer},
        {"S", 0, 0, FieldType::Integer}, {"T", 0, 0, FieldType::Memo}, {"X", 0, 0, FieldType::Unknown},
    };
    for (const Caso &k : casos) {
        EXPECT_EQ(ObterTipoDeCampoPorLetra(QString::fromUtf8(k.letra), k.tamanho, k.decimais), k.tipo) << k.letra;
    }
    // The way back is not an exact inverse: S and a short N both become Integer, whose letter is
    // I. A type without a letter gives a blank text, not an error.
    const std::pair<FieldType, const char *> letras[] = {
        {FieldType::String, "C"}, {FieldType::Integer, "I"}, {FieldType::Float, "N"}, {FieldType::DateTime, "D"},
        {FieldType::Blob, "B"}, {FieldType::Memo, "T"}, {FieldType::Boolean, ""}, {FieldType::Currency, ""},
    };
    for (const auto &[tipo, letra] : letras) {
        EXPECT_EQ(ObterLetraDoTipoDeCampo(tipo), QString::fromLatin1(letra)) << letra;
    }
}

} // namespace
