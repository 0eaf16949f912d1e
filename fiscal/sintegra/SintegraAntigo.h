#pragma once
// The previous generation of the Sintegra file, kept beside the current one: no work table (each
// record statement reads the period's fiscal rows itself), no records 60, 74 and 85, no branch
// template and no product-group filter; the company's template, else its own standard layout,
// where a document's first record 50 (and 88SP03) takes what its rows leave of its totals.
#include "fiscal/sintegra/ArquivoFiscalGerar.h"
#include "fiscal/sintegra/ArquivoFiscalDadosGeracao.h"

namespace fiscal {

// The datasets of the previous generation, by name, in the order the records are written.
const std::vector<TConsultaDoSintegra> &ConsultasDoSintegraAntigo();

// How its statements change for all branches, all states, and where the content condition goes:
// one row per dataset or pair of datasets ("Reg_51, Reg_53"), the lines named by their markers.
using TAjusteDoSintegraAntigo = TAjusteDaConsulta;
const std::vector<TAjusteDoSintegraAntigo> &AjustesDoSintegraAntigo();
QStringList LinhasAjustadasAntigo(const TConsultaDoSintegra &consulta, bool todasAsFiliais, bool todosOsEstados,
                                  const QString &condicaoDoConteudo);

// The previous standard layout: records 10, 11, 50, 51, 53, 54, 55, 70, 71, 75, the no-movement
// record, the SAPI records 88SP02 to 88SP04, and 90.
const TModeloDoArquivoFiscal &ModeloPadraoDoSintegraAntigo();

class TArquivoFiscalGerarAntigo {
public:
    explicit TArquivoFiscalGerarAntigo(db::Connection *conexao = nullptr);
    // Raises on any database, template or file error, having written nothing.
    void GerarArquivoAntigo(const TOpcoesDoSintegra &opcoes);
    void AbrirConjuntos(const TOpcoesDoSintegra &opcoes);
    // The company's stored template, else the previous standard layout.
    TModeloDoArquivoFiscal Modelo() const;
    QStringList Linhas(const TModeloDoArquivoFiscal &modelo, const TOpcoesDoSintegra &opcoes) { return gerador_.Linhas(modelo, opcoes); }
    db::Dataset *Conjunto(const QString &nome) const { return gerador_.Conjunto(nome); }

private:
    db::Connection *conexao_;
    TArquivoFiscalGerar gerador_;
};

// The dialog of the previous generation: the current one without the ECF series, the inventory
// and the group filter, its values kept under its own name.
class TArquivoFiscalDadosGeracaoAntigo : public TArquivoFiscalDadosGeracao {
    Q_OBJECT
public:
    explicit TArquivoFiscalDadosGeracaoAntigo(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
};

void GerarArquivoFiscalAntigo(std::unique_ptr<TSolicitante> solicitante = {});

}
