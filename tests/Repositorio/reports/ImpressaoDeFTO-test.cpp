// Documents through text layouts: reading the layout, its messages, the skeleton of a new
// one, and where documents, heads, items and feet land on the page.
#include "Repositorio/reports/ImpressaoDeFTO.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/reports/Impressora.h"
#include "platform/os/RawPrinting.h"
#include "platform/report/Printing.h"
#include "platform/ui/RecordingPresenter.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

using Paginas = std::vector<QStringList>;

// A line of texts at their columns.
QString Colocar(std::initializer_list<std::pair<int, const char *>> textos)
{
    // The pairs must come in rising column order. leftJustified pads up to the column but does not
    // cut, so a text that already passed the next column pushes the next one to the right. {5,
    // "ana"}, {24, "1.50"} gives 5 blanks, "ana" in columns 5 to 7, blanks up to 23 and "1.50"
    // from 24.
    QString linha;
    for (const auto &[coluna, texto] : textos)
        linha = linha.leftJustified(coluna, u' ') + QString::fromUtf8(texto);
    return linha;
}

// Pages of the operator's text file, each line without its trailing blanks.
Paginas LerPaginas(const QByteArray &arquivo, int linhas, int colunas)
{
    Paginas paginas;
    // A line in the file is its columns plus the two bytes of CR LF, so a page of 12 lines of 80
    // columns takes 12 * 82 = 984 bytes.
    const qsizetype tamanho = qsizetype(linhas) * (colunas + 2);
    // The loop takes whole pages, so bytes left over after the last full page are dropped and do
    // not show in the result. A test that cares about the number of pages checks the size of the
    // vector.
    for (qsizetype p = 0; p + tamanho <= arquivo.size(); p += tamanho) {
        QStringList pagina;
        for (int l = 0; l < linhas; ++l) {
            // The offset steps over the CR LF of the lines before, and the length of colunas
            // leaves out this line's own.
            QString linha = QString::fromLatin1(arquivo.mid(p + qsizetype(l) * (colunas + 2), colunas));
            // A blank line becomes an empty string, which compares equal to QString() in the
            // tests.
            while (linha.endsWith(u' '))
                linha.chop(1);
            pagina << linha;
        }
        paginas.push_back(pagina);
    }
    return paginas;
}

// The fixture sends a job to a text file in a temporary folder and reads it back as pages. A test
// adjusts linhas if it needs another height, builds a job, starts it, sets the values of the
// fields before each print, ends the job and then calls paginas().
class ImpressaoDeFTOTeste : public ::testing::Test {
protected:
    void SetUp() override
    {
        tmpAnterior = qgetenv("TMPDIR");
        // The old TMPDIR is kept first, because the environment belongs to the whole process and
        // the tests after this one would inherit the change.
        qputenv("TMPDIR", tmp.caminho().toLocal8Bit());
        arquivo = tmp.caminho(QStringLiteral("documentos.txt"));
        // The lambda reads arquivo when the dialog would open. It holds this fixture's pointer in
        // a hook shared by the process, so TearDown has to put the former dialog back before the
        // fixture goes away.
        dialogoAnterior = TImpressora::DefinirDialogoDoArquivo([this](QWidget *) { return arquivo; });
        // The order matters: valores() writes to positions 0 and 1, tests reach the date at
        // position 2, and the skeleton test expects the fields listed in this order.
        campos.push_back(std::make_unique<CampoPadrao>('C', 20, 0, QStringLiteral("NOME")));
        campos.push_back(std::make_unique<CampoPadrao>('N', 12, 2, QStringLiteral("VALOR")));
        campos.push_back(std::make_unique<CampoPadrao>('D', 8, 0, QStringLiteral("EMISSAO")));
    }
    void TearDown() override
    {
        TImpressora::DefinirDialogoDoArquivo(dialogoAnterior);
        qputenv("TMPDIR", tmpAnterior);
    }

