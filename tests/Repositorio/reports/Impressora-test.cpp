// The raw text printer: the page buffer, raw bytes to a queue, the operator's file, the spool
// file of the page window and the drawn pages.
#include "Repositorio/reports/Impressora.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/SistemaOperacional.h"
#include "Repositorio/forms/evolucao/Evolucao.h"
#include "platform/os/RawPrinting.h"
#include "platform/report/Printing.h"
#include "platform/ui/RecordingPresenter.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Returns the text of the EErro raised by f, or an empty string when nothing was raised. An
// exception of another type goes through and fails the test, so an abort cannot pass for a
// message.
QString mensagem(const std::function<void()> &f)
{
    try {
        f();
    } catch (const EErro &e) {
        return e.Mensagem();
    }
    return {};
}

// The drawing tests print with this font and also measure it to work out where words should land,
// so both sides have to take it from here.
QFont fonteFixa()
{
    QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    f.setPointSize(8);
    return f;
}

// A printer queue that keeps the bytes, with a default printer of the workstation.
class ComFila : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The default printer has another name than the one direta() uses, so a test can tell a
        // chosen queue from the default.
        catalogoAnterior = report::setPrinterCatalogSource(
            [] { return report::PrinterCatalog{{QStringLiteral("Padrao"), QStringLiteral("Matricial")}, QStringLiteral("Padrao")}; });
    }
    // The list is a hook of the process, so it goes back to what the next test expects.
    void TearDown() override { report::setPrinterCatalogSource(catalogoAnterior); }

    // Builds a raw printer, whose pages go to the queue as bytes. Opening the queue is part of the
    // construction, so a bad queue fails here. An empty fila asks for the default printer.
    std::unique_ptr<TImpressora> direta(int linhas, int colunas, const QString &inicial, bool avanco,
                                        const QString &fila = QStringLiteral("Matricial"))
    {
        return std::make_unique<TImpressora>(QFont(), linhas, colunas, TImpressora::Impressora, true, inicial,
                                             QStringLiteral("Teste"), colunas, avanco, 0, fila);
    }

    // Belongs to the fixture so that the capture is in place before a test opens its first queue.
    os::RawPrintCapture fila;
    report::PrinterCatalogSource catalogoAnterior;
};

struct CasoDeSobreposicao {
    const char *nome;
    QString texto;
    // The bytes of the text alone; the test adds the line end.
    QByteArray enviado;
};

class Sobreposicao : public ComFila, public ::testing::WithParamInterface<CasoDeSobreposicao> {};

// The mark is struck over the letter: "á" goes out as "a", a backspace and an apostrophe, which
// share one column on paper.
TEST_P(Sobreposicao, CadaLetraAcentuadaSaiComoLetraRetrocessoEMarca)
{
    const CasoDeSobreposicao &c = GetParam();
    // One line, no initial string and no form feed, so the captured bytes are the text and its
    // line end.
    auto imp = direta(1, 20, {}, false);
    // The order that printing needs: start the job, start a page, write into its buffer, finish
    // the page, which sends it, and close.
    imp->IniciarTrabalho();
    imp->IniciarPagina();
    imp->Imprimir(0, 0, c.texto);
    imp->FinalizarPagina(true);
    // Fechar takes over the printer, so imp is empty afterwards. The queue document is checked
    // once it has been closed.
    TImpressora::Fechar(std::move(imp), false);
    ASSERT_EQ(fila.documents.size(), 1);
    EXPECT_EQ(fila.documents[0].bytes, c.enviado + "\r\n");
}

// The widening into three bytes happens on sending, not in the page buffer: the ten letters of the
// first case take 10 of the 20 columns but give 30 bytes. The ordinals become plain letters with
// no mark. Blanks at the end of a line are dropped, while those at its start and between words
// stay.
INSTANTIATE_TEST_SUITE_P(
    Tabela, Sobreposicao,
    ::testing::Values(
        CasoDeSobreposicao{"Agudo", QStringLiteral("áÁéÉíÍóÓúÚ"),
                           QByteArray("a\b'A\b'e\b'E\b'i\b'I\b'o\b'O\b'u\b'U\b'")},
        CasoDeSobreposicao{"Til", QStringLiteral("ãÃõÕ"), QByteArray("a\b~A\b~o\b~O\b~")},
        CasoDeSobreposicao{"Circunflexo", QStringLiteral("âÂêÊôÔ"), QByteArray("a\b^A\b^e\b^E\b^o\b^O\b^")},
        CasoDeSobreposicao{"Grave", QStringLiteral("àÀèÈìÌòÒ"), QByteArray("a\b`A\b`e\b`E\b`i\b`I\b`o\b`O\b`")},
        CasoDeSobreposicao{"Cedilha", QStringLiteral("çÇ"), QByteArray("c\b,C\b,")},
        CasoDeSobreposicao{"Trema", QStringLiteral("üÜ"), QByteArray("u\b\"U\b\"")},
        CasoDeSobreposicao{"Ordinais", QStringLiteral("1º 2ª"), QByteArray("1o 2a")},
        // Letters outside the table go as their Windows-1252 byte.
        CasoDeSobreposicao{"ForaDaTabela", QStringLiteral("ñ û €"), QByteArray("\xF1 \xFB \x80")},
        CasoDeSobreposicao{"BrancosNoFimSomem", QStringLiteral("  a  b    "), QByteArray("  a  b")},
        CasoDeSobreposicao{"LinhaEmBranco", QString(), QByteArray()}),
    [](const auto &info) { return std::string(info.param.nome); });

