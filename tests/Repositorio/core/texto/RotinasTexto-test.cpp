#include "Repositorio/core/RotinasTexto.h"

#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/SqliteProvider.h"
#include "platform/db/SqliteServer.h"
#include "support/TestSupport.h"
#include "Utf16.h"

#include <QComboBox>
#include <gtest/gtest.h>
#include <memory>

namespace {

TEST(SubstituirTexto, TextoInseridoNaoEhProcuradoDeNovo)
{
    struct Caso {
        const char16_t *texto, *procurado, *substituto, *esperado;
    };
    const Caso casos[] = {
        {u"O'Brien", u"'", u"''", u"O''Brien"},
        {u"''''", u"''", u"'", u"''"},
        {u"aaa", u"a", u"aa", u"aaaaaa"},
        {u"Abc", u"a", u"x", u"Abc"}, // case-sensitive
        {u"abc", u"", u"x", u"abc"},
        {u"select * from T /*WHERE*/ /*WHERE*/", u"/*WHERE*/", u"where 1=1", u"select * from T where 1=1 where 1=1"},
        {u"$CONTA", u"$CONTA", u"", u""},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(SubstituirTexto(q(c.texto), q(c.procurado), q(c.substituto)), q(c.esperado)) << q(c.texto).toStdString();
    }
}

TEST(AjustarEspacosAposPonto, SeparadoresDosNiveisVaziosSomem)
{
    const std::pair<const char16_t *, const char16_t *> casos[] = {
        {u"1.01.   ", u"1.01    "},
        {u"1.01.001", u"1.01.001"},
        {u"1.  .  ", u"1      "},
        {u"A. B.C", u"A  B C"},
        {u"", u""},
    };
    for (const auto &[texto, esperado] : casos) {
        EXPECT_EQ(AjustarEspacosAposPonto(q(texto)), q(esperado)) << q(texto).toStdString();
        EXPECT_EQ(AjustarEspacosAposPonto(q(texto)).size(), q(texto).size());
    }
}

TEST(RemoverAcentos, LetrasAcentuadasViramSimples)
{
    // Windows-1252 bytes: "Ação Último über Ñandu Ýÿ Šž €ºª".
    QByteArray texto("A\xE7\xE3o \xDAltimo \xFC" "ber \xD1" "andu \xDD\xFF \x8A\x9E \x80\xBA\xAA");
    const QByteArray copia = texto;
    RemoverAcentos(texto);
    EXPECT_EQ(texto, QByteArray("Acao Ultimo uber Nandu Yy Sz \x80\xBA\xAA"));
    EXPECT_EQ(copia.at(1), '\xE7'); // a shared copy keeps its accents

    char buffer[] = "\xC1\xC9\0\xC1";
    RemoverAcentos(buffer);
    EXPECT_EQ(QByteArray(buffer, 4), QByteArray("AE\0\xC1", 4)); // stops at the terminating zero
    RemoverAcentos(static_cast<char *>(nullptr));

    EXPECT_EQ(RemoverAcentos(q(u"ÀÁÂÃÄÅàáâãäåÇçÈÉÊËèéêëÌÍÎÏìíîïÑñÒÓÔÕÖòóôõöÙÚÛÜùúûüÝýÿŸŠšŽž")),
              QStringLiteral("AAAAAAaaaaaaCcEEEEeeeeIIIIiiiiNnOOOOOoooooUUUUuuuuYyyYSsZz"));
    EXPECT_EQ(RemoverAcentos(q(u"ºª€ß Ω")), q(u"ºª€ß Ω"));
}

// The line splitter on text of its own state, line after line.
std::vector<std::pair<QByteArray, int>> linhas(const QByteArray &texto, int largura, int quantas)
{
    TQuebraDeLinhas q;
    std::vector<std::pair<QByteArray, int>> r;
    for (int i = 0; i < quantas; ++i) {
        const QByteArray l = q.ProximaLinha(texto, largura);
        r.emplace_back(l, q.Posicao());
    }
    return r;
}

struct CasoLinhas {
    QByteArray texto;
    int largura;
    std::vector<std::pair<QByteArray, int>> esperado;
};

class QuebraDeLinhasTest : public ::testing::TestWithParam<CasoLinhas> {};

TEST_P(QuebraDeLinhasTest, LinhasJustificadasEPosicoes)
{
    const CasoLinhas &c = GetParam();
    const auto r = linhas(c.texto, c.largura, int(c.esperado.size()));
    for (size_t i = 0; i < c.esperado.size(); ++i) {
        EXPECT_EQ(r[i].first, c.esperado[i].first) << c.texto.constData() << " linha " << i + 1;
        EXPECT_EQ(r[i].first.size(), std::min(c.largura, 199)) << c.texto.constData() << " linha " << i + 1;
        EXPECT_EQ(r[i].second, c.esperado[i].second) << c.texto.constData() << " linha " << i + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, QuebraDeLinhasTest,
    ::testing::Values(
        // Text that fits: one padded line and the text is used up.
        CasoLinhas{"cento e quinze reais", 20, {{"cento e quinze reais", 0}}},
        CasoLinhas{"um real", 10, {{"um real   ", 0}, {"um real   ", 0}}},
        CasoLinhas{"", 5, {{"     ", 0}}},
        // A word that ends at the width stays; the next line starts at the next word.
        CasoLinhas{"cento e quinze reais e dez centavos", 20,
                   {{"cento e quinze reais", 21}, {"e dez centavos      ", 0}}},
        // The break after the last blank that fits; the blanks widened, the rightmost gaps first.
        CasoLinhas{"cento e quinze reais e dez centavos", 19,
                   {{"cento   e    quinze", 15}, {"reais     e     dez", 27}, {"centavos           ", 0}}},
        CasoLinhas{"a b c dddddd", 6, {{"a b  c", 6}, {"dddddd", 0}}},
        CasoLinhas{"um dois tres quatro cinco", 16, {{"um   dois   tres", 13}, {"quatro cinco    ", 0}}},
        CasoLinhas{"aa    bb cc", 4, {{"aa  ", 6}, {"bb  ", 9}, {"cc  ", 0}}},
        // A comma or semicolon ends the line when the line holds a blank.
        CasoLinhas{"um, dois,tres quatro", 10, {{"um,  dois,", 9}, {"tres      ", 14}, {"quatro    ", 0}}},
        CasoLinhas{"x;yy zz;ww vv", 8, {{"x;yy zz;", 8}, {"ww vv   ", 0}}},
        // Without a blank the text is cut at the width.
        CasoLinhas{"abcdefghij", 4, {{"abcd", 4}, {"efgh", 8}, {"ij  ", 0}}},
        CasoLinhas{"aaaa,bbbbbbb", 6, {{"aaaa,b", 6}, {"bbbbbb", 0}}},
        // The text ends at its first zero byte; trailing blanks are no further line.
        CasoLinhas{QByteArray("abc\0def", 7), 5, {{"abc  ", 0}}},
        CasoLinhas{"abcd efgh      ", 4, {{"abcd", 5}, {"efgh", 0}}}));

TEST(QuebraDeLinhas, LarguraAcimaDe199ECortada)
{
    TQuebraDeLinhas q;
    const QByteArray texto(300, 'x');
    EXPECT_EQ(q.ProximaLinha(texto, 256), QByteArray(199, 'x'));
    EXPECT_EQ(q.Posicao(), 199);
    EXPECT_EQ(q.ProximaLinha(texto, 256), QByteArray(101, 'x') + QByteArray(98, ' '));
    EXPECT_EQ(q.Posicao(), 0);
    EXPECT_EQ(q.ProximaLinha(texto, 0), QByteArray());
}

TEST(QuebraDeLinhas, ServicoCompartilhadoEsvaziadoVoltaAoInicio)
{
    const QByteArray texto("cento e quinze reais e dez centavos");
    EXPECT_EQ(ObterPosicaoDoTexto(), 0);
    EXPECT_EQ(ObterLinhaDoTexto(texto, 10), QByteArray("cento    e"));
    EXPECT_EQ(ObterPosicaoDoTexto(), 8);
    EsvaziarLinhasDoTexto(texto, 10);
    EXPECT_EQ(ObterPosicaoDoTexto(), 0);
    // The next caller starts from the beginning again.
    EXPECT_EQ(ObterLinhaDoTexto(texto, 10), QByteArray("cento    e"));
    EsvaziarLinhasDoTexto(texto, 10);
    EXPECT_EQ(ObterPosicaoDoTexto(), 0);
}

TEST(TipoArquivoRelatorio, PelaExtensaoOuPeloTexto)
{
    struct Caso {
        const char16_t *arquivo, *texto;
        int tipo;
    };
    const Caso casos[] = {
        {u"Modelo.FRF", u"", 5},     {u"c:\\m\\a.qr2", u"select", 1}, {u"a.Rpt", u"", 2},
        {u"a.fto", u"SELECT", 4},     {u"", u"select * from t", 3},     {u"a.txt", u"nada", 0},
        {u"pasta.frf\\arquivo", u"", 0}, {u"a.frf.bak", u"Select x", 3},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(TipoArquivoRelatorio(q(c.arquivo), q(c.texto)), c.tipo) << q(c.arquivo).toStdString();
    }
}

TEST(AdicionarAoHistorico, SobeParaOTopoSemPassarDoMaximo)
{
    QStringList lista{QStringLiteral("a"), QStringLiteral("B"), QStringLiteral("c")};
    EXPECT_EQ(AdicionarAoHistorico(QStringLiteral("b"), lista, 3), 3);
    EXPECT_EQ(lista, (QStringList{QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("c")}));
    EXPECT_EQ(AdicionarAoHistorico(QStringLiteral("d"), lista, 3), 3);
    EXPECT_EQ(lista, (QStringList{QStringLiteral("d"), QStringLiteral("b"), QStringLiteral("a")}));
    EXPECT_EQ(AdicionarAoHistorico(QStringLiteral("e"), lista, 5), 4);
    EXPECT_EQ(lista.first(), QStringLiteral("e"));
}

TEST(PreencherComboBox, ItensDaListaEIndice)
{
    QComboBox combo;
    combo.addItem(QStringLiteral("antigo"));
    PreencherComboBox(combo, {QStringLiteral("x"), QStringLiteral("y")}, 1);
    EXPECT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.currentText(), QStringLiteral("y"));
    PreencherComboBox(combo, {QStringLiteral("x"), QStringLiteral("y")}, -1);
    EXPECT_EQ(combo.currentIndex(), -1);
}

// A company database with one row to snapshot and restore.
class ValoresCamposTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db::sqlite::registerProvider();
        auto servidor = db::sqlite::Server::create(pasta.caminho(QStringLiteral("srv")));
        servidor.createDatabase(QStringLiteral("Empresa"));
        servidor.addLogin(QStringLiteral("sa"), QStringLiteral("adm!n"), true);
        conexao = std::make_unique<db::Connection>(QStringLiteral("Empresa"));
        conexao->setConnectionString(
            QStringLiteral("Provider=SQLite;Data Source=%1;Initial Catalog=Empresa;User ID=sa;Password=adm!n")
                .arg(servidor.folder()));
        conexao->open();
        conexao->executeNative(QStringLiteral(
            "CREATE TABLE DOC(Codigo INTEGER PRIMARY KEY, Nome VARCHAR(20), Valor MONEY, Emissao DATETIME);"
            "INSERT INTO DOC VALUES (1, 'Aluguel', 1500.5, '2024-01-31 00:00:00');"));
        ds = std::make_unique<db::Dataset>(QStringLiteral("qry"));
        ds->setConnection(conexao.get());
        ds->setSql(QStringLiteral("select * from DOC"));
        ds->open();
    }
    testsupport::PastaTemporaria pasta;
    std::unique_ptr<db::Connection> conexao;
    std::unique_ptr<db::Dataset> ds;
};