    // Builds a job that has its fields and layout but is not started. Errors in the layout come
    // from Iniciar, so a wrong or empty layout can be passed here. The job works on the fixture's
    // own field objects, which is why a value written to campos shows up in the next print.
    std::unique_ptr<ImpressaoDeFTO> job(int tipo, const QStringList &modelo)
    {
        auto j = std::make_unique<ImpressaoDeFTO>(tipo);
        j->AdicionarArquivoDeCamposPadrao(QStringLiteral("DOC"), campos);
        j->DefinirModelo(modelo);
        return j;
    }
    // linhas and colunas are read at this call, so a test that changes them must do it before
    // starting the job. colunas goes in twice, as the width of the page and as the columns per
    // sheet, so the page is not split.
    void iniciar(ImpressaoDeFTO &j, int destino = TImpressora::Arquivo, bool direta = false)
    {
        j.Iniciar(QFont(), linhas, colunas, destino, direta, QString(), QStringLiteral("Teste"), colunas, true, 0,
                  QStringLiteral("Matricial"));
    }
    // Call this before each document, because printing one clears the values. The date field is
    // left alone.
    void valores(const QString &nome, double valor)
    {
        campos[0]->Valor = nome;
        campos[1]->Valor = valor;
    }
    // The file is cut by the current linhas and colunas, which must still be the ones the job was
    // started with.
    Paginas paginas() const { return LerPaginas(testsupport::LerArquivo(arquivo), linhas, colunas); }

    // A test that checks messages declares a presenter of its own, which then receives the boxes
    // in place of this one.
    ui::RecordingPresenter semCaixas;   // no box ever waits for an operator
    int linhas = 12;
    int colunas = 80;
    testsupport::PastaTemporaria tmp;
    QByteArray tmpAnterior;
    QString arquivo;
    TImpressora::TDialogoDoArquivo dialogoAnterior;
    TListaDeCamposPadrao campos;
};

// One layout and the outcome of starting a job with it. A tipo of 0 is a simple layout, printed
// document by document, and 1 is a layout with items.
struct CasoDeLeitura {
    // Becomes the end of the test's name, so it must be unique in the table and hold just letters,
    // digits and underscores.
    const char *nome;
    int tipo;
    QStringList modelo;
    QString mensagem;   // shown in the error box; empty when the layout reads
};

class LeituraDoModelo : public ImpressaoDeFTOTeste, public ::testing::WithParamInterface<CasoDeLeitura> {};

// A layout error is shown in a box and then raised as EAbort, so the caller stops without showing
// a second message. The exception carries no text to compare here; the box does.
TEST_P(LeituraDoModelo, MensagemComONumeroDaLinhaNoTexto)
{
    const CasoDeLeitura &c = GetParam();
    ui::RecordingPresenter caixas;
    auto j = job(c.tipo, c.modelo);
    // For a layout that reads, the absence of a box is checked as well as the absence of an
    // exception.
    if (c.mensagem.isEmpty()) {
        EXPECT_NO_THROW(iniciar(*j));
        EXPECT_TRUE(caixas.texts().isEmpty());
        return;
    }
    EXPECT_THROW(iniciar(*j), EAbort);
    EXPECT_EQ(caixas.texts(), QStringList{c.mensagem});
}

// These texts end in a blank, and each case appends the number of the line it expects.
const QString kDoc1 = QStringLiteral("Um FTO tipo simples pode ter no primeiro parâmetro, que indica quantidade de documentos por linha, os valores de 1 a 128, erro verificado na linha ");
const QString kDoc2 = QStringLiteral("Um FTO tipo simples pode ter no segundo parâmetro, que indica linhas entre documentos, os valores de 0 a 128, erro verificado na linha ");
const QString kDoc3 = QStringLiteral("Um FTO tipo simples pode ter no terceiro parâmetro, que indica colunas por documento, os valores de 1 a 128, erro verificado na linha ");
const QString kIt1 = QStringLiteral("Um FTO tipo itens pode ter no primeiro parâmetro, que indica modo de emissão das linhas do rodapé, os valores 0 para posicionamento fixo ou 1 para posicionamento relativo ao último item emitido, erro verificado na linha ");
// The value -1 is valid here, though not in the same parameter of a simple layout: it asks for a
// new page between documents.
const QString kIt2 = QStringLiteral("Um FTO tipo itens pode ter no segundo parâmetro, que indica linhas entre documentos, os valores de 0 a 128 ou -1 para indicar nova página, erro verificado na linha ");
// Raised when the element has too few parts to hold an expression, as in "0;0".
const QString kIndefinida = QStringLiteral("Expressão indefinida, erro verificado na linha ");
// Covers a line, column or length that is missing, not a whole number or out of range.
const QString kIrregular = QStringLiteral("Posicionamento irregular, erro verificado na linha ");