// A page setup and the bytes one page should send. avanco asks for a form feed at the end of a
// page, and ejetar is what FinalizarPagina receives.
struct CasoDePagina {
    const char *nome;
    int linhas;
    QString inicial;
    bool avanco, ejetar;
    QByteArray enviado;
};

class PaginaBruta : public ComFila, public ::testing::WithParamInterface<CasoDePagina> {};

// "abc" on the first line and "de" at column 2 of the second: the current line is then 1.
TEST_P(PaginaBruta, StringInicialLinhasEAvanco)
{
    const CasoDePagina &c = GetParam();
    auto imp = direta(c.linhas, 8, c.inicial, c.avanco);
    imp->IniciarTrabalho();
    // Two pages show that the initial string and the form feed go out again for each page and not
    // once per job.
    for (int pagina = 0; pagina < 2; ++pagina) {
        imp->IniciarPagina();
        imp->Imprimir(0, 0, QStringLiteral("abc"));
        // The column comes first and the line second.
        imp->Imprimir(2, 1, QStringLiteral("de"));
        imp->FinalizarPagina(c.ejetar);
    }
    TImpressora::Fechar(std::move(imp), false);
    ASSERT_EQ(fila.documents.size(), 1);
    const os::CapturedRawDocument &d = fila.documents[0];
    EXPECT_EQ(d.printer, QStringLiteral("Matricial"));
    // The queue document has a fixed name, not the title "Teste" given to the printer.
    EXPECT_EQ(d.name, QStringLiteral("ImpDir"));
    EXPECT_TRUE(d.ended);
    EXPECT_EQ(d.bytes, c.enviado + c.enviado);
}

// The third line is blank, yet its line end is sent, because an ejected page goes out at its full
// height.
const QByteArray kPagina3 = "abc\r\n  de\r\n\r\n";

