#pragma once

// The option groups the cash-flow windows share: the situation, the origins, with their checks kept in the form's
// memory, and the bank accounts and choice of the initial balance.

#include <QListWidget>

#include <functional>
#include <initializer_list>

class QCheckBox;
class QDate;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QGroupBox;
class QLineEdit;
class QRadioButton;

namespace db {
class Connection;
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

// "Saldo inicial": typed, every account summed or only the checked ones, reconciled ("Ticado")
// or not, the choice kept; the accounts' popup checks or unchecks them all through `marcar`.
struct TGrupoDoSaldoInicial {
    QGroupBox *Grupo;
    QGridLayout *Grade;
    QRadioButton *Informar, *Todas, *Escolher;
    QLineEdit *Saldo;
    QListWidget *Contas;
    QCheckBox *Ticado;
};
TGrupoDoSaldoInicial GrupoDoSaldoInicial(QWidget *pai, settings::FormStorage &memoria, std::function<void(bool)> marcar);

// The typed balance, or the sum of the listed accounts' balances (the checked ones with
// `escolher`, reconciled ones with `ticado`) on the day before `inicio`; each line of `contas`
// starts with the account's code.
double SaldoInicialDasContas(bool informado, const QString &digitado, bool escolher, const QListWidget *contas, bool ticado,
                             const QDate &inicio);

// An optional date (`CriarDataOpcional`) kept as "<name>.Date", none kept as none.
QDateEdit *DataGuardada(QWidget *pai, const QString &nome, settings::FormStorage &memoria);

// A code as the operator types it, through the company's mask; no mask shows it as stored.
QString CodigoNaMascara(const QString &mascara, const QString &codigo);
// One checkable item per cost centre of the open statement (code, description), its code through
// the company's cost-centre mask; the stored codes go to `codigos`, in the list's order, and an
// item whose text is among `marcados` comes checked.
void ListarCentrosDeCusto(db::Dataset &centros, db::Connection &empresa, QListWidget *lista, QStringList &codigos,
                          const QStringList &marcados = {});
// The stored codes of the checked items.
QStringList CodigosMarcados(const QListWidget *lista, const QStringList &codigos);

// The currencies, after an empty item, each with its code as the item's data.
void ListarMoedas(db::Dataset &moedas, db::Connection &geral, QComboBox *lista);
// The typed code and the chosen currency follow each other; returns the call that shows the typed code's currency.
std::function<void()> LigarMoeda(QObject *dono, QLineEdit *codigo, QComboBox *moedas);

} // namespace sf
