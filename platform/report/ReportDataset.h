#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

namespace db {
class Dataset;
}

namespace report {

// A dataset as a data band walks it, published under the name the model uses.
class ReportDataset {
public:
    explicit ReportDataset(const QString &name) : name_(name) {}
    virtual ~ReportDataset();

    QString name() const { return name_; }
    virtual void first() = 0;
    virtual void next() = 0;
    // One record back, for group footers to show the group's last record; false when the
    // dataset can't go back.
    virtual bool prior() { return false; }
    virtual bool eof() const = 0;
    virtual bool isEmpty() const = 0;
    // False when the dataset has no such field.
    virtual bool fieldValue(const QString &field, QVariant &value) const = 0;
    // The fields a designer offers, in the dataset's order; empty when it can't tell.
    virtual QStringList fieldNames() const { return {}; }
    // The caption an operator reads for a field (the dictionary's title); empty when the
    // dataset has none other than the name.
    virtual QString fieldCaption(const QString &) const { return {}; }
    virtual db::Dataset *dbDataset() const { return nullptr; }

private:
    QString name_;
};

// Over a db::Dataset; it is opened when closed and left where the walk ends. Field names
// are resolved as the dataset resolves them (case and accents ignored).
class DbReportDataset : public ReportDataset {
public:
    DbReportDataset(const QString &name, db::Dataset &dataset);
    void first() override;
    void next() override;
    bool prior() override;
    bool eof() const override;
    bool isEmpty() const override;
    bool fieldValue(const QString &field, QVariant &value) const override;
    // The visible ones; a closed dataset is opened first, its fields being made on open.
    QStringList fieldNames() const override;
    QString fieldCaption(const QString &field) const override;
    db::Dataset *dbDataset() const override { return dataset_; }

private:
    db::Dataset *dataset_;
};

// A number of records without fields ("1": a band printed once).
class CountReportDataset : public ReportDataset {
public:
    CountReportDataset(const QString &name, int count);
    void first() override { current_ = 0; }
    void next() override { ++current_; }
    bool prior() override { return current_ > 0 ? (--current_, true) : false; }
    bool eof() const override { return current_ >= count_; }
    bool isEmpty() const override { return count_ == 0; }
    bool fieldValue(const QString &, QVariant &) const override { return false; }

private:
    int count_;
    int current_ = 0;
};

}
