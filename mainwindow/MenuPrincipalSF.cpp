/*
 * Turns the base MDI frame into a window of selectable systems: a side bar lists them, and
 * choosing one rebuilds the menu bar and decides which toolbar buttons show. Conectar runs the
 * base connection, fills the list, sets the items that company parameters govern and then applies
 * the stored system; EncerrarConexao releases the lookups and services before the base
 * disconnects. SelecionarSistema records the choice and applies it, and TrocarDeSistema stands
 * before it so that open windows may refuse the change. ModuloDados being null means no connection
 * throughout. Slow loading that a start leaves over is picked up by showEvent, once the window is
 * on the screen.
 */
#include "mainwindow/MenuPrincipalSF.h"

#include "mainwindow/servicos/Configuracao.h"

#include <QTimer>

#include "Repositorio/core/ValorTemporario.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Dicionario.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/core/Registro.h"
#include "mainwindow/servicos/EdicaoGrupoOperadores.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "mainwindow/servicos/ServicosDaConexao.h"
#include "mainwindow/servicos/VerificacaoDoArquivo.h"
#include "mainwindow/servicos/Menu.h"
#include "mainwindow/servicos/MenuPrincipalCustomizacao.h"
#include "platform/db/Dataset.h"
#include "platform/os/Process.h"
#include "platform/settings/Registry.h"
#include "platform/ui/Tag.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QListWidget>
#include <QMdiArea>
#include <QStyledItemDelegate>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QShowEvent>
#include <QToolBar>
#include <QToolBox>
#include <QToolTip>
#include <QWindow>
#include <utility>

namespace {

// The toolbar buttons each system shows, and whether the separator shows with them.
struct TBotoesDoSistema {
    const char *codigo;
    // Names are matched by exact text against the names in kBotoes; a name that is not there shows
    // nothing and raises no error.
    std::initializer_list<const char *> botoes;
    bool separador;
};

// A system without a row, such as "PN", gets no buttons and no separator. "VS" has a row with no
// buttons because its one button depends on a client option that SelecionarSistema tests apart;
// the row still gives it the separator.
const TBotoesDoSistema kBotoesDosSistemas[] = {
    {"SF", {"spbMovContasAReceberLancamentos", "spbMovContasAPagarLancamentos"}, true},
    {"BO", {"spbMovBancariosLancamentos"}, true},
    {"SV", {"spbimNotasPagar", "spbMovServicoLancamentos", "spbimmContratacaoServico"}, true},
    {"CD", {"spbimPartidaMultipla"}, true},
    {"CS", {"spbimmCotacaoMapaAgrupado", "sbpimmAutorizacaoCompra", "spbimmPedidoEdicao"}, false},
    {"VS", {}, true},
    {"AO", {"spbimmObraAcompanhamento", "spbimmEdicaoServicoObra"}, true},
    {"OB", {"spbimmEdicaoOrcamento", "spbimmEdicaoServicoObra"}, true},
    {"MT", {"sbpimmLubrificacao", "sbpimmOSC"}, false},
};

// The order of the control bar.
const char *const kOrdemDaLista[] = {
    "Financeiro", "Tesouraria", "Serviços", "Contabilidade", "Compras", "Estoque", "Orçamento de Obras",
    "Acompanhamento de Obras", "Vendas", "Transportes", "Ativo Imobilizado", "Escrituração Fiscal", "Produção",
    "Administração de Shoppings", "Pagamento Escritural", "Cobrança Bancária", "Pneus", "Abastecimento", "Manutenção",
};

// One toolbar button: its object name, its hint in UTF-8 and the name of the menu item it runs.
struct TBotaoSF {
    const char *nome;
    const char *dica;
    const char *item;
};

// The order here is the order on the toolbar. SelecionarSistema walks this same table to show and
// hide, so a button created elsewhere would not follow the selected system.
const TBotaoSF kBotoes[] = {
    {"spbMovContasAReceberLancamentos", "Editar contas a receber|Incluir ou alterar contas a receber",
     "MovContasAReceberLancamentos"},
    {"spbMovContasAPagarLancamentos", "Editar contas a pagar|Incluir ou alterar contas a pagar",
     "MovContasAPagarLancamentos"},
    {"spbMovBancariosLancamentos", "Editar lançamento bancário|Incluir ou alterar lançamentos bancários",
     "MovBancariosLancamentos"},
    {"spbimPartidaMultipla", "Editar lançamento contábil|Incluir ou alterar lançamentos contábeis", "imPartidaMultipla"},
    {"spbMovServicoLancamentos", "Editar notas de venda serviço|Incluir ou alterar notas de venda de serviço",
     "MovServicoLancamentos"},
    {"spbimmContratacaoServico",
     "Editar Contratação de serviço|Incluir ou alterar recibos de pagamento de serviços de pessoa jurídica",
     "immContratacaoServico"},
    {"spbimNotasPagar", "Editar RPA|Incluir ou alterar recibos de pagamento de autônomos", "imNotasPagar"},
    {"spbimmCotacaoMapaAgrupado", "Editar mapa de cotação", "immCotacaoMapaAgrupado"},
    {"sbpimmAutorizacaoCompra", "Autorizar mapa de cotação", "immAutorizacaoCompra"},
    {"spbimmPedidoEdicao", "Editar pedido de compra", "immPedidoEdicao"},
    {"spbimmConsultaClientesComVendas", "Consulta clientes e vendas", "immConsultaClientesComVendas"},
    {"spbimmEdicaoOrcamento", "Editar orçamento", "immEdicaoOrcamento"},
    {"spbimmObraAcompanhamento", "Editar obra", "immObraAcompanhamento"},
    {"spbimmEdicaoServicoObra", "Editar tabela de composição de preço unitário", "immEdicaoServicoObra"},
    {"sbpimmLubrificacao", "Editar lubrificação", "immMTLubrificacao"},
    {"sbpimmOSC", "OS Corretiva", "immMTOSCorretiva"},
    {"spbimmPedVendaEdicao", "Editar pedidos de venda", "imcPedVendaEdicao"},
    {"spbimmOrcamentoEdicao", "Editar orçamentos", "imcOrcamentoEdicao"},
};

// Exact, case-sensitive search by system code. Null is a normal answer and means that the system
// has no buttons of its own.
const TBotoesDoSistema *botoesDoSistema(const QString &codigo)
{
    for (const TBotoesDoSistema &b : kBotoesDosSistemas)
        if (codigo == QLatin1String(b.codigo))
            return &b;
    return nullptr;
}

// Draws a coloured tile with the initials of the first and last words: "Acompanhamento de Obras"
// gives "AO" and "Financeiro" gives "F". The index picks one of 18 colours and wraps, so 18 takes
// the colour of 0; it must not be negative, since the remainder would be negative too and fall
// outside the table.
QIcon iconeDoSistema(int indice, const QString &texto)
{
    static const QColor cores[] = {"#2e7d32", "#1565c0", "#6a1b9a", "#ef6c00", "#00838f", "#c62828",
                                   "#5d4037", "#283593", "#558b2f", "#ad1457", "#00695c", "#4e342e",
                                   "#37474f", "#0277bd", "#9e9d24", "#d84315", "#455a64", "#7b1fa2"};
    QPixmap figura(64, 64);
    figura.fill(Qt::transparent);
    QPainter p(&figura);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(cores[indice % int(std::size(cores))]);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(4, 4, 56, 56, 12, 12);
    p.setPen(Qt::white);
    QFont fonte = p.font();
    fonte.setPixelSize(22);
    fonte.setBold(true);
    p.setFont(fonte);
    const QStringList palavras = texto.split(u' ', Qt::SkipEmptyParts);
    // value(0) yields an empty string when the text has no words, so a blank name gives a plain
    // tile instead of an index error.
    QString sigla = palavras.value(0).left(1);
    if (palavras.size() > 1)
        sigla += palavras.last().left(1);
    p.drawText(QRect(4, 4, 56, 56), Qt::AlignCenter, sigla.toUpper());
    return QIcon(figura);
}

// Reading and writing share this key, so what the destructor stores is what the next construction
// finds.
const QString kMemoriaLocal = QStringLiteral("Software\\QVR\\Geral\\MenuPrincipalSF");

} // namespace

