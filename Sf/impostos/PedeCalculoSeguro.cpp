/*
 * Shows a dialog with a grid of transported invoices and an insurance percentage, and puts the
 * edited grid back into the dataset it was loaded from. CarregarNotasTransportadas fills the grid,
 * the operator edits it, and CalcularSeguroDasNotas writes the rows back and returns the sum of
 * their values. Between the two calls the cells are the only copy of the edits, held as text and
 * parsed again at each sum. Code that fills the grid blocks its signals, so it must refresh the
 * descriptions and the total by itself. The percentage lives in the registry between openings.
 */
#include "Sf/impostos/PedeCalculoSeguro.h"

#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Numeros.h"
#include "Repositorio/core/Registro.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/NamedValues.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The order is shared with kTitulosDasNotas and with the array of cells built in
// CarregarNotasTransportadas, so a column added or moved here must change in both. cColunas stays
// last because it is the count.
enum ColunaDaNota { cDocumento, cDescricao, cNumero, cSerie, cValor, cEmissao, cChave, cColunas };
const char *const kTitulosDasNotas[] = {"Documento", "Descrição", "Número", "Série", "Valor", "Emissão", "Chave da NF-e"};
const char *const kFormatoDaEmissao = "dd/MM/yyyy";
const char *const kChaveDoPercentual = "PercentualSeguroTransporte";

// A row added by IncluirNota has no items until its cells are filled, so a missing item reads as
// empty text.
QString TextoDaCelula(const QTableWidget *g, int linha, int coluna)
{
    const QTableWidgetItem *i = g->item(linha, coluna);
    return i ? i->text().trimmed() : QString();
}

// Clears the field on a null value, and passes over a column the dataset does not carry.
void PorCampo(db::Dataset &d, const char *nome, const QVariant &v)
{
    if (db::Field *f = d.findField(QString::fromLatin1(nome))) {
        if (v.isNull())
            f->clear();
        else
            f->setValue(v);
    }
}

// The document type typed or picked from the types' list (description, code, kind), read
// once for the dialog; the cell keeps the code in upper case.
class ListaDeTiposDeDocumento : public QStyledItemDelegate {
public:
    // The select's columns fill the model's columns by position: description 0, code 1, kind 2.
    // Without the data module the list stays empty, and codes can still be typed.
    explicit ListaDeTiposDeDocumento(QObject *dono) : QStyledItemDelegate(dono), tipos_(0, 3, this)
    {
        tipos_.setHorizontalHeaderLabels({QString::fromUtf8("Descrição"), QString::fromUtf8("Código"), QStringLiteral("Tipo")});
        if (!ModuloDados)
            return;
        db::Dataset d;
        d.setConnection(&ModuloDados->Geral);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(QStringLiteral("select DESCDOC, CODDOC, Tipo from DOCUMENT order by DESCDOC"));
        d.open();
        for (d.first(); !d.eof(); d.next()) {
            QList<QStandardItem *> linha;
            for (int c = 0; c < 3; ++c)
                linha << new QStandardItem(d.field(c).asString().trimmed());
            tipos_.appendRow(linha);
        }
    }
    // Each editor shares the one model read by the constructor, hence the const_cast in a const
    // method and NoInsert, which keeps typed text out of the list. Model column 1 makes the code,
    // not the description, the text shown in the box and the one searched by findText.
    QWidget *createEditor(QWidget *pai, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        auto *c = new QComboBox(pai);
        c->setObjectName(QStringLiteral("cbxCoddoc"));
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        auto *vista = new QTableView(c);
        vista->verticalHeader()->hide();
        vista->setSelectionBehavior(QAbstractItemView::SelectRows);
        vista->horizontalHeader()->setStretchLastSection(true);
        c->setModel(const_cast<QStandardItemModel *>(&tipos_));
        c->setView(vista);
        c->setModelColumn(1);
        vista->setMinimumWidth(360);
        return c;
    }
    // The text is set after the index because choosing an index rewrites it: a code missing from
    // the list gives index -1, which would leave the box blank. MatchFixedString ignores case.
    void setEditorData(QWidget *editor, const QModelIndex &i) const override
    {
        auto *c = static_cast<QComboBox *>(editor);
        c->setCurrentIndex(c->findText(i.data().toString().trimmed(), Qt::MatchFixedString));
        c->setEditText(i.data().toString().trimmed());
    }
    // Takes the text rather than the chosen index, so a code outside the list is kept too. Storing
    // it raises the grid's itemChanged, which looks up the description.
    void setModelData(QWidget *editor, QAbstractItemModel *m, const QModelIndex &i) const override
    {
        m->setData(i, static_cast<QComboBox *>(editor)->currentText().trimmed().toUpper());
    }

private:
    QStandardItemModel tipos_;
};

} // namespace

