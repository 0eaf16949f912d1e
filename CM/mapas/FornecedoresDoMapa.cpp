/*
 * Two modal dialogs let the operator add suppliers to a quotation map or take one out of it, and
 * two functions in namespace cm run them. Each function refuses a map number of zero or less,
 * calls Preparar to load the grids, shows the dialog and reads the choice back from the grids
 * after OK. The dialogs only read from the database; the change goes to TMapaCotacao through
 * GravarEReler, which then has the caller show the map again. Both grids keep their key in the
 * Qt::UserRole of column 0, the supplier number in one and NUMMAPIT in the other, and the readers
 * rely on that key and not on the visible text.
 */
#include "CM/mapas/FornecedoresDoMapa.h"

#include "CM/mapas/ControlesDoMapa_p.h"
#include "CM/mapas/MapaCotacao.h"
#include "CM/mapas/SqlDoMapa_p.h"
#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/ui/Modal.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTableView>
#include <QStandardItemModel>
#include <QCompleter>
#include <QVBoxLayout>

#include <functional>
#include <set>

namespace {

using namespace cm::sqlmapa;

// The supplier's data with its first contact, by name, of the purchasing sector; the contacts
// are read through the administrator's connection.
void CompletarContato(cm::FornecedorDoMapa &f)
{
    if (!ModuloDados)
        return;
    // Only the first row is used, so of two contacts "Ana" and "Bruno" in that sector the supplier
    // gets Ana. With no row the contact and telephone stay as the caller left them.
    const auto k = ler(ModuloDados->EmpresaAdm,
                       QString::fromUtf8("select k.Nome, k.Telefone from CONTATOS k\n"
                                         "where k.Numcad = :F and k.Setor = (select min([SetorMapaCotação]) from PEMPRESA)\n"
                                         "order by k.Nome"),
                       {{QStringLiteral("F"), f.Numero}});
    if (k->isEmpty())
        return;
    f.Contato = valor(*k, QStringLiteral("Nome")).toString().trimmed();
    f.Telefone = valor(*k, QStringLiteral("Telefone")).toString().trimmed();
}

// The dataset must stand on a row that carries FORNECEDOR, NOMECAD and SIGLAFOR. Each call also
// runs the contact query, so filling a list of 20 suppliers costs 20 further reads.
cm::FornecedorDoMapa FornecedorDaLinha(const db::Dataset &d)
{
    cm::FornecedorDoMapa f;
    f.Numero = valor(d, QStringLiteral("FORNECEDOR")).toInt();
    f.Nome = valor(d, QStringLiteral("NOMECAD")).toString().trimmed();
    f.Sigla = valor(d, QStringLiteral("SIGLAFOR")).toString().trimmed();
    CompletarContato(f);
    return f;
}

// The order must match TitulosDosFornecedores, and the delegate and CelulaAlterada count on it
// too: 0 is the number, 1 the name, 2 the short name.
QStringList ColunasDoFornecedor(const cm::FornecedorDoMapa &f)
{
    return {QString::number(f.Numero), f.Nome, f.Sigla, f.Contato, f.Telefone};
}

const QStringList &TitulosDosFornecedores()
{
    static const QStringList t{QString::fromUtf8("Número"), QStringLiteral("Nome"), QStringLiteral("Sigla"), QStringLiteral("Contato"),
                               QStringLiteral("Telefone")};
    return t;
}

// The service writes the choice under the hourglass; the map is shown again also after an error.
template <class Gravar>
void GravarEReler(const std::function<void()> &reler, Gravar gravar)
{
    TAmpulheta ampulheta;
    try {
        gravar();
    } catch (...) {
        // The reread comes before the rethrow, so the window shows what is really stored by the
        // time the caller receives the service's own exception.
        reler();
        throw;
    }
    reler();
}

// "Nome" and "Sigla" of the adding list offer the suppliers as typed, or all of them on F4 or
// Alt+Down, with their number, the other of the two and their contact; the one chosen goes by
// its number to the row's first cell, which fills the row. Text that names none is looked up
// as typed.
class EscolhaDoFornecedor : public QStyledItemDelegate {
public:
    // The list is held by reference and read again for each editor, so it may still be closed
    // here; it has to outlive the editing, not be ready at construction.
    EscolhaDoFornecedor(QObject *dono, db::Dataset &lista) : QStyledItemDelegate(dono), lista_(lista) {}

