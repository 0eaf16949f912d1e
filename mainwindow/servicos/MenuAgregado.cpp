/*
 * Builds the rows of MenuAgr into the menu bar, takes them out again and runs the routine behind a
 * clicked item. AtualizarMenuAgregado removes the old items and then calls MontarMenuAgregado,
 * which records bar, system and description in one static state before it fills the top-level
 * menus, because the level queries read the system from that state. An item keeps its key and
 * requester name in its object name: the click decodes them, reads the routine by key and hands
 * over to ExecutarPrograma. Removal recognises its items by the prefix of the same name.
 */
#include "mainwindow/servicos/MenuAgregado.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Identificadores.h"
#include "Repositorio/core/Log.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarExcecao.h"
#include "Repositorio/custom/LibCamposAgregados.h"
#include "mainwindow/servicos/ConversaoDoMenu.h"
#include "mainwindow/servicos/ExecutarPrograma.h"
#include "mainwindow/servicos/Menu.h"
#include "mainwindow/servicos/MenuAgr.h"
#include "platform/db/Dataset.h"
#include "platform/ui/Ownership.h"
#include "platform/ui/Tag.h"

#include <QAction>
#include <QList>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSet>
#include <QStringList>

namespace {
struct TEstadoDoMenuAgregado {
    // A QPointer, so it turns null by itself when the bar is destroyed and a later removal with it
    // does nothing.
    QPointer<QMenuBar> menu;
    QString sistema;
    QString descricao;
};
TEstadoDoMenuAgregado &estadoDoMenuAgregado()
{
    // Constructed at the first call and returned by reference: the assignment in
    // MontarMenuAgregado changes what the query and the three getters see.
    static TEstadoDoMenuAgregado e;
    return e;
}

// Made at the first build and kept for the whole run.
TCliqueDeMenu *cliqueDoMenuAgregado()
{
    static TCliqueDeMenu *clique = new TCliqueDeMenu;
    return clique;
}

// Appends one level's rows under `pai` and, below each, its own level. `acima` holds the keys
// on the way down, so a stored loop of parents cannot recurse for ever.
void anexarNivelAgregado(QMenu *pai, const QString &grupo, db::Dataset &nivel, QSet<int> acima)
{
    for (nivel.first(); !nivel.eof(); nivel.next()) {
        const int id = nivel.fieldByName(QStringLiteral("idMenuAgr")).asInteger();
        // Example: at the first level `acima` is empty, below item 5 it is {5}, and below its
        // child 12 it is {5, 12}. A row 5 found there is skipped instead of opening its level
        // again.
        if (acima.contains(id))
            continue;
        const QString nome = NomeDoItemDoMenuAgregado(id, nivel.fieldByName(QStringLiteral("Nome")).asString());
        const QString legenda = nivel.fieldByName(QStringLiteral("Legenda")).asString();
        const QString dica = nivel.fieldByName(QStringLiteral("Hint")).asString();
        const bool temRotina = !nivel.fieldByName(QStringLiteral("fkPrgAgr")).isNull();
        // Opened before the component is made, since having rows below decides between a submenu
        // and a plain action. The same dataset then feeds the recursion, so the level is not
        // queried twice.
        auto filhos = AbrirItensDoGrupo(grupo, id);
        QMenu *sub = nullptr;
        QAction *item = nullptr;
        if (!filhos->isEmpty()) {
            sub = new QMenu(legenda, pai);
            sub->setObjectName(nome);
            pai->addMenu(sub);
            // The submenu's own action stands for the item from here on, so name, tips, tag and
            // owner are set the same way in both cases.
            item = sub->menuAction();
        } else {
            item = new QAction(legenda, pai);
            pai->addAction(item);
        }
        // The click has no other link to the row than this name, and removal looks for its prefix
        // on the action, not on the submenu.
        item->setObjectName(nome);
        item->setToolTip(dica);
        item->setStatusTip(dica);
        ui::setTag(item, 0);
        // What a routine started from the item creates belongs to the menu it hangs under.
        ui::setOwner(item, pai);
        if (temRotina) {
            RegistrarItemDinamico(item, [](QAction *clicado) { cliqueDoMenuAgregado()->OnClickNoItemDoMenu(clicado); });
            // The item is also the context of the connection, which ends with it, so the captured
            // pointer is not used after the item is deleted.
            QObject::connect(item, &QAction::triggered, item, [item] { ExecutarItemDoMenu(item->objectName(), item); });
        } else {
            RegistrarItemDinamico(item, {});
        }
        if (sub) {
            // A copy for each branch: the keys of one item's descendants must not hide rows below
            // its siblings.
            QSet<int> abaixo = acima;
            abaixo.insert(id);
            anexarNivelAgregado(sub, grupo, *filhos, abaixo);
        }
    }
}

// The components an item and everything below it own, but for the sub-items themselves, which
// go with their menus.
void coletarPossuidosDoItemAgregado(QAction *item, QList<QPointer<QObject>> &possuidos)
{
    // Sub-items are owned by the menu they hang under, so they turn up among the owned components
    // too. They are left out by their prefix because deleting that menu already deletes them.
    auto juntar = [&possuidos](const QObject *dono) {
        for (QObject *o : ui::ownedComponents(dono))
            if (!EhItemDoMenuAgregado(o->objectName()))
                possuidos.append(o);
    };
    juntar(item);
    if (QMenu *sub = item->menu()) {
        juntar(sub);
        for (QAction *filho : sub->actions())
            coletarPossuidosDoItemAgregado(filho, possuidos);
    }
}
}

