#pragma once
#include <QStyledItemDelegate>

class TGradeEdicao;

// A grid column over a one-character flag shown as a check box: a click or the space bar on
// the current row writes ValorMarcado when it ticks and ValorDesmarcado when it clears, and
// the column never opens a text editor.
class TColunaDeMarcacao : public QStyledItemDelegate {
    Q_OBJECT
public:
    TColunaDeMarcacao(TGradeEdicao *grade, const QString &valorMarcado, const QString &valorDesmarcado);

    void paint(QPainter *pintor, const QStyleOptionViewItem &opcao, const QModelIndex &indice) const override;
    QWidget *createEditor(QWidget *, const QStyleOptionViewItem &, const QModelIndex &) const override { return nullptr; }
    bool editorEvent(QEvent *evento, QAbstractItemModel *modelo, const QStyleOptionViewItem &opcao,
                     const QModelIndex &indice) override;

    // Ticks or clears the flag of the grid's current row; false when the row cannot change.
    bool Alternar(int coluna);
    bool Marcado(const QModelIndex &indice) const;

    const QString ValorMarcado;
    const QString ValorDesmarcado;

private:
    TGradeEdicao *grade_;
};
