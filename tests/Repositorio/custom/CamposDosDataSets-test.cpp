// The field objects aggregated and dictionary fields get, and the keys of entities and of
// their item tables.
#include "Repositorio/custom/LibCamposAgregados.h"
#include "support/ModuloConectado.h"

namespace {

// Both lookups return whether the letter is known and give the type through the last argument. A
// row that expects false does not check that argument, so nothing here settles what a refused
// letter leaves in it.
TEST(TipoDoCampo, AgregadoPelaLetraEDecimaisDicionarioTambemPeloTamanho)
{
    using T = db::FieldType;
    struct Agregado {
        const char *tipo;
        int decimais;
        bool existe;
        T campo;
    } agregados[] = {
        {"N", 0, true, T::Integer}, {"n", 2, true, T::Float},   {"S", 3, true, T::Integer}, {"I", 2, true, T::Integer},
        {"D", 0, true, T::DateTime}, {"M", 0, true, T::Memo},   {"T", 0, true, T::Memo},    {"B", 0, true, T::Blob},
        {"C", 0, true, T::String},  {"X", 0, false, T::Unknown}, {"", 0, false, T::Unknown},
    };
    for (const Agregado &c : agregados) {
        // Reset for each row, so a type left by the row before cannot pass for this one's result.
        T tipo = T::Unknown;
        EXPECT_EQ(TLibCamposAgregados::TipoDoCampoAgregado(QString::fromUtf8(c.tipo), c.decimais, tipo), c.existe) << c.tipo;
        if (c.existe)
            EXPECT_EQ(tipo, c.campo) << c.tipo << ',' << c.decimais;
    }
    struct Dicionario {
        char letra;
        int tamanho, decimais;
        bool existe;
        T campo;
    } dicionario[] = {
        {'N', 9, 0, true, T::Integer}, {'N', 10, 0, true, T::Float}, {'N', 5, 2, true, T::Float},
        {'S', 12, 0, true, T::Integer}, {'I', 5, 0, true, T::Float}, {'C', 20, 0, true, T::String},
        {'D', 0, 0, true, T::DateTime}, {'R', 0, 0, false, T::Unknown}, {'?', 0, 0, false, T::Unknown},
    };
    for (const Dicionario &c : dicionario) {
        T tipo = T::Unknown;
        EXPECT_EQ(TLibCamposAgregados::TipoDoCampoDoDicionario(c.letra, c.tamanho, c.decimais, tipo), c.existe) << c.letra;
        if (c.existe)
            EXPECT_EQ(tipo, c.campo) << c.letra << ' ' << c.tamanho << ',' << c.decimais;
    }
}

class ChavesDasEntidades : public ModuloConectado {};

TEST_F(ChavesDasEntidades, ChaveMestreEItemPeloTabAgrNumeroNegativoQuandoODicionarioConhece)
{
    // EtapaExemplo is an item of Frente, so it has a master, a link key and a mode. The other two
    // rows leave those columns null, which must read as empty strings.
    Criar(QStringLiteral("INSERT INTO TabAgr (NUMERO, NOME, CHAVE) VALUES (7, 'Frente', 'idFrente');"
                         "INSERT INTO TabAgr (NUMERO, NOME, CHAVE, ITEM_DE, ITEM_CHAVE, ITEM_MODO) "
                         "VALUES (8, 'EtapaExemplo', 'idEtapa', 'Frente', 'fkFrente', '1-n');"
                         "INSERT INTO TabAgr (NUMERO, NOME, CHAVE) VALUES (9, 'LCBA4', 'CODMOEDA');"));
    // Starts with a value no row holds, so the empty string expected below proves that the call
    // clears it for a table that is no item.
    QString modo = QStringLiteral("x");
    EXPECT_EQ(TLibCamposAgregados::ObterCampoChave(QStringLiteral("Frente")), QStringLiteral("idFrente"));
    EXPECT_EQ(TLibCamposAgregados::ObterChaveDeItem(QStringLiteral("Frente"), modo), QString());
    EXPECT_EQ(modo, QString());
    EXPECT_EQ(TLibCamposAgregados::ObterChaveDeItem(QStringLiteral("EtapaExemplo"), modo), QStringLiteral("fkFrente"));
    EXPECT_EQ(modo, QStringLiteral("1-n"));
    EXPECT_EQ(TLibCamposAgregados::ObterTabelaMestre(QStringLiteral("EtapaExemplo")), QStringLiteral("Frente"));
    EXPECT_EQ(TLibCamposAgregados::ObterTabelaMestre(QStringLiteral("Frente")), QString());
    EXPECT_EQ(TLibCamposAgregados::ObterNumeroDaTabela(QStringLiteral("Frente")), 7);
    // The sign carries the answer: the row stores 9 and the call gives -9, while Frente keeps its
    // stored 7. Zero is left to mean a name without a row.
    EXPECT_EQ(TLibCamposAgregados::ObterNumeroDaTabela(QStringLiteral("LCBA4")), -9);
    EXPECT_EQ(TLibCamposAgregados::ObterNumeroDaTabela(QStringLiteral("Fantasma")), 0);
    EXPECT_EQ(TLibCamposAgregados::ObterCampoChave(QStringLiteral("Fantasma")), QString());
}

}