QMenuBar *MenuDaUltimaMontagem() { return estadoDoMenuAgregado().menu; }
QString SistemaDaUltimaMontagem() { return estadoDoMenuAgregado().sistema; }
QString DescricaoDaUltimaMontagem() { return estadoDoMenuAgregado().descricao; }

std::unique_ptr<db::Dataset> AbrirItensDoGrupo(const QString &grupo, int pai)
{
    return AbrirItensDoGrupo(grupo, pai, estadoDoMenuAgregado().sistema);
}

// The dataset is returned open and belongs to the caller. ModuloDados must exist;
// MontarMenuAgregado returns early when it does not.
std::unique_ptr<db::Dataset> AbrirItensDoGrupo(const QString &grupo, int pai, const QString &sistema)
{
    auto itens = std::make_unique<db::Dataset>(QStringLiteral("qryMenuAgr"));
    itens->setConnection(&ModuloDados->EmpresaAdm);
    itens->setLockType(db::LockType::ReadOnly);
    // The first level needs its own condition, as "MenuDe=null" would match no row in SQL: parent
    // 0 gives "MenuDe is null", parent 12 gives "MenuDe=12". The parent is an integer and can go
    // into the text; group and system are bound as parameters.
    itens->setSql(QStringList{
        QStringLiteral("select * from MenuAgr where Grupo=:Grupo and (Modulo=:Modulo or Modulo is null) and"),
        pai == 0 ? QStringLiteral("MenuDe is null") : QStringLiteral("MenuDe=%1").arg(pai),
        QStringLiteral("order by Ordem")});
    itens->paramByName(QStringLiteral("Grupo")).setValue(grupo);
    itens->paramByName(QStringLiteral("Modulo")).setValue(sistema);
    itens->open();
    return itens;
}

QString NomeDoItemDoMenuAgregado(int idMenuAgr, const QString &nome)
{
    // Key 12 with the name "Rel_Mensal" gives "_MenuAgr_12_Rel_Mensal".
    // DecodificarItemDoMenuAgregado reads this form back, so the two must change together.
    return PrefixoDoMenuAgregado + QString::number(idMenuAgr) + u'_' + nome;
}

TItemDoMenuAgregado DecodificarItemDoMenuAgregado(const QString &nomeDoComponente, std::source_location onde)
{
    QString resto = nomeDoComponente;
    if (resto.startsWith(PrefixoDoMenuAgregado))
        resto.remove(0, PrefixoDoMenuAgregado.size());
    // The first underscore ends the key, so the name itself may hold more of them: "12_Rel_Mensal"
    // splits at position 2 into key 12 and name "Rel_Mensal".
    const qsizetype sublinhado = resto.indexOf(u'_');
    if (sublinhado < 0)
        LevantarErro(QString(), onde);
    TItemDoMenuAgregado item;
    // toInt gives 0 for text that is not a number, so the test for 0 rejects both a malformed key
    // and a literal zero.
    item.idMenuAgr = resto.left(sublinhado).toInt();
    if (item.idMenuAgr == 0)
        LevantarErro(QStringLiteral("Opção de menu inválida"), onde);
    item.Nome = resto.mid(sublinhado + 1);
    return item;
}

