/*
 * Shows a lookup table's rows as combo items, each with its description as text and its key as
 * item data, and exchanges the key with a dataset field through a ui::FieldLink. CarregarLista
 * builds the items and MostrarValor selects the one matching the field; both raise mostrando_ so
 * that their own text changes are not taken for the operator's. On the way back, the link's read
 * callback turns the text into a key. modificado_ records operator changes until the link reports
 * new data, and AoSair and ValidarNaPesquisa depend on it. Without a data source the combo can
 * instead feed its key to linkEdit_.
 */
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ValorTemporario.h"
#include "Repositorio/forms/controles/Edicao.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"
#include "platform/ui/FieldLink.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QStandardItemModel>
#include <QTableView>

#include <algorithm>

// True while a combo writes its key into its linked TEdicao. The combos share it, so a linked one
// whose text changes meanwhile leaves Change without writing or calling OnChange.
bool SincronizandoEdicaoDoCombo = false;

namespace {

// Integer types count zero as no value: 0 in an Integer field is empty like null or blanks, while
// 0 in a floating-point field is a value.
bool ValorVazio(const db::Field &campo)
{
    if (campo.isNull() || campo.asString().trimmed().isEmpty())
        return true;
    const db::FieldType t = campo.dataType();
    const bool inteiro = t == db::FieldType::SmallInt || t == db::FieldType::Integer || t == db::FieldType::Word
        || t == db::FieldType::LargeInt || t == db::FieldType::AutoInc;
    return inteiro && campo.asLargeInt() == 0;
}
}

TDBEdicaoPesquisa::TDBEdicaoPesquisa(QWidget *parent)
    : QComboBox(parent), TControleComPesquisa(this), link_(new ui::FieldLink(this))
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // keys reach the list until a data source is given (DefinirDataSource)
    removeEventFilter(link_);
    QPalette p = palette();
    p.setColor(QPalette::Base, QApplication::palette().color(QPalette::Button));  // clBtnFace
    setPalette(p);
    // What the field receives is the lookup value of the chosen row; the text only shows it.
    link_->setAccess({[this] {
                          const QString texto = currentText().trimmed();
                          if (texto.isEmpty())
                              return QString();
                          const int i = findText(texto, Qt::MatchFixedString);
                          if (i >= 0)
                              return itemData(i).toString();
                          bool aceitar = false;
                          if (OnNotInList)
                              OnNotInList(this, texto, aceitar);
                          else
                              ForaDaLista(texto, aceitar);
                          if (aceitar)
                              return texto;
                          // A refused text yields the field's present text, so handing it over
                          // keeps the old value.
                          db::Field *f = link_->field();
                          return f ? f->text() : QString();
                      },
                      [this](const QString &) { MostrarValor(); }});
    connect(this, &QComboBox::activated, this, [this] {
        if (mostrando_)
            return;
        modificado_ = true;
        link_->setModified();
    });
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] {
        modificado_ = true;
        link_->setModified();
    });
    // Unlike textEdited, this signal also fires for text set by code, so Change tests mostrando_
    // itself.
    connect(this, &QComboBox::currentTextChanged, this, [this] { Change(); });
    connect(link_, &ui::FieldLink::dataChanged, this, [this] { modificado_ = false; });
}

TDBEdicaoPesquisa::~TDBEdicaoPesquisa()
{
    if (db::Field *f = link_->field(); f && validacao_ && f->onValidate.handler() == validacao_)
        f->onValidate.clear();
}

