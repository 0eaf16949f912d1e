/*
 * Runs an administrator window that shows one entity as a tree of its table, fields, item tables
 * and stored procedures. Choosing a name in the combo just labels the root; expanding the root or
 * pressing Enter creates the entity object and fills the tree from its datasets and from the
 * PrgAgr and PrgAgrPar rows. Table, field, procedure and parameter nodes carry a text key such as
 * PrgAgr=12, which the menu, drag-and-drop and hint code reads to decide what applies. Commands
 * store their change first and then refresh the affected nodes, code editors and bindings. While
 * code writes to nodes it raises montando_, so that itemChanged is not mistaken for a rename typed
 * by the user.
 */
#include "Repositorio/custom/EdicaoObjeto.h"
#include "Repositorio/custom/PosicaoGuardada.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Identificadores.h"
#include "Repositorio/core/Log.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/RotinasSQL.h"
#include "Repositorio/custom/EdicaoCampoAgr.h"
#include "Repositorio/custom/EdicaoDeCodigo.h"
#include "Repositorio/core/Dicionario.h"
#include "Repositorio/custom/EdicaoTabagr.h"
#include "Repositorio/custom/InfoTab.h"
#include "Repositorio/custom/LibCamposAgregados.h"
#include "Repositorio/custom/ObjTabela.h"
#include "Repositorio/custom/PastasDoRepositorio.h"
#include "Repositorio/custom/ProcedimentosDaEntidade.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Ownership.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The key has the form "<kind>=<value>", with the kinds Tabela, Campo, PrgAgr and PrgAgrPar.
// Grouping nodes such as "Campos" have an empty key, and Filho and ipmExcluirClick recognise them
// by that.
constexpr int RoleChaveDaEntidade = Qt::UserRole;
// Its meaning depends on the kind of node: a type letter on a field, the language on a procedure,
// and the direction or "Chamada" on a parameter.
constexpr int RoleQualificadorDaEntidade = Qt::UserRole + 1;
constexpr int RoleIconeDaEntidade = Qt::UserRole + 2;
// The name stored, to tell a typed one apart and to put it back after a refusal.
constexpr int RoleNomeDaEntidade = Qt::UserRole + 3;

// Gives the queries and the commands here their one common connection. LevantarErro has to throw
// when ModuloDados is null, since the return dereferences it.
db::Connection &EmpresaDaEntidade()
{
    if (!ModuloDados)
        LevantarErro();
    return ModuloDados->Empresa;
}

// A column that is absent and one that holds NULL both come back as an empty string, so callers
// can compare with "Ativo" or "Sim" without testing first.
QString TextoDaEntidade(const db::Dataset &q, const char *coluna)
{
    const db::Field *f = q.findField(QString::fromLatin1(coluna));
    return f && !f->isNull() ? f->asString() : QString();
}

// Returns the dataset already open and read-only, owned by the caller. It binds exactly one
// parameter, so a query that needs more values has to carry them in its text, as the count in
// ppmObjTabelaPopup does.
std::unique_ptr<db::Dataset> ConsultaDaEntidade(const QString &sql, const QString &parametro, const QVariant &valor)
{
    auto q = std::make_unique<db::Dataset>(QStringLiteral("qryPrgAgr"));
    q->setLockType(db::LockType::ReadOnly);
    q->setConnection(&EmpresaDaEntidade());
    q->setSql(sql);
    q->paramByName(parametro).setValue(valor);
    q->open();
    return q;
}

// Descending order on Linguagem puts "SQL" ahead of "Pascal" within a kind. The tree does not rely
// on this, but the "Usar como parâmetro" submenu lists its entries in the order they arrive.
std::unique_ptr<db::Dataset> ProcedimentosDaTabela(const QString &tabela)
{
    return ConsultaDaEntidade(QStringLiteral("select idPrgAgr,Nome,Linguagem,Tipo,Status,Depuracao from PrgAgr where Tabela=:Tabela "
                                   "order by Tipo,Linguagem desc,idPrgAgr"),
                    QStringLiteral("Tabela"), tabela);
}

// The row may have been deleted elsewhere while its node is still on screen. Throwing on an empty
// result lets callers read the columns at once, without checking for a row.
std::unique_ptr<db::Dataset> LerProcedimento(int idPrgAgr)
{
    auto q = ConsultaDaEntidade(QStringLiteral("select * from PrgAgr where idPrgAgr=:idPrgAgr"), QStringLiteral("idPrgAgr"), idPrgAgr);
    if (q->isEmpty())
        throw EErro(QStringLiteral("O procedimento %1 não existe mais").arg(idPrgAgr));
    return q;
}

// Each index is resolved through the theme once and then served from the static table. Negative
// indexes are not expected here: DefinirNo turns them into an empty icon before calling.
QIcon IconeDaEntidade(int indice)
{
    // The positions of the window's image list; the pictures are the desktop theme's.
    static QHash<int, QIcon> icones;
    auto it = icones.find(indice);
    if (it != icones.end())
        return *it;
    QString nome;
    // Several positions share one picture: 7 (Campos), 19 (Itens), 23 (Procedimentos) and 18 (a
    // language) are all drawn as folders. An index with no case of its own gets the script
    // picture.
    switch (indice) {
    case 48: nome = QStringLiteral("x-office-spreadsheet"); break;
    case 7: case 19: case 23: case 18: nome = QStringLiteral("folder"); break;
    case 49: nome = QStringLiteral("text-x-generic"); break;
    case 39: nome = QStringLiteral("process-stop"); break;
    case 35: nome = QStringLiteral("go-next"); break;
    case 34: nome = QStringLiteral("go-previous"); break;
    default: nome = QStringLiteral("text-x-script"); break;
    }
    return *icones.insert(indice, QIcon::fromTheme(nome));
}

// The type letter of a field the engine does not describe, as its descriptor would give it.
QChar LetraDoTipo(db::FieldType tipo)
{
    using T = db::FieldType;
    switch (tipo) {
    case T::SmallInt: case T::Integer: case T::Word: case T::LargeInt: return u'I';
    case T::AutoInc: return u'S';
    case T::Float: case T::Currency: case T::BCD: return u'N';
    case T::Date: case T::Time: case T::DateTime: case T::TimeStamp: return u'D';
    case T::Memo: case T::WideMemo: return u'T';
    case T::Blob: return u'B';
    case T::Bytes: return u'R';
    default: return u'C';
    }
}

// A field node's qualifier is its type letter.
QChar LetraDoCampo(const QTreeWidgetItem *no)
{
    // Yields a null QChar for a null node or a node without a qualifier, so callers need no check
    // before asking.
    const QString q = no ? no->data(0, RoleQualificadorDaEntidade).toString() : QString();
    return q.isEmpty() ? QChar() : q.at(0);
}

// Splits at the first dot after the equals sign: "Campo=Pedido.Total" sets tabela to "Pedido" and
// returns "Total". Without a dot, tabela receives the whole remainder and the result is empty.
QString CampoDaChave(const QString &chave, QString &tabela)
{
    // "Campo=<table>.<column>"
    const QString resto = chave.mid(chave.indexOf(u'=') + 1);
    const qsizetype ponto = resto.indexOf(u'.');
    tabela = resto.left(ponto);
    return ponto < 0 ? QString() : resto.mid(ponto + 1);
}

}

// --- TArvoreDaEntidade ---

TArvoreDaEntidade::TArvoreDaEntidade(TEdicaoObjeto *janela)
    : TArvoreArrastavel(janela, QStringLiteral("tvObjTabela"), Qt::CopyAction), janela_(janela)
{
    setMouseTracking(true);
}

bool TArvoreDaEntidade::PodeSoltarAqui(QTreeWidgetItem *arrastado, QTreeWidgetItem *alvo)
{
    // The tree holds no rules of its own. The window decides, with the same test that Soltar
    // repeats before it stores anything.
    return janela_->PodeSoltar(arrastado, alvo);
}