QStringList com(const QStringList &cabeca, const QString &elemento = QStringLiteral("0;0;NOME;;10"))
{
    return cabeca + QStringList{elemento};
}

INSTANTIATE_TEST_SUITE_P(
    Casos, LeituraDoModelo,
    ::testing::Values(
        CasoDeLeitura{"simples_valido", 0, com({"* comentário", "", "128", "0", "1"}), {}},
        CasoDeLeitura{"simples_p1_zero", 0, com({"* c", "0", "1", "80"}), kDoc1 + "2"},
        CasoDeLeitura{"simples_p1_129", 0, com({"129", "1", "80"}), kDoc1 + "1"},
        CasoDeLeitura{"simples_p2_negativo", 0, com({"1", "-1", "80"}), kDoc2 + "2"},
        CasoDeLeitura{"simples_p2_129", 0, com({"1", "", "129", "80"}), kDoc2 + "3"},
        CasoDeLeitura{"simples_p3_zero", 0, com({"1", "1", "0"}), kDoc3 + "3"},
        CasoDeLeitura{"simples_p3_129", 0, com({"1", "1", "129"}), kDoc3 + "3"},
        CasoDeLeitura{"itens_valido", 1, com({"1", "-1", "-999"}), {}},
        CasoDeLeitura{"itens_p1_2", 1, com({"2", "0", "0"}), kIt1 + "1"},
        CasoDeLeitura{"itens_p1_negativo", 1, com({"-1", "0", "0"}), kIt1 + "1"},
        CasoDeLeitura{"itens_p2_menos2", 1, com({"0", "-2", "0"}), kIt2 + "2"},
        CasoDeLeitura{"itens_p2_129", 1, com({"0", "129", "0"}), kIt2 + "2"},
        CasoDeLeitura{"dois_campos", 0, com({"1", "1", "80"}, "0;0"), kIndefinida + "4"},
        CasoDeLeitura{"tres_campos", 0, com({"1", "1", "80"}, "0;0;NOME"), kIrregular + "4"},
        CasoDeLeitura{"quatro_campos", 0, com({"1", "1", "80"}, "0;0;NOME;"), kIrregular + "4"},
        CasoDeLeitura{"linha_1001", 0, com({"1", "1", "80"}, "1001;0;NOME;;10"), kIrregular + "4"},
        CasoDeLeitura{"linha_menos101", 1, com({"0", "0", "0"}, "-101;0;NOME;;10"), kIrregular + "4"},
        CasoDeLeitura{"linha_menos100", 1, com({"0", "0", "0"}, "-100;0;NOME;;10"), {}},
        CasoDeLeitura{"coluna_negativa", 0, com({"1", "1", "80"}, "0;-1;NOME;;10"), kIrregular + "4"},
        CasoDeLeitura{"coluna_1001", 0, com({"1", "1", "80"}, "0;1001;NOME;;10"), kIrregular + "4"},
        CasoDeLeitura{"comprimento_1001", 0, com({"1", "1", "80"}, "0;0;NOME;;1001"), kIrregular + "4"},
        CasoDeLeitura{"comprimento_negativo", 0, com({"1", "1", "80"}, "0;0;NOME;;-1"), kIrregular + "4"},
        CasoDeLeitura{"linha_com_letras", 0, com({"1", "1", "80"}, "a;0;NOME;;10"), kIrregular + "4"},
        CasoDeLeitura{"coluna_com_letras", 0, com({"1", "1", "80"}, "0;dez;NOME;;10"), kIrregular + "4"},
        CasoDeLeitura{"comprimento_com_sobra", 0, com({"1", "1", "80"}, "0;0;NOME;;10x"), kIrregular + "4"},
        CasoDeLeitura{"comprimento_decimal", 0, com({"1", "1", "80"}, "0;0;NOME;;1.5"), kIrregular + "4"},
        CasoDeLeitura{"so_o_sinal", 0, com({"1", "1", "80"}, "-;0;NOME;;10"), kIrregular + "4"},
        CasoDeLeitura{"campos_com_brancos", 0, com({"1", "1", "80"}, " 2 ; 5 ;NOME;; 10 "), {}},
        CasoDeLeitura{"linha_em_branco", 0, com({"1", "1", "80"}, " ;0;NOME;;10"), {}},
        CasoDeLeitura{"campos_a_mais", 0, com({"1", "1", "80"}, "0;0;NOME;x;10;sobra;mais"), {}}),
    [](const auto &info) { return std::string(info.param.nome); });

