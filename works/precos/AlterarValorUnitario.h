#pragma once
#include <QDialog>

class QActionGroup;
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
    // The input of the current row removed from, or replaced in, every composition of the works,
    // through its participation window; the list is read again when that closes with OK.
    void ExcluirSelecionado();
    void SubstituirSelecionado();
    // The first row whose sort column begins with the text, case ignored (sorted by code when
    // no column is yet); none leaves the current row.
    void Pesquisar(const QString &texto);
    void OrdenarPor(int coluna);

    int Obra = 0;
    bool CustoImprodutivo = false;
    int ColunaDaOrdem = -1;
    QTableWidget *grdValores = nullptr;
    QLineEdit *edtPesquisa = nullptr;
    QDateEdit *edtData = nullptr;
    QPushButton *btnOk = nullptr, *btnExcluir = nullptr, *btnSubstituir = nullptr;
    // The kind shown, one item marked ("Mostrar todos os insumo" first); absent for the
    // unproductive cost, which lists equipment only.
    QActionGroup *grpTipos = nullptr;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void recarregarMantendoNovosValores();
};

// True when the window closed with OK.
bool AbrirAlterarValorUnitario(int obra, bool custoImprodutivo);