db::DataSource *TDBEdicaoPesquisa::DataSource() const { return link_->dataSource(); }
void TDBEdicaoPesquisa::DefinirDataSource(db::DataSource *fonte)
{
    link_->setDataSource(fonte);
    // without a data source the combo is a plain list the keys pick from, as a lookup combo
    // with a list source alone; the link would refuse every key, having no record to edit
    removeEventFilter(link_);
    if (fonte)
        installEventFilter(link_);
}
QString TDBEdicaoPesquisa::DataField() const { return link_->fieldName(); }
void TDBEdicaoPesquisa::DefinirDataField(const QString &campo) { link_->setFieldName(campo); }
db::Dataset *TDBEdicaoPesquisa::LookupTable() const { return lookupTable_; }
TDBEdicaoPesquisa *TDBEdicaoPesquisa::LinkCombo() const { return linkCombo_; }
TEdicao *TDBEdicaoPesquisa::LinkEdit() const { return linkEdit_; }
void TDBEdicaoPesquisa::DefinirLinkCombo(TDBEdicaoPesquisa *combo) { linkCombo_ = combo; }
void TDBEdicaoPesquisa::DefinirLinkEdit(TEdicao *edicao) { linkEdit_ = edicao; }

// The table is neither owned nor tracked, so it must outlive the combo or be replaced by null.
// LookupField and Selected need to be set first, since an open table is read at once; a closed one
// is read later by CarregarListaVazia.
void TDBEdicaoPesquisa::DefinirLookupTable(db::Dataset *tabela)
{
    lookupTable_ = tabela;
    if (tabela && tabela->isActive())
        CarregarLista();
}

QString TDBEdicaoPesquisa::CampoExibido() const
{
    // A first line made of NOME, a tab, 40, a tab and a title gives NOME; no line, or an empty
    // name, falls back to LookupField.
    const QString primeiro = Selected.isEmpty() ? QString() : Selected.first().section(u'\t', 0, 0).trimmed();
    return primeiro.isEmpty() ? LookupField : primeiro;
}

void TDBEdicaoPesquisa::CarregarLista()
{
    {
        TValorTemporario mostrando(mostrando_, true, false);
        clear();
        db::Dataset *t = lookupTable_;
        if (t && t->isActive() && !LookupField.isEmpty()) {
            // The scan below moves the table's cursor, so the current row is marked here and
            // restored after the loop; an empty table has no row to mark.
            const db::Bookmark marca = t->isEmpty() ? 0 : t->bookmark();
            // Controls on the same table stay still during the scan. Both ways out call
            // enableControls, since the disabling would otherwise outlast an exception.
            t->disableControls();
            try {
                db::Field *exibido = t->findField(CampoExibido());
                db::Field &chave = t->fieldByName(LookupField);
                // the further columns of the list, beside the one shown
                QList<db::Field *> colunas;
                for (int i = 1; i < Selected.size(); ++i)
                    colunas << t->findField(Selected[i].section(u'\t', 0, 0).trimmed());
                auto *modelo = qobject_cast<QStandardItemModel *>(model());
                if (modelo)
                    modelo->setColumnCount(1 + int(colunas.size()));
                for (t->first(); !t->eof(); t->next()) {
                    addItem(exibido ? exibido->displayText() : chave.asString(), chave.value());
                    if (modelo)
                        for (int c = 0; c < colunas.size(); ++c) {
                            auto *item = new QStandardItem(colunas[c] ? colunas[c]->displayText() : QString());
                            item->setEditable(false);
                            modelo->setItem(count() - 1, c + 1, item);
                        }
                }
                if (!t->isEmpty() && t->bookmarkValid(marca))
                    t->gotoBookmark(marca);
            } catch (...) {
                t->enableControls();
                throw;
            }
            t->enableControls();
        }
    }
    MontarColunasDaLista();
    MostrarValor();
}

void TDBEdicaoPesquisa::MontarColunasDaLista()
{
    auto *modelo = qobject_cast<QStandardItemModel *>(model());
    if (Selected.size() < 2 || !modelo) {
        if (qobject_cast<QTableView *>(view()))
            setView(new QListView(this));
        return;
    }
    auto *tabela = qobject_cast<QTableView *>(view());
    if (!tabela) {
        tabela = new QTableView(this);
        tabela->setSelectionBehavior(QAbstractItemView::SelectRows);
        tabela->setSelectionMode(QAbstractItemView::SingleSelection);
        tabela->verticalHeader()->hide();
        tabela->setShowGrid(false);
        setView(tabela);
    }
    const int largura = fontMetrics().averageCharWidth();
    int total = 0;
    for (int c = 0; c < Selected.size(); ++c) {
        const QStringList partes = Selected[c].split(u'\t');
        const QString titulo = partes.value(2, partes.value(0)).replace(u'~', u' ');
        modelo->setHeaderData(c, Qt::Horizontal, titulo);
        // The width is in characters, held between 4 and 80; a missing or unreadable one reads as
        // 0 and becomes 4. At 7 pixels a character, widths 5 and 30 give columns of 43 and 218
        // pixels and a minimum list width of 265.
        const int caracteres = std::clamp(partes.value(1).trimmed().toInt(), 4, 80);
        tabela->setColumnWidth(c, caracteres * largura + 8);
        total += caracteres * largura + 8;
    }
    tabela->setMinimumWidth(total + 4);
}

