#pragma once
#include "Repositorio/core/MostrarForm.h"
#include "platform/settings/FormStorage.h"
#include "platform/ui/Placement.h"
#include "platform/ui/ScrollBox.h"

#include <QVariantList>
#include <QWidget>
#include <memory>

class QTabWidget;
class TCompiladorPascal;
class TCustomizacao;
namespace settings {
class RegistryStorage;
}

// The empty window on which a user-built screen is assembled. It belongs to its routine:
// name and title come from the routine, its program runs in the form's own script host and
// the customisation engine builds the stored screen in sbPainelBase when the form is shown.
// Enter moves to the next control (and to the next tab at the end of a page); closing
// commits the focused control; shown without a modal run it frees itself on close.
class TFormBase : public QWidget, public TJanelaDoSistema {
    Q_OBJECT
public:
    explicit TFormBase(QWidget *dono = nullptr);
    ~TFormBase() override;

    // Raises what the routine, the engine or the script raise; CriarFormBase then frees
    // the half-built form.
    void Iniciar(int idPrgAgr, const QVariantList &parametros, int quantidade, const QString &nomeSolicitante);

    // Runs an event of the routine. Errors of "AoCriar" and "AoAbrir" are only shown while
    // the engine is debugging; otherwise they reach whoever ran the event.
    void ExecutarEventoDeScript(const QString &evento, QVariantList *argumentos);
    // "AoCriar" and "AoAbrir" get the argument array, other events none.
    void DispararEvento(const QString &evento);

    void DefinirLiberarAoFechar(bool liberar) override { liberarAoFechar_ = liberar; }
    void RestaurarMemorias() override;
    void ConsultarFechamento(bool &podeFechar) override { FormCloseQuery(podeFechar); }

    // Element 0: the requester's name; 1..31: the parameters handed to CriarFormBase.
    QVariantList Argumentos;
    QString NomeSolicitante;
    int IdPrgAgr = 0;
    TCompiladorPascal *CompiladorPascal = nullptr;
    TCustomizacao *LibCamposAgregados = nullptr;

    // At 8, 8 and anchored on all sides, on the window layer.
    ui::ScrollBox *sbPainelBase = nullptr;
    // Only the window's location is kept, per user in the registry.
    settings::FormStorage Memoria;
    ui::FormPlacement Posicionamento;

public slots:
    void btNovoClick() {}
    void btAplicarClick() {}
    void btLocalizarClick() {}
    void btExcluirClick() {}
    void DoOnDataChange() {}

protected:
    // The opening every routine-built window shares: the engine started on the routine
    // (EAbort when it is inactive) and its program loaded; raises when the routine is gone.
    void CarregarRotina(int idPrgAgr, const QString &nomeSolicitante);
    // "Ao criar"'s signature: the requester, then the routine's declared parameters.
    QString AssinaturaAoCriar() const;
    // Element 0 the requester (or the owner's name), then up to 31 of the parameters.
    void PreencherArgumentos(const QVariantList &parametros, int quantidade, const QString &nomeSolicitante);

    virtual void AposExecutarEvento() {}
    virtual bool PodeFechar() { return true; }
    virtual void FormShow();
    virtual void FormCloseQuery(bool &podeFechar);
    // True when the key was consumed.
    virtual bool FormKeyPress(QKeyEvent *tecla);

    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void MoverFoco();
    std::shared_ptr<settings::RegistryStorage> registro_;
    bool liberarAoFechar_ = true;
};

// Creates a TFormBase owned by `dono` and starts it on the routine. When Iniciar fails the
// form is freed and the error goes on to the caller unchanged.
TFormBase *CriarFormBase(QObject *dono, int idPrgAgr, const QVariantList &parametros, int quantidade,
                         const QString &nomeSolicitante);

// Offers CriarFormBase to the routines whose class is "TFormBase".
void RegistrarFormBase();

// The nearest page control among the control's parents; null when the control is one itself.
QTabWidget *ObterPageControl(QWidget *controle);
