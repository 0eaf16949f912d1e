/*
 * Drives a dataset from a plain line edit: the first digit of a new key discards the record on
 * screen, and leaving the box loads the typed key's record or starts a new one. Key presses unlock
 * the box in AoDigitar, textChanged brings text changes to Change, and focusOutEvent leads through
 * AoSair to BuscarRegistro. The flag atualizando_ ties these steps together: while it is set, the
 * control itself is changing the text and Change must leave the dataset alone. Qt's modified flag
 * tells AoSair whether the operator has typed since entering.
 */
#include "Repositorio/forms/controles/DBChave.h"

#include "Repositorio/core/ValorTemporario.h"
#include "Repositorio/forms/controles/ControlesDesligados_p.h"
#include "platform/db/DataSource.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Tag.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <optional>

namespace {
// Non-numbers count as 0, as the key is read everywhere.
int ChaveComoInteiro(const QString &texto)
{
    // A text too large for int also gives 0: "<Auto>" and "3000000000" are 0, " 12 " is 12.
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? n : 0;
}
}

TDBChave::TDBChave(QWidget *parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Unlike textEdited, textChanged also reports texts set by code, so Change needs atualizando_
    // to tell the control's own changes apart.
    connect(this, &QLineEdit::textChanged, this, [this] { Change(); });
}

TDBChave::~TDBChave() = default;

void TDBChave::DefinirDataSource(db::DataSource *fonte)
{
    if (fonte == fonte_.source())
        return;
    fonte_.attach(fonte);
    // Read by hand here, because the handlers that follow the source are assigned only after the
    // attach.
    dataset_ = fonte ? fonte->dataset() : nullptr;
    // Only follows which dataset the source holds; a destroyed source reports none.
    auto seguir = [this] { dataset_ = fonte_.source() ? fonte_.source()->dataset() : nullptr; };
    fonte_.stateChange = seguir;
    fonte_.dataChange = [seguir](db::Field *) { seguir(); };
}

db::Dataset *TDBChave::Tabela() const
{
    // dataset_ counts only while the listener still has a source; otherwise a pointer kept from a
    // destroyed source could be used.
    return fonte_.source() ? dataset_ : nullptr;
}

QMenu *TDBChave::PopupMenu() const
{
    return popup_;
}

void TDBChave::DefinirPopupMenu(QMenu *menu)
{
    popup_ = menu;
}

int TDBChave::Tag() const
{
    return ui::tag(this);
}

void TDBChave::DefinirTag(int tag)
{
    ui::setTag(this, tag);
}

void TDBChave::Bloquear(const QString &palavra)
{
    // Without the guard the word would reach Change as key 0 and could discard the record on
    // screen.
    TValorTemporario atualizando(atualizando_, true, false);
    setText(palavra);
    setReadOnly(true);
}

void TDBChave::Loaded()
{
    // showEvent calls this at every show; a second run would replace the key on screen with the
    // word.
    if (carregado_)
        return;
    carregado_ = true;
    QColor cor = Qt::black;
    QString palavra = QStringLiteral("<Auto>");
    switch (ModoNumeracao) {
    case TModoNumeracao::mnAutoInc: cor = Qt::red; break;
    case TModoNumeracao::mnAutoOpc: cor = Qt::blue; break;
    case TModoNumeracao::mnInfo: palavra = QStringLiteral("<Info>"); break;
    }
    QPalette p = palette();
    p.setColor(QPalette::Text, cor);
    setPalette(p);
    Bloquear(palavra);
}

void TDBChave::showEvent(QShowEvent *e)
{
    Loaded();
    QLineEdit::showEvent(e);
}

void TDBChave::contextMenuEvent(QContextMenuEvent *e)
{
    if (popup_)
        popup_->exec(e->globalPos());
    else
        QLineEdit::contextMenuEvent(e);
}

void TDBChave::focusInEvent(QFocusEvent *e)
{
    QLineEdit::focusInEvent(e);
    AoEntrar();
}

void TDBChave::focusOutEvent(QFocusEvent *e)
{
    QLineEdit::focusOutEvent(e);
    try {
        AoSair();
    } catch (const std::exception &erro) {
        MostrarErroDoControle(this, erro, "TDBChave::AoSair");
    }
}

void TDBChave::keyPressEvent(QKeyEvent *e)
{
    const QString texto = e->text();
    QChar tecla = texto.size() == 1 ? texto[0] : QChar();
    if (!tecla.isNull()) {
        // Runs before QLineEdit sees the event, so a digit that unlocks the box is also inserted
        // by this same key press.
        AoDigitar(tecla);
        if (tecla.isNull())
            return;  // the window's handler consumed it
    }
    QLineEdit::keyPressEvent(e);
}