// "27,15" becomes the bytes 1B 0F. In " 27 x300;65" the 300 keeps its low byte, 300 - 256 = 44 or
// 2C, and 65 is "A". Without eject the blank third line is held back too, even with avanco on. The
// 66-line page has two lines of text and 64 bare line ends. The literals are split after a hex
// escape because C++ would otherwise read a following "a", "b" or "A" as another hex digit.
INSTANTIATE_TEST_SUITE_P(
    Tabela, PaginaBruta,
    ::testing::Values(
        CasoDePagina{"InicialEAvanco", 3, QStringLiteral("27,15"), true, true, "\x1B\x0F" + kPagina3 + "\f"},
        CasoDePagina{"SemInicialSemAvanco", 3, QString(), false, true, kPagina3},
        // Without eject only the lines up to the current one go, and no form feed.
        CasoDePagina{"SemEjetar", 3, QStringLiteral("27,15"), true, false, QByteArray("\x1B\x0F" "abc\r\n  de\r\n")},
        // Any other character separates the numbers; each keeps its low byte.
        CasoDePagina{"NumerosSeparadosPorQualquerCoisa", 3, QStringLiteral(" 27 x300;65"), false, true,
                     QByteArray("\x1B\x2C" "A") + kPagina3},
        CasoDePagina{"SessentaESeisLinhasSemAvanco", 66, QString(), false, true,
                     QByteArray("abc\r\n  de\r\n") + QByteArray("\r\n").repeated(64)}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST_F(ComFila, FilaEscolhidaPadraoEErrosDaFila)
{
    // The default printer when none was chosen; the chosen one otherwise.
    auto padrao = direta(1, 4, {}, false, QString());
    padrao->IniciarTrabalho();
    padrao->IniciarPagina();
    padrao->FinalizarPagina(true);
    TImpressora::Fechar(std::move(padrao), false);
    ASSERT_EQ(fila.documents.size(), 1);
    EXPECT_EQ(fila.documents[0].printer, QStringLiteral("Padrao"));

    // The queue is opened by the constructor, so the error comes without a job being started.
    fila.missing = {QStringLiteral("Sumida")};
    EXPECT_EQ(mensagem([&] { direta(1, 4, {}, false, QStringLiteral("Sumida")); }),
              QStringLiteral("Erro ao tentar abrir impressora Sumida"));

    // With no printers listed there is no default to fall back on, and an empty name fails.
    // TearDown still restores the list that was there before the test.
    report::setPrinterCatalogSource([] { return report::PrinterCatalog{}; });
    EXPECT_EQ(mensagem([&] { direta(1, 4, {}, false, QString()); }),
              QStringLiteral("Erro ao buscar informação sobre a porta da impressora"));

    // The queue refuses the first byte. Starting the page and writing the text succeed because
    // they touch the buffer alone; the failure appears when the page is sent.
    fila.failAfterBytes = 0;
    auto falha = direta(1, 4, {}, false);
    falha->IniciarTrabalho();
    falha->IniciarPagina();
    falha->Imprimir(0, 0, QStringLiteral("x"));
    EXPECT_EQ(mensagem([&] { falha->FinalizarPagina(true); }), QStringLiteral("Erro ao tentar imprimir caracter"));
}

// The file and spool destinations run in a temporary folder of the test's own.
class ComPastaTemporaria : public ::testing::Test {
protected:
    void SetUp() override
    {
        tmpAnterior = qgetenv("TMPDIR");
        qputenv("TMPDIR", tmp.caminho().toLocal8Bit());
        // The lambda reads arquivoEscolhido at the moment a printer is created, so a test sets the
        // name first. An empty name stands for an operator who cancelled.
        dialogoAnterior = TImpressora::DefinirDialogoDoArquivo([this](QWidget *) { return arquivoEscolhido; });
    }
    void TearDown() override
    {
        // The dialog is restored because the lambda points into this fixture.
        TImpressora::DefinirDialogoDoArquivo(dialogoAnterior);
        qputenv("TMPDIR", tmpAnterior);
    }
    // Builds a printer for a destination other than a raw queue, 66 lines of 80 columns unless
    // told otherwise, with the columns per sheet equal to the width.
    std::unique_ptr<TImpressora> criar(int destino, int linhas = 66, int colunas = 80)
    {
        return std::make_unique<TImpressora>(QFont(), linhas, colunas, destino, false, QString(),
                                             QStringLiteral("Relatório"), colunas, true, 0);
    }
    // Two pages, as the golden file holds them.
    static void imprimirDuasPaginas(TImpressora &imp)
    {
        imp.IniciarTrabalho();
        imp.IniciarPagina();
        imp.Imprimir(0, 0, QStringLiteral("Relatório de teste"));
        // Ten letters from column 75 of 80: "ABCDE" fits and the rest is cut at the end of the
        // line.
        imp.Imprimir(75, 1, QStringLiteral("ABCDEFGHIJ"));
        // The last line of the page, and a text of 15 characters that ends exactly in the last
        // column, 65 + 15 = 80.
        imp.Imprimir(65, 65, QStringLiteral("Total: 1.234,56"));
        imp.ImprimirRepetido(10, 30, u'=', 20);
        imp.FinalizarPagina(true);
        imp.IniciarPagina();
        imp.Imprimir(36, 10, QStringLiteral("Página 2"));
        // Finished without eject, unlike the first page. The file and the spool still receive the
        // page at its full size.
        imp.FinalizarPagina(false);
    }
    // Lists files, hidden ones included, but not folders, so a private folder made inside the
    // shared one does not count.
    QStringList arquivosNaPastaCompartilhada() const
    {
        return QDir(tmp.caminho()).entryList(QDir::Files | QDir::Hidden);
    }

    testsupport::PastaTemporaria tmp;
    QByteArray tmpAnterior;
    QString arquivoEscolhido;
    TImpressora::TDialogoDoArquivo dialogoAnterior;
};

TEST_F(ComPastaTemporaria, ArquivoIgualAoDeReferenciaSemByteZeroPorPagina)
{
    arquivoEscolhido = tmp.caminho(QStringLiteral("saida.txt"));
    auto imp = criar(TImpressora::Arquivo);
    // Raw printing was not asked for, but a text file is written as raw text, so the printer
    // reports it as direct.
    EXPECT_TRUE(imp->Direta());
    imprimirDuasPaginas(*imp);
    TImpressora::Fechar(std::move(imp), false);
    const QByteArray gravado = testsupport::LerArquivo(arquivoEscolhido);
    // A page is 66 * (80 + 2) = 5412 bytes. The size is checked first because a difference there
    // is easier to read than one in the content.
    EXPECT_EQ(gravado.size(), 2 * 5412);
    // The reference file is found through TESSELA_SOURCE_DIR, which has to name the root of the
    // sources when the tests run.
    EXPECT_EQ(gravado, testsupport::LerArquivo(qEnvironmentVariable("TESSELA_SOURCE_DIR")
                                               + QStringLiteral("/tests/Repositorio/reports/impressora/duas-paginas-66x80.txt")));
}

// On a full disk the operator's file is refused with the reason, at the page that did not
// fit, and nothing is left of it: an older file of that name stays as it was.
TEST_F(ComPastaTemporaria, ArquivoEmDiscoCheioNaoFicaCortado)
{
    arquivoEscolhido = tmp.caminho(QStringLiteral("saida.txt"));
    {
        // The inner block closes the file, so the old content is on disk before the printer is
        // created.
        QFile f(arquivoEscolhido);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("antes");
    }
    const QString cheio = QStringLiteral("Não foi possível gravar o arquivo \"%1\": o arquivo passou do tamanho que o sistema permite")
                              .arg(arquivoEscolhido);
    // A page takes 5412 bytes: 100 is too little for the first, and 6000 holds the first but not
    // the 10824 of both.
    for (const long long espaco : {100LL, 6000LL}) { // the first page does not fit; the second does not
        auto imp = criar(TImpressora::Arquivo);
        {
            // The limit lasts for this block, so the checks after it can read and list files
            // normally.
            const testsupport::DiscoCheio disco(espaco);
            // Printing and closing are both inside the call, so the error counts whichever of the
            // two raises it.
            EXPECT_EQ(mensagem([&] {
                          imprimirDuasPaginas(*imp);
                          TImpressora::Fechar(std::move(imp), false);
                      }),
                      cheio)
                << espaco;
        }
        // When a page fails, imp still holds the printer. It is destroyed here so that its own
        // cleaning up has happened before the folder is examined.
        imp.reset();
        EXPECT_EQ(testsupport::LerArquivo(arquivoEscolhido), QByteArray("antes")) << espaco;
        // The listing also shows that no partial file under another name stays in the folder.
        EXPECT_EQ(arquivosNaPastaCompartilhada(), QStringList{QStringLiteral("saida.txt")}) << espaco;
    }
}

TEST_F(ComPastaTemporaria, ArquivoCanceladoOuImpossivel)
{
    // Cancelling raises EAbort, which carries no message for the operator. A path that cannot be
    // created is a real error and names the file. Both come from the constructor.
    arquivoEscolhido.clear();
    EXPECT_THROW(criar(TImpressora::Arquivo), EAbort);
    arquivoEscolhido = tmp.caminho(QStringLiteral("nao/existe/saida.txt"));
    EXPECT_EQ(mensagem([&] { criar(TImpressora::Arquivo); }),
              QStringLiteral("Erro ao tentar criar arquivo \"%1\"").arg(arquivoEscolhido));
}

TEST_F(ComPastaTemporaria, SpoolNaPastaPrivadaLidoPorPaginaEApagadoAoFechar)
{
    // For the screen the pages go to a spool file that exists from the construction on.
    auto imp = criar(TImpressora::Tela);
    const QString spool = imp->NomeDoArquivo();
    // The spool holds the contents of reports, so it lives in the user's private folder and not in
    // the shared temporary one.
    EXPECT_EQ(QFileInfo(spool).absolutePath(), QFileInfo(ObterPastaTempQVR()).absoluteFilePath());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^AQR\\d{5}\\.\\$\\$\\$$")).match(QFileInfo(spool).fileName()).hasMatch());
    // Masks the folder's permissions with the read and write bits of group and others; the result
    // must be empty.
    EXPECT_EQ(QFileInfo(QFileInfo(spool).absolutePath()).permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup),
              QFile::Permissions());
    EXPECT_TRUE(arquivosNaPastaCompartilhada().isEmpty());

    imprimirDuasPaginas(*imp);
    imp->IniciarPagina();
    imp->Imprimir(0, 0, QStringLiteral("terceira"));
    imp->FinalizarPagina(true);
    EXPECT_EQ(imp->NumeroDePaginas(), 3);
    // A spooled page has one byte more than a page of the operator's file, the closing zero: 5412
    // + 1 = 5413.
    EXPECT_EQ(QFileInfo(spool).size(), 3 * 5413);

    const QByteArray referencia = testsupport::LerArquivo(
        qEnvironmentVariable("TESSELA_SOURCE_DIR") + QStringLiteral("/tests/Repositorio/reports/impressora/duas-paginas-66x80.txt"));
    // Pages count from 1 and are read out of order, so each read has to find its own position in
    // the file. The second page of the reference starts at byte 5412.
    imp->LerPagina(2);
    EXPECT_EQ(imp->BufferDaPagina(), referencia.mid(5412) + '\0');
    imp->LerPagina(1);
    EXPECT_EQ(imp->BufferDaPagina(), referencia.left(5412) + '\0');
    // A page past the end is not an error. The buffer comes back full of zeros, so the page read
    // before does not stay in it.
    imp->LerPagina(4);
    EXPECT_EQ(imp->BufferDaPagina(), QByteArray(5413, '\0'));
    // Loads a real page first, so that the zeros checked after the failed read can only come from
    // that read.
    imp->LerPagina(3);
    // Page 0 would lie before the start of the file, so positioning fails, and the buffer is
    // emptied as well.
    EXPECT_EQ(mensagem([&] { imp->LerPagina(0); }), QStringLiteral("Erro ao tentar posicionamento em arquivo temporário"));
    EXPECT_EQ(imp->BufferDaPagina(), QByteArray(5413, '\0'));

    TImpressora::Fechar(std::move(imp), false);
    EXPECT_FALSE(QFileInfo::exists(spool));
    EXPECT_TRUE(arquivosNaPastaCompartilhada().isEmpty());
}

TEST_F(ComPastaTemporaria, FecharComMostrarEntregaAJanelaOuAvisa)
{
    std::unique_ptr<TImpressora> recebida;
    // Stands in for the page window. Taking the unique_ptr makes this test the owner of the
    // printer, as the window would be.
    const auto anterior = TImpressora::DefinirJanelaDePaginas([&](std::unique_ptr<TImpressora> i) { recebida = std::move(i); });
    ui::RecordingPresenter caixas;

    auto vazia = criar(TImpressora::Tela);
    const QString spoolVazio = vazia->NomeDoArquivo();
    // A job without pages has nothing to show: the operator gets a message, no window opens and
    // the spool is deleted.
    vazia->IniciarTrabalho();
    TImpressora::Fechar(std::move(vazia), true);
    EXPECT_EQ(caixas.texts(), QStringList{QStringLiteral("Nenhum registro foi selecionado")});
    EXPECT_FALSE(recebida);
    EXPECT_FALSE(QFileInfo::exists(spoolVazio));

    auto imp = criar(TImpressora::Tela);
    const QString spool = imp->NomeDoArquivo();
    imprimirDuasPaginas(*imp);
    // With pages, the printer is handed to the window. The spool must outlive Fechar, because the
    // window reads its pages from it.
    TImpressora::Fechar(std::move(imp), true);
    ASSERT_TRUE(recebida);
    EXPECT_EQ(recebida->NumeroDePaginas(), 2);
    EXPECT_EQ(recebida->Titulo(), QStringLiteral("Relatório"));
    EXPECT_TRUE(QFileInfo::exists(spool));
    // The spool goes away with its owner, here when the window would let go of the printer.
    recebida.reset();
    EXPECT_FALSE(QFileInfo::exists(spool));
    // Still the one box of the empty job: showing pages adds none.
    EXPECT_EQ(caixas.shown.size(), 1u);
    TImpressora::DefinirJanelaDePaginas(anterior);
}

struct CasoDePosicao {
    const char *nome;
    int coluna, linha;
    QString texto;
    // The largest number of characters to print, or -1 for no limit besides the end of the line.
    int maximo;
    int linhaEsperada;          // the line whose text is checked, or -1: the page stays blank
    QByteArray textoEsperado;   // that line's 10 columns
};

class Posicao : public ComPastaTemporaria, public ::testing::WithParamInterface<CasoDePosicao> {};

// A page of 3 lines of 10 columns: each print stays inside its line and inside the buffer.
TEST_P(Posicao, OTextoNuncaSaiDaSuaLinhaNemDaPagina)
{
    const CasoDePosicao &c = GetParam();
    auto imp = criar(TImpressora::Tela, 3, 10);
    imp->IniciarTrabalho();
    imp->IniciarPagina();
    imp->Imprimir(c.coluna, c.linha, c.texto, c.maximo);
    // The whole buffer is compared, 3 * (10 + 2) + 1 = 37 bytes, so a character written over a
    // line end or over the closing zero would show as well.
    QByteArray esperado;
    for (int l = 0; l < 3; ++l)
        esperado += (l == c.linhaEsperada ? c.textoEsperado : QByteArray(10, ' ')) + "\r\n";
    esperado += '\0';
    EXPECT_EQ(imp->BufferDaPagina(), esperado);
}

// At column 7 of 10, "abcdef" leaves "abc"; at column 10 nothing prints, or it would land on the
// line end. A limit of 30 on a text of 2 prints just the 2. A negative column drops the whole text
// and does not print the part that would fall inside. The 100 characters on line -1 are long
// enough to run over the whole 37-byte buffer if the line were not checked first.
INSTANTIATE_TEST_SUITE_P(
    Tabela, Posicao,
    ::testing::Values(
        CasoDePosicao{"Inteiro", 2, 1, QStringLiteral("abc"), -1, 1, "  abc     "},
        CasoDePosicao{"Maximo", 0, 0, QStringLiteral("abcdef"), 3, 0, "abc       "},
        CasoDePosicao{"MaximoMaiorQueOTexto", 0, 0, QStringLiteral("ab"), 30, 0, "ab        "},
        CasoDePosicao{"CortadoNoFimDaLinha", 7, 0, QStringLiteral("abcdef"), -1, 0, "       abc"},
        CasoDePosicao{"NaColunaDaLargura", 10, 0, QStringLiteral("abc"), -1, -1, {}},
        CasoDePosicao{"UltimaLinhaCortada", 8, 2, QStringLiteral("xyz"), -1, 2, "        xy"},
        CasoDePosicao{"LinhaDepoisDaPagina", 0, 3, QStringLiteral("abc"), -1, -1, {}},
        CasoDePosicao{"ColunaNegativa", -2, 1, QStringLiteral("abc"), -1, -1, {}},
        CasoDePosicao{"LinhaNegativa", 0, -1, QStringLiteral("abc"), -1, -1, {}},
        CasoDePosicao{"LonguissimoEmLinhaNegativa", 0, -1, QString(100, u'x'), -1, -1, {}}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST_F(ComPastaTemporaria, LinhaAtualEMargemSuperior)
{
    // The last two arguments turn the form feed off and set a top margin of 4 lines.
    auto imp = std::make_unique<TImpressora>(QFont(), 10, 10, TImpressora::Tela, false, QString(), QString(), 10,
                                             false, 4);
    imp->IniciarTrabalho();
    // The margin counts from the start of a page, so before one the current line is still 0.
    EXPECT_EQ(imp->LinhaAtual(), 0);
    imp->IniciarPagina();
    EXPECT_EQ(imp->LinhaAtual(), 4);
    imp->Imprimir(1, 7, QStringLiteral("a"));
    // Printing moves the current line to the line printed. An argument of -1 just asks for it,
    // while another value sets it, as the 2 below does.
    EXPECT_EQ(imp->LinhaAtual(-1), 7);
    EXPECT_EQ(imp->LinhaAtual(2), 2);
    // The margin is not taken off the height of the page.
    EXPECT_EQ(imp->LinhasPorPagina(), 10);
}

// The page window's print: spooled pages read back and sent again, raw, to the chosen queue.
class ImprimirPaginas : public ComPastaTemporaria {
protected:
    // Three spooled pages of two lines, for raw printing on the chosen queue.
    std::unique_ptr<TImpressora> spoolDeTresPaginas()
    {
        // The destination is the screen, so the pages are spooled, but raw printing, the initial
        // string and the queue are kept for when ImprimirPaginas sends them.
        auto imp = std::make_unique<TImpressora>(QFont(), 2, 6, TImpressora::Tela, true, QStringLiteral("27"),
                                                 QStringLiteral("Vias"), 6, true, 0, QStringLiteral("Matricial"));
        imp->IniciarTrabalho();
        for (int p = 1; p <= 3; ++p) {
            imp->IniciarPagina();
            imp->Imprimir(0, 0, QStringLiteral("pág %1").arg(p));
            imp->Imprimir(0, 1, QStringLiteral("fim"));
            imp->FinalizarPagina(true);
        }
        return imp;
    }
    static QByteArray pagina(int p, bool inteira = true)
    {
        // The expected bytes of a page: ESC from the initial string "27", "pág" with its accent
        // struck over, the two lines and the form feed. With inteira false the second line is
        // empty, but its line end and the form feed remain.
        return QByteArray("\x1Bpa\b'g ") + QByteArray::number(p) + (inteira ? "\r\nfim\r\n\f" : "\r\n\r\n\f");
    }
    os::RawPrintCapture fila;
};

// The page window's print: spooled pages read back and sent again, raw, to the chosen queue.
TEST_F(ImprimirPaginas, PaginasDoSpoolNaOrdemDasVias)
{
    auto imp = spoolDeTresPaginas();
    // The arguments after the font are the first page, the last page and the number of copies.
    // Copies come out as sets, 2 3 2 3, and not as 2 2 3 3.
    imp->ImprimirPaginas(QFont(), 2, 3, 2);
    ASSERT_EQ(fila.documents.size(), 1);
    EXPECT_EQ(fila.documents[0].printer, QStringLiteral("Matricial"));
    EXPECT_TRUE(fila.documents[0].ended);
    EXPECT_EQ(fila.documents[0].bytes, pagina(2) + pagina(3) + pagina(2) + pagina(3));

    fila.documents.clear();
    // An inverted range and zero copies do not even open a document on the queue.
    imp->ImprimirPaginas(QFont(), 3, 2, 1);
    imp->ImprimirPaginas(QFont(), 1, -1, 0);
    EXPECT_TRUE(fila.documents.isEmpty());
    // A last page of -1 means up to the end of the spool, so from 3 it prints page 3 alone.
    imp->ImprimirPaginas(QFont(), 3, -1, 1);
    ASSERT_EQ(fila.documents.size(), 1);
    EXPECT_EQ(fila.documents[0].bytes, pagina(3));

    // Another queue chosen in the page window's print dialog takes the pages instead.
    fila.documents.clear();
    // The name passed here applies in place of the queue given to the constructor.
    imp->ImprimirPaginas(QFont(), 1, 1, 1, QStringLiteral("Outra"));
    ASSERT_EQ(fila.documents.size(), 1);
    EXPECT_EQ(fila.documents[0].printer, QStringLiteral("Outra"));
    EXPECT_EQ(fila.documents[0].bytes, pagina(1));
}

TEST_F(ImprimirPaginas, CancelarEjetaAPaginaEmCursoEPara)
{
    auto imp = spoolDeTresPaginas();
    QStringList rotulos;
    QTimer vigia;
    // The print runs inside one call, so the test can act on it just through events. The timer
    // fires when the print lets events run, looks for the visible progress window and reads its
    // label.
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *evolucao = qobject_cast<TEvolucao *>(w); evolucao && evolucao->isVisible()) {
                const QString rotulo = evolucao->lblFase->text();
                // The timer fires many times per page, so a label is stored when it differs from
                // the last one.
                if (rotulos.isEmpty() || rotulos.last() != rotulo)
                    rotulos << rotulo;
                // Cancels at the last page of the second copy, so the bytes of three whole pages
                // come before the one cut short.
                if (rotulo == QStringLiteral("Imprimindo página 3 da 2ª vias"))
                    evolucao->PedidoDeCancelamento = true;
            }
    });
    // An interval of zero fires each time events are handled, so that no label is missed.
    vigia.start(0);
    imp->ImprimirPaginas(QFont(), 2, 3, 2);
    vigia.stop();
    EXPECT_EQ(rotulos, (QStringList{QStringLiteral("Aguarde..."), QStringLiteral("Imprimindo página 2 da 1ª vias"),
                                    QStringLiteral("Imprimindo página 3 da 1ª vias"),
                                    QStringLiteral("Imprimindo página 2 da 2ª vias"),
                                    QStringLiteral("Imprimindo página 3 da 2ª vias")}));
    ASSERT_EQ(fila.documents.size(), 1);
    // Cancelling closes the queue document in the normal way and raises no error.
    EXPECT_TRUE(fila.documents[0].ended);
    // The page under way stops after the line at which cancel was seen, and is still ejected.
    EXPECT_EQ(fila.documents[0].bytes, pagina(2) + pagina(3) + pagina(2) + pagina(3, false));
}

