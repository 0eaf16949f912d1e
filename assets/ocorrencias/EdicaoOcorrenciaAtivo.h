#pragma once
// "Ocorrências: Edição": the occurrences of an asset after its acquisition, one editor per
// kind (addition, total and partial write-off, write-off against a liability, transfer,
// revaluation), each finding and writing only occurrences of its own code.
#include "Repositorio/forms/edicao/EdicaoBase.h"

#include <QChar>

class QLabel;
class QWidget;
class TDBChave;
class TDBDataHora;
class TDBEdicao;
class TDBEdicaoPesquisa;
class TwwDBComboBox;

class TEdicaoOcorrenciaAtivo : public TEdicaoBase {
    Q_OBJECT
public:
    // `tipo` as assets::TipoDaOcorrencia gives it; a kind without an editor is refused.
    TEdicaoOcorrenciaAtivo(QWidget *dono, int tipo, std::unique_ptr<TSolicitante> solicitante = {});

    void AntesDeGravarRegistro() override;
    // The asset chosen: refused unless active; a transfer starts from the asset's account.
    void TabelaEdicaoNUMBEMChange();

    QChar Codigo() const { return codigo_; }

    TDBChave *edtNumoco = nullptr;
    TDBEdicao *edtNumbem = nullptr;
    TDBEdicaoPesquisa *cbxNumbem = nullptr;
    TDBDataHora *edtDataOcor = nullptr;
    TDBEdicao *edtValor = nullptr;
    TDBEdicao *edtHistorico = nullptr;
    TDBEdicao *edtCtalct = nullptr;
    TDBEdicao *edtCtaOrigem = nullptr;
    QWidget *pnlBaixa = nullptr;
    // 'S' posts the write-off's profit or loss from its value; 'N' leaves it to the balances.
    TwwDBComboBox *cbxStatus = nullptr;
    TDBEdicao *edtPerc = nullptr;
    TDBEdicao *edtPercDep = nullptr;
    // The buyer, beside the lookup of the registrations by name.
    TDBEdicao *edtNumcad = nullptr;
    TDBEdicaoPesquisa *cbxNumcad = nullptr;
    QLabel *lblValor = nullptr;
    QLabel *lblCtalct = nullptr;
    QLabel *lblCtaOrigem = nullptr;
    QLabel *lblPerc = nullptr;
    QLabel *lblPercDep = nullptr;

private:
    QChar codigo_;
};

namespace assets {
// Refuses an occurrence of a month the calculation closed: the month would keep balances the
// occurrence does not enter. Null dates pass (the save asks for the date).
void VerificarMesDaOcorrencia(const QDate &data, const QDate &dataSaldo);
// Sets the occurrence editor as the one the menu items open.
void RegistrarEdicaoOcorrencias();
}
