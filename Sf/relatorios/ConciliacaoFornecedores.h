#pragma once
// "Relatório de Conciliação de Fornecedores": one supplier account of the chart against the
// payables of the suppliers posted to it over a period, from the financial opening balance, in
// six groups of differences between the journal and the documents, to the balance the
// accounting should show.
#include "Repositorio/reports/RelatorioFrp3.h"
#include "Repositorio/reports/VisualizacaoDeRelatorioFrp3.h"

#include <QDate>
#include <memory>
#include <span>

class QComboBox;
class QDateEdit;
class QLineEdit;

namespace sf {

// One member of the statement: its group's text (`Tipo`, which starts with the group's digit)
// and its select.
struct TMembroDaConciliacao {
    const char *Nome; // "1", "2", "3a", …
    int Grupo;
    QString Sql;
};
std::span<const TMembroDaConciliacao> MembrosDaConciliacao(); // 11
QString TipoDaConciliacao(int grupo);                          // the six texts
// How a line of the group moves the balance from the financial to the accounting one: −1 or +1.
int SinalDaConciliacao(int grupo);

// :Conta, :Dataini, :Datafim (the day after the final date); the operator's supplier and document
// filters at "/*Filtro Cadastros*/" and "/*Filtro Documentos*/".
QString SqlDaConciliacao();
// The payables open at the start: :Conta, :Data (the day after the start date), the same markers.
QString SqlDoSaldoDaConciliacao();

struct TOpcoesDaConciliacao {
    QString Conta, Fornecedores, Documentos;
    QDate Inicio, Fim;
};
// Both statements completed and bound; the filters restrict the opening balance and the lines.
void MontarConciliacao(db::Dataset &conciliacao, db::Dataset &saldo, const TOpcoesDaConciliacao &o);
// The opening balance moved by every line of the statement.
double SaldoNaContabilidade(double saldoInicial, db::Dataset &conciliacao);

class TRelatorioConciliacaoFornecedoresVisualizacao : public TVisualizacaoDeRelatorioFrp3 {
    Q_OBJECT
public:
    explicit TRelatorioConciliacaoFornecedoresVisualizacao(QWidget *dono = nullptr);
    db::Dataset Conciliacao{QStringLiteral("Conciliacao")};
    db::Dataset Saldo{QStringLiteral("Saldo")};
};

class TRelatorioConciliacaoFornecedores : public TRelatorioFrp3 {
    Q_OBJECT
public:
    explicit TRelatorioConciliacaoFornecedores(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    QLineEdit *edtConta, *edtFornecedores, *edtDocumentos;
    QComboBox *cbxConta; // the chart's accounts by description, with their codes
    QDateEdit *edtDataini, *edtDatafim;

    TOpcoesDaConciliacao Opcoes() const;
    QString DescricaoDasOpcoes() override;
    QString DescricaoDaOrdem() override { return {}; }
    void AplicarOrdem() override {}
    void AplicarFiltroNaQueryPrincipal() override;
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void AbrirDataSets() override;
};

void AbrirRelatorioConciliacaoFornecedores(std::unique_ptr<TSolicitante> solicitante = {});

} // namespace sf