// These failures come as EErro with a text, without the box and EAbort of the reading errors.
TEST_F(ImpressaoDeFTOTeste, FalhasDoInicioSaoLevantadas)
{
    // Starts a fresh job for each layout and returns the text of its error, or an empty string
    // when the start succeeds.
    const auto erro = [&](int tipo, const QStringList &modelo) {
        auto j = job(tipo, modelo);
        try {
            iniciar(*j);
        } catch (const EErro &e) {
            return e.Mensagem();
        }
        return QString();
    };
    EXPECT_EQ(erro(0, {"1", "1", "80"}), QStringLiteral("Arquivo com modelo tipo FTO para emissão está vazio"));
    EXPECT_EQ(erro(1, {"0", "0", "0"}), QString()) << "an items layout without elements prints empty pages";
    EXPECT_EQ(erro(0, {"1", "1", "80", "*", "0;0;NOME;;10", "1;0;INEXISTENTE;;10"}),
              QStringLiteral("Expressão está incorreta na linha 6"));
    EXPECT_EQ(erro(0, {"1", "1", "80", "0;0;SOMA(NOME);;10"}), QStringLiteral("Expressão está incorreta na linha 4"));
    // A parameter that is not a number fails in the conversion itself, so the message quotes the
    // text and has no line number.
    EXPECT_EQ(erro(0, {"1", "um", "80", "0;0;NOME;;10"}), QStringLiteral("'um' não é um valor inteiro válido"));
    // Nesting past the engine's limit is refused with the line, never a crash of the parser.
    const QString aninhada = QStringLiteral("Expressão está incorreta na linha 5: expressão aninhada demais (mais de 512 níveis)");
    // Three shapes of nesting are tried: parentheses, function calls and a long sum. The sum of
    // 50000 terms has no brackets at all, yet it counts as nested because each "+" adds a level.
    const QString parenteses = QString(5000, u'(') + QStringLiteral("NOME") + QString(5000, u')');
    EXPECT_EQ(erro(0, {"1", "1", "80", "*", "0;0;" + parenteses + ";;10"}), aninhada);
    EXPECT_EQ(erro(0, {"1", "1", "80", "*", "0;0;" + QStringLiteral("UPPER(").repeated(5000) + "NOME" + QString(5000, u')') + ";;10"}),
              aninhada);
    EXPECT_EQ(erro(0, {"1", "1", "80", "*", "0;0;" + QStringLiteral("VALOR+").repeated(49999) + "VALOR;;10"}), aninhada);

    // This job has its fields but no layout was given to it.
    ImpressaoDeFTO semModelo(0);
    semModelo.AdicionarArquivoDeCamposPadrao(QStringLiteral("DOC"), campos);
    EXPECT_THROW(iniciar(semModelo), EErro);

    // The expression is the constant 1, which needs no field, and the start is still refused: at
    // least one set of fields must have been added.
    ImpressaoDeFTO semArquivos(0);
    semArquivos.DefinirModelo({"1", "1", "80", "0;0;1;;1"});
    try {
        iniciar(semArquivos);
        // Reached when no exception came, which would otherwise let the test pass in silence.
        ADD_FAILURE();
    } catch (const EErro &e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Não há tabela no banco de dados temporário para compilação do FTO"));
    }
}

