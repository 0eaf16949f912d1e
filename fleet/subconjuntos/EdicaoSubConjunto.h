/*
 * Declares the subassembly editor and the function that opens it. The class specialises the unit
 * editor: it supplies the code field, the unit's name and the database checks through overrides,
 * and adds the lists, controls and label that belong to subassemblies. The history's dataset,
 * source and grid are the base's own objects under second names, so a change through either name
 * is seen through both.
 */
#pragma once
#include "Repositorio/forms/edicao/EdicaoBase.h"
#include "fleet/subconjuntos/EdicaoDeUnidade.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

class QLabel;
class TDBEdicao;
class TDBEdicaoPesquisa;
class TGradeEdicao;
class TwwDBComboBox;

// "Subconjunto: Edição": one subassembly by its key, with its history, in the two modes of the
// unit editor. The code is required and unique.
class TEdicaoSubConjunto : public TEdicaoDeUnidade {
    Q_OBJECT
public:
    explicit TEdicaoSubConjunto(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    // References to base members, not new objects; the base is constructed first, so they are
    // valid from the start.
    db::Dataset &qrySubconjuntoHis = qryHistorico;
    db::DataSource &dtsSubconjuntoHis = dtsHistorico;
    // This list feeds the equipment combo and also the history's description lookup, so closing it
    // affects both.
    db::Dataset qryEquipamento{QStringLiteral("qryEquipamento")};
    db::Dataset qryCompartimento{QStringLiteral("qryCompartimento")};
    db::Dataset qryModelo{QStringLiteral("qryModelo")};
    db::Dataset qryLocal{QStringLiteral("qryLocal")};
    db::Dataset qryTabSer{QStringLiteral("qryTabSer")};

    TDBChave *edtId = nullptr;
    TDBEdicao *edtCodigo = nullptr, *edtSerie = nullptr, *edtAcumulado = nullptr, *edtObs = nullptr, *edtDurabilidade = nullptr;
    TDBEdicao *edtCompartimento = nullptr, *edtEquipamento = nullptr, *edtModelo = nullptr, *edtLocal = nullptr, *edtServico = nullptr;
    TDBEdicaoPesquisa *cbxCompartimento = nullptr, *cbxEquipamento = nullptr, *cbxModelo = nullptr, *cbxLocal = nullptr, *cbxServico = nullptr;
    TwwDBComboBox *edtUnidadedomedidor = nullptr;
    QLabel *lblModelo = nullptr, *lblDurabilidade = nullptr;
    // A reference to the base's pointer and not a copy of it: it shows the grid as soon as the
    // base assigns one.
    TGradeEdicao *&grdSubconjuntoHis = grdHistorico;
    // Set when a history row is inserted, edited or deleted.
    bool HistoricoAlterado = false;

    void lblModeloClick();
    void edtUnidadedomedidorExit();
    void grdSubconjuntoHisEnter() { grdHistoricoEnter(); }

    // The text of the durability's label for a unit stored in AcumuladoUnid.
    static QString TextoDaDurabilidade(const QString &unidade);

protected:
    void AjustarModo() override;
    // The label gets its first text here, without waiting for a move in the table.
    void AposDefinirModo() override { AtualizarDurabilidade(); }
    QString CampoDoCodigo() const override { return QStringLiteral("CODIGO"); }
    QString NomeDaUnidade() const override { return QStringLiteral("subconjunto"); }
    bool ExisteOutro(db::Connection &conexao, const QString &codigo, const QVariant &id) override;
    bool TemHistorico(db::Connection &conexao, const QVariant &id) override;
    void RegistrarInclusaoManual(db::Connection &conexao, const QVariant &id) override;
    // Watches the unit combo for loss of focus.
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void AtualizarDurabilidade();
};

// The mode is "Edição" from the movement menu's item, "Manutenção" otherwise.
void AbrirEdicaoSubConjunto(const QString &modo, std::unique_ptr<TSolicitante> solicitante = {});
