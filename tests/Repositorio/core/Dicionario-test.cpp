/*
 * Checks how a data dictionary is loaded from a scrambled text file into global arrays of tables,
 * fields and indices, and how lookups by table name, field name or SQL text walk those arrays. The
 * file comes either from fonte() through the program's own writer or from literal text through
 * arquivoFeitoAMao(), and is then read by IniciarDicionario() or CarregarDicionario(). The loaded
 * dictionary and its path are shared by the whole process, so the fixture resets both around each
 * test, and a test that loads twice calls FinalizarDicionario() in between. Plain tests without
 * the fixture cover value lists and type letters.
 */
#include "Repositorio/core/Dicionario.h"
#include "Repositorio/core/Embaralhar.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/RotinasSQL.h"
#include "Repositorio/core/Texto.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Members without a parameter keep their defaults; fonte() sets Mascara and Item afterwards where
// it needs them.
TInfoCampoDicionario campo(const char16_t *nome, char tipo, int tamanho, int decimais, const char16_t *titulo,
                           const char16_t *valores = u"", bool chave = false)
{
    TInfoCampoDicionario c;
    c.Nome = QString::fromUtf16(nome);
    c.Tipo = tipo;
    c.Tamanho = tamanho;
    c.Decimais = decimais;
    c.Titulo = QString::fromUtf16(titulo);
    c.ValoresAssumidos = QString::fromUtf16(valores);
    c.Chave = chave;
    return c;
}

// Four tables with 2, 2, 0 and 3 fields and a single index. The first test asserts these totals,
// so a change here must be carried there.
std::vector<TFonteTabelaDicionario> fonte()
{
    TFonteTabelaDicionario pempresa{QStringLiteral("PEMPRESA"), QStringLiteral("Parâmetros da empresa"), QStringLiteral("S"), {}, {}};
    pempresa.Campos = {campo(u"Geral", 'C', 40, 0, u"Banco geral"), campo(u"RevisaoDoBD", 'N', 9, 0, u"Revisão")};
    pempresa.Indices = {{QStringLiteral("PK_PEMPRESA"), QStringLiteral("Codigo"), true, false}};
    TFonteTabelaDicionario veiculo{QString::fromUtf16(u"Veículo"), QStringLiteral("Veículos, máquinas"), QString(), {}, {}};
    veiculo.Campos = {campo(u"Placa", 'C', 8, 0, u"Placa", u"", true), campo(u"Situação", 'L', 1, 0, u"Situação", u"Ativo,Inativo")};
    // The semicolon and quotes here, like the commas in the description and the value list, must
    // survive the quoting done by the writer and undone by the loader.
    veiculo.Campos[1].Mascara = QStringLiteral("NN;\"x\"");
    veiculo.Campos[1].Item = QStringLiteral("M");
    // Stands between two tables that have fields, so a lookup that ran past its empty list would
    // wrongly reach DOCPAG's VALOR.
    TFonteTabelaDicionario vazia{QStringLiteral("VAZIA"), QStringLiteral("Sem campos"), QString(), {}, {}};
    TFonteTabelaDicionario docpag{QStringLiteral("DOCPAG"), QStringLiteral("Documentos a pagar"), QString(), {}, {}};
    docpag.Campos = {campo(u"VALOR", 'F', 15, 2, u"Valor"), campo(u"Obs", 'M', 0, 0, u""),
                     campo(u"Tipo", 'c', 1, 0, u"Tipo", u"*")};
    return {pempresa, veiculo, vazia, docpag};
}

