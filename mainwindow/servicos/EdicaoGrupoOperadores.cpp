/*
 * Edits an operator group and the menu options it may use, shown as a tree of check boxes copied
 * from the main window's menu bar and the user's own items. MontarMenu builds the tree together
 * with Codigos, and each node holds the index of its code in that list. MostrarAcesso turns the
 * rows of qryPermissoes into ticks, and AoAlternar turns a tick into rows; the flags construido_,
 * alternando_ and carregando_ keep one from setting off the other. The derived form adds a list of
 * systems and rebuilds tree and ticks when another is chosen.
 */
#include "mainwindow/servicos/EdicaoGrupoOperadores.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarExcecao.h"
#include "platform/db/Dataset.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/SistemaOperacional.h"
#include "Repositorio/forms/controles/ChaveDeTexto.h"
#include "Repositorio/forms/controles/DBChave.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "mainwindow/servicos/DBCaixaMarcacao.h"
#include "mainwindow/servicos/Menu.h"
#include "mainwindow/servicos/MenuAgregado.h"
#include "Repositorio/custom/LibCamposAgregados.h"
#include "mainwindow/servicos/JanelaPrincipal.h"
#include "platform/ui/MdiHost.h"

#include <QAction>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Item data role of a node's position in Codigos, in the range Qt leaves to programs.
constexpr int kIndice = Qt::UserRole + 1;

// The action of a submenu may have no name of its own; the name of its QMenu is used then. The
// result is empty when neither has one.
QString NomeDoItem(QAction *item)
{
    if (!item->objectName().isEmpty())
        return item->objectName();
    return item->menu() ? item->menu()->objectName() : QString();
}

// Caption without "&" and "...", and the hint's long part (after "|") when there is one.
QString TextoDoNo(QAction *item, bool somenteParteLonga)
{
    // Works on a copy, so the real menu keeps its caption. "&Abrir..." with the tip "Abrir|Abre
    // uma obra" gives "Abrir - Abre uma obra" when only the long part is wanted, and keeps the
    // whole tip otherwise.
    QString texto = item->text().remove(u'&').remove(QStringLiteral("..."));
    QString dica = item->statusTip();
    if (somenteParteLonga && dica.contains(u'|'))
        dica = dica.mid(dica.indexOf(u'|') + 1);
    if (!dica.isEmpty())
        texto += QStringLiteral(" - ") + dica;
    return texto;
}

// A grey node counts as ticked.
bool Marcado(const QTreeWidgetItem *no)
{
    return no->checkState(0) != Qt::Unchecked;
}

[[noreturn]] void ErroNaLista(const char *metodo, int indice, int quantidade)
{
    throw EErro(QStringLiteral("Erro na lista de códigos de menu (TEdicaoGrupoOperador::%1) %2/%3")
                    .arg(QString::fromLatin1(metodo))
                    .arg(indice)
                    .arg(quantidade));
}

}

QString CodigoDoSistema(const QString &legenda)
{
    const TSistema *s = SistemaPorTexto(legenda);
    return s ? QString::fromLatin1(s->Codigo) : QString();
}

