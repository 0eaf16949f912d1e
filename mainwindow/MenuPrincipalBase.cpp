#include "mainwindow/MenuPrincipalBase.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Dicionario.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Log.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarExcecao.h"
#include "Repositorio/core/Ganchos.h"
#include "Repositorio/core/Registro.h"
#include "Repositorio/forms/Ajuda.h"
#include "Repositorio/forms/ConsultaTabela.h"
#include "Repositorio/forms/Janela.h"
#include "mainwindow/AlterarSenha.h"
#include "mainwindow/EdicaoGrupoOperadores.h"
#include "mainwindow/EdicaoOperador.h"
#include "mainwindow/Menu.h"
#include "masterdata/EdicaoPais.h"
#include "Repositorio/forms/MostrarException.h"
#include "Repositorio/core/Versao.h"
#include "platform/ui/MdiHost.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>

namespace {
TMenuPrincipalBase *janelaPrincipal = nullptr;
bool construida = false;
}

TMenuPrincipalBase *MenuPrincipal() { return janelaPrincipal; }

TMenuPrincipalBase::TMenuPrincipalBase(QWidget *dono) : QMainWindow(dono)
{
    setObjectName(QStringLiteral("MenuPrincipalBase"));
    setWindowTitle(QStringLiteral("Menu Principal"));
    resize(1024, 700);
    AreaMdi = new QMdiArea(this);
    AreaMdi->setObjectName(QStringLiteral("AreaMdi"));
    setCentralWidget(AreaMdi);

    // The menus come from the menu table; the items whose windows exist are registered here.
    RegistrarAcaoDoMenu(QStringLiteral("ConectarBancoDeDados"), [this] { ConectarBancoDeDadosClick(); });
    RegistrarAcaoDoMenu(QStringLiteral("Sair"), [this] { SairClick(); });
    RegistrarAcaoDoMenu(QStringLiteral("AjudaSobre"), [this] { AjudaSobreClick(); });
    RegistrarAcaoDoMenu(QStringLiteral("TabelaPaisEdicao"), AbrirEdicaoPais);
    RegistrarAcaoDoMenu(QStringLiteral("TabelaPaisConsulta"), [] {
        AbrirConsultaSQL(QString(), QStringLiteral("select Código, Nome from País order by Nome"));
    });
    RegistrarAcaoDoMenu(QStringLiteral("EdicaoOperadores"), AbrirEdicaoOperador);
    RegistrarAcaoDoMenu(QStringLiteral("GrupoOperadores"), AbrirEdicaoGrupoOperadorSF);
    RegistrarAcaoDoMenu(QStringLiteral("AlterarSenha"), [this] { AlterarSenhaDoOperador(this); });
    MontarMenus(menuBar(), ObterSistemaSelecionado());
    auto item = [this](const char *nome) { return menuBar()->findChild<QAction *>(QString::fromLatin1(nome)); };
    ConectarBancoDeDados = item("ConectarBancoDeDados");
    Sair = item("Sair");
    AjudaSobre = item("AjudaSobre");
    TabelaPaisEdicao = item("TabelaPaisEdicao");
    TabelaPaisConsulta = item("TabelaPaisConsulta");
    mnuBancoDeDados = menuBar()->findChild<QMenu *>(QStringLiteral("BancoDeDados"));
    mnuTabela = menuBar()->findChild<QMenu *>(QStringLiteral("Tabela"));
    mnuAjuda = menuBar()->findChild<QMenu *>(QStringLiteral("Ajuda"));

    statusBar()->setObjectName(QStringLiteral("LinhaDeStatus"));
    pnlDica = new QLabel(statusBar());
    pnlOperador = new QLabel(statusBar());
    pnlOperador->setObjectName(QStringLiteral("pnlOperador"));
    pnlOperador->setMinimumWidth(100);
    statusBar()->addWidget(pnlDica, 1);
    statusBar()->addPermanentWidget(pnlOperador);

    InstalarAjudaDaTela();
    // An error in the dictionary leaves the constructor and ends the program.
    IniciarDicionario();
    janelaPrincipal = this;
    ui::setMainWindow(this, AreaMdi);

    QString versao = ObterVersaoArquivo();
    versao.chop(2);
    QGuiApplication::setApplicationDisplayName(QGuiApplication::applicationDisplayName() + u' ' + versao);
    TituloOriginal = QGuiApplication::applicationDisplayName();
    setWindowTitle(TituloOriginal);

    GanchosConexao().janelaPrincipalExiste = [] { return construida; };
    Ganchos().obterSistemaSelecionado = [this] { return ObterSistemaSelecionado(); };
    Ganchos().obterNomeBancoEmpresa = [] { return ModuloDados ? ModuloDados->ObterNomeBanco(false) : QString(); };
    DefinirTomadaDoSolicitantePendente([this]() -> std::optional<TSolicitantePendente> {
        TSolicitantePendente pendente;
        pendente.componente = SolicitantePendente.data();
        SolicitantePendente.clear();
        return pendente;
    });
    // The error dialog names the last menu item the operator used.
    DefinirUltimoItemDoMenu([this]() -> QObject * { return SolicitantePendente.data(); });
    const QStringList argumentos = GanchosConexao().argumentos ? GanchosConexao().argumentos()
                                                               : QCoreApplication::arguments().mid(1);
    if (!argumentos.isEmpty() || Registro.LerBooleano(QStringLiteral("ConexaoAutomatica")))
        Conectar(true, true);
    else
        DesabilitarMenus();
    construida = true;
    AtualizarLegendasDeConexao();
}

