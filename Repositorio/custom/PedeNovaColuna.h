#pragma once
#include "platform/db/FieldType.h"

#include <QDialog>
#include <QVariant>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
namespace db {
class Dataset;
class Field;
}

// The SQL type of a column from a type text: the dialog's names ("Caracter", "Numérico",
// "Data", "Texto", "Blob") or a characteristic's letter; empty for a text that names none.
QString ObterTipoSQLDaColuna(const QString &tipo, int tamanho, int decimais);
// Adds the column to the table after FROM in the dataset's statement, or changes its type
// when the table already has it; only administrators, never a table of the general database.
void AcrescentarColunaNaTabela(db::Dataset &dataSet, const QString &nome, const QString &tipo, int tamanho, int decimais);
// Drops a column; refused, naming what uses it, while an index or the key holds it.
void RemoverColunaDaTabela(db::Dataset &dataSet, const QString &coluna);

// The value by the name of the field's type (ObterNomeDoTipoDeCampo): a number 0 and a text
// empty when null, a date as a date.
QVariant ObterValorDoCampo(const db::Field &campo);

// Asks for a column to add to, or drop from, the table of a dataset and runs the statement;
// in characteristic mode the characteristics editor keeps the column with its row.
class TPedeNovaColuna : public QDialog {
    Q_OBJECT
public:
    explicit TPedeNovaColuna(QWidget *dono = nullptr);

    void UsarTabelaDeCaracteristicas(const QString &idTabela, const QString &tabelaMestre);
    bool AcrescentarColuna(db::Dataset &dataSet);
    // `fixas`: columns the program itself reads, never offered
    bool RemoverColuna(db::Dataset &dataSet, int primeiroCampo, const QStringList &fixas = {});
    // Characteristic mode: the characteristics editor for that column.
    bool AlterarColuna(db::Dataset &dataSet, const QString &coluna);
    // The column and its row of Características in one transaction; errors reach the caller.
    bool RemoverColunaDeCaracteristica(db::Dataset &dataSet, const QString &coluna);

    void edtTipoChange();
    void edtNomeChange();
    void edtColunaRemoverChange();

    bool ModoCaracteristica = false;
    QString IdTabela;
    QString TabelaMestre;

    QLabel *lblNome = nullptr;
    QLineEdit *edtNome = nullptr;
    QLabel *lblTipo = nullptr;
    QComboBox *edtTipo = nullptr;
    QLabel *lblComprimento = nullptr;
    QSpinBox *edtComprimento = nullptr;
    QLabel *lblDecimais = nullptr;
    QSpinBox *edtDecimais = nullptr;
    QWidget *pnlRemover = nullptr;
    QComboBox *edtColunaRemover = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancelar = nullptr;
};
