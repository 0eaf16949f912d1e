#pragma once
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/janela/Solicitante.h"
#include "platform/settings/FormStorage.h"
#include "platform/ui/Placement.h"

#include <QPointer>
#include <QVariantList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class TCustomizacao;
class TCompiladorPascal;
namespace db {
class Dataset;
}
namespace settings {
class RegistryStorage;
}

// The base of every window of the system. The component name is the objectName (a second
// window of the same name gets "_1", "_2", ... as the VCL names instances); the window is
// owned by `dono` (also when it moves into the MDI area) and frees itself on close when
// `LiberarAoFechar` is set and it is not shown modally.
class TJanela : public QWidget, public TJanelaDoSistema {
    Q_OBJECT
public:
    // With `iniciar` the customisation starts at the end of the construction; descendants
    // that still have work to do pass false and call InicializarCustomizacao themselves.
    // `solicitante` is who asked for the window (a menu item gives one); without it the window
    // takes a pending requester record, or gets an empty one owned by `dono`.
    explicit TJanela(QWidget *dono = nullptr, bool iniciar = true, std::unique_ptr<TSolicitante> solicitante = {});
    ~TJanela() override;

    int NumeroDaJanela = 0;
    // The data-aware control whose popup opened this window, and the number of its window.
    QPointer<QObject> ControleSolicitante;
    int NumeroDaJanelaSolicitante = 0;
    bool IgnorarAlteracoes = false;
    bool LiberarAoFechar = true;
    // Owned by the window (Qt children); null until the customisation starts / a program runs.
    TCustomizacao *LibCamposAgregados = nullptr;
    std::unique_ptr<TSolicitante> Solicitante;
    TCompiladorPascal *CompiladorPascal = nullptr;

    // Placement and per-window settings in the registry, under the product key, the selected
    // system, the company database and the window's name without its instance suffix.
    settings::FormStorage Memoria;
    std::shared_ptr<settings::RegistryStorage> StorageRegistry;
    ui::FormPlacement Posicionamento;

    QObject *Dono() const;
    // Without a QLayout: what the aligned controls need (the MDI frame is sized from it).
    QSize sizeHint() const override;

    virtual void InicializarCustomizacao();
    virtual bool Fechar();
    virtual void RegistrarEventosDeScript();
    virtual void ExecutarEventoDeScript(const QString &evento, QVariantList *argumentos, bool atualizar);
    virtual void DispararEvento(const QString &evento, bool atualizar);
    virtual void ExecutarPrograma();
    virtual void AtualizarControles();

    // The 32 arguments of "Ao criar": the requester's name (or its component's name), then
    // its parameters, at most 31.
    QVariantList ArgumentosDoSolicitante() const;

    // Writes the chosen or saved row into the calling control (see ObterInfoDoControle);
    // nothing when there is no calling control or its window was closed meanwhile.
    void DevolverRegistroAoSolicitante(db::Dataset &escolhido, const QString &campos = {});

    void DefinirLiberarAoFechar(bool liberar) override { LiberarAoFechar = liberar; }
    void RestaurarMemorias() override;
    void ConsultarFechamento(bool &podeFechar) override { FormCloseQuery(podeFechar); }
    // Saves the placement and the stored values of Memoria (done on every accepted close).
    virtual void GravarMemorias();
    // Closes the window whatever its own close handling would do with it: shown modally it
    // returns Cancel, otherwise it is freed. The close query still runs, so unsaved changes
    // are asked about first.
    void ForcarFechamento();

protected:
    enum class TAcaoFechamento { Nenhuma, Esconder, Liberar };
    virtual void FormClose(TAcaoFechamento &acao);
    virtual void FormCloseQuery(bool &podeFechar);
    virtual void FormShow();
    virtual void MemoriaBeforeRestorePlacement();
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool forcandoFechamento_ = false;
    void TornarNomeUnico();
    bool renomeando_ = false;
};

// Windows numbered so far in this run; the first window is number 1.
extern int ContadorDeJanelas;
// Set once, when the main window first asks to close.
extern bool AplicacaoFechando;

// The script events of every window.
inline const QString EventoAoCriar = QStringLiteral("AoCriar");
inline const QString EventoAoAbrir = QStringLiteral("AoAbrir");

// A requester record for the next window that is given none (a routine opening a standard
// window, a menu action that opens a window of its own); it replaces whatever was pending.
// Without a main window it is dropped. RetirarSolicitantePendente hands back one nobody took.
void DefinirSolicitantePendente(std::unique_ptr<TSolicitante> solicitante);
TSolicitante *SolicitantePendenteDefinido();
std::unique_ptr<TSolicitante> RetirarSolicitantePendente();

// The main window's close query: the first one sets AplicacaoFechando and, when `fechar`
// agrees, runs `desconectar`; later ones leave `podeFechar` as it is.
void ConsultarFechamentoDaJanelaPrincipal(bool &podeFechar, const std::function<bool()> &fechar,
                                          const std::function<void()> &desconectar);

// What a calling control declares for DevolverRegistroAoSolicitante.
struct TInfoDoControle {
    QString menuInsert;
    QString campoDeLigacao;
    QString camposDeLigacao;
    db::Dataset *destino = nullptr;
    QString campoDestino;
};
TInfoDoControle ObterInfoDoControle(QObject *controle);
// True when the control names no insert item, or that main-menu item exists and is visible.
bool PodeIncluirPeloControle(QObject *controle);
// The text of the system's edit controls; empty for any other control.
QString ObterTextoDoControle(QObject *controle);
bool JanelaExiste(int numero);
// The number of the first TJanela up the control's owners (then parents); 0 when none.
int ObterNumeroJanelaDono(QObject *controle);
// Scrolls back, shows every first page and moves each grid to its row's first column. The controls
// are found once and kept until a widget joins or leaves the window.
void ReiniciarPosicaoDosControles(QWidget *janela);
// A number that changes whenever a widget joins or leaves `janela`'s tree (from the first call on:
// the tree is watched from then). Reparenting and deleting count; renaming does not.
quint64 GeracaoDaArvore(QWidget *janela);
void ReiniciarRolagemDosComponentes(QWidget *janela);
void ReiniciarRolagemDosControles(QWidget *controle);