// The field stays where it is: the drop binds it, it never moves a node.
void TArvoreDaEntidade::SoltarAqui(QTreeWidgetItem *arrastado, QTreeWidgetItem *alvo)
{
    // The drop is delivered from Qt's event handling, which exceptions must not cross, so the work
    // runs inside ExecutarProtegido.
    ExecutarProtegido(janela_, QStringLiteral("TEdicaoObjeto::tvObjTabelaDragDrop"), [&] { janela_->Soltar(arrastado, alvo); });
}

// --- TEdicaoObjeto ---

TEdicaoObjeto::TEdicaoObjeto(QWidget *dono) : QWidget(dono, Qt::Window)
{
    ui::setOwner(this, dono);
    setObjectName(QStringLiteral("EdicaoObjeto"));
    new TPosicaoGuardada(this);
    setWindowTitle(QStringLiteral("Customização: Entidades"));
    setMinimumSize(442, 279);
    // Closing the window destroys it, so a pointer returned by AbrirEdicaoObjeto is valid only
    // until then.
    setAttribute(Qt::WA_DeleteOnClose);

    // One engine serves the whole window: the commands that create, rename, duplicate, activate or
    // delete a procedure use it, and the SQL editors receive it too. As a child of the window it
    // lives as long as they can need it.
    motor_ = new TLibCamposAgregados(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    auto *topo = new QHBoxLayout;
    auto *rotulo = new QLabel(QStringLiteral("Entidade"), this);
    edtNome = new QComboBox(this);
    edtNome->setObjectName(QStringLiteral("edtNome"));
    // With a non-editable combo, setCurrentText selects an entry that is already in the list and
    // does nothing for an unknown name. A new table must therefore be in the list before it can be
    // chosen.
    edtNome->setEditable(false);
    edtNome->setMinimumContentsLength(18);
    rotulo->setBuddy(edtNome);
    edtTitulo = new QLineEdit(this);
    edtTitulo->setObjectName(QStringLiteral("edtTitulo"));
    edtTitulo->setReadOnly(true);
    lblNovaTabela = new QLabel(QStringLiteral("<a href=\"nova\" style=\"color: blue\">Nova</a>"), this);
    lblNovaTabela->setObjectName(QStringLiteral("lblNovaTabela"));
    lblNovaTabela->setCursor(Qt::PointingHandCursor);
    lblNovaTabela->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(lblNovaTabela, &QLabel::linkActivated, this,
            Protegido(this, QStringLiteral("TEdicaoObjeto::lblNovaTabelaClick"), [this] { lblNovaTabelaClick(); }));
    topo->addWidget(rotulo);
    topo->addWidget(edtNome, 1);
    topo->addWidget(edtTitulo, 2);
    topo->addWidget(lblNovaTabela);
    layout->addLayout(topo);

    tvObjTabela = new TArvoreDaEntidade(this);
    // Help events reach the viewport rather than the tree widget itself, so the filter that shows
    // the hints has to sit there.
    tvObjTabela->viewport()->installEventFilter(this);
    layout->addWidget(tvObjTabela, 1);
    edtNome->installEventFilter(this);
    // This top-level item is created once and reused for each entity. Raiz() counts on it, so
    // changing entity replaces its children and its data but never the item.
    auto *raiz = new QTreeWidgetItem(tvObjTabela);
    raiz->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);

    ppmObjTabela = new QMenu(this);
    ppmObjTabela->setObjectName(QStringLiteral("ppmObjTabela"));
    // Adds a menu entry and, when given a method, connects it under a name built from the object
    // name: "ipmEditar" is reported as "TEdicaoObjeto::ipmEditarClick". The entry is also
    // returned, because ppmObjTabelaPopup shows and hides each one by its pointer.
    auto acao = [this](const char *nome, const QString &legenda, void (TEdicaoObjeto::*metodo)()) {
        QAction *a = ppmObjTabela->addAction(legenda);
        a->setObjectName(QString::fromLatin1(nome));
        if (metodo)
            connect(a, &QAction::triggered, this,
                    Protegido(this, QStringLiteral("TEdicaoObjeto::") + a->objectName() + QStringLiteral("Click"),
                              [this, metodo] { (this->*metodo)(); }));
        return a;
    };
    ipmEditar = acao("ipmEditar", QStringLiteral("Editar"), &TEdicaoObjeto::ipmEditarClick);
    ppmObjTabela->setDefaultAction(ipmEditar);
    ipmCopiarNome = acao("ipmCopiarNome", QStringLiteral("Copiar nome"), &TEdicaoObjeto::ipmCopiarNomeClick);
    ipmCopiarHint = acao("ipmCopiarHint", QStringLiteral("Copiar hint"), &TEdicaoObjeto::ipmCopiarHintClick);
    ipmNovoProcedimento = new QMenu(QStringLiteral("Novo procedimento"), ppmObjTabela);
    ipmNovoProcedimento->menuAction()->setObjectName(QStringLiteral("ipmNovoProcedimento"));
    ppmObjTabela->addMenu(ipmNovoProcedimento);
    // These texts are more than captions: NovoProcedimento passes them on as the kind and language
    // of the new procedure. The kind must also be one that TiposDeProcedimento lists, or
    // MontarProcedimentos will skip the row.
    const struct {
        const char *tipo, *linguagem;
    } novos[] = {{"Cálculo", "SQL"},    {"Cálculo", "Pascal"},    {"Validação", "SQL"}, {"Validação", "Pascal"},
                 {"Propagação", "SQL"}, {"Propagação", "Pascal"}, {"Gatilho", "SQL"}};
    for (const auto &n : novos) {
        const QString tipo = QString::fromUtf8(n.tipo), linguagem = QString::fromUtf8(n.linguagem);
        QMenu *pai = ipmNovoProcedimento;
        // A kind gets one submenu, looked up by caption, so the second "Cálculo" pair adds Pascal
        // beside SQL instead of opening another submenu. "Gatilho" has a single language and goes
        // straight into the parent menu under its own name.
        if (tipo != u"Gatilho") {
            QMenu *achado = nullptr;
            for (QAction *a : ipmNovoProcedimento->actions())
                if (a->menu() && a->text() == tipo)
                    achado = a->menu();
            pai = achado ? achado : ipmNovoProcedimento->addMenu(tipo);
        }
        QAction *a = pai->addAction(tipo == u"Gatilho" ? tipo : linguagem);
        a->setObjectName(QStringLiteral("ipmNovo") + CriarIdentificadorValido(nullptr, tipo + linguagem));
        // The lambda copies tipo and linguagem, since both are locals of the loop and the click
        // comes long after it has ended.
        connect(a, &QAction::triggered, this, Protegido(this, QStringLiteral("TEdicaoObjeto::ipmNovoProcedimentoClick"), [this, tipo, linguagem] {
                    NovoProcedimento(linguagem, tipo);
                }));
    }
    ipmNovaTabelaItem = acao("ipmNovaTabelaItem", QStringLiteral("Nova tabela item"), &TEdicaoObjeto::ipmNovaTabelaItemClick);
    ipmUsarComoParametro = new QMenu(QStringLiteral("Usar como parâmetro"), ppmObjTabela);
    ipmUsarComoParametro->menuAction()->setObjectName(QStringLiteral("ipmUsarComoParametro"));
    ppmObjTabela->addMenu(ipmUsarComoParametro);
    ipmRetornarValorCalculado = acao("ipmRetornarValorCalculado", QStringLiteral("Retornar valor calculado"),
                                     &TEdicaoObjeto::ipmRetornarValorCalculadoClick);
    ipmRetornarValorCalculado->setCheckable(true);
    ipmDuplicar = acao("ipmDuplicar", QStringLiteral("Duplicar"), &TEdicaoObjeto::ipmDuplicarClick);
    ipmAtivar = acao("ipmAtivar", QStringLiteral("Ativar"), &TEdicaoObjeto::ipmAtivarClick);
    ipmDepuracao = acao("ipmDepuracao", QStringLiteral("Usar para depuração"), &TEdicaoObjeto::ipmDepuracaoClick);
    ipmExcluir = acao("ipmExcluir", QStringLiteral("Excluir"), &TEdicaoObjeto::ipmExcluirClick);

    connect(edtNome, &QComboBox::currentTextChanged, this,
            Protegido(this, QStringLiteral("TEdicaoObjeto::edtNomeChange"), [this](const QString &nome) { EscolherEntidade(nome); }));
    // The tree is filled on first expansion. The test for no children keeps an entity that is
    // already loaded from being rebuilt each time the root is collapsed and expanded, and the test
    // for text ignores the blank choice.
    connect(tvObjTabela, &QTreeWidget::itemExpanded, this,
            Protegido(this, QStringLiteral("TEdicaoObjeto::tvObjTabelaExpanding"), [this](QTreeWidgetItem *no) {
                if (no == Raiz() && no->childCount() == 0 && !no->text(0).isEmpty())
                    AbrirEntidade(no->text(0));
            }));
    // The node under the pointer becomes current first, because the menu commands act on
    // currentItem and not on the click position. If preparing the menu fails, it is not shown, as
    // its entries would be only partly set up.
    connect(tvObjTabela, &QWidget::customContextMenuRequested, this, [this](const QPoint &ponto) {
        if (QTreeWidgetItem *no = tvObjTabela->itemAt(ponto))
            tvObjTabela->setCurrentItem(no);
        if (!tvObjTabela->currentItem())
            return;
        if (!ExecutarProtegido(this, QStringLiteral("TEdicaoObjeto::ppmObjTabelaPopup"), [this] { ppmObjTabelaPopup(); }))
            return;
        ppmObjTabela->popup(tvObjTabela->viewport()->mapToGlobal(ponto));
    });
    // Double-clicking prepares the menu without showing it, then obeys the state of ipmEditar.
    // Whether a node can be edited is thus decided in one place, for the menu and the double click
    // alike.
    connect(tvObjTabela, &QTreeWidget::itemDoubleClicked, this,
            Protegido(this, QStringLiteral("TEdicaoObjeto::tvObjTabelaDblClick"), [this](QTreeWidgetItem *no) {
                tvObjTabela->setCurrentItem(no);
                ppmObjTabelaPopup();
                if (ipmEditar->isVisible() && ipmEditar->isEnabled())
                    ipmEditarClick();
            }));
    // Connected last, after the root exists, and without a Protegido wrapper, as AoEditarTexto
    // handles its own exceptions. The signal fires for data and icon changes as well as for text,
    // which is why montando_ is needed.
    connect(tvObjTabela, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *no, int) { AoEditarTexto(no); });
}

