#pragma once
// The DACTE of a CT-e (options window `TDacte` and data form `TDacteVisualizacao`) and the data
// form of the DAMDFE (`TDAMDFEVisualizacao`), on which the options window designs the proof
// model of a manifest. The CT-e's datasets are made from its receivable document and its record;
// the manifest's from the `MDFe` tables.
#include "nfe/impressao/Danfe.h"

class TDacteVisualizacao : public TVisualizacaoDeRelatorioFrp3 {
    Q_OBJECT
public:
    // `modelo` the program's model it lays out: "Dacte", or "DacteCC" for the correction letter.
    explicit TDacteVisualizacao(QWidget *dono = nullptr, const QString &modelo = QStringLiteral("Dacte"));

    db::Dataset Movimento{QStringLiteral("Movimento")};
    db::Dataset NotasTransportadas{QStringLiteral("NotasTransportadas")};
    db::Dataset Vencimentos{QStringLiteral("Vencimentos")};
    db::Dataset Categorias{QStringLiteral("Categorias")};
    db::Dataset CentrosDeCusto{QStringLiteral("CentrosDeCusto")};
    db::Dataset CodigoIPI{QStringLiteral("CodigoIPI")};
    db::Dataset CodigosFiscais{QStringLiteral("CodigosFiscais")};
    db::Dataset Vendedores{QStringLiteral("Vendedores")};
    db::Dataset Contabil{QStringLiteral("Contabil")};

    // The CT-e of receivable document `numint`; a document without a record of its electronic
    // document leaves "Movimento" empty.
    void CarregarCte(qint64 numint);
};

class TDAMDFEVisualizacao : public TVisualizacaoDeRelatorioFrp3 {
    Q_OBJECT
public:
    explicit TDAMDFEVisualizacao(QWidget *dono = nullptr);

    db::Dataset Movimento{QStringLiteral("Movimento")};
    db::Dataset Documentos{QStringLiteral("Documentos")};
    db::Dataset Percurso{QStringLiteral("Percurso")};
    db::Dataset MunCarregamento{QStringLiteral("MunCarregamento")};
    db::Dataset Seguros{QStringLiteral("Seguros")};

    // The manifest `MDFe`.`id`; none of that id leaves the datasets empty.
    void CarregarManifesto(qint64 id);
};

// The options window: the DANFE's (number, contingency), always over `DOCREC`; its movement group
// is shown and never read.
class TDacte : public TDanfe {
    Q_OBJECT
public:
    explicit TDacte(QWidget *dono = nullptr);

    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void PrepararTelaDeVisualizacao() override;
    void AbrirDataSets() override;
};

namespace nfe {
// The main menu's item: the window in free mode, modal.
void AbrirDacte();
// A desk's CT-e: the window preset for it, modal.
void ImprimirDacte(qint64 numint, const QString &contingencia, const QString &tipo);
// The CT-e desk's proof: the model kept in `PARFN`.`ModeloDacteConferencia` (the built-in layout
// while none is kept) on the DACTE's data form, laid out for the CT-e; `ConferirDacte` shows
// it beside the desk, owned by the main window and freed when closed. A kept model that cannot
// be read stops the proof naming it.
std::unique_ptr<TDacteVisualizacao> ConferenciaDoDacte(qint64 numint);
TDacteVisualizacao *ConferirDacte(qint64 numint);
// The correction letter last recorded for the CT-e, on the DACTE's data form with its own model,
// previewed modal (printed from there); a CT-e without a letter is refused.
std::unique_ptr<TDacteVisualizacao> CartaDeCorrecaoDoCte(qint64 numint);
void ImprimirCartaDeCorrecaoDoCte(qint64 numint);
// "DACTE não pode ser emitido para CTe não autorizado".
QString MensagemDeCteNaoAutorizado();
void RegistrarDacte();
}