TEST_F(ValoresCamposTest, InstantaneoVoltaSemLimparCampos)
{
    QStringList lista{QStringLiteral("Outro=1"), QStringLiteral("NOME=velho")};
    SalvarValoresCampos(*ds, lista);
    EXPECT_EQ(lista, (QStringList{QStringLiteral("Outro=1"), QStringLiteral("Nome=Aluguel"), QStringLiteral("Codigo=1"),
                                  QStringLiteral("Valor=1500,5"), QStringLiteral("Emissao=31/01/2024")}));

    ds->edit();
    ds->fieldByName(QStringLiteral("Nome")).setAsString(QStringLiteral("Energia"));
    ds->fieldByName(QStringLiteral("Valor")).clear();
    ds->fieldByName(QStringLiteral("Emissao")).setText(QStringLiteral("01/02/2024"));
    ds->fieldByName(QStringLiteral("Nome")).setReadOnly(true);
    lista.replaceInStrings(QStringLiteral("Emissao=31/01/2024"), QStringLiteral("Emissao= "));
    RestaurarValoresCampos(*ds, lista);
    EXPECT_EQ(ds->fieldByName(QStringLiteral("Nome")).asString(), QStringLiteral("Aluguel"));
    EXPECT_TRUE(ds->fieldByName(QStringLiteral("Nome")).readOnly());
    EXPECT_DOUBLE_EQ(ds->fieldByName(QStringLiteral("Valor")).asFloat(), 1500.5);
    // An empty listed value never clears nor changes a field.
    EXPECT_EQ(ds->fieldByName(QStringLiteral("Emissao")).asString(), QStringLiteral("01/02/2024"));
}

TEST_F(ValoresCamposTest, ErroDeValidacaoPassaComOSomenteLeituraDeVolta)
{
    ds->edit();
    db::Field &valor = ds->fieldByName(QStringLiteral("Valor"));
    valor.setReadOnly(true);
    EXPECT_ANY_THROW(RestaurarValoresCampos(*ds, {QStringLiteral("Valor=abc")}));
    EXPECT_TRUE(valor.readOnly());
    EXPECT_DOUBLE_EQ(valor.asFloat(), 1500.5);
}

TEST_F(ValoresCamposTest, CampoPeloRotulo)
{
    ds->fieldByName(QStringLiteral("Valor")).setDisplayLabel(QStringLiteral("Valor do documento"));
    EXPECT_EQ(ObterCampoPorRotulo(*ds, QStringLiteral("Valor do documento")), &ds->fieldByName(QStringLiteral("Valor")));
    EXPECT_EQ(ObterCampoPorRotulo(*ds, QStringLiteral("valor do documento")), nullptr); // exactly
    EXPECT_EQ(ObterCampoPorRotulo(*ds, QStringLiteral("Nome")), &ds->fieldByName(QStringLiteral("Nome")));
}

}