TEdicaoObjeto::~TEdicaoObjeto() = default;

QTreeWidgetItem *TEdicaoObjeto::Raiz() const { return tvObjTabela->topLevelItem(0); }

// Must run after construction and before the window is shown. Signals are blocked because filling
// the combo changes its current text, which would otherwise call EscolherEntidade; the blank first
// entry stands for no entity chosen.
void TEdicaoObjeto::Iniciar()
{
    VerificarAdministradorDasEntidades();
    TAmpulheta ampulheta;
    const QSignalBlocker bloqueio(edtNome);
    edtNome->clear();
    edtNome->addItem(QString());
    edtNome->addItems(ObterNomesDeTabelasPrincipais());
    edtNome->setCurrentIndex(0);
}

// Closes the previous entity and leaves only a labelled root for the new one. Creating the entity
// is put off until the root is expanded, so browsing through the names in the combo stays cheap.
void TEdicaoObjeto::EscolherEntidade(const QString &tabela)
{
    VerificarAdministradorDasEntidades();
    TAmpulheta ampulheta;
    try {
        FecharEntidade();
    } catch (const EAbort &) {
        // A code editor of the open entity would not close: the entity stays chosen.
        const QSignalBlocker bloqueio(edtNome);
        edtNome->setCurrentText(Raiz()->text(0));
        throw;
    }
    // When called by the combo's own signal the texts already agree. For any other caller this
    // brings the combo into line, blocked so that the change does not call this method again.
    if (edtNome->currentText() != tabela) {
        const QSignalBlocker bloqueio(edtNome);
        edtNome->setCurrentText(tabela);
    }
    montando_ = true;
    QTreeWidgetItem *raiz = Raiz();
    qDeleteAll(raiz->takeChildren());
    raiz->setText(0, tabela);
    // The root gets a picture but no key yet, so EhNo does not take it for a table and the table
    // commands stay hidden. MontarTabela supplies the "Tabela=" key once the entity is open.
    DefinirNo(raiz, tabela, QString(), QString(), tabela.isEmpty() ? -1 : 48);
    // The expansion arrow is forced on although the root has no children, because expanding it is
    // what loads them.
    raiz->setChildIndicatorPolicy(tabela.isEmpty() ? QTreeWidgetItem::DontShowIndicator : QTreeWidgetItem::ShowIndicator);
    raiz->setExpanded(false);
    montando_ = false;
    edtTitulo->setText(tabela.isEmpty() ? QString() : TLibCamposAgregados::ObterTituloDaTabela(tabela, QStringLiteral("Titulo")));
}

// Does nothing when no entity is open. Otherwise the editors are consulted before the delete, so
// if one of them aborts, the entity and its tree are still whole.
void TEdicaoObjeto::FecharEntidade()
{
    if (!entidade_)
        return;
    // Its code editors answer first; one that refuses aborts.
    ConsultarFechamentoDosForms(this);
    delete entidade_.data();
}

// Builds the entity and its whole tree from scratch, closing any entity already open. It also
// serves as the reload after a table or field has been edited, and as that goes through
// FecharEntidade, an open code editor can stop it.
void TEdicaoObjeto::AbrirEntidade(const QString &tabela)
{
    VerificarAdministradorDasEntidades();
    TAmpulheta ampulheta;
    FecharEntidade();
    QTreeWidgetItem *raiz = Raiz();
    montando_ = true;
    // Lowers the flag on every way out, including the early return and the exceptions. If it
    // stayed up, AoEditarTexto would ignore all later renames.
    struct TFim {
        bool &montando;
        ~TFim() { montando = false; }
    } fim{montando_};
    qDeleteAll(raiz->takeChildren());
    try {
        // Without an entity object there is nothing to show, so the error is reported and the root
        // loses its arrow. EscolherEntidade brings the arrow back on the next choice. An EAbort
        // passes through without a message.
        entidade_ = TObjTabela::CriarEntidade(tabela, this);
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        MensagemErro(MensagemDaExcecao(e));
        raiz->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicator);
        return;
    }
    try {
        entidade_->Atualizar();
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        // A procedure the entity cannot bind is shown, and the tree still built: this is where
        // the administrator mends or deactivates it.
        MensagemErro(MensagemDaExcecao(e));
    }
    tvObjTabela->setUpdatesEnabled(false);
    db::Dataset *mestre = entidade_->DataSetMestre();
    MontarTabela(raiz, entidade_->ObterInfoTabDoDataSet(*mestre), mestre);
    // Drops the arrow that was forced on before loading. Expanding comes after the children are in
    // place, so the itemExpanded handler finds them and does not call this method a second time.
    raiz->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
    raiz->setExpanded(true);
    tvObjTabela->setUpdatesEnabled(true);
    tvObjTabela->scrollToItem(raiz);
}

