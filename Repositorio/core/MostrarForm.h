#pragma once

class QCloseEvent;
class QObject;
class QWidget;

// What the window routines of the core need of a window of the system; the window base of
// the form framework implements it, so the core never includes the forms.
class TJanelaDoSistema {
public:
    virtual void DefinirLiberarAoFechar(bool liberar) = 0;
    // Restores the stored placement of every form storage the window owns.
    virtual void RestaurarMemorias() = 0;
    // The window's close query: clears `podeFechar` to refuse.
    virtual void ConsultarFechamento(bool &podeFechar) = 0;

protected:
    ~TJanelaDoSistema() = default;
};

// Puts a newly created window on the screen: as an MDI child of the main window, or modally
// (returning after it closed and freeing it) while a dialog or another plain window is active.
void MostrarForm(QWidget *form);

// Asks every window owned by `dono` whether it may close; the first one that refuses comes
// to the front and the closing is cancelled with the silent abort.
void ConsultarFechamentoDosForms(QObject *dono);
// The same for a window's close event: false, with the event ignored, when one refused.
bool FormsAceitamOFechamento(QObject *dono, QCloseEvent *evento);
// Asks one window; one that refuses comes to the front and the way out ends in a silent abort.
void ConsultarFechamentoDoForm(QWidget *form, TJanelaDoSistema &janela);