void TDBChave::AoEntrar()
{
    setModified(false);
    OnEnter(this);
}

void TDBChave::AoDigitar(QChar &tecla)
{
    // Only a digit from 1 to 9 opens a locked key for typing: a key never starts with 0.
    const bool tudoSelecionado = hasSelectedText() && selectedText().size() == text().size();
    if ((isReadOnly() || tudoSelecionado) && tecla >= u'1' && tecla <= u'9') {
        // Unguarded, the cleared box would reach Change as key 0 and be locked again. With
        // "<Auto>" shown, pressing 5 unlocks and empties the box, and QLineEdit then inserts the
        // 5.
        TValorTemporario atualizando(atualizando_, true, false);
        setReadOnly(false);
        clear();
    }
    OnKeyPress(this, tecla);
}

void TDBChave::MostrarRegistroCarregado(const QString &chave)
{
    {
        // The guard ends with this block, before the event, so a handler that changes the text
        // gets the normal treatment from Change.
        TValorTemporario atualizando(atualizando_, true, false);
        setText(chave);
    }
    OnRegistroBuscado(this);
}

void TDBChave::Change()
{
    // Raised before the checks, so guarded changes are announced too. Erasing the key with an
    // active dataset raises it twice: for the empty text and for the word Bloquear writes.
    OnChange(this);
    db::Dataset *d = Tabela();
    if (atualizando_ || !d || !d->isActive())
        return;
    if (ChaveComoInteiro(text()) <= 0)
        Bloquear(ModoNumeracao == TModoNumeracao::mnInfo ? QStringLiteral("<Info>") : QStringLiteral("<Auto>"));
    // The first keystroke of a new key discards the record on screen.
    if (!RegistroVazio(*d))
        AnexarNovoRegistro(*d);
}

void TDBChave::AoSair()
{
    db::Dataset *d = Tabela();
    // setText clears the modified flag, so a key that was erased and locked again by Change starts
    // no search here.
    if (d && d->isActive() && isModified()) {
        BuscarRegistro();
        // The key was not found and a new record is open. For a typed 57, mnAutoInc goes back to
        // "<Auto>", mnAutoOpc keeps 57 for the new record and mnInfo goes back to "<Info>".
        if (d->state() == db::DatasetState::Insert) {
            const int n = ChaveComoInteiro(text());
            switch (ModoNumeracao) {
            case TModoNumeracao::mnAutoInc:
                if (n != 0)
                    Bloquear(QStringLiteral("<Auto>"));
                break;
            case TModoNumeracao::mnAutoOpc:
                if (n <= 0)
                    Bloquear(QStringLiteral("<Auto>"));
                break;
            case TModoNumeracao::mnInfo:
                Bloquear(QStringLiteral("<Info>"));
                break;
            }
        }
        setModified(false);
    }
    OnExit(this);
}

void TDBChave::BuscarRegistro()
{
    db::Dataset *d = Tabela();
    if (!d || !d->isActive())
        return;
    // the record and every detail it reads again (when the controls come back on) are one
    // version, whatever another workstation commits meanwhile
    std::optional<db::ReadTransaction> umaVersao;
    if (d->connection() && d->connection()->isConnected())
        umaVersao.emplace(*d->connection());
    {
        // Must end before umaVersao does: the details are read again when the controls come back
        // on, and that has to happen inside the read transaction.
        ControlesDesligados desligados(*d);
        const int chave = ChaveComoInteiro(text());
        bool achou = false;
        if (db::Param *p = d->findParam(QStringLiteral("CHAVE"))) {
            // Key 0 on an empty dataset needs no query and goes straight to a new record.
            // Otherwise the dataset is reopened, as the parameter's new value takes effect on
            // opening.
            if (!(chave == 0 && d->isEmpty())) {
                d->close();
                d->paramByName(p->name()).setValue(chave);
                d->open();
                achou = !d->isEmpty();
            }
        } else {
            achou = d->locate(SearchField, chave);
        }
        // A key that does not exist simply becomes a new record.
        if (!achou)
            d->append();
    }
    OnRegistroBuscado(this);
}

QList<TMetodosDoScript::TMetodo> TDBChave::MetodosDoScript()
{
    return {{QStringLiteral("BuscarRegistro"), QStringLiteral("int"), [this](const QVariantList &argumentos) {
                 // Not guarded, so Change runs first as if the number had been typed. A missing
                 // argument counts as 0, which locks the box when the dataset is active.
                 setText(QString::number(argumentos.value(0).toLongLong()));
                 BuscarRegistro();
                 return QVariant();
             }}};
}
