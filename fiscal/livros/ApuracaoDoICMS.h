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
// The IPI's register is the same over the IPI's columns.
std::vector<TLinhaDoLivro> LinhasDaApuracao(const std::vector<TLinhaDoLivro> &linhas, int linhasPorFolha, bool ipi);
QStringList ConsultaDoRegistroDeApuracao(bool ipi);

class TRegistroDeApuracaoDoICMSVisualizacao : public TLivroFiscalVisualizacao {
    Q_OBJECT
public:
    explicit TRegistroDeApuracaoDoICMSVisualizacao(QWidget *dono = nullptr);
    TRegistroDeApuracaoDoICMSVisualizacao(QWidget *dono, bool ipi);
    static constexpr int LinhasPorFolha = 50;
    void Calcular() override;
    const bool IPI = false;
};

// The IPI's register: no book order, the IPI's columns, the origin as the rows give it.
class TRegistroDeApuracaoDoIPI : public TLivroFiscal {
    Q_OBJECT
public:
    explicit TRegistroDeApuracaoDoIPI(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
};

// The IPI's summary: the seventeen lines with the period's declared values and the balance
// due spread over its ten-day terms.
class TResumoDeApuracaoDoIPIVisualizacao : public TLivroFiscalVisualizacao {
    Q_OBJECT
public:
    explicit TResumoDeApuracaoDoIPIVisualizacao(QWidget *dono = nullptr);
    db::Dataset DadosAdicionais{QStringLiteral("DadosAdicionais")};
    void Calcular() override;
};

class TResumoDeApuracaoDoIPI : public TLivroFiscal {
    Q_OBJECT
public:
    explicit TResumoDeApuracaoDoIPI(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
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
void AbrirRegistroDeApuracaoDoIPI(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirResumoDeApuracaoDoIPI(std::unique_ptr<TSolicitante> solicitante = {});

}
