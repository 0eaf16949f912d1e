/*
 * Runs the main window: it holds the MDI area, menu bar, toolbar and status line, and takes the
 * program from login to disconnection. The global ModuloDados is the connected state that most
 * decisions test. After construction, IniciarConexao makes the first connection attempt and
 * ensures there is a menu bar; Conectar then checks the operator and applies permissions, and
 * EncerrarConexao takes all of it down. Passes that enable or disable menu items end in
 * SincronizarBarraDeFerramentas, which copies their state to the buttons. The constructor installs
 * an application-wide event filter, hooks and an exception handler, which the destructor removes.
 */
#include "mainwindow/MenuPrincipalBase.h"
#include "mainwindow/servicos/ComandosComRegras.h"
#include "mainwindow/servicos/Configuracao.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Customizacao.h"
#include "Repositorio/core/Dicionario.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Ganchos.h"
#include "Repositorio/core/Log.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarExcecao.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/Registro.h"
#include "Repositorio/core/ValorTemporario.h"
#include "Repositorio/core/Versao.h"
#include "Repositorio/forms/dialogos/Ajuda.h"
#include "Repositorio/forms/consulta/ConsultaTabela.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/janela/Janela.h"
#include "Repositorio/forms/erro/MostrarException.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/reports/FuncFR3_QVR.h"
#include "Repositorio/reports/ListagemGenerica.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "mainwindow/servicos/AlterarSenha.h"
#include "mainwindow/servicos/EdicaoGrupoOperadores.h"
#include "mainwindow/servicos/EdicaoOperador.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/MenuAgr.h"
#include "mainwindow/servicos/MenuAgregado.h"
#include "mainwindow/servicos/Menu.h"
#include "mainwindow/servicos/MenuPrincipalCustomizacao.h"
#include "mainwindow/servicos/SobreEsteSistema.h"
#include "mainwindow/servicos/ComandosDoBancoDeDados.h"
#include "mainwindow/servicos/RelatorioDeAprovacaoEEstorno.h"
#include "mainwindow/servicos/RelatorioDeAutorizacoesForaDoPadrao.h"
#include "mainwindow/servicos/PedeAutorizador.h"
#include "mainwindow/servicos/ProgramasAgendados.h"
#include "mainwindow/servicos/RegistroMenuDoUsuario.h"
#include "platform/db/Dataset.h"
#include "platform/db/FieldFormat.h"
#include "platform/report/Report.h"
#include "platform/os/Process.h"
#include "platform/ui/ClassName.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Ownership.h"
#include "platform/ui/Tag.h"

#include <QAction>
#include <QClipboard>
#include <QHelpEvent>
#include <QToolTip>
#include <QHash>
#include <QSet>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <algorithm>

namespace {
// Not an owner. It is null until the constructor has passed the dictionary check, and again after
// the window is destroyed.
TMenuPrincipalBase *janelaPrincipal = nullptr;
// Becomes true only at the end of IniciarConexao, so other modules are not told of a main window
// while the first connection is still going on.
bool construida = false;

QString chaveDoItem(const QString &nome) { return ChaveDoItemDoMenu(nome); }

// Searches depth first, testing an action before the contents of its submenu, and returns the
// first match. SincronizarBarraDeFerramentas repeats this order and must stay in step with it.
QAction *localizar(const QList<QAction *> &acoes, const QString &nome)
{
    for (QAction *a : acoes) {
        if (a->objectName().compare(nome, Qt::CaseInsensitive) == 0)
            return a;
        if (QMenu *m = a->menu())
            if (QAction *achado = localizar(m->actions(), nome))
                return achado;
    }
    return nullptr;
}

} // namespace

TMenuPrincipalBase *MenuPrincipal() { return janelaPrincipal; }