// Writes all the data of a node in one go and replaces its flags. The name goes both into the text
// and into RoleNomeDaEntidade; AoEditarTexto detects a rename by the two being different, so they
// must start equal.
void TEdicaoObjeto::DefinirNo(QTreeWidgetItem *no, const QString &texto, const QString &chave, const QString &qualificador,
                              int icone)
{
    no->setText(0, texto);
    no->setData(0, RoleNomeDaEntidade, texto);
    no->setData(0, RoleChaveDaEntidade, chave);
    no->setData(0, RoleQualificadorDaEntidade, qualificador);
    no->setData(0, RoleIconeDaEntidade, icone);
    no->setIcon(0, icone < 0 ? QIcon() : IconeDaEntidade(icone));
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Fields can be dragged, while procedures can be renamed and dropped on. The equals sign in
    // the prefix matters: "PrgAgrPar=7" does not start with "PrgAgr=", so parameters get neither
    // right.
    if (chave.startsWith(QLatin1String("Campo=")))
        flags |= Qt::ItemIsDragEnabled;
    if (chave.startsWith(QLatin1String("PrgAgr=")))
        flags |= Qt::ItemIsEditable | Qt::ItemIsDropEnabled;
    no->setFlags(flags);
}

// Finds or creates a grouping node. Only children without a key match, so a data node that happens
// to have the same text is never mistaken for a group. The position counts only for a new node,
// and one outside the range means the end.
QTreeWidgetItem *TEdicaoObjeto::Filho(QTreeWidgetItem *pai, const QString &texto, int icone, int posicao)
{
    for (int i = 0; i < pai->childCount(); ++i)
        if (pai->child(i)->text(0) == texto && ChaveDoNo(pai->child(i)).isEmpty())
            return pai->child(i);
    auto *no = new QTreeWidgetItem;
    DefinirNo(no, texto, QString(), QString(), icone);
    if (posicao < 0 || posicao > pai->childCount())
        pai->addChild(no);
    else
        pai->insertChild(posicao, no);
    return no;
}

// Fills one table node and calls itself for each item table, so nested items appear at any depth.
// Procedures come last, after "Campos" and "Itens". A null dataset leaves the node as it was.
void TEdicaoObjeto::MontarTabela(QTreeWidgetItem *no, TInfoTab *info, db::Dataset *dados)
{
    if (!dados)
        return;
    // A table without aggregated fields has no descriptor: its dataset's fields stand in.
    const QString tabela = info ? info->NomeDaTabela() : ExtrairTabelaDoSQL(dados->sqlText());
    // Filled in by ObterChaveDeItem as a second result, which has no use here.
    QString modo;
    const QString chave = info ? info->CampoChave : TLibCamposAgregados::ObterCampoChave(tabela);
    const QString vinculo = info ? info->CampoChaveDeItem : TLibCamposAgregados::ObterChaveDeItem(tabela, modo);
    // The key carries the table's number, which may be 0. The node still counts as a table, since
    // EhNo looks at the prefix and not at the number.
    DefinirNo(no, tabela, QStringLiteral("Tabela=") + QString::number(TLibCamposAgregados::ObterNumeroDaTabela(tabela)),
              QString(), 48);
    QTreeWidgetItem *campos = Filho(no, QStringLiteral("Campos"), 7);
    // Leaves out the key field, the field that links an item to its master, and lookup fields, so
    // they can be neither dragged nor bound from this tree. Names are compared without regard to
    // case, and an empty link name excludes nothing.
    auto acrescentar = [&](const QString &nome, QChar tipo) {
        if (nome.compare(chave, Qt::CaseInsensitive) == 0 || (!vinculo.isEmpty() && nome.compare(vinculo, Qt::CaseInsensitive) == 0))
            return;
        const db::Field *f = dados->findField(nome);
        if (f && f->kind() == db::FieldKind::Lookup)
            return;
        DefinirNo(new QTreeWidgetItem(campos), nome, QStringLiteral("Campo=") + tabela + u'.' + nome, QString(tipo), 49);
    };
    if (info) {
        for (int i = 0; i < info->ObterQuantidadeDeCampos(); ++i)
            acrescentar(info->ObterInfoCmpPorIndice(i)->NomeDoCampo(), info->ObterInfoCmpPorIndice(i)->ObterTipo());
    } else {
        for (int i = 0; i < dados->fieldCount(); ++i)
            acrescentar(dados->field(i).fieldName(), LetraDoTipo(dados->field(i).dataType()));
    }
    QList<db::Dataset *> itens;
    entidade_->ObterItensDoDataSet(*dados, itens);
    if (!itens.isEmpty()) {
        QTreeWidgetItem *noDosItens = Filho(no, QStringLiteral("Itens"), 19);
        for (db::Dataset *item : itens)
            MontarTabela(new QTreeWidgetItem(noDosItens), entidade_->ObterInfoTabDoDataSet(*item), item);
    }
    MontarProcedimentos(no);
}

// Merges the stored procedures into the table node instead of rebuilding it. Nodes are matched by
// key and updated in place, so after a creation or a duplication the existing nodes keep their
// expansion and selection. It does not remove nodes whose row is gone; ipmExcluirClick does that
// itself.
void TEdicaoObjeto::MontarProcedimentos(QTreeWidgetItem *noDaTabela)
{
    // This runs inside AbrirEntidade, with the flag already up, and also on its own from the menu
    // commands. Putting back the earlier value, rather than false, keeps the outer build
    // protected.
    const bool antes = montando_;
    montando_ = true;
    struct TFim {
        bool &montando;
        bool antes;
        ~TFim() { montando = antes; }
    } fim{montando_, antes};
    auto q = ProcedimentosDaTabela(noDaTabela->text(0));
    if (q->isEmpty())
        return;
    const int posicaoDosProcedimentos = noDaTabela->childCount();
    QTreeWidgetItem *procedimentos = Filho(noDaTabela, QStringLiteral("Procedimentos"), 23, posicaoDosProcedimentos);
    for (q->first(); !q->eof(); q->next()) {
        const QString tipo = TextoDaEntidade(*q, "Tipo");
        const QString linguagem = TextoDaEntidade(*q, "Linguagem");
        // A kind that TiposDeProcedimento does not list has no place in the order, so the row is
        // left out of the tree.
        const int ordemDoTipo = int(TiposDeProcedimento().indexOf(tipo));
        if (ordemDoTipo < 0)
            continue;
        // The kinds in their fixed order, SQL before Pascal, whatever the order they come.
        int posicao = 0;
        // Counts the kinds already shown that come earlier in the list. With kinds 0 and 2
        // present, kind 1 stops at position 1 and goes between them.
        while (posicao < procedimentos->childCount() &&
               TiposDeProcedimento().indexOf(procedimentos->child(posicao)->text(0)) < ordemDoTipo)
            ++posicao;
        QTreeWidgetItem *noDoTipo = Filho(procedimentos, tipo, IconeDoTipoDeProcedimento(tipo), posicao);
        // SQL is put at position 0 and any other language at the end, so SQL comes first even if
        // the Pascal node was created earlier.
        QTreeWidgetItem *noDaLinguagem = Filho(noDoTipo, linguagem, 18, linguagem == u"SQL" ? 0 : -1);
        const QString chave = QStringLiteral("PrgAgr=") + TextoDaEntidade(*q, "idPrgAgr");
        QTreeWidgetItem *noDoProcedimento = nullptr;
        for (int i = 0; i < noDaLinguagem->childCount() && !noDoProcedimento; ++i)
            if (ChaveDoNo(noDaLinguagem->child(i)) == chave)
                noDoProcedimento = noDaLinguagem->child(i);
        if (!noDoProcedimento)
            noDoProcedimento = new QTreeWidgetItem(noDaLinguagem);
        DefinirNo(noDoProcedimento, TextoDaEntidade(*q, "Nome"), chave, linguagem,
                  IconeDoProcedimento(linguagem, TextoDaEntidade(*q, "Status"), TextoDaEntidade(*q, "Depuracao")));
        // Needs the key and the language that DefinirNo has just stored: the first selects the
        // rows, the second decides how each parameter is labelled.
        MontarParametros(noDoProcedimento);
        ultimoProcedimento_ = noDoProcedimento;
    }
}