// The file as the loader expects it, made here without the program's writer: the text, and
// (unless left out) the last line with the end mark and the number of lines before it.
QByteArray arquivoFeitoAMao(QString texto, bool comMarcaDoFim = true)
{
    // The mark needs a line of its own, hence the added line break. "a\nb" becomes two lines
    // followed by "Fim do dicionário,2"; an empty text gets the mark alone, with 0.
    if (comMarcaDoFim) {
        if (!texto.isEmpty() && !texto.endsWith(u'\n'))
            texto += u'\n';
        // "\r\n" comes first in the pattern so that it counts as one line end, not two. The final
        // break leaves an empty last piece, which is not a line and is dropped; blank lines in the
        // middle count.
        QStringList linhas = texto.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
        if (!linhas.isEmpty() && linhas.last().isEmpty())
            linhas.removeLast();
        texto += QStringLiteral("Fim do dicionário,%1\r\n").arg(linhas.size());
    }
    QByteArray b = TextoParaAnsi(texto).toHex();
    const QByteArray chave = ChaveDoSistemaPadrao();
    for (qsizetype i = 0; i < b.size(); ++i) {
        const char k = chave[i % 51];
        // A byte equal to its key byte is left alone, since XOR would make it zero. The same pass
        // also undoes the change: 0x33 with key 0x41 gives 0x72, and 0x72 with 0x41 gives 0x33. A
        // result can never equal the key byte, because a hex digit is never zero.
        if (b[i] != k)
            b[i] = char(b[i] ^ k);
    }
    return b;
}