// Builds the widgets and datasets first and publishes the window afterwards. No connection is made
// here; that is left to IniciarConexao.
TMenuPrincipalBase::TMenuPrincipalBase(QWidget *dono) : QMainWindow(dono)
{
    setObjectName(QStringLiteral("MenuPrincipalBase"));
    setWindowTitle(QStringLiteral("Menu Principal"));
    resize(1024, 700);
    AreaMdi = new QMdiArea(this);
    AreaMdi->setObjectName(QStringLiteral("AreaMdi"));
    // A window larger than the area stays reachable.
    AreaMdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    AreaMdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(AreaMdi);

    // The first entry is blank, for no system selected. The others have the form "BO=Tesouraria",
    // which ObterNomeDoSistema takes apart.
    Sistemas.append(QString());
    for (const TSistema &s : SistemasDoMenu())
        Sistemas.append(QString::fromLatin1(s.Codigo) + u'=' + QString::fromUtf8(s.Descricao));


    PainelDeComandos = addToolBar(QStringLiteral("Comandos principais"));
    PainelDeComandos->setObjectName(QStringLiteral("PainelDeComandos"));
    PainelDeComandos->setMovable(true);
    // Keeps the menu's check mark right however the toolbar is shown or hidden. The item may be
    // null, since the menu bar is built later than the toolbar.
    connect(PainelDeComandos, &QToolBar::visibilityChanged, this, [this](bool visivel) {
        if (QAction *item = ObterItemDoMenuPrincipal(QStringLiteral("BarraDeFerramentas")))
            item->setChecked(visivel);
    });

    statusBar()->setObjectName(QStringLiteral("LinhaDeStatus"));
    pnlDica = new QLabel(statusBar());
    pnlDica->setObjectName(QStringLiteral("pnlDica"));
    pnlDica->setMinimumWidth(300);
    pnlOperador = new QLabel(statusBar());
    pnlOperador->setObjectName(QStringLiteral("pnlOperador"));
    pnlOperador->setMinimumWidth(100);
    pnlLivre = new QLabel(statusBar());
    pnlLivre->setMinimumWidth(50);
    statusBar()->addWidget(pnlDica, 1);
    statusBar()->addPermanentWidget(pnlOperador);
    statusBar()->addPermanentWidget(pnlLivre);

    // Prepared without a connection; VerificarOperador supplies it. The outer join keeps an
    // operator whose group has no row, and coalesce then reads the group as not suspended.
    qryOperador = std::make_unique<db::Dataset>(QStringLiteral("qryOperador"));
    qryOperador->setSql(QStringList{QStringLiteral("select"),
                                    QStringLiteral("OPERADOR.*,coalesce(GRPOPD.SUSPENSO,'N') AS GRPSUSP"),
                                    QStringLiteral("from"), QStringLiteral("OPERADOR left outer join GRPOPD on"),
                                    QStringLiteral("OPERADOR.GRUPO=GRPOPD.CODIGO"), QStringLiteral("where"),
                                    QStringLiteral("OPERADOR.NOME=:NOME")});
    // The permissions belong to the operator's group. AplicarPermissoes reads the item name by
    // position, as field 0, so the name must remain the first column.
    qryPermiss = std::make_unique<db::Dataset>(QStringLiteral("qryPermiss"));
    qryPermiss->setSql(QStringList{QStringLiteral("SELECT"), QStringLiteral("PERMISS.NOME"), QStringLiteral("FROM"),
                                   QStringLiteral("PERMISS,OPERADOR"), QStringLiteral("WHERE"),
                                   QStringLiteral("OPERADOR.NOME=:NOME AND"),
                                   QStringLiteral("PERMISS.GRUPO=OPERADOR.GRUPO"), QStringLiteral("/*Linha 7*/")});
    ProgramasAgendados = new TProgramasAgendados(this);

    InstalarAjudaDaTela();
    // A dictionary missing or of another revision leaves the constructor and ends the
    // program; its tables are read when the window connects or once it has shown.
    VerificarArquivoDoDicionario();
    // Set only after the dictionary check: a constructor that throws never gets its destructor
    // run, and nothing would clear the pointer again.
    janelaPrincipal = this;
    DefinirJanelaPrincipal(this);
    ui::setMainWindow(this, AreaMdi);
    frxReport = std::make_unique<report::Report>();
    // Takes the function table of the report created just above, so the report has to exist first.
    FuncoesFr3 = std::make_unique<TFuncFR3_QVR>(frxReport->functions());

    QString versao = ObterVersaoArquivo();
    versao.chop(2);
    QGuiApplication::setApplicationDisplayName(QGuiApplication::applicationDisplayName() + u' ' + versao);
    // Saved after the version was added, because EncerrarConexao restores this text as both
    // display name and title.
    TituloOriginal = QGuiApplication::applicationDisplayName();
    setWindowTitle(TituloOriginal);
    // Two-digit years typed anywhere fall in the hundred years that begin 50 years ago.
    db::setTwoDigitYearWindow(50);

    // Answers from the flag, not from the pointer, so it stays false until IniciarConexao has
    // finished. The two hooks set after it let other modules ask for the selected system and the
    // company database without knowing this class.
    GanchosConexao().janelaPrincipalExiste = [] { return construida; };
    Ganchos().obterSistemaSelecionado = [this] { return ObterSistemaSelecionado(); };
    Ganchos().obterNomeBancoEmpresa = [] { return ModuloDados ? ModuloDados->ObterNomeBanco(false) : QString(); };
    // Installed on the application, so eventFilter sees events of every widget, dialogs included,
    // and has to narrow them down itself.
    qApp->installEventFilter(this);
    // Must come before the test for the maximised state, which reads the lines loaded here.
    LerInfo();
    // Maximised at the last close: maximised again when shown.
    if (Info.contains(QStringLiteral("Maximizada=S")))
        setWindowState(windowState() | Qt::WindowMaximized);

    spbDesconectarBancoDeDados = AdicionarBotao(QStringLiteral("spbDesconectarBancoDeDados"),
                                                QStringLiteral("Conectar com Banco de Dados"),
                                                QStringLiteral("ConectarBancoDeDados"));
    spbAlterarSenha = AdicionarBotao(QStringLiteral("spbAlterarSenha"), QStringLiteral("Alterar senha"),
                                     QStringLiteral("AlterarSenha"));
    spbSair = AdicionarBotao(QStringLiteral("spbSair"), QStringLiteral("Sair"), QStringLiteral("Sair"));
    // The bar is built once IniciarConexao knows whether the start connects: the selected
    // system's bar then, the finance system's otherwise.
    // Last, so a constructor that fails leaves no handler pointing at it.
    tratadorAnterior_ = ui::setExceptionHandler([this](QObject *receptor, std::exception_ptr erro) {
        try {
            // Rethrown so that the catch clauses can sort it by type. An EAbort ends here without
            // a message.
            std::rethrow_exception(erro);
        } catch (const EAbort &) {
        } catch (const std::exception &e) {
            AppException(receptor, e);
        } catch (...) {
            // Something thrown that is not a std::exception has no text, so it is wrapped to pass
            // through the same display as the others.
            AppException(receptor, EErro(QStringLiteral("Erro desconhecido")));
        }
    });
}

// To be called once the window is constructed. It connects if asked to, makes sure there is a menu
// bar whatever came of that, and only then declares the window ready.
void TMenuPrincipalBase::IniciarConexao()
{
    // A hook may supply the arguments; otherwise the program's own are used, without the first
    // one, which is the program name.
    const QStringList argumentos = GanchosConexao().argumentos ? GanchosConexao().argumentos()
                                                               : QCoreApplication::arguments().mid(1);
    {
        // Holds back the toolbar passes that connecting and building the bar would each cause. Its
        // block must close before the synchronisation below, which would otherwise only be marked
        // as pending.
        TSincronizacaoAdiada umaVez(*this);
        // Any argument at all starts a connection, as does the stored setting. The attempt counts
        // as automatic, so a failure does not lead to another try.
        if (!argumentos.isEmpty() || Registro.LerBooleano(QStringLiteral("ConexaoAutomatica")))
            Conectar(true, true);
        // Until a system is selected the shared menu shows the finance system's items.
        if (menuBar()->actions().isEmpty())
            MontarBarraDeMenus(QStringLiteral("SF"));
        // Needed even after a failed attempt: the bar may have been built just above, after
        // Conectar had already switched off an empty one.
        if (!ModuloDados)
            DesabilitarMenus();
    }
    SincronizarBarraDeFerramentas();
    construida = true;
    AtualizarLegendasDeConexao();
}

// The event filter goes first, so no event reaches a window that is being taken apart. Then the
// connection ends, and last the previous exception handler gets its place back.
TMenuPrincipalBase::~TMenuPrincipalBase()
{
    qApp->removeEventFilter(this);
    // Must be set before EncerrarConexao, which then stops short of updating the menus and
    // captions.
    destruindo_ = true;
    EncerrarConexao();
    DescarregarAjudaHtml();
    // The hooks are cleared only if this window is the published one, so another window's
    // registration is not undone.
    if (janelaPrincipal == this) {
        janelaPrincipal = nullptr;
        construida = false;
        GanchosConexao().janelaPrincipalExiste = nullptr;
        Ganchos().obterSistemaSelecionado = nullptr;
        Ganchos().obterNomeBancoEmpresa = nullptr;
        DefinirJanelaPrincipal(nullptr);
    }
    ui::setExceptionHandler(std::move(tratadorAnterior_));
}

void TMenuPrincipalBase::AppException(QObject *sender, const std::exception &e)
{
    MostrarException(this, sender, e, QStringLiteral("TMenuPrincipalBase::AppException"), 1438);
}

