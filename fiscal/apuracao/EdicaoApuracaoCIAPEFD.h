#pragma once
// "Apuração do CIAP - EFD - Registro G110": per branch and period the totals of the CIAP's
// apuração, filled by "&Calcular Apuração"; the operator may then correct the two exit totals.
// The participation index and the ICMS to be appropriated are shown, never stored.
#include "fiscal/apuracao/EdicaoApuracaoEFD.h"

#include "platform/db/DataSource.h"
#include "platform/db/Event.h"

class QLabel;
class QLineEdit;

class TEdicaoApuracaoCIAPEFD : public TEdicaoApuracaoEFD {
    Q_OBJECT
public:
    explicit TEdicaoApuracaoCIAPEFD(QWidget *dono = nullptr, int modo = 2, std::unique_ptr<TSolicitante> solicitante = {});
    ~TEdicaoApuracaoCIAPEFD() override;

    TDBEdicao *edtSaldoInicial = nullptr;
    TDBEdicao *edtICMSPassivel = nullptr;
    TDBEdicao *edtSaidasTributadas = nullptr;
    TDBEdicao *edtTotalSaidas = nullptr;
    TDBEdicao *edtOutrosCreditos = nullptr;
    QLineEdit *edtIndice = nullptr;
    QLineEdit *edtICMSApropriar = nullptr;
    QLabel *lblUltimoCalculo = nullptr;
    QPushButton *btnCalcularApuracao = nullptr;
    // The totals' captions: each opens the rows behind its total.
    QLabel *lblSaldoInicial = nullptr;
    QLabel *lblOutrosCreditos = nullptr;
    QLabel *lblSaidasTributadas = nullptr;
    QLabel *lblTotalSaidas = nullptr;
    QLabel *lblICMSPassivel = nullptr;

    // Calculates the apuração shown, stored and unchanged, and shows what it stored.
    void btnCalcularApuracaoClick();
    // The index, the ICMS to be appropriated and the last calculation of the apuração shown.
    void qryApuracaoValorChange();

    void AtualizarControles() override;

    // The detail windows, read-only over the branch and period shown.
    void lblSaldoInicialClick();
    void lblOutrosCreditosClick();
    void lblSaidasTributadasClick();
    void lblTotalSaidasClick();
    void lblICMSPassivelClick();

protected:
    void AntesDeGravarRegistro() override;
    void FormCloseQuery(bool &podeFechar) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    // The exits' check on the values shown; raises with the message.
    void VerificarSaidas() const;
    // Shows `consulta` in the grid window; "#EFD" in it names the period's own fiscal rows.
    void MostrarDetalhe(const QString &titulo, const QString &consulta);
    // the record's data-change handler before the displays' one, put back as the window goes
    db::Event<db::DataSource &, db::Field *>::Handler mudancaAnterior_;
};

namespace fiscal {
void AbrirEdicaoApuracaoCIAPEFD();
}
