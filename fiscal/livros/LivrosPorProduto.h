/*
 * One form and one screen serve both books by product, and a bool fixed at construction tells them
 * apart: false for the entries, true for the exits. The two register classes add nothing but that
 * choice, passed to the shared form's constructor, so a change in TLivroPorProduto reaches both
 * books.
 */
#pragma once
// The entries and the exits by product: one line per item of each of the period's documents of
// the branch, with the book's totals.
#include "fiscal/livros/LivroFiscal.h"

namespace fiscal {

class TLivroPorProdutoVisualizacao : public TLivroFiscalVisualizacao {
    Q_OBJECT
public:
    TLivroPorProdutoVisualizacao(QWidget *dono, bool saidas);
    static constexpr int LinhasPorFolha = 40;
    void Calcular() override;
    TLivroCalculado Livro;
    const bool Saidas;
};

class TLivroPorProduto : public TLivroFiscal {
    Q_OBJECT
public:
    TLivroPorProduto(QWidget *dono, bool saidas, std::unique_ptr<TSolicitante> solicitante = {});
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    // Const, so a form keeps for its whole life the side it was built for.
    const bool Saidas;
};

class TRegistroDeEntradasPorProdutos : public TLivroPorProduto {
    Q_OBJECT
public:
    explicit TRegistroDeEntradasPorProdutos(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {})
        : TLivroPorProduto(dono, false, std::move(solicitante))
    {
    }
};

class TRegistroDeSaidasPorProduto : public TLivroPorProduto {
    Q_OBJECT
public:
    explicit TRegistroDeSaidasPorProduto(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {})
        : TLivroPorProduto(dono, true, std::move(solicitante))
    {
    }
};

void AbrirRegistroDeEntradasPorProdutos(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirRegistroDeSaidasPorProduto(std::unique_ptr<TSolicitante> solicitante = {});

}