TEST_F(ImpressaoDeFTOTeste, OperacoesForaDeOrdemOuDoTipoErrado)
{
    const auto mensagem = [](const std::function<void()> &f) {
        try {
            f();
        } catch (const EErro &e) {
            return e.Mensagem();
        }
        return QString();
    };
    // Both jobs are left unstarted for the checks that follow, which pin what is refused before
    // Iniciar. They are started further down, where the type of the layout decides.
    auto simples = job(0, {"1", "1", "80", "0;0;NOME;;10"});
    auto itens = job(1, {"0", "0", "0", "0;0;NOME;;10"});
    EXPECT_EQ(mensagem([&] { simples->ImprimirDocumento(); }), QStringLiteral("Estrutura de impressão ainda não foi iniciada"));
    EXPECT_EQ(mensagem([&] { itens->ImprimirItem(); }), QStringLiteral("Estrutura de impressão ainda não foi iniciada"));
    // An items layout takes a single copy, so 2 is refused for its type, while 0 is refused in a
    // simple layout for its value.
    EXPECT_EQ(mensagem([&] { itens->DefinirVias(2); }), QStringLiteral("Em FTOs com itens número de vias só pode ser um"));
    EXPECT_EQ(mensagem([&] { simples->DefinirVias(0); }), QStringLiteral("Número de vias deve ser maior ou igual a um"));
    EXPECT_EQ(mensagem([&] { itens->PedirTesteDePosicionamento(); }),
              QStringLiteral("Teste de posicionamento só é válido pata FTOs tipo simples"));
    // The message repeats the names as the caller wrote them, in lower case, although the search
    // itself ignores case, as the next check shows.
    EXPECT_EQ(mensagem([&] { simples->ObterCampoPadrao(QStringLiteral("doc"), QStringLiteral("falta")); }),
              QStringLiteral("CampoPadrao \"falta\" não foi encontrado no Alias \"doc\""));
    EXPECT_EQ(simples->ObterCampoPadrao(QStringLiteral("doc"), QStringLiteral("nome")), campos[0].get());
    // With false as the third argument a field that is not found gives null in place of the
    // exception.
    EXPECT_EQ(simples->ObterCampoPadrao(QStringLiteral("outro"), QStringLiteral("nome"), false), nullptr);

    iniciar(*simples);
    // The job is running now, so the refusal comes from the type: a simple layout has no head,
    // items and foot to open.
    EXPECT_EQ(mensagem([&] { simples->IniciarDocumento(); }), QStringLiteral("Este FTO é do tipo simples"));
    simples->Finalizar();
    simples->Finalizar();   // a second time does nothing
    iniciar(*itens);
    EXPECT_EQ(mensagem([&] { itens->ImprimirDocumento(); }), QStringLiteral("Este FTO é do tipo Itens"));
}

