/*
 * Binds a masked line edit to a date field through a FieldLink. The link calls one lambda to read
 * the typed text and another to show the field's value, and both ask ComHora() whether the time
 * takes part. The mask follows the same answer and is checked again whenever the link's state
 * changes. The calendar bypasses the text and writes the chosen day straight to the field, after
 * the link has agreed to enter edit mode.
 */
#include "Repositorio/forms/DBDataHora.h"

#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"
#include "platform/db/FieldFormat.h"
#include "platform/ui/EditMask.h"
#include "platform/ui/FieldLink.h"

#include <QCalendarWidget>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QRegularExpression>

namespace {
const QString MascaraData = QStringLiteral("!99/99/9999;1;_");
const QString MascaraDataHora = QStringLiteral("!99/99/9999 99:99;1;_");
}

TDBDataHora::TDBDataHora(QWidget *parent) : QLineEdit(parent), TControleComPesquisa(this), link_(new ui::FieldLink(this))
{
    link_->setAccess({[this] {
                          // The mask used to strip the text must be the one in force on screen, so
                          // both come from the same ComHora() test.
                          QString texto = ui::fieldTextFromMasked(ComHora() ? MascaraDataHora : MascaraData, displayText());
                          // A time left blank is no time: "31/12/2024   :" is the day alone.
                          static const QRegularExpression horaVazia(QStringLiteral("\\s*:?\\s*$"));
                          return texto.remove(horaVazia);
                      },
                      [this](const QString &) {
                          db::Field *f = link_->field();
                          // A missing field, a null field and an invalid date all end as an empty
                          // text.
                          const QDateTime v = f && !f->isNull() ? f->asDateTime() : QDateTime();
                          const QString texto = !v.isValid() ? QString()
                              : ComHora() ? v.toString(QStringLiteral("dd/MM/yyyy HH:mm"))
                                          : v.toString(QStringLiteral("dd/MM/yyyy"));
                          // The mask goes first because setText() filters through it: under the
                          // date mask, "31/12/2024 08:15" would lose its time.
                          AplicarMascara();
                          // Setting the text moves the cursor and clears the undo history, so an
                          // equal text is left alone.
                          if (displayText() != texto)
                              setText(texto);
                      }});
    connect(link_, &ui::FieldLink::stateChanged, this, [this] { AplicarMascara(); });
    AplicarMascara();
}

TDBDataHora::~TDBDataHora() = default;

db::DataSource *TDBDataHora::DataSource() const { return link_->dataSource(); }
void TDBDataHora::DefinirDataSource(db::DataSource *fonte) { link_->setDataSource(fonte); }
QString TDBDataHora::DataField() const { return link_->fieldName(); }
void TDBDataHora::DefinirDataField(const QString &campo) { link_->setFieldName(campo); }

// A filled DisplayFormat wins over the field's type: "dd/mm/yyyy" on a DateTime field hides the
// time, and "dd/mm/yyyy hh:nn" shows it on any field. With no format and no field the answer is
// date only.
bool TDBDataHora::ComHora() const
{
    if (!DisplayFormat.isEmpty())
        return DisplayFormat.contains(QStringLiteral("hh"), Qt::CaseInsensitive);
    const db::Field *f = link_->field();
    return f && (f->dataType() == db::FieldType::DateTime || f->dataType() == db::FieldType::TimeStamp);
}

void TDBDataHora::AplicarMascara()
{
    const QString mascara = ui::inputMaskFromEditMask(ComHora() ? MascaraDataHora : MascaraData);
    if (inputMask() != mascara)
        setInputMask(mascara);
}

void TDBDataHora::Loaded()
{
    if (carregado_)
        return;
    // Set before the popup is built, so the popup is created once however often the control is
    // shown or Loaded() is called.
    carregado_ = true;
    CriarPopup();
}

void TDBDataHora::showEvent(QShowEvent *e)
{
    Loaded();
    QLineEdit::showEvent(e);
}

void TDBDataHora::contextMenuEvent(QContextMenuEvent *e)
{
    // Qt's standard edit menu appears only when the control's own popup reports that it was not
    // shown.
    if (!ExibirPopup(e->globalPos()))
        QLineEdit::contextMenuEvent(e);
}

void TDBDataHora::focusInEvent(QFocusEvent *e)
{
    QLineEdit::focusInEvent(e);
    OnEnter(this);
}

void TDBDataHora::focusOutEvent(QFocusEvent *e)
{
    QLineEdit::focusOutEvent(e);
    OnExit(this);
}

void TDBDataHora::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F4 || (e->key() == Qt::Key_Down && (e->modifiers() & Qt::AltModifier))) {
        AbrirCalendario();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void TDBDataHora::AbrirCalendario()
{
    // A link that refuses changes gets no calendar at all, by key or by call.
    if (!link_->canModify())
        return;
    // Built at the first use and then reused; the control is its parent and deletes it.
    if (!calendario_) {
        calendario_ = new QCalendarWidget(this);
        calendario_->setObjectName(QStringLiteral("Calendario"));
        calendario_->setWindowFlags(Qt::Popup);
        calendario_->setGridVisible(true);
        connect(calendario_, &QCalendarWidget::clicked, this, [this](const QDate &dia) {
            calendario_->hide();
            // Errors from editing or setting the field are shown here, since an exception must not
            // travel through Qt's signal delivery.
            try {
                if (!link_->edit())
                    return;
                db::Field *f = link_->field();
                QDateTime valor = dia.startOfDay();
                // Picking a day keeps the time already stored: 05/03/2024 14:30 with day 10 chosen
                // becomes 10/03/2024 14:30. A null field, or one shown without time, gets
                // midnight.
                if (!f->isNull() && ComHora())
                    valor.setTime(f->asDateTime().time());
                f->setValue(valor);
            } catch (const std::exception &erro) {
                MostrarErroDoControle(this, erro, "TDBDataHora::AbrirCalendario");
            }
        });
    }
    const db::Field *f = link_->field();
    calendario_->setSelectedDate(f && !f->isNull() ? f->asDateTime().date() : QDate::currentDate());
    // A popup is a top-level window, so its position is given in screen coordinates.
    calendario_->move(mapToGlobal(QPoint(0, height())));
    calendario_->show();
}
