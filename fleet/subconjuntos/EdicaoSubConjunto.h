#pragma once
#include "Repositorio/forms/edicao/EdicaoBase.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

class QLabel;
class TDBEdicao;
class TDBEdicaoPesquisa;
class TGradeEdicao;
class TwwDBComboBox;

// "Subconjunto: Edição": one subassembly by its key, with its history. In the mode
// "Manutenção" the history is a grid saved with the record; in "Edição" (the movement menu's
// short window, without "Excluir") a new subassembly gets its one first row "Inclusão manual".
// The code is required and unique.
class TEdicaoSubConjunto : public TEdicaoBase {
    Q_OBJECT
public:
    explicit TEdicaoSubConjunto(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    // "Manutenção" or "Edição"; then the base's initialisation runs.
    void DefinirModo(const QString &modo);
    QString Modo() const { return modo_; }

    db::Dataset qrySubconjuntoHis{QStringLiteral("qrySubconjuntoHis")};
    db::DataSource dtsSubconjuntoHis{&qrySubconjuntoHis};
    db::Dataset qryEquipamento{QStringLiteral("qryEquipamento")};
    db::Dataset qryCompartimento{QStringLiteral("qryCompartimento")};
    db::Dataset qryModelo{QStringLiteral("qryModelo")};
    db::Dataset qryLocal{QStringLiteral("qryLocal")};
    db::Dataset qryTabSer{QStringLiteral("qryTabSer")};

    TDBChave *edtId = nullptr;
    TDBEdicao *edtCodigo = nullptr, *edtSerie = nullptr, *edtAcumulado = nullptr, *edtObs = nullptr, *edtDurabilidade = nullptr;
    TDBEdicao *edtCompartimento = nullptr, *edtEquipamento = nullptr, *edtModelo = nullptr, *edtLocal = nullptr, *edtServico = nullptr;
    TDBEdicaoPesquisa *cbxCompartimento = nullptr, *cbxEquipamento = nullptr, *cbxModelo = nullptr, *cbxLocal = nullptr, *cbxServico = nullptr;
    TwwDBComboBox *edtUnidadedomedidor = nullptr, *cbxOperacao = nullptr;
    QLabel *lblModelo = nullptr, *lblDurabilidade = nullptr;
    QWidget *pnlHistorico = nullptr;
    TGradeEdicao *grdSubconjuntoHis = nullptr;
    bool HistoricoAlterado = false;

    void lblModeloClick();
    void edtUnidadedomedidorExit();
    void grdSubconjuntoHisEnter();

    // The text of the durability's label for a unit stored in AcumuladoUnid.
    static QString TextoDaDurabilidade(const QString &unidade);

protected:
    void AntesDeGravarRegistro() override;
    void AposGravarRegistro() override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void AtualizarDurabilidade();
    QString modo_;
};

// The mode is "Edição" from the movement menu's item, "Manutenção" otherwise.
void AbrirEdicaoSubConjunto(const QString &modo, std::unique_ptr<TSolicitante> solicitante = {});
