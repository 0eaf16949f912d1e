#pragma once
// The exits register: the branch's documents that went out during the period, one line per
// CFOP, ICMS aliquot and pair of observation codes of each, with its IPI line under it when
// the company's fiscal data carry IPI; the sheets' and the book's totals.
#include "fiscal/livros/LivroFiscal.h"

class QCheckBox;

namespace fiscal {

// The grouped rows in a derived table ("s"), its "/*WHERE*/" for the filter, then the order.
QStringList ConsultaDoRegistroDeSaidas(bool ordenarPorNumero);

class TRegistroDeSaidasVisualizacao : public TLivroFiscalVisualizacao {
    Q_OBJECT
public:
    explicit TRegistroDeSaidasVisualizacao(QWidget *dono = nullptr);
    static constexpr int LinhasPorFolha = 50;
    void Calcular() override;
    TLivroCalculado Livro;

protected:
    // The rows the book prints, in order: the statement's as they came.
    virtual std::vector<TLinhaDoLivro> LinhasDoLivro() { return LinhasDaConsulta(); }
};

class TRegistroDeSaidas : public TLivroFiscal {
    Q_OBJECT
public:
    explicit TRegistroDeSaidas(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    QCheckBox *cbxOrdenar = nullptr;
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void PrepararTelaDeVisualizacao() override;
};

void AbrirRegistroDeSaidas(std::unique_ptr<TSolicitante> solicitante = {});

}