// Mode "M" repeats the picture, "A" stretches it over the whole area without keeping its
// proportions, and any other mode draws it once at the top left corner. Repeating a picture 100
// wide over 250 draws at x = 0, 100 and 200, the last one cut by the edge of the target.
void DesenharFundo(QPainter &destino, int largura, int altura, const QImage &figura, const QString &modo)
{
    // Needed by more than the drawing: a null picture has width and height 0, and the loops of
    // mode "M" would never advance.
    if (figura.isNull())
        return;
    if (modo == QLatin1String("M")) {
        for (int y = 0; y < altura; y += figura.height())
            for (int x = 0; x < largura; x += figura.width())
                destino.drawImage(x, y, figura);
    } else if (modo == QLatin1String("A")) {
        destino.drawImage(QRect(0, 0, largura, altura), figura);
    } else {
        destino.drawImage(0, 0, figura);
    }
}

// The order matters: LerMemoriaLocal changes the timer, the bar and its list, so all three must
// exist before it, and the connection comes last because Conectar uses everything built here.
TMenuPrincipalSF::TMenuPrincipalSF(QWidget *dono) : TMenuPrincipalBase(dono)
{
    setObjectName(QStringLiteral("MenuPrincipalSF"));
    MontarBotoes();
    MontarBarraDeControle();
    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    Timer->setInterval(0);
    connect(Timer, &QTimer::timeout, this, &TMenuPrincipalSF::TimerTimer);
    LerMemoriaLocal();
    AreaMdi->viewport()->installEventFilter(this);


    // Conectar shows the bar again when it succeeds; a start without a connection leaves it
    // hidden.
    BarraDeControle->hide();
    // Connecting loads the background picture.
    IniciarConexao();
}

// The preferences are read from live widgets, so they are stored before anything is taken down.
// EncerrarConexao is called here, and not left to the base destructor, because by then a virtual
// call would no longer reach this class's version.
TMenuPrincipalSF::~TMenuPrincipalSF()
{
    GravarMemoriaLocal();
    destruindo_ = true;
    EncerrarConexao();
}

// Creates the buttons of kBotoes once, all hidden; SelecionarSistema later decides which ones
// show. The separator is added first so that it stands before them.
void TMenuPrincipalSF::MontarBotoes()
{
    ToolbarSep971 = PainelDeComandos->addSeparator();
    ToolbarSep971->setObjectName(QStringLiteral("ToolbarSep971"));
    ToolbarSep971->setVisible(false);
    for (const TBotaoSF &b : kBotoes) {
        QAction *botao = AdicionarBotao(QString::fromLatin1(b.nome), QString::fromUtf8(b.dica), QString::fromLatin1(b.item));
        botao->setVisible(false);
    }
    // The buttons have actions of their own, so they take the enabled state of their menu items
    // only through this call.
    SincronizarBarraDeFerramentas();
}

namespace {
// Draws the icon alone while the bar is too narrow for its names.
class DelegadoDaBarra : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // Changes only what is painted. The item keeps its text, because a click and
    // LocalizarItemDoSistema both recognise the system by it.
    void initStyleOption(QStyleOptionViewItem *opcao, const QModelIndex &indice) const override
    {
        QStyledItemDelegate::initStyleOption(opcao, indice);
        // The parent is the list the delegate was built with, and AjustarItensDaBarra sets the
        // property on it. Before the first layout the property does not exist and reads as false,
        // so names are drawn.
        if (parent() && parent()->property("SomenteIcones").toBool()) {
            opcao->text.clear();
            // Clearing the text alone would leave the item marked as having one; without the flag
            // the style lays out the icon by itself.
            opcao->features &= ~QStyleOptionViewItem::HasDisplay;
        }
    }
};
}