    QWidget *createEditor(QWidget *pai, const QStyleOptionViewItem &opcao, const QModelIndex &indice) const override
    {
        // The base class makes the editor in every case. Column 0, an editor that is no line edit
        // and a list not yet opened keep it as it is, without suggestions.
        QWidget *editor = QStyledItemDelegate::createEditor(pai, opcao, indice);
        auto *texto = qobject_cast<QLineEdit *>(editor);
        if ((indice.column() != 1 && indice.column() != 2) || !texto || !lista_.isActive())
            return editor;
        const bool porNome = indice.column() == 1;
        texto->setObjectName(porNome ? QStringLiteral("edtNome") : QStringLiteral("edtSigla"));
        // The model, and below it the completer, belong to the editor and are destroyed with it,
        // so each edit builds its suggestions afresh from the list.
        auto *modelo = new QStandardItemModel(0, 5, texto);
        modelo->setHorizontalHeaderLabels({porNome ? QStringLiteral("Nome") : QStringLiteral("Sigla"), QString::fromUtf8("Número"),
                                           porNome ? QStringLiteral("Sigla") : QStringLiteral("Nome"), QStringLiteral("Contato"),
                                           QStringLiteral("Telefone")});
        const auto campo = [this](const char *nome) { return lista_.fieldByName(QString::fromLatin1(nome)).asString().trimmed(); };
        // The scan moves the cursor of the shared dataset and leaves it at the end, which is why
        // it starts with first() each time.
        for (lista_.first(); !lista_.eof(); lista_.next()) {
            QList<QStandardItem *> linha;
            // The column being edited comes first because QCompleter matches on column 0 unless
            // told otherwise. Editing "Sigla" therefore gives short name, number, name, contact
            // and telephone.
            for (const char *c : {porNome ? "NOMECAD" : "SIGLAFOR", "FORNECEDOR", porNome ? "SIGLAFOR" : "NOMECAD", "Contato", "Telefone"})
                linha << new QStandardItem(campo(c));
            // The number travels with the first cell, where the activated handler below picks it
            // up whichever column of the popup was clicked.
            linha.front()->setData(lista_.fieldByName(QStringLiteral("FORNECEDOR")).asInteger(), Qt::UserRole);
            if (!linha.front()->text().isEmpty())
                modelo->appendRow(linha);
        }
        auto *completar = new QCompleter(modelo, texto);
        completar->setObjectName(QStringLiteral("cmpFornecedores"));
        completar->setCaseSensitivity(Qt::CaseInsensitive);
        completar->setCompletionMode(QCompleter::PopupCompletion);
        auto *lista = new QTableView;
        lista->setSelectionBehavior(QAbstractItemView::SelectRows);
        lista->verticalHeader()->hide();
        lista->setShowGrid(false);
        // The completer takes ownership of the view here, which is why the table was created
        // without a parent.
        completar->setPopup(lista);
        lista->setMinimumWidth(480);
        texto->setCompleter(completar);
        // the supplier chosen, while the text is still the one chosen
        QObject::connect(completar, qOverload<const QModelIndex &>(&QCompleter::activated), texto, [texto](const QModelIndex &i) {
            // The number and the text chosen are kept as properties of the editor, because the
            // delegate serves all the cells and setModelData sees only the editor when the edit
            // ends.
            texto->setProperty("fornecedor", i.siblingAtColumn(0).data(Qt::UserRole));
            texto->setProperty("escolhido", i.siblingAtColumn(0).data().toString());
        });
        return texto;
    }
    void setModelData(QWidget *editor, QAbstractItemModel *modelo, const QModelIndex &indice) const override
    {
        auto *texto = qobject_cast<QLineEdit *>(editor);
        // An editor without the property gives 0, which means nothing was chosen from the popup.
        const int numero = texto ? texto->property("fornecedor").toInt() : 0;
        // The choice counts only while the text is unchanged. If supplier 12 "Alfa" is picked and
        // the text is then edited to "Alfa Sul", the number is ignored and "Alfa Sul" is stored in
        // the edited cell. Left as picked, "12" goes to column 0, and that change makes
        // CelulaAlterada look the supplier up by number, so two suppliers of the same name are not
        // confused.
        if (numero > 0 && texto->text() == texto->property("escolhido").toString())
            modelo->setData(indice.siblingAtColumn(0), QString::number(numero));
        else
            QStyledItemDelegate::setModelData(editor, modelo, indice);
    }
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::KeyPress) {
            auto *tecla = static_cast<QKeyEvent *>(evento);
            auto *texto = qobject_cast<QLineEdit *>(objeto);
            if (texto && texto->completer()
                && (tecla->key() == Qt::Key_F4 || (tecla->key() == Qt::Key_Down && tecla->modifiers().testFlag(Qt::AltModifier)))) {
                // The prefix is taken from the present text, so an empty cell opens the whole list
                // and "al" only the entries that begin with it. Returning true keeps the key from
                // the editor's normal handling.
                texto->completer()->setCompletionPrefix(texto->text());
                texto->completer()->complete();
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(objeto, evento);
    }

private:
    db::Dataset &lista_;
};

}