TPedeCalculoSeguro::TPedeCalculoSeguro(QWidget *dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("PedeCalculoSeguro"));
    setWindowTitle(QString::fromUtf8("Notas fiscais transportadas - Dados para cálculo do seguro"));
    auto *layout = new QVBoxLayout(this);
    grdDocori = new QTableWidget(0, cColunas, this);
    grdDocori->setObjectName(QStringLiteral("grdDocori"));
    QStringList titulos;
    for (const char *t : kTitulosDasNotas)
        titulos << QString::fromUtf8(t);
    grdDocori->setHorizontalHeaderLabels(titulos);
    grdDocori->horizontalHeader()->setStretchLastSection(true);
    // The grid does not take ownership of a delegate set on it; being its parent is what frees it.
    grdDocori->setItemDelegateForColumn(cDocumento, new ListaDeTiposDeDocumento(grdDocori));
    // The filter sees Enter before the grid handles it, and sends it to EnterNaGrade.
    grdDocori->installEventFilter(this);
    layout->addWidget(grdDocori, 1);
    auto *rodape = new QHBoxLayout;
    btnIncluir = new QPushButton(QStringLiteral("Incluir"), this);
    btnIncluir->setObjectName(QStringLiteral("btnIncluir"));
    btnExcluir = new QPushButton(QStringLiteral("Excluir"), this);
    btnExcluir->setObjectName(QStringLiteral("btnExcluir"));
    lblTotal = new QLabel(this);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    lblTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    rodape->addWidget(btnIncluir);
    rodape->addWidget(btnExcluir);
    rodape->addWidget(lblTotal, 1);
    layout->addLayout(rodape);
    auto *campos = new QFormLayout;
    edtPercSeguro = new QDoubleSpinBox(this);
    edtPercSeguro->setObjectName(QStringLiteral("edtPercSeguro"));
    edtPercSeguro->setDecimals(1);
    edtPercSeguro->setRange(0, 100);
    edtPercSeguro->setSingleStep(0.1);
    campos->addRow(QStringLiteral("Porcentual do seguro"), edtPercSeguro);
    layout->addLayout(campos);
    auto *botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    botoes->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    layout->addWidget(botoes);
    // Enter leaving the grid lands on the percentage, then on OK
    setTabOrder(grdDocori, edtPercSeguro);
    setTabOrder(edtPercSeguro, botoes->button(QDialogButtonBox::Ok));
    setTabOrder(botoes->button(QDialogButtonBox::Ok), botoes->button(QDialogButtonBox::Cancel));
    setTabOrder(botoes->button(QDialogButtonBox::Cancel), btnIncluir);
    setTabOrder(btnIncluir, btnExcluir);
    connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(btnIncluir, &QPushButton::clicked, this, &TPedeCalculoSeguro::IncluirNota);
    connect(btnExcluir, &QPushButton::clicked, this, &TPedeCalculoSeguro::ExcluirNota);
    // Runs for the operator's edits; code that writes cells under a QSignalBlocker does not come
    // through here.
    connect(grdDocori, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *i) {
        if (i->column() == cDocumento)
            DescricaoDoDocumento(i->row());
        if (i->column() == cValor)
            AtualizarTotal();
    });
    // the percentage is kept from one opening to the next
    TRegistro registro;
    // The spin box holds what it is given to its range and to one decimal, so a stored 150 would
    // open as 100.
    edtPercSeguro->setValue(TextoParaNumero(registro.LerTexto(QString::fromLatin1(kChaveDoPercentual))));
    AtualizarTotal();
    resize(640, 340);
}

TPedeCalculoSeguro::~TPedeCalculoSeguro()
{
    // The percentage is saved when the dialog is destroyed, not when OK is pressed, and a
    // cancelled dialog leaves the stored one as it was. The spin box can still be read here
    // because child widgets are deleted after this body runs.
    if (result() == QDialog::Accepted) {
        TRegistro registro;
        registro.GravarTexto(QString::fromLatin1(kChaveDoPercentual), QLocale().toString(edtPercSeguro->value(), 'f', 1));
    }
}