// Builds the dock with its two pages, systems and shortcuts, and the context menu they share. The
// list of systems stays empty until Conectar fills it.
void TMenuPrincipalSF::MontarBarraDeControle()
{
    BarraDeControle = new QDockWidget(this);
    BarraDeControle->setObjectName(QStringLiteral("BarraDeControle"));
    BarraDeControle->setFeatures(QDockWidget::NoDockWidgetFeatures);
    // An empty widget in place of the title bar removes the caption, which would otherwise take
    // room even with no dock features.
    BarraDeControle->setTitleBarWidget(new QWidget(BarraDeControle));
    BarraDeControleGrupos = new QToolBox(BarraDeControle);
    BarraDeControleGrupos->setObjectName(QStringLiteral("BarraDeControleGrupos"));
    BarraDeControleListaSistemas = new QListWidget(BarraDeControleGrupos);
    BarraDeControleListaSistemas->setObjectName(QStringLiteral("BarraDeControleListaSistemas"));
    BarraDeControleListaSistemas->setViewMode(QListView::IconMode);
    BarraDeControleListaSistemas->setIconSize(QSize(48, 48));
    // Movement, flow, wrapping and resize mode are set explicitly because a change of view mode
    // resets the properties nobody has set; this way they survive the switch between icons and
    // list.
    BarraDeControleListaSistemas->setMovement(QListView::Static);
    BarraDeControleListaSistemas->setFlow(QListView::TopToBottom);
    BarraDeControleListaSistemas->setWrapping(false);
    BarraDeControleListaSistemas->setWordWrap(true);
    BarraDeControleListaSistemas->setResizeMode(QListView::Adjust);
    // Each label gets the height its wrapped lines need (AjustarItensDaBarra).
    BarraDeControleListaSistemas->setUniformItemSizes(false);
    BarraDeControleListaSistemas->setItemDelegate(new DelegadoDaBarra(BarraDeControleListaSistemas));
    // A resize reaches the viewport and not the list itself, and eventFilter answers it by laying
    // the labels out again.
    BarraDeControleListaSistemas->viewport()->installEventFilter(this);
    BarraDeControleListaSistemas->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    BarraDeControleListaSistemas->setTextElideMode(Qt::ElideNone);
    // The item carries no code, so its text is the key to the system. The signal comes from real
    // clicks only: the setCurrentItem calls elsewhere in the class do not trigger a change of
    // system.
    connect(BarraDeControleListaSistemas, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        if (const TSistema *s = SistemaPorTexto(item->text()))
            TrocarDeSistema(QLatin1String(s->Codigo));
    });
    BarraDeControleAtalhos = new QListWidget(BarraDeControleGrupos);
    BarraDeControleAtalhos->setObjectName(QStringLiteral("BarraDeControleAtalhos"));
    BarraDeControleAtalhos->addItem(QStringLiteral("Bloco de Notas"));
    BarraDeControleAtalhos->addItem(QStringLiteral("Calculadora"));
    // The caption decides the tool: "Calculadora" opens the calculator and any other item the text
    // editor, so a third shortcut needs a test of its own here.
    connect(BarraDeControleAtalhos, &QListWidget::itemClicked, this, [](QListWidgetItem *item) {
        const bool calculadora = item->text() == QLatin1String("Calculadora");
        if (!os::startDesktopTool(calculadora ? os::DesktopTool::Calculator : os::DesktopTool::TextEditor))
            MensagemAdvertencia(calculadora ? QStringLiteral("Calculadora não encontrada")
                                            : QStringLiteral("Editor de textos não encontrado"));
    });
    BarraDeControleGrupos->addItem(BarraDeControleListaSistemas, QStringLiteral("Módulos"));
    BarraDeControleGrupos->addItem(BarraDeControleAtalhos, QStringLiteral("Atalhos"));
    BarraDeControle->setWidget(BarraDeControleGrupos);
    BarraDeControle->setFixedWidth(96);
    addDockWidget(Qt::LeftDockWidgetArea, BarraDeControle);
    BarraDeControle->installEventFilter(this);

    ppmBarraDeControle = new QMenu(this);
    ppmBarraDeControle->setObjectName(QStringLiteral("ppmBarraDeControle"));
    ppiAlinhar = ppmBarraDeControle->addAction(QStringLiteral("Alinhar à direita"));
    ppiAlinhar->setObjectName(QStringLiteral("ppiAlinhar"));
    ppmBarraDeControle->setDefaultAction(ppiAlinhar);
    // Adding a dock that the window already holds moves it, so no removal is needed before
    // changing sides.
    connect(ppiAlinhar, &QAction::triggered, this, [this] {
        const bool aDireita = dockWidgetArea(BarraDeControle) == Qt::RightDockWidgetArea;
        addDockWidget(aDireita ? Qt::LeftDockWidgetArea : Qt::RightDockWidgetArea, BarraDeControle);
    });
    QMenu *largura = ppmBarraDeControle->addMenu(QStringLiteral("Largura"));
    // Widths in pixels; 96 is also the width the bar starts with. Choosing one resizes the list's
    // viewport, and the resize is what lays the labels out again.
    for (auto [nome, legenda, valor] : {std::tuple{"ppiMinima", "Mínima", 56}, std::tuple{"ppiMedia", "Média", 96},
                                        std::tuple{"ppiMaxima", "Máxima", 136}}) {
        QAction *a = largura->addAction(QString::fromUtf8(legenda));
        a->setObjectName(QLatin1String(nome));
        connect(a, &QAction::triggered, this, [this, v = valor] { BarraDeControle->setFixedWidth(v); });
    }
    ppiBotao = ppmBarraDeControle->addAction(QStringLiteral("Botão retangular"));
    ppiBotao->setObjectName(QStringLiteral("ppiBotao"));
    connect(ppiBotao, &QAction::triggered, this, [this] {
        auto *lista = BarraDeControleListaSistemas;
        // Changing the mode need not change the viewport's size, so no resize event can be counted
        // on and the labels are adjusted by the explicit call after it.
        lista->setViewMode(lista->viewMode() == QListView::IconMode ? QListView::ListMode : QListView::IconMode);
        AjustarItensDaBarra();
    });
    for (QWidget *w : {static_cast<QWidget *>(BarraDeControleListaSistemas), static_cast<QWidget *>(BarraDeControleAtalhos)}) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this, [this, w](const QPoint &p) {
            // The captions depend on the bar's present side and mode, so they are refreshed just
            // before the menu opens.
            ppmBarraDeControlePopup();
            ppmBarraDeControle->popup(w->mapToGlobal(p));
        });
    }
}