namespace cm {

// Finds one supplier from free text, or nothing when the text is blank or matches none.
// CelulaAlterada uses it for whichever of the three columns was typed into.
std::optional<FornecedorDoMapa> BuscarFornecedorDoMapa(db::Connection &c, const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    const QString colunas = QStringLiteral("select f.FORNECEDOR, c.NOMECAD, f.SIGLAFOR from FORNEC f join CADASTRO c on c.NUMCAD = f.FORNECEDOR\n");
    bool numerico = false;
    // Text that reads as an int is searched as a supplier number only; "450" is never tried as a
    // name. Digits too large for an int fail the conversion and are searched as text.
    const int n = t.toInt(&numerico);
    std::unique_ptr<db::Dataset> d;
    if (numerico) {
        d = ler(c, colunas + QStringLiteral("where f.FORNECEDOR = :N"), {{QStringLiteral("N"), n}});
    } else {
        // whole short name or name first, then the start of the name; both compared as the columns do, ignoring case
        d = ler(c, colunas + QStringLiteral("where f.SIGLAFOR = :T or c.NOMECAD = :T order by c.NOMECAD, f.FORNECEDOR"),
                {{QStringLiteral("T"), t}});
        // The looser search runs only when no whole name or short name matched, so an exact "Alfa"
        // wins over "Alfa Sul". A % typed by the operator is removed and one is added at the end:
        // "al%fa" becomes "alfa%".
        if (d->isEmpty())
            d = ler(c, colunas + QStringLiteral("where c.NOMECAD like :T order by c.NOMECAD, f.FORNECEDOR"),
                    {{QStringLiteral("T"), QString(t).replace(u'%', QString()) + u'%'}});
    }
    if (d->isEmpty())
        return std::nullopt;
    // Several matches are settled by the query's order, and the first name, then the lowest
    // number, is the one returned.
    return FornecedorDaLinha(*d);
}

}

// ---- what both windows share ----

void TProdutosDoMapaFornecedores::Montar(QDialog *janela, const QString &titulo, bool fornecedoresEditaveis, const QString &caixa,
                                         const QStringList &produtos)
{
    // Creates the widgets that the other methods of both windows use, so each constructor calls it
    // before touching a grid or the box.
    janela->setWindowTitle(titulo);
    janela->setModal(true);
    janela->resize(620, 480);
    auto *l = new QVBoxLayout(janela);
    l->addWidget(new QLabel(QStringLiteral("Fornecedores"), janela));
    grdFornecedores = cm::controles::Grade(janela, "grdFornecedores", TitulosDosFornecedores(), !fornecedoresEditaveis);
    l->addWidget(grdFornecedores, 1);
    cbxApenasMarcados = new QCheckBox(caixa, janela);
    cbxApenasMarcados->setObjectName(QStringLiteral("cbxApenasMarcados"));
    l->addWidget(cbxApenasMarcados);
    // rows are marked one by one with a click
    grdProdutos = cm::controles::Grade(janela, "grdProdutos", produtos);
    grdProdutos->setSelectionMode(QAbstractItemView::MultiSelection);
    // The products can be marked only while the box is ticked; the toggled connection below keeps
    // the two in step. The grid starts disabled because the box starts unticked.
    grdProdutos->setEnabled(false);
    l->addWidget(grdProdutos, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    btnOk = new QPushButton(QStringLiteral("OK"), janela);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), janela);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    botoes->addWidget(btnOk);
    botoes->addWidget(btnCancelar);
    l->addLayout(botoes);
    QObject::connect(cbxApenasMarcados, &QCheckBox::toggled, grdProdutos, &QWidget::setEnabled);
    QObject::connect(btnOk, &QPushButton::clicked, janela, &QDialog::accept);
    QObject::connect(btnCancelar, &QPushButton::clicked, janela, &QDialog::reject);
}