// Drawn pages go to a PDF printer in place of the system's.
class Desenhada : public ComPastaTemporaria {
protected:
    void SetUp() override
    {
        // The base goes first because it sets up the temporary folder and the dialog. TearDown
        // undoes the steps in reverse.
        ComPastaTemporaria::SetUp();
        pdf = tmp.caminho(QStringLiteral("desenho.pdf"));
        // Keeps the queue name asked for and returns a printer that writes a PDF, which the tests
        // examine with pdfinfo and pdftotext. Those programs must be installed.
        criadorAnterior = TImpressora::DefinirCriadorDeImpressoraDoSistema([this](const QString &fila) {
            filaPedida = fila;
            // The measuring functions below use the same resolution, which keeps their font
            // metrics comparable with the drawing.
            auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
            p->setOutputFormat(QPrinter::PdfFormat);
            p->setOutputFileName(pdf);
            return p;
        });
    }
    void TearDown() override
    {
        TImpressora::DefinirCriadorDeImpressoraDoSistema(criadorAnterior);
        ComPastaTemporaria::TearDown();
    }
    void imprimir(int colunas, int colunasPorPagina, int paginas)
    {
        // The destination is the printer without raw mode, which makes the pages drawn. colunas is
        // the width of the page and colunasPorPagina that of a sheet, so a wider page takes
        // several sheets.
        auto imp = std::make_unique<TImpressora>(fonteFixa(), 20, colunas, TImpressora::Impressora, false, QString(),
                                                 QString(), colunasPorPagina, false, 0, QStringLiteral("Laser"));
        imp->IniciarTrabalho();
        for (int p = 1; p <= paginas; ++p) {
            imp->IniciarPagina();
            imp->Imprimir(0, 0, QStringLiteral("INICIO%1").arg(p));
            imp->Imprimir(40, 5, QStringLiteral("MEIO%1").arg(p));
            // These words lie beyond column 80 and would be lost on a narrower page.
            if (colunas > 80) {
                imp->Imprimir(80, 10, QStringLiteral("FATIA%1").arg(p));
                // The five blanks put the word itself at column 100, which the test of slices
                // relies on.
                imp->Imprimir(95, 12, QStringLiteral("     ADIANTE%1").arg(p));
            }
            imp->FinalizarPagina(true);
        }
        TImpressora::Fechar(std::move(imp), false);
    }
    int paginasDoPdf() const
    {
        QProcess p;
        p.start(QStringLiteral("pdfinfo"), {pdf});
        p.waitForFinished();
        const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(p.readAllStandardOutput()));
        // -1 stands for no answer, so a missing program or file fails the comparison and is not
        // taken for zero pages.
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    }
    QString textoDaPagina(int pagina) const
    {
        QProcess p;
        // The same number is the first and the last page, which limits the text to one sheet.
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(pagina),
                                              QStringLiteral("-l"), QString::number(pagina), pdf, QStringLiteral("-")});
        p.waitForFinished();
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    // Where each word starts on a sheet, in points.
    QHash<QString, QPointF> posicoes(int pagina) const
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(pagina),
                                              QStringLiteral("-l"), QString::number(pagina), pdf, QStringLiteral("-")});
        p.waitForFinished();
        QHash<QString, QPointF> onde;
        // Takes the left and top edges of each word made of letters, digits and underscores. The
        // result is keyed by the word, so a word that occurs twice on a sheet keeps just one
        // position.
        const QRegularExpression palavra(QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\"[^>]*>(\\w+)</word>"));
        for (auto it = palavra.globalMatch(QString::fromUtf8(p.readAllStandardOutput())); it.hasNext();) {
            const auto m = it.next();
            onde.insert(m.captured(3), QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()));
        }
        return onde;
    }
    static double larguraEmPontos()
    {
        QPrinter medida(QPrinter::HighResolution);
        medida.setOutputFormat(QPrinter::PdfFormat);
        // Measures 80 signs and divides by 80, which spreads the rounding over them, then turns
        // device dots into points, 72 to the inch.
        return QFontMetricsF(fonteFixa(), &medida).horizontalAdvance(QString(80, u'=')) / 80 * 72.0 / medida.resolution();
    }
    static double alturaEmPontos()
    {
        QPrinter medida(QPrinter::HighResolution);
        medida.setOutputFormat(QPrinter::PdfFormat);
        // QFontMetrics gives the height in whole device dots, unlike the fractional width above,
        // and it is then converted to points.
        return QFontMetrics(fonteFixa(), &medida).height() * 72.0 / medida.resolution();
    }

    QString pdf;
    QString filaPedida;
    TImpressora::TCriadorDeImpressoraDoSistema criadorAnterior;
};

