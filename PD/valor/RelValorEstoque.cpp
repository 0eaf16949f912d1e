/*
 * Offers the options of the stock value report, by place or by branch, and feeds its preview.
 * TRelValorEstoque gathers its controls into TOpcoesDoValor, and CriarTelaDeVisualizacao checks
 * them before creating the preview with them. The preview starts with an unfiltered statement and
 * settles the reference date; AplicarFiltroNaQueryPrincipal then puts the filtered and ordered
 * statement in its place, and PassarParametros supplies the date. The rows read are turned into
 * values once, on the first call of Valor. The variant given at construction selects names, fields
 * and statement throughout.
 */
#include "PD/valor/RelValorEstoque.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/TextoSQL.h"
#include "Repositorio/reports/OrdemEFiltro.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"
#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "platform/db/Session.h"
#include "platform/db/Param.h"
#include "platform/report/Band.h"
#include "platform/report/Objects.h"
#include "platform/report/Page.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDataset.h"
#include "platform/settings/Storage.h"
#include "platform/ui/MdiHost.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace pd {

namespace {

// The filter's fields are the derived table's columns; the statement returns no rows.
const char *const kCamposDoValorPorLocal =
    "select r.Numref as numref, r.Ident as IDENT, r.Codref as codref, r.TipRef as tipref, e.LOCAL as Local, r.Fornecedor as fornecedor,\n"
    "  r.[Aplicação] as [Aplicação] from REF r cross join ESTOQUE e where 1 = 0";
// Here the branch comes from LOCAL, and IDENT and the supplier are not offered. The cross join
// only brings the columns of both tables into reach. A column added here needs its "t." name at
// the same position in the list given to Concluir.
const char *const kCamposDoValorPorFilial =
    "select r.Numref as numref, r.Codref as codref, r.TipRef as tipref, l.FILIAL as Filial, r.[Aplicação] as [Aplicação]\n"
    "  from REF r cross join LOCAL l where 1 = 0";

QString tituloDoValor(TVarianteDoValor v)
{
    return v == TVarianteDoValor::PorFilial ? QStringLiteral("Valor do estoque por filial") : QStringLiteral("Valor do estoque");
}

const QString kFormatoDaData = QStringLiteral("dd/MM/yyyy");
const QString kFormatoDaDataEHora = QStringLiteral("dd/MM/yyyy HH:mm:ss");

}

TRelValorEstoqueVisualizacao::TRelValorEstoqueVisualizacao(QWidget *dono, TVarianteDoValor variante, const TOpcoesDoValor &opcoes)
    : TVisualizacaoDoEstoque(dono,
                             variante == TVarianteDoValor::PorFilial ? QStringLiteral("RelValorEstoquePorFilialVisualizacao")
                                                                     : QStringLiteral("RelValorEstoqueVisualizacao"),
                             tituloDoValor(variante)),
      variante_(variante), opcoes_(opcoes)
{
    // the operator's own company connection, for the statement and the procedures alike
    if (ModuloDados) {
        // The moment is taken from the server once and kept, so the reference date and the later
        // calculation in Valor work from the same instant, whatever the workstation's clock says.
        agora_ = ModuloDados->ObterDataHoraServidor();
        Data = DataDoValor(ModuloDados->Empresa, opcoes_, agora_);
    }
    // A starting statement with no condition and the first order (0); the options window replaces
    // it when it applies the filter.
    Ligar(ValorEstoque, ConsultaDoValor(variante, opcoes.Totalizar, {}, 0), QStringLiteral("Valor"));
    ValorEstoque.setCommandTimeout(1800);
}

// Calculates on the first call and afterwards returns the kept result, so the lines and their text
// agree and the work is done once. The flag is set only after CalcularValorLido returns: if that
// throws, the next call tries again. Needs ModuloDados and the rows of ValorEstoque. The reference
// points to a member and lasts no longer than the window.
const std::vector<TLinhaDoValor> &TRelValorEstoqueVisualizacao::Valor()
{
    if (!calculado_) {
        valor_ = CalcularValorLido(ModuloDados->Empresa, variante_, opcoes_, LinhasLidas(ValorEstoque), agora_);
        calculado_ = true;
    }
    return valor_;
}

// Goes through Valor, so asking for the text may be what sets off the calculation.
QStringList TRelValorEstoqueVisualizacao::TextoDasLinhas() { return TextoDoValor(variante_, opcoes_, Valor()); }