// Replaces all the parameter nodes of one procedure with what is stored now. Called alone after a
// field is bound, it spares rebuilding the rest of the tree.
void TEdicaoObjeto::MontarParametros(QTreeWidgetItem *noDoProcedimento)
{
    const bool antes = montando_;
    montando_ = true;
    qDeleteAll(noDoProcedimento->takeChildren());
    const bool sql = QualificadorDoNo(noDoProcedimento) == u"SQL";
    auto q = ConsultaDaEntidade(QStringLiteral("select * from PrgAgrPar where fkPrgAgr=:idPrgAgr order by idPrgAgrPar"),
                      QStringLiteral("idPrgAgr"), IdDoNo(noDoProcedimento));
    QList<QTreeWidgetItem *> nos;
    for (q->first(); !q->eof(); q->next()) {
        auto *no = new QTreeWidgetItem;
        // The direction stored in Tipo is used for SQL procedures only. In the other languages
        // each parameter is marked "Chamada", so the menu never offers to change its direction.
        const QString qualificador = sql ? TextoDaEntidade(*q, "Tipo") : QStringLiteral("Chamada");
        DefinirNo(no, TextoDaEntidade(*q, "Tabela") + u'.' + TextoDaEntidade(*q, "Campo"), QStringLiteral("PrgAgrPar=") + TextoDaEntidade(*q, "idPrgAgrPar"),
                  qualificador, IconeDoParametro(qualificador));
        nos << no;
    }
    // Sorted by "Table.Field" without regard to case. The sort is stable, so entries with equal
    // text keep the order of their idPrgAgrPar.
    std::stable_sort(nos.begin(), nos.end(), [](QTreeWidgetItem *a, QTreeWidgetItem *b) {
        return a->text(0).compare(b->text(0), Qt::CaseInsensitive) < 0;
    });
    noDoProcedimento->addChildren(nos);
    montando_ = antes;
}

// The equals sign is added before comparing, so asking for "PrgAgr" rejects "PrgAgrPar=7". A null
// node gives false, which lets callers pass currentItem() directly. An empty qualifier accepts
// any.
bool TEdicaoObjeto::EhNo(const QTreeWidgetItem *no, const QString &tipo, const QString &qualificador)
{
    return no && ChaveDoNo(no).startsWith(tipo + u'=') && (qualificador.isEmpty() || QualificadorDoNo(no) == qualificador);
}

// "PrgAgr=12" gives 12, a key whose value is not a number, such as "Campo=Pedido.Total", gives 0,
// and a null node or one without a key gives -1.
int TEdicaoObjeto::IdDoNo(const QTreeWidgetItem *no)
{
    const QString chave = ChaveDoNo(no);
    const qsizetype igual = chave.indexOf(u'=');
    if (igual < 0)
        return -1;
    bool ok = false;
    const int id = chave.mid(igual + 1).toInt(&ok);
    return ok ? id : 0;
}

QString TEdicaoObjeto::ChaveDoNo(const QTreeWidgetItem *no) { return no ? no->data(0, RoleChaveDaEntidade).toString() : QString(); }
QString TEdicaoObjeto::QualificadorDoNo(const QTreeWidgetItem *no)
{
    return no ? no->data(0, RoleQualificadorDaEntidade).toString() : QString();
}
int TEdicaoObjeto::IconeDoNo(const QTreeWidgetItem *no) { return no ? no->data(0, RoleIconeDaEntidade).toInt() : -1; }

// Walks the whole tree and returns the first match or null. Commands use it to find a node again
// by its id after rebuilding part of the tree.
QTreeWidgetItem *TEdicaoObjeto::NoDaChave(const QString &chave) const
{
    for (QTreeWidgetItemIterator it(tvObjTabela); *it; ++it)
        if (ChaveDoNo(*it) == chave)
            return *it;
    return nullptr;
}

// Climbs from the node itself, so a table node returns itself and a procedure returns the table it
// is shown under. The result is null when no table is found above.
QTreeWidgetItem *TEdicaoObjeto::TabelaDoNo(QTreeWidgetItem *no)
{
    while (no && !EhNo(no, QStringLiteral("Tabela")))
        no = no->parent();
    return no;
}

// Reads the kind from the tree's shape, kind > language > procedure, and so depends on the levels
// MontarProcedimentos creates. It returns an empty string when a level is missing.
QString TEdicaoObjeto::TipoDoProcedimento(const QTreeWidgetItem *noDoProcedimento)
{
    const QTreeWidgetItem *linguagem = noDoProcedimento ? noDoProcedimento->parent() : nullptr;
    const QTreeWidgetItem *tipo = linguagem ? linguagem->parent() : nullptr;
    return tipo ? tipo->text(0) : QString();
}

// Falls back on the open dataset for a field without a descriptor. The size is 0 when no entity is
// open, or when the table or the field is not found.
int TEdicaoObjeto::TamanhoSemDescritor(const QString &tabela, const QString &campo) const
{
    db::Dataset *dados = entidade_ ? entidade_->ObterDataSetDaTabela(tabela) : nullptr;
    const db::Field *f = dados ? dados->findField(campo) : nullptr;
    return f ? f->size() : 0;
}

// Serves both the tooltip and "Copiar hint", so the copied text is the one shown. Null nodes,
// groups, procedures and parameters give an empty string, which the tooltip code takes as nothing
// to show.
QString TEdicaoObjeto::MontarDica(QTreeWidgetItem *no) const
{
    if (EhNo(no, QStringLiteral("Tabela"))) {
        const QString tabela = no->text(0);
        TInfoTab *info = entidade_ ? entidade_->ObterInfoTab(tabela) : nullptr;
        QString modo;
        return DicaDaTabela(TLibCamposAgregados::ObterTituloDaTabela(tabela, QStringLiteral("Titulo")),
                            info ? info->CampoChave : TLibCamposAgregados::ObterCampoChave(tabela),
                            info ? info->CampoChaveDeItem : TLibCamposAgregados::ObterChaveDeItem(tabela, modo));
    }
    if (EhNo(no, QStringLiteral("Campo"))) {
        QString tabela;
        const QString campo = CampoDaChave(ChaveDoNo(no), tabela);
        TInfoTab *info = entidade_ ? entidade_->ObterInfoTab(tabela) : nullptr;
        TInfoCmp *cmp = info ? info->ObterInfoCmp(campo) : nullptr;
        const QString qualificador = QualificadorDoNo(no);
        return DicaDoCampo(TLibCamposAgregados::ObterTituloDoCampo(tabela, campo), no->text(0),
                           qualificador.isEmpty() ? u'C' : qualificador.at(0), cmp ? cmp->Tamanho : TamanhoSemDescritor(tabela, campo),
                           cmp ? cmp->Decimais : 0);
    }
    return QString();
}

