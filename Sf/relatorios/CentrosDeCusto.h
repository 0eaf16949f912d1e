#pragma once
// One cost centre in a period: "Gerencial por Centro de custo" (revenues and expenses by kind
// and category), its checking report (the lines behind those totals) and "Movimentação por
// Centro de custo" (the stock items booked to it); and "Extrato por Centro de Custo", the
// centre's movements with the balance carried from before the period.
#include "Repositorio/reports/RelatorioFrp.h"
#include "Repositorio/reports/RelatorioFrp3.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"
#include "Repositorio/reports/VisualizacaoDeRelatorioFrp3.h"

#include <QDate>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;

namespace sf {

enum class TRelatorioDoCentro { Gerencial, Conferencia, Movimento };

// The statement of each member; dates are DATAINI (first day) and DATAFIM (the day after the
// last), so every hour of the final day counts and the next midnight does not.
QString SqlDoCentroDeCusto(TRelatorioDoCentro tipo);
void PassarParametrosDoCentroDeCusto(db::Dataset &movimento, const QDate &inicio, const QDate &fim, const QString &centro);

// A cost centre's code as the operator reads it: split by the company's cost-centre mask (the
// code is typed and kept without its separators); a list reads the mask once.
QString MascaraDosCentrosDeCusto();
QString CentroComMascara(const QString &codigo, const QString &mascara);
QString CentroComMascara(const QString &codigo);

// Code box beside a list of descriptions (a cost centre's, a category's); each follows the
// other, and F2 on the code opens the list. `lista` gives the code and the description, in
// that order.
struct TCodigoComLista {
    QLineEdit *Codigo = nullptr;
    QComboBox *Lista = nullptr;
};
TCodigoComLista CodigoComLista(QWidget *pai, const QString &nomeDoCodigo, const QString &nomeDaLista, db::Dataset &lista);

class TCentroDeCustoVisualizacao : public TVisualizacaoDeRelatorioFrp3 {
    Q_OBJECT
public:
    TCentroDeCustoVisualizacao(TRelatorioDoCentro tipo, QWidget *dono = nullptr);
    const TRelatorioDoCentro Tipo;
    db::Dataset Movimento{QStringLiteral("Movimento")};
};

class TRelatorioPorCentroDeCusto : public TRelatorioFrp3 {
    Q_OBJECT
public:
    TRelatorioPorCentroDeCusto(TRelatorioDoCentro tipo, QWidget *dono, std::unique_ptr<TSolicitante> solicitante);
    const TRelatorioDoCentro Tipo;
    QDateEdit *edtDataInicial, *edtDataFinal;
    QLineEdit *edtCentrodeCusto;
    QComboBox *cbxCentrodecusto;
    db::Dataset CentrodeCusto{QStringLiteral("CentrodeCusto")};

    QString DescricaoDasOpcoes() override;
    QString DescricaoDaOrdem() override { return {}; }
    void AplicarOrdem() override {}
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void PassarParametros() override;
};

class TGerencialPorCentrodeCusto : public TRelatorioPorCentroDeCusto {
    Q_OBJECT
public:
    explicit TGerencialPorCentrodeCusto(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> s = {})
        : TRelatorioPorCentroDeCusto(TRelatorioDoCentro::Gerencial, dono, std::move(s))
    {
    }
};
class TGerencialPorCentrodeCustoConferencia : public TRelatorioPorCentroDeCusto {
    Q_OBJECT
public:
    explicit TGerencialPorCentrodeCustoConferencia(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> s = {})
        : TRelatorioPorCentroDeCusto(TRelatorioDoCentro::Conferencia, dono, std::move(s))
    {
    }
};
class TMovPorCentrodeCusto : public TRelatorioPorCentroDeCusto {
    Q_OBJECT
public:
    explicit TMovPorCentrodeCusto(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> s = {})
        : TRelatorioPorCentroDeCusto(TRelatorioDoCentro::Movimento, dono, std::move(s))
    {
    }
};

void AbrirGerencialPorCentrodeCusto(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirGerencialPorCentrodeCustoConferencia(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirMovPorCentrodeCusto(std::unique_ptr<TSolicitante> solicitante = {});

// ---------------------------------------------------------------------------------------------

QString SqlDoExtratoCentroCusto();
QString SqlDasTransferenciasDoExtrato();

// One cost centre on the other side of a transfer.
struct TLadoDaTransferencia {
    QString Codigo, Descricao;
    double Valor = 0;
};
// The history with the other side's cost centres and their shares of the row's value R:
// "hist (01-Obra: R$ 60,00; 02-Loja: R$ 40,00)"; "(" alone opens an empty history.
QString HistoricoComTransferencias(const QString &historico, double valorDaLinha, const std::vector<TLadoDaTransferencia> &lados);

class TExtratoCentroCustoVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TExtratoCentroCustoVisualizacao(QWidget *dono = nullptr);
    db::Dataset Extrato{QStringLiteral("Extrato")};
    db::Dataset Transferencia{QStringLiteral("Transferencia")};
    bool MostrarTransferencias = false;
    QString HistoricoDaLinha();
    // the running balance after each row of Extrato
    const std::vector<double> &Saldos() const { return saldos_; }

private:
    std::vector<double> saldos_;
};

class TExtratoCentroCusto : public TRelatorioFrp {
    Q_OBJECT
public:
    explicit TExtratoCentroCusto(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    QLineEdit *edtCCusto;
    QComboBox *cbxCCusto;
    QDateEdit *edtDataInicial, *edtDataFinal;
    QCheckBox *cbxMostrarTransferencias;
    db::Dataset qryCentroCusto{QStringLiteral("qryCentroCusto")};

    QString DescricaoDasOpcoes() override;
    QString DescricaoDaOrdem() override { return {}; }
    void AplicarOrdem() override {}
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void PrepararTelaDeVisualizacao() override;
    void PassarParametros() override;
};

// Both refuse to open unless the company keeps balances per cost centre.
void VerificarSaldoPorCentroCusto();
void AbrirExtratoCentroCusto(std::unique_ptr<TSolicitante> solicitante = {});

} // namespace sf
