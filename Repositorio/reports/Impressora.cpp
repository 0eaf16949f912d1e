/*
 * Composes text pages on a grid of fixed rows and columns and sends them to a file, to a temporary
 * spool file for the screen, to a raw printer queue or to a painter on a system printer. The
 * constructor opens the destination; after it come IniciarTrabalho, then IniciarPagina, Imprimir
 * and FinalizarPagina for each page, and Fechar at the end. Except when painting an undivided
 * page, text first lands in a page buffer that FinalizarPagina delivers whole. Spooled pages can
 * be read back by number and sent again through a second printer object, which is how
 * ImprimirPaginas works.
 */
#include "Repositorio/reports/Impressora.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/MostrarExcecao.h"
#include "Repositorio/core/Numeros.h"
#include "Repositorio/core/SistemaOperacional.h"
#include "Repositorio/core/Texto.h"
#include "Repositorio/forms/evolucao/Evolucao.h"
#include "Repositorio/reports/Impressao.h"
#include "platform/os/RawPrinting.h"
#include "platform/ui/Modal.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QHash>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QProgressBar>
#include <QRandomGenerator>
#include <cstring>

namespace {

// Cancelling gives an empty name, which the constructor turns into EAbort.
QString escolherArquivoDeImpressao(QWidget *pai)
{
    QFileDialog dialogo(pai, QStringLiteral("Nome do arquivo para impressão"));
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    dialogo.setNameFilter(QStringLiteral("Texto (*.txt)"));
    dialogo.setDefaultSuffix(QStringLiteral("txt"));
    if (ui::runModal(&dialogo) != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
        return {};
    return dialogo.selectedFiles().first();
}

// Holds the replaceable file dialog; the reference lets the constructor call it and
// DefinirDialogoDoArquivo exchange it.
TImpressora::TDialogoDoArquivo &dialogoDoArquivo()
{
    static TImpressora::TDialogoDoArquivo d = escolherArquivoDeImpressao;
    return d;
}

// With no name given, QPrinter keeps the printer it selects by default.
std::unique_ptr<QPrinter> qprinterDoSistema(const QString &impressora)
{
    auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!impressora.isEmpty())
        p->setPrinterName(impressora);
    return p;
}

TImpressora::TCriadorDeImpressoraDoSistema &criadorDeImpressora()
{
    static TImpressora::TCriadorDeImpressoraDoSistema c = qprinterDoSistema;
    return c;
}

// Unlike the two other hooks this one starts empty, so Fechar tests it before handing a printer
// over.
TImpressora::TJanelaDePaginas &janelaDePaginas()
{
    static TImpressora::TJanelaDePaginas j;
    return j;
}

// Matrix printers without the accented letters print the base letter, back up one column and
// print the mark over it.
QByteArray sobreposicaoDoCaractere(char c)
{
    // Built once, on the first call. Keys are unsigned bytes because a plain char may be negative
    // for accented letters.
    static const QHash<uchar, QByteArray> tabela = [] {
        QHash<uchar, QByteArray> t;
        const auto marcar = [&t](const QString &letras, const char *bases, char marca) {
            const QByteArray acentuadas = TextoParaAnsi(letras);
            for (qsizetype i = 0; i < acentuadas.size(); ++i) {
                // The letters and their bases run in parallel, one ANSI byte per letter: "Á"
                // becomes A, backspace, apostrophe.
                const char sobreposta[3] = {bases[i], '\b', marca};
                t.insert(uchar(acentuadas[i]), QByteArray(sobreposta, 3));
            }
        };
        marcar(QStringLiteral("ÁÉÍÓÚáéíóú"), "AEIOUaeiou", '\'');
        marcar(QStringLiteral("ÃÕãõ"), "AOao", '~');
        marcar(QStringLiteral("ÂÊÔâêô"), "AEOaeo", '^');
        marcar(QStringLiteral("ÀÈÌÒàèìò"), "AEIOaeio", '`');
        marcar(QStringLiteral("Çç"), "Cc", ',');
        marcar(QStringLiteral("Üü"), "Uu", '"');
        // The ordinal signs have no mark to overprint, so they become a plain letter.
        t.insert(uchar(TextoParaAnsi(QStringLiteral("º"))[0]), QByteArray("o"));
        t.insert(uchar(TextoParaAnsi(QStringLiteral("ª"))[0]), QByteArray("a"));
        return t;
    }();
    const auto i = tabela.constFind(uchar(c));
    return i == tabela.constEnd() ? QByteArray(1, c) : *i;
}

}

