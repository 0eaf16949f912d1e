#pragma once
// "Relatório de rateio por centro de custo": for each cost centre with lines in a period, each
// account's movement month by month (debits minus credits), the months as columns; mailed as a
// workbook to the manager of one cost centre.
#include "Cb/relatorios/EmailDoResponsavel.h"
#include "Cb/relatorios/RelatorioContabil.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"

#include <map>
#include <memory>
#include <vector>

namespace db {
class Connection;
}

struct TContaDoRateio {
    QString Conta, Descricao, Natureza;
    std::map<QDate, double> Meses;  // the first day of each month with lines
};

struct TCentroDoRateio {
    QString Centro, Descricao;
    std::vector<QDate> Meses;  // the months of the centre's lines under the account filter
    std::vector<TContaDoRateio> Contas;
};

// The centres with lines in the period under the centre filter (the operator's search text over
// "Centro de custo"), each with its accounts under the account filter ("1101", "11%"); an account
// filter that matches nothing leaves the centres with no account.
std::vector<TCentroDoRateio> CalcularRateio(db::Connection &conexao, const QDate &inicio, const QDate &fim, const QString &filtroDeConta,
                                            const QString &filtroDeCentro);
// A month's title as the columns print it: "Março/2025".
QString TituloDoMes(const QDate &mes);

class TRelatorioDeRateioVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TRelatorioDeRateioVisualizacao(QWidget *dono = nullptr);
    db::Dataset Movimento{QStringLiteral("Movimento")};
    QString Mascara;
    void Preencher(const std::vector<TCentroDoRateio> &centros);
    static constexpr int kColunas = 8;  // months side by side; more continue in a group of their own
};

class TRelatorioDeRateioPorCentroDeCusto : public TRelatorioContabil {
    Q_OBJECT
public:
    explicit TRelatorioDeRateioPorCentroDeCusto(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    QLineEdit *edtFiltroConta;
    QLabel *lblEnviarEmail;
    std::unique_ptr<TAbaDeEmail> Email;
    QString DescricaoDasOpcoes() override;
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void AbrirDataSets() override;
    void lblEnviarEmailClick();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
};

void AbrirRelatorioDeRateioPorCentroDeCusto(std::unique_ptr<TSolicitante> solicitante = {});
