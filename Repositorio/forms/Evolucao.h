#pragma once
#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

// The progress window that a long loop drives: phase text, bar and a cancel button that
// only records the request; the loop's next check turns it into the silent abort.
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
    virtual void Preparar(int percentual, int quantidade, int intervalo);
    virtual void AvancarItem();

    bool PedidoDeCancelamento = false;
    bool Terminado = false;
    int IntervaloDeAtualizacao = 1;
    int ItensProcessados = 0;
    int Incremento = 0;

    QLabel *lblFase = nullptr;
    QProgressBar *pgbEvolucao = nullptr;
    QPushButton *btnCancelar = nullptr;

private:
    void btnCancelarClick();
};

// Disables every top-level window but `janela` while a run lasts, and enables them again.
void DesabilitarOutrasJanelas(QWidget *janela);
void HabilitarJanelas();
