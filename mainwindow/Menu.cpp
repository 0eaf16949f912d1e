/*
 * Looks up menu items and systems by name or code, builds a QMenuBar from the item table, and runs
 * a chosen item. Tag overrides, hidden names, registered actions, the permission check and the
 * lookup creator live in function-local statics shared by the whole program. MontarMenus fills the
 * bar recursively, then AjustarItensDoSistema hides what the selected system does not show. A
 * triggered leaf calls ExecutarItemDoMenu, which tests Tag, permission and registered action
 * before running anything. Changed Tags and hidden names reach a bar already built when
 * AjustarItensDoSistema or MontarMenus runs again.
 */
#include "mainwindow/Menu.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/forms/Janela.h"
#include "mainwindow/MenuPrincipalBase.h"
#include "platform/ui/Application.h"
#include "platform/ui/Tag.h"

#include <QAction>
#include <QHash>
#include <QSet>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <initializer_list>
#include <memory>

namespace {

// Row order is the order SistemasDoMenu hands out, and lookups stop at the first match. Codigo and
// Menu are compared without regard to case, TextoDaLista exactly, so "Cobrança Bancária" finds CR
// and "Cobrança bancária" does not. Picture numbers repeat (PT and PO both have 13) and cannot
// identify a row.
const TSistema kSistemas[] = {
    {"SF", "Financeiro", "Financeiro", 0, "MenuSF", "Movimento"},
    {"BO", "Tesouraria", "Tesouraria", 1, "MenuBO", "MovimentoMB"},
    {"PT", "Pagamento escritural", "Pagamento Escritural", 13, "MenuPT", "MovimentoPE"},
    {"CR", "Cobrança bancária", "Cobrança Bancária", 14, "MenuCR", "MovimentoBP"},
    {"SV", "Serviços", "Serviços", 2, "MenuSV", "MovimentoSV"},
    {"CD", "Contabilidade", "Contabilidade", 3, "MenuCD", "MovimentoCB"},
    {"CS", "Compras", "Compras", 4, "MenuCS", "MovimentoCM"},
    {"ES", "Estoque", "Estoque", 5, "MenuES", "MovimentoEE"},
    {"VS", "Vendas", "Vendas", 8, "MenuVS", "MovimentoFT"},
    {"TS", "Transportes", "Transportes", 9, "MenuTS", "MovimentoTS"},
    {"AI", "Ativo imobilizado", "Ativo Imobilizado", 10, "MenuAI", "MovimentoIB"},
    {"LI", "Escrituração fiscal", "Escrituração Fiscal", 11, "MenuLI", "MovimentoLF"},
    {"PO", "Produção", "Produção", 13, "MenuPO", "MovimentoPD"},
    {"AS", "Administração de Shoppings", "Administração de Shoppings", 6, "MenuAS", "MovimentoAS"},
    {"AO", "Acompanhamento de Obras", "Acompanhamento de Obras", 7, "MenuAO", "MovimentoAO"},
    {"OB", "Orçamento de Obras", "Orçamento de Obras", 6, "MenuOB", "MovimentoOB"},
    {"PN", "Pneus", "Pneus", 15, "MenuPN", "MovimentoPN"},
    {"AB", "Abastecimento", "Abastecimento", 16, "MenuAB", "MovimentoAB"},
    {"MT", "Manutenção", "Manutenção", 17, "MenuMT", "MovimentoMT"},
};

// Key for all the name tables below. Insertions and lookups must both go through it, or a name
// typed in another case would miss its entry.
QString chave(const QString &nome)
{
    return nome.toCaseFolded();
}

// Maps a folded name to its position in ItensDoMenu(). Built at the first call and kept for the
// whole run, so it relies on the table never changing. If two items had the same name, the later
// one would win, because insert replaces.
const QHash<QString, int> &indicePorNome()
{
    static const QHash<QString, int> indice = [] {
        QHash<QString, int> h;
        const auto itens = ItensDoMenu();
        for (int i = 0; i < int(itens.size()); ++i)
            h.insert(chave(QString::fromUtf8(itens[i].Nome)), i);
        return h;
    }();
    return indice;
}

// A function-local static exists from its first use, so a module may register actions during
// static initialisation without depending on the order of source files.
QHash<QString, std::function<void()>> &acoes()
{
    static QHash<QString, std::function<void()>> a;
    return a;
}

TVerificadorDePermissao &verificador()
{
    static TVerificadorDePermissao v;
    return v;
}

std::function<void()> &criadorDoMDConsultas()
{
    static std::function<void()> c;
    return c;
}

bool em(int t, std::initializer_list<int> valores)
{
    for (int v : valores)
        if (t == v)
            return true;
    return false;
}

// Compares exactly, case included, unlike the lookups by name. Names passed here must be spelled
// as in the lists.
bool em(const QString &n, std::initializer_list<const char *> valores)
{
    for (const char *v : valores)
        if (n == QLatin1String(v))
            return true;
    return false;
}

// Gives the caption as shown to the operator, for use in messages: "&Contas && Bancos" becomes
// "Contas & Bancos".
QString semAcelerador(const QString &legenda)
{
    QString s = legenda;
    // The doubled ampersand is parked as a control character first. Otherwise the removal of
    // single ampersands below would take the literal one too.
    s.replace(QLatin1String("&&"), QLatin1String("\x01"));
    s.remove(QLatin1Char('&'));
    s.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return s.trimmed();
}

// Leaves word of who asked for the window about to open. It must run before the action, since the
// window picks the requester up while it is being opened. With a sender but no main window,
// nothing is recorded.
void registrarSolicitante(const TItemDeMenu &item, QObject *remetente)
{
    if (remetente) {
        if (TMenuPrincipalBase *principal = MenuPrincipal())
            principal->SolicitantePendente = remetente;
        return;
    }
    // Reached by name (a user program, the full menu tree): the window still learns which
    // item asked for it.
    auto solicitante = std::make_unique<TSolicitante>();
    solicitante->Nome = QString::fromUtf8(item.Nome);
    DefinirSolicitantePendente(std::move(solicitante));
}

void criarMDConsultas()
{
    if (criadorDoMDConsultas())
        criadorDoMDConsultas()();
}

// Runs an item's action and keeps what it raised, for the application's handler once the
// hourglass is gone; the silent abort is dropped.
std::exception_ptr executarAcao(const std::function<void()> &acao)
{
    try {
        acao();
    } catch (const EAbort &) {
    } catch (...) {
        // The exception_ptr keeps the exception alive after this handler ends, so it can be
        // delivered later.
        return std::current_exception();
    }
    return nullptr;
}

// The nine finance tables have no place in the works systems.
bool ocultoNasObras(const QString &menu, const QString &nome)
{
    return (menu == QLatin1String("MenuOB") || menu == QLatin1String("MenuAO"))
           && em(nome, {"TabelaEstado", "Feriado", "TabelaMoeda", "TabelaIndice", "Historico", "TabelaOperacao",
                        "TabelaDocumento", "TabelaCategoria", "TabelaContaCorrente"});
}

// Holds only the Tags changed since the last reset. A name absent here has the table's Tag.
QHash<QString, int> &tagsDaConexao()
{
    static QHash<QString, int> t;
    return t;
}

// Kept apart from the Tags so that an item shown again still has the Tag it had before it was
// hidden.
QSet<QString> &ocultos()
{
    static QSet<QString> o;
    return o;
}

// Adds the children of `pai` and descends into those that have children themselves. The Pai links
// of the table must not form a loop, or the recursion would not end.
void preencherMenu(QMenu *menu, const QString &pai)
{
    for (const TItemDeMenu *item : FilhosDoItem(pai)) {
        const QString nome = QString::fromUtf8(item->Nome);
        QAction *acao = nullptr;
        const auto filhos = FilhosDoItem(nome);
        if (EhSeparador(*item)) {
            acao = menu->addSeparator();
        } else if (!filhos.empty()) {
            QMenu *sub = menu->addMenu(QString::fromUtf8(item->Legenda));
            sub->setObjectName(nome);
            preencherMenu(sub, nome);
            acao = sub->menuAction();
        } else {
            acao = menu->addAction(QString::fromUtf8(item->Legenda));
            // Decided at the moment of building. Registering an action later does not enable this
            // QAction by itself; a later permission pass does.
            acao->setEnabled(ItemDoMenuDisponivel(nome));
            // An empty string means no shortcut. The pointer is dereferenced, so the table must
            // not hold null here.
            if (*item->Atalho)
                acao->setShortcut(QKeySequence(QString::fromUtf8(item->Atalho)));
            // The QAction is both sender and context, so the connection ends with it. It is also
            // passed as the requester of the window.
            QObject::connect(acao, &QAction::triggered, acao, [acao, nome] { ExecutarItemDoMenu(nome, acao); });
        }
        // The object name is the key by which the visibility and permission passes find the item's
        // table entry again.
        acao->setObjectName(nome);
        ui::setTag(acao, TagDoItem(nome));
        const QString dica = QString::fromUtf8(item->Dica);
        if (!dica.isEmpty()) {
            // The hint holds a short and a long text: "Abrir contas|Abre a lista de contas" gives
            // the tooltip before the bar and the status line after it. Without a bar both get the
            // whole text.
            const qsizetype barra = dica.indexOf(QLatin1Char('|'));
            acao->setToolTip(barra < 0 ? dica : dica.left(barra));
            acao->setStatusTip(barra < 0 ? dica : dica.mid(barra + 1));
        }
    }
}

// The system rules apply to the first level only. Deeper down, an ordinary item is hidden by Tag
// -1 or by name and otherwise left as it stands; it is not shown again here.
void ajustarVisibilidade(QMenu *menu, const QString &menuDoSistema, bool primeiroNivel, bool manutencaoIntegrada)
{
    for (QAction *acao : menu->actions()) {
        const QString nome = acao->objectName();
        // An action without a name has no table entry to judge it by, so its visibility is left
        // alone.
        if (nome.isEmpty())
            continue;
        const int tag = TagDoItem(nome);
        // Refreshed from the current value, because the connection may have changed the Tag since
        // the bar was built and the permission passes read it from the action.
        ui::setTag(acao, tag);
        if (tag == -1 || ItemDoMenuOculto(nome))
            acao->setVisible(false);
        else if (primeiroNivel)
            acao->setVisible(ItemPertenceAoSistema(menuDoSistema, nome, tag, manutencaoIntegrada)
                             && !ocultoNasObras(menuDoSistema, nome));
        // Comes after the general test on purpose: for these three names integrated maintenance
        // decides, at any depth and in any system.
        if (em(nome, {"imnSubconjuntoEntrada", "immMTRelatorioAbastecimentoComboio", "imcEquipamentoLeitura"}))
            acao->setVisible(manutencaoIntegrada && !ItemDoMenuOculto(nome));
        if (QMenu *sub = acao->menu())
            ajustarVisibilidade(sub, menuDoSistema, false, manutencaoIntegrada);
    }
}

} // namespace

