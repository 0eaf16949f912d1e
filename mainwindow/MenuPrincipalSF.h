#pragma once
#include "mainwindow/MenuPrincipalBase.h"

#include <QFont>
#include <QImage>
#include <QSize>

class QDockWidget;
class QListWidget;
class QListWidgetItem;
class QPainter;
class QToolBox;
class QTimer;

// The program's main window: the 19 systems with their menus and toolbar buttons, the
// control bar that lists them, and the background picture of the client area.
class TMenuPrincipalSF : public TMenuPrincipalBase {
    Q_OBJECT
public:
    explicit TMenuPrincipalSF(QWidget *dono = nullptr);
    ~TMenuPrincipalSF() override;

    void Conectar(bool automatica, bool aplicarSistema = true) override;

    // Selects a system by its code ("SF", "BO", ...); unknown codes do nothing.
    void SelecionarSistema(const QString &codigo);
    // The operator's choice of another system in the control bar: the windows of the one he
    // leaves close first, asking as closing the program does. False, with the bar back on
    // the current system, when a window keeps its edit.
    bool TrocarDeSistema(const QString &codigo);
    void SelecionarSistemaPorCodigo(const QString &codigo) override { SelecionarSistema(codigo); }
    void ReaplicarItensDoMenu(const QStringList &nomes) override;
    void RecarregarFundo() override { CarregarFundo(); }
    QTimer *TimerDoReajuste() override { return Timer; }
    // The works readjustment notices; interval and state kept in the local memory.
    QTimer *Timer = nullptr;
    void TimerTimer();
    bool ManutencaoIntegrada() const override;
    void AplicarMenuDoSistema(const QString &menuDoSistema);
    void AplicarSistemaSelecionado();
    QListWidgetItem *LocalizarItemDoSistema(const QString &codigo, QListWidget *lista) const;
    void PreencherListaDeSistemas(QListWidget *lista) override;
    void LimparListaDeSistemas(QListWidget *lista);
    void CarregarFundo();
    void RedesenharFundo();

    QString MenuDoSistemaAtual = QStringLiteral("MenuSF");
    QDockWidget *BarraDeControle = nullptr;
    QToolBox *BarraDeControleGrupos = nullptr;
    QListWidget *BarraDeControleListaSistemas = nullptr;
    QListWidget *BarraDeControleAtalhos = nullptr;
    QMenu *ppmBarraDeControle = nullptr;
    QAction *ppiAlinhar = nullptr;
    QAction *ppiBotao = nullptr;
    QAction *ToolbarSep971 = nullptr;
    QImage ImagemDeFundo;
    QString ModoDoFundo;

protected:
    void EncerrarConexao() override;
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void MontarBarraDeControle();
    // What a start leaves for after the window shows: the shared lookups and the day's check
    // of the company file. A start without a connection reads the dictionary as it connects.
    void CarregarDepoisDeMostrar(int tentativas = 0);
    void AjustarItensDaBarra();
    bool ajustandoBarra_ = false;
    // What the bar's labels were last laid out for; the filling of the list forgets it.
    struct TBarraAjustada {
        int largura = -1;
        bool icones = false;
        QFont fonte;
        QSize icone;
        bool operator==(const TBarraAjustada &) const = default;
    } barraAjustada_;
    void MontarBotoes();
    void AjustarItensPorParametros();
    void AtualizarMenuDeJanelas();
    void ppmBarraDeControlePopup();
    void LerMemoriaLocal();
    void GravarMemoriaLocal();
    int conexoesCompletas_ = 0;
    // The connection applied the system while the window was hidden: its first show does not again.
    bool aplicadoAntesDeMostrar_ = false;
    // A connection made while the window was hidden starts the day's file check once it shows.
    bool verificarAoMostrar_ = false;
};

// Draws the background picture over a client area of the given size: "M" tiles it, "A"
// stretches it, any other mode puts it once at the top-left corner at its own size.
void DesenharFundo(QPainter &destino, int largura, int altura, const QImage &figura, const QString &modo);
