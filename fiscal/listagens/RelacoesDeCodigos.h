#pragma once
// The code tables that go with the fiscal books, each under the branch's framed head with its
// sheets numbered from the first sheet typed: the issuers of the period's entries, the
// observation codes of the period's fiscal rows, and the goods with their fiscal classification.
#include "fiscal/livros/LivroFiscal.h"

namespace fiscal {

// What a listing reads and how it prints: its window's name and caption, the head's title, the
// statement and the filter's fields, and its columns.
struct TDefinicaoDaRelacao {
    const char *Nome;
    const char *Legenda;
    const char *Titulo;
    const char *Consulta;
    const char *Campos;
    std::vector<TColunaDoLivro> Colunas;
    bool Mercadorias = false;  // the goods: no period, no filter, the company's name as the firm
};
const TDefinicaoDaRelacao &RelacaoDeEmitentes();
const TDefinicaoDaRelacao &RelacaoDeObservacoes();
const TDefinicaoDaRelacao &TabelaCodigoMercadorias();

class TRelacaoDeCodigosVisualizacao : public TLivroFiscalVisualizacao {
    Q_OBJECT
public:
    TRelacaoDeCodigosVisualizacao(QWidget *dono, const TDefinicaoDaRelacao &relacao);
    void Calcular() override;

private:
    const TDefinicaoDaRelacao &relacao_;
};

class TRelacaoDeCodigos : public TLivroFiscal {
    Q_OBJECT
public:
    TRelacaoDeCodigos(QWidget *dono, const TDefinicaoDaRelacao &relacao, std::unique_ptr<TSolicitante> solicitante);
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    QString ObterDescricaoDoFiltro() override;

private:
    const TDefinicaoDaRelacao &relacao_;
};

class TRelacaoDeCodigosDeEmitentes : public TRelacaoDeCodigos {
    Q_OBJECT
public:
    explicit TRelacaoDeCodigosDeEmitentes(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> s = {})
        : TRelacaoDeCodigos(dono, RelacaoDeEmitentes(), std::move(s))
    {
    }
};

class TRelacaoDeCodigosDeObservacoes : public TRelacaoDeCodigos {
    Q_OBJECT
public:
    explicit TRelacaoDeCodigosDeObservacoes(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> s = {})
        : TRelacaoDeCodigos(dono, RelacaoDeObservacoes(), std::move(s))
    {
    }
};

class TRelTabelaCodigoMercadorias : public TRelacaoDeCodigos {
    Q_OBJECT
public:
    explicit TRelTabelaCodigoMercadorias(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> s = {})
        : TRelacaoDeCodigos(dono, TabelaCodigoMercadorias(), std::move(s))
    {
    }
};

void AbrirRelacaoDeCodigosDeEmitentes(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirRelacaoDeCodigosDeObservacoes(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirRelTabelaCodigoMercadorias(std::unique_ptr<TSolicitante> solicitante = {});

}
