#pragma once
#include <QDialog>
#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

class QLabel;
class QPushButton;
class QTableWidget;

namespace db {
class Connection;
class Dataset;
}

// The indirect cost of a works: an amount a month per expense classification of kind "Custo
// indireto", each detailed in lines of quantity times unit value; the months of the works times
// their total is the works' indirect cost, which the BDI adds to the direct cost.
struct TCustoIndiretoDaClassificacao {
    QString classificacao;
    double valor = 0;
};
struct TItemDoCustoIndireto {
    QString descricao;
    double qtde = 0, valor = 0;
};
// The classification's detail lines replaced in one transaction; returns their total.
double GravarDetalheDoCustoIndireto(db::Connection &conexao, int obra, const QString &classificacao, const std::vector<TItemDoCustoIndireto> &itens);
// The works' amounts replaced in one transaction; returns their total a month. Refuses a
// classification that is not of indirect cost or that comes twice.
double GravarCustoIndireto(db::Connection &conexao, int obra, const std::vector<TCustoIndiretoDaClassificacao> &linhas);
// The months (null counting 0) times the total a month, to two places.
double CustoIndiretoDaObra(const QVariant &duracao, double total);
// For tests: runs inside the transaction after each row written.
extern std::function<void(const QString &classificacao)> GanchoDoCustoIndireto;

// "Distribuição dos custos indiretos": the amounts of the works row of a dataset (the editor's);
// OK writes them and puts the works' "Custo Indireto" in the row, saved with the editor.
class TEdicaoObraCustoIndireto : public QDialog {
    Q_OBJECT
public:
    TEdicaoObraCustoIndireto(QWidget *dono, db::Dataset &obra);

    void Incluir(const QString &classificacao = {});
    // The detail of the current row ("Valor").
    void Detalhar();
    void btnOkClick();
    double Total() const;

    QTableWidget *grdClassificacoes = nullptr;
    QLabel *lblTotal = nullptr;
    QPushButton *btnIncluir = nullptr, *btnExcluir = nullptr, *btnValor = nullptr, *btnOk = nullptr;
    // For tests: replaces the modal detail window.
    std::function<bool(class TEdicaoObraCustoIndiretoDetalhamento &)> MostrarDetalhe;

private:
    void atualizarRodape();
    db::Dataset &obra_;
};

// "Distribuição dos custos indiretos: Detalhamento": one classification's lines; OK writes them
// at once and gives the classification row their total.
class TEdicaoObraCustoIndiretoDetalhamento : public QDialog {
    Q_OBJECT
public:
    TEdicaoObraCustoIndiretoDetalhamento(QWidget *dono, int obra, const QString &classificacao);

    void Incluir(const QString &descricao, double qtde, double valor);
    void btnOkClick();
    double Total() const;

    QTableWidget *grdItens = nullptr;
    QLabel *lblClassificacao = nullptr, *lblTotal = nullptr;
    QPushButton *btnIncluir = nullptr, *btnExcluir = nullptr, *btnOk = nullptr;
    double TotalGravado = 0;

private:
    void atualizarRodape();
    int obra_;
    QString classificacao_;
};

// Opens the distribution over the editor's works row; true when OK set its indirect cost.
bool AbrirEdicaoObraCustoIndireto(QWidget *dono, db::Dataset &obra);
