/*
 * Lets data bands walk a db::Dataset and read its fields. A walk begins with first(), which opens
 * a closed dataset; eof() and isEmpty() answer true for a closed one instead of opening it.
 */
#include "platform/report/ReportDataset.h"

#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

namespace report {

ReportDataset::~ReportDataset() = default;

DbReportDataset::DbReportDataset(const QString &name, db::Dataset &dataset) : ReportDataset(name), dataset_(&dataset) {}

void DbReportDataset::first()
{
    if (!dataset_->isActive())
        dataset_->open();
    dataset_->first();
}

void DbReportDataset::next()
{
    dataset_->next();
}

bool DbReportDataset::prior()
{
    // At the first record nothing moves, and the caller learns that there is no step to undo.
    if (!dataset_->isActive() || dataset_->bof())
        return false;
    dataset_->prior();
    return true;
}

bool DbReportDataset::eof() const
{
    return !dataset_->isActive() || dataset_->eof();
}

bool DbReportDataset::isEmpty() const
{
    return !dataset_->isActive() || dataset_->isEmpty();
}

// The result tells whether the field exists, not whether it has data: a known field without a
// current record gives true and an invalid value.
bool DbReportDataset::fieldValue(const QString &field, QVariant &value) const
{
    const db::Field *f = dataset_->findField(field);
    if (!f)
        return false;
    // At the end the last record is still current, as footers expect.
    value = (dataset_->isActive() && !dataset_->isEmpty()) ? f->value() : QVariant();
    return true;
}

QStringList DbReportDataset::fieldNames() const
{
    if (!dataset_->isActive())
        dataset_->open();
    QStringList out;
    for (int i = 0; i < dataset_->fieldCount(); ++i)
        if (const db::Field &f = dataset_->field(i); f.visible())
            out << f.fieldName();
    return out;
}

QString DbReportDataset::fieldCaption(const QString &field) const
{
    const db::Field *f = dataset_->findField(field);
    // A label that merely repeats the name counts as none: "Codigo" for the field "CODIGO" gives
    // an empty caption.
    if (!f || f->displayLabel().trimmed().compare(f->fieldName(), Qt::CaseInsensitive) == 0)
        return {};
    return f->displayLabel().trimmed();
}

CountReportDataset::CountReportDataset(const QString &name, int count) : ReportDataset(name), count_(count) {}

}
