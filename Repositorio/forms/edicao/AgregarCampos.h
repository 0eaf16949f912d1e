#pragma once
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

namespace db {
class Dataset;
class Field;
}
namespace ui {
class DatasetGrid;
}
class TInspetorDeDados;

// What a window passes for its characteristic fields; all optional.
struct TOpcoesDasCaracteristicas {
    std::function<void(db::Field &)> Validacao;
    db::Dataset *ProcedimentoDeVenda = nullptr;
    db::Dataset *ProcedimentoDeCompra = nullptr;
    std::function<void(db::Field &)> AoMudarPreco;
    QList<db::Field *> *CamposDoPreco = nullptr;
};

// The characteristics of table Características as fields of an item dataset, with a column of
// the item grid or a line of a data inspector and the control that edits them; their
// validation, initial values and the price procedures that take them. Every operation is
// static: the class keeps nothing of its own.
class TAgregarCampos : public QObject {
    Q_OBJECT
public:
    using TOpcoes = TOpcoesDasCaracteristicas;

    // Columns of a document's item grid for the characteristics whose mode (in `colunaModo`)
    // is not "Não usar" nor "Ocultar"; position 0 or less rebuilds the grid first. Returns
    // "<tabela>.[<campo>]," for each field created.
    static QString AgregarCaracteristicasNoGrid(db::Dataset &caracteristicas, db::Dataset &item, ui::DatasetGrid &grade,
                                                int posicao, const QString &colunaModo, const TOpcoes &opcoes = {});
    // The same for a table grid by column Modo: only "Ocultar" is left out.
    static QString AgregarCaracteristicasNoDataSet(db::Dataset &caracteristicas, db::Dataset &item, ui::DatasetGrid &grade,
                                                   const TOpcoes &opcoes = {});
    // Rebuilds the inspector with one line per characteristic the dataset has no field for.
    static void AgregarCaracteristicasNoInspector(db::Dataset &caracteristicas, db::Dataset &item,
                                                  TInspetorDeDados &inspetor, const TOpcoes &opcoes = {});
    // Rebuilds the inspector over the characteristic fields the dataset already has.
    static void ConfigurarItensDoInspector(db::Dataset &caracteristicas, db::Dataset &item, TInspetorDeDados &inspetor);

    // One field for the current characteristics row, with its column or line; the item
    // dataset must be closed. `controle` is a grid or a data inspector.
    static db::Field *AgregarCampo(db::Dataset &caracteristicas, db::Dataset &item, QWidget *controle, int &posicao,
                                   const TOpcoes &opcoes, const QString &sufixo);
    // A characteristic's mask as an edit mask: "N" a digit, "X" a letter, "L" the literal.
    static QString ConverterMascara(const QString &mascara);
    // "shown\tstored" entries of a value list, the stored part cut to `tamanho` characters.
    static QStringList ItensDaLista(const QString &valores, int tamanho);
    // Binds the parameters "<campo>Em<tabela>" of a lookup to the fields of the window's
    // datasets; raises when a parameter names no field.
    static void DoBeforeLookupQueryOpen(db::Dataset &consulta);
    static db::Field *LocalizarCampoDoParametro(const QObject *janela, const QString &parametro);
    static db::Field *LocalizarCampoDaTabela(const QObject *janela, const QString &tabela, const QString &campo);
    static void CopiarCaracteristicas(db::Dataset &caracteristicas, db::Dataset &origem, db::Dataset &destino,
                                      const QString &colunaModo);

    // Validates the field's new value by its characteristic's Validação, then applies the
    // initial values; raises to refuse the value.
    static void ValidarCaracteristica(db::Field &campo, db::Dataset &caracteristicas, db::Dataset &dataSet1,
                                      const QString &prefixo1, db::Dataset *dataSet2, const QString &prefixo2);
    // Fills the empty (or read-only) characteristic fields of dataset 1 from their Padrão,
    // while it is inserting or editing.
    static void AplicarValoresPadrao(db::Dataset &caracteristicas, db::Dataset &dataSet1, const QString &prefixo1,
                                     db::Dataset *dataSet2, const QString &prefixo2);

    // A characteristic whose column the item table lacks (its column not yet made there) would stop
    // the items from opening: the fields the grid columns above made for such ones, with their
    // lookup twins and grid columns, are taken out again. The items must be closed.
    static void RetirarCaracteristicasSemColuna(db::Dataset &itens, ui::DatasetGrid &grade);
    // The characteristics whose mode in any of `colunasModo` ("Compra", "Venda", "Pedido de
    // compra", "Pedido de venda", "Orçamento") edits, shows or hides them, that product `numref`'s
    // group does not use: a characteristic applies to the products whose group (`REF.TipRef`)
    // starts with one of its `CaracGrupo` groups. None for no product.
    static QStringList CaracteristicasForaDoGrupo(int numref, const QStringList &colunasModo);
    // The grid's current cell stepped over the characteristic columns (or their lookup twins
    // "CpLkUp…") the current item's product group does not use, to the next column; the groups
    // are read again only when `produto` (the current item's product) changes.
    static void PularCaracteristicasForaDoGrupo(ui::DatasetGrid &grade, std::function<int()> produto, QStringList colunasModo);

    static void PrepararBuscaPrecoVenda(db::Dataset &procedimento);
    static void PrepararBuscaPrecoVendaComCaracteristica(db::Dataset &procedimento);
    static void PrepararBuscaPrecoVendaComCaracteristicaAtacado(db::Dataset &procedimento);
    static void PrepararBuscaPrecoCompraComCaracteristica(db::Dataset &procedimento);
    // The field's input parameter just before Preco, which stays last.
    static void AcrescentarParametroDeCaracteristica(db::Field &campo, db::Dataset &procedimento);
};