TRelValorEstoque::TRelValorEstoque(QWidget *dono, TVarianteDoValor variante, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioDoEstoque(dono, variante == TVarianteDoValor::PorFilial ? QStringLiteral("RelValorEstoquePorFilial") : QStringLiteral("RelValorEstoque"),
                          tituloDoValor(variante), variante == TVarianteDoValor::PorFilial ? kCamposDoValorPorFilial : kCamposDoValorPorLocal,
                          std::move(solicitante)),
      variante_(variante)
{
    const bool filial = variante == TVarianteDoValor::PorFilial;
    auto *caixa = new QGroupBox(pgnOpcoes);
    caixa->setObjectName(QStringLiteral("grpOpcoesDoValor"));
    auto *l = new QGridLayout(caixa);
    NaPagina(caixa);
    // The parameter dono is the control the label serves, not a parent, and hides the
    // constructor's own dono; the label's parent is the group box.
    const auto rotulo = [&](const QString &texto, QWidget *dono) {
        auto *r = new QLabel(texto, caixa);
        r->setBuddy(dono);
        return r;
    };
    // An ampersand in the text marks the shortcut letter, as in "Considerar &hora".
    const auto marca = [&](const char *nome, const char *texto) {
        auto *c = new QCheckBox(QString::fromUtf8(texto), caixa);
        c->setObjectName(QString::fromLatin1(nome));
        return c;
    };

    cbxTotalizar = new QComboBox(caixa);
    cbxTotalizar->setObjectName(QStringLiteral("cbxTotalizar"));
    // The rest of the code goes by the position chosen, not by the text: position 2 is the one
    // that requires a currency. Reordering these items changes what the tests on 2 mean.
    cbxTotalizar->addItems(TotalizacoesDoValor(variante));
    l->addWidget(rotulo(QStringLiteral("Totalizar valores por"), cbxTotalizar), 0, 0);
    l->addWidget(cbxTotalizar, 0, 1, 1, 2);

    edtData = new QDateTimeEdit(caixa);
    edtData->setObjectName(QStringLiteral("edtData"));
    edtData->setCalendarPopup(true);
    // Proposes the server's time; the workstation's clock serves only when there is no data
    // module.
    edtData->setDateTime(ModuloDados ? ModuloDados->ObterDataHoraServidor() : QDateTime::currentDateTime());
    cbxConsHora = marca("cbxConsHora", "Considerar &hora");
    cbxEstoqueAtual = marca("cbxEstoqueAtual", "Estoque &final");
    cbxEstoqueAtual->setToolTip(QString::fromUtf8("Estoque considerando todas as movimentações de estoque, inclusive futuras, caso existam."));
    l->addWidget(rotulo(QStringLiteral("Data"), edtData), 1, 0);
    l->addWidget(edtData, 1, 1);
    l->addWidget(cbxConsHora, 1, 2);
    l->addWidget(cbxEstoqueAtual, 2, 1);

    // the currencies and indexes of the general database
    const TCodigoDaLista moeda = CodigoDaLista(caixa, QStringLiteral("edtMoeda"), QStringLiteral("cbxMoeda"), 6,
                                               QStringLiteral("select A04_DESMOE, A04_CODMOE from LCBA4 order by A04_DESMOE"));
    // The code box and its list come as a pair; Opcoes reads the code box.
    edtMoeda = moeda.Codigo;
    cbxMoeda = moeda.Lista;
    lblMoeda = rotulo(QStringLiteral("Moeda"), edtMoeda);
    l->addWidget(lblMoeda, 3, 0);
    l->addWidget(edtMoeda, 3, 1);
    l->addWidget(cbxMoeda, 3, 2);

    cbxQtdeMinima = marca("cbxQtdeMinima", "Só emitir para produtos com estoque");
    edtQtdeMinima = new QDoubleSpinBox(caixa);
    edtQtdeMinima->setObjectName(QStringLiteral("edtQtdeMinima"));
    edtQtdeMinima->setDecimals(2);
    // The range has to be set, because a spin box stops at 99.99 by default and would clamp larger
    // quantities. Negative limits are accepted too.
    edtQtdeMinima->setRange(-999999999.0, 999999999.0);
    lblQtdeMinima = rotulo(QStringLiteral("Mostrar quantidades maiores que:"), edtQtdeMinima);
    cbxEstoqueNegativo = marca("cbxEstoqueNegativo", "Mostrar produtos com estoque negativo");
    l->addWidget(cbxQtdeMinima, 4, 0, 1, 3);
    l->addWidget(lblQtdeMinima, 5, 0);
    l->addWidget(edtQtdeMinima, 5, 1);
    l->addWidget(cbxEstoqueNegativo, 6, 0, 1, 3);
    ckbUnidadeauxiliar = marca("ckbUnidadeauxiliar", "&Usar unidade auxiliar");
    l->addWidget(ckbUnidadeauxiliar, 7, 0, 1, 3);

    // The buttons follow the sequence of OrdensDoValor, since the checked id is later used as the
    // index into that same list.
    QStringList ordens;
    for (const TOrdemDoValor &o : OrdensDoValor())
        ordens << QString::fromUtf8(o.Item);
    rgpOrdem = GrupoDeOrdem(ordens, 3);

    connect(cbxQtdeMinima, &QCheckBox::toggled, this, [this] { AtualizarOpcoes(); });
    connect(cbxEstoqueNegativo, &QCheckBox::toggled, this, [this] { AtualizarOpcoes(); });
    connect(cbxEstoqueAtual, &QCheckBox::toggled, this, [this] { AtualizarOpcoes(); });
    connect(cbxTotalizar, &QComboBox::currentIndexChanged, this, [this] { AtualizarOpcoes(); });
    connect(cbxConsHora, &QCheckBox::toggled, this, [this] {
        FormatoDaData();
        AtualizarOpcoes();
    });

    // Saved in ISO form, which does not depend on the display format, so the time survives even
    // while only the date is shown.
    MemoriaLocal.addText(QStringLiteral("edtData.Value"), [this] { return edtData->dateTime().toString(Qt::ISODate); },
                         [this](const QString &t) {
                             const QDateTime d = QDateTime::fromString(t, Qt::ISODate);
                             // Text that does not parse, or a year up to 1900, leaves the date
                             // already proposed. For example, 1899-12-30T00:00:00 is a valid date
                             // but is not restored.
                             if (d.isValid() && d.date().year() > 1900)
                                 edtData->setDateTime(d);
                         });
    LembrarTexto(edtMoeda);
    // Number and text are converted with a decimal point in both directions, whatever the locale,
    // and 15 digits keep the two decimals. Text that is not a number gives 0.
    MemoriaLocal.addText(QStringLiteral("edtQtdeMinima.Value"), [this] { return QString::number(edtQtdeMinima->value(), 'g', 15); },
                         [this](const QString &t) { edtQtdeMinima->setValue(t.toDouble()); });
    LembrarIndice(cbxTotalizar);
    LembrarMarcas({cbxQtdeMinima, cbxConsHora, cbxEstoqueAtual, cbxEstoqueNegativo, ckbUnidadeauxiliar});

    // the framework's field order gives way to "Ordem"
    const QStringList nomes = filial ? QStringList{QStringLiteral("t.numref"), QStringLiteral("t.codref"), QStringLiteral("t.tipref"),
                                                   QStringLiteral("t.Filial"), QString::fromUtf8("t.[Aplicação]")}
                                     : QStringList{QStringLiteral("t.numref"), QStringLiteral("t.ident"), QStringLiteral("t.codref"),
                                                   QStringLiteral("t.tipref"), QStringLiteral("t.Local"), QStringLiteral("t.fornecedor"),
                                                   QString::fromUtf8("t.[Aplicação]")};
    // The prefix t. is the derived table's alias in the report's statement; the names stand in the
    // same sequence as the columns of the field statement passed to the base.
    Concluir(nomes);
    // The signals fire only on a change, so a window whose boxes all keep their initial state
    // would never be adjusted without these two calls.
    FormatoDaData();
    AtualizarOpcoes();
}

// Changes only what is displayed. The control keeps its time part when the hour is hidden, and
// Opcoes is what drops it.
void TRelValorEstoque::FormatoDaData()
{
    edtData->setDisplayFormat(cbxConsHora->isChecked() ? kFormatoDaDataEHora : kFormatoDaData);
}

// Disables without clearing, so a choice comes back when its group is enabled again. Opcoes still
// reads disabled controls: MostrarNegativo, for instance, can be true while FiltrarQuantidade is
// false, and has to be read together with it.
void TRelValorEstoque::AtualizarOpcoes()
{
    const bool filtro = cbxQtdeMinima->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{edtQtdeMinima, lblQtdeMinima, cbxEstoqueNegativo})
        w->setEnabled(filtro);
    const bool corrigido = cbxTotalizar->currentIndex() == 2;
    for (QWidget *w : std::initializer_list<QWidget *>{edtMoeda, cbxMoeda, lblMoeda})
        w->setEnabled(corrigido);
    // The final stock takes in all movements, so neither the date nor the hour has a say.
    edtData->setEnabled(!cbxEstoqueAtual->isChecked());
    cbxConsHora->setEnabled(!cbxEstoqueAtual->isChecked());
}