// Each caption names what the click will do, not the present state: a bar on the right offers
// "Alinhar à esquerda".
void TMenuPrincipalSF::ppmBarraDeControlePopup()
{
    ppiAlinhar->setText(dockWidgetArea(BarraDeControle) == Qt::RightDockWidgetArea ? QStringLiteral("Alinhar à esquerda")
                                                                                   : QStringLiteral("Alinhar à direita"));
    ppiBotao->setText(BarraDeControleListaSistemas->viewMode() == QListView::ListMode
                          ? QStringLiteral("Botão modo ícone")
                          : QStringLiteral("Botão retangular"));
}

// The notices of works due for a readjustment.
void TMenuPrincipalSF::TimerTimer() { VerificarReajusteDeObras(this); }

// Applies the stored preferences over the defaults of the construction. An interval or width that
// is not positive, or a word other than the expected one, leaves the default in place: timer
// stopped, bar on the left, 96 wide, icons.
void TMenuPrincipalSF::LerMemoriaLocal()
{
    settings::Registry registro;
    const int intervalo = registro.value(kMemoriaLocal, QStringLiteral("Timer_Interval")).toInt();
    // A stored 0 stays stopped whatever the stored state says.
    if (intervalo > 0 && registro.value(kMemoriaLocal, QStringLiteral("Timer_Enabled")).toString() != QLatin1String("False"))
        Timer->start(intervalo);
    if (registro.value(kMemoriaLocal, QStringLiteral("BarraDeControle_Align")).toString() == QLatin1String("alRight"))
        addDockWidget(Qt::RightDockWidgetArea, BarraDeControle);
    const int largura = registro.value(kMemoriaLocal, QStringLiteral("BarraDeControle_Width")).toInt();
    if (largura > 0)
        BarraDeControle->setFixedWidth(largura);
    // No layout of the labels is asked for here, because the list has no items until the
    // connection fills it.
    if (registro.value(kMemoriaLocal, QStringLiteral("BarraDeControleListaSistemas_HotTrackStyle")).toString()
        == QLatin1String("hsItem"))
        BarraDeControleListaSistemas->setViewMode(QListView::ListMode);
}

// The counterpart of LerMemoriaLocal: the words "False", "alRight" and "hsItem" must stay the same
// in both, or a stored choice falls back to its default.
void TMenuPrincipalSF::GravarMemoriaLocal()
{
    settings::Registry registro;
    registro.createKey(kMemoriaLocal);
    registro.setValue(kMemoriaLocal, QStringLiteral("Timer_Interval"), Timer->interval());
    registro.setValue(kMemoriaLocal, QStringLiteral("Timer_Enabled"),
                      Timer->isActive() ? QStringLiteral("True") : QStringLiteral("False"));
    registro.setValue(kMemoriaLocal, QStringLiteral("BarraDeControle_Align"),
                      dockWidgetArea(BarraDeControle) == Qt::RightDockWidgetArea ? QStringLiteral("alRight")
                                                                                 : QStringLiteral("alLeft"));
    registro.setValue(kMemoriaLocal, QStringLiteral("BarraDeControle_Width"), BarraDeControle->width());
    registro.setValue(kMemoriaLocal, QStringLiteral("BarraDeControleListaSistemas_HotTrackStyle"),
                      BarraDeControleListaSistemas->viewMode() == QListView::ListMode ? QStringLiteral("hsItem")
                                                                                       : QStringLiteral("hsIcon"));
    registro.sync();
}

// Replaces the fixed answer of the base with the company's own flag; only "S" counts as on, so a
// database without the column answers false.
bool TMenuPrincipalSF::ManutencaoIntegrada() const
{
    return ParametroDaEmpresaLigado("ManutençãoIntegrada");
}

// The base is told not to apply a system, whatever the caller asked, because the list and the menu
// items must be prepared first; AplicarSistemaSelecionado does it near the end.
void TMenuPrincipalSF::Conectar(bool automatica, bool aplicarSistema)
{
    Q_UNUSED(aplicarSistema);
    TAmpulheta ampulheta;
    // the connection, the revision check and the items below read the parameters once
    TParametrosLidosUmaVez parametros;
    // Detects a nested run. If a retried login inside the base call completes this method, the
    // counter goes from 0 to 1, the outer call sees 1 against its stored 0 and leaves, and the
    // lists and services are not built a second time.
    const int antes = conexoesCompletas_;
    TMenuPrincipalBase::Conectar(automatica, false);
    // A retried login ran this whole method in its own attempt.
    if (!ModuloDados || conexoesCompletas_ != antes)
        return;
    // PreencherListaDeSistemas only appends, so connecting again without clearing would list every
    // system twice.
    LimparListaDeSistemas(BarraDeControleListaSistemas);
    PreencherListaDeSistemas(BarraDeControleListaSistemas);
    BarraDeControle->show();
    // Must come before the system is applied: the menu bar built there reads the Tags and hidden
    // marks set here.
    AjustarItensPorParametros();
    // At start the lookups open once the window shows (CarregarDepoisDeMostrar)
    CriarMDConsultas(isVisible());
    CriarServicosDaConexao();
    // The notices asked for at connection: the works due for a readjustment when its timer
    // runs, then the works with pending notes; a failing check is shown and the connection
    // stands.
    ExecutarProtegido(this, QStringLiteral("TMenuPrincipalSF::Conectar"), [this] {
        // An interval of 0 means that the user has no periodic notice, so none is given at
        // connection either.
        if (Timer->interval() != 0)
            TimerTimer();
        if (Registro.LerBooleano(QStringLiteral("MostrarPendencias")))
            VerificarPendenciasDeObras(this);
    });
    // The day's check of the company file reads the whole file beside the start: it waits
    // for the window to show.
    if (isVisible())
        IniciarVerificacaoDoArquivoDaEmpresa();
    else
        verificarAoMostrar_ = true;
    // The stored system's bar is built now, shown or not: a start that connects shows it
    // straight away instead of building it again when the window first shows.
    AplicarSistemaSelecionado();
    // Tells showEvent that the bar is already built for its first showing, which would otherwise
    // build it a second time.
    aplicadoAntesDeMostrar_ = !isVisible();
    CarregarFundo();
    // Counted last, so that only a connection that went through all the steps makes an outer call
    // give up.
    ++conexoesCompletas_;
}

