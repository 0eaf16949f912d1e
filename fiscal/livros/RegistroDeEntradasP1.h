#pragma once
// The entries register as model P1: one line per document and CFOP with its ICMS and its IPI
// values side by side, with the sheets' and the book's totals.
#include "fiscal/livros/LivroFiscal.h"

namespace fiscal {

class TRegistroDeEntradasP1Visualizacao : public TLivroFiscalVisualizacao {
    Q_OBJECT
public:
    explicit TRegistroDeEntradasP1Visualizacao(QWidget *dono = nullptr);
    static constexpr int LinhasPorFolha = 30;
    // the ICMS and IPI values of every document and CFOP of the period, read once per run
    db::Dataset Valores{QStringLiteral("Valores")};
    void Calcular() override;
    TLivroCalculado Livro;
};

class TRegistroDeEntradasP1 : public TLivroFiscal {
    Q_OBJECT
public:
    explicit TRegistroDeEntradasP1(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
};

void AbrirRegistroDeEntradasP1(std::unique_ptr<TSolicitante> solicitante = {});

}
