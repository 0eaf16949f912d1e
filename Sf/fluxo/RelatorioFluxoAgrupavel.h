#pragma once
// The options window both groupable cash-flow reports stand on: the model with its lookup and
// "Incluir novo modelo", the period, the situation, the origins with the orders' balance and the
// competence date, and the initial balance; each report lays them out with its own options.
#include "Repositorio/reports/RelatorioFrp.h"
#include "Sf/fluxo/ValoresDoFluxoAgrupavel.h"
#include "mainwindow/servicos/MDConsultas.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QVBoxLayout;

namespace sf {

class TRelatorioFluxoAgrupavel : public TRelatorioFrp {
    Q_OBJECT
public:
    ~TRelatorioFluxoAgrupavel() override;

    QLineEdit *edtNumeroModelo;
    QComboBox *cbxDescricaoModelo;
    QLabel *lblIncluirNovoModelo;
    QDateEdit *edtDataIni, *edtDataFim;
    QGroupBox *grbSituacao;
    QCheckBox *ckbQuitados, *ckbPendentes;
    QListWidget *clbOrigem;
    QCheckBox *chkSaldoPedido, *chkCompetencia, *chkValorOriginal;
    QRadioButton *rdbInformarSaldo, *rdbTodasAsContas, *rdbEscolherContas;
    QLineEdit *edtSaldoInicial;
    QListWidget *clbContas;
    QCheckBox *chkSTicado;

    QString DescricaoDaOrdem() override { return {}; }
    QString ObterDescricaoDoFiltro() override;
    // the filter goes into every source instead
    void AplicarFiltroNaQueryPrincipal() override {}
    void AplicarOrdem() override {}
    // the data form holds its parameters from the run that made it
    void PassarParametros() override {}

    double CalcularSaldoInicial();
    // The models of the lookup again, the typed number kept.
    void CarregarModelos();
    void lblIncluirNovoModeloClick();
    // Checks or unchecks a whole check list from its popup.
    void MarcarLista(QListWidget *lista, bool marcar);

protected:
    TRelatorioFluxoAgrupavel(QWidget *dono, std::unique_ptr<TSolicitante> solicitante, const QString &nome, const QString &titulo);

    // A check box kept as "<name>.Checked".
    QCheckBox *Marca(const QString &nome, const QString &texto, QWidget *pai);
    // The model's number, lookup and link in the first row of a grid of their own.
    QWidget *CaixaDoModelo(QWidget *pai, QGridLayout *&grade);
    // "Periodo:" with both dates.
    QGroupBox *GrupoDoPeriodo(QWidget *pai);
    // The origins' list under its label; the first two come checked.
    QWidget *CaixaDasOrigens(QWidget *pai, const char *const *origens, int quantas, QVBoxLayout *&caixa);
    // The orders' balance, the competence date and the original value, hidden where the
    // company does not use competence dates; the last two in `competencia`.
    void CriarAjustesDosDocumentos(QWidget *pai, QWidget *competencia);
    // "Saldo inicial": typed, every account or the checked ones, reconciled or not.
    QGroupBox *GrupoDoSaldoInicial(QWidget *pai, QGridLayout *&grade);
    // "Marcar todas" and "Desmarcar todas" on a check list's popup.
    void MenuDeMarcar(QListWidget *lista);
    // Every shared control that changes what can run asks for the controls again.
    void LigarControles();

    bool Origem(int i) const;
    // Enables the shared controls by the chosen origins and balance; with `pode` whether a run
    // can start, the buttons too.
    void AtualizarControlesDoFluxo(bool pagar, bool receber, bool pedidos, bool pode);
    // The origins, situation, period and orders' lines of the options' description.
    QStringList LinhasDaDescricao() const;
    // The period, the four document and order origins, the situation and the competence date.
    OpcoesDoFluxoAgrupavel OpcoesComuns() const;
    // The filter and the operator's permitted cost centres into the values' options.
    void Filtrar(OpcoesDoFluxoAgrupavel &o);
    // The typed model's number; refused when it is not a whole number.
    int NumeroDoModelo() const;

private:
    TListaRestricao restricao_;
};

} // namespace sf