// Two mechanisms are used: a Tag of -1 switches an item off, while OcultarItemDoMenu takes it out
// of view or lets it show. It needs an open connection, which Conectar has tested before calling.
void TMenuPrincipalSF::AjustarItensPorParametros()
{
    // Items that company parameters and installation options switch on or off; the Tags are
    // read at every selection of a system and every permission pass.
    auto ligar = [](const char *nome, bool ligado, int tag) {
        DefinirTagDoItem(QString::fromLatin1(nome), ligado ? tag : -1);
    };
    // Read before the flags below are consulted, as the answers depend on the company now
    // connected.
    ModuloDados->LerParametrosEmpresa();
    ligar("imnRelatorioConsumoPorCategoria", ParametroDaEmpresaLigado("UsarCategoriaPorItem"), 0);
    const bool adiantamento = ParametroDaEmpresaLigado("UsarAdiantamento");
    ligar("immAdiantamento", adiantamento, 0);
    ligar("imcAdiantamento", adiantamento, 101);
    for (const char *nome : {"imnMontarEnvioNFSe", "immBHISSDigital", "BHISSDigital1", "imnListagemBHISSDigital"})
        DefinirTagDoItem(QString::fromLatin1(nome), 0);
    for (const char *nome : {"imtTurmaAlunos", "imtTurmaAbertura", "imtTurmaEstornoAbertura"})
        OcultarItemDoMenu(QString::fromLatin1(nome), !PersonalizacaoCliente(10));
    // Empty and "N" both mean that forecasts are not used and hide the items; "S", "P" or "R"
    // leave them visible.
    const QString previsao = ValorDoParametroDaEmpresa("UsarPrevisão");
    const bool previsaoDesligada = previsao.isEmpty() || previsao == u"N";
    for (const char *nome : {"immPrevisao", "imnRelatorioDePrevisoes"})
        // Forecasts on one side only ('P', 'R') are forecasts in use too.
        OcultarItemDoMenu(QString::fromLatin1(nome), previsaoDesligada);
    for (const char *nome : {"imVinculocomconhecimentodetransportes", "imEstornoVinculocomconhecimentodetransportes",
                             "imbConsultaRegTabLcba2"})
        OcultarItemDoMenu(QString::fromLatin1(nome), false);
    // Works in one direction only: without this option the two items are switched off, and with it
    // their Tags are left untouched instead of being set to a value.
    if (!PersonalizacaoCliente(21))
        for (const char *nome : {"imcCaixa", "immCaixa"})
            DefinirTagDoItem(QString::fromLatin1(nome), -1);
    for (const char *nome : {"imtSituacaoDosDocumentosAPagar", "immEdicaoSituacaoDocumentosAPagar", "immFornecedoresSemDocumento"})
        ligar(nome, PersonalizacaoCliente(17), 0);
}

// Brings the named items of the current bar up to date after their Tags or hidden marks changed.
// Each takes its Tag and visibility again, and the permissions, separators and toolbar follow once
// for all of them.
void TMenuPrincipalSF::ReaplicarItensDoMenu(const QStringList &nomes)
{
    // In place: the bar may be the one whose item is running.
    for (const QString &nome : nomes) {
        QAction *acao = LocalizarAcaoDoMenu(menuBar(), nome);
        // A name may belong to the menu of another system, in which case the present bar has
        // nothing to update.
        if (!acao)
            continue;
        ui::setTag(acao, TagDoItem(nome));
        ReexibirItemDoMenu(menuBar(), nome, ObterSistemaSelecionado(), ManutencaoIntegrada());
    }
    // Permissions come after the items are shown again because they read the new Tags; the
    // separators and the toolbar depend on the outcome and so come last.
    AplicarPermissoes();
    OcultarSeparadoresSobrando();
    SincronizarBarraDeFerramentas();
}

// Runs at disconnection and again from the destructor, so the releases below must put up with
// having nothing to release. They come before the base call because the base ends the connection.
void TMenuPrincipalSF::EncerrarConexao()
{
    TAmpulheta ampulheta;
    LiberarMDConsultas();
    LiberarServicosDaConexao();
    PararVerificacaoDoArquivoDaEmpresa();
    // Noted before the base call, since ModuloDados no longer tells afterwards whether there was a
    // connection.
    const bool estavaConectado = ModuloDados != nullptr;
    TMenuPrincipalBase::EncerrarConexao();
    // With no connection before and the bar hidden, the window is already in its resting state and
    // there is nothing to put back.
    if (!estavaConectado && !BarraDeControle->isVisible())
        return;
    for (const char *nome :
         {"spbMovContasAReceberLancamentos", "spbMovContasAPagarLancamentos", "spbMovBancariosLancamentos",
          "spbimNotasPagar", "spbMovServicoLancamentos", "spbimmContratacaoServico", "spbimPartidaMultipla",
          "spbimmConsultaClientesComVendas", "spbimmEdicaoOrcamento", "spbimmObraAcompanhamento",
          "spbimmEdicaoServicoObra"})
        if (QAction *b = Botao(QString::fromLatin1(nome)))
            b->setVisible(false);
    ToolbarSep971->setVisible(false);
    BarraDeControle->hide();
    // Mode and picture are cleared together before repainting, so the main area returns to its
    // plain colour and the company's picture does not outlive its connection.
    ModoDoFundo.clear();
    ImagemDeFundo = QImage();
    RedesenharFundo();
    LimparListaDeSistemas(BarraDeControleListaSistemas);
    // The next connection may be to another company, with other parameters.
    RestaurarItensDoMenu();
}

