#pragma once
#include <QDialog>

class QDateEdit;
class QLineEdit;
class QCheckBox;

namespace db {
class Connection;
}

// Writes the date and percentage of a works' last readjustment, and nothing else of its row.
void GravarReajusteObra(db::Connection &conexao, int obra, const QDate &data, const QVariant &porcentual);

// "Informar último reajuste": one works shown, its last readjustment typed.
class TReajusteObra : public QDialog {
    Q_OBJECT
public:
    explicit TReajusteObra(QWidget *dono);

    // False when there is no such works.
    bool Abrir(int obra);
    void btnOkClick();

    int Obra = 0;
    QLineEdit *edtNumero = nullptr, *edtNome = nullptr, *edtDataBase = nullptr, *edtCliente = nullptr, *edtNomeCliente = nullptr,
              *edtPeriodicidade = nullptr, *edtPorcentual = nullptr;
    QDateEdit *edtData = nullptr;
    // the date is left empty while the works has none and none is typed
    QCheckBox *chkData = nullptr;
};

// Opens the window for the works; "Obra não encontrada" and false when it does not exist; true
// when it closed with OK.
bool InformarReajusteDaObra(int obra);
