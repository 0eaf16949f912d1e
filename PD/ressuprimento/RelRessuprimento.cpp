/*
 * Builds the options windows and previews of the reorder point (by place or by branch), the
 * minimum stock and the products without an exit. An options window lays out its fields in the
 * constructor and ends with Concluir; CriarTelaDeVisualizacao then copies the choices into a
 * preview, and where the report has a filter, AplicarFiltroNaQueryPrincipal rebuilds the statement
 * with it. The preview reads its rows on the first call of Linhas, keeps them, and turns them into
 * printed lines in TextoDasLinhas. RegistrarRessuprimento ties the windows to the menu of module
 * PD.
 */
#include "PD/ressuprimento/RelRessuprimento.h"

#include "Repositorio/core/Datas.h"
#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/TextoSQL.h"
#include "Repositorio/reports/OrdemEFiltro.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"
#include "mainwindow/servicos/ModelosDosRelatorios_p.h"
#include "platform/db/Error.h"
#include "platform/db/Param.h"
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
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>

namespace pd {

namespace {

QString tituloDoRessuprimento(TVarianteDoRessuprimento v)
{
    return v == TVarianteDoRessuprimento::PorFilial ? QStringLiteral("Ponto de ressuprimento por filial") : QStringLiteral("Ponto de ressuprimento");
}

// Describes the columns offered to the filter: where 1 = 0 returns no row, so the cross joins
// multiply nothing and only names and types come back. That is why s.ESTINST can stand behind
// Defasagem as well. The columns run in the same order as the u.* names in the constructor of
// TRelEstoqueMinimo; change both lists together.
const char *const kCamposDoEstoqueMinimo =
    "select s.LOCAL as Local, s.NUMREF as Produto, r.Codref as [Código], r.Ident as [Descrição], r.Fornecedor as Fabricante, r.TipRef as Grupo,\n"
    "  r.Unidade as Unidade, s.ESTINST as Estoque, e.Estmin as [Estoque mínimo], s.ESTINST as Defasagem\n"
    "  from ESTOQUE s cross join Estloc e cross join REF r where 1 = 0";

// Six columns, in the order of the t.* names given to Concluir for the variant by place.
const char *const kCamposDoRessuprimentoPorLocal =
    "select e.NUMREF as NUMREF, e.LOCAL as LOCAL, r.Ident as IDENT, r.Codref as CODREF, r.Fornecedor as FORNECEDOR, r.Unidade as UNIDADE\n"
    "  from Estloc e cross join REF r where 1 = 0";
// Five columns, again in the order of their t.* names; FILIAL comes from LOCAL, the table that
// ties a place to its branch.
const char *const kCamposDoRessuprimentoPorFilial =
    "select l.FILIAL as FILIAL, e.LOCAL as LOCAL, e.NUMREF as NUMREF, r.Ident as IDENT, r.TipRef as TIPREF from Estloc e cross join REF r\n"
    "  cross join LOCAL l where 1 = 0";


}

// The base class is built before variante_ and opcoes_, so its arguments use the parameter
// variante; the member is not set yet at that point. opcoes_ is a copy, so the preview keeps the
// choices as they were when it was opened.
TPontoDeRessuprimentoVisualizacao::TPontoDeRessuprimentoVisualizacao(QWidget *dono, TVarianteDoRessuprimento variante,
                                                                     const TOpcoesDoRessuprimento &opcoes)
    : TVisualizacaoDoEstoque(dono,
                             variante == TVarianteDoRessuprimento::PorFilial ? QStringLiteral("PontoDeRessuprimentoPorFilialVisualizacao")
                                                                             : QStringLiteral("PontoDeRessuprimentoVisualizacao"),
                             tituloDoRessuprimento(variante)),
      variante_(variante), opcoes_(opcoes)
{
    Ligar(Ressuprimento, ConsultaDoRessuprimento(variante, opcoes, {}), QStringLiteral("Linhas"));
}

// Reads the report on the first call and returns the same rows after that, so printing twice
// cannot show two states of the stock. Filtro and ValoresDoFiltro must be set before that first
// call, as a later change is not read. calculado_ is set only after the read succeeds: if
// LerRessuprimento throws, the next call tries again. The reference points into this window and
// ends with it.
const std::vector<TLinhaDoRessuprimento> &TPontoDeRessuprimentoVisualizacao::Linhas()
{
    if (!calculado_) {
        linhas_ = LerRessuprimento(ModuloDados->Empresa, variante_, opcoes_, Filtro, ValoresDoFiltro);
        calculado_ = true;
    }
    return linhas_;
}

QStringList TPontoDeRessuprimentoVisualizacao::TextoDasLinhas() { return TextoDoRessuprimento(variante_, Linhas()); }

// Only the variant by branch gets option fields. By place the pointers to them stay null, and the
// other methods test edtDataini to tell the variants apart.
TPontoDeRessuprimento::TPontoDeRessuprimento(QWidget *dono, TVarianteDoRessuprimento variante, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioDoEstoque(dono,
                          variante == TVarianteDoRessuprimento::PorFilial ? QStringLiteral("PontoDeRessuprimentoPorFilial")
                                                                          : QStringLiteral("PontoDeRessuprimento"),
                          tituloDoRessuprimento(variante),
                          variante == TVarianteDoRessuprimento::PorFilial ? kCamposDoRessuprimentoPorFilial : kCamposDoRessuprimentoPorLocal,
                          std::move(solicitante)),
      variante_(variante)
{
    const bool filial = variante == TVarianteDoRessuprimento::PorFilial;
    if (filial) {
        auto *caixa = new QGroupBox(pgnOpcoes);
        caixa->setObjectName(QStringLiteral("grpOpcoesDoRessuprimento"));
        auto *l = new QGridLayout(caixa);
        NaPagina(caixa);
        const auto marca = [&](const char *nome, const char *texto) {
            auto *c = new QCheckBox(QString::fromUtf8(texto), caixa);
            c->setObjectName(QString::fromLatin1(nome));
            return c;
        };
        cbxSoAtingidos = marca("cbxSoAtingidos", "Mostrar apenas os produtos que atingiram o ponto de ressuprimento");
        cbxSemLimites = marca("cbxSemLimites", "Mostrar itens mesmo sem estoque mínimo ou ressuprimento");
        cbxOrdemAlfabetica = marca("cbxOrdemAlfabetica", "Ordem Alfabética");
        const TPeriodo periodo = Periodo(caixa, QStringLiteral("Período de Consumo"), QStringLiteral("grpPeriodoDeConsumo"),
                                         QStringLiteral("edtDataini"), QStringLiteral("edtDatafim"), QStringLiteral("De:"),
                                         QString::fromUtf8("até:"), TInicioDoPeriodo::MesAteHoje);
        edtDataini = periodo.Inicio;
        edtDatafim = periodo.Fim;
        l->addWidget(cbxSoAtingidos, 0, 0);
        l->addWidget(periodo.Grupo, 1, 0);
        l->addWidget(cbxOrdemAlfabetica, 2, 0);
        l->addWidget(cbxSemLimites, 3, 0);
        // the two "Mostrar" boxes exclude each other
        connect(cbxSoAtingidos, &QCheckBox::toggled, this, [this](bool v) {
            // Only a tick clears the other box. Clearing fires toggled(false) there, which does
            // nothing, so the two handlers cannot call each other endlessly and both boxes may be
            // off together.
            if (v)
                cbxSemLimites->setChecked(false);
        });
        connect(cbxSemLimites, &QCheckBox::toggled, this, [this](bool v) {
            if (v)
                cbxSoAtingidos->setChecked(false);
        });
        LembrarMarcas({cbxSoAtingidos, cbxOrdemAlfabetica});
    }
    // The prefix t. is the derived table of ConsultaDoRessuprimento. The filter is placed outside
    // it, where the inner names r, e and l are out of reach.
    const QStringList nomes = filial ? QStringList{QStringLiteral("t.FILIAL"), QStringLiteral("t.LOCAL"), QStringLiteral("t.NUMREF"),
                                                   QStringLiteral("t.IDENT"), QStringLiteral("t.TIPREF")}
                                     : QStringList{QStringLiteral("t.NUMREF"), QStringLiteral("t.LOCAL"), QStringLiteral("t.IDENT"),
                                                   QStringLiteral("t.CODREF"), QStringLiteral("t.FORNECEDOR"), QStringLiteral("t.UNIDADE")};
    // by place the framework's field order stays
    Concluir(nomes, filial);
}

// Takes the choices from the fields at the moment of the call. By place there are no fields, so
// only Agora is set and the rest keeps its defaults. The clock is the server's when ModuloDados
// exists, else this machine's.
TOpcoesDoRessuprimento TPontoDeRessuprimento::Opcoes() const
{
    TOpcoesDoRessuprimento o;
    o.Agora = ModuloDados ? ModuloDados->ObterDataHoraServidor() : QDateTime::currentDateTime();
    if (edtDataini) {
        o.Inicio = edtDataini->date();
        o.Fim = edtDatafim->date();
        o.SoAtingidos = cbxSoAtingidos->isChecked();
        o.OrdemAlfabetica = cbxOrdemAlfabetica->isChecked();
        o.SemLimites = cbxSemLimites->isChecked();
    }
    return o;
}

TVisualizacaoDeRelatorio *TPontoDeRessuprimento::CriarTelaDeVisualizacao()
{
    // The period goes to ValidarPeriodo first: if that throws, no preview has been created yet.
    if (edtDataini)
        ValidarPeriodo(edtDataini->date(), edtDatafim->date());
    return new TPontoDeRessuprimentoVisualizacao(ui::mainWindow(), variante_, Opcoes());
}

void TPontoDeRessuprimento::AplicarFiltroNaQueryPrincipal()
{
    const TCondicaoParametrizada condicao = CondicaoDoFiltro();
    TrocarConsultaPrincipal(ConsultaDoRessuprimento(variante_, Opcoes(), condicao.texto), condicao,
                            qobject_cast<TVisualizacaoDoEstoque *>(ObterTelaDeVisualizacao()));
}

QString TPontoDeRessuprimento::DescricaoDasOpcoes()
{
    // By place there is nothing to describe. By branch the result has two lines parted by \r\n:
    // which products are shown, then the period of consumption.
    if (!edtDataini)
        return {};
    const TOpcoesDoRessuprimento o = Opcoes();
    return (o.SoAtingidos ? QStringLiteral("Apenas os produtos que atingiram o ponto de ressuprimento") : QStringLiteral("Todos os produtos"))
           + QStringLiteral("\r\nPeríodo de consumo de: ") + o.Inicio.toString(QStringLiteral("dd/MM/yyyy")) + QString::fromUtf8(" até ")
           + o.Fim.toString(QStringLiteral("dd/MM/yyyy"));
}

// Keeps the moment and the order given at opening; both go unchanged into the later read, so the
// rows follow the same order as the statement given to Ligar.
TRelEstoqueMinimoVisualizacao::TRelEstoqueMinimoVisualizacao(QWidget *dono, const QDateTime &agora, int ordem)
    : TVisualizacaoDoEstoque(dono, QStringLiteral("RelEstoqueMinimoVisualizacao"), QString::fromUtf8("Estoque mínimo")), agora_(agora), ordem_(ordem)
{
    Ligar(EstoqueMinimo, ConsultaDoEstoqueMinimo({}, ordem), QStringLiteral("Linhas"));
}

// Read once, like the reorder point: the filter has to be in place before the first call, and a
// failed read is tried again at the next one.
const std::vector<TLinhaDoEstoqueMinimo> &TRelEstoqueMinimoVisualizacao::Linhas()
{
    if (!calculado_) {
        linhas_ = LerEstoqueMinimo(ModuloDados->Empresa, agora_, Filtro, ordem_, ValoresDoFiltro);
        calculado_ = true;
    }
    return linhas_;
}

QStringList TRelEstoqueMinimoVisualizacao::TextoDasLinhas() { return TextoDoEstoqueMinimo(Linhas(), MascaraDoGrupo()); }

TRelEstoqueMinimo::TRelEstoqueMinimo(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioDoEstoque(dono, QStringLiteral("RelEstoqueMinimo"), QString::fromUtf8("Estoque mínimo"), kCamposDoEstoqueMinimo, std::move(solicitante))
{
    // The items enter in the order of OrdensDoEstoqueMinimo, because Ordem uses the checked
    // button's id as an index into that same list.
    QStringList ordens;
    for (const TOrdemDoEstoqueMinimo &o : OrdensDoEstoqueMinimo())
        ordens << QString::fromUtf8(o.Item);
    rgpOrdem = GrupoDeOrdem(ordens, 3);
    // the framework's field order gives way to "Ordem"
    const QStringList nomes{QStringLiteral("u.Local"), QStringLiteral("u.Produto"), QString::fromUtf8("u.[Código]"),
                            QString::fromUtf8("u.[Descrição]"), QStringLiteral("u.Fabricante"), QStringLiteral("u.Grupo"),
                            QStringLiteral("u.Unidade"), QStringLiteral("u.Estoque"), QString::fromUtf8("u.[Estoque mínimo]"),
                            QStringLiteral("u.Defasagem")};
    Concluir(nomes);
}

// checkedId gives -1 when no button is checked; max turns that into 0, the first order, so the
// value can index the list. An id of 2 stays 2.
int TRelEstoqueMinimo::Ordem() const { return std::max(0, rgpOrdem->checkedId()); }

QString TRelEstoqueMinimo::DescricaoDaOrdem()
{
    return QStringLiteral("Ordem: ") + QString::fromUtf8(OrdensDoEstoqueMinimo().at(size_t(Ordem())).Item);
}

TVisualizacaoDeRelatorio *TRelEstoqueMinimo::CriarTelaDeVisualizacao()
{
    return new TRelEstoqueMinimoVisualizacao(ui::mainWindow(), ModuloDados ? ModuloDados->ObterDataHoraServidor() : QDateTime::currentDateTime(),
                                             Ordem());
}

void TRelEstoqueMinimo::AplicarFiltroNaQueryPrincipal()
{
    const TCondicaoParametrizada condicao = CondicaoDoFiltro();
    // The order has to be passed again, since this statement replaces the whole earlier one and
    // not just its condition.
    TrocarConsultaPrincipal(ConsultaDoEstoqueMinimo(condicao.texto, Ordem()), condicao, qobject_cast<TVisualizacaoDoEstoque *>(ObterTelaDeVisualizacao()));
}

// Takes no filter: Linhas passes only opcoes_ to LerProdutosSemSaida. MontarPagina is called
// without a dataset, where the other previews call Ligar.
TRelProdutosNaoMovimentadosVisualizacao::TRelProdutosNaoMovimentadosVisualizacao(QWidget *dono, const TOpcoesSemSaida &opcoes)
    : TVisualizacaoDoEstoque(dono, QStringLiteral("RelProdutosNaoMovimentadosVisualizacao"), QString::fromUtf8("Produtos Não Movimentados")),
      opcoes_(opcoes)
{
    // its rows come from the set function alone
    MontarPagina(QStringLiteral("Linhas"));
    setWindowTitle(QString::fromUtf8("Produtos sem Movimentação de saída"));
}

const std::vector<TLinhaSemSaida> &TRelProdutosNaoMovimentadosVisualizacao::Linhas()
{
    // The flag, and not an empty list, marks the read as done, since a period may have no products
    // to show.
    if (!calculado_) {
        linhas_ = LerProdutosSemSaida(ModuloDados->Empresa, opcoes_);
        calculado_ = true;
    }
    return linhas_;
}

QStringList TRelProdutosNaoMovimentadosVisualizacao::TextoDasLinhas() { return TextoDosProdutosSemSaida(Linhas()); }

// nullptr takes the place of the column statement because this report offers no filter; Concluir
// gets an empty list of names at the end to match.
TRelProdutosNaoMovimentados::TRelProdutosNaoMovimentados(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioDoEstoque(dono, QStringLiteral("RelProdutosNaoMovimentados"), QString::fromUtf8("Produtos Não Movimentados"), nullptr,
                          std::move(solicitante))
{
    auto *caixa = new QGroupBox(pgnOpcoes);
    caixa->setObjectName(QStringLiteral("grpOpcoesSemSaida"));
    auto *l = new QGridLayout(caixa);
    NaPagina(caixa);
    const TPeriodo periodo = Periodo(caixa, QStringLiteral("Período"), QStringLiteral("grpPeriodo"), QStringLiteral("edtDataini"),
                                     QStringLiteral("edtDatafim"), QStringLiteral("De:"), QString::fromUtf8("Até:"), TInicioDoPeriodo::MesAteHoje);
    edtDataini = periodo.Inicio;
    edtDatafim = periodo.Fim;
    edtDataBase = modelos::CampoDeData(caixa, QStringLiteral("edtDataBase"), 1950);
    edtDataBase->setDate(Hoje());
    auto *base = new QLabel(QStringLiteral("Data Base"), caixa);
    base->setBuddy(edtDataBase);
    const TCodigoDaLista filiais =
        CodigoDaLista(caixa, QStringLiteral("edtFilial"), QStringLiteral("cbxFilial"), 3, QStringLiteral("SELECT DESCFIL,FILIAL FROM FILIAL ORDER BY FILIAL"));
    // Opcoes reads only the code field, so a choice in the list has to reach the report through
    // edtFilial.
    edtFilial = filiais.Codigo;
    cbxFilial = filiais.Lista;
    auto *filial = new QLabel(QStringLiteral("Filial"), caixa);
    filial->setBuddy(edtFilial);
    l->addWidget(periodo.Grupo, 0, 0, 1, 3);
    l->addWidget(base, 1, 0);
    l->addWidget(edtDataBase, 1, 1);
    l->addWidget(filial, 2, 0);
    l->addWidget(edtFilial, 2, 1);
    l->addWidget(cbxFilial, 2, 2);
    modelos::GuardarDatas(MemoriaLocal, {edtDataBase});
    LembrarTexto(edtFilial);
    // no filter and no order of the framework
    memFiltro->hide();
    btnFiltro->hide();
    cbxIgnorarFiltro->hide();
    Concluir({});
}

TOpcoesSemSaida TRelProdutosNaoMovimentados::Opcoes() const
{
    // The values fill TOpcoesSemSaida by position: Inicio, Fim, Base, Filial. Three of them are
    // dates, so a swap would still compile. trimmed() makes a code of blanks empty, which stands
    // for every place.
    return {edtDataini->date(), edtDatafim->date(), edtDataBase->date(), edtFilial->text().trimmed()};
}

QString TRelProdutosNaoMovimentados::DescricaoDasOpcoes()
{
    // The branch line appears only when a code was given; otherwise the text ends with the base
    // date.
    const TOpcoesSemSaida o = Opcoes();
    return QStringLiteral("Período de: ") + o.Inicio.toString(QStringLiteral("dd/MM/yyyy")) + QString::fromUtf8(" até ")
           + o.Fim.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("\r\nData Base: ") + o.Base.toString(QStringLiteral("dd/MM/yyyy"))
           + (o.Filial.isEmpty() ? QString() : QStringLiteral("\r\nFilial: ") + o.Filial);
}

TVisualizacaoDeRelatorio *TRelProdutosNaoMovimentados::CriarTelaDeVisualizacao()
{
    ValidarPeriodo(edtDataini->date(), edtDatafim->date());
    return new TRelProdutosNaoMovimentadosVisualizacao(ui::mainWindow(), Opcoes());
}

// The main window becomes the parent, and the ownership of solicitante moves into the new window.
void AbrirRelEstoqueMinimo(std::unique_ptr<TSolicitante> solicitante) { MostrarForm(new TRelEstoqueMinimo(ui::mainWindow(), std::move(solicitante))); }

void AbrirRelProdutosNaoMovimentados(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TRelProdutosNaoMovimentados(ui::mainWindow(), std::move(solicitante)));
}

void AbrirPontoDeRessuprimento(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TPontoDeRessuprimento(ui::mainWindow(), TVarianteDoRessuprimento::PorLocal, std::move(solicitante)));
}

void AbrirPontoDeRessuprimentoPorFilial(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TPontoDeRessuprimento(ui::mainWindow(), TVarianteDoRessuprimento::PorFilial, std::move(solicitante)));
}

// Nothing opens at this point: a lambda runs when its menu item is chosen, and p.Solicitante() is
// evaluated then, once per opening.
void RegistrarRessuprimento()
{
    RegistrarAcoesDoModulo(QStringLiteral("PD"),
                           {{itm::imnPontoDeRessuprimento, [](const TPedidoDoMenu &p) { AbrirPontoDeRessuprimento(p.Solicitante()); }},
                            {itm::imnPontoDeRessuprimentoPorFilial, [](const TPedidoDoMenu &p) { AbrirPontoDeRessuprimentoPorFilial(p.Solicitante()); }},
                            {itm::itmEstoqueMinimo, [](const TPedidoDoMenu &p) { AbrirRelEstoqueMinimo(p.Solicitante()); }},
                            {itm::imrRelProdutosNaoMovimentados, [](const TPedidoDoMenu &p) { AbrirRelProdutosNaoMovimentados(p.Solicitante()); }}});
}

}
