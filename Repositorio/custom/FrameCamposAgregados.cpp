/*
 * Shows the CampoAgr rows of one table in a read-only grid and starts the inclusion, change and
 * removal of its fields. Iniciar sets the table and must run before the actions have anything to
 * work on. Each action calls a procedure that does the work and reports success; only then is
 * alterado_ set and the grid read again from the database. The grid is therefore a copy of the
 * stored rows, and the actions identify a field by the name shown in it.
 */
#include "Repositorio/custom/FrameCamposAgregados.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/custom/EdicaoCampoAgr.h"
#include "Repositorio/custom/ProcedimentosDaEntidade.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The grid's columns: the CampoAgr column, its title and its share of the width.
const struct {
    const char *coluna, *titulo;
    // A relative weight, not pixels: AjustarColunas divides it by the sum of all weights, so a new
    // column narrows the others.
    int largura;
} ColunasDoGrid[] = {{"Ordem", "Ordem", 3},
                     {"Titulo", "Legenda", 5},
                     {"Nome", "Nome técnico", 8},
                     {"Tipo", "Tipo", 3},
                     {"Tamanho", "Tamanho", 4},
                     {"Decimais", "Decimais", 4},
                     {"Descrição", "Descrição", 7},
                     {"ValoresAssumidos", "Valores assumidos", 9},
                     {"LookupQuery", "Comando de consulta", 11},
                     {"Máscara", "Máscara", 9}};
// Must stay the index of the "Nome" entry in ColunasDoGrid: CampoAtual reads the field's identity
// from this column. "Ordem" is likewise expected at index 0 by lblNovoCampoClick.
constexpr int ColunaDoNome = 2;

}

TFrameCamposAgregados::TFrameCamposAgregados(QWidget *dono) : QWidget(dono)
{
    setObjectName(QStringLiteral("FrameCamposAgregados"));
    grdCampoAgr = new QTableWidget(this);
    grdCampoAgr->setObjectName(QStringLiteral("grdCampoAgr"));
    grdCampoAgr->setColumnCount(int(std::size(ColunasDoGrid)));
    QStringList titulos;
    for (const auto &c : ColunasDoGrid)
        titulos << QString::fromUtf8(c.titulo);
    grdCampoAgr->setHorizontalHeaderLabels(titulos);
    grdCampoAgr->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    grdCampoAgr->verticalHeader()->hide();
    grdCampoAgr->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdCampoAgr->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdCampoAgr->setSelectionMode(QAbstractItemView::SingleSelection);
    grdCampoAgr->setWordWrap(true);
    grdCampoAgr->setContextMenuPolicy(Qt::CustomContextMenu);

    ppmCampos = new QMenu(this);
    ppmCampos->setObjectName(QStringLiteral("ppmCampos"));
    ipmRemover = ppmCampos->addAction(QStringLiteral("Remover..."));
    ipmRemover->setObjectName(QStringLiteral("ipmRemover"));
    connect(ipmRemover, &QAction::triggered, this,
            Protegido(this, QStringLiteral("TFrameCamposAgregados::ipmRemoverClick"), [this] { ipmRemoverClick(); }));
    // The menu is built once; whether there is a row to remove is decided each time it opens. The
    // position arrives in viewport coordinates, hence the mapping through the viewport.
    connect(grdCampoAgr, &QWidget::customContextMenuRequested, this, [this](const QPoint &ponto) {
        ipmRemover->setEnabled(grdCampoAgr->rowCount() > 0);
        ppmCampos->popup(grdCampoAgr->viewport()->mapToGlobal(ponto));
    });
    connect(grdCampoAgr, &QTableWidget::cellDoubleClicked, this,
            Protegido(this, QStringLiteral("TFrameCamposAgregados::grdCampoAgrDblClick"), [this] { grdCampoAgrDblClick(); }));

    lblNovoCampo = new QLabel(QStringLiteral("<a href=\"novo\" style=\"color: blue\">Incluir novo campo</a>"), this);
    lblNovoCampo->setObjectName(QStringLiteral("lblNovoCampo"));
    lblNovoCampo->setCursor(Qt::PointingHandCursor);
    lblNovoCampo->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // Stays disabled until Iniciar supplies a table.
    lblNovoCampo->setEnabled(false);
    connect(lblNovoCampo, &QLabel::linkActivated, this,
            Protegido(this, QStringLiteral("TFrameCamposAgregados::lblNovoCampoClick"), [this] { lblNovoCampoClick(); }));

    linhaDeBaixo_ = new QWidget(this);
    auto *baixo = new QHBoxLayout(linhaDeBaixo_);
    baixo->setContentsMargins(0, 0, 0, 0);
    baixo->addStretch(1);
    baixo->addWidget(lblNovoCampo);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grdCampoAgr, 1);
    layout->addWidget(linhaDeBaixo_);
}

// May be called again, for example once a new table has been saved: it reloads the grid and sets
// the link anew. An empty name gives an empty grid and a disabled link.
void TFrameCamposAgregados::Iniciar(const QString &tabela, bool permitirNovo, const QString &descricao)
{
    tabela_ = tabela.trimmed();
    descricao_ = descricao;
    AtualizarCampos(true);
    // A field needs a table to go into: none before the table is saved.
    lblNovoCampo->setEnabled(permitirNovo && !tabela_.isEmpty());
    lblNovoCampo->setToolTip(lblNovoCampo->isEnabled() ? QString() : QStringLiteral("Grave a tabela antes de incluir campos"));
}