// A derived form passes false in iniciar and calls Iniciar() itself, once its own widgets and
// choices are in place; started from here, the tree would be built before they exist.
TEdicaoGrupoOperador::TEdicaoGrupoOperador(QWidget *dono, bool iniciar, std::unique_ptr<TSolicitante> solicitante)
    : TEdicaoBase(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("EdicaoGrupoOperador"));
    setWindowTitle(QStringLiteral("Grupo de operadores: Edição"));
    auto *f = new QFormLayout;
    edtCodigo = new TChaveDeTexto(this, QStringLiteral("GRPOPD"), QStringLiteral("CODIGO"), 10);
    edtCodigo->setObjectName(QStringLiteral("edtCodigo"));
    connect(edtCodigo, &QLineEdit::editingFinished, this, &TEdicaoGrupoOperador::BuscarGrupo);
    f->addRow(QStringLiteral("Nome"), edtCodigo);
    edtNome = new TDBEdicao(this);
    edtNome->setObjectName(QStringLiteral("edtNome"));
    edtNome->DefinirDataSource(&dtsTabelaEdicao);
    edtNome->DefinirDataField(QStringLiteral("NOME"));
    f->addRow(QStringLiteral("Descrição"), edtNome);
    chkSuspenso = new TDBCaixaMarcacao(QStringLiteral("&Suspenso"), this);
    chkSuspenso->setObjectName(QStringLiteral("chkSuspenso"));
    chkSuspenso->Ligar(&dtsTabelaEdicao, QStringLiteral("SUSPENSO"));
    f->addRow(QString(), chkSuspenso);
    grpPermissoes = new QGroupBox(QStringLiteral("Permissões"), this);
    grpPermissoes->setObjectName(QStringLiteral("grpPermissoes"));
    auto *gp = new QVBoxLayout(grpPermissoes);
    chkAlteracao = new TDBCaixaMarcacao(QStringLiteral("Alteração"), grpPermissoes);
    chkAlteracao->setObjectName(QStringLiteral("chkAlteracao"));
    chkAlteracao->Ligar(&dtsTabelaEdicao, QStringLiteral("ALTERACAO"));
    chkExclusao = new TDBCaixaMarcacao(QStringLiteral("Exclusão"), grpPermissoes);
    chkExclusao->setObjectName(QStringLiteral("chkExclusao"));
    chkExclusao->Ligar(&dtsTabelaEdicao, QStringLiteral("EXCLUSAO"));
    gp->addWidget(chkAlteracao);
    gp->addWidget(chkExclusao);
    f->addRow(QString(), grpPermissoes);
    chkVincularGrupoDominio = new QCheckBox(QStringLiteral("&Vincular ao grupo do domínio"), this);
    chkVincularGrupoDominio->setObjectName(QStringLiteral("chkVincularGrupoDominio"));
    bool somenteWindows = false;
    // Where ObterModoLogin gives false the box is hidden. Left unticked, it makes
    // GerenciarLoginDoGrupo return at once.
    chkVincularGrupoDominio->setVisible(ModuloDados && ModuloDados->ObterModoLogin(somenteWindows));
    f->addRow(QString(), chkVincularGrupoDominio);
    AreaCliente()->addLayout(f);
    MenuEspelho = new QTreeWidget(this);
    MenuEspelho->setObjectName(QStringLiteral("MenuEspelho"));
    MenuEspelho->setHeaderHidden(true);
    AreaCliente()->addWidget(MenuEspelho, 1);
    // itemChanged comes from ticks set by code as well as by the operator, which is why AoAlternar
    // and the methods that fill the tree need their flags and signal blockers.
    connect(MenuEspelho, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *no, int) { AoAlternar(no); });

    TabelaEdicao.setConnection(&ModuloDados->Empresa);
    TabelaEdicao.setSql(QStringList{QStringLiteral("select * from GRPOPD"), QStringLiteral("where codigo=:CHAVE")});
    TabelaEdicao.beforeDelete.chain([this](db::Dataset &d) {
        // Kept while the row still exists: AposExcluir needs the code after it is gone.
        codigoExcluido_ = d.fieldByName(QStringLiteral("CODIGO")).asString().trimmed();
    });
    qryPermissoes.setTag(0);
    qryPermissoes.setLockType(db::LockType::BatchOptimistic);
    qryPermissoes.setConnection(&ModuloDados->Empresa);
    qryPermissoes.setSql(QStringLiteral("select Grupo,Sistema,Nome from Permiss where Grupo=:CODIGO and Sistema=:SISTEMA"));
    qryPermissoes.beforeOpen.set([this](db::Dataset &d) {
        DoBeforeOpen(d);
        // ObterSistema is asked at each opening, so closing and reopening the query is enough to
        // follow another system.
        d.paramByName(QStringLiteral("SISTEMA")).setValue(ObterSistema());
    });
    qryPermissoes.afterOpen.set([this](db::Dataset &d) {
        DoAfterOpen(d);
        MostrarAcesso();
    });
    qryPermissoes.setMasterSource(&dtsTabelaEdicao);
    AdicionarComponente(qryPermissoes);
    resize(520, 480);
    if (iniciar)
        Iniciar();
}

