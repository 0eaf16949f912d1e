#pragma once
// Two small windows that invite more suppliers to a whole quotation map, or withdraw one from it,
// in one step instead of item by item; either may be kept to the items marked below it. They
// only gather the choice: the map window that opened them writes the bids through the map
// service.
#include "platform/db/Dataset.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

namespace cm {
class TMapaCotacao;
}

namespace cm {

// A supplier as the two windows list it: its registration and its contact in the purchasing sector.
struct FornecedorDoMapa {
    int Numero = 0;
    QString Nome, Sigla, Contato, Telefone;
};

// The supplier a typed text names: its number, else its short name or its name (whole, then the
// start), ignoring case. None when nothing fits.
std::optional<FornecedorDoMapa> BuscarFornecedorDoMapa(db::Connection &empresa, const QString &texto);

}

// What both windows share: the suppliers' grid, the box that keeps the change to the products
// marked below it, that products grid over the map's items, and "OK" / "Cancelar".
class TProdutosDoMapaFornecedores {
public:
    QTableWidget *grdFornecedores = nullptr;
    QCheckBox *cbxApenasMarcados = nullptr;
    QTableWidget *grdProdutos = nullptr;
    QPushButton *btnOk = nullptr, *btnCancelar = nullptr;

    bool ApenasMarcados() const;
    // The items marked; empty when none is.
    std::vector<qint64> ItensMarcados() const;

protected:
    // Lays the window out; `caixa` is the box's caption, `produtos` the products grid's columns.
    void Montar(QDialog *janela, const QString &titulo, bool fornecedoresEditaveis, const QString &caixa, const QStringList &produtos);
    void LerProdutos(db::Connection &c, int mapa, int fornecedor = 0);
};

class TEdicaoMapaInclusaoFornecedores : public QDialog, public TProdutosDoMapaFornecedores {
    Q_OBJECT
public:
    explicit TEdicaoMapaInclusaoFornecedores(QWidget *dono = nullptr);

    void Preparar(int mapa);
    // The suppliers "Nome" and "Sigla" choose from.
    db::Dataset qryFornecedores{QStringLiteral("qryFornecedores")};
    // The suppliers listed, in their order (a number typed twice counts once).
    std::vector<int> Fornecedores() const;
    // Types a supplier in the list's last row, as the operator does.
    void DigitarFornecedor(const QString &texto, int coluna = 0);
    void ExcluirFornecedorDaLista(int linha);

protected:
    // Delete takes the current supplier out of the list.
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void CelulaAlterada(QTableWidgetItem *celula);
    void LinhaVazia();
    int mapa_ = 0;
    bool preenchendo_ = false;
};

class TEdicaoMapaExclusaoFornecedores : public QDialog, public TProdutosDoMapaFornecedores {
    Q_OBJECT
public:
    explicit TEdicaoMapaExclusaoFornecedores(QWidget *dono = nullptr);

    void Preparar(int mapa);
    // The supplier of the current row; 0 when the list is empty.
    int Fornecedor() const;

private:
    void LerProdutosDoFornecedor();
    int mapa_ = 0;
};

namespace cm {
// "Incluir fornecedores" and "Excluir fornecedores" of a map window: the window over the map,
// modally; on "OK" the map service writes the choice, to the marked items or to every item,
// and `reler` shows the map again (also after an error). False when nothing was to be written.
bool IncluirFornecedoresNoMapa(QWidget *dono, TMapaCotacao &servico, int mapa, const std::function<void()> &reler);
bool ExcluirFornecedorDoMapa(QWidget *dono, TMapaCotacao &servico, int mapa, const std::function<void()> &reler);
}
