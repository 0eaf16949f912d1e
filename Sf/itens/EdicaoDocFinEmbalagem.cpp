/*
 * Keeps a document's packagings as a flat list of entries tied to items by ID_TEMP and moves them
 * between the docrecitEmb table, that list and an editing grid. CarregarEmbalagens fills the list
 * and records in lista_ the ids of the saved items. PrepararItem copies one item's entries into a
 * memory-only dataset, and btnOKClick puts the edited rows back in the list. GravarEmbalagens then
 * turns temporary numbers into ID_ITEM values and rewrites the table, so the items must have been
 * saved before it runs.
 */
#include "Sf/itens/EdicaoDocFinEmbalagem.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/janela/BotoesDoDialogo.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A field that is absent and one that is null both read as 0, so callers test for "no id" or "no
// packaging" with a plain comparison against zero.
int InteiroDaEmbalagem(const db::Dataset &d, const char *campo)
{
    const db::Field *f = d.findField(QString::fromLatin1(campo));
    return f && !f->isNull() ? f->asInteger() : 0;
}

void ExecutarNaEmbalagem(const QString &sql, std::initializer_list<std::pair<const char *, QVariant>> valores = {})
{
    db::Dataset d;
    d.setConnection(&ModuloDados->Empresa);
    d.setSql(sql);
    for (const auto &[n, v] : valores)
        d.paramByName(QString::fromLatin1(n)).setValue(v);
    d.execSQL();
}

QVariant DescricaoDaEmbalagem(int embalagem)
{
    // Zero stands for an empty packaging cell; returning a null value without a query lets the
    // caller blank the description.
    if (embalagem < 1)
        return {};
    db::Dataset d;
    d.setConnection(&ModuloDados->Empresa);
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(QStringLiteral("select Ident from REF where Numref = :N"));
    d.paramByName(QStringLiteral("N")).setValue(embalagem);
    d.open();
    return d.isEmpty() ? QVariant() : d.field(0).value();
}

} // namespace

namespace sf {

int ProximoIdTemporario(db::Dataset &itens, int contador)
{
    int maior = contador;
    if (itens.isActive()) {
        // The scan moves the cursor of the dataset the user is working in, so the row is
        // remembered and restored, with bound controls disabled meanwhile.
        const db::Bookmark marca = itens.bookmark();
        itens.disableControls();
        for (itens.first(); !itens.eof(); itens.next())
            maior = std::max(maior, InteiroDaEmbalagem(itens, "ID_TEMP"));
        if (itens.bookmarkValid(marca))
            itens.gotoBookmark(marca);
        itens.enableControls();
    }
    // With a counter of 4 and rows holding 2 and 6 the result is 7; with the dataset closed only
    // the counter counts, giving 5.
    return maior + 1;
}

} // namespace sf

TEdicaoDocFinEmbalagem::TEdicaoDocFinEmbalagem(QWidget *dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("EdicaoDocFinEmbalagem"));
    setWindowTitle(QStringLiteral("Embalagens"));
    qryEmbalagem.setConnection(&ModuloDados->Empresa);
    // Pairs with the query below, whose false condition returns no rows: opening it only supplies
    // the columns for the grid to edit.
    qryEmbalagem.setLockType(db::LockType::BatchOptimistic);
    // a local copy: rows typed here are never written through it
    qryEmbalagem.setSql(QString::fromUtf8("select e.Embalagem, r.Ident as \"Descrição\", e.Peso, e.Cobrado from docrecitEmb e "
                                          "left join REF r on r.Numref = e.Embalagem where 1 = 0"));

    auto *corpo = new QVBoxLayout(this);
    grdEmbalagem = new TGradeEdicao(this);
    grdEmbalagem->setObjectName(QStringLiteral("grdEmbalagem"));
    grdEmbalagem->setUseDatasetFields(false);
    // The order here matters to eventFilter, which takes column 1 to be the description.
    grdEmbalagem->setSelected({QStringLiteral("Embalagem\t10\tEmbalagem"), QString::fromUtf8("Descrição\t30\tDescrição"),
                               QStringLiteral("Peso\t10\tPeso"), QStringLiteral("Cobrado\t1\tCobrado")});
    grdEmbalagem->setControlType({QStringLiteral("Cobrado;CheckBox;S;N")});
    grdEmbalagem->setDataSource(&dtsEmbalagem_);
    grdEmbalagem->installEventFilter(this);
    corpo->addWidget(grdEmbalagem);
    const TBotoesOKCancelar botoes = MontarLinhaOKCancelar(this, corpo, false);
    btnOK = botoes.OK;
    btnCancelar = botoes.Cancelar;
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

// Members are destroyed before the base class deletes child widgets, so the grid would outlive the
// data source it points to; it is detached first.
TEdicaoDocFinEmbalagem::~TEdicaoDocFinEmbalagem() { grdEmbalagem->setDataSource(nullptr); }

