#pragma once
// The window that closes orders by hand, sales and purchase alike: a filter, the orders its
// search finds with how much of each was served, title clicks sorting them, and the selected
// ones handed to the module's closing in one go. The module gives its statement and closing.
#include "Repositorio/forms/janela/Janela.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace db {
class Dataset;
class DataSource;
}
namespace ui {
class DatasetGrid;
}

class TJanelaBaixaDePedidos : public TJanela {
    Q_OBJECT
public:
    struct Definicao {
        QString nomeDaClasse;   // names the window's handlers in error reports
        QString botaoBaixar;    // "Baixar" or "Estornar"
        QStringList colunas;    // the grid's "field\twidth\ttitle" entries
        // the list's statement for a filter condition (empty: every order) and a column to
        // order by (empty: none)
        std::function<QString(const QString &condicao, const QString &ordem)> sql;
        // closes these orders; returns how many were written
        std::function<int(const QList<int> &pedidos)> baixar;
    };

    TJanelaBaixaDePedidos(QWidget *dono, Definicao definicao, std::unique_ptr<TSolicitante> solicitante);
    ~TJanelaBaixaDePedidos() override;

    QPlainTextEdit *memFiltro = nullptr;
    QPushButton *btnFiltrar = nullptr;
    QPushButton *btnPesquisar = nullptr;
    QPushButton *btnBaixar = nullptr;
    ui::DatasetGrid *grdPedidosAbertos = nullptr;
    db::Dataset &qryPedidosAbertos() const { return *pedidos_; }

    void btnFiltrarClick();
    void btnPesquisarClick();
    void btnBaixarClick();
    void SelecionarTudoClick();
    // A column the statement refuses leaves the list as it was.
    void Ordenar(const QString &coluna);

private:
    void Abrir();
    Definicao definicao_;
    QString condicao_, ordem_;
    bool pesquisado_ = false;
    std::unique_ptr<db::Dataset> pedidos_;
    std::unique_ptr<db::DataSource> fonte_;
};
