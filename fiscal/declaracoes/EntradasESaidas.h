#pragma once
// The analytic and summarised reports of the entry and exit documents: each document the
// operator's filter selects with its head, its instalments, its cost centres and categories side
// by side and, in the analytic ones, its items.
#include "fiscal/declaracoes/Declaracoes.h"

#include <map>

namespace fiscal {

// One of the four reports.
struct TMembroEntradasESaidas {
    const char *Janela;      // the options window's name
    const char *Legenda;     // its caption
    const char *Titulo;      // the report's title
    bool Saidas;
    bool Analitico;
};
const std::vector<TMembroEntradasESaidas> &MembrosEntradasESaidas();

// A detail's lines of the master's current document (its NUMINT), for a band under the master's.
class TLinhasDoDocumento : public report::ReportDataset {
public:
    TLinhasDoDocumento(const QString &nome, const report::ReportDataset &mestre, std::map<qlonglong, std::vector<TLinhaDoLivro>> linhas);
    void first() override;
    void next() override { ++atual_; }
    bool prior() override { return atual_ > 0 ? (--atual_, true) : false; }
    bool eof() const override { return !linhas_ || atual_ >= linhas_->size(); }
    bool isEmpty() const override { return !linhas_ || linhas_->empty(); }
    bool fieldValue(const QString &campo, QVariant &valor) const override;

private:
    const report::ReportDataset &mestre_;
    std::map<qlonglong, std::vector<TLinhaDoLivro>> todas_;
    const std::vector<TLinhaDoLivro> *linhas_ = nullptr;
    size_t atual_ = 0;
};

class TEntradasESaidasVisualizacao : public TLivroFiscalVisualizacao {
    Q_OBJECT
public:
    TEntradasESaidasVisualizacao(QWidget *dono, const TMembroEntradasESaidas &membro);
    void Calcular() override;

private:
    const TMembroEntradasESaidas &membro_;
};

class TEntradasESaidas : public TRelatorioFrp {
    Q_OBJECT
public:
    TEntradasESaidas(QWidget *dono, const TMembroEntradasESaidas &membro, std::unique_ptr<TSolicitante> solicitante = {});
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;

private:
    const TMembroEntradasESaidas &membro_;
};

void AbrirRelatorioEntradaAnalitico(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirRelatorioEntradaResumido(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirRelatorioSaidaAnalitico(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirRelatorioSaidaResumido(std::unique_ptr<TSolicitante> solicitante = {});

}
