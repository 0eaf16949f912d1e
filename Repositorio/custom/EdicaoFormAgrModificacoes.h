#pragma once
#include "platform/settings/FormStorage.h"
#include "platform/ui/Placement.h"

#include <QDialog>
#include <QPointer>
#include <QString>
#include <memory>

class QTabWidget;
class QTableWidget;
class QTableWidgetItem;
namespace settings {
class RegistryStorage;
}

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
    ~TEdicaoFormAgrModificacoes() override;

    // The parameters of a row of "Visual" or "Campos editados" through the parameter list
    // editor, against its kind's template; true when they changed.
    bool EditarParametros(QTableWidget *grade, int linha);
    // Deletes the row after a question (default No); true when deleted.
    bool ExcluirLinha(QTableWidget *grade, int linha);
    bool Alterado() const { return alterado_; }
    // The text of a row of "Outras" in a memo; a redesign whose integer lines do not read is
    // refused. True when a new text was written.
    bool EditarFonte(int linha);

    // The placement, per user in the registry.
    settings::FormStorage Memoria;
    ui::FormPlacement Posicionamento;

    QTabWidget *pgcModificacoes = nullptr;
    QTableWidget *grdVisual = nullptr, *grdCamposEditados = nullptr, *grdOutras = nullptr;

protected:
    void done(int resultado) override;
    void showEvent(QShowEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void Carregar(QTableWidget *grade, const QString &onde, const QString &ordem);
    void AoMudarCelula(QTableWidgetItem *item);
    void Gravar(int idFormAgr, const QString &coluna, const QVariant &valor);

    QPointer<QWidget> tela_;
    int idPrgAgr_ = 0;
    QString controle_;
    bool alterado_ = false, carregando_ = false;
    std::shared_ptr<settings::RegistryStorage> registro_;
};

// Opens the editor over the screen's changes; administrators only.
void EditarModificacoesDeTela(QWidget *tela, int idPrgAgr, const QString &controle);
