#pragma once
// "Relação anexa de ordens de carregamento intermunicipais" and "Relação anexa de ordens de
// carregamento", one window over a table (`TipoDaRelacaoAnexa`): the loading orders billed on
// one document, typed by its internal number; the intermunicipal list totals each recipient
// city and the whole, the municipal one a subtotal and a total.
#include "Repositorio/reports/RelatorioFrp.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"

class QLineEdit;

namespace frete {

struct TipoDaRelacaoAnexa {
    const char *Nome, *Titulo;
    const char *Tabela;
    const char *Grupo, *RotuloDaPessoa, *ColunaDaPessoa;
    const char *TituloDoDocumento;
    bool PorCidade;  // totals by the recipient's city, else a subtotal
};
const TipoDaRelacaoAnexa &RelacaoAnexaIntermunicipal();
const TipoDaRelacaoAnexa &RelacaoAnexaMunicipal();

// The document as the list names it: the code, one blank, the number right in ten places,
// `brancos` blanks and the series.
QString DocumentoDaRelacao(const QVariant &coddoc, const QVariant &numdoc, const QVariant &serdoc, int brancos);

}

class TRelacaoAnexaOrdensVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    TRelacaoAnexaOrdensVisualizacao(const frete::TipoDaRelacaoAnexa &tipo, QWidget *dono = nullptr);
    db::Dataset OrdemCarregamento{QStringLiteral("OrdemCarregamento")};
    db::Dataset *Docrec = nullptr;
};

class TRelacaoAnexaOrdens : public TRelatorioFrp {
    Q_OBJECT
public:
    TRelacaoAnexaOrdens(const frete::TipoDaRelacaoAnexa &tipo, QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    const frete::TipoDaRelacaoAnexa &Tipo;
    QLineEdit *edtNumint = nullptr, *edtDocumento = nullptr, *edtPessoa = nullptr, *edtNomePessoa = nullptr;

    int Numint() const;
    void edtNumintChange();

    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void PassarParametros() override;
    void AplicarFiltroNaQueryPrincipal() override {}
    void AplicarOrdem() override {}
    QString ObterDescricaoDoFiltro() override { return {}; }
    QString DescricaoDaOrdem() override { return {}; }
};

namespace frete {
void AbrirRelacaoAnexaOrdens(const TipoDaRelacaoAnexa &tipo, std::unique_ptr<TSolicitante> solicitante = {});
}
