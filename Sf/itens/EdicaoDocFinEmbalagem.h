#pragma once
// "Embalagens": the packagings a sale item goes out in, each a product marked as a packaging
// with its weight and whether the customer pays for it. The window keeps the packagings of every
// item of the document in memory, by the item's temporary number (new items have no ID_ITEM
// yet), and writes them with the document's save; the weight of the packagings not charged is
// tare, taken off the item's net weight.
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

#include <QDialog>
#include <QString>

#include <vector>

class QPushButton;
class TGradeEdicao;

class TEdicaoDocFinEmbalagem : public QDialog {
    Q_OBJECT
public:
    struct Entrada {
        int Item = 0; // the item's ID_TEMP
        int Embalagem = 0;
        double Peso = 0;
        QChar Cobrado = u'N';
    };

    explicit TEdicaoDocFinEmbalagem(QWidget *dono);
    ~TEdicaoDocFinEmbalagem() override;

    // The stored packagings of the loaded items; items without a temporary number get the next
    // of `contador`, which ends as the highest given.
    void CarregarEmbalagens(db::Dataset &itens, int &contador);
    // The grid filled with the packagings of one item, before the window is shown for it.
    void PrepararItem(int item);
    double CalcularPesoLiquido(int item, double pesoBruto) const;
    // Inside the document's save, once its items have their ID_ITEM: the rows of the items read
    // at the last load go and every kept entry of an item still there is written. Nothing
    // when no entry was ever confirmed; refused after a load that failed half-way.
    void GravarEmbalagens(db::Dataset &itens);
    // The rows of the items read at the last load, deleted with the document.
    void ExcluirEmbalagens();
    // The entries of one item, or of all with 0.
    void RemoverEmbalagensDoItem(int item);

    void btnOKClick();

    const std::vector<Entrada> &Entradas() const { return entradas_; }
    bool Alterado() const { return alterado_; }
    bool FalhaNaCarga() const { return falhaNaCarga_; }
    QString ListaDeItens() const { return lista_; }

    // the highest temporary number handed out to the items
    int Contador = 0;

    db::Dataset qryEmbalagem{QStringLiteral("qryEmbalagem")};
    TGradeEdicao *grdEmbalagem = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancelar = nullptr;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    db::DataSource dtsEmbalagem_{&qryEmbalagem};
    std::vector<Entrada> entradas_;
    int item_ = 0;
    bool alterado_ = false;
    // set while a load runs and left set when it fails: the save is then refused
    bool falhaNaCarga_ = false;
    QString lista_ = QStringLiteral("(0)");
};

namespace sf {
// The next temporary number of the items: one above the highest they hold and the counter.
int ProximoIdTemporario(db::Dataset &itens, int contador);
}
