/*
 * Turns typed text into a date, trying the two-digit-year form first and leaving other text to
 * QDateEdit. Validation and conversion both go through DataDeAnoCurto, so a short date that is
 * accepted is also read by the same rule. The optional box adds a blank state, held as the minimum
 * date.
 */
#include "Repositorio/forms/controles/CampoDeData.h"

#include "Repositorio/core/ModuloDados.h"

#include "platform/db/FieldFormat.h"
#include "platform/db/tsql/Dates.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>

TCampoDeData::TCampoDeData(QWidget *dono, int primeiroAno) : QDateEdit(dono), primeiroAno_(primeiroAno)
{
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    setCalendarPopup(true);
    setDate(QDate::currentDate());
    // A year typed as "20" must not become 2020 before "24" follows.
    setKeyboardTracking(false);
}

QDate TCampoDeData::DataDeAnoCurto(const QString &texto, int primeiroAno)
{
    static const QRegularExpression curto(QStringLiteral("^\\s*(\\d{1,2})/(\\d{1,2})/(\\d{2})\\s*$"));
    const QRegularExpressionMatch m = curto.match(texto);
    if (!m.hasMatch())
        return {};
    const int doisDigitos = m.captured(3).toInt();
    int ano;
    if (primeiroAno > 0) {
        // Takes the century of the first year and moves up one when the result falls before it:
        // from 1950, 50 stays 1950, while 49 gives 1949 and then 2049.
        ano = primeiroAno - primeiroAno % 100 + doisDigitos;
        if (ano < primeiroAno)
            ano += 100;
    } else {
        ano = db::expandTwoDigitYear(doisDigitos, QDate::currentDate().year(), db::tsql::twoDigitYearWindow());
    }
    // A day that does not exist, such as 31/02/24, gives an invalid QDate, which both callers test
    // for.
    return QDate(ano, m.captured(2).toInt(), m.captured(1).toInt());
}

QValidator::State TCampoDeData::validate(QString &texto, int &posicao) const
{
    const QDate d = DataDeAnoCurto(texto, primeiroAno_);
    if (d.isValid() && d >= minimumDate() && d <= maximumDate())
        return QValidator::Acceptable;
    return QDateEdit::validate(texto, posicao);
}

QDateTime TCampoDeData::dateTimeFromText(const QString &texto) const
{
    if (const QDate d = DataDeAnoCurto(texto, primeiroAno_); d.isValid())
        return QDateTime(d, QTime(0, 0));
    return QDateEdit::dateTimeFromText(texto);
}

void TCampoDeData::keyPressEvent(QKeyEvent *e)
{
    if (e->text() == QLatin1String("/")) {
        const QLineEdit *edicao = lineEdit();
        // A typed key replaces the selection, so the character before the selection decides, not
        // the one before the cursor.
        const int posicao = edicao->hasSelectedText() ? edicao->selectionStart() : edicao->cursorPosition();
        if (posicao > 0 && edicao->text().at(posicao - 1) == u'/') {
            e->accept();
            return;
        }
    }
    QDateEdit::keyPressEvent(e);
}

TCampoDeDataOpcional::TCampoDeDataOpcional(QWidget *dono, int primeiroAno) : TCampoDeData(dono, primeiroAno)
{
    setSpecialValueText(QStringLiteral(" "));
    // Qt shows the special text only at the minimum date, so blank is tested and set through
    // minimumDate() in the methods below.
    setMinimumDate(QDate(1899, 12, 30));
    setDate(minimumDate());
}

QDate TCampoDeDataOpcional::DataOuVazia() const { return date() == minimumDate() ? QDate() : date(); }

void TCampoDeDataOpcional::Limpar() { setDate(minimumDate()); }

void TCampoDeDataOpcional::keyPressEvent(QKeyEvent *e)
{
    if (date() == minimumDate() && !e->text().isEmpty() && e->text().front().isDigit()) {
        // the blank holds no sections to type into: start from the server's day
        setDate(ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate());
        // The day section is chosen before the key is passed on, so the digit that ended the blank
        // becomes the first digit of the day.
        setCurrentSection(QDateTimeEdit::DaySection);
        setSelectedSection(QDateTimeEdit::DaySection);
    }
    TCampoDeData::keyPressEvent(e);
}