TEST_F(ImpressaoDeFTOTeste, DocumentosLadoALadoNaLinhaEOAvancoEntreLinhas)
{
    // Two per row, 40 columns apart; two lines between rows.
    auto j = job(0, {"* cheque", "2", "2", "40", "0;5;NOME;;10", "0;20;STR(VALOR,8,2);;8", "1;5;UPPER(NOME);;4"});
    iniciar(*j);
    // Two documents fill the first row and the third opens another, which shows both the step
    // across and the step down.
    for (const auto &[nome, valor] : {std::pair{"ana", 1.5}, {"bia", 22.0}, {"caio", 3.25}}) {
        valores(QString::fromLatin1(nome), valor);
        j->ImprimirDocumento();
    }
    j->Finalizar();
    const Paginas p = paginas();
    ASSERT_EQ(p.size(), 1u);
    // The second document adds its 40 columns: the name goes from 5 to 45. STR(VALOR,8,2) is
    // right-aligned in 8 columns, so "1.50" starts at 20 + 4 = 24 and "22.00" at 60 + 3 = 63.
    EXPECT_EQ(p[0][0], Colocar({{5, "ana"}, {24, "1.50"}, {45, "bia"}, {63, "22.00"}}));
    EXPECT_EQ(p[0][1], Colocar({{5, "ANA"}, {45, "BIA"}}));
    // The next row starts two blank lines below the last line printed.
    EXPECT_EQ(p[0][2], QString());
    EXPECT_EQ(p[0][3], QString());
    EXPECT_EQ(p[0][4], Colocar({{5, "caio"}, {24, "3.25"}}));
    EXPECT_EQ(p[0][5], QStringLiteral("     CAIO"));
}

TEST_F(ImpressaoDeFTOTeste, ViasFicamLadoALadoEOValorCortadoNoComprimento)
{
    // Three documents per row of 25 columns each, the same number as the copies asked for below.
    auto j = job(0, {"3", "0", "25", "0;0;NOME;;6", "0;7;VALOR;;12"});
    j->DefinirVias(3);
    iniciar(*j);
    valores(QStringLiteral("comprido demais"), 7);
    // One call prints the three copies, side by side in the places of three documents.
    j->ImprimirDocumento();
    j->Finalizar();
    // The name is cut to 6 characters. The number field of 12 columns starts at 7 and is
    // right-aligned, so "7.00" takes columns 15 to 18, and the next copy begins at 25.
    EXPECT_EQ(paginas().at(0).at(0),
              QStringLiteral("compri         7.00      compri         7.00      compri         7.00"));
}

TEST_F(ImpressaoDeFTOTeste, LinhaQueChegaAoFimDaPaginaECortadaENovaPaginaSegue)
{
    // Has to be set before the job starts, as the page height is fixed then.
    linhas = 6;
    // Each document takes lines 0, 1 and 3 of its row; the second's last line falls off the
    // page, and the third starts the next page.
    auto j = job(0, {"1", "0", "80", "-1;0;\"acima\";;5", "0;0;NOME;;10", "1;0;NOME;;10", "3;0;VALOR;;12"});
    iniciar(*j);
    valores(QStringLiteral("um"), 1);
    j->ImprimirDocumento();
    valores(QStringLiteral("dois"), 2);
    j->ImprimirDocumento();
    valores(QStringLiteral("tres"), 3);
    j->ImprimirDocumento();
    j->Finalizar();
    const Paginas p = paginas();
    ASSERT_EQ(p.size(), 2u);
    // A negative line is skipped above the top of the page; below a later base it lands above
    // that document.
    EXPECT_EQ(p[0], (QStringList{"um", "um", "", "acima   1.00", "dois", "dois"}));
    EXPECT_EQ(p[1], (QStringList{"tres", "tres", "", "        3.00", "", ""}));
}

TEST_F(ImpressaoDeFTOTeste, ValoresPadraoSaoLimposEntreDocumentos)
{
    auto j = job(0, {"1", "0", "80", "0;0;NOME;;10", "0;12;DTOC(EMISSAO);;10"});
    iniciar(*j);
    campos[0]->Valor = QStringLiteral("primeiro");
    campos[2]->Valor = QDate(2026, 12, 17);
    j->ImprimirDocumento();
    // The clearing is seen on the field object itself, since the job prints from the same one.
    EXPECT_FALSE(campos[0]->Valor.isValid());
    // No values are set on purpose. The name prints as blanks and the date as its empty picture, "
    // /  /", from column 12, which puts the first bar at column 14.
    j->ImprimirDocumento();
    // 30 December 1899 is day zero of the date type used in Delphi, and it prints like an empty
    // date.
    campos[2]->Valor = QDate(1899, 12, 30);
    j->ImprimirDocumento();
    j->Finalizar();
    const Paginas p = paginas();
    EXPECT_EQ(p[0][0], QStringLiteral("primeiro    17/12/2026"));
    EXPECT_EQ(p[0][1], QStringLiteral("              /  /")) << "the next document's values start empty";
    EXPECT_EQ(p[0][2], QStringLiteral("              /  /"));
}

