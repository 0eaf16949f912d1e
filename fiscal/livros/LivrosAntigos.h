#pragma once
// The previous versions of the entries and exits registers, kept beside the current ones.
// The entries: six members (ICMS and IPI codes 1 to 3), a line per fiscal row, the accounting
// value with three decimals, the CFOP on a document's first line, the aliquot difference in the
// observations and in its own totals. The exits: one row per fiscal
// row, the accounting value 0 for a cancelled document (else its items' total, else its value),
// the fixed order by issue, species, series and number, and the exits of one group (`GRUPO`)
// on one line with their first and last numbers.
#include "fiscal/livros/ApuracaoDoICMS.h"
#include "fiscal/livros/RegistroDeEntradas.h"
#include "fiscal/livros/RegistroDeEntradasP1.h"
#include "fiscal/livros/RegistroDeSaidas.h"

namespace fiscal {

QStringList ConsultaDoRegistroDeSaidasAntigo();
// Consecutive rows of one group become one line: the first row's document columns, the number
// "first/last" (the group's `Numfin` when above 0, else its highest number), the sums of the
// amounts and each document's accounting value once. Rows of no group stay as they are.
std::vector<TLinhaDoLivro> AgruparSaidasAntigas(const std::vector<TLinhaDoLivro> &linhas);

class TRegistroDeSaidasAntigoVisualizacao : public TRegistroDeSaidasVisualizacao {
    Q_OBJECT
public:
    explicit TRegistroDeSaidasAntigoVisualizacao(QWidget *dono = nullptr);

protected:
    std::vector<TLinhaDoLivro> LinhasDoLivro() override { return AgruparSaidasAntigas(LinhasDaConsulta()); }
};

class TRegistroDeSaidasAntigo : public TRegistroDeSaidas {
    Q_OBJECT
public:
    explicit TRegistroDeSaidasAntigo(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void PrepararTelaDeVisualizacao() override;
};

void AbrirRegistroDeSaidasAntigo(std::unique_ptr<TSolicitante> solicitante = {});

QStringList ConsultaDoRegistroDeEntradasAntigo();
// The current register's lines of the rows, then the CFOP on each document's first line only and
// the aliquot difference of a document (once, on its first ICMS line) in its observations and in
// the sums "TOTDIF" of its sheet and of the book.
TLivroCalculado CalcularRegistroDeEntradasAntigo(const std::vector<TLinhaDoLivro> &linhas, int linhasPorFolha);

class TRegistroDeEntradasAntigoVisualizacao : public TRegistroDeEntradasVisualizacao {
    Q_OBJECT
public:
    explicit TRegistroDeEntradasAntigoVisualizacao(QWidget *dono = nullptr);
    void Calcular() override;
};

class TRegistroDeEntradasAntigo : public TRegistroDeEntradas {
    Q_OBJECT
public:
    explicit TRegistroDeEntradasAntigo(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
};

void AbrirRegistroDeEntradasAntigo(std::unique_ptr<TSolicitante> solicitante = {});

// The previous model P1: a line per document and CFOP with the issuer's code and the ICMS
// observation code only; the aliquot difference and the tax substitution both as code 4, summed
// on one footer line "4".
QStringList ConsultaDoModeloP1Antigo();
QStringList ConsultaDosValoresDoModeloP1Antigo();

class TRegistroDeEntradasP1AntigoVisualizacao : public TRegistroDeEntradasP1Visualizacao {
    Q_OBJECT
public:
    explicit TRegistroDeEntradasP1AntigoVisualizacao(QWidget *dono = nullptr);
};

class TRegistroDeEntradasP1Antigo : public TRegistroDeEntradasP1 {
    Q_OBJECT
public:
    explicit TRegistroDeEntradasP1Antigo(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
};

void AbrirRegistroDeEntradasP1Antigo(std::unique_ptr<TSolicitante> solicitante = {});

// The previous ICMS and IPI apuração registers: the origin or destination of a CFOP from the
// CFOP's own registration, the rows' value as the accounting value, no book order; the ICMS
// entries also with their tax substitution as a member of its own under each CFOP.
QStringList ConsultaDoRegistroDeApuracaoAntigo(bool ipi);

class TRegistroDeApuracaoAntigoVisualizacao : public TRegistroDeApuracaoDoICMSVisualizacao {
    Q_OBJECT
public:
    TRegistroDeApuracaoAntigoVisualizacao(QWidget *dono, bool ipi);
};

class TRegistroDeApuracaoAntigo : public TLivroFiscal {
    Q_OBJECT
public:
    TRegistroDeApuracaoAntigo(QWidget *dono, bool ipi, std::unique_ptr<TSolicitante> solicitante);
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;

private:
    bool ipi_;
};

class TRegistroDeApuracaoDoICMSAntigo : public TRegistroDeApuracaoAntigo {
    Q_OBJECT
public:
    explicit TRegistroDeApuracaoDoICMSAntigo(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> s = {})
        : TRegistroDeApuracaoAntigo(dono, false, std::move(s))
    {
    }
};

class TRegistroDeApuracaoDoIPIAntigo : public TRegistroDeApuracaoAntigo {
    Q_OBJECT
public:
    explicit TRegistroDeApuracaoDoIPIAntigo(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> s = {})
        : TRegistroDeApuracaoAntigo(dono, true, std::move(s))
    {
    }
};

// The previous summaries read the same rows of the period and branch and print as the current.
class TResumoDeApuracaoDoICMSAntigo : public TResumoDeApuracaoDoICMS {
    Q_OBJECT
public:
    explicit TResumoDeApuracaoDoICMSAntigo(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
};

class TResumoDeApuracaoDoIPIAntigo : public TResumoDeApuracaoDoIPI {
    Q_OBJECT
public:
    explicit TResumoDeApuracaoDoIPIAntigo(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
};

void AbrirResumoDeApuracaoDoICMSAntigo(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirResumoDeApuracaoDoIPIAntigo(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirRegistroDeApuracaoDoICMSAntigo(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirRegistroDeApuracaoDoIPIAntigo(std::unique_ptr<TSolicitante> solicitante = {});

}