class DicionarioTest : public ::testing::Test {
protected:
    // Only the path is set: no file exists until a test writes one, which the missing-file test
    // relies on.
    void SetUp() override
    {
        FinalizarDicionario();
        caminho = pasta.caminho(QStringLiteral("QVR_Tessela.DicD"));
        DefinirArquivoDoDicionario(caminho);
    }
    void TearDown() override
    {
        FinalizarDicionario();
        DefinirArquivoDoDicionario({});
    }
    // Opening with WriteOnly truncates, so a shorter file fully replaces a longer one. A failed
    // ASSERT ends only this helper, not the calling test.
    void gravarBytes(const QByteArray &bytes)
    {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Goes through the program's own writer, so tests using it also check that the loader reads
    // back what the writer produces.
    void carregarFonte() { GravarArquivoDoDicionario(caminho, MontarTextoDoDicionario(fonte())); IniciarDicionario(); }
    // Returns an empty string when the load succeeds. Only EErro is turned into text; another
    // exception fails the test.
    QString mensagemAoCarregar()
    {
        try {
            CarregarDicionario();
        } catch (const EErro &e) {
            return e.Mensagem();
        }
        return {};
    }
    QString arquivo() const { return u'\'' + QDir::toNativeSeparators(caminho) + QStringLiteral("' com o dicionário de dados"); }

    testsupport::PastaTemporaria pasta;
    QString caminho;
};

TEST_F(DicionarioTest, CarregaUmaVezEMantemOsArraysComSuasEntradasVazias)
{
    carregarFonte();
    EXPECT_TRUE(DicionarioIniciado());
    try {
        IniciarDicionario();
        ADD_FAILURE();
    } catch (const EErro &e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Dicionário de dados já foi iniciado"));
    }
    const auto &tabelas = TabelasDoDicionario();
    // Four tables plus a nameless entry that closes the array.
    ASSERT_EQ(tabelas.size(), 5u);
    EXPECT_TRUE(tabelas.back().Nome.isNull());
    // Each table's list ends with a nameless entry, even when it is empty: 7 fields and 4 ends
    // make 11, 1 index and 4 ends make 5.
    EXPECT_EQ(CamposDoDicionario().size(), 7u + 4u);
    EXPECT_EQ(IndicesDoDicionario().size(), 1u + 4u);

    // the shared-database marker does not route the table
    EXPECT_FALSE(ObterInfoTabela(QStringLiteral("PEMPRESA"))->Geral);
    EXPECT_EQ(ObterInfoTabela(QStringLiteral("PEMPRESA"))->Descricao, QStringLiteral("Parâmetros da empresa"));
    const TInfoIndiceDicionario &indice = IndicesDoDicionario()[std::size_t(ObterInfoTabela(QStringLiteral("PEMPRESA"))->PrimeiroIndice)];
    EXPECT_EQ(indice.Nome, QStringLiteral("PK_PEMPRESA"));
    EXPECT_TRUE(indice.Indicador1);
    EXPECT_FALSE(indice.Indicador2);

    // Case is ignored for accented letters too, in both the field and the table name.
    const TInfoCampoDicionario *situacao = ObterInfoCampo(QString::fromUtf16(u"SITUAÇÃO"), QString::fromUtf16(u"veículo"));
    ASSERT_NE(situacao, nullptr);
    EXPECT_EQ(situacao->Tipo, 'L');
    EXPECT_EQ(situacao->Tamanho, 1);
    EXPECT_EQ(situacao->ValoresAssumidos, QStringLiteral("Ativo,Inativo"));
    EXPECT_EQ(situacao->Mascara, QStringLiteral("NN;\"x\""));
    EXPECT_EQ(situacao->Item, QStringLiteral("M"));
    EXPECT_TRUE(ObterInfoCampo(QStringLiteral("placa"), QString::fromUtf16(u"Veículo"))->Chave);

    FinalizarDicionario();
    EXPECT_FALSE(DicionarioIniciado());
    EXPECT_EQ(ObterInfoTabela(QStringLiteral("PEMPRESA")), nullptr);
}

TEST_F(DicionarioTest, ArquivoFeitoSemOGravadorDoProgramaCarrega)
{
    // The extra values after the revision and the whole third line are ignored, and the Indices
    // section may be absent. These lines end in "\n" while the mark ends in "\r\n", so the loader
    // must take both in one file.
    gravarBytes(arquivoFeitoAMao(QString::fromUtf16(u"Dicionário versão 5\n12993,x,y\nnão lido\n1,2,0\nTabela\n"
                                                     u"CIDADE,Cidades,P,\nCampos\n"
                                                     u"Nome,C,60,0,,\"Nome da cidade\",,,,,,S,,,,\n"
                                                     u"UF,C,2,0,,UF,\"MG,SP\",,ESTADO,Sigla,Nome,N,,,,\n")));
    CarregarDicionario();
    const TInfoCampoDicionario *uf = ObterInfoCampo(QStringLiteral("uf"), QStringLiteral("cidade"));
    ASSERT_NE(uf, nullptr);
    EXPECT_EQ(uf->TabelaRelacionada, QStringLiteral("ESTADO"));
    EXPECT_EQ(uf->ChaveEstrangeira, QStringLiteral("Sigla"));
    EXPECT_EQ(uf->DescEstrangeira, QStringLiteral("Nome"));
    EXPECT_EQ(ListaDeValoresDoCampo(uf->ValoresAssumidos), (QStringList{QStringLiteral("MG"), QStringLiteral("SP")}));
    EXPECT_EQ(ObterInfoCampo(QStringLiteral("Nome"), QStringLiteral("CIDADE"))->Titulo, QStringLiteral("Nome da cidade"));
}

struct CasoArquivoInvalido {
    const char16_t *texto;
    const char16_t *fimDaMensagem;
};

// DicionarioTest takes no parameter, so the parameter is mixed in through WithParamInterface and
// the fixture's set-up still runs.
class ArquivoInvalidoTest : public DicionarioTest, public ::testing::WithParamInterface<CasoArquivoInvalido> {};

TEST_P(ArquivoInvalidoTest, RecusaComAMensagemDoCaso)
{
    gravarBytes(arquivoFeitoAMao(QString::fromUtf16(GetParam().texto)));
    EXPECT_EQ(mensagemAoCarregar(), QStringLiteral("Arquivo ") + arquivo() + QString::fromUtf16(GetParam().fimDaMensagem));
    EXPECT_FALSE(DicionarioIniciado()); // nothing half-loaded
    EXPECT_EQ(ObterInfoTabela(QStringLiteral("T")), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ArquivoInvalidoTest,
    ::testing::Values(
        CasoArquivoInvalido{u"Dicionario versao 5\n12993\n\n0,0,0\n", u" é inválido, versão deve ser 5"},
        CasoArquivoInvalido{u"Dicionário versão 4\n12993\n\n0,0,0\n", u" é inválido, versão deve ser 5"},
        CasoArquivoInvalido{u"", u" é inválido, versão deve ser 5"},
        CasoArquivoInvalido{u"Dicionário versão 5\n12992\n\n0,0,0\n",
                            u" é inválido, revisão do dicionário de dados não é compatível com a revisão do executável"},
        CasoArquivoInvalido{u"Dicionário versão 5\n12993\n\n1,1,0\nTabela\nT,d,,\nCampos\nA,C,10\n",
                            u" é inválido, a linha 8 tem menos valores que o necessário"},
        CasoArquivoInvalido{u"Dicionário versão 5\n12993\n", u" é inválido, a linha 4 tem menos valores que o necessário"}));

TEST_F(DicionarioTest, ArquivoCortadoEmQualquerLinhaERecusado)
{
    // The program's own file, cut after each of its lines: never a smaller dictionary.
    GravarArquivoDoDicionario(caminho, MontarTextoDoDicionario(fonte()));
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray claro = f.readAll();
    f.close();
    // Undoes the scrambling in place; the result is still hex and is turned into bytes before it
    // becomes text.
    EmbaralharTexto(claro);
    const QString texto = AnsiParaTexto(QByteArray::fromHex(claro));
    // The uncut file must load, otherwise the refusals below would prove nothing about the cuts.
    ASSERT_NO_THROW(CarregarDicionario());
    FinalizarDicionario();
    QStringList linhas = texto.split(QStringLiteral("\r\n"));
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    ASSERT_GT(linhas.size(), 6);
    // Starts with the four heading lines kept (version, revision, ignored line, counts) and ends
    // with just the last line missing. No new mark is added, and the message is not compared
    // because it depends on where the cut falls.
    for (qsizetype n = 4; n < linhas.size(); ++n) {
        SCOPED_TRACE(n);
        gravarBytes(arquivoFeitoAMao(linhas.mid(0, n).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"), false));
        EXPECT_FALSE(mensagemAoCarregar().isEmpty());
        EXPECT_FALSE(DicionarioIniciado());
    }
    // Cut after a whole table: only the mark tells.
    const qsizetype indices = linhas.indexOf(QStringLiteral("Indices"));
    // If the heading were not found, indexOf would give -1 and the cut below would test an empty
    // text.
    ASSERT_GT(indices, 0);
    gravarBytes(arquivoFeitoAMao(linhas.mid(0, indices + 1).join(QStringLiteral("\r\n")), false));
    EXPECT_EQ(mensagemAoCarregar().toStdString(),
              (QStringLiteral("Arquivo ") + arquivo()
               + QStringLiteral(" é inválido, está incompleto (falta a marca do fim do arquivo)")).toStdString());
}

TEST_F(DicionarioTest, RevisaoQueNaoEInteiroEErroDeConversao)
{
    // Text that is no number fails in the conversion, with a message that does not name the file;
    // a wrong number such as 12992 gets the revision message instead.
    gravarBytes(arquivoFeitoAMao(QString::fromUtf16(u"Dicionário versão 5\nabc\n\n0,0,0\n")));
    EXPECT_EQ(mensagemAoCarregar(), QStringLiteral("'abc' não é um valor inteiro válido"));
}

TEST_F(DicionarioTest, ArquivoAusenteEErroDeLeitura)
{
    EXPECT_EQ(mensagemAoCarregar(), QStringLiteral("Arquivo ") + arquivo() + QStringLiteral(" não foi encontrado"));
    QDir().mkpath(caminho); // a folder in its place cannot be read as a file
    EXPECT_TRUE(mensagemAoCarregar().startsWith(QStringLiteral("Erro ao ")));
}

TEST_F(DicionarioTest, ScriptEncerraALeituraEContagensQueMentemNaoImportam)
{
    // The heading announces one table, yet A, B and C are all loaded; with the closing entry that
    // makes the 4 checked below. B has no Campos section, and D comes after Script, where reading
    // stops.
    gravarBytes(arquivoFeitoAMao(QString::fromUtf16(
        u"Dicionário versão 5\r\n12993\r\n\r\n1,0,0\r\nLinha ignorada antes da primeira tabela\r\n"
        u"Tabela\r\nA,a,,\r\nCampos\r\nX,C,1,0,,X,,,,,,,,,,\r\nIndices\r\nIA,X,S,S\r\n"
        u"Tabela\r\nB,b,,\r\nTabela\r\nC,c,,\r\nCampos\r\n,C,1,0,,,,,,,,,,,,\r\nY,N,12,2,,Y,,,,,,,,,,\r\n"
        u"Script\r\nTabela\r\nD,d,,\r\n")));
    CarregarDicionario();
    EXPECT_NE(ObterInfoTabela(QStringLiteral("B")), nullptr);
    EXPECT_EQ(ObterInfoTabela(QStringLiteral("D")), nullptr);
    // a field without a name does not end the table's list
    EXPECT_NE(ObterInfoCampoDaTabela(QStringLiteral("Y"), ObterInfoTabela(QStringLiteral("C"))), nullptr);
    EXPECT_EQ(ObterInfoCampoDaTabela(QStringLiteral("X"), ObterInfoTabela(QStringLiteral("B"))), nullptr);
    EXPECT_EQ(TabelasDoDicionario().size(), 4u);

    FinalizarDicionario();
    // The heading announces two billion of each, but the load must depend on the lines present:
    // memory reserved by these counts could run out.
    gravarBytes(arquivoFeitoAMao(QString::fromUtf16(u"Dicionário versão 5\n12993\n\n2000000000,2000000000,2000000000\n"
                                                     u"Tabela\nA,a,,\nCampos\nX,C,1,0,,X,,,,,,,,,,\n")));
    CarregarDicionario();
    EXPECT_NE(ObterInfoCampo(QStringLiteral("X"), QStringLiteral("A")), nullptr);
}

TEST_F(DicionarioTest, NomesDeTabelaComEsemPrefixoDbo)
{
    carregarFonte();
    // The "dbo." prefix is accepted in lower case only, while the table name itself matches in any
    // case. Accents count: "Veiculo" does not find "Veículo".
    const std::pair<const char16_t *, bool> casos[] = {
        {u"PEMPRESA", true}, {u"pempresa", true}, {u"dbo.PEMPRESA", true}, {u"dbo.pempresa", true},
        {u"DBO.PEMPRESA", false}, {u"Veiculo", false}, {u"VEÍCULO", true}, {u"", false}};
    for (const auto &[nome, acha] : casos) {
        EXPECT_EQ(ObterInfoTabela(QString::fromUtf16(nome)) != nullptr, acha) << QString::fromUtf16(nome).toStdString();
    }
    EXPECT_EQ(NomeTabelaDoDicionario(QStringLiteral("docpag")), QStringLiteral("DOCPAG"));
    EXPECT_EQ(NomeTabelaDoDicionario(QStringLiteral("Outra")), QStringLiteral("Outra"));

    const TInfoTabelaDicionario *vazia = ObterInfoTabela(QStringLiteral("VAZIA"));
    ASSERT_NE(vazia, nullptr);
    // The first field position of an empty table points at its own closing entry, so a search
    // stops there at once.
    EXPECT_TRUE(CamposDoDicionario()[std::size_t(vazia->PrimeiroCampo)].Nome.isNull());
    EXPECT_EQ(ObterInfoCampoDaTabela(QStringLiteral("Geral"), vazia), nullptr);
    // the next table's first field is not reached through the empty one
    EXPECT_EQ(ObterInfoCampoDaTabela(QStringLiteral("VALOR"), vazia), nullptr);
}

TEST_F(DicionarioTest, CampoPorTabelaOuPorSQL)
{
    carregarFonte();
    struct Caso {
        const char16_t *campo, *tabelaOuSQL;
        const char16_t *achado; // field name found, or null
    };
    // A name alone is looked up as a table. In SQL, the DD= comment beside a column names its
    // table and field, with or without brackets; without it, D.VALOR through the alias D is not
    // resolved. A renamed column leads back to its source, so Total gives VALOR. An unknown field
    // or table gives null.
    const Caso casos[] = {
        {u"VALOR", u"DOCPAG", u"VALOR"},
        {u"VALOR", u"select D.VALOR from DOCPAG D", nullptr},
        {u"VALOR", u"select D.VALOR/*DD=DOCPAG.VALOR*/ from DOCPAG D", u"VALOR"},
        {u"VALOR", u"select [VALOR]/*DD=[DOCPAG].[VALOR]*/ from DOCPAG D", u"VALOR"},
        {u"Placa", u"select * from dbo.Veículo", u"Placa"},
        {u"Placa", u"select Placa, Situação from Veículo where Placa = :p", u"Placa"},
        {u"Total", u"select VALOR as Total from DOCPAG", u"VALOR"},
        {u"Nada", u"select Nada from DOCPAG", nullptr},
        {u"Placa", u"select Placa from Desconhecida", nullptr}};
    for (const Caso &c : casos) {
        const TInfoCampoDicionario *info = ObterInfoCampo(QString::fromUtf16(c.campo), QString::fromUtf16(c.tabelaOuSQL));
        if (c.achado) {
            // ASSERT rather than EXPECT, because the next line dereferences the pointer.
            ASSERT_NE(info, nullptr) << QString::fromUtf16(c.tabelaOuSQL).toStdString();
            EXPECT_EQ(info->Nome, QString::fromUtf16(c.achado));
        } else {
            EXPECT_EQ(info, nullptr) << QString::fromUtf16(c.tabelaOuSQL).toStdString();
        }
    }
    EXPECT_EQ(ExtrairTabelaDoSQL(QString::fromUtf16(u"select * from dbo.veículo")), QString::fromUtf16(u"Veículo"));
}

TEST_F(DicionarioTest, PropriedadesDoCampoEAumentoDoTamanho)
{
    carregarFonte();
    QString titulo, relacionada, chave, descricao;
    db::FieldType tipo{};
    int tamanho = -1;
    ObterPropriedadesCampo(QStringLiteral("valor"), QStringLiteral("DOCPAG"), titulo, tipo, tamanho, relacionada, chave, descricao);
    EXPECT_EQ(titulo, QStringLiteral("Valor"));
    EXPECT_EQ(tipo, db::FieldType::Float);
    EXPECT_EQ(tamanho, 15);
    // The variables still hold the values of the first call, so this shows that an unknown field
    // clears them instead of leaving "Valor" and 15 behind.
    ObterPropriedadesCampo(QStringLiteral("nada"), QStringLiteral("DOCPAG"), titulo, tipo, tamanho, relacionada, chave, descricao);
    EXPECT_TRUE(titulo.isEmpty());
    EXPECT_EQ(tipo, db::FieldType::Unknown);
    EXPECT_EQ(tamanho, 0);

    // the column check widens a field through the entry it looked up
    ObterInfoCampo(QStringLiteral("Geral"), QStringLiteral("PEMPRESA"))->Tamanho = 60;
    // The lookup returns the entry in the global array, not a copy: the 40 from fonte() is now 60
    // for later lookups, until the dictionary is finalized.
    EXPECT_EQ(ObterInfoCampo(QStringLiteral("GERAL"), QStringLiteral("pempresa"))->Tamanho, 60);
}

TEST(ListaDeValoresDoCampo, Casos)
{
    // An empty text or one starting with "*" means there is no list, even when values follow as in
    // "*A,B". The blank after a separating comma is dropped, and a comma inside quotes belongs to
    // the value.
    const std::pair<const char16_t *, std::optional<std::vector<const char16_t *>>> casos[] = {
        {u"", std::nullopt},
        {u"*", std::nullopt},
        {u"*A,B", std::nullopt},
        {u"Sim", std::vector<const char16_t *>{u"Sim"}},
        {u"S,N", std::vector<const char16_t *>{u"S", u"N"}},
        {u"S - Sim, N - Não", std::vector<const char16_t *>{u"S - Sim", u"N - Não"}},
        {u"\"A, B\",C", std::vector<const char16_t *>{u"A, B", u"C"}}};
    for (const auto &[valores, esperado] : casos) {
        const auto lista = ListaDeValoresDoCampo(QString::fromUtf16(valores));
        ASSERT_EQ(lista.has_value(), esperado.has_value()) << QString::fromUtf16(valores).toStdString();
        if (!esperado)
            continue;
        QStringList e;
        for (const char16_t *v : *esperado)
            e << QString::fromUtf16(v);
        EXPECT_EQ(*lista, e);
    }
}

TEST(TiposDoDicionario, LetraParaColunaEParaCampo)
{
    struct Caso {
        char letra;
        int tamanho, decimais;
        db::ColumnType coluna;
        db::FieldType campo;
    };
    using C = db::ColumnType;
    using F = db::FieldType;
    // For 'N' the size decides: 9 digits without decimals fit a 32-bit integer, while 10 digits
    // can pass 2147483647 and become Numeric, as does any size with decimals, here 5 and 1. 'R' is
    // a date column but a Bytes field. An unknown letter or zero gives Empty and Unknown.
    const Caso casos[] = {
        {'B', 0, 0, C::LongVarBinary, F::Blob}, {'C', 40, 0, C::VarWChar, F::String}, {'c', 1, 0, C::VarWChar, F::String},
        {'D', 0, 0, C::DateTime, F::DateTime},  {'F', 15, 2, C::Numeric, F::Float},    {'H', 0, 0, C::DateTime, F::DateTime},
        {'I', 0, 0, C::Currency, F::Currency},  {'L', 1, 0, C::Char, F::String},       {'M', 0, 0, C::LongVarChar, F::Memo},
        {'N', 9, 0, C::Integer, F::Integer},    {'N', 10, 0, C::Numeric, F::Float},    {'N', 5, 1, C::Numeric, F::Float},
        {'R', 0, 0, C::DateTime, F::Bytes},     {'S', 0, 0, C::Integer, F::Integer},   {'X', 0, 0, C::Empty, F::Unknown},
        {0, 0, 0, C::Empty, F::Unknown}};
    for (const Caso &c : casos) {
        TInfoCampoDicionario info;
        info.Tipo = c.letra;
        info.Tamanho = c.tamanho;
        info.Decimais = c.decimais;
        EXPECT_EQ(ObterTipoColunaADO(info), c.coluna) << c.letra << c.tamanho;
        EXPECT_EQ(ObterTipoCampo(c.letra, c.tamanho, c.decimais), c.campo) << c.letra << c.tamanho;
    }
    // The hand-made texts above carry this same number; when the revision changes they must
    // follow, or they will be refused.
    EXPECT_EQ(ObterRevisaoDoDicionario(), 12993);
}

TEST_F(DicionarioTest, FonteLegivelViraOArquivo)
{
    const QString fonteLegivel = pasta.caminho(QStringLiteral("dicionario.txt"));
    {
        // The inner block closes the file, and so flushes it, before it is read by path.
        QFile f(fonteLegivel);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The readable source is UTF-8 and may start with a byte order mark, which must not spoil
        // the version line. It has no end mark; since the loader requires one, it is added on the
        // way to the file.
        f.write(QString::fromUtf16(u"\uFEFFDicionário versão 5\n12993\n\n1,1,0\nTabela\nOpções,\"Opções do sistema\",,\n"
                                   u"Campos\nNome,C,30,0,,Nome,,,,,,S,,,,\n").toUtf8());
    }
    GravarArquivoDoDicionario(caminho, LerFonteDoDicionario(fonteLegivel));
    IniciarDicionario();
    EXPECT_NE(ObterInfoCampo(QStringLiteral("nome"), QString::fromUtf16(u"OPÇÕES")), nullptr);

    // Ω has no place in the ANSI text of the file, so writing must fail rather than store another
    // character.
    EXPECT_THROW(GravarArquivoDoDicionario(caminho, QString::fromUtf16(u"Ω")), EErro);
}

}