bool TProdutosDoMapaFornecedores::ApenasMarcados() const
{
    return cbxApenasMarcados->isChecked();
}

// Returns the NUMMAPIT of the marked rows in grid order, whatever the order of the clicks: marking
// row 4 and then row 1 gives the items of rows 1 and 4. Marks survive when the box is unticked, so
// a caller must ask ApenasMarcados before using them.
std::vector<qint64> TProdutosDoMapaFornecedores::ItensMarcados() const
{
    std::vector<qint64> r;
    if (!grdProdutos || !grdProdutos->selectionModel())
        return r;
    std::set<int> linhas;
    for (const QModelIndex &i : grdProdutos->selectionModel()->selectedRows())
        linhas.insert(i.row());
    for (int l : linhas)
        if (const QTableWidgetItem *c = grdProdutos->item(l, 0))
            r.push_back(c->data(Qt::UserRole).toLongLong());
    return r;
}

// Lists the items of the map, or with a supplier above 0 only those for which that supplier has a
// MapcotSI row. A supplier of 0 means no filter, not an empty list.
void TProdutosDoMapaFornecedores::LerProdutos(db::Connection &c, int mapa, int fornecedor)
{
    // an item without product is described by its complement
    const QString sql = QStringLiteral(
        "select i.NUMMAPIT, i.NUMREF, r.Codref, case when i.NUMREF is null then i.COMPLEMENT else r.Ident end as DESCRICAO, r.Unidade\n"
        "from MapcotIt i left join REF r on r.Numref = i.NUMREF\n"
        "where i.NUMMAP = :M%1 order by i.NUMMAPIT")
                            .arg(fornecedor > 0 ? QStringLiteral(" and exists (select 1 from MapcotSI s where s.NUMMAPIT = i.NUMMAPIT and s.FORNECEDOR = :F)")
                                                : QString());
    // F is bound only when the filter was put into the text, so that the parameters match the
    // placeholders of the statement.
    QVariantMap parametros{{QStringLiteral("M"), mapa}};
    if (fornecedor > 0)
        parametros.insert(QStringLiteral("F"), fornecedor);
    const auto d = ler(c, sql, parametros);
    grdProdutos->clearSelection();
    grdProdutos->setRowCount(0);
    for (int n = 0; !d->eof(); d->next(), ++n) {
        grdProdutos->insertRow(n);
        QStringList colunas{cm::controles::Texto(valor(*d, QStringLiteral("NUMREF"))), cm::controles::Texto(valor(*d, QStringLiteral("Codref"))),
                            valor(*d, QStringLiteral("DESCRICAO")).toString().trimmed(), valor(*d, QStringLiteral("Unidade")).toString().trimmed()};
        // Only the removal window gives its product grid a fifth column, "Item"; the adding window
        // has four and gets no value for it.
        if (grdProdutos->columnCount() > 4)
            colunas << cm::controles::Texto(valor(*d, QStringLiteral("NUMMAPIT")));
        // The item's own key goes with the row, not NUMREF, which may be null and does not
        // identify a line of the map.
        cm::controles::Linha(grdProdutos, n, colunas, valor(*d, QStringLiteral("NUMMAPIT")));
    }
}

// ---- adding ----

