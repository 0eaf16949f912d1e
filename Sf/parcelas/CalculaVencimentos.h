#pragma once
// The instalment calculator: a total turned into a schedule of instalments by the rules of a
// commercial operation, automatically or through the "Vencimentos" dialog.
#include <QDate>
#include <QDialog>
#include <QString>

#include <functional>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QGroupBox;

// One computed instalment.
struct itmVcto {
    QDate Vencimento;
    double Valor = 0;
    bool Quitada = false;
    QString CodDoc;    // empty: the owner's default
    QString Situacao;  // "R" on the renegotiated instalment
    QString Historico;
};

enum class PeriodoEntreParcelas { Diario, Quinzenal, Mensal, Anual };
enum class DiaDoVencimento { PrimeiroUtilPosterior, UltimoUtilAnterior, Fixo };

// What the dialog shows, and what the schedule is computed from.
struct EntradasDosVencimentos {
    int Parcelas = 1;
    bool ComEntrada = true;
    bool PrimeiraQuitada = false;
    double Entrada = 0;
    PeriodoEntreParcelas Periodo = PeriodoEntreParcelas::Mensal;
    DiaDoVencimento Dia = DiaDoVencimento::PrimeiroUtilPosterior;
    QString CodDoc; // empty when no document type is chosen
};

// The operation's per-instalment terms, each a list separated by "/".
struct AcertoDaOperacao {
    QString Dias, Percentuais, Documentos;
};

using AjusteDoDiaUtil = std::function<QDate(const QDate &)>;

// The running date moved one period (the day cut to the end of a short month); the due date is
// that date under the business-day rule, so a shift never carries into the next period.
QDate AvancarVencimento(QDate &data, PeriodoEntreParcelas periodo, DiaDoVencimento dia, const AjusteDoDiaUtil &anterior,
                        const AjusteDoDiaUtil &proximo);

// The schedule by the dialog's inputs. The contractual discount becomes one renegotiated
// instalment, rounded like every other, so the list adds up to the total.
std::vector<itmVcto> CalcularParcelasDaTela(const EntradasDosVencimentos &e, double total, double desconto, const QDate &base,
                                            const AjusteDoDiaUtil &anterior, const AjusteDoDiaUtil &proximo);

// The schedule by the operation's terms: calendar days from the base, no business-day rule.
// A bad entry raises before anything is returned.
std::vector<itmVcto> CalcularParcelasDoAcerto(const AcertoDaOperacao &a, double total, double desconto, const QDate &base);

class TCalculaVencimentos : public QDialog {
    Q_OBJECT
public:
    explicit TCalculaVencimentos(QWidget *owner);

    // Reads the operation as it is now; an unknown code leaves the inputs as they were.
    void DefinirDados(const QString &operacao, const QDate &base, double total, bool interativo, double descontoContratual);
    bool Executar();
    // Builds the list anew and takes it only when the whole computation succeeded.
    void CalcularParcelas();
    void LimparParcelas() { Parcelas.clear(); }

    EntradasDosVencimentos Entradas() const;
    void MostrarEntradas(const EntradasDosVencimentos &e);

    std::vector<itmVcto> Parcelas;
    double ValorTotal = 0;
    double DescontoContratual = 0;
    QDate DataBase;
    bool Interativo = false;
    bool DocumentoEscolhido = false;
    QString DiasAcerto, PercAcerto, DocGer;

    QDoubleSpinBox *edtValorLcto = nullptr, *edtEntrada = nullptr;
    QSpinBox *edtNoParcelas = nullptr;
    QCheckBox *chkComEntrada = nullptr, *cbxPriquit = nullptr, *cbxParciguais = nullptr;
    QGroupBox *rdgPeriodo = nullptr, *rdgDiaVencimento = nullptr;
    QButtonGroup *grpPeriodo = nullptr, *grpDiaVencimento = nullptr;
    QLineEdit *edtDocger = nullptr;
    QLabel *lblDocger = nullptr, *lblPercEntrada = nullptr;
    QPushButton *btnOK = nullptr, *btnCancelar = nullptr;

private:
    void AtualizarBotaoOK();
    void edtDocgerChange();
};