// Runs when the operator leaves the code box, and only for a group being inserted; in an existing
// one the code is not looked up. When no record is found the group is new, and a blank SUSPENSO
// becomes "N".
void TEdicaoGrupoOperador::BuscarGrupo()
{
    if (!TabelaEdicao.isActive() || TabelaEdicao.state() != db::DatasetState::Insert)
        return;
    try {
        // Return leaves the text in the box: the field takes it before it is looked up.
        edtCodigo->Link()->updateRecord();
        if (edtCodigo->BuscarRegistroDoCodigo())
            return;
        db::Field &s = TabelaEdicao.fieldByName(QStringLiteral("SUSPENSO"));
        if (s.isNull() || s.asString().trimmed().isEmpty()) {
            s.setValue(QStringLiteral("N"));
            GuardarValorPadrao(s);
        }
    } catch (const EAbort &) {
    } catch (const std::exception &e) {
        MostrarExcecaoPadrao(e);
    }
}

// The order matters. The tree stands before the permissions are opened, and construido_ is still
// false during the openings, so the MostrarAcesso run by afterOpen returns at once. The ticks are
// then shown once, by the last line.
void TEdicaoGrupoOperador::Iniciar()
{
    edtNome->Loaded();
    MontarMenu();
    TabelaEdicao.open();
    qryPermissoes.open();
    Inicializar();
    construido_ = true;
    MostrarAcesso();
}

// Leaves out separators and the options that are always free, as there is nothing to grant in
// them. MontarItensDoUsuario adds the user items instead.
bool TEdicaoGrupoOperador::DeveListarItem(QAction *item)
{
    // The user items of the bar are those of the main window's system: the tree reads its own.
    return !item->isSeparator() && item->text() != QLatin1String("-") && !ItemSempreLiberado(NomeDoItem(item))
           && !EhItemDoMenuAgregado(NomeDoItem(item));
}

QString TEdicaoGrupoOperador::SistemaDosItensDoUsuario()
{
    TJanelaPrincipal *principal = JanelaPrincipal();
    return principal ? principal->ObterSistemaSelecionado() : QString();
}

// Adds the items whose parent is pai, 0 being the top of the group, and calls itself with the id
// of each for the level below. Every level reads its own dataset, so the one above keeps its place
// in the meantime.
void TEdicaoGrupoOperador::MontarItensDoUsuario(QTreeWidgetItem *no, const QString &grupo, int pai, int profundidade)
{
    // The editor of the items keeps trees shallow; a stored loop of parents stops here.
    if (profundidade > 100)
        return;
    auto nivel = AbrirItensDoGrupo(grupo, pai, SistemaDosItensDoUsuario());
    for (nivel->first(); !nivel->eof(); nivel->next()) {
        const int id = nivel->fieldByName(QStringLiteral("idMenuAgr")).asInteger();
        QString texto = nivel->fieldByName(QStringLiteral("Legenda")).asString().remove(u'&').remove(QStringLiteral("..."));
        const QString dica = nivel->fieldByName(QStringLiteral("Hint")).asString();
        if (!dica.isEmpty())
            texto += QStringLiteral(" - ") + dica;
        QTreeWidgetItem *filho =
            AdicionarNo(no, texto, NomeDoItemDoMenuAgregado(id, nivel->fieldByName(QStringLiteral("Nome")).asString()),
                        "MontarItensDoUsuario");
        MontarItensDoUsuario(filho, grupo, id, profundidade + 1);
    }
}

QString TEdicaoGrupoOperador::ObterSistema()
{
    return ObterNomeInterno();
}

// Node and code are added together: the index is taken before the append, so it is the position
// the code is about to get. Adding to one without the other would shift each later node to a wrong
// permission.
QTreeWidgetItem *TEdicaoGrupoOperador::AdicionarNo(QTreeWidgetItem *pai, const QString &texto, const QString &codigo,
                                                   const char *metodo)
{
    auto *no = pai ? new QTreeWidgetItem(pai) : new QTreeWidgetItem(MenuEspelho);
    no->setText(0, texto);
    no->setFlags(no->flags() | Qt::ItemIsUserCheckable);
    no->setCheckState(0, Qt::Unchecked);
    const int indice = int(Codigos.size());
    no->setData(0, kIndice, indice);
    // Index 0 belongs to the root. A child that would get it means that the list was emptied or
    // the root never added.
    if (pai && indice == 0)
        ErroNaLista(metodo, indice, int(Codigos.size()));
    Codigos.append(codigo);
    return no;
}

