/*
 * Lets an administrator choose the fields a panel shows, their order and their parameters. The
 * constructor has the engine fill infoCampos_ once, and MontarArvore turns it into a tree by table
 * and a list of chosen keys. A tick in the tree goes through AoMarcar, which keeps the list in
 * step. The list is the choice itself: the key in a row's text leads back through Campo to the
 * entry that holds its parameters. Aplicar, run by OK, hands those entries to the engine in list
 * order, and done gives the highlighted control its look back.
 */
#include "Repositorio/custom/EdicaoFormAgrCamposEditados.h"

#include "Repositorio/custom/Destaque_p.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/ObjetoAgregado.h"
#include "Repositorio/core/Registro.h"
#include "Repositorio/core/Texto.h"
#include "Repositorio/core/ValorTemporario.h"
#include "Repositorio/custom/EdicaoListaValores.h"
#include "Repositorio/custom/ModeloDeParametros.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/forms/janela/PainelOkCancelar.h"
#include "platform/settings/Storage.h"
#include "platform/ui/ClassName.h"
#include "platform/ui/Components.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"

#include <QAbstractScrollArea>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The role that keeps a field's "<tabela>.<campo>" key on its node, since the node's text is made
// for reading. Table nodes carry no key, and MostrarCampo tells them apart by that.
constexpr int PapelDaChave = Qt::UserRole + 1;

// Throws unless the operator is an administrator, and also when there is no data module to ask. It
// runs on entry, in the constructor and again before the choice is stored.
void VerificarAdministradorDosCampos()
{
    if (!ModuloDados || !LoginAdministrador(ModuloDados->UsuarioOperador))
        throw EErro(QStringLiteral("Somente um administrador pode definir os campos para exibição"));
}

// The part before the first dot: "CLIENTES.NOME" gives "CLIENTES". A key without a dot is taken
// whole as the table, and CampoDaChave then gives an empty field.
QString TabelaDaChave(const QString &chave)
{
    const qsizetype ponto = chave.indexOf(u'.');
    return ponto < 0 ? chave : chave.left(ponto);
}

QString CampoDaChave(const QString &chave)
{
    const qsizetype ponto = chave.indexOf(u'.');
    return ponto < 0 ? QString() : chave.mid(ponto + 1);
}

// Only these take a colour; another control is shown where it is, as it is.
bool TomaCor(QWidget *w)
{
    if (!w)
        return false;
    // A window takes the colour whatever its class, because MostrarCampo may end at the screen
    // itself.
    if (w->isWindow())
        return true;
    for (const char *classe : {"TPanel", "TScrollBox", "TGroupBox", "TwwDBGrid"})
        if (ui::isVclClass(w, QString::fromLatin1(classe)))
            return true;
    return false;
}

}

