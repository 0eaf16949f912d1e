/*
 * Draws a text flag as a centred check box and toggles it in the dataset. Painting reads the flag
 * through the model for each cell, while a left click or the space bar goes from editorEvent to
 * Alternar, which writes to the dataset's current record. Alternar takes only a column, so
 * editorEvent must first make sure the event belongs to the current row.
 */
#include "masterdata/ColunaDeMarcacao.h"

#include "Repositorio/core/MostrarExcecao.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/DatasetModel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

// The grid is also the QObject parent, so it owns the delegate.
TColunaDeMarcacao::TColunaDeMarcacao(TGradeEdicao *grade, const QString &valorMarcado, const QString &valorDesmarcado)
    : QStyledItemDelegate(grade), ValorMarcado(valorMarcado), ValorDesmarcado(valorDesmarcado), grade_(grade)
{
}

bool TColunaDeMarcacao::Marcado(const QModelIndex &indice) const
{
    // Spaces and case are ignored: with "S" as ValorMarcado, "s " is ticked. Anything else, an
    // empty value included, shows as clear.
    return indice.data(ui::DatasetModel::FieldValueRole).toString().trimmed().compare(ValorMarcado, Qt::CaseInsensitive) == 0;
}

void TColunaDeMarcacao::paint(QPainter *pintor, const QStyleOptionViewItem &opcao, const QModelIndex &indice) const
{
    QStyleOptionViewItem fundo = opcao;
    initStyleOption(&fundo, indice);
    // Keeps the selection and background but drops the flag's character, which would otherwise
    // appear under the box.
    fundo.text.clear();
    QStyle *estilo = opcao.widget ? opcao.widget->style() : QApplication::style();
    estilo->drawControl(QStyle::CE_ItemViewItem, &fundo, pintor, opcao.widget);

    QStyleOptionButton caixa;
    caixa.state = QStyle::State_Enabled | (Marcado(indice) ? QStyle::State_On : QStyle::State_Off);
    const QRect marca = estilo->subElementRect(QStyle::SE_CheckBoxIndicator, &caixa, opcao.widget);
    // Only the indicator's size is used. A 13 by 13 mark in a 40 by 20 cell at the origin has its
    // corner at 19-6, 9-6, that is (13, 3).
    caixa.rect = QRect(opcao.rect.center() - QPoint(marca.width() / 2, marca.height() / 2), marca.size());
    estilo->drawPrimitive(QStyle::PE_IndicatorCheckBox, &caixa, pintor, opcao.widget);
}

bool TColunaDeMarcacao::Alternar(int coluna)
{
    if (!grade_->PodeEditarColuna(coluna))
        return false;
    db::Field *campo = grade_->datasetModel()->fieldAt(coluna);
    if (!campo)
        return false;
    db::Dataset &ds = campo->dataset();
    try {
        const bool marcado = campo->asString().trimmed().compare(ValorMarcado, Qt::CaseInsensitive) == 0;
        // A record already being edited or inserted is kept as it is; calling edit or append again
        // is needed only from Browse.
        if (ds.state() == db::DatasetState::Browse) {
            if (ds.isEmpty())
                ds.append();
            else
                ds.edit();
        }
        // Nothing is posted here: the change stays pending in the record.
        campo->setValue(marcado ? ValorDesmarcado : ValorMarcado);
        return true;
    } catch (const std::exception &e) {
        MostrarExcecaoNucleo(grade_, e, QStringLiteral("TColunaDeMarcacao.Alternar"));
        return false;
    }
}

bool TColunaDeMarcacao::editorEvent(QEvent *evento, QAbstractItemModel *, const QStyleOptionViewItem &,
                                    const QModelIndex &indice)
{
    // Only the current row changes: a click on another row first moves the grid there.
    const bool atual = indice.row() == grade_->datasetModel()->currentRow();
    switch (evento->type()) {
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent *>(evento)->button() != Qt::LeftButton || !atual)
            return false;
        return Alternar(indice.column());
    case QEvent::MouseButtonDblClick:
        // Qt sends this in place of the second press, and the two releases already toggle twice,
        // so it is consumed without a write.
        return atual;
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent *>(evento)->key() != Qt::Key_Space || !atual)
            return false;
        return Alternar(indice.column());
    default:
        return false;
    }
}
