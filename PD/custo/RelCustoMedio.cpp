/*
 * Gives the three average cost reports one form and one view, told apart by the variant. The form
 * builds its options, turns them into TOpcoesDoCusto and hands them to the view it creates, while
 * the filter and order go into the view's main query. The view then calculates the lines from the
 * rows of that query on first use and keeps them. The opening functions and the menu registration
 * at the end choose the variant.
 */
#include "PD/custo/RelCustoMedio.h"

#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/TextoSQL.h"
#include "Repositorio/reports/OrdemEFiltro.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"
#include "mainwindow/servicos/ModelosDosRelatorios_p.h"
#include "platform/db/Field.h"
#include "platform/db/Session.h"
#include "platform/report/Band.h"
#include "platform/report/Objects.h"
#include "platform/report/Page.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDataset.h"
#include "platform/settings/Storage.h"
#include "platform/ui/MdiHost.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace pd {

namespace {

QString tituloDoCusto(TVarianteDoCusto v)
{
    switch (v) {
    case TVarianteDoCusto::PorFilial: return QString::fromUtf8("Custo médio por filial");
    case TVarianteDoCusto::PorLocal: return QString::fromUtf8("Custo médio por local");
    case TVarianteDoCusto::PorGrupo: return QString::fromUtf8("Custo médio por grupo");
    }
    return {};
}

// The name identifies the form, and with "Visualizacao" added, the view: by place they are
// RelCustoMedioPorLocal and RelCustoMedioPorLocalVisualizacao. A change here therefore renames
// both.
QString nomeDoCusto(TVarianteDoCusto v)
{
    switch (v) {
    case TVarianteDoCusto::PorFilial: return QStringLiteral("RelCustoMedio");
    case TVarianteDoCusto::PorLocal: return QStringLiteral("RelCustoMedioPorLocal");
    case TVarianteDoCusto::PorGrupo: return QStringLiteral("RelCustoMedioPorGrupo");
    }
    return {};
}

// The filter's fields and their names in the derived table.
struct TCamposDoCusto {
    // Selects no rows, as its condition is 1 = 0; it serves to describe the columns offered to the
    // filter.
    const char *sql;
    // One name for each column of sql, in the same order. They carry the alias t because the
    // condition ends up outside the derived table of ConsultaDoCusto.
    QStringList nomes;
};

// Columns and names are paired by position, so a column added, removed or moved in one must be
// changed in the other. By group the product code comes first, while the other two start with the
// branch or place.
TCamposDoCusto camposDoCusto(TVarianteDoCusto v)
{
    if (v == TVarianteDoCusto::PorFilial)
        return {"select l.FILIAL as Filial, r.Numref as [Número], r.Codref as [Código], r.TipRef as Grupo from REF r cross join LOCAL l where 1 = 0",
                {QStringLiteral("t.filial"), QString::fromUtf8("t.[número]"), QString::fromUtf8("t.[código]"), QStringLiteral("t.Grupo")}};
    if (v == TVarianteDoCusto::PorLocal)
        return {"select e.LOCAL as Local, r.Numref as numref, r.Codref as codref, r.TipRef as tipref from REF r cross join ESTOQUE e where 1 = 0",
                {QStringLiteral("t.local"), QStringLiteral("t.numref"), QStringLiteral("t.codref"), QStringLiteral("t.tipref")}};
    return {"select r.Codref as codref, e.LOCAL as Local, r.TipRef as tipref, r.Numref as numref from REF r cross join ESTOQUE e where 1 = 0",
            {QStringLiteral("t.codref"), QStringLiteral("t.local"), QStringLiteral("t.tipref"), QStringLiteral("t.numref")}};
}


}

// The query bound here has no filter and the first order; AplicarFiltroNaQueryPrincipal supplies
// the one with the user's choices.
TRelCustoMedioVisualizacao::TRelCustoMedioVisualizacao(QWidget *dono, TVarianteDoCusto variante, const TOpcoesDoCusto &opcoes)
    : TVisualizacaoDoEstoque(dono, nomeDoCusto(variante) + QStringLiteral("Visualizacao"), tituloDoCusto(variante)), variante_(variante), opcoes_(opcoes)
{
    Ligar(CustoMedio, ConsultaDoCusto(variante, {}, 0), QStringLiteral("Custo"), report::Orientation::Landscape, QStringLiteral("Times New Roman"));
}

// Calculates on the first call and returns the same lines afterwards, which spares two procedure
// calls per row each time. The filtered query must therefore be in place before anything asks for
// the lines.
const std::vector<TLinhaDoCusto> &TRelCustoMedioVisualizacao::Custo()
{
    if (!calculado_) {
        custo_ = CalcularCustoLido(ModuloDados->Empresa, variante_, opcoes_, LinhasLidas(CustoMedio));
        calculado_ = true;
    }
    return custo_;
}

QStringList TRelCustoMedioVisualizacao::TextoDasLinhas() { return TextoDoCusto(variante_, opcoes_, Custo()); }