void TEdicaoGrupoOperador::MontarMenu()
{
    // Each setCheckState below would otherwise reach AoAlternar while the tree is half built.
    const QSignalBlocker bloqueio(MenuEspelho);
    MenuEspelho->setUpdatesEnabled(false);
    MenuEspelho->clear();
    // Cleared along with the tree, as the indexes held by the nodes mean nothing without the list
    // they were made for.
    Codigos.clear();
    // Has to come first, to take index 0 with an empty code: ObterNo passes over that index, and
    // an empty code never becomes a permission row.
    QTreeWidgetItem *raiz = AdicionarNo(nullptr, QStringLiteral("Opções do menu"), QString(), "MontarMenu");
    QMainWindow *principal = ui::mainWindow();
    if (principal)
        for (QAction *item : principal->menuBar()->actions()) {
            // The menus of the bar do not go through DeveListarItem: one stays in the tree even
            // when none of its items is listed.
            if (item->isSeparator() || ItemSempreLiberado(NomeDoItem(item)))
                continue;
            QTreeWidgetItem *no = AdicionarNo(raiz, TextoDoNo(item, false), NomeDoItem(item), "MontarMenu");
            MontarSubMenu(item, no);
            // The user items are filed under the title of the menu without its shortcut mark, and
            // start at parent 0, depth 1.
            if (ModuloDados && item->menu())
                MontarItensDoUsuario(no, RetirarAtalhoDaLegenda(item->menu()->title()), 0, 1);
        }
    MenuEspelho->setUpdatesEnabled(true);
}

// Copies the submenu under the node, level by level. An item that is not listed takes its whole
// branch with it.
void TEdicaoGrupoOperador::MontarSubMenu(QAction *item, QTreeWidgetItem *no)
{
    if (!item->menu())
        return;
    for (QAction *sub : item->menu()->actions()) {
        if (!DeveListarItem(sub))
            continue;
        QTreeWidgetItem *filho = AdicionarNo(no, TextoDoNo(sub, true), NomeDoItem(sub), "MontarSubMenu");
        MontarSubMenu(sub, filho);
    }
}

int TEdicaoGrupoOperador::IndiceDoNo(QTreeWidgetItem *no) const
{
    return no->data(0, kIndice).toInt();
}

// Gives the first node with that code, or null when the present tree has none, as for a permission
// whose option is no longer in the menu.
QTreeWidgetItem *TEdicaoGrupoOperador::ObterNo(const QString &codigo)
{
    for (QTreeWidgetItemIterator i(MenuEspelho); *i; ++i) {
        const int indice = IndiceDoNo(*i);
        if (indice < 0 || indice >= Codigos.size())
            ErroNaLista("ObterNo", indice, int(Codigos.size()));
        if (indice > 0 && Codigos.at(indice) == codigo)
            return *i;
    }
    return nullptr;
}

