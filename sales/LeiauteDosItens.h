#pragma once
// The layout picture of a quote or sales-order item: the viewers of the lookups and the order
// editor's import, where a bitmap is kept as it is and a JPEG picture is stored as a bitmap.
#include <QDialog>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class TDBImage;
namespace db {
class DataSource;
class Dataset;
class Field;
}

// "Consulta do leiaute": the picture of the item under the cursor of `itens`.
class TConsultaLeiaute : public QDialog {
    Q_OBJECT
public:
    TConsultaLeiaute(QWidget *dono, db::DataSource *itens);

    TDBImage *dbiLeiaute = nullptr;
    QPushButton *btnFechar = nullptr;
};

class TConsultaLeiauteOrcamento : public TConsultaLeiaute {
    Q_OBJECT
public:
    TConsultaLeiauteOrcamento(QWidget *dono, db::DataSource *itens);
};

class TConsultaLeiautePedVenda : public TConsultaLeiaute {
    Q_OBJECT
public:
    TConsultaLeiautePedVenda(QWidget *dono, db::DataSource *itens);
};

// "Edicao do leiaute": imports the current order item's picture; "OK" and "Cancelar" only close,
// the picture stays in the item to be saved with the order.
class TEdicaoLeiautePedVenda : public QDialog {
    Q_OBJECT
public:
    TEdicaoLeiautePedVenda(QWidget *dono, db::Field &leiaute);
    ~TEdicaoLeiautePedVenda() override;

    QLineEdit *edtArquivoASerImportado = nullptr;
    QPushButton *btnPesquisar = nullptr;
    QPushButton *btnImportar = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancelar = nullptr;
    TDBImage *dbiLeiaute = nullptr;

    void btnImportarClick();

    // The file chooser; tests answer it.
    static std::function<QString(QWidget *dono)> &EscolherArquivo();

private:
    db::Field &leiaute_;
    std::unique_ptr<db::DataSource> fonte_;
};

namespace sales {
// The extension the import goes by: the name's last three characters, or the three before a
// closing double quote.
QString ExtensaoDoLeiaute(const QString &arquivo);
// The bytes stored for a picture file: a bitmap's own, any other decoded as JPEG and written
// as a bitmap. Raises EErro for a file that is neither.
QByteArray LeiauteDoArquivo(const QString &arquivo);
// The order editor's opener: nothing for an item without product; else the item in edit and
// the window modal.
void EditarLeiautePedVenda(QWidget *editor, db::Field &leiaute);
// The order editor's link "Leiaute do item selecionado" over its items, shown only with the
// installation option 14.
QLabel *LigacaoLeiautePedVenda(QWidget *editor, db::Dataset &itens);
}
