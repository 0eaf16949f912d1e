#pragma once
// "Análise de Compostos": the component rows of every sale document rebuilt from the current
// composition of its products, one document per transaction behind a progress window; a cancel
// stops between documents, so each document is left whole, rebuilt or as it was.
#include <QDialog>
#include <QString>
#include <vector>

class TEvolucao;
namespace db {
class Connection;
}

namespace pd {

struct TFatorDoComponente {
    int produto = 0;
    double fator = 0;
};
struct TParteDoComponente {
    int produto = 0;
    double qtde = 0, valor = 0;
};
// One item's shares over its product's components: the item value cut to the cent, each share its
// factor's part of it rounded to the cent, the remainder on the last component; quantities the
// factor times the item's to 3 places. Factors that add up to 0 share nothing but the remainder.
std::vector<TParteDoComponente> PartesDoItem(double qtde, double valorUnitario, const std::vector<TFatorDoComponente> &fatores);

// The sale documents' kinds whose component rows are rebuilt.
const QStringList &TiposDasNotasDeVenda();
// One document's component rows deleted and written again, in one transaction.
void RecalcularComponentesDoDocumento(db::Connection &conexao, int numint);
// Every sale document in turn; false when the operator cancelled (the documents done stay done).
bool RecalcularComponentes(db::Connection &conexao, TEvolucao *evolucao);

}

class TAnaliseComposto : public QDialog {
    Q_OBJECT
public:
    explicit TAnaliseComposto(QWidget *dono = nullptr);
    void btnSimClick();
};

namespace pd {
void AbrirAnaliseComposto();
void RegistrarAnaliseComposto();
}
