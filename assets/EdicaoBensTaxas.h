#pragma once
// "Taxas de depreciação por vigência": the depreciation rates of one asset, each from the day it
// takes effect, in a grid over the caller's dataset of TXDEPBEM, which the caller opens and saves
// with the asset. Shown modally and owned by the caller.
#include <QAbstractItemView>
#include <QDialog>

class QPushButton;
class TGradeEdicao;

namespace db {
class DataSource;
class Dataset;
}

class TEdicaoBensTaxas : public QDialog {
    Q_OBJECT
public:
    TEdicaoBensTaxas(QWidget *dono, db::Dataset &taxas);
    ~TEdicaoBensTaxas() override;

    TGradeEdicao *grdTxDepBem = nullptr;
    QPushButton *btnFechar = nullptr;

    // The rates shown only, for a caller that keeps them as they are.
    void SomenteLeitura(bool sim);

private:
    db::Dataset &taxas_;
    db::DataSource *fonte_ = nullptr;
    QAbstractItemView::EditTriggers gatilhos_;
};