// MontarMenus deletes the old menus, so the pointers to items and the signal connections are made
// anew each time. The old connections go with the old menus, and nothing fires twice.
void TMenuPrincipalBase::MontarBarraDeMenus(const QString &sistema)
{
    MontarMenus(menuBar(), sistema, ManutencaoIntegrada());
    ConectarBancoDeDados = ObterItemDoMenuPrincipal(QStringLiteral("ConectarBancoDeDados"));
    mnuBancoDeDados = menuBar()->findChild<QMenu *>(QStringLiteral("BancoDeDados"));
    mnuAjuda = menuBar()->findChild<QMenu *>(QStringLiteral("Ajuda"));
    if (QAction *barra = ObterItemDoMenuPrincipal(QStringLiteral("BarraDeFerramentas"))) {
        barra->setCheckable(true);
        // Uses isHidden because isVisible is false for every child until the main window itself is
        // shown, which would clear the mark at start-up.
        barra->setChecked(!PainelDeComandos->isHidden());
    }
    for (QMenu *topo : menuBar()->findChildren<QMenu *>(Qt::FindDirectChildrenOnly)) {
        connect(topo, &QMenu::hovered, this, [this](QAction *a) { pnlDica->setText(a->statusTip()); });
        // An administrator editing the user items sees them in the menu as he opens it.
        connect(topo, &QMenu::aboutToShow, this, [this, topo] {
            if (Administrador)
                ExecutarProtegido(this, QStringLiteral("TMenuPrincipalBase::RenovarItensDoMenuSuperior"),
                                  [topo] { RenovarItensDoMenuSuperior(topo); });
        });
    }
    // The new connect item has the table's caption, whatever the state of the connection, so it is
    // corrected here.
    AtualizarLegendasDeConexao();
}

// `dica` may hold a short and a long text separated by a bar, as the menu hints do. `item` names
// the menu item the button stands for.
QAction *TMenuPrincipalBase::AdicionarBotao(const QString &nome, const QString &dica, const QString &item)
{
    auto *botao = new QAction(this);
    botao->setObjectName(nome);
    const qsizetype barra = dica.indexOf(u'|');
    botao->setText(barra < 0 ? dica : dica.left(barra));
    botao->setToolTip(botao->text());
    botao->setStatusTip(barra < 0 ? dica : dica.mid(barra + 1));
    // The link by which SincronizarBarraDeFerramentas finds the menu item whose enabled state the
    // button follows.
    botao->setProperty("ItemDoMenu", item);
    connect(botao, &QAction::triggered, this, [this, botao, item] {
        // A button counts as its menu item for the window it opens.
        QAction *doMenu = ObterItemDoMenuPrincipal(item);
        // The menu item is looked up at each click, since the bar may have been rebuilt since the
        // button was made. When the bar lacks the item, the button itself is the requester.
        ExecutarItemDoBotao(item, doMenu ? static_cast<QObject *>(doMenu) : botao, botao);
    });
    PainelDeComandos->addAction(botao);
    botoes_.append(botao);
    return botao;
}

// Compares names exactly, while menu items are found without regard to case. Null when there is no
// such button.
QAction *TMenuPrincipalBase::Botao(const QString &nome) const
{
    for (QAction *b : botoes_)
        if (b->objectName() == nome)
            return b;
    return nullptr;
}

// The prefix has 19 characters with its equals sign, so "SistemaSelecionado=BO" gives "BO".
// Without such a line the result is empty, meaning that no system is selected.
QString TMenuPrincipalBase::ObterSistemaSelecionado() const
{
    for (const QString &linha : Info)
        if (linha.startsWith(QLatin1String("SistemaSelecionado=")))
            return linha.mid(19);
    return {};
}

QString TMenuPrincipalBase::ObterDescricaoDoSistemaSelecionado() const
{
    // Here the prefix is 30 characters long; that number has to change along with the text.
    for (const QString &linha : Info)
        if (linha.startsWith(QLatin1String("DescricaoDoSistemaSelecionado=")))
            return linha.mid(30);
    return {};
}

// "BO" matches "BO=Tesouraria", and the code and equals sign are cut off to leave "Tesouraria".
// The code is compared with its case, unlike in SistemaPorCodigo.
QString TMenuPrincipalBase::ObterNomeDoSistema(const QString &codigo) const
{
    for (const QString &linha : Sistemas)
        if (!codigo.isEmpty() && linha.startsWith(codigo + u'='))
            return linha.mid(codigo.size() + 1);
    return {};
}

// Replaces the line of that name or appends one, so repeated calls do not pile up duplicates. The
// change is in memory until GravarInfo runs. A value must not contain a line break, because the
// stored text is split at them.
void TMenuPrincipalBase::DefinirInfo(const QString &nome, const QString &valor)
{
    const QString prefixo = nome + u'=';
    for (QString &linha : Info)
        if (linha.startsWith(prefixo)) {
            linha = prefixo + valor;
            return;
        }
    Info.append(prefixo + valor);
}

void TMenuPrincipalBase::LerInfo()
{
    TRegistro registro;
    registro.Abrir(QStringLiteral("MenuPrincipalSF"));
    const QString texto = registro.LerTexto(QStringLiteral("Info"));
    // Splitting an empty text would give a list with one empty line, so nothing stored is turned
    // into an empty list explicitly.
    Info = texto.isEmpty() ? QStringList() : texto.split(u'\n');
}

void TMenuPrincipalBase::GravarInfo()
{
    TRegistro registro;
    registro.Abrir(QStringLiteral("MenuPrincipalSF"));
    registro.GravarTexto(QStringLiteral("Info"), Info.join(u'\n'));
}

// Does nothing when already connected. Otherwise every way out leaves the menus matching the
// result: an EAbort switches them off silently, another error is shown first. `automatica` marks
// an attempt made without the operator asking; `aplicarSistema` also applies the user items,
// permissions and removed items.
void TMenuPrincipalBase::Conectar(bool automatica, bool aplicarSistema)
{
    if (ModuloDados)
        return;
    try {
        TAmpulheta ampulheta;
        if (!DicionarioIniciado())
            IniciarDicionario();
        const int r = IniciarModuloDados(automatica, QString());
        // The reason stays visible in the title bar, and EAbort takes the common way out that
        // switches the menus off.
        if (r == 4) {
            setWindowTitle(QGuiApplication::applicationDisplayName() + QStringLiteral(" (versão do sistema INCOMPATÍVEL)"));
            throw EAbort();
        }
        if (!ModuloDados) {
            // Only the login dialog can give a new attempt something else to try.
            if (r == 1 || automatica || !GanchosConexao().criarDialogo)
                throw EAbort();
            AtualizarLegendasDeConexao();
            // Tries again by calling itself. The inner call handles its own errors and updates
            // menus and captions, so the outer one simply returns.
            Conectar(false, aplicarSistema);
            return;
        }
        // Also wipes the incompatibility note that an earlier attempt may have left in the title.
        setWindowTitle(QGuiApplication::applicationDisplayName());
        VerificarOperador();
        // VerificarOperador ends the connection when it refuses the operator, so ModuloDados has
        // to be tested again before anything uses it.
        if (!ModuloDados)
            throw EAbort();
        // Comes after the operator check because it passes on the Administrador flag that the
        // check has just set.
        IniciarProgramasAgendados();
        if (aplicarSistema) {
            AplicarMenuAgregadoEPermissoes();
            // Follows the permissions, since that pass makes parent menus visible again and could
            // undo what is taken away here.
            AplicarMenuCustomizado();
        }
    } catch (const EAbort &) {
        DesabilitarMenus();
    } catch (const std::exception &e) {
        MostrarExcecaoPadrao(e);
        DesabilitarMenus();
    }
    AtualizarLegendasDeConexao();
    // The hint of the item that opened the login dialog no longer speaks of anything.
    statusBar()->clearMessage();
    pnlDica->clear();
}

