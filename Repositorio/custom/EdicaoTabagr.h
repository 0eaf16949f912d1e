#pragma once
#include <QDialog>
#include <QString>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

// "Nova tabela": a new user table typed in a modal dialog (its name, title, description, the
// master it is an item of, the column holding the master's key, the mode and its index
// lines). OK makes the table and writes its TabAgr row together; a failure shows and the
// dialog stays open.
class TEdicaoTabagr : public QDialog {
    Q_OBJECT
public:
    // `itemDe`: the master of a new item table, or empty.
    TEdicaoTabagr(QWidget *dono, const QString &nome, const QString &itemDe);

    // Makes the table; true when it was made (the dialog is then accepted).
    bool Gravar();
    int Numero() const { return numero_; }
    QString Nome() const { return nome_; }

    QLineEdit *edtNome = nullptr, *edtTitulo = nullptr, *edtDescricao = nullptr, *edtChave = nullptr,
              *edtChaveEstrangeira = nullptr;
    QComboBox *cbxItemDe = nullptr, *edtItemModo = nullptr;
    QPlainTextEdit *edtIndices = nullptr;

private:
    void AtualizarChaves();

    int numero_ = 0;
    QString nome_;
    // The foreign key shown was derived, not typed: it follows the name and the master.
    QString chaveEstrangeiraDerivada_;
};

// A new user table (an item of `itemDe` when given); true when made, with its name.
// Administrators only.
bool NovaTabelaAgregada(QString &nome, const QString &itemDe);
