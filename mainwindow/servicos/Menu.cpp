#include "mainwindow/servicos/Menu.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Log.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/forms/janela/Janela.h"
#include "Repositorio/forms/erro/MostrarException.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "mainwindow/servicos/AcoesGenericas.h"
#include "mainwindow/servicos/JanelaPrincipal.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "mainwindow/servicos/TabelaDoMenu_p.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Application.h"
#include "platform/ui/Tag.h"

#include <QListWidget>
#include <QAction>
#include <QHash>
#include <QSet>
#include <QKeySequence>
#include <QMenu>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QScopeGuard>
#include <QString>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>

QString ChaveDoItemDoMenu(const QString &nome)
{
    // The table's names are ASCII, folded here by hand: Qt's Unicode folding costs about a
    // microsecond a name, and a start looks up thousands. Anything else is folded by Qt.
    // constData, not utf16: that one copies a literal's text to end it with a zero
    const char16_t *c = reinterpret_cast<const char16_t *>(nome.constData());
    const qsizetype n = nome.size();
    bool maiuscula = false;
    for (qsizetype i = 0; i < n; ++i) {
        if (c[i] >= 0x80)
            return nome.toCaseFolded();
        maiuscula = maiuscula || unsigned(c[i] - u'A') < 26u;
    }
    if (!maiuscula)
        return nome;
    QString r(n, Qt::Uninitialized);
    char16_t *d = reinterpret_cast<char16_t *>(r.data());
    for (qsizetype i = 0; i < n; ++i)
        d[i] = unsigned(c[i] - u'A') < 26u ? char16_t(c[i] + (u'a' - u'A')) : c[i];
    return r;
}

