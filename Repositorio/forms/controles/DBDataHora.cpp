/*
 * Edits a date, a date with time or a month with year in one line edit tied to a field. ComHora
 * and MesEAno choose the mode from DisplayFormat and the field's type, and the input mask, the
 * text shown and the text handed to the link all follow that choice. MostrarValor brings the field
 * to the box, while the reader given to setAccess brings the typed text to the link. The popup
 * calendar goes round the text and writes to the field directly.
 */
#include "Repositorio/forms/controles/DBDataHora.h"

#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"
#include "platform/db/FieldFormat.h"
#include "platform/ui/EditMask.h"
#include "platform/ui/FieldLink.h"

#include <QAction>
#include <QCalendarWidget>
#include <QContextMenuEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>

namespace {
const QString MascaraData = QStringLiteral("!99/99/9999;1;_");
const QString MascaraDataHora = QStringLiteral("!99/99/9999 99:99;1;_");

// The month names a month box takes, compared without accents ("marco" or "março").
const char *const Meses[] = {"janeiro", "fevereiro", "marco", "abril", "maio", "junho",
                             "julho", "agosto", "setembro", "outubro", "novembro", "dezembro"};

QString SemAcentos(const QString &texto)
{
    // Form D splits "ç" into "c" and a combining mark, and dropping the marks turns "Março" into
    // "marco", the spelling kept in Meses.
    QString limpo;
    for (QChar c : texto.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            limpo += c;
    return limpo.toLower();
}

// 1 to 12 from "3", "03", "mar" or "março"; 0 otherwise.
int MesDoTexto(const QString &texto)
{
    bool numero = false;
    const int n = texto.toInt(&numero);
    // A number is judged as a number only: "13" gives 0 and is never tried as a name.
    if (numero)
        return n >= 1 && n <= 12 ? n : 0;
    const QString nome = SemAcentos(texto);
    for (int i = 0; i < 12; ++i) {
        const QString mes = QString::fromLatin1(Meses[i]);
        // A short name needs exactly three letters, which are unique among the months; "ju" would
        // fit both junho and julho. "mar" gives 3, "març" gives 0.
        if (nome == mes || (nome.size() == 3 && mes.startsWith(nome)))
            return i + 1;
    }
    return 0;
}

QIcon IconeDoCalendario()
{
    // The icon theme may have no such icon, so a small one is drawn as a fallback.
    QIcon tema = QIcon::fromTheme(QStringLiteral("x-office-calendar"));
    if (!tema.isNull())
        return tema;
    // a page with its header and a grid of days
    QPixmap desenho(16, 16);
    desenho.fill(Qt::transparent);
    QPainter p(&desenho);
    p.setPen(QColor(80, 80, 80));
    p.setBrush(Qt::white);
    p.drawRect(1, 2, 13, 12);
    p.fillRect(2, 3, 12, 3, QColor(200, 60, 60));
    for (int y = 8; y <= 12; y += 2)
        for (int x = 3; x <= 12; x += 3)
            p.drawPoint(x, y);
    return QIcon(desenho);
}
}

TDBDataHora::TDBDataHora(QWidget *parent) : QLineEdit(parent), TControleComPesquisa(this), link_(new ui::FieldLink(this))
{
    // The reader and the writer are not symmetric: the reader returns a text the link can convert,
    // while the writer ignores the text it is given and lets MostrarValor format the field itself.
    link_->setAccess({[this] {
                          if (MesEAno())
                              return PrimeiroDiaDigitado(QLineEdit::text());
                          QString texto = ui::fieldTextFromMasked(ComHora() ? MascaraDataHora : MascaraData, displayText());
                          // A time left blank is no time: "31/12/2024   :" is the day alone.
                          static const QRegularExpression horaVazia(QStringLiteral("\\s*:?\\s*$"));
                          return texto.remove(horaVazia);
                      },
                      [this](const QString &) { MostrarValor(); }});
    // Without a DisplayFormat the field's type decides between date and date with time, so the
    // mask is chosen again when the link's state changes.
    connect(link_, &ui::FieldLink::stateChanged, this, [this] { AplicarMascara(); });
    AplicarMascara();
    acaoCalendario_ = addAction(IconeDoCalendario(), QLineEdit::TrailingPosition);
    acaoCalendario_->setObjectName(QStringLiteral("actCalendario"));
    acaoCalendario_->setToolTip(QStringLiteral("Calendário (F4)"));
    // The button stays hidden until DefinirBotaoCalendario shows it; F4 and Alt+Down open the
    // calendar either way.
    acaoCalendario_->setVisible(false);
    connect(acaoCalendario_, &QAction::triggered, this, [this] { AbrirCalendario(); });
}

TDBDataHora::~TDBDataHora() = default;

db::DataSource *TDBDataHora::DataSource() const { return link_->dataSource(); }
void TDBDataHora::DefinirDataSource(db::DataSource *fonte) { link_->setDataSource(fonte); }
QString TDBDataHora::DataField() const { return link_->fieldName(); }
void TDBDataHora::DefinirDataField(const QString &campo) { link_->setFieldName(campo); }

bool TDBDataHora::ComHora() const
{
    // A DisplayFormat takes precedence over the field's type: "dd/mm/yyyy" hides the time of a
    // DateTime field. With neither format nor field the box takes a date alone.
    if (!DisplayFormat.isEmpty())
        return DisplayFormat.contains(QStringLiteral("hh"), Qt::CaseInsensitive);
    const db::Field *f = link_->field();
    return f && (f->dataType() == db::FieldType::DateTime || f->dataType() == db::FieldType::TimeStamp);
}

void TDBDataHora::MostrarValor()
{
    db::Field *f = link_->field();
    const QDateTime v = f && !f->isNull() ? f->asDateTime() : QDateTime();
    const QString texto = !v.isValid() ? QString()
        : MesEAno() ? db::formatDateTime(DisplayFormat, v)
        : ComHora() ? v.toString(QStringLiteral("dd/MM/yyyy HH:mm"))
                    : v.toString(QStringLiteral("dd/MM/yyyy"));
    // The mask comes before the text, because the date mask has no room for the time in
    // "31/12/2024 10:30".
    AplicarMascara();
    // An equal text is not set again, since setText would move the cursor and clear the modified
    // flag.
    if (displayText() != texto)
        setText(texto);
}

bool TDBDataHora::MesEAno() const
{
    // "mm/yyyy" is month and year; a format with a "d" or with "hh" is not, nor is an empty one.
    return !DisplayFormat.isEmpty() && !DisplayFormat.contains(u'd', Qt::CaseInsensitive) && !ComHora();
}

void TDBDataHora::DefinirDisplayFormat(const QString &formato)
{
    if (formato == DisplayFormat)
        return;
    DisplayFormat = formato;
    AplicarMascara();
    // Shows the field again in the new format, once the mask for it is in place.
    link_->reset();
}

void TDBDataHora::DefinirBotaoCalendario(bool visivel)
{
    acaoCalendario_->setVisible(visivel);
}

bool TDBDataHora::BotaoCalendario() const
{
    return acaoCalendario_->isVisible();
}

QString TDBDataHora::PrimeiroDiaDigitado(const QString &texto) const
{
    // Brings the accepted spellings of a month to its first day: "03/2024", "032024", "mar-2024"
    // and "15032024" all give "01/03/2024". A two-digit year is passed on as typed, so "0324"
    // gives "01/03/24".
    const QString limpo = texto.trimmed();
    if (limpo.isEmpty())
        return {};
    static const QRegularExpression separadores(QStringLiteral("[/\\-.\\s]+"));
    QStringList partes = limpo.split(separadores, Qt::SkipEmptyParts);
    // Digits alone: mmyy, mmyyyy or a whole date ddmmyyyy.
    static const QRegularExpression soDigitos(QStringLiteral("^\\d+$"));
    // Only the length tells the forms apart, so four digits are always month and year: "2024" is
    // read as month 20 and comes back as typed.
    if (partes.size() == 1 && soDigitos.match(limpo).hasMatch()) {
        if (limpo.size() == 4 || limpo.size() == 6)
            partes = {limpo.left(2), limpo.mid(2)};
        else if (limpo.size() == 8)
            partes = {limpo.left(2), limpo.mid(2, 2), limpo.mid(4)};
    }
    if (partes.size() == 3)
        partes.removeFirst();   // the day of a whole date
    if (partes.size() != 2)
        return texto;
    const int mes = MesDoTexto(partes[0]);
    const QString &ano = partes[1];
    if (!mes || !soDigitos.match(ano).hasMatch() || (ano.size() != 2 && ano.size() != 4))
        return texto;
    return QStringLiteral("01/%1/%2").arg(mes, 2, 10, QChar(u'0')).arg(ano);
}

void TDBDataHora::AplicarMascara()
{
    if (MesEAno()) {
        // A month may be typed by name and in several lengths, which no fixed mask allows.
        if (!inputMask().isEmpty())
            setInputMask(QString());
        return;
    }
    const QString mascara = ui::inputMaskFromEditMask(ComHora() ? MascaraDataHora : MascaraData);
    // Called for each value shown and each state change; setting the same mask again would disturb
    // the text being typed.
    if (inputMask() != mascara)
        setInputMask(mascara);
}

void TDBDataHora::Loaded()
{
    // Each show comes through here, and the popup's items must be added only once.
    if (carregado_)
        return;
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
    // "03/2024" and "março/2024" are one value: the link sees no change to show, the box does.
    if (MesEAno() && link_->active() && !link_->isModified())
        MostrarValor();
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
    if (!link_->canModify())
        return;
    // Built at the first use and kept as a child of the box, which frees it.
    if (!calendario_) {
        calendario_ = new QCalendarWidget(this);
        calendario_->setObjectName(QStringLiteral("Calendario"));
        calendario_->setWindowFlags(Qt::Popup);
        calendario_->setGridVisible(true);
        connect(calendario_, &QCalendarWidget::clicked, this, [this](const QDate &dia) {
            calendario_->hide();
            try {
                // Asked again at the click, because canModify was checked only on opening; a
                // refusal leaves the field as it was.
                if (!link_->edit())
                    return;
                db::Field *f = link_->field();
                // In month mode a click on 17/03/2024 stores 01/03/2024. startOfDay gives the
                // first moment that exists on that day, even where a clock change skips midnight.
                QDateTime valor = (MesEAno() ? QDate(dia.year(), dia.month(), 1) : dia).startOfDay();
                // The calendar picks only a day, so the time already in the field is kept: 10:30
                // stays 10:30. A null field gets the start of the day.
                if (!f->isNull() && ComHora())
                    valor.setTime(f->asDateTime().time());
                f->setValue(valor);
            } catch (const std::exception &erro) {
                MostrarErroDoControle(this, erro, "TDBDataHora::AbrirCalendario");
            }
        });
    }
    // The calendar is reused, so its date is set at each opening, from the field and not from a
    // text still being typed; a null field starts at today.
    const db::Field *f = link_->field();
    calendario_->setSelectedDate(f && !f->isNull() ? f->asDateTime().date() : QDate::currentDate());
    calendario_->move(mapToGlobal(QPoint(0, height())));
    calendario_->show();
}
