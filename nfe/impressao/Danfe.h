#pragma once
// The DANFE of the NF-e: the options window (`TDanfeV3`, and the older `TDanfeV2`) and its data
// form, whose report datasets carry the invoice text's own values under the names the stored
// models use. The main menu opens the window for a number the operator types (free mode, only
// an authorised note); a desk opens it for the note selected in its list (preset mode).
#include "Repositorio/reports/RelatorioFrp3.h"
#include "Repositorio/reports/VisualizacaoDeRelatorioFrp3.h"
#include "nfe/impressao/DadosDoDanfe.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"

#include <functional>
#include <memory>

#include <QString>

class QCheckBox;
class QLineEdit;
class QRadioButton;
class QGroupBox;

// The data form. "Movimento" (the note's header: the record's columns and the text's), "Itens",
// "frpNFref" and "frpComponentes" are made from the record and its text by CarregarNota; the
// other datasets read the document's tables and open with the report.
class TDanfeVisualizacao : public TVisualizacaoDeRelatorioFrp3 {
    Q_OBJECT
public:
    TDanfeVisualizacao(QWidget *dono, const QString &nome, const QString &titulo, nfe::VersaoDoDanfe versao,
                       const QString &leiaute);

    const nfe::VersaoDoDanfe Versao;
    db::Dataset Movimento{QStringLiteral("Movimento")};
    db::DataSource dtsMovimento{&Movimento};
    db::Dataset Itens{QStringLiteral("Itens")};
    db::DataSource dtsItens{&Itens};
    db::Dataset NFref{QStringLiteral("NFref")};
    db::Dataset Componentes{QStringLiteral("Componentes")};
    db::Dataset Vencimentos{QStringLiteral("Vencimentos")};
    db::Dataset Categorias{QStringLiteral("Categorias")};
    db::Dataset CentrosDeCusto{QStringLiteral("CentrosDeCusto")};
    db::Dataset CodigoIPI{QStringLiteral("CodigoIPI")};
    db::Dataset CodigosFiscais{QStringLiteral("CodigosFiscais")};
    db::Dataset Vendedores{QStringLiteral("Vendedores")};
    db::Dataset Contabil{QStringLiteral("Contabil")};
    // The product variant (`REFESP`) the current item names by its `NUMESP`, read as the item moves.
    db::Dataset Especificacao{QStringLiteral("Especificacao")};
    // The document and its note's record (`MovimentoDocrec` / `MovimentoDocpag`).
    db::Dataset MovimentoDocrec{QStringLiteral("MovimentoDocrec")}, MovimentoDocpag{QStringLiteral("MovimentoDocpag")};

    // The note of document `numint` of `tabela` ("DOCREC"/"DOCPAG"): the record, then its stored
    // text (the builder's text for `tipo` when the record has none). A document without a
    // record leaves the datasets empty. The items come alphabetically by `xProd` or by key.
    void CarregarNota(qint64 numint, const QString &tabela, const QString &tipo, bool alfabetica);
    // The NFC-e's QR code text of the last note read (empty for an NF-e).
    QString QrCode;
    // Where set, the note's text is this one, of the document as it stands, whatever its record
    // keeps: a proof before the note exists.
    std::function<QByteArray(qint64 numint, const QString &tabela, const QString &tipo)> TextoDoDocumento;

protected:
    // The consumer's invoice: only instalments of some value, the issue date where the record
    // has no authorisation date.
    void ComoNFCe();

private:
    bool nfce_ = false;
    void preencher(db::Dataset &d, const std::vector<nfe::ColunaDoDanfe> &colunas, const std::vector<QVariantMap> &linhas);
};

class TDanfeV3Visualizacao : public TDanfeVisualizacao {
    Q_OBJECT
public:
    explicit TDanfeV3Visualizacao(QWidget *dono = nullptr);
};

class TDanfeV2Visualizacao : public TDanfeVisualizacao {
    Q_OBJECT
public:
    explicit TDanfeV2Visualizacao(QWidget *dono = nullptr);
};

