#pragma once
#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

namespace db {
class Dataset;
}

// A record editor whose table has columns only administrators write (an account's or a
// portfolio's bank files and folders): the operator's changes of them leave his own save and
// are written after it on the administrator's connection, when he holds the menu item `item`
// (administrators and unrestricted operators do). Without it nothing is saved.
class TParametrosPeloAdministrador {
public:
    // `onde`: where the item is, named in the refusal.
    TParametrosPeloAdministrador(QString tabela, QString chave, QString item, QString onde);

    // Before the save: the parameter columns the operator changed are taken out of the row.
    // False, with the refusal, when he may not change them (the row left as it was).
    bool Separar(db::Dataset &registro, QString &recusa);
    // After the save: what Separar took, written by the administrator's connection, and the
    // record read again. After a failed save: put back into the row, as the operator typed it.
    void Gravar(db::Dataset &registro, bool gravou);

    // The columns of the table only administrators write, as the rights' classes give them.
    QStringList Colunas() const;

private:
    QString tabela_, chave_, item_, onde_;
    std::vector<std::pair<QString, QVariant>> pendentes_;
};