// Temporary numbers start at 1, which leaves 0 free to mean every item.
void TEdicaoDocFinEmbalagem::RemoverEmbalagensDoItem(int item)
{
    if (item == 0) {
        entradas_.clear();
        return;
    }
    std::erase_if(entradas_, [item](const Entrada &e) { return e.Item == item; });
}

// Two passes over the data: the first walks the items to collect saved ids and the highest
// ID_TEMP, the second reads the stored rows and attaches each to its item. The highest number must
// be known before any new one is given, or two items could share one.
void TEdicaoDocFinEmbalagem::CarregarEmbalagens(db::Dataset &itens, int &contador)
{
    // a load that stops half-way leaves a partial list, which the save must not write over the table
    falhaNaCarga_ = true;
    RemoverEmbalagensDoItem(0);
    contador = 0;
    QStringList ids;
    for (itens.first(); !itens.eof(); itens.next()) {
        if (const int id = InteiroDaEmbalagem(itens, "ID_ITEM"); id > 0)
            ids << QString::number(id);
        contador = std::max(contador, InteiroDaEmbalagem(itens, "ID_TEMP"));
    }
    // The list goes straight into an "in" clause, which can't be empty; "(0)" keeps the SQL valid
    // when no item has an id, and ids 7 and 9 give "(7,9)".
    lista_ = ids.isEmpty() ? QStringLiteral("(0)") : u'(' + ids.join(u',') + u')';
    db::Dataset lidas;
    lidas.setConnection(&ModuloDados->Empresa);
    lidas.setLockType(db::LockType::ReadOnly);
    lidas.setSql(QStringLiteral("select ID_Item, Embalagem, Peso, Cobrado from docrecitEmb where ID_Item in %1 order by ID").arg(lista_));
    lidas.open();
    for (; !lidas.eof(); lidas.next()) {
        const int id = InteiroDaEmbalagem(lidas, "ID_Item");
        // Leaves the cursor on the owning item, which the ID_TEMP read and the edit below depend
        // on.
        if (!itens.locate(QStringLiteral("ID_ITEM"), id))
            throw EErro(QStringLiteral("Erro ao localizar item temporário para informação de embalagem"));
        int item = InteiroDaEmbalagem(itens, "ID_TEMP");
        // Only items that have stored packagings are numbered here. If the highest number is 3,
        // the first such item without one becomes 4; its next row finds that 4 already posted and
        // reuses it.
        if (item < 1) {
            item = ++contador;
            itens.edit();
            itens.fieldByName(QStringLiteral("ID_TEMP")).setValue(item);
            itens.post();
        }
        entradas_.push_back({item, InteiroDaEmbalagem(lidas, "Embalagem"), lidas.fieldByName(QStringLiteral("Peso")).asFloat(),
                             lidas.fieldByName(QStringLiteral("Cobrado")).asString().trimmed().toUpper() == u"S" ? u'S' : u'N'});
    }
    itens.first();
    falhaNaCarga_ = false;
}

// Closing and reopening discards the previous item's rows, so the grid holds this item alone.
// item_ is kept because btnOKClick needs it to know whose entries to replace.
void TEdicaoDocFinEmbalagem::PrepararItem(int item)
{
    item_ = item;
    qryEmbalagem.close();
    qryEmbalagem.open();
    // Set before the rows are filled, because entries carry no description: assigning Embalagem
    // below triggers the lookup, just as typing in the grid does.
    qryEmbalagem.fieldByName(QStringLiteral("Embalagem")).onChange.set([this](db::Field &f) {
        qryEmbalagem.fieldByName(QString::fromUtf8("Descrição")).setValue(DescricaoDaEmbalagem(f.isNull() ? 0 : f.asInteger()));
    });
    qryEmbalagem.disableControls();
    for (const Entrada &e : entradas_) {
        if (e.Item != item)
            continue;
        qryEmbalagem.append();
        qryEmbalagem.fieldByName(QStringLiteral("Embalagem")).setValue(e.Embalagem);
        qryEmbalagem.fieldByName(QStringLiteral("Peso")).setValue(e.Peso);
        qryEmbalagem.fieldByName(QStringLiteral("Cobrado")).setValue(QString(e.Cobrado));
        qryEmbalagem.post();
    }
    qryEmbalagem.first();
    qryEmbalagem.enableControls();
    grdEmbalagem->setFocus();
}