// The parent comes from `motor` before the body can check it, hence the null test in the
// initialiser. The checks throw before anything is coloured, so a refused window leaves the screen
// as it was.
TEdicaoFormAgrCamposEditados::TEdicaoFormAgrCamposEditados(TLibCamposAgregados *motor, QWidget *painel)
    : QDialog(motor ? motor->Janela() : nullptr), Posicionamento(this, Memoria), motor_(motor), painel_(painel)
{
    VerificarAdministradorDosCampos();
    if (!motor_ || !painel_)
        throw EErro(QStringLiteral("Nenhum painel foi indicado para os campos"));
    setObjectName(QStringLiteral("EdicaoFormAgrCamposEditados"));
    setWindowTitle(QStringLiteral("Campos para exibição em [") + painel_->objectName() + u']');
    // A grid takes fields of a single table; this flag turns on the counting in MontarArvore and
    // AoMarcar that keeps to it.
    grade_ = ui::isVclClass(painel_, QStringLiteral("TwwDBGrid"));
    resize(620, 420);
    setMinimumSize(420, 260);

    splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("splitter"));
    auto *esquerda = new QWidget(splitter);
    auto *le = new QVBoxLayout(esquerda);
    le->setContentsMargins(0, 0, 0, 0);
    auto *lblEditaveis = new QLabel(QStringLiteral("Disponíveis:"), esquerda);
    lblEditaveis->setObjectName(QStringLiteral("lblEditaveis"));
    tvwEditaveis = new QTreeWidget(esquerda);
    tvwEditaveis->setObjectName(QStringLiteral("tvwEditaveis"));
    tvwEditaveis->setHeaderHidden(true);
    lblEditaveis->setBuddy(tvwEditaveis);
    le->addWidget(lblEditaveis);
    le->addWidget(tvwEditaveis, 1);

    // The label stays above the list whatever the splitter does: both live in one column.
    auto *direita = new QWidget(splitter);
    auto *ld = new QVBoxLayout(direita);
    ld->setContentsMargins(0, 0, 0, 0);
    lblDestePainel = new QLabel(QStringLiteral("Selecionados:"), direita);
    lblDestePainel->setObjectName(QStringLiteral("lblDestePainel"));
    lbxDestePainel = new QListWidget(direita);
    lbxDestePainel->setObjectName(QStringLiteral("lbxDestePainel"));
    lbxDestePainel->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lbxDestePainel->setDragDropMode(QAbstractItemView::InternalMove);
    lbxDestePainel->setDefaultDropAction(Qt::MoveAction);
    lbxDestePainel->setContextMenuPolicy(Qt::DefaultContextMenu);
    // The filter goes on the viewport because an item view gets its context menu events there, not
    // on the list itself.
    lbxDestePainel->viewport()->installEventFilter(this);
    lblDestePainel->setBuddy(lbxDestePainel);
    ld->addWidget(lblDestePainel);
    ld->addWidget(lbxDestePainel, 1);
    splitter->addWidget(esquerda);
    splitter->addWidget(direita);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 0);
    splitter->setSizes({360, 240});

    ppmDestePainel = new QMenu(this);
    ppmDestePainel->setObjectName(QStringLiteral("ppmDestePainel"));
    QAction *editar = ppmDestePainel->addAction(QStringLiteral("Editar parâmetros"));
    editar->setObjectName(QStringLiteral("ppiEditarParametros"));
    connect(editar, &QAction::triggered, this,
            Protegido(this, QStringLiteral("TEdicaoFormAgrCamposEditados::ppiEditarParametrosClick"), [this] { EditarParametros(); }));

    QWidget *botoes = CriarPainelOkCancelar(this, btnOk, btnCancelar);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 0);
    layout->addWidget(splitter, 1);
    layout->addWidget(botoes);

    // Takes the object name set above, so that name has to be given first.
    Memoria.setFormName(objectName());
    Memoria.setPath(QStringLiteral("%FORM_NAME%\\"));
    Memoria.addInteger(QStringLiteral("lbxDestePainel.Width"), [this] { return lbxDestePainel->width(); },
                       [this](int largura) {
                           // The tree gets what the list and the handle leave: in a splitter 600
                           // wide with a handle of 6, a stored 240 gives 354 and 240. A stored
                           // width of zero or less is ignored, and the tree keeps at least 1.
                           if (largura > 0)
                               splitter->setSizes({qMax(1, splitter->width() - largura - splitter->handleWidth()), largura});
                       });
    registro_ = std::make_shared<settings::RegistryStorage>();
    ConfigurarMemoriaRegistro(Memoria, registro_);
    Posicionamento.beforeRestore = [this] { ConfigurarMemoriaRegistro(Memoria, registro_); };

    // An exception in Aplicar skips done, so the window stays open with the choice still in it.
    connect(btnOk, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TEdicaoFormAgrCamposEditados::btnOkClick"), [this] {
                Aplicar();
                done(int(ui::ModalResult::Ok));
            }));
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(tvwEditaveis, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *no) {
        ExecutarProtegido(this, QStringLiteral("TEdicaoFormAgrCamposEditados::tvwEditaveisChange"), [this, no] { AoMarcar(no); });
    });
    connect(tvwEditaveis, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *no) {
        ExecutarProtegido(this, QStringLiteral("TEdicaoFormAgrCamposEditados::tvwEditaveisDblClick"), [this, no] { MostrarCampo(no); });
    });
    connect(lbxDestePainel, &QListWidget::itemDoubleClicked, this,
            Protegido(this, QStringLiteral("TEdicaoFormAgrCamposEditados::lbxDestePainelDblClick"), [this] { EditarParametros(); }));
    // Dragging a row inside the list reaches the model as a move. Rows added or removed by
    // AoMarcar and MoverEscolhido are not moves, so those methods call Alterou themselves.
    connect(lbxDestePainel->model(), &QAbstractItemModel::rowsMoved, this, [this] { Alterou(); });

    // The entries are read before the tree is built from them. Nothing adds to or removes from
    // infoCampos_ afterwards, which keeps the pointers given out by Campo valid for the life of
    // the window.
    motor_->MontarListaDeCamposParaExibicao(infoCampos_);
    MontarArvore();
    Destacar(painel_);
    // OK waits for the first change. Alterou enables it and nothing disables it again, even when
    // the choice is put back as it was.
    btnOk->setEnabled(false);
}

