#pragma once
#include <QDialog>

class QDateEdit;
class QLineEdit;
class QPushButton;
class QTableWidget;

// "Cotação para esta obra" / "Alteração do custo improdutivo para esta obra": the works' inputs
// with their value and a new one typed; OK writes them all at once (PrecosDosInsumos.h).
class TAlterarValorUnitario : public QDialog {
    Q_OBJECT
public:
    TAlterarValorUnitario(QWidget *dono, int obra, bool custoImprodutivo);

    enum Coluna { Codigo, Descricao, Unidade, Numero, ValorAtual, NovoValor };
    void CarregarValores();
    void btnOkClick();
    // The input of the current row removed from, or replaced in, every composition of the works.
    void ExcluirSelecionado();
    void SubstituirSelecionado(int substituto);

    int Obra = 0;
    bool CustoImprodutivo = false;
    QTableWidget *grdValores = nullptr;
    QDateEdit *edtData = nullptr;
    QLineEdit *edtSubstituto = nullptr;
    QPushButton *btnOk = nullptr, *btnExcluir = nullptr, *btnSubstituir = nullptr;
};

// True when the window closed with OK.
bool AbrirAlterarValorUnitario(int obra, bool custoImprodutivo);