namespace {

QString chave(const QString &nome)
{
    return ChaveDoItemDoMenu(nome);
}

// The row of a name of the table's ASCII keys, case ignored, -1 for none: its FNV-1a hash over
// the name folded as it is read (as the table's generator hashed the keys) finds its place, so
// no table of names is made at start and no folded copy of the name is made to look it up.
int linhaAscii(QStringView nome)
{
    const auto linhas = LinhasGeradasDoMenu();
    const auto dispersao = DispersaoDasChaves();
    auto minuscula = [](char16_t c) { return unsigned(c - u'A') < 26u ? char16_t(c + (u'a' - u'A')) : c; };
    std::uint32_t h = 2166136261u;
    for (const QChar c : nome)
        h = (h ^ minuscula(c.unicode())) * 16777619u;
    const std::size_t mascara = dispersao.size() - 1;
    for (std::size_t i = h & mascara;; i = (i + 1) & mascara) {
        const int k = dispersao[i];
        if (k < 0)
            return -1;
        const TTextoGerado &chave = linhas[std::size_t(k)].Chave;
        if (chave.Tamanho != nome.size())
            continue;
        qsizetype j = 0;
        while (j < nome.size() && chave.Texto[j] == minuscula(nome[j].unicode()))
            ++j;
        if (j == nome.size())
            return k;
    }
}

int linhaDoNome(const QString &nome)
{
    for (const QChar c : nome)
        if (c.unicode() >= 0x80) {
            // Qt's folding may make ASCII of it (the Kelvin sign is a k)
            const QString chave = nome.toCaseFolded();
            for (const QChar d : chave)
                if (d.unicode() >= 0x80)
                    return -1;
            return linhaAscii(chave);
        }
    return linhaAscii(nome);
}

struct TAcaoRegistrada {
    TAcaoDoMenu acao;
    QString modulo;
};

// The registered actions by the row of their item; never destroyed, as the program's end
// has nothing to do with them.
std::vector<TAcaoRegistrada> &acoes()
{
    static std::vector<TAcaoRegistrada> &a = *new std::vector<TAcaoRegistrada>(ItensDoMenu().size());
    return a;
}

const TAcaoRegistrada *acaoDaLinha(int linha)
{
    if (linha < 0)
        return nullptr;
    const TAcaoRegistrada &a = acoes()[std::size_t(linha)];
    return a.acao ? &a : nullptr;
}

// The modules of the table that have at least one action registered, made again after a
// registration changed them.
struct TModulosPresentes {
    QSet<QString> modulos;
    bool valido = false;
};

TModulosPresentes &modulosPresentes()
{
    static TModulosPresentes m;
    return m;
}

void registrar(TIdDoItem item, TAcaoDoMenu acao, const QString &modulo)
{
    TAcaoRegistrada &a = acoes().at(std::size_t(item.Indice));
    a.modulo = acao ? modulo : QString();
    a.acao = std::move(acao);
    modulosPresentes().valido = false;
}

TJanelaPrincipal *&janelaPrincipal()
{
    static TJanelaPrincipal *j = nullptr;
    return j;
}

bool em(const QString &n, std::initializer_list<const char *> valores)
{
    for (const char *v : valores)
        if (n == QLatin1String(v))
            return true;
    return false;
}

QString semAcelerador(const QString &legenda)
{
    QString s = legenda;
    s.replace(QLatin1String("&&"), QLatin1String("\x01"));
    s.remove(QLatin1Char('&'));
    s.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return s.trimmed();
}

// The error dialog names the control of the command while it runs.
class TItemEmCurso {
public:
    explicit TItemEmCurso(QObject *remetente) : anterior_(DefinirUltimoItemDoMenu(remetente)) {}
    ~TItemEmCurso() { DefinirUltimoItemDoMenu(anterior_); }
    TItemEmCurso(const TItemEmCurso &) = delete;
    TItemEmCurso &operator=(const TItemEmCurso &) = delete;

private:
    QPointer<QObject> anterior_;
};

// The nine finance tables have no place in the works systems.
bool ocultoNasObras(const QString &menu, const QString &nome)
{
    return (menu == QLatin1String("MenuOB") || menu == QLatin1String("MenuAO"))
           && em(nome, {"TabelaEstado", "Feriado", "TabelaMoeda", "TabelaIndice", "Historico", "TabelaOperacao",
                        "TabelaDocumento", "TabelaCategoria", "TabelaContaCorrente"});
}

QHash<QString, int> &tagsDaConexao()
{
    static QHash<QString, int> t;
    return t;
}

QSet<QString> &ocultos()
{
    static QSet<QString> o;
    return o;
}

struct TItemDinamico {
    const QObject *objeto = nullptr;
    QPointer<QAction> item;
    std::function<void(QAction *)> clique;
};

QHash<QString, TItemDinamico> &itensDinamicos()
{
    static QHash<QString, TItemDinamico> d;
    return d;
}

const TItemDinamico *itemDinamico(const QString &nome)
{
    const auto i = itensDinamicos().constFind(chave(nome));
    return i == itensDinamicos().constEnd() || !i->item ? nullptr : &*i;
}

// What a build reads of each row of the table, made once for the program's run: a bar is a
// thousand rows, and their texts, names and children are the same at every build.
struct TLinhaDoMenu {
    QString nome;
    QString chave;  // the name as the hidden layers and the dispatcher compare it
    QString legenda;
    QString dica;       // the tooltip, the part before "|"
    QString dicaLonga;  // the status bar's, after it
    QKeySequence atalho;
    std::span<const short> filhos;  // the generated table's
    bool separador = false;
    bool daManutencao = false;  // follows the integrated maintenance whatever its system
    bool importacaoDiario = false;
};

const std::vector<TLinhaDoMenu> &linhasDoMenu()
{
    // never destroyed: the program's end has no need to free a thousand rows' texts
    static const std::vector<TLinhaDoMenu> &linhas = *new std::vector<TLinhaDoMenu>([] {
        const auto itens = ItensDoMenu();
        const auto gerados = LinhasGeradasDoMenu();
        const auto filhos = FilhosGeradosDoMenu();
        std::vector<TLinhaDoMenu> v(itens.size());
        for (int i = 0; i < int(itens.size()); ++i) {
            TLinhaDoMenu &l = v[std::size_t(i)];
            const TItemDeMenu &item = itens[std::size_t(i)];
            const TLinhaGeradaDoMenu &g = gerados[std::size_t(i)];
            l.nome = TextoGerado(g.Nome);
            l.chave = TextoGerado(g.Chave);
            l.legenda = TextoGerado(g.Legenda);
            l.dica = TextoGerado(g.Dica);
            l.dicaLonga = TextoGerado(g.DicaLonga);
            if (*item.Atalho)
                l.atalho = QKeySequence(QString::fromUtf8(item.Atalho));
            l.filhos = filhos.subspan(std::size_t(g.PrimeiroFilho), std::size_t(g.Filhos));
            l.separador = EhSeparador(item);
            l.daManutencao = em(l.nome, {"imnSubconjuntoEntrada", "immMTRelatorioAbastecimentoComboio", "imcEquipamentoLeitura"});
            l.importacaoDiario = l.nome == QLatin1String("immImportacaoDiario");
        }
        return v;
    }());
    return linhas;
}

int linhaDoItem(const TItemDeMenu *item)
{
    return int(item - ItensDoMenu().data());
}

QSet<QString> &removidos();

// The Tag of a row now, its availability and the hidden layers, without a name looked up
// while nothing changed them.
int tagDaLinha(int i)
{
    if (tagsDaConexao().isEmpty())
        return ItensDoMenu()[std::size_t(i)].Tag;
    const auto t = tagsDaConexao().constFind(linhasDoMenu()[std::size_t(i)].chave);
    return t != tagsDaConexao().constEnd() ? *t : ItensDoMenu()[std::size_t(i)].Tag;
}

bool linhaOculta(int i)
{
    return !ocultos().isEmpty() && ocultos().contains(linhasDoMenu()[std::size_t(i)].chave);
}

bool linhaRemovida(int i)
{
    return !removidos().isEmpty() && removidos().contains(linhasDoMenu()[std::size_t(i)].chave);
}

bool linhaDisponivel(int i)
{
    const TItemDeMenu &item = ItensDoMenu()[std::size_t(i)];
    if (item.Forma == TFormaDoManipulador::Encaminhamento)
        return ItemDoMenuDisponivel(QString::fromUtf8(item.Acao));
    return item.Forma == TFormaDoManipulador::Vazio || acaoDaLinha(i);
}

// What the system's rules make of a row's visibility, as visibilidadeNoSistema says of a name.
std::optional<bool> visibilidadeDaLinha(int i, int tag, const QString &menuDoSistema, bool primeiroNivel,
                                        bool manutencaoIntegrada)
{
    const TLinhaDoMenu &l = linhasDoMenu()[std::size_t(i)];
    std::optional<bool> visivel;
    if (tag == -1 || linhaOculta(i))
        visivel = false;
    else if (primeiroNivel)
        visivel = ItemPertenceAoSistema(menuDoSistema, l.nome, tag, manutencaoIntegrada)
                  && !ocultoNasObras(menuDoSistema, l.nome);
    if (l.daManutencao)
        visivel = manutencaoIntegrada && !linhaOculta(i);
    if (l.importacaoDiario && !MostrarImportacaoDiario())
        visivel = false;
    if (linhaRemovida(i))
        visivel = false;
    return visivel;
}

void preencherMenu(QMenu *menu, int pai, const QString &menuDoSistema, bool primeiroNivel, bool manutencaoIntegrada);

// "Customização" stays empty until its first click, which builds its items for an
// administrator only; the bar made again at a connection starts it empty again.
void prepararCustomizacao(QMenu *sub, int linha, const QString &menuDoSistema, bool manutencaoIntegrada)
{
    sub->setProperty(kConstruidoAoAbrir, true);
    QObject::connect(sub, &QMenu::aboutToShow, sub, [sub, linha, menuDoSistema, manutencaoIntegrada] {
        if (!sub->actions().isEmpty())
            return;
        ExecutarProtegido(sub, QStringLiteral("imbCustomizacaoClick"), [&] {
            if (!JanelaPrincipal() || !JanelaPrincipal()->OperadorAdministrador())
                throw EErro(RecusaAoNaoAdministrador(QStringLiteral("imbCustomizacao")));
            preencherMenu(sub, linha, menuDoSistema, false, manutencaoIntegrada);
        });
    });
}

// Fills a menu with the rows under `pai`, each action named, tagged, tipped and shown or hidden
// for the system before the menu holds it: a change to an action the menu already shows is an
// event to the menu, a thousand times a bar.
void preencherMenu(QMenu *menu, int pai, const QString &menuDoSistema, bool primeiroNivel, bool manutencaoIntegrada)
{
    const auto &linhas = linhasDoMenu();
    for (const int i : linhas[std::size_t(pai)].filhos) {
        const TLinhaDoMenu &l = linhas[std::size_t(i)];
        QAction *acao = nullptr;
        QMenu *sub = nullptr;
        if (l.separador) {
            acao = new QAction(menu);
            acao->setSeparator(true);
        } else if (!l.filhos.empty()) {
            sub = new QMenu(l.legenda, menu);
            sub->setObjectName(l.nome);
            sub->setToolTipsVisible(true);
            if (l.nome == QLatin1String("imbCustomizacao"))
                prepararCustomizacao(sub, i, menuDoSistema, manutencaoIntegrada);
            else
                preencherMenu(sub, i, menuDoSistema, false, manutencaoIntegrada);
            acao = sub->menuAction();
        } else {
            acao = new QAction(l.legenda, menu);
            if (!linhaDisponivel(i))
                acao->setEnabled(false);
            if (!l.atalho.isEmpty())
                acao->setShortcut(l.atalho);
            QObject::connect(acao, &QAction::triggered, acao, [acao, nome = l.nome] { ExecutarItemDoMenu(nome, acao); });
        }
        acao->setObjectName(l.nome);
        // a new action has no Tag: 0 needs none set
        const int tag = tagDaLinha(i);
        if (tag != 0)
            ui::setTag(acao, tag);
        // Kept apart: a switched-off item's tooltip says why, and comes back when it is on.
        acao->setProperty(kDicaDoItem, l.dica);
        if (!l.dica.isEmpty() || !l.dicaLonga.isEmpty()) {
            acao->setToolTip(l.dica);
            acao->setStatusTip(l.dicaLonga);
        }
        if (const std::optional<bool> visivel = visibilidadeDaLinha(i, tag, menuDoSistema, primeiroNivel, manutencaoIntegrada);
            visivel && !*visivel)
            acao->setVisible(false);
        if (sub)
            menu->addMenu(sub);
        else
            menu->addAction(acao);
    }
}

QSet<QString> &removidos()
{
    static QSet<QString> r;
    return r;
}

// What the system's rules make of an item's visibility; empty when they leave it as it is.
std::optional<bool> visibilidadeNoSistema(const QString &nome, int tag, const QString &menuDoSistema, bool primeiroNivel,
                                          bool manutencaoIntegrada)
{
    std::optional<bool> visivel;
    if (tag == -1 || ItemDoMenuOculto(nome))
        visivel = false;
    else if (primeiroNivel)
        visivel = ItemPertenceAoSistema(menuDoSistema, nome, tag, manutencaoIntegrada) && !ocultoNasObras(menuDoSistema, nome);
    if (em(nome, {"imnSubconjuntoEntrada", "immMTRelatorioAbastecimentoComboio", "imcEquipamentoLeitura"}))
        visivel = manutencaoIntegrada && !ItemDoMenuOculto(nome);
    if (nome == QLatin1String("immImportacaoDiario") && !MostrarImportacaoDiario())
        visivel = false;
    if (ItemDoMenuRemovido(nome))
        visivel = false;
    return visivel;
}

void ajustarVisibilidade(QMenu *menu, const QString &menuDoSistema, bool primeiroNivel, bool manutencaoIntegrada)
{
    for (QAction *acao : menu->actions()) {
        const QString nome = acao->objectName();
        if (nome.isEmpty())
            continue;
        // a row of the table is read by its place; the company's own items by their names
        const int linha = linhaDoNome(nome);
        const bool daTabela = linha >= 0;
        const int tag = daTabela ? tagDaLinha(linha) : TagDoItem(nome);
        if (tag != ui::tag(acao))
            ui::setTag(acao, tag);
        if (const std::optional<bool> visivel =
                daTabela ? visibilidadeDaLinha(linha, tag, menuDoSistema, primeiroNivel, manutencaoIntegrada)
                         : visibilidadeNoSistema(nome, tag, menuDoSistema, primeiroNivel, manutencaoIntegrada))
            acao->setVisible(*visivel);
        if (QMenu *sub = acao->menu())
            ajustarVisibilidade(sub, menuDoSistema, false, manutencaoIntegrada);
    }
}

} // namespace

