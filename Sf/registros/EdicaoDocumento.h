#pragma once
#include "Repositorio/forms/edicao/EdicaoBase.h"

#include <QStringList>

class TChaveDeTexto;
class TDBEdicao;
class TwwDBComboBox;
class QLabel;

namespace sf {

// Which panels of the document types register a type shows.
struct PaineisDoTipo {
    bool Cobranca = false;
    bool Faturamento = false;
    bool FormaPagamento = false;
    bool MeioPagamento = false;
    bool DiaEditavel = false;
};
PaineisDoTipo PaineisDoTipoDeDocumento(const QString &tipo);

// The fiscal models offered for MODFISCAL, as "code-description".
const QStringList &ModelosFiscais();

}

// One document type of the general database; the fields shown follow its Tipo.
class TEdicaoDocumento : public TEdicaoBase {
    Q_OBJECT
public:
    explicit TEdicaoDocumento(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    void AjustarComponente();
    void AtualizarControles() override;
    int AlturaDoFormulario() const { return altura_; }

    TChaveDeTexto *edtCoddoc = nullptr;
    TDBEdicao *edtDescdoc = nullptr;
    TwwDBComboBox *edtTipo = nullptr;
    QLabel *lblDia = nullptr;
    TDBEdicao *edtDia = nullptr;
    QWidget *pnlCobranca = nullptr;
    TwwDBComboBox *edtNumeracao = nullptr;
    QWidget *pnlFaturamento = nullptr;
    TwwDBComboBox *cbxCoddocger = nullptr;
    TDBEdicao *edtCadastro = nullptr;
    QWidget *pnlFormaPagamento = nullptr;
    TDBEdicao *edtFormaPagamento = nullptr;
    QWidget *pnlMeioPagamento = nullptr;
    TDBEdicao *edtTipoNFe = nullptr;
    QWidget *pnlModeloFiscal = nullptr;
    TwwDBComboBox *edtModeloFiscal = nullptr;
    TwwDBComboBox *cbxEmissaoTerceiros = nullptr;
    TDBEdicao *edtECFModelo = nullptr;
    TDBEdicao *edtECFSerie = nullptr;
    TDBEdicao *edtECFCaixa = nullptr;
    QWidget *pnlBHISSDigital = nullptr;
    TDBEdicao *edtModeloISSDigital = nullptr;

    // The collection types offered as the document to generate, read again after each save.
    db::Dataset qryDoc{QStringLiteral("qryDoc")};

protected:
    void AposIncluir() override { ReabrirDocumentos(); }
    void AposAlterar() override { ReabrirDocumentos(); }
    void AposExcluir() override { ReabrirDocumentos(); }

private:
    void ReabrirDocumentos();
    int altura_ = 0;
};

void AbrirEdicaoDocumento(std::unique_ptr<TSolicitante> solicitante = {});