TEST_F(ImpressaoDeFTOTeste, ItensComCabecalhoRodapeEQuebraNoDecimoPrimeiro)
{
    linhas = 20;
    // Head on lines 0-1, each item one line below the last, the foot at fixed line 18.
    auto j = job(1, {"0", "0", "0", "0;0;\"PEDIDO \"+NOME;;0", "1;0;\"----\";;0", "-1;2;STR(VALOR,6,2);;0",
                     "18;0;\"Total \"+NOME;;3", "19;0;\"x\";;253"});
    iniciar(*j);
    // The head prints from the values present when the document is opened, so they are set first.
    campos[0]->Valor = QStringLiteral("P1");
    j->IniciarDocumento();
    for (int i = 1; i <= 11; ++i) {
        // The name is set for each item because the eleventh one also prints a foot and a head,
        // and both use the values of that moment.
        campos[0]->Valor = QStringLiteral("P1");
        campos[1]->Valor = i;
        j->ImprimirItem();
    }
    campos[0]->Valor = QStringLiteral("P1");
    j->FinalizarDocumento();
    EXPECT_FALSE(campos[0]->Valor.isValid());
    j->Finalizar();
    const Paginas p = paginas();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0][0], QStringLiteral("PEDIDO P1"));
    EXPECT_EQ(p[0][1], QStringLiteral("----"));
    EXPECT_EQ(p[0][2], QStringLiteral("    1.00"));
    EXPECT_EQ(p[0][11], QStringLiteral("   10.00"));
    EXPECT_EQ(p[0][12], QString());
    EXPECT_EQ(p[0][18], QStringLiteral("Tot")) << "the foot keeps the item's values at the page break";
    EXPECT_EQ(p[0][19], QString()) << "a length of 253 never prints";
    EXPECT_EQ(p[1][0], QStringLiteral("PEDIDO P1"));
    EXPECT_EQ(p[1][2], QStringLiteral("   11.00"));
    EXPECT_EQ(p[1][18], QStringLiteral("Tot"));
}

TEST_F(ImpressaoDeFTOTeste, RodapeRelativoAoUltimoItem)
{
    auto j = job(1, {"1", "0", "0", "0;0;NOME;;0", "-1;0;STR(VALOR,4,0);;0", "2;0;\"fim\";;0"});
    iniciar(*j);
    campos[0]->Valor = QStringLiteral("cab");
    j->IniciarDocumento();
    for (int i = 1; i <= 3; ++i) {
        campos[1]->Valor = i;
        j->ImprimirItem();
    }
    j->FinalizarDocumento();
    j->Finalizar();
    EXPECT_EQ(paginas().at(0).mid(0, 7), (QStringList{"cab", "   1", "   2", "   3", "", "fim", ""}));
}

TEST_F(ImpressaoDeFTOTeste, TesteDePosicionamentoImprimeDuasLinhasDeAsteriscos)
{
    // The workstation's list of printers is replaced by a known one, so the result does not depend
    // on the machine.
    report::PrinterCatalogSource catalogo = report::setPrinterCatalogSource(
        [] { return report::PrinterCatalog{{QStringLiteral("Matricial")}, QStringLiteral("Matricial")}; });
    os::RawPrintCapture fila;
    ui::RecordingPresenter caixas;
    // The question comes back after each test print: the first answer prints, the second goes on
    // with the job.
    caixas.answers = {ui::ModalResult::Yes, ui::ModalResult::No};
    linhas = 8;
    auto j = job(0, {"2", "1", "30", "0;2;NOME;;5", "1;0;VALOR;;3"});
    // The request is stored and takes effect inside Iniciar, so it must come before the start.
    j->PedirTesteDePosicionamento();
    iniciar(*j, TImpressora::Impressora, true);
    j->Finalizar();
    // The list is put back before the assertions, so that one which ends the test early cannot
    // leave it changed.
    report::setPrinterCatalogSource(catalogo);
    EXPECT_EQ(caixas.texts(), (QStringList{"Fazer teste de posicionamento ?", "Fazer teste de posicionamento ?"}));
    ASSERT_EQ(fila.documents.size(), 1);
    EXPECT_EQ(fila.documents[0].bytes, QByteArray("  *****                         *****\r\n"
                                                  "***                           ***\r\n"
                                                  "\r\n"
                                                  "  *****                         *****\r\n"
                                                  "***                           ***\r\n"
                                                  "\r\n\r\n\r\n\f"));
}