const TItemDeMenu *LocalizarItemDoMenu(const QString &nome)
{
    const int i = linhaDoNome(nome);
    return i < 0 ? nullptr : &ItensDoMenu()[std::size_t(i)];
}

int TagDoItem(const QString &nome)
{
    const auto i = tagsDaConexao().constFind(chave(nome));
    if (i != tagsDaConexao().constEnd())
        return *i;
    if (EhItemDinamico(nome))
        return 0;
    const TItemDeMenu *item = LocalizarItemDoMenu(nome);
    return item ? item->Tag : -1;
}

void DefinirTagDoItem(const QString &nome, int tag)
{
    tagsDaConexao().insert(chave(nome), tag);
}

// The hidden layers hold names as the dispatcher compares them.
static void marcarNaCamada(QSet<QString> &camada, const QString &nome, bool marcado)
{
    if (marcado)
        camada.insert(chave(nome));
    else
        camada.remove(chave(nome));
}

void OcultarItemDoMenu(const QString &nome, bool oculto)
{
    marcarNaCamada(ocultos(), nome, oculto);
}

bool ItemDoMenuOculto(const QString &nome)
{
    return ocultos().contains(chave(nome));
}

void RestaurarItensDoMenu()
{
    tagsDaConexao().clear();
    ocultos().clear();
}

