#pragma once
// A code box and a list of the same rows by their names, moving together, over a dataset the
// window opens: the branch, the group and the equipment of the service-order consultations.
// F2 in the box (its menu's "Pesquisar") picks the code among the same rows.
#include <QObject>
#include <QString>

class QComboBox;
class QLineEdit;
class QWidget;
namespace db {
class Dataset;
}

// The shared lookup dialog over the rows of `lista` as the window reads them (its statement
// without its order, its parameters as they stand, so the operator's restriction holds); the
// chosen row's `campo` becomes the box's text. True when a row was chosen.
bool LocalizarNaLista(QLineEdit *codigo, db::Dataset &lista, const QString &campo);
// The code box of a consultation: F2 and "Pesquisar" run LocalizarNaLista.
QLineEdit *CriarCodigoComLocalizacao(QWidget *dono, const QString &nome, db::Dataset &lista, const QString &campo);

class TCodigoComLista : public QObject {
    Q_OBJECT
public:
    TCodigoComLista(QWidget *dono, const QString &nomeDoCodigo, const QString &nomeDaLista, db::Dataset &lista, const QString &campoDoCodigo,
                    const QString &campoDoNome);

    // The list filled again from the dataset (opened by the caller); the typed code is kept.
    void Recarregar();
    QString Codigo() const;
    // The name of the typed code; empty when the list lacks it.
    QString Nome() const;
    bool NaLista() const;
    void Limpar();

    QLineEdit *edtCodigo = nullptr;
    QComboBox *cbxLista = nullptr;

signals:
    void mudou();

private:
    void Acompanhar();
    db::Dataset &lista_;
    QString campoDoCodigo_, campoDoNome_;
    bool acompanhando_ = false;
};
