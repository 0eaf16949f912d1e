#pragma once
#include <QString>
#include <QStringList>
#include <QWidget>
#include <QtGlobal>

class QTextBrowser;

// The product's help: HTML pages in a folder of the installation ("ajuda" beside the
// program), one page per topic, "<topic>.htm". A page address is "::/" + page name + ".htm",
// relative to that folder. Pages are shown in one help window that each call reuses.
//
// CarregarAjudaHtml makes the help available (once) and DescarregarAjudaHtml withdraws it and
// closes the window; the main window calls them. Until then MostrarAjuda shows nothing.
void CarregarAjudaHtml();
void DescarregarAjudaHtml();
bool AjudaHtmlCarregada();

// Shows a page; false when the help is not loaded or its folder is missing. A page the
// folder does not have shows a page that says so (and is still true).
bool MostrarAjuda(const QString &pagina);

// F1 anywhere: the page named after the screen's active form (without its instance suffix),
// or "introducao" when none is active. Returns true, as does `chamarAjuda`, only when
// nothing was shown, so the caller's own help may run.
bool AjudaDaTela(quint16 comando, qintptr dados, bool &chamarAjuda);

// Shows the page "::/" + topico + ".htm" (the main window's help menu).
void MostrarTopicoDaAjuda(const QString &topico);

// The help folders looked for, in order: the first that exists is taken, the last is used
// without testing. Setting an empty list brings back the installation's; returns the old.
QStringList LocaisDaAjuda();
QStringList DefinirLocaisDaAjuda(const QStringList &locais);
// The folder MostrarAjuda uses now.
QString PastaDaAjuda();

// Makes F1 call AjudaDaTela in the whole application.
void InstalarAjudaDaTela();

// The help window.
class TAjuda : public QWidget {
    Q_OBJECT
public:
    explicit TAjuda(QWidget *dono = nullptr);

    // Shows `arquivo` of `pasta`, or the "not found" page for a page it does not have.
    void Exibir(const QString &pasta, const QString &pagina);
    // The page shown; empty while the "not found" page is on the screen.
    QString ArquivoExibido() const { return arquivo_; }

    QTextBrowser *brwPagina = nullptr;

private:
    void AbrirLigacao(const QUrl &endereco);
    QString pasta_;
    QString arquivo_;
};
// The help window now on the screen; null when none.
TAjuda *JanelaDeAjuda();