// Covers a window destroyed without passing through done; after done this finds nothing
// highlighted and does nothing.
TEdicaoFormAgrCamposEditados::~TEdicaoFormAgrCamposEditados() { DevolverCor(); }

// A linear search by the exact key, case included; null when the engine did not list the field.
// The pointer leads into infoCampos_, so a change through it is what Aplicar later stores.
TEdicaoFormAgrCamposEditados::TCampo *TEdicaoFormAgrCamposEditados::Campo(const QString &chave)
{
    auto it = std::find_if(infoCampos_.begin(), infoCampos_.end(), [&](const TCampo &c) { return c.chave == chave; });
    return it == infoCampos_.end() ? nullptr : &*it;
}

const TEdicaoFormAgrCamposEditados::TCampo *TEdicaoFormAgrCamposEditados::Campo(const QString &chave) const
{
    // The cast is sound because the other overload only searches.
    return const_cast<TEdicaoFormAgrCamposEditados *>(this)->Campo(chave);
}

void TEdicaoFormAgrCamposEditados::MontarArvore()
{
    // The itemChanged connection already exists, and setting the check states below would
    // otherwise run AoMarcar for each field and add it to the list a second time.
    TValorTemporario<bool> ignorando(ignorar_, true);
    tvwEditaveis->clear();
    lbxDestePainel->clear();
    const QString nomeDoPainel = painel_->objectName();
    QStringList lugares;
    QTreeWidgetItem *raiz = nullptr;
    QString tabelaDaRaiz;
    for (TCampo &c : infoCampos_) {
        const QString tabela = TabelaDaChave(c.chave);
        // A new table node starts whenever the table differs from the previous entry's, so the
        // tree has one node per table as long as the entries of a table come together.
        if (!raiz || tabela != tabelaDaRaiz) {
            const QString titulo = TLibCamposAgregados::ObterTituloDaTabela(tabela, QStringLiteral("Titulo"));
            raiz = new QTreeWidgetItem(tvwEditaveis, {titulo.isEmpty() ? tabela : titulo + QStringLiteral(" - ") + tabela});
            raiz->setFlags(Qt::ItemIsEnabled);
            tabelaDaRaiz = tabela;
        }
        const TListaDeParametros definicao(c.definicao);
        const QString campo = CampoDaChave(c.chave);
        const QString legenda = definicao.Valor(QStringLiteral("Titulo"));
        const QString pai = definicao.Valor(QStringLiteral("Parent"));
        // Reads like "Nome - NOME [pnlDados]". MostrarCampo takes the panel's name back out of the
        // brackets at the end, so the two have to change together.
        QString texto = (legenda.isEmpty() ? campo : legenda) + QStringLiteral(" - ") + campo;
        if (!pai.isEmpty())
            texto += QStringLiteral(" [") + pai + u']';
        auto *no = new QTreeWidgetItem(raiz, {texto});
        no->setData(0, PapelDaChave, c.chave);
        const bool deste = pai.compare(nomeDoPainel, Qt::CaseInsensitive) == 0;
        // A field another panel shows is chosen there, not here.
        if (pai.isEmpty() || deste) {
            no->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            no->setCheckState(0, deste ? Qt::Checked : Qt::Unchecked);
        } else {
            // Without a check state and the checkable flag the node has no box, and AoMarcar turns
            // it away by the same flag.
            no->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        }
        if (!deste)
            continue;
        bool ok = false;
        const int posicao = std::max(0, definicao.Valor(QStringLiteral("TabOrder")).toInt(&ok));
        // TabOrder is the wanted place and a negative one counts as 0. Without a valid number the
        // field goes after the last place so far.
        const int lugar = ok ? posicao : int(lugares.size());
        // Empty places are added up to the wanted one. With TabOrder 2 first, the list becomes "",
        // "", A; a second field with TabOrder 2 is inserted before A and pushes it to place 3. The
        // places still empty are dropped after the loop, leaving the order without gaps.
        while (lugares.size() <= lugar)
            lugares << QString();
        if (lugares[lugar].isEmpty())
            lugares[lugar] = c.chave;
        else
            lugares.insert(lugar, c.chave);
        // Only the fields of this panel have their stored parameters read here, with the panel as
        // context.
        c.formAgr = motor_->ObterParametrosDoCampoEditado(tabela, campo, painel_);
        if (grade_) {
            // Starts the count with what the grid already shows, so that the first tick is checked
            // against the right table.
            tabelaDaGrade_ = tabela;
            ++marcadosNaGrade_;
        }
    }
    lugares.removeAll(QString());
    for (const QString &chave : lugares) {
        auto *item = new QListWidgetItem(chave, lbxDestePainel);
        item->setFlags(item->flags() | Qt::ItemIsDragEnabled);
    }
    tvwEditaveis->expandAll();
    tvwEditaveis->scrollToTop();
}