void TPedeCalculoSeguro::CarregarNotasTransportadas(db::Dataset &origens)
{
    // With the signals blocked, itemChanged does not run for each cell written; the description of
    // each row and the total are therefore refreshed by hand below.
    const QSignalBlocker bloqueio(grdDocori);
    grdDocori->setRowCount(0);
    if (origens.isActive()) {
        for (origens.first(); !origens.eof(); origens.next()) {
            const int linha = grdDocori->rowCount();
            grdDocori->insertRow(linha);
            const auto texto = [&](const char *nome) {
                const db::Field *f = origens.findField(QString::fromLatin1(nome));
                return f && !f->isNull() ? f->asString().trimmed() : QString();
            };
            const db::Field *valor = origens.findField(QStringLiteral("VALOR"));
            const db::Field *emissao = origens.findField(QStringLiteral("DATAEMI"));
            // One text per column, in the order of ColunaDaNota. The description starts empty, as
            // DescricaoDoDocumento fills it from the code. A value of 1234.5 shows as 1.234,50
            // under a Brazilian locale.
            const QString celulas[cColunas] = {
                texto("CODDOC").toUpper(),
                QString(),
                texto("NUMDOC"),
                texto("SERDOC"),
                valor && !valor->isNull() ? QLocale().toString(valor->asFloat(), 'f', 2) : QString(),
                emissao && !emissao->isNull() ? emissao->asDateTime().date().toString(QString::fromLatin1(kFormatoDaEmissao)) : QString(),
                texto("ChaveNFE"),
            };
            for (int c = 0; c < cColunas; ++c)
                grdDocori->setItem(linha, c, new QTableWidgetItem(celulas[c]));
            DescricaoDoDocumento(linha);
        }
        origens.first();
    }
    AtualizarTotal();
}

// Returns the sum of the invoice values; the percentage is not applied here and is read through
// Percentual. Rows are matched to records by position, not by key: with three records and the
// second grid row empty, grid rows 1 and 3 overwrite records 1 and 2, and record 3 is removed.
double TPedeCalculoSeguro::CalcularSeguroDasNotas(db::Dataset &origens) const
{
    double soma = 0;
    int linhas = 0;
    origens.first();
    for (int l = 0; l < grdDocori->rowCount(); ++l) {
        // a row added and left empty is no invoice, as a grid drops a new row left untouched
        bool vazia = true;
        // The description does not count, since it is derived from the code; one filled cell in
        // another column is enough to keep the row.
        for (int c = 0; c < cColunas && vazia; ++c)
            vazia = c == cDescricao || TextoDaCelula(grdDocori, l, c).isEmpty();
        if (vazia)
            continue;
        ++linhas;
        // Existing records are reused in order, and new ones are appended once the grid has more
        // filled rows than the dataset has records.
        if (origens.eof())
            origens.append();
        else
            origens.edit();
        const QString numero = TextoDaCelula(grdDocori, l, cNumero), emissao = TextoDaCelula(grdDocori, l, cEmissao);
        const QString codigo = TextoDaCelula(grdDocori, l, cDocumento).toUpper(), serie = TextoDaCelula(grdDocori, l, cSerie);
        const QString chave = TextoDaCelula(grdDocori, l, cChave);
        // Text that is no date in this format, such as 31/02/2024, gives an invalid date and
        // leaves DATAEMI null.
        const QDate data = QDate::fromString(emissao, QString::fromLatin1(kFormatoDaEmissao));
        const double valor = Arredondar(TextoParaNumero(TextoDaCelula(grdDocori, l, cValor)));
        // as typed: what the screen shows is what is kept
        PorCampo(origens, "CODDOC", codigo.isEmpty() ? QVariant() : QVariant(codigo));
        // toLongLong gives 0 for text that is not a whole number, so "12A", like "0" or an empty
        // cell, leaves NUMDOC null.
        PorCampo(origens, "NUMDOC", numero.toLongLong() > 0 ? QVariant(numero.toLongLong()) : QVariant());
        PorCampo(origens, "SERDOC", serie.isEmpty() ? QVariant() : QVariant(serie));
        PorCampo(origens, "VALOR", valor);
        PorCampo(origens, "DATAEMI", data.isValid() ? QVariant(data.startOfDay()) : QVariant());
        PorCampo(origens, "ChaveNFE", chave.isEmpty() ? QVariant() : QVariant(chave));
        soma += valor;
        origens.post();
        origens.next();
    }
    // Drops the records left over beyond the filled rows, from the last one back, so those just
    // written stay. With no filled row the dataset ends up empty.
    while (origens.recordCount() > linhas) {
        origens.last();
        origens.remove();
    }
    return soma;
}

double TPedeCalculoSeguro::Percentual() const
{
    return edtPercSeguro->value();
}

