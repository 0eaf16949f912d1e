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

// A date box that may stay empty: its lowest date (30/12/1899) shows as a blank, and the first
// digit typed into the blank starts a date at its day, so the operator types the date as in any
// other date box.
class TCampoDeDataOpcional : public TCampoDeData {
    Q_OBJECT
public:
    explicit TCampoDeDataOpcional(QWidget *dono = nullptr, int primeiroAno = 0);

    // The date shown, or an invalid date while the box is blank.
    QDate DataOuVazia() const;
    void Limpar();

protected:
    void keyPressEvent(QKeyEvent *e) override;
};
