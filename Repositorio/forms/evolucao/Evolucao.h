#pragma once
#include <QDialog>
#include <functional>

class QFrame;
class QTreeWidget;
class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

// The progress window that a long loop drives: phase text, bar and a cancel button that
// only records the request; the loop's next check turns it into the silent abort. The loop
// runs on the GUI thread, so every call below processes the pending events: that is what
// keeps the window painted and lets the button be pressed.
//
// While it is up the other windows are disabled. It closes once the run is finished: at
// once by Terminar(false), or by the operator's "OK" after Terminar(true); a window made
// with new frees itself then (LiberarAoFechar).
class TEvolucao : public QDialog {
    Q_OBJECT
public:
    explicit TEvolucao(QWidget *dono = nullptr);
    ~TEvolucao() override;

    void Iniciar();
    virtual void Terminar(bool sucesso);
    virtual void DefinirFase(const QString &texto);
    virtual bool Cancelado();
    virtual void DefinirPasso(int percentual);
    virtual void Avancar();
    // `percentual` of the whole bar is filled by `quantidade` calls of AvancarItem, which
    // look at the events (and at the cancel request) every `intervalo` items.
    virtual void Preparar(int percentual, int quantidade, int intervalo);
    virtual void AvancarItem();

    bool PedidoDeCancelamento = false;
    bool Terminado = false;
    int IntervaloDeAtualizacao = 1;
    int ItensProcessados = 0;
    int Incremento = 0;
    // A window on the stack clears it, so the close does not free it a second time.
    bool LiberarAoFechar = true;

    QFrame *pnlPrincipal = nullptr;
    QProgressBar *pgbEvolucao = nullptr;
    QFrame *pnlFase = nullptr;
    QLabel *lblFase = nullptr;
    QFrame *pnlInferior = nullptr;
    QPushButton *btnCancelar = nullptr;

    // The question of a close request while the run goes on.
    static QString MensagemAbandonar() { return QStringLiteral("Você quer abandonar este processamento ?"); }

protected:
    // Descendants put their own controls between the phase and the button panel.
    void AdicionarAoCorpo(QWidget *controle, int esticar = 1);
    QVBoxLayout *layoutDaJanela = nullptr;

    void closeEvent(QCloseEvent *event) override;
    // Escape is the cancel button, as on any dialog of the system.
    void reject() override;

private:
    void btnCancelarClick();
    bool janelasDesabilitadas_ = false;
};

// While a progress window runs: with a window shown modally, only that one is disabled (the
// modal run holds the rest); otherwise every window but `janela`. HabilitarJanelas enables
// again what the matching call disabled, and only that; without a window it undoes the
// latest call.
void DesabilitarOutrasJanelas(QWidget *janela);
void HabilitarJanelas(QWidget *janela);
void HabilitarJanelas();

// How progress windows print their lists; the report framework sets both at start-up.
// Until then printing raises "Impressão de listas ainda não está disponível".
struct GanchosDeEvolucao {
    std::function<void(const QString &titulo, const QTreeWidget &lista)> imprimirLista;
    std::function<void(const QString &titulo, const QTreeWidget &lista)> imprimirListaFrp4;
};
GanchosDeEvolucao &GanchosEvolucao();
// Through the hooks above.
void ImprimirListaDaEvolucao(const QString &titulo, const QTreeWidget &lista);
void ImprimirListaFrp4DaEvolucao(const QString &titulo, const QTreeWidget &lista);