TEdicaoMapaInclusaoFornecedores::TEdicaoMapaInclusaoFornecedores(QWidget *dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("EdicaoMapaInclusaoFornecedores"));
    Montar(this, QString::fromUtf8("Novos fornecedores para o mapa número "), true,
           QStringLiteral("Incluir estes fornecedores apenas para os produtos marcados abaixo:"),
           {QString::fromUtf8("Número"), QString::fromUtf8("Código"), QString::fromUtf8("Descrição"), QStringLiteral("Unidade")});
    grdFornecedores->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    grdFornecedores->installEventFilter(this);
    // The view does not take ownership of a delegate, hence the grid as its parent.
    // qryFornecedores is still closed at this point; until Preparar opens it the editors come
    // without suggestions.
    grdFornecedores->setItemDelegate(new EscolhaDoFornecedor(grdFornecedores, qryFornecedores));
    connect(grdFornecedores, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *c) { CelulaAlterada(c); });
    LinhaVazia();
}

// Must run before the window is shown, and needs ModuloDados. It empties the supplier list, so the
// same window can be prepared again for another map.
void TEdicaoMapaInclusaoFornecedores::Preparar(int mapa)
{
    mapa_ = mapa;
    setWindowTitle(QString::fromUtf8("Novos fornecedores para o mapa número ") + QString::number(mapa));
    {
        const QSignalBlocker bloqueio(grdFornecedores);
        grdFornecedores->setRowCount(0);
    }
    LinhaVazia();
    // the suppliers offered by "Nome" and "Sigla", with their contact in the purchasing sector
    qryFornecedores.close();
    qryFornecedores.setConnection(&ModuloDados->EmpresaAdm);
    qryFornecedores.setLockType(db::LockType::ReadOnly);
    // The inner min(k2.Nome) picks the contact that CompletarContato would find first by name, so
    // the popup and the filled row show the same person. The left join keeps suppliers that have
    // no contact in that sector.
    qryFornecedores.setSql(QString::fromUtf8(
        "select f.FORNECEDOR, c.NOMECAD, f.SIGLAFOR, k.Nome as Contato, k.Telefone\n"
        "from FORNEC f join CADASTRO c on c.NUMCAD = f.FORNECEDOR\n"
        "left join CONTATOS k on k.Numcad = f.FORNECEDOR and k.Setor = (select min([SetorMapaCotação]) from PEMPRESA)\n"
        "  and k.Nome = (select min(k2.Nome) from CONTATOS k2 where k2.Numcad = k.Numcad and k2.Setor = k.Setor)\n"
        "order by c.NOMECAD, f.FORNECEDOR"));
    qryFornecedores.open();
    LerProdutos(ModuloDados->Empresa, mapa);
}

// Gives the suppliers in the order of the rows. Rows with number 0, blank or with text that named
// nobody, are left out, and a repeated supplier counts once: rows 12, 0, 7, 12 give 12, 7.
std::vector<int> TEdicaoMapaInclusaoFornecedores::Fornecedores() const
{
    std::vector<int> r;
    std::set<int> vistos;
    for (int l = 0; l < grdFornecedores->rowCount(); ++l) {
        const QTableWidgetItem *c = grdFornecedores->item(l, 0);
        const int f = c ? c->data(Qt::UserRole).toInt() : 0;
        if (f > 0 && vistos.insert(f).second)
            r.push_back(f);
    }
    return r;
}

// Keeps a row free at the end of the list for the next supplier. A last row without a supplier
// number already serves, even if it still shows unrecognised text, so repeated calls do not pile
// up blank rows.
void TEdicaoMapaInclusaoFornecedores::LinhaVazia()
{
    const int n = grdFornecedores->rowCount();
    if (n > 0 && grdFornecedores->item(n - 1, 0) && grdFornecedores->item(n - 1, 0)->data(Qt::UserRole).toInt() <= 0)
        return;
    // Filling the new row would otherwise raise itemChanged and send its empty cells through
    // CelulaAlterada.
    const QSignalBlocker bloqueio(grdFornecedores);
    grdFornecedores->insertRow(n);
    cm::controles::Linha(grdFornecedores, n, {QString(), QString(), QString(), QString(), QString()}, 0, {0, 1, 2});
}