// Asks the open windows first. If one refuses, the connection stays as it was.
void TMenuPrincipalBase::Desconectar()
{
    if (ModuloDados && !FecharJanelas())
        return;
    EncerrarConexao();
}

bool TMenuPrincipalBase::FecharJanelas()
{
    // All windows are asked before the first is deleted, so a refusal leaves every one of them
    // open.
    if (!ConsultarFechamentoDasJanelas())
        return false;
    // The list is fetched again on each turn because deleting one window may take others with it.
    while (!AreaMdi->subWindowList().isEmpty())
        delete AreaMdi->subWindowList().first();
    return true;
}

// The queries' results are not read one by one: the answer is what ExecutarProtegido returns for
// the whole block.
bool TMenuPrincipalBase::ConsultarFechamentoDasJanelas()
{
    return ExecutarProtegido(this, QStringLiteral("TMenuPrincipalBase::FormCloseQuery"), [this] {
        // The windows this one owns ask for the windows they own; a window of the main area
        // that another owner opened is asked on its own.
        ConsultarFechamentoDosForms(this);
        for (QMdiSubWindow *quadro : AreaMdi->subWindowList()) {
            QWidget *form = quadro->widget();
            auto *janela = dynamic_cast<TJanelaDoSistema *>(form);
            bool jaConsultada = false;
            // Climbs the chain of owners. A window opened by another that belongs to this one
            // reaches this window in two steps, was therefore covered by the call above, and must
            // not be asked twice.
            for (QObject *dono = ui::owner(form); dono && !jaConsultada; dono = ui::owner(dono))
                jaConsultada = dono == this;
            if (!janela || jaConsultada)
                continue;
            ConsultarFechamentoDoForm(form, *janela);
        }
    });
}

void TMenuPrincipalBase::FecharJanelaAtiva()
{
    // activeSubWindow is null while the main window is not the active one; currentSubWindow still
    // names the window last worked in.
    QMdiSubWindow *ativa = AreaMdi->activeSubWindow() ? AreaMdi->activeSubWindow() : AreaMdi->currentSubWindow();
    // Calls close instead of deleting, so the window can ask about unsaved work and refuse.
    if (ativa && ativa->isVisible())
        ativa->close();
}

// Ends the connection without asking anyone. Callers that must respect unsaved work ask
// beforehand, as Desconectar and closeEvent do.
void TMenuPrincipalBase::EncerrarConexao()
{
    // Makes a second call harmless: closeEvent ends the connection and the destructor calls this
    // again.
    if (!ModuloDados)
        return;
    TAmpulheta ampulheta;
    // Scheduled programs stop before the windows and the data module go, so none starts while its
    // data is being removed.
    PararProgramasAgendados();
    // The windows go while the data module still exists, since their destruction may still reach
    // into its data.
    while (!AreaMdi->subWindowList().isEmpty())
        delete AreaMdi->subWindowList().first();
    FecharMenuAgr();
    LimparMenuCustomizado();
    // The customisation's items are built again at the next click, for whoever connects then.
    if (QMenu *customizacao = menuBar()->findChild<QMenu *>(QStringLiteral("imbCustomizacao"))) {
        // Clearing a menu removes its actions but does not delete submenus that are its children,
        // so those are deleted first.
        qDeleteAll(customizacao->findChildren<QMenu *>(Qt::FindDirectChildrenOnly));
        customizacao->clear();
    }
    qryOperador->close();
    qryPermiss->close();
    // The connection of both queries points into ModuloDados, so it has to be released before the
    // module is deleted.
    qryOperador->setConnection(nullptr);
    qryPermiss->setConnection(nullptr);
    delete ModuloDados;
    // Set to null at once, because the rest of the class takes a non-null pointer as a live
    // connection.
    ModuloDados = nullptr;
    // Forgets what the departing operator was allowed to do, so nothing carries over to the next
    // login.
    permitidos_.clear();
    Administrador = OperadorEncontrado = OperadorSuspenso = OperadorSuper = false;
    QGuiApplication::setApplicationDisplayName(TituloOriginal);
    setWindowTitle(TituloOriginal);
    pnlOperador->clear();
    statusBar()->clearMessage();
    pnlDica->clear();
    RemoverMenuAgregado();
    // a window on its way out is shown no more
    if (destruindo_)
        return;
    // Comes after ModuloDados was cleared: the pass also switches off the company operators item,
    // which it does only when there is no connection.
    DesabilitarMenus();
    AtualizarLegendasDeConexao();
}

// The menu item and the toolbar button run the same command, which connects or disconnects
// according to the current state, so both must name what the next click will do.
void TMenuPrincipalBase::AtualizarLegendasDeConexao()
{
    const bool conectado = ModuloDados != nullptr;
    const QString legenda = conectado ? QStringLiteral("&Desconectar") : QStringLiteral("&Conectar...");
    const QString curta = conectado ? QStringLiteral("Desconectar do banco de dados")
                                    : QStringLiteral("Conectar com banco de dados");
    const QString longa = conectado ? QStringLiteral("Desconecta o operador do banco de dados")
                                    : QStringLiteral("Permite definir qual banco de dados se deseja acessar e faz a conexão");
    // The menu item may be null, as before the first bar is built, so each entry is tested before
    // use.
    for (QAction *a : {ConectarBancoDeDados.data(), spbDesconectarBancoDeDados}) {
        if (!a)
            continue;
        if (a == ConectarBancoDeDados)
            a->setText(legenda);
        else
            a->setText(curta);
        a->setToolTip(curta);
        a->setStatusTip(longa);
    }
    if (spbAlterarSenha)
        spbAlterarSenha->setVisible(conectado);
}

