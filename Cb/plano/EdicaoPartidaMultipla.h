#pragma once
// The editor of whole journal entries: one LCBA2Hdr header and any number of LCBA2 lines in a
// grid, whatever wrote the entry. Mode 1 ("Partida múltipla: Edição") finds, changes and adds
// entries; mode 2 ("Lançamentos Contábeis: Manutenção") also deletes them.
#include "Cb/plano/PartidaMultipla.h"
#include "Repositorio/forms/edicao/EdicaoBase.h"

#include <QDate>
#include <QPointer>

class QLabel;
class TDBChave;
class TDBCheckBox;
class TDBDataHora;
class TDBEdicao;
class TDBEdicaoPesquisa;
class TGradeEdicao;
class TEdicaoContabilizacaoPorCC;

class TEdicaoPartidaMultipla : public TEdicaoBase {
    Q_OBJECT
public:
    TEdicaoPartidaMultipla(QWidget *dono, int modo, std::unique_ptr<TSolicitante> solicitante = {});
    ~TEdicaoPartidaMultipla() override;

    int Modo() const { return modo_; }

    TDBChave *edtNumlct = nullptr;
    TDBDataHora *edtData = nullptr;
    QLabel *lblFilial = nullptr, *lblSCP = nullptr;
    TDBEdicao *edtFilial = nullptr, *edtSCP = nullptr;
    TDBEdicaoPesquisa *cbxFilial = nullptr, *cbxSCP = nullptr;
    // Lent to the grid's cells: the line's account (by code, name or reduced code), cost centre,
    // person and works.
    TDBEdicao *edtCodcta = nullptr, *edtCONTACC = nullptr, *edtNumcadLinha = nullptr, *edtObra = nullptr;
    TDBEdicaoPesquisa *cbxCodcta = nullptr, *cbxCodRed = nullptr, *cbxCONTACC = nullptr, *cbxNumcad = nullptr, *cbxObra = nullptr;
    TDBCheckBox *cbxFechamento = nullptr;
    QPushButton *btnContaPorCC = nullptr;
    TGradeEdicao *grdLcba2 = nullptr;

    db::Dataset qryLcba2{QStringLiteral("qryLcba2")};
    db::DataSource dtsLcba2{&qryLcba2};
    db::Dataset viewObra{QStringLiteral("viewObra")};
    db::Dataset qrySCP{QStringLiteral("qrySCP")};

    const ctb::TTotaisDaPartida &Totais() const { return totais_; }
    void CalcularTotais();
    void AtualizarRodape();
    bool PodeGravar() override;
    void btnContaPorCCClick();
    // Mode 2: the deletion, by the editing base up to 100 lines, by statement above.
    void btnExcluirClick();
    void ExcluirLancamentoDireto(int numlct);

protected:
    void AntesDeGravarRegistro() override;
    void AoGravarRegistro() override;
    void AposGravarRegistro() override;
    void AposExcluirRegistro() override;
    void AposFalhaAoGravar() override;

private:
    void PrepararDados();
    void CriarControles();
    void AplicarParametros();
    // The side and value the totals hold for the current line.
    void ContarLinhaAtual();
    void RecontarLinhaAtual();

    int modo_;
    ctb::TTotaisDaPartida totais_;
    QString ladoContado_;
    double valorContado_ = 0;
    bool cancelandoInclusao_ = false;
    QDate dataLida_;
    QString autorizador_;
    int excluindo_ = 0;
    int linhasExcluidas_ = 0;
    QPointer<TEdicaoContabilizacaoPorCC> dlgPorCC_;
};

void AbrirEdicaoPartidaMultipla(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirManutencaoLancamentosContabeis(std::unique_ptr<TSolicitante> solicitante = {});