void RemoverItemDoMenu(const QString &nome, bool removido)
{
    if (!nome.trimmed().isEmpty())
        marcarNaCamada(removidos(), nome, removido);
}

bool ItemDoMenuRemovido(const QString &nome)
{
    return removidos().contains(chave(nome));
}

void RestaurarItensRemovidosDoMenu()
{
    removidos().clear();
}

QStringList ItensRemovidosDoMenu()
{
    QStringList nomes(removidos().begin(), removidos().end());
    nomes.sort();
    return nomes;
}

QAction *LocalizarAcaoDoMenu(QMenuBar *barra, const QString &nome)
{
    if (!barra || nome.isEmpty())
        return nullptr;
    const std::function<QAction *(const QList<QAction *> &)> procurar = [&](const QList<QAction *> &acoes) -> QAction * {
        for (QAction *a : acoes) {
            if (a->objectName().compare(nome, Qt::CaseInsensitive) == 0)
                return a;
            if (QMenu *m = a->menu())
                if (QAction *achada = procurar(m->actions()))
                    return achada;
        }
        return nullptr;
    };
    return procurar(barra->actions());
}

void OcultarItensRemovidosDoMenu(QMenuBar *barra)
{
    for (const QString &nome : std::as_const(removidos()))
        if (QAction *a = LocalizarAcaoDoMenu(barra, nome))
            a->setVisible(false);
}

void ReexibirItemDoMenu(QMenuBar *barra, const QString &nome, const QString &sistema, bool manutencaoIntegrada)
{
    QAction *acao = LocalizarAcaoDoMenu(barra, nome);
    if (!acao)
        return;
    bool primeiroNivel = false;
    for (QAction *topo : barra->actions())
        if (QMenu *m = topo->menu(); m && m->actions().contains(acao))
            primeiroNivel = true;
    const QString menuDoSistema = MenuDoSistema(sistema).isEmpty() ? QStringLiteral("MenuSF") : MenuDoSistema(sistema);
    // A user's own item is not in the table: its action carries its Tag.
    const int tag = LocalizarItemDoMenu(acao->objectName()) ? TagDoItem(acao->objectName()) : ui::tag(acao);
    acao->setVisible(
        visibilidadeNoSistema(acao->objectName(), tag, menuDoSistema, primeiroNivel, manutencaoIntegrada).value_or(true));
}

bool EhSeparador(const TItemDeMenu &item)
{
    return item.Legenda[0] == '-';
}

void PreencherComTodosOsSistemas(QListWidget *lista)
{
    for (const TSistema &s : SistemasDoMenu())
        lista->addItem(QString::fromUtf8(s.TextoDaLista));
}

void TJanelaPrincipal::PreencherListaDeSistemas(QListWidget *lista)
{
    PreencherComTodosOsSistemas(lista);
}

TJanelaPrincipal *JanelaPrincipal()
{
    return janelaPrincipal();
}