// The pointer leads into the table itself, so the caller must not free it. An unknown name gives
// null.
const TItemDeMenu *LocalizarItemDoMenu(const QString &nome)
{
    const auto i = indicePorNome().constFind(chave(nome));
    return i == indicePorNome().constEnd() ? nullptr : &ItensDoMenu()[*i];
}

// An override wins over the table. A name found in neither gives -1, so an unknown item is treated
// as switched off, not as a common one with Tag 0.
int TagDoItem(const QString &nome)
{
    const auto i = tagsDaConexao().constFind(chave(nome));
    if (i != tagsDaConexao().constEnd())
        return *i;
    const TItemDeMenu *item = LocalizarItemDoMenu(nome);
    return item ? item->Tag : -1;
}

// Stores the value without checking that the item exists, and touches no QAction.
void DefinirTagDoItem(const QString &nome, int tag)
{
    tagsDaConexao().insert(chave(nome), tag);
}

void OcultarItemDoMenu(const QString &nome, bool oculto)
{
    if (oculto)
        ocultos().insert(chave(nome));
    else
        ocultos().remove(chave(nome));
}

bool ItemDoMenuOculto(const QString &nome)
{
    return ocultos().contains(chave(nome));
}

// The bar on screen keeps its old state until it is adjusted or built again.
void RestaurarItensDoMenu()
{
    tagsDaConexao().clear();
    ocultos().clear();
}

