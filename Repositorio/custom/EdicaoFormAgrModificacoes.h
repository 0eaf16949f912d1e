#pragma once
#include <QDialog>
#include <QPointer>
#include <QString>

class QTabWidget;
class QTableWidget;
class QTableWidgetItem;

// "Modificações de tela: Edição": the stored changes of a customised screen (its FormAgr
// rows with a panel) on three tabs, "Visual", "Campos editados" and "Outras", reordered,
// re-parameterised or deleted there. Each change is written when made; closing after any
// warns that the screen must be opened again. The rows of the control the menu was opened on
// are painted aqua.
class TEdicaoFormAgrModificacoes : public QDialog {
    Q_OBJECT
public:
    // `tela`: the customised screen; `controle`: the name of the control clicked.
    TEdicaoFormAgrModificacoes(QWidget *tela, int idPrgAgr, const QString &controle);

    // The parameters of a row of "Visual" or "Campos editados" through the parameter list
    // editor, against its kind's template; true when they changed.
    bool EditarParametros(QTableWidget *grade, int linha);
    // Deletes the row after a question (default No); true when deleted.
    bool ExcluirLinha(QTableWidget *grade, int linha);
    bool Alterado() const { return alterado_; }

    QTabWidget *pgcModificacoes = nullptr;
    QTableWidget *grdVisual = nullptr, *grdCamposEditados = nullptr, *grdOutras = nullptr;

protected:
    void done(int resultado) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void Carregar(QTableWidget *grade, const QString &onde, const QString &ordem);
    void AoMudarCelula(QTableWidgetItem *item);
    void Gravar(int idFormAgr, const QString &coluna, const QVariant &valor);

    QPointer<QWidget> tela_;
    int idPrgAgr_ = 0;
    QString controle_;
    bool alterado_ = false, carregando_ = false;
};

// Opens the editor over the screen's changes; administrators only.
void EditarModificacoesDeTela(QWidget *tela, int idPrgAgr, const QString &controle);
