#pragma once
#include <QDialog>
#include <functional>

class QAction;
class QPlainTextEdit;
class QToolBar;
namespace db {
class Field;
}

// "FTO": the plain-text editor of text layouts and other definition texts. What saving means
// is its opener's (AoSalvar).
class TRelatorioFrpFTO : public QDialog {
    Q_OBJECT
public:
    explicit TRelatorioFrpFTO(QWidget *dono = nullptr);
    ~TRelatorioFrpFTO() override;

    QPlainTextEdit *edtFTO;
    QToolBar *barra;
    QAction *actAbrir, *actSalvarComo, *actSalvar, *actSair;
    // The filter of actAbrir's file dialog.
    QString FiltroDeAbertura = QStringLiteral("Formato texto (*.fto)|*.fto|Todos os arquivos (*.*)|*.*");

    // (lines, name, saved, save as): the callee says whether it saved.
    using TAoSalvar = std::function<void(const QStringList &linhas, const QString &nome, bool &salvo, bool salvarComo)>;
    TAoSalvar AoSalvar;

    void actAbrirAccept(const QString &arquivo);
    void actAbrirExecute();
    void actSalvarUpdate();
    void actSalvarExecute();
    void actSalvarComoExecute();
    void actSairExecute();
    QStringList Linhas() const;

protected:
    void closeEvent(QCloseEvent *evento) override;
    void reject() override;
};

// Edits the text of a database field in the editor, modally: Salvar writes the field (its
// dataset put into editing, for the caller to post), Salvar como writes a text file.
void EditarTextoFTO(db::Field &campo, const QString &titulo);

// A file dialog filter as the report windows write them ("Texto (*.txt)|*.txt|...") in
// Qt's form, one filter a line.
QStringList FiltrosDoDialogo(const QString &filtro);