// Hides every entry and then reveals those that suit the current node, so a new entry stays
// invisible until a branch here shows it. On a group node nothing is revealed.
void TEdicaoObjeto::ppmObjTabelaPopup()
{
    for (QAction *a : ppmObjTabela->actions())
        a->setVisible(false);
    QTreeWidgetItem *no = tvObjTabela->currentItem();
    if (EhNo(no, QStringLiteral("PrgAgrPar"))) {
        ipmCopiarNome->setVisible(true);
        ipmExcluir->setVisible(true);
        const QString qualificador = QualificadorDoNo(no);
        // Only a parameter of a "Cálculo" with a direction can return the value. The check mark is
        // set from the node each time, overriding whatever the last click left on the entry.
        if (TipoDoProcedimento(no->parent()) == u"Cálculo" && (qualificador == u"Saída" || qualificador == u"Entrada")) {
            ipmRetornarValorCalculado->setVisible(true);
            ipmRetornarValorCalculado->setChecked(qualificador == u"Saída");
        }
    } else if (EhNo(no, QStringLiteral("PrgAgr"))) {
        for (QAction *a : {ipmCopiarNome, ipmExcluir, ipmDuplicar, ipmEditar, ipmAtivar})
            a->setVisible(true);
        // The captions come from the stored row and not from the node's icon, so a change made
        // elsewhere is reflected. If the row no longer exists, LerProcedimento throws and the menu
        // does not open.
        auto rotina = LerProcedimento(IdDoNo(no));
        statusDoMenu_ = TextoDaEntidade(*rotina, "Status");
        depuracaoDoMenu_ = TextoDaEntidade(*rotina, "Depuracao");
        ipmAtivar->setText(statusDoMenu_ == u"Ativo" ? QStringLiteral("Desativar") : QStringLiteral("Ativar"));
        // A "Gatilho" has no debugging entry, so it stays hidden as the opening loop left it.
        if (TextoDaEntidade(*rotina, "Tipo") != u"Gatilho") {
            ipmDepuracao->setVisible(true);
            ipmDepuracao->setText(depuracaoDoMenu_ == u"Sim" ? QStringLiteral("Não usar para depuração")
                                                             : QStringLiteral("Usar para depuração"));
        }
        ipmEditar->setEnabled(true);
        ipmEditar->setToolTip(QString());
    } else if (EhNo(no, QStringLiteral("Tabela"))) {
        for (QAction *a : {ipmCopiarNome, ipmCopiarHint, ipmNovoProcedimento->menuAction(), ipmEditar, ipmNovaTabelaItem})
            a->setVisible(true);
        // A user table's row, or a dictionary table's customisation row (made when it has none).
        const bool editavel =
            TLibCamposAgregados::ObterNumeroDaTabela(no->text(0)) != 0 || ObterInfoTabela(no->text(0).trimmed()) != nullptr;
        ipmEditar->setEnabled(editavel);
        ipmEditar->setToolTip(editavel ? QString() : QStringLiteral("Somente uma tabela do usuário pode ser editada"));
    } else if (EhNo(no, QStringLiteral("Campo"))) {
        for (QAction *a : {ipmEditar, ipmCopiarNome, ipmCopiarHint})
            a->setVisible(true);
        ipmEditar->setEnabled(true);
        ipmEditar->setToolTip(QString());
        // The submenu depends on the field, so it is rebuilt at each opening; clear also removes
        // the entries of the previous field.
        ipmUsarComoParametro->clear();
        QString tabelaDoCampo;
        const QString campo = CampoDaChave(ChaveDoNo(no), tabelaDoCampo);
        if (entidade_ && CampoPodeSerParametro(LetraDoCampo(no))) {
            // Procedures of the main table and of its item tables are offered, whichever of these
            // tables the field belongs to. Item tables without a descriptor are passed over.
            QStringList tabelas{entidade_->ObterNomeDaTabela()};
            for (db::Dataset *item : entidade_->DataSetsDeItens())
                if (TInfoTab *info = entidade_->ObterInfoTabDoDataSet(*item))
                    tabelas << info->NomeDaTabela();
            for (const QString &tabela : tabelas) {
                auto q = ProcedimentosDaTabela(tabela);
                for (q->first(); !q->eof(); q->next()) {
                    if (!ProcedimentoAceitaParametro(TextoDaEntidade(*q, "Linguagem"), TextoDaEntidade(*q, "Tipo")))
                        continue;
                    const int id = q->fieldByName(QStringLiteral("idPrgAgr")).asInteger();
                    QAction *a = ipmUsarComoParametro->addAction(
                        tabela + u'/' + TextoDaEntidade(*q, "Tipo") + u'/' + TextoDaEntidade(*q, "Linguagem") + u'/' + TextoDaEntidade(*q, "Nome"));
                    a->setData(id);
                    // Counts the times this field is already bound to the procedure; a caption
                    // such as "Pedido/Cálculo/SQL/CalcTotal" is greyed out unless the count is 0.
                    // The names go in as literals with their quotes doubled, so "D'Agua" is sent
                    // as 'D''Agua'.
                    auto par = ConsultaDaEntidade(QStringLiteral("select count(*) from PrgAgrPar where fkPrgAgr=:id and Tabela='") +
                                            QString(tabelaDoCampo).replace(u'\'', QStringLiteral("''")) +
                                            QStringLiteral("' and Campo='") + QString(campo).replace(u'\'', QStringLiteral("''")) +
                                            u'\'',
                                        QStringLiteral("id"), id);
                    a->setEnabled(par->field(0).asInteger() == 0);
                    connect(a, &QAction::triggered, this,
                            Protegido(this, QStringLiteral("TEdicaoObjeto::ipmUsarComoParametroClick"), [this, id] { UsarComoParametro(id); }));
                }
            }
        }
        // An empty submenu is not shown, which covers both a field that cannot be a parameter and
        // an entity without a suitable procedure.
        ipmUsarComoParametro->menuAction()->setVisible(!ipmUsarComoParametro->isEmpty());
    }
}

// Called once a command has stored its change, so that the open entity works with the new
// procedures. EAbort still reaches the caller; without an open entity there is nothing to bind
// again.
void TEdicaoObjeto::AtualizarVinculados()
{
    if (!entidade_)
        return;
    // The command's rows are stored: a procedure the entity cannot bind only goes to the log.
    try {
        entidade_->AtualizarProcedimentosVinculados();
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        RegistrarLog(QStringLiteral("Customização: Entidades: %1").arg(MensagemDaExcecao(e)));
    }
}

// The order matters: create the row, bind it, add its node, then look the node up by key. The
// inner block ends the TAmpulheta before the name editor opens.
void TEdicaoObjeto::NovoProcedimento(const QString &linguagem, const QString &tipo)
{
    VerificarAdministradorDasEntidades();
    QTreeWidgetItem *noDaTabela = tvObjTabela->currentItem();
    if (!EhNo(noDaTabela, QStringLiteral("Tabela")))
        LevantarErro();
    QTreeWidgetItem *novo = nullptr;
    {
        TAmpulheta ampulheta;
        const int id = CriarProcedimentoDaEntidade(*motor_, linguagem, tipo, noDaTabela->text(0), EmpresaDaEntidade());
        AtualizarVinculados();
        MontarProcedimentos(noDaTabela);
        novo = NoDaChave(QStringLiteral("PrgAgr=") + QString::number(id));
    }
    if (!novo)
        return;
    // Expands every level above the new node so that its text can be edited in view. The root
    // already has children, so expanding it does not load the entity again.
    for (QTreeWidgetItem *p = novo->parent(); p; p = p->parent())
        p->setExpanded(true);
    tvObjTabela->setCurrentItem(novo);
    // The administrator names it at once.
    tvObjTabela->editItem(novo);
}

// Accepts a field dropped on a procedure when the field's type, the language and the kind allow it
// and the field is not bound yet. It reads only the tree, with no query, as it is consulted while
// the drag is still moving.
bool TEdicaoObjeto::PodeSoltar(QTreeWidgetItem *arrastado, QTreeWidgetItem *alvo) const
{
    if (!EhNo(arrastado, QStringLiteral("Campo")) || !alvo || alvo == arrastado || !EhNo(alvo, QStringLiteral("PrgAgr")))
        return false;
    if (!CampoPodeSerParametro(LetraDoCampo(arrastado)))
        return false;
    if (!ProcedimentoAceitaParametro(QualificadorDoNo(alvo), TipoDoProcedimento(alvo)))
        return false;
    QString tabela;
    const QString campo = CampoDaChave(ChaveDoNo(arrastado), tabela);
    // Has the same "Table.Field" form that MontarParametros gives to parameter nodes. If one of
    // the two forms changed alone, duplicates would no longer be noticed.
    const QString texto = tabela + u'.' + campo;
    for (int i = 0; i < alvo->childCount(); ++i)
        if (alvo->child(i)->text(0) == texto)
            return false;
    return true;
}

