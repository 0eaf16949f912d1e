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

bool DbReportDataset::eof() const
{
    return !dataset_->isActive() || dataset_->eof();
}

bool DbReportDataset::isEmpty() const
{
    return !dataset_->isActive() || dataset_->isEmpty();
}

bool DbReportDataset::fieldValue(const QString &field, QVariant &value) const
{
    const db::Field *f = dataset_->findField(field);
    if (!f)
        return false;
    value = (dataset_->isActive() && !dataset_->isEmpty() && !dataset_->eof()) ? f->value() : QVariant();
    return true;
}

CountReportDataset::CountReportDataset(const QString &name, int count) : ReportDataset(name), count_(count) {}

}