// Works in two passes. The first only compares the leaves with the rows; when they agree the tree
// is not touched and keeps its open branches and selection. The second unticks everything and
// ticks again from the rows.
void TEdicaoGrupoOperador::MostrarAcesso()
{
    // alternando_ is set while AoAlternar changes the rows itself; a redraw in the middle would
    // undo ticks whose rows are not written yet.
    if (!construido_ || alternando_ || !qryPermissoes.isActive())
        return;
    auto temLinha = [this](const QString &codigo) {
        for (qryPermissoes.first(); !qryPermissoes.eof(); qryPermissoes.next())
            if (qryPermissoes.fieldByName(QStringLiteral("Nome")).asString() == codigo)
                return true;
        return false;
    };
    bool recarregar = false;
    // Only leaves are compared: a parent's state is worked out from its children and has no row.
    for (QTreeWidgetItemIterator i(MenuEspelho, QTreeWidgetItemIterator::NoChildren); *i && !recarregar; ++i) {
        const int indice = IndiceDoNo(*i);
        if (indice < 0 || indice >= Codigos.size())
            ErroNaLista("MostrarAcesso", indice, int(Codigos.size()));
        if (Marcado(*i) != temLinha(Codigos.at(indice)))
            recarregar = true;
    }
    if (!recarregar)
        return;
    try {
        MenuEspelho->setUpdatesEnabled(false);
        // Tells MarcarNosInferiores that the ticks come from the rows, so none is written back.
        // Fim clears it on errors too; left set, the operator's own clicks would no longer be
        // stored.
        carregando_ = true;
        struct Fim {
            TEdicaoGrupoOperador &e;
            ~Fim()
            {
                e.carregando_ = false;
                e.MenuEspelho->setUpdatesEnabled(true);
            }
        } fim{*this};
        {
            // Blocked for the clearing only. The ticks set further down do send itemChanged, and
            // AoAlternar then brings the parents up to date.
            const QSignalBlocker bloqueio(MenuEspelho);
            for (QTreeWidgetItemIterator i(MenuEspelho); *i; ++i)
                (*i)->setCheckState(0, Qt::Unchecked);
        }
        QStringList nomes;
        for (qryPermissoes.first(); !qryPermissoes.eof(); qryPermissoes.next())
            nomes << qryPermissoes.fieldByName(QStringLiteral("Nome")).asString().trimmed();
        // Names without a node in this tree are passed over; their rows stay as they are.
        for (const QString &nome : nomes)
            if (QTreeWidgetItem *no = ObterNo(nome))
                no->setCheckState(0, Qt::Checked);
        // Each tick above made its node the current one, so the view is closed and put back on the
        // root.
        MenuEspelho->collapseAll();
        if (MenuEspelho->topLevelItemCount() > 0)
            MenuEspelho->setCurrentItem(MenuEspelho->topLevelItem(0));
    } catch (const std::exception &e) {
        MostrarExcecaoPadrao(e);
    }
}

// Carries a tick down to the leaves, where the rows are written, and then up to the parents. The
// ticks it sets send itemChanged again; alternando_ makes those inner calls return at once, and
// Fim clears it even when an error passes through.
void TEdicaoGrupoOperador::AoAlternar(QTreeWidgetItem *no)
{
    if (alternando_)
        return;
    alternando_ = true;
    struct Fim {
        bool &f;
        ~Fim() { f = false; }
    } fim{alternando_};
    TAmpulheta ampulheta;
    MenuEspelho->setUpdatesEnabled(false);
    try {
        MarcarNosInferiores(no);
        AtualizarNosSuperiores(no);
    } catch (...) {
        MenuEspelho->setUpdatesEnabled(true);
        throw;
    }
    MenuEspelho->setUpdatesEnabled(true);
    MenuEspelho->setCurrentItem(no);
}

// Gives the node's state to all below it. Only a leaf goes on to the rows, so ticking a menu of
// five leaves adds up to five rows and none for the menu itself.
void TEdicaoGrupoOperador::MarcarNosInferiores(QTreeWidgetItem *no)
{
    // While loading, a leaf enters here too: its loop runs zero times and it returns before
    // touching a row.
    if (no->childCount() > 0 || carregando_) {
        for (int i = 0; i < no->childCount(); ++i) {
            QTreeWidgetItem *filho = no->child(i);
            filho->setCheckState(0, Marcado(no) ? Qt::Checked : Qt::Unchecked);
            MarcarNosInferiores(filho);
        }
        return;
    }
    const int indice = IndiceDoNo(no);
    if (indice < 0 || indice >= Codigos.size())
        ErroNaLista("MarcarNosInferiores", indice, int(Codigos.size()));
    const QString codigo = Codigos.at(indice);
    // A leaf without a code can be ticked, but there is no name to store for it.
    if (codigo.isEmpty() || !qryPermissoes.isActive())
        return;
    bool existe = false;
    for (qryPermissoes.first(); !qryPermissoes.eof(); qryPermissoes.next())
        if (qryPermissoes.fieldByName(QStringLiteral("Nome")).asString() == codigo) {
            existe = true;
            // Stops with the dataset on the row found; the removal below acts on that current row.
            break;
        }
    // Only a difference is acted on: a row without its tick is removed, a tick without its row is
    // added. When they already agree nothing is written, so no row is doubled.
    if (existe && !Marcado(no)) {
        qryPermissoes.remove();
    } else if (!existe && Marcado(no)) {
        qryPermissoes.append();
        qryPermissoes.fieldByName(QStringLiteral("Grupo")).setValue(TabelaEdicao.fieldByName(QStringLiteral("CODIGO")).value());
        qryPermissoes.fieldByName(QStringLiteral("Sistema")).setValue(ObterSistema());
        qryPermissoes.fieldByName(QStringLiteral("Nome")).setValue(codigo);
        qryPermissoes.post();
    }
}

