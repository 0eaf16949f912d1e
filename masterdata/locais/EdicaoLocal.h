#pragma once
#include "Repositorio/forms/edicao/EdicaoBase.h"

class QCheckBox;
class QLabel;
class TChaveDeTexto;
class TDBCaixaMarcacao;
class TDBEdicao;
class TDBEdicaoPesquisa;
class TDBListaDeValores;

// The places: internal (a branch's), of third parties (a branch's, held by another company)
// or external (another company's, answered for by a branch). The kind is not stored: a
// place with NUMCAD is external, one with Terceiro 'S' of third parties.
class TEdicaoLocal : public TEdicaoBase {
    Q_OBJECT
public:
    explicit TEdicaoLocal(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    void TabelaEdicaoAfterScroll(db::Dataset &dataset);
    void cbxExternoClick();
    void cbxTerceirosClick();

    TChaveDeTexto *edtCodigo = nullptr;
    TDBEdicao *edtDescricao = nullptr;
    TDBEdicao *edtCentroDeCusto = nullptr;
    TDBEdicaoPesquisa *cbxCentroDeCusto = nullptr;
    TDBEdicao *edtTipo = nullptr;
    TDBEdicao *edtCentroCustoTrf = nullptr;
    TDBEdicaoPesquisa *cbxCentroCustoTrf = nullptr;
    QCheckBox *cbxExterno = nullptr;
    TDBCaixaMarcacao *cbxTerceiros = nullptr;

    QWidget *pnlInterno = nullptr;
    TDBEdicao *edtFilial = nullptr;
    TDBEdicaoPesquisa *cbxFilial = nullptr;

    QWidget *pnlTerceiros = nullptr;
    TDBEdicao *edtFilialTerceiros = nullptr;
    TDBEdicaoPesquisa *cbxFilialTerceiros = nullptr;
    TDBEdicao *edtResponsavelTerceiros = nullptr;
    TDBEdicaoPesquisa *cbxResponsavelTerceiros = nullptr;

    QWidget *pnlExterno = nullptr;
    TDBEdicao *edtFilialResponsavel = nullptr;
    TDBEdicaoPesquisa *cbxFilialResponsavel = nullptr;
    TDBEdicao *edtNUMCAD = nullptr;
    TDBEdicaoPesquisa *cbxNUMCAD = nullptr;

    TDBCaixaMarcacao *chkAbastecimento = nullptr;
    TDBCaixaMarcacao *chkOficina = nullptr;
    TDBCaixaMarcacao *chkPISCOFINSCumulativo = nullptr;
    TDBCaixaMarcacao *chkCreditoPIS = nullptr;
    QWidget *pnlISS = nullptr;
    TDBEdicao *edtForISS = nullptr;
    TDBEdicaoPesquisa *cbxForISS = nullptr;
    TDBListaDeValores *cbxDiaVencISS = nullptr;
    QWidget *pnlSCP = nullptr;
    TDBEdicao *edtSCP = nullptr;
    TDBEdicaoPesquisa *cbxSCP = nullptr;
    TDBEdicao *edtInstalacao1ANP = nullptr;
    TDBEdicao *edtInstalacao2ANP = nullptr;

    // The partnerships by name; the shared lookup of the same name keeps its code line.
    db::Dataset qrySCP{QStringLiteral("qrySCP")};

private:
    enum class TPainel { Interno, Terceiros, Externo };
    void MostrarPainel(TPainel painel);
    // Clears the field when filled, putting the row into editing first.
    void Limpar(const QString &campo);
    void Trocar(const QString &campo, const QString &de, const QString &para);
    bool Editando() const;
};

void AbrirEdicaoLocal(std::unique_ptr<TSolicitante> solicitante = {});
