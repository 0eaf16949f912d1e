#pragma once
#include "platform/ui/Application.h"

#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <memory>

#include "mainwindow/servicos/JanelaPrincipal.h"

class QAction;
class QMdiArea;
class QMenu;
class QToolBar;
class QLabel;
class TFuncFR3_QVR;
class TProgramasAgendados;
namespace db {
class Dataset;
}
namespace report {
class Report;
}

// Base of the main window: the MDI frame that connects to and disconnects from the
// databases, checks the operator and enables the menus his group may use.
class TMenuPrincipalBase : public QMainWindow, public TJanelaPrincipal {
    Q_OBJECT
public:
    explicit TMenuPrincipalBase(QWidget *dono = nullptr);
    ~TMenuPrincipalBase() override;

    virtual void Conectar(bool automatica, bool aplicarSistema);
    // Asks the open windows first, as closing the program does: a window that keeps its
    // edit keeps the connection too.
    void Desconectar();
    // Asks every open window whether it may close (an unsaved record asks its question) and
    // frees the windows of the main area when all let go. False when one keeps its edit: it
    // comes forward and nothing closes.
    bool FecharJanelas();
    // Ctrl+F4: the active window of the main area closes through its own close query.
    void FecharJanelaAtiva();
    virtual void AtualizarLegendasDeConexao();
    virtual void VerificarOperador();
    // The users' scheduled routines, while connected.
    virtual void IniciarProgramasAgendados();
    virtual void PararProgramasAgendados();
    // The items the administrator removed from the menu: hidden at every connection and
    // system selection, shown again at disconnection.
    virtual void AplicarMenuCustomizado();
    virtual void LimparMenuCustomizado();

    // The company's own menu items for the selected system, then the operator's permissions.
    void AplicarMenuAgregadoEPermissoes();
    void RemoverMenuAgregado();
    void AplicarPermissoes();
    void DesabilitarMenus();
    void HabilitarTodosOsMenus();
    void SincronizarBarraDeFerramentas();
    // Why a switched-off item of the bar is off, as its tooltip says.
    QString MotivoDoItemDesligado(const QAction *item) const;
    void ExplicarItensDesligados();
    // The item of that name in the menu bar (case ignored, depth first), or null.
    QAction *ObterItemDoMenuPrincipal(const QString &nome) const;
    // Whether the connected operator may run an item now: the dispatcher asks this for
    // every road to an item.
    bool ItemLiberado(const QString &nome) const override;
    static bool ItemSempreLiberado(const QString &nome);

    // The application's handler while the window exists: every error that no handler showed
    // goes to the error dialog, and the program goes on with its windows open.
    void AppException(QObject *sender, const std::exception &e);

    QString ObterSistemaSelecionado() const override;
    QString ObterDescricaoDoSistemaSelecionado() const;
    QString ObterNomeDoSistema(const QString &codigo) const;
    void DefinirInfo(const QString &nome, const QString &valor);
    bool ManutencaoIntegrada() const override { return true; }
    void SelecionarSistemaPorCodigo(const QString &) override {}
    bool OperadorAdministrador() const override { return Administrador; }
    QString TituloBase() const override { return TituloOriginal; }

    // A toolbar button that runs a menu item; it has an action of its own, so hiding the item
    // never hides the button, and SincronizarBarraDeFerramentas gives it the item's state.
    QAction *AdicionarBotao(const QString &nome, const QString &dica, const QString &item);
    QAction *Botao(const QString &nome) const;

    QStringList Info;
    QStringList Sistemas;
    QString TituloOriginal;
    bool Administrador = false;
    bool OperadorEncontrado = false;
    bool OperadorSuspenso = false;
    bool OperadorSuper = false;