// Climbs from the node to the root and works out each parent from its direct children, which are
// already right at that point. A grey child counts in both sums: of three children, three ticked
// make the parent ticked, two ticked and one grey give 3 and 1 and make it grey, none ticked
// leaves it unticked.
void TEdicaoGrupoOperador::AtualizarNosSuperiores(QTreeWidgetItem *no)
{
    for (QTreeWidgetItem *pai = no->parent(); pai; pai = pai->parent()) {
        int marcados = 0, cinzas = 0;
        bool desmarcadoMisto = false;
        for (int i = 0; i < pai->childCount(); ++i) {
            const Qt::CheckState s = pai->child(i)->checkState(0);
            marcados += s != Qt::Unchecked;
            cinzas += s == Qt::PartiallyChecked;
        }
        const int n = pai->childCount();
        const bool todos = marcados == n && cinzas == 0;
        const bool nenhum = marcados == 0 && !desmarcadoMisto;
        pai->setCheckState(0, todos ? Qt::Checked : nenhum ? Qt::Unchecked : Qt::PartiallyChecked);
    }
}

void TEdicaoGrupoOperador::AposIncluir()
{
    AposAlterar();
}

void TEdicaoGrupoOperador::AposAlterar()
{
    GerenciarLoginDoGrupo(false);
}

void TEdicaoGrupoOperador::AposExcluir()
{
    GerenciarLoginDoGrupo(true);
}

// Keeps the database access of the domain group in step with the record, when the operator asked
// for the link. Errors are shown here and not passed on, so they do not reach the code that ran
// the step.
void TEdicaoGrupoOperador::GerenciarLoginDoGrupo(bool excluido)
{
    if (!chkVincularGrupoDominio->isChecked())
        return;
    try {
        bool somenteWindows = false;
        if (!ModuloDados->ObterModoLogin(somenteWindows))
            return;
        // After a removal the row can no longer be read, so the code saved by beforeDelete is
        // used.
        const QString codigo =
            excluido ? codigoExcluido_ : TabelaEdicao.fieldByName(QStringLiteral("CODIGO")).asString().trimmed();
        const QString dominio = ObterDominioUsuario();
        // Code VENDAS in the domain CENTRAL gives CENTRAL\VENDAS; without a domain the code stands
        // alone.
        const QString login = dominio.isEmpty() ? codigo : dominio + u'\\' + codigo;
        if (excluido) {
            if (ModuloDados->LoginExiste(login))
                ModuloDados->RevogarAcessoBanco(login);
            return;
        }
        // A missing login is made first. When that fails there is nobody to give access to, and
        // the method ends.
        if (!ModuloDados->LoginExiste(login) && !ModuloDados->ConcederLoginWindows(login))
            return;
        // Only "S" takes the access away. It runs after each save, so lifting the suspension gives
        // the access back.
        if (TabelaEdicao.fieldByName(QStringLiteral("SUSPENSO")).asString() == QLatin1String("S"))
            ModuloDados->RevogarAcessoBanco(login);
        else
            ModuloDados->ConcederAcessoBanco(login);
    } catch (const EAbort &) {
    } catch (const std::exception &e) {
        MostrarExcecaoPadrao(e);
    }
}

