#pragma once
#include "Repositorio/forms/edicao/EdicaoBase.h"
#include "fleet/subconjuntos/EdicaoDeUnidade.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

class TDBCheckBox;
class TDBEdicao;
class TDBEdicaoPesquisa;
class TGradeEdicao;
class TwwDBComboBox;
class TMenuOpcoesDoCampo;

// "Pneu: Edição": one tyre with its history. In "Manutenção" ("Pneu: Manutenção") the history
// is a grid saved with the tyre; in "Edição" (the movement menu's short window, without
// "Excluir") a new tyre gets its one first row "Inclusão manual". The code keys the tyre's
// running and lookups: required, and not the code of another live tyre.
class TEdicaoPneu : public TEdicaoDeUnidade {
    Q_OBJECT
public:
    explicit TEdicaoPneu(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    void ConfigurarModo(const QString &modo) { DefinirModo(modo); }

    db::Dataset &qryPneuHis = qryHistorico;
    db::DataSource &dtsPneuHis = dtsHistorico;
    db::Dataset qryProduto{QStringLiteral("qryProduto")};
    db::Dataset qryLocal{QStringLiteral("qryLocal")};
    db::Dataset qryEquipamento{QStringLiteral("qryEquipamento")};
    // the vehicles by description, for the vehicle's second look-up
    db::Dataset qryVeiculo{QStringLiteral("qryVeiculo")};
    // The open lists of brand, model, pattern and rubber: the values the tyres hold. Each takes
    // a new value unless closed ("Não permitir mais opções" in their popup, in "Opções" under
    // the window's name); a value taken shows in its list once the tyre is saved or deleted.
    db::Dataset qryMarca{QStringLiteral("qryMarca")}, qryModelo{QStringLiteral("qryModelo")}, qryDesenho{QStringLiteral("qryDesenho")},
        qryBorracha{QStringLiteral("qryBorracha")};
    TDBEdicaoPesquisa *cbxMarca = nullptr, *cbxModelo = nullptr, *cbxDesenho = nullptr, *cbxBorracha = nullptr;
    TMenuOpcoesDoCampo *MenuOpcoes = nullptr;
    void AtualizarListasDeOpcoes();

    TDBChave *edtId_Pneu = nullptr;
    TDBEdicao *edtCodigo = nullptr, *edtProduto = nullptr, *edtLocal = nullptr, *edtSerie = nullptr, *edtSulco = nullptr,
              *edtAcumulado = nullptr, *edtVeiculo = nullptr, *edtPosicao = nullptr, *edtEixo = nullptr, *edtValor = nullptr,
              *edtOBS = nullptr;
    TDBEdicaoPesquisa *cbxProduto = nullptr, *cbxLocal = nullptr, *cbxEquipamento = nullptr, *cbxVeiculo = nullptr;
    // "Sem estatísticas": ticked keeps the tyre out of the statistics ('N')
    TDBCheckBox *cbxEstatistica = nullptr;
    TwwDBComboBox *edtAcumuladoUnid = nullptr, *cbxEstado = nullptr, *cbxSituacao = nullptr;
    // The history's vehicle by prefix and by description (the lookup columns PrefixoVeiculo and
    // DescVeiculo), and its life; a "Sucata" row's life is "Sucata", its drop-down disabled.
    TDBEdicaoPesquisa *cbxVeiculoPrefixo = nullptr, *cbxVeiculoDesc = nullptr;
    TwwDBComboBox *cbxEstadoHis = nullptr;
    void qryPneuHisOperacaoChange();
    TGradeEdicao *&grdPneuHis = grdHistorico;

    void grdPneuHisEnter() { grdHistoricoEnter(); }

protected:
    void AposIncluir() override;
    void AposAlterar() override;
    void AposExcluir() override;
    void AjustarModo() override;
    // "Pneu: Localizar" in the shared grid window, in place of the base's search.
    void LocalizarRegistro() override;
    QString CampoDoCodigo() const override;
    QString NomeDaUnidade() const override { return QStringLiteral("pneu"); }
    bool ExisteOutro(db::Connection &conexao, const QString &codigo, const QVariant &id) override;
    bool TemHistorico(db::Connection &conexao, const QVariant &id) override;
    void RegistrarInclusaoManual(db::Connection &conexao, const QVariant &id) override;

private:
    // the lists that took a new value since the last save
    QList<TDBEdicaoPesquisa *> novosValores_;
};

void AbrirEdicaoPneu(const QString &modo, std::unique_ptr<TSolicitante> solicitante = {});
