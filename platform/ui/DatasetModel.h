#pragma once
#include <QAbstractTableModel>
#include <QColor>
#include <QStringList>
#include <memory>

namespace db {
class DataSource;
class Dataset;
class Field;
}

namespace ui {

// The colour of the title of a list's order column (money green).
inline QColor orderTitleColour() { return QColor(192, 220, 192); }
// The tooltips' pale yellow and the cream some lists paint their titles in.
inline QColor infoTitleColour() { return QColor(255, 255, 225); }
inline QColor creamTitleColour() { return QColor(255, 251, 240); }

// A table model over the dataset of a data source: one row per record of the dataset, one
// column per visible field in field order (or per entry of an explicit column list), headed
// by the field's display label and showing its display text. The model reads only what the
// dataset holds; it follows the dataset's open, close, scroll, edit and post events, and
// the current record is the model's current row. A row inserted, edited, posted, cancelled or
// deleted reaches the view as that row alone, by the place the dataset tells; the rows are
// read again whole only when they may all differ (opened, closed, refreshed, sorted).
class DatasetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Column of an explicit list: the field's name, a width in characters (0: the field's
    // display width) and a title (empty: the display label).
    struct Column {
        QString field;
        int width = 0;
        QString title;
    };

    // GroupStartRole: true on the first row of a group (see setGroupField).
    enum Role { FieldValueRole = Qt::UserRole + 1, GroupStartRole };

    explicit DatasetModel(QObject *parent = nullptr);
    ~DatasetModel() override;

    // The model follows whatever dataset the source shows, also when the source changes it.
    void setDataSource(db::DataSource *source);
    db::DataSource *dataSource() const;
    // Shows `dataset` through a data source of the model's own.
    void setDataset(db::Dataset *dataset);
    db::Dataset *dataset() const;

    // Empty: the visible fields of the dataset.
    void setColumns(const std::vector<Column> &columns);
    std::vector<Column> columns() const;
    bool hasExplicitColumns() const;

    db::Field *fieldAt(int column) const;
    int columnOf(const QString &fieldName) const;
    int columnWidth(int column) const;   // in characters

    // The row of the dataset's current record; -1 while it is closed or empty.
    int currentRow() const;
    // Moves the dataset to the record at `row`.
    void setCurrentRow(int row);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Rebuilds rows and columns from the dataset as it stands now.
    void reload();

    // The title of the field's column painted in `color` (a list's order column); an empty name
    // or an invalid colour leaves every title as the grid paints it.
    void setHighlightedTitle(const QString &fieldName, const QColor &color);
    QString highlightedTitle() const { return highlightedTitle_; }
    // The other titles painted in `color` beside the highlighted one; invalid: as the grid paints them.
    void setOtherTitlesColor(const QColor &color);
    // The rows grouped by the field, as they come (the list ordered by it): its value is shown on
    // the first row of each group only. Empty: no groups.
    void setGroupField(const QString &fieldName);
    QString groupField() const { return groupField_; }

signals:
    void currentRowChanged(int row);
    // Emptied over the same columns: its rows removed and this told instead of a reset.
    void emptyReadAgain();

private:
    bool repeatsGroup(int row) const;
    QString highlightedTitle_;
    QString groupField_;
    QColor highlightColor_;
    QColor otherTitlesColor_;
    struct Impl;
    std::unique_ptr<Impl> d;
};

}