TEST_F(Desenhada, CadaPaginaUmaFolhaNaFilaEscolhida)
{
    imprimir(80, 80, 2);
    // The queue name given to the printer reaches the function that creates the system's printer.
    EXPECT_EQ(filaPedida, QStringLiteral("Laser"));
    ASSERT_EQ(paginasDoPdf(), 2);
    const QString primeira = textoDaPagina(1);
    EXPECT_TRUE(primeira.contains(QStringLiteral("INICIO1")));
    EXPECT_TRUE(primeira.contains(QStringLiteral("MEIO1")));
    // The text of the second page must not leak onto the first sheet, which would mean a buffer or
    // a sheet was not renewed.
    EXPECT_FALSE(primeira.contains(QStringLiteral("INICIO2")));
    EXPECT_TRUE(textoDaPagina(2).contains(QStringLiteral("INICIO2")));
}

// A column is a width of "=" in the chosen font, a line the height of "X".
TEST_F(Desenhada, ColunaELinhaPelasMedidasDaFonte)
{
    auto imp = std::make_unique<TImpressora>(fonteFixa(), 20, 80, TImpressora::Impressora, false, QString(),
                                             QString(), 80, false, 0);
    imp->IniciarTrabalho();
    imp->IniciarPagina();
    // Blanks on both sides of the letter check that leading blanks are not trimmed when the text
    // is drawn.
    imp->Imprimir(0, 0, QStringLiteral("  A  "));
    imp->Imprimir(40, 4, QStringLiteral("B"));
    imp->Imprimir(79, 8, QStringLiteral("C"));
    imp->FinalizarPagina(true);
    TImpressora::Fechar(std::move(imp), false);

    const QHash<QString, QPointF> onde = posicoes(1);
    // The hash gives a point at 0, 0 for a word it does not hold, so the test stops here if one is
    // missing and does not compare invented distances.
    ASSERT_TRUE(onde.contains(QStringLiteral("A")) && onde.contains(QStringLiteral("B")) && onde.contains(QStringLiteral("C")));
    const double largura = larguraEmPontos(), altura = alturaEmPontos();
    // The blanks before "A" keep their columns: it is drawn at column 2.
    EXPECT_NEAR(onde[QStringLiteral("B")].x() - onde[QStringLiteral("A")].x(), 38 * largura, 0.5);
    // Distances between words are compared, not positions, so the printer's margins do not matter.
    // From "A" at column 2 to "C" at 79 there are 77 columns, with half a point of tolerance.
    EXPECT_NEAR(onde[QStringLiteral("C")].x() - onde[QStringLiteral("A")].x(), 77 * largura, 0.5);
    EXPECT_NEAR(onde[QStringLiteral("B")].y() - onde[QStringLiteral("A")].y(), 4 * altura, 0.5);
    EXPECT_NEAR(onde[QStringLiteral("C")].y() - onde[QStringLiteral("A")].y(), 8 * altura, 0.5);
}