// Sets the operator's flags and ends the connection itself if he may not enter. It returns
// nothing, so the caller has to look at ModuloDados afterwards.
void TMenuPrincipalBase::VerificarOperador()
{
    pnlOperador->setText(ModuloDados->ObterNomeOperador());
    OperadorEncontrado = OperadorSuspenso = OperadorSuper = false;
    // Assumed true, then tested by running a query on the logins. If the server raises an error,
    // the operator is not treated as administrator; the rows returned play no part.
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
    // An error here is swallowed and the flags keep the values they had. If the query fails to
    // open, OperadorEncontrado stays false, so an ordinary operator is refused below as not
    // registered while an administrator still enters.
    try {
        qryOperador->close();
        qryOperador->setConnection(&ModuloDados->EmpresaAdm);
        qryOperador->paramByName(QStringLiteral("NOME")).setValue(ModuloDados->ObterNomeOperador());
        qryOperador->open();
        if (db::Field *f = qryOperador->findField(QStringLiteral("SUSPENSO")))
            OperadorSuspenso = f->asString() == QLatin1String("S");
        if (db::Field *f = qryOperador->findField(QStringLiteral("GRPSUSP")))
            grupoSuspenso = f->asString() == QLatin1String("S");
        // Has to be read before the dataset is closed. An operator with no row leaves the flags
        // above false.
        OperadorEncontrado = !qryOperador->isEmpty();
        if (db::Field *f = qryOperador->findField(QStringLiteral("SUPER")))
            OperadorSuper = f->asString() == QLatin1String("S");
        qryOperador->close();
    } catch (const std::exception &) {
    }
    // A suspended operator or group does not enter, administrators included; an operator
    // without a row of his own may not work in the company either.
    QString recusa;
    // Tested in order of precedence: the operator's own suspension is reported before the group's,
    // and a missing row last.
    if (OperadorSuspenso)
        recusa = QStringLiteral("Este operador está suspenso");
    else if (grupoSuspenso)
        recusa = QStringLiteral("O grupo ao qual este operador pertence está suspenso");
    else if (!OperadorEncontrado && !Administrador)
        recusa = QStringLiteral("Este operador não está cadastrado na empresa");
    if (!recusa.isEmpty()) {
        OperadorSuspenso = OperadorSuspenso || grupoSuspenso;
        MensagemInformacao(recusa);
        // Deletes ModuloDados, so nothing after this point in the method may touch it.
        EncerrarConexao();
        return;
    }
    // A login made with a first password changes it before anything else.
    if (SenhaDeveSerTrocada() && !AlterarSenhaDoOperador(this, true))
        EncerrarConexao();
}

void TMenuPrincipalBase::IniciarProgramasAgendados()
{
    ProgramasAgendados->IniciarProgramasAgendados(Administrador);
}

void TMenuPrincipalBase::PararProgramasAgendados()
{
    ProgramasAgendados->PararProgramasAgendados();
}

void TMenuPrincipalBase::AplicarMenuCustomizado()
{
    // The removed items are stored by system and operator connection, so without a connection
    // there is nothing to apply.
    if (ModuloDados)
        AplicarItensRemovidos(menuBar(), ObterSistemaSelecionado(), ObterDescricaoDoSistemaSelecionado());
}

void TMenuPrincipalBase::LimparMenuCustomizado()
{
    RestaurarItensRemovidos();
}

void TMenuPrincipalBase::AplicarMenuAgregadoEPermissoes()
{
    // Whatever the user items do, the permissions are applied: a failed build must not leave
    // the bar as the rebuild left it.
    try {
        AtualizarMenuAgregado(menuBar(), ObterSistemaSelecionado(), ObterDescricaoDoSistemaSelecionado());
    } catch (const std::exception &e) {
        // Shows the error and carries on, so that the permissions below still run.
        MostrarExcecaoNucleo(this, e, QStringLiteral("TMenuPrincipalBase::AplicarMenuAgregadoEPermissoes"));
    }
    AplicarPermissoes();
}

void TMenuPrincipalBase::RemoverMenuAgregado()
{
    RemoverTodosOsItensAgregados(menuBar());
}

bool TMenuPrincipalBase::ItemSempreLiberado(const QString &nome)
{
    // The leading colons matter: without them the name would find this method, which would call
    // itself without end.
    return ::ItemSempreLiberado(nome);
}

// Binds menu item names to the functions that run them. The window is looked up at each run, so
// registration does not need an existing window and stays valid if the window is replaced.
void RegistrarJanelaPrincipal()
{
    // The window's own commands act on the one main window of the moment.
    auto naJanela = [](void (TMenuPrincipalBase::*comando)()) -> std::function<void()> {
        // Captures only the pointer to the member function. With no main window at the time of the
        // call, the command does nothing.
        return [comando] {
            if (TMenuPrincipalBase *principal = MenuPrincipal())
                (principal->*comando)();
        };
    };
    // Functions that take a TPedidoDoMenu pass its requester on to the window they open; the
    // others have no use for it.
    RegistrarAcoesDoModulo(QStringLiteral("mainwindow"),
                           {
                               {itm::ConectarBancoDeDados, naJanela(&TMenuPrincipalBase::ConectarBancoDeDadosClick)},
                               {itm::imcReajusteObraConfigurar, ExecutarConfiguracaoDoReajuste},
                               {itm::imcReajusteObraVerificar, [] { VerificarReajusteDeObras(MenuPrincipal()); }},
                               {itm::immAtualizarCustoMedio, [] { AbrirAtualizarCustoMedio(); }},
                               {itm::Sair, naJanela(&TMenuPrincipalBase::SairClick)},
                               {itm::AjudaSobre, naJanela(&TMenuPrincipalBase::AjudaSobreClick)},
                               {itm::AjudaConteudo, [] { MostrarTopicoDaAjuda(QStringLiteral("usandootessela")); }},
                               {itm::AjudaUsando, [] { MostrarTopicoDaAjuda(QStringLiteral("guiadereferencia")); }},
                               {itm::BarraDeFerramentas, naJanela(&TMenuPrincipalBase::BarraDeFerramentasClick)},
                               {itm::EdicaoOperadores,
                                [](const TPedidoDoMenu &pedido) { AbrirEdicaoOperador(pedido.Solicitante()); }},
                               {itm::GrupoOperadores,
                                [](const TPedidoDoMenu &pedido) { AbrirEdicaoGrupoOperadorSF(pedido.Solicitante()); }},
                               {itm::AlterarSenha, [] { AlterarSenhaDoOperador(MenuPrincipal()); }},
                               {itm::imnRelatorioDeAutorizacoesForaDoPadrao,
                                [](const TPedidoDoMenu &pedido) { AbrirRelatorioDeAutorizacoesForaDoPadrao(pedido.Solicitante()); }},
                               {itm::AprovaeseEstornos1,
                                [](const TPedidoDoMenu &pedido) { AbrirRelatorioDeAprovacaoEEstorno(pedido.Solicitante()); }},
                           });
    RegistrarPedeAutorizador();
    RegistrarMenuDoUsuario();
    RegistrarComandosDoBancoDeDados();
}

// Answers for one item by the rules AplicarPermissoes applies to the whole bar; the two must
// agree. The order counts: items that are always free pass even without a connection.
bool TMenuPrincipalBase::ItemLiberado(const QString &nome) const
{
    if (ItemSempreLiberado(nome))
        return true;
    if (!ModuloDados)
        return false;
    // Placed before the test for a super operator, who may run everything else but not the
    // administrator's items.
    if (ItemSomenteDoAdministrador(nome))
        return Administrador;
    if (Administrador || OperadorSuper)
        return true;
    if (!OperadorEncontrado || OperadorSuspenso)
        return false;
    return permitidos_.contains(chaveDoItem(nome));
}