void AtualizarMenuAgregado(QMenuBar *menu, const QString &sistema, const QString &descricao)
{
    // MontarMenuAgregado appends without looking for items already there, so without this step
    // each one would show twice.
    RemoverTodosOsItensAgregados(menu);
    MontarMenuAgregado(menu, sistema, descricao);
}

void MontarMenuAgregado(QMenuBar *menu, const QString &sistema, const QString &descricao)
{
    if (!ModuloDados)
        return;
    estadoDoMenuAgregado() = {menu, sistema, descricao};
    // A failed conversion wrote nothing and is tried again at the next build; the items that
    // exist are built meanwhile.
    try {
        ConverterMenuAntigo();
    } catch (const std::exception &e) {
        MostrarExcecaoNucleo(menu, e, QStringLiteral("MontarMenuAgregado"));
    }
    // Unlike the conversion, these two steps are outside the try: an exception here leaves the
    // build before any item is added.
    VincularFormAgrAosProgramas();
    GarantirColunaReembolsavel();
    if (menu)
        for (QAction *topo : menu->actions())
            if (QMenu *m = topo->menu())
                IncluirItensAgregados(m);
    // A visible editor mirrors the bar, so its tree is loaded again for the menu and system just
    // built.
    if (TMenuAgr *editor = JanelaMenuAgr(); editor && editor->isVisible())
        editor->CarregarArvore(menu, sistema, descricao);
}

void RemoverTodosOsItensAgregados(QMenuBar *menu)
{
    if (!menu)
        return;
    for (QAction *topo : menu->actions())
        if (QMenu *m = topo->menu())
            RemoverItensAgregados(m);
}

void RemoverItensAgregados(QMenu *topo)
{
    // actions() returns a copy of the list, so actions can be removed and deleted inside the loop.
    // The group's separator carries the prefix as well and goes with the items.
    for (QAction *item : topo->actions()) {
        if (!item->objectName().contains(PrefixoDoMenuAgregado))
            continue;
        // Gathered while the item and its submenus still exist, since the walk goes through them.
        // Deleting one component may destroy another in the list; its QPointer is then null and
        // the delete does nothing.
        QList<QPointer<QObject>> possuidos;
        coletarPossuidosDoItemAgregado(item, possuidos);
        topo->removeAction(item);
        for (const QPointer<QObject> &o : std::as_const(possuidos))
            delete o.data();
        // A submenu's action belongs to its menu and goes with it.
        if (QMenu *sub = item->menu(); sub && sub->menuAction() == item)
            delete sub;
        else
            delete item;
    }
}

void IncluirItensAgregados(QMenu *topo)
{
    // The caption is the only link between a top menu and its rows: it must equal the Grupo
    // column, so a changed caption no longer finds them.
    const QString grupo = RetirarAtalhoDaLegenda(topo->title());
    // A group without first-level rows gets no separator either.
    auto nivel = AbrirItensDoGrupo(grupo, 0);
    if (nivel->isEmpty())
        return;
    QAction *separador = topo->addSeparator();
    separador->setObjectName(PrefixoDoMenuAgregado + QStringLiteral("Sep") + CriarIdentificadorValido(nullptr, grupo));
    ui::setTag(separador, 0);
    anexarNivelAgregado(topo, grupo, *nivel, {});
}

void RenovarItensDoMenuSuperior(QMenu *topo)
{
    TMenuAgr *editor = JanelaMenuAgr();
    if (!editor || !editor->isVisible() || !editor->Alterado())
        return;
    // Only this menu is redone, for the system of the last build and without the conversion.
    // Removal comes first for the same reason as in AtualizarMenuAgregado.
    RemoverItensAgregados(topo);
    IncluirItensAgregados(topo);
}

