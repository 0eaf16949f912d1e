#pragma once
#include "platform/ui/DatasetGrid.h"

#include <QColor>
#include <QPersistentModelIndex>
#include <QTimer>
#include <functional>

class TCustomizacao;

// A grid that edits its dataset in place: typing changes the current row, moving off a row
// posts it, Down on the last row or Insert adds one, Ctrl+Del deletes after a question, Esc
// cancels. Columns are editable unless the dataset is read-only, the field is read-only or
// its Selected entry carries the flag "T". Enter moves to the next column.
class TGradeEdicao : public ui::DatasetGrid {
    Q_OBJECT
public:
    explicit TGradeEdicao(QWidget *parent = nullptr);
    using ui::DatasetGrid::edit;

    bool PodeEditarColuna(int coluna) const;

    // A calculated column the window lends a control to (its ControlType "CustomEdit"): the
    // control, bound to the data field it stands for, edits the cell; without the control the
    // column stays read-only, as every calculated one does.
    void PermitirControleNoCalculado(const QString &campo);

    // What edits a column, from its controlType entry: "field;CheckBox;marked;unmarked" toggles
    // between the two values; "field;CustomEdit;control[;F]" lends the window's control of that
    // name to the cell; "field;Bitmap;Stretch" draws the field's picture fitted to the cell.
    struct TControleDaColuna {
        enum Tipo { Texto, CaixaDeMarcacao, ControlePersonalizado, Imagem } tipo = Texto;
        QString marcado, desmarcado, controle;
    };
    TControleDaColuna ControleDaColuna(int coluna) const;

    // Highlight of the current row; off, the grid shows the cells as they are.
    bool DestacarLinhaAtual() const { return destacar_; }
    void DefinirDestacarLinhaAtual(bool destacar);

    // Off, the keys add no row (Down past the last, Insert) and delete none (Ctrl+Del); the
    // rows there are still edited.
    bool PermiteIncluirExcluir = true;

    // Background of a cell (an invalid colour: the grid's own), asked for every cell shown.
    std::function<QColor(int linha, db::Field *campo, bool atual)> CorDaCelula;

    // Posts what is pending before the current row changes (a new line the window's
    // customisation finds untouched is cancelled instead); an error is shown and keeps the
    // row. True when the grid may move.
    bool GravarAntesDeMudar();
    // Commits what an open cell editor holds into the field, without posting the row.
    void FecharEditor();

signals:
    void duploClique();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    QModelIndex moveCursor(CursorAction acao, Qt::KeyboardModifiers modificadores) override;
    bool edit(const QModelIndex &index, EditTrigger gatilho, QEvent *evento) override;
    // a click on a fixed column posts the row first, as a click on the grid does
    bool mayMoveToRow(int linha) override;
    void fixedCellDoubleClicked(const QModelIndex &index) override;

private:
    bool PodeModificar() const;
    // The customisation of the nearest window that has one; null without.
    TCustomizacao *CustomizacaoDaJanela() const;
    bool destacar_ = true;
    QStringList calculadosComControle_;
    // A click on the current cell opens its editor once a double click can no longer follow;
    // a key typed before that opens it at once, with the key.
    QTimer edicaoAposClique_;
    QPersistentModelIndex celulaClicada_;
};
