#pragma once
// Document numbers, state registration and address of the registration window
// ("Cadastro: Edição"): tells companies from persons by CGCCPF, checks CNPJ, CPF and the state
// registration, fills a company's data by its CNPJ and an address by its CEP, and keeps city,
// state and country in step with the official city table `Municípios`.
//
// Contract with the window (TEdicaoCadastro):
// - Construct it in the window's constructor once the controls exist (construction step 11,
//   where the city lists are chosen): it opens qryMunicipios and qryCidade, reads TemMunicipios,
//   gives the three city controls their lookup dataset (qryBuscarMunicipio, or qryCidade when
//   `Municípios` is empty) and binds the controls' own events itself: the radio buttons' click
//   (AjustarComponente), entering "CNP&J" (rbtCNPJEnter), "Produtor Rural" and "Associação
//   Esportiva" click (chkProdutorRuralCadastroClick), entering the city controls
//   (edtCidadeEnter, ...) and the not-in-list events of the city and country controls.
// - The window calls, one line each:
//     FormCreate()              from its FormCreate (the CNPJ layout);
//     TabelaEdicaoAfterOpen()   from TabelaEdicaoAfterOpen, after the data module's handling;
//     qryClienteAfterOpen()     from qryClienteAfterOpen, before the base window's handling;
//     AtualizarControles()      from its AtualizarControles (slot 76), after the base's.
// - Any control pointer may be null; what it would show or do is skipped. Needs the connected
//   data module (its datasets run on ModuloDados->Empresa, Municipios on EmpresaAdm).
// - The field handlers replace what the fields had (as the form's own assignments would), so
//   the window attaches nothing else to CGCCPF, CEP, INSCEST, ESTADO, CIDADE, CIDADEENT,
//   CONTICMS, ESTADOENT and ESTADOCOB.
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "platform/db/Dataset.h"

#include <QCheckBox>
#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QRadioButton>
#include <QString>

class TEdicaoBase;

class TCadastroDocumentos : public QObject {
    Q_OBJECT
public:
    // Kept weakly: a control the window drops is skipped.
    struct TControles {
        QPointer<QRadioButton> rbtCNPJ;  // "CNP&J"
        QPointer<QRadioButton> rbtCPF;   // "CP&F"
        QPointer<TDBEdicao> edtCGCCPF;
        QPointer<QLabel> lblINSCEST;
        QPointer<QLabel> lblDATNASC;
        QPointer<QCheckBox> chkProdutorRuralCadastro;  // "Produtor Rural"
        QPointer<QCheckBox> chkAssociacaoEsportiva;    // "Associação Esportiva"
        QPointer<TDBEdicaoPesquisa> edtCidade;         // CIDADE
        QPointer<TDBEdicaoPesquisa> edtCidadeent;      // the client's CIDADEENT
        QPointer<TDBEdicaoPesquisa> edtCidadecob;      // the client's CIDADECOB
        QPointer<TDBEdicaoPesquisa> edtPais;           // PAIS, over the shared country list
        QPointer<TDBEdicaoPesquisa> edtCidadeCNH;      // the driver's licence city, over qryCidade
    };

    TCadastroDocumentos(TEdicaoBase &janela, db::Dataset &TabelaEdicao, db::Dataset &qryCliente, const TControles &controles,
                        QObject *dono = nullptr);
    ~TCadastroDocumentos() override;

    // Owned here; ConsultaCNPJ and ConsultaCEP run on the operator's connection.
    db::Dataset ConsultaCNPJ{QStringLiteral("ConsultaCNPJ")};
    db::Dataset ConsultaCEP{QStringLiteral("ConsultaCEP")};
    db::Dataset Municipios{QStringLiteral("Municipios")};
    db::Dataset qryMunicipios{QStringLiteral("qryMunicipios")};
    db::Dataset qryBuscarMunicipio{QStringLiteral("qryBuscarMunicipio")};
    db::Dataset qryCidade{QStringLiteral("qryCidade")};

    // `Municípios` has rows: the city checks are on.
    bool TemMunicipios() const { return temMunicipios_; }
    // Reads qryMunicipios again.
    void AtualizarTemMunicipios();

    // Called by the window (see above).
    void FormCreate();
    void TabelaEdicaoAfterOpen();
    void qryClienteAfterOpen();
    void AtualizarControles();

    // Bound by the constructor to the controls.
    void AjustarComponente();
    void rbtCNPJEnter();
    void chkProdutorRuralCadastroClick();
    void edtCidadeEnter();
    void edtCidadeentEnter();
    void edtCidadecobEnter();
    // Also the driver's licence city; `controle` tells whose address it is.
    void edtCidadeNotInList(QObject *controle, const QString &texto, bool &aceitar);
    void edtPaisNotInList(const QString &texto, bool &aceitar);

    // Field handlers attached by TabelaEdicaoAfterOpen and qryClienteAfterOpen.
    void TabelaEdicaoCGCCPFValidate(db::Field &campo);
    void TabelaEdicaoCGCCPFChange(db::Field &campo);
    void TabelaEdicaoCEPChange(db::Field &campo);
    // The state registration: the validate event of INSCEST, ESTADO and the client's CONTICMS.
    void TabelaEdicaoINSCESTValidate(db::Field &campo);
    void TabelaEdicaoESTADOChange(db::Field &campo);
    void TabelaEdicaoCIDADEValidate(db::Field &campo);
    void qryClienteCIDADEENTValidate(db::Field &campo);
    void qryClienteESTADOENTChange(db::Field &campo);
    void qryClienteESTADOCOBChange(db::Field &campo);

    // The chosen kind: "CP&F" ticked.
    bool CPFEscolhido() const;

private:
    void AplicarLayout();
    QString RotuloDaInscricao() const;
    bool ProdutorRural() const;
    bool EstrangeiroNoEstado() const;
    bool ClienteContribuinte() const;
    void ReabrirCidadesDoEstado(const QString &estado);
    // The row of `Municípios` for the pair; false when there is none or its city is blank.
    bool BuscarMunicipio(const QString &cidade, const QString &uf);
    void ValidarCidade(db::Field &campo, db::Field *estado, db::Field *pais);

    TEdicaoBase &janela_;
    db::Dataset &TabelaEdicao;
    db::Dataset &qryCliente;
    TControles c_;
    bool temMunicipios_ = false;
};