// Returns the previous dialog so that a caller can put it back later; an empty argument restores
// the standard one.
TImpressora::TDialogoDoArquivo TImpressora::DefinirDialogoDoArquivo(TDialogoDoArquivo dialogo)
{
    return std::exchange(dialogoDoArquivo(), dialogo ? std::move(dialogo) : TDialogoDoArquivo(escolherArquivoDeImpressao));
}

TImpressora::TCriadorDeImpressoraDoSistema
TImpressora::DefinirCriadorDeImpressoraDoSistema(TCriadorDeImpressoraDoSistema criador)
{
    return std::exchange(criadorDeImpressora(),
                         criador ? std::move(criador) : TCriadorDeImpressoraDoSistema(qprinterDoSistema));
}

// An empty argument is kept as it is and leaves Fechar without a window to open.
TImpressora::TJanelaDePaginas TImpressora::DefinirJanelaDePaginas(TJanelaDePaginas janela)
{
    return std::exchange(janelaDePaginas(), std::move(janela));
}

// Trailing blanks are dropped and each remaining byte may grow to three: "Ação  " goes out as A,
// c-backspace-comma, a-backspace-tilde, o, CR LF. A blank row still yields its CR LF, so the paper
// advances.
QByteArray TImpressora::LinhaParaImpressoraMatricial(const QByteArray &linha)
{
    qsizetype fim = linha.size();
    while (fim > 0 && linha[fim - 1] == ' ')
        --fim;
    QByteArray r;
    r.reserve(fim * 3 + 2);
    for (qsizetype i = 0; i < fim; ++i)
        r += sobreposicaoDoCaractere(linha[i]);
    r += "\r\n";
    return r;
}

// Reads decimal numbers separated by anything that is not a digit, one byte each: "27,15" gives
// bytes 27 and 15, and "300" gives 44. Repeated separators add nothing.
QByteArray TImpressora::BytesDaStringInicial(const QString &texto)
{
    QByteArray r;
    int valor = 0;
    bool emNumero = false;
    for (const QChar c : texto) {
        if (c >= u'0' && c <= u'9') {
            // Only the low byte is kept, so the value may wrap as it grows.
            valor = (valor * 10 + (c.unicode() - u'0')) & 0xFF;
            emNumero = true;
        } else if (emNumero) {
            r += char(valor);
            valor = 0;
            emNumero = false;
        }
    }
    // A number that ends the text has no separator after it to store it.
    if (emNumero)
        r += char(valor);
    return r;
}

// Only one of the output members is opened, according to the destination, and no job starts yet.
// Division into slices applies when a physical page holds fewer columns than the layout.
TImpressora::TImpressora(const QFont &fonte, int linhasPorPagina, int colunas, int destino, bool direta,
                         const QString &stringInicial, const QString &titulo, int colunasPorPagina, bool avanco,
                         int margemSuperior, const QString &impressora)
    : destino_(destino), dividir_(colunasPorPagina < colunas), linhasPorPagina_(qMax(0, linhasPorPagina)),
      colunas_(qMax(0, colunas)), colunasPorPagina_(colunasPorPagina), margemSuperior_(margemSuperior), fonte_(fonte),
      direta_(direta), avanco_(avanco), stringInicial_(stringInicial), titulo_(titulo), impressora_(impressora)
{
    if (destino_ == Arquivo) {
        direta_ = true;
        nomeDoArquivo_ = dialogoDoArquivo()(QApplication::activeWindow());
        if (nomeDoArquivo_.isEmpty())
            throw EAbort();
        // The file is only committed in EncerrarTrabalho, after the last page.
        saida_ = std::make_unique<os::AtomicFile>(nomeDoArquivo_);
        if (!saida_->open(QIODevice::WriteOnly))
            throw EErro(QStringLiteral("Erro ao tentar criar arquivo \"%1\"").arg(nomeDoArquivo_));
    } else if (destino_ == Tela) {
        AbrirArquivoDeSpool();
    } else if (direta_) {
        // The job goes to the queue chosen, not to whatever the default printer is.
        const QString nome = impressora_.isEmpty() ? ImpressoraPadrao() : impressora_;
        if (nome.isEmpty())
            throw EErro(QStringLiteral("Erro ao buscar informação sobre a porta da impressora"));
        impressoraBruta_ = os::openRawPrinter(nome);
        if (!impressoraBruta_)
            throw EErro(QStringLiteral("Erro ao tentar abrir impressora ") + nome);
        impressora_ = nome;
    } else {
        impressoraDoSistema_ = criadorDeImpressora()(impressora_);
        // Measured against the printer itself, so widths and heights are in the units the painter
        // will use on it.
        const QFontMetricsF medidas(fonte_, impressoraDoSistema_.get());
        // The width is averaged over a full row and kept fractional, so rounding does not build up
        // towards the right columns. Zero columns would divide by zero.
        if (colunas_ > 0)
            larguraDoCaractere_ = medidas.horizontalAdvance(QString(colunas_, u'=')) / colunas_;
        const QFontMetrics linha(fonte_, impressoraDoSistema_.get());
        alturaDaLinha_ = linha.size(Qt::TextSingleLine, QStringLiteral("X")).height();
        ascendente_ = linha.ascent();
    }
    if (UsaBuffer()) {
        // Each row takes its columns plus CR LF, and one zero byte closes the page: 66 rows of 80
        // columns need 66 * 82 + 1 = 5413 bytes.
        tamanhoDaPagina_ = linhasPorPagina_ * (colunas_ + 2) + 1;
        buffer_ = QByteArray(tamanhoDaPagina_, '\0');
    }
}

