/*
 * Lets the user split one item's quantity among assets. InformarBensDestino gives the item a
 * temporary id, opens the dialog on it and, after OK, writes the sum of the destinations into
 * QTDE. The dialog works on its grid alone until btnOKClick validates the rows and hands them to
 * the editor, where Preparar and ObterTotalDoItem read them back by that id. LigarBensDestino
 * connects all this to the item grid through a menu action and an event filter that opens the
 * dialog in place of the cell editor.
 */
#include "Sf/itens/BensDestino.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Sf/itens/BuscarPedido.h"
#include "Sf/parcelas/ClassificacaoPorPedidos.h"
#include "Sf/itens/ExtrasDosItens.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/editor/LeituraDoDocumento_p.h"
#include "platform/db/Field.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace sf::leitura;

namespace {

using sf::leitura::kTolerancia;

// Four decimals in Brazilian form: 2.5 becomes "2,5000", which Numero2 reads back.
QString Texto2(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 4); }

// The Brazilian reading comes first, so "1.234" is 1234 and "2,5" is 2.5; only text it refuses,
// such as "2.5", is tried with a decimal point. `ok` is dereferenced and must not be null.
double Numero2(const QString &texto, bool *ok)
{
    QString t = texto.trimmed();
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    double v = br.toDouble(t, ok);
    if (!*ok)
        v = t.toDouble(ok);
    return v;
}

} // namespace

TEdicaoDocFinBensDestino::TEdicaoDocFinBensDestino(TEdicaoDocFinanceiro *editor) : QDialog(editor), editor_(editor)
{
    setObjectName(QStringLiteral("TEdicaoDocFinBensDestino"));
    setWindowTitle(QStringLiteral("Bens destino para este produto"));
    auto *v = new QVBoxLayout(this);
    grdBens = new QTableWidget(0, 2, this);
    grdBens->setObjectName(QStringLiteral("grdBens"));
    grdBens->setHorizontalHeaderLabels({QStringLiteral("Bem"), QStringLiteral("Qtde")});
    grdBens->horizontalHeader()->setStretchLastSection(true);
    v->addWidget(grdBens, 1);
    auto *botoes = new QHBoxLayout;
    btnIncluir = new QPushButton(QStringLiteral("&Incluir"), this);
    btnIncluir->setObjectName(QStringLiteral("btnIncluir"));
    btnExcluir = new QPushButton(QStringLiteral("&Excluir"), this);
    btnExcluir->setObjectName(QStringLiteral("btnExcluir"));
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    for (QPushButton *b : {btnIncluir, btnExcluir})
        botoes->addWidget(b);
    botoes->addStretch();
    for (QPushButton *b : {btnOK, btnCancelar})
        botoes->addWidget(b);
    v->addLayout(botoes);
    connect(btnIncluir, &QPushButton::clicked, this, &TEdicaoDocFinBensDestino::btnIncluirClick);
    connect(btnExcluir, &QPushButton::clicked, this, &TEdicaoDocFinBensDestino::btnExcluirClick);
    // Destinos raises on a bad row, so the click runs under ExecutarProtegido; the exception skips
    // done() and the dialog stays open for the row to be corrected.
    connect(btnOK, &QPushButton::clicked, this, [this] {
        ExecutarProtegido(this, QStringLiteral("TEdicaoDocFinBensDestino::btnOKClick"), [this] { btnOKClick(); });
    });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { done(int(ui::ModalResult::Cancel)); });
}

// The id is kept because Destinos stamps it on every row it returns. The grid is emptied first, so
// rows from an earlier item cannot be stored under the new one.
void TEdicaoDocFinBensDestino::Preparar(int idTemporario, double qtdeInicial)
{
    idTemporario_ = idTemporario;
    grdBens->setRowCount(0);
    const auto linha = [this](const QString &bem, double qtde) {
        const int r = grdBens->rowCount();
        grdBens->insertRow(r);
        grdBens->setItem(r, 0, new QTableWidgetItem(bem));
        grdBens->setItem(r, 1, new QTableWidgetItem(Texto2(qtde)));
    };
    if (editor_)
        for (const sf::DestinoDoBem &d : sf::DestinosDosBens(*editor_))
            if (d.IdTemporario == idTemporario)
                linha(QString::number(d.Bem), d.Qtde);
    // The suggested row has a quantity but no asset, so OK refuses it until an asset is typed or
    // the row is removed.
    if (grdBens->rowCount() == 0 && qtdeInicial > kTolerancia)
        linha(QString(), qtdeInicial);
}

double TEdicaoDocFinBensDestino::ObterTotalDoItem(const TEdicaoDocFinanceiro &e, int idTemporario)
{
    double total = 0;
    for (const sf::DestinoDoBem &d : sf::DestinosDosBens(e))
        if (idTemporario == 0 || d.IdTemporario == idTemporario)
            total += d.Qtde;
    return total;
}