// Takes one of three ways: everything on for an administrator or super operator, everything off
// without a valid operator, or everything off and then the granted items on, one by one.
void TMenuPrincipalBase::AplicarPermissoes()
{
    if (ModuloDados && (Administrador || OperadorSuper)) {
        HabilitarTodosOsMenus();
        // A super operator who is not an administrator gets the full menu first, then loses the
        // items reserved for administrators.
        if (!Administrador)
            for (QAction *a : menuBar()->findChildren<QAction *>())
                if (ItemSomenteDoAdministrador(a->objectName()))
                    a->setEnabled(false);
        return;
    }
    if (!ModuloDados || !OperadorEncontrado || OperadorSuspenso) {
        DesabilitarMenus();
        return;
    }
    // Starting from a bar that is switched off means a right since withdrawn leaves no item
    // enabled from an earlier pass.
    DesabilitarMenus();
    // Read again at every pass: a command granted or revoked meanwhile takes effect at the next
    // system switch or connection.
    permitidos_.clear();
    qryPermiss->close();
    qryPermiss->setConnection(&ModuloDados->EmpresaAdm);
    qryPermiss->paramByName(QStringLiteral("NOME")).setValue(ModuloDados->ObterNomeOperador());
    qryPermiss->open();
    // Names reserved for the administrator are skipped even when the group's rows contain them.
    // Trimming drops the blanks that would keep a name from matching.
    for (qryPermiss->first(); !qryPermiss->eof(); qryPermiss->next())
        if (const QString nome = qryPermiss->field(0).asString().trimmed(); !ItemSomenteDoAdministrador(nome))
            permitidos_.insert(chaveDoItem(nome));
    qryPermiss->close();
    for (const QString &nome : std::as_const(permitidos_)) {
        QAction *item = ObterItemDoMenuPrincipal(nome);
        // Tag -1 outranks a granted right: an item switched off for the company stays off.
        if (item && !item->isEnabled() && ui::tag(item) != -1) {
            // A leaf also needs something to run. A submenu is enabled on its own, but its
            // children still depend on their own rights.
            if (!item->menu())
                item->setEnabled(ItemDoMenuDisponivel(item->objectName()));
            else
                item->setEnabled(true);
            // DesabilitarMenus switched off the submenus and hid most top-level menus, so the way
            // down to a granted item has to be opened again.
            LiberarAncestrais(item);
        }
    }
    // Waits until the visibility of all items is settled, since that decides which separators are
    // left side by side.
    OcultarSeparadoresSobrando();
    SincronizarBarraDeFerramentas();
}

// Switches the bar off except for the items that are always free, and leaves only the BancoDeDados
// and Ajuda menus showing.
void TMenuPrincipalBase::DesabilitarMenus()
{
    for (QAction *topo : menuBar()->actions()) {
        // The children come before the menu is hidden: an item that is always free shows its
        // ancestors again, and hiding afterwards has the last word.
        if (QMenu *m = topo->menu())
            for (QAction *filho : m->actions())
                AjustarItemDeMenu(filho, false);
        const QString nome = topo->objectName();
        if (nome != QLatin1String("BancoDeDados") && nome != QLatin1String("Ajuda"))
            topo->setVisible(false);
    }
    // The connect command has to remain usable, or there would be no way to connect again from the
    // menu.
    if (ConectarBancoDeDados)
        ConectarBancoDeDados->setEnabled(true);
    if (!ModuloDados)
        if (QAction *operadores = ObterItemDoMenuPrincipal(QStringLiteral("OperadoresEmpresa")))
            operadores->setEnabled(false);
    if (!AjudaHtmlCarregada())
        for (const char *nome : {"AjudaConteudo", "AjudaUsando", "AjudaSeparador1"})
            if (QAction *a = ObterItemDoMenuPrincipal(QString::fromLatin1(nome)))
                a->setEnabled(false);
    SincronizarBarraDeFerramentas();
}

namespace {
// A submenu with nothing to run is switched off; true when the menu has an enabled item.
bool DesligarSubmenusVazios(QMenu *menu)
{
    bool algum = false;
    for (QAction *a : menu->actions()) {
        // Separators and hidden items do not count as something to run.
        if (a->isSeparator() || !a->isVisible())
            continue;
        if (QMenu *sub = a->menu()) {
            // A submenu that is filled when it opens is empty now by nature, so it must not be
            // taken for one with nothing to offer.
            const bool aConstruir = sub->actions().isEmpty() && sub->property(kConstruidoAoAbrir).toBool();
            if (!aConstruir && !DesligarSubmenusVazios(sub))
                a->setEnabled(false);
        }
        // Read after the submenu was judged, so emptiness climbs: if the one submenu of a menu has
        // only disabled items, it is switched off here, and this menu then reports false as well.
        algum = algum || a->isEnabled();
    }
    return algum;
}
}

// A top-level menu hidden earlier is shown again through its children, which release their
// ancestors. The second step then switches off submenus left without anything to run.
void TMenuPrincipalBase::HabilitarTodosOsMenus()
{
    for (QAction *topo : menuBar()->actions()) {
        AjustarItemDeMenu(topo, true);
        if (QMenu *m = topo->menu())
            DesligarSubmenusVazios(m);
    }
    SincronizarBarraDeFerramentas();
}

// Applies one state to an item and everything below it. The item is set before its children, so a
// child that is always free can switch its disabled parent on again.
void TMenuPrincipalBase::AjustarItemDeMenu(QAction *item, bool habilitar)
{
    // Hides the item and leaves its children unvisited, since they cannot be reached through it.
    if (ui::tag(item) == -1) {
        item->setVisible(false);
        return;
    }
    const bool ligado = ItemSempreLiberado(item->objectName()) || habilitar;
    if (item->menu() || item->isSeparator())
        item->setEnabled(ligado);
    else
        item->setEnabled(ligado && ItemDoMenuDisponivel(item->objectName()));
    if (ligado)
        LiberarAncestrais(item);
    if (QMenu *m = item->menu())
        for (QAction *filho : m->actions())
            AjustarItemDeMenu(filho, habilitar);
}

// Returns null for a first-level item, which ends the climb in LiberarAncestrais.
QAction *TMenuPrincipalBase::PaiNaBarra(const QAction *item) const
{
    // The menu that holds an item is one of the bar's when the bar is among its owners; its
    // own action is the item's parent, none for a first-level menu's.
    for (QObject *dono : item->associatedObjects()) {
        auto *menu = qobject_cast<QMenu *>(dono);
        // the popup of the bar's overflow button holds first-level items too, and is an entry
        // of no menu
        if (!menu)
            continue;
        const auto donos = menu->menuAction()->associatedObjects();
        if (std::none_of(donos.begin(), donos.end(),
                         [](QObject *d) { return qobject_cast<QMenu *>(d) || qobject_cast<QMenuBar *>(d); }))
            continue;
        // An action may also sit in menus outside the bar; only a menu whose chain of parents
        // reaches the bar counts.
        for (QObject *o = menu->parent(); o; o = o->parent())
            if (o == menuBar())
                return menu->menuAction();
    }
    return nullptr;
}

// Climbs one menu at a time: an item in a submenu releases the submenu, then the top-level menu,
// and stops there. Without this an enabled item could lie under a disabled or hidden parent.
void TMenuPrincipalBase::LiberarAncestrais(QAction *item)
{
    for (QAction *pai = PaiNaBarra(item); pai; pai = PaiNaBarra(pai)) {
        pai->setEnabled(true);
        pai->setVisible(true);
    }
}

