#pragma once
// The ICMS apuração of a branch for a period: the register, the period's entries and exits by
// CFOP with their subtotals by origin and destination; and the summary, the debits, credits,
// balances and tax to pay, with what the operator declared for the period.
#include "fiscal/livros/LivroFiscal.h"

class QDoubleSpinBox;

namespace fiscal {

// A figure as the books print it: "1.250,00"; nothing for an absent value.
QString Dinheiro(const QVariant &valor);
// The CNPJ root and the branch's establishment punctuated: 99.999.999/9999-99.
QString CNPJPontuado(const QString &cnpj);

// The register's lines over its statement's rows (movement, origin, CFOP and the five sums):
// the entries by CFOP, their subtotals by origin (every origin, also without movement), the
// exits likewise. A line's "Rotulo" carries the bars, heads and labels; figures are texts.
std::vector<TLinhaDoLivro> LinhasDaApuracaoDoICMS(const std::vector<TLinhaDoLivro> &linhas, int linhasPorFolha);
QStringList ConsultaDoRegistroDeApuracaoDoICMS();

class TRegistroDeApuracaoDoICMSVisualizacao : public TLivroFiscalVisualizacao {
    Q_OBJECT
public:
    explicit TRegistroDeApuracaoDoICMSVisualizacao(QWidget *dono = nullptr);
    static constexpr int LinhasPorFolha = 50;
    void Calcular() override;
};

class TRegistroDeApuracaoDoICMS : public TLivroFiscal {
    Q_OBJECT
public:
    explicit TRegistroDeApuracaoDoICMS(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    QSpinBox *edtOrdemLivro = nullptr;
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void PrepararTelaDeVisualizacao() override;
};

class TResumoDeApuracaoDoICMSVisualizacao : public TLivroFiscalVisualizacao {
    Q_OBJECT
public:
    explicit TResumoDeApuracaoDoICMSVisualizacao(QWidget *dono = nullptr);
    db::Dataset DadosAdicionais{QStringLiteral("DadosAdicionais")};
    db::Dataset OBS{QStringLiteral("OBS")};
    // the tax substitution's second sheet, set by the options before the book is computed
    double ValorST = 0;
    void Calcular() override;
};

class TResumoDeApuracaoDoICMS : public TLivroFiscal {
    Q_OBJECT
public:
    explicit TResumoDeApuracaoDoICMS(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    ~TResumoDeApuracaoDoICMS() override;
    TEdicao *edtObservacao = nullptr;
    TDBEdicaoPesquisa *cbxObservacao = nullptr;
    QDoubleSpinBox *edtValorST = nullptr;
    db::Dataset qryObservacao{QStringLiteral("qryObservacao")};
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void PassarParametros() override;
    void PrepararTelaDeVisualizacao() override;
};

void AbrirRegistroDeApuracaoDoICMS(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirResumoDeApuracaoDoICMS(std::unique_ptr<TSolicitante> solicitante = {});

}
