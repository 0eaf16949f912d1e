#pragma once
// The items of one payable, read-only, shown by the payment authorisation.
#include <QDialog>

#include <memory>

namespace db {
class Dataset;
class DataSource;
}
namespace ui {
class DatasetGrid;
}

class TMostraDocpagIt : public QDialog {
    Q_OBJECT
public:
    explicit TMostraDocpagIt(QWidget *owner);
    ~TMostraDocpagIt() override;

    // Opens the items of the payable and captions the window with its number.
    void MostrarItens(int numint, const QString &numero);

    db::Dataset &qryDocpagit() const { return *itens_; }
    ui::DatasetGrid *grdItens = nullptr;

private:
    std::unique_ptr<db::Dataset> itens_;
    std::unique_ptr<db::DataSource> fonte_;
};