void TMenuPrincipalBase::OcultarSeparadoresSobrando()
{
    for (QAction *topo : menuBar()->actions())
        if (QMenu *m = topo->menu())
            OcultarSeparadores(m);
}

void TMenuPrincipalBase::OcultarSeparadores(QMenu *menu)
{
    // Starts as if a separator had just been seen, so one at the very top is hidden. For
    // separator, A, separator, separator, B the first and third separators are hidden and the
    // second stays.
    bool ultimoFoiSeparador = true;
    for (QAction *a : menu->actions()) {
        if (a->isSeparator())
            a->setVisible(!ultimoFoiSeparador);
        // Hidden items leave the flag as it is, so two separators with only hidden items between
        // them count as neighbours.
        if (!a->isVisible())
            continue;
        ultimoFoiSeparador = a->isSeparator();
        if (QMenu *sub = a->menu())
            OcultarSeparadores(sub);
    }
}

// The first reason that applies is given. The missing connection is tested before the rights,
// because without one nearly every item would be reported as lacking permission.
QString TMenuPrincipalBase::MotivoDoItemDesligado(const QAction *item) const
{
    const QString nome = item->objectName();
    if (item->menu())
        return QStringLiteral("Nenhuma opção deste menu está disponível");
    if (const QString motivo = MotivoDoItemIndisponivel(nome); !motivo.isEmpty())
        return motivo;
    if (!ModuloDados)
        return QStringLiteral("Disponível depois da conexão ao banco de dados");
    if (ItemSomenteDoAdministrador(nome) && !Administrador)
        return QStringLiteral("Somente o administrador usa esta opção");
    if (!ItemLiberado(nome))
        return QStringLiteral("Operador sem permissão para esta opção");
    if ((nome == QLatin1String("AjudaConteudo") || nome == QLatin1String("AjudaUsando")) && !AjudaHtmlCarregada())
        return QStringLiteral("As páginas de ajuda não estão instaladas");
    return QStringLiteral("Não disponível agora");
}

// The original hint is kept in a property, so it can replace the reason once the item is enabled
// again. Actions without that property are left alone.
void TMenuPrincipalBase::ExplicarItensDesligados()
{
    for (QAction *a : menuBar()->findChildren<QAction *>()) {
        const QVariant dica = a->property(kDicaDoItem);
        if (!dica.isValid() || a->isSeparator())
            continue;
        a->setToolTip(a->isEnabled() ? dica.toString() : MotivoDoItemDesligado(a));
    }
}

// Notes how many exceptions are in flight, so the destructor can tell an exit by a new exception
// from a normal one. The counter allows these objects to be nested.
TMenuPrincipalBase::TSincronizacaoAdiada::TSincronizacaoAdiada(TMenuPrincipalBase &janela)
    : janela_(janela), excecoes_(std::uncaught_exceptions())
{
    ++janela_.sincronizacaoAdiada_;
}

TMenuPrincipalBase::TSincronizacaoAdiada::~TSincronizacaoAdiada()
{
    // The counter goes down in every case, since it is the first operand. On a normal exit nothing
    // else happens and the owner of the block synchronises by itself. Only the outermost object,
    // leaving through an exception with a pass pending, does it here.
    if (--janela_.sincronizacaoAdiada_ > 0 || !janela_.sincronizacaoPendente_ || std::uncaught_exceptions() <= excecoes_)
        return;
    // An exception leaving a destructor during unwinding would end the program, so none may get
    // out.
    try {
        janela_.SincronizarBarraDeFerramentas();
    } catch (...) {
        // the error already on its way is the one the operator is told
    }
}

void TMenuPrincipalBase::SincronizarBarraDeFerramentas()
{
    // While a deferral is active the request is only noted, and several requests become one pass.
    if (sincronizacaoAdiada_ > 0) {
        sincronizacaoPendente_ = true;
        return;
    }
    sincronizacaoPendente_ = false;
    // Every pass that switches items on or off ends here.
    ExplicarItensDesligados();
    if (botoes_.isEmpty())
        return;
    // One walk of the bar for every button, in the order ObterItemDoMenuPrincipal searches it:
    // this runs several times at each selection of a system. Only the buttons' items are kept,
    // and an ASCII name (folded to its own length) is folded only when its length is one of theirs.
    QHash<QString, QAction *> itens;
    QSet<qsizetype> tamanhos;
    for (QAction *botao : std::as_const(botoes_))
        if (const QString item = botao->property("ItemDoMenu").toString(); !item.isEmpty()) {
            const QString chave = ChaveDoItemDoMenu(item);
            // A null entry means wanted but not yet found. Two buttons for the same item share one
            // entry, so the count below is of distinct items.
            itens.insert(chave, nullptr);
            tamanhos.insert(chave.size());
        }
    qsizetype faltam = itens.size();
    // Folding can change the length of a name with other characters, so such names are never ruled
    // out by length.
    const auto talvezDeUmBotao = [&tamanhos](const QString &nome) {
        if (tamanhos.contains(nome.size()))
            return true;
        return std::any_of(nome.begin(), nome.end(), [](QChar c) { return c.unicode() >= 0x80; });
    };
    // A lambda has no name to call itself by, so it receives itself as its first argument.
    const auto indexar = [&](const auto &proprio, const QList<QAction *> &acoes) -> void {
        for (QAction *a : acoes) {
            // Ends the walk as soon as the last wanted item has been found, on every level of the
            // recursion.
            if (faltam == 0)
                return;
            if (const QString nome = a->objectName(); talvezDeUmBotao(nome))
                if (const auto i = itens.find(ChaveDoItemDoMenu(nome)); i != itens.end() && !*i) {
                    *i = a;
                    --faltam;
                }
            if (QMenu *m = a->menu())
                proprio(proprio, m->actions());
        }
    };
    indexar(indexar, menuBar()->actions());
    for (QAction *botao : std::as_const(botoes_)) {
        const QString item = botao->property("ItemDoMenu").toString();
        QAction *doMenu = item.isEmpty() ? nullptr : itens.value(ChaveDoItemDoMenu(item));
        // A button whose item is not in the bar is disabled along with those whose item is off.
        botao->setEnabled(doMenu && doMenu->isEnabled());
    }
}

// The result may be null and belongs to the current bar, so it must not be kept across a rebuild.
QAction *TMenuPrincipalBase::ObterItemDoMenuPrincipal(const QString &nome) const
{
    return localizar(menuBar()->actions(), nome);
}

// Gives "N" without a connection, with the parameters closed or with an unknown column, so a
// missing parameter reads as switched off. Stored values come back trimmed and in capitals: " s "
// gives "S".
QString TMenuPrincipalBase::ValorDoParametroDaEmpresa(const char *coluna)
{
    if (ModuloDados && ModuloDados->ParametrosEmpresa.isActive())
        if (db::Field *f = ModuloDados->ParametrosEmpresa.findField(QString::fromUtf8(coluna)))
            return f->asString().trimmed().toUpper();
    return QStringLiteral("N");
}

