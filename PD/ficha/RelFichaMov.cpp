/*
 * Supplies the options form and the preview screen of the movement card, in one pair of classes
 * that serves both variants. The form gathers the period, the order and the filter, and hands them
 * to the preview as fields, as a replaced statement and as parameters. The preview reads its
 * dataset once, has the card computed from those rows and keeps the result, so the dates and
 * options must be in place before the first request for the card.
 */
#include "PD/ficha/RelFichaMov.h"

#include "Repositorio/core/Datas.h"
#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/TextoSQL.h"
#include "Repositorio/reports/OrdemEFiltro.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"
#include "mainwindow/servicos/ModelosDosRelatorios_p.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/report/Band.h"
#include "platform/report/Objects.h"
#include "platform/report/Page.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDataset.h"
#include "platform/settings/Storage.h"
#include "platform/ui/MdiHost.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>

namespace pd {

namespace {

// The filter's fields describe the inner select's columns; the statement returns no rows.
const char *const kCamposPorFilial =
    "select r.Numref as Produto, m.Complemento as Complemento, r.Codref as [Código], r.Ident as [Descrição], r.Fornecedor as Fabricante,\n"
    "  r.TipRef as Grupo, f.FILIAL as Filial from REF r cross join MovEstoque m cross join FILIAL f where 1 = 0";
const char *const kCamposPorLocal =
    "select r.Numref as Produto, m.Complemento as Complemento, r.Codref as [Código], r.Ident as [Descrição], r.Fornecedor as Fabricante,\n"
    "  r.TipRef as Grupo, l.LOCAL as Local from REF r cross join MovEstoque m cross join LOCAL l where 1 = 0";

QString tituloDe(TVarianteDaFicha v)
{
    return v == TVarianteDaFicha::PorFilial ? QString::fromUtf8("Ficha com movimentação por filial")
                                            : QString::fromUtf8("Ficha com movimentação por local");
}

}

// The dataset starts with the unfiltered statement in the first order;
// AplicarFiltroNaQueryPrincipal of the form replaces it with the operator's filter and order.
TFichaDeEstoqueVisualizacao::TFichaDeEstoqueVisualizacao(QWidget *dono, TVarianteDaFicha variante)
    : TVisualizacaoDoEstoque(dono,
                             variante == TVarianteDaFicha::PorFilial ? QStringLiteral("RelFichaMovFilialVisualizacao")
                                                                     : QStringLiteral("RelFichaMovLocalVisualizacao"),
                             tituloDe(variante)),
      variante_(variante)
{
    // the operator's own company connection
    Ligar(Movimentos, ConsultaDaFicha(variante, {}, 0), QStringLiteral("Ficha"), report::Orientation::Landscape, QStringLiteral("Arial"), 11);
    Movimentos.setCommandTimeout(0);
}

// The card is computed on the first call and kept. DataInicial and Totalizar are read only then,
// so changing them afterwards has no effect on this screen.
const std::vector<TLinhaDaFicha> &TFichaDeEstoqueVisualizacao::Ficha()
{
    if (calculada_)
        return ficha_;
    std::vector<QVariantMap> linhas = LinhasLidas(Movimentos);
    // Index 1 is "Valor do documento". The document's value is written over the cost column of
    // each row, which the text then prints in its place; the balances don't change, because by
    // place the calculation never reads that column.
    if (variante_ == TVarianteDaFicha::PorLocal && Totalizar == 1)
        for (QVariantMap &m : linhas)
            m.insert(QString::fromUtf8("Custo médio"), m.value(QStringLiteral("Valor")));
    // DataInicial has to be the day given to the statement as DATAINI: the opening balances are
    // asked for that date, and another one would count movements twice or miss some.
    ficha_ = CalcularFichaLida(ModuloDados->Empresa, variante_, std::move(linhas), DataInicial);
    calculada_ = true;
    return ficha_;
}

QStringList TFichaDeEstoqueVisualizacao::TextoDasLinhas() { return TextoDaFicha(variante_, Ficha()); }

// The variant picks the form's name, title and filter fields here and is kept in variante_ for the
// statement and the preview.
TFichaDeEstoque::TFichaDeEstoque(QWidget *dono, TVarianteDaFicha variante, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioDoEstoque(dono, variante == TVarianteDaFicha::PorFilial ? QStringLiteral("RelFichaMovFilial") : QStringLiteral("RelFichaMovLocal"),
                          tituloDe(variante), variante == TVarianteDaFicha::PorFilial ? kCamposPorFilial : kCamposPorLocal, std::move(solicitante)),
      variante_(variante)
{
    const bool filial = variante == TVarianteDaFicha::PorFilial;
    // the current month of the server's date until a stored period is restored
    const TPeriodo periodo = Periodo(pgnOpcoes, QString::fromUtf8("Período"), QStringLiteral("grpPeriodo"), QStringLiteral("edtDataini"),
                                     QStringLiteral("edtDatafin"));
    edtDataini = periodo.Inicio;
    edtDatafin = periodo.Fim;
    NaPagina(periodo.Grupo);

    // The items go in before LembrarIndice receives the combo box, so that an index has items to
    // refer to.
    const auto combo = [&](const QString &nome, const QString &rotulo, const QStringList &itens) {
        auto *c = new QComboBox(pgnOpcoes);
        c->setObjectName(nome);
        c->addItems(itens);
        auto *r = new QLabel(rotulo, pgnOpcoes);
        r->setBuddy(c);
        NaPagina(r);
        NaPagina(c, Qt::AlignLeft);
        LembrarIndice(c);
        return c;
    };
    QStringList ordens;
    // The items follow OrdensDaFicha() one for one, because the combo's index is passed on as the
    // index of that list; sorting or filtering them here would select another order line.
    for (const TOrdemDaFicha &o : OrdensDaFicha())
        ordens << QString::fromUtf8(filial ? o.ItemPorFilial : o.ItemPorLocal);
    cbxOrdem = combo(QStringLiteral("cbxOrdem"), QStringLiteral("Ordem"), ordens);
    // This choice exists by place alone, so the other methods test the pointer before using it.
    // The position of the two items matters: Ficha() of the preview checks for index 1.
    if (!filial)
        cbxTotalizar = combo(QStringLiteral("cbxTotalizar"), QStringLiteral("Mostrar como valor"),
                             {QString::fromUtf8("Custo médio"), QStringLiteral("Valor do documento")});
    // the framework's order list gives way to cbxOrdem
    const QStringList nomes = filial ? QStringList{QStringLiteral("r.Numref"), QStringLiteral("m.Complemento"), QStringLiteral("r.Codref"),
                                                   QStringLiteral("r.Ident"), QStringLiteral("r.Fornecedor"), QStringLiteral("r.TipRef"),
                                                   QStringLiteral("g.Filial")}
                                     : QStringList{QStringLiteral("r.Numref"), QStringLiteral("m.Complemento"), QStringLiteral("r.Codref"),
                                                   QStringLiteral("r.Ident"), QStringLiteral("r.Fornecedor"), QStringLiteral("r.TipRef"),
                                                   QStringLiteral("g.Local")};
    // The names stand in the same order as the columns of kCamposPorFilial or kCamposPorLocal,
    // Produto as r.Numref first and the place last. They carry the prefixes used inside
    // ConsultaDaFicha, where the aliases can't be used in the "where".
    Concluir(nomes);
}

TVisualizacaoDeRelatorio *TFichaDeEstoque::CriarTelaDeVisualizacao()
{
    // The period is checked before the screen is created, so an exception raised by the check
    // would leave no preview behind.
    ValidarPeriodo(edtDataini->date(), edtDatafin->date());
    return new TFichaDeEstoqueVisualizacao(ui::mainWindow(), variante_);
}

void TFichaDeEstoque::PrepararTelaDeVisualizacao()
{
    // The cast gives null when there is no screen or it is of another class, and nothing is set.
    // The values are copied, so the preview doesn't read the form's widgets later; by branch
    // Totalizar is 0.
    if (auto *tela = qobject_cast<TFichaDeEstoqueVisualizacao *>(ObterTelaDeVisualizacao())) {
        tela->DataInicial = edtDataini->date();
        tela->Totalizar = cbxTotalizar ? cbxTotalizar->currentIndex() : 0;
    }
}

// The filter goes into the inner select, before the balances run; its values as parameters.
void TFichaDeEstoque::AplicarFiltroNaQueryPrincipal()
{
    // The condition is used twice: its text goes inside the statement, and the whole object goes
    // along with it to carry the values. With no order selected the index is -1, which
    // ConsultaDaFicha turns into the first order.
    const TCondicaoParametrizada condicao = CondicaoDoFiltro();
    TrocarConsultaPrincipal(ConsultaDaFicha(variante_, condicao.texto, cbxOrdem->currentIndex()), condicao);
}

void TFichaDeEstoque::PassarParametros()
{
    TVisualizacaoDeRelatorio *tela = ObterTelaDeVisualizacao();
    if (!tela)
        return;
    // The parameters are looked up by name in each dataset, and one that lacks them is passed
    // over. They are set on the preview's datasets, so without a screen there is nothing to do.
    for (db::Dataset *d : tela->DataSets()) {
        if (db::Param *p = d->params().find(QStringLiteral("DATAINI")))
            p->setValue(QDateTime(edtDataini->date(), QTime(0, 0)));
        // the last day whole: up to the next day's midnight
        if (db::Param *p = d->params().find(QStringLiteral("DATAFIN")))
            p->setValue(QDateTime(edtDatafin->date().addDays(1), QTime(0, 0)));
    }
}

QString TFichaDeEstoque::DescricaoDasOpcoes()
{
    const QString periodo = QString::fromUtf8("Período: De %1 a %2")
                                .arg(edtDataini->date().toString(QStringLiteral("dd/MM/yyyy")), edtDatafin->date().toString(QStringLiteral("dd/MM/yyyy")));
    // The line about the value shown is added by place only, where the choice exists.
    return cbxTotalizar ? periodo + u'\n' + QStringLiteral("Mostrar como valor: ") + cbxTotalizar->currentText() : periodo;
}

QString TFichaDeEstoque::DescricaoDaOrdem()
{
    return QStringLiteral("Ordem: ") + cbxOrdem->currentText();
}

void AbrirRelFichaMovFilial(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TFichaDeEstoque(ui::mainWindow(), TVarianteDaFicha::PorFilial, std::move(solicitante)));
}

void AbrirRelFichaMovLocal(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TFichaDeEstoque(ui::mainWindow(), TVarianteDaFicha::PorLocal, std::move(solicitante)));
}

void RegistrarFichaDeEstoque()
{
    // Each menu request builds a new form, and the requester is moved along the chain into it,
    // since a unique_ptr can have one owner only.
    RegistrarAcoesDoModulo(QStringLiteral("PD"),
                           {{itm::itmFichaMovimentacaoFilial, [](const TPedidoDoMenu &p) { AbrirRelFichaMovFilial(p.Solicitante()); }},
                            {itm::itmFichaMovimentacaoLocal, [](const TPedidoDoMenu &p) { AbrirRelFichaMovLocal(p.Solicitante()); }}});
}

}
