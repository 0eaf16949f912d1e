#pragma once
// The entries register: the branch's documents that came in during the period, one line per
// kind and fiscal value code of each, with the sheets' and the book's totals.
#include "fiscal/livros/LivroFiscal.h"

namespace fiscal {

class TRegistroDeEntradasVisualizacao : public TLivroFiscalVisualizacao {
    Q_OBJECT
public:
    explicit TRegistroDeEntradasVisualizacao(QWidget *dono = nullptr);
    // A sheet holds this many lines, with room left for its totals and the book's.
    static constexpr int LinhasPorFolha = 30;
    void Calcular() override;
    TLivroCalculado Livro;
};

class TRegistroDeEntradas : public TLivroFiscal {
    Q_OBJECT
public:
    explicit TRegistroDeEntradas(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
};

void AbrirRegistroDeEntradas(std::unique_ptr<TSolicitante> solicitante = {});

// Each line's sheet sums as columns "F_" + the variable, for the sheet's footer; the book's
// sums as the report's variables of the grand totals.
void PublicarLivro(report::Report &relatorio, TLivroCalculado livro, const QStringList &variaveis);

}