// Follows a check box into the list. It leaves early for changes the code makes itself and for
// nodes without a box.
void TEdicaoFormAgrCamposEditados::AoMarcar(QTreeWidgetItem *no)
{
    if (ignorar_ || !no || !(no->flags() & Qt::ItemIsUserCheckable))
        return;
    const QString chave = no->data(0, PapelDaChave).toString();
    const QString tabela = TabelaDaChave(chave);
    if (no->checkState(0) == Qt::Checked) {
        // The table matters only while something is ticked: once the count is back at 0, a field
        // of another table is accepted and its table becomes the grid's.
        if (grade_ && marcadosNaGrade_ > 0 && tabela.compare(tabelaDaGrade_, Qt::CaseInsensitive) != 0) {
            {
                // Unticking raises itemChanged again; without the flag that inner call would lower
                // a count this field was never added to.
                TValorTemporario<bool> ignorando(ignorar_, true);
                no->setCheckState(0, Qt::Unchecked);
            }
            throw EErro(QStringLiteral("Um painel do tipo 'grid' só aceita campos de uma única tabela"));
        }
        if (grade_) {
            if (marcadosNaGrade_ == 0)
                tabelaDaGrade_ = tabela;
            ++marcadosNaGrade_;
        }
        // A key is listed once at most, since two rows would store the field twice.
        if (lbxDestePainel->findItems(chave, Qt::MatchExactly).isEmpty())
            new QListWidgetItem(chave, lbxDestePainel);
    } else {
        // Deleting a QListWidgetItem also takes it out of its list; the loop runs over the
        // separate result of findItems, which that does not disturb.
        for (QListWidgetItem *item : lbxDestePainel->findItems(chave, Qt::MatchExactly))
            delete item;
        if (grade_ && marcadosNaGrade_ > 0)
            --marcadosNaGrade_;
    }
    Alterou();
}

