#pragma once
#include <QDialog>

class QLabel;
class TDBEdicao;
class TEdicaoObra;

// "Cálculo do BDI": the works' taxes and other rates typed into the editor's works record, with
// the direct and indirect cost, the predicted price and the factor they give. OK prices the works
// by them (its constant BDI cleared), and so does Esc; rates of 100 % or more leave no price and
// are refused.
class TEdicaoObraBDI : public QDialog {
    Q_OBJECT
public:
    explicit TEdicaoObraBDI(TEdicaoObra *editor);

    // False, with its message, when the works has no direct cost to price.
    bool Preparar();
    void Calcular();
    void btnOkClick();

    double CustoDireto = 0, Previsto = 0, BDI = 1, Soma = 0;
    QLabel *lblDireto = nullptr, *lblPrevisto = nullptr, *lblBDI = nullptr;
    TDBEdicao *edtCustoIndireto = nullptr;
    class QPushButton *btnIndireto = nullptr;  // "Distribuição dos custos indiretos"
    class QPushButton *btnOk = nullptr;
    std::vector<TDBEdicao *> Taxas;

protected:
    // Esc is the OK button's too: the window has no other, and leaving it keeps what was typed.
    void keyPressEvent(QKeyEvent *e) override;

private:
    TEdicaoObra *editor_;
};

// Opens the window over the editor's works; true when OK priced it.
bool AbrirEdicaoObraBDI(TEdicaoObra *editor);