TEST_F(ImpressaoDeFTOTeste, CancelarOTesteAbandonaSemImprimir)
{
    report::PrinterCatalogSource catalogo = report::setPrinterCatalogSource(
        [] { return report::PrinterCatalog{{QStringLiteral("Matricial")}, QStringLiteral("Matricial")}; });
    os::RawPrintCapture fila;
    ui::RecordingPresenter caixas;
    caixas.answers = {ui::ModalResult::Cancel};
    auto j = job(0, {"1", "1", "30", "0;0;NOME;;5"});
    j->PedirTesteDePosicionamento();
    EXPECT_THROW(iniciar(*j, TImpressora::Impressora, true), EAbort);
    // Destroying the job before the check lets its closing run too, so bytes sent at that point
    // would be caught.
    j.reset();
    report::setPrinterCatalogSource(catalogo);
    EXPECT_EQ(caixas.texts(), QStringList{"Fazer teste de posicionamento ?"});
    // A queue document may have been opened by then; what matters is that nothing was written to
    // it.
    for (const auto &d : fila.documents)
        EXPECT_TRUE(d.bytes.isEmpty());
}

TEST_F(ImpressaoDeFTOTeste, EsqueletoDeNovoModeloLinhaALinha)
{
    auto simples = job(0, {});
    // The frames follow the text they close: 43 asterisks for the title line and 34 for the table
    // of fields. The default parameters are there but no element is, so a simple layout needs at
    // least one added before it can start.
    const QStringList esperado{
        QString(43, u'*'),
        "* Formato de documento só texto sem itens *",
        QString(43, u'*'),
        "",
        "* Informe abaixo o número de documentos por linha",
        "1",
        "* Informe abaixo o número de linhas entre documentos",
        "1",
        "* Informe abaixo o número de colunas por documento",
        "80",
        "",
        "*",
        "* Abaixo estão listados todos os campos disponíveis para uso nas expressões",
        "*",
        QString(34, u'*'),
        "* Alias: DOC",
        "*",
        "* Campo      Tipo Tamanho Decimais",
        "*",
        "* NOME       C         20        0",
        "* VALOR      N         12        2",
        "* EMISSAO    D          8        0",
        QString(34, u'*'),
        "*",
        "* Informe abaixo a posição e o formato de cada elemento a ser impresso",
        "* digitando linha;coluna;expressão;picture;comprimento",
        "*",
        ""};
    EXPECT_EQ(simples->TextoDeNovoModelo(), esperado);
    for (const QString &l : esperado.mid(19, 3))
        EXPECT_EQ(l.size(), 34);

    const QStringList itens = job(1, {})->TextoDeNovoModelo();
    EXPECT_EQ(itens[1], QStringLiteral("* Formato de documento só texto com itens *"));
    // These six lines are the parameters of an items layout with their defaults, 1, 1 and 0, each
    // under the comment that explains it.
    EXPECT_EQ(itens.mid(4, 6),
              (QStringList{"* Informe abaixo se as linhas do rodapé tem valor fixo digitando 0 ou relativo ao cabeçalho digitando 1",
                           "1", "* Informe abaixo o número de linhas entre documentos ou digite -1 para avanço de página",
                           "1", "* Reservado para uso futuro", "0"}));
}

}
