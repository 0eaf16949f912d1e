#pragma once
// A report computed whole before its layout runs, handed to the band as its printed lines: one
// field, "Linha", the text of each line, walked as the band walks any dataset.
#include "Repositorio/reports/TabelaDoRelatorio.h"
#include "platform/report/ReportDataset.h"

#include <QStringList>
#include <QVariantList>

#include <algorithm>
#include <vector>

namespace pd {

class TLinhasDoRelatorio : public report::ReportDataset {
public:
    TLinhasDoRelatorio(const QString &nome, QStringList linhas) : ReportDataset(nome), linhas_(std::move(linhas)) {}
    void first() override { atual_ = 0; }
    void next() override { ++atual_; }
    bool prior() override { return atual_ > 0 ? (--atual_, true) : false; }
    bool eof() const override { return atual_ >= linhas_.size(); }
    bool isEmpty() const override { return linhas_.isEmpty(); }
    bool fieldValue(const QString &campo, QVariant &valor) const override
    {
        if (linhas_.isEmpty() || campo.compare(u"Linha", Qt::CaseInsensitive) != 0)
            return false;
        valor = linhas_.at(std::min(atual_, linhas_.size() - 1));
        return true;
    }
    QStringList fieldNames() const override { return {QStringLiteral("Linha")}; }

private:
    QStringList linhas_;
    qsizetype atual_ = 0;
};

using ::TTabelaDoRelatorio;

}