int TDBEdicaoPesquisa::IndiceDoValor(const QVariant &valor) const
{
    if (valor.isNull())
        return -1;
    for (int i = 0; i < count(); ++i) {
        const QVariant v = itemData(i);
        // The text comparison lets values of different types meet, such as the number 5 and the
        // string "5"; the first match wins.
        if (v == valor || v.toString() == valor.toString())
            return i;
    }
    return -1;
}

// A window builds its controls before it opens their list tables: the list is filled when the
// table is found open, so a code shows its name, not itself.
bool TDBEdicaoPesquisa::CarregarListaVazia()
{
    // The count test also ends the recursion: CarregarLista calls MostrarValor, which comes back
    // here and finds the items. Empty tables are turned away, or the two would call each other
    // without end.
    if (count() > 0 || !lookupTable_ || !lookupTable_->isActive() || lookupTable_->isEmpty() || LookupField.isEmpty())
        return false;
    CarregarLista();
    return true;
}

void TDBEdicaoPesquisa::MostrarValor()
{
    if (!DataSource())
        return;
    if (CarregarListaVazia())
        return;
    TValorTemporario mostrando(mostrando_, true, false);
    db::Field *f = link_->field();
    const int i = f ? IndiceDoValor(f->value()) : -1;
    setCurrentIndex(i);
    // A value outside the list selects no row: field value 12 without such a row shows "12", or
    // nothing when ShowMatchText is off.
    if (i < 0)
        setEditText(f && !f->isNull() && ShowMatchText ? f->text() : QString());
}

QVariant TDBEdicaoPesquisa::Valor() const
{
    const int i = findText(currentText().trimmed(), Qt::MatchFixedString);
    return i >= 0 ? itemData(i) : QVariant();
}

void TDBEdicaoPesquisa::Loaded()
{
    if (carregado_)
        return;
    carregado_ = true;
    CarregarListaVazia();
    // The requirement is put on the field itself, so it is not limited to this combo; CanBeBlank
    // must be set before Loaded to have a say here.
    if (!CanBeBlank && DataSource())
        if (db::Field *f = link_->field())
            f->setRequired(true);
    CriarPopup();
    LigarValidacao();
}

void TDBEdicaoPesquisa::showEvent(QShowEvent *e)
{
    Loaded();
    QComboBox::showEvent(e);
}

void TDBEdicaoPesquisa::contextMenuEvent(QContextMenuEvent *e)
{
    if (!ExibirPopup(e->globalPos()))
        QComboBox::contextMenuEvent(e);
}

void TDBEdicaoPesquisa::ForaDaLista(const QString &, bool &aceitar)
{
    aceitar = false;
    QApplication::beep();
}

void TDBEdicaoPesquisa::focusOutEvent(QFocusEvent *e)
{
    QComboBox::focusOutEvent(e);
    AoSair();
}

void TDBEdicaoPesquisa::AoSair()
{
    // The field link has written what was typed; an emptied combo leaves the field null.
    if (DataSource() && modificado_ && !link_->isModified() && currentText().trimmed().isEmpty())
        if (db::Field *f = link_->field(); f && !f->isNull() && link_->editing()) {
            try {
                f->clear();
            } catch (const std::exception &erro) {
                MostrarErroDoControle(this, erro, "TDBEdicaoPesquisa::AoSair");
            }
        }
    // Redrawn once the field is settled, so a refused text gives way to what the field holds, and
    // before OnExit, whose handlers see the final text.
    if (!mostrando_ && DataSource())
        MostrarValor();
    OnExit(this);
}