// The painter must end while its printer still exists, and the spool file is closed before
// removal. Spooled pages therefore last only as long as this object; the operator's file is left
// alone.
TImpressora::~TImpressora()
{
    if (pintor_ && pintor_->isActive())
        pintor_->end();
    if (arquivo_.isOpen())
        arquivo_.close();
    if (destino_ == Tela && !nomeDoArquivo_.isEmpty())
        QFile::remove(nomeDoArquivo_);
}

// Reads saida_, so it serves only the file destination while that object exists.
QString TImpressora::NaoGravouOArquivo() const
{
    return QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(nomeDoArquivo_, saida_->failure());
}

void TImpressora::AbrirArquivoDeSpool()
{
    // In the user's own temporary folder, and only a name nobody holds: another user cannot
    // read the pages nor put a file in their place.
    const QString pasta = ObterPastaTempQVR();
    if (pasta.isEmpty())
        throw EErro(QStringLiteral("Erro na criação da pasta temporária em \"%1\"").arg(ObterPastaTemp()));
    const QDir dir(pasta);
    // The search starts at a random number and wraps: a draw of 99999 tries 99999, then 0, then 1,
    // up to 1000 names.
    const quint32 sorteio = QRandomGenerator::global()->bounded(100000u);
    QString nome;
    for (int tentativa = 0; tentativa < 1000; ++tentativa) {
        nome = dir.filePath(QStringLiteral("AQR") + FormatarNumeroFixo((sorteio + tentativa) % 100000, 5, true)
                            + QStringLiteral(".$$$"));
        arquivo_.setFileName(nome);
        // NewOnly makes the opening fail when the file exists, so testing the name and taking it
        // are a single step.
        if (arquivo_.open(QIODevice::ReadWrite | QIODevice::NewOnly)) {
            // Stored only once the file is ours, because the destructor deletes whatever this name
            // points to.
            nomeDoArquivo_ = nome;
            return;
        }
    }
    throw EErro(QStringLiteral("Erro na criação do arquivo ") + nome
                + QStringLiteral(". É necessário remover todos os arquivos com extensão $$$ que estão na pasta \"")
                + QDir::toNativeSeparators(pasta) + u'"');
}

// Only an undivided page on the system printer is drawn directly. Slicing needs the complete page
// first, so it goes through the buffer too.
bool TImpressora::UsaBuffer() const
{
    return destino_ != Impressora || direta_ || dividir_;
}

// Writes exactly tamanhoDaPagina_ bytes, so the buffer must have been allocated. The CR LF pairs
// laid here are the barriers at which Imprimir cuts long text.
void TImpressora::LimparBuffer()
{
    char *p = buffer_.data();
    for (int l = 0; l < linhasPorPagina_; ++l) {
        memset(p, ' ', size_t(colunas_));
        p += colunas_;
        *p++ = '\r';
        *p++ = '\n';
    }
    *p = '\0';
}

