#pragma once
#include "Repositorio/forms/janela/Janela.h"

#include <QFont>
#include <QString>
#include <memory>

class QAction;
class QPlainTextEdit;
class QToolButton;
class TImpressora;

// "Relatório": the pages a text print to the screen spooled, one at a time, and a range of
// them printed again with copies. The window owns the printer; freeing the window frees it and
// its spool file.
class TJanelaDeRelatorio : public TJanela {
    Q_OBJECT
public:
    TJanelaDeRelatorio(QWidget *dono, std::unique_ptr<TImpressora> impressora);
    ~TJanelaDeRelatorio() override;

    // Shows the page `Pagina` of the spool: the view's text, the buttons, the caption.
    void MostrarPagina();

    void btnInicioClick();
    void btnAnteriorClick();
    void btnProximaClick();
    void btnFinalClick();
    // "Ir para determinada página": the go-to box, from 1 to the number of pages.
    void btnIrParaClick();
    // The print dialog "dlgRelatorio" over the spooled pages; on OK the chosen pages and
    // copies are printed in the font of "dlgFonte".
    void btnImprimirClick();
    // The font dialog "dlgFonte"; its font is the next print's.
    void btnFonteClick();
    // The popup's "Localizar...": the text asked for, found from the caret on, then from the top.
    void Localizar();

    TImpressora &Impressora() const { return *impressora_; }
    int Pagina = 1;

    // What the print dialog brings back; kept from one print to the next.
    struct TEscolhaDeImpressao {
        int primeira = 1;
        int ultima = 1;
        int copias = 1;
        QString impressora;   // empty: the queue of the run
    };
    TEscolhaDeImpressao EscolhaDeImpressao;
    QFont FonteDeImpressao;

    QWidget *Panel1 = nullptr;
    QToolButton *btnInicio = nullptr;
    QToolButton *btnAnterior = nullptr;
    QToolButton *btnProxima = nullptr;
    QToolButton *btnFinal = nullptr;
    QToolButton *btnIrPara = nullptr;
    QToolButton *btnFonte = nullptr;
    QToolButton *btnImprimir = nullptr;
    QPlainTextEdit *ricPagina = nullptr;
    QAction *actCopiar = nullptr;
    QAction *actLocalizar = nullptr;

private:
    void IrParaPagina(int pagina);

    std::unique_ptr<TImpressora> impressora_;
    QString textoProcurado_;
};

// Opens the page window over a screen run's printer, as an MDI child of the main window.
void MostrarJanelaDeRelatorio(std::unique_ptr<TImpressora> impressora);