// Returns false to keep the program open. The confirmation is asked only while connected and only
// if the company's parameter calls for it; the open windows are asked in any case.
bool TMenuPrincipalBase::FormCloseQuery()
{
    if (ModuloDados) {
        try {
            // Read again so that a change made since the login counts. If that fails, the question
            // is skipped and closing goes on to the windows.
            ModuloDados->ReabrirParametrosEmpresa();
            if (ParametroDaEmpresaLigado("ConfirmarFechamentoSistema")
                && Perguntar(QStringLiteral("Você deseja realmente fechar o sistema?"), pbSimNao | pbSegundoBotaoPadrao)
                       == rpNao)
                return false;
        } catch (const std::exception &) {
        }
    }
    // Every open window is asked, so unsaved work is never dropped; one that refuses keeps the
    // program open and comes forward.
    return ConsultarFechamentoDasJanelas();
}

void TMenuPrincipalBase::ConectarBancoDeDadosClick()
{
    if (ModuloDados)
        Desconectar();
    else
        Conectar(false, true);
}

void TMenuPrincipalBase::SairClick()
{
    // Goes through closeEvent, so leaving by the menu asks the same questions as closing the
    // window.
    close();
}

void TMenuPrincipalBase::AjudaSobreClick()
{
    // F10 while the box is up must not open a second one.
    if (sobreAberto_)
        return;
    TValorTemporario aberto(sobreAberto_, true, false);
    MostrarSobreEsteSistema();
}

void TMenuPrincipalBase::BarraDeFerramentasClick()
{
    // The menu's check mark follows by the visibilityChanged connection made in the constructor.
    PainelDeComandos->setVisible(PainelDeComandos->isHidden());
}

namespace {
// The cast is unchecked, so the event must be a key event; the caller tests its type first. The
// keypad flag is ignored, but any further modifier, as in Ctrl+Shift+F4, makes it false.
bool EhCtrlF4(const QEvent *evento)
{
    const auto *tecla = static_cast<const QKeyEvent *>(evento);
    return tecla->key() == Qt::Key_F4
        && (tecla->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}
}

// An empty result means no debugging hint, and the normal tooltip is shown. It needs a TJanela
// around the control with its aggregated fields in debug mode.
QString TMenuPrincipalBase::DicaDeDepuracao(const QWidget *controle)
{
    if (!controle)
        return {};
    const TJanela *janela = nullptr;
    // Climbs from the control itself and stops at the nearest TJanela, so a window inside another
    // is judged by its own state.
    for (const QWidget *w = controle; w && !janela; w = w->parentWidget())
        janela = qobject_cast<const TJanela *>(w);
    if (!janela || !janela->LibCamposAgregados || !janela->LibCamposAgregados->EmModoDeDepuracao())
        return {};
    // The position is relative to the parent widget: a control at 10, 20 with width 80 and height
    // 25 reads Left=10, Top=20, Height=25, Width=80.
    const QRect r = controle->geometry();
    return QStringLiteral("%1: %2\nLeft=%3, Top=%4, Height=%5, Width=%6")
        .arg(controle->objectName(), ui::vclClassName(controle))
        .arg(r.left())
        .arg(r.top())
        .arg(r.height())
        .arg(r.width());
}

// Returning true stops the event here. Whatever is not handled goes on to its receiver unchanged.
bool TMenuPrincipalBase::eventFilter(QObject *objeto, QEvent *evento)
{
    // Debugging a window's routine, the hint of a control names it, and its name goes to the
    // clipboard to be pasted into the routine.
    if (evento->type() == QEvent::ToolTip && objeto->isWidgetType()) {
        auto *controle = static_cast<QWidget *>(objeto);
        const QString dica = DicaDeDepuracao(controle);
        if (!dica.isEmpty()) {
            QToolTip::showText(static_cast<QHelpEvent *>(evento)->globalPos(), dica, controle);
            QGuiApplication::clipboard()->setText(controle->objectName());
            return true;
        }
    }
    if (evento->type() == QEvent::KeyPress && objeto->isWidgetType()
        && static_cast<QWidget *>(objeto)->window() != nullptr) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        // The key is swallowed only if TratarTecla used it; F5 outside a lookup edit still reaches
        // the focused widget.
        if ((tecla == Qt::Key_F5 || tecla == Qt::Key_F6) && TratarTecla(tecla))
            return true;
    }
    // Ctrl+F4 is ours wherever the focus is in this window, whatever a platform maps to it,
    // and never while a dialog is up over it.
    if ((evento->type() == QEvent::ShortcutOverride || evento->type() == QEvent::KeyPress) && objeto->isWidgetType()
        && static_cast<QWidget *>(objeto)->window() == this && EhCtrlF4(evento)) {
        // Accepting the ShortcutOverride makes Qt send the key on as an ordinary KeyPress instead
        // of matching it to a shortcut. The window is closed at that second event, so one stroke
        // closes one window.
        evento->accept();
        if (evento->type() == QEvent::KeyPress)
            ExecutarProtegido(this, QStringLiteral("TMenuPrincipalBase::FecharJanelaAtiva"), [this] { FecharJanelaAtiva(); });
        return true;
    }
    return QMainWindow::eventFilter(objeto, evento);
}

// Expects F5 or F6; anything other than F6 is handled as F5. The result says whether the key was
// used up.
bool TMenuPrincipalBase::TratarTecla(int tecla)
{
    if (tecla == Qt::Key_F6) {
        if (!os::startDesktopTool(os::DesktopTool::Calculator))
            MensagemAdvertencia(QStringLiteral("Calculadora não encontrada"));
        // True even when no calculator was found, since the operator has already been told.
        return true;
    }
    // F5 reloads the list of the lookup edit being typed in.
    auto *pesquisa = qobject_cast<TDBEdicaoPesquisa *>(QApplication::focusWidget());
    // With no lookup edit in focus, or its table not open, there is nothing to reload and the key
    // is passed on.
    if (!pesquisa || !pesquisa->LookupTable() || !pesquisa->LookupTable()->isActive())
        return false;
    TAmpulheta ampulheta;
    // Closing and opening runs the query again; the edit's list is then filled from the fresh
    // rows.
    pesquisa->LookupTable()->close();
    pesquisa->LookupTable()->open();
    pesquisa->CarregarLista();
    return true;
}

// The order matters: the operator and the windows are asked first, and a refusal changes nothing.
// Only then are the settings saved and the connection ended.
void TMenuPrincipalBase::closeEvent(QCloseEvent *e)
{
    if (!FormCloseQuery()) {
        e->ignore();
        return;
    }
    // Saved as "Maximizada=S" or "Maximizada=N", the line the constructor looks for at the next
    // start.
    DefinirInfo(QStringLiteral("Maximizada"), isMaximized() ? QStringLiteral("S") : QStringLiteral("N"));
    GravarInfo();
    GravarLog(false);
    // Deletes the remaining windows without asking, which is acceptable here because
    // FormCloseQuery has just asked them.
    EncerrarConexao();
    e->accept();
}