// File and screen need only the position reset, as the constructor already opened them.
void TImpressora::IniciarTrabalho()
{
    linhaAtual_ = 0;
    colunaAtual_ = 0;
    if (destino_ != Impressora)
        return;
    if (direta_) {
        if (!impressoraBruta_->startDocument(QStringLiteral("ImpDir")))
            throw EErro(QStringLiteral("Erro ao iniciar trabalho de impressão"));
        documentoIniciado_ = true;
        return;
    }
    pintor_ = std::make_unique<QPainter>();
    if (!pintor_->begin(impressoraDoSistema_.get()))
        throw EErro(QStringLiteral("Erro ao iniciar trabalho de impressão"));
    pintor_->setFont(fonte_);
    // Beginning the painter already supplies the first sheet, so the first IniciarPagina must not
    // ask for another.
    primeiraPaginaPendente_ = true;
}

// The top margin only sets the current line. Imprimir takes absolute rows and does not add it, so
// callers place text from LinhaAtual when they want it respected.
void TImpressora::IniciarPagina()
{
    colunaAtual_ = 0;
    linhaAtual_ = margemSuperior_;
    if (UsaBuffer())
        LimparBuffer();
    if (destino_ == Impressora && !direta_) {
        // The sheet changes when a page starts, not when one ends, so no blank sheet follows the
        // last page.
        if (!primeiraPaginaPendente_ && pintor_)
            impressoraDoSistema_->newPage();
        primeiraPaginaPendente_ = false;
    }
}

void TImpressora::DesenharTexto(int coluna, int linha, const QByteArray &texto)
{
    // Blanks are not drawn, but the leading ones keep their columns: amounts padded on the
    // left stay aligned as on a raw printer.
    qsizetype fim = texto.size();
    while (fim > 0 && texto[fim - 1] == ' ')
        --fim;
    qsizetype inicio = 0;
    while (inicio < fim && texto[inicio] == ' ')
        ++inicio;
    if (inicio == fim || !pintor_)
        return;
    // drawText expects the baseline, hence the ascent added to the row's top. The skipped blanks
    // count as columns: "   12" at column 10 draws "12" at column 13.
    pintor_->drawText(QPointF(int((coluna + inicio) * larguraDoCaractere_), linha * alturaDaLinha_ + ascendente_),
                      AnsiParaTexto(texto.mid(inicio, fim - inicio)));
}

// A negative maximum means no limit. In buffer mode the page must have been started, since the row
// ends written by LimparBuffer stop the text; what does not fit is dropped, not wrapped.
void TImpressora::Imprimir(int coluna, int linha, const QString &texto, int maximo)
{
    // A place before the page's start has no room in the page.
    if (coluna < 0 || linha < 0)
        return;
    // Converted before measuring, so lengths and the maximum count bytes, one per column.
    const QByteArray bytes = TextoParaAnsi(texto);
    qsizetype tamanho = bytes.size();
    if (maximo >= 0 && maximo < tamanho)
        tamanho = maximo;
    if (UsaBuffer()) {
        // Row 2, column 5 of an 80-column page is byte 2 * 82 + 5 = 169. The 64-bit product keeps
        // a very large row from overflowing before the limit test.
        qint64 posicao = qint64(linha) * (colunas_ + 2) + coluna;
        char *p = buffer_.data();
        for (qsizetype i = 0; i < tamanho && bytes[i] != '\0'; ++i, ++posicao) {
            // The limit is tested before the byte is read, and it spares the closing zero.
            if (posicao >= tamanhoDaPagina_ - 1 || p[posicao] == '\r' || p[posicao] == '\n')
                break;
            p[posicao] = bytes[i];
        }
    } else {
        DesenharTexto(coluna, linha, bytes.left(tamanho));
    }
    // The position advances by the requested length even if the text was cut. The row matters
    // later: a raw page sent without ejecting stops at it.
    linhaAtual_ = linha;
    colunaAtual_ = coluna + int(tamanho);
    algoImpresso_ = true;
}

// A negative count becomes an empty text, which still moves the position and marks the job as
// having printed.
void TImpressora::ImprimirRepetido(int coluna, int linha, QChar caractere, int quantidade)
{
    Imprimir(coluna, linha, QString(qMax(0, quantidade), caractere));
}