// The DANFE of the NFC-e on the 72 mm roll, its QR code drawn from the text's own.
class TDanfeNFCeVisualizacao : public TDanfeVisualizacao {
    Q_OBJECT
public:
    explicit TDanfeNFCeVisualizacao(QWidget *dono = nullptr);
};

// The print of a correction letter: the note's header with the correction the record keeps.
class TDanfeCCVisualizacao : public TDanfeVisualizacao {
    Q_OBJECT
public:
    explicit TDanfeCCVisualizacao(QWidget *dono = nullptr);
};

// The options window: the movement, the number, contingency and (V3) the item order.
class TDanfe : public TRelatorioFrp3 {
    Q_OBJECT
public:
    TDanfe(QWidget *dono, const QString &identificador, nfe::VersaoDoDanfe versao, const QString &legenda = {});

    const nfe::VersaoDoDanfe Versao;
    // The refusal of a note not authorised and the caption in contingency.
    QString MensagemDeRecusa, LegendaDeContingencia;
    QGroupBox *rdgMovimento;
    QRadioButton *rbtSaida, *rbtEntrada, *rbtRetornoDeVenda;
    QLineEdit *edtNumint;
    QCheckBox *chkContigencia;
    QCheckBox *cbxOrdemAlfabetica = nullptr; // V3 only
    db::Dataset qryVerificaTabela{QStringLiteral("qryVerificaTabela")};

    // State beside the controls.
    QString Tabela = QStringLiteral("DOCREC");
    QString TipoDoDocumento;
    QString Contingencia = QStringLiteral("N");
    bool ModoLivre = true;

    // Preset mode for one document (the desk's note); the fields are locked.
    void Predefinir(qint64 numint, const QString &tabela, const QString &contingencia, const QString &tipo);
    qint64 NumeroInterno() const;

    // The item order the operator left, kept per window.
    settings::FormStorage MemoriaLocal;
    void RestaurarMemorias() override;
    void GravarMemorias() override;

    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void PrepararTelaDeVisualizacao() override;
    void PassarParametros() override;
    void AbrirDataSets() override;
};

class TDanfeV3 : public TDanfe {
    Q_OBJECT
public:
    explicit TDanfeV3(QWidget *dono = nullptr);
};

class TDanfeV2 : public TDanfe {
    Q_OBJECT
public:
    explicit TDanfeV2(QWidget *dono = nullptr);
};

class TDanfeCC : public TDanfe {
    Q_OBJECT
public:
    explicit TDanfeCC(QWidget *dono = nullptr);
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
};

class TDanfeNFCe : public TDanfe {
    Q_OBJECT
public:
    explicit TDanfeNFCe(QWidget *dono = nullptr);
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
};

namespace nfe {
// The main menu's items: the window in free mode, modal.
void AbrirDanfeV3();
void AbrirDanfeV2();
// A desk's note: the window preset for it, modal.
void ImprimirDanfeV3(qint64 numint, const QString &tabela, const QString &contingencia, const QString &tipo);
void ImprimirDanfeV2(qint64 numint, const QString &tabela, const QString &contingencia, const QString &tipo);
void AbrirDanfeNFCe();
// The desk's correction letter of its note.
void ImprimirDanfeCC(qint64 numint, const QString &tabela, const QString &contingencia, const QString &tipo);
void ImprimirDanfeNFCe(qint64 numint, const QString &tabela, const QString &contingencia, const QString &tipo);
// A printing window in free mode, or preset for one document; modal, freed on return.
template <class Janela>
void AbrirJanelaDeImpressao()
{
    auto janela = std::make_unique<Janela>(ui::mainWindow());
    janela->edtTitulo->clear();
    ui::runModal(janela.get());
}
template <class Janela>
void ImprimirNaJanela(qint64 numint, const QString &tabela, const QString &contingencia, const QString &tipo)
{
    auto janela = std::make_unique<Janela>(ui::mainWindow());
    janela->Predefinir(numint, tabela, contingencia, tipo);
    ui::runModal(janela.get());
}
// "DANFE não pode ser emitido para NFe não autorizada".
QString MensagemDeNotaNaoAutorizada();
void RegistrarDanfe();
}