// Rows are checked from the top and the first bad one raises, so the caller gets either the full
// list or nothing. An asset entered on two rows stays as two destinations; they are not merged.
std::vector<sf::DestinoDoBem> TEdicaoDocFinBensDestino::Destinos() const
{
    std::vector<sf::DestinoDoBem> r;
    for (int l = 0; l < grdBens->rowCount(); ++l) {
        // A cell without an item object yields a null pointer, which is read as blank text.
        const QString bem = grdBens->item(l, 0) ? grdBens->item(l, 0)->text().trimmed() : QString();
        const QString qtde = grdBens->item(l, 1) ? grdBens->item(l, 1)->text().trimmed() : QString();
        // a row left blank is no destination
        if (bem.isEmpty() && qtde.isEmpty())
            continue;
        bool ok = false;
        const int numero = bem.toInt(&ok);
        if (!ok || numero <= 0)
            throw EErro(QStringLiteral("Informe o bem da linha %1.").arg(l + 1));
        const double q = Numero2(qtde, &ok);
        // Written as a negated comparison so that NaN is refused as well; `q <= kTolerancia` would
        // let it through.
        if (!ok || !(q > kTolerancia))
            throw EErro(QStringLiteral("Informe a quantidade do bem %1.").arg(numero));
        r.push_back({idTemporario_, numero, q});
    }
    return r;
}

// The whole grid is validated before the editor is changed, so a bad row leaves the item's earlier
// destinations as they were. A grid without rows is accepted and passes on an empty list.
void TEdicaoDocFinBensDestino::btnOKClick()
{
    const std::vector<sf::DestinoDoBem> destinos = Destinos();
    if (editor_)
        sf::DefinirDestinosDoItem(*editor_, idTemporario_, destinos);
    done(int(ui::ModalResult::Ok));
}

void TEdicaoDocFinBensDestino::btnIncluirClick()
{
    const int r = grdBens->rowCount();
    grdBens->insertRow(r);
    grdBens->setItem(r, 0, new QTableWidgetItem);
    grdBens->setItem(r, 1, new QTableWidgetItem);
    grdBens->setCurrentCell(r, 0);
}

void TEdicaoDocFinBensDestino::btnExcluirClick()
{
    // The current row is -1 when no cell is selected.
    if (grdBens->currentRow() >= 0)
        grdBens->removeRow(grdBens->currentRow());
}