// Rounds each row before adding, as CalcularSeguroDasNotas does, so the total on screen follows
// the same arithmetic as the sum handed back.
double TPedeCalculoSeguro::Total() const
{
    double soma = 0;
    for (int l = 0; l < grdDocori->rowCount(); ++l)
        soma += Arredondar(TextoParaNumero(TextoDaCelula(grdDocori, l, cValor)));
    return soma;
}

// Adds a row without items; it counts as empty, and is not written to the dataset, until something
// is filled in.
void TPedeCalculoSeguro::IncluirNota()
{
    const int linha = grdDocori->rowCount();
    grdDocori->insertRow(linha);
    grdDocori->setCurrentCell(linha, cDocumento);
}

// Goes on only when the question returns 6. Just the grid row goes; the dataset changes later, in
// CalcularSeguroDasNotas. Removing a row raises no itemChanged, so the total is refreshed here.
void TPedeCalculoSeguro::ExcluirNota()
{
    const int linha = grdDocori->currentRow();
    if (linha < 0 || linha >= grdDocori->rowCount())
        return;
    if (MensagemPergunta(QStringLiteral("Confirma a exclusão do documento?"), 4 | 0x100) != 6)
        return;
    grdDocori->removeRow(linha);
    AtualizarTotal();
}

// QDialog would press the default button on Enter, closing the dialog from the percentage field;
// moving the focus on makes the operator reach OK first.
void TPedeCalculoSeguro::keyPressEvent(QKeyEvent *evento)
{
    const bool enter = evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter;
    // a button takes Enter as its click; any other control hands the focus on
    if (enter && evento->modifiers() == Qt::NoModifier && !qobject_cast<QPushButton *>(focusWidget())) {
        focusNextChild();
        evento->accept();
        return;
    }
    QDialog::keyPressEvent(evento);
}

// Returning true ends the event here, so neither the grid nor keyPressEvent sees that Enter.
bool TPedeCalculoSeguro::eventFilter(QObject *objeto, QEvent *evento)
{
    // while a cell is edited its editor has the focus and takes Enter itself
    if (objeto == grdDocori && evento->type() == QEvent::KeyPress && grdDocori->hasFocus()) {
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        if ((tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) && tecla->modifiers() == Qt::NoModifier) {
            EnterNaGrade();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// Walks the cells left to right, then to the start of the next row. On the last cell of the last
// row Enter does nothing. With no current row it leaves the grid at once.
void TPedeCalculoSeguro::EnterNaGrade()
{
    const int linha = grdDocori->currentRow(), coluna = grdDocori->currentColumn();
    if (linha < 0) {
        focusNextChild();
        return;
    }
    // A blank document code is the way out of the grid: the first Enter moves from column 0 to 1,
    // and the second returns the current cell to 0 and passes the focus to the percentage.
    if (coluna == cDescricao && TextoDaCelula(grdDocori, linha, cDocumento).isEmpty()) {
        grdDocori->setCurrentCell(linha, cDocumento);
        focusNextChild();
        return;
    }
    if (coluna + 1 < cColunas)
        grdDocori->setCurrentCell(linha, coluna + 1);
    else if (linha + 1 < grdDocori->rowCount())
        grdDocori->setCurrentCell(linha + 1, cDocumento);
}

void TPedeCalculoSeguro::AtualizarTotal()
{
    // the total follows the rows as they stand, never kept by differences
    lblTotal->setText(QStringLiteral("Total: ") + QLocale().toString(Total(), 'f', 2));
}

// Looks the code up in upper case; an empty code, or no data module, leaves the description blank.
void TPedeCalculoSeguro::DescricaoDoDocumento(int linha)
{
    const QString codigo = TextoDaCelula(grdDocori, linha, cDocumento).toUpper();
    QString descricao;
    if (ModuloDados && !codigo.isEmpty())
        descricao = db::firstRow(ModuloDados->Empresa, QStringLiteral("select DESCDOC from DOCUMENT where CODDOC = :C"), {{"C", codigo}})
                        .value(0)
                        .toString();
    // Setting the item would raise itemChanged. The blocker restores the state it found, so when
    // CarregarNotasTransportadas calls this the signals stay blocked afterwards.
    const QSignalBlocker bloqueio(grdDocori);
    auto *item = new QTableWidgetItem(descricao);
    // The description follows the code, so the operator cannot edit it. The grid owns the new item
    // and deletes the one it replaces.
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    grdDocori->setItem(linha, cDescricao, item);
}