void TEdicaoFormAgrCamposEditados::Alterou() { btnOk->setEnabled(true); }

QStringList TEdicaoFormAgrCamposEditados::Escolhidos() const
{
    QStringList chaves;
    for (int i = 0; i < lbxDestePainel->count(); ++i)
        chaves << lbxDestePainel->item(i)->text();
    return chaves;
}

QTreeWidgetItem *TEdicaoFormAgrCamposEditados::NoDoCampo(const QString &chave) const
{
    for (int i = 0; i < tvwEditaveis->topLevelItemCount(); ++i) {
        QTreeWidgetItem *raiz = tvwEditaveis->topLevelItem(i);
        for (int j = 0; j < raiz->childCount(); ++j)
            if (raiz->child(j)->data(0, PapelDaChave).toString() == chave)
                return raiz->child(j);
    }
    return nullptr;
}

QStringList TEdicaoFormAgrCamposEditados::ParametrosDe(const QString &chave) const
{
    const TCampo *c = Campo(chave);
    return c ? c->formAgr : QStringList();
}

// `para` is the place in the list once the item is out: in A, B, C, moving 0 to 2 leaves B, C and
// puts A at the end. Indexes outside the list and a move to the same place change nothing, not
// even OK.
void TEdicaoFormAgrCamposEditados::MoverEscolhido(int de, int para)
{
    if (de < 0 || para < 0 || de >= lbxDestePainel->count() || para >= lbxDestePainel->count() || de == para)
        return;
    // takeItem hands the item over to the caller and insertItem gives it back to the list, so
    // nothing may return between the two.
    QListWidgetItem *item = lbxDestePainel->takeItem(de);
    lbxDestePainel->insertItem(para, item);
    lbxDestePainel->setCurrentItem(item);
    Alterou();
}

bool TEdicaoFormAgrCamposEditados::EditarParametros()
{
    const QList<QListWidgetItem *> selecionados = lbxDestePainel->selectedItems();
    if (selecionados.size() != 1)
        return false;
    const QString chave = selecionados.first()->text();
    TCampo *c = Campo(chave);
    if (!c)
        return false;
    // The parameters travel as one comma text, which the editor changes in place. They go back to
    // the entry only when accepted, and stay in memory until Aplicar.
    QString texto = MontarCommaText(c->formAgr);
    const TModeloDeParametros modelo =
        MontarModeloDeParametros(QStringLiteral("Campo editado"), painel_, QStringLiteral("Tabela,Campo"), chave);
    if (!EditarListaDeValores(texto, modelo, chave, true))
        return false;
    c->formAgr = LerCommaText(texto);
    Alterou();
    return true;
}

void TEdicaoFormAgrCamposEditados::MostrarCampo(QTreeWidgetItem *no)
{
    if (!no || no->data(0, PapelDaChave).toString().isEmpty())
        return;
    QWidget *tela = motor_->Janela();
    const QString texto = no->text(0);
    QString nome = painel_->objectName();
    // In "Nome - NOME [pnlDados]" the bracket is at 12 and the size is 22, so mid(13, 8) gives
    // "pnlDados". A text not ending in a bracket belongs to a field no panel shows, and this
    // panel's name stands.
    if (const qsizetype abre = texto.lastIndexOf(u'['); abre >= 0 && texto.endsWith(u']'))
        nome = texto.mid(abre + 1, texto.size() - abre - 2);
    QWidget *controle = nullptr;
    if (tela && tela->objectName() == nome)
        controle = tela;
    else if (tela)
        controle = qobject_cast<QWidget *>(ui::findComponent(tela, nome));
    if (!controle)
        return;
    if (controle != tela) {
        // Every page on the way is brought to the front.
        for (QWidget *w = controle; w && w != tela; w = w->parentWidget()) {
            QWidget *pilha = w->parentWidget();
            // A tab page is the child of the stack inside the QTabWidget, so the tab widget is two
            // levels up; indexOf confirms that `w` is really one of its pages.
            if (auto *guias = qobject_cast<QTabWidget *>(pilha ? pilha->parentWidget() : nullptr); guias && guias->indexOf(w) >= 0)
                guias->setCurrentWidget(w);
        }
        controle->setFocus();
    }
    Destacar(controle);
}