// Turns the text of one changed cell into a whole supplier row. It runs for typing, for a choice
// from the popup and for DigitarFornecedor alike; contact and telephone, columns 3 and 4, are
// results and start no search.
void TEdicaoMapaInclusaoFornecedores::CelulaAlterada(QTableWidgetItem *celula)
{
    if (preenchendo_ || !celula || celula->column() > 2)
        return;
    const int linha = celula->row();
    const std::optional<cm::FornecedorDoMapa> f = cm::BuscarFornecedorDoMapa(ModuloDados->Empresa, celula->text());
    // The row is rewritten in the grid whose change is being handled. The flag and the blocked
    // signals keep those writes from starting this method again.
    preenchendo_ = true;
    {
        const QSignalBlocker bloqueio(grdFornecedores);
        if (f) {
            cm::controles::Linha(grdFornecedores, linha, ColunasDoFornecedor(*f), f->Numero, {0, 1, 2});
        } else {
            // what names no supplier leaves the row out of the list
            const QString texto = celula->text();
            // Number 0 replaces any supplier the row held before, so changing a valid name into an
            // unknown one also withdraws the earlier supplier. The typed text alone is put back
            // for the operator to see.
            cm::controles::Linha(grdFornecedores, linha, {QString(), QString(), QString(), QString(), QString()}, 0, {0, 1, 2});
            grdFornecedores->item(linha, celula->column())->setText(texto);
        }
    }
    preenchendo_ = false;
    // If the last row has just received a supplier a new blank one follows; if the text named
    // nobody, that row is still the free one and nothing is added.
    LinhaVazia();
}

// Enters a supplier from code by the same route as the keyboard: setText raises itemChanged and
// CelulaAlterada does the lookup. The column must be 0, 1 or 2 for that lookup to happen.
// Unrecognised text left in the last row is replaced.
void TEdicaoMapaInclusaoFornecedores::DigitarFornecedor(const QString &texto, int coluna)
{
    LinhaVazia();
    const int linha = grdFornecedores->rowCount() - 1;
    grdFornecedores->setCurrentCell(linha, coluna);
    grdFornecedores->item(linha, coluna)->setText(texto);
}

void TEdicaoMapaInclusaoFornecedores::ExcluirFornecedorDaLista(int linha)
{
    // currentRow() is -1 when the grid has no current cell, so Delete then does nothing here.
    if (linha < 0 || linha >= grdFornecedores->rowCount())
        return;
    {
        const QSignalBlocker bloqueio(grdFornecedores);
        grdFornecedores->removeRow(linha);
    }
    // Removing the last row may take away the free one, so it is restored at once.
    LinhaVazia();
}

