#pragma once
#include <QLineEdit>
#include <QPointer>

// The name of the row a code box names, shown read-only beside it: a person's name beside its
// number, a place's description beside its code. It sits in the code box's place in its layout,
// the box and the name side by side, and follows what the box shows.
class TDescricaoDoCodigo : public QLineEdit {
    Q_OBJECT
public:
    // `sql` reads the name from the code in its parameter :CODIGO.
    TDescricaoDoCodigo(QLineEdit *codigo, const QString &sql);

    // The people's number and name, the places' code and description.
    static TDescricaoDoCodigo *DaPessoa(QLineEdit *codigo);
    static TDescricaoDoCodigo *DoLocal(QLineEdit *codigo);

    void Atualizar();
    const QString &Sql() const { return sql_; }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QPointer<QLineEdit> codigo_;
    // The box as the filter sees it: its events still come while it is being destroyed, when it
    // is no longer a QLineEdit to cast to.
    const QObject *caixa_ = nullptr;
    QString sql_;
    QString lido_;
};