// Tests the target again, as nothing may be stored for a pair that PodeSoltar refuses. After
// storing, it refreshes the parameters, the open editor and the bindings, in the same order as
// UsarComoParametro.
void TEdicaoObjeto::Soltar(QTreeWidgetItem *arrastado, QTreeWidgetItem *alvo)
{
    VerificarAdministradorDasEntidades();
    if (!PodeSoltar(arrastado, alvo))
        return;
    TAmpulheta ampulheta;
    QString tabela;
    const QString campo = CampoDaChave(ChaveDoNo(arrastado), tabela);
    const int id = IdDoNo(alvo);
    AdicionarParametroAoProcedimento(id, tabela, campo, LetraDoCampo(arrastado), EmpresaDaEntidade());
    if (QTreeWidgetItem *no = NoDaChave(QStringLiteral("PrgAgr=") + QString::number(id)))
        MontarParametros(no);
    AtualizarEditorSQL(id);
    AtualizarVinculados();
}

// The menu's counterpart of a drop: the field is the current node and the procedure arrives by id.
// The checks were made when the submenu was built, which offers suitable procedures and disables
// those that already have the field.
void TEdicaoObjeto::UsarComoParametro(int idPrgAgr)
{
    VerificarAdministradorDasEntidades();
    QTreeWidgetItem *no = tvObjTabela->currentItem();
    if (!EhNo(no, QStringLiteral("Campo")))
        LevantarErro();
    TAmpulheta ampulheta;
    QString tabela;
    const QString campo = CampoDaChave(ChaveDoNo(no), tabela);
    AdicionarParametroAoProcedimento(idPrgAgr, tabela, campo, LetraDoCampo(no), EmpresaDaEntidade());
    if (QTreeWidgetItem *p = NoDaChave(QStringLiteral("PrgAgr=") + QString::number(idPrgAgr)))
        MontarParametros(p);
    AtualizarEditorSQL(idPrgAgr);
    AtualizarVinculados();
}

void TEdicaoObjeto::ipmRetornarValorCalculadoClick()
{
    VerificarAdministradorDasEntidades();
    QTreeWidgetItem *no = tvObjTabela->currentItem();
    if (!EhNo(no, QStringLiteral("PrgAgrPar")))
        LevantarErro();
    // The new direction is the opposite of the one stored in the node, not the state of the menu's
    // check mark: "Saída" becomes "Entrada", and the other way round.
    const bool saida = QualificadorDoNo(no) != u"Saída";
    DefinirRetornoDoParametro(IdDoNo(no), saida, EmpresaDaEntidade());
    const QString qualificador = saida ? QStringLiteral("Saída") : QStringLiteral("Entrada");
    montando_ = true;
    DefinirNo(no, no->text(0), ChaveDoNo(no), qualificador, IconeDoParametro(qualificador));
    montando_ = false;
    AtualizarEditorSQL(IdDoNo(no->parent()));
    AtualizarVinculados();
}

void TEdicaoObjeto::ipmExcluirClick()
{
    VerificarAdministradorDasEntidades();
    QTreeWidgetItem *no = tvObjTabela->currentItem();
    if (EhNo(no, QStringLiteral("PrgAgrPar"))) {
        TAmpulheta ampulheta;
        // Taken before the node is deleted, because the procedure is reached through its parent. A
        // parameter is removed without a question; only a whole procedure asks for confirmation.
        const int idProcedimento = IdDoNo(no->parent());
        ExcluirParametroDoProcedimento(IdDoNo(no), EmpresaDaEntidade());
        delete no;
        AtualizarEditorSQL(idProcedimento);
        AtualizarVinculados();
        return;
    }
    if (!EhNo(no, QStringLiteral("PrgAgr")))
        return;
    // An answer of 7 leaves the procedure untouched; any other goes on to delete it.
    if (MensagemPergunta(QStringLiteral("Você confirma a exclusão deste procedimento ?"), 4 | 0x100) == 7)
        return;
    TAmpulheta ampulheta;
    const int id = IdDoNo(no);
    motor_->ExcluirPrgAgr(id);
    // A language or kind node left empty goes with it.
    QTreeWidgetItem *pai = no->parent();
    delete no;
    // Deleting the only SQL "Cálculo" removes the SQL node, then "Cálculo" if it has no other
    // language, then "Procedimentos" if no kind is left. The climb ends at the table, which has a
    // key. MontarProcedimentos creates the groups again when needed.
    while (pai && pai->childCount() == 0 && ChaveDoNo(pai).isEmpty()) {
        QTreeWidgetItem *acima = pai->parent();
        delete pai;
        pai = acima;
    }
    // Both kinds of editor are closed by id after the row is gone, so that none stays open on a
    // procedure that no longer exists.
    FecharEdicaoDeCodigoSQL(this, id);
    FecharEdicaoDeCodigoPascal(this, id);
    AtualizarVinculados();
}

void TEdicaoObjeto::EditarSQL(int idPrgAgr)
{
    // Asked before opening, since afterwards an editor would be found in either case. Connecting
    // an editor that was already open would add a second connection, and each save would refresh
    // the tree twice.
    const bool jaAberto = ObterEdicaoDeCodigoSQLAberta(this, idPrgAgr) != nullptr;
    TEdicaoDeCodigoSQL *editor = AbrirEdicaoDeCodigoSQL(this, idPrgAgr, motor_);
    if (editor && !jaAberto)
        connect(editor, &TEdicaoDeCodigoSQL::RotinaSalva, this, [this](int id) { AtualizarRotinaSalva(id); });
}

void TEdicaoObjeto::AtualizarEditorSQL(int idPrgAgr)
{
    // The open editor shows the bound fields in the procedure's header.
    ObterEdicaoDeCodigoSQLAberta(this, idPrgAgr);
}

void TEdicaoObjeto::ipmEditarClick()
{
    VerificarAdministradorDasEntidades();
    QTreeWidgetItem *no = tvObjTabela->currentItem();
    // After a field or a table is edited, the entity is opened again from the name in the combo,
    // so that its descriptors and the tree show the change. A cancelled edit leaves the tree
    // alone.
    if (EhNo(no, QStringLiteral("Campo"))) {
        QString tabela;
        const QString campo = CampoDaChave(ChaveDoNo(no), tabela);
        if (EditarCampoDaTabela(tabela, campo))
            AbrirEntidade(edtNome->currentText());
        return;
    }
    if (EhNo(no, QStringLiteral("Tabela"))) {
        // The dictionary is tried first: a table found there opens the editor for dictionary
        // tables, any other the editor for user tables.
        const bool feita = ObterInfoTabela(no->text(0).trimmed()) ? EditarTabelaDoDicionario(no->text(0))
                                                                   : EditarTabelaAgregadaExistente(no->text(0));
        if (feita)
            AbrirEntidade(edtNome->currentText());
        return;
    }
    if (!EhNo(no, QStringLiteral("PrgAgr")))
        return;
    TAmpulheta ampulheta;
    // Language decides the editor. Only the SQL one goes through EditarSQL, which listens for its
    // saves in order to refresh the icon.
    const int id = IdDoNo(no);
    if (QualificadorDoNo(no) == u"SQL")
        EditarSQL(id);
    else
        ExecutarEdicaoDeCodigoPascal(this, id, false);
}

void TEdicaoObjeto::ipmAtivarClick()
{
    VerificarAdministradorDasEntidades();
    TAmpulheta ampulheta;
    QTreeWidgetItem *no = tvObjTabela->currentItem();
    if (!EhNo(no, QStringLiteral("PrgAgr")))
        LevantarErro();
    const int id = IdDoNo(no);
    AlternarAtivacaoDoProcedimento(*motor_, id, EmpresaDaEntidade());
    // Reads the row again to choose the icon, instead of assuming what the toggle did. The same
    // applies to ipmDepuracaoClick.
    AtualizarRotinaSalva(id);
    AtualizarVinculados();
}

void TEdicaoObjeto::ipmDepuracaoClick()
{
    VerificarAdministradorDasEntidades();
    QTreeWidgetItem *no = tvObjTabela->currentItem();
    if (!EhNo(no, QStringLiteral("PrgAgr")))
        LevantarErro();
    const int id = IdDoNo(no);
    AlternarDepuracaoDoProcedimento(id, EmpresaDaEntidade());
    AtualizarRotinaSalva(id);
    AtualizarVinculados();
}

