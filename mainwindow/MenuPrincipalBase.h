#pragma once
#include <QMainWindow>
#include <QPointer>
#include <QStringList>

class QAction;
class QMdiArea;
class QMenu;
class QStatusBar;
class QLabel;

// Base of the main window: the MDI frame that connects to and disconnects from the
// databases and enables the menus the operator may use.
class TMenuPrincipalBase : public QMainWindow {
    Q_OBJECT
public:
    explicit TMenuPrincipalBase(QWidget *dono = nullptr);
    ~TMenuPrincipalBase() override;

    virtual void Conectar(bool automatica, bool restaurar);
    virtual void Desconectar();
    virtual void AtualizarLegendasDeConexao();
    virtual void VerificarOperador();
    void DesabilitarMenus();
    void HabilitarTodosOsMenus();

    QString ObterSistemaSelecionado() const;

    // Sender of the last command; the next window created takes it and clears it.
    QPointer<QObject> SolicitantePendente;
    QStringList Info;
    QString TituloOriginal;
    bool Administrador = false;
    bool OperadorEncontrado = false;
    bool OperadorSuspenso = false;
    bool OperadorSuper = false;

    QMdiArea *AreaMdi = nullptr;
    QMenu *mnuBancoDeDados = nullptr;
    QMenu *mnuTabela = nullptr;
    QMenu *mnuAjuda = nullptr;
    QAction *ConectarBancoDeDados = nullptr;
    QAction *Sair = nullptr;
    QAction *AjudaSobre = nullptr;
    QAction *TabelaPaisEdicao = nullptr;
    QAction *TabelaPaisConsulta = nullptr;
    QLabel *pnlDica = nullptr;
    QLabel *pnlOperador = nullptr;

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void ConectarBancoDeDadosClick();
    void SairClick();
    void AjudaSobreClick();
};

// The one main window, null until it is built.
TMenuPrincipalBase *MenuPrincipal();