// Scans the whole table at each call and keeps its order. MontarMenus counts on that order to tell
// a system's first two menus apart. A leaf or an unknown name gives an empty vector.
std::vector<const TItemDeMenu *> FilhosDoItem(const QString &nome)
{
    std::vector<const TItemDeMenu *> filhos;
    for (const TItemDeMenu &item : ItensDoMenu())
        if (QString::fromUtf8(item.Pai).compare(nome, Qt::CaseInsensitive) == 0)
            filhos.push_back(&item);
    return filhos;
}

bool EhMenuPrincipal(const QString &nome)
{
    if (nome.compare(QLatin1String("Menu"), Qt::CaseInsensitive) == 0)
        return true;
    for (const TSistema &s : kSistemas)
        if (nome.compare(QLatin1String(s.Menu), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString MenuDoSistema(const QString &codigo)
{
    const TSistema *s = SistemaPorCodigo(codigo);
    return s ? QLatin1String(s->Menu) : QString();
}

std::span<const TSistema> SistemasDoMenu()
{
    return kSistemas;
}

const TSistema *SistemaPorCodigo(const QString &codigo)
{
    for (const TSistema &s : kSistemas)
        if (codigo.compare(QLatin1String(s.Codigo), Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

// Decoded as UTF-8 because these texts have accents; the Latin-1 comparison used for codes would
// not match them.
const TSistema *SistemaPorTexto(const QString &texto)
{
    for (const TSistema &s : kSistemas)
        if (texto == QString::fromUtf8(s.TextoDaLista))
            return &s;
    return nullptr;
}

// Looks at the first character alone, so any caption that begins with a hyphen becomes a
// separator.
bool EhSeparador(const TItemDeMenu &item)
{
    return item.Legenda[0] == '-';
}

// The first rule that matches decides, and a pair of system and Tag that no rule names is hidden.
// Tag 101, for example, shows in MenuSF but falls through to false in MenuBO. Tag 0 shows in every
// system. Menu names are compared exactly, so `n` must be spelled as in kSistemas.
bool ItemPertenceAoSistema(const QString &n, const QString &nome, int t, bool manutencaoIntegrada)
{
    auto menu = [&](std::initializer_list<const char *> menus) { return em(n, menus); };
    if (t == 0)
        return true;
    if (menu({"MenuSF"}) && t == 198 && PersonalizacaoCliente(17))
        return true;
    if (menu({"MenuMT"}) && em(t, {141, 101}) && PersonalizacaoCliente(12))
        return false;
    if (menu({"MenuSF", "MenuBO", "MenuVS"}) && t == 1)
        return true;
    if (menu({"MenuSF"}) && em(t, {101, 102, 103, 141}))
        return true;
    if (menu({"MenuBO"}) && t == 104)
        return true;
    if (menu({"MenuCD", "MenuAI"}) && em(t, {105, 4}))
        return true;
    // The three course and student items also need option 9 or 10; other items with Tag 106 or 5
    // pass at once. With neither option, "imcAluno" with Tag 106 fails here, matches nothing below
    // and stays hidden.
    if (menu({"MenuSV"}) && em(t, {106, 5})
        && (PersonalizacaoCliente(9) || PersonalizacaoCliente(10)
            || !em(nome, {"imtGestaoCursos", "imcAluno", "imrFichaDeAluno"})))
        return true;
    if (menu({"MenuSV"}) && t == 119)
        return true;
    if (menu({"MenuSV"}) && t == 130 && PersonalizacaoCliente(9))
        return true;
    if (menu({"MenuVS"}) && t == 140)
        return true;
    if (menu({"MenuSV", "MenuCS", "MenuES", "MenuVS", "MenuPO", "MenuTS"}) && em(t, {2, 3}))
        return true;
    if (menu({"MenuSV", "MenuES"}) && t == 13)
        return true;
    if (menu({"MenuSV"}) && t == 14)
        return true;
    if (menu({"MenuES", "MenuAI"}) && t == 107)
        return true;
    if (menu({"MenuAI"}) && em(t, {7, 112}))
        return true;
    if (menu({"MenuES"}) && em(t, {10, 108, 109}))
        return true;
    if (menu({"MenuCS"}) && em(t, {10, 110, 111}))
        return true;
    if (menu({"MenuSF"}) && t == 6)
        return true;
    if (menu({"MenuLI", "MenuES", "MenuTS", "MenuVS"}) && t == 6)
        return true;
    if (menu({"MenuVS"}) && em(t, {10, 113, 114}))
        return true;
    if (menu({"MenuTS"}) && em(t, {8, 115, 116, 126}))
        return true;
    if (menu({"MenuLI"}) && t == 117)
        return true;
    if (menu({"MenuTS", "MenuCD"}) && t == 118 && PersonalizacaoCliente(12))
        return true;
    if (menu({"MenuAS"}) && em(t, {9, 120}))
        return true;
    if (menu({"MenuPO"}) && em(t, {2, 3, 10, 11, 114}))
        return true;
    if (menu({"MenuOB"}) && em(t, {2, 3, 12, 118, 121}))
        return true;
    if (menu({"MenuAO"}) && em(t, {2, 3, 12, 118, 122}))
        return true;
    if (menu({"MenuMT"}) && em(t, {15, 123}))
        return true;
    if (menu({"MenuPN"}) && em(t, {2, 124, 126}))
        return true;
    if (menu({"MenuAB"}) && em(t, {2, 125, 126}))
        return true;
    if (menu({"MenuES"}) && t == 155)
        return PersonalizacaoCliente(35);
    if (menu({"MenuES"}) && t == 156)
        return PersonalizacaoCliente(36);
    // Depends on integrated maintenance alone, whatever the system.
    if (t == 137)
        return manutencaoIntegrada;
    return false;
}

// The previous check is swapped out and returned, so a caller can put it back when done.
TVerificadorDePermissao DefinirVerificadorDePermissao(TVerificadorDePermissao v)
{
    std::swap(verificador(), v);
    return v;
}

std::function<void()> DefinirCriadorDoMDConsultas(std::function<void()> criar)
{
    std::swap(criadorDoMDConsultas(), criar);
    return criar;
}

// Replacing or removing an action does not change the enabled state of menu items already built.
void RegistrarAcaoDoMenu(const QString &nome, std::function<void()> acao)
{
    if (acao)
        acoes().insert(chave(nome), std::move(acao));
    else
        acoes().remove(chave(nome));
}

bool AcaoDoMenuRegistrada(const QString &nome)
{
    return acoes().contains(chave(nome));
}

bool ItemDoMenuDisponivel(const QString &nome)
{
    const TItemDeMenu *item = LocalizarItemDoMenu(nome);
    return item && (item->Forma == TFormaDoManipulador::Vazio || AcaoDoMenuRegistrada(nome));
}

// The refusals are tested in a fixed order, so an item that is switched off is reported as such
// even to an operator who also lacks the right to it.
bool ExecutarItemDoMenu(const QString &nome, QObject *remetente)
{
    const TItemDeMenu *item = LocalizarItemDoMenu(nome);
    if (!item)
        return false;
    const QString legenda = semAcelerador(QString::fromUtf8(item->Legenda));
    // From here on the table's spelling is used: a call with "sair" gives the permission check
    // "Sair" when that is how the table names it.
    const QString nomeDoItem = QString::fromUtf8(item->Nome);
    if (TagDoItem(nomeDoItem) == -1) {
        // Switched off for this company or installation.
        MensagemAdvertencia(QStringLiteral("A opção '%1' não está disponível nesta empresa").arg(legenda));
        return false;
    }
    if (verificador() && !verificador()(nomeDoItem)) {
        MensagemAdvertencia(QStringLiteral("Operador sem permissão para a opção '%1'").arg(legenda));
        return false;
    }
    // Succeeds without running anything, but only after the Tag and permission tests above.
    if (item->Forma == TFormaDoManipulador::Vazio)
        return true;
    const auto registrada = acoes().constFind(chave(nomeDoItem));
    if (registrada == acoes().constEnd()) {
        MensagemAdvertencia(QStringLiteral("A opção '%1' ainda não está disponível").arg(legenda));
        return false;
    }
    // A copy: the action may register or remove actions while it runs.
    const std::function<void()> acao = *registrada;

    // Declared outside the switch so that it outlives the hourglass, which ends with the block of
    // each case.
    std::exception_ptr erro;
    switch (item->Forma) {
    case TFormaDoManipulador::AmpulhetaAntes: {
        TAmpulheta ampulheta;
        registrarSolicitante(*item, remetente);
        criarMDConsultas();
        erro = executarAcao(acao);
        break;
    }
    case TFormaDoManipulador::SemMDConsultas: {
        registrarSolicitante(*item, remetente);
        TAmpulheta ampulheta;
        erro = executarAcao(acao);
        break;
    }
    case TFormaDoManipulador::SemAmpulheta:
        registrarSolicitante(*item, remetente);
        criarMDConsultas();
        erro = executarAcao(acao);
        break;
    // No requester is recorded for these two shapes. A forwarded item goes through another item's
    // handler, which records its own.
    case TFormaDoManipulador::Encaminhamento:
    case TFormaDoManipulador::SomenteAcao:
        erro = executarAcao(acao);
        break;
    default: {
        // The lookup module may open windows of its own; the requester is set again after it.
        registrarSolicitante(*item, remetente);
        criarMDConsultas();
        registrarSolicitante(*item, remetente);
        TAmpulheta ampulheta;
        erro = executarAcao(acao);
        break;
    }
    }
    // No road to an item raises out of it: the menu, a toolbar button or a name.
    if (erro)
        ui::handleException(remetente, erro);
    // True also when the action raised or aborted: the result says that the item was accepted, not
    // that its work succeeded.
    return true;
}

// An empty or unknown code falls back to the finance menu, so a bar can be built before any system
// is selected.
static QString menuDoSistemaOuSF(const QString &sistema)
{
    const QString menu = MenuDoSistema(sistema);
    return menu.isEmpty() ? QStringLiteral("MenuSF") : menu;
}

// Works on an existing bar without rebuilding it, so it can be repeated after Tags or hidden items
// change.
void AjustarItensDoSistema(QMenuBar *barra, const QString &sistema, bool manutencaoIntegrada)
{
    const QString menuDoSistema = menuDoSistemaOuSF(sistema);
    for (QAction *a : barra->actions()) {
        if (QMenu *m = a->menu()) {
            const int tag = TagDoItem(a->objectName());
            if (tag == -1)
                a->setVisible(false);
            ajustarVisibilidade(m, menuDoSistema, true, manutencaoIntegrada);
        }
    }
}

void MontarMenus(QMenuBar *barra, const QString &sistema, bool manutencaoIntegrada)
{
    // addMenu with a caption makes a QMenu owned by the bar, and clearing the bar's actions would
    // not delete it. Menus with another parent are left to their owner.
    for (QAction *a : barra->actions())
        if (QMenu *m = a->menu(); m && m->parent() == barra)
            delete m;
    barra->clear();

    const QString menuDoSistema = menuDoSistemaOuSF(sistema);
    // Position matters: the system's first child is taken as its movement menu and its second as
    // its report menu.
    const auto doSistema = FilhosDoItem(menuDoSistema);
    for (const TItemDeMenu *topo : FilhosDoItem(QStringLiteral("Menu"))) {
        const TItemDeMenu *item = topo;
        // The system's movement and report menus take the places of the shared ones; the
        // finance system's are the shared ones themselves.
        const QString nome = QString::fromUtf8(topo->Nome).toUpper();
        // For "BO", the shared item whose name begins with MOVIMENTO gets position 0 and is
        // replaced by the first child of MenuBO. Items at -1 stay shared, and so does one whose
        // position the system's list does not reach.
        const int posicao = nome.startsWith(QLatin1String("MOVIMENTO")) ? 0
                            : nome.startsWith(QLatin1String("RELATORIO")) ? 1
                                                                          : -1;
        if (posicao >= 0 && menuDoSistema != QLatin1String("MenuSF") && posicao < int(doSistema.size()))
            item = doSistema[posicao];
        QMenu *menu = barra->addMenu(QString::fromUtf8(item->Legenda));
        menu->setObjectName(QString::fromUtf8(item->Nome));
        // The menu and its action both need the name: some searches look for QMenu children,
        // others compare the names of actions.
        menu->menuAction()->setObjectName(QString::fromUtf8(item->Nome));
        ui::setTag(menu->menuAction(), TagDoItem(QString::fromUtf8(item->Nome)));
        preencherMenu(menu, QString::fromUtf8(item->Nome));
    }
    // Must follow the filling, since it walks the actions just created.
    AjustarItensDoSistema(barra, sistema, manutencaoIntegrada);
}
