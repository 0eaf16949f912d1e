#pragma once
#include "platform/db/Dataset.h"

#include <QDialog>
#include <QObject>
#include <QString>

class QPushButton;
class QResizeEvent;
namespace db {
class Connection;
}
namespace ui {
class InspectorGrid;
class InspectorLine;
}

// One line of a parameter inspector from the current parameter row (RELGERParams): caption
// Legenda, name Nome, the Padrão script's value as its text, and its editor: the
// ValoresAssumidos or the values of the LookupQuery as a pick list (with a Tamanho, each
// entry stores only its first Tamanho characters), else by Tipo a date picker, a spin edit or
// plain text. A lookup is one read-only SELECT run on the company connection.
void MontarItemDeParametro(ui::InspectorLine &linha, db::Dataset &parametros);

// "Parâmetros": one inspector line per parameter of a user's SQL report.
class TRelatorioSQLcomFrTela : public QDialog {
    Q_OBJECT
public:
    explicit TRelatorioSQLcomFrTela(QWidget *dono = nullptr);

    ui::InspectorGrid *DataInspector;
    QPushButton *btnOk, *btnCancelar;

    // Clears the inspector and adds one line per row, in the rows' order.
    void PreencherParametros(db::Dataset &parametros);
    // The lines as a comma text of name=value, the value being the line's text.
    QString ObterValores() const;

protected:
    void resizeEvent(QResizeEvent *evento) override;
};

// The runner of a user's SQL report kept in RELGER: its parameter window, its statement on
// the connection it was given and its model, previewed or written to a PDF file.
class TRelatorioSQLcomFr : public QObject {
    Q_OBJECT
public:
    explicit TRelatorioSQLcomFr(QObject *dono = nullptr);
    ~TRelatorioSQLcomFr() override;

    db::Dataset qryRelger{QStringLiteral("qryRelger")};
    db::Dataset qryRelgerParams{QStringLiteral("qryRelgerParams")};

    // Callers give the company connection: the report's statement runs there.
    void DefinirBanco(db::Connection *conexao);
    // Runs report `numero`: with `pdf` writes that file instead of previewing; with `valores`
    // (name=value comma text) asks no parameters. Cancelling the parameters ends it silently.
    void Executar(int numero, const QString &pdf = {}, const QString &valores = {});
    // The designer on a report's model kept in `modelo` (the caller's RELGER row), with the
    // statement's rows for the parameter values asked first when there are parameter rows;
    // cancelling them ends it. A save writes the field, a save as only a file; the caller
    // saves its row.
    void EditarModelo(db::Field &modelo, const QString &titulo, const QString &comando, db::Dataset *parametros,
                      const QString &descricao);

private:
    db::Connection *conexao_ = nullptr;
};