void TDBEdicaoPesquisa::Change()
{
    if (mostrando_)
        return;
    if (linkEdit_ && !DataSource() && lookupTable_ && lookupTable_->isActive()) {
        if (SincronizandoEdicaoDoCombo)
            return;
        // Set by the code edit itself: it is not written back while being typed.
        if (SincronizandoComboDaEdicao) {
            OnChange(this);
            return;
        }
        TValorTemporario sincronizando(SincronizandoEdicaoDoCombo, true, false);
        QWidget *ativo = window() ? window()->focusWidget() : nullptr;
        // The code edit is written only when the focus is in this combo or nowhere in the window,
        // so a change made while another control has the focus does not overwrite it.
        if (!ativo || ativo == this || ativo == lineEdit()) {
            const int i = findText(currentText().trimmed(), Qt::MatchFixedString);
            // Text matching no item, as while a description is half typed, leaves the code as it
            // was; only empty text clears it.
            if (currentText().trimmed().isEmpty())
                linkEdit_->clear();
            else if (i >= 0)
                linkEdit_->setText(itemData(i).toString());
        }
    }
    OnChange(this);
    if (carregado_)
        LigarValidacao();
}

// Called again from Change because the field may not be there yet at Loaded. An existing handler
// is kept, and the check runs against linkCombo_'s table, not this combo's.
void TDBEdicaoPesquisa::LigarValidacao()
{
    db::Field *f = link_->field();
    if (!linkCombo_ || !f || f->onValidate)
        return;
    QPointer<TDBEdicaoPesquisa> eu = this;
    validacao_ = db::Event<db::Field &>::make([eu](db::Field &campo) {
        if (eu)
            eu->VerificarDado(campo);
    });
    f->onValidate.set(validacao_);
}

void TDBEdicaoPesquisa::VerificarDado(db::Field &campo)
{
    if (linkCombo_)
        linkCombo_->ValidarNaPesquisa(campo, Tag());
}

// Throws EErro to refuse a value. A tag of -1 turns both refusals off, though a value that is
// found is still respelled at the end.
void TDBEdicaoPesquisa::ValidarNaPesquisa(db::Field &campo, int tag)
{
    if (ValorVazio(campo)) {
        if (CanBeBlank || !modificado_ || tag == -1)
            return;
        throw EErro(QStringLiteral("Campo %1 deve ser preenchido").arg(campo.displayLabel()));
    }
    db::Dataset *t = lookupTable_;
    if (!t || !t->isActive() || LookupField.isEmpty())
        return;
    const QVariant valor = campo.value();
    // Codes compare as the server compares them: "fin" is the group "FIN".
    const int opcoes = valor.typeId() == QMetaType::QString ? int(db::LocateOption::CaseInsensitive) : 0;
    bool aceito = t->locate(LookupField, valor, opcoes);
    // A cached table holds what it holds; querying it again would drop its changes.
    if (!aceito && t->lockType() != db::LockType::BatchOptimistic) {
        t->close();
        // When this reports that parameters were passed, any row in the new result is enough to
        // accept the value; otherwise the reopened table is searched for it again.
        const bool comParametros = PassarParametrosDeConsulta(*t, valor);
        t->open();
        aceito = comParametros ? !t->isEmpty() : t->locate(LookupField, valor, opcoes);
    }
    if (!aceito && tag != -1)
        throw EErro(QStringLiteral("Valor informado no campo %1 não é permitido").arg(campo.displayLabel()));
    // kept as the table spells it; validating the table's own spelling finds it as it is
    if (aceito && opcoes) {
        // Typing "fin" for a row spelled "FIN" rewrites the field as "FIN". Values that are not
        // strings have no options set and skip this.
        const QVariant daTabela = t->fieldByName(LookupField).value();
        if (!daTabela.isNull() && daTabela.toString() != valor.toString())
            campo.setValue(daTabela);
    }
}
