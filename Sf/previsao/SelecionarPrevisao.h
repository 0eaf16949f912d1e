#pragma once
// "Previsões": the forecasts of one side for a run of months, each classification row a line,
// with what documents realised of each. In realisation mode several are picked and their
// balances may be adjusted in the window before "Realizar..."; in selection mode one is picked
// with "OK". Balance changes live only in the open list.
#include "Repositorio/forms/janela/Solicitante.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

#include <QDate>
#include <QDialog>

#include <memory>
#include <vector>

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TGradeEdicao;

namespace sf::previsao {

// A column of the list's grid: field, title, and whether it is typed over.
struct TColunaDaPrevisao {
    const char *Campo, *Titulo;
    bool Editavel;
};
const std::vector<TColunaDaPrevisao> &ColunasDaPrevisao();

// The list's statement: the side's forecasts due from :DE (exclusive, the last instant of the
// day before the first month) to :ATE, with :CONTAEV and :CONTACC when filtered.
QString ComandoDaLista(bool receber, bool soComSaldo, bool porCategoria, bool porCentro);
// How the list is ordered by a column: by the flow, the column and the due date.
QString OrdemDaLista(const QString &coluna);

// A forecast taken from the window: its number, due day and balance as shown.
struct TPrevisaoEscolhida {
    int Numint = 0;
    QDate Vencimento;
    double Saldo = 0;
};
// One amount per due day, in date order, each forecast counted once however many lines it has.
std::vector<std::pair<QDate, double>> ValoresPorVencimento(const std::vector<TPrevisaoEscolhida> &previsoes);

} // namespace sf::previsao

class TSelecionarPrevisao : public QDialog {
    Q_OBJECT
public:
    TSelecionarPrevisao(QWidget *dono, bool receber);

    bool Receber = false;
    bool Selecao = false;
    QDate Mes;
    double TotalPagamentos = 0, TotalRecebimentos = 0;
    bool SaldoEditado = false;
    QString FiltroCategoria, FiltroCentroCusto;
    QString Ordem = QStringLiteral("TipoFluxo");
    // The record of the user program that opened the window by name, if one did; one without
    // parameters is given the window's side, date and mode ("S"/"N", the date, "S"/"N").
    std::unique_ptr<TSolicitante> Solicitante;

    db::Dataset qryPrevisoes{QStringLiteral("qryPrevisoes")};
    db::DataSource dtsPrevisoes{&qryPrevisoes};
    TGradeEdicao *grdPrevisoes = nullptr;
    QPushButton *btnRealizar = nullptr, *btnFechar = nullptr, *btnAnterior = nullptr, *btnProximo = nullptr;
    QLineEdit *edtMes = nullptr, *edtCategoria = nullptr, *edtCentroCusto = nullptr;
    QLineEdit *edtPagamentos = nullptr, *edtRecebimentos = nullptr, *edtSaldo = nullptr;
    QSpinBox *edtMeses = nullptr;
    QCheckBox *cbxSoComSaldo = nullptr;
    QDoubleSpinBox *edtReajuste = nullptr;
    QLabel *lblPrevisto = nullptr, *lblRealizado = nullptr, *lblReajustar = nullptr;

    void Configurar(const QDate &data, bool selecao, const QString &categoria = {}, const QString &centro = {});
    void MostrarMes(const QDate &data);
    void Pesquisar(const QString &ordem);
    void TotalizarPgtoRcto();
    void MostrarTotais();
    bool PodeAbandonar();
    // The bulk balance actions: the forecast amount, the realised amount, the percentage.
    enum class TSaldo { Previsto, Realizado, Reajustar };
    void BuscarSaldo(TSaldo origem);
    // A balance typed over in the list: the totals follow by the difference.
    void SaldoDigitado(double anterior, double novo, const QString &tipoFluxo);

    // The forecasts picked: in selection mode the current line, in realisation mode the selected
    // lines in list order, the list left on the first (which gives the document's header).
    std::vector<int> LinhasEscolhidas() const;
    std::vector<sf::previsao::TPrevisaoEscolhida> PrevisoesEscolhidas();

    // F1 or F2 in a filter box: the categories or cost centres to choose the box's code from.
    void LocalizarFiltro(QLineEdit *filtro);
    // The next line (wrapping once) whose order column begins with the letter; false, and the
    // line kept, when none does.
    bool ProcurarPelaLetra(const QString &letra);

protected:
    void done(int resultado) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    // The order, the balance box and the number of months, per user.
    void LerOpcoes();
    void GravarOpcoes();
    void AtualizarBotao();
    std::vector<db::Bookmark> MarcasEscolhidas();
    std::vector<db::Bookmark> escolhidas_;
    double saldoAoEntrar_ = 0;
    QString fluxoAoEntrar_;
    bool lendo_ = false;
};
