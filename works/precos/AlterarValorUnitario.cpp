/*
 * Edits the values of a works' inputs in a grid where only the last column can be typed in.
 * CarregarValores fills the rows from InsumosDaObra, the search and the header clicks share
 * ColunaDaOrdem, and btnOkClick gathers what was typed and hands it over in one call. Deleting and
 * replacing an input go through the participation window and then reload the grid, with the typed
 * values carried over by input number. The mode for the unproductive cost uses the same grid
 * without date, kinds, deletion or replacement.
 */
#include "works/precos/AlterarValorUnitario.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"
#include "works/precos/AlterarValorUnitarioServicos.h"
#include "works/precos/PrecosDosInsumos.h"

#include <QAction>
#include <QActionGroup>
#include <QDateEdit>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// One locale both writes the values and reads the typed ones, so both sides agree on the
// separators: "1.234,50" is 1234.5.
const QLocale &brasilDosValores()
{
    static const QLocale l(QLocale::Portuguese, QLocale::Brazil);
    return l;
}

}

TAlterarValorUnitario::TAlterarValorUnitario(QWidget *dono, int obra, bool custoImprodutivo) : QDialog(dono), Obra(obra), CustoImprodutivo(custoImprodutivo)
{
    setObjectName(QStringLiteral("AlterarValorUnitario"));
    setWindowTitle(custoImprodutivo ? QString::fromUtf8("Alteração do custo improdutivo para esta obra") : QString::fromUtf8("Cotação para esta obra"));
    auto *raiz = new QVBoxLayout(this);
    grdValores = new QTableWidget(0, 6, this);
    grdValores->setObjectName(QStringLiteral("grdValores"));
    grdValores->setHorizontalHeaderLabels({QString::fromUtf8("Código"), QString::fromUtf8("Descrição"), QStringLiteral("Unid."), QString::fromUtf8("Número"),
                                           QStringLiteral("Valor"), QStringLiteral("Novo valor")});
    grdValores->horizontalHeader()->setSectionResizeMode(Descricao, QHeaderView::Stretch);
    grdValores->setSelectionBehavior(QAbstractItemView::SelectRows);
    edtPesquisa = new QLineEdit(this);
    edtPesquisa->setObjectName(QStringLiteral("edtPesquisa"));
    // The filter sees the keys before the line edit does, which lets the arrows move the grid's
    // row while the focus stays in the search.
    edtPesquisa->installEventFilter(this);
    raiz->addWidget(edtPesquisa);
    raiz->addWidget(grdValores, 1);
    auto *linha = new QHBoxLayout;
    auto *rotData = new QLabel(QStringLiteral("Data:"), this);
    // The server's date is preferred; the local clock serves only when there is no data module.
    edtData = new QDateEdit(ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate(), this);
    edtData->setObjectName(QStringLiteral("edtData"));
    edtData->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    rotData->setBuddy(edtData);
    btnExcluir = new QPushButton(QString::fromUtf8("Excluir o insumo selecionado"), this);
    btnExcluir->setObjectName(QStringLiteral("btnExcluir"));
    btnSubstituir = new QPushButton(QString::fromUtf8("Substituir o insumo selecionado"), this);
    btnSubstituir->setObjectName(QStringLiteral("btnSubstituir"));
    for (QWidget *w : std::initializer_list<QWidget *>{rotData, edtData, btnExcluir, btnSubstituir})
        linha->addWidget(w);
    linha->addStretch(1);
    raiz->addLayout(linha);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    btnOk = new QPushButton(custoImprodutivo ? QString::fromUtf8("Alterar Custo Improdutivo") : QString::fromUtf8("Alterar registrando esta data"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    auto *cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("btnCancelar"));
    // Without auto-default buttons, Enter in the search or in the date does not press one of them.
    for (QPushButton *b : {btnExcluir, btnSubstituir, btnOk, cancelar})
        b->setAutoDefault(false);
    botoes->addWidget(btnOk);
    botoes->addWidget(cancelar);
    raiz->addLayout(botoes);
    // the unproductive cost has neither date nor removal and replacement, nor the kinds
    for (QWidget *w : std::initializer_list<QWidget *>{rotData, edtData, btnExcluir, btnSubstituir})
        w->setVisible(!custoImprodutivo);
    // In the other mode grpTipos stays null, and CarregarValores tests for that.
    if (!custoImprodutivo) {
        grpTipos = new QActionGroup(this);
        grpTipos->setExclusive(true);
        // Each pair is the text shown and the kind kept as the action's data. The first kind is
        // empty, the same value CarregarValores passes when there is no group at all.
        for (auto [texto, tipo] : {std::pair{"Mostrar todos os insumo", ""}, std::pair{"Mostrar só materiais", "Material"},
                                   std::pair{"Mostrar só mão de obra", "Mão de obra"}, std::pair{"Mostrar só equipamentos", "Equipamento"},
                                   std::pair{"Mostrar só diversos", "Diversos"}}) {
            QAction *a = grpTipos->addAction(QString::fromUtf8(texto));
            a->setCheckable(true);
            a->setData(QString::fromUtf8(tipo));
            grdValores->addAction(a);
        }
        // setChecked does not emit triggered, so marking the first item loads nothing; the list is
        // first read at the end of the constructor.
        grpTipos->actions().constFirst()->setChecked(true);
        grdValores->setContextMenuPolicy(Qt::ActionsContextMenu);
        connect(grpTipos, &QActionGroup::triggered, this,
                Protegido(this, QStringLiteral("TAlterarValorUnitario::ipmChecarClick"), [this](QAction *) { CarregarValores(); }));
    }
    connect(edtPesquisa, &QLineEdit::textEdited, this, [this](const QString &t) { Pesquisar(t); });
    connect(grdValores->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int coluna) {
        // The typed column is not taken as the search column.
        if (coluna == NovoValor)
            return;
        // Sorted first, because Pesquisar looks in the column OrdenarPor has just recorded.
        OrdenarPor(coluna);
        Pesquisar(edtPesquisa->text());
        edtPesquisa->setFocus();
    });
    resize(760, 460);
    connect(btnOk, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TAlterarValorUnitario::btnOkClick"), [this] { btnOkClick(); }));
    connect(cancelar, &QPushButton::clicked, this, [this] { done(int(ui::ModalResult::Cancel)); });
    connect(btnExcluir, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TAlterarValorUnitario::lblExcluirClick"), [this] { ExcluirSelecionado(); }));
    connect(btnSubstituir, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TAlterarValorUnitario::lblSubstituirClick"), [this] { SubstituirSelecionado(); }));
    // a double click shows where the input takes part
    connect(grdValores, &QTableWidget::cellDoubleClicked, this, Protegido(this, QStringLiteral("TAlterarValorUnitario::edtNovoValorDropDown"), [this](int linha) {
                if (QTableWidgetItem *n = grdValores->item(linha, Numero))
                    AbrirAlterarValorUnitarioServicos(n->text().toInt(), Obra, false, false);
            }));
    // Last, since it needs the grid and, for the kind, the marked action.
    CarregarValores();
}

void TAlterarValorUnitario::CarregarValores()
{
    // Emptied before the test below, so without the data module no old rows remain.
    grdValores->setRowCount(0);
    if (!ModuloDados)
        return;
    const QString tipo = grpTipos && grpTipos->checkedAction() ? grpTipos->checkedAction()->data().toString() : QString();
    const bool ordenado = grdValores->isSortingEnabled();
    // With sorting on, filling the sort column could move the row at once, and the next setItem
    // with the same r would land on another input. Sorting comes back after the loop, by the
    // remembered column.
    grdValores->setSortingEnabled(false);
    for (const TInsumoDaObra &i : InsumosDaObra(ModuloDados->Empresa, Obra, CustoImprodutivo, tipo)) {
        const int r = grdValores->rowCount();
        grdValores->insertRow(r);
        // Clears the editable flag, which leaves NovoValor as the only column open to typing.
        const auto fixo = [](const QString &t) {
            auto *c = new QTableWidgetItem(t);
            c->setFlags(c->flags() & ~Qt::ItemIsEditable);
            return c;
        };
        grdValores->setItem(r, Codigo, fixo(i.codigo));
        grdValores->setItem(r, Descricao, fixo(i.descricao));
        grdValores->setItem(r, Unidade, fixo(i.unidade));
        // Plain digits without separators: OK, deletion, replacement and the reload all turn this
        // cell back into the input's number with toInt.
        grdValores->setItem(r, Numero, fixo(QString::number(i.insumo)));
        auto *valor = fixo(brasilDosValores().toString(i.valor, 'f', 2));
        // an input without a value stands out
        if (i.valor < 0.0000004)
            valor->setForeground(Qt::red);
        grdValores->setItem(r, ValorAtual, valor);
        // An empty item is created for each row, so that recarregarMantendoNovosValores can set
        // its text directly.
        grdValores->setItem(r, NovoValor, new QTableWidgetItem(QString()));
    }
    if (ordenado)
        OrdenarPor(ColunaDaOrdem);
    if (grdValores->rowCount() > 0)
        grdValores->setCurrentCell(0, NovoValor);
}

void TAlterarValorUnitario::OrdenarPor(int coluna)
{
    // Kept for Pesquisar and for the next reload; -1 means no column was chosen yet.
    ColunaDaOrdem = coluna;
    grdValores->setSortingEnabled(true);
    grdValores->sortItems(coluna, Qt::AscendingOrder);
    // the sort column's title stands out
    for (int c = 0; c < grdValores->columnCount(); ++c)
        if (QTableWidgetItem *t = grdValores->horizontalHeaderItem(c))
            t->setBackground(c == coluna ? palette().color(QPalette::ToolTipBase) : palette().color(QPalette::Button));
}

void TAlterarValorUnitario::Pesquisar(const QString &texto)
{
    // Done even for an empty text, so clearing the search leaves the list sorted and the current
    // row where it was.
    if (ColunaDaOrdem < 0)
        OrdenarPor(Codigo);
    if (texto.isEmpty())
        return;
    for (int r = 0; r < grdValores->rowCount(); ++r)
        if (QTableWidgetItem *c = grdValores->item(r, ColunaDaOrdem); c && c->text().startsWith(texto, Qt::CaseInsensitive)) {
            // Moves the current row without taking the focus from the search, so typing can go on
            // and the arrows continue from the row found.
            grdValores->setCurrentCell(r, NovoValor);
            grdValores->scrollToItem(c);
            return;
        }
}

bool TAlterarValorUnitario::eventFilter(QObject *objeto, QEvent *evento)
{
    // Up and Down in the search move along the list
    if (objeto == edtPesquisa && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if ((tecla == Qt::Key_Up || tecla == Qt::Key_Down) && grdValores->rowCount() > 0) {
            // Stops at both ends: with 5 rows, Down on row 4 gives 5 and is held at 4, and Up with
            // no current row gives -2 and is held at 0. The test for rows above is required,
            // because an empty grid would make the upper limit -1, below the lower one, which
            // std::clamp does not allow.
            const int r = std::clamp(grdValores->currentRow() + (tecla == Qt::Key_Up ? -1 : 1), 0, grdValores->rowCount() - 1);
            grdValores->setCurrentCell(r, NovoValor);
            // The key ends here and does not reach the line edit.
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void TAlterarValorUnitario::btnOkClick()
{
    // All rows are read and checked before anything is written, so one bad text stops the whole
    // change and the window is not closed.
    std::vector<std::pair<int, double>> novos;
    for (int r = 0; r < grdValores->rowCount(); ++r) {
        const QString texto = grdValores->item(r, NovoValor) ? grdValores->item(r, NovoValor)->text().trimmed() : QString();
        // Blank means the input is not changed, whereas a typed "0" is kept as a new value of
        // zero.
        if (texto.isEmpty())
            continue;
        bool ok = false;
        // "12,5" gives 12.5; a text such as "abc" clears ok and is reported as typed, less the
        // outer spaces.
        const double v = brasilDosValores().toDouble(texto, &ok);
        if (!ok)
            throw EErro(QString::fromUtf8("'%1' não é um valor válido").arg(texto));
        novos.emplace_back(grdValores->item(r, Numero)->text().toInt(), v);
    }
    TAmpulheta ampulheta;
    AlterarValoresDosInsumos(ModuloDados->Empresa, Obra, novos, edtData->date(), CustoImprodutivo);
    // Reached only when the writing did not throw, so OK tells the caller it was done.
    done(int(ui::ModalResult::Ok));
}

void TAlterarValorUnitario::ExcluirSelecionado()
{
    const int r = grdValores->currentRow();
    if (r < 0 || !grdValores->item(r, Numero))
        return;
    // The third argument asks for deletion. On cancel nothing is read again and the grid stays as
    // it is.
    if (AbrirAlterarValorUnitarioServicos(grdValores->item(r, Numero)->text().toInt(), Obra, true, false))
        recarregarMantendoNovosValores();
}

void TAlterarValorUnitario::SubstituirSelecionado()
{
    const int r = grdValores->currentRow();
    if (r < 0 || !grdValores->item(r, Numero))
        return;
    // Same path as the deletion, with the fourth argument asking for the replacement.
    if (AbrirAlterarValorUnitarioServicos(grdValores->item(r, Numero)->text().toInt(), Obra, false, true))
        recarregarMantendoNovosValores();
}

void TAlterarValorUnitario::recarregarMantendoNovosValores()
{
    // the values typed for the other inputs are not lost when the list is read again
    QHash<int, QString> digitados;
    for (int r = 0; r < grdValores->rowCount(); ++r)
        if (grdValores->item(r, NovoValor) && !grdValores->item(r, NovoValor)->text().trimmed().isEmpty())
            digitados.insert(grdValores->item(r, Numero)->text().toInt(), grdValores->item(r, NovoValor)->text());
    CarregarValores();
    // An input no longer listed finds no row here and its typed value is dropped; a newly listed
    // one finds no entry and stays blank.
    for (int r = 0; r < grdValores->rowCount(); ++r)
        if (const auto i = digitados.constFind(grdValores->item(r, Numero)->text().toInt()); i != digitados.constEnd())
            grdValores->item(r, NovoValor)->setText(*i);
}

bool AbrirAlterarValorUnitario(int obra, bool custoImprodutivo)
{
    // Lives on the stack, so it must not be set to delete itself on close.
    TAlterarValorUnitario janela(ui::mainWindow(), obra, custoImprodutivo);
    return ui::runModal(&janela) == int(ui::ModalResult::Ok);
}
