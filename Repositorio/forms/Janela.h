#pragma once
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/Solicitante.h"
#include "platform/settings/FormStorage.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

// The base of every window of the system. The component name is the objectName; the window
// is owned by `dono` (also when it moves into the MDI area) and frees itself on close when
// `LiberarAoFechar` is set and it is not shown modally.
class TJanela : public QWidget, public TJanelaDoSistema {
    Q_OBJECT
public:
    // With `iniciar` the customisation starts at the end of the construction; descendants
    // that still have work to do pass false and call InicializarCustomizacao themselves.
    explicit TJanela(QWidget *dono = nullptr, bool iniciar = true);
    ~TJanela() override;

    int NumeroDaJanela = 0;
    bool IgnorarAlteracoes = false;
    bool LiberarAoFechar = true;
    std::unique_ptr<TSolicitante> Solicitante;
    // Placement and per-window settings in the registry, under the window's name.
    settings::FormStorage Memoria;

    QObject *Dono() const;

    virtual void InicializarCustomizacao();
    virtual bool Fechar();
    virtual void AtualizarControles();

    void DefinirLiberarAoFechar(bool liberar) override { LiberarAoFechar = liberar; }
    void RestaurarMemorias() override;
    void ConsultarFechamento(bool &podeFechar) override { FormCloseQuery(podeFechar); }

protected:
    enum class TAcaoFechamento { Nenhuma, Esconder, Liberar };
    virtual void FormClose(TAcaoFechamento &acao);
    virtual void FormCloseQuery(bool &podeFechar);
    void closeEvent(QCloseEvent *event) override;
};

// Windows numbered so far in this run; the first window is number 1.
extern int ContadorDeJanelas;

// What the main window holds for the next window: the menu item (a QAction; a toolbar button
// is resolved to its menu item by the main window) or a requester record. Both empty means
// nothing is pending; any other component gives the window no requester.
struct TSolicitantePendente {
    QObject *componente = nullptr;
    std::unique_ptr<TSolicitante> solicitante;
};
// Takes the pending requester and clears it; nullopt while there is no main window.
using TTomarSolicitantePendente = std::function<std::optional<TSolicitantePendente>()>;
TTomarSolicitantePendente DefinirTomadaDoSolicitantePendente(TTomarSolicitantePendente tomar);
