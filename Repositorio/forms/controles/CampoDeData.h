#pragma once
#include <QDateEdit>

// A date picker shown as dd/mm/yyyy that also takes a typed two-digit year: from the given
// first year on ("01/02/49" is 2049 from 1950), or in the program's window of a hundred years
// when none is given. The text is read when the typing ends, so a four-digit year can still
// be typed through its first two digits. A "/" typed where a full section already moved on to
// the next one is taken as that move, not as a second one.
class TCampoDeData : public QDateEdit {
    Q_OBJECT
public:
    explicit TCampoDeData(QWidget *dono = nullptr, int primeiroAno = 0);

    int PrimeiroAno() const { return primeiroAno_; }

    // The date of a typed "d/m/yy" text, or an invalid date for any other text.
    static QDate DataDeAnoCurto(const QString &texto, int primeiroAno);

protected:
    QValidator::State validate(QString &texto, int &posicao) const override;
    QDateTime dateTimeFromText(const QString &texto) const override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    int primeiroAno_;
};