// A negative argument only queries; zero or more sets the row first.
int TImpressora::LinhaAtual(int linha)
{
    if (linha >= 0)
        linhaAtual_ = linha;
    return linhaAtual_;
}

// An undivided page on the system printer is already drawn, so nothing happens here for it. The
// ejetar flag affects only raw printing.
void TImpressora::FinalizarPagina(bool ejetar)
{
    if (destino_ == Arquivo || destino_ == Tela) {
        // The operator's file holds the page's lines; the spool file keeps the whole buffer,
        // zero byte included, which is what its reader counts pages by.
        const qint64 tamanho = destino_ == Arquivo ? tamanhoDaPagina_ - 1 : tamanhoDaPagina_;
        if (destino_ == Arquivo) {
            if (saida_->write(buffer_.constData(), tamanho) != tamanho)
                throw EErro(NaoGravouOArquivo());
        } else if (arquivo_.write(buffer_.constData(), tamanho) != tamanho || !arquivo_.flush()) {
            throw EErro(QStringLiteral("Erro de gravação em arquivo temporário"));
        }
        // Counted only after a successful write, since NumeroDePaginas derives the page count from
        // it.
        bytesGravados_ += tamanho;
    } else if (direta_) {
        EnviarPaginaBruta(ejetar);
    } else if (dividir_) {
        DesenharPaginaEmFatias();
    }
}

// The initial string is sent again before every page.
void TImpressora::EnviarPaginaBruta(bool ejetar)
{
    QByteArray envio = BytesDaStringInicial(stringInicial_);
    // Without ejecting, only rows up to the current one go out, so the next page continues right
    // below: current row 10 sends 11 rows. The outer minimum covers a current row set beyond the
    // page.
    const int ultima = qMin(linhasPorPagina_ - 1, ejetar ? linhasPorPagina_ - 1 : linhaAtual_);
    for (int l = 0; l <= ultima; ++l)
        envio += LinhaParaImpressoraMatricial(buffer_.mid(qsizetype(l) * (colunas_ + 2), colunas_));
    if (ejetar && avanco_)
        envio += '\f';
    if (!impressoraBruta_ || !impressoraBruta_->write(envio))
        throw EErro(QStringLiteral("Erro ao tentar imprimir caracter"));
}

// Prints a wide page as vertical strips on successive sheets: 200 columns at 80 per sheet make
// three, holding columns 0-79, 80-159 and 160-199.
void TImpressora::DesenharPaginaEmFatias()
{
    if (colunasPorPagina_ <= 0)
        return;
    const int fatias = colunas_ / colunasPorPagina_ + (colunas_ % colunasPorPagina_ ? 1 : 0);
    for (int k = 0; k < fatias; ++k) {
        // The first strip uses the sheet IniciarPagina opened.
        if (k > 0)
            impressoraDoSistema_->newPage();
        const int de = k * colunasPorPagina_;
        const int ate = qMin((k + 1) * colunasPorPagina_, colunas_);
        for (int l = 0; l < linhasPorPagina_; ++l)
            DesenharTexto(0, l, buffer_.mid(qsizetype(l) * (colunas_ + 2) + de, ate - de));
    }
}

void TImpressora::EncerrarTrabalho()
{
    if (destino_ == Arquivo) {
        if (saida_ && !saida_->commit())
            throw EErro(NaoGravouOArquivo());
        saida_.reset();
    } else if (destino_ == Tela) {
        arquivo_.flush();
    } else if (direta_) {
        if (documentoIniciado_) {
            // Cleared before the call, so a failed ending is not attempted a second time.
            documentoIniciado_ = false;
            if (!impressoraBruta_->endDocument())
                throw EErro(QStringLiteral("Erro ao tentar imprimir caracter"));
        }
    } else if (pintor_ && pintor_->isActive()) {
        pintor_->end();
    }
}

// Takes ownership in every case. A screen job that printed something passes on to the page window
// with its spool file; otherwise the printer is destroyed here.
void TImpressora::Fechar(std::unique_ptr<TImpressora> impressora, bool mostrar)
{
    if (!impressora)
        return;
    impressora->EncerrarTrabalho();
    if (mostrar && impressora->algoImpresso_ && impressora->destino_ == Tela && janelaDePaginas()) {
        janelaDePaginas()(std::move(impressora));
        return;
    }
    // Read before the reset destroys the object; the reset comes before the message so that the
    // printer or spool file is not held while the operator reads it.
    const bool avisar = mostrar && !impressora->algoImpresso_;
    impressora.reset();
    if (avisar)
        MensagemAdvertencia(QStringLiteral("Nenhum registro foi selecionado"));
}

