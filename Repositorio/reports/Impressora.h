#pragma once
#include "platform/os/AtomicFile.h"

#include <QByteArray>
#include <QFile>
#include <QFont>
#include <QString>
#include <functional>
#include <memory>

class QPainter;
class QPrinter;
class QWidget;

namespace os {
class RawPrinter;
}

// Pages of fixed-width text addressed by line and column, sent to a printer (raw to its queue,
// or drawn in a font), to a text file the operator chooses, or to a spool file the report page
// window shows. One per print run.
class TImpressora {
public:
    enum TDestino { Impressora = 0, Arquivo = 1, Tela = 2 };

    // Opens the destination. `impressora` is the queue chosen for the printer destination;
    // empty means the workstation's default printer. Raises EErro when the destination cannot
    // be opened, EAbort when the operator cancels the file's dialog.
    TImpressora(const QFont &fonte, int linhasPorPagina, int colunas, int destino, bool direta,
                const QString &stringInicial, const QString &titulo, int colunasPorPagina, bool avanco,
                int margemSuperior, const QString &impressora = {});
    ~TImpressora();
    TImpressora(const TImpressora &) = delete;
    TImpressora &operator=(const TImpressora &) = delete;

    void IniciarTrabalho();
    void IniciarPagina();
    // A maximum of -1, or one longer than the text, prints the whole text. Text never runs
    // into the next line; a position before the page's start prints nothing.
    void Imprimir(int coluna, int linha, const QString &texto, int maximo = -1);
    void ImprimirRepetido(int coluna, int linha, QChar caractere, int quantidade);
    void FinalizarPagina(bool ejetar);
    // A line of 0 or more becomes the current line; returns the current line.
    int LinhaAtual(int linha = -1);
    int LinhasPorPagina() const { return linhasPorPagina_; }

    // Ends the job. With `mostrar`, a screen run that printed something goes to the report page
    // window, which keeps the printer; a run that printed nothing warns "Nenhum registro foi
    // selecionado". Otherwise the printer is freed (and its spool file deleted).
    static void Fechar(std::unique_ptr<TImpressora> impressora, bool mostrar);

    // What the report page window reads of the spool file.
    int NumeroDePaginas() const;
    void LerPagina(int numero);
    const QByteArray &BufferDaPagina() const { return buffer_; }
    QString Titulo() const { return titulo_; }
    bool Direta() const { return direta_; }
    int Destino() const { return destino_; }
    QString NomeDoArquivo() const { return nomeDoArquivo_; }
    // The queue chosen for the run; empty: the workstation's default printer.
    QString NomeDaImpressora() const { return impressora_; }
    // Prints the spooled pages `primeira` to `ultima` (-1: the last), `copias` times, with the
    // same settings on the queue `impressora` (empty: the run's own), under a progress window
    // that can cancel.
    void ImprimirPaginas(const QFont &fonte, int primeira, int ultima, int copias, const QString &impressora = {});

    // The save dialog of the file destination (tests replace it); an empty name is a cancel.
    using TDialogoDoArquivo = std::function<QString(QWidget *pai)>;
    static TDialogoDoArquivo DefinirDialogoDoArquivo(TDialogoDoArquivo dialogo);
    // The printer a drawn run paints on, for the queue chosen (empty: the default printer).
    // Tests put a PDF printer in its place; null restores the system's.
    using TCriadorDeImpressoraDoSistema = std::function<std::unique_ptr<QPrinter>(const QString &impressora)>;
    static TCriadorDeImpressoraDoSistema DefinirCriadorDeImpressoraDoSistema(TCriadorDeImpressoraDoSistema criador);
    // The report page window, which takes over a screen run that printed pages. Until it is
    // set, such a run is freed like any other.
    using TJanelaDePaginas = std::function<void(std::unique_ptr<TImpressora> impressora)>;
    static TJanelaDePaginas DefinirJanelaDePaginas(TJanelaDePaginas janela);

    // The bytes a raw printer receives for one line of the page: trailing blanks dropped,
    // accented letters overstruck, then CR LF.
    static QByteArray LinhaParaImpressoraMatricial(const QByteArray &linha);
    // The bytes of an initial string: each run of digits one byte.
    static QByteArray BytesDaStringInicial(const QString &texto);

private:
    bool UsaBuffer() const;
    void LimparBuffer();
    void EncerrarTrabalho();
    void EnviarPaginaBruta(bool ejetar);
    void DesenharPaginaEmFatias();
    void DesenharTexto(int coluna, int linha, const QByteArray &texto);
    void AbrirArquivoDeSpool();
    QString NaoGravouOArquivo() const;

    int destino_ = Impressora;
    bool algoImpresso_ = false;
    QString nomeDoArquivo_;
    bool dividir_ = false;
    bool primeiraPaginaPendente_ = false;
    int linhasPorPagina_ = 0;
    int colunas_ = 0;
    int colunasPorPagina_ = 0;
    int margemSuperior_ = 0;
    double larguraDoCaractere_ = 0;
    int alturaDaLinha_ = 0;
    int ascendente_ = 0;
    QFont fonte_;
    bool direta_ = false;
    bool avanco_ = false;
    QString stringInicial_;
    QString titulo_;
    QString impressora_;
    QFile arquivo_;                          // the spool of the screen
    std::unique_ptr<os::AtomicFile> saida_;  // the operator's file, named only once whole
    QByteArray buffer_;
    qint64 bytesGravados_ = 0;
    int tamanhoDaPagina_ = 0;
    int colunaAtual_ = 0;
    int linhaAtual_ = 0;
    std::unique_ptr<os::RawPrinter> impressoraBruta_;
    bool documentoIniciado_ = false;
    std::unique_ptr<QPrinter> impressoraDoSistema_;
    std::unique_ptr<QPainter> pintor_;
};
