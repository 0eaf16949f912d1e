#pragma once
#include <QDate>
#include <QDialog>
#include <QString>
#include <functional>
#include <vector>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace db {
class Connection;
}

// The month a works closes next: its start when none is closed, else the month after the last
// closed (the same day, the month's last when shorter).
QDate MesAFecharDaObra(const QDate &inicio, const QDate &fechamento);

// One equipment of the month's bulletins with the days typed for it.
struct TDisponibilidadeDoEquipamento {
    int insumo = 0;
    QString codigo, descricao;
    double dias = 0;
};
// The equipment inputs consumed in the works' bulletins of the month, by code.
std::vector<TDisponibilidadeDoEquipamento> EquipamentosDoMes(db::Connection &conexao, int obra, const QDate &mes);
// Spreads each equipment's days over its consumption rows of the month (by quantity, evenly when
// they have none) and marks the month closed, all in one transaction with the works row locked.
void FecharMesDaObra(db::Connection &conexao, int obra, const QDate &mes, const std::vector<TDisponibilidadeDoEquipamento> &dias);
// Moves the mark back one month (none when that is before the start); returns the new mark.
QDate ReabrirMesDaObra(db::Connection &conexao, int obra);
// For tests: runs inside the closing's transaction after each equipment's rows are written.
extern std::function<void(int insumo)> GanchoDoFechamento;

// "Fechamento mensal de obra" and "Reabertura mensal de obra".
class TFechamentoObra : public QDialog {
    Q_OBJECT
public:
    TFechamentoObra(QWidget *dono, bool reabrir);

    // Finds the works of the typed number and shows its month (and the closing's equipment).
    void AplicarObra();
    void btnOkClick();

    QLineEdit *edtObra = nullptr;
    QComboBox *cbxObra = nullptr;
    QDateEdit *edtMes = nullptr;
    QTableWidget *grdEquipamentos = nullptr;
    QPushButton *btnOk = nullptr;

private:
    void carregarEquipamentos();
    bool reabrir_;
    bool achada_ = false;
};

void AbrirFechamentoObra();
void AbrirFechamentoObraReabrir();
