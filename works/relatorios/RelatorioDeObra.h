#pragma once
// What the works reports share: the options window that asks for one works (by number or by
// name, the one a works editor shows when one is open) and the data form with the works'
// header dataset `Obra`.
#include "Repositorio/reports/RelatorioFrp.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLineEdit;

// The data form of a works report: `Obra` holds every column of the works with the branch's
// logo (`Logotipo Filial`), its BDI as `BDIObra` and `TxBDI` and the option `Agrupar`.
class TVisualizacaoDeObra : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    TVisualizacaoDeObra(QWidget *dono, const QString &nome);

    db::Dataset Obra{QStringLiteral("Obra")};
    // The query whose emptiness asks "Nenhum registro foi selecionado": the works' header,
    // unless the form names another.
    db::Dataset *Principal = &Obra;
    // A query of the form: on the company connection, read-only, published under its name.
    void Adicionar(db::Dataset &d, const QString &sql);
    // A local dataset of the form, published under its name and filled by the form.
    void AdicionarLocal(db::Dataset &d);
};

class TRelatorioDeObra : public TRelatorioFrp {
    Q_OBJECT
public:
    // comRodape: the option "Manter rodapé junto com os dados".
    TRelatorioDeObra(QWidget *dono, std::unique_ptr<TSolicitante> solicitante, const QString &nome, const QString &titulo, bool comRodape);

    QGroupBox *grpObra = nullptr;
    QLineEdit *edtObra = nullptr;
    QComboBox *cbxObra = nullptr;
    QCheckBox *chkAgrupar = nullptr;
    // Where a member adds its own options, below the works.
    QGridLayout *OpcoesDoMembro = nullptr;

    // The works typed; raises when none is or it is not a whole number.
    int NumeroDaObra() const;
    // `Obra` and `Agrupar` into every dataset of the data form that asks for them.
    void PassarParametros() override;
    db::Dataset &ObterQueryPrincipal() override;

    // The input kinds some members print (" Insumos ": "Material" ticked at first, "Mão de Obra",
    // "Diversos", "Equipamento"; "Todos" ticks the four and disables their group), kept with the
    // window; filled by MontarTiposDeInsumo.
    QGroupBox *grpTipos = nullptr;
    QCheckBox *chkMaterial = nullptr, *chkMaoDeObra = nullptr, *chkDiversos = nullptr, *chkEquipamento = nullptr, *chkTodos = nullptr;
    // The kinds ticked, as `REF.TipoInsumo` spells them.
    QStringList TiposDeInsumo() const;

protected:
    void MontarTiposDeInsumo();
    // The end of a member's constructor: the window's memory restored, then the works of an
    // open works editor put in.
    void Concluir();
};

// Shows a report window, quietly on an abort and with its message on any other error.
void MostrarRelatorioDeObra(const std::function<QWidget *()> &criar);