// Makes a system current: stores it, rebuilds its menu bar, then sets the buttons and the items
// that depend on client options. An unknown code changes nothing. It does not ask the open
// windows; TrocarDeSistema does that.
void TMenuPrincipalSF::SelecionarSistema(const QString &codigo)
{
    const TSistema *s = SistemaPorCodigo(codigo);
    if (!s)
        return;
    // Stored first because the steps below ask ObterSistemaSelecionado for the system, among them
    // the choice of the menu that lists the windows.
    DefinirInfo(QStringLiteral("SistemaSelecionado"), QLatin1String(s->Codigo));
    DefinirInfo(QStringLiteral("DescricaoDoSistemaSelecionado"), QString::fromUtf8(s->Descricao));
    {
        // The block exists for this object's lifetime: it ends at the closing brace, so the call
        // right after the block does the one real update of the toolbar.
        TSincronizacaoAdiada umaVez(*this);
        // Rebuilding replaces the items of the bar, so every change of visibility below has to
        // come after it or it would be lost.
        AplicarMenuDoSistema(QLatin1String(s->Menu));
        const TBotoesDoSistema *doSistema = botoesDoSistema(QLatin1String(s->Codigo));
        if (QListWidgetItem *item = LocalizarItemDoSistema(codigo, BarraDeControleListaSistemas))
            BarraDeControleListaSistemas->setCurrentItem(item);

        for (const TBotaoSF &b : kBotoes) {
            const QString nome = QString::fromLatin1(b.nome);
            // These two buttons are left out of the rule by system; setting them here would hide
            // them at each selection.
            if (nome == QLatin1String("spbimmPedVendaEdicao") || nome == QLatin1String("spbimmOrcamentoEdicao"))
                continue;
            // The button shows when its name is in the system's row. For "BO" only
            // spbMovBancariosLancamentos ends true; without a row the value stays false.
            bool visivel = false;
            if (doSistema)
                for (const char *botao : doSistema->botoes)
                    visivel = visivel || nome == QLatin1String(botao);
            // Replaces the result of the table, where this button is in no row: it shows only in
            // "VS" and only with the client option.
            if (nome == QLatin1String("spbimmConsultaClientesComVendas"))
                visivel = codigo == QLatin1String("VS") && PersonalizacaoCliente(11);
            // No null test is needed, as MontarBotoes created a button for each entry of this same
            // table.
            Botao(nome)->setVisible(visivel);
        }
        ToolbarSep971->setVisible(doSistema && doSistema->separador);

        // An item missing from the current bar is passed over, so the lists may name items that
        // not every menu has.
        auto mostrar = [this](std::initializer_list<const char *> nomes, bool visivel) {
            for (const char *nome : nomes)
                if (QAction *a = ObterItemDoMenuPrincipal(QString::fromLatin1(nome)))
                    a->setVisible(visivel);
        };
        // Sets the items both ways, showing or hiding them by the option, whereas the two cases
        // after it only hide and otherwise leave the items as the rebuilt bar has them.
        if (codigo == QLatin1String("VS"))
            mostrar({"immConsultaEstoqueTotal", "immConsultaClientesComVendas"}, PersonalizacaoCliente(11));
        if (codigo == QLatin1String("PN") && PersonalizacaoCliente(12))
            mostrar({"Veculos1", "menuAnalise", "imnCustoAtualizadoDeReposicao", "imrPneusColocadosDuzad", "immPneuEdicao",
                     "imnDistribuicaoDePneusPorDimensaoETipo", "Histricodospneus", "immMTServicosPreditivos"},
                    false);
        if (codigo == QLatin1String("MT") && PersonalizacaoCliente(12))
            mostrar({"immProgramacao", "immEquipamentoModelo", "immSubconuntos", "imnAnalisesDeOleoPorMes"}, false);
        // What the administrator removed stays hidden whatever the system's own items showed.
        OcultarItensRemovidosDoMenu(menuBar());
    }
    SincronizarBarraDeFerramentas();
    AtualizarMenuPrincipalCompleto();
}

// The road for a user's choice, returning false when an open window keeps its edit. Choosing the
// current system again closes nothing but still rebuilds its bar.
bool TMenuPrincipalSF::TrocarDeSistema(const QString &codigo)
{
    // A window opened under the menus and permissions of the system left does not stay
    // behind in the next one.
    if (codigo != ObterSistemaSelecionado() && !FecharJanelas()) {
        // The click has already moved the highlight to the refused system, so it is put back on
        // the one still in force.
        if (QListWidgetItem *atual = LocalizarItemDoSistema(ObterSistemaSelecionado(), BarraDeControleListaSistemas))
            BarraDeControleListaSistemas->setCurrentItem(atual);
        return false;
    }
    SelecionarSistema(codigo);
    return true;
}

// Rebuilds the menu bar from the system's menu name through passes whose order matters, since a
// later one may undo what an earlier one showed or enabled.
void TMenuPrincipalSF::AplicarMenuDoSistema(const QString &menuDoSistema)
{
    if (MenuDoSistemaAtual.isEmpty())
        return;
    // A menu name that no system has falls back to "SF"; should several systems share one name,
    // the last in the list is taken, as the loop does not stop at the first.
    QString codigo = QStringLiteral("SF");
    for (const TSistema &s : SistemasDoMenu())
        if (menuDoSistema == QLatin1String(s.Menu))
            codigo = QLatin1String(s.Codigo);
    MontarBarraDeMenus(codigo);
    AplicarMenuAgregadoEPermissoes();
    // The system decides which first-level items show, after the permissions showed the
    // menus of the items they enabled.
    AjustarItensDoSistema(menuBar(), codigo, ManutencaoIntegrada());
    // Comes after the permissions so that nothing they enabled stays usable without a connection.
    if (!ModuloDados)
        DesabilitarMenus();
    OcultarSeparadoresSobrando();
    AplicarMenuCustomizado();
    MenuDoSistemaAtual = menuDoSistema;
    AtualizarMenuDeJanelas();
    SincronizarBarraDeFerramentas();
}

// The menu bar must already be the new one: the handler is tied to the menu object found in it and
// goes away with that object at the next rebuild.
void TMenuPrincipalSF::AtualizarMenuDeJanelas()
{
    const TSistema *s = SistemaPorCodigo(ObterSistemaSelecionado());
    QMenu *menu = menuBar()->findChild<QMenu *>(QLatin1String(s ? s->MenuDeJanelas : "Movimento"));
    if (!menu)
        return;
    // The open windows are listed at the end of the system's movement menu.
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        // Removes the entries of the previous opening by their mark, leaving the menu's own items.
        // actions() returns a copy of the list, so deleting while walking it is sound.
        for (QAction *a : menu->actions())
            if (a->property("ListaDeJanelas").toBool())
                delete a;
        const auto janelas = AreaMdi->subWindowList();
        if (janelas.isEmpty())
            return;
        // The separator carries the mark as well; otherwise one more would remain at every
        // opening.
        menu->addSeparator()->setProperty("ListaDeJanelas", true);
        for (int i = 0; i < janelas.size(); ++i) {
            QMdiSubWindow *janela = janelas[i];
            // Numbered from 1 with the digit as access key: a first window titled "Clientes"
            // appears as "&1 Clientes".
            QAction *a = menu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(janela->windowTitle()));
            a->setProperty("ListaDeJanelas", true);
            a->setCheckable(true);
            a->setChecked(janela == AreaMdi->activeSubWindow());
            connect(a, &QAction::triggered, AreaMdi, [this, janela] { AreaMdi->setActiveSubWindow(janela); });
        }
    });
}

