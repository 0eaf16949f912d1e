#pragma once
// "Item": the current row of a record window's grid as a list of its columns, one line each,
// with the grid's rows walked, added, deleted and cancelled from its buttons. It edits the grid's
// own dataset; the window that owns the grid saves or cancels what was changed.
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QRect>

class QPushButton;
class QScrollArea;
namespace db {
class Dataset;
}
namespace ui {
class DatasetGrid;
}

// The buttons of the dialog: name, caption and hint, in their order.
struct TBotaoDoItem {
    const char *nome;
    const char *legenda;
    const char *dica;
};
const QList<TBotaoDoItem> &BotoesDaEdicaoDoItem();
// Whether the button of that name is enabled for the dataset as it stands.
bool BotaoDoItemHabilitado(const QString &nome, const db::Dataset &dados);

class TEdicaoBaseDoItem : public QDialog {
    Q_OBJECT
public:
    explicit TEdicaoBaseDoItem(QWidget *dono = nullptr);
    ~TEdicaoBaseDoItem() override;

    // One line per column of the grid, in its order. A column the grid's window has its own
    // editor for (the control lent to the cell, or a look-up, edit or combo box bound to the
    // column's field) is edited by that control, borrowed into the dialog; a "CheckBox" column
    // with two values is a check box storing the first when checked; any other a plain edit.
    virtual void AssociarGrade(ui::DatasetGrid &grade);
    // The borrowed editors back where they were, the grid refreshed and focused.
    virtual void DevolverControles();
    void AtualizarBotoes();
    // The lines' captions, in order, and the control of each.
    QStringList Legendas() const;
    QWidget *ControleDaLinha(int linha) const;

    QScrollArea *edtDataInspector = nullptr;
    QPushButton *btnPrimeiro = nullptr, *btnAnterior = nullptr, *btnProximo = nullptr, *btnUltimo = nullptr, *btnNovo = nullptr,
                *btnExcluir = nullptr, *btnCancelar = nullptr, *btnFechar = nullptr;

protected:
    void keyPressEvent(QKeyEvent *evento) override;

private:
    void Executar(void (db::Dataset::*acao)());
    db::Dataset *Dados() const;
    ui::DatasetGrid *grade_ = nullptr;
    QList<QPair<QString, QWidget *>> linhas_;
    struct Origem {
        QPointer<QWidget> pai;
        QRect geometria;
        bool visivel = false;
    };
    void DevolverEmprestados();
    QList<QPair<QPointer<QWidget>, Origem>> emprestados_;
};

// Ctrl+E in a record window's grid: the dialog over the grid, modal; the grid's exit event is
// taken off while it is open and put back however it closes.
void EditarItemDaGrade(ui::DatasetGrid &grade);