TOpcoesDoValor TRelValorEstoque::Opcoes() const
{
    TOpcoesDoValor o;
    o.Totalizar = cbxTotalizar->currentIndex();
    o.ConsiderarHora = cbxConsHora->isChecked();
    // Without the hour the date counts from midnight: 15/03/2024 14:30 becomes 15/03/2024
    // 00:00:00.
    o.Data = o.ConsiderarHora ? edtData->dateTime() : QDateTime(edtData->date(), QTime(0, 0));
    o.Moeda = edtMoeda->text().trimmed();
    o.FiltrarQuantidade = cbxQtdeMinima->isChecked();
    o.QuantidadeMinima = edtQtdeMinima->value();
    o.EstoqueFinal = cbxEstoqueAtual->isChecked();
    o.MostrarNegativo = cbxEstoqueNegativo->isChecked();
    o.UnidadeAuxiliar = ckbUnidadeauxiliar->isChecked();
    return o;
}

TVisualizacaoDeRelatorio *TRelValorEstoque::CriarTelaDeVisualizacao()
{
    // The options are read once, so the set that is checked is the very set the preview receives.
    // The check comes before the window is created, so a refusal leaves no preview behind. A
    // currency of blanks only counts as empty, since Opcoes trims it.
    const TOpcoesDoValor o = Opcoes();
    if (o.Totalizar == 2 && o.Moeda.isEmpty())
        throw EErro(QStringLiteral("Para este tipo de totalização você deve preencher a moeda"));
    return new TRelValorEstoqueVisualizacao(ui::mainWindow(), variante_, o);
}