TMenuPrincipalBase::~TMenuPrincipalBase()
{
    Desconectar();
    DescarregarAjudaHtml();
    if (janelaPrincipal == this) {
        janelaPrincipal = nullptr;
        construida = false;
        GanchosConexao().janelaPrincipalExiste = nullptr;
        Ganchos().obterSistemaSelecionado = nullptr;
        Ganchos().obterNomeBancoEmpresa = nullptr;
        DefinirTomadaDoSolicitantePendente(nullptr);
        DefinirUltimoItemDoMenu(nullptr);
    }
}

QString TMenuPrincipalBase::ObterSistemaSelecionado() const
{
    for (const QString &linha : Info)
        if (linha.startsWith(QLatin1String("SistemaSelecionado=")))
            return linha.mid(19);
    return {};
}

void TMenuPrincipalBase::Conectar(bool automatica, bool restaurar)
{
    Q_UNUSED(restaurar);
    if (ModuloDados)
        return;
    try {
        TAmpulheta ampulheta;
        const int r = IniciarModuloDados(automatica, QString());
        if (r == 4) {
            setWindowTitle(QGuiApplication::applicationDisplayName() + QStringLiteral(" (versão do sistema INCOMPATÍVEL)"));
            throw EAbort();
        }
        if (!ModuloDados) {
            if (r == 1 || automatica)
                throw EAbort();
            AtualizarLegendasDeConexao();
            Conectar(false, true);
            return;
        }
        setWindowTitle(QGuiApplication::applicationDisplayName());
        VerificarOperador();
        HabilitarTodosOsMenus();
    } catch (const EAbort &) {
        DesabilitarMenus();
    } catch (const std::exception &e) {
        MostrarExcecaoPadrao(e);
        DesabilitarMenus();
    }
    AtualizarLegendasDeConexao();
}

void TMenuPrincipalBase::Desconectar()
{
    if (!ModuloDados)
        return;
    TAmpulheta ampulheta;
    while (!AreaMdi->subWindowList().isEmpty())
        delete AreaMdi->subWindowList().first();
    delete ModuloDados;
    ModuloDados = nullptr;
    QGuiApplication::setApplicationDisplayName(TituloOriginal);
    setWindowTitle(TituloOriginal);
    pnlOperador->clear();
    DesabilitarMenus();
    AtualizarLegendasDeConexao();
}