bool TEdicaoMapaInclusaoFornecedores::eventFilter(QObject *objeto, QEvent *evento)
{
    // while a cell is typed into the keys go to its editor, not to the grid
    if (objeto == grdFornecedores && evento->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(evento)->key() == Qt::Key_Delete) {
        ExcluirFornecedorDaLista(grdFornecedores->currentRow());
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

// ---- removing ----

TEdicaoMapaExclusaoFornecedores::TEdicaoMapaExclusaoFornecedores(QWidget *dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("EdicaoMapaExclusaoFornecedores"));
    // The fifth product title, "Item", is what makes LerProdutos add the item key as a visible
    // column.
    Montar(this, QString::fromUtf8("Exclui fornecedores do mapa número "), false,
           QStringLiteral("Excluir estes fornecedores apenas para os produtos marcados abaixo:"),
           {QString::fromUtf8("Número"), QString::fromUtf8("Código"), QString::fromUtf8("Descrição"), QStringLiteral("Unidade"), QStringLiteral("Item")});
    // The signal also comes when the current cell moves sideways; only a change of row means
    // another supplier and a new read of the products.
    connect(grdFornecedores, &QTableWidget::currentCellChanged, this, [this](int atual, int, int anterior, int) {
        if (atual != anterior)
            LerProdutosDoFornecedor();
    });
}

void TEdicaoMapaExclusaoFornecedores::Preparar(int mapa)
{
    // Has to be set before the products are read, because LerProdutosDoFornecedor takes the map
    // from this field.
    mapa_ = mapa;
    setWindowTitle(QString::fromUtf8("Exclui fornecedores do mapa número ") + QString::number(mapa));
    // the registered suppliers with a bid in the map
    const auto d = ler(ModuloDados->Empresa,
                       QStringLiteral("select f.FORNECEDOR, c.NOMECAD, f.SIGLAFOR from FORNEC f join CADASTRO c on c.NUMCAD = f.FORNECEDOR\n"
                                      "where exists (select 1 from MapcotSI s join MapcotIt i on i.NUMMAPIT = s.NUMMAPIT\n"
                                      "              where i.NUMMAP = :M and s.FORNECEDOR = f.FORNECEDOR)\n"
                                      "order by c.NOMECAD, f.FORNECEDOR"),
                       {{QStringLiteral("M"), mapa}});
    {
        // With signals blocked, filling the grid and choosing the first row do not trigger product
        // reads; the single call at the end of the method does that, also when the map has no
        // supplier.
        const QSignalBlocker bloqueio(grdFornecedores);
        grdFornecedores->setRowCount(0);
        for (int n = 0; !d->eof(); d->next(), ++n) {
            grdFornecedores->insertRow(n);
            const cm::FornecedorDoMapa f = FornecedorDaLinha(*d);
            cm::controles::Linha(grdFornecedores, n, ColunasDoFornecedor(f), f.Numero);
        }
        if (grdFornecedores->rowCount() > 0)
            grdFornecedores->setCurrentCell(0, 0);
    }
    LerProdutosDoFornecedor();
}

// The supplier to remove is the current row, one at a time; 0 means that there is none.
int TEdicaoMapaExclusaoFornecedores::Fornecedor() const
{
    const int l = grdFornecedores->currentRow();
    const QTableWidgetItem *c = l >= 0 ? grdFornecedores->item(l, 0) : nullptr;
    return c ? c->data(Qt::UserRole).toInt() : 0;
}

void TEdicaoMapaExclusaoFornecedores::LerProdutosDoFornecedor()
{
    const int f = Fornecedor();
    // The grid is emptied here because LerProdutos treats 0 as no filter and would list all the
    // items of the map under no supplier.
    if (f <= 0) {
        grdProdutos->clearSelection();
        grdProdutos->setRowCount(0);
        return;
    }
    LerProdutos(ModuloDados->Empresa, mapa_, f);
}

namespace cm {

// Returns true only after the service has written and the map was reread; cancelling returns false
// with nothing changed. An error of the service reaches the caller as an exception, after reler
// has run.
bool IncluirFornecedoresNoMapa(QWidget *dono, TMapaCotacao &servico, int mapa, const std::function<void()> &reler)
{
    if (mapa <= 0)
        throw EErro(QString::fromUtf8("Não há mapa de cotação definido"));
    TEdicaoMapaInclusaoFornecedores janela(dono);
    janela.Preparar(mapa);
    if (ui::runModal(&janela) != int(ui::ModalResult::Ok))
        return false;
    const std::vector<qint64> marcados = janela.ItensMarcados();
    // the box ticked with nothing marked concerns no item
    if (janela.ApenasMarcados() && marcados.empty())
        return false;
    // An empty item list is how "no restriction" is passed on. With items 51, 52 and 53 and only
    // 52 marked, a ticked box sends {52} and an unticked one sends an empty list, the mark being
    // ignored. That is why the ticked box with no marks had to return earlier: it would look the
    // same as no restriction.
    GravarEReler(reler, [&] { servico.AdicionarFornecedores(mapa, janela.Fornecedores(), janela.ApenasMarcados() ? marcados : std::vector<qint64>{}); });
    return true;
}

bool ExcluirFornecedorDoMapa(QWidget *dono, TMapaCotacao &servico, int mapa, const std::function<void()> &reler)
{
    if (mapa <= 0)
        throw EErro(QString::fromUtf8("Não há mapa de cotação definido"));
    TEdicaoMapaExclusaoFornecedores janela(dono);
    janela.Preparar(mapa);
    if (ui::runModal(&janela) != int(ui::ModalResult::Ok))
        return false;
    // The window is closed but still exists, so its grids can be read after runModal returns.
    const int fornecedor = janela.Fornecedor();
    const std::vector<qint64> marcados = janela.ItensMarcados();
    // A map without suppliers leaves no current row, so OK ends here without calling the service.
    // A ticked box without marks stops too, since the empty list would stand for the supplier's
    // whole participation.
    if (fornecedor <= 0 || (janela.ApenasMarcados() && marcados.empty()))
        return false;
    GravarEReler(reler, [&] { servico.RemoverFornecedor(mapa, fornecedor, janela.ApenasMarcados() ? marcados : std::vector<qint64>{}); });
    return true;
}

}
