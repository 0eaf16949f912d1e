#pragma once
// The follow-up of the service notes of a branch and period: one line per document (exits: per
// document and service) and tax kind (ISS, ISS withheld, CRF, IRRF, INSS) with its base, rate,
// tax, exempt and other amounts, by supplier or customer, with the party's totals by kind and
// the report's. Every figure is computed before the layout runs.
#include "fiscal/livros/LivroFiscal.h"

namespace fiscal {

// The kinds of the lines and the key of their totals ("ISS Ret" totals as "ISSRET").
struct TTipoDoAcompanhamento {
    const char *Tipo;
    const char *Total;
};
const std::vector<TTipoDoAcompanhamento> &TiposDoAcompanhamento();

// The statement of the entries (services taken) or of the exits (services rendered): the union
// of the five kinds over the service notes of the branch :FILIAL whose day lies in the period,
// the operator's filter at "/*WHERE*/", ordered by party, document and kind.
QStringList ConsultaDoAcompanhamento(bool saidas);

// The printed lines: each row with its rate (tax over base, 0 without tax or base) and its
// party's caption; on every line of a party its totals by kind ("P_<kind>_Base", "_VALOR",
// "_Isentas", "_Outras") and its documents' gross value counted once a document
// ("P_TOTITENS"). The report's totals (same names with "G_") come back in `gerais`.
std::vector<TLinhaDoLivro> CalcularAcompanhamento(const std::vector<TLinhaDoLivro> &linhas, bool saidas, QVariantMap &gerais);

class TRelatorioAcompanhamentoVisualizacao : public TLivroFiscalVisualizacao {
    Q_OBJECT
public:
    TRelatorioAcompanhamentoVisualizacao(QWidget *dono, bool saidas);
    void Calcular() override;
    std::vector<TLinhaDoLivro> Linhas;

private:
    bool saidas_;
};

class TRelatorioAcompanhamento : public TLivroFiscal {
    Q_OBJECT
public:
    TRelatorioAcompanhamento(QWidget *dono, bool saidas, std::unique_ptr<TSolicitante> solicitante);
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;

private:
    bool saidas_;
};

class TRelatorioAcompanhamentoEntradas : public TRelatorioAcompanhamento {
    Q_OBJECT
public:
    explicit TRelatorioAcompanhamentoEntradas(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {})
        : TRelatorioAcompanhamento(dono, false, std::move(solicitante))
    {
    }
};

class TRelatorioAcompanhamentoSaidas : public TRelatorioAcompanhamento {
    Q_OBJECT
public:
    explicit TRelatorioAcompanhamentoSaidas(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {})
        : TRelatorioAcompanhamento(dono, true, std::move(solicitante))
    {
    }
};

void AbrirRelatorioAcompanhamentoEntradas(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirRelatorioAcompanhamentoSaidas(std::unique_ptr<TSolicitante> solicitante = {});

// Hides the sheet box of the frame, for the listings that number no sheets.
void EsconderPaginaInicial(TLivroFiscal &janela);

}