void TMenuPrincipalBase::AtualizarLegendasDeConexao()
{
    if (ModuloDados) {
        ConectarBancoDeDados->setText(QStringLiteral("&Desconectar"));
        ConectarBancoDeDados->setToolTip(QStringLiteral("Desconectar do banco de dados"));
        ConectarBancoDeDados->setStatusTip(QStringLiteral("Desconecta o operador do banco de dados"));
    } else {
        ConectarBancoDeDados->setText(QStringLiteral("&Conectar..."));
        ConectarBancoDeDados->setToolTip(QStringLiteral("Conectar com banco de dados"));
        ConectarBancoDeDados->setStatusTip(
            QStringLiteral("Permite definir qual banco de dados se deseja acessar a faz a conexão"));
    }
}

void TMenuPrincipalBase::VerificarOperador()
{
    pnlOperador->setText(ModuloDados->ObterNomeOperador());
    OperadorEncontrado = OperadorSuspenso = OperadorSuper = false;
    Administrador = true;
    try {
        ModuloDados->HelpLogins.close();
        ModuloDados->HelpLogins.paramByName(QStringLiteral("LoginNamePattern")).setValue(QStringLiteral("Teste"));
        ModuloDados->HelpLogins.open();
        ModuloDados->HelpLogins.close();
    } catch (const std::exception &) {
        Administrador = false;
    }
    bool grupoSuspenso = false;
    try {
        db::Dataset qryOperador(QStringLiteral("qryOperador"));
        qryOperador.setConnection(&ModuloDados->EmpresaAdm);
        qryOperador.setSql(QStringList{
            QStringLiteral("select"), QStringLiteral("OPERADOR.*,coalesce(GRPOPD.SUSPENSO,'N') AS GRPSUSP"),
            QStringLiteral("from"), QStringLiteral("OPERADOR left outer join GRPOPD on"),
            QStringLiteral("OPERADOR.GRUPO=GRPOPD.CODIGO"), QStringLiteral("where"),
            QStringLiteral("OPERADOR.NOME=:NOME")});
        qryOperador.paramByName(QStringLiteral("NOME")).setValue(ModuloDados->ObterNomeOperador());
        qryOperador.open();
        if (db::Field *f = qryOperador.findField(QStringLiteral("SUSPENSO")))
            OperadorSuspenso = f->asString() == QLatin1String("S");
        if (db::Field *f = qryOperador.findField(QStringLiteral("GRPSUSP")))
            grupoSuspenso = f->asString() == QLatin1String("S");
        OperadorEncontrado = !qryOperador.isEmpty();
        if (db::Field *f = qryOperador.findField(QStringLiteral("SUPER")))
            OperadorSuper = f->asString() == QLatin1String("S");
    } catch (const std::exception &) {
    }
    if (Administrador)
        return;
    if (OperadorSuspenso) {
        MensagemInformacao(QStringLiteral("Este operador está suspenso"));
    } else if (grupoSuspenso) {
        MensagemInformacao(QStringLiteral("O grupo ao qual este operador pertence está suspenso"));
        OperadorSuspenso = true;
    }
}

void TMenuPrincipalBase::DesabilitarMenus()
{
    // Only the database and help menus work while disconnected.
    for (QAction *a : menuBar()->actions())
        if (a->menu() != mnuBancoDeDados && a->menu() != mnuAjuda)
            a->setEnabled(false);
}

void TMenuPrincipalBase::HabilitarTodosOsMenus()
{
    for (QAction *a : menuBar()->actions())
        a->setEnabled(true);
}

void TMenuPrincipalBase::ConectarBancoDeDadosClick()
{
    SolicitantePendente = ConectarBancoDeDados;
    if (ModuloDados)
        Desconectar();
    else
        Conectar(false, true);
}

void TMenuPrincipalBase::SairClick()
{
    close();
}

void TMenuPrincipalBase::AjudaSobreClick()
{
    MensagemInformacao(TituloOriginal);
}

void TMenuPrincipalBase::closeEvent(QCloseEvent *e)
{
    GravarLog(false);
    Desconectar();
    e->accept();
}