// The steps depend on each other: the controls are created and registered with the local memory
// first, then Concluir runs, and only then are the date and the enabled state settled. The control
// pointers of the other variants stay unset, and the methods below test them for that reason.
TRelCustoMedio::TRelCustoMedio(QWidget *dono, TVarianteDoCusto variante, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioDoEstoque(dono, nomeDoCusto(variante), tituloDoCusto(variante), camposDoCusto(variante).sql, std::move(solicitante)),
      variante_(variante)
{
    const bool local = variante == TVarianteDoCusto::PorLocal;
    auto *caixa = new QGroupBox(pgnOpcoes);
    caixa->setObjectName(QStringLiteral("grpOpcoesDoCusto"));
    auto *l = new QGridLayout(caixa);
    NaPagina(caixa);
    edtData = modelos::CampoDeData(caixa, QStringLiteral("edtData"), 1950);
    edtData->setDate(Hoje());
    auto *rData = new QLabel(QStringLiteral("Data"), caixa);
    rData->setBuddy(edtData);
    l->addWidget(rData, 0, 0);
    l->addWidget(edtData, 0, 1);
    const auto marca = [&](const char *nome, const char *texto) {
        auto *c = new QCheckBox(QString::fromUtf8(texto), caixa);
        c->setObjectName(QString::fromLatin1(nome));
        return c;
    };
    // Creates the number field with its label and returns both, the label through the reference,
    // so that AtualizarOpcoes can enable or disable them together.
    const auto minimo = [&](const char *nome, const char *rotulo, QLabel *&lbl) {
        auto *e = new QDoubleSpinBox(caixa);
        e->setObjectName(QString::fromLatin1(nome));
        e->setDecimals(2);
        e->setRange(-999999999.0, 999999999.0);
        lbl = new QLabel(QString::fromUtf8(rotulo), caixa);
        lbl->setBuddy(e);
        // The value is stored as text with up to 15 significant digits, enough for the whole range
        // with its two decimals. Writing and reading both use the point whatever the locale, so
        // 1234.5 comes back as 1234.5; text that is not a number comes back as 0.
        MemoriaLocal.addText(e->objectName() + QStringLiteral(".Value"), [e] { return QString::number(e->value(), 'g', 15); },
                             [e](const QString &t) { e->setValue(t.toDouble()); });
        return e;
    };
    if (local) {
        cbxQtdeMinima = marca("cbxQtdeMinima", "Só emitir para produtos com estoque");
        edtQtdeMinima = minimo("edtQtdeMinima", "Quantidade mínima:", lblQtdeMinima);
        cbxCustoMedioMinimo = marca("cbxCustoMedioMinimo", "Só emitir para produtos com custo médio");
        edtCustoMedioMinimo = minimo("edtCustoMedioMinimo", "Custo médio mínimo:", lblCustoMedioMinimo);
        l->addWidget(cbxQtdeMinima, 1, 0, 1, 2);
        l->addWidget(lblQtdeMinima, 2, 0);
        l->addWidget(edtQtdeMinima, 2, 1);
        l->addWidget(cbxCustoMedioMinimo, 3, 0, 1, 2);
        l->addWidget(lblCustoMedioMinimo, 4, 0);
        l->addWidget(edtCustoMedioMinimo, 4, 1);
        LembrarMarca(cbxQtdeMinima);
        LembrarMarca(cbxCustoMedioMinimo);
        // Each box governs its own minimum, so both signals lead to the same refresh of the
        // fields.
        connect(cbxQtdeMinima, &QCheckBox::toggled, this, [this] { AtualizarOpcoes(); });
        connect(cbxCustoMedioMinimo, &QCheckBox::toggled, this, [this] { AtualizarOpcoes(); });
    } else {
        ckbEstoquePositivo = marca("ckbEstoquePositivo", "&Mostrar só produtos com estoque positivo");
        l->addWidget(ckbEstoquePositivo, 1, 0, 1, 2);
        // By branch the mark is not registered, so this box starts unchecked in each new form.
        if (variante == TVarianteDoCusto::PorGrupo)
            LembrarMarca(ckbEstoquePositivo);
        // by branch and by group the date is kept too
        modelos::GuardarDatas(MemoriaLocal, {edtData});
    }
    ckbUnidadeauxiliar = marca("ckbUnidadeauxiliar", "&Usar unidade auxiliar");
    l->addWidget(ckbUnidadeauxiliar, 5, 0, 1, 2);
    if (variante == TVarianteDoCusto::PorGrupo)
        LembrarMarca(ckbUnidadeauxiliar);

    QStringList ordens;
    // The buttons follow the sequence of OrdensDoCusto, since the checked id is used as an index
    // into that list.
    for (const auto &o : OrdensDoCusto(variante))
        ordens << QString::fromUtf8(o.first);
    rgpOrdem = GrupoDeOrdem(ordens, 2);

    Concluir(camposDoCusto(variante).nomes);
    // the place's report opens at the server's date each time
    if (local)
        edtData->setDate(Hoje());
    // Needed even though the boxes are connected: toggled is emitted only on a change, so a box
    // that stays unchecked would leave its minimum enabled.
    AtualizarOpcoes();
}

// Only the report by place has these fields; in the others the first pointer is null and there is
// nothing to do.
void TRelCustoMedio::AtualizarOpcoes()
{
    if (!cbxQtdeMinima)
        return;
    edtQtdeMinima->setEnabled(cbxQtdeMinima->isChecked());
    lblQtdeMinima->setEnabled(cbxQtdeMinima->isChecked());
    edtCustoMedioMinimo->setEnabled(cbxCustoMedioMinimo->isChecked());
    lblCustoMedioMinimo->setEnabled(cbxCustoMedioMinimo->isChecked());
}

// Options without a control in this variant keep their defaults, so they filter nothing. The
// minimums are read even when their boxes are unchecked, because the flags decide whether they
// count.
TOpcoesDoCusto TRelCustoMedio::Opcoes() const
{
    TOpcoesDoCusto o;
    o.Data = edtData->date();
    if (cbxQtdeMinima) {
        o.FiltrarQuantidade = cbxQtdeMinima->isChecked();
        o.QuantidadeMinima = edtQtdeMinima->value();
        o.FiltrarCusto = cbxCustoMedioMinimo->isChecked();
        o.CustoMinimo = edtCustoMedioMinimo->value();
    }
    o.SoPositivo = ckbEstoquePositivo && ckbEstoquePositivo->isChecked();
    o.UnidadeAuxiliar = ckbUnidadeauxiliar->isChecked();
    return o;
}

// The options are read at this moment and go to the view with the variant, so the calculation does
// not have to reach back into the form's controls.
TVisualizacaoDeRelatorio *TRelCustoMedio::CriarTelaDeVisualizacao()
{
    return new TRelCustoMedioVisualizacao(ui::mainWindow(), variante_, Opcoes());
}

void TRelCustoMedio::AplicarFiltroNaQueryPrincipal()
{
    const TCondicaoParametrizada condicao = CondicaoDoFiltro();
    // The condition's text becomes part of the query, and the condition itself is passed along
    // with it. The checked id is -1 when no order is selected, which is raised to 0, the first
    // order.
    TrocarConsultaPrincipal(ConsultaDoCusto(variante_, condicao.texto, std::max(0, rgpOrdem->checkedId())), condicao);
}

QString TRelCustoMedio::DescricaoDasOpcoes()
{
    const TOpcoesDoCusto o = Opcoes();
    // Writes the number with a decimal comma and no thousands separator or padding: 1234.5 becomes
    // 1234,5 and 10 stays 10.
    const auto numero = [](double v) { return QString::number(v, 'g', 15).replace(u'.', u','); };
    QStringList linhas{QStringLiteral("Data: ") + o.Data.toString(QStringLiteral("dd/MM/yyyy"))};
    if (o.FiltrarQuantidade)
        linhas << QString::fromUtf8("Só emitir para produtos com quantidade mínima em estoque de ") + numero(o.QuantidadeMinima);
    if (o.FiltrarCusto)
        linhas << QString::fromUtf8("Só emitir para produtos com custo médio mínimo de ") + numero(o.CustoMinimo);
    // By place this is never set, and the two minimums above are never set in the other variants,
    // so the text names only choices the form offers.
    if (o.SoPositivo)
        linhas << QString::fromUtf8("Mostrar só produtos com estoque positivo");
    return linhas.join(QStringLiteral("\r\n"));
}

QString TRelCustoMedio::DescricaoDaOrdem()
{
    // Uses the same fallback to the first order as the query, so the printed description agrees
    // with the sorting.
    return QStringLiteral("Ordem: ") + QString::fromUtf8(OrdensDoCusto(variante_).at(size_t(std::max(0, rgpOrdem->checkedId()))).first);
}

void AbrirRelCustoMedio(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TRelCustoMedio(ui::mainWindow(), TVarianteDoCusto::PorFilial, std::move(solicitante)));
}

void AbrirRelCustoMedioPorLocal(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TRelCustoMedio(ui::mainWindow(), TVarianteDoCusto::PorLocal, std::move(solicitante)));
}

void AbrirRelCustoMedioPorGrupo(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TRelCustoMedio(ui::mainWindow(), TVarianteDoCusto::PorGrupo, std::move(solicitante)));
}

// Ties each of the three menu items to its opening function, passing on the requester taken from
// the menu request. Each choice creates a new form.
void RegistrarCustoMedio()
{
    RegistrarAcoesDoModulo(QStringLiteral("PD"),
                           {{itm::itmCustoMedioFilial, [](const TPedidoDoMenu &p) { AbrirRelCustoMedio(p.Solicitante()); }},
                            {itm::itmCustoMedioLocal, [](const TPedidoDoMenu &p) { AbrirRelCustoMedioPorLocal(p.Solicitante()); }},
                            {itm::itmCustoMedioGrupo, [](const TPedidoDoMenu &p) { AbrirRelCustoMedioPorGrupo(p.Solicitante()); }}});
}

}
