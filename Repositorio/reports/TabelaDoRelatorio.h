#pragma once
// Rows computed before the layout runs, with named fields, handed to a band as its dataset:
// for a layout whose bands print columns, group heads and footers of their own.
#include "platform/report/ReportDataset.h"

#include <QStringList>
#include <QVariantList>

#include <algorithm>
#include <vector>

class TTabelaDoRelatorio : public report::ReportDataset {
public:
    TTabelaDoRelatorio(const QString &nome, QStringList campos, std::vector<QVariantList> linhas)
        : ReportDataset(nome), campos_(std::move(campos)), linhas_(std::move(linhas))
    {
    }
    void first() override { atual_ = 0; }
    void next() override { ++atual_; }
    bool prior() override { return atual_ > 0 ? (--atual_, true) : false; }
    bool eof() const override { return atual_ >= linhas_.size(); }
    bool isEmpty() const override { return linhas_.empty(); }
    bool fieldValue(const QString &campo, QVariant &valor) const override
    {
        const qsizetype i = campos_.indexOf(campo, Qt::CaseInsensitive);
        if (i < 0 || linhas_.empty())
            return false;
        valor = linhas_.at(std::min(atual_, linhas_.size() - 1)).value(i);
        return true;
    }
    QStringList fieldNames() const override { return campos_; }

private:
    QStringList campos_;
    std::vector<QVariantList> linhas_;
    size_t atual_ = 0;
};
