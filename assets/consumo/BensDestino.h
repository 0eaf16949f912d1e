#pragma once
// The consumer assets of an entry's items: each item's quantity split among the assets that
// consume it, kept for the whole document until its output document is made, one output item
// per asset; and "Informar o bem consumidor", the one asset of an item brought from an order.
#include <QDialog>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

class QLineEdit;
class QPushButton;

namespace db {
class Dataset;
}
namespace sf {
struct DestinoDoBem;
}

namespace assets {

struct TDestinoDoBem {
    int Item = 0;   // the item's temporary identifier in the document being edited
    int Bem = 0;
    double Qtde = 0;
};

struct TParametrosDosBensDestino {
    QString ConsDirValor;          // 'V': the output item takes the entry's value; 'E': when it has none
    bool UsarLocalPorItem = false; // the output item takes the entry's category
};

class TBensDestino {
public:
    std::vector<TDestinoDoBem> Destinos;

    // The quantities of the item's entries; of every entry for item 0.
    double ObterTotalDoItem(int item) const;
    // The item's entries; every entry for item 0.
    void RemoverDestinos(int item);
    // The item's entries become these (asset, quantity), in order.
    void DefinirDestinos(int item, const std::vector<std::pair<int, double>> &linhas);
    // An item's destinations add up to its quantity, or the item would leave the stock with
    // part of it consumed by nobody: refused, naming the item.
    void VerificarItem(int item, double qtde) const;
    // Appends to `saida` one item per entry of the entry item `entrada` (its ID_TEMP), in list
    // order, between the editor's item-start and item-end steps; the count appended. The
    // entry item's destinations must add up to its QTDE.
    int GerarItensPorBem(const db::Dataset &entrada, db::Dataset &saida, const TParametrosDosBensDestino &parametros,
                         const std::function<void()> &antesDoItem = {}, const std::function<void()> &depoisDoItem = {}) const;
};

// An item's destinations add up to its quantity; refused naming the item otherwise.
void VerificarSomaDosDestinos(int item, double total, double qtde);
// The document editor's output of a direct consumption makes its items through this: with
// destinations given, each entry item's must add up to its QTDE before its items are made.
void RegistrarItensPorBem();
// That check for the entry item `itens` is on (its ID_TEMP and QTDE).
void VerificarDestinosDoItemDeEntrada(const std::vector<sf::DestinoDoBem> &destinos, const db::Dataset &itens);

}

// "Informar o bem consumidor": 1 with a positive asset number in edtNumbem, 2 "Cancelar",
// 7 "Não há".
class TPedeBem : public QDialog {
    Q_OBJECT
public:
    explicit TPedeBem(QWidget *dono = nullptr);
    void btnOKClick();
    int Bem() const;

    QLineEdit *edtNumbem = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancelar = nullptr;
    QPushButton *btnNaoHa = nullptr;
};