// Applies the stored system, or "SF" when none is stored, and then makes sure that the result is
// one the list offers.
void TMenuPrincipalSF::AplicarSistemaSelecionado()
{
    QString codigo = ObterSistemaSelecionado();
    if (codigo.isEmpty())
        codigo = QStringLiteral("SF");
    if (SistemaPorCodigo(codigo))
        SelecionarSistema(codigo);
    QListWidgetItem *item = LocalizarItemDoSistema(codigo, BarraDeControleListaSistemas);
    // A system can be known and yet not listed. With the maintenance flag at "N" only "Pneus" and
    // "Manutenção" are listed, so any other stored system is replaced by "Pneus", the first of the
    // two. An empty list keeps what was applied above.
    if (!item && BarraDeControleListaSistemas->count() > 0) {
        item = BarraDeControleListaSistemas->item(0);
        if (const TSistema *s = SistemaPorTexto(item->text()))
            SelecionarSistema(QLatin1String(s->Codigo));
    }
    if (item)
        BarraDeControleListaSistemas->setCurrentItem(item);
}

// Goes from code to list text and compares texts, as the items hold no code. Null means either an
// unknown code or a system that this list leaves out.
QListWidgetItem *TMenuPrincipalSF::LocalizarItemDoSistema(const QString &codigo, QListWidget *lista) const
{
    const TSistema *s = SistemaPorCodigo(codigo);
    if (!s)
        return nullptr;
    for (int i = 0; i < lista->count(); ++i)
        if (lista->item(i)->text() == QString::fromUtf8(s->TextoDaLista))
            return lista->item(i);
    return nullptr;
}

// Appends the systems in the order of kOrdemDaLista, not in that of the system table; the caller
// clears the list first.
void TMenuPrincipalSF::PreencherListaDeSistemas(QListWidget *lista)
{
    // Only an exact "N" shortens the list to tyres and maintenance; any other value lists every
    // known system.
    const QString manutencao = ValorDoParametroDaEmpresa("ManutençãoIntegrada");
    for (const char *texto : kOrdemDaLista) {
        const QString t = QString::fromUtf8(texto);
        const TSistema *s = SistemaPorTexto(t);
        if (!s)
            continue;
        if (manutencao == QLatin1String("N") && t != QLatin1String("Pneus") && t != QStringLiteral("Manutenção"))
            continue;
        // Passing the list as parent both appends the item and gives the list its ownership, so
        // clear() frees it.
        auto *item = new QListWidgetItem(iconeDoSistema(s->Imagem, t), t, lista);
        item->setTextAlignment(Qt::AlignHCenter);
    }
    // The group editor fills a list of its own; only the bar lays its labels out.
    if (lista == BarraDeControleListaSistemas) {
        // Forgetting the last geometry is necessary: at an unchanged width AjustarItensDaBarra
        // would return early and leave the new items without font or size.
        barraAjustada_ = {};
        AjustarItensDaBarra();
    }
}

// A label wraps between its words; a word wider than the bar ("Acompanhamento") takes a
// smaller font rather than lose letters, and when even that is too wide the bar shows its
// icons alone, each name in its tip.
void TMenuPrincipalSF::AjustarItensDaBarra()
{
    QListWidget *lista = BarraDeControleListaSistemas;
    if (!lista || ajustandoBarra_)
        return;
    // Laying the items out can resize the viewport, which comes back here through eventFilter; the
    // flag stops that second entry and is put back on any exit.
    TValorTemporario ajustando(ajustandoBarra_, true, false);
    const bool icones = lista->viewMode() == QListView::IconMode;
    // With a viewport 96 wide and no spacing this gives 94, and the words get 86 after the margin
    // below. The floor of 24 keeps that space positive in a very narrow bar.
    const int largura = std::max(24, lista->viewport()->width() - 2 * lista->spacing() - 2);
    // the window's first layout resizes the bar to widths it already had
    const TBarraAjustada agora{largura, icones, lista->font(), lista->iconSize()};
    if (agora == barraAjustada_)
        return;
    barraAjustada_ = agora;
    const int texto = largura - 8;
    bool somenteIcones = false;
    // Fonts are gathered first and applied in a second pass, because one name that does not fit
    // turns the whole bar to icons, including items already measured.
    std::vector<QFont> fontes;
    for (int i = 0; i < lista->count(); ++i) {
        QListWidgetItem *item = lista->item(i);
        QFont fonte = lista->font();
        const QStringList palavras = item->text().split(u' ', Qt::SkipEmptyParts);
        // Shrinks the font until the widest word fits. From 9 points it tries 8.5, 8 and so on
        // down to 5; fonts sized in pixels go down by 1 to 7. Reaching the minimum ends the loop
        // even when the word is still too wide.
        for (;;) {
            const QFontMetrics medida(fonte);
            int maior = 0;
            for (const QString &p : palavras)
                maior = std::max(maior, medida.horizontalAdvance(p));
            if (maior <= texto)
                break;
            // fonts of some platforms are sized in pixels
            if (fonte.pointSizeF() > 0) {
                if (fonte.pointSizeF() <= 5)
                    break;
                fonte.setPointSizeF(fonte.pointSizeF() - 0.5);
            } else {
                if (fonte.pixelSize() <= 7)
                    break;
                fonte.setPixelSize(fonte.pixelSize() - 1);
            }
        }
        const QFontMetrics medida(fonte);
        // Measured again because the loop may have stopped at the minimum size and not because the
        // words fit.
        for (const QString &p : palavras)
            somenteIcones = somenteIcones || medida.horizontalAdvance(p) > texto;
        fontes.push_back(fonte);
    }
    // List mode always keeps its names, even too wide, since only icon mode has a picture-only
    // form.
    somenteIcones = somenteIcones && icones;
    lista->setProperty("SomenteIcones", somenteIcones);
    for (int i = 0; i < lista->count(); ++i) {
        QListWidgetItem *item = lista->item(i);
        item->setFont(fontes[std::size_t(i)]);
        item->setToolTip(item->text());
        if (somenteIcones) {
            // With the 48 pixel icons this is a height of 60, with no room kept for text.
            item->setSizeHint(QSize(largura, lista->iconSize().height() + 12));
        } else if (icones) {
            // The height of 10000 is only a limit nothing reaches, so the rectangle returned is as
            // tall as the wrapped name really needs.
            const QRect linhas = QFontMetrics(item->font()).boundingRect(QRect(0, 0, texto, 10000),
                                                                         Qt::TextWordWrap | Qt::AlignHCenter, item->text());
            item->setSizeHint(QSize(largura, lista->iconSize().height() + linhas.height() + 12));
        } else {
            // An invalid size removes the hint left from icon mode and lets the delegate work out
            // the row's size again.
            item->setSizeHint(QSize());
        }
    }
    lista->doItemsLayout();
    lista->viewport()->update();
}

