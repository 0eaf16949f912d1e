#pragma once
#include "Repositorio/forms/edicao/EdicaoBase.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

class TDBEdicao;
class TDBEdicaoPesquisa;
class TGradeEdicao;
class TwwDBComboBox;

// "Pneu: Edição": one tyre with its history. In "Manutenção" ("Pneu: Manutenção") the history
// is a grid saved with the tyre; in "Edição" (the movement menu's short window, without
// "Excluir") a new tyre gets its one first row "Inclusão manual". The code keys the tyre's
// running and lookups: required, and not the code of another live tyre.
class TEdicaoPneu : public TEdicaoBase {
    Q_OBJECT
public:
    explicit TEdicaoPneu(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    // "Edição", or anything else for "Manutenção"; then the base's initialisation runs.
    void ConfigurarModo(const QString &modo);
    QString Modo() const { return modo_; }

    db::Dataset qryPneuHis{QStringLiteral("qryPneuHis")};
    db::DataSource dtsPneuHis{&qryPneuHis};
    db::Dataset qryProduto{QStringLiteral("qryProduto")};
    db::Dataset qryLocal{QStringLiteral("qryLocal")};
    db::Dataset qryEquipamento{QStringLiteral("qryEquipamento")};

    TDBChave *edtId_Pneu = nullptr;
    TDBEdicao *edtCodigo = nullptr, *edtProduto = nullptr, *edtLocal = nullptr, *edtSerie = nullptr, *edtSulco = nullptr,
              *edtAcumulado = nullptr, *edtVeiculo = nullptr, *edtPosicao = nullptr, *edtEixo = nullptr, *edtValor = nullptr,
              *edtOBS = nullptr;
    TDBEdicaoPesquisa *cbxProduto = nullptr, *cbxLocal = nullptr, *cbxEquipamento = nullptr;
    TwwDBComboBox *edtAcumuladoUnid = nullptr, *cbxEstado = nullptr, *cbxSituacao = nullptr, *cbxOperacao = nullptr;
    QWidget *pnlHistorico = nullptr;
    TGradeEdicao *grdPneuHis = nullptr;

    void grdPneuHisEnter();

protected:
    void AntesDeGravarRegistro() override;
    void AposGravarRegistro() override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QString modo_;
};

void AbrirEdicaoPneu(const QString &modo, std::unique_ptr<TSolicitante> solicitante = {});