TEdicaoGrupoOperadorSF::TEdicaoGrupoOperadorSF(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TEdicaoGrupoOperador(dono, false, std::move(solicitante))
{
    // The base was built with iniciar false: the list of systems and SistemaEscolhido have to
    // exist before the tree is built, and Iniciar() is called further down for that reason.
    setObjectName(QStringLiteral("EdicaoGrupoOperadorSF"));
    chkManutencao = new TDBCaixaMarcacao(QStringLiteral("Manutenção"), grpPermissoes);
    chkManutencao->setObjectName(QStringLiteral("chkManutencao"));
    chkManutencao->Ligar(&dtsTabelaEdicao, QStringLiteral("MANUTENCAO"));
    grpPermissoes->layout()->addWidget(chkManutencao);
    // Hides the whole group, the box just added included; the boxes stay linked to their fields.
    grpPermissoes->setVisible(false);
    lstModulos = new QListWidget(this);
    lstModulos->setObjectName(QStringLiteral("lstModulos"));
    lstModulos->setMaximumWidth(180);
    // The systems of the control bar, the works systems among them: each caption names its code.
    if (TJanelaPrincipal *principal = JanelaPrincipal())
        principal->PreencherListaDeSistemas(lstModulos);
    else
        PreencherComTodosOsSistemas(lstModulos);
    // the systems beside the tree
    AreaCliente()->removeWidget(MenuEspelho);
    // The tree has just left the column's layout, as a widget belongs to one layout at a time.
    auto *lado = new QHBoxLayout;
    lado->addWidget(lstModulos);
    lado->addWidget(MenuEspelho, 1);
    AreaCliente()->addLayout(lado, 1);
    connect(lstModulos, &QListWidget::itemClicked, this, &TEdicaoGrupoOperadorSF::SelecionarSistema);

    TJanelaPrincipal *principal = JanelaPrincipal();
    SistemaEscolhido = principal ? principal->ObterSistemaSelecionado() : QString();
    // DeveListarItem reads the choice while the tree is built, so it may not be empty when
    // Iniciar() runs.
    if (SistemaEscolhido.isEmpty())
        SistemaEscolhido = QStringLiteral("SF");
    Iniciar();
    // Matches by code, as the list holds captions. Setting the row from code sends no itemClicked,
    // so SelecionarSistema does not run here.
    for (int i = 0; i < lstModulos->count(); ++i)
        if (CodigoDoSistema(lstModulos->item(i)->text()) == SistemaEscolhido)
            lstModulos->setCurrentRow(i);
}

// Narrows the base's choice to the options of the chosen system, so the same menu bar gives a
// different tree for each.
bool TEdicaoGrupoOperadorSF::DeveListarItem(QAction *item)
{
    if (!TEdicaoGrupoOperador::DeveListarItem(item))
        return false;
    // Without a main window there are no systems to tell the items apart.
    TJanelaPrincipal *principal = JanelaPrincipal();
    if (!principal)
        return true;
    const QString nome = item->objectName();
    return ItemPertenceAoSistema(MenuDoSistema(SistemaEscolhido), nome, TagDoItem(nome), principal->ManutencaoIntegrada());
}

// Changes system in a fixed order: permissions reopened, main window switched, tree rebuilt, ticks
// shown. The main window goes before the tree because the user items are read for the system
// selected there.
void TEdicaoGrupoOperadorSF::SelecionarSistema(QListWidgetItem *item)
{
    try {
        // Unapplied changes belong to the system on screen. The click has already moved the list,
        // so the row goes back to that system before the error is raised.
        if (btnAplicar && btnAplicar->isEnabled()) {
            for (int i = 0; i < lstModulos->count(); ++i)
                if (CodigoDoSistema(lstModulos->item(i)->text()) == SistemaEscolhido)
                    lstModulos->setCurrentRow(i);
            throw EErro(QStringLiteral("É necessário aplicar anter de selecionar outro módulo"));
        }
        const QString codigo = item ? CodigoDoSistema(item->text()) : QString();
        // A caption that names no system keeps the present choice.
        if (!codigo.isEmpty())
            SistemaEscolhido = codigo;
        qryPermissoes.close();
        qryPermissoes.open();
        TJanelaPrincipal *principal = JanelaPrincipal();
        if (principal && principal->ObterSistemaSelecionado() != SistemaEscolhido)
            principal->SelecionarSistemaPorCodigo(SistemaEscolhido);
        MontarMenu();
        // Needed although the reopening already showed the access once: that was on the former
        // tree, and the new one starts with everything unticked.
        MostrarAcesso();
    } catch (const std::exception &e) {
        MostrarExcecaoPadrao(e);
    }
}

void AbrirEdicaoGrupoOperadorSF(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TEdicaoGrupoOperadorSF(ui::mainWindow(), std::move(solicitante)));
}