    TProgramasAgendados *ProgramasAgendados = nullptr;
    QMdiArea *AreaMdi = nullptr;
    QToolBar *PainelDeComandos = nullptr;
    // The menu bar is rebuilt at every system selection: these follow the current one.
    QPointer<QMenu> mnuBancoDeDados;
    QPointer<QMenu> mnuAjuda;
    QPointer<QAction> ConectarBancoDeDados;
    QAction *spbDesconectarBancoDeDados = nullptr;
    QAction *spbAlterarSenha = nullptr;
    QAction *spbSair = nullptr;
    QLabel *pnlDica = nullptr;
    QLabel *pnlOperador = nullptr;
    QLabel *pnlLivre = nullptr;

    // The window's own report, for models run or designed from here, and the program's report
    // functions on it for the whole run.
    std::unique_ptr<report::Report> frxReport;
    std::unique_ptr<TFuncFR3_QVR> FuncoesFr3;

protected:
    // Connects at once when the command line carries a connection or the operator chose
    // automatic connection; the concrete window calls it at the end of its construction, so
    // that its own Conectar runs.
    void IniciarConexao();
    void OcultarSeparadoresSobrando();
    // Rebuilds the menu bar for a system and looks up the items the window keeps.
    void MontarBarraDeMenus(const QString &sistema);
    // A company flag as its check box stores it, upper-cased; a column the database lacks
    // counts as "N".
    static QString ValorDoParametroDaEmpresa(const char *coluna);
    static bool ParametroDaEmpresaLigado(const char *coluna) { return ValorDoParametroDaEmpresa(coluna) == u"S"; }
    // What disconnecting does once the windows let go; the concrete window adds its own.
    virtual void EncerrarConexao();
    // Whether closing may go on: asks when the company wants it, then every open window.
    bool FormCloseQuery();
    // The close query of every open window, owned by this one or shown in the main area.
    bool ConsultarFechamentoDasJanelas();
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
public:
    // The hint of a control of a window whose customisation is being debugged: its name, class
    // and place; empty for any other control.
    static QString DicaDeDepuracao(const QWidget *controle);
protected:
    // The stored Info of the window (selected system), read at construction.
    void LerInfo();
    void GravarInfo();

    // Toolbar actions in order; each knows its menu item by the property "ItemDoMenu".
    QList<QAction *> botoes_;
    // Set by the destructors: the connection ends without putting the window's menus back.
    bool destruindo_ = false;

    // While one lives, SincronizarBarraDeFerramentas only notes that it is due: a system
    // selection or the start switches items on and off in several passes, and the bar and the
    // items' tooltips are brought up to date once, by the call that follows its end. Left by
    // an error, it brings them up to date itself.
    class TSincronizacaoAdiada {
    public:
        explicit TSincronizacaoAdiada(TMenuPrincipalBase &janela);
        ~TSincronizacaoAdiada();
        TSincronizacaoAdiada(const TSincronizacaoAdiada &) = delete;
        TSincronizacaoAdiada &operator=(const TSincronizacaoAdiada &) = delete;

    private:
        TMenuPrincipalBase &janela_;
        int excecoes_;
    };

public:
    // Commands of the window's own menu items.
    void ConectarBancoDeDadosClick();
    void SairClick();
    void AjudaSobreClick();
    void BarraDeFerramentasClick();

private:
    void AjustarItemDeMenu(QAction *item, bool habilitar);
    void LiberarAncestrais(QAction *item);
    QAction *PaiNaBarra(const QAction *item) const;
    void OcultarSeparadores(QMenu *menu);
    bool TratarTecla(int tecla);

    std::unique_ptr<db::Dataset> qryOperador;
    std::unique_ptr<db::Dataset> qryPermiss;
    QSet<QString> permitidos_;
    bool sobreAberto_ = false;
    ui::ExceptionHandler tratadorAnterior_;
    int sincronizacaoAdiada_ = 0;
    bool sincronizacaoPendente_ = false;
};

// The one main window, null until it is built.
TMenuPrincipalBase *MenuPrincipal();

// The main window's own menu items, its operators, groups and authoriser prompts.
void RegistrarJanelaPrincipal();