TEST_F(Desenhada, PaginaLargaEmFatias)
{
    // 132 columns on sheets of 80: two sheets a page, the second from column 80.
    imprimir(132, 80, 2);
    // Each page needs 80 columns and then the remaining 52, two sheets, so two pages give four.
    // The sheets of one page come together before those of the next.
    ASSERT_EQ(paginasDoPdf(), 4);
    EXPECT_TRUE(textoDaPagina(1).contains(QStringLiteral("INICIO1")));
    EXPECT_FALSE(textoDaPagina(1).contains(QStringLiteral("FATIA1")));
    // Column 80 is the first of the second slice, so the word must be on sheet 2 and not cut
    // between the two.
    EXPECT_TRUE(textoDaPagina(2).contains(QStringLiteral("FATIA1")));
    EXPECT_FALSE(textoDaPagina(2).contains(QStringLiteral("INICIO1")));
    EXPECT_TRUE(textoDaPagina(3).contains(QStringLiteral("INICIO2")));
    EXPECT_TRUE(textoDaPagina(4).contains(QStringLiteral("FATIA2")));
    // Within its sheet a slice keeps the columns, from its first one.
    const QHash<QString, QPointF> onde = posicoes(2);
    // These positions are from sheet 2 of the PDF, which is the right-hand slice of page 1.
    ASSERT_TRUE(onde.contains(QStringLiteral("FATIA1")) && onde.contains(QStringLiteral("ADIANTE1")));
    EXPECT_NEAR(onde[QStringLiteral("ADIANTE1")].x() - onde[QStringLiteral("FATIA1")].x(), 20 * larguraEmPontos(), 0.5);
    EXPECT_NEAR(onde[QStringLiteral("ADIANTE1")].y() - onde[QStringLiteral("FATIA1")].y(), 2 * alturaEmPontos(), 0.5);
}

}
