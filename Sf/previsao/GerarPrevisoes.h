#pragma once
// "Gerar previsões": one standard entry turned into monthly forecasts, one per cost-centre row of
// the standard and month of a range, due on a chosen day, optionally moved to a business day.
// The forecasts remember the standard in NUMLCT, so a later run for a month can replace them.
#include "platform/ui/ModalResult.h"

#include <QDate>
#include <QStringList>
#include <QDialog>

#include <functional>

class QCheckBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QSpinBox;

namespace db {
class Connection;
}

namespace sf {

struct OpcoesDaGeracao {
    QDate inicial, final; // only their months count
    int dia = 1;
    bool ultimoDia = false;
    bool diasUteis = true;
    bool diaUtilAnterior = false;
};

// The nominal due date of month `k` of the run: the day cut to the month's length, or its last day.
QDate VencimentoDoMes(const OpcoesDaGeracao &o, int k);

// Asked for a month that has forecasts of the standard: Yes, YesToAll, No (keep the month) or Cancel.
using PerguntaDeSubstituicao = std::function<ui::ModalResult(const QString &pergunta)>;

// The forecasts of standard `padrao` generated in one transaction of `conexao`, every question
// asked before it. A month whose forecast a document realised is kept as it is and named in
// `mantidos` ("M/AAAA"). False when the question was answered Cancel (nothing written); an error
// rolls back and is thrown.
bool GerarPrevisoes(db::Connection &conexao, bool receber, int padrao, const OpcoesDaGeracao &o,
                    const PerguntaDeSubstituicao &perguntar, QStringList *mantidos = nullptr);

} // namespace sf

class TGerarPrevisoesDePadrao : public QDialog {
    Q_OBJECT
public:
    TGerarPrevisoesDePadrao(QWidget *dono, bool receber, int padrao, double valor);
    ~TGerarPrevisoesDePadrao() override;

    QDateEdit *edtMesInicial = nullptr;
    QDateEdit *edtMesFinal = nullptr;
    QSpinBox *edtDia = nullptr;
    QCheckBox *cbxUltimoDia = nullptr;
    QCheckBox *cbxDiasUteis = nullptr;
    QCheckBox *cbxDiaUtilAnterior = nullptr;
    QLabel *edtValor = nullptr;
    QPushButton *btnGerar = nullptr;
    QPushButton *btnCancelar = nullptr;

    sf::OpcoesDaGeracao Opcoes() const;
    // The run with the replace question asked through the shared confirmation dialog; a failure
    // is shown. True when it committed.
    bool Gerar();
    void AtualizarControles();

private:
    void LerOpcoes();
    void GravarOpcoes();
    bool receber_;
    int padrao_;
    ui::ModalResult resposta_ = ui::ModalResult::Yes;
};