void TCliqueDeMenu::OnClickNoItemDoMenu(QObject *sender)
{
    TAmpulheta ampulheta;
    auto *item = qobject_cast<QAction *>(sender);
    if (!item)
        LevantarErro(QStringLiteral("Método chamado de componente inválido"));
    // With "_MenuAgr_12_Rel_2" the name "Rel_2" passes the check below; "Relação" is stopped at
    // "ç", which is a letter but not below 128.
    const TItemDoMenuAgregado decodificado = DecodificarItemDoMenuAgregado(item->objectName());
    // The requester name becomes part of component names downstream.
    for (QChar c : decodificado.Nome)
        if (!(c == u'_' || (c.unicode() < 128 && c.isLetterOrNumber())))
            LevantarErro(QStringLiteral("A opção de menu '%1' não pode ser executada porque seu nome '%2' tem caracteres "
                                        "inválidos: use somente letras, dígitos e sublinhados")
                             .arg(RetirarAtalhoDaLegenda(item->text()), decodificado.Nome));
    // For items built here the owner is the menu they hang under; the parent serves only when no
    // owner is set.
    QObject *dono = ui::owner(item);
    ExecutarAcaoMenuAgr(dono ? dono : item->parent(), decodificado.idMenuAgr, decodificado.Nome);
}

void ExecutarAcaoMenuAgr(QObject *dono, int idMenuAgr, const QString &nomeSolicitante)
{
    if (!ModuloDados)
        LevantarErro(QStringLiteral("Opção de menu não encontrada"));
    db::Dataset item(QStringLiteral("qryMenuAgrDoItem"));
    item.setConnection(&ModuloDados->EmpresaAdm);
    item.setLockType(db::LockType::ReadOnly);
    // The routine is read at each click, not kept from the build: a row changed since then runs
    // its new routine, and a deleted one raises the error below.
    item.setSql(QStringLiteral("select fkPrgAgr from MenuAgr where idMenuAgr=:idMenuAgr"));
    item.paramByName(QStringLiteral("idMenuAgr")).setValue(idMenuAgr);
    item.open();
    if (item.isEmpty())
        LevantarErro(QStringLiteral("Opção de menu não encontrada"));
    const int idPrgAgr = item.field(0).asInteger();
    // Closed before the routine starts, so this read does not stay open while it runs.
    item.close();
    ExecutarPrograma(dono, idPrgAgr, nomeSolicitante);
}

QString ObterMenusDoPrograma(int idPrgAgr, int &quantidade)
{
    // Set before the query, so the caller has 0 and not an old count if opening raises.
    quantidade = 0;
    db::Dataset itens(QStringLiteral("qryMenusDoPrograma"));
    itens.setConnection(&ModuloDados->Empresa);
    itens.setLockType(db::LockType::ReadOnly);
    // the generic items (no system) first on every engine: PostgreSQL sorts nulls last
    itens.setSql(QStringList{QStringLiteral("select idMenuAgr, Modulo, Grupo, Legenda from MenuAgr where fkPrgAgr=:fkPrgAgr"),
                             QStringLiteral("order by case when Modulo is null then 0 else 1 end, Modulo, Grupo, Legenda")});
    itens.paramByName(QStringLiteral("fkPrgAgr")).setValue(idPrgAgr);
    itens.open();
    QStringList entradas;
    for (itens.first(); !itens.eof(); itens.next()) {
        // The code is trimmed so that padding from the column does not defeat the lookup.
        const TSistema *sistema = SistemaPorCodigo(itens.fieldByName(QStringLiteral("Modulo")).asString().trimmed());
        // A known system gives "12=System/Group/.../Caption"; without one the part before the
        // first slash is empty, as in "12=/Group/.../Caption".
        QString entrada = itens.fieldByName(QStringLiteral("idMenuAgr")).asString() + u'='
                          + (sistema ? QString::fromUtf8(sistema->Descricao) : QString()) + u'/'
                          + itens.fieldByName(QStringLiteral("Grupo")).asString() + QStringLiteral("/.../")
                          + itens.fieldByName(QStringLiteral("Legenda")).asString();
        // A quote inside an entry is doubled, so the list reads back as it was written.
        entrada.replace(u'"', QStringLiteral("\"\""));
        // The quotes keep a comma inside a caption from splitting the entry.
        entradas << u'"' + entrada + u'"';
    }
    quantidade = int(entradas.size());
    return entradas.join(u',');
}

bool EhItemDoMenuAgregado(const QString &nome) { return nome.startsWith(PrefixoDoMenuAgregado); }