// The technical name in the current row, or an empty string when no row is current; callers take
// empty as nothing to do.
QString TFrameCamposAgregados::CampoAtual() const
{
    const int linha = grdCampoAgr->currentRow();
    const QTableWidgetItem *item = linha >= 0 ? grdCampoAgr->item(linha, ColunaDoNome) : nullptr;
    return item ? item->text() : QString();
}

// Rebuilds the grid from the database. With manterPosicao the cursor follows the field's name
// instead of its row number: if "Peso" was on row 2 and a new field now precedes it, row 3 is
// selected.
void TFrameCamposAgregados::AtualizarCampos(bool manterPosicao)
{
    // Read before the rows are cleared, since the name comes from the grid itself.
    const QString atual = manterPosicao ? CampoAtual() : QString();
    // Keeps the grid's own signals quiet until the method ends, so emptying and refilling it does
    // not look like the user moving through it.
    const QSignalBlocker bloqueio(grdCampoAgr);
    grdCampoAgr->setUpdatesEnabled(false);
    grdCampoAgr->setRowCount(0);
    if (ModuloDados && !tabela_.isEmpty()) {
        db::Dataset q(QStringLiteral("qryCampoAgr"));
        q.setLockType(db::LockType::ReadOnly);
        q.setConnection(&ModuloDados->Empresa);
        // The order matters beyond display: lblNovoCampoClick takes the last row as the one with
        // the highest Ordem.
        q.setSql(QStringList{QStringLiteral("select * from CampoAgr"), QStringLiteral("where Tabela=:Tabela"),
                             QStringLiteral("order by Ordem")});
        q.paramByName(QStringLiteral("Tabela")).setValue(tabela_);
        q.open();
        for (; !q.eof(); q.next()) {
            const int linha = grdCampoAgr->rowCount();
            grdCampoAgr->insertRow(linha);
            for (int c = 0; c < int(std::size(ColunasDoGrid)); ++c) {
                const db::Field *f = q.findField(QString::fromUtf8(ColunasDoGrid[c].coluna));
                // A column missing from the result or a null value still gets an empty item, so
                // later calls to item() on a filled row find one.
                grdCampoAgr->setItem(linha, c, new QTableWidgetItem(f && !f->isNull() ? f->asString() : QString()));
            }
        }
    }
    // The first row is the fallback when no position is kept or the name is gone, as after a
    // rename; -1 means that the grid is empty and nothing is selected.
    int linha = grdCampoAgr->rowCount() > 0 ? 0 : -1;
    for (int i = 0; !atual.isEmpty() && i < grdCampoAgr->rowCount(); ++i)
        if (grdCampoAgr->item(i, ColunaDoNome)->text().compare(atual, Qt::CaseInsensitive) == 0)
            linha = i;
    if (linha >= 0)
        grdCampoAgr->setCurrentCell(linha, 0);
    grdCampoAgr->resizeRowsToContents();
    grdCampoAgr->setUpdatesEnabled(true);
    // Done after filling because a vertical scroll bar may have appeared and changed the
    // viewport's width.
    AjustarColunas();
}

void TFrameCamposAgregados::lblNovoCampoClick()
{
    // The link's state is tested here too, so a direct call without a table does nothing.
    if (!lblNovoCampo->isEnabled())
        return;
    VerificarAdministradorDasEntidades();
    const int ultima = grdCampoAgr->rowCount() - 1;
    // Passes the order of the last field shown: with rows 10, 20 and 30 it is 30, and with an
    // empty grid 0.
    const int ordem = ultima >= 0 ? grdCampoAgr->item(ultima, 0)->text().toInt() : 0;
    if (IncluirCampoAgregado(tabela_, ordem)) {
        alterado_ = true;
        AtualizarCampos(true);
    }
}

void TFrameCamposAgregados::grdCampoAgrDblClick()
{
    const QString campo = CampoAtual();
    if (campo.isEmpty())
        return;
    // The position is kept after a change, so the cursor returns to the edited field if its name
    // is the same.
    if (AlterarCampoAgregado(tabela_, campo)) {
        alterado_ = true;
        AtualizarCampos(true);
    }
}

void TFrameCamposAgregados::ipmRemoverClick()
{
    const QString campo = CampoAtual();
    if (campo.isEmpty())
        return;
    if (RemoverCampoAgregado(tabela_, campo)) {
        alterado_ = true;
        // The removed field can no longer be found, so the cursor goes to the first row.
        AtualizarCampos(false);
    }
}

void TFrameCamposAgregados::resizeEvent(QResizeEvent *evento)
{
    QWidget::resizeEvent(evento);
    // The viewport's width is read after the base class has handled the resize.
    AjustarColunas();
}

void TFrameCamposAgregados::AjustarColunas()
{
    // Each column keeps its share of the grid's width.
    int total = 0;
    for (const auto &c : ColunasDoGrid)
        total += c.largura;
    const int largura = grdCampoAgr->viewport()->width();
    // Multiplying before dividing keeps the precision of integer arithmetic. The weights add up to
    // 63, so a viewport of 630 gives "Ordem" 30 pixels and "Comando de consulta" 110; at other
    // widths the rounding down may leave a few pixels free at the right.
    for (int c = 0; c < int(std::size(ColunasDoGrid)); ++c)
        grdCampoAgr->setColumnWidth(c, largura * ColunasDoGrid[c].largura / total);
}
