#pragma once
// "Relatório de lançamentos contábeis": the lines of the entries included (or altered) in a
// period, one group per entry, with the entry's totals.
#include "Repositorio/reports/RelatorioFrp.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"

#include <QDate>
#include <vector>

class QCheckBox;
class QDateEdit;
class QRadioButton;
namespace db {
class Connection;
}

namespace ctb {

struct TOpcoesDaRelacao {
    bool Alteracao = false; // the base date: alteration, else inclusion
    QDate Inicio, Fim;      // either may be empty
    bool Totalizar = true, DescricaoDaConta = true;
};

// The statement with the base date's conditions and order; the final day is bound as the day
// after it (":DATAFIN"), so every time of that day is in.
QString ComandoDaRelacaoDeLancamentos(const TOpcoesDaRelacao &opcoes);

// The lines printed: inclusion (or alteration) date, date, entry, account with its mask,
// description and history, document, debit, credit; an entry's totals after its lines.
struct TLinhaDaRelacao {
    QString Inclusao, Data, Numero, Conta, Historico, Obs, Debito, Credito;
};
std::vector<TLinhaDaRelacao> LinhasDaRelacaoDeLancamentos(db::Connection &conexao, const TOpcoesDaRelacao &opcoes);

} // namespace ctb

class TRelatorioLancamentosContabeisVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TRelatorioLancamentosContabeisVisualizacao(QWidget *dono = nullptr);
    db::Dataset Lancamentos{QStringLiteral("Lancamentos")};
    void Preencher(const std::vector<ctb::TLinhaDaRelacao> &linhas, bool alteracao);
};

class TRelatorioLancamentosContabeis : public TRelatorioFrp {
    Q_OBJECT
public:
    explicit TRelatorioLancamentosContabeis(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    QRadioButton *rbtInclusao = nullptr, *rbtAlteracao = nullptr;
    QDateEdit *edtDataini = nullptr, *edtDatafin = nullptr;
    QCheckBox *cbxTotalizar = nullptr, *cbxDescConta = nullptr;

    ctb::TOpcoesDaRelacao Opcoes() const;
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void AbrirDataSets() override;
    QString DescricaoDasOpcoes() override;
    QString DescricaoDaOrdem() override;
    void AplicarOrdem() override {}
    void AplicarFiltroNaQueryPrincipal() override {}
};

void AbrirRelatorioLancamentosContabeis(std::unique_ptr<TSolicitante> solicitante = {});