void DefinirJanelaPrincipal(TJanelaPrincipal *janela)
{
    janelaPrincipal() = janela;
}

bool ItemSempreLiberado(const QString &nome)
{
    static const QStringList itens = {
        QStringLiteral("ConectarBancoDeDados"), QStringLiteral("BarraDeFerramentas"),   QStringLiteral("mprBancoDeDadosOpcoes"),
        QStringLiteral("NovoBancoDeDados"),     QStringLiteral("RestaurarBancoDeDados"), QStringLiteral("AlterarSenha"),
        QStringLiteral("Sair"),                 QStringLiteral("Ajuda"),                 QStringLiteral("AjudaConteudo"),
        QStringLiteral("AjudaUsando"),          QStringLiteral("AjudaSobre")};
    return itens.contains(nome);
}

namespace {
bool ItemDaCustomizacao(const QString &nome)
{
    for (const TItemDeMenu *item = LocalizarItemDoMenu(nome); item; item = LocalizarItemDoMenu(QString::fromUtf8(item->Pai)))
        if (QLatin1String(item->Nome) == QLatin1String("imbCustomizacao"))
            return true;
    return false;
}
}

bool ItemSomenteDoAdministrador(const QString &nome)
{
    // The removals delete the company's history for good, the active users' window can end
    // another's connection, the customisation changes every operator's program, and the
    // import and the transfer write another installation's data into every table.
    static const QStringList itens = {QStringLiteral("LimpezaLancamentos"),
                                      QStringLiteral("imbRegistroDeMovimentacoesTabelaLimpeza"),
                                      QStringLiteral("imbAtualizaTriggersCustomizacao"),
                                      QStringLiteral("BancoDeDadosUsuarios"),
                                      QStringLiteral("imbImportacaoOutroBancoDados"),
                                      QStringLiteral("BancoDeDadosImportar")};
    for (const QString &item : itens)
        if (nome.compare(item, Qt::CaseInsensitive) == 0)
            return true;
    return ItemDaCustomizacao(nome);
}