void TEdicaoDocFinEmbalagem::btnOKClick()
{
    // Taken before the loop below moves the cursor, so a failed confirmation can return to the
    // same row.
    const db::Bookmark marca = qryEmbalagem.isActive() ? qryEmbalagem.bookmark() : 0;
    // the item's new list is built whole, then takes the place of the old one: a failure keeps the old
    const bool ok = ExecutarProtegido(this, QStringLiteral("TEdicaoDocFinEmbalagem::btnOKClick"), [this] {
        std::vector<Entrada> novas;
        if (qryEmbalagem.isActive()) {
            // A row still being typed has to be posted first, or its values would not be among the
            // rows collected.
            if (qryEmbalagem.isEditing())
                qryEmbalagem.post();
            qryEmbalagem.disableControls();
            try {
                for (qryEmbalagem.first(); !qryEmbalagem.eof(); qryEmbalagem.next())
                    novas.push_back({item_, InteiroDaEmbalagem(qryEmbalagem, "Embalagem"), qryEmbalagem.fieldByName(QStringLiteral("Peso")).asFloat(),
                                     qryEmbalagem.fieldByName(QStringLiteral("Cobrado")).asString().trimmed().toUpper() == u"S" ? u'S' : u'N'});
            } catch (...) {
                // Controls are enabled again on the failure path too, since the window stays open
                // and the grid must keep responding.
                qryEmbalagem.enableControls();
                throw;
            }
            qryEmbalagem.enableControls();
        }
        // Reached only once every row has been read. An item whose grid is empty simply ends with
        // no entries.
        RemoverEmbalagensDoItem(item_);
        entradas_.insert(entradas_.end(), novas.begin(), novas.end());
        alterado_ = true;
    });
    if (!ok) {
        // the window stays open on the row it was on
        // a row whose post failed stays in edit where it is: moving would post it again
        if (qryEmbalagem.isActive() && !qryEmbalagem.isEditing() && qryEmbalagem.bookmarkValid(marca))
            qryEmbalagem.gotoBookmark(marca);
        return;
    }
    accept();
}

double TEdicaoDocFinEmbalagem::CalcularPesoLiquido(int item, double pesoBruto) const
{
    // Only packagings marked N count as tare: a gross weight of 10.5 with one of 0.5 marked N and
    // one of 0.3 marked S gives 10.0.
    double tara = 0;
    for (const Entrada &e : entradas_)
        if (e.Item == item && e.Cobrado == u'N')
            tara += e.Peso;
    return pesoBruto - tara;
}

void TEdicaoDocFinEmbalagem::GravarEmbalagens(db::Dataset &itens)
{
    // Checked before any statement runs, so a refused save leaves the stored rows untouched.
    if (falhaNaCarga_)
        throw EErro(QString::fromUtf8("As embalagens dos itens não foram lidas por inteiro; o documento não pode ser gravado até que o documento seja "
                                      "aberto de novo"));
    if (!alterado_) {
        // nothing typed: only the rows of items taken off the document go, never left behind
        QStringList presentes;
        for (itens.first(); !itens.eof(); itens.next())
            if (const int id = InteiroDaEmbalagem(itens, "ID_ITEM"); id > 0)
                presentes << QString::number(id);
        // With "(7,8,9)" loaded and items 7 and 9 still present, only the rows of item 8 are
        // deleted. With no saved item left, "not in (0)" excludes nothing and all the loaded
        // items' rows go.
        if (lista_ != u"(0)")
            ExecutarNaEmbalagem(QStringLiteral("delete from docrecitEmb where ID_Item in %1 and ID_Item not in (%2)")
                         .arg(lista_, presentes.isEmpty() ? QStringLiteral("0") : presentes.join(u',')));
        return;
    }
    // Entries have no row id of their own, so changed packagings are not updated in place: the
    // loaded items' rows are deleted and the whole list is inserted again.
    ExecutarNaEmbalagem(QStringLiteral("delete from docrecitEmb where ID_Item in %1").arg(lista_));
    for (const Entrada &e : entradas_) {
        // the entries of an item taken off the document go with it
        const QVariant id = itens.lookup(QStringLiteral("ID_TEMP"), e.Item, QStringLiteral("ID_ITEM"));
        // A null id means that no item carries this temporary number any more, or that it has no
        // ID_ITEM; there is nothing to attach the row to.
        if (id.isNull())
            continue;
        // A packaging of 0 is written as null, which reads back as 0 at the next load.
        ExecutarNaEmbalagem(QStringLiteral("insert into docrecitEmb (ID_Item, Embalagem, Peso, Cobrado) values (:Item, :Embalagem, :Peso, :Cobrado)"),
                 {{"Item", id}, {"Embalagem", e.Embalagem > 0 ? QVariant(e.Embalagem) : QVariant()}, {"Peso", e.Peso},
                  {"Cobrado", QString(e.Cobrado)}});
    }
}

void TEdicaoDocFinEmbalagem::ExcluirEmbalagens() { ExecutarNaEmbalagem(QStringLiteral("delete from docrecitEmb where ID_Item in %1").arg(lista_)); }

bool TEdicaoDocFinEmbalagem::eventFilter(QObject *objeto, QEvent *evento)
{
    // Enter on the description of an empty row leaves the grid
    if (objeto == grdEmbalagem && evento->type() == QEvent::KeyPress) {
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        if ((tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) && qryEmbalagem.isActive()) {
            const QModelIndex atual = grdEmbalagem->currentIndex();
            if (atual.column() == 1 && InteiroDaEmbalagem(qryEmbalagem, "Embalagem") == 0) {
                // The current cell goes back to the first column before focus moves on, and
                // returning true keeps the grid from also handling the key.
                grdEmbalagem->setCurrentIndex(atual.siblingAtColumn(0));
                focusNextChild();
                return true;
            }
        }
    }
    return QDialog::eventFilter(objeto, evento);
}