void TEdicaoFormAgrCamposEditados::Aplicar()
{
    VerificarAdministradorDosCampos();
    // painel_ is a QPointer and turns null if the screen destroyed the panel while the window was
    // open.
    if (!painel_)
        throw EErro(QStringLiteral("O painel dos campos não está mais na tela"));
    TAmpulheta ampulheta;
    TLibCamposAgregados::TListaDeCamposParaExibicao escolha;
    for (const QString &chave : Escolhidos())
        if (const TCampo *c = Campo(chave))
            escolha.push_back(*c);
    // The rows are stored before the panel is built again; if storing throws, the panel on screen
    // is left alone.
    motor_->GravarCamposEditados(escolha, painel_);
    motor_->ReconstruirPainel(painel_);
}

void TEdicaoFormAgrCamposEditados::Destacar(QWidget *controle)
{
    // A control that takes no colour leaves the present highlight where it is.
    if (!TomaCor(controle))
        return;
    // The old highlight has to go before the look is saved: for the same control twice, yellow
    // would be saved as its own palette.
    DevolverCor();
    destacado_ = controle;
    paletaAnterior_ = controle->palette();
    paletaPropria_ = controle->testAttribute(Qt::WA_SetPalette);
    preenchia_ = controle->autoFillBackground();
    PintarDeAmarelo(controle);
}

void TEdicaoFormAgrCamposEditados::DevolverCor()
{
    if (!destacado_)
        return;
    // A control that had no palette of its own gets an empty one, which makes it inherit from its
    // parent again instead of keeping a fixed copy.
    destacado_->setPalette(paletaPropria_ ? paletaAnterior_ : QPalette());
    destacado_->setAutoFillBackground(preenchia_);
    destacado_->update();
    destacado_ = nullptr;
}

bool TEdicaoFormAgrCamposEditados::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == lbxDestePainel->viewport() && evento->type() == QEvent::ContextMenu) {
        // A right click on one of several selected items keeps the selection, and no menu opens.
        // On the empty part of the list the menu opens if exactly one item is selected.
        auto *menu = static_cast<QContextMenuEvent *>(evento);
        // A right click selects the item under it; the menu is for one item only.
        if (QListWidgetItem *item = lbxDestePainel->itemAt(menu->pos()); item && !item->isSelected()) {
            lbxDestePainel->clearSelection();
            item->setSelected(true);
            lbxDestePainel->setCurrentItem(item);
        }
        if (lbxDestePainel->selectedItems().size() == 1)
            ppmDestePainel->popup(menu->globalPos());
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

// OK, Cancel, Esc and the close button all end here. The placement is saved while the window is
// still visible, because QDialog::done hides it.
void TEdicaoFormAgrCamposEditados::done(int resultado)
{
    DevolverCor();
    if (isVisible())
        Posicionamento.save();
    QDialog::done(resultado);
}

void TEdicaoFormAgrCamposEditados::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // A spontaneous show comes from the window system, such as a return from minimised, and must
    // not move the window back to its stored place.
    if (evento->spontaneous())
        return;
    if (!Posicionamento.restore())
        ui::centerOnScreen(this);
}

bool DefinirCamposParaExibicao(TLibCamposAgregados *motor, QWidget *painel)
{
    VerificarAdministradorDosCampos();
    TEdicaoFormAgrCamposEditados janela(motor, painel);
    return ui::runModal(&janela) == int(ui::ModalResult::Ok);
}