void TEdicaoObjeto::ipmDuplicarClick()
{
    VerificarAdministradorDasEntidades();
    QTreeWidgetItem *no = tvObjTabela->currentItem();
    if (!EhNo(no, QStringLiteral("PrgAgr")))
        LevantarErro();
    QTreeWidgetItem *copia = nullptr;
    {
        TAmpulheta ampulheta;
        const int id = IdDoNo(no);
        auto rotina = LerProcedimento(id);
        // An active procedure keeps running; its copy is the one to debug.
        const bool ativo = TextoDaEntidade(*rotina, "Status") == u"Ativo";
        const int novo = ativo ? motor_->DuplicarPrgAgr(id, false, true, false, false, true)
                               : motor_->DuplicarPrgAgr(id, true, false, false, false, false);
        AtualizarVinculados();
        QTreeWidgetItem *tabela = TabelaDoNo(no);
        // The copy has no node until the table's procedures are merged again, so this has to come
        // before the search by key. The original's icon is refreshed as well, since duplicating
        // may change its row.
        if (tabela)
            MontarProcedimentos(tabela);
        AtualizarRotinaSalva(id);
        copia = NoDaChave(QStringLiteral("PrgAgr=") + QString::number(novo));
    }
    if (!copia)
        return;
    copia->parent()->setExpanded(true);
    tvObjTabela->setCurrentItem(copia);
    tvObjTabela->editItem(copia);
}

// The list is reloaded with signals blocked, so that clearing and refilling it does not close the
// open entity. The last call is made outside that block on purpose: its signal is what takes the
// new table through EscolherEntidade.
void TEdicaoObjeto::lblNovaTabelaClick()
{
    VerificarAdministradorDasEntidades();
    QString nome;
    if (!NovaTabelaAgregada(nome, QString()))
        return;
    {
        const QSignalBlocker bloqueio(edtNome);
        const QString atual = edtNome->currentText();
        edtNome->clear();
        edtNome->addItem(QString());
        edtNome->addItems(ObterNomesDeTabelasPrincipais());
        edtNome->setCurrentText(atual);
    }
    // Chosen, as if picked from the list.
    edtNome->setCurrentText(nome);
}

// The current table is handed over as the master of the new one. The tree is then loaded again
// from the main entity, so the item also appears when it was created under another item.
void TEdicaoObjeto::ipmNovaTabelaItemClick()
{
    VerificarAdministradorDasEntidades();
    QTreeWidgetItem *no = tvObjTabela->currentItem();
    if (!EhNo(no, QStringLiteral("Tabela")))
        LevantarErro();
    QString nome;
    if (NovaTabelaAgregada(nome, no->text(0)))
        AbrirEntidade(edtNome->currentText());
}

void TEdicaoObjeto::ipmCopiarNomeClick()
{
    if (QTreeWidgetItem *no = tvObjTabela->currentItem())
        QApplication::clipboard()->setText(no->text(0));
}

void TEdicaoObjeto::ipmCopiarHintClick()
{
    if (QTreeWidgetItem *no = tvObjTabela->currentItem())
        QApplication::clipboard()->setText(MontarDica(no));
}

// Refreshes the icon on every node with this procedure, not just the first. The row is read when
// the first match turns up and reused for the rest, so a procedure that is not in the tree costs
// no query.
void TEdicaoObjeto::AtualizarRotinaSalva(int idPrgAgr)
{
    const QString chave = QStringLiteral("PrgAgr=") + QString::number(idPrgAgr);
    std::unique_ptr<db::Dataset> rotina;
    for (QTreeWidgetItemIterator it(tvObjTabela); *it; ++it) {
        if (ChaveDoNo(*it) != chave)
            continue;
        if (!rotina)
            rotina = LerProcedimento(idPrgAgr);
        // Changing a role or an icon also emits itemChanged, so the flag is raised and then
        // returned to its earlier value.
        const bool antes = montando_;
        montando_ = true;
        const int icone =
            IconeDoProcedimento(QualificadorDoNo(*it), TextoDaEntidade(*rotina, "Status"), TextoDaEntidade(*rotina, "Depuracao"));
        (*it)->setData(0, RoleIconeDaEntidade, icone);
        (*it)->setIcon(0, IconeDaEntidade(icone));
        montando_ = antes;
    }
}

// Called for any change to a node, so it first discards those made by code, those on other kinds
// of node and those that leave the name equal to the stored one. What remains is a name the user
// typed.
void TEdicaoObjeto::AoEditarTexto(QTreeWidgetItem *no)
{
    if (montando_ || !EhNo(no, QStringLiteral("PrgAgr")))
        return;
    const QString guardado = no->data(0, RoleNomeDaEntidade).toString();
    const QString digitado = no->text(0);
    if (digitado == guardado)
        return;
    // Sets the text and the stored name together, under the flag. If only the text were written,
    // the two would differ and the next change to the node would look like another rename.
    auto voltar = [&](const QString &texto) {
        montando_ = true;
        no->setText(0, texto);
        no->setData(0, RoleNomeDaEntidade, texto);
        montando_ = false;
    };
    // The administrator check is inside the try, so a refusal also puts the old name back. The
    // node takes the new name only after RenomearPrgAgr has succeeded, and shows the cleaned
    // identifier rather than what was typed.
    try {
        VerificarAdministradorDasEntidades();
        TAmpulheta ampulheta;
        // A procedure's name is an identifier: its object's, its unit's.
        const QString nome = CriarIdentificadorValido(nullptr, digitado);
        const int id = IdDoNo(no);
        RenomearPrgAgr(*motor_, id, nome, std::nullopt, EmpresaDaEntidade());
        voltar(nome);
        AtualizarRotinaSalva(id);
        if (QualificadorDoNo(no) == u"SQL")
            ObterEdicaoDeCodigoSQLAberta(this, id);
        else
            AtualizarEdicaoDeCodigoPascal(this, id);
        AtualizarVinculados();
    } catch (const std::exception &e) {
        voltar(guardado);
        MensagemErro(MensagemDaExcecao(e));
    }
}

void TEdicaoObjeto::closeEvent(QCloseEvent *evento)
{
    // Its code editors answer first.
    if (FormsAceitamOFechamento(this, evento))
        QWidget::closeEvent(evento);
}

bool TEdicaoObjeto::eventFilter(QObject *objeto, QEvent *evento)
{
    // The position of the help event is relative to the viewport, which is what itemAt expects.
    // Over an empty area the node is null and the hint empty, so the old tooltip is hidden.
    // Returning true keeps Qt from handling the event further.
    if (objeto == tvObjTabela->viewport() && evento->type() == QEvent::ToolTip) {
        auto *ajuda = static_cast<QHelpEvent *>(evento);
        QString dica;
        ExecutarProtegido(this, QStringLiteral("TEdicaoObjeto::tvObjTabelaMouseMove"),
                          [&] { dica = MontarDica(tvObjTabela->itemAt(ajuda->pos())); });
        if (dica.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(ajuda->globalPos(), dica, tvObjTabela);
        return true;
    }
    if (objeto == edtNome && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        // Enter loads the chosen entity without using the tree. Once the root has children, or
        // while no entity is chosen, the key goes on to the usual handling.
        if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && Raiz()->childCount() == 0 && !Raiz()->text(0).isEmpty()) {
            ExecutarProtegido(this, QStringLiteral("TEdicaoObjeto::edtNomeKeyPress"), [this] { AbrirEntidade(Raiz()->text(0)); });
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

// If Iniciar throws, for instance because the user is refused, the window has not been shown and
// would never be closed, so it is deleted here before the error goes on. Afterwards the window
// belongs to itself and goes away on closing.
TEdicaoObjeto *AbrirEdicaoObjeto()
{
    VerificarAdministradorDasEntidades();
    auto *janela = new TEdicaoObjeto(ui::mainWindow());
    try {
        janela->Iniciar();
    } catch (...) {
        delete janela;
        throw;
    }
    MostrarForm(janela);
    return janela;
}