QString RecusaAoNaoAdministrador(const QString &nome)
{
    if (ItemDaCustomizacao(nome))
        return QStringLiteral("Para acessar a customização é necessário ser administrador do sistema");
    if (nome.compare(QLatin1String("imbRegistroDeMovimentacoesTabelaLimpeza"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Para executar a limpeza do registro de modificações em tabelas é necessário ser "
                              "administrador do sistema");
    return QStringLiteral("Somente o administrador do sistema pode executar esta opção");
}

QString TPedidoDoMenu::NomeDoItem() const
{
    return Item ? QString::fromUtf8(Item->Nome) : QString();
}

std::unique_ptr<TSolicitante> TPedidoDoMenu::Solicitante() const
{
    if (DaRotina)
        return std::make_unique<TSolicitante>(*DaRotina);
    auto solicitante = std::make_unique<TSolicitante>();
    solicitante->Nome = NomeDoItem();
    solicitante->Componente = ui::mainWindow();
    return solicitante;
}

const TItemDeMenu &ItemDoMenu(TIdDoItem item)
{
    return ItensDoMenu()[std::size_t(item.Indice)];
}

TAcaoDoMenu SemPedido(std::function<void()> acao)
{
    if (!acao)
        return {};
    return [acao = std::move(acao)](const TPedidoDoMenu &pedido) {
        // One nobody took is not left for a later window.
        DefinirSolicitantePendente(pedido.Solicitante());
        TSolicitante *meu = SolicitantePendenteDefinido();
        auto retirar = qScopeGuard([meu] {
            if (meu && SolicitantePendenteDefinido() == meu)
                RetirarSolicitantePendente();
        });
        acao();
    };
}

void RegistrarAcoesDoModulo(const QString &modulo, std::initializer_list<TAcaoDoModulo> lista)
{
    for (const TAcaoDoModulo &a : lista)
        registrar(a.Item, a.Abrir, modulo);
}

void RegistrarAcoesDoModulo(const QString &modulo, std::span<const TAcaoDoModulo> lista)
{
    for (const TAcaoDoModulo &a : lista)
        registrar(a.Item, a.Abrir, modulo);
}

void RegistrarAcaoDoMenu(TIdDoItem item, TAcaoDoMenu acao)
{
    registrar(item, std::move(acao), QString());
}

void RegistrarAcaoDoMenu(TIdDoItem item, std::function<void()> acao)
{
    registrar(item, SemPedido(std::move(acao)), QString());
}

QString ModuloDaAcaoDoMenu(const QString &nome)
{
    const TAcaoRegistrada *a = acaoDaLinha(linhaDoNome(nome));
    return a ? a->modulo : QString();
}

bool AcaoDoMenuRegistrada(const QString &nome)
{
    return acaoDaLinha(linhaDoNome(nome));
}

bool AcaoDoMenuRegistrada(TIdDoItem item)
{
    return acaoDaLinha(item.Indice);
}

bool EhItemDinamico(const QString &nome)
{
    return nome.startsWith(QLatin1String("_MenuAgr_"), Qt::CaseInsensitive);
}

void RegistrarItemDinamico(QAction *item, std::function<void(QAction *)> clique)
{
    const QString nome = chave(item->objectName());
    itensDinamicos().insert(nome, {item, item, std::move(clique)});
    // A rebuild may give a new item the name of one being freed: only its own entry goes.
    QObject::connect(item, &QObject::destroyed, [nome](QObject *objeto) {
        const auto i = itensDinamicos().constFind(nome);
        if (i != itensDinamicos().constEnd() && i->objeto == objeto)
            itensDinamicos().remove(nome);
    });
}

bool ItemDoMenuDisponivel(const QString &nome)
{
    if (EhItemDinamico(nome)) {
        const TItemDinamico *dinamico = itemDinamico(nome);
        return dinamico && dinamico->clique;
    }
    // the row found once
    const int linha = linhaDoNome(nome);
    return linha >= 0 && linhaDisponivel(linha);
}

static bool moduloPresente(const QString &modulo)
{
    TModulosPresentes &presentes = modulosPresentes();
    if (!presentes.valido) {
        presentes.modulos.clear();
        // the table's module of each registered row, each module's text folded once
        const auto itens = ItensDoMenu();
        QSet<const char *> vistos;
        for (std::size_t i = 0; i < itens.size(); ++i)
            if (const char *modulo = itens[i].Modulo; acoes()[i].acao && !vistos.contains(modulo)) {
                vistos.insert(modulo);
                presentes.modulos.insert(chave(QString::fromUtf8(modulo)));
            }
        presentes.valido = true;
    }
    return presentes.modulos.contains(chave(modulo));
}

// The operator's names of the subsystems the table's modules stand for.
static QString nomeDoSubsistema(const QString &modulo)
{
    static const QHash<QString, QString> nomes = {
        {QStringLiteral("sf"), QStringLiteral("Financeiro")},
        {QStringLiteral("fleet"), QStringLiteral("Frota")},
        {QStringLiteral("banking"), QStringLiteral("Tesouraria")},
        {QStringLiteral("fiscal"), QStringLiteral("Escrituração fiscal")},
        {QStringLiteral("masterdata"), QStringLiteral("Cadastros")},
        {QStringLiteral("cb"), QStringLiteral("Contabilidade")},
        {QStringLiteral("pd"), QStringLiteral("Produção")},
        {QStringLiteral("cm"), QStringLiteral("Compras")},
        {QStringLiteral("sales"), QStringLiteral("Vendas")},
        {QStringLiteral("works"), QStringLiteral("Obras")},
        {QStringLiteral("cte"), QStringLiteral("Conhecimento de transporte eletrônico")},
        {QStringLiteral("assets"), QStringLiteral("Ativo imobilizado")},
        {QStringLiteral("mainwindow"), QStringLiteral("Janela principal")},
        {QStringLiteral("dbtools"), QStringLiteral("Banco de dados")},
        {QStringLiteral("repositorio"), QStringLiteral("Customização")},
        {QStringLiteral("nfe"), QStringLiteral("Nota fiscal eletrônica")},
        {QStringLiteral("reinf"), QStringLiteral("EFD-Reinf")},
        {QStringLiteral("nfsenacional"), QStringLiteral("NFS-e nacional")},
    };
    return nomes.value(chave(modulo), modulo);
}

QString MotivoDoItemIndisponivel(const QString &nome)
{
    if (ItemDoMenuDisponivel(nome))
        return {};
    if (EhItemDinamico(nome))
        return QStringLiteral("Ainda não disponível: este item não tem programa associado");
    const TItemDeMenu *item = LocalizarItemDoMenu(nome);
    if (!item)
        return QStringLiteral("Ainda não disponível: este item não está no menu do programa");
    if (item->Forma == TFormaDoManipulador::Encaminhamento)
        return MotivoDoItemIndisponivel(QString::fromUtf8(item->Acao));
    if (const TAcaoGenericaDoMenu *generica = AcaoGenericaDoItem(nome); generica && *generica->Aguarda)
        return QStringLiteral("Ainda não disponível: a tabela %1 ainda não faz parte do banco de dados")
            .arg(QString::fromUtf8(generica->Aguarda));
    const QString modulo = QString::fromUtf8(item->Modulo);
    if (modulo.isEmpty())
        return QStringLiteral("Ainda não disponível: esta opção ainda não faz parte do programa");
    const QString subsistema = nomeDoSubsistema(modulo);
    if (moduloPresente(modulo))
        return QStringLiteral("Ainda não disponível: a janela desta opção ainda não faz parte de %1").arg(subsistema);
    return QStringLiteral("Ainda não disponível: o subsistema %1 ainda não faz parte do programa").arg(subsistema);
}

// The toolbar button whose item runs now.
static QPointer<QObject> &botaoEmCursoRef()
{
    static QPointer<QObject> b;
    return b;
}
static QObject *botaoEmCurso() { return botaoEmCursoRef().data(); }

// The action in its handler's shape: the lookup module and the hourglass around it.
static void executarNaForma(TFormaDoManipulador forma, const TAcaoDoMenu &acao, const TPedidoDoMenu &pedido)
{
    // A start leaves the lookups of the module it made for after the window shows: an action
    // that comes first, of any shape, finds them open.
    if (MDConsultas && !MDConsultas->ConsultasAbertas())
        CriarMDConsultas();
    switch (forma) {
    case TFormaDoManipulador::AmpulhetaAntes: {
        TAmpulheta ampulheta;
        CriarMDConsultas();
        acao(pedido);
        break;
    }
    case TFormaDoManipulador::SemMDConsultas: {
        TAmpulheta ampulheta;
        acao(pedido);
        break;
    }
    case TFormaDoManipulador::SemAmpulheta:
        CriarMDConsultas();
        acao(pedido);
        break;
    case TFormaDoManipulador::SomenteAcao:
        acao(pedido);
        break;
    default: {
        CriarMDConsultas();
        TAmpulheta ampulheta;
        acao(pedido);
        break;
    }
    }
}

// The item's handler in its shape; the operator's right was checked for `usado`, the item he
// used, which also names the requester. Without `levantar` a refusal is told in a box and what
// the action raises goes to the application's handler; with it both reach the caller.
static bool executarHandler(const TItemDeMenu &item, const TItemDeMenu &usado, QObject *remetente,
                            const std::shared_ptr<const TSolicitante> &daRotina = nullptr,
                            const std::source_location *levantar = nullptr)
{
    if (item.Forma == TFormaDoManipulador::Vazio)
        return true;
    // A forwarding item runs the handler of the item it names, as that item's own.
    if (item.Forma == TFormaDoManipulador::Encaminhamento) {
        const TItemDeMenu *destino = LocalizarItemDoMenu(QString::fromUtf8(item.Acao));
        if (!destino && levantar)
            LevantarErro(QStringLiteral("Item de menu '%1' não encontrado").arg(QString::fromUtf8(item.Acao)), *levantar);
        return destino && executarHandler(*destino, usado, remetente, daRotina, levantar);
    }
    const QString nomeDoItem = QString::fromUtf8(item.Nome);
    const TAcaoRegistrada *registrada = acaoDaLinha(linhaDoItem(&item));
    if (!registrada) {
        // A row waiting for its table says which one.
        const TAcaoGenericaDoMenu *generica = AcaoGenericaDoItem(nomeDoItem);
        const QString falta = generica && *generica->Aguarda
                                  ? QStringLiteral(": a tabela %1 ainda não faz parte do banco de dados")
                                        .arg(QString::fromUtf8(generica->Aguarda))
                                  : QString();
        if (levantar)
            LevantarErro(QStringLiteral("Item de menu '%1' ainda não está disponível%2").arg(nomeDoItem, falta), *levantar);
        MensagemAdvertencia(QStringLiteral("A opção '%1' ainda não está disponível%2")
                                .arg(semAcelerador(QString::fromUtf8(item.Legenda)), falta));
        return false;
    }
    // A copy: the action may register or remove actions while it runs.
    const TAcaoDoMenu acao = registrada->acao;
    const TPedidoDoMenu pedido{&usado, remetente, daRotina, botaoEmCurso()};
    TItemEmCurso emCurso(remetente);
    if (levantar) {
        executarNaForma(item.Forma, acao, pedido);
        return true;
    }

    // What the action or the lookup module raises goes to the application's handler once the
    // hourglass is gone; the silent abort nowhere.
    std::exception_ptr erro;
    try {
        executarNaForma(item.Forma, acao, pedido);
    } catch (const EAbort &) {
    } catch (...) {
        erro = std::current_exception();
    }
    // No road to an item raises out of it: the menu, a toolbar button or a name.
    if (erro)
        ui::handleException(remetente, erro);
    return true;
}

// A run-time item: the same checks as the table's, its click under the hourglass, and what it
// raises handed to the application's handler.
static bool executarItemDinamico(const QString &nome, QObject *remetente)
{
    const TItemDinamico *dinamico = itemDinamico(nome);
    if (!dinamico)
        return false;
    QAction *item = dinamico->item;
    const QString legenda = semAcelerador(item->text());
    const QString nomeDoItem = item->objectName();
    if (TagDoItem(nomeDoItem) == -1) {
        MensagemAdvertencia(QStringLiteral("A opção '%1' não está disponível nesta empresa").arg(legenda));
        return false;
    }
    if (JanelaPrincipal() && !JanelaPrincipal()->ItemLiberado(nomeDoItem)) {
        MensagemAdvertencia(QStringLiteral("Operador sem permissão para a opção '%1'").arg(legenda));
        return false;
    }
    if (!dinamico->clique)
        return false;
    // A copy: the click may rebuild the menu and free the item.
    const auto clique = dinamico->clique;
    const QPointer<QObject> origem = remetente ? remetente : static_cast<QObject *>(item);
    TItemEmCurso emCurso(origem);
    std::exception_ptr erro;
    try {
        TAmpulheta ampulheta;
        clique(item);
    } catch (const EAbort &) {
    } catch (...) {
        erro = std::current_exception();
    }
    if (erro)
        ui::handleException(origem, erro);
    return true;
}

bool ExecutarItemDoMenu(const QString &nome, QObject *remetente)
{
    if (EhItemDinamico(nome))
        return executarItemDinamico(nome, remetente);
    const TItemDeMenu *item = LocalizarItemDoMenu(nome);
    if (!item)
        return false;
    const QString legenda = semAcelerador(QString::fromUtf8(item->Legenda));
    const QString nomeDoItem = QString::fromUtf8(item->Nome);
    if (TagDoItem(nomeDoItem) == -1) {
        // Switched off for this company or installation.
        MensagemAdvertencia(QStringLiteral("A opção '%1' não está disponível nesta empresa").arg(legenda));
        return false;
    }
    if (JanelaPrincipal() && !JanelaPrincipal()->ItemLiberado(nomeDoItem)) {
        MensagemAdvertencia(ItemSomenteDoAdministrador(nomeDoItem) && !JanelaPrincipal()->OperadorAdministrador()
                                ? RecusaAoNaoAdministrador(nomeDoItem)
                                : QStringLiteral("Operador sem permissão para a opção '%1'").arg(legenda));
        return false;
    }
    return executarHandler(*item, *item, remetente);
}

bool ExecutarItemDoBotao(const QString &nome, QObject *remetente, QObject *botao)
{
    const QPointer<QObject> anterior = botaoEmCursoRef();
    botaoEmCursoRef() = botao;
    auto restaurar = qScopeGuard([&] { botaoEmCursoRef() = anterior; });
    return ExecutarItemDoMenu(nome, remetente);
}

static QString menuDoSistemaOuSF(const QString &sistema)
{
    const QString menu = MenuDoSistema(sistema);
    return menu.isEmpty() ? QStringLiteral("MenuSF") : menu;
}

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
    // The bar is rebuilt from one of its own items (connecting, switching the system) while
    // that item's menu is still handling the click: the old menus leave the bar now and are
    // freed once the click has returned.
    for (QAction *a : barra->actions())
        if (QMenu *m = a->menu(); m && m->parent() == barra) {
            m->setParent(nullptr);
            m->deleteLater();
        }
    barra->clear();

    const QString menuDoSistema = menuDoSistemaOuSF(sistema);
    const auto doSistema = FilhosDoItem(menuDoSistema);
    const auto &linhas = linhasDoMenu();
    for (const TItemDeMenu *topo : FilhosDoItem(QStringLiteral("Menu"))) {
        const TItemDeMenu *item = topo;
        // The system's movement and report menus take the places of the shared ones; the
        // finance system's are the shared ones themselves.
        const QString nome = linhas[std::size_t(linhaDoItem(topo))].nome.toUpper();
        const int posicao = nome.startsWith(QLatin1String("MOVIMENTO")) ? 0
                            : nome.startsWith(QLatin1String("RELATORIO")) ? 1
                                                                          : -1;
        if (posicao >= 0 && menuDoSistema != QLatin1String("MenuSF") && posicao < int(doSistema.size()))
            item = doSistema[posicao];
        const int i = linhaDoItem(item);
        const TLinhaDoMenu &l = linhas[std::size_t(i)];
        auto *menu = new QMenu(l.legenda, barra);
        menu->setObjectName(l.nome);
        menu->setToolTipsVisible(true);
        menu->menuAction()->setObjectName(l.nome);
        const int tag = tagDaLinha(i);
        if (tag != 0)
            ui::setTag(menu->menuAction(), tag);
        if (tag == -1)
            menu->menuAction()->setVisible(false);
        preencherMenu(menu, i, menuDoSistema, true, manutencaoIntegrada);
        barra->addMenu(menu);
    }
}

void ExecutarItemDoMenuOuLevantar(const QString &nome, QObject *remetente,
                                  std::shared_ptr<const TSolicitante> solicitante, std::source_location onde)
{
    if (EhItemDinamico(nome)) {
        const TItemDinamico *dinamico = itemDinamico(nome);
        if (!dinamico)
            LevantarErro(QStringLiteral("Item de menu '%1' não encontrado").arg(nome), onde);
        if (TagDoItem(nome) == -1)
            LevantarErro(QStringLiteral("Item de menu '%1' não está disponível nesta empresa").arg(nome), onde);
        if (JanelaPrincipal() && !JanelaPrincipal()->ItemLiberado(nome))
            LevantarErro(QStringLiteral("Operador sem permissão para o item de menu '%1'").arg(nome), onde);
        if (!dinamico->clique)
            LevantarErro(QStringLiteral("Item de menu '%1' não tem evento 'OnClick' definido").arg(nome), onde);
        // Copies: the click may rebuild the menu and free the item.
        const auto clique = dinamico->clique;
        QAction *item = dinamico->item;
        TItemEmCurso emCurso(remetente ? remetente : item);
        TAmpulheta ampulheta;
        clique(item);
        return;
    }
    const TItemDeMenu *item = LocalizarItemDoMenu(nome);
    if (!item)
        LevantarErro(QStringLiteral("Item de menu '%1' não encontrado").arg(nome), onde);
    const QString nomeDoItem = QString::fromUtf8(item->Nome);
    if (TagDoItem(nomeDoItem) == -1)
        LevantarErro(QStringLiteral("Item de menu '%1' não está disponível nesta empresa").arg(nomeDoItem), onde);
    if (JanelaPrincipal() && !JanelaPrincipal()->ItemLiberado(nomeDoItem)) {
        if (ItemSomenteDoAdministrador(nomeDoItem) && !JanelaPrincipal()->OperadorAdministrador())
            LevantarErro(RecusaAoNaoAdministrador(nomeDoItem), onde);
        LevantarErro(QStringLiteral("Operador sem permissão para o item de menu '%1'").arg(nomeDoItem), onde);
    }
    executarHandler(*item, *item, remetente, solicitante, &onde);
}