// For the spool, with pages of 5413 bytes, 16239 bytes written give 10826 / 5413 + 1 = 3, and
// nothing written gives -1 + 1 = 0.
int TImpressora::NumeroDePaginas() const
{
    if (tamanhoDaPagina_ <= 0)
        return 0;
    return int((bytesGravados_ - tamanhoDaPagina_) / tamanhoDaPagina_ + 1);
}

// Pages count from 1 and have equal size, so page n starts at (n - 1) * tamanhoDaPagina_. The
// buffer is zeroed on failure so the previous page cannot be taken for this one; a short read does
// that without raising.
void TImpressora::LerPagina(int numero)
{
    if (numero < 1 || !arquivo_.isOpen() || !arquivo_.seek(qint64(numero - 1) * tamanhoDaPagina_)) {
        buffer_.fill('\0');
        throw EErro(QStringLiteral("Erro ao tentar posicionamento em arquivo temporário"));
    }
    if (arquivo_.read(buffer_.data(), tamanhoDaPagina_) != tamanhoDaPagina_)
        buffer_.fill('\0');
}

// A last page of -1 means up to the final one. Errors after the progress window is created are
// shown here and not passed on, so the caller gets no sign of failure.
void TImpressora::ImprimirPaginas(const QFont &fonte, int primeira, int ultima, int copias, const QString &impressora)
{
    if (ultima == -1)
        ultima = NumeroDePaginas();
    if (ultima < primeira || copias < 1)
        return;
    auto evolucao = std::make_unique<TEvolucao>(QApplication::activeWindow());
    evolucao->LiberarAoFechar = false;
    try {
        evolucao->Iniciar();
        // One step per row: 66 rows, 3 pages and 2 copies make 396.
        evolucao->pgbEvolucao->setRange(0, linhasPorPagina_ * (ultima - primeira + 1) * copias);
        evolucao->pgbEvolucao->setValue(0);
        // The full column count is passed as the columns per page, so this second printer never
        // slices.
        auto segunda = std::make_unique<TImpressora>(fonte, linhasPorPagina_, colunas_, Impressora, direta_,
                                                     stringInicial_, titulo_, colunas_, avanco_, margemSuperior_,
                                                     impressora.isEmpty() ? impressora_ : impressora);
        segunda->IniciarTrabalho();
        bool cancelado = false;
        for (int copia = 1; copia <= copias && !cancelado; ++copia) {
            for (int pagina = primeira; pagina <= ultima && !cancelado; ++pagina) {
                QString rotulo = QStringLiteral("Imprimindo página ") + QString::number(pagina);
                if (copias > 1)
                    rotulo += QStringLiteral(" da ") + QString::number(copia) + QStringLiteral("ª vias");
                evolucao->lblFase->setText(rotulo);
                segunda->IniciarPagina();
                // Fills this object's buffer; the second printer composes in its own, so the two
                // do not collide.
                LerPagina(pagina);
                for (int l = 0; l < linhasPorPagina_; ++l) {
                    // Rows are copied from 0 without their CR LF. The spooled page already
                    // contains its top margin, so none is added.
                    segunda->Imprimir(0, l, AnsiParaTexto(buffer_.mid(qsizetype(l) * (colunas_ + 2), colunas_)),
                                      colunas_);
                    evolucao->pgbEvolucao->setValue(evolucao->pgbEvolucao->value() + 1);
                    if (evolucao->Cancelado()) {
                        cancelado = true;
                        break;
                    }
                }
                // Runs after a cancellation too, so the page under way is finished with the rows
                // copied so far.
                segunda->FinalizarPagina(true);
            }
        }
        // The second printer never targets the screen, so this ends the job and can only warn that
        // nothing was printed.
        Fechar(std::move(segunda), true);
        evolucao->Terminar(false);
    } catch (const EAbort &) {
        evolucao->Terminar(false);
    } catch (const std::exception &e) {
        evolucao->Terminar(false);
        MostrarExcecaoPadrao(e);
    }
}