// The filter goes after the derived table, its values as parameters.
void TRelValorEstoque::AplicarFiltroNaQueryPrincipal()
{
    const TCondicaoParametrizada condicao = CondicaoDoFiltro();
    // With no button checked checkedId gives -1, which becomes 0, the first order.
    TrocarConsultaPrincipal(ConsultaDoValor(variante_, cbxTotalizar->currentIndex(), condicao.texto, std::max(0, rgpOrdem->checkedId())), condicao);
}

void TRelValorEstoque::PassarParametros()
{
    // Gives null when there is no preview or it is of another class, and then there is nothing to
    // fill.
    auto *tela = qobject_cast<TRelValorEstoqueVisualizacao *>(ObterTelaDeVisualizacao());
    if (!tela)
        return;
    // The parameter is looked up by name and may be absent, in which case the statement is left as
    // it is. The date is the one the preview settled in its constructor, not the raw contents of
    // the date box.
    if (db::Param *p = tela->ValorEstoque.params().find(QStringLiteral("Data")))
        p->setValue(tela->Data);
}

QString TRelValorEstoque::DescricaoDasOpcoes()
{
    const TOpcoesDoValor o = Opcoes();
    QStringList linhas;
    // The final stock comes before any date: "Atual" is printed even though the box still holds
    // one. Otherwise the hour appears only if it was considered.
    linhas << QStringLiteral("Data: ") + (o.EstoqueFinal ? QStringLiteral("Atual")
                                          : o.ConsiderarHora ? o.Data.toString(kFormatoDaDataEHora) : o.Data.toString(kFormatoDaData));
    linhas << QStringLiteral("Totalizar valores por: ") + cbxTotalizar->currentText();
    if (o.Totalizar == 2)
        linhas << QStringLiteral("Moeda: ") + o.Moeda;
    if (o.FiltrarQuantidade) {
        // Prints a decimal comma: 2.5 comes out as 2,5.
        linhas << QString::fromUtf8("Quantidade mínima: ") + QString::number(o.QuantidadeMinima, 'g', 15).replace(u'.', u',');
        // Nested under the quantity filter because the mark may stay checked while disabled;
        // without the filter it is not mentioned.
        if (o.MostrarNegativo)
            linhas << QStringLiteral("Mostrar produtos com estoque negativo");
    }
    return linhas.join(QStringLiteral("\r\n"));
}

QString TRelValorEstoque::DescricaoDaOrdem()
{
    // Falls back to the first order just as the statement does, so the order printed is the one
    // used. An id beyond the list would make at throw.
    const int i = std::max(0, rgpOrdem->checkedId());
    return QStringLiteral("Ordem: ") + QString::fromUtf8(OrdensDoValor().at(size_t(i)).Item);
}

void AbrirRelValorEstoque(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TRelValorEstoque(ui::mainWindow(), TVarianteDoValor::PorLocal, std::move(solicitante)));
}

void AbrirRelValorEstoquePorFilial(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TRelValorEstoque(ui::mainWindow(), TVarianteDoValor::PorFilial, std::move(solicitante)));
}

// Two menu items lead to the same window class; only the variant passed by the opening function
// differs. The windows are created when an item is chosen.
void RegistrarValorDoEstoque()
{
    RegistrarAcoesDoModulo(QStringLiteral("PD"),
                           {{itm::imRelatorioValorDoEstoque, [](const TPedidoDoMenu &p) { AbrirRelValorEstoque(p.Solicitante()); }},
                            {itm::imnValorDeEstoquePorFilial, [](const TPedidoDoMenu &p) { AbrirRelValorEstoquePorFilial(p.Solicitante()); }}});
}

}
