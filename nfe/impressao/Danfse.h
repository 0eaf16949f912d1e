#pragma once
// The DANFSE, the print of a service invoice: the national NFS-e's pair (`TDanfeNFSe` and its
// data form) and the Contagem municipal one's (`TDanfeNFSeContagem`). The desks open the window
// with the document in its filter text ("Interno: " and the internal number); the selection is
// put at the marker of the documents' statement as a condition whose typed values are bound.
#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/reports/RelatorioFrp3.h"
#include "Repositorio/reports/VisualizacaoDeRelatorioFrp3.h"
#include "nfe/impressao/DadosDoDanfse.h"

// The data form. "Movimento" holds one row per service invoice selected, made by Carregar from
// the documents' statement and their items through the print's rules; "Filial" and "QrCode"
// (national only) follow its row, as do the document's own tables the DANFE lists too.
class TDanfseVisualizacao : public TVisualizacaoDeRelatorioFrp3 {
    Q_OBJECT
public:
    TDanfseVisualizacao(QWidget *dono, const QString &nome, const QString &titulo, nfe::FormaDoDanfse forma, const QString &leiaute);

    const nfe::FormaDoDanfse Forma;
    db::Dataset Movimento{QStringLiteral("Movimento")};
    db::DataSource dtsMovimento{&Movimento};
    // The documents with their record, branch, parameters and taker; its "/*Where*/" takes the
    // selection. Its items are read per document.
    db::Dataset qryMovimento{QStringLiteral("qryMovimento")};
    db::Dataset qryItens{QStringLiteral("qryItens")};
    db::Dataset Filial{QStringLiteral("Filial")};
    db::Dataset qryQrCode{QStringLiteral("qryQrCode")};
    db::Dataset Vencimentos{QStringLiteral("Vencimentos")};
    db::Dataset Categorias{QStringLiteral("Categorias")};
    db::Dataset CentrosDeCusto{QStringLiteral("CentrosDeCusto")};
    db::Dataset CodigoIPI{QStringLiteral("CodigoIPI")};
    db::Dataset CodigosFiscais{QStringLiteral("CodigosFiscais")};
    db::Dataset Vendedores{QStringLiteral("Vendedores")};
    db::Dataset Contabil{QStringLiteral("Contabil")};

    // The operator's filter as a condition at the statement's marker, its values bound.
    void AplicarCondicao(const TCondicaoParametrizada &condicao);
    // One document by its internal number, as the desks' proof models select it: a bound
    // parameter at the marker.
    void SelecionarDocumento(qint64 numint);
    // Reads the documents selected into "Movimento" (with no selection at all, every service
    // invoice).
    void Carregar();

private:
    QString sql_;
};

class TDanfeNFSeVisualizacao : public TDanfseVisualizacao {
    Q_OBJECT
public:
    explicit TDanfeNFSeVisualizacao(QWidget *dono = nullptr);
};

class TDanfeNFSeContagemVisualizacao : public TDanfseVisualizacao {
    Q_OBJECT
public:
    explicit TDanfeNFSeContagemVisualizacao(QWidget *dono = nullptr);
};

// The options window: the filter text shown, holding the selection; no order, filter dialog or
// elements to choose.
class TDanfse : public TRelatorioFrp3 {
    Q_OBJECT
public:
    TDanfse(QWidget *dono, const QString &identificador, nfe::FormaDoDanfse forma);

    const nfe::FormaDoDanfse Forma;
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void AplicarFiltroNaQueryPrincipal() override;
    void AbrirDataSets() override;
};

class TDanfeNFSe : public TDanfse {
    Q_OBJECT
public:
    explicit TDanfeNFSe(QWidget *dono = nullptr);
};

class TDanfeNFSeContagem : public TDanfse {
    Q_OBJECT
public:
    explicit TDanfeNFSeContagem(QWidget *dono = nullptr);
};

namespace nfe {
// The desks' print of one service invoice: the window with "Interno: " and the number in its
// filter text, modal.
void ImprimirDanfeNFSe(qint64 numint);
void ImprimirDanfeNFSeContagem(qint64 numint);
// "Interno: 1234", the line of the filter text that selects one document.
QString FiltroDoDanfse(qint64 numint);
// The national data form by name, which the options window designs the proof models on.
void RegistrarDanfse();
}