// Serves any list, but the remembered geometry belongs to the bar's list only and is forgotten
// just for that one.
void TMenuPrincipalSF::LimparListaDeSistemas(QListWidget *lista)
{
    lista->clear();
    if (lista == BarraDeControleListaSistemas)
        barraAjustada_ = {};
}

// Reads the picture and its mode from the first row of the company's table. The old ones are
// cleared beforehand, so a missing row, an empty column or a failed query all end in a plain
// background.
void TMenuPrincipalSF::CarregarFundo()
{
    ModoDoFundo.clear();
    ImagemDeFundo = QImage();
    if (ModuloDados) {
        try {
            db::Dataset qryParimg(QStringLiteral("qryParimg"));
            qryParimg.setConnection(&ModuloDados->EmpresaAdm);
            qryParimg.setSql(QStringLiteral("select * from Parimg"));
            qryParimg.open();
            if (!qryParimg.isEmpty() && !qryParimg.fieldByName(QStringLiteral("FundoMenuPrincipal")).isNull()) {
                TAmpulheta ampulheta;
                ImagemDeFundo.loadFromData(qryParimg.fieldByName(QStringLiteral("FundoMenuPrincipal")).value().toByteArray());
                ModoDoFundo = qryParimg.fieldByName(QStringLiteral("FundoMenuPrincipalModo")).asString().trimmed();
                // An empty mode becomes "O", which DesenharFundo draws once at the corner; it
                // cannot stay empty because an empty mode stands for no background.
                if (ModoDoFundo.isEmpty())
                    ModoDoFundo = QStringLiteral("O");
                // Data that cannot be decoded gives a null picture, which is treated as none.
                if (ImagemDeFundo.isNull())
                    ModoDoFundo.clear();
            }
        } catch (const std::exception &) {
            // No picture is no background.
        }
    }
    RedesenharFundo();
}

// Paints the background at the exact size of the area and hands it over as a brush. A brush
// repeats, so the picture must cover the whole viewport, and eventFilter calls this again at each
// resize.
void TMenuPrincipalSF::RedesenharFundo()
{
    // Both are tested because an error while reading the mode leaves a loaded picture with no
    // mode.
    if (ModoDoFundo.isEmpty() || ImagemDeFundo.isNull()) {
        AreaMdi->setBackground(palette().brush(QPalette::Dark));
        return;
    }
    // An area with no size yet would give a null pixmap, on which a painter cannot start; one
    // pixel is enough until the resize arrives.
    const QSize tamanho = AreaMdi->viewport()->size().expandedTo(QSize(1, 1));
    QPixmap fundo(tamanho);
    fundo.fill(palette().color(QPalette::Dark));
    QPainter p(&fundo);
    DesenharFundo(p, tamanho.width(), tamanho.height(), ImagemDeFundo, ModoDoFundo);
    // Painting has to end before the pixmap is used as a brush.
    p.end();
    AreaMdi->setBackground(QBrush(fundo));
}

void TMenuPrincipalSF::showEvent(QShowEvent *e)
{
    TMenuPrincipalBase::showEvent(e);
    // Spontaneous events come from the window system, such as a return from minimised, and need no
    // rebuilding. The flag is consumed by the first show that gets this far: if Conectar had
    // already built the bar, that show skips it and later ones apply the system again.
    if (ModuloDados && !e->spontaneous() && !std::exchange(aplicadoAntesDeMostrar_, false))
        AplicarSistemaSelecionado();
    CarregarDepoisDeMostrar();
}

// Defers the loading to the event loop, so that the window can be painted before the slow reading
// starts.
void TMenuPrincipalSF::CarregarDepoisDeMostrar(int tentativas)
{
    // Once the window is on the screen; connecting sooner reads the dictionary first.
    QTimer::singleShot(0, this, [this, tentativas] {
        // Tries again at each turn of the event loop while the window is visible but not yet
        // exposed. After 200 tries it goes ahead anyway, so a platform that never reports the
        // exposure still gets its lookups.
        if (windowHandle() && !windowHandle()->isExposed() && isVisible() && tentativas < 200) {
            CarregarDepoisDeMostrar(tentativas + 1);
            return;
        }
        ExecutarProtegido(this, QStringLiteral("TMenuPrincipalSF::showEvent"), [this] {
            // without a connection the dictionary waits for one: connecting reads it
            if (!ModuloDados)
                return;
            if (!DicionarioIniciado())
                IniciarDicionario();
            // Reached at every show, not only the first, so it may find the lookups already
            // created.
            CriarMDConsultas();
            // Taking the flag down while reading it makes a check postponed by Conectar start
            // once, and not at each later show.
            if (std::exchange(verificarAoMostrar_, false))
                IniciarVerificacaoDoArquivoDaEmpresa();
        });
    });
}

// Reacts to the resizes without consuming them: each event still goes to the base, whose answer
// decides whether it is stopped.
bool TMenuPrincipalSF::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == AreaMdi->viewport() && evento->type() == QEvent::Resize)
        RedesenharFundo();
    // Each system takes the whole width of the bar, its icon centred over its whole name.
    if (BarraDeControleListaSistemas && objeto == BarraDeControleListaSistemas->viewport()
        && evento->type() == QEvent::Resize)
        AjustarItensDaBarra();
    return TMenuPrincipalBase::eventFilter(objeto, evento);
}
