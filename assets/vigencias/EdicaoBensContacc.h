#pragma once
// "Centros de custo alocados por vigência": the cost centres and places of one asset, each from
// the day it takes effect, in a grid over the caller's dataset of BensContacc, which the caller
// saves with the asset. Shown modally and owned by the caller.
#include <QDialog>

class QPushButton;
class TGradeEdicao;

namespace db {
class DataSource;
class Dataset;
}

class TEdicaoBensContacc : public QDialog {
    Q_OBJECT
public:
    TEdicaoBensContacc(QWidget *dono, db::Dataset &alocacoes);
    ~TEdicaoBensContacc() override;

    TGradeEdicao *grdBensContacc = nullptr;
    QPushButton *btnFechar = nullptr;

private:
    db::Dataset &alocacoes_;
    db::DataSource *fonte_ = nullptr;
};
