#pragma once
#include "works/cronograma/Cronograma.h"

#include <QDialog>

class QPushButton;
class QTableWidget;

// "Cronograma": a row's schedule month by month, its percentage and days, held in the grid and
// written at OK in one transaction (the schedule number rewritten whole).
class TMontarCronogramaDoServico : public QDialog {
    Q_OBJECT
public:
    explicit TMontarCronogramaDoServico(QWidget *dono);

    void Montar(int servico, const QDate &inicio, double duracao, bool editavel);
    // 100 % over the selected months, in the order they were selected.
    void Distribuir();
    // A new schedule number beside the stored ones.
    void Reprogramar();
    void btnOkClick();
    std::vector<TMesDoCronograma> Meses() const;

    int Programacao = 1;
    QTableWidget *grdMeses = nullptr;
    QPushButton *btnDistribuir = nullptr, *btnLimpar = nullptr, *btnReprogramar = nullptr, *btnOk = nullptr, *btnCancelar = nullptr;

private:
    int servico_ = 0;
    QDate inicio_;
    double duracao_ = 0;
    std::vector<int> selecao_;  // rows in the order they were selected
};

// Opens the window over a row's schedule; true when OK wrote it.
bool AbrirMontarCronogramaDoServico(QWidget *dono, int servico, const QDate &inicio, double duracao, bool editavel);
