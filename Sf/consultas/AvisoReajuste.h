#pragma once
// The notice of a construction work due for its price readjustment: which work, its client and
// its last readjustment, with "Já reajustado..." and "Adiar" for a chosen time.
#include <QDateTime>
#include <QWidget>

#include <functional>
#include <vector>

class QComboBox;
class QPlainTextEdit;
class QPushButton;

namespace sf {
// The postponements offered, in minutes; 0 stops the notices of the work.
struct Adiamento {
    const char *Texto;
    int Minutos;
};
const std::vector<Adiamento> &Adiamentos();

// The works whose notice is due at `agora`: notices on (or unset), the next notice not after
// it, and their period less a month run since the last readjustment (or the base date).
std::vector<int> ObrasParaAvisar(const QDateTime &agora);

// Records a work's readjustment (the dialog of the works); true when confirmed.
bool InformarReajusteObra(int obra);
void DefinirInformarReajusteObra(std::function<bool(int obra)> informar);

// The timer's check: brings forward the notice already open for each due work, or opens one.
void VerificarReajusteDeObras(QWidget *janela);
}

class TAvisoReajuste : public QWidget {
    Q_OBJECT
public:
    explicit TAvisoReajuste(QWidget *dono);

    QPlainTextEdit *edtAviso = nullptr;
    QPushButton *btnReajustado = nullptr;
    QPushButton *btnAdiamento = nullptr;
    QComboBox *edtAdiamento = nullptr;
    int Obra = 0;

    void MostrarAviso(int obra);
    void ExibirAviso();
    void btnAdiamentoClick();
    void btnReajustadoClick();
};
