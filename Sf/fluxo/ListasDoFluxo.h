#pragma once

// The option groups the cash-flow windows share: the situation, the origins, with their checks kept in the form's
// memory, and the bank accounts and choice of the initial balance.

#include <QListWidget>

#include <initializer_list>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;

namespace db {
class Dataset;
}
namespace settings {
class FormStorage;
}

namespace sf {

// "Situação": settled (checked at first) and pending, each kept as "<name>.Checked".
QGroupBox *GrupoDaSituacao(QWidget *pai, Qt::Orientation sentido, settings::FormStorage &memoria, QCheckBox *&quitados,
                           QCheckBox *&pendentes);

// The first two origins come checked; the checks are kept as one '1'/'0' per item.
QListWidget *ListaDeOrigens(const char *const *origens, int quantas, QWidget *pai, settings::FormStorage &memoria);

// Reopens the accounts, the inactive ones only when asked.
void AbrirContas(db::Dataset &contas, bool inativas);
// One unchecked item per account, its code and bank name.
void ListarContas(db::Dataset &contas, QListWidget *lista);
// Unchecking also clears the selection.
void MarcarTodas(QListWidget *lista, bool marcar);
// The initial balance's choice (each radio "<name>.Checked") and its typed value.
void LembrarSaldoInicial(settings::FormStorage &memoria, std::initializer_list<QRadioButton *> escolhas, QLineEdit *saldo);

} // namespace sf
