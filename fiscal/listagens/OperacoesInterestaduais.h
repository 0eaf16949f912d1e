#pragma once
// The interstate operations listing (form "LOI - Modelo P12"): the exits of a branch in a period
// by destination state, under the issuer's head, with each sheet's and each state's totals and
// sheets numbered from the first typed; the exits to the branch's own state only when asked for.
// And the entries of simple shipment with their products.
#include "fiscal/livros/LivroFiscal.h"

#include "Repositorio/reports/RelatorioFrp.h"
#include "platform/db/DataSource.h"

class QCheckBox;

namespace fiscal {

// The amounts summed a sheet ("F_" + name) and a state ("E_" + name).
const QStringList &TotaisDasOperacoesInterestaduais();
// The exits of the period, one row a document, the branch's own state left out unless
// `proprioEstado`; the operator's filter at "/*WHERE*/".
QStringList ConsultaDasOperacoesInterestaduais(bool proprioEstado);
// The lines by sheet: every state begins a sheet, a sheet holds `porFolha` documents; each line
// carries its sheet ("Folha") and the sums of its sheet and of its state.
TLivroCalculado CalcularOperacoesInterestaduais(const std::vector<TLinhaDoLivro> &linhas, int porFolha);

class TListagemDeOperacoesInterestaduaisVisualizacao : public TLivroFiscalVisualizacao {
    Q_OBJECT
public:
    explicit TListagemDeOperacoesInterestaduaisVisualizacao(QWidget *dono = nullptr);
    static constexpr int DocumentosPorFolha = 12;
    void Calcular() override;
    TLivroCalculado Livro;
};

class TListagemDeOperacoesInterestaduais : public TLivroFiscal {
    Q_OBJECT
public:
    explicit TListagemDeOperacoesInterestaduais(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    QCheckBox *cbxProprioEstado = nullptr;
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void PrepararTelaDeVisualizacao() override;
};

class TListagemEntradasSimplesRemessaVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TListagemEntradasSimplesRemessaVisualizacao(QWidget *dono = nullptr);
    db::Dataset Movimento{QStringLiteral("Movimento")};
    db::DataSource dtsMovimento{&Movimento};
    db::Dataset Produtos{QStringLiteral("Produtos")};
};

class TListagemEntradasSimplesRemessa : public TRelatorioFrp {
    Q_OBJECT
public:
    explicit TListagemEntradasSimplesRemessa(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
};

void AbrirListagemDeOperacoesInterestaduais(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirListagemEntradasSimplesRemessa(std::unique_ptr<TSolicitante> solicitante = {});

}
