/*
 * Couples a typed code to the lookup combo linked to it. A text change looks the code up in the
 * combo's table and shows the matching description; leaving the edit checks the code again and
 * refuses one the table does not hold. Both lookups need a combo without a data source, an open
 * table and a LookupField; failing that, only the event callbacks run. Standard exceptions from
 * either path are caught in the handlers here and shown as an error of the control.
 */
#include "Repositorio/forms/controles/Edicao.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ValorTemporario.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "platform/db/Dataset.h"
#include "platform/db/FieldFormat.h"

#include <QContextMenuEvent>
#include <QLabel>
#include <QPointer>
#include <QTimer>

// Shared by all edits: a Change() set off while a combo is being updated returns at the lookup,
// without calling OnChange.
bool SincronizandoComboDaEdicao = false;

namespace {
// Converts the typed text to the field's own type, for use as a query parameter. In an integer
// field " 12 " gives 12, and "12a" gives 0.
QVariant ComoTipoDoCampo(const db::Field &campo, const QString &texto)
{
    switch (campo.dataType()) {
    case db::FieldType::SmallInt:
    case db::FieldType::Integer:
    case db::FieldType::Word:
    case db::FieldType::AutoInc:
    case db::FieldType::LargeInt: {
        bool ok = false;
        const int n = texto.trimmed().toInt(&ok);
        return ok ? n : 0;
    }
    case db::FieldType::Date:
    case db::FieldType::DateTime:
    case db::FieldType::TimeStamp:
        return db::parseDateTimeText(texto);
    default:
        return texto;
    }
}
}

TEdicao::TEdicao(QWidget *parent) : QLineEdit(parent), TControleComPesquisa(this)
{
    connect(this, &QLineEdit::textChanged, this, [this] {
        try {
            Change();
        } catch (const std::exception &erro) {
            MostrarErroDoControle(this, erro, "TEdicao::Change");
        }
    });
}

TEdicao::~TEdicao() = default;

TDBEdicaoPesquisa *TEdicao::LinkCombo() const
{
    return linkCombo_;
}

void TEdicao::DefinirLinkCombo(TDBEdicaoPesquisa *combo)
{
    linkCombo_ = combo;
}

void TEdicao::Loaded()
{
    // showEvent() calls this at each show, so the flag keeps the popup from being created again.
    if (carregado_)
        return;
    carregado_ = true;
    CriarPopup();
}

void TEdicao::showEvent(QShowEvent *e)
{
    Loaded();
    QLineEdit::showEvent(e);
}

void TEdicao::contextMenuEvent(QContextMenuEvent *e)
{
    if (!ExibirPopup(e->globalPos()))
        QLineEdit::contextMenuEvent(e);
}

void TEdicao::focusInEvent(QFocusEvent *e)
{
    QLineEdit::focusInEvent(e);
    OnEnter(this);
}

void TEdicao::focusOutEvent(QFocusEvent *e)
{
    QLineEdit::focusOutEvent(e);
    try {
        AoSair();
    } catch (const std::exception &erro) {
        MostrarErroDoControle(this, erro, "TEdicao::AoSair");
    }
}

void TEdicao::Change()
{
    TDBEdicaoPesquisa *combo = linkCombo_;
    db::Dataset *t = combo ? combo->LookupTable() : nullptr;
    if (combo && !combo->DataSource() && t && t->isActive() && !combo->LookupField.isEmpty()) {
        if (SincronizandoComboDaEdicao)
            return;
        TValorTemporario sincronizando(SincronizandoComboDaEdicao, true, false);
        QWidget *janela = window();
        QWidget *ativo = janela ? janela->focusWidget() : nullptr;
        // A change made while another control of a visible window has the focus leaves the combo
        // alone. A hidden window, or one without a focused control, still gets its description, as
        // when code fills the edit.
        if (!janela->isVisible() || !ativo || ativo == this) {
            const QString texto = text();
            if (texto.isEmpty()) {
                combo->setCurrentIndex(-1);
                combo->setEditText(QString());
            } else {
                bool achou = t->locate(combo->LookupField, texto);
                if (!achou) {
                    const QVariant valor = ComoTipoDoCampo(t->fieldByName(combo->LookupField), texto);
                    // The table may hold only the rows of earlier parameters, so a code not found
                    // is passed as the parameter and the query reopened; after that, a table with
                    // rows counts as found. A batch-optimistic table is not reopened.
                    if (PassarParametrosDeConsulta(*t, valor) && t->lockType() != db::LockType::BatchOptimistic) {
                        t->close();
                        t->open();
                        // The items must follow the new rows before findText() searches them
                        // below.
                        combo->CarregarLista();
                        achou = !t->isEmpty();
                    }
                }
                // A row found without a displayed field leaves the combo as it was, since neither
                // branch below runs.
                db::Field *exibido = achou ? t->findField(combo->CampoExibido()) : nullptr;
                if (achou && exibido) {
                    // This match ignores case; a description missing from the items is written
                    // into the combo's line instead.
                    const int i = combo->findText(exibido->displayText(), Qt::MatchFixedString);
                    if (i >= 0)
                        combo->setCurrentIndex(i);
                    else
                        combo->setEditText(exibido->displayText());
                } else if (!achou) {
                    combo->setCurrentIndex(-1);
                    combo->setEditText(QString());
                }
            }
        }
    }
    OnChange(this);
}

// A refused code throws before OnExit, so that callback does not run for it.
void TEdicao::AoSair()
{
    TDBEdicaoPesquisa *combo = linkCombo_;
    db::Dataset *t = combo ? combo->LookupTable() : nullptr;
    // A code the list does not have is refused by the caption beside the box, and stays to be
    // mended: cleared, it went away without a word.
    if (combo && !combo->DataSource() && t && t->isActive() && !combo->LookupField.isEmpty() && !text().trimmed().isEmpty()
        && !t->locate(combo->LookupField, text().trimmed(), int(db::LocateOption::CaseInsensitive))) {
        const QString legenda = LegendaDoControle(this);
        selectAll();
        // The focus is already on its way to another control, so it is taken back once the event
        // loop runs again.
        QPointer<TEdicao> eu = this;
        QTimer::singleShot(0, this, [eu] {
            if (eu)
                eu->setFocus();
        });
        throw EErro(legenda.isEmpty() ? QString::fromUtf8("O código \"%1\" não está na lista").arg(text().trimmed())
                                      : QString::fromUtf8("Valor informado no campo %1 não é permitido").arg(legenda));
    }
    if (combo && !combo->DataSource() && t && t->isActive() && !combo->LookupField.isEmpty() && text().trimmed().isEmpty())
        clear();
    OnExit(this);
}