namespace sf {

bool InformarBensDestino(TEdicaoDocFinanceiro &e)
{
    db::Dataset *itens = e.ItensDoDocumento();
    // An item still being inserted may not count as a row yet, so an empty dataset is accepted
    // while it is in Insert state.
    if (e.Receber() || e.TipoDocumento() != 8 || !e.Estado.Parametros.PedirBemConsumidor || !itens || !itens->isActive()
        || (itens->isEmpty() && itens->state() != db::DatasetState::Insert))
        return false;
    db::Field *temporario = itens->findField(QStringLiteral("ID_TEMP"));
    if (!temporario)
        return false;
    int id = temporario->asInteger();
    // The id links the item to its destinations in memory. It must exist before the window opens,
    // because Preparar filters by it and OK stores under it.
    if (id <= 0) {
        if (!itens->isEditing())
            itens->edit();
        id = NovoIdTemporario(e);
        temporario->setValue(id);
    }
    // An item with PEDIDO 45 and QTDE 10 and no destinations yet opens with one row of "10,0000";
    // without an order the grid opens empty.
    const double inicial = Numero(*itens, "PEDIDO") > 0 ? Numero(*itens, "QTDE") : 0.0;
    TEdicaoDocFinBensDestino janela(&e);
    janela.Preparar(id, inicial);
    if (ui::runModal(&janela) != int(ui::ModalResult::Ok))
        return false;
    if (!itens->isEditing())
        itens->edit();
    // The total comes from the editor, where btnOKClick has already stored the rows, not from the
    // grid. Destinations of 2,5 and 1,5 make QTDE 4.
    itens->fieldByName(QStringLiteral("QTDE")).setValue(TEdicaoDocFinBensDestino::ObterTotalDoItem(e, id));
    return true;
}

// The items must already be open, otherwise nothing happens; the cost centre and category datasets
// are opened here on demand. The document is put into edit before the distribution runs.
void lblDistCCBemClsClick(TEdicaoDocFinanceiro &e)
{
    db::Dataset *itens = e.ItensDoDocumento();
    db::Dataset *centros = e.Conjunto(QStringLiteral("qryDocpagcc"));
    db::Dataset *categorias = e.Conjunto(QStringLiteral("qryDocpagev"));
    if (!itens || !centros || !categorias || !itens->isActive())
        return;
    for (db::Dataset *d : {centros, categorias})
        if (!d->isActive())
            d->open();
    if (!e.TabelaEdicao.isEditing())
        e.TabelaEdicao.edit();
    DistribuirCentrosDeCustoPelosBens(e, *centros, *itens, Numero(e.TabelaEdicao, "VALORLCTO"), *categorias);
}

namespace {

// The quantity of such an item is not typed: editing its cell (a double click, F2 or a key typed
// on it) opens the item's destination assets instead.
class QuantidadePelosBens : public QObject {
public:
    // Being a child of the grid, the filter is destroyed with it, so the plain `grade_` pointer is
    // enough; the editor is held by QPointer and tested before use.
    QuantidadePelosBens(TEdicaoDocFinanceiro &e, TGradeEdicao *grade) : QObject(grade), editor_(&e), grade_(grade) {}
    // Double clicks reach the viewport while keys reach the grid itself, so the filter watches
    // both objects and tells them apart by `objeto`.
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        bool abrir = false;
        if (evento->type() == QEvent::MouseButtonDblClick && objeto == grade_->viewport()) {
            const QModelIndex celula = grade_->indexAt(static_cast<QMouseEvent *>(evento)->position().toPoint());
            abrir = celula.isValid() && NaQuantidade(celula.column());
        } else if (evento->type() == QEvent::KeyPress && objeto == grade_) {
            const auto *tecla = static_cast<QKeyEvent *>(evento);
            // Ctrl and Alt combinations are left out so that shortcuts such as Ctrl+C still reach
            // the grid.
            const bool edita = tecla->key() == Qt::Key_F2
                               || (!tecla->text().isEmpty() && tecla->text().at(0).isPrint()
                                   && !(tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier)));
            abrir = edita && grade_->currentIndex().isValid() && NaQuantidade(grade_->currentIndex().column());
        }
        if (!abrir || !editor_)
            return QObject::eventFilter(objeto, evento);
        // The lambda captures its own QPointer instead of `this`. ExecutarDepoisDeAlterarItem runs
        // only when InformarBensDestino reports a change, so cancelling skips it.
        QPointer<TEdicaoDocFinanceiro> editor(editor_);
        ExecutarProtegido(editor, QStringLiteral("TEdicaoDocFinanceiro::edtQtdeItemEnter"), [editor] {
            editor->ExecutarAntesDeAlterarItem(nullptr);
            if (InformarBensDestino(*editor))
                editor->ExecutarDepoisDeAlterarItem(nullptr);
        });
        // The event is consumed even when the dialog was cancelled; passing it on would open the
        // cell editor and let the quantity be typed.
        return true;
    }

private:
    bool NaQuantidade(int coluna) const
    {
        // A column without a field behind it does not count as the quantity.
        const db::Field *campo = grade_->fieldAtColumn(coluna);
        return campo && campo->fieldName().compare(QStringLiteral("QTDE"), Qt::CaseInsensitive) == 0;
    }
    QPointer<TEdicaoDocFinanceiro> editor_;
    TGradeEdicao *grade_;
};

} // namespace

// Needs the item grid to exist already, and to run once for it, since each call adds another
// action and another filter.
void LigarBensDestino(TEdicaoDocFinanceiro &e)
{
    // "Distribuir conforme bens" (its click is the classification's distribution by the items):
    // shown on payables with items, idle with categories per item
    if (auto *bens = e.findChild<QLabel *>(QStringLiteral("lblDistCCBemCls"))) {
        const bool comItens = !e.Receber() && e.ItensDoDocumento();
        bens->setVisible(comItens);
        bens->setEnabled(comItens && !e.Estado.Parametros.UsarCategoriaPorItem);
    }
    // The label above is set for entries of every kind; from here on only payables of kind 8 with
    // the option on are concerned, the same test InformarBensDestino makes.
    if (e.Receber() || e.TipoDocumento() != 8 || !e.Estado.Parametros.PedirBemConsumidor)
        return;
    TGradeEdicao *grade = e.GradeDeItens();
    if (!grade)
        return;
    auto *informar = new QAction(QStringLiteral("Informar bens destino"), grade);
    informar->setObjectName(QStringLiteral("ppiBensDestino"));
    grade->addAction(informar);
    // With this policy Qt builds the right-click menu from the grid's own actions, which is how
    // the new action becomes reachable.
    grade->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *quantidade = new QuantidadePelosBens(e, grade);
    grade->installEventFilter(quantidade);
    grade->viewport()->installEventFilter(quantidade);
    QPointer<TEdicaoDocFinanceiro> editor(&e);
    // Giving the editor as context drops the connection when it is destroyed. The body follows the
    // same before, ask, after order as the event filter, so both entry points treat the item
    // alike.
    QObject::connect(informar, &QAction::triggered, &e, [editor] {
        if (editor)
            ExecutarProtegido(editor, QStringLiteral("TEdicaoDocFinanceiro::ppiBensDestinoClick"), [editor] {
                editor->ExecutarAntesDeAlterarItem(nullptr);
                if (InformarBensDestino(*editor))
                    editor->ExecutarDepoisDeAlterarItem(nullptr);
            });
    });
}

} // namespace sf
